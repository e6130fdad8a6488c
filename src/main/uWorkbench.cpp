/*
 * Starts the workbench and keeps its objects alive while the event loop runs. RunWorkbench first
 * claims the single instance; a later start sends its request over and ends before settings or log
 * are set up. The first start prepares settings path, log, crash handler and prompts, and then
 * runWindow shows the welcome window, builds the main form and enters the event loop. Hand-overs
 * and favourites broadcasts reach the form through signals.
 */
#include "main/uWorkbench.h"

#include "main/fmHelp.h"
#include "main/fmMain.h"
#include "main/fmWelcome.h"
#include "main/uMainState.h"
#include "online/fmOnlineWindows.h"
#include "online/uOnlineServices.h"
#include "platform/uBroadcast.h"
#include "platform/uCrashHandler.h"
#include "platform/uQtPrompts.h"
#include "platform/uSingleInstance.h"
#include "storage/uConfigData.h"
#include "storage/uLog.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <exception>
#include <memory>

namespace {

const QString kFavouritesChanged = QStringLiteral("ZentavoFavoritesChanged");

// Falls back to a fixed area when there is no primary screen.
QRect screenCentre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

int runWindow(const tConfigPlaces& places, tSingleInstance& instance)
{
    TWelcomeForm welcome(QFileInfo(places.programFile).absolutePath() + u'/');
    welcome.ShowCentredOn(screenCentre());
    auto config = std::make_unique<tConfigdata>(places);
    int code = 0;
    {
        // The help desk and the form are built on the settings, so this block ends, and destroys
        // them, before config is reset.
        const tHelpDesk help(*config);
        TWheelNovaMainForm form(*config);
        // A form that cannot proceed is never shown or connected, and -1 becomes the exit code.
        if (!form.CanProceed()) {
            welcome.close();
            code = -1;
        } else {
            tOnlineWindowsGui onlineWindows(&form);
            tOnlineServices online(*config, &onlineWindows);
            form.SetOnlineServices(&online);
            QObject::connect(&instance, &tSingleInstance::HandedOver, &form, &TWheelNovaMainForm::HandOver);
            tBroadcastReceiver favourites(kFavouritesChanged);
            QObject::connect(
                &favourites, &tBroadcastReceiver::Received, &form,
                [&form](const QString&, const QString& sender) { form.FavouritesChanged(sender); });
            form.show();
            welcome.close();
            code = QApplication::exec();
        }
    }
    config.reset();
    Log("MainForm.FormDestory - done");
    return code;
}

} // namespace

int RunWorkbench(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mirelwn"));
    // Drops the program name, so the place of an argument counts from the first real one.
    const QStringList arguments = QApplication::arguments().mid(1);
    tSingleInstance instance(kInstanceName);
    if (!instance.Claim()) {
        const tSecondStart request = HandOverOfArguments(arguments);
        tSingleInstance::HandOver(kInstanceName, request.wParam, request.lParam);
        return 0;
    }
    tConfigPlaces places = tConfigPlaces::FromPlatform();
    const QString settingsPath = SettingsPathFor(places, kWorkbenchProduct);
    StartLogging(settingsPath, true);
    InstallCrashHandler(LogPath());
    UseQtPrompts();
    // An exception from building the window or running it ends in a message box and exit code -1.
    try {
        return runWindow(places, instance);
    } catch (const std::exception& error) {
        Log("Workbench failed: %s", error.what());
        Prompts().ErrorBox(QString::fromLocal8Bit(error.what()), kCannotProceed);
        return -1;
    }
}
