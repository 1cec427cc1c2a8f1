#include "app/ContentChecks.h"

#include "app/AssetFileChecks.h"
#include "app/EconomyRules.h"
#include "app/LevelRules.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace flingkeep {
namespace {
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
// The folders whose files are all object templates, each built by --validate.
bool IsTemplateFolder(const std::string& file)
{
    return StartsWith(file, "levels/") || StartsWith(file, "characters/") || StartsWith(file, "props/") ||
           StartsWith(file, "ui/");
}
}  // namespace

ContentChecks ContentChecks::ForGame()
{
    ContentChecks checks;
    AddLevelRules(checks);
    AddEconomyRules(checks);
    return checks;
}

std::vector<std::string> ValidateContent(engine::Runtime& runtime, const ContentChecks& checks)
{
    std::vector<std::string> problems;
    const std::filesystem::path root = runtime.GetAssets().ContentRoot();
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    if (ec) {
        problems.push_back(root.string() + ": cannot list the content directory: " + ec.message());
        return problems;
    }
    std::sort(files.begin(), files.end());

    auto attempt = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& e) {
            problems.emplace_back(e.what());
        }
    };

    for (const std::string& file : files) {
        attempt([&] { runtime.GetAssets().ReadJson(file); });
    }
    // Colliders whose shapes a run would leave out (too small, a zero scale).
    const auto colliders = [&](engine::SceneObject& root) {
        root.VisitHierarchy([&](engine::SceneObject& object) {
            for (const auto& component : object.Components()) {
                if (auto* collider = dynamic_cast<engine::Collider2D*>(component.get())) {
                    for (std::string& problem : engine::Physics2DWorld::ShapeProblems(*collider)) {
                        problems.push_back(std::move(problem));
                    }
                }
            }
        });
    };
    attempt([&] {
        const std::vector<std::string>& scenes = runtime.BuildScenes();
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            // A file the game opens as a scene must build as one.
            attempt([&] {
                try {
                    runtime.CheckSceneFile(scenes[i], colliders);
                } catch (const engine::ContentError& e) {
                    throw engine::ContentError("build.json: scene " + std::to_string(i) + ": " + e.what());
                }
            });
        }
    });
    for (const std::string& file : files) {
        if (StartsWith(file, "scenes/")) {
            attempt([&] { runtime.CheckSceneFile(file, colliders); });
        } else if (IsTemplateFolder(file)) {
            attempt([&] { runtime.CheckTemplateFile(file, colliders); });
        }
    }
    // Templates reached only through asset fields (the toolkit's snake part) are loaded but
    // not built by the files that name them: build each one found, until no new one turns up
    // (a template may name others).
    std::set<std::string> built;
    for (bool more = true; more;) {
        more = false;
        for (const std::string& file : files) {
            if (built.count(file) != 0 || !runtime.GetAssets().IsLoadedAs<engine::ObjectTemplate>(file)) continue;
            built.insert(file);
            more = true;
            if (!IsTemplateFolder(file)) attempt([&] { runtime.CheckTemplateFile(file, colliders); });
        }
    }
    CheckAssetFiles(runtime, files, problems);
    for (const auto& check : checks.All()) {
        attempt([&] { check(runtime, problems); });
    }
    // One message per problem, even when a broken file is reached from several places.
    std::vector<std::string> unique;
    for (const std::string& p : problems) {
        if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(p);
    }
    return unique;
}

}  // namespace flingkeep
