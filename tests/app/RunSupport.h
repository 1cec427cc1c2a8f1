#pragma once
// Runs the flingkeep program as a child process and collects its exit status and output.

#include "support/ScratchDirectory.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// Starts flingkeep with these arguments, output discarded; returns its process id (or -1).
inline pid_t SpawnFlingKeep(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), FLINGKEEP_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawn(&child, FLINGKEEP_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

inline RunResult RunFlingKeep(const std::string& arguments)
{
    return RunCommand(std::string("'") + FLINGKEEP_EXECUTABLE + "' " + arguments);
}

using testsupport::ScratchDirectory;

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
