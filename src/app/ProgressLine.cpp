#include "app/ProgressLine.h"

#include "app/GameHost.h"

namespace flingkeep {
namespace {
// A terminal sees the line after this much wall time, then rewritten this often.
constexpr std::chrono::milliseconds kTerminalDelay{2000};
constexpr std::chrono::milliseconds kTerminalInterval{250};
// Off a terminal a new line is written this often.
constexpr std::chrono::milliseconds kPipeInterval{1000};
// The clock is read every this many frames.
constexpr int kFramesBetweenChecks = 30;

std::string Number(const engine::Json& keys, const char* key, int add = 0)
{
    const auto it = keys.find(key);
    if (it == keys.end() || !it->is_number_integer()) return "-";
    return std::to_string(it->get<int>() + add);
}
}  // namespace

ProgressLine::ProgressLine(GameHost& host, int frames, std::FILE* out, bool terminal, bool forced)
    : _host(host),
      _frames(frames),
      _out(out),
      _terminal(terminal),
      _enabled(terminal || forced),
      _start(std::chrono::steady_clock::now())
{
    // Asked for, the line shows from the start.
    if (forced) _start -= kTerminalDelay;
    _lastShown = _start;
}

std::string ProgressLine::Text() const
{
    const engine::TimeState& clock = _host.Runtime().Clock();
    const engine::Json keys = _host.GameKeys();
    char time[64];
    std::snprintf(time, sizeof time, "%.1f s simulated, frame %d of %d", clock.unscaledTime, clock.hostFrames, _frames);
    return std::string(time) + " | level " + Number(keys, "level_index", 1) + " | won " + Number(keys, "levels_won") +
           ", lost " + Number(keys, "levels_lost");
}

void ProgressLine::Update()
{
    if (!_enabled || _host.Runtime().Clock().hostFrames % kFramesBetweenChecks != 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - _start < kTerminalDelay) return;
    if (_shown && now - _lastShown < (_terminal ? kTerminalInterval : kPipeInterval)) return;
    _lastShown = now;
    Show();
}

void ProgressLine::Finish()
{
    if (!_shown) return;
    Show();
    if (_terminal) std::fputc('\n', _out);
    std::fflush(_out);
}

void ProgressLine::Show()
{
    const std::string text = Text();
    if (_terminal) {
        // Back to the start of the line, the new text, and the rest of the old one erased.
        std::fprintf(_out, "\r%s\x1b[K", text.c_str());
    } else {
        std::fprintf(_out, "%s\n", text.c_str());
    }
    std::fflush(_out);
    _shown = true;
}

}  // namespace flingkeep
