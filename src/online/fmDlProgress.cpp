/*
 * Shows a download's progress in a modal dialog that the downloading code drives from its own
 * loop. Open() resets the state and shows the window, then each Progress() call updates it,
 * handles pending events and returns whether to stop. The buttons and the window's close paths
 * only set flags, which Progress() acts on. Pausing therefore works by holding the caller inside
 * Progress().
 */
#include "online/fmDlProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int kPausePollMs = 20;

QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TdlProgressForm::TdlProgressForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlProgressForm"));
    setWindowTitle(QStringLiteral("Download Progress"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, "lbDownloading", QStringLiteral("Downloading:")));
    lbCommonName_ = label(this, "lbCommonName");
    lbCommonName_->setAlignment(Qt::AlignCenter);
    QFont bold = lbCommonName_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lbCommonName_->setFont(bold);
    layout->addWidget(lbCommonName_);
    lbFileName_ = label(this, "lbFileName");
    lbFileName_->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbFileName_);
    pbar_ = new QProgressBar(this);
    pbar_->setObjectName(QStringLiteral("pbar"));
    pbar_->setTextVisible(false);
    pbar_->setMinimumWidth(360);
    layout->addWidget(pbar_);
    auto* counts = new QHBoxLayout;
    lbDone_ = label(this, "lbDone", QStringLiteral("0"));
    lbTotal_ = label(this, "lbTotal");
    counts->addStretch();
    counts->addWidget(lbDone_);
    counts->addWidget(lbTotal_);
    counts->addStretch();
    layout->addLayout(counts);
    auto* buttons = new QHBoxLayout;
    btnPause_ = new QPushButton(QStringLiteral("Pause"), this);
    btnPause_->setObjectName(QStringLiteral("btnPause"));
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnPause_);
    buttons->addWidget(btnCancel_);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btnPause_, &QPushButton::clicked, this, &TdlProgressForm::togglePause);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

void TdlProgressForm::Open(const QString& commonName, const QString& fileName, qint64 total)
{
    pacer_ = tProgressPacer(total);
    cancelled_ = false;
    paused_ = false;
    lbCommonName_->setText(commonName);
    lbFileName_->setText(fileName);
    lbTotal_->setText(ProgressTotalText(total));
    lbDone_->setText(ProgressDoneText(0));
    // The bar counts in int, so a larger total is capped: 3,000,000,000 bytes give a range up to
    // 2,147,483,647. A total of 0 makes the range 0 to 0, which Qt shows as a busy indicator.
    pbar_->setRange(0, int(qMin<qint64>(total, INT_MAX)));
    pbar_->setValue(0);
    // The label already shows the count for 0, so the answer is not needed.
    pacer_.Due(0);
    show();
    QApplication::processEvents();
}

bool TdlProgressForm::Progress(qint64 done, qint64)
{
    // Capped at the maximum because QProgressBar ignores values beyond its range.
    pbar_->setValue(int(qMin<qint64>(done, pbar_->maximum())));
    // The bar moves on every call, but the text changes and repaints only when the pacer says so.
    if (pacer_.Due(done)) {
        lbDone_->setText(ProgressDoneText(done));
        repaint();
    }
    // Clicks are delivered here, before the pause check, so a Pause or Cancel takes effect within
    // this same call.
    QApplication::processEvents();
    waitWhilePaused();
    return cancelled_;
}

void TdlProgressForm::Close()
{
    hide();
}

void TdlProgressForm::togglePause()
{
    paused_ = !paused_;
    btnPause_->setText(paused_ ? QStringLiteral("Resume") : QStringLiteral("Pause"));
}

void TdlProgressForm::waitWhilePaused()
{
    // Cancel ends the wait even while paused_ is still set. The click that resumes or cancels
    // arrives through processEvents(), and the sleep keeps the loop from spinning when no events
    // are pending.
    while (paused_ && !cancelled_) {
        QApplication::processEvents(QEventLoop::AllEvents, kPausePollMs);
        QThread::msleep(kPausePollMs);
    }
}

void TdlProgressForm::closeEvent(QCloseEvent* event)
{
    cancelled_ = true;
    // The window stays up until the downloader sees the flag and calls Close().
    event->ignore();
}

void TdlProgressForm::reject()
{
    // Escape ends up here. QDialog::reject() is not called, since it would hide the dialog while
    // the download is still running.
    cancelled_ = true;
}
