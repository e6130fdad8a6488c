/*
 * Passes addresses to one opener function shared by the whole process; files go the same way as
 * file URLs.
 */
#include "platform/uOpenUrl.h"

#include "platform/uRun.h"

namespace {

bool openWithXdgOpen(const QUrl& url)
{
    return StartDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

tUrlOpener opener = openWithXdgOpen;

} // namespace

void SetUrlOpener(tUrlOpener newOpener)
{
    // A null newOpener restores xdg-open, so opener can be called without a test.
    opener = newOpener ? newOpener : openWithXdgOpen;
}

bool OpenUrl(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    return opener(url);
}

bool OpenFile(const QString& path)
{
    return OpenUrl(QUrl::fromLocalFile(path));
}
