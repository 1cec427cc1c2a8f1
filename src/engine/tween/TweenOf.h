#pragma once
// TweenOf<T>: a handle to a tween of one value of type T, with what a reusable tween
// needs: new start, end and duration, after which Restart plays it again.
//     _pop = Tweens::To(...).SetAutoKill(false);                    // first time
//     _pop.ChangeValues(Vector3::One(), target, 0.2f); _pop.Restart(); // later

#include "engine/tween/TweenSettings.h"
#include "engine/tween/ValueTween.h"

namespace engine {

template <class T>
class TweenOf : public TweenSettings<TweenOf<T>> {
public:
    TweenOf() = default;
    explicit TweenOf(std::weak_ptr<TweenCore> core) : TweenSettings<TweenOf<T>>(std::move(core)) {}

    // The end is start + the given end value.
    TweenOf& SetRelative(bool relative = true)
    {
        if (auto v = Value()) v->SetRelative(relative);
        return *this;
    }
    // The duration given is a speed in units per second; the duration follows from the
    // distance when the tween starts.
    TweenOf& SetSpeedBased(bool speedBased = true)
    {
        if (auto v = Value()) v->SetSpeedBased(speedBased);
        return *this;
    }
    // Text tweens: keep <tags> whole (on by default).
    TweenOf& SetRichText(bool richText = true)
    {
        if (auto v = Value()) v->SetRichText(richText);
        return *this;
    }

    // A new start value (and duration when >= 0); the tween goes back to its start.
    TweenOf& ChangeStartValue(T start, float duration = -1)
    {
        if (auto v = Value()) v->ChangeStartValue(std::move(start), duration);
        return *this;
    }
    // A new end value (and duration when >= 0); snapStartValue re-reads the start.
    TweenOf& ChangeEndValue(T end, float duration = -1, bool snapStartValue = false)
    {
        if (auto v = Value()) v->ChangeEndValue(std::move(end), duration, snapStartValue);
        return *this;
    }
    // New start and end values (and duration when >= 0); the tween goes back to its start.
    TweenOf& ChangeValues(T start, T end, float duration = -1)
    {
        if (auto v = Value()) v->ChangeValues(std::move(start), std::move(end), duration);
        return *this;
    }

private:
    std::shared_ptr<ValueTween<T>> Value() const { return std::static_pointer_cast<ValueTween<T>>(this->Core()); }
};

}  // namespace engine
