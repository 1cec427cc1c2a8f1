#pragma once
// TweenManualUpdater: advances the tweens made with SetUpdate(UpdateMode::Manual) at a
// limited rate: once more than `_interval` seconds have gathered, by all of them at once
// (scaled time, and the frame's unscaled time for tweens that ignore the time scale).
// The current frame's time counts towards the next update, so with a steady frame time
// of 0.01 s and the default interval the tweens move on the third frame and then every
// second frame, by 0.02 s each time.
//
// Authored field: "_interval" (seconds, 0.016 by default).

#include "engine/scene/Component.h"

class TweenManualUpdater : public engine::Component {
public:
    void Reflect(engine::Fields& f) override;
    void OnFrame() override;

private:
    float _interval = 0.016f;
    float _deltaTime = 0;
};
