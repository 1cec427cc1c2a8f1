#pragma once
// RadarManager: an edge-of-screen indicator that points towards a target while the
// target is off screen. Every frame it hides the indicator; when `_target` lies outside
// the camera's view it finds where the on-screen line from `_player` towards the target
// crosses a box of 90 % of the screen, puts the indicator there turned towards the
// target, and sweeps `_progress`'s fill once every 2 s. A target exactly on the edge of
// the view counts as on screen. The box can leave a band at the top of the screen clear
// (the HUD's caption, counters and bars), so the indicator never sits on them.
//
// Authored fields: "_target" and "_player" (transforms; either may also be set from code),
// "_images" (the images that make up the indicator), "_progressBarObject" (shown for the
// tutorial on request), "_radarParent" (the indicator's rectangle), "_progress" (an image
// whose fill cycles), "_topBandShare" (share of the screen's height kept clear at the top;
// 0 keeps the 5 % margin).

#include "common/Singleton.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <optional>
#include <vector>

namespace engine {
class Camera;
class Image;
class RectLayout;
class SceneObject;
class Transform;
struct Ray;
}  // namespace engine

class RadarManager : public Singleton<RadarManager> {
public:
    // Share of the screen inside which the indicator stays.
    static constexpr float kScreenShare = 0.9f;
    // Fill cycles per second of the progress sweep.
    static constexpr float kSweepRate = 0.5f;

    void Reflect(engine::Fields& f) override;
    // Registers as the instance, takes the main camera, computes the screen box, hides
    // the indicator.
    void OnCreate() override;
    void OnFrame() override;

    // Hides every image of the indicator.
    void DisableRadars();
    // Shows the indicator at `radarCenter` (screen pixels), turned towards `direction`.
    void EnableRadar(engine::Vector2 radarCenter, engine::Vector2 direction);
    // Shows or hides `_progressBarObject`.
    void SetProgressBarForTutorialEnabled(bool enabled);

    void SetTarget(engine::Transform* target);
    void SetPlayer(engine::Transform* player);
    engine::Transform* Target() const;
    // Whether the indicator shows this frame.
    bool IsShown() const { return _shown; }

    // Where the box's border is met by the ray (its distance, negative from inside the
    // box), as the box's IntersectRay gives it; nothing when the ray misses the box.
    static std::optional<float> IntersectRay(const engine::Bounds& box, const engine::Ray& ray);
    // The screen box: 90 % of the width around its middle, from 5 % of the height above
    // the bottom to 5 % below the top, or lower when `topBandShare` of the height at the
    // top is kept clear (0.9 deep).
    static engine::Bounds ScreenBounds(engine::Vector2 screenSize, float topBandShare = 0.0f);

private:
    engine::Ref<engine::SceneObject> _target;
    engine::Ref<engine::SceneObject> _player;
    std::vector<engine::Ref<engine::Image>> _images;
    engine::Ref<engine::SceneObject> _progressBarObject;
    engine::Ref<engine::RectLayout> _radarParent;
    engine::Ref<engine::Image> _progress;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Bounds _screenBounds;
    float _topBandShare = 0.0f;
    bool _shown = false;
};
