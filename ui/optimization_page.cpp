/*
 * An optimization page with an options grid and two candidate grids in one place (the raw sweep
 * rows and the filtered rows, one shown at a time) above its buttons and status line. The sweep
 * runs on a TSweepRunner; saving, sorting and filtering run on TBackgroundTask workers. Busy keeps
 * any of them from starting while another runs. Each start calls HoldControls, which records and
 * disables the buttons. Its end callback calls ReleaseControls and then shows the result. m_work
 * names the running job for the waiting text. m_sortState carries the sort from click to click and
 * is cleared whenever a grid gets new rows. The page reads the input page only through the reader
 * from SetInputReader and answers the window through signals.
 */
#include "optimization_page.h"

#include "background_task.h"
#include "candidate_grid.h"
#include "candidate_model.h"
#include "colours.h"
#include "options_table.h"
#include "qt_text.h"
#include "saved_file_note.h"
#include "sweep_runner.h"

#include "atomic_file.h"
#include "candidate_file.h"
#include "candidate_filter.h"
#include "file_names.h"
#include "messages.h"
#include "pick_back.h"
#include "sweep.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// A sweep shorter than this ends before its progress bar would be worth showing.
constexpr int ProgressDelay = 200; // ms
// ShowProgress is polled at this period while work is held.
constexpr int ProgressPeriod = 50; // ms

// What an action that the running work would contradict is answered with.
QString WaitingText(bool sweep, bool save, bool sort)
{
    // Checked in this order: a sweep, a save, a sort, and otherwise a filter.
    if (sweep)
        return "正在计算，请稍候";
    if (save)
        return "正在存盘，请稍候";
    return sort ? "正在排序，请稍候" : "正在筛选，请稍候";
}

} // namespace

// The same 380×800 design size as the main window.
TOptimizationPage::TOptimizationPage(QWidget *parent)
    : TScaledLayer("YouHuaFormLayer", QSize(380, 800), parent)
    , m_runner(std::make_unique<TSweepRunner>())
    , m_saver(std::make_unique<TBackgroundTask<std::optional<std::string>>>())
    , m_sorter(std::make_unique<TBackgroundTask<TSorted>>())
    , m_filter(std::make_unique<TBackgroundTask<TFilterResult>>())
    , m_progressTimer(new QTimer(this))
{
    // The order matters: the load filter sits on the options grid's viewport, and ConnectControls
    // needs every widget made first.
    MakeGrids();
    MakeLoadFilter();
    MakeControls();
    ConnectControls();
}

void TOptimizationPage::MakeGrids()
{
    lb_youhuabiaoti = new QLabel("嵌岩桩优化设计", this);
    lb_youhuabiaoti->setObjectName("lb_youhuabiaoti");
    lb_youhuabiaoti->setAlignment(Qt::AlignCenter);
    QPalette palette = lb_youhuabiaoti->palette();
    palette.setColor(QPalette::WindowText, QColor(0x8A, 0x2B, 0xE2));
    lb_youhuabiaoti->setPalette(palette);
    Place(lb_youhuabiaoti, 48, 2, 280, 33);
    SetFontPixels(lb_youhuabiaoti, 24);

    Grid1_Youhuaxuanxiang = new TOptionsGrid(this);
    Place(Grid1_Youhuaxuanxiang, 5, 40, 370, 400);
    Grid2_Youhuajieguo = new TCandidateGrid("Grid2_Youhuajieguo", this);
    Grid3_Youhuasaixuan = new TCandidateGrid("Grid3_Youhuasaixuan", this);
    for (TCandidateGrid *grid : {Grid2_Youhuajieguo, Grid3_Youhuasaixuan}) {
        Place(grid, 5, 444, 370, 260);
        // Each grid follows the page's scale.
        OnScale([grid](double scale) { grid->SetScale(scale); });
    }
    OnScale([this](double scale) { Grid1_Youhuaxuanxiang->SetScale(scale); });
    // The raw grid shows first; the filtered grid takes its place only after a filter.
    Grid3_Youhuasaixuan->hide();
}

void TOptimizationPage::MakeLoadFilter()
{
    // The load filter stands over the Ra row's empty step cell, beside the Ra window; it is no
    // cell widget of the table, whose cells stay as they are.
    cbt_manzuhezai = new QPushButton("满足荷载", Grid1_Youhuaxuanxiang->viewport());
    cbt_manzuhezai->setObjectName("cbt_manzuhezai");
    cbt_manzuhezai->setCheckable(true);
    cbt_manzuhezai->setProperty("small", true);
    cbt_manzuhezai->setToolTip("筛选时只保留 γR·Ra 满足输入页桩顶轴力N 的桩");
    SetFontPixels(cbt_manzuhezai, 10);
    // visualRect gives the cell's rectangle in viewport coordinates, which are the button's
    // coordinates as a child of the viewport. The cell is column 3 of the Ra row.
    const auto placeLoadFilter = [this] {
        cbt_manzuhezai->setGeometry(Grid1_Youhuaxuanxiang->visualRect(
            Grid1_Youhuaxuanxiang->model()->index(OptionRow::RaWindow, 3)));
    };
    // The cell moves with every scale, section resize or header geometry change, so the button is
    // placed again each time.
    OnScale([placeLoadFilter](double) { placeLoadFilter(); });
    for (QHeaderView *header :
         {Grid1_Youhuaxuanxiang->horizontalHeader(), Grid1_Youhuaxuanxiang->verticalHeader()}) {
        connect(header, &QHeaderView::sectionResized, this, placeLoadFilter);
        connect(header, &QHeaderView::geometriesChanged, this, placeLoadFilter);
    }
    placeLoadFilter();
}

void TOptimizationPage::MakeControls()
{
    pb_YH_jingdu = new QProgressBar(this);
    pb_YH_jingdu->setObjectName("pb_YH_jingdu");
    // A percent range for a sweep; saving, sorting and filtering switch it to (0, 0), a busy bar.
    pb_YH_jingdu->setRange(0, 100);
    pb_YH_jingdu->setValue(0);
    pb_YH_jingdu->setTextVisible(false);
    Place(pb_YH_jingdu, 28, 648, 280, 10);
    pb_YH_jingdu->hide();

    lb_huzhu = new QLabel("1、点击表头排序   2、双击获取数据", this);
    lb_huzhu->setObjectName("lb_huzhu");
    Place(lb_huzhu, 18, 704, 260, 25);

    cbt_zhangkai = AddButton(this, "cbt_zhangkai", "展开", 318, 704, 40, 25);
    cbt_zhangkai->setProperty("small", true);
    cbt_YHcompute = AddButton(this, "cbt_YHcompute", "计算", 32, 732, 70, 33);
    cbt_YHsaixuan = AddButton(this, "cbt_YHsaixuan", "筛选", 112, 732, 70, 33);
    // "筛选" and "存盘" stay off until a sweep leaves rows to filter or save.
    cbt_YHsaixuan->setEnabled(false);
    cbt_YHsave = AddButton(this, "cbt_YHsave", "存盘", 192, 732, 70, 33);
    cbt_YHsave->setEnabled(false);
    cbt_YHfanhui = AddButton(this, "cbt_YHfanhui", "返回", 272, 732, 70, 33);

    lb_YHxingxi = new QLabel(this);
    lb_YHxingxi->setObjectName("lb_YHxingxi");
    Place(lb_YHxingxi, 10, 770, 360, 25);
}

void TOptimizationPage::ConnectControls()
{
    connect(cbt_YHcompute, &QPushButton::clicked, this, &TOptimizationPage::cbt_YHcomputeClick);
    connect(cbt_YHsaixuan, &QPushButton::clicked, this, &TOptimizationPage::cbt_YHsaixuanClick);
    // The load filter changes what "筛选" keeps, as an edit of the Ra row does.
    connect(cbt_manzuhezai, &QPushButton::toggled, this,
            [this] { cbt_YHsaixuan->setEnabled(true); });
    // The window asks for storage permission and then calls SaveCandidates.
    connect(cbt_YHsave, &QPushButton::clicked, this, &TOptimizationPage::SaveRequested);
    connect(cbt_YHfanhui, &QPushButton::clicked, this, &TOptimizationPage::BackRequested);
    connect(cbt_zhangkai, &QPushButton::clicked, this, &TOptimizationPage::cbt_zhangkaiClick);
    connect(Grid1_Youhuaxuanxiang, &TOptionsGrid::EditingDone, this,
            &TOptimizationPage::Grid1_YouhuaxuanxiangEditingDone);
    // Both lists are wired alike; the captured list picks the grid each handler acts on.
    for (const TCandidateList list : {TCandidateList::Raw, TCandidateList::Filtered}) {
        // While work runs the grids are not to be sorted or picked from.
        connect(Grid(list), &TCandidateGrid::HeaderClicked, this, [this, list](int column) {
            // During any work a click on a grid only puts the waiting text on the status line.
            if (Busy())
                ReportBlocked();
            else
                Grid_YouhuaHeaderClick(list, column);
        });
        connect(Grid(list), &TCandidateGrid::RowDoubleClicked, this, [this, list](int row) {
            if (Busy())
                ReportBlocked();
            else
                Grid_YouhuaCellDblClick(list, row);
        });
    }
    connect(m_progressTimer, &QTimer::timeout, this, &TOptimizationPage::ShowProgress);
}

TOptimizationPage::~TOptimizationPage()
{
    // Their workers read the page's tables, which must outlive them.
    m_runner.reset();
    m_saver.reset();
    m_sorter.reset();
    m_filter.reset();
}

const TOptionTable &TOptimizationPage::Options() const
{
    return Grid1_Youhuaxuanxiang->Table();
}

TCandidateGrid *TOptimizationPage::Grid(TCandidateList list) const
{
    // Any list other than Raw means the filtered grid.
    return list == TCandidateList::Raw ? Grid2_Youhuajieguo : Grid3_Youhuasaixuan;
}

const TCandidateTable &TOptimizationPage::Table(TCandidateList list) const
{
    return Grid(list)->Model()->Table();
}

bool TOptimizationPage::Shown(TCandidateList list) const
{
    // isHidden tells the grid's own hide/show state, which holds even while the page itself is
    // hidden.
    return !Grid(list)->isHidden();
}

void TOptimizationPage::SetStatus(const QString &text, const QColor &colour)
{
    QPalette palette = lb_YHxingxi->palette();
    palette.setColor(QPalette::WindowText, colour);
    lb_YHxingxi->setPalette(palette);
    lb_YHxingxi->setText(text);
    // Each new status drops any tooltip left on the line.
    lb_YHxingxi->setToolTip({});
}

void TOptimizationPage::ShowAbortNotice()
{
    SetStatus(ToQ(Messages::AbortNotice), Colours::Error);
}

void TOptimizationPage::ResetRaHeaders()
{
    // Puts the plain Ra header back on both grids, which removes any sort mark.
    const QString header = ToQ(CandidateHeader(CandidateColumn::Ra));
    Grid2_Youhuajieguo->Model()->SetHeader(CandidateColumn::Ra, header);
    Grid3_Youhuasaixuan->Model()->SetHeader(CandidateColumn::Ra, header);
}

void TOptimizationPage::cbt_YHcomputeClick()
{
    // While a sweep runs the same button cancels it.
    if (SweepRunning())
        m_runner->Cancel(); // the button reads "取消" while a sweep runs
    else
        StartSweep();
}

// Records the status line and the enabled state of "计算", "筛选" and "存盘", so ReleaseControls can
// give them back. Each call must be followed by ReleaseControls before the next one, or the
// recorded states are overwritten. Only a sweep keeps "计算" on, as its cancel. The options grid is
// disabled so no option changes under the worker. The bar stays hidden until ShowProgress finds
// ProgressDelay passed.
void TOptimizationPage::HoldControls(TWork work)
{
    m_work = work;
    m_statusBefore = lb_YHxingxi->text();
    m_statusColourBefore = lb_YHxingxi->palette().color(QPalette::WindowText);
    m_computeWasEnabled = cbt_YHcompute->isEnabled();
    m_filterWasEnabled = cbt_YHsaixuan->isEnabled();
    m_saveWasEnabled = cbt_YHsave->isEnabled();
    cbt_YHcompute->setEnabled(work == TWork::Sweep); // "取消"
    cbt_YHsaixuan->setEnabled(false);
    cbt_YHsave->setEnabled(false);
    cbt_YHfanhui->setEnabled(false);
    Grid1_Youhuaxuanxiang->setEnabled(false);

    pb_YH_jingdu->hide();
    m_runClock.start();
    m_progressTimer->start(ProgressPeriod);
}

void TOptimizationPage::ReleaseControls()
{
    // Restores what HoldControls recorded, and "返回" and the options grid always come back on.
    // Callers change buttons only after this, for example the end of a sweep turning "计算" off.
    m_progressTimer->stop();
    pb_YH_jingdu->hide();
    cbt_YHcompute->setEnabled(m_computeWasEnabled);
    cbt_YHsaixuan->setEnabled(m_filterWasEnabled);
    cbt_YHsave->setEnabled(m_saveWasEnabled);
    cbt_YHfanhui->setEnabled(true);
    Grid1_Youhuaxuanxiang->setEnabled(true);
    SetStatus(m_statusBefore, m_statusColourBefore);
    m_work = TWork::None;
}

void TOptimizationPage::ReportBlocked()
{
    // Tells which work is running; it is called only while Busy.
    SetStatus(WaitingText(m_work == TWork::Sweep, m_work == TWork::Save, m_work == TWork::Sort),
              Colours::Note);
}

void TOptimizationPage::StartSweep()
{
    if (Busy())
        return;
    // Without a reader the sweep starts from a default input.
    const TPileInput base = m_readInput ? m_readInput() : TPileInput {};
    // Both grids are emptied first, which also gives back the memory of the last sweep.
    Grid2_Youhuajieguo->Model()->Clear();
    Grid3_Youhuasaixuan->Model()->Clear();
    Grid2_Youhuajieguo->show();
    Grid3_Youhuasaixuan->hide();
    SetStatus(QString(), Colours::Note);

    // Nothing else of the page may run until the sweep has ended; "计算" offers to cancel it.
    HoldControls(TWork::Sweep);
    cbt_YHcompute->setText("取消");
    pb_YH_jingdu->setRange(0, 100);
    pb_YH_jingdu->setValue(0);
    // EndRun receives the sweep's result when the runner finishes, cancelled or not.
    m_runner->Start(Options(), base, [this](TSweepResult sweep) { EndRun(std::move(sweep)); });
}

bool TOptimizationPage::SweepRunning() const
{
    return m_runner->Running();
}

void TOptimizationPage::SetSweepProgressHook(
    std::function<void(std::int64_t done, std::int64_t total)> hook)
{
    // The hook is handed to the runner, which keeps it.
    m_runner->SetProgressHook(std::move(hook));
}

bool TOptimizationPage::Busy() const
{
    return m_runner->Running() || m_saver->Running() || m_sorter->Running() || m_filter->Running();
}

// Waits for each worker in turn; a worker that is not running is expected to return at once.
void TOptimizationPage::WaitForWork()
{
    m_runner->Wait();
    m_saver->Wait();
    m_sorter->Wait();
    m_filter->Wait();
}

void TOptimizationPage::ShowProgress()
{
    // Time counts from HoldControls; work that ends within 200 ms, say after 150 ms, never shows
    // the bar.
    if (m_runClock.elapsed() < ProgressDelay)
        return;
    // Only a sweep has a percentage; the other work keeps the busy bar at range (0, 0).
    if (SweepRunning())
        pb_YH_jingdu->setValue(m_runner->Percent());
    pb_YH_jingdu->show();
}

void TOptimizationPage::EndRun(TSweepResult sweep)
{
    // Releasing first restores the pre-sweep status and buttons; ShowSweep then overwrites them
    // with the sweep's own.
    ReleaseControls();
    cbt_YHcompute->setText("计算");
    if (sweep.pageInput && sweep.pageOutcome) {
        // The input page shows the last candidate calculated, or the one that failed, and its
        // calculation, as if the sweep had run each one through "计算".
        emit CandidateCalculated(*sweep.pageInput, *sweep.pageOutcome);
    }
    if (sweep.end != TSweepEnd::OptionFailure && sweep.end != TSweepEnd::TooManyCandidates) {
        // The grid holds new rows in the order they were calculated, whether the sweep ended
        // or stopped.
        m_sortState = {};
    }
    // Copied before the sweep is moved, so the error box comes after the grid and status are
    // shown.
    const std::optional<std::string> errorBox = sweep.errorBox;
    ShowSweep(std::move(sweep));
    if (errorBox)
        emit ErrorRaised(ToQ(*errorBox));
}

void TOptimizationPage::SaveCandidates(const std::filesystem::path &folder,
                                       const std::string &timeStamp,
                                       const std::vector<TSoilLayer> &soilLayers)
{
    // Chooses the shown list if it has rows, raw before filtered. With neither, it returns with no
    // message.
    TCandidateFile file;
    if (Shown(TCandidateList::Raw) && !Table(TCandidateList::Raw).Empty())
        file.kind = TCandidateFileKind::Raw;
    else if (Shown(TCandidateList::Filtered) && !Table(TCandidateList::Filtered).Empty())
        file.kind = TCandidateFileKind::Filtered;
    else
        return;
    file.soilAppendix = WantsSoilAppendix(Options());
    file.soilLayers = soilLayers;
    file.timeStamp = timeStamp;
    // A list of a million rows takes seconds to write: the worker writes the rows as they stand,
    // which nothing changes while the page waits.
    file.table = &Table(file.kind == TCandidateFileKind::Raw ? TCandidateList::Raw
                                                             : TCandidateList::Filtered);
    const QString path =
        PathToQ(FilePath(folder,
                         file.kind == TCandidateFileKind::Raw ? FileNames::RawCandidates
                                                              : FileNames::FilteredCandidates));
    // A save while other work runs is dropped silently.
    if (Busy())
        return;
    HoldControls(TWork::Save);
    pb_YH_jingdu->setRange(0, 0); // no measure of a file's progress: the bar only moves
    // The file description moves into the worker, and the path is kept for the status line at the
    // end.
    m_saver->Start([file = std::move(file), folder] { return SaveCandidateFile(folder, file); },
                   [this, path](const std::optional<std::string> &error) { EndSave(error, path); });
}

void TOptimizationPage::EndSave(const std::optional<std::string> &error, const QString &path)
{
    ReleaseControls();
    if (error) {
        // "存盘" stays as it was, so the list can be saved again.
        emit MessageRaised(ToQ(*error));
        return;
    }
    // After a successful save, "存盘" stays off until a sweep, filter or sort gives the list a new
    // content or order.
    cbt_YHsave->setEnabled(false);
    // However long the save took, the status line then says where the file went.
    SetStatus({}, Colours::Note);
    ShowSavedFile(lb_YHxingxi, "已存盘：", path);
}

void TOptimizationPage::ShowSweep(TSweepResult sweep)
{
    // The count is read before the table is moved into the grid.
    const std::size_t count = sweep.table.Size();
    Grid2_Youhuajieguo->Model()->SetTable(std::move(sweep.table));
    const QColor &colour = sweep.statusRed ? Colours::Error : Colours::Note;
    switch (sweep.end) {
    case TSweepEnd::Complete:
        SetStatus(ToQ(sweep.status), colour);
        // A finished sweep turns "计算" off until an option outside the Ra row is edited. "筛选" and
        // "存盘" come on only when rows exist.
        cbt_YHcompute->setEnabled(false);
        if (count > 0) {
            cbt_YHsaixuan->setEnabled(true);
            cbt_YHsave->setEnabled(true);
        }
        ResetRaHeaders();
        break;
    case TSweepEnd::OptionFailure:
    // These ends change only the status; the headers and the sort state stay as they were.
    case TSweepEnd::TooManyCandidates:
        SetStatus(ToQ(sweep.status), colour);
        break;
    case TSweepEnd::CandidateFailure:
        SetStatus(ToQ(sweep.status), colour);
        // The rows are new and unsorted: no sort mark may claim otherwise.
        ResetRaHeaders();
        break;
    case TSweepEnd::Cancelled:
        // A cancelled sweep reports how many piles it had calculated.
        SetStatus("计算已取消，已算桩数：" + QString::number(count) + " 根", Colours::Note);
        ResetRaHeaders();
        break;
    }
}

void TOptimizationPage::cbt_YHsaixuanClick()
{
    if (Busy())
        return;
    // A bound that is not a number is answered at once, and nothing changes.
    const TWindowReading reading = ReadRaWindow(Options());
    if (!reading.window) {
        emit ErrorRaised(ToQ(reading.errorBox));
        return;
    }
    // With "满足荷载" the load of the input page's pile counts too; without one nothing changes.
    std::optional<TDesignLoad> load;
    // The load is read only when "满足荷载" is checked. A failed reading gives its own error; a
    // reading with no load gives NoLoadToFilter.
    if (cbt_manzuhezai->isChecked()) {
        const TLoadReading loadReading =
            ReadDesignLoad(m_readInput ? m_readInput() : TPileInput {});
        if (!loadReading.ok() || !loadReading.load) {
            emit ErrorRaised(
                ToQ(loadReading.ok() ? std::string(Messages::NoLoadToFilter) : loadReading.error));
            return;
        }
        load = loadReading.load;
    }
    HoldControls(TWork::Filter);
    pb_YH_jingdu->setRange(0, 0); // the bar only moves
    // The raw rows stay as they are while the page waits.
    m_filter->Start([options = Options(), raw = &Table(TCandidateList::Raw),
                     load] { return FilterCandidates(*raw, options, load); },
                    [this](TFilterResult filter) {
                        ReleaseControls();
                        ShowFilter(std::move(filter));
                    });
}

void TOptimizationPage::ShowFilter(TFilterResult filter)
{
    // On an error the grids, status and sort state stay as they were.
    if (filter.errorBox) {
        emit ErrorRaised(ToQ(*filter.errorBox));
        return;
    }
    // The filtered rows replace the raw grid in view. "筛选" stays off until the Ra row is edited or
    // the load filter is toggled, and "存盘" comes on only with kept rows.
    m_sortState = {};
    const bool kept = !filter.filtered.Empty();
    Grid3_Youhuasaixuan->Model()->SetTable(std::move(filter.filtered));
    Grid3_Youhuasaixuan->show();
    Grid2_Youhuajieguo->hide();
    SetStatus(ToQ(filter.status), Colours::Note);
    cbt_YHsaixuan->setEnabled(false);
    cbt_YHsave->setEnabled(kept);
    Grid3_Youhuasaixuan->Model()->SetHeader(CandidateColumn::Ra,
                                            ToQ(CandidateHeader(CandidateColumn::Ra)));
}

void TOptimizationPage::Grid_YouhuaHeaderClick(TCandidateList list, int column)
{
    TCandidateGrid *grid = Grid(list);
    const TCandidateTable &table = Table(list);
    // With fewer than two rows, or a column other than D or Ra, the click is answered at once
    // without a worker, to put its status on the line.
    if (table.Size() < 2 || (column != CandidateColumn::SizeD && column != CandidateColumn::Ra)) {
        // Nothing to sort: answered at once.
        ShowSortClick(list, grid->Model()->SortByHeader(m_sortState, column));
        return;
    }
    HoldControls(TWork::Sort);
    pb_YH_jingdu->setRange(0, 0); // the bar only moves
    // The worker sorts a copy of the rows' order while the grid keeps showing them.
    m_sorter->Start(
        [column, state = m_sortState, source = &table] {
            // The worker sorts its own copy of the rows and of the sort state; ShowSorted puts
            // both back on the page.
            TSorted sorted {*source, state, {}};
            sorted.click = ClickHeader(sorted.table, sorted.state, column);
            return sorted;
        },
        [this, list](TSorted sorted) {
            ReleaseControls();
            ShowSorted(list, std::move(sorted));
        });
}

void TOptimizationPage::ShowSorted(TCandidateList list, TSorted sorted)
{
    Grid(list)->Model()->SetOrder(std::move(sorted.table));
    m_sortState = sorted.state;
    ShowSortClick(list, sorted.click);
}

void TOptimizationPage::ShowSortClick(TCandidateList list, const TSortClick &click)
{
    TCandidateGrid *grid = Grid(list);
    SetStatus(ToQ(click.status), Colours::Note);
    // A click that sorted turns "存盘" on again, even after a save turned it off.
    if (click.sorted)
        cbt_YHsave->setEnabled(true);
    if (click.setHeaders) {
        grid->Model()->SetHeader(CandidateColumn::SizeD, ToQ(click.dHeader));
        grid->Model()->SetHeader(CandidateColumn::Ra, ToQ(click.raHeader));
    }
    if (click.selectFirstRow)
        grid->SelectFirstRow();
}

void TOptimizationPage::Grid_YouhuaCellDblClick(TCandidateList list, int row)
{
    const TCandidateTable &table = Table(list);
    // A row outside the table, including −1, is ignored.
    if (row < 0 || static_cast<std::size_t>(row) >= table.Size())
        return;
    const TPileInput page = m_readInput ? m_readInput() : TPileInput {};
    // The picked row, read against the list's context, is merged with the current page input; the
    // window shows it and returns to the input page.
    emit CandidatePicked(PickedInput(PickBack(table.Row(row), table.context), page));
}

void TOptimizationPage::cbt_zhangkaiClick()
{
    // Toggles the detail columns of both candidate grids and the options grid's note column
    // together.
    m_detailsShown = !m_detailsShown;
    Grid2_Youhuajieguo->ShowDetailColumns(m_detailsShown);
    Grid3_Youhuasaixuan->ShowDetailColumns(m_detailsShown);
    Grid1_Youhuaxuanxiang->ShowNoteColumn(m_detailsShown);
    cbt_zhangkai->setText(m_detailsShown ? "折叠" : "展开");
}

void TOptimizationPage::Grid1_YouhuaxuanxiangEditingDone(int row, int column)
{
    // Edits of cells that cannot be edited are ignored. A Ra row edit re-enables "筛选"; any other
    // option edit re-enables "计算" for a new sweep.
    if (!IsEditableOptionCell(row, column))
        return;
    if (row == OptionRow::RaWindow)
        cbt_YHsaixuan->setEnabled(true);
    else
        cbt_YHcompute->setEnabled(true);
}
