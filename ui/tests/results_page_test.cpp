/*
 * Tests the results page: the book and table memos filled after "计算", switching between them with
 * cbt_PageBook, the font slider, deletes with cbt_sanchu, and saving with cbt_Save under the
 * once-per-change rule into system code page files with CR LF. The memos are checked against the
 * window's Reports() lines, and saved files are checked against golden files read from the
 * fixture's folder. Separate tests cover a refused or failed save, the documents folder made under
 * HOME, and the about box, which is built once and hands its addresses to a replaceable opener.
 */
#include "ui_test_support.h"

#include "about_box.h"
#include "documents_folder.h"
#include "hover_label.h"

#include "atomic_file.h"
#include "file_names.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include <fstream>

namespace {

std::string Joined(const std::vector<std::string> &lines, const char *end)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + end;
    return text;
}

class ResultsPage : public MainWindowTest
{
public:
    QPlainTextEdit *Book() const { return Find<QPlainTextEdit>("meo_jisuanjieguo_Doc"); }
    QPlainTextEdit *Table() const { return Find<QPlainTextEdit>("meo_jisuanjieguo_Xls"); }
    bool SaveEnabled() const { return Find("cbt_Save")->isEnabled(); }
    QString Caption() const { return Find<QPushButton>("cbt_PageBook")->text(); }

    // The memo shows exactly the report's lines.
    static std::string Shown(const QPlainTextEdit *memo)
    {
        // toPlainText has no newline after its last line, so one is added to match Joined with
        // "\n".
        return memo->toPlainText().toStdString() + "\n";
    }
};

TEST_F(ResultsPage, ShowsTheReportsAndSwitchesBetweenThem)
{
    Click("cbt_compute");
    Click("cbt_View");
    EXPECT_FALSE(Find("MainFormLayer")->isVisible());
    EXPECT_TRUE(Find("JieGuo_DocLayer")->isVisible());
    EXPECT_TRUE(Book()->isVisible());
    EXPECT_FALSE(Table()->isVisible());
    // The caption is "1" while the book is shown and "2" while the table is shown.
    EXPECT_EQ(Caption(), "1");
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(Find("cbt_sanchu")->isEnabled());
    EXPECT_TRUE(Book()->isReadOnly());
    EXPECT_EQ(Book()->font().pixelSize(), 14);
    // Either CJK font family is accepted.
    EXPECT_TRUE(Book()->font().family() == "SimHei"
                || Book()->font().family() == "Noto Sans Mono CJK SC");
    EXPECT_EQ(Shown(Book()), Joined(m_window->Reports().BookLines(), "\n"));
    EXPECT_EQ(Shown(Table()), Joined(m_window->Reports().TableLines(), "\n"));

    Click("cbt_PageBook");
    EXPECT_EQ(Caption(), "2");
    EXPECT_TRUE(Table()->isVisible());
    EXPECT_FALSE(Book()->isVisible());

    // One slider sets the pixel size of both memos.
    Find<QSlider>("tcb_meoFontSize")->setValue(20);
    EXPECT_EQ(Book()->font().pixelSize(), 20);
    EXPECT_EQ(Table()->font().pixelSize(), 20);

    // Leaving with the table shown and calculating again comes back to the table.
    Click("cbt_Exit");
    EXPECT_TRUE(Find("MainFormLayer")->isVisible());
    Find<QComboBox>("cbe_dd")->setEditText("1200");
    Click("cbt_compute");
    Click("cbt_View");
    EXPECT_EQ(Caption(), "2");
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(Shown(Table()), Joined(m_window->Reports().TableLines(), "\n"));
}

TEST_F(ResultsPage, MemosFollowTheReportsThroughCalculationsAndDeletes)
{
    // Three piles with different diameters, giving ZH1 to ZH3.
    for (const char *d : {"1000", "1100", "1200"}) {
        Find<QComboBox>("cbe_dd")->setEditText(d);
        Click("cbt_compute");
    }
    Click("cbt_View");
    // The book opens scrolled to its top.
    EXPECT_EQ(Book()->verticalScrollBar()->value(), 0);
    Click("cbt_sanchu");
    EXPECT_EQ(m_window->PileCount(), 2);
    EXPECT_EQ(Shown(Book()), Joined(m_window->Reports().BookLines(), "\n"));
    EXPECT_EQ(Shown(Table()), Joined(m_window->Reports().TableLines(), "\n"));
    EXPECT_TRUE(SaveEnabled());

    // Deleting the last two piles empties both memos and disables save and delete, while the
    // results page stays up.
    Click("cbt_sanchu");
    Click("cbt_sanchu");
    EXPECT_EQ(m_window->PileCount(), 0);
    EXPECT_EQ(Book()->toPlainText(), "");
    EXPECT_EQ(Table()->toPlainText(), "");
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(Find("cbt_sanchu")->isEnabled());
    EXPECT_TRUE(Find("JieGuo_DocLayer")->isVisible());
    // With no piles left, there is nothing unsaved.
    EXPECT_EQ(m_window->UnsavedReports(), 0);

    Find<QComboBox>("cbe_dd")->setEditText("1000");
    m_window->cbt_computeClick();
    EXPECT_EQ(m_window->Reports().BookLines().at(1), "1.基桩编号: ZH1");
}

TEST_F(ResultsPage, SavesTheBookAsGbkWithCrLf)
{
    Click("cbt_compute");
    Click("cbt_View");
    Click("cbt_Save");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join("; ").toStdString();
    // The book is written into the fixture's folder under its fixed file name.
    const std::string bytes = ReadBytes(FilePath(m_folder, FileNames::Book));
    // The first 52 bytes are the book's header line in the system code page, ending in CR LF.
    EXPECT_EQ(bytes.substr(0, 52),
              "================== \xC7\xB6\xD1\xD2\xD7\xAE\xBC\xC6\xCB\xE3\xCA\xE9"
              " ==================\r\n");
    EXPECT_NE(bytes.find("1.\xBB\xF9\xD7\xAE\xB1\xE0\xBA\xC5: ZH1\r\n"), std::string::npos);
    // The whole file is the book's lines joined with CR LF and then converted to the system code
    // page.
    EXPECT_EQ(bytes, ToSystemCodePage(Joined(m_window->Reports().BookLines(), "\r\n")));
    // Saving on the book page writes the book only.
    EXPECT_FALSE(std::filesystem::exists(FilePath(m_folder, FileNames::Table)));

    // The save rule: each page can be saved once per change.
    EXPECT_EQ(m_window->UnsavedReports(), 2);
    EXPECT_FALSE(SaveEnabled());
    Click("cbt_PageBook");
    EXPECT_TRUE(SaveEnabled());
    Click("cbt_Save");
    EXPECT_TRUE(std::filesystem::exists(FilePath(m_folder, FileNames::Table)));
    EXPECT_EQ(m_window->UnsavedReports(), 0);
    EXPECT_FALSE(SaveEnabled());
    Click("cbt_PageBook");
    EXPECT_FALSE(SaveEnabled());
}

// What the desktop program shows and saves is the stored report, byte for byte, the GBK book too.
TEST_F(ResultsPage, ShowsAndSavesTheStoredReports)
{
    // The fixed clock makes the reports match the golden files.
    m_window->SetClock(StoredMoment);
    Click("cbt_compute");
    Click("cbt_View");
    ExpectGolden(Shown(Book()), "reports/book_default.txt");
    ExpectGolden(Shown(Table()), "reports/table_default.txt");
    Click("cbt_Save");
    ExpectGolden(ReadBytes(FilePath(m_folder, FileNames::Book)), "reports/book_default_gbk.txt");
    EXPECT_EQ(ReadBytes(FilePath(m_folder, FileNames::Book)),
              SavedForm(ReadTestData("reports/book_default.txt")));
    Click("cbt_PageBook");
    Click("cbt_Save");
    EXPECT_EQ(ReadBytes(FilePath(m_folder, FileNames::Table)),
              SavedForm(ReadTestData("reports/table_default.txt")));
}

TEST_F(ResultsPage, DeletingAPileAfterASaveAllowsSavingAgain)
{
    Click("cbt_compute");
    Find<QComboBox>("cbe_dd")->setEditText("1200");
    Click("cbt_compute");
    Click("cbt_View");
    Click("cbt_Save");
    EXPECT_FALSE(SaveEnabled());
    Click("cbt_sanchu");
    // A delete after a save marks both reports as unsaved again.
    EXPECT_EQ(m_window->UnsavedReports(), 3);
    EXPECT_TRUE(SaveEnabled());
    Click("cbt_Save");
    const std::string bytes = ReadBytes(FilePath(m_folder, FileNames::Book));
    EXPECT_EQ(bytes, ToSystemCodePage(Joined(m_window->Reports().BookLines(), "\r\n")));
    EXPECT_EQ(bytes.find("ZH2"), std::string::npos);
}

TEST_F(ResultsPage, FailedOrRefusedSaveChangesNothing)
{
    Click("cbt_compute");
    Click("cbt_View");
    // With permission denied, the message is shown and no file is written.
    m_window->SaveResults({""}, {StoragePermission::TGrant::Denied});
    EXPECT_EQ(m_messages, QStringList {"无权存盘"});
    EXPECT_FALSE(std::filesystem::exists(FilePath(m_folder, FileNames::Book)));

    m_messages.clear();
    // Turns the documents folder into a file, so the write fails; the reports stay unsaved and
    // save stays enabled.
    MakeDocumentsFolderAFile();
    Click("cbt_Save");
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_FALSE(m_messages.front().isEmpty());
    EXPECT_EQ(m_window->UnsavedReports(), 3);
    EXPECT_TRUE(SaveEnabled());
}

// Where the folder comes from the home folder: Windows' shell names its own documents folder.
#ifndef _WIN32
TEST(DocumentsFolder, IsCreatedWhenMissing)
{
    // Saves HOME and XDG_CONFIG_HOME, points both at an empty temporary folder while
    // DocumentsFolder runs, and restores them before checking that Documents was created there.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const std::filesystem::path temporary =
        std::filesystem::path(testing::TempDir()) / "ui_documents_home";
    std::filesystem::remove_all(temporary);
    std::filesystem::create_directories(temporary);
    qputenv("HOME", QByteArray::fromStdString(temporary.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(temporary.string()));
    const std::filesystem::path folder = DocumentsFolder();
    qputenv("HOME", home);
    // A variable that was empty before is unset rather than set to an empty value.
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    EXPECT_EQ(folder, temporary / "Documents");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(temporary);
}
#endif

class AboutBox : public MainWindowTest
{ };

TEST_F(AboutBox, IsMadeOnceAndHandsItsAddressesOn)
{
    // No about box exists before the first click; later clicks show the same box again.
    EXPECT_EQ(m_window->AboutBox(), nullptr);
    Click("cbt_CopyRight");
    TVXR_CZL_FRM_CopyRight *box = m_window->AboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "关于");
    EXPECT_EQ(box->size(), QSize(260, 330));
    box->hide();
    Click("cbt_CopyRight");
    EXPECT_EQ(m_window->AboutBox(), box);
    EXPECT_TRUE(box->isVisible());

    QList<QUrl> opened;
    // The opener only records the URLs, so clicks open nothing.
    box->SetUrlOpener([&opened](const QUrl &url) { opened.append(url); });
    auto *organization = box->findChild<THoverLabel *>("lb_danwei");
    const QString name = organization->text();
    // Hovering shows the organization's address in bold, underlined red; leaving restores its name
    // in plain black.
    QTest::mouseMove(organization);
    EXPECT_EQ(organization->text(), TVXR_CZL_FRM_CopyRight::OrganizationAddress.toString());
    EXPECT_TRUE(organization->font().bold());
    EXPECT_TRUE(organization->font().underline());
    EXPECT_EQ(TextColour(organization), QColor("#FF0000"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(organization, &leave);
    EXPECT_EQ(organization->text(), name);
    EXPECT_FALSE(organization->font().bold());
    EXPECT_FALSE(organization->font().underline());
    EXPECT_EQ(TextColour(organization), QColor("#000000"));

    auto *web = box->findChild<THoverLabel *>("lb_wangzhi");
    QTest::mouseMove(web);
    QApplication::sendEvent(web, &leave);
    // After leaving, the web label returns to blue without an underline.
    EXPECT_EQ(TextColour(web), QColor("#0000FF"));
    EXPECT_FALSE(web->font().underline());

    // Three clicks in order: the contact label gives a mailto URL, the organization gives its
    // address, and the update button gives the download address.
    QTest::mouseClick(box->findChild<THoverLabel *>("lb_lianxiUr"), Qt::LeftButton);
    QTest::mouseClick(organization, Qt::LeftButton);
    QTest::mouseClick(box->findChild<QPushButton *>("cbt_update"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_EQ(opened[1], TVXR_CZL_FRM_CopyRight::OrganizationAddress);
    EXPECT_EQ(opened[2], TVXR_CZL_FRM_CopyRight::DownloadAddress);
}

} // namespace
