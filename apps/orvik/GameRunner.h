#pragma once

#include "CommandLine.h"

// Each returns the process exit code.
// Without a window: `cmd.seconds` of game time (until Ctrl-C or the game quits when not given).
// `realTime` keeps to 60 frames a second; otherwise frames run as fast as they go.
int RunHeadless(const CommandLine& cmd, bool realTime);
int RunScreenshot(const CommandLine& cmd);
int RunPlay(const CommandLine& cmd);
