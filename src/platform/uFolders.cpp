#include "platform/uFolders.h"

#include "platform/uThisProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QString DataFolder()
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString DocumentsFolder()
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString DesktopFolder()
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString ProgramFolder()
{
    const QString program = ProgramFile();
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

QString InstallPrefixFolder()
{
    return withoutTrailingSlash(QDir::cleanPath(QStringLiteral(WNOVA_INSTALL_PREFIX)));
}

QString SpecialFolder(tSpecialFolder folder)
{
    switch (folder) {
    case tSpecialFolder::Data:
        return DataFolder();
    case tSpecialFolder::Documents:
        return DocumentsFolder();
    case tSpecialFolder::Desktop:
        return DesktopFolder();
    case tSpecialFolder::Program:
        return ProgramFolder();
    case tSpecialFolder::InstallPrefix:
        return InstallPrefixFolder();
    }
    return {};
}
