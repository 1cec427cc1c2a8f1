/*
 * Gives derived graphics their rectangle, final colour and a way to emit meshes in screen space.
 * Rectangle queries look up the RectLayout on each call; without one the rectangle is
 * default-built and no point is inside.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Graphic::Reflect(Fields& f)
{
    f("_color", _color)("_raycastTarget", _raycastTarget);
}

RectLayout* Graphic::Layout() const
{
    return Owner().GetComponent<RectLayout>();
}

Rect Graphic::LocalRect() const
{
    const RectLayout* layout = Layout();
    return layout != nullptr ? layout->LocalRect() : Rect();
}

bool Graphic::ContainsScreenPoint(Vector2 screen) const
{
    const RectLayout* layout = Layout();
    return layout != nullptr && layout->ContainsScreenPoint(screen);
}

engine::Color Graphic::DrawColor(float alpha) const
{
    // The tint multiplies a copy, so _color survives state changes; alpha 0.8 with a white tint
    // and group alpha 0.5 draws at 0.4.
    engine::Color c = _color * _stateTint;
    c.a *= alpha;
    return c;
}

void Graphic::EmitLocalMesh(DrawList& list, const Mesh2D& mesh, const std::filesystem::path& image) const
{
    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    // Works on a copy because the vertices are overwritten with world positions.
    Mesh2D screen = mesh;
    for (MeshVertex& v : screen.vertices) {
        const Vector3 p = toWorld.MultiplyPoint3x4({v.position.x, v.position.y, 0.0f});
        v.position = {p.x, p.y};
    }
    list.AddTriangles(std::move(screen), image, this);
}

}  // namespace engine
