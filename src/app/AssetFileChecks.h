#pragma once
// Loads the asset files of content/ that no scene or template may reach — materials,
// shapes, particle presets, animation graphs and clips, the physics settings — as the
// kind of asset their folder holds, so --validate reports them too.

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace flingkeep {

// Appends one message per asset file that does not load.
void CheckAssetFiles(engine::Runtime& runtime, const std::vector<std::string>& contentFiles,
                     std::vector<std::string>& problems);

}  // namespace flingkeep
