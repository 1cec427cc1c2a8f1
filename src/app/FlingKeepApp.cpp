#include "app/FlingKeepApp.h"

#include "app/AllTypes.h"
#include "app/AppOptions.h"
#include "app/ContentChecks.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputScriptError.h"
#include "engine/scene/ContentError.h"

#include <iostream>

namespace flingkeep {
namespace {

int RunValidation(const AppOptions& options)
{
    RegisterAllTypes();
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

}  // namespace

int RunApplication(int argc, char** argv)
{
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    const AppOptions& options = *parsed.options;
    if (options.validate) {
        return RunValidation(options);
    }
    try {
        GameHost host(options);
        host.Start();
        return options.headless ? RunHeadless(host) : RunWindow(host);
    } catch (const engine::ContentError& e) {
        std::cerr << "flingkeep: content error: " << e.what() << '\n';
        return 2;
    } catch (const engine::InputScriptError& e) {
        std::cerr << "flingkeep: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace flingkeep
