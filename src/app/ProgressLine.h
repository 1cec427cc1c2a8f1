#pragma once
// ProgressLine: the one line a long headless run shows while it runs — simulated time,
// frames, level, levels won and lost. On a terminal it appears once the run has taken a
// few seconds of wall time and is rewritten in place; off a terminal (a pipe, a file) it
// is shown only when asked for (--progress), as one line per update.

#include <chrono>
#include <cstdio>
#include <string>

namespace flingkeep {

class GameHost;

class ProgressLine {
public:
    // `out` is where the line goes (standard error); `terminal` whether it is one.
    ProgressLine(GameHost& host, int frames, std::FILE* out, bool terminal, bool forced);
    // After each frame: shows the line when it is time to.
    void Update();
    // At the end of the run: the last state, and the line ended.
    void Finish();

    // The text of the line for the state of the run now.
    std::string Text() const;

private:
    void Show();

    GameHost& _host;
    int _frames;
    std::FILE* _out;
    bool _terminal;
    bool _enabled;
    bool _shown = false;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _lastShown;
};

}  // namespace flingkeep
