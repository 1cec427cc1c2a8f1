/*
 * Builds each template that mentions a listed type or field and inspects the resulting components,
 * so a value is judged as the built object holds it. The files pass a cheap text search first,
 * then are instantiated under one inactive holder object, which is destroyed at the end together
 * with the instances. Problems are appended as messages that name the file and the object's path
 * in it.
 */
#include "app/EconomyRules.h"

#include "app/ContentChecks.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace flingkeep {
namespace {

using Problems = std::vector<std::string>;

// A reference a component of `type` must not leave empty.
struct RequiredReference {
    const char* type;
    const char* field;
    // Completes the message after "has", as in "has no collector".
    const char* what;
};

// This table drives both the text search and the check of the built components, so a new row needs
// no other code, only a larger array size.
constexpr std::array<RequiredReference, 3> kRequired{{
    {"TurretSlot", "_turretTemplate", "no turret template"},
    {"Turret", "_projectile", "no projectile template"},
    {"Coin", "_hudCollector", "no collector"},
}};

constexpr const char* kHolderName = "EconomyRulesInspection";

bool MentionsAny(const std::string& text)
{
    // The quotes make the search match whole JSON strings: "Coin" is found, "CoinCounter" is not.
    // A match elsewhere in the file only costs a needless build, since CheckTemplate compares the
    // real type names.
    return std::any_of(kRequired.begin(), kRequired.end(), [&](const RequiredReference& r) {
        return text.find(std::string("\"") + r.type + "\"") != std::string::npos ||
               text.find(std::string("\"") + r.field + "\"") != std::string::npos;
    });
}

bool IsEmpty(engine::Component& component, const char* field)
{
    // Stays false when the component has no field of that name, so only a field that exists and
    // reads as null counts as empty.
    bool empty = false;
    engine::ForEachField(component, [&](const engine::FieldRef& f) {
        if (f.name == field) empty = f.ToJson().is_null();
    });
    return empty;
}

// The object path as written in the file (without the inspection holder).
std::string PathInFile(const engine::Component& component)
{
    std::string path = component.Owner().Path();
    // With the slash included, "EconomyRulesInspection/Base/Slot" becomes "Base/Slot".
    const std::string holder = std::string(kHolderName) + "/";
    if (path.rfind(holder, 0) == 0) path.erase(0, holder.size());
    return path;
}

// A slot sells its turret for at least one coin: a price of 0 gives turrets away, and a
// negative one would be a purchase that pays the player.
void CheckSlotPrice(engine::Component& slot, const std::string& file, Problems& problems)
{
    engine::ForEachField(slot, [&](const engine::FieldRef& f) {
        if (f.name != "_coinPrice") return;
        const engine::Json price = f.ToJson();
        // A price of 0 or -5 is reported and 1 passes; a value that is not an integer is passed
        // over here.
        if (price.is_number_integer() && price.get<std::int64_t>() < 1) {
            problems.push_back(file + ": TurretSlot on '" + PathInFile(slot) + "' has the price " + price.dump() +
                               " (_coinPrice); a turret costs at least 1 coin");
        }
    });
}

void CheckTemplate(engine::Runtime& runtime, engine::SceneObject& holder, const std::string& file, Problems& problems)
{
    engine::SceneObject& instance =
        runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>(file), &holder);
    instance.VisitHierarchy([&](engine::SceneObject& object) {
        for (const auto& component : object.Components()) {
            const std::string type = component->TypeName();
            for (const RequiredReference& required : kRequired) {
                if (type == required.type && IsEmpty(*component, required.field)) {
                    problems.push_back(file + ": " + type + " on '" + PathInFile(*component) + "' has " +
                                       required.what + " (" + required.field + ")");
                }
            }
            if (type == "TurretSlot") CheckSlotPrice(*component, file, problems);
        }
    });
}

void CheckEconomy(engine::Runtime& runtime, Problems& problems)
{
    const std::filesystem::path root = runtime.GetAssets().ContentRoot();
    std::vector<std::string> files;
    for (const char* folder : {"characters", "props", "levels"}) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file() && it->path().extension() == ".json") {
                files.push_back(it->path().lexically_relative(root).generic_string());
            }
        }
    }
    // Directory iteration has no fixed order; sorting gives the messages the same order on every
    // run.
    std::sort(files.begin(), files.end());

    // Instances under an inactive object: nothing of them runs.
    engine::SceneObject& holder = runtime.CreateObject(kHolderName);
    // Must precede the first Instantiate, or the instances would be created under an active
    // parent.
    holder.SetActive(false);
    for (const std::string& file : files) {
        // The try sits inside the loop so that one broken file neither ends the check of the
        // others nor skips destroying the holder.
        try {
            if (!MentionsAny(runtime.GetAssets().ReadJson(file).dump())) continue;
            CheckTemplate(runtime, holder, file, problems);
        } catch (const std::exception&) {
            // Loading errors are reported by the loading pass already.
        }
    }
    runtime.Destroy(holder);
}

}  // namespace

void AddEconomyRules(ContentChecks& checks)
{
    checks.Add(CheckEconomy);
}

}  // namespace flingkeep
