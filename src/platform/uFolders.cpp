/*
 * Works out the platform's special folders. The user's folders come from QStandardPaths and the
 * program's from its executable. The install prefix is either the one configured in the build or
 * the one the program's own location points to, and it is worked out once per run.
 */
#include "platform/uFolders.h"

#include "platform/uThisProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withoutTrailingSlash(QString path)
{
    // The size test keeps the root folder "/" whole.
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

QString DesktopEntryPath()
{
    return QStringLiteral(WNOVA_INSTALL_DATADIR "/applications/" WNOVA_DESKTOP_ENTRY);
}

QString InstallPrefixFor(const QString& programFolder, const QString& configuredPrefix)
{
    const QString configured = withoutTrailingSlash(QDir::cleanPath(configuredPrefix));
    const QString folder = QDir::cleanPath(programFolder);
    // The added slash keeps "/usr/local2/bin" from counting as below "/usr/local". The root is
    // tested apart, since adding a slash to it gives "//", which starts no cleaned path.
    if (configured == QLatin1String("/") || folder == configured || folder.startsWith(configured + u'/'))
        return configured;
    const QString bin = u'/' + QStringLiteral(WNOVA_INSTALL_BINDIR);
    if (!folder.endsWith(bin))
        return configured;
    // If the bin folder is "bin", a program in "/opt/app/bin" gives "/opt/app". One in "/bin"
    // gives an empty prefix, for which the configured one is returned.
    const QString prefix = folder.left(folder.size() - bin.size());
    if (prefix.isEmpty() || !QFileInfo(prefix + u'/' + DesktopEntryPath()).isFile())
        return configured;
    return prefix;
}

QString InstallPrefixFolder()
{
    // The program does not move while it runs.
    static const QString prefix = InstallPrefixFor(ProgramFolder(), QStringLiteral(WNOVA_INSTALL_PREFIX));
    return prefix;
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
