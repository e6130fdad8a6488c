#pragma once

#include <QString>
#include <QStringList>

class TZvhList2;
class tFavorites;

// Running the history updater zvhhttp and waiting for it, without widgets.
namespace UpdaterRun {
inline const QString kMissingTitle = QStringLiteral("Drawsync not Installed");
inline const QString kHungTitle = QStringLiteral("Drawsync Problem");
inline const QString kHungLog = QStringLiteral("Drawsync apparently hung. Ending program.");
inline const QString kSettingsName = QStringLiteral("zvhhttp.ini");
inline const QStringList kProgramNames = {QStringLiteral("zvhhttp"), QStringLiteral("dssetup")};
constexpr int kPollMs = 500;
constexpr int kChecksPerQuestion = 1800; // 15 minutes

QString MissingText(const QString& updaterPath);
QString HungText();
// True when the path names an existing file.
bool IsInstalled(const QString& updaterPath);

// The names listed after "favorites=" in the updater's settings text.
QStringList FavoriteNames(const QString& settingsText);
// Adds every listed name that has a catalogue entry and is not yet a
// favourite; returns how many were added.
int TakeOverFavorites(const QStringList& names, const TZvhList2& list, tFavorites& favorites);
} // namespace UpdaterRun

// Counts the checks while the updater runs: after every kChecksPerQuestion
// checks with it still running the user is asked whether to wait longer.
class tUpdaterWait
{
public:
    enum tStep
    {
        esWait,
        esDone,
        esAsk,
    };

    tStep Check(bool running);
    // Another 15 minutes.
    void Retry() { checks_ = 0; }
    int Checks() const { return checks_; }

private:
    int checks_ = 0;
};
