#include "app/FlingKeepApp.h"

#include "app/AllTypes.h"
#include "app/AppOptions.h"
#include "app/BalanceReport.h"
#include "app/ContentChecks.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputScriptError.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"

#include <iostream>
#include <memory>

namespace flingkeep {
namespace {

int RunValidation(const AppOptions& options)
{
    RegisterAllTypes();
    // Keeps log lines off the console, so the output is the problem list and its count.
    engine::Log::SetConsoleOutput(false);
    engine::Runtime runtime(GameRuntimeSettings(options));
    const std::vector<std::string> problems = ValidateContent(runtime, ContentChecks::ForGame());
    for (const std::string& problem : problems) {
        std::cout << problem << '\n';
    }
    if (problems.empty()) {
        std::cout << "content is valid\n";
        return 0;
    }
    std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found\n";
    return 1;
}

// A run that plays the game's levels first checks the level rules of --validate: a level
// that could not be played or could never end stops the run with status 2 instead.
bool LevelsArePlayable(const AppOptions& options)
{
    if (!options.scene.empty() && options.scene != "game") {
        return true;  // another scene does not play the levels
    }
#ifdef __EMSCRIPTEN__
    // The page plays the content packed into it when it was built, which no player can
    // change, and the test suite checks that content by these same rules; checking it
    // again on a phone took a third of the time to the first frame.
    return true;
#endif
    RegisterAllTypes();
    std::vector<std::string> problems;
    {
        engine::Runtime runtime(GameRuntimeSettings(options));
        runtime.GetAssets().Resolve("build.json");  // a directory that is no content directory says so
        const ContentChecks rules = ContentChecks::ForGame();
        for (const auto& check : rules.All()) {
            check(runtime, problems);
        }
    }
    for (const std::string& problem : problems) {
        std::cerr << "flingkeep: content error: " << problem << '\n';
    }
    return problems.empty();
}

}  // namespace

int RunApplication(int argc, char** argv)
{
    ParseResult parsed = ParseCommandLine(argc, argv);
    // Without options there is nothing to run, and the parser has already chosen the exit status.
    if (!parsed.options) {
        return parsed.exitCode;
    }
    const AppOptions& options = *parsed.options;
    if (options.validate) {
        return RunValidation(options);
    }
    try {
        if (!LevelsArePlayable(options)) {
            return 2;
        }
        if (!options.balanceReport.empty()) {
            return RunBalanceReport(options);
        }
        auto host = std::make_unique<GameHost>(options);
        host->Start();
        // The window run takes over the host, while the headless run borrows it and leaves its
        // destruction to this function.
        return options.headless ? RunHeadless(*host) : RunWindow(std::move(host));
    } catch (const engine::ContentError& e) {
        std::cerr << "flingkeep: content error: " << e.what() << '\n';
        return 2;
    } catch (const engine::InputScriptError& e) {
        std::cerr << "flingkeep: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace flingkeep
