#pragma once
// ObjectTemplate: an object template from content/ — a scene object with its components
// and children, as JSON. Instantiate it with Runtime::Instantiate (or engine::Instantiate).
//
// Format:
//   {"name": "Enemy", "tag": "Enemy", "layer": 10, "active": true, "id": "root",
//    "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z]},
//    "components": [{"type": "EnemyMovement", "id": "move", "enabled": true,
//                    "fields": {"_speed": 2.5, "_target": {"ref": "root"}}}],
//    "children": [ {...object...},
//                  {"instance": "props/tower.json", "id": "tower",
//                   "overrides": {"name": "...", "transform": {...}, "active": false,
//                                 "components": {"<id in that file>": {"enabled": false,
//                                                "fields": {...}}},
//                                 "addComponents": {"Arm/Hand": [{"type": "...", "id": "grip"}]}}} ]}

#include "engine/core/Json.h"
#include "engine/scene/Asset.h"

namespace engine {

class ObjectTemplate : public Asset {
public:
    explicit ObjectTemplate(Json root) : _root(std::move(root)) {}
    const Json& Root() const { return _root; }

private:
    Json _root;
};

}  // namespace engine
