#pragma once

// The About window. The main window's About command calls
//   about_ = ShowAbout(config, site, false, this);
// and its first idle pass, when config.ShowSplash() is on, the same with
// splash true; site is the maker's address (tOnlineSettings::Read(config).site).
// The window shows without waiting, stays on top and deletes itself when it
// closes; keep the result in a QPointer<TAboutForm>, which the window clears
// by its destruction. As a child of the main window it goes with it.

#include "output/uAbout.h"

#include <QDialog>
#include <QLabel>

#include <functional>

class QTimer;
class TBaseData;

// A folder name that turns bold and underlined under the mouse and reports clicks.
class tFolderLabel : public QLabel
{
    Q_OBJECT

public:
    tFolderLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHot(bool hot);
};

class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    TAboutForm(const tAboutFolders& folders, const QString& site, const QString& dateFormat, bool splash,
               QWidget* parent = nullptr);
    ~TAboutForm() override;

    const tAboutTexts& Texts() const { return texts_; }
    const tSplashFade& Fade() const { return fade_; }
    void SetHelp(std::function<void(int)> help) { help_ = std::move(help); }
    // One tick of the splash timer (the timer calls it).
    void FadeTick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* folderLabel(const QString& text, const QString& hint, const char* name, const QString& folder,
                         bool copy);

    tAboutTexts texts_;
    tSplashFade fade_;
    QTimer* timer_ = nullptr;
    std::function<void(int)> help_;
};

// The folders the window names: the program's, the data folder and the current history folder.
tAboutFolders AboutFoldersOf(const TBaseData& config);

// Logs "fmAbout.execute", then shows a new About window without waiting.
TAboutForm* ShowAbout(const TBaseData& config, const QString& site, bool splash, QWidget* parent = nullptr);
