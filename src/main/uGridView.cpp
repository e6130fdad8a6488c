/*
 * Puts a grid whose row 0 holds the column headings behind Qt's model interface, and draws the
 * separators between its rows. The model copies no cells: the grid is a reference that must
 * outlive it, and the view's queries go straight to it. Model row n is grid row n + 1, a shift
 * that data and rowCount both apply, while headerData reads grid row 0. The delegate learns
 * through LineBelowRole where a separator belongs.
 */
#include "main/uGridView.h"

#include <QApplication>
#include <QColor>
#include <QPainter>

tCatalogueModel::tCatalogueModel(tCatalogueGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid)
{}

void tCatalogueModel::Rebuild(const tGridView& view)
{
    // The grid is rebuilt between the two reset calls, so the view drops its old indexes and asks
    // for the new row and column counts.
    beginResetModel();
    grid_.Build(view);
    endResetModel();
}

void tCatalogueModel::Refresh()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int tCatalogueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.RowCount() - 1;
}

int tCatalogueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.ColumnCount();
}

QVariant tCatalogueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return grid_.Text(row, column);
    case Qt::ToolTipRole:
        return grid_.Hint(row, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(grid_.Alignment(column));
    case Qt::BackgroundRole: {
        const quint32 colour = grid_.Background(row, column);
        // A cell without a colour of its own takes the button colour of the current palette.
        if (colour == kNoColour)
            return QApplication::palette().button();
        return QColor(QRgb(colour));
    }
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case LineBelowRole:
        return grid_.LineBelow(row);
    default:
        return {};
    }
}

QVariant tCatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return grid_.Text(0, section);
    if (role == Qt::ToolTipRole)
        return grid_.Hint(0, section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void tCatalogueDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    // The cell is painted first so that its background cannot cover the line.
    tMarkupDelegate::paint(painter, option, index);
    if (index.data(tCatalogueModel::LineBelowRole).toBool()) {
        painter->save();
        painter->setPen(QColor(Qt::gray));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
}
