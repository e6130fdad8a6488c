#include "uQtOpenUrl.h"

#include "uOpenUrl.h"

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
