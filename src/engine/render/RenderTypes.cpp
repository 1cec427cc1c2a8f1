/*
 * Enters four component types in the type registry under text names, and gives the asset store a
 * loader for each of three asset types.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StickFigureRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterRenderTypes()
{
    // The name is a separate string, so renaming the class leaves the registered name as it was.
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::Register<StickFigureRenderer>("StickFigureRenderer");
    TypeRegistry::Register<TextLabel>("TextLabel");
    // Loaders are registered by type, without a name; the lambdas capture nothing, so they stay
    // valid after this function returns.
    Assets::RegisterLoader<Material>([](AssetSource& source) { return Material::Load(source); });
    Assets::RegisterLoader<Sprite>([](AssetSource& source) { return Sprite::Load(source); });
    Assets::RegisterLoader<Texture>([](AssetSource& source) { return Texture::Load(source); });
}

}  // namespace engine
