/*
 * Builds the announcement dialog for one message and records what the user chose. Show Now accepts
 * the dialog and sets a flag, while Show Later rejects it. The check box is independent of both
 * buttons, so a caller has to read ShowNow() and DontShowAgain() separately. Nothing is marked as
 * read here; the dialog only reports the answers.
 */
#include "online/fmMessage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tmessageform::Tmessageform(const QString& title, tImportance importance, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("messageform"));
    setWindowTitle(QStringLiteral("NEW MESSAGE FROM ZENTAVO"));
    auto* layout = new QVBoxLayout(this);
    auto* lbSubject = new QLabel(title, this);
    lbSubject->setObjectName(QStringLiteral("lbSubject"));
    lbSubject->setWordWrap(true);
    lbSubject->setAlignment(Qt::AlignCenter);
    QFont subjectFont = lbSubject->font();
    subjectFont.setBold(true);
    // Relative to the dialog's own font: a 9 point default gives a 13 point subject.
    subjectFont.setPointSize(subjectFont.pointSize() + 4);
    lbSubject->setFont(subjectFont);
    layout->addWidget(lbSubject);

    // Text, size, weight, slant and colour all come from this one lookup, so the look of a
    // priority is decided there and not in the dialog. Unlike the subject's size, the point size
    // is absolute.
    const tPriorityLine line = PriorityLine(importance);
    auto* lbPriority = new QLabel(line.text, this);
    lbPriority->setObjectName(QStringLiteral("lbPriority"));
    lbPriority->setAlignment(Qt::AlignCenter);
    QFont priorityFont = lbPriority->font();
    priorityFont.setPointSize(line.pointSize);
    priorityFont.setBold(line.bold);
    priorityFont.setItalic(line.italic);
    lbPriority->setFont(priorityFont);
    lbPriority->setStyleSheet(QStringLiteral("color: %1;").arg(line.colour));
    layout->addWidget(lbPriority);
    layout->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    auto* btnShowNow = new QPushButton(QStringLiteral("Show Now"), this);
    btnShowNow->setObjectName(QStringLiteral("btnShowNow"));
    btnShowNow->setToolTip(
        QStringLiteral("Click here to see this message now. It will be marked READ so it won't show again."));
    // Enter triggers Show Now unless another button has the focus.
    btnShowNow->setDefault(true);
    auto* btnShowLater = new QPushButton(QStringLiteral("Show Later"), this);
    btnShowLater->setObjectName(QStringLiteral("btnShowLater"));
    btnShowLater->setToolTip(QStringLiteral(
        "Click to leave this message marked NOT READ so it will show the next time you open this program."));
    buttons->addStretch();
    buttons->addWidget(btnShowNow);
    buttons->addWidget(btnShowLater);
    buttons->addStretch();
    layout->addLayout(buttons);

    cbxDontShow_ = new QCheckBox(QStringLiteral("Don't show this message again."), this);
    cbxDontShow_->setObjectName(QStringLiteral("cbxDontShow"));
    cbxDontShow_->setToolTip(
        QStringLiteral("Click to mark this message READ so it will not be shown again.\r\n"
                       "You can click Help then Browse Past Messages to get back to it."));
    layout->addWidget(cbxDontShow_, 0, Qt::AlignCenter);
    setMinimumWidth(420);

    connect(btnShowNow, &QPushButton::clicked, this, [this] {
        // Set before accept(), which ends the dialog, so the flag is already right when the caller
        // continues.
        showNow_ = true;
        accept();
    });
    // Leaves showNow_ false, the same outcome as pressing Escape or closing the window.
    connect(btnShowLater, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tmessageform::DontShowAgain() const
{
    // Reads the live check box, a child of the dialog, so ask while the dialog object still
    // exists; having been closed does not matter. The box counts whichever button was pressed.
    return cbxDontShow_->isChecked();
}
