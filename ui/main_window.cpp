/*
 * Builds the main window at a fixed size scaled from a 380×800 design, with every page as a
 * full-size child and only the input page shown at first. Signals from the pages go to slots that
 * switch pages, run a calculation, save or pass on messages. m_optimizationMode is 1 while the
 * optimization page is shown, and 0 otherwise. It decides whether a successful calculation goes to
 * the reports and which page "保存"/"存盘" writes. The documents folder and the clock are replaceable
 * functions read at each use. Messages go to the sink when one is set, and to message boxes
 * otherwise.
 */
#include "main_window.h"

#include "about_box.h"
#include "design_units.h"
#include "input_page.h"
#include "optimization_page.h"
#include "pile_files.h"
#include "program_title.h"
#include "results_page.h"
#include "storage_request.h"

#include "calculation.h"
#include "time_stamp.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// The window's design size in design units; Scaled turns it into pixels.
constexpr int DesignWidth = 380;
constexpr int DesignHeight = 800;
constexpr int TitleBarAllowance = 40; // the window frame's caption, not known before showing

// Set on the window, this style sheet reaches every QPushButton of the pages. The "small" and
// "round" dynamic properties, set with setProperty, pick the smaller or rounder corners.
const char *ButtonStyle = R"(
QPushButton { border: 1px solid #5B8DB8; border-radius: 8px; padding: 0px;
              background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #D6E8FA); }
QPushButton:pressed { background: #BFD9F2; }
QPushButton:disabled { color: #9A9A9A; border-color: #B0B0B0; }
QPushButton[small="true"] { border-radius: 4px; }
QPushButton[round="true"] { border-radius: 10px; color: #FF0000; }
)";

} // namespace

// Takes the smaller of the height ratio (after the title bar allowance) and the width ratio, with
// a floor of 0.3. For 1920×1040: (1040−40)/800 = 1.25 and 1920/380 ≈ 5.05, giving 1.25. For
// 300×400: 360/800 = 0.45 and 300/380 ≈ 0.79, giving 0.45. For 100×100: 60/800 = 0.075, which is
// raised to 0.3.
double FittingScale(const QSize &available)
{
    return std::max(std::min((available.height() - TitleBarAllowance) / double(DesignHeight),
                             available.width() / double(DesignWidth)),
                    0.3);
}

namespace {

double ScreenScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the window keeps its design size.
    return screen ? FittingScale(screen->availableGeometry().size()) : 1;
}

} // namespace

// A scale of 0 or less, including the default, takes the scale that fits the primary screen.
TVXR_FRM_MDLF1::TVXR_FRM_MDLF1(double scale)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , m_scale(scale > 0 ? scale : ScreenScale())
    , m_documentsFolder(DocumentsFolder)
    , m_clock(std::chrono::system_clock::now)
{
    setObjectName("VXR_FRM_MDLF1");
    setWindowTitle(QString::fromUtf8(ProgramTitle) + QString::fromUtf8(CaptionSuffix));
    setFixedSize(Scaled(DesignWidth, m_scale), Scaled(DesignHeight, m_scale));
    setStyleSheet(ButtonStyle);

    MainFormLayer = new TInputPage(this);
    // The folder and the clock are asked at each use, so that replacing them reaches the pages.
    JieGuo_DocLayer = new TResultsPage(
        m_project, [this] { return m_documentsFolder(); }, [this] { return m_clock(); }, this);
    YouHuaFormLayer = new TOptimizationPage(this);
    // A bare layer of 331×621 design units; it is only hidden here and resized with the others.
    ComFormLayer = new TScaledLayer("ComFormLayer", QSize(331, 621), this);
    JieGuo_DocLayer->hide();
    YouHuaFormLayer->hide();
    ComFormLayer->hide();

    connect(MainFormLayer, &TInputPage::ComputeRequested, this, &TVXR_FRM_MDLF1::cbt_computeClick);
    connect(MainFormLayer, &TInputPage::ViewRequested, this, &TVXR_FRM_MDLF1::cbt_ViewClick);
    connect(MainFormLayer, &TInputPage::OptimizationRequested, this,
            &TVXR_FRM_MDLF1::cbt_YouHuaClick);
    // "退出" closes the window.
    connect(MainFormLayer, &TInputPage::ExitRequested, this, &QWidget::close);
    connect(MainFormLayer, &TInputPage::CopyRightRequested, this,
            &TVXR_FRM_MDLF1::cbt_CopyRightClick);
    connect(JieGuo_DocLayer, &TResultsPage::BackRequested, this, &TVXR_FRM_MDLF1::cbt_ExitClick);
    connect(JieGuo_DocLayer, &TResultsPage::SaveRequested, this, &TVXR_FRM_MDLF1::cbt_SaveClick);
    connect(JieGuo_DocLayer, &TResultsPage::MessageRaised, this, &TVXR_FRM_MDLF1::ShowMessage);
    connect(YouHuaFormLayer, &TOptimizationPage::BackRequested, this,
            &TVXR_FRM_MDLF1::cbt_YHfanhuiClick);
    connect(YouHuaFormLayer, &TOptimizationPage::CandidateCalculated, this,
            &TVXR_FRM_MDLF1::ShowSweepCandidate);
    connect(YouHuaFormLayer, &TOptimizationPage::CandidatePicked, this,
            &TVXR_FRM_MDLF1::ShowPickedCandidate);
    connect(YouHuaFormLayer, &TOptimizationPage::MessageRaised, this, &TVXR_FRM_MDLF1::ShowMessage);
    connect(YouHuaFormLayer, &TOptimizationPage::ErrorRaised, this, &TVXR_FRM_MDLF1::ShowError);
    // The optimization page reads the input page's sweep base through this reader each time it
    // needs it.
    YouHuaFormLayer->SetInputReader([this] { return MainFormLayer->ReadSweepBase(); });
    // "存盘" asks for the same permission as "保存"; SaveResults tells them apart by the mode.
    connect(YouHuaFormLayer, &TOptimizationPage::SaveRequested, this,
            &TVXR_FRM_MDLF1::cbt_SaveClick);

    // Made once every page stands: it takes the drops of the window and of its fields.
    m_pileFiles = new TPileFiles({this, MainFormLayer, JieGuo_DocLayer, &m_project,
                                  [this] { return m_documentsFolder(); },
                                  [this] { return ComputeOnPage(false); }});

    // Centres the window in the primary screen's available area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TVXR_FRM_MDLF1::~TVXR_FRM_MDLF1()
{
    delete m_aboutBox; // made without an owner, it lives as long as the main window
}

void TVXR_FRM_MDLF1::SetDocumentsFolder(TFolder folder)
{
    m_documentsFolder = std::move(folder);
}

void TVXR_FRM_MDLF1::SetMessageSink(std::function<void(const QString &)> sink)
{
    // The sink is kept for the window's own messages and also handed to the file handler, so both
    // report the same way.
    m_showMessage = sink;
    m_pileFiles->SetMessageSink(std::move(sink));
}

void TVXR_FRM_MDLF1::SetClock(TClock clock)
{
    m_clock = std::move(clock);
}

int TVXR_FRM_MDLF1::PileCount() const
{
    return JieGuo_DocLayer->Reports().PileCount();
}

int TVXR_FRM_MDLF1::UnsavedReports() const
{
    return JieGuo_DocLayer->UnsavedReports();
}

const TPileReports &TVXR_FRM_MDLF1::Reports() const
{
    return JieGuo_DocLayer->Reports();
}

void TVXR_FRM_MDLF1::OpenStartArguments(const QStringList &arguments)
{
    // arguments[0] is the program itself; only what follows it is opened.
    if (arguments.size() > 1)
        m_pileFiles->OpenFiles(arguments.mid(1));
}

void TVXR_FRM_MDLF1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A vertical gradient from light blue at the top to white at the bottom, behind the pages.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x00, 0xBF, 0xFF));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
}

void TVXR_FRM_MDLF1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every page is resized, hidden ones too, so a switch shows a page already at full size.
    for (QWidget *page :
         {static_cast<QWidget *>(MainFormLayer), static_cast<QWidget *>(JieGuo_DocLayer),
          static_cast<QWidget *>(YouHuaFormLayer), static_cast<QWidget *>(ComFormLayer)})
        page->setGeometry(rect());
}

bool TVXR_FRM_MDLF1::cbt_computeClick()
{
    return ComputeOnPage().ok();
}

TCalcOutcome TVXR_FRM_MDLF1::ComputeOnPage(bool abortNotice)
{
    // The display is reset before the input is read and calculated, and the outcome is shown even
    // on failure. A failure returns before the reports are touched. A success adds the pile and
    // shows the results button only in mode 0, so candidates calculated during the optimization
    // never reach the reports.
    MainFormLayer->ResetResultDisplay();
    const TPileInput input = MainFormLayer->ReadPileInput();
    const TCalcOutcome outcome = Calculate(input);
    MainFormLayer->ShowCalculation(input, outcome);
    if (!outcome.ok()) {
        if (abortNotice)
            YouHuaFormLayer->ShowAbortNotice();
        return outcome;
    }
    if (m_optimizationMode == 0) {
        JieGuo_DocLayer->AddPile(input, outcome.result);
        MainFormLayer->ShowResultsButton();
    }
    return outcome;
}

void TVXR_FRM_MDLF1::cbt_ViewClick()
{
    MainFormLayer->hide();
    JieGuo_DocLayer->show();
}

void TVXR_FRM_MDLF1::cbt_ExitClick()
{
    MainFormLayer->show();
    JieGuo_DocLayer->hide();
}

void TVXR_FRM_MDLF1::cbt_YouHuaClick()
{
    MainFormLayer->hide();
    YouHuaFormLayer->show();
    // Mode 1 lasts for as long as the optimization page is shown.
    m_optimizationMode = 1;
}

void TVXR_FRM_MDLF1::cbt_YHfanhuiClick()
{
    MainFormLayer->show();
    YouHuaFormLayer->hide();
    m_optimizationMode = 0;
}

void TVXR_FRM_MDLF1::cbt_CopyRightClick()
{
    // The about box is made on the first click, without a parent and at the window's scale. raise
    // brings it to the front if it is already open.
    if (!m_aboutBox)
        m_aboutBox = new TVXR_CZL_FRM_CopyRight(m_scale);
    m_aboutBox->show();
    m_aboutBox->raise();
}

void TVXR_FRM_MDLF1::cbt_SaveClick()
{
    // Asks for storage permission; SaveResults receives the grants, and the request's texts are
    // shown through ShowMessage.
    StorageRequest::Request([this](const QString &text) { ShowMessage(text); },
                            [this](const QStringList &permissions,
                                   const std::vector<StoragePermission::TGrant> &grants) {
                                SaveResults(permissions, grants);
                            });
}

void TVXR_FRM_MDLF1::SaveResults(const QStringList &,
                                 const std::vector<StoragePermission::TGrant> &grants)
{
    // Granted reports a refusal through the callback, and then nothing is written.
    if (!StorageRequest::Granted(grants, [this](const QString &text) { ShowMessage(text); }))
        return;
    // In mode 1 the shown candidate list is saved to the documents folder, stamped with the
    // clock's time and carrying the input page's soil layers. In mode 0 the results page saves
    // what it shows.
    if (m_optimizationMode != 0)
        YouHuaFormLayer->SaveCandidates(m_documentsFolder(), TimeStampText(m_clock()),
                                        MainFormLayer->ReadPileInput().soilLayers);
    else
        JieGuo_DocLayer->SaveShown();
}

void TVXR_FRM_MDLF1::ShowSweepCandidate(const TPileInput &input, const TCalcOutcome &outcome)
{
    // As if the sweep had run the candidate through "计算": the reports stay as they are.
    MainFormLayer->ShowPileInput(input);
    MainFormLayer->ResetResultDisplay();
    MainFormLayer->ShowStatusStrip();
    MainFormLayer->ShowCalculation(input, outcome);
}

void TVXR_FRM_MDLF1::ShowPickedCandidate(const TPileInput &input)
{
    MainFormLayer->ShowPileInput(input);
    // Returns to the input page with mode 0 before clearing the result display, so the picked
    // input stands uncalculated.
    cbt_YHfanhuiClick();
    MainFormLayer->ResetResultDisplay();
}

void TVXR_FRM_MDLF1::ShowError(const QString &text)
{
    // A sink, when set, also replaces the error box.
    if (m_showMessage)
        m_showMessage(text);
    else
        QMessageBox::critical(this, windowTitle(), text);
}

void TVXR_FRM_MDLF1::ShowMessage(const QString &text)
{
    if (m_showMessage)
        m_showMessage(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}
