#pragma once

#include "online/uDownloadView.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// "Zentavo Software Downloader": the program being fetched, its address and
// a bar that moves in about fifty steps; Pause and Cancel.
class TProgressForm : public QDialog, public tDownloadView
{
    Q_OBJECT

public:
    explicit TProgressForm(QWidget* parent = nullptr);

    void Open(const QString& programName, const QString& url, qint64 size) override;
    bool Progress(qint64 done, qint64 total) override;
    void Close() override { hide(); }
    bool Cancelled() const override { return cancel_; }
    bool Paused() const { return pause_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void pauseClicked();
    void resumeClicked();

    QLabel* lbDownloading_;
    QLabel* lbFilename_;
    QProgressBar* pbar_;
    QPushButton* btnPause_;
    QMetaObject::Connection pauseHandler_;
    tProgressPacer pacer_{0};
    bool cancel_ = false;
    bool pause_ = false;
    bool closed_ = false;
};
