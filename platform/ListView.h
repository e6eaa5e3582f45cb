#pragma once

#include "common/ListContent.h"
#include "common/ListRow.h"
#include "platform/Contrast.h"
#include "platform/TextCodec.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPalette>
#include <QSize>
#include <QTreeView>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantreel {

// The background of the lists' striped rows, taken from the palette so that
// text stays readable in light and dark themes alike: AlternateBase where it
// stands apart from Base and keeps the text at 4.5:1, else Base with a little
// of Text blended in, else Base itself.
[[nodiscard]] QColor stripeColor(const QPalette &palette);

// The colours a row is drawn with; an invalid colour leaves the list's own. A bold row is
// drawn in the bold form of the list's font.
struct ItemCanvas {
    QColor brushColor;
    QColor fontColor;
    bool bold = false;
};

// The striping of the lists: an even row on the palette's stripe with the text in its
// default colour, an odd row left alone.
void stripeEvenRow(int index, const QPalette &palette, ItemCanvas &canvas);

// A row that holds a watched word: on the palette's highlight blended into its base, with
// its text moved to stay readable on that (readableContrast), in light and dark themes.
void markWatchedRow(const QPalette &palette, ItemCanvas &canvas);

// Called before a row is drawn, with the row's index; it may set colours.
using CustomDrawItem = std::function<void(int index, ItemCanvas &canvas)>;

// A coloured mark at the start of a row's first column, and the words that
// its tooltip and a screen reader give for it. An invalid colour draws none;
// a valid one is drawn readable on its row's background (readableOn).
struct RowMark {
    QColor colour;
    QString description;
};

// The mark is a bar this size: narrow, so that a column sized for its text
// (the panel's dates) still shows the text whole beside it.
inline constexpr QSize rowMarkSize{4, 10};

// A column of a report list: its caption, its starting width in pixels and
// the widest text it must show whole (a date, say). The column is never
// narrower than its caption or that text in the list's font.
struct ListColumn {
    QString caption;
    int width;
    QString widest = {};
};

// The rows shown under a row while it is expanded: a text a column, as shown.
using ChildRows = QList<QStringList>;

// The rows of a report list as a table model: column 0 is the caption, column
// c the sub-item c - 1 (empty where a row has fewer). Cells show their bytes
// (through the list's conversion, in the columns it is set for) decoded by
// the list's encoding, line breaks as blanks, and, where the list is told so,
// HTML's entities decoded; the tooltip holds the whole text. The conversion
// runs once per cell, when the rows are set or appended.
// A row may carry a mark, shown in column 0 and named in its tooltip and
// accessible description.
class RowListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowListModel(QObject *parent = nullptr);

    void setColumns(const QList<ListColumn> &columns);
    [[nodiscard]] const QList<ListColumn> &columns() const { return listColumns; }

    [[nodiscard]] const ListRows &rows() const { return listRows; }
    // Replaces the rows. The cells of the columns given are shown through the
    // conversion; by default none is, so rows set without one show their bytes
    // as they are whatever the rows before them used.
    void setRows(ListRows rows, CellConversion conversion = {}, QList<int> columns = {});
    // Replaces the rows and the way they read by the content's, with a mark for each row
    // from the first on (none: no marks), at once.
    void setContent(ListContent content, std::vector<RowMark> marks = {});
    // Appends rows, shown as the rows already there.
    void appendRows(ListRows rows);
    // Display only: the rows at the same positions show these texts instead (times in
    // another zone, say), while rows() keeps the list's own. Rows past their end show
    // their own; setRows drops them.
    void setShownRows(ListRows shown);
    // Display only: the tooltips of one column's cells, one per row from the first on, in
    // place of the cells' own texts (the text a shown row replaced, say); an empty one
    // leaves the cell's own. setRows drops them.
    void setColumnToolTips(int column, QStringList tips);
    // Tells the views that the rows' colours or fonts changed (the custom-draw handler
    // would now give others).
    void redrawRows();

    // One mark per row from the first on; rows past the end have none. New
    // rows (setRows) come without marks.
    void setRowMarks(std::vector<RowMark> marks);
    [[nodiscard]] RowMark rowMark(int row) const;

    // The rows under each row from the first on (rows past the end have none), and the
    // column in which a row with rows under it shows how many (-1: none). setRows drops
    // them.
    void setChildRows(std::vector<ChildRows> children, int countColumn = -1);
    [[nodiscard]] ChildRows childRows(int row) const;

    void setTextEncoding(const QByteArray &encoding);
    [[nodiscard]] const QByteArray &textEncoding() const { return decoder.encoding(); }
    void setCustomDrawItem(CustomDrawItem handler);
    void setHtmlEntitiesDecoded(bool decoded);
    [[nodiscard]] bool htmlEntitiesDecoded() const { return entitiesDecoded; }
    // The list's colours, against which the marks are made readable.
    void setPalette(const QPalette &palette);

    // The text of one cell as shown (see setShownRows), its bytes decoded by the list's
    // encoding.
    [[nodiscard]] QString cellText(int row, int column) const;
    // The text of one cell as the list shows it (before line breaks become blanks).
    [[nodiscard]] QString shownText(int row, int column) const;

    using QObject::parent;
    [[nodiscard]] QModelIndex index(int row, int column,
                                    const QModelIndex &parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    [[nodiscard]] bool hasChildren(const QModelIndex &parent = {}) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    [[nodiscard]] ItemCanvas canvasFor(int row) const;
    [[nodiscard]] QVariant markIcon(int row) const;
    // The bytes of a row's cell as it holds them; empty past its sub-items.
    [[nodiscard]] static const std::string &rowBytes(const ListRow &row, int column);
    // Converts the cells of the converted columns from this row on.
    void convertFrom(size_t first);
    // setRows without telling the views.
    void replaceRows(ListRows rows, CellConversion conversion, QList<int> columns);
    // The row whose texts show at this position (see setShownRows).
    [[nodiscard]] const ListRow &shownRow(size_t row) const;
    // The bytes a cell shows before decoding: converted where its column is.
    [[nodiscard]] const std::string &cellBytes(int row, int column) const;
    // A cell's text as drawn: shortened, line breaks as blanks.
    [[nodiscard]] QString displayText(int row, int column) const;

    QList<ListColumn> listColumns;
    ListRows listRows;
    ListRows shownRows;
    int toolTipColumn = -1;
    QStringList columnToolTips;
    std::vector<RowMark> rowMarks;
    // Each row's rows under it; a child's index holds its row's position plus one.
    std::vector<ChildRows> children;
    int childCountColumn = -1;
    QPalette listPalette;
    // The bars of a mark, for a row and a selected row, by the mark's colour
    // and the row's background; made when first drawn.
    mutable QHash<quint64, QIcon> markIcons;
    mutable TextDecoder decoder;
    CustomDrawItem customDrawItem;
    CellConversion cellConversion;
    QList<int> convertedColumns;
    // Each row's converted cells, in the order of convertedColumns, made as the
    // rows are set, so the conversion runs once per cell.
    std::vector<std::vector<std::string>> convertedCells;
    // The text drawn in a cell (row in the high half, column in the low),
    // made when the cell is first drawn and kept until the rows or the way
    // they show change.
    mutable QHash<quint64, QString> shownCells;
    bool entitiesDecoded = false;
};

// A report-style list view: one selected row at a time, whole rows selected,
// striping and colours left to a custom-draw handler; the last column takes
// the rest of the width.
class TListView : public QTreeView {
    Q_OBJECT
public:
    explicit TListView(QWidget *parent = nullptr);

    void setColumns(const QList<ListColumn> &columns);
    [[nodiscard]] const ListRows &rows() const { return rowModel.rows(); }
    // See RowListModel::setRows.
    void setRows(ListRows rows, CellConversion conversion = {}, QList<int> columns = {});
    // What the list shows, in one call: see RowListModel::setContent.
    void setContent(ListContent content, std::vector<RowMark> marks = {});
    void appendRows(ListRows rows);
    // See RowListModel::setShownRows.
    void setShownRows(ListRows shown) { rowModel.setShownRows(std::move(shown)); }
    // See RowListModel::setColumnToolTips and redrawRows.
    void setColumnToolTips(int column, QStringList tips) {
        rowModel.setColumnToolTips(column, std::move(tips));
    }
    void redrawRows() { rowModel.redrawRows(); }
    void clearRows();
    [[nodiscard]] int rowCount() const { return rowModel.rowCount(); }
    // See RowListModel::setRowMarks.
    void setRowMarks(std::vector<RowMark> marks);
    [[nodiscard]] RowMark rowMark(int row) const { return rowModel.rowMark(row); }
    // See RowListModel::setChildRows; rows with rows under them expand.
    void setChildRows(std::vector<ChildRows> children, int countColumn = -1);

    // How the rows' bytes are shown; see TextDecoder.
    void setTextEncoding(const QByteArray &encoding);
    // The encoding in use (after TextDecoder's fallback).
    [[nodiscard]] const QByteArray &textEncoding() const { return rowModel.textEncoding(); }
    void setCustomDrawItem(CustomDrawItem handler);
    // Display only: whether cells show HTML's entities decoded ("&nbsp;" as a
    // blank, "&amp;" as "&"), as a web page's cells mean them. Rows keep their texts.
    void setHtmlEntitiesDecoded(bool decoded);
    [[nodiscard]] bool htmlEntitiesDecoded() const { return rowModel.htmlEntitiesDecoded(); }

    // The selected row, or -1 (also while a row under one is selected).
    [[nodiscard]] int selectedIndex() const;
    // The selected row under a row: the row's position and its own under it; nothing
    // while none is selected.
    [[nodiscard]] std::optional<std::pair<int, int>> selectedChild() const;
    // Selects the row alone, without scrolling the list.
    void selectRow(int index);

    [[nodiscard]] const RowListModel &model() const { return rowModel; }

signals:
    // A double click anywhere in the list, on a row or not, or Enter on a row (or a row
    // under one):
    // the keyboard's way to the same command.
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    // A cell's tooltip shows its text word for word (showPlainToolTip).
    bool viewportEvent(QEvent *event) override;

private:
    // Widens each column that is narrower than its caption or its widest text.
    void widenColumnsToFit();
    [[nodiscard]] int shownWidth(int column, const QString &text) const;

    RowListModel rowModel;
};

} // namespace vantreel
