#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

class tCdxFile;
class tSavedWheels;

// The texts, checks and layouts of the main window's commands.

inline const QString kSavedWheelsCaption = QStringLiteral("Saved Wheels");
inline const QString kNoHistorySelected = QStringLiteral("No history is selected.");
inline const QString kNoWheelsSaved = QStringLiteral("No wheels have been saved.");
inline const QString kSavedIndexTitle = QStringLiteral("Saved Wheel Index");
inline const QString kAvailableWheelsCaption = QStringLiteral("Available Wheels");
inline const QString kUpdaterMissingCaption = QStringLiteral("Drawsync not Installed");
inline const QString kUpdaterMissingText = QStringLiteral(
    "Drawsync was not found. \n\nClick OK to go to the Zentavo web site to install this free program.\n\n"
    "Try this option again after installing the updater and getting some history files.");
inline const QString kBackupFileName = QStringLiteral("SavedWheelsBackup.swn");
inline const QString kBackupFilter = QStringLiteral("Saved Wheels Nova files (*.swn)");

constexpr int kFirstRunTopic = 10060;
constexpr int kHelpContentsTopic = 10210;
constexpr int kQuickStepsTopic = 10220;
constexpr int kPrintIndexTopic = 10230;
constexpr int kWhatsNewTopic = 10240;

// *** Saved wheels

// A saved wheel's lotto entry "name;state" in its parts.
struct tSavedLotto
{
    QString name;
    QString state;
};
tSavedLotto SplitSavedLotto(const QString& lottoText);
// The entry names no lottery ("no lotto" in any case).
bool IsNoLotto(const QString& name);
// The history file of a saved wheel's lottery: pathOf(name) when that file
// exists, else, for a name holding "$", the file of the name without its last
// character; empty when neither exists.
QString SavedLottoFile(const QString& name, const std::function<QString(const QString&)>& pathOf);
QString LottoFileMissingText(const QString& file, const QString& currentHistory);

// The question of Delete for entry n, dates in the given Qt formats.
QString DeleteWarningText(const tSavedWheels& saved, int n, const QString& shortDate,
                          const QString& longTime);

// The reference after editing its description: a leading part closed by "}"
// stays, the text after it is replaced.
QString EditedReference(const QString& reference, const QString& description);

// What the history offers for Change Assigned Lotto.
struct tAssignTarget
{
    bool open = false;
    QString name; // base name, stored with the wheel
    int pick = 0;
    int highest = 0;
};
// The message that refuses assigning the history to entry n; empty when it may.
QString AssignLottoRefusal(const tSavedWheels& saved, int n, const tAssignTarget& history);

QString BackupDoneText(const QString& file);
QString RestoreDoneText(const QString& file);

// *** Index print

// "Wheel Index " + the tab's caption, or the saved wheels' title.
QString IndexTitle(int tab);
// The page heading of the index.
QString IndexHeading(int tab, int pick, int powerCount);

struct tIndexLayout
{
    int pages = 1;
    int blocks = 1;
    int rowsPerBlock = 0; // body rows of one block
};
// Body rows print one line each below a header line; the page heading takes
// three quarters of a line. All of it on one page in one block when it fits,
// else as many blocks side by side as the width holds (at least one), each
// as long as the height holds.
tIndexLayout IndexPageLayout(int bodyRows, int lineHeight, int printableHeight, int blockWidth,
                             int printableWidth);

// *** Available-wheels report

// Counts per power count 0..4 (wheels of pick - count) with at most 5, 10,
// 20 combinations and all of them.
struct tAvailableCounts
{
    int counts[4][5] = {};
};
tAvailableCounts CountAvailableWheels(const tCdxFile& catalogue, int pick);
QString AvailableWheelsFileName(int pick);
QString AvailableWheelsReport(int pick, const tAvailableCounts& counts);

// *** The maker's site

// The web site with "?WheelNova", and the free updater's page.
QString WebSiteAddress(const QString& site);
QString UpdaterPageAddress(const QString& site);
