#pragma once
// Asset: shared, read-only data loaded once from content/ (object templates, materials,
// physics materials, shapes, fonts, animation graphs, ...). Assets are owned by the
// runtime's asset cache and live as long as the runtime.

#include "engine/core/EngineObject.h"

#include <string>

namespace engine {

class Asset : public EngineObject {
public:
    // The path relative to the content directory ("props/tower.json").
    const std::string& Path() const { return _path; }

private:
    friend class Assets;
    std::string _path;
};

}  // namespace engine
