/*
 * Paints and measures item view cells whose text carries simple markup, by laying them out as HTML
 * in a QTextDocument. Both paint and sizeHint hand text without a '<' to the base delegate;
 * otherwise they fill a style option from the index and share one layout helper, so both work with
 * the same font and margin. Painting lets the style draw the cell without its text and then draws
 * the document on top.
 */
#include "qelutils/uMarkupDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

QString MarkupToHtml(const QString& markup)
{
    // The captured name keeps its case: color="clRed" becomes color="Red".
    static const QRegularExpression colourName(QStringLiteral("color=\"cl([a-z]+)\""),
                                               QRegularExpression::CaseInsensitiveOption);
    QString html = markup;
    html.replace(colourName, QStringLiteral("color=\"\\1\""));
    return html;
}

namespace {

void layOut(QTextDocument& document, const QStyleOptionViewItem& option, const QString& markup)
{
    document.setDefaultFont(option.font);
    // A QTextDocument has a margin by default; without it the document's size is that of the text
    // alone, which the alignment in paint relies on.
    document.setDocumentMargin(0);
    document.setHtml(MarkupToHtml(markup));
}

} // namespace

void tMarkupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.contains(QLatin1Char('<'))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // With the text emptied, drawControl paints only the rest of the cell; otherwise the raw tags
    // would show under the document.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    // On a selected row the text takes the highlight colour, not the cell's black.
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    // A font colour in the markup would override the palette, so the black tag is dropped on
    // selected rows while other colours stay. The pattern has the cl prefix, so it must run before
    // MarkupToHtml strips that.
    static const QRegularExpression black(QStringLiteral("<font color=\"clblack\">"),
                                          QRegularExpression::CaseInsensitiveOption);
    QTextDocument document;
    layOut(document, opt, selected ? QString(text).remove(black) : text);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    const QSizeF size = document.size();
    qreal left = area.left();
    if (opt.displayAlignment & Qt::AlignRight)
        left = area.right() - size.width();
    else if (opt.displayAlignment & Qt::AlignHCenter)
        left = area.left() + (area.width() - size.width()) / 2;
    // The shift must not leak into later drawing with this painter. A document 14 high in an area
    // 20 high starts 3 lower.
    painter->save();
    painter->translate(left, area.top() + (area.height() - size.height()) / 2);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, selected ? opt.palette.color(QPalette::HighlightedText)
                                                      : opt.palette.color(QPalette::Text));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize tMarkupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.contains(QLatin1Char('<')))
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QTextDocument document;
    layOut(document, opt, text);
    // The base hint measures the raw text, tags included, so only its height is used, as a lower
    // limit.
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    return {int(document.idealWidth()) + 8, std::max(base.height(), int(document.size().height()) + 2)};
}
