#pragma once

#include "common/ListRow.h"
#include "platform/TextCodec.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTreeView>
#include <functional>
#include <string>
#include <string_view>

namespace vantreel {

// The stripe colour of the program's lists (red 255, green 251, blue 240).
inline const QColor clCream{255, 251, 240};

// The colours a row is drawn with; an invalid colour leaves the list's own.
struct ItemCanvas {
    QColor brushColor;
    QColor fontColor;
};

// Called before a row is drawn, with the row's index; it may set colours.
using CustomDrawItem = std::function<void(int index, ItemCanvas &canvas)>;

// A column of a report list: its caption and starting width in pixels.
struct ListColumn {
    QString caption;
    int width;
};

// How the bytes of a cell are turned into the bytes shown, before decoding.
using CellConversion = std::function<std::string(std::string_view)>;

// The rows of a report list as a table model: column 0 is the caption, column
// c the sub-item c - 1 (empty where a row has fewer). Cells show their bytes
// (through the list's conversion, in the columns it is set for) decoded by
// the list's encoding, line breaks as blanks; the tooltip holds the whole text.
class RowListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowListModel(QObject *parent = nullptr);

    void setColumns(const QList<ListColumn> &columns);
    [[nodiscard]] const QList<ListColumn> &columns() const { return listColumns; }

    [[nodiscard]] const ListRows &rows() const { return listRows; }
    void setRows(ListRows rows);
    void appendRows(ListRows rows);

    void setTextEncoding(const QByteArray &encoding);
    [[nodiscard]] const QByteArray &textEncoding() const { return decoder.encoding(); }
    void setCustomDrawItem(CustomDrawItem handler);
    // The conversion the cells of these columns are shown through; an empty
    // conversion shows every cell's bytes as they are.
    void setCellConversion(CellConversion conversion, QList<int> columns);

    // The text of one cell as the list shows it (before line breaks become blanks).
    [[nodiscard]] QString cellText(int row, int column) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    [[nodiscard]] ItemCanvas canvasFor(int row) const;

    QList<ListColumn> listColumns;
    ListRows listRows;
    mutable TextDecoder decoder;
    CustomDrawItem customDrawItem;
    CellConversion cellConversion;
    QList<int> convertedColumns;
};

// A report-style list view: one selected row at a time, whole rows selected,
// striping and colours left to a custom-draw handler.
class TListView : public QTreeView {
    Q_OBJECT
public:
    explicit TListView(QWidget *parent = nullptr);

    void setColumns(const QList<ListColumn> &columns);
    [[nodiscard]] const ListRows &rows() const { return rowModel.rows(); }
    void setRows(ListRows rows);
    void appendRows(ListRows rows);
    void clearRows();
    [[nodiscard]] int rowCount() const { return rowModel.rowCount(); }

    // How the rows' bytes are shown; see TextDecoder.
    void setTextEncoding(const QByteArray &encoding);
    // The encoding in use (after TextDecoder's fallback).
    [[nodiscard]] const QByteArray &textEncoding() const { return rowModel.textEncoding(); }
    void setCustomDrawItem(CustomDrawItem handler);
    // See RowListModel::setCellConversion.
    void setCellConversion(CellConversion conversion, QList<int> columns);

    // The selected row, or -1.
    [[nodiscard]] int selectedIndex() const;
    // Selects the row alone, without scrolling the list.
    void selectRow(int index);

    [[nodiscard]] const RowListModel &model() const { return rowModel; }

signals:
    // A double click anywhere in the list, on a row or not, or Enter on a row:
    // the keyboard's way to the same command.
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    RowListModel rowModel;
};

} // namespace vantreel
