/*
 * Decides each frame whether the off-screen indicator shows, and where. OnFrame starts from a
 * hidden indicator, gives up if the target, player or camera is missing or the target is in view,
 * and otherwise turns the world direction from player to target into a screen direction.
 * IntersectRay then finds the border point on a screen box that OnCreate computed, and EnableRadar
 * places and turns the images there. The target and player are held as scene objects, and their
 * transforms are fetched again for each use.
 */
#include "hud/RadarManager.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Distances at most this count as none.
constexpr float kTiny = 0.00001f;
// The progress rectangle's world rotation about z while the indicator shows.
constexpr float kProgressRotation = 180.0f;

// Lengths up to kTiny give the zero vector, which avoids dividing by almost nothing when player
// and target coincide.
engine::Vector3 UnitOrZero(engine::Vector3 v)
{
    const float length = v.Magnitude();
    return length > kTiny ? v / length : engine::Vector3::Zero();
}
}  // namespace

// The camera, the screen box and the shown flag are left out because they are worked out at run
// time.
void RadarManager::Reflect(engine::Fields& f)
{
    f("_target", _target)("_player", _player)("_images", _images)("_progressBarObject", _progressBarObject);
    f("_radarParent", _radarParent)("_progress", _progress)("_topBandShare", _topBandShare);
}

void RadarManager::OnCreate()
{
    Singleton<RadarManager>::OnCreate();
    _mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
    // Without a main camera at this point, the box is computed for a 540 × 960 screen.
    _screenBounds = ScreenBounds(_mainCamera ? _mainCamera->PixelSize() : engine::Vector2(540, 960), _topBandShare);
    DisableRadars();
}

engine::Bounds RadarManager::ScreenBounds(engine::Vector2 screenSize, float topBandShare)
{
    // The larger of margin and band wins; they are not added. For 540 × 960 and a band of 0.15,
    // bottom is 48 and top 816, so the box is 768 high around y = 432; with a band of 0 the top is
    // 912.
    const float margin = (1.0f - kScreenShare) / 2;
    const float bottom = screenSize.y * margin;
    const float top = screenSize.y * (1.0f - std::max(margin, topBandShare));
    return engine::Bounds(engine::Vector3(screenSize.x / 2, (bottom + top) / 2, 0),
                          engine::Vector3(screenSize.x * kScreenShare, top - bottom, kScreenShare));
}

void RadarManager::SetTarget(engine::Transform* target)
{
    // Null clears the target, after which OnFrame returns early and the indicator stays hidden.
    _target = target ? engine::Ref<engine::SceneObject>(target->Owner()) : engine::Ref<engine::SceneObject>();
}

void RadarManager::SetPlayer(engine::Transform* player)
{
    _player = player ? engine::Ref<engine::SceneObject>(player->Owner()) : engine::Ref<engine::SceneObject>();
}

engine::Transform* RadarManager::Target() const
{
    engine::SceneObject* target = _target.Get();
    return target ? &target->GetTransform() : nullptr;
}

void RadarManager::OnFrame()
{
    // Hiding comes first so that every early return below leaves the indicator off.
    DisableRadars();
    const engine::SceneObject* targetObject = _target.Get();
    const engine::SceneObject* playerObject = _player.Get();
    if (!_mainCamera) {
        // The camera may come after this manager (a level's own camera).
        _mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    const engine::Camera* camera = _mainCamera.Get();
    if (targetObject == nullptr || playerObject == nullptr || camera == nullptr) {
        return;
    }
    const engine::Transform* target = &targetObject->GetTransform();
    const engine::Transform* player = &playerObject->GetTransform();
    const engine::Vector3 v = camera->WorldToViewport(target->Position());
    if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) {
        return;
    }
    if (engine::Image* progress = _progress.Get()) {
        // A sawtooth from 0 up to 1: at 3 s the product is 1.5 and the fill 0.5.
        progress->SetFillAmount(std::fmod(engine::Time::TimeSinceStart() * kSweepRate, 1.0f));
    }
    const engine::Vector3 d = UnitOrZero(target->Position() - player->Position());
    const engine::Vector3 s = camera->WorldToScreen(player->Position());
    // One unit towards the target is enough, since only the direction between the two projected
    // points is used, not their distance.
    const engine::Vector3 e = camera->WorldToScreen(player->Position() + d);
    const engine::Vector2 se(e.x - s.x, e.y - s.y);
    const float length = se.Magnitude();
    const engine::Vector2 u = length > kTiny ? se / length : engine::Vector2::Zero();
    // The ray points away from the target on purpose. From inside the box its entry then lies
    // behind the origin, on the target's side, and comes back as a negative distance.
    const engine::Ray ray(engine::Vector3(s.x, s.y, 0), engine::Vector3(-u.x, -u.y, 0));
    const std::optional<float> c = IntersectRay(_screenBounds, ray);
    if (!c) {
        return;
    }
    // Subtracting a negative distance moves towards the target. With the player at x = 270, u =
    // (1, 0) and a box from x = 27 to 513, the distance is -243 and the centre lands at x = 513.
    EnableRadar(engine::Vector2(s.x, s.y) - u * *c, u);
}

std::optional<float> RadarManager::IntersectRay(const engine::Bounds& box, const engine::Ray& ray)
{
    // Slabs: the ray's entry is the latest of the three entries, its exit the earliest
    // of the exits.
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    const engine::Vector3 lo = box.Min();
    const engine::Vector3 hi = box.Max();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray parallel to this pair of faces never crosses them, so it misses if it starts
        // outside them and is otherwise unlimited on this axis. The z axis takes this path in
        // OnFrame, where origin and direction are 0 in z.
        if (std::abs(direction) < kTiny) {
            if (origin < lo[axis] || origin > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (lo[axis] - origin) / direction;
        float t2 = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first, so the two are put in order before
        // narrowing the interval.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
    }
    // An empty interval means the axes are never inside together; a negative exit means the whole
    // box lies behind the origin.
    if (tNear > tFar || tFar < 0) {
        return std::nullopt;
    }
    return tNear;
}

void RadarManager::DisableRadars()
{
    // Kept in step with the images here and in EnableRadar, since IsShown reports this flag and
    // not the images' state.
    _shown = false;
    for (const engine::Ref<engine::Image>& image : _images) {
        if (engine::Image* i = image.Get()) {
            i->SetEnabled(false);
        }
    }
}

void RadarManager::EnableRadar(engine::Vector2 radarCenter, engine::Vector2 direction)
{
    _shown = true;
    for (const engine::Ref<engine::Image>& image : _images) {
        if (engine::Image* i = image.Get()) {
            i->SetEnabled(true);
        }
    }
    if (engine::RectLayout* parent = _radarParent.Get()) {
        engine::Transform& t = parent->GetTransform();
        t.SetPosition(engine::Vector3(radarCenter.x, radarCenter.y, 0));
        // Degrees counter-clockwise from the x axis: (1, 0) gives 0, (0, 1) gives 90.
        const float degrees = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265358979f;
        t.SetRotation(engine::Quaternion::Euler(0, 0, degrees));
    }
    if (engine::Image* progress = _progress.Get()) {
        // Set after the parent has turned, so the image keeps this rotation whatever the
        // direction, even if it hangs below the parent.
        progress->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, kProgressRotation));
    }
}

// Independent of the indicator: OnFrame neither reads nor changes this object.
void RadarManager::SetProgressBarForTutorialEnabled(bool enabled)
{
    if (engine::SceneObject* object = _progressBarObject.Get()) {
        object->SetActive(enabled);
    }
}
