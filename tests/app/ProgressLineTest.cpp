// The progress line of headless runs: rewritten in place on a terminal, one line per
// update off a terminal when asked for, nothing otherwise; and the quiet start-up.

#include "app/ProgressLine.h"
#include "RunSupport.h"
#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace apptest;

TEST(ProgressLine, InPlaceOnATerminalOneLineEachOnAPipeWhenAskedNothingOtherwise)
{
    engine::Log::SetConsoleOutput(false);
    struct Case {
        bool terminal, forced;
        bool expectOutput, expectInPlace;
    };
    // The first row sets both flags and expects rewriting in place, so a terminal takes precedence
    // over the forced line-by-line form.
    const Case cases[] = {{true, true, true, true}, {false, true, true, false}, {false, false, false, false}};
    for (const Case& c : cases) {
        flingkeep::AppOptions options;
        options.headless = true;
        options.dataDir = ScratchDirectory("progress-line") / "data";
        options.contentDir = FLINGKEEP_CONTENT_DIR;
        flingkeep::GameHost host(options);
        host.Start();

        char* buffer = nullptr;
        std::size_t size = 0;
        // The stream writes into memory that it allocates and grows itself. The buffer and size
        // are dependable only after a flush or close, and the caller must free the buffer.
        std::FILE* out = open_memstream(&buffer, &size);
        ASSERT_NE(out, nullptr);
        {
            // The inner scope destroys the progress line while the stream it was given is still
            // open.
            flingkeep::ProgressLine progress(host, 90, out, c.terminal, c.forced);
            for (int frame = 0; frame < 90; ++frame) {
                // Each update follows its frame, so the last one can report frame 90, which at
                // 1/60 s a frame is the 1.5 s expected below.
                host.RunFrame(1.0f / 60.0f);
                progress.Update();
            }
            progress.Finish();
        }
        // Closing comes before the copy because it brings buffer and size up to date; the copy
        // then lets the buffer be freed before any check can leave the loop.
        std::fclose(out);
        const std::string text(buffer, size);
        std::free(buffer);

        SCOPED_TRACE(std::string("terminal ") + (c.terminal ? "yes" : "no") + ", forced " + (c.forced ? "yes" : "no"));
        if (!c.expectOutput) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_NE(text.find("1.5 s simulated, frame 90 of 90 | level 1 | won 0, lost 0"), std::string::npos) << text;
        const auto newlines = std::count(text.begin(), text.end(), '\n');
        if (c.expectInPlace) {
            EXPECT_EQ(text.front(), '\r');
            EXPECT_NE(text.find("\x1b[K"), std::string::npos);
            EXPECT_EQ(newlines, 1) << "only the end of the run ends the line";
        } else {
            EXPECT_EQ(text.find('\r'), std::string::npos);
            // Two newlines at least show that the run was reported along the way and not just at
            // its end.
            EXPECT_GE(newlines, 2) << text;
        }
    }
}

TEST(ProgressLine, ThePreferenceKeyLineOnlyWithVerbose)
{
    const auto dir = ScratchDirectory("verbose");
    // Unsetting the variable keeps the caller's environment from deciding whether the message
    // about it appears.
    const std::string run = std::string("env -u FLINGKEEP_PREFS_KEY '") + FLINGKEEP_EXECUTABLE +
                            "' --headless --frames 5 --data-dir '" + (dir / "data").string() + "'";
    const RunResult quiet = RunCommand(run);
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("FLINGKEEP_PREFS_KEY"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("simulated"), std::string::npos) << "no progress line on a pipe: " << quiet.output;
    const RunResult verbose = RunCommand(run + " --verbose");
    EXPECT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("FLINGKEEP_PREFS_KEY is not set"), std::string::npos) << verbose.output;
}
