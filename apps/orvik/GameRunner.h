#pragma once

#include "CommandLine.h"

// Each returns the process exit code.
// Without a window: `cmd.seconds` of game time (until Ctrl-C or the game quits when not given).
// `realTime` keeps to 60 frames a second; otherwise frames run as fast as they go.
int RunHeadless(const CommandLine& cmd, bool realTime);
int RunScreenshot(const CommandLine& cmd);
int RunPlay(const CommandLine& cmd);
// Plays `cmd.replay` back headless on its recorded clock and prints a summary; the final store
// is written in `cmd.prefsDir` when given (a folder without a store yet).
int RunReplay(const CommandLine& cmd);
