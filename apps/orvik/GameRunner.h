#pragma once

#include "CommandLine.h"

// Each returns the process exit code.
int RunHeadless(const CommandLine& cmd);
int RunScreenshot(const CommandLine& cmd);
int RunPlay(const CommandLine& cmd);
