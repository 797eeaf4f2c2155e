/*
 * Builds the results page and keeps its two reports, their unsaved bits and the page's controls in
 * step. A calculated pile enters through AddPile or WriteReports, which stamp it with the clock
 * and mark both reports unsaved. ShowReports then refills both memos and sets the delete, PDF,
 * print and profile controls by the pile count. The book and table memos share one rectangle and
 * only one is visible at a time; the save button follows the unsaved bit of whichever is shown.
 * The project dialog writes back into the window's project, which the printed book uses.
 */
#include "results_page.h"

#include "print_file.h"
#include "profile_view.h"
#include "project_dialog.h"
#include "report_memo.h"
#include "saved_file_note.h"

#include "page_texts.h"
#include "time_stamp.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

// The default print dialog reads m_printFile each time it runs, so act_PrintTriggered sets that
// name before calling it.
TResultsPage::TResultsPage(TProjectInfo &project, TFolder documentsFolder, TClock clock,
                           QWidget *parent)
    : TScaledLayer("JieGuo_DocLayer", QSize(380, 800), parent)
    , m_project(project)
    , m_documentsFolder(std::move(documentsFolder))
    , m_clock(std::move(clock))
    , m_printDialog([this](QPrinter &printer) {
        // The dialog's parent is the top window. Only an accepted dialog lets the report print; a
        // cancelled one returns false.
        QPrintDialog dialog(&printer, window());
        ProposePrintFile(dialog, m_printFile);
        return dialog.exec() == QDialog::Accepted;
    })
{
    lb_jisuanjieguo = new QLabel("计算结果", this);
    lb_jisuanjieguo->setObjectName("lb_jisuanjieguo");
    lb_jisuanjieguo->setAlignment(Qt::AlignCenter);
    QPalette palette = lb_jisuanjieguo->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    lb_jisuanjieguo->setPalette(palette);
    Place(lb_jisuanjieguo, 88, 2, 192, 33);
    SetFontPixels(lb_jisuanjieguo, 24);

    cbt_PageBook = AddButton(this, "cbt_PageBook", "1", 336, 6, 21, 21);
    cbt_PageBook->setToolTip("切换计算书");
    cbt_PageBook->setProperty("small", true);

    meo_jisuanjieguo_Doc = new TReportMemo("meo_jisuanjieguo_Doc", this);
    meo_jisuanjieguo_Xls = new TReportMemo("meo_jisuanjieguo_Xls", this);
    // Both memos take the same rectangle, from 5,40 to 375,729. The table memo starts hidden
    // because m_tableShown starts false, so the book is on show.
    for (TReportMemo *memo : {meo_jisuanjieguo_Doc, meo_jisuanjieguo_Xls}) {
        Place(memo, 5, 40, 370, 689);
        SetFontPixels(memo, 14);
    }
    meo_jisuanjieguo_Xls->hide();

    cbt_Exit = AddButton(this, "cbt_Exit", "返回", 40, 732, 100, 33);
    cbt_Save = AddButton(this, "cbt_Save", "保存", 224, 732, 100, 33);
    cbt_sanchu = AddButton(this, "cbt_sanchu", "x", 350, 730, 16, 16);
    cbt_sanchu->setToolTip("删除最末数据");
    cbt_sanchu->setProperty("small", true);
    // Delete-last, PDF, print and profile start disabled while the reports are empty; ShowReports
    // enables them once a pile exists.
    cbt_sanchu->setEnabled(false);

    tcb_meoFontSize = new QSlider(Qt::Horizontal, this);
    tcb_meoFontSize->setObjectName("tcb_meoFontSize");
    tcb_meoFontSize->setToolTip("调整字体大小");
    // The slider starts at 14, the memos' initial pixel size. tcb_meoFontSizeChange applies each
    // value to both memos, so switching reports keeps the size.
    tcb_meoFontSize->setRange(4, 24);
    tcb_meoFontSize->setValue(14);
    Place(tcb_meoFontSize, 40, 770, 278, 32);

    // The printed forms of the reports, in the corners the page leaves free.
    cbt_Pdf = AddButton(this, "cbt_Pdf", "PDF", 8, 6, 36, 21);
    cbt_Pdf->setToolTip("存为PDF文件 (右键或Ctrl+P: 打印)");
    cbt_Pdf->setProperty("small", true);
    cbt_Pdf->setEnabled(false);
    act_Print = new QAction("打印", this);
    act_Print->setObjectName("act_Print");
    act_Print->setShortcut(QKeySequence::Print);
    act_Print->setShortcutContext(Qt::WindowShortcut); // while the page is shown
    act_Print->setEnabled(false);
    addAction(act_Print);
    cbt_Pdf->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu holds only the print action and opens at the click, mapped to screen coordinates.
    // It is the same action Ctrl+P triggers, so it is disabled here too while there are no piles.
    connect(cbt_Pdf, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu::exec({act_Print}, cbt_Pdf->mapToGlobal(at), nullptr, cbt_Pdf);
    });
    cbt_Profile = AddButton(this, "cbt_Profile", "剖面", 296, 6, 34, 21);
    cbt_Profile->setToolTip("查看最末基桩的剖面图");
    cbt_Profile->setProperty("small", true);
    cbt_Profile->setEnabled(false);
    m_profileView = new TProfileView(this);
    lb_JGxingxi = AddLabel(this, "lb_JGxingxi", QString(), 5, 709, 370, 20);
    lb_JGxingxi->setAutoFillBackground(true);
    lb_JGxingxi->setStyleSheet("QLabel { background: #FFFFE1; color: #000000; padding-left: 4px; "
                               "border-top: 1px solid #B0B0B0; }");
    // The note stays hidden until ShowSavedFile shows it.
    lb_JGxingxi->hide();
    // The project of the printed book's cover, beside the PDF button.
    cbt_xiangmu = AddButton(this, "cbt_xiangmu", "项目", 48, 6, 34, 21);
    cbt_xiangmu->setToolTip("项目信息 (PDF计算书的封面和页眉)");
    cbt_xiangmu->setProperty("small", true);

    connect(cbt_PageBook, &QPushButton::clicked, this, &TResultsPage::cbt_PageBookClick);
    connect(cbt_Pdf, &QPushButton::clicked, this, &TResultsPage::cbt_PdfClick);
    connect(cbt_xiangmu, &QPushButton::clicked, this, &TResultsPage::cbt_xiangmuClick);
    connect(act_Print, &QAction::triggered, this, &TResultsPage::act_PrintTriggered);
    connect(cbt_Profile, &QPushButton::clicked, this, &TResultsPage::cbt_ProfileClick);
    connect(tcb_meoFontSize, &QSlider::valueChanged, this, &TResultsPage::tcb_meoFontSizeChange);
    // Save and back leave the page as signals rather than acting here.
    connect(cbt_Save, &QPushButton::clicked, this, &TResultsPage::SaveRequested);
    connect(cbt_sanchu, &QPushButton::clicked, this, &TResultsPage::cbt_SanchuClick);
    connect(cbt_Exit, &QPushButton::clicked, this, &TResultsPage::BackRequested);
    // Leaving the page also hides the saved-file note, so it is gone on return.
    connect(cbt_Exit, &QPushButton::clicked, lb_JGxingxi, &QWidget::hide);
}

void TResultsPage::ShowSavedFile(const QString &path)
{
    // The note, at y 709, overlaps the foot of the memos, which run to y 729; raise keeps it above
    // them.
    lb_JGxingxi->show();
    lb_JGxingxi->raise();
    ::ShowSavedFile(lb_JGxingxi, "已保存：", path);
}

std::vector<TPileInput> TResultsPage::ReportedInputs() const
{
    std::vector<TPileInput> inputs;
    // Inputs are copied in the order m_reports.Piles() holds them.
    for (const TPileRecord &pile : m_reports.Piles())
        inputs.push_back(pile.input);
    return inputs;
}

void TResultsPage::AddPile(const TPileInput &input, const TPileResult &result)
{
    // WriteReports sets the unsaved bits before ShowReports reads them for the save button. True
    // scrolls both memos back to the start.
    WriteReports(input, result);
    ShowReports(true);
}

void TResultsPage::WriteReports(const TPileInput &input, const TPileResult &result)
{
    // The page shows the input as the reports print it: a rectangle's sides exchanged.
    m_reports.WriteReports(input, result, PageTextsOf(input, result), TimeStampText(m_clock()));
    // A new pile changes both the book and the table. For example, after the book alone was saved
    // the bits are UnsavedTable; the next pile sets both bits again.
    m_unsavedReports = UnsavedBook | UnsavedTable;
}

void TResultsPage::ClearReports()
{
    // A fresh TPileReports drops every pile, and the bits go to 0 because nothing is left to save.
    // The controls change only at the next ShowReports.
    m_reports = TPileReports();
    m_unsavedReports = 0;
}

void TResultsPage::cbt_SanchuClick()
{
    m_reports.DeleteLastPile();
    // With piles left both reports changed: a file saved before the deletion still holds the
    // deleted pile, so each page can be saved again.
    m_unsavedReports = m_reports.PileCount() == 0 ? 0 : UnsavedBook | UnsavedTable;
    // False keeps each memo's scroll position after a deletion.
    ShowReports(false);
}

void TResultsPage::ShowReports(bool fromTop)
{
    // Both memos are refilled even though only one is visible, so a later page switch shows
    // current content.
    meo_jisuanjieguo_Doc->ShowLines(m_reports.BookLines());
    meo_jisuanjieguo_Xls->ShowLines(m_reports.TableLines());
    if (fromTop) {
        for (TReportMemo *memo : {meo_jisuanjieguo_Doc, meo_jisuanjieguo_Xls}) {
            memo->moveCursor(QTextCursor::Start);
            memo->verticalScrollBar()->setValue(0);
            memo->horizontalScrollBar()->setValue(0);
        }
    }
    UpdateSaveButton();
    // These four controls need at least one pile.
    cbt_sanchu->setEnabled(m_reports.PileCount() > 0);
    cbt_Pdf->setEnabled(m_reports.PileCount() > 0);
    act_Print->setEnabled(m_reports.PileCount() > 0);
    cbt_Profile->setEnabled(m_reports.PileCount() > 0);
    m_profileView->hide(); // it showed a pile of the reports as they were
    lb_JGxingxi->hide();
}

void TResultsPage::UpdateSaveButton()
{
    // Only the bit of the report on show counts. With bits UnsavedTable and the book shown the
    // button is disabled; switching to the table enables it.
    cbt_Save->setEnabled(m_unsavedReports & (m_tableShown ? UnsavedTable : UnsavedBook));
}

void TResultsPage::cbt_PageBookClick()
{
    m_tableShown = !m_tableShown;
    meo_jisuanjieguo_Doc->setVisible(!m_tableShown);
    meo_jisuanjieguo_Xls->setVisible(m_tableShown);
    cbt_PageBook->setText(m_tableShown ? "2" : "1");
    // The note named a file of the report shown before, so it goes.
    lb_JGxingxi->hide();
    UpdateSaveButton();
}

void TResultsPage::tcb_meoFontSizeChange(int size)
{
    SetFontPixels(meo_jisuanjieguo_Doc, size);
    SetFontPixels(meo_jisuanjieguo_Xls, size);
}

void TResultsPage::cbt_ProfileClick()
{
    // The guard keeps back() off an empty list. The profile receives the last pile together with
    // the pile count.
    if (!m_reports.Piles().empty())
        m_profileView->ShowPile(m_reports.Piles().back(), m_reports.PileCount());
}

void TResultsPage::cbt_xiangmuClick()
{
    // Window-modal and not waited for: the fields go to the project when "确定" closes it.
    auto *dialog = new TProjectDialog(m_project, window());
    // The dialog frees itself when it closes, since nothing keeps a pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // m_project is replaced only on acceptance; a rejected dialog leaves it unchanged. open()
    // returns at once.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { m_project = dialog->Project(); });
    dialog->open();
}
