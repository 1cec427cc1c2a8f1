#pragma once
// Log: the engine's log lines (information, warning, error) through spdlog.
//
// One process-wide logger. `SetEnabled(false)` silences every line (the game's log
// switch); a memory capture keeps the lines of each level so tests and the headless
// report can read them back.

#include <spdlog/fmt/fmt.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    // Counts every line written since the process started (captured or since dropped).
    std::uint64_t sequence = 0;
};

class Log {
public:
    // Writes one line at the given level, unless logging is switched off.
    static void Write(LogLevel level, std::string_view text);

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Formatted variants: Log::Info("loaded {} objects", count).
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // The global switch: when off, lines are neither printed nor captured.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Printing to standard error (on by default). Tests and headless runs may turn it off
    // and read the captured lines instead.
    static void SetConsoleOutput(bool enabled);

    // Lines written since the last ClearCaptured(), in order (the oldest are dropped past
    // 100,000 lines).
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    // Number of captured lines of one level.
    static int CountCaptured(LogLevel level);
    // The sequence number the next line will carry: lines with a sequence at least this
    // were written after the call.
    static std::uint64_t NextSequence();
    // True if a captured line of this level contains the text.
    static bool ContainsCaptured(LogLevel level, std::string_view text);
};

}  // namespace engine
