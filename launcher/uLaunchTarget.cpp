/*
 * Decides which program serves a request by comparing its mode character with two digit strings:
 * the one in the link file and the one LegacyLibraries collects from the start folder.
 * ChooseTarget keeps the workbench if it exists and the link file lists the digit. If the digit is
 * not listed, LegacyInsteadOfWorkbench looks for an older program; when there is still no path,
 * LegacyFallback decides. An empty program path in the result means that nothing is to be started.
 */
#include "uLaunchTarget.h"

#include "platform/uFileLookup.h"
#include "uLaunchLog.h"
#include "uLaunchParams.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A library must be larger than this to count; a file of exactly 10240 bytes is passed over.
constexpr qint64 LegacyLibraryMinSize = 10240;

struct tLegacyLibrary
{
    const char* file;
    char digit;
};

// The order of the rows fixes the order of the digits that LegacyLibraries returns.
constexpr tLegacyLibrary LegacyLibraryFiles[] = {
    {"mirelw4.wlb", '4'}, {"mirelw5.wlb", '5'}, {"mirelw.wlb", '6'}, {"mirelkw.wl3", '0'}};

QString FirstLine(const QByteArray& bytes)
{
    // The line ends at whichever of CR and LF comes first, so "a\r\nb" and "a\nb" both give "a";
    // with neither, the whole content is the line.
    qsizetype end = bytes.indexOf('\r');
    const qsizetype lineFeed = bytes.indexOf('\n');
    if (lineFeed >= 0 && (end < 0 || lineFeed < end))
        end = lineFeed;
    QString line = QFile::decodeName(end < 0 ? bytes : bytes.left(end));
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

bool IsLegacyLibrary(const QString& path)
{
    const QString file = ExistingFileNoCase(path);
    return !file.isEmpty() && QFileInfo(file).size() > LegacyLibraryMinSize;
}

QString LegacyProgram(const QString& startFolder, bool keno)
{
    return startFolder + (keno ? QStringLiteral("dosqv") : QStringLiteral("dostrelx"));
}

// The workbench named by the link file, or empty when it is not there.
QString FindWorkbench(const QString& target, const tLaunchLog& log)
{
    if (target.isEmpty())
        return {};
    if (QFileInfo(target).isFile())
        return target;
    log.Add(QStringLiteral("Wheel Nova Program not found"));
    const QString found = ExistingFileNoCase(target);
    if (found.isEmpty())
        log.Add(QStringLiteral("Wheel nova still not found on drive with Orvanta Plus."));
    return found;
}

// The older program that serves a pick size the workbench's libraries lack, or empty.
QString LegacyInsteadOfWorkbench(const QString& startFolder, QChar modeChar, const QString& legacyLibraries,
                                 const tLaunchLog& log)
{
    if (!legacyLibraries.contains(modeChar))
        return {};
    const QString program = LegacyProgram(startFolder, modeChar == u'0');
    if (QFileInfo(program).isFile())
        return program;
    log.Add(QStringLiteral("Dos Wheel Library not available"));
    return {};
}

tLaunchTarget LegacyFallback(const QString& startFolder, const tLaunchParams& params,
                             const QString& legacyLibraries, const tLaunchLog& log)
{
    const QString program = LegacyProgram(startFolder, params.HasArg(QStringLiteral("10")));
    log.Add(QStringLiteral("Attempting Dos Wheel Program: ") + program);
    // Without the matching library the program is not returned at all; with it, the launcher will
    // wait for the program to end.
    if (legacyLibraries.contains(params.ModeChar()))
        return {program, false};
    log.Add(QStringLiteral("Dos Wheel Library for ") + LegacyTitle(params.ModeChar()) +
            QStringLiteral(" not found."));
    return {QString(), false};
}

} // namespace

tLinkFile ReadLinkFile(const QString& path)
{
    const QString existing = ExistingFileNoCase(path);
    QFile file(existing);
    if (existing.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QString line = FirstLine(file.readAll());
    // The first semicolon divides the line: "/opt/w;456" gives the target "/opt/w" and the digits
    // "456". Without one the digits stay empty, so no mode counts as served by the workbench.
    const qsizetype split = line.indexOf(u';');
    if (split < 0)
        return {line, QString()};
    return {line.left(split), line.mid(split + 1)};
}

QString LegacyLibraries(const QString& folder)
{
    QString digits;
    for (const tLegacyLibrary& library : LegacyLibraryFiles)
        if (IsLegacyLibrary(folder + QLatin1String(library.file)))
            digits += QLatin1Char(library.digit);
    return digits;
}

QString LegacyTitle(QChar modeChar)
{
    if (modeChar == u'0')
        return QStringLiteral("Keno Wheels");
    return QStringLiteral("Pick-%1 Lotto Wheels").arg(modeChar);
}

tLaunchTarget ChooseTarget(const tLaunchPlaces& places, const tLaunchParams& params, const tLaunchLog& log)
{
    const tLinkFile link = ReadLinkFile(places.LinkFile);
    log.Add(QStringLiteral("target = ") + link.Target + QStringLiteral(", OKNova = ") + link.Digits);
    const QString legacyLibraries = LegacyLibraries(places.StartFolder);
    log.Add(QStringLiteral("DosLibs = ") + legacyLibraries);

    QString target = FindWorkbench(link.Target, log);
    if (!target.isEmpty()) {
        log.Add(QStringLiteral("Referenced Wheel Nova program exists"));
        // A keno request looks for '0' here, which "45610" contains as part of its "10".
        if (!link.Digits.contains(params.ModeChar())) {
            log.Add(QStringLiteral("Nova Library is not available"));
            // An empty answer also clears the workbench's path and so leads on to LegacyFallback.
            target = LegacyInsteadOfWorkbench(places.StartFolder, params.ModeChar(), legacyLibraries, log);
        }
    }
    if (target.isEmpty())
        return LegacyFallback(places.StartFolder, params, legacyLibraries, log);
    return {target, true};
}
