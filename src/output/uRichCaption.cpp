/*
 * Pairs a textless button with a rich-text label that acts as its caption. The label passes left
 * clicks on to the button and, as an event filter on it, follows its enabled state.
 */
#include "output/uRichCaption.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

namespace {

class tCaptionLabel : public QLabel
{
public:
    tCaptionLabel(const QString& caption, QAbstractButton* button) : QLabel(caption), button_(button)
    {
        setTextFormat(Qt::RichText);
        button->installEventFilter(this);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release outside the label does nothing, so a press can be cancelled by dragging away.
        if (event->button() == Qt::LeftButton && button_->isEnabled() && rect().contains(event->pos()))
            button_->click();
        QLabel::mouseReleaseEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only later changes arrive here; WithRichCaption copies the initial state itself.
        if (watched == button_ && event->type() == QEvent::EnabledChange)
            setEnabled(button_->isEnabled());
        return QLabel::eventFilter(watched, event);
    }

private:
    QAbstractButton* button_;
};

QString labelName(const QString& buttonName)
{
    // "cbxSplash" gives "lbSplash"; a name with neither prefix just gets "lb" in front. The button
    // therefore needs its object name before WithRichCaption is called.
    static const QRegularExpression prefix(QStringLiteral("^(cbx|rb)"));
    QString name = buttonName;
    name.replace(prefix, QString());
    return QStringLiteral("lb") + name;
}

} // namespace

QWidget* WithRichCaption(QAbstractButton* button, const QString& caption, const QString& hint)
{
    // The row has no parent yet, so the caller must place it; adding the button and label to its
    // layout makes the row their parent.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new tCaptionLabel(caption, button);
    label->setObjectName(labelName(button->objectName()));
    button->setText(QString());
    button->setToolTip(hint);
    label->setToolTip(hint);
    label->setEnabled(button->isEnabled());
    layout->addWidget(button, 0, Qt::AlignVCenter);
    layout->addWidget(label, 1);
    return row;
}

QString BracketsBoldNavy(const QString& caption)
{
    QString text = caption;
    text.replace(u'[', QStringLiteral("<b><font color=\"navy\">"));
    text.replace(u']', QStringLiteral("</font></b>"));
    return text;
}
