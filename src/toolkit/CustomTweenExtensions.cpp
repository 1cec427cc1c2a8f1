/*
 * Builds label tweens on top of the engine's. The number label version wraps the plain number
 * tween with a callback that writes the text, the typewriter version forwards to the engine's
 * shortcut, and the character count is a separate byte scan.
 */
#include "toolkit/CustomTweenExtensions.h"

#include "engine/render/TextLabel.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace CustomTweenExtensions {

engine::TweenOf<int> TweenNumberText(engine::TextLabel& target, int startValue, int endValue, float duration)
{
    engine::Ref<engine::TextLabel> label(target);
    return TweenNumber(startValue, endValue, duration,
                       [label](int value) {
                           // The label is looked up again at each step because it may be gone
                           // while the tween still runs; a captured plain reference could dangle.
                           if (engine::TextLabel* l = label.Get()) {
                               l->SetText(std::to_string(value));
                           }
                       })
        .SetTarget(target);
}

engine::TweenOf<int> TweenNumber(int startValue, int endValue, float duration, std::function<void(int)> callback)
{
    return engine::Tweens::To<int>([startValue] { return startValue; },
                                   [callback = std::move(callback)](int value) {
                                       // Calling an empty std::function throws, so a missing
                                       // callback is skipped.
                                       if (callback) {
                                           callback(value);
                                       }
                                   },
                                   endValue, duration)
        .SetEase(engine::Ease::Linear);
}

engine::TweenOf<std::string> TweenText(engine::TextLabel& target, const std::string& endValue, float duration,
                                       bool richTextEnabled, bool /*scrambleMode*/,
                                       const std::string& /*scrambleChars*/)
{
    return engine::TweenText(target, endValue, duration, richTextEnabled);
}

int CharacterCount(const std::string& text)
{
    int count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so each code point is counted at its
        // first byte: C3 A9 (é) adds 1, not 2.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace CustomTweenExtensions
