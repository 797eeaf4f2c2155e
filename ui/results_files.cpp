// The results page's files: the text file of "保存", the PDF and printing.
#include "results_page.h"

#include "qt_text.h"
#include "storage_request.h"

#include "report_pages.h"
#include "report_printing.h"

#include "atomic_file.h"
#include "file_names.h"

#include <QPrinter>

void TResultsPage::SaveShown()
{
    const bool book = BookShown();
    if (!book && !TableShown())
        return;
    const auto error = SaveTextFile(m_documentsFolder(), book ? FileNames::Book : FileNames::Table,
                                    book ? m_reports.BookLines() : m_reports.TableLines());
    if (error) {
        // The state changes only after the file was written, so the page can be saved again.
        Tell(ToQ(*error));
        return;
    }
    m_unsavedReports &= ~(book ? UnsavedBook : UnsavedTable);
    UpdateSaveButton();
}

void TResultsPage::cbt_PdfClick()
{
    StorageRequest::Request([this](const QString &text) { Tell(text); },
                            [this](const QStringList &permissions,
                                   const std::vector<StoragePermission::TGrant> &grants) {
                                SavePdf(permissions, grants);
                            });
}

void TResultsPage::SavePdf(const QStringList &,
                           const std::vector<StoragePermission::TGrant> &grants)
{
    if (!StorageRequest::Granted(grants, [this](const QString &text) { Tell(text); }))
        return;
    // The PDF is a printed form beside the text files: it leaves UnsavedReports as it is.
    const bool book = BookShown();
    const QByteArray pdf = book ? BookPdf(m_reports, m_project) : TablePdf(m_reports);
    const std::filesystem::path folder = m_documentsFolder();
    const std::string_view name = book ? FileNames::BookPdf : FileNames::TablePdf;
    const auto error =
        SaveBinaryFile(folder, name, std::string_view(pdf.constData(), std::size_t(pdf.size())));
    if (error)
        Tell(ToQ(*error));
    else
        ShowSavedFile(PathToQ(FilePath(folder, name)));
}

void TResultsPage::act_PrintTriggered()
{
    if (m_reports.PileCount() == 0)
        return;
    const TReportKind kind = BookShown() ? TReportKind::Book : TReportKind::Table;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, kind);
    // "Print to File" proposes the PDF button's file of the report.
    m_printFile = PathToQ(FilePath(
        m_documentsFolder(), kind == TReportKind::Book ? FileNames::BookPdf : FileNames::TablePdf));
    if (m_printDialog(printer))
        PrintReport(printer, m_reports, kind, m_project);
}
