#pragma once
// TextCache: text drawn through SDL2_ttf (DejaVu Sans by default), kept as textures of
// whole strings so a label that does not change costs one copy per frame. Fonts are
// opened once per pixel size. Belongs to one SDL renderer (its textures die with it), or
// to none: then it keeps the strings as 32-bit ARGB surfaces for our own rasteriser.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // with a renderer
        SDL_Surface* surface = nullptr;  // without one (ARGB8888)
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
    };

    // Textures for `renderer` (not owned; it must outlive the cache), or surfaces when it
    // is nullptr; text in `fontFile`.
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture (or surface) of white `text` at `pixelSize` (wrapped at `wrapWidth` pixels when it
    // is above 0, lines aligned by `lineAlignment` 0 / 0.5 / 1), or nullptr when the font
    // is missing or the text is empty. Valid until the next call.
    const Entry* Get(const std::string& text, int pixelSize, int wrapWidth, float lineAlignment);

    // Textures kept now.
    std::size_t Size() const { return _entries.size(); }
    // True when the next new string makes room by releasing older ones.
    bool Full() const;

private:
    TTF_Font* Font(int pixelSize);
    void EvictOldest();
    static void Release(Entry& entry);

    SDL_Renderer* _renderer;
    std::filesystem::path _fontFile;
    bool _fontMissingReported = false;
    std::map<int, TTF_Font*> _fonts;
    std::map<std::string, Entry> _entries;
    std::uint64_t _useCounter = 0;
};

}  // namespace engine
