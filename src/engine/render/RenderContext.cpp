/*
 * Carries world geometry through the camera into the frame's draw list; vertices are projected one
 * by one, and a triangle is kept only if all three of its corners could be projected.
 */
#include "engine/render/RenderContext.h"

#include "engine/render/Camera.h"

namespace engine {

std::optional<Vector2> RenderContext::Project(Vector3 world) const
{
    const Vector3 screen = _camera.WorldToScreen(world);
    // The near plane test applies to perspective cameras only; with an orthographic one every
    // point gets a screen position.
    if (!_camera.IsOrthographic() && screen.z < _camera.NearClip()) return std::nullopt;
    return Vector2(screen.x, screen.y);
}

float RenderContext::PixelsPerUnitAt(Vector3 world) const
{
    const float depth = _camera.WorldToScreen(world).z;
    // An orthographic camera is asked with a fixed depth of 1. A result that is not positive gives
    // 0 pixels instead of a division by zero.
    const float unitsPerPixel = _camera.WorldUnitsPerPixel(_camera.IsOrthographic() ? 1.0f : depth);
    return unitsPerPixel > 0.0f ? 1.0f / unitsPerPixel : 0.0f;
}

void RenderContext::EmitLocalMesh(const Mesh2D& mesh, const Matrix4x4& localToWorld, const std::filesystem::path& image,
                                  const void* source)
{
    Mesh2D projected;
    projected.vertices.reserve(mesh.vertices.size());
    std::vector<bool> visible(mesh.vertices.size(), true);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        MeshVertex v = mesh.vertices[i];
        const auto screen = Project(localToWorld.MultiplyPoint3x4(Vector3(v.position.x, v.position.y, 0.0f)));
        if (screen) {
            v.position = *screen;
        } else {
            // The vertex still keeps its slot, with its local position, because the indices copied
            // below refer to the original places in the array.
            visible[i] = false;
        }
        projected.vertices.push_back(v);
    }
    projected.indices.reserve(mesh.indices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (!visible[static_cast<std::size_t>(a)] || !visible[static_cast<std::size_t>(b)] ||
            !visible[static_cast<std::size_t>(c)]) {
            continue;
        }
        projected.indices.insert(projected.indices.end(), {a, b, c});
    }
    _list.AddTriangles(std::move(projected), image, source);
}

}  // namespace engine
