#pragma once
// ValueTween<T>: a tween of one value reached through a getter and a setter. The start
// value is read from the getter when the tween starts playing (after its delay) unless
// it was given; a relative tween ends at start + end; a speed-based tween takes its
// duration as a speed (units per second) and turns it into a duration when it starts.

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValueTraits.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class ValueTween final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;

    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float durationSeconds)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _endSetting(std::move(end))
    {
        duration = durationSeconds;
    }

    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }
    bool IsSpeedBased() const override { return _speedBased; }

    void SetRelative(bool relative) { _relative = relative; }
    void SetSpeedBased(bool speedBased) { _speedBased = speedBased; }
    // Text tweens: treat <tags> as whole (on by default).
    void SetRichText(bool richText) { _richText = richText; }

    // A new start (and duration when >= 0); the tween goes back to its start.
    void ChangeStartValue(T start, float newDuration)
    {
        _start = std::move(start);
        _hasStart = true;
        SetDuration(newDuration);
        RewindKeepingPlayState();
    }
    // A new end (and duration when >= 0); `snapStartValue` re-reads the start.
    void ChangeEndValue(T end, float newDuration, bool snapStartValue)
    {
        _end = end;
        _endSetting = std::move(end);
        _relative = false;
        if (snapStartValue) {
            _start = _getter();
            _hasStart = true;
        }
        SetDuration(newDuration);
        RewindKeepingPlayState();
    }
    // New start and end (and duration when >= 0); the tween goes back to its start.
    void ChangeValues(T start, T end, float newDuration)
    {
        _start = std::move(start);
        _hasStart = true;
        _end = end;
        _endSetting = std::move(end);
        _relative = false;
        SetDuration(newDuration);
        RewindKeepingPlayState();
    }

protected:
    void Startup() override
    {
        if (!_hasStart) {
            _start = _getter();
            _hasStart = true;
        }
        if (_relative) _end = Traits::Add(_start, _endSetting);
        if (_speedBased) {
            const float speed = duration;
            duration = speed > 0 ? Traits::Distance(_start, _end) / speed : 0.0f;
            _speedBased = false;
        }
    }

    void Apply(double progress, int loop) override
    {
        const float t = Easing::Evaluate(ease, static_cast<float>(progress));
        if constexpr (std::is_same_v<T, std::string>) {
            _setter(Traits::Lerp(_start, _end, t, _richText));
        } else {
            _setter(Traits::Lerp(_start, _end, t));
        }
    }

private:
    void SetDuration(float newDuration)
    {
        if (newDuration >= 0) {
            duration = newDuration;
            _speedBased = false;
        }
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
    T _endSetting;
    bool _hasStart = false;
    bool _relative = false;
    bool _speedBased = false;
    bool _richText = true;
};

}  // namespace engine
