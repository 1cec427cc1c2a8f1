// The engine stands alone: nothing under src/engine includes a file from outside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

TEST(EngineBoundary, EngineIncludesOnlyEngineHeaders)
{
    const std::filesystem::path engine = std::filesystem::path(FLINGKEEP_SOURCE_DIR) / "src" / "engine";
    // Captures the path of a quoted include only; angle-bracket includes do not match and pass
    // unchecked.
    const std::regex projectInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> offenders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            // rfind from position 0 is a starts-with test: "engine/core/Log.h" passes, while
            // "common/Layers.h" or a bare "Log.h" is an offender.
            if (std::regex_search(line, match, projectInclude) && match[1].str().rfind("engine/", 0) != 0) {
                offenders.push_back(entry.path().lexically_relative(engine).string() + ": " + line);
            }
        }
    }
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(offenders.empty()) << offenders.front();
}
