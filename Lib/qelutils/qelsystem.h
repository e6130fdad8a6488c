#pragma once

#include "platform/uFileLock.h"
#include "platform/uFolders.h"
#include "platform/uPrompts.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

// The shared routines that reach the system: file dates, folders, files, the
// program's version and the prompts. The text routines are in qelutils.h.

// *** Dates

QDateTime FileDateOf(const QString& path);

// *** Files and folders

// The shared data folder (the platform's shared documents), with one trailing "/".
QString CommonDocumentsFolder();
// The folder programs are installed under, with one trailing "/".
QString ProgramFilesFolder();
// The path in lower case with "{Docs}/", "{Progs}/" or "{Exe}/" for the known folders.
QString ShortenPath(const QString& path);
// Creates the folder with its parents; a relative path is taken from the current folder.
bool ForceFolder(QString& path);
// mask is a path whose file name may hold "*" and "?", matched without regard to case.
bool AtLeastTwoFiles(const QString& mask);
bool AnyFileIn(const QString& folder, const QString& mask);
qint64 FileSizeOf(const QString& path);
bool CopyFileTo(const QString& from, const QString& to, bool failIfExists);
// Deletes without asking (into the trash when asked); false on any failure.
bool DeleteSilently(const QString& path, bool toRecycleBin);
// Replaces the file with bytes (deletes it for none); a failed write is reported
// in an information box.
void Savestring(const QString& path, const QByteArray& bytes);
QByteArray LoadString(const QString& path);

enum class tStreamMode
{
    Create,
    Read,
    Write,
    ReadWrite,
};
std::unique_ptr<QFile> OpenStreamWhenFree(const QString& path, tStreamMode mode, tSharing sharing);

bool IsPortableLayout(const QString& path);

struct tShortcut
{
    QString target;
    QString arguments;
    QString workingFolder;
    QString description;
    QString iconLocation;
    int iconIndex = 0;
    int showCommand = 1;
    int hotKey = 0;
};
// The program a ".desktop" file starts, or the one a ".pif" file names.
QString ShortcutTarget(const QString& path);
bool ReadShortcut(const QString& path, tShortcut& shortcut);

// *** Versions

QString FileVersionText(const QString& path);
// "major.minor.release.build" of the running program.
QString ProgramVersionText();
int ProgramVersionNumber();

// *** Prompts (both may show a box)

void InfoBox(const QString& text);
// The button pressed, negated when the check box was ticked.
int AskWithCheckBox(const QString& title, const QString& instruction, const QString& content,
                    tPromptIcon icon, tPromptButton defaultButton, int buttons,
                    const QString& checkText = kDontShowAgain);
