#pragma once
// Camera: looks along its object's forward axis (+z unrotated) and maps the world onto
// the logical screen (RenderHost::LogicalSize(), 540×960 by default; pixels with the
// origin at the bottom left). Perspective (vertical field of view) or orthographic
// (half the visible height in `_orthographicSize`).
//
// Conversions: a screen point's z is its depth, the distance along the camera's forward
// axis; a viewport point is the screen point divided by the screen size (0–1 across).
// The main camera is the first enabled camera on an active object tagged "MainCamera".

#include "engine/core/Color.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    // The main camera of the current runtime, or nullptr.
    static Camera* Main();

    // Orthographic (true) or perspective projection.
    bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Full vertical field of view in degrees (perspective).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Half the visible height in world units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    engine::Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(engine::Color color) { _backgroundColor = color; }

    // The screen this camera draws to, in logical pixels, and its width / height.
    Vector2 PixelSize() const;
    float Aspect() const;

    // World point to screen pixels; z is the depth in front of the camera.
    Vector3 WorldToScreen(Vector3 world) const;
    // Screen pixels (z = depth) to the world point.
    Vector3 ScreenToWorld(Vector3 screen) const;
    // As above with viewport coordinates (0–1 across the screen).
    Vector3 WorldToViewport(Vector3 world) const;
    Vector3 ViewportToWorld(Vector3 viewport) const;
    // The ray from the near plane through a screen point: from the camera's position
    // outwards (perspective), or along the forward axis (orthographic).
    Ray RayThroughScreen(Vector2 screen) const;
    // World units per screen pixel at this depth.
    float WorldUnitsPerPixel(float depth) const;

    void Reflect(Fields& f) override;

private:
    Vector3 ToView(Vector3 world) const;
    Vector3 FromView(Vector3 view) const;
    // Half the visible height at `depth` in world units.
    float HalfHeightAt(float depth) const;

    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    engine::Color _backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace engine
