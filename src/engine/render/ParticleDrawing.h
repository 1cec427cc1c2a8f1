#pragma once
// Drawing of particle emitters: each live particle as a small disc of its size (the
// diameter, in world units) and colour, projected through the camera.

namespace engine {

class ParticleEmitter;
class RenderContext;

// Adds one mesh with every live particle of `emitter` to the frame.
void DrawParticles(const ParticleEmitter& emitter, RenderContext& context);

}  // namespace engine
