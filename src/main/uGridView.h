#pragma once

#include "main/uCatalogueGrid.h"
#include "qelutils/uMarkupDelegate.h"

#include <QAbstractTableModel>

// The catalogue grid as a table model: row 0 of the grid is the header,
// every cell is asked of tCatalogueGrid when the view needs it.
class tCatalogueModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The data role that tells the delegate to draw a line under the row.
    static constexpr int LineBelowRole = Qt::UserRole + 1;

    explicit tCatalogueModel(tCatalogueGrid& grid, QObject* parent = nullptr);

    // Lists the view's wheels anew.
    void Rebuild(const tGridView& view);
    // Cells changed without a new layout (a repaint).
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    tCatalogueGrid& grid_;
};

// Draws the small cell markup (<b>, </b>, <font color="...">, </font>) and
// the gray lines between groups of rows.
class tCatalogueDelegate : public tMarkupDelegate
{
    Q_OBJECT

public:
    using tMarkupDelegate::tMarkupDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
