/*
 * Starts the downloader with the command-line arguments and a factory, so the progress window is
 * made only once Run needs it; there is no app.exec, as the window handles its own events.
 */
#include "fmProgress.h"
#include "platform/uPrompts.h"
#include "platform/uQtPrompts.h"
#include "platform/uThisProcess.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "uMainRun.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    // Without a screen the texts go to the console.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        UseQtPrompts();
    tMainRun run(tWebRunSettings::FromBuildAndEnvironment(),
                 CommonDocumentsFolder() + QStringLiteral("zentavo/"));
    return run.Run(app.arguments().mid(1), [] { return std::make_unique<TProgressForm>(); });
}
