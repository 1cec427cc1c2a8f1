#pragma once
// MessageTooltip: a speech bubble in the level. It pops up to `_scaleFactor`, types
// messages into its label letter by letter and pops away again; hidden (scale zero) from
// its creation.
//
// Authored fields: "_messageText" (the bubble's label), "_messageDurationPerCharacter"
// (seconds per typed character), "_scaleDuration" (seconds of the pop-up and pop-away),
// "_scaleFactor" (scale of the shown bubble), "_intervalBetweenMessages" (seconds a typed
// message stays).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenOf.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class TextLabel;
}

class MessageTooltip : public engine::Component {
public:
    void Reflect(engine::Fields& f) override;
    // Hidden: scale zero.
    void OnCreate() override;

    // Scale from zero to `_scaleFactor` over `_scaleDuration`; then `finishCallback`.
    engine::TweenOf<engine::Vector3> Show(std::function<void()> finishCallback = nullptr);
    // Scale to zero over `_scaleDuration`; then `finishCallback`.
    engine::TweenOf<engine::Vector3> Hide(std::function<void()> finishCallback = nullptr);
    // Clears the label and types `message` into it, `_messageDurationPerCharacter` per
    // character of the message (rich-text tags appear whole), linearly. Without a label
    // nothing is typed and the handle is empty.
    engine::TweenOf<std::string> UpdateMessage(const std::string& message);
    // Empties the label.
    void ClearText();
    // Shows the bubble, types each message in turn (each stays a while, then is cleared)
    // and hides the bubble.
    engine::Sequence ShowMessageSequence(const std::vector<std::string>& messages);

private:
    engine::Ref<engine::TextLabel> _messageText;
    float _messageDurationPerCharacter = 0.08f;
    float _scaleDuration = 0.2f;
    float _scaleFactor = 1.3f;
    float _intervalBetweenMessages = 1.5f;
};
