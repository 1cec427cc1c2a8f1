/*
 * Loads a SpriteShape record from an asset's JSON into a new Sprite, and rejects a shape of kind
 * Image that names no picture.
 */
#include "engine/render/Sprite.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Load(AssetSource& source)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName(source.path);
    AssetReadContext context(source.assets);
    try {
        FieldCodec<SpriteShape>::Read(source.ReadJson(), sprite->_shape, context);
    } catch (const FieldError& e) {
        // The field's path tells where in the record reading failed; the asset's path in front
        // tells which file.
        throw ContentError(source.path + ": '" + e.Path() + "': " + e.what());
    }
    if (sprite->_shape.kind == ShapeKind::Image && !sprite->_shape.image) {
        throw ContentError(source.path + ": an Image sprite needs \"image\": {\"asset\": \"....png\"}");
    }
    return sprite;
}

}  // namespace engine
