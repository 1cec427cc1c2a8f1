#pragma once
// CollectibleHUDCollector: flies a collected object to its HUD counter. Collect() switches
// the object's collider off, parents the object to the camera (keeping its place on
// screen) and, over 0.8 s with a cubic ease-out, moves it to a point 1 unit in front of the
// camera over the counter's picture while scaling it to `_newScale`. At the end the coin
// balance gains 1, CollectedFinishedEvent is raised and the object is destroyed.
//
// Authored fields: "type" (the counter to fly to), "_collider", "_newScale".

#include "common/ScoreType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}
class CameraProjector;
class IScoreCounterGroup;

class CollectibleHUDCollector : public engine::Component {
public:
    // Length of the flight, seconds.
    static constexpr float FlightDuration = 0.8f;
    // Distance in front of the camera at which the flight ends.
    static constexpr float TargetDistance = 1.0f;

    // The flight has ended (raised before the object is destroyed).
    engine::Event<> CollectedFinishedEvent;

    // Which counter the object flies to.
    ScoreType type = ScoreType::Coin;

    // Starts the flight. Without a camera projector or a counter of `type` there is no
    // flight: the object counts at once, with a warning.
    void Collect();
    // True from Collect() on.
    bool IsFlying() const { return _isFlying; }

    void Reflect(engine::Fields& f) override;
    // Takes the camera projector and the HUD's counter group.
    void OnStart() override;

private:
    void TakeSingletons();
    void Finish();

    engine::Ref<engine::Collider2D> _collider;
    engine::Vector3 _newScale{1.0f, 1.0f, 1.0f};
    engine::Ref<CameraProjector> _cameraProjector;
    engine::Ref<IScoreCounterGroup> _scoreGroupUIController;
    bool _isFlying = false;
};
