/*
 * A table view over a QStandardItemModel with one column per TGridColumn, whose column 0 holds
 * 1-based row numbers. A second view of the same model and selection is laid over the left edge
 * and shows only column 0, so that column stays put when the grid scrolls sideways. Cells are made
 * through NewItem, so each one takes its column's editable flag. SetScale sizes both views from
 * the design widths and row height, and UpdateFrozenGeometry keeps the overlay on the left edge
 * after each scale or resize. Tab and Shift+Tab move from cell to cell until a move would wrap
 * past an end, and then focus leaves the grid; Ctrl+Tab always leaves.
 */
#include "layer_grid.h"

#include "design_units.h"
#include "grid_delegate.h"
#include "grid_style.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>

#include <utility>

namespace {

// Row height in design units; SetScale turns it into pixels with ScaledExtent for both views.
constexpr int DesignRowHeight = 22;

} // namespace

// m_model is sized from m_columns.size(), so m_columns must already be set when the model is
// built.
TLayerGrid::TLayerGrid(const QString &name, std::vector<TGridColumn> columns, QWidget *parent)
    : QTableView(parent)
    , m_columns(std::move(columns))
    , m_model(new QStandardItemModel(0, static_cast<int>(m_columns.size()), this))
    , m_frozen(new QTableView(this))
{
    setObjectName(name);
    for (int column = 0; column < ColumnCount(); ++column)
        m_model->setHorizontalHeaderItem(column, new QStandardItem(m_columns[column].header));
    setModel(m_model);
    auto *delegate = new TGridDelegate(m_columns, this);
    setItemDelegate(delegate);
    // Each editor the delegate closes also triggers EditingDone, so listeners learn of every
    // finished edit.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, &TLayerGrid::EditingDone);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing into a current cell start an edit without a double click first.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    StyleGridHeaders(this);

    // The number column stays in place when the grid scrolls sideways: a second view of the same
    // model and selection shows column 0 over the left edge.
    m_frozen->setObjectName(name + "_fixed");
    m_frozen->setModel(m_model);
    // Sharing the selection model keeps the current cell and the selection the same in both views.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setItemDelegate(new TGridDelegate(m_columns, m_frozen));
    // The overlay never takes focus or opens editors, so keyboard input and edits always go
    // through the main view.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StyleGridHeaders(m_frozen);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    // Only column 0 stays visible in the overlay.
    for (int column = 1; column < ColumnCount(); ++column)
        m_frozen->setColumnHidden(column, true);
    // The main viewport goes below the overlay, so the overlay is painted on top of the scrolled
    // cells.
    viewport()->stackUnder(m_frozen);
    // The two vertical scroll bars follow each other both ways. A setValue with the value the bar
    // already has emits no valueChanged, so the pair does not loop.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);

    // Sets the first column widths, the row heights and the overlay's geometry.
    SetScale(1);
}

int TLayerGrid::RowCount() const
{
    return m_model->rowCount();
}

QStandardItem *TLayerGrid::NewItem(int column, const QString &text) const
{
    auto *item = new QStandardItem(text);
    // at() throws std::out_of_range for a column beyond m_columns.
    item->setEditable(m_columns.at(column).editable);
    return item;
}

void TLayerGrid::SetRowCount(int rows)
{
    const int old = RowCount();
    // Shrinking removes trailing rows, and kept rows keep their contents. Growing appends rows
    // whose column 0 is the row number: growing from 3 to 5 adds rows numbered "4" and "5".
    if (rows < old)
        m_model->removeRows(rows, old - rows);
    for (int row = old; row < rows; ++row) {
        QList<QStandardItem *> items;
        for (int column = 0; column < ColumnCount(); ++column)
            items.append(NewItem(column, column == 0 ? QString::number(row + 1) : QString()));
        m_model->appendRow(items);
    }
}

QString TLayerGrid::Cell(int row, int column) const
{
    const QStandardItem *item = m_model->item(row, column);
    // A cell with no item reads as an empty string.
    return item ? item->text() : QString();
}

void TLayerGrid::SetCell(int row, int column, const QString &text)
{
    // An existing item keeps its editable flag and only its text changes; a missing one is made by
    // NewItem.
    if (QStandardItem *item = m_model->item(row, column))
        item->setText(text);
    else
        m_model->setItem(row, column, NewItem(column, text));
}

void TLayerGrid::ClearCells(int row, int firstColumn, int lastColumn)
{
    // The column range is inclusive; a firstColumn greater than lastColumn clears nothing.
    for (int column = firstColumn; column <= lastColumn; ++column)
        SetCell(row, column, QString());
}

void TLayerGrid::SetColumnShown(int column, bool shown)
{
    setColumnHidden(column, !shown);
}

void TLayerGrid::SetScale(double scale)
{
    m_scale = scale;
    // The columns scale with the window whatever the font: the header's least width follows the
    // font's height, which a tall CJK font would make wider than a small scale's column.
    horizontalHeader()->setMinimumSectionSize(1);
    // The same floor applies to the overlay's header.
    m_frozen->horizontalHeader()->setMinimumSectionSize(1);
    for (int column = 0; column < ColumnCount(); ++column)
        setColumnWidth(column, ScaledExtent(m_columns[column].width, scale));
    // The overlay's column copies the main column's width, so it covers that column exactly.
    m_frozen->setColumnWidth(0, columnWidth(0));
    verticalHeader()->setDefaultSectionSize(ScaledExtent(DesignRowHeight, scale));
    m_frozen->verticalHeader()->setDefaultSectionSize(ScaledExtent(DesignRowHeight, scale));
    UpdateFrozenGeometry();
}

// Returns true when Tab (next) or Shift+Tab would leave the grid, and false when there is no
// current cell. A move that gives no index or the same cell counts as an end. Otherwise a wrap
// shows as a move backwards in (row, visual column) order. With 3 rows and 4 columns, Tab from (2,
// 3) lands on (0, 0), which is less than (2, 3), so the grid is at its end.
bool TLayerGrid::AtTabEnd(bool next)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    // The view's own move wraps around at the ends.
    const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (!to.isValid() || to == current)
        return true;
    const auto place = [this](const QModelIndex &index) {
        // The visual index compares columns in on-screen order, even if header sections have been
        // moved.
        return std::pair(index.row(), horizontalHeader()->visualIndex(index.column()));
    };
    return next ? place(to) < place(current) : place(current) < place(to);
}

bool TLayerGrid::focusNextPrevChild(bool next)
{
    // At an end, QWidget's handling moves focus to the next or previous widget instead of wrapping
    // inside the grid.
    if (AtTabEnd(next))
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void TLayerGrid::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid from any cell. Either the Backtab key or the
    // Shift modifier means backwards.
    if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
        const bool back =
            event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TLayerGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    // If the editor closed on Tab at an end, it is closed with NoHint so the view neither moves
    // nor opens the next editor, and then focus leaves the grid.
    if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && AtTabEnd(next)) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(next);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void TLayerGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    UpdateFrozenGeometry();
}

void TLayerGrid::UpdateFrozenGeometry()
{
    // Placed inside the frame, as wide as column 0 and as tall as the header plus the viewport, so
    // it covers the header cell and the visible rows.
    m_frozen->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                          viewport()->height() + horizontalHeader()->height());
}
