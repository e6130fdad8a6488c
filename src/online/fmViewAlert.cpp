/*
 * Shows the saved messages one at a time in a dialog. The constructor builds the widgets and picks
 * the first message; after that, stepping and deleting only change current_ or the folder list and
 * leave the rest to showCurrent. That method brings the index back into range, loads the file,
 * turns its rich text into HTML and sets the buttons to match.
 */
#include "online/fmViewAlert.h"

#include "online/uAlerts.h"
#include "online/uRtfReader.h"
#include "platform/uOpenUrl.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The parent owns the button, so callers need not delete it; an empty hint leaves it without a
// tooltip.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint = {})
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    return b;
}

} // namespace

TViewAlertForm::TViewAlertForm(const QString& folder, const QString& name, QWidget* parent)
    : QDialog(parent), folder_(folder)
{
    setObjectName(QStringLiteral("viewAlertForm"));
    auto* layout = new QVBoxLayout(this);
    tbMessage_ = new QTextBrowser(this);
    tbMessage_->setObjectName(QStringLiteral("tbMessage"));
    // With this off the browser does not follow links itself but still emits anchorClicked, which
    // openLink handles.
    tbMessage_->setOpenLinks(false);
    tbMessage_->setReadOnly(true);
    // Paragraphs as the rich text has them: blank lines are empty paragraphs.
    tbMessage_->document()->setDefaultStyleSheet(QStringLiteral("p { margin-top: 0; margin-bottom: 0; }"));
    QFont font = tbMessage_->font();
    font.setPointSize(11);
    tbMessage_->setFont(font);
    tbMessage_->setMinimumSize(520, 360);
    layout->addWidget(tbMessage_);

    auto* bar = new QHBoxLayout;
    btnPrev_ = button(this, "btnPrev", QStringLiteral("<"), QStringLiteral("View Previous Message"));
    btnNext_ = button(this, "btnNext", QStringLiteral(">"), QStringLiteral("View Next Message"));
    btnDelete_ = button(this, "btnDelete", QStringLiteral("Delete"));
    auto* btnClose = button(this, "btnClose", QStringLiteral("Close"));
    lbOpening_ = new QLabel(this);
    lbOpening_->setObjectName(QStringLiteral("lbOpening"));
    lbOpening_->setAlignment(Qt::AlignCenter);
    lbOpening_->hide();
    bar->addWidget(btnPrev_);
    bar->addWidget(btnNext_);
    bar->addWidget(btnDelete_);
    bar->addWidget(lbOpening_, 1);
    // The hidden label takes no room in the layout, so this stretch is what keeps Close at the
    // right edge.
    bar->addStretch();
    bar->addWidget(btnClose);
    layout->addLayout(bar);

    connect(btnPrev_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(btnNext_, &QPushButton::clicked, this, [this] { step(1); });
    connect(btnDelete_, &QPushButton::clicked, this, &TViewAlertForm::deleteCurrent);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(tbMessage_, &QTextBrowser::anchorClicked, this, &TViewAlertForm::openLink);

    current_ = folder_.IndexFor(name);
    showCurrent();
}

// Must run after each change of current_ or of the folder list. An index outside the list becomes
// the last one, the newest message, and an empty list gives -1, which shows the placeholder page
// and disables the buttons that need a message.
void TViewAlertForm::showCurrent()
{
    const int count = int(folder_.Files().size());
    if (current_ < 0 || current_ >= count) {
        current_ = count - 1;
    }
    if (current_ < 0) {
        setWindowTitle(QStringLiteral("Messages"));
        tbMessage_->setHtml(NoMessagesHtml());
    } else {
        const tMessageText message = tMessageText::Split(LoadString(folder_.Files().at(current_).path));
        setWindowTitle(folder_.Caption(current_, message.trailer));
        tbMessage_->setHtml(RtfToHtml(message.text));
    }
    btnDelete_->setToolTip(folder_.DeleteHint(current_));
    btnDelete_->setEnabled(current_ >= 0);
    btnPrev_->setEnabled(current_ > 0);
    btnNext_->setEnabled(current_ >= 0 && current_ < count - 1);
}

void TViewAlertForm::step(int by)
{
    current_ += by;
    showCurrent();
}

// The index stays put, so the next newer message moves into view. With three messages, deleting
// index 2 leaves a count of 2 and showCurrent falls back to index 1. If the delete fails, the list
// is unchanged and the same message is shown again.
void TViewAlertForm::deleteCurrent()
{
    folder_.Delete(current_);
    showCurrent();
}

void TViewAlertForm::openLink(const QUrl& url)
{
    lbOpening_->setText(QStringLiteral("Opening page: ") + url.toString());
    lbOpening_->show();
    // Lets the label be painted now; it is hidden again before control returns to the event loop.
    QApplication::processEvents();
    OpenUrl(url);
    lbOpening_->hide();
}
