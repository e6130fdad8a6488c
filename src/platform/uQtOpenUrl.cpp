/*
 * Makes QDesktopServices the opener behind OpenUrl and OpenFile once UseDesktopServicesOpener has
 * been called.
 */
#include "platform/uQtOpenUrl.h"

#include "platform/uOpenUrl.h"

#include <QDesktopServices>

namespace {

bool openWithDesktopServices(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace

void UseDesktopServicesOpener()
{
    SetUrlOpener(openWithDesktopServices);
}
