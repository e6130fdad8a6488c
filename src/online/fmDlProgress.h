/*
 * Declares the dialog a downloader uses as its view, joining a Qt window to the tDownloadView
 * calls that report progress and carry the user's cancel back.
 */
#pragma once

#include "online/uDownloadView.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// "Download Progress": what is being fetched, how far it is, Pause/Resume and Cancel.
class TdlProgressForm : public QDialog, public tDownloadView
{
    Q_OBJECT

public:
    explicit TdlProgressForm(QWidget* parent = nullptr);

    void Open(const QString& commonName, const QString& fileName, qint64 total) override;
    bool Progress(qint64 done, qint64 total) override;
    void Close() override;
    bool Cancelled() const override { return cancelled_; }
    bool Paused() const { return paused_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void togglePause();
    void waitWhilePaused();

    QLabel* lbCommonName_;
    QLabel* lbFileName_;
    QLabel* lbTotal_;
    QLabel* lbDone_;
    QProgressBar* pbar_;
    QPushButton* btnPause_;
    QPushButton* btnCancel_;
    // Holds a total of 0 until Open() replaces it with a pacer for the real size.
    tProgressPacer pacer_{0};
    // Once set, stays set until the next Open(), so a cancel is not lost between Progress() calls.
    bool cancelled_ = false;
    bool paused_ = false;
};
