#pragma once

#include "storage/uConfigData.h"

#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <memory>

// A machine in a temporary folder for the screenshots: the program under
// opt/bin/, the shared data folder share/ (XDG_DATA_HOME points there),
// the shipped wheel libraries written out on first use, real draw histories
// in the history folder.
class tShotMachine
{
public:
    tShotMachine();

    // The workbench's settings on this machine; resourceRoot ":/" gives the
    // shipped libraries, another root none.
    std::unique_ptr<tConfigdata> Open(const QStringList& arguments = {},
                                      const QString& resourceRoot = QStringLiteral(":/"));
    QString DataDir() const;
    QString HistoryDir() const;
    // Copies a history of tests/fixtures/history into the history folder.
    void AddHistory(const QString& fileName);

private:
    QTemporaryDir root_;
};

// Saves pictures into OUTDIR and lists them in OUTDIR/index.txt.
class tShooter
{
public:
    explicit tShooter(const QString& outDir);

    // Shows the widget offscreen, lets it paint and saves it as
    // OUTDIR/<window>-<state>.png with a line saying what it shows.
    void Save(QWidget& widget, const QString& window, const QString& state, const QString& what);
    // For a window that a command opens with exec(): saves the next modal
    // window that opens (from a timer queued now) and closes it with Escape;
    // call the command right after.
    void SaveNextModal(const QString& window, const QString& state, const QString& what);
    int Saved() const { return saved_; }
    int Failed() const { return failed_; }
    // A fresh machine for a window's pictures.
    tShotMachine& Machine();
    void NewMachine();

private:
    QString outDir_;
    std::unique_ptr<tShotMachine> machine_;
    int saved_ = 0;
    int failed_ = 0;
};

// The pictures of one window: puts it into its states and saves each.
using tShotFunction = void (*)(tShooter& shooter);

// Each window's entry point (one per file of this folder).
void MainWindowShots(tShooter& shooter);
void PrintWindowShots(tShooter& shooter);
void WinCheckShots(tShooter& shooter);
void HistoryDialogShots(tShooter& shooter);
void CoverageShots(tShooter& shooter);
void OnlineShots(tShooter& shooter);
void ToolWindowShots(tShooter& shooter);
void NumToolShots(tShooter& shooter);
// Pick numbers without a history, typed into, and filled from a history.
void PickNumbersShots(tShooter& shooter);
void OutputFormShots(tShooter& shooter);
void WheelViewShots(tShooter& shooter);
void MakeWheelShots(tShooter& shooter);
void HelpShots(tShooter& shooter);
