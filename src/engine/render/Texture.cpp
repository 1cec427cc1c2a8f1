/*
 * Decodes an image file once to prove it readable and to learn its size, then keeps just the path
 * and dimensions.
 */
#include "engine/render/Texture.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"

#include <SDL2/SDL_image.h>

namespace engine {

std::unique_ptr<Texture> Texture::Load(AssetSource& source)
{
    SDL_Surface* surface = IMG_Load(source.file.string().c_str());
    if (surface == nullptr) {
        throw ContentError(source.path + ": not a readable image (" + IMG_GetError() + ")");
    }
    auto texture = std::make_unique<Texture>();
    texture->SetName(source.path);
    texture->_file = source.file;
    texture->_width = surface->w;
    texture->_height = surface->h;
    // The size must be read before this; the decoded pixels are not kept.
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace engine
