/*
 * Turns an emitter's live particles into one screen-space mesh, so a whole emitter costs a single
 * draw command, or none if nothing is left to draw.
 */
#include "engine/render/ParticleDrawing.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawParticles(const ParticleEmitter& emitter, RenderContext& context)
{
    const std::vector<Particle>& particles = emitter.LiveParticles();
    if (particles.empty()) return;
    Mesh2D mesh;
    // A particle adds at most 8 vertices and 6 triangles (18 indices), so these sizes are enough
    // without growing.
    mesh.vertices.reserve(particles.size() * 9);
    mesh.indices.reserve(particles.size() * 24);
    constexpr float kTurn = 6.28318531f;
    for (const Particle& p : particles) {
        if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
        const auto center = context.Project(p.position);
        if (!center) continue;
        const float radius = 0.5f * p.size * context.PixelsPerUnitAt(p.position);
        if (radius < 0.25f) continue;
        // Small particles are squares; larger ones octagons.
        const int sides = radius < 2.0f ? 4 : 8;
        // A square with corners at distance d covers 2 * d * d; with d = 1.2533 * radius that is
        // 3.1415 * radius * radius. The start at an eighth of a turn sets its sides parallel to
        // the screen axes.
        const float start = sides == 4 ? kTurn / 8.0f : 0.0f;
        const float reach = sides == 4 ? radius * 1.2533f : radius;  // same area as the disc
        std::vector<MeshVertex> outline;
        outline.reserve(static_cast<std::size_t>(sides));
        for (int i = 0; i < sides; ++i) {
            const float a = start + kTurn * static_cast<float>(i) / static_cast<float>(sides);
            outline.push_back({{center->x + std::cos(a) * reach, center->y + std::sin(a) * reach}, p.color, {}});
        }
        mesh.AddConvexPolygon(outline);
    }
    context.List().AddTriangles(std::move(mesh), {}, &emitter);
}

}  // namespace engine
