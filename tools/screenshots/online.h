#pragma once

#include <QString>

// Renders the online windows offscreen and saves them as PNG files in outDir:
// the download progress, the announcement at each priority, the message
// viewer with a message and empty, and zvWebRun's progress window.
void SaveOnlineScreenshots(const QString& outDir);
