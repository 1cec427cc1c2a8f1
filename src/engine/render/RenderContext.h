#pragma once
// RenderContext: what a world renderer draws with — the camera and the frame's DrawList —
// and the helpers that project world geometry onto the screen.

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/DrawList.h"

#include <filesystem>
#include <optional>

namespace engine {

class Camera;

class RenderContext {
public:
    // Draws through `camera` into `list`; both outlive the context.
    RenderContext(const Camera& camera, DrawList& list) : _camera(camera), _list(list) {}

    // The camera and the frame being built.
    const Camera& GetCamera() const { return _camera; }
    DrawList& List() { return _list; }

    // The screen point of a world point, or nothing when it lies behind the near plane.
    std::optional<Vector2> Project(Vector3 world) const;
    // Screen pixels per world unit at a world point.
    float PixelsPerUnitAt(Vector3 world) const;
    // Projects a mesh given in the local plane (x, y) of `localToWorld` and adds it;
    // triangles that reach behind the near plane are left out.
    void EmitLocalMesh(const Mesh2D& mesh, const Matrix4x4& localToWorld, const std::filesystem::path& image,
                       const void* source);
    // Adds a mesh already in screen pixels.
    void EmitScreenMesh(Mesh2D mesh, const void* source) { _list.AddTriangles(std::move(mesh), {}, source); }

private:
    const Camera& _camera;
    DrawList& _list;
};

}  // namespace engine
