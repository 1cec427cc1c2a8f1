#pragma once
// The flingkeep program: command line, window and headless runs.

namespace flingkeep {

// Parses the command line and runs the game; returns the process exit status.
int RunApplication(int argc, char** argv);

}  // namespace flingkeep
