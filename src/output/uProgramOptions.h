#pragma once

#include <QString>

#include <cstdint>

class TBaseData;

// What the program options dialog edits, as the dialog shows it: folders
// without their trailing "/".
struct tProgramOptions
{
    bool showSplash = false;
    bool checkVersion = true;
    bool checkNews = true;
    bool showHints = true;
    QString zvhFolder;
    QString aqdFolder;
    bool useAqdFiles = false;

    friend bool operator==(const tProgramOptions&, const tProgramOptions&) = default;
};

// One bit per value that differs from the stored settings.
enum tOptionsChange : uint8_t
{
    kChangeSplash = 1 << 0,
    kChangeCheckVersion = 1 << 1,
    kChangeCheckNews = 1 << 2,
    kChangeHints = 1 << 3,
    kChangeZvhFolder = 1 << 4,
    kChangeAqdFolder = 1 << 5,
    kChangeHistoryKind = 1 << 6,
};

// The stored settings (the splash switch as stored, whatever "/ns" says).
tProgramOptions ReadProgramOptions(const TBaseData& settings);

// The members of tOptionsChange where shown differs from stored. Folders
// compare without their trailing "/"; letter case counts, as it does on
// this file system.
uint8_t ChangedOptions(const tProgramOptions& stored, const tProgramOptions& shown);

// Writes all seven values, the folders through their setters. A zvh folder
// that does not exist raises EBaseData before anything is written.
void WriteProgramOptions(TBaseData& settings, const tProgramOptions& options);

// The folder as a folder box shows it: no trailing "/".
QString FolderBoxText(const QString& folder);

// "*.zvh" or "*.aqd".
QString HistoryMask(bool aqd);

// Why folder cannot hold the histories of the mask, empty when it can (at
// least two matching files).
QString HistoryFolderProblem(const QString& folder, const QString& mask);
