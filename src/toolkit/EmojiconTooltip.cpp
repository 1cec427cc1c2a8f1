/*
 * Plays one pop-up at a time as a tween sequence: grow and fade in, wait, fade out, then
 * deactivate the root. Starting up turns the authored groups into a map from which pictures are
 * drawn, so a show requested before that finds none. Each show resets the visuals, kills a
 * sequence still running and builds a new one, which is kept for the next call and also returned
 * to the caller.
 */
#include "toolkit/EmojiconTooltip.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace {
// The content name of a reaction type ("Happy").
std::string_view ReactionName(EmojiconReactionType type)
{
    for (const auto& [name, value] : engine::EnumNames<EmojiconReactionType>::Values()) {
        if (value == type) {
            return name;
        }
    }
    return "?";
}
}  // namespace

void EmojiconTooltip::Reflect(engine::Fields& f)
{
    f("_messageBg", _messageBg)("_icon", _icon)("_showDuration", _showDuration)("_idleDuration", _idleDuration);
    f("_hideDuration", _hideDuration)("_scaleFactor", _scaleFactor)("_emojiGroupContainer", _emojiGroupContainer);
}

void EmojiconTooltip::OnStart()
{
    _emojiTypeToSpritesDictionary.clear();
    for (const EmojiGroup& group : _emojiGroupContainer) {
        // emplace leaves an existing key untouched and reports that through `second`, which is how
        // a repeated type is noticed.
        if (!_emojiTypeToSpritesDictionary.emplace(group.type, group.sprites).second) {
            engine::Log::Warning("{}: the reaction type {} is listed more than once; only its first list is used",
                                 Owner().Name(), ReactionName(group.type));
        }
    }
    ResetProperties();
}

const engine::Sprite* EmojiconTooltip::GetSprite(EmojiconReactionType type) const
{
    const auto found = _emojiTypeToSpritesDictionary.find(type);
    if (found == _emojiTypeToSpritesDictionary.end() || found->second.empty()) {
        return nullptr;
    }
    const std::vector<engine::Ref<engine::Sprite>>& sprites = found->second;
    // The upper bound is exclusive, so three sprites give index 0, 1 or 2; the check above rules
    // out an empty range.
    return sprites[static_cast<std::size_t>(engine::Random::Int(0, static_cast<int>(sprites.size())))].Get();
}

void EmojiconTooltip::ResetProperties()
{
    Owner().SetActive(false);
    const engine::Color clear(1, 1, 1, 0);
    if (engine::SpriteRenderer* bubble = _messageBg.Get()) {
        bubble->GetTransform().SetLocalScale(engine::Vector3::Zero());
        bubble->SetColor(clear);
    }
    if (engine::SpriteRenderer* icon = _icon.Get()) {
        icon->SetColor(clear);
    }
}

engine::Sequence EmojiconTooltip::Show(EmojiconReactionType type)
{
    ResetProperties();
    Owner().SetActive(true);
    if (engine::SpriteRenderer* icon = _icon.Get()) {
        icon->SetSprite(GetSprite(type));
    }
    // Left running, the older sequence would keep tweening the same renderers and, on completion,
    // deactivate the root in the middle of the new show.
    if (_tweenSequence.IsActive() && !_tweenSequence.IsComplete()) {
        _tweenSequence.Kill();
    }
    engine::Sequence sequence = engine::Tweens::NewSequence();
    engine::SpriteRenderer* bubble = _messageBg.Get();
    engine::SpriteRenderer* icon = _icon.Get();
    if (bubble != nullptr) {
        sequence.Append(engine::TweenScale(bubble->GetTransform(), _scaleFactor, _showDuration));
        sequence.Join(engine::TweenAlpha(*bubble, 1, _showDuration));
    }
    if (icon != nullptr) {
        sequence.Join(engine::TweenAlpha(*icon, 1, _showDuration));
    }
    // With the default durations the fade-out starts at 0.3 + 1.0 = 1.3 s and ends at 1.6 s.
    sequence.AppendInterval(_idleDuration);
    if (bubble != nullptr) {
        sequence.Append(engine::TweenAlpha(*bubble, 0, _hideDuration));
    }
    if (icon != nullptr) {
        // Join runs a tween alongside the one before it, so the icon joins only when the bubble's
        // fade was just appended; alone it has to be appended to start after the idle time.
        if (bubble != nullptr) {
            sequence.Join(engine::TweenAlpha(*icon, 0, _hideDuration));
        } else {
            sequence.Append(engine::TweenAlpha(*icon, 0, _hideDuration));
        }
    }
    engine::Ref<engine::SceneObject> root(Owner());
    sequence.OnComplete([root] {
        if (engine::SceneObject* object = root.Get()) {
            object->SetActive(false);
        }
    });
    sequence.SetTarget(*this);
    _tweenSequence = sequence;
    return sequence;
}

void EmojiconTooltip::TestHappy()
{
    Show(EmojiconReactionType::Happy);
}

void EmojiconTooltip::TestSad()
{
    Show(EmojiconReactionType::Sad);
}
