#pragma once

#include "documents_folder.h"
#include "program_clock.h"
#include "scaled_layer.h"
#include "storage_permission.h"
#include "unsaved_reports.h"

#include "pile_reports.h"
#include "project_info.h"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPrinter;
class QPushButton;
class QSlider;
class TProfileView;
class TReportMemo;

// The results page JieGuo_DocLayer: the calculation book or the summary table, one at a time, with
// saving, deleting the last pile, a text size slider and the way back. Beside the page's own
// controls, in its free top corners: "PDF" saves the report on show as a PDF (its context menu
// and Ctrl+P print it), "项目" edits the project of the printed book, and "剖面" lays the profile
// of the last pile over the page. A note over the foot of the report names the file a PDF went to.
// The page holds the reports and their UnsavedReports, and keeps the program's project up to date.
class TResultsPage : public TScaledLayer
{
    Q_OBJECT

public:
    // The page derives its save button from its UnsavedReports and the report on show, and
    // prints the program's project, which belongs to the window and outlives the page. Files go
    // to `documentsFolder`, the time stamps of the reports come from `clock`.
    TResultsPage(TProjectInfo &project, TFolder documentsFolder, TClock clock, QWidget *parent);

    const TPileReports &Reports() const { return m_reports; }
    // The reports with content not yet saved, as bits UnsavedBook and UnsavedTable.
    int UnsavedReports() const { return m_unsavedReports; }
    // The inputs of the piles in the reports, ZH1 first.
    std::vector<TPileInput> ReportedInputs() const;

    // A calculated pile goes to the reports, stamped with the clock, and makes both reports
    // unsaved; AddPile shows them from the top, WriteReports leaves that to ShowReports.
    void AddPile(const TPileInput &input, const TPileResult &result);
    void WriteReports(const TPileInput &input, const TPileResult &result);
    // Empties the reports, which then have nothing unsaved; shown with ShowReports.
    void ClearReports();
    // Shows the reports as they now stand, after a calculation that extended them from the top,
    // with the save button by UnsavedReports and delete-last enabled while there is a pile.
    void ShowReports(bool fromTop);
    bool BookShown() const { return !m_tableShown; }
    bool TableShown() const { return m_tableShown; }

    // What "保存" writes once the storage permission is granted: the report on show to its text
    // file, after which it is no longer unsaved; the system's message when it cannot be written.
    void SaveShown();
    // The result handler of the storage permission for the PDF button: the report on show as a
    // PDF beside the text files.
    void SavePdf(const QStringList &permissions,
                 const std::vector<StoragePermission::TGrant> &grants);
    // How printing asks for a printer: the system's print dialog unless replaced; true to print.
    using TPrintDialog = std::function<bool(QPrinter &printer)>;
    void SetPrintDialog(TPrintDialog dialog) { m_printDialog = std::move(dialog); }

    // The profile over the page, while it is shown.
    const TProfileView *ProfileView() const { return m_profileView; }

signals:
    void SaveRequested();
    void BackRequested();
    void MessageRaised(const QString &text); // a message box

private:
    void cbt_PageBookClick();
    void tcb_meoFontSizeChange(int size);
    void cbt_ProfileClick();
    void cbt_SanchuClick();
    void cbt_PdfClick();
    void cbt_xiangmuClick();
    void act_PrintTriggered();
    // The save button by UnsavedReports and the report on show, after UnsavedReports changed.
    void UpdateSaveButton();
    // Names a saved file on a note over the foot of the report, until the report on show or the
    // reports change or the page is left.
    void ShowSavedFile(const QString &path);
    void Tell(const QString &text) { emit MessageRaised(text); }

    QLabel *lb_jisuanjieguo;
    QPushButton *cbt_PageBook;
    TReportMemo *meo_jisuanjieguo_Doc;
    TReportMemo *meo_jisuanjieguo_Xls;
    QPushButton *cbt_Exit;
    QPushButton *cbt_Save;
    QPushButton *cbt_sanchu;
    QSlider *tcb_meoFontSize;
    QPushButton *cbt_Pdf;
    QPushButton *cbt_Profile;
    QLabel *lb_JGxingxi; // the note of a saved file
    QPushButton *cbt_xiangmu;
    QAction *act_Print;
    TProfileView *m_profileView;
    TPileReports m_reports;
    int m_unsavedReports = 0;
    TProjectInfo &m_project;
    TFolder m_documentsFolder;
    TClock m_clock;
    TPrintDialog m_printDialog;
    QString m_printFile; // what the print dialog proposes for "Print to File"
    bool m_tableShown = false; // cbt_PageBook shows "2" for the table, "1" for the book
};
