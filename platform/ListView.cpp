#include "platform/ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>

namespace vantreel {

RowListModel::RowListModel(QObject *parent) : QAbstractTableModel(parent) {}

void RowListModel::setColumns(const QList<ListColumn> &columns) {
    beginResetModel();
    listColumns = columns;
    endResetModel();
}

void RowListModel::setRows(ListRows rows, CellConversion conversion, QList<int> columns) {
    beginResetModel();
    listRows = std::move(rows);
    cellConversion = std::move(conversion);
    convertedColumns = cellConversion ? std::move(columns) : QList<int>();
    rowMarks.clear();
    markIcons.clear();
    endResetModel();
}

void RowListModel::appendRows(ListRows rows) {
    if (rows.empty())
        return;
    const int first = int(listRows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    listRows.insert(listRows.end(), std::make_move_iterator(rows.begin()),
                    std::make_move_iterator(rows.end()));
    endInsertRows();
}

void RowListModel::setRowMarks(std::vector<RowMark> marks) {
    rowMarks = std::move(marks);
    markIcons.clear();
    for (const RowMark &mark : rowMarks) {
        if (!mark.colour.isValid() || markIcons.contains(mark.colour.rgba()))
            continue;
        QPixmap bar(rowMarkSize);
        bar.fill(mark.colour);
        markIcons.insert(mark.colour.rgba(), QIcon(bar));
    }
    if (!listRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

RowMark RowListModel::rowMark(int row) const {
    return row >= 0 && size_t(row) < rowMarks.size() ? rowMarks[size_t(row)] : RowMark{};
}

void RowListModel::setTextEncoding(const QByteArray &encoding) {
    if (encoding == decoder.encoding())
        return;
    decoder = TextDecoder(encoding);
    if (!listRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RowListModel::setCustomDrawItem(CustomDrawItem handler) {
    customDrawItem = std::move(handler);
}

QString RowListModel::cellText(int row, int column) const {
    const ListRow &listRow = listRows.at(size_t(row));
    const size_t subItem = size_t(column - 1);
    if (column > 0 && subItem >= listRow.subItems.size())
        return {};
    const std::string &bytes = column == 0 ? listRow.caption : listRow.subItems[subItem];
    if (convertedColumns.contains(column))
        return decoder(cellConversion(bytes));
    return decoder(bytes);
}

int RowListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(listRows.size());
}

int RowListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(listColumns.size());
}

ItemCanvas RowListModel::canvasFor(int row) const {
    ItemCanvas canvas;
    if (customDrawItem)
        customDrawItem(row, canvas);
    return canvas;
}

QVariant RowListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // No column is wide enough for more; a long feed description would
        // otherwise be laid out whole at every repaint. The tooltip keeps it all.
        constexpr qsizetype shownLength = 400;
        QString text = cellText(index.row(), index.column());
        if (text.size() > shownLength) {
            text.truncate(shownLength);
            text += QChar(0x2026);
        }
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
    case Qt::ToolTipRole: {
        QString text = cellText(index.row(), index.column());
        const QString mark = index.column() == 0 ? rowMark(index.row()).description : QString();
        if (!mark.isEmpty())
            text += text.isEmpty() ? mark : QLatin1Char('\n') + mark;
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::DecorationRole: {
        const QColor colour = index.column() == 0 ? rowMark(index.row()).colour : QColor();
        return colour.isValid() ? QVariant(markIcons.value(colour.rgba())) : QVariant();
    }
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
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
}

void TListView::setColumns(const QList<ListColumn> &columns) {
    rowModel.setColumns(columns);
    for (int column = 0; column < columns.size(); ++column)
        setColumnWidth(column, columns[column].width);
}

void TListView::setRows(ListRows rows, CellConversion conversion, QList<int> columns) {
    rowModel.setRows(std::move(rows), std::move(conversion), std::move(columns));
}

void TListView::appendRows(ListRows rows) {
    rowModel.appendRows(std::move(rows));
}

void TListView::clearRows() {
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

int TListView::selectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListView::selectRow(int index) {
    selectionModel()->select(rowModel.index(index, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TListView::mouseDoubleClickEvent(QMouseEvent *event) {
    QTreeView::mouseDoubleClickEvent(event);
    emit dblClick();
}

void TListView::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && selectedIndex() >= 0) {
        emit dblClick();
        return;
    }
    QTreeView::keyPressEvent(event);
}

} // namespace vantreel
