/*
 * Shows a download window that the downloading code drives: Open fills and shows it, and each
 * Progress call moves the bar, handles waiting clicks and returns whether to stop. The buttons and
 * the window's close control only set flags. Pausing keeps the program inside the click handler,
 * so the Progress call that delivered the click does not return until resume or cancel. cancel_ is
 * never cleared, so a form serves one download.
 */
#include "fmProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int kPausePollMs = 20;

} // namespace

TProgressForm::TProgressForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("progressForm"));
    setWindowTitle(QStringLiteral("Zentavo Software Downloader"));
    auto* layout = new QVBoxLayout(this);
    auto* lbInstalling = new QLabel(QStringLiteral("Downloading"), this);
    lbInstalling->setObjectName(QStringLiteral("lbInstalling"));
    lbInstalling->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbInstalling);
    lbDownloading_ = new QLabel(this);
    lbDownloading_->setObjectName(QStringLiteral("lbDownloading"));
    lbDownloading_->setAlignment(Qt::AlignCenter);
    QFont bold = lbDownloading_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    lbDownloading_->setFont(bold);
    layout->addWidget(lbDownloading_);
    lbFilename_ = new QLabel(this);
    lbFilename_->setObjectName(QStringLiteral("lbFilename"));
    lbFilename_->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbFilename_);
    pbar_ = new QProgressBar(this);
    pbar_->setObjectName(QStringLiteral("pbar"));
    pbar_->setMinimumWidth(380);
    pbar_->setTextVisible(false);
    layout->addWidget(pbar_);
    auto* row = new QHBoxLayout;
    auto* lbVersion = new QLabel(QStringLiteral("Version 1.0.0.1"), this);
    lbVersion->setObjectName(QStringLiteral("lbVersion"));
    btnPause_ = new QPushButton(QStringLiteral("Pause"), this);
    btnPause_->setObjectName(QStringLiteral("btnPause"));
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(lbVersion);
    row->addStretch();
    row->addWidget(btnPause_);
    row->addWidget(btnCancel);
    layout->addLayout(row);
    // Kept so that the same button can be switched between pausing and resuming.
    pauseHandler_ = connect(btnPause_, &QPushButton::clicked, this, &TProgressForm::pauseClicked);
    connect(btnCancel, &QPushButton::clicked, this, [this] { cancel_ = true; });
}

void TProgressForm::Open(const QString& programName, const QString& url, qint64 size)
{
    lbDownloading_->setText(programName);
    lbFilename_->setText(url);
    pacer_ = tProgressPacer(size);
    // The bar counts in int, so a size above 2147483647 is capped; Progress caps its value the
    // same way and the bar then stays full.
    pbar_->setRange(0, int(qMin<qint64>(size, INT_MAX)));
    pbar_->setValue(0);
    pacer_.Due(0);
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Lets the window paint before the first Progress call.
    QApplication::processEvents();
}

bool TProgressForm::Progress(qint64 done, qint64)
{
    if (pacer_.Due(done))
        pbar_->setValue(int(qMin<qint64>(done, pbar_->maximum())));
    // Done on every call, not just when the bar moves, so that clicks are noticed between steps.
    QApplication::processEvents();
    return cancel_;
}

// While paused the program stays here, and the button resumes.
void TProgressForm::pauseClicked()
{
    pause_ = true;
    disconnect(pauseHandler_);
    pauseHandler_ = connect(btnPause_, &QPushButton::clicked, this, &TProgressForm::resumeClicked);
    // The button must already lead to resumeClicked, as its click arrives inside this loop.
    // Cancelling ends the loop too and leaves pause_ set. The sleep keeps the wait from using the
    // processor fully.
    while (pause_ && !cancel_) {
        QApplication::processEvents(QEventLoop::AllEvents, kPausePollMs);
        QThread::msleep(kPausePollMs);
    }
}

void TProgressForm::resumeClicked()
{
    pause_ = false;
    disconnect(pauseHandler_);
    pauseHandler_ = connect(btnPause_, &QPushButton::clicked, this, &TProgressForm::pauseClicked);
}

void TProgressForm::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        closed_ = true;
        cancel_ = true;
    }
    // The window stays up until Close hides it, so closing it acts just like Cancel.
    event->ignore();
}

// Escape in a dialog ends here; without the base call it cancels but does not hide the window.
void TProgressForm::reject()
{
    cancel_ = true;
}
