#pragma once

// The program in one window. TVXR_FRM_MDLF1 holds three full-size pages, one shown at a time:
//   TInputPage (MainFormLayer)         - the pile's input, "计算", the result display, status line
//   TResultsPage (JieGuo_DocLayer)     - the reports (the calculation book and the summary table):
//                                        save, PDF, print, project, delete
//   TOptimizationPage (YouHuaFormLayer)- the optimization design: options table, candidate grids,
//                                        sweep, filter, sort, pick-back; sweeps and candidate files
//                                        run on a worker thread
// and the program-wide state: OptimizationMode and the project of the printed book, with PileCount
// and UnsavedReports kept by the results page with the reports they describe and SortStateD and
// SortStateRa by the optimization page, the only one that reads them. The window hosts: it switches
// the pages, carries what one page gives another and dispatches "保存" and "存盘" to the page
// shown. cbt_computeClick is the single entry of a calculation: it reads the input page into a
// TPileInput, runs Calculate (core/), shows the outcome on the input page and, outside the
// optimization, adds the pile to the reports. TPileFiles serves "打开" and "保存数据" beside "©"
// and files dropped onto the window: it opens pile files (piles/) as presses of "计算" and saves
// the inputs of the piles in the reports. The about box TVXR_CZL_FRM_CopyRight is made on first
// use and kept.

#include "documents_folder.h"
#include "program_clock.h"
#include "storage_permission.h"

#include "pile_input.h"
#include "pile_reports.h"
#include "project_info.h"

#include <QWidget>

#include <functional>
#include <vector>

struct TCalcOutcome;
class TInputPage;
class TOptimizationPage;
class TPileFiles;
class TResultsPage;
class TScaledLayer;
class TVXR_CZL_FRM_CopyRight;

// The scale at which the window's design fits a screen area of `available` logical pixels with
// its title bar: smaller where the area is small, larger where it allows.
double FittingScale(const QSize &available);

class TVXR_FRM_MDLF1 : public QWidget
{
    Q_OBJECT

public:
    // With `scale` 0 the window fits itself to the screen (FittingScale): uniformly larger or
    // smaller than its design as the screen allows.
    explicit TVXR_FRM_MDLF1(double scale = 0);
    ~TVXR_FRM_MDLF1() override;

    // The compute command on the input page as it stands; true when the calculation succeeded.
    // Outside the optimization a success adds the pile to the reports.
    bool cbt_computeClick();

    // The program's arguments: the files given after the program's name open as one.
    void OpenStartArguments(const QStringList &arguments);

    // The project of the printed book's cover and headers: edited with "项目" on the results page,
    // saved by "保存数据" into a JSON file and read back by "打开" (a file with a project replaces
    // it, one without leaves it).
    const TProjectInfo &Project() const { return m_project; }
    void SetProject(const TProjectInfo &project) { m_project = project; }

    int PileCount() const;
    int UnsavedReports() const;
    int OptimizationMode() const { return m_optimizationMode; }
    const TPileReports &Reports() const;
    double Scale() const { return m_scale; }
    TVXR_CZL_FRM_CopyRight *AboutBox() const { return m_aboutBox; }
    TResultsPage *ResultsPage() const { return JieGuo_DocLayer; }
    TPileFiles *PileFiles() const { return m_pileFiles; }

    // Where saved files go and how messages are shown; the documents folder and a message box
    // (an error box for a text that is not a number) unless replaced.
    void SetDocumentsFolder(TFolder folder);
    void SetMessageSink(std::function<void(const QString &)> sink);
    // The clock of the time stamps: asked at each calculation that goes to the reports and at
    // each save of a candidate list.
    void SetClock(TClock clock);

    // The result handler of the storage permission for "保存" and "存盘": writes the page on show
    // to its file.
    void SaveResults(const QStringList &permissions,
                     const std::vector<StoragePermission::TGrant> &grants);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void cbt_ViewClick();
    void cbt_ExitClick();
    void cbt_YouHuaClick();
    void cbt_YHfanhuiClick();
    void cbt_CopyRightClick();
    void cbt_SaveClick();
    // A failure also sets the optimization page's abort notice, unless `abortNotice` is false.
    TCalcOutcome ComputeOnPage(bool abortNotice = true);
    void ShowSweepCandidate(const TPileInput &input, const TCalcOutcome &outcome);
    void ShowPickedCandidate(const TPileInput &input);
    void ShowMessage(const QString &text);
    void ShowError(const QString &text);

    // The program-wide state; PileCount and UnsavedReports live on the results page, the sort
    // state on the optimization page.
    int m_optimizationMode = 0;
    TProjectInfo m_project;

    double m_scale = 1;
    TInputPage *MainFormLayer;
    TResultsPage *JieGuo_DocLayer;
    TOptimizationPage *YouHuaFormLayer;
    TScaledLayer *ComFormLayer;
    TPileFiles *m_pileFiles;
    TVXR_CZL_FRM_CopyRight *m_aboutBox = nullptr; // made on first use
    TFolder m_documentsFolder;
    std::function<void(const QString &)> m_showMessage;
    TClock m_clock;
};
