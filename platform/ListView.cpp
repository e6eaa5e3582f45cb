#include "platform/ListView.h"

#include "platform/HtmlEntityText.h"
#include "platform/PlainToolTip.h"

#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace vantreel {

namespace {

QColor blended(const QColor &under, const QColor &over, double share) {
    const auto mix = [share](float a, float b) { return float(a + (b - a) * share); };
    return QColor::fromRgbF(mix(under.redF(), over.redF()), mix(under.greenF(), over.greenF()),
                            mix(under.blueF(), over.blueF()));
}

} // namespace

QColor stripeColor(const QPalette &palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // A faint shade of the text over the base: a stripe on any palette.
    constexpr double textShare = 0.07;
    // The order is the preference: the theme's own AlternateBase wins if it passes both tests, and
    // the blend is a fallback. rgb() ignores alpha, so a colour differing from Base in
    // transparency alone does not count as a stripe.
    for (const QColor &candidate :
         {palette.color(QPalette::AlternateBase), blended(base, text, textShare)}) {
        if (candidate.rgb() != base.rgb() && contrastRatio(candidate, text) >= readableContrast)
            return candidate;
    }
    return base;
}

void stripeEvenRow(int index, const QPalette &palette, ItemCanvas &canvas) {
    if (index % 2 == 0) {
        canvas.brushColor = stripeColor(palette);
        canvas.fontColor = QColor(); // no colour: the text keeps its default
    }
}

void markWatchedRow(const QPalette &palette, ItemCanvas &canvas) {
    canvas.brushColor =
        blended(palette.color(QPalette::Base), palette.color(QPalette::Highlight), 0.35);
    canvas.fontColor = readableOn(palette.color(QPalette::Text), canvas.brushColor);
}

RowListModel::RowListModel(QObject *parent) : QAbstractTableModel(parent) {}

void RowListModel::setColumns(const QList<ListColumn> &columns) {
    beginResetModel();
    listColumns = columns;
    shownCells.clear();
    endResetModel();
}

void RowListModel::setRows(ListRows rows, CellConversion conversion, QList<int> columns) {
    beginResetModel();
    replaceRows(std::move(rows), std::move(conversion), std::move(columns));
    endResetModel();
}

void RowListModel::setContent(ListContent content, std::vector<RowMark> marks) {
    beginResetModel();
    if (const QByteArray encoding = QByteArray::fromStdString(content.encoding);
        encoding != decoder.encoding())
        decoder = TextDecoder(encoding);
    entitiesDecoded = content.htmlText;
    replaceRows(std::move(content.rows), std::move(content.conversion),
                QList<int>(content.convertedColumns.begin(), content.convertedColumns.end()));
    rowMarks = std::move(marks);
    endResetModel();
}

void RowListModel::replaceRows(ListRows rows, CellConversion conversion, QList<int> columns) {
    listRows = std::move(rows);
    shownRows.clear();
    toolTipColumn = -1;
    columnToolTips.clear();
    cellConversion = std::move(conversion);
    convertedColumns = cellConversion ? std::move(columns) : QList<int>();
    convertedCells.clear();
    convertFrom(0);
    shownCells.clear();
    rowMarks.clear();
    markIcons.clear();
    children.clear();
}

void RowListModel::appendRows(ListRows rows) {
    if (rows.empty())
        return;
    const int first = int(listRows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    listRows.insert(listRows.end(), std::make_move_iterator(rows.begin()),
                    std::make_move_iterator(rows.end()));
    convertFrom(size_t(first));
    endInsertRows();
}

const std::string &RowListModel::rowBytes(const ListRow &row, int column) {
    static const std::string none;
    const size_t subItem = size_t(column - 1);
    if (column > 0 && subItem >= row.subItems.size())
        return none;
    return column == 0 ? row.caption : row.subItems[subItem];
}

void RowListModel::convertFrom(size_t first) {
    if (convertedColumns.isEmpty())
        return;
    convertedCells.resize(listRows.size());
    for (size_t row = first; row < listRows.size(); ++row) {
        std::vector<std::string> &converted = convertedCells[row];
        converted.reserve(size_t(convertedColumns.size()));
        for (const int column : std::as_const(convertedColumns))
            converted.push_back(cellConversion(rowBytes(shownRow(row), column)));
    }
}

const std::string &RowListModel::cellBytes(int row, int column) const {
    const qsizetype converted = convertedColumns.indexOf(column);
    if (converted >= 0)
        return convertedCells.at(size_t(row))[size_t(converted)];
    return rowBytes(shownRow(size_t(row)), column);
}

const ListRow &RowListModel::shownRow(size_t row) const {
    return row < shownRows.size() ? shownRows[row] : listRows.at(row);
}

void RowListModel::setRowMarks(std::vector<RowMark> marks) {
    rowMarks = std::move(marks);
    markIcons.clear();
    if (!listRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void RowListModel::setPalette(const QPalette &palette) {
    listPalette = palette;
    // The selected bars depend on the palette's highlight colours, which are not part of the cache
    // key, so bars made for the old palette would otherwise be found again.
    markIcons.clear();
    if (!listRows.empty() && !rowMarks.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

RowMark RowListModel::rowMark(int row) const {
    // The sign is tested before the cast, since a negative row would become a huge size_t.
    return row >= 0 && size_t(row) < rowMarks.size() ? rowMarks[size_t(row)] : RowMark{};
}

// Builds the bar for a row's mark, or takes it from the cache. The row's background comes from the
// draw handler, so the same mark gets separate bars on a striped and a plain row.
QVariant RowListModel::markIcon(int row) const {
    const QColor colour = rowMark(row).colour;
    if (!colour.isValid())
        return {};
    const QColor brush = canvasFor(row).brushColor;
    const QColor background = brush.isValid() ? brush : listPalette.color(QPalette::Base);
    // Mark colour in the upper 32 bits, background in the lower: 0xffff0000 on 0xffffffff gives
    // 0xffff0000ffffffff. The cast must come before the shift, as rgba() is only 32 bits wide.
    const quint64 key = quint64(colour.rgba()) << 32 | background.rgba();
    auto icon = markIcons.constFind(key);
    if (icon == markIcons.cend()) {
        // A selected row is drawn on the highlight, that of an active window or not.
        const QColor selected =
            readableOn(readableOn(colour, listPalette.color(QPalette::Active, QPalette::Highlight)),
                       listPalette.color(QPalette::Inactive, QPalette::Highlight));
        QIcon bars;
        for (const auto &[mode, shown] : {std::pair{QIcon::Normal, readableOn(colour, background)},
                                          {QIcon::Selected, selected}}) {
            QPixmap bar(rowMarkSize);
            bar.fill(shown);
            bars.addPixmap(bar, mode);
        }
        icon = markIcons.insert(key, bars);
    }
    return *icon;
}

void RowListModel::setTextEncoding(const QByteArray &encoding) {
    if (encoding == decoder.encoding())
        return;
    decoder = TextDecoder(encoding);
    shownCells.clear();
    if (!listRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RowListModel::setCustomDrawItem(CustomDrawItem handler) {
    // No cached bar needs dropping here: a handler that paints other backgrounds leads markIcon to
    // other keys.
    customDrawItem = std::move(handler);
}

void RowListModel::setHtmlEntitiesDecoded(bool decoded) {
    if (decoded == entitiesDecoded)
        return;
    entitiesDecoded = decoded;
    shownCells.clear();
    if (!listRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RowListModel::setShownRows(ListRows shown) {
    shownRows = std::move(shown);
    convertedCells.clear();
    convertFrom(0);
    shownCells.clear();
    if (!listRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RowListModel::setColumnToolTips(int column, QStringList tips) {
    toolTipColumn = column;
    columnToolTips = std::move(tips);
}

void RowListModel::redrawRows() {
    if (!listRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole});
}

QString RowListModel::cellText(int row, int column) const {
    return decoder(cellBytes(row, column));
}

QString RowListModel::shownText(int row, int column) const {
    const QString text = cellText(row, column);
    return entitiesDecoded ? withHtmlEntitiesDecoded(text) : text;
}

QString RowListModel::displayText(int row, int column) const {
    // No column is wide enough for more; a long feed description would
    // otherwise be laid out whole at every repaint. The tooltip keeps it all.
    constexpr qsizetype shownLength = 400;
    QString text = shownText(row, column);
    if (text.size() > shownLength) {
        text.truncate(shownLength);
        text += QChar(0x2026);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void RowListModel::setChildRows(std::vector<ChildRows> rows, int countColumn) {
    beginResetModel();
    children = std::move(rows);
    childCountColumn = countColumn;
    shownCells.clear();
    endResetModel();
}

ChildRows RowListModel::childRows(int row) const {
    return row >= 0 && size_t(row) < children.size() ? children[size_t(row)] : ChildRows();
}

QModelIndex RowListModel::index(int row, int column, const QModelIndex &parent) const {
    if (column < 0 || column >= listColumns.size() || row < 0 || row >= rowCount(parent))
        return {};
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : 0);
}

QModelIndex RowListModel::parent(const QModelIndex &child) const {
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

QModelIndex RowListModel::sibling(int row, int column, const QModelIndex &index) const {
    return this->index(row, column, parent(index));
}

bool RowListModel::hasChildren(const QModelIndex &parent) const {
    return rowCount(parent) > 0;
}

Qt::ItemFlags RowListModel::flags(const QModelIndex &index) const {
    // A table's cells never have children; a row with rows under it does.
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (hasChildren(index))
        flags &= ~Qt::ItemNeverHasChildren;
    return flags;
}

int RowListModel::rowCount(const QModelIndex &parent) const {
    if (!parent.isValid())
        return int(listRows.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return int(childRows(parent.row()).size());
}

int RowListModel::columnCount(const QModelIndex &) const {
    return int(listColumns.size());
}

// Runs the handler on a fresh canvas at each call, so no colour carries over from another row.
// data() comes here separately for background, text colour and mark, so a handler should be quick
// and give the same answer each time.
ItemCanvas RowListModel::canvasFor(int row) const {
    ItemCanvas canvas;
    if (customDrawItem)
        customDrawItem(row, canvas);
    return canvas;
}

QVariant RowListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    if (index.internalId() != 0) {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        const QStringList texts = childRows(int(index.internalId() - 1)).value(index.row());
        const QString text = texts.value(index.column());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (role == Qt::DisplayRole && index.column() == childCountColumn &&
        !childRows(index.row()).isEmpty())
        return QString::number(childRows(index.row()).size());
    switch (role) {
    case Qt::DisplayRole: {
        // Worked out once per cell: a repaint then costs the same whatever the cells hold.
        const quint64 key = quint64(index.row()) << 32 | quint32(index.column());
        auto shown = shownCells.constFind(key);
        if (shown == shownCells.cend())
            shown = shownCells.insert(key, displayText(index.row(), index.column()));
        return *shown;
    }
    case Qt::ToolTipRole: {
        if (index.column() == toolTipColumn && index.row() < columnToolTips.size() &&
            !columnToolTips[index.row()].isEmpty())
            return columnToolTips[index.row()];
        QString text = shownText(index.row(), index.column());
        const QString mark = index.column() == 0 ? rowMark(index.row()).description : QString();
        if (!mark.isEmpty())
            text += text.isEmpty() ? mark : QLatin1Char('\n') + mark;
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::DecorationRole:
        return index.column() == 0 ? markIcon(index.row()) : QVariant();
    case Qt::AccessibleDescriptionRole: {
        const QString mark = index.column() == 0 ? rowMark(index.row()).description : QString();
        return mark.isEmpty() ? QVariant() : QVariant(mark);
    }
    case Qt::BackgroundRole: {
        const QColor brush = canvasFor(index.row()).brushColor;
        return brush.isValid() ? QVariant(brush) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor font = canvasFor(index.row()).fontColor;
        return font.isValid() ? QVariant(font) : QVariant();
    }
    case Qt::FontRole: {
        if (!canvasFor(index.row()).bold)
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= listColumns.size())
        return {};
    return listColumns[section].caption;
}

TListView::TListView(QWidget *parent) : QTreeView(parent) {
    setModel(&rowModel);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view measure one row for all of them. This holds because data() leaves no line
    // breaks in the shown text.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No blank band right of the columns, however wide the window.
    header()->setStretchLastSection(true);
    rowModel.setPalette(palette());
}

// The model comes first, since a width can only be set for a column the header already knows.
// Widths the user has dragged are replaced by the starting ones.
void TListView::setColumns(const QList<ListColumn> &columns) {
    rowModel.setColumns(columns);
    for (int column = 0; column < columns.size(); ++column)
        setColumnWidth(column, columns[column].width);
    widenColumnsToFit();
}

int TListView::shownWidth(int column, const QString &text) const {
    // What the item delegate asks of the style for a cell of this text, and
    // of a row mark in the first column.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    // Room for a mark is reserved whether or not a row has one, so marks set later do not cut the
    // text short.
    if (column == 0) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = rowMarkSize;
    }
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
}

void TListView::widenColumnsToFit() {
    const QList<ListColumn> &columns = rowModel.columns();
    for (int column = 0; column < columns.size(); ++column) {
        // The first column's texts stand beside the branch marks, where rows expand.
        const int indent = column == 0 && rootIsDecorated() ? indentation() : 0;
        const int needed = std::max(header()->sectionSizeHint(column),
                                    columns[column].widest.isEmpty()
                                        ? 0
                                        : shownWidth(column, columns[column].widest) + indent);
        if (columnWidth(column) < needed)
            setColumnWidth(column, needed);
    }
}

void TListView::changeEvent(QEvent *event) {
    // The base class goes first, so that the header and view have taken up the new font or style
    // before they are measured.
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        widenColumnsToFit();
    if (event->type() == QEvent::PaletteChange)
        rowModel.setPalette(palette());
}

void TListView::setRows(ListRows rows, CellConversion conversion, QList<int> columns) {
    rowModel.setRows(std::move(rows), std::move(conversion), std::move(columns));
    setRootIsDecorated(false);
    setItemsExpandable(false);
}

void TListView::setContent(ListContent content, std::vector<RowMark> marks) {
    rowModel.setContent(std::move(content), std::move(marks));
    setRootIsDecorated(false);
    setItemsExpandable(false);
}

void TListView::appendRows(ListRows rows) {
    rowModel.appendRows(std::move(rows));
}

void TListView::clearRows() {
    // The defaults also drop the conversion and the marks; the columns, encoding and draw handler
    // stay.
    rowModel.setRows({});
}

void TListView::setRowMarks(std::vector<RowMark> marks) {
    rowModel.setRowMarks(std::move(marks));
}

void TListView::setTextEncoding(const QByteArray &encoding) {
    rowModel.setTextEncoding(encoding);
}

void TListView::setCustomDrawItem(CustomDrawItem handler) {
    rowModel.setCustomDrawItem(std::move(handler));
}

void TListView::setHtmlEntitiesDecoded(bool decoded) {
    rowModel.setHtmlEntitiesDecoded(decoded);
}

int TListView::selectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() || selected.first().parent().isValid() ? -1 : selected.first().row();
}

std::optional<std::pair<int, int>> TListView::selectedChild() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty() || !selected.first().parent().isValid())
        return std::nullopt;
    return std::pair(selected.first().parent().row(), selected.first().row());
}

void TListView::setChildRows(std::vector<ChildRows> children, int countColumn) {
    const bool any = std::any_of(children.begin(), children.end(),
                                 [](const ChildRows &rows) { return !rows.isEmpty(); });
    rowModel.setChildRows(std::move(children), countColumn);
    setRootIsDecorated(any);
    setItemsExpandable(any);
    // The first column makes room for the branch marks beside its texts.
    if (any) {
        setColumnWidth(0, std::max(columnWidth(0), sizeHintForColumn(0)));
        widenColumnsToFit();
    }
}

void TListView::selectRow(int index) {
    // Changes the selection but not the current index, from which the arrow keys move on.
    selectionModel()->select(rowModel.index(index, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TListView::mouseDoubleClickEvent(QMouseEvent *event) {
    // The base class handles the click before the signal goes out. dblClick carries no row, so a
    // receiver asks selectedIndex() and must expect -1.
    QTreeView::mouseDoubleClickEvent(event);
    emit dblClick();
}

void TListView::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && selectionModel()->hasSelection()) {
        emit dblClick();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool TListView::viewportEvent(QEvent *event) {
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    showPlainToolTip(help->globalPos(), rowModel.data(index, Qt::ToolTipRole).toString(),
                     viewport(), visualRect(index));
    return true;
}

} // namespace vantreel
