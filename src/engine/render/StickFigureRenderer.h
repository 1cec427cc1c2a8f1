#pragma once
// StickFigureRenderer: draws every Bone under its object (active ones, its own object
// included) as a capsule from the bone's start to its end, in the material's colour; the
// bone named "Head" is drawn as a circle around the middle of the bone.

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace engine {

class Bone;

class StickFigureRenderer : public Renderer {
public:
    // The colour the figure is drawn in (the active material's colour).
    engine::Color Color() const { return MaterialColor(); }

    engine::Bounds Bounds() const override;
    void Draw(RenderContext& context) override;

private:
    // The bones drawn, in hierarchy order; looked up again only when the hierarchy's shape,
    // its activity or its objects' lives may have changed.
    const std::vector<Bone*>& Bones() const;

    mutable std::vector<Bone*> _bones;
    mutable SceneObject::ShapeStamp _bonesFoundAt;  // none yet
};

}  // namespace engine
