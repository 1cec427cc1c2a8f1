/*
 * Renders strings through SDL_ttf once and keeps the result, keyed by size, wrap width, alignment
 * and text. Get looks up the key, and on a miss opens or reuses the font, renders, converts to a
 * texture or an ARGB surface and stores the entry. Each hit or insertion takes the next value of a
 * shared counter, by which EvictOldest finds the entries unused for longest.
 */
#include "engine/render/TextCache.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
constexpr std::size_t kMaxEntries = 512;
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : _renderer(renderer), _fontFile(std::move(fontFile))
{}

TextCache::~TextCache()
{
    // Textures go first, while their renderer still exists; closing the fonts needs SDL_ttf to be
    // still initialised.
    for (auto& [key, entry] : _entries) Release(entry);
    for (auto& [size, font] : _fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
}

TTF_Font* TextCache::Font(int pixelSize)
{
    const auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(_fontFile.string().c_str(), pixelSize);
    if (font == nullptr && !_fontMissingReported) {
        _fontMissingReported = true;
        Log::Warning("text is not drawn: cannot open the font '{}' ({})", _fontFile.string(), TTF_GetError());
    }
    // A failed open is stored as null too, so that size is not tried again; the warning appears
    // once for all sizes.
    _fonts[pixelSize] = font;
    return font;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, float lineAlignment)
{
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Capped before the key is built, so sizes 600 and 900 share the entry for 512.
    pixelSize = std::min(pixelSize, 512);
    const int align = lineAlignment < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                      : lineAlignment > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER;
    // The text comes last, after numbers only, so a '|' inside it cannot make two different
    // requests share a key.
    const std::string key = std::to_string(pixelSize) + '|' + std::to_string(std::max(wrapWidth, 0)) + '|' +
                            std::to_string(align) + '|' + text;
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUse = ++_useCounter;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) return nullptr;
    // Set before each rendering, because one font object serves all alignments of its size.
    TTF_SetFontWrappedAlign(font, align);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (surface == nullptr) return nullptr;
    Entry entry;
    entry.width = surface->w;
    entry.height = surface->h;
    if (_renderer == nullptr) {
        entry.surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (entry.surface == nullptr) return nullptr;
    } else {
        entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
        if (entry.texture == nullptr) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    // Room is made before inserting, so the new entry cannot be evicted and the returned pointer
    // stays good; map nodes do not move on later insertions.
    if (_entries.size() >= kMaxEntries) EvictOldest();
    entry.lastUse = ++_useCounter;
    return &(_entries[key] = entry);
}

bool TextCache::Full() const
{
    return _entries.size() >= kMaxEntries;
}

void TextCache::Release(Entry& entry)
{
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    if (entry.surface != nullptr) SDL_FreeSurface(entry.surface);
    entry.texture = nullptr;
    entry.surface = nullptr;
}

void TextCache::EvictOldest()
{
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    byAge.reserve(_entries.size());
    for (const auto& [key, entry] : _entries) byAge.emplace_back(entry.lastUse, key);
    std::sort(byAge.begin(), byAge.end());
    // Dropping an eighth at once (64 of 512) spares a sort on each following miss.
    const std::size_t drop = std::max<std::size_t>(1, byAge.size() / 8);
    for (std::size_t i = 0; i < drop; ++i) {
        auto it = _entries.find(byAge[i].second);
        Release(it->second);
        _entries.erase(it);
    }
}

}  // namespace engine
