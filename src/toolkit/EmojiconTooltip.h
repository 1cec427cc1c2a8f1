#pragma once
// EmojiconTooltip: a bubble that pops up with a picture for a kind of reaction (happy,
// sad...), chosen at random among the pictures of that kind, stays a moment and fades
// away. The root object is inactive while nothing shows.
//
// Authored fields: "_messageBg" (the bubble's sprite renderer), "_icon" (the picture's),
// "_showDuration", "_idleDuration", "_hideDuration" (seconds), "_scaleFactor" (scale of
// the shown bubble, 1 by default), "_emojiGroupContainer" (a list of {"type", "sprites"},
// each type at most once; a repeated type is reported and left out).
//
//     {"type": "Happy", "sprites": [{"asset": "shapes/star.json"}]}

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {
class SpriteRenderer;
}

enum class EmojiconReactionType : std::int32_t {
    Happy = 1,
    Sad = 2,
    Angry = 3,
    Thinking = 4,
    Laughing = 5,
    Crying = 6,
    Bored = 7,
    Surprised = 8,
    Custom1 = 9,
    Custom2 = 10,
};

ENGINE_ENUM_NAMES(EmojiconReactionType, {"Happy", EmojiconReactionType::Happy}, {"Sad", EmojiconReactionType::Sad},
                  {"Angry", EmojiconReactionType::Angry}, {"Thinking", EmojiconReactionType::Thinking},
                  {"Laughing", EmojiconReactionType::Laughing}, {"Crying", EmojiconReactionType::Crying},
                  {"Bored", EmojiconReactionType::Bored}, {"Surprised", EmojiconReactionType::Surprised},
                  {"Custom1", EmojiconReactionType::Custom1}, {"Custom2", EmojiconReactionType::Custom2});

// The pictures of one kind of reaction.
struct EmojiGroup {
    EmojiconReactionType type = EmojiconReactionType::Happy;
    std::vector<engine::Ref<engine::Sprite>> sprites;
    void Reflect(engine::Fields& f) { f("type", type)("sprites", sprites); }
};

class EmojiconTooltip : public engine::Component {
public:
    void Reflect(engine::Fields& f) override;
    // Builds the map from reaction type to pictures, then hides the bubble.
    void OnStart() override;

    // Shows a reaction from the hidden state (a running show is stopped first).
    engine::Sequence Show(EmojiconReactionType type);
    // A random picture of the type, or nullptr when it has none.
    const engine::Sprite* GetSprite(EmojiconReactionType type) const;
    // Root inactive, bubble at scale zero, bubble and picture white and transparent.
    void ResetProperties();
    // Show(Happy) / Show(Sad), for trying the bubble out (--invoke).
    void TestHappy();
    void TestSad();

private:
    engine::Ref<engine::SpriteRenderer> _messageBg;
    engine::Ref<engine::SpriteRenderer> _icon;
    float _showDuration = 0.3f;
    float _idleDuration = 1.0f;
    float _hideDuration = 0.3f;
    float _scaleFactor = 1;
    std::vector<EmojiGroup> _emojiGroupContainer;
    std::map<EmojiconReactionType, std::vector<engine::Ref<engine::Sprite>>> _emojiTypeToSpritesDictionary;
    engine::Sequence _tweenSequence;
};
