/*
 * Gathers the arguments, the program's folder, the current folder and a history folder under the
 * user's data location, and returns RunLauncher's result as the exit code.
 */
#include "platform/uThisProcess.h"
#include "uLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return RunLauncher({QCoreApplication::arguments(), QCoreApplication::applicationDirPath(),
                        QDir::currentPath(), dataHome + QStringLiteral("/zentavo/qd/")});
}
