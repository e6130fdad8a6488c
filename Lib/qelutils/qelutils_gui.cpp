#include "qelutils/qelutils_gui.h"

#include <QWidget>

void CentreHorizontally(QWidget* control)
{
    const QWidget* parent = control ? control->parentWidget() : nullptr;
    if (parent)
        control->move((parent->width() - control->width()) / 2, control->y());
}
