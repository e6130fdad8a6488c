/*
 * Places a widget horizontally within its parent and builds push buttons, which the given parent
 * then owns.
 */
#include "qelutils/qelutils_gui.h"

#include <QPushButton>
#include <QWidget>

void CentreHorizontally(QWidget* control)
{
    const QWidget* parent = control ? control->parentWidget() : nullptr;
    // Without a parent nothing moves; widths of 200 and 50 give x = 75.
    if (parent)
        control->move((parent->width() - control->width()) / 2, control->y());
}

QPushButton* NamedButton(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}
