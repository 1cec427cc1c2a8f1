/*
 * Drives the bubble through two things only, its transform's scale and its label's text. Show,
 * Hide and UpdateMessage each return a tween that a caller can use alone, and ShowMessageSequence
 * chains them into one timeline. That timeline is built in full at the call, so the resets inside
 * Show and UpdateMessage run at once, while ClearText runs from callbacks as it plays.
 */
#include "toolkit/MessageTooltip.h"

#include "engine/render/TextLabel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "toolkit/CustomTweenExtensions.h"

namespace {
// Share of the message interval waited after the bubble popped up; pause before a
// typed message is cleared.
constexpr float kFirstPauseShare = 0.2f;
constexpr float kClearPause = 0.2f;
}  // namespace

void MessageTooltip::Reflect(engine::Fields& f)
{
    f("_messageText", _messageText)("_messageDurationPerCharacter", _messageDurationPerCharacter);
    f("_scaleDuration", _scaleDuration)("_scaleFactor", _scaleFactor);
    f("_intervalBetweenMessages", _intervalBetweenMessages);
}

void MessageTooltip::OnCreate()
{
    GetTransform().SetLocalScale(engine::Vector3::Zero());
}

engine::TweenOf<engine::Vector3> MessageTooltip::Show(std::function<void()> finishCallback)
{
    // Restarts from zero, so a bubble that is still visible pops up again in full.
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    auto tween = engine::TweenScale(GetTransform(), _scaleFactor, _scaleDuration);
    if (finishCallback) {
        tween.OnComplete(std::move(finishCallback));
    }
    return tween;
}

engine::TweenOf<engine::Vector3> MessageTooltip::Hide(std::function<void()> finishCallback)
{
    auto tween = engine::TweenScale(GetTransform(), 0.0f, _scaleDuration);
    if (finishCallback) {
        tween.OnComplete(std::move(finishCallback));
    }
    return tween;
}

engine::TweenOf<std::string> MessageTooltip::UpdateMessage(const std::string& message)
{
    engine::TextLabel* label = _messageText.Get();
    if (label == nullptr) {
        return {};
    }
    label->SetText("");
    // Time grows with length to keep the typing speed constant: 10 counted characters at 0.08 take
    // 0.8 seconds.
    const float duration =
        _messageDurationPerCharacter * static_cast<float>(CustomTweenExtensions::CharacterCount(message));
    return CustomTweenExtensions::TweenText(*label, message, duration, /*richTextEnabled*/ true)
        .SetEase(engine::Ease::Linear);
}

void MessageTooltip::ClearText()
{
    if (engine::TextLabel* label = _messageText.Get()) {
        label->SetText("");
    }
}

engine::Sequence MessageTooltip::ShowMessageSequence(const std::vector<std::string>& messages)
{
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Append(Show());
    sequence.AppendInterval(_intervalBetweenMessages * kFirstPauseShare);
    for (const std::string& message : messages) {
        // Without a label UpdateMessage returns an empty handle, so it is not appended; the pauses
        // still run.
        if (_messageText) {
            sequence.Append(UpdateMessage(message));
        }
        sequence.AppendInterval(_intervalBetweenMessages);
        // Adds to the interval: with the default 1.5 a typed message stays 1.7 seconds.
        sequence.AppendInterval(kClearPause);
        sequence.AppendCallback([this] { ClearText(); });
    }
    sequence.Append(Hide());
    // The clearing callbacks capture this, so the sequence is bound to the component.
    sequence.SetTarget(*this);
    return sequence;
}
