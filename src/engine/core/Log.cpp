/*
 * Keeps one process-wide state, built on first use. A written line goes into the memory capture
 * first and then, while console output is on, to a spdlog sink on standard error. The main switch
 * stops both and also holds the sequence counter still.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    bool console = true;
    std::vector<LogLine> captured;
    std::uint64_t nextSequence = 0;
    std::shared_ptr<spdlog::logger> logger;

    LogState()
    {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("flingkeep", sink);
        logger->set_pattern("[%l] %v");
        logger->set_level(spdlog::level::info);
    }
};

LogState& State()
{
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& state = State();
    if (!state.enabled) {
        return;
    }
    state.captured.push_back({level, std::string(text), state.nextSequence++});
    // The 100,001st line drops the oldest 50,000 and leaves 50,001, so the costly erase at the
    // front stays rare. Afterwards a line's index no longer matches its sequence number.
    if (state.captured.size() > 100000) {
        state.captured.erase(state.captured.begin(), state.captured.begin() + 50000);
    }
    if (!state.console) {
        return;
    }
    switch (level) {
    case LogLevel::Info:
        // The text is passed as an argument, so braces inside it are not read as format fields.
        state.logger->info("{}", text);
        break;
    case LogLevel::Warning:
        state.logger->warn("{}", text);
        break;
    case LogLevel::Error:
        state.logger->error("{}", text);
        break;
    }
}

void Log::SetEnabled(bool enabled)
{
    State().enabled = enabled;
}
bool Log::IsEnabled()
{
    return State().enabled;
}
void Log::SetConsoleOutput(bool enabled)
{
    State().console = enabled;
}
const std::vector<LogLine>& Log::Captured()
{
    return State().captured;
}
void Log::ClearCaptured()
{
    // The sequence counter keeps running, so numbers taken from NextSequence() before a clear stay
    // comparable.
    State().captured.clear();
}
std::uint64_t Log::NextSequence()
{
    return State().nextSequence;
}

int Log::CountCaptured(LogLevel level)
{
    const auto& lines = State().captured;
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [level](const LogLine& l) { return l.level == level; }));
}

bool Log::ContainsCaptured(LogLevel level, std::string_view text)
{
    for (const LogLine& line : State().captured) {
        if (line.level == level && line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
