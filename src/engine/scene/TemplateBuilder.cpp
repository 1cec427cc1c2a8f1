/*
 * Turns the JSON of a scene or template into scene objects that are not yet live. BuildTemplate
 * and BuildScene run three passes: BuildEntry makes objects and components recursively and queues
 * their fields, ApplyFields reads the queued fields, and CallBuiltHooks runs OnBuilt. The outer
 * file and each nested instance get a Scope of their own with ids and roots, so references resolve
 * within the file that wrote them. An exception in any pass discards what was built and goes on to
 * the caller. Queued records point into the JSON, the scopes and the stored paths, which must stay
 * in place until they are used.
 */
#include "engine/scene/TemplateBuilder.h"

#include "engine/scene/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>

namespace engine {
namespace {

// Limits instances inside instances. The outermost file builds at depth 0 and each nested instance
// adds 1, so an instance entry met at depth 32 is refused; plain children do not count.
constexpr int kMaxNesting = 32;
// Objects below objects, counted through nested instances: building recurses per level.
constexpr int kMaxObjectDepth = 256;

[[noreturn]] void Fail(const std::string& file, const std::string& objectPath, const std::string& detail)
{
    throw ContentError(file + ": object '" + objectPath + "': " + detail);
}

// An unknown key fails the build, so a misspelt setting is reported instead of ignored. The set
// only sorts the allowed names for the message.
void CheckKeys(const Json& source, std::initializer_list<std::string_view> allowed, const std::string& file,
               const std::string& path, const char* what)
{
    for (const auto& [key, value] : source.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            const std::set<std::string_view> sorted(allowed.begin(), allowed.end());
            std::string names;
            for (const std::string_view a : sorted) {
                if (!names.empty()) names += ", ";
                names += a;
            }
            Fail(file, path, std::string("unknown ") + what + " key '" + key + "' (allowed: " + names + ")");
        }
    }
}

std::string StringField(const Json& source, const char* key, const std::string& fallback, const std::string& file,
                        const std::string& path)
{
    const auto it = source.find(key);
    if (it == source.end()) return fallback;
    if (!it->is_string()) Fail(file, path, std::string("'") + key + "' must be a string, got " + JsonTypeName(*it));
    return it->get<std::string>();
}

// Resolves references of one file: an id first, then a name path from the file's roots.
class ScopeContext : public ReadContext {
public:
    ScopeContext(const std::map<std::string, EngineObject*, std::less<>>& ids, const std::vector<SceneObject*>& roots,
                 Assets& assets)
        : _ids(ids), _roots(roots), _assets(assets)
    {}

    EngineObject* ResolveReference(const std::string& name) override
    {
        if (const auto it = _ids.find(name); it != _ids.end()) {
            return it->second;
        }
        // The root's name in front is optional: with a root "Player", both "Player/Arm" and "Arm"
        // search for "Arm" below it. Roots are tried in file order, so a match under an earlier
        // root wins over a later root of that name.
        for (SceneObject* root : _roots) {
            if (root->Name() == name) return root;
            const std::string prefix = root->Name() + "/";
            const std::string_view rest =
                name.rfind(prefix, 0) == 0 ? std::string_view(name).substr(prefix.size()) : std::string_view(name);
            if (Transform* t = root->GetTransform().Find(rest)) return &t->Owner();
        }
        throw FieldError("no id or object named '" + name + "' in this file");
    }

    Asset* LoadAsset(const std::string& path, std::type_index type) override { return _assets.LoadAsset(path, type); }

private:
    const std::map<std::string, EngineObject*, std::less<>>& _ids;
    const std::vector<SceneObject*>& _roots;
    AssetReadContext _assets;
};

}  // namespace

TemplateBuilder::TemplateBuilder(Runtime& runtime, Assets& assets) : _runtime(runtime), _assets(assets) {}

int TemplateBuilder::LayerFromJson(const Json& value) const
{
    if (value.is_number_integer()) {
        // Read as 64 bits so that the range check sees the number as written; 4294967297 cut to 32
        // bits would pass as layer 1.
        const auto layer = value.get<std::int64_t>();
        if (layer < 0 || layer > 31) throw FieldError("layer " + std::to_string(layer) + " is outside 0-31");
        return static_cast<int>(layer);
    }
    if (value.is_string()) {
        const auto& names = _runtime.Settings().layerNames;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == value.get<std::string>()) return static_cast<int>(i);
        }
        throw FieldError("unknown layer name \"" + value.get<std::string>() + "\"");
    }
    ThrowFieldType("a layer number or name", value);
}

SceneObject& TemplateBuilder::BuildTemplate(const ObjectTemplate& objectTemplate, SceneObject* parent)
{
    // _scopes grows while nested instances are built and this reference stays in use, so the
    // container must not move its elements. It is not emptied on success and its front is taken as
    // the outermost file, so one builder serves one build.
    Scope& scope = _scopes.emplace_back();
    scope.file = objectTemplate.Path();
    _buildParent = parent;
    SceneObject* root = nullptr;
    try {
        root = &BuildEntry(objectTemplate.Root(), parent, scope, "", 0);
        // Fields wait until the whole tree exists, because a reference may name an object that
        // comes later in the file. Hooks wait for the fields, so OnBuilt can read the values of
        // other components too.
        ApplyFields();
        CallBuiltHooks();
    } catch (...) {
        Discard();
        throw;
    }
    return *root;
}

std::vector<SceneObject*> TemplateBuilder::BuildScene(const Json& scene, const std::string& path)
{
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        throw ContentError(path + ": a scene is an object with a list \"objects\"");
    }
    for (const auto& [key, value] : scene.items()) {
        if (key != "objects" && key != "name") {
            throw ContentError(path + ": unknown scene key '" + key + "' (allowed: name, objects)");
        }
    }
    Scope& scope = _scopes.emplace_back();
    scope.file = path;
    try {
        for (const Json& entry : scene["objects"]) {
            BuildEntry(entry, nullptr, scope, "", 0);
        }
        ApplyFields();
        CallBuiltHooks();
    } catch (...) {
        Discard();
        throw;
    }
    // The top-level objects in file order, instances among them. They are not live yet; the caller
    // activates or discards them.
    return scope.roots;
}

SceneObject& TemplateBuilder::BuildEntry(const Json& source, SceneObject* parent, Scope& scope,
                                         const std::string& parentPath, int depth)
{
    if (!source.is_object()) {
        Fail(scope.file, parentPath.empty() ? "(root)" : parentPath,
             "an object entry must be a JSON object, got " + JsonTypeName(source));
    }
    // The presence of "instance" decides the kind of entry. Such an entry takes no "name" or
    // "children" of its own; changes to the copy go under "overrides".
    if (source.contains("instance")) {
        return BuildInstance(source, parent, scope, parentPath, depth);
    }
    // The name is not known yet if reading it fails, so the message shows the parent's path with a
    // question mark, as in 'Player?'.
    const std::string name = StringField(source, "name", "Object", scope.file, parentPath + "?");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Paths start empty in each file, so an empty parentPath marks a root of the scope, even when
    // the object has a parent from an outer file.
    SceneObject& object = BuildObject(source, parent, scope, path, parentPath.empty(), depth);
    return object;
}

SceneObject& TemplateBuilder::BuildObject(const Json& source, SceneObject* parent, Scope& scope,
                                          const std::string& path, bool scopeRoot, int depth)
{
    CheckKeys(source, {"id", "name", "tag", "layer", "active", "transform", "components", "children"}, scope.file, path,
              "object");
    SceneObject& object = _runtime.NewObject(StringField(source, "name", "Object", scope.file, path), parent);
    // Known at once: a failure further down discards it with the rest (a name may hold a '/').
    if (scopeRoot) scope.roots.push_back(&object);
    ApplyObjectSettings(source, object, scope.file, path, false);
    if (source.contains("id")) {
        AddId(scope, StringField(source, "id", "", scope.file, path), &object, path);
    }

    if (const auto components = source.find("components"); components != source.end()) {
        AddComponents(*components, object, scope, path);
    }

    if (const auto children = source.find("children"); children != source.end()) {
        if (!children->is_array()) Fail(scope.file, path, "'children' must be a list");
        // _objectDepth carries on through nested instances, unlike the paths. The root is at 0 and
        // an object at 256 may not have children, so a chain holds at most 257 objects; an empty
        // list is accepted at the limit.
        if (!children->empty() && _objectDepth >= kMaxObjectDepth) {
            Fail(scope.file, path, "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        }
        ++_objectDepth;
        for (const Json& child : *children) {
            BuildEntry(child, &object, scope, path, depth);
        }
        --_objectDepth;
    }
    return object;
}

SceneObject& TemplateBuilder::BuildInstance(const Json& source, SceneObject* parent, Scope& outer,
                                            const std::string& parentPath, int depth)
{
    const std::string where = parentPath.empty() ? "(root)" : parentPath;
    CheckKeys(source, {"instance", "id", "overrides"}, outer.file, where, "instance");
    if (depth >= kMaxNesting) {
        Fail(outer.file, where,
             "templates nested more than " + std::to_string(kMaxNesting) + " deep (a template that contains itself?)");
    }
    const std::string file = StringField(source, "instance", "", outer.file, where);
    const ObjectTemplate* nested = nullptr;
    try {
        nested = &_assets.Load<ObjectTemplate>(file);
    } catch (const ContentError& e) {
        Fail(outer.file, where, std::string("instance: ") + e.what());
    }
    // A file inside its own instance would nest until the limit, far from the real cause.
    if (std::find(_instanceChain.begin(), _instanceChain.end(), nested->Path()) != _instanceChain.end() ||
        nested->Path() == _scopes.front().file) {
        // If hut.json holds door.json, which holds hut.json again, the message lists hut.json,
        // door.json and hut.json in that order.
        std::string chain = _scopes.front().file;
        for (const std::string& link : _instanceChain) chain += " -> " + link;
        Fail(outer.file, where,
             "instance: " + nested->Path() + " contains itself (" + chain + " -> " + nested->Path() + ")");
    }

    // Each instance gets a fresh scope, so placing the same template twice in one file does not
    // clash over ids.
    Scope& inner = _scopes.emplace_back();
    inner.file = nested->Path();
    _instanceChain.push_back(inner.file);
    SceneObject& root = BuildEntry(nested->Root(), parent, inner, "", depth + 1);
    // Popped so that the chain holds only the files around the current entry; a sibling may use
    // the same template again.
    _instanceChain.pop_back();
    // An instance that is a top-level entry is a root of the outer file too, so name paths of that
    // file can start at it. Nested ones are reached through their parent.
    if (parentPath.empty()) outer.roots.push_back(&root);
    // Taken before the overrides are applied, so errors below show the template's root name even
    // if "name" is overridden.
    const std::string path = parentPath.empty() ? root.Name() : parentPath + "/" + root.Name();

    if (const auto overrides = source.find("overrides"); overrides != source.end()) {
        if (!overrides->is_object()) Fail(outer.file, path, "'overrides' must be an object");
        CheckKeys(*overrides, {"name", "tag", "layer", "active", "transform", "components", "addComponents"},
                  outer.file, path, "override");
        ApplyObjectSettings(*overrides, root, outer.file, path, true);
        if (const auto components = overrides->find("components"); components != overrides->end()) {
            if (!components->is_object()) Fail(outer.file, path, "override 'components' must map ids to changes");
            for (const auto& [id, change] : components->items()) {
                // Ids are searched in the nested file's scope, not in the files nested inside it.
                // An id that belongs to an object fails the cast and gives the same error as an
                // unknown id.
                const auto target = inner.ids.find(id);
                auto* component = target == inner.ids.end() ? nullptr : dynamic_cast<Component*>(target->second);
                if (component == nullptr)
                    Fail(outer.file, path, "override names no component id '" + id + "' of " + inner.file);
                if (!change.is_object()) Fail(outer.file, path, "override of '" + id + "' must be an object");
                CheckKeys(change, {"enabled", "fields"}, outer.file, path, "component override");
                if (const auto enabled = change.find("enabled"); enabled != change.end()) {
                    if (!enabled->is_boolean())
                        Fail(outer.file, path, "override of '" + id + "': 'enabled' must be true or false");
                    component->_enabled = enabled->get<bool>();
                }
                // This record is queued after the one the template made for its own fields, so it
                // is read later and wins: a template value of 3 and an override of 5 end as 5.
                if (const auto fields = change.find("fields"); fields != change.end()) {
                    if (!fields->is_object())
                        Fail(outer.file, path, "override of '" + id + "': 'fields' must be an object");
                    // Override values are written in the outer file, so its references resolve there.
                    _pending.push_back(
                        {component, &*fields, &outer, &_objectPaths.emplace_back(path + " (" + id + ")")});
                }
            }
        }
    }
    // Added components put their ids in the outer scope, so the "components" overrides above,
    // which search the instance's ids, do not reach them.
    if (const auto overrides = source.find("overrides"); overrides != source.end()) {
        if (const auto added = overrides->find("addComponents"); added != overrides->end()) {
            // {"Bone/Path": [component entries]} adds components to objects of the instance
            // ("" is its root); they belong to this file: its ids, its references.
            if (!added->is_object()) Fail(outer.file, path, "'addComponents' must map object paths to component lists");
            for (const auto& [objectPath, list] : added->items()) {
                Transform* target = objectPath.empty() ? &root.GetTransform() : root.GetTransform().Find(objectPath);
                if (target == nullptr)
                    Fail(outer.file, path, "addComponents: no object '" + objectPath + "' in " + inner.file);
                const std::string targetPath = objectPath.empty() ? path : path + "/" + objectPath;
                AddComponents(list, target->Owner(), outer, targetPath);
            }
        }
    }
    if (source.contains("id")) {
        AddId(outer, StringField(source, "id", "", outer.file, path), &root, path);
    }
    return root;
}

void TemplateBuilder::AddComponents(const Json& list, SceneObject& object, Scope& scope, const std::string& path)
{
    if (!list.is_array()) Fail(scope.file, path, "'components' must be a list");
    // Stored once for the whole list, and only when some component has fields; the pending records
    // share the pointer.
    const std::string* storedPath = nullptr;
    for (const Json& entry : list) {
        if (!entry.is_object()) Fail(scope.file, path, "a component entry must be an object");
        CheckKeys(entry, {"type", "id", "enabled", "fields"}, scope.file, path, "component");
        const std::string type = StringField(entry, "type", "", scope.file, path);
        if (type.empty()) Fail(scope.file, path, "a component entry needs a \"type\"");
        std::unique_ptr<Component> made = TypeRegistry::Create(type);
        if (!made) Fail(scope.file, path, "unknown component type '" + type + "'");
        // The object is not live, so attaching registers the component without creating or
        // enabling it. The object owns it from here on, and the queues keep plain pointers.
        Component& component = *object.AttachComponent(std::move(made));
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean())
                Fail(scope.file, path, "component '" + type + "': 'enabled' must be true or false");
            component._enabled = enabled->get<bool>();
        }
        if (entry.contains("id")) {
            AddId(scope, StringField(entry, "id", "", scope.file, path), &component, path);
        }
        // Queued even without fields, because OnBuilt runs for each component, in the order they
        // were attached.
        _built.push_back({&component, &scope.file});
        if (const auto fields = entry.find("fields"); fields != entry.end()) {
            if (!fields->is_object()) Fail(scope.file, path, "component '" + type + "': 'fields' must be an object");
            if (storedPath == nullptr) storedPath = &_objectPaths.emplace_back(path);
            _pending.push_back({&component, &*fields, &scope, storedPath});
        }
    }
}

void TemplateBuilder::ApplyObjectSettings(const Json& source, SceneObject& object, const std::string& file,
                                          const std::string& path, bool isOverride)
{
    // Only overrides rename here; BuildObject has already given a new object its name.
    if (isOverride && source.contains("name")) object.SetName(StringField(source, "name", "", file, path));
    if (source.contains("tag")) object.SetTag(StringField(source, "tag", "", file, path));
    if (const auto layer = source.find("layer"); layer != source.end()) {
        try {
            object.SetLayer(LayerFromJson(*layer));
        } catch (const FieldError& e) {
            Fail(file, path, std::string("layer: ") + e.what());
        }
    }
    if (const auto active = source.find("active"); active != source.end()) {
        if (!active->is_boolean()) Fail(file, path, "'active' must be true or false");
        // Written directly, with the counter raised by hand so that caches of the active part
        // notice.
        object._activeSelf = active->get<bool>();
        ++object._changes->activity;
    }
    if (const auto transform = source.find("transform"); transform != source.end()) {
        if (!transform->is_object()) Fail(file, path, "'transform' must be an object");
        CheckKeys(*transform, {"position", "rotation", "scale"}, file, path, "transform");
        NoReferenceContext none;
        Transform& t = object.GetTransform();
        try {
            // Each part is read into a local first, so a failed read leaves the transform's value
            // alone. A part that is left out keeps its current value: an override of "position"
            // alone keeps the template's rotation and scale.
            if (transform->contains("position")) {
                Vector3 v;
                FieldCodec<Vector3>::Read((*transform)["position"], v, none);
                t._localPosition = v;
            }
            if (transform->contains("rotation")) {
                Quaternion q;
                FieldCodec<Quaternion>::Read((*transform)["rotation"], q, none);
                t._localRotation = q;
            }
            if (transform->contains("scale")) {
                Vector3 v;
                FieldCodec<Vector3>::Read((*transform)["scale"], v, none);
                t._localScale = v;
            }
        } catch (const FieldError& e) {
            Fail(file, path, std::string("transform: ") + e.what());
        }
    }
}

void TemplateBuilder::AddId(Scope& scope, const std::string& id, EngineObject* target, const std::string& where)
{
    if (id.empty()) Fail(scope.file, where, "an id must not be empty");
    // Objects and components share one set of ids per file, and emplace keeps the first entry when
    // the id is taken.
    if (!scope.ids.emplace(id, target).second)
        Fail(scope.file, where, "the id '" + id + "' is used twice in this file");
}

void TemplateBuilder::ApplyFields()
{
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        const PendingFields& pending = _pending[i];
        ScopeContext context(pending.scope->ids, pending.scope->roots, _assets);
        FieldReader reader(*pending.fields, context);
        Fields fields(reader);
        try {
            pending.component->Reflect(fields);
            reader.CheckAllUsed();
        } catch (const FieldError& e) {
            const std::string field = e.Path().empty() ? std::string() : " field '" + e.Path() + "'";
            Fail(pending.scope->file, *pending.objectPath,
                 "component '" + pending.component->TypeName() + "'" + field + ": " + e.what());
        }
    }
    _pending.clear();
    _objectPaths.clear();
}

void TemplateBuilder::CallBuiltHooks()
{
    // A hook that finds its authored values unusable throws a FieldError; the build fails
    // as a field error does.
    // The message names the object as the outermost file placed it (overridden names
    // included), and the template the component comes from when that is another file.
    const std::string& top = _scopes.front().file;
    for (const BuiltComponent& built : _built) {
        try {
            built.component->OnBuilt();
        } catch (const FieldError& e) {
            std::string path;
            // Stops at the parent given to BuildTemplate, so the path begins at the built root and
            // not at the existing object above it.
            for (const SceneObject* o = &built.component->Owner(); o != nullptr && o != _buildParent; o = o->Parent()) {
                path = path.empty() ? o->Name() : o->Name() + "/" + path;
            }
            const std::string from = *built.file == top ? std::string() : " (of " + *built.file + ")";
            Fail(top, path, "component '" + built.component->TypeName() + "'" + from + ": " + e.what());
        }
    }
    _built.clear();
}

void TemplateBuilder::Discard()
{
    // Every object made so far hangs below the top-most unbuilt ancestor of some scope root.
    std::set<SceneObject*> tops;
    // All scopes are searched, not just the outermost: when a nested file fails, its root is not
    // yet in the outer file's list.
    for (const Scope& scope : _scopes) {
        for (SceneObject* root : scope.roots) {
            // The climb stops below a live parent, so an existing object that the template was
            // being added to is left in place. The set merges roots that end at the same top: a
            // Door inside an unbuilt House leads to House, which is passed on once.
            SceneObject* top = root;
            while (top->Parent() != nullptr && !top->Parent()->IsLive()) top = top->Parent();
            tops.insert(top);
        }
    }
    _runtime.DiscardUnbuilt(std::vector<SceneObject*>(tops.begin(), tops.end()));
    _scopes.clear();
    _pending.clear();
    _objectPaths.clear();
    _built.clear();
    // A throw skips the matching decrement and pop in the recursion, so both are reset here.
    _objectDepth = 0;
    _instanceChain.clear();
}

}  // namespace engine
