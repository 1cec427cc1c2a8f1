/*
 * Builds the list of content rules and runs the whole validation pass. ValidateContent lists the
 * JSON files under the content root, reads each one, builds the scenes of the build list, checks
 * scenes and templates by folder, checks asset files and last runs the given rules. The stages
 * append to one list of messages. An exception in one step becomes a message there, so a broken
 * file does not hide the problems of the next.
 */
#include "app/ContentChecks.h"

#include "app/AssetFileChecks.h"
#include "app/EconomyRules.h"
#include "app/LevelRules.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <filesystem>

namespace flingkeep {
namespace {
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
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
    // The error_code forms end the loop with `ec` set when a directory cannot be read; the partial
    // listing is then dropped in favour of one message.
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
    // Directory iteration has no fixed order; sorting keeps the messages in the same order on each
    // run.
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
    // The outer attempt covers a build list that cannot be read, the inner one each scene, so
    // scene 1 is still checked when scene 0 fails.
    attempt([&] {
        const std::vector<std::string>& scenes = runtime.BuildScenes();
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            // A file the game opens as a scene must build as one.
            attempt([&] {
                try {
                    runtime.CheckSceneFile(scenes[i]);
                } catch (const engine::ContentError& e) {
                    throw engine::ContentError("build.json: scene " + std::to_string(i) + ": " + e.what());
                }
            });
        }
    });
    for (const std::string& file : files) {
        if (StartsWith(file, "scenes/")) {
            attempt([&] { runtime.CheckSceneFile(file); });
        } else if (StartsWith(file, "levels/") || StartsWith(file, "characters/") || StartsWith(file, "props/") ||
                   StartsWith(file, "ui/")) {
            attempt([&] { runtime.CheckTemplateFile(file); });
        }
    }
    CheckAssetFiles(runtime, files, problems);
    for (const auto& check : checks.All()) {
        attempt([&] { check(runtime, problems); });
    }
    // One message per problem, even when a broken file is reached from several places.
    std::vector<std::string> unique;
    // Whole texts are compared and the first of equal ones stays, so the order of the stages is
    // kept.
    for (const std::string& p : problems) {
        if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(p);
    }
    return unique;
}

}  // namespace flingkeep
