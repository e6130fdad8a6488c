/*
 * Registers the help pages' Qt resources once per process, whichever caller comes first.
 */
#include "uHelpResources.h"

#include <QtGlobal>

#include <mutex>

static void registerOnce()
{
    Q_INIT_RESOURCE(help_pages);
}

void RegisterHelpPages()
{
    static std::once_flag registered;
    std::call_once(registered, registerOnce);
}
