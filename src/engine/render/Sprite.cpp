#include "engine/render/Sprite.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

namespace {

// Asset references only: a sprite file has no objects to refer to.
class AssetOnlyContext : public ReadContext {
public:
    explicit AssetOnlyContext(Assets& assets) : _assets(assets) {}
    EngineObject* ResolveReference(const std::string& name) override
    {
        throw FieldError("a sprite file cannot refer to object '" + name + "'");
    }
    Asset* LoadAsset(const std::string& path, std::type_index type) override
    {
        try {
            return _assets.Load(path, type);
        } catch (const ContentError& e) {
            throw FieldError(e.what());
        }
    }

private:
    Assets& _assets;
};

}  // namespace

std::unique_ptr<Sprite> Sprite::Load(AssetSource& source)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName(source.path);
    AssetOnlyContext context(source.assets);
    try {
        FieldCodec<SpriteShape>::Read(source.ReadJson(), sprite->_shape, context);
    } catch (const FieldError& e) {
        throw ContentError(source.path + ": '" + e.Path() + "': " + e.what());
    }
    if (sprite->_shape.kind == ShapeKind::Image && !sprite->_shape.image) {
        throw ContentError(source.path + ": an Image sprite needs \"image\": {\"asset\": \"....png\"}");
    }
    return sprite;
}

}  // namespace engine
