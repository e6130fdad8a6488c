/*
 * Carries the program options between the stored settings and a plain struct that can be edited
 * and compared, and checks that a folder can supply history files. Folders lose their trailing "/"
 * through FolderBoxText when read and go through IncludeBackslash when written. ChangedOptions
 * trims both sides again, so a trailing "/" alone does not count as a change.
 */
#include "output/uProgramOptions.h"

#include "qelutils/qelutils.h"
#include "storage/uBaseData.h"

#include <QDir>
#include <QFileInfo>

tProgramOptions ReadProgramOptions(const TBaseData& settings)
{
    tProgramOptions options;
    options.showSplash = settings.BoolSetting(keys::ShowSplash);
    options.checkVersion = settings.CheckVersion();
    options.checkNews = settings.CheckNews();
    options.showHints = settings.ShowHints();
    options.zvhFolder = FolderBoxText(settings.ZvhDir());
    options.aqdFolder = FolderBoxText(settings.AqdDir());
    options.useAqdFiles = settings.UseAqdFiles();
    return options;
}

uint8_t ChangedOptions(const tProgramOptions& stored, const tProgramOptions& shown)
{
    const auto bit = [](bool differs, tOptionsChange change) {
        return differs ? uint8_t(change) : uint8_t(0);
    };
    // Each differing value contributes its own bit: if only the splash and hints switches differ,
    // the result is 1 | 8 = 9. Equal structs give 0.
    return bit(stored.showSplash != shown.showSplash, kChangeSplash) |
           bit(stored.checkVersion != shown.checkVersion, kChangeCheckVersion) |
           bit(stored.checkNews != shown.checkNews, kChangeCheckNews) |
           bit(stored.showHints != shown.showHints, kChangeHints) |
           bit(FolderBoxText(stored.zvhFolder) != FolderBoxText(shown.zvhFolder), kChangeZvhFolder) |
           bit(FolderBoxText(stored.aqdFolder) != FolderBoxText(shown.aqdFolder), kChangeAqdFolder) |
           bit(stored.useAqdFiles != shown.useAqdFiles, kChangeHistoryKind);
}

void WriteProgramOptions(TBaseData& settings, const tProgramOptions& options)
{
    // The one setter that can refuse goes first, so a refusal writes nothing.
    settings.SetZvhDir(IncludeBackslash(options.zvhFolder));
    settings.SetCheckVersion(options.checkVersion);
    settings.SetCheckNews(options.checkNews);
    settings.SetShowSplash(options.showSplash);
    settings.SetShowHints(options.showHints);
    settings.SetAqdDir(IncludeBackslash(options.aqdFolder));
    settings.SetUseAqdFiles(options.useAqdFiles);
}

QString FolderBoxText(const QString& folder)
{
    QString text = folder.trimmed();
    // The size test keeps the root folder "/" from becoming empty; "/a/b//" becomes "/a/b".
    while (text.size() > 1 && text.endsWith(u'/'))
        text.chop(1);
    return text;
}

QString HistoryMask(bool aqd)
{
    return aqd ? QStringLiteral("*.aqd") : QStringLiteral("*.zvh");
}

QString HistoryFolderProblem(const QString& folder, const QString& mask)
{
    const QString shown = FolderBoxText(folder);
    // An empty folder must stop here, because QDir takes an empty path as the current directory.
    if (shown.isEmpty() || !QFileInfo(shown).isDir())
        return QStringLiteral("The folder %1 does not exist.").arg(shown);
    // Name filters ignore letter case unless QDir::CaseSensitive is given, so "A.ZVH" counts for
    // "*.zvh". Hidden files count too, subfolders are not searched.
    const qsizetype found =
        QDir(shown)
            .entryList({mask}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .size();
    // Drops the "*", so "*.zvh" is shown as ".zvh".
    const QString kind = mask.mid(1);
    if (found == 0)
        return QStringLiteral("The folder %1 holds no %2 history files. Choose a folder with at least two.")
            .arg(shown, kind);
    if (found == 1)
        return QStringLiteral(
                   "The folder %1 holds only one %2 history file. Choose a folder with at least two.")
            .arg(shown, kind);
    return {};
}
