#pragma once

#include <QTableView>

class TCandidateModel;

// A candidate grid of the optimization page (Grid2_Youhuajieguo, Grid3_Youhuasaixuan): read-only,
// whole rows selected, rows of one fixed height, 20 columns of which 0 to 4 are always shown and 5
// to 19 only with the detail columns on.
// Its view holds only the rows it has room for (see TCandidateModel), however long the list: the
// vertical scroll bar, the wheel and the keys move that window over the list, and the selection
// and a double click count in rows of the whole list.
class TCandidateGrid : public QTableView
{
    Q_OBJECT

public:
    TCandidateGrid(const QString &name, QWidget *parent);

    TCandidateModel *Model() const { return m_model; }
    void ShowDetailColumns(bool shown);
    void SelectFirstRow();
    void SetScale(double scale);

    // Rows of the whole list: the selected one (-1 if none) and the one at the top.
    int SelectedRow() const { return m_selected; }
    int TopRow() const;
    // Scrolls as little as shows `row` whole.
    void ScrollToRow(int row);

signals:
    void HeaderClicked(int column);
    // `row` counts in the whole list.
    void RowDoubleClicked(int row);

protected:
    // The view lays out, scrolls and selects the window's rows only; these overrides make it act
    // on the whole list instead. Rows are counted three ways: in the list (m_selected, TopRow()),
    // in the window (the model's indexes; TCandidateModel::TableRow and WindowRow convert) and in
    // pixels of the viewport (RowsOnScreen()).

    // The view would size the vertical scroll bar for the window: FitWindow sizes it for the list
    // and sizes the window for the viewport.
    void updateGeometries() override;
    // A vertical scroll moves the window (ShowRowsFrom), not the rows within the viewport.
    void scrollContentsBy(int dx, int dy) override;
    // Every row of the window is on screen already: only the columns may need scrolling.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    // The arrow and page keys, Ctrl+Home and Ctrl+End move the selection through the list, past
    // the window's ends.
    void keyPressEvent(QKeyEvent *event) override;
    // The current column stays where it is when the window moves.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // A row the user selects is kept as a row of the list, which stays selected off screen.
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    // The rows the viewport has room for: those it shows whole, and those it shows at all, a cut
    // one at the bottom included; at least one of each.
    struct TRowsOnScreen
    {
        int whole;
        int room;
    };

    // Sizes the columns always shown for their texts and headers, a sort mark included (the
    // "ZH-0000001" of a long sweep, a large Ra), within the grid's width where they fit.
    void FitShownColumns();
    TRowsOnScreen RowsOnScreen() const;
    // Sizes the window for the viewport and the scroll bar for the whole list.
    void FitWindow();
    void ShowRowsFrom(int first);
    // Moves or sizes the window; the selection follows it.
    void ShowWindow(int first, int room);
    void SelectListRow(int row);
    // Selects the selected row in the window when it is there, and nothing otherwise.
    void ShowSelection();
    // The view's own scrolling within the window is undone: its first row stays at the top.
    void KeepFirstRowAtTop();

    TCandidateModel *m_model;
    double m_scale = 1;
    int m_remarkWidth; // design units: the toolkit's default width of a column
    int m_wholeRows = 1; // the rows the viewport shows whole, as FitWindow last found them
    int m_selected = -1; // a row of the list
    int m_currentColumn = 0;
    // While the grid itself sets the view's rows or selection from the list, what the view reports
    // back (a changed selection, a cell to scroll to) is no act of the user's and is ignored.
    bool m_settingView = false;
    // While the grid sets the scroll bar from the window, the values the bar takes do not move the
    // window.
    bool m_settingBar = false;
};
