/*
 * Opens and saves pile data files for the main window. An open first reads every file, then asks
 * whether to append to or replace the reports if they already hold piles. It calculates all piles
 * on a worker thread while a progress dialog and an input hold keep the window still, sends each
 * pile but the last to the reports, and presses the input page's compute for the last one. A save
 * writes the reported piles, or the input page's single pile when none are reported, together with
 * the project data. Pile files dropped onto the window or onto a drop-accepting child start the
 * same open.
 */
#include "pile_files.h"

#include "input_page.h"
#include "opened_on_page.h"
#include "pile_file_boxes.h"
#include "pile_file_reading.h"
#include "qt_text.h"
#include "results_page.h"

#include "atomic_file.h"
#include "pile_file.h"

#include <QApplication>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPromise>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Holds the user's input to the window while the piles of an open are calculated, so that nothing
// changes the page or the reports under the open; the progress dialog stays usable.
class TInputHold : public QObject
{
public:
    TInputHold(QWidget *window, const QWidget *dialog)
        : m_window(window)
        , m_dialog(dialog)
    {
        // The filter sits on the whole application, so input bound for any widget passes through
        // it first; the destructor removes it, which ends the hold.
        qApp->installEventFilter(this);
    }
    ~TInputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride: {
            auto *widget = qobject_cast<QWidget *>(watched);
            // Input aimed at the window or its descendants is swallowed, except input to the
            // progress dialog and its children, so that its cancel button still works; other
            // windows and all other event types pass through.
            if (widget && !m_dialog->isAncestorOf(widget) && widget != m_dialog
                && (widget == m_window || m_window->isAncestorOf(widget)))
                return true;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_window;
    const QWidget *m_dialog;
};

} // namespace

TPileFiles::TPileFiles(TTargets targets)
    : QObject(targets.window)
    , m_targets(std::move(targets))
{
    setObjectName("pileFiles");
    connect(m_targets.inputPage, &TInputPage::OpenRequested, this, &TPileFiles::cbt_dakaiClick);
    connect(m_targets.inputPage, &TInputPage::SaveDataRequested, this,
            &TPileFiles::cbt_baocunshujuClick);
    // A pile file dropped onto a field or a grid opens too, rather than becoming its text.
    m_targets.window->setAcceptDrops(true);
    m_targets.window->installEventFilter(this);
    // findChildren runs once here, so the filter reaches only the children that exist and accept
    // drops at construction.
    for (QWidget *child : m_targets.window->findChildren<QWidget *>()) {
        if (child->acceptDrops())
            child->installEventFilter(this);
    }
}

TPileFiles::~TPileFiles() = default;

QString TPileFiles::ChooseOpenFile()
{
    const QString proposed = PathToQ(m_targets.documentsFolder());
    if (m_chooseFile)
        return m_chooseFile(false, proposed);
    return QFileDialog::getOpenFileName(
        m_targets.window, "打开", proposed,
        "桩数据文件 (*.json *.csv);;JSON (*.json);;CSV 表格 (*.csv)");
}

QString TPileFiles::ChooseSaveFile()
{
    const QString proposed = PathToQ(FilePath(m_targets.documentsFolder(), "嵌岩桩数据.json"));
    if (m_chooseFile)
        return m_chooseFile(true, proposed);
    QString selected;
    QString path = QFileDialog::getSaveFileName(m_targets.window, "保存数据", proposed,
                                                "JSON (*.json);;CSV 表格 (*.csv)", &selected);
    // A name without its extension takes that of the chosen type.
    if (!path.isEmpty() && !IsPileFileName(path))
        path += selected.startsWith("CSV") ? ".csv" : ".json";
    return path;
}

TOpenChoice TPileFiles::AskHowToOpen(int pileCount, int unsavedReports)
{
    const QString question = OpenQuestionText(pileCount, unsavedReports);
    if (m_ask)
        return m_ask(question);
    const std::unique_ptr<QMessageBox> box =
        OpenQuestionBox(m_targets.window, m_targets.window->windowTitle(), question);
    box->exec();
    // The choice is read from the object name that OpenQuestionBox gave the button; any other
    // outcome, including no button clicked, counts as cancel.
    const QString clicked = box->clickedButton() ? box->clickedButton()->objectName() : QString();
    if (clicked == "cbt_zhuijia")
        return TOpenChoice::Append;
    if (clicked == "cbt_tihuan")
        return TOpenChoice::Replace;
    return TOpenChoice::Cancel;
}

std::vector<TCalcOutcome> TPileFiles::CalculateAll(const std::vector<TPileInput> &piles)
{
    using TOutcomes = std::vector<TCalcOutcome>;
    // The flag is shared with the worker through a shared_ptr. m_stop holds it only while this
    // call runs, so CancelCalculation reaches the current run and does nothing otherwise.
    const auto stop = std::make_shared<std::atomic_bool>(false);
    m_stop = stop;
    const int count = static_cast<int>(piles.size());

    QProgressDialog progress("正在计算桩数据文件中的桩……", "取消", 0, count, m_targets.window);
    progress.setObjectName("pb_dakai");
    progress.setWindowTitle(m_targets.window->windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // With autoClose and autoReset off, the dialog does not close or reset itself when its value
    // reaches the maximum.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(ProgressDelay);
    progress.setValue(0); // shows the dialog once ProgressDelay has passed
    connect(&progress, &QProgressDialog::canceled, this, &TPileFiles::CancelCalculation);
    // The hold is declared after the dialog, so it is destroyed first and input is released before
    // the dialog goes away.
    const TInputHold hold(m_targets.window, &progress);

    QFutureWatcher<TOutcomes> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<TOutcomes>::progressValueChanged, &progress,
            [&progress](int value) {
                // Progress is forwarded only to a dialog that is already visible.
                if (progress.isVisible())
                    progress.setValue(value);
            });
    connect(&watcher, &QFutureWatcher<TOutcomes>::finished, &loop, &QEventLoop::quit);
    // The piles stay alive: this function returns only once the work has ended.
    watcher.setFuture(
        QtConcurrent::run([&piles, stop, step = m_step](QPromise<TOutcomes> &promise) {
            TOutcomes outcomes;
            outcomes.reserve(piles.size());
            promise.setProgressRange(0, static_cast<int>(piles.size()));
            for (std::size_t i = 0; i < piles.size(); ++i) {
                if (step)
                    step(i);
                // The flag is checked after the step hook and before each pile, so a cancel keeps
                // the outcomes computed so far. A cancel before the first pile yields an empty
                // vector, which OpenFiles treats as a change to nothing.
                if (*stop)
                    break;
                outcomes.push_back(Calculate(piles[i]));
                promise.setProgressValue(static_cast<int>(i + 1));
            }
            promise.addResult(std::move(outcomes));
        }));
    // The local loop keeps the dialog and the event hold working while the worker runs; it is
    // skipped when the work has already finished.
    if (!watcher.isFinished())
        loop.exec();
    // After the loop quits, this guarantees the single result added by the worker is ready for
    // takeResult.
    watcher.waitForFinished();
    m_stop.reset();
    return watcher.future().takeResult();
}

void TPileFiles::CancelCalculation()
{
    if (m_stop)
        *m_stop = true;
}

void TPileFiles::ShowFailures(const QStringList &failures)
{
    const std::unique_ptr<QMessageBox> box =
        FailureBox(m_targets.window, m_targets.window->windowTitle(), failures);
    if (m_sink)
        m_sink(box->text());
    else
        box->exec();
}

void TPileFiles::ShowError(const QString &text)
{
    if (m_sink)
        m_sink(text);
    else
        QMessageBox::critical(m_targets.window, m_targets.window->windowTitle(), text);
}

bool TPileFiles::OpenFile(const QString &path)
{
    return OpenFiles({path});
}

bool TPileFiles::OpenFiles(const QStringList &paths)
{
    TInputPage &page = *m_targets.inputPage;
    TResultsPage &results = *m_targets.resultsPage;
    const std::optional<TOpenedPiles> opened =
        ReadPileFiles(paths, [this](const QString &text) { ShowError(text); });
    if (!opened)
        return false;
    bool replace = false;
    // The question is asked only when the reports already hold piles; otherwise the open simply
    // appends.
    if (results.Reports().PileCount() > 0) {
        switch (AskHowToOpen(results.Reports().PileCount(), results.UnsavedReports())) {
        case TOpenChoice::Append:
            break;
        case TOpenChoice::Replace:
            replace = true;
            break;
        case TOpenChoice::Cancel:
            return false;
        }
    }
    const std::vector<TCalcOutcome> outcomes = CalculateAll(opened->piles);
    if (outcomes.empty())
        return true; // cancelled before the first pile: nothing changes
    // The count is taken before any clearing. For example, appending 2 good piles to 5 gives 7,
    // which differs, so the reports are shown below.
    const int pileCountBefore = results.Reports().PileCount();
    // The reports are cleared only after the calculation, so a cancel before the first pile leaves
    // them untouched.
    if (replace)
        results.ClearReports();
    if (!opened->project.Empty())
        *m_targets.project = opened->project;
    QStringList failures;
    const auto listFailure = [&](std::size_t i, const TCalcOutcome &outcome) {
        // origins is indexed by pile position. failure is read only for outcomes that are not ok.
        failures.append(opened->origins[i] + "：" + ToQ(outcome.failure->message));
    };
    // Every pile but the last goes to the reports as its press of "计算" would have sent it; the
    // last one is calculated through the page, which then looks as after the whole file was
    // pressed through it.
    const std::size_t last = outcomes.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const TCalcOutcome &outcome = outcomes[i];
        if (!outcome.ok())
            listFailure(i, outcome);
        else
            results.WriteReports(opened->piles[i], outcome.result);
    }
    ShowOpenedOnPage(page, *opened, outcomes);
    // The optimization page stays as its last sweep left it.
    const TCalcOutcome lastOutcome = m_targets.pressCompute();
    if (!lastOutcome.ok()) {
        // The last pile's failure comes from the page's own compute, not from the worker's
        // outcome.
        listFailure(last, lastOutcome);
        // The piles that went to the reports stay reachable.
        if (results.Reports().PileCount() > 0)
            page.ShowResultsButton();
    }
    if (replace || results.Reports().PileCount() != pileCountBefore)
        results.ShowReports(true);
    if (!failures.isEmpty())
        ShowFailures(failures);
    return true;
}

std::optional<std::string> TPileFiles::SaveFile(const QString &path)
{
    std::vector<TPileInput> piles = m_targets.resultsPage->ReportedInputs();
    // With no reported piles, the save writes the one pile read off the input page, so the written
    // list is never empty.
    if (piles.empty())
        piles.push_back(m_targets.inputPage->ReadPileInput());
    const std::string name = ToStd(path);
    // The format follows the file name through PileFileFormatOf; the result is the error message,
    // or nullopt on success.
    return SaveBinaryFile(
        {}, name,
        PileDocumentBytes({*m_targets.project, std::move(piles)}, PileFileFormatOf(name)));
}

void TPileFiles::cbt_dakaiClick()
{
    const QString path = ChooseOpenFile();
    if (!path.isEmpty())
        OpenFile(path);
}

void TPileFiles::cbt_baocunshujuClick()
{
    const QString path = ChooseSaveFile();
    if (path.isEmpty())
        return;
    if (const auto error = SaveFile(path))
        ShowError("保存数据失败：" + ToQ(*error));
    else
        m_targets.inputPage->ShowSavedFile(path);
}

QStringList TPileFiles::DroppedFiles(const QMimeData *data) const
{
    // Drops are taken only while the input page is visible.
    return m_targets.inputPage->isVisible() ? DroppedPileFiles(data) : QStringList();
}

bool TPileFiles::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so this one cast covers both event types.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (DroppedFiles(drag->mimeData()).isEmpty())
            break;
        // Accepting and returning true keeps the widget under the cursor from taking the drag;
        // drags that are not all pile files fall through to normal handling.
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths = DroppedFiles(drop->mimeData());
        if (paths.isEmpty())
            break;
        drop->acceptProposedAction();
        // All dropped files open together as one append, or none open if any file cannot be read.
        OpenFiles(paths);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
