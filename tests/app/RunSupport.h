#pragma once
// Runs the flingkeep program as a child process and collects its exit status and output.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace apptest {

struct RunResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Runs a shell command line, standard error joined to standard output.
inline RunResult RunCommand(const std::string& commandLine)
{
    const std::string command = commandLine + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return result;
}

inline RunResult RunFlingKeep(const std::string& arguments)
{
    return RunCommand(std::string("'") + FLINGKEEP_EXECUTABLE + "' " + arguments);
}

// A fresh, empty directory under the build tree for one test.
inline std::filesystem::path ScratchDirectory(const std::string& name)
{
    const auto dir = std::filesystem::path(FLINGKEEP_BINARY_DIR) / "test-scratch" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the real content directory that a test may break.
inline std::filesystem::path CopyOfContent(const std::string& name)
{
    const auto dir = ScratchDirectory(name) / "content";
    std::filesystem::copy(FLINGKEEP_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
    return dir;
}

}  // namespace apptest
