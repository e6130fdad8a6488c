#pragma once

// The workbench program: one instance per user (a second start hands its
// request over and ends), the welcome window, the settings, the main window.
// Returns the exit code; -1 when the catalogue holds no library.
int RunWorkbench(int argc, char** argv);
