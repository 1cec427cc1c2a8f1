#pragma once
// TemplateBuilder: turns template and scene JSON into scene objects, in three passes:
//   1. objects, transforms and components are made (nested instances included);
//   2. every component's fields are read, references resolved within their file, then
//      every new component's OnBuilt() runs, in the order the components were made;
//   3. (Runtime) the new objects go live: OnCreate / OnEnable in hierarchy order.
// Anything wrong is a ContentError naming the file, the object path and the field; the
// objects built so far are then discarded without any lifecycle call.

#include "engine/core/Json.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Assets;
class Component;
class EngineObject;
class ObjectTemplate;
class Runtime;
class SceneObject;

class TemplateBuilder {
public:
    TemplateBuilder(Runtime& runtime, Assets& assets);

    // Builds a template's objects under `parent` (passes 1 and 2). Not yet live.
    SceneObject& BuildTemplate(const ObjectTemplate& objectTemplate, SceneObject* parent);
    // Builds the root objects of a scene file {"objects": [...]} (passes 1 and 2).
    std::vector<SceneObject*> BuildScene(const Json& scene, const std::string& path);

    // A layer number, or a layer name of the runtime's settings. Throws FieldError.
    int LayerFromJson(const Json& value) const;

private:
    struct Scope {
        std::string file;
        std::vector<SceneObject*> roots;
        std::map<std::string, EngineObject*, std::less<>> ids;
    };
    struct PendingFields {
        Component* component;
        const Json* fields;
        Scope* scope;
        const std::string* objectPath;  // in _objectPaths
    };

    SceneObject& BuildEntry(const Json& source, SceneObject* parent, Scope& scope, const std::string& parentPath,
                            int depth);
    SceneObject& BuildObject(const Json& source, SceneObject* parent, Scope& scope, const std::string& path,
                             bool scopeRoot, int depth);
    SceneObject& BuildInstance(const Json& source, SceneObject* parent, Scope& outer, const std::string& parentPath,
                               int depth);
    void AddComponents(const Json& list, SceneObject& object, Scope& scope, const std::string& path);
    void ApplyObjectSettings(const Json& source, SceneObject& object, const std::string& file, const std::string& path,
                             bool isOverride);
    void AddId(Scope& scope, const std::string& id, EngineObject* target, const std::string& where);
    void ApplyFields();
    void CallBuiltHooks();
    void Discard();

    Runtime& _runtime;
    Assets& _assets;
    std::deque<Scope> _scopes;
    std::deque<Json> _heldJson;
    std::vector<PendingFields> _pending;
    struct BuiltComponent {
        Component* component;
        const std::string* file;  // its scope's
    };
    std::vector<BuiltComponent> _built;
    // The object paths that pending fields name in their errors, one per object or override.
    std::deque<std::string> _objectPaths;
    SceneObject* _buildParent = nullptr;  // where the template's root is built
    // Levels of children being built, through nested instances too.
    int _objectDepth = 0;
    // The template files of the instances being built, outermost first.
    std::vector<std::string> _instanceChain;
};

}  // namespace engine
