#pragma once

#include <QString>
#include <QUrl>

// Opens a web page or a file with the desktop's handler. The GUI installs the
// desktop services opener; without it "xdg-open" is started with the address
// as its one argument.

using tUrlOpener = bool (*)(const QUrl& url);

void SetUrlOpener(tUrlOpener opener);

bool OpenUrl(const QUrl& url);
bool OpenFile(const QString& path);
