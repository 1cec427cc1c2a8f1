#pragma once
// Texture: a PNG picture from content/ ("shapes/hand.png"), checked when it loads. The
// render back end makes its own GPU or software copy from File(); this asset only names
// the file and knows its size.

#include "engine/scene/Asset.h"

#include <filesystem>
#include <memory>

namespace engine {

struct AssetSource;

class Texture : public Asset {
public:
    // The file on disk.
    const std::filesystem::path& File() const { return _file; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // The loader for *.png: reads the picture once to check it. Throws ContentError
    // naming the file when it is not a readable image.
    static std::unique_ptr<Texture> Load(AssetSource& source);

private:
    std::filesystem::path _file;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
