/*
 * Tries to load each content file whose place tells what kind of asset it should be, and collects
 * the reasons for those that fail. KindsFor turns a path into candidate kinds, and CheckAssetFiles
 * hands these to the runtime's Assets until one loads. A failing file does not stop the others,
 * and messages already in the list are kept.
 */
#include "app/AssetFileChecks.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Curve.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <typeindex>

namespace flingkeep {
namespace {

// Pairs the wording used in messages with the type that Assets::Load is asked for. The name is not
// owned, so it must outlive the Kind, as a string literal does.
struct Kind {
    const char* name;
    std::type_index type;
};

// typeid needs the complete class, which is why the header of each asset type is included above.
template <class T>
Kind KindOf(const char* name)
{
    return {name, std::type_index(typeid(T))};
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

// The kinds of asset a content file may be, from where it lies.
std::vector<Kind> KindsFor(const std::string& file)
{
    if (file == "physics.json") return {KindOf<engine::PhysicsSettings>("physics settings")};
    if (StartsWith(file, "particles/")) return {KindOf<engine::ParticlePreset>("particle preset")};
    if (StartsWith(file, "shapes/")) return {KindOf<engine::Sprite>("sprite")};
    if (StartsWith(file, "curves/")) return {KindOf<engine::Curve>("curve")};
    if (StartsWith(file, "materials/")) {
        // The folder holds two kinds, so both are candidates, tried in this order.
        return {KindOf<engine::Material>("material"), KindOf<engine::PhysicsMaterial2D>("physics material")};
    }
    if (StartsWith(file, "animation/")) {
        // Counts the slashes: animation/a.json has one and is a graph, animation/a/b.json has two
        // and is a clip.
        const bool inSubfolder = std::count(file.begin(), file.end(), '/') > 1;
        return {inSubfolder ? KindOf<engine::AnimationClip>("animation clip")
                            : KindOf<engine::AnimationGraph>("animation graph")};
    }
    return {};
}

}  // namespace

void CheckAssetFiles(engine::Runtime& runtime, const std::vector<std::string>& contentFiles,
                     std::vector<std::string>& problems)
{
    engine::Assets& assets = runtime.GetAssets();
    for (const std::string& file : contentFiles) {
        const std::vector<Kind> kinds = KindsFor(file);
        if (kinds.empty()) continue;
        std::string failures;
        bool loaded = false;
        for (const Kind& kind : kinds) {
            try {
                // Only an exception marks a failure here; the result of the call is not looked at.
                assets.Load(file, kind.type);
                loaded = true;
                break;
            } catch (const std::exception& e) {
                failures += std::string(failures.empty() ? "" : "; ") + "as a " + kind.name + ": " + e.what();
            }
        }
        if (!loaded) {
            // With one candidate the lead-in is cut off: in "as a curve: bad key" the colon is at
            // 10, so the message starts at 12 with "bad key". This relies on no kind name
            // containing a colon and a space.
            problems.push_back(kinds.size() == 1 ? failures.substr(failures.find(": ") + 2)
                                                 : file + ": not a usable asset (" + failures + ")");
        }
    }
}

}  // namespace flingkeep
