#pragma once
// Sprite: a shared picture — one SpriteShape stored as its own file (content/shapes/*.json),
// so several renderers and images can show it and code can swap pictures by asset.

#include "engine/render/SpriteShape.h"
#include "engine/scene/Asset.h"

#include <memory>

namespace engine {

struct AssetSource;

class Sprite : public Asset {
public:
    // The picture this asset holds.
    const SpriteShape& Shape() const { return _shape; }

    // The loader for content/shapes/*.json (a SpriteShape record). Throws ContentError.
    static std::unique_ptr<Sprite> Load(AssetSource& source);

private:
    SpriteShape _shape;
};

}  // namespace engine
