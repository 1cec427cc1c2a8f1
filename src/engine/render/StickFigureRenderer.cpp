/*
 * Measures and draws a skeleton as flat shapes, one for each bone. Bounds and Draw both walk the
 * cached list from Bones, take the two end points of a bone and scale its radius by BoneScale.
 * Bounds stays in world units, while Draw projects the points to pixels before it builds a mesh,
 * so both must use the same rule for limb thickness and head size.
 */
#include "engine/render/StickFigureRenderer.h"

#include "engine/animation/Bone.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// The z scale is ignored, and the absolute values keep the radius positive on a mirrored bone: a
// scale of (-2, 1, 5) gives 2.
float BoneScale(const Bone& bone)
{
    const Vector3 s = bone.GetTransform().LossyScale();
    return std::fmax(std::fabs(s.x), std::fabs(s.y));
}

bool IsHead(const Bone& bone)
{
    return bone.Owner().Name() == "Head";
}

// A capsule outline in screen pixels around the segment a–b.
Mesh2D Capsule(Vector2 a, Vector2 b, float radius, engine::Color color)
{
    Mesh2D mesh;
    const int steps = std::max(4, shapes::SegmentsForRadius(radius) / 2);
    Vector2 along = b - a;
    const float length = along.Magnitude();
    // Ends this close give no usable direction, so an upward one stands in and the two half
    // circles close into a full circle.
    along = length > 1e-4f ? along / length : Vector2(0.0f, 1.0f);
    const float base = std::atan2(along.y, along.x);
    // The outline straight into the mesh (no copy of it), as a fan from its first point.
    const int count = 2 * (steps + 1);
    mesh.vertices.reserve(static_cast<std::size_t>(count));
    auto arc = [&](Vector2 center, float from) {
        for (int i = 0; i <= steps; ++i) {
            const float angle = from + kPi * static_cast<float>(i) / static_cast<float>(steps);
            mesh.vertices.push_back(
                {{center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius}, color, {}});
        }
    };
    // For a segment pointing right, the arc around b runs from -90 to 90 degrees and the one
    // around a from 90 to 270, so the straight sides appear where the arcs join. The outline is
    // convex, which lets a fan fill it.
    arc(b, base - kPi * 0.5f);
    arc(a, base + kPi * 0.5f);
    mesh.AddFan(0, count);
    return mesh;
}

}  // namespace

const std::vector<Bone*>& StickFigureRenderer::Bones() const
{
    const SceneObject::ShapeStamp now = SceneObject::ShapeStamp::Now(Owner(), true);
    if (now != _bonesFoundAt) {
        _bones = Owner().FindAllInChildren<Bone>(false);
        _bonesFoundAt = now;
    }
    return _bones;
}

engine::Bounds StickFigureRenderer::Bounds() const
{
    engine::Bounds bounds(GetTransform().Position(), Vector3::Zero());
    bool first = true;
    for (Bone* bone : Bones()) {
        const float r = bone->Radius() * BoneScale(*bone);
        engine::Bounds piece(bone->Start(), Vector3::Zero());
        piece.Encapsulate(bone->End());
        piece.Expand(2.0f * (IsHead(*bone) ? std::fmax(r, Vector3::Distance(bone->Start(), bone->End()) * 0.5f) : r));
        // The first piece replaces the starting box, which would otherwise pull the object's own
        // position into the result. Without bones that point is the answer.
        if (first) {
            bounds = piece;
            first = false;
        } else {
            bounds.Encapsulate(piece);
        }
    }
    return bounds;
}

void StickFigureRenderer::Draw(RenderContext& context)
{
    const engine::Color color = Color();
    for (Bone* bone : Bones()) {
        if (!bone->IsEnabled()) continue;
        const Vector3 start = bone->Start();
        const Vector3 end = bone->End();
        const float worldRadius = bone->Radius() * BoneScale(*bone);
        if (IsHead(*bone)) {
            const Vector3 center = (start + end) * 0.5f;
            const auto c = context.Project(center);
            if (!c) continue;
            // A head bone 0.4 long with radius 0.1 gets the world radius 0.2, or 20 pixels at 100
            // pixels per unit.
            const float radius =
                std::fmax(worldRadius, Vector3::Distance(start, end) * 0.5f) * context.PixelsPerUnitAt(center);
            SpriteShape circle;
            circle.kind = ShapeKind::Circle;
            const Rect box(c->x - radius, c->y - radius, radius * 2.0f, radius * 2.0f);
            context.EmitScreenMesh(
                shapes::Build(circle, box, color, engine::Color::White(), nullptr, shapes::SegmentsForRadius(radius)),
                this);
            continue;
        }
        const auto a = context.Project(start);
        const auto b = context.Project(end);
        if (!a || !b) continue;
        const float radius = worldRadius * context.PixelsPerUnitAt((start + end) * 0.5f);
        context.EmitScreenMesh(Capsule(*a, *b, radius, color), this);
    }
}

}  // namespace engine
