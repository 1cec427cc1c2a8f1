#pragma once
// Sequence: a handle to a tween sequence — tweens, pauses and callbacks on one timeline.
//     Tweens::NewSequence()
//         .Append(TweenLocalMove(t, target, 0.8f))
//         .Join(TweenScale(t, small, 0.8f))      // runs at the same time as the move
//         .AppendInterval(1.0f)
//         .AppendCallback([this] { ... })
//         .SetTarget(t);
// Build it right after creating it (it starts playing at the next tween update); tweens
// added belong to the sequence and are not updated on their own any more.

#include "engine/tween/TweenSettings.h"

#include <functional>

namespace engine {

class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : TweenSettings<Sequence>(std::move(core)) {}

    // Adds a tween at the end of the sequence.
    Sequence& Append(const TweenHandle& tween);
    // Adds a tween at the start of the item added last, so both run together.
    Sequence& Join(const TweenHandle& tween);
    // Adds a tween at `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const TweenHandle& tween);
    // A pause at the end / before everything.
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // A callback at the end / together with the item added last / at `seconds`.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& JoinCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
};

}  // namespace engine
