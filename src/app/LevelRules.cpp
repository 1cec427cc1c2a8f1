/*
 * Checks the level files for mistakes that would spoil play although the files load, and adds a
 * line of text to the problem list for each. CheckLevels drives it all: it makes an instance of
 * each JSON file under levels/, gathers the levels from the catalogues and from the files whose
 * root is a level, and passes each level to the other checks. These read components through their
 * methods or, by name, through their reflected fields. A file that cannot be made into an instance
 * is skipped here, as the loading checks report it.
 */
#include "app/LevelRules.h"

#include "actors/BlueCharacterEnterTower.h"
#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "actors/EnemySpawner.h"
#include "actors/HealthController.h"
#include "actors/TurtleControl.h"
#include "actors/TurtleEnemyKiller.h"
#include "app/ContentChecks.h"
#include "app/PathClearanceRule.h"
#include "common/IDraggable.h"
#include "common/Layers.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/runtime/SystemSettings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "flow/LevelDataProvider.h"
#include "flow/LevelEnvironment.h"
#include "paths/Graph.h"
#include "paths/GraphIndex.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace flingkeep {
namespace {

using Problems = std::vector<std::string>;

// The JSON form of a reflected field, or null when the class has no such field.
engine::Json FieldJson(engine::Component& component, std::string_view name)
{
    // A field renamed in its class also gives null here, and callers take that as unset or use a
    // default. The names in the checks must therefore change together with the reflected names.
    engine::Json value;
    engine::ForEachField(component, [&](const engine::FieldRef& field) {
        if (field.name == name) value = field.ToJson();
    });
    return value;
}

// The holder object gets this name, and Where strips the same name from paths, so both must use
// this constant.
constexpr const char* kHolderName = "LevelRulesInspection";

// "file: Type on 'Object/Path'", the path as written in the file.
// A reflected field as its C++ type, or nullptr when the class has no such field of it.
template <class T>
T* FieldAs(engine::Component& component, std::string_view name)
{
    T* value = nullptr;
    engine::ForEachField(component, [&](const engine::FieldRef& field) {
        if (field.name == name && value == nullptr) value = field.As<T>();
    });
    return value;
}

std::string Where(const std::string& file, const engine::Component& component)
{
    std::string path = component.Owner().Path();
    const std::string holder = std::string(kHolderName) + "/";
    // Instances hang under the holder, so 'LevelRulesInspection/Level/Spawner' is shown as
    // 'Level/Spawner'. Only a prefix at position 0 is cut; an object of that name deeper in the
    // path stays.
    if (path.rfind(holder, 0) == 0) path.erase(0, holder.size());
    return file + ": " + component.TypeName() + " on '" + path + "'";
}

// Level templates are checked as instances under an inactive object, so nothing of
// them runs.
class Inspector {
public:
    explicit Inspector(engine::Runtime& runtime) : _runtime(runtime)
    {
        _holder = &runtime.CreateObject(kHolderName);
        // This comes before the first instance is made, so that each one is placed under an object
        // that is already inactive.
        _holder->SetActive(false);
    }
    // Instances are not removed one by one; they stay under the holder until the inspection ends.
    // Pointers to their components must not be kept longer than the Inspector.
    ~Inspector() { _runtime.Destroy(*_holder); }

    // Makes a new instance on each call, even for a path used before. A template that cannot be
    // loaded throws, so callers catch the exception and go on with the next one.
    engine::SceneObject& Instance(const std::string& path)
    {
        return _runtime.Instantiate(_runtime.GetAssets().Load<engine::ObjectTemplate>(path), _holder);
    }

private:
    engine::Runtime& _runtime;
    engine::SceneObject* _holder;
};

// Judges the repeat point and the entries of one catalogue, and adds the path of each named
// template to `levels`, which CheckLevels goes through afterwards.
void CheckCatalogue(const std::string& file, LevelDataProvider& catalogue, std::set<std::string>& levels,
                    Problems& problems)
{
    const int n = static_cast<int>(catalogue.Levels().size());
    const int r = catalogue.RepeatAfterIndex();
    // The repeat point is an index into the entries. With 5 entries the last index is 4, so 4 is
    // the highest repeat point accepted and 5 is reported.
    if (n <= r) {
        problems.push_back(Where(file, catalogue) + ": the catalogue has " + std::to_string(n) +
                           " entries, but repeats from entry " + std::to_string(r) +
                           "; it must hold more entries than its repeat point");
    }
    if (r < 0) {
        problems.push_back(Where(file, catalogue) + ": the repeat point " + std::to_string(r) + " is negative");
    }
    for (int i = 0; i < n; ++i) {
        const engine::ObjectTemplate* level = catalogue.Levels()[static_cast<std::size_t>(i)].levelTemplate.Get();
        if (level == nullptr) {
            problems.push_back(Where(file, catalogue) + ": entry " + std::to_string(i) + " names no level template");
        } else {
            // The set keeps a level named by several entries, or found again by its own file under
            // the same path, from being checked twice.
            levels.insert(level->Path());
        }
    }
}

// Checks that each wave has what it needs to spawn: a template for its kind of character, a spawn
// point and an effect at that point. Points and effects are matched by index, so the two lists are
// compared by length.
void CheckSpawner(const std::string& file, EnemySpawner& spawner, Problems& problems)
{
    const engine::Json points = FieldJson(spawner, "_spawnPoints");
    const engine::Json particles = FieldJson(spawner, "_spawnPointParticles");
    const int pointCount = points.is_array() ? static_cast<int>(points.size()) : 0;
    const int particleCount = particles.is_array() ? static_cast<int>(particles.size()) : 0;
    const std::string where = Where(file, spawner);
    bool anyRandom = false;
    const auto& waves = spawner.Waves();
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const EnemySpawner::SpawnWaveData& wave = waves[i];
        if (wave.EnemiesCount < 0) {
            problems.push_back(where + ": wave " + std::to_string(i) + " has a negative count of characters (" +
                               std::to_string(wave.EnemiesCount) + ")");
        }
        // A wave that brings nobody needs neither template nor spawn point, so the rest is
        // skipped. Negative counts also leave here, after their own message.
        if (wave.EnemiesCount <= 0) continue;
        const bool enemies = wave.CharacterType == EnemySpawner::CharacterType::Enemy;
        const engine::Json characterTemplate =
            FieldJson(spawner, enemies ? "_enemyTemplate" : "_blueCharacterTemplate");
        if (characterTemplate.is_null()) {
            problems.push_back(where + ": wave " + std::to_string(i) + " spawns " +
                               (enemies ? "enemies" : "friendly characters") + ", but no template is set for them");
        }
        // A random wave makes no use of its SpawnPointIndex, so the index is not checked. Whether
        // the effects suffice is decided once for the spawner, after the loop.
        if (wave.RandomizedSpawn) {
            anyRandom = true;
            if (pointCount == 0) {
                problems.push_back(where + ": wave " + std::to_string(i) +
                                   " picks a random spawn point, but there are none");
            }
            continue;
        }
        const int index = wave.SpawnPointIndex;
        // With 4 points and 3 effects, index 3 has a point but no effect and gets the second
        // message. Index 4 has neither and gets only the first.
        if (index < 0 || index >= pointCount) {
            problems.push_back(where + ": wave " + std::to_string(i) + " uses spawn point " + std::to_string(index) +
                               ", but there are " + std::to_string(pointCount) + " spawn points");
        } else if (index >= particleCount) {
            problems.push_back(where + ": wave " + std::to_string(i) + " uses spawn point " + std::to_string(index) +
                               ", but there are " + std::to_string(particleCount) + " spawn point effects");
        }
    }
    // A random wave may pick any point, so each point needs an effect. One message covers all
    // random waves of the spawner.
    if (anyRandom && particleCount < pointCount) {
        problems.push_back(where + ": waves pick random spawn points, but only " + std::to_string(particleCount) +
                           " of the " + std::to_string(pointCount) + " spawn points have an effect");
    }
}

// How far from a path edge a falling character is caught: the enemy template's catch
// distance, or the walkers' usual 0.8.
float CatchDistance(Inspector& inspector, EnemySpawner& spawner)
{
    float distance = 0.8f;
    const engine::Json enemy = FieldJson(spawner, "_enemyTemplate");
    // A template that is set appears in JSON as an object with its path under "asset". Without one
    // the usual distance stands.
    if (!enemy.is_object() || !enemy.contains("asset")) return distance;
    try {
        engine::SceneObject& character = inspector.Instance(enemy["asset"].get<std::string>());
        for (engine::Component* c : character.FindAllInChildren<engine::Component>(true)) {
            const engine::Json value = FieldJson(*c, "_minDinstance");
            // The field is looked for on each component of the character, since its owner is not
            // known here. If several have it, the last one found decides.
            if (value.is_number()) distance = value.get<float>();
        }
    } catch (const std::exception&) {
        // reported by the loading checks
    }
    return distance;
}

// A character appears at its spawn point and falls straight down until a path edge is
// within its catch distance; a point above no path leaves it lying off the paths, and a
// wall on the way down holds it on top.
constexpr float kCharacterHalfWidth = 0.3f;

// Follows the fall of a character from each spawn point in two steps: first the height at which a
// path edge catches it, then whether a wall lies between the start and that height.
void CheckSpawnDrops(const std::string& file, EnemySpawner& spawner, Graph& graph, float catchDistance,
                     const std::vector<engine::BoxCollider2D*>& walls, Problems& problems)
{
    // The references themselves are needed here, not their JSON, because the test uses the
    // position of each point's object in the instance.
    const auto* points = FieldAs<std::vector<engine::Ref<engine::SceneObject>>>(spawner, "_spawnPoints");
    if (points == nullptr) return;
    for (std::size_t i = 0; i < points->size(); ++i) {
        const engine::SceneObject* point = (*points)[i].Get();
        // An empty entry is passed over, but the index still counts it, so the numbers in the
        // messages match the list in the file.
        if (point == nullptr) continue;
        const std::string name = point->Name();
        const engine::Vector3 start = point->GetTransform().Position();
        bool caught = false;
        float caughtAt = -2.0f;
        // Samples the fall in steps of 0.1 down to y = -2. With a floor edge at y = 0 and a
        // distance of 0.8, a point at y = 3 is caught near y = 0.8, and caughtAt keeps that
        // height. A point that starts below -2 is not sampled at all and counts as not caught.
        for (float y = start.y; y >= -2.0f && !caught; y -= 0.1f) {
            caught = graph.NearestEdge({start.x, y, 0}, catchDistance).edge.has_value();
            caughtAt = y;
        }
        if (!caught) {
            problems.push_back(Where(file, spawner) + ": spawn point " + std::to_string(i) + " ('" + name +
                               "') is above no path edge; its characters would land off the paths");
            // The wall test compares with the height of the catch, which has no meaning when
            // nothing was caught.
            continue;
        }
        // A wall between the point and the path catches its characters on top.
        for (const engine::BoxCollider2D* wall : walls) {
            const engine::Vector3 centre = wall->GetTransform().Position();
            const engine::Vector2 half = wall->Size() * 0.5f;
            const float top = centre.y + wall->Offset().y + half.y;
            const float middle = centre.x + wall->Offset().x;
            // Half the character's width is added to half the wall's. A wall centred on x = 2 with
            // a half width of 0.5 holds characters less than 0.8 away, so one starting at x = 2.7
            // lands on it and one at 2.9 falls past. The wall's top must also lie below the start
            // and above the catch, as the path takes the character before it gets to a lower wall.
            if (std::abs(start.x - middle) < half.x + kCharacterHalfWidth && top < start.y && top > caughtAt) {
                problems.push_back(Where(file, spawner) + ": spawn point " + std::to_string(i) + " ('" + name +
                                   "') is above the wall '" + wall->Owner().Name() +
                                   "'; its characters would land on the wall");
            }
        }
    }
}

// A level ends when its tower falls or when every enemy of its waves is dead: a tower
// without hit points never falls, waves without enemies are never all dead.
void CheckLevelCanEnd(const std::string& file, LevelEnvironment& level, const std::vector<EnemySpawner*>& spawners,
                      Problems& problems)
{
    // A level without a tower passes here without a message, because CheckPaths reports it.
    if (engine::SceneObject* tower = level.Tower()) {
        if (const HealthController* health = tower->FindInChildren<HealthController>(true)) {
            if (health->MaxHealth() <= 0) {
                problems.push_back(Where(file, *health) + ": the tower's _maxHP is " +
                                   std::to_string(health->MaxHealth()) +
                                   "; it must be above 0, or the tower never falls");
            }
        }
    }
    int enemies = 0;
    for (const EnemySpawner* spawner : spawners) {
        for (const EnemySpawner::SpawnWaveData& wave : spawner->Waves()) {
            // A negative count adds nothing, so it cannot cancel another wave: -3 and 3 enemies
            // give 3, not 0.
            if (wave.CharacterType == EnemySpawner::CharacterType::Enemy) enemies += std::max(0, wave.EnemiesCount);
        }
    }
    // The sum runs over all spawners, so one of them may bring friends only. A level with no
    // spawner at all gets its message in CheckLevels and not a second one here.
    if (!spawners.empty() && enemies == 0) {
        problems.push_back(Where(file, level) +
                           ": the waves of the level bring no enemies, so the level can never be won");
    }
}

// Checks that the level has a tower and that each of its path graphs leads there from every node.
// Without a tower there is no target to search for, so the check ends early.
void CheckPaths(const std::string& file, LevelEnvironment& level, Problems& problems)
{
    const std::string where = Where(file, level);
    engine::SceneObject* tower = level.Tower();
    if (tower == nullptr) {
        problems.push_back(where + ": the level has no tower");
        return;
    }
    std::vector<Graph*> graphs = level.Owner().FindAllInChildren<Graph>(true);
    if (graphs.empty()) {
        problems.push_back(where + ": the level has no path graph");
        return;
    }
    for (Graph* graph : graphs) {
        const std::string graphWhere = Where(file, *graph);
        // The remaining tests of a graph need edges, so one without any gets a single message and
        // the next graph is taken.
        if (graph->edges.empty()) {
            problems.push_back(graphWhere + ": the path graph has no edges");
            continue;
        }
        if (graph->floorEdges.empty()) {
            problems.push_back(graphWhere + ": the path graph has no floor edges; falling walkers find no ground");
        }
        for (std::size_t i = 0; i < graph->edges.size(); ++i) {
            if (!graph->edges[i].fromNode || !graph->edges[i].toNode) {
                problems.push_back(graphWhere + ": path edge " + std::to_string(i) + " lacks a node");
            }
        }
        // The tower is no node of the graph, so the node nearest to it stands for it as the target
        // of the searches.
        const Graph::Node* target = graph->NearestNode(tower->GetTransform().Position());
        GraphIndex& index = graph->Index();
        const int targetId = index.NodeId(target);
        std::vector<int> path;
        std::vector<std::string> cutOff;
        for (int id = 0; id < index.NodeCount(); ++id) {
            // One search starts at each node, since characters can join the paths in different
            // places. A node from which the search leaves the path empty is cut off from the
            // tower.
            index.Search(id, targetId, path);
            if (path.empty()) cutOff.push_back(index.NodeAt(id)->NodeName());
        }
        if (!cutOff.empty()) {
            std::string names;
            // The cut-off nodes share one message, separated by commas, so a graph broken at one
            // edge does not fill the list with a line for each node behind it.
            for (const std::string& name : cutOff) names += (names.empty() ? "" : ", ") + name;
            problems.push_back(graphWhere + ": the path graph does not reach the tower (node '" +
                               (target != nullptr ? target->NodeName() : std::string("?")) + "') from " + names);
        }
    }
}

// A friendly character: an Enemy that is not an enemy, a walker, and the rescue at the
// tower listening to that walker with a coin template.
void CheckFriendlyCharacter(const std::string& where, engine::SceneObject& character, Problems& problems)
{
    // Used both for friends placed in a level and for a spawner's friendly template; `where` is
    // the start of each message. A missing walker or a missing rescue ends the check, because the
    // tests that follow need them.
    BlueCharacterMovement* walker = character.FindInChildren<BlueCharacterMovement>(true);
    if (walker == nullptr) {
        problems.push_back(where + " has no BlueCharacterMovement; it would never walk to the tower");
        return;
    }
    const Enemy* enemy = character.FindInChildren<Enemy>(true);
    if (enemy == nullptr) {
        problems.push_back(where + " has no Enemy; it could not be hurt, killed or counted");
    } else if (enemy->isEnemy) {
        problems.push_back(where + ": its Enemy has isEnemy true; a friendly character's must be false");
    }
    BlueCharacterEnterTower* rescue = character.FindInChildren<BlueCharacterEnterTower>(true);
    if (rescue == nullptr) {
        problems.push_back(where + " has no BlueCharacterEnterTower; it could never be saved");
        return;
    }
    const auto* listened = FieldAs<engine::Ref<BlueCharacterMovement>>(*rescue, "_blueCharacterMovement");
    // Compares the objects themselves: a reference to some other walker fails just as an empty one
    // does.
    if (listened == nullptr || listened->Get() != walker) {
        problems.push_back(where + ": its BlueCharacterEnterTower does not listen to its BlueCharacterMovement");
    }
    if (FieldJson(*rescue, "_coinTemplate").is_null()) {
        problems.push_back(where + ": its BlueCharacterEnterTower has no _coinTemplate");
    }
}

// Friendly characters placed by hand are counted in _blueCharacterCount and must stand
// over a path edge, from which every path reaches the tower (CheckPaths); the spawner's
// friendly template must be one; a turtle must be draggable and its kill zone know it.
void CheckFriendsAndHazards(const std::string& file, Inspector& inspector, LevelEnvironment& level,
                            const std::vector<EnemySpawner*>& spawners, Graph* graph, Problems& problems)
{
    engine::SceneObject& root = level.Owner();
    const std::vector<BlueCharacterMovement*> friends = root.FindAllInChildren<BlueCharacterMovement>(true);
    const engine::Json counted = FieldJson(level, "_blueCharacterCount");
    // A missing or non-integer field counts as 0, which is right for a level with no friends
    // placed by hand.
    const int count = counted.is_number_integer() ? counted.get<int>() : 0;
    if (count != static_cast<int>(friends.size())) {
        problems.push_back(Where(file, level) + ": _blueCharacterCount is " + std::to_string(count) +
                           ", but the level holds " + std::to_string(friends.size()) +
                           " friendly characters placed by hand; the marks and the loss through them would be wrong");
    }
    for (BlueCharacterMovement* walker : friends) {
        engine::SceneObject& character = walker->Owner();
        const std::string where = Where(file, *walker);
        CheckFriendlyCharacter(where, character, problems);
        // Without edges there is nothing to land on, and CheckPaths has its own message for that.
        if (graph == nullptr || graph->edges.empty()) continue;
        const engine::Json reach = FieldJson(*walker, "_minDinstance");
        const float catchDistance = reach.is_number() ? reach.get<float>() : 0.8f;
        const engine::Vector3 start = character.GetTransform().Position();
        bool caught = false;
        // The same fall as in CheckSpawnDrops, with steps of 0.1 down to y = -2, but with the
        // reach of this very walker and not that of the enemy template.
        for (float y = start.y; y >= -2.0f && !caught; y -= 0.1f) {
            caught = graph->NearestEdge({start.x, y, 0}, catchDistance).edge.has_value();
        }
        if (!caught) {
            problems.push_back(where + ": the friendly character stands above no path edge; it would never reach "
                                       "the tower");
        }
    }
    std::set<std::string> friendTemplates;
    for (EnemySpawner* spawner : spawners) {
        const engine::Json friendTemplate = FieldJson(*spawner, "_blueCharacterTemplate");
        if (!friendTemplate.is_object() || !friendTemplate.contains("asset")) continue;
        const std::string asset = friendTemplate["asset"].get<std::string>();
        // Spawners often share a template. The insertion fails for a path already seen, so the
        // template is judged once, under the name of the first spawner that uses it.
        if (!friendTemplates.insert(asset).second) continue;
        try {
            CheckFriendlyCharacter(Where(file, *spawner) + ": _blueCharacterTemplate " + asset,
                                   inspector.Instance(asset), problems);
        } catch (const std::exception&) {
            // reported by the loading checks
        }
    }
    for (TurtleControl* turtle : root.FindAllInChildren<TurtleControl>(true)) {
        if (turtle->Owner().GetComponent<IDraggable>() == nullptr) {
            problems.push_back(Where(file, *turtle) + ": the turtle has no draggable; the finger cannot pick it up");
        }
    }
    // The kill zone refers to the draggable by a field of its own, so a turtle that passes the
    // test above can still have a zone that does not know it.
    for (TurtleEnemyKiller* zone : root.FindAllInChildren<TurtleEnemyKiller>(true)) {
        if (FieldJson(*zone, "_draggable").is_null()) {
            problems.push_back(Where(file, *zone) + ": the kill zone's _draggable is not set");
        }
    }
}

// The kinds of walker a level brings: its spawner's enemy and friend templates and the
// friends placed by hand, each kind once.
std::vector<LevelWalker> WalkersOfLevel(Inspector& inspector, engine::SceneObject& level,
                                        const std::vector<EnemySpawner*>& spawners)
{
    std::vector<LevelWalker> walkers;
    auto add = [&](engine::SceneObject& character) {
        // Characters for which LevelWalkerOf gives no walker are left out and get no message here.
        const std::optional<LevelWalker> walker = LevelWalkerOf(character);
        if (!walker) return;
        for (const LevelWalker& known : walkers) {
            // Exact comparison of the sizes is enough, since instances of one template carry the
            // same values. Walkers that differ only in layer stay separate, because the layer
            // decides what they collide with.
            if (known.name == walker->name && known.layer == walker->layer &&
                known.shape.halfHeight == walker->shape.halfHeight && known.shape.radius == walker->shape.radius &&
                known.shape.offset == walker->shape.offset) {
                return;
            }
        }
        walkers.push_back(*walker);
    };
    for (EnemySpawner* spawner : spawners) {
        for (const char* field : {"_enemyTemplate", "_blueCharacterTemplate"}) {
            const engine::Json characterTemplate = FieldJson(*spawner, field);
            if (!characterTemplate.is_object() || !characterTemplate.contains("asset")) continue;
            try {
                add(inspector.Instance(characterTemplate["asset"].get<std::string>()));
            } catch (const std::exception&) {
                // reported by the loading checks
            }
        }
    }
    // Ten friends of one kind placed in a level add one entry, so CheckPathClearance does not
    // repeat its work for each of them.
    for (BlueCharacterMovement* placed : level.FindAllInChildren<BlueCharacterMovement>(true)) add(placed->Owner());
    return walkers;
}

// Which layers touch which, as the game's physics settings say.
engine::LayerMatrix Collisions(engine::Runtime& runtime)
{
    try {
        return engine::SystemSettings::FromContent(runtime.GetAssets(), 0).physics2D.collisions;
    } catch (const std::exception&) {
        return engine::LayerMatrix();  // a faulty physics.json is reported by the loading checks
    }
}

// Works in two passes. The first collects the levels from all files, so a catalogue may name a
// level whose file sorts before or after its own; the second checks each collected level once.
void CheckLevels(engine::Runtime& runtime, Problems& problems)
{
    const std::filesystem::path root = runtime.GetAssets().ContentRoot();
    std::vector<std::string> files;
    std::error_code ec;
    // Given an error code, the iterator does not throw. A missing levels folder leaves the file
    // list empty, and the message about the missing catalogue follows from that.
    for (auto it = std::filesystem::recursive_directory_iterator(root / "levels", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            // Paths are kept relative to the content root and with forward slashes on each
            // platform, as Instance passes them on to the assets.
            files.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    // The order of a directory walk is not specified; sorting gives the messages the same order on
    // each run.
    std::sort(files.begin(), files.end());

    Inspector inspector(runtime);
    const engine::LayerMatrix layers = Collisions(runtime);
    std::set<std::string> levels;
    int catalogues = 0;
    for (const std::string& file : files) {
        engine::SceneObject* instance = nullptr;
        try {
            instance = &inspector.Instance(file);
        } catch (const std::exception&) {
            continue;  // already reported by the loading checks
        }
        for (LevelDataProvider* catalogue : instance->FindAllInChildren<LevelDataProvider>(true)) {
            ++catalogues;
            CheckCatalogue(file, *catalogue, levels, problems);
        }
        // A level that no catalogue names is checked too, as long as its root has a
        // LevelEnvironment.
        if (instance->GetComponent<LevelEnvironment>() != nullptr) levels.insert(file);
    }
    if (catalogues == 0) problems.push_back("levels/: no level catalogue (a LevelDataProvider) was found");

    for (const std::string& file : levels) {
        engine::SceneObject* instance = nullptr;
        try {
            instance = &inspector.Instance(file);
        } catch (const std::exception&) {
            continue;
        }
        LevelEnvironment* level = instance->GetComponent<LevelEnvironment>();
        // Files found in the first pass were added because they have this component, so a level
        // without it comes from a catalogue entry.
        if (level == nullptr) {
            problems.push_back(file + ": a catalogue names it as a level, but its root has no LevelEnvironment");
            continue;
        }
        std::vector<EnemySpawner*> spawners = instance->FindAllInChildren<EnemySpawner>(true);
        if (spawners.empty()) problems.push_back(Where(file, *level) + ": the level has no enemy spawner");
        for (EnemySpawner* spawner : spawners) CheckSpawner(file, *spawner, problems);
        CheckLevelCanEnd(file, *level, spawners, problems);
        CheckPaths(file, *level, problems);
        // Falls are tested against the first graph found, and only if it has edges; otherwise each
        // spawn point would add a message to the one from CheckPaths.
        if (Graph* graph = instance->FindInChildren<Graph>(true); graph != nullptr && !graph->edges.empty()) {
            std::vector<engine::BoxCollider2D*> walls;
            for (engine::BoxCollider2D* box : instance->FindAllInChildren<engine::BoxCollider2D>(true)) {
                // Walls on another layer (such as the turtle's fences) do not stop characters.
                if (box->Owner().CompareTag("Wall") && box->Owner().Layer() == common::Layers::Wall)
                    walls.push_back(box);
            }
            for (EnemySpawner* spawner : spawners) {
                // The catch distance is worked out for each spawner, as each may have its own
                // enemy template.
                CheckSpawnDrops(file, *spawner, *graph, CatchDistance(inspector, *spawner), walls, problems);
            }
        }
        CheckFriendsAndHazards(file, inspector, *level, spawners, instance->FindInChildren<Graph>(true), problems);
        const std::vector<LevelWalker> walkers = WalkersOfLevel(inspector, *instance, spawners);
        // Clearance is judged for each graph of the level with all its kinds of walker, and the
        // layer matrix tells which colliders can stop them.
        for (Graph* graph : instance->FindAllInChildren<Graph>(true)) {
            CheckPathClearance(Where(file, *graph), *instance, *graph, walkers, layers, problems);
        }
    }
}

}  // namespace

void AddLevelRules(ContentChecks& checks)
{
    // Only hands over the function; the levels are read when the checks are run.
    checks.Add(CheckLevels);
}

}  // namespace flingkeep
