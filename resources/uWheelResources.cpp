/*
 * Registers the wheel libraries' Qt resources once per process, or does nothing when
 * WNOVA_NO_WHEEL_LIBRARIES is defined.
 */
#include "uWheelResources.h"

#include <QtGlobal>

#include <mutex>

#ifndef WNOVA_NO_WHEEL_LIBRARIES
static void registerOnce()
{
    Q_INIT_RESOURCE(wheel_libraries);
}
#endif

void RegisterWheelLibraries()
{
#ifndef WNOVA_NO_WHEEL_LIBRARIES
    static std::once_flag registered;
    std::call_once(registered, registerOnce);
#endif
}
