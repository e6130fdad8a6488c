#pragma once

// Registers the embedded wheel libraries as the resources :/ZV_W4N, :/ZV_W5N,
// :/ZV_W6N and :/ZV_W10N. Safe to call more than once.
void RegisterWheelLibraries();
