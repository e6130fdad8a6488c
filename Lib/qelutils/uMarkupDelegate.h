#pragma once

#include <QString>
#include <QStyledItemDelegate>

// The small cell markup of the grids as HTML: <b>, </b> (any case) and
// <font color="clname"> with the colour names of the old grids.
QString MarkupToHtml(const QString& markup);

// Draws a cell's markup text (Qt::DisplayRole) in the cell's font and alignment.
class tMarkupDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
