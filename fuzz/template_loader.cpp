// Fuzzes the template loader on a content directory built from the input: the input is
// split at lines "---" into files t0.json, t1.json, ... (so templates can nest one
// another), and t0.json is instantiated with every component type of the game, then one
// frame runs. Any input either builds or is refused with a ContentError; nothing crashes,
// leaks or leaves objects behind.

#include "app/AllTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

const std::filesystem::path& ContentDirectory()
{
    static const std::filesystem::path directory = [] {
        auto dir = std::filesystem::temp_directory_path() / ("flingkeep-fuzz-templates-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return directory;
}

void WriteFiles(std::string_view input)
{
    const auto& dir = ContentDirectory();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
    int index = 0;
    while (index < 8) {
        const std::size_t split = input.find("\n---\n");
        std::ofstream(dir / ("t" + std::to_string(index++) + ".json"), std::ios::binary) << input.substr(0, split);
        if (split == std::string_view::npos) break;
        input.remove_prefix(split + 5);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    flingkeep::RegisterAllTypes();
    engine::Log::SetConsoleOutput(false);
    // The directory goes when the run ends by itself (its time or run count reached). Made
    // first, so that it is still there when the exit handler runs.
    ContentDirectory();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(ContentDirectory(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024) return -1;
    WriteFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Runtime runtime(engine::RuntimeSettings{ContentDirectory()});
    try {
        runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>("t0.json"));
    } catch (const engine::ContentError&) {
        if (!runtime.Roots().empty()) std::abort();  // a refused template leaves nothing behind
        return 0;
    }
    try {
        runtime.RunFrame(1.0f / 60.0f);
    } catch (const engine::ContentError&) {}
    engine::Log::ClearCaptured();
    return 0;
}
