/*
 * Turns a sprite's shape into a mesh in the object's local plane and hands it to the render
 * context with the local-to-world matrix. Draw picks the circle segment count from the size on
 * screen, then BuildLocalMesh makes the geometry, colours and flips. Shape() chooses between asset
 * and inline record on each call, so a swapped sprite shows at the next draw.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderContext.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

void SpriteRenderer::Reflect(Fields& f)
{
    Renderer::Reflect(f);
    f("_sprite", _sprite)("_shape", _shape)("_color", _color)("_flipX", _flipX)("_flipY", _flipY);
}

const SpriteShape& SpriteRenderer::Shape() const
{
    return _sprite ? _sprite->Shape() : _shape;
}

Rect SpriteRenderer::LocalBox() const
{
    const SpriteShape& shape = Shape();
    // Size (2, 1) with pivot (0.5, 0.5) gives a box from (-1, -0.5) to (1, 0.5); pivot (0, 0)
    // starts it at the origin.
    return Rect(-shape.pivot.x * shape.size.x, -shape.pivot.y * shape.size.y, shape.size.x, shape.size.y);
}

Mesh2D SpriteRenderer::BuildLocalMesh(int circleSegments) const
{
    const SpriteShape& shape = Shape();
    const Material* material = ActiveMaterial();
    const engine::Color tint = MaterialColor();
    Mesh2D mesh;
    if (material != nullptr && material->Shader() == MaterialShader::RadialBar) {
        mesh = shapes::BuildRadialArc(LocalBox(), material->GetFloat("_Arc2", 0.0f),
                                      material->GetFloat("_Thickness", 1.0f), _color * tint, circleSegments);
    } else {
        mesh = shapes::Build(shape, LocalBox(), _color, tint, nullptr, circleSegments);
    }
    // Mirrors about the origin, which is the pivot: with pivot x 0, a box from 0 to 2 becomes -2
    // to 0.
    if (_flipX || _flipY) {
        for (MeshVertex& v : mesh.vertices) {
            if (_flipX) v.position.x = -v.position.x;
            if (_flipY) v.position.y = -v.position.y;
        }
    }
    return mesh;
}

engine::Bounds SpriteRenderer::Bounds() const
{
    const Rect box = LocalBox();
    const Transform& t = GetTransform();
    const Vector2 lo = box.Min(), hi = box.Max();
    // All four corners are needed, since under rotation any of them can be the outermost.
    engine::Bounds bounds(t.LocalToWorld(Vector3(lo.x, lo.y, 0.0f)), Vector3::Zero());
    bounds.Encapsulate(t.LocalToWorld(Vector3(hi.x, lo.y, 0.0f)));
    bounds.Encapsulate(t.LocalToWorld(Vector3(hi.x, hi.y, 0.0f)));
    bounds.Encapsulate(t.LocalToWorld(Vector3(lo.x, hi.y, 0.0f)));
    return bounds;
}

void SpriteRenderer::Draw(RenderContext& context)
{
    const Transform& t = GetTransform();
    const SpriteShape& shape = Shape();
    const Vector3 scale = t.LossyScale();
    // Half the longer world side; fabs keeps it positive under a mirroring (negative) scale.
    const float radius = 0.5f * std::fmax(std::fabs(shape.size.x * scale.x), std::fabs(shape.size.y * scale.y));
    const int segments =
        shape.segments > 0 ? shape.segments : shapes::SegmentsForRadius(radius * context.PixelsPerUnitAt(t.Position()));
    const Mesh2D mesh = BuildLocalMesh(segments);
    const bool picture = shape.kind == ShapeKind::Image && shape.image;
    const Material* material = ActiveMaterial();
    const bool radialBar = material != nullptr && material->Shader() == MaterialShader::RadialBar;
    // An empty path means no picture, also for an Image shape whose material draws the radial bar.
    context.EmitLocalMesh(mesh, t.LocalToWorldMatrix(),
                          picture && !radialBar ? shape.image->File() : std::filesystem::path{}, this);
}

}  // namespace engine
