/*
 * Takes over the tooltips of the whole application through an event filter on qApp, installed for
 * the lifetime of the object. Apply sets the wake-up pause through a proxy style, and font,
 * colours and width through a style sheet; the duration is kept in hints_ and read when a hint is
 * shown. While hints are switched off the filter swallows the tooltip events.
 */
#include "main/uHintStyle.h"

#include "main/uMainState.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QToolTip>

namespace {

class tHintTiming : public QProxyStyle
{
public:
    explicit tHintTiming(int pause) : pause_(pause) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return pause_;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int pause_;
};

int hintWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() / 5 : 300;
}

} // namespace

tHintStyle::tHintStyle(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

tHintStyle::~tHintStyle()
{
    qApp->removeEventFilter(this);
}

void tHintStyle::Apply(const tHintSettings& hints)
{
    hints_ = hints;
    // The application takes ownership of the style and deletes the one it replaces.
    QApplication::setStyle(new tHintTiming(hints.pause));
    qApp->setStyleSheet(HintStyleSheet(hints, hintWidth()));
}

bool tHintStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    if (!enabled_)
        return true;
    return showHint(watched, event);
}

// Shows the hint of a widget or of an item view's cell for the set duration.
bool tHintStyle::showHint(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr)
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QString text = widget->toolTip();
    QRect area;
    // An item view gets its tooltip events at the viewport, hence the look at the parent. Headers
    // come first because QHeaderView is itself a QAbstractItemView and would otherwise be asked
    // for cells.
    if (auto* header = qobject_cast<QHeaderView*>(widget->parentWidget());
        header != nullptr && header->viewport() == widget) {
        const int section = header->logicalIndexAt(help->pos());
        text = header->model() != nullptr
                   ? header->model()->headerData(section, header->orientation(), Qt::ToolTipRole).toString()
                   : QString();
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
               view != nullptr && view->viewport() == widget) {
        const QModelIndex index = view->indexAt(help->pos());
        text = index.data(Qt::ToolTipRole).toString();
        // The hint goes away when the mouse leaves this cell.
        area = view->visualRect(index);
    }
    // Without a text the event goes on to the widget's own handling.
    if (text.isEmpty())
        return false;
    QToolTip::showText(help->globalPos(), HintRichText(text), widget, area, hints_.duration);
    return true;
}
