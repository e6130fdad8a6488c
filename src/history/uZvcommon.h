#pragma once

#include "history/uPicksBlock.h"
#include "history/uSharedPlaces.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class tIniText;

// A picks block text: the drawing range it was computed for and the block.
struct tScoreboard
{
    int start = 0;
    int end = 0;
    tPicksBlock block;
};

// "start,end;L:list;..." with L one of "34567CDUFX"; none when the range is
// not two numbers. Numbers outside 1..99 and other letters are skipped.
std::optional<tScoreboard> ParseScoreboard(const QString& text);

// Whole days since 30 Dec 1899.
int DayNumber(const QDate& date);

// The settings file zvcommon.ini that the family's programs share. Every
// access opens, reads or writes and closes the file, so other programs see
// changes at once; writes replace the file atomically under a lock file.
class tZvcommon
{
public:
    static inline const QString kSection = QStringLiteral("zvcommon");
    static constexpr int kCleanAfterDays = 30;

    // Finds or creates the file; firstRun counts this program among its users.
    explicit tZvcommon(bool firstRun, const tSharedPlaces& places = tSharedPlaces::FromPlatform());
    // Cleans the file when this run found it due.
    ~tZvcommon();
    tZvcommon(const tZvcommon&) = delete;
    tZvcommon& operator=(const tZvcommon&) = delete;

    QString FileName() const { return path_; }
    const tSharedPlaces& Places() const { return places_; }
    bool CleaningDue() const { return cleaningDue_; }

    int Created() const;
    int UsedBy() const;
    int LastRun() const;

    bool ShowOneNrFiles() const;
    bool SetShowOneNrFiles(bool on);
    bool ShowDeadFiles() const;
    bool SetShowDeadFiles(bool on);
    QString Favorites() const;
    bool SetFavorites(const QString& text);
    // The base name, also of a value written as a path.
    QString LastHistory() const;
    bool SetLastHistory(const QString& name);
    QString LastState() const;
    // Of a value with vertical bars the text after the last one is kept.
    bool SetLastState(const QString& state);
    // Folders end in one "/".
    QString ZvhDir() const;
    bool SetZvhDir(const QString& folder);
    // A stored folder without "/aqd/" is replaced by the default.
    QString AqdDir();
    bool SetAqdDir(const QString& folder);
    bool UseAqdFiles() const;
    bool SetUseAqdFiles(bool on);

    QString DefaultZvhDir() const;
    // Created when missing.
    QString DefaultAqdDir() const;

    // The history's picks block text (its section is the lower-case base name).
    QString Scoreboard(const QString& history);
    bool DeleteScoreboard(const QString& history);
    // The block when its text was computed for the range start..end; any
    // other text is deleted.
    std::optional<tPicksBlock> PicksBlockFor(const QString& history, int start, int end);

    // Reading trims; outside section zvcommon an empty value or one equal
    // to the default is deleted (and a section left empty erased).
    QString ReadString(const QString& section, const QString& key, const QString& fallback = {});
    int ReadInt(const QString& section, const QString& key, int fallback);
    // A value equal to the default deletes the key; false when the file could not be written.
    bool WriteString(const QString& section, const QString& key, const QString& fallback,
                     const QString& value);
    bool WriteInt(const QString& section, const QString& key, int fallback, int value);

    // Deletes empty keys and erases sections left without keys; returns the sections erased.
    int Clean();

private:
    QString value(const QString& section, const QString& key) const;
    int intValue(const QString& key, int fallback) const;
    tIniText load() const;
    // Applies change under the lock and writes the file when its text changed.
    bool update(const std::function<void(tIniText&)>& change);
    void locateFile();
    void createWhenMissing();
    void markRun(bool firstRun);

    tSharedPlaces places_;
    QString path_;
    bool cleaningDue_ = false;
};
