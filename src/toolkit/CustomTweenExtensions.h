#pragma once
// CustomTweenExtensions: number and typewriter tweens for text labels.
//
//     CustomTweenExtensions::TweenNumberText(scoreLabel, 0, 250, 1.0f);   // counts up
//     CustomTweenExtensions::TweenText(label, "Help <b>me</b>!", 1.2f, true);

#include "engine/tween/TweenOf.h"

#include <functional>
#include <string>

namespace engine {
class TextLabel;
}

namespace CustomTweenExtensions {

// Counts from `startValue` to `endValue` over `duration`, writing the current integer
// into `target` in plain decimal digits.
engine::TweenOf<int> TweenNumberText(engine::TextLabel& target, int startValue, int endValue, float duration);
// An integer tween from `startValue` to `endValue` over `duration`, linear, calling
// `callback` on every step; it starts from `startValue` each time it is (re)started.
engine::TweenOf<int> TweenNumber(int startValue, int endValue, float duration, std::function<void(int)> callback);
// Types `endValue` into `target` from its current text over `duration` (rich-text tags
// kept whole when `richTextEnabled`). The label is the tween's target. Scrambling
// (random letters in place of those not yet typed) is not offered: `scrambleMode` and
// `scrambleChars` are ignored.
engine::TweenOf<std::string> TweenText(engine::TextLabel& target, const std::string& endValue, float duration,
                                       bool richTextEnabled, bool scrambleMode = false,
                                       const std::string& scrambleChars = "");

// Characters (UTF-8 code points) of `text`, tags included.
int CharacterCount(const std::string& text);

}  // namespace CustomTweenExtensions
