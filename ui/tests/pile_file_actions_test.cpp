/*
 * Tests how the desktop window opens, drops and saves pile data files, and how it calculates every
 * pile in a file. Each test writes piles into the fixture folder with PileFileBytes and scripts
 * the window's file chooser, open question or worker step. It then opens the file and compares the
 * window's reports, messages and pages against a pilecalc batch run, a fresh window or a window
 * that had "计算" pressed once per pile. The fixture fixes the clock to StoredMoment so that time
 * stamps in the books can match exactly. Failures reach the test through the base fixture's
 * m_messages, one message per open.
 */
#include "ui_test_support.h"

#include "input_page.h"
#include "pilecalc_runner.h"
#include "sample_piles.h"

#include "calculation.h"
#include "pile_file.h"
#include "time_stamp.h"

#include "layer_grid.h"
#include "pile_file_boxes.h"
#include "pile_files.h"
#include "qt_translations.h"
#include "results_page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <thread>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Three piles as an engineer keeps them: the second fails its check of frk, the third is a
// rectangle entered with its short side first.
std::vector<TPileInput> ThreePiles()
{
    // Only d differs from the defaults; this pile calculates and becomes ZH1.
    TPileInput first;
    first.d = "1200";
    // Its frk of 1.5 makes Calculate fail, so the pile shows up only in the failure message and
    // takes no ZH number.
    TPileInput failing;
    failing.rockLayers[0].frk = "1.5";
    // d 1000 is shorter than c 1500, so after an open the page shows d 1500 and c 1000; its soil
    // layers are emptied.
    TPileInput rectangle;
    rectangle.sectionType = TSectionType::Rectangle;
    rectangle.d = "1000";
    rectangle.c = "1500";
    rectangle.rounding = TRoundingMode::Tens;
    rectangle.soilLayers.clear();
    return {first, failing, rectangle};
}

// Every line gets its own "\n", so {"a", "b"} gives "a\nb\n", the form of pilecalc's standard
// output that BatchBook returns.
std::string Joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

QString PathText(const std::filesystem::path &path)
{
    return QString::fromStdString(path.string());
}

// A pile whose check of frk fails.
TPileInput FailingPile()
{
    TPileInput pile;
    pile.rockLayers[0].frk = "1.5";
    return pile;
}

// Everything a user can see of a page, control by control: shown or not, enabled or not, texts,
// colours of texts, the cells of the grids and which of their columns are shown.
QStringList PageSnapshot(const QWidget *page)
{
    // Only widgets with an object name give a line, in findChildren order, so snapshots of two
    // windows built alike line up row by row.
    QStringList lines;
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        if (widget->objectName().isEmpty())
            continue;
        // isVisibleTo(page) judges visibility within the page, so the line doesn't change with
        // whether the page itself is on screen.
        QString line = widget->objectName() + (widget->isVisibleTo(page) ? " shown" : " hidden")
            + (widget->isEnabled() ? "" : " disabled");
        // A text's colour is added only when the text is non-empty, since an empty text shows no
        // colour.
        const auto withText = [&](const QString &text) {
            line += " [" + text + "]";
            if (!text.isEmpty())
                line += " " + TextColour(widget).name();
        };
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            withText(edit->text());
        } else if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            withText(label->text());
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            withText(combo->currentText());
            // The item count catches combos whose lists differ while their current texts agree.
            line += QString(" %1 items").arg(combo->count());
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            line += " [" + button->text() + "]" + (button->isChecked() ? " checked" : "");
        } else if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
            line += QString(" row %1").arg(list->currentRow());
        } else if (const auto *grid = qobject_cast<const TLayerGrid *>(widget)) {
            // One mark per column, "+" for shown and "-" for hidden, then each row on an indented
            // line of its own with its cells split by " |".
            for (int column = 0; column < grid->ColumnCount(); ++column)
                line += grid->isColumnHidden(column) ? " -" : " +";
            for (int row = 0; row < grid->RowCount(); ++row) {
                line += "\n ";
                for (int column = 0; column < grid->ColumnCount(); ++column)
                    line += " |" + grid->Cell(row, column);
            }
        }
        lines.append(line);
    }
    return lines;
}

class PileFileActions : public MainWindowTest
{
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The book's time stamp must equal the one BatchBook hands to pilecalc, so the window's
        // clock is fixed before any test runs.
        m_window->SetClock(StoredMoment);
    }

    TInputPage *Page() const { return Find<TInputPage>("MainFormLayer"); }
    TPileFiles *Files() const { return Find<TPileFiles>("pileFiles"); }

    // The format comes from the name's extension (".json" or ".csv"), and the stream is binary so
    // the bytes land exactly as PileFileBytes gives them.
    std::filesystem::path Write(const std::string &name, const std::vector<TPileInput> &piles)
    {
        const std::filesystem::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << PileFileBytes(piles, PileFileFormatOf(name));
        return path;
    }

    // "打开" and "保存数据" take this file.
    void UseFile(const std::filesystem::path &path)
    {
        // The chooser ignores both of its arguments and always answers with path, so no file
        // dialog appears.
        m_window->PileFiles()->SetFileChooser(
            [path](bool, const QString &) { return PathText(path); });
    }

    // What `pilecalc calc FILE --format book` prints, with the window's time stamp.
    static std::string BatchBook(const std::filesystem::path &path)
    {
        // Runs the command-line tool on the same file with the window's time stamp, so its book
        // must equal the window's book line for line.
        const TRun run = RunPilecalc("calc " + path.string() + " --format book --timestamp \""
                                     + TimeStampText(StoredMoment()) + "\"");
        EXPECT_EQ(run.exitCode, 1) << run.err; // one pile failed
        return run.out;
    }

    // The window's reports and failure list after a file of ThreePiles was opened.
    void ExpectThreePilesOpened(const std::filesystem::path &path)
    {
        const std::vector<TPileInput> piles = ThreePiles();
        // Two piles, because the failing one is never counted in the reports.
        EXPECT_EQ(m_window->PileCount(), 2);
        EXPECT_EQ(m_window->ResultsPage()->ReportedInputs(),
                  (std::vector<TPileInput> {piles[0], piles[2]}));
        EXPECT_EQ(Joined(m_window->Reports().BookLines()), BatchBook(path));
        const std::string table = Joined(m_window->Reports().TableLines());
        // The two piles that calculated take ZH1 and ZH2; the failing pile takes no number, so ZH3
        // never appears.
        EXPECT_NE(table.find("ZH1"), std::string::npos);
        EXPECT_NE(table.find("ZH2"), std::string::npos);
        EXPECT_EQ(table.find("ZH3"), std::string::npos);
        // All failures of one open arrive as a single message.
        ASSERT_EQ(m_messages.size(), 1);
        // A table's pile is named with its row as a spreadsheet shows it.
        const QString where = path.extension() == ".csv" ? "第2根桩（第3行）：" : "第2根桩：";
        EXPECT_EQ(m_messages[0],
                  where + QString::fromStdString(Calculate(piles[1]).failure->message));
        // The page shows the last pile with its result, the rectangle's sides exchanged.
        TPileInput shown = piles[2];
        shown.d = "1500";
        shown.c = "1000";
        EXPECT_EQ(Page()->ReadPileInput(), shown);
        // A non-empty edt_ra shows that the page carries the last pile's result, not just its
        // input.
        EXPECT_FALSE(Text("edt_ra").isEmpty());
        EXPECT_TRUE(Find("cbt_View")->isVisible());
    }
};

TEST_F(PileFileActions, OpeningCalculatesEveryPileAsAPressOfCompute)
{
    const std::filesystem::path file = Write("piles.json", ThreePiles());
    UseFile(file);
    // Opens through the chooser that UseFile set, as a user pressing "打开" would.
    Click("cbt_dakai");
    ExpectThreePilesOpened(file);
    // The failing pile leaves the optimization page as no sweep has touched it.
    EXPECT_EQ(Text("lb_YHxingxi"), "");

    // After a deletion "保存数据" writes the piles left in the reports; a fresh program opening
    // the file gives the same book and table.
    Click("cbt_View");
    // Afterwards the saved file holds only ThreePiles()[0], so this delete removed the last
    // reported pile, the rectangle.
    Click("cbt_sanchu");
    Click("cbt_Exit");
    const std::filesystem::path saved = m_folder / "saved.csv";
    UseFile(saved);
    Click("cbt_baocunshuju");
    EXPECT_EQ(ReadPileFile(saved.string()), std::vector<TPileInput> {ThreePiles()[0]});
    // The status line names the file, the whole path in its tooltip.
    EXPECT_EQ(Text("lb_shuoming"), "已保存：saved.csv");
    EXPECT_EQ(Find("lb_shuoming")->toolTip(), PathText(saved));
    EXPECT_EQ(TextColour(Find("lb_shuoming")), QColor(Qt::black));
    // A second window with the same clock; reading the saved file back must rebuild the same book
    // and table lines, which checks the save round trip.
    TVXR_FRM_MDLF1 fresh(1.0);
    fresh.SetClock(StoredMoment);
    EXPECT_TRUE(fresh.PileFiles()->OpenFile(PathText(saved)));
    EXPECT_EQ(fresh.Reports().BookLines(), m_window->Reports().BookLines());
    EXPECT_EQ(fresh.Reports().TableLines(), m_window->Reports().TableLines());
}

TEST_F(PileFileActions, AFileGivenAtStartIsOpened)
{
    const std::filesystem::path file = Write("piles.csv", ThreePiles());
    // The first argument is the program's name and the rest are files; here the CSV form goes
    // through the same checks as the JSON form above.
    m_window->OpenStartArguments({"pilecalc-gui", PathText(file)});
    ExpectThreePilesOpened(file);
}

TEST_F(PileFileActions, AFileThatCannotBeReadChangesNothing)
{
    // Changing a field first shows whether a failed open touches the page at all.
    Find<QComboBox>("cbe_dd")->setEditText("1300");
    const TPileInput before = Page()->ReadPileInput();
    const std::filesystem::path table = m_folder / "bad.csv";
    // A header with an unknown column name in column B, with CR LF line ends.
    std::ofstream(table, std::ios::binary) << "d,直径\r\n1000,1\r\n";
    // The three ways to fail are a parse error named by row and column, a missing file, and a file
    // without piles; each message is the common prefix, the path and then this reason.
    const std::pair<std::filesystem::path, QString> cases[] = {
        {table, "：第 1 行第 B 列：未知的列名“直径”"},
        {m_folder / "missing.json", "：无法打开：文件或文件夹不存在"},
        {Write("empty.json", {}), "：文件中没有桩"},
    };
    for (const auto &[path, reason] : cases) {
        // Cleared per case so that a count of one covers only this path.
        m_messages.clear();
        EXPECT_FALSE(m_window->PileFiles()->OpenFile(PathText(path)));
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_EQ(m_messages[0], "无法打开桩数据文件：" + PathText(path) + reason);
    }
    // Nothing was added, the page still holds 1300, and "计算" stays shown rather than "结果".
    EXPECT_EQ(m_window->PileCount(), 0);
    EXPECT_EQ(Page()->ReadPileInput(), before);
    EXPECT_TRUE(Find("cbt_compute")->isVisible());
}

TEST_F(PileFileActions, EveryControlComesBackFromAFile)
{
    std::vector<TPileInput> piles = SamplePiles();
    piles[2].c = "500"; // a rectangle given long side first keeps its sides
    // Another rectangle with d above c, so its sides must come back unexchanged.
    TPileInput square;
    square.sectionType = TSectionType::Rectangle;
    square.d = "1300";
    square.c = "1200";
    piles.push_back(square);
    for (const char *name : {"page.json", "page.csv"}) {
        for (std::size_t i = 0; i < piles.size(); ++i) {
            SCOPED_TRACE(std::string(name) + ", pile " + std::to_string(i + 1));
            Page()->ShowPileInput(piles[i]);
            // First the page must show and read back the pile unchanged, so that a later mismatch
            // can only come from the file.
            ASSERT_EQ(Page()->ReadPileInput(), piles[i]);
            // Without piles in the reports the page's pile is saved.
            const std::filesystem::path path = m_folder / name;
            // The test expects no error value on a successful save.
            ASSERT_EQ(m_window->PileFiles()->SaveFile(PathText(path)), std::nullopt);
            TVXR_FRM_MDLF1 fresh(1.0);
            // Messages from the fresh window are discarded.
            fresh.SetMessageSink([](const QString &) {});
            ASSERT_TRUE(fresh.PileFiles()->OpenFile(PathText(path)));
            EXPECT_EQ(fresh.findChild<TInputPage *>("MainFormLayer")->ReadPileInput(), piles[i]);
        }
    }
}

TEST_F(PileFileActions, APileFileDroppedOntoTheWindowOpens)
{
    const std::filesystem::path file = Write("dropped.json", ThreePiles());
    // The drop goes onto the line edit of the cbe_dd combo, so the window has to take the file
    // before the field can take the path as text.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(PathText(file))});
    QLineEdit *field = Find<QComboBox>("cbe_dd")->lineEdit();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop); // onto a field: opened, not typed in
    EXPECT_EQ(m_window->PileCount(), 2);
    // The field shows 1500, the rectangle's long side after the exchange, and not the dropped
    // path.
    EXPECT_EQ(field->text(), "1500");

    QMimeData text;
    // The drag enter is refused on the name alone; notes.txt is never created.
    text.setUrls({QUrl::fromLocalFile(PathText(m_folder / "notes.txt"))});
    QDragEnterEvent other(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &other);
    EXPECT_FALSE(other.isAccepted());
}

} // namespace

namespace {

TEST_F(PileFileActions, ASecondOpenAsksWhetherToAppendOrReplace)
{
    const std::filesystem::path file = Write("piles.json", ThreePiles());
    QStringList questions;
    TOpenChoice answer = TOpenChoice::Append;
    // The lambda reads answer by reference, so each case below can change the reply without
    // setting a new question.
    Files()->SetOpenQuestion([&](const QString &question) {
        questions.append(question);
        return answer;
    });
    ASSERT_TRUE(m_window->PileFiles()->OpenFile(PathText(file)));
    EXPECT_TRUE(questions.isEmpty()); // nothing to meet yet
    // The book of the first open is the baseline that Cancel and Replace must leave in place.
    const std::vector<std::string> book = m_window->Reports().BookLines();

    struct TCase
    {
        TOpenChoice answer;
        int piles;
        const char *lastNumber;
    };
    // Cancel keeps the two piles, Replace ends with two piles numbered again from ZH1, and Append
    // adds two more as ZH3 and ZH4.
    for (const TCase &c :
         {TCase {TOpenChoice::Cancel, 2, "ZH2"}, TCase {TOpenChoice::Replace, 2, "ZH2"},
          TCase {TOpenChoice::Append, 4, "ZH4"}}) {
        SCOPED_TRACE(c.piles);
        questions.clear();
        m_messages.clear();
        answer = c.answer;
        // OpenFile reports false only when the open was cancelled.
        EXPECT_EQ(m_window->PileFiles()->OpenFile(PathText(file)), c.answer != TOpenChoice::Cancel);
        ASSERT_EQ(questions.size(), 1);
        // The question names the two existing piles, with both the book and the table still
        // unsaved.
        EXPECT_EQ(questions[0], OpenQuestionText(2, UnsavedBook | UnsavedTable));
        EXPECT_EQ(m_window->PileCount(), c.piles);
        const std::string table = Joined(m_window->Reports().TableLines());
        EXPECT_NE(table.find(c.lastNumber), std::string::npos);
        // After Cancel or Replace no ZH3 exists; after Append there are four piles, so no ZH5.
        EXPECT_EQ(table.find(c.piles == 2 ? "ZH3" : "ZH5"), std::string::npos);
        // Replacing numbers from ZH1 again: the same book as the first open.
        if (c.answer != TOpenChoice::Append) {
            EXPECT_EQ(m_window->Reports().BookLines(), book);
        }
        // A cancelled open calculates nothing and shows no failure; the other answers report the
        // failing pile once.
        EXPECT_EQ(m_messages.size(), c.answer == TOpenChoice::Cancel ? 0 : 1);
    }
}

TEST_F(PileFileActions, TheQuestionSaysWhatIsUnsaved)
{
    const QString start = "结果中已有2根桩（ZH1～ZH2）。打开的桩追加在其后（从ZH3编号），"
                          "还是替换现有的结果（从ZH1编号）？";
    // The second argument is a mask of unsaved reports: 0 leaves the start text alone, while the
    // expected texts show that 3 names both reports and 2 names only the table.
    EXPECT_EQ(OpenQuestionText(2, 0), start);
    EXPECT_EQ(OpenQuestionText(2, 3), start + "\n\n现有的计算书和汇总表尚未保存，替换后将丢失。");
    EXPECT_EQ(OpenQuestionText(2, 2), start + "\n\n现有的汇总表尚未保存，替换后将丢失。");

    const auto box = OpenQuestionBox(m_window.get(), "t", start);
    QStringList buttons;
    for (QAbstractButton *button : box->buttons())
        buttons.append(button->text());
    // Sorted so that the check doesn't depend on the order in which the box lays out its buttons.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList {"取消", "替换", "追加"}));
    // Enter appends and Escape cancels.
    EXPECT_EQ(box->defaultButton()->text(), "追加");
    EXPECT_EQ(box->escapeButton()->text(), "取消");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
}

// A file opened now leaves the reports, the messages and the page exactly as pressing "计算" for
// each of its piles in turn did, with two differences: after a last pile that fails, "结果" stays
// where "计算" was while the reports hold piles, and the optimization page keeps what its last
// sweep showed.
TEST_F(PileFileActions, AnOpenLooksAsConsecutivePressesOfCompute)
{
    TPileInput specified;
    specified.coefMode = TCoefMode::Specified;
    specified.soilLayers.push_back({"2.00", "80"});
    TPileInput twoRocks;
    twoRocks.soilLayers.clear();
    twoRocks.rockLayers.push_back({"0.80", "微风化", "完整", "0.80", "x", "", ""});
    TPileInput noSoil;
    noSoil.soilLayers.clear();
    TPileInput badSize;
    badSize.d = "-5";
    TPileInput ellipse;
    ellipse.sectionType = TSectionType::Ellipse;
    ellipse.c = "600";
    ellipse.rounding = TRoundingMode::Hundreds;
    const TPileInput plain;
    TPileInput twoRocksOk = plain;
    twoRocksOk.rockLayers.push_back({"0.50", "微风化", "较破碎", "0.40", "40", "", ""});
    TPileInput threeSoils = plain;
    threeSoils.soilLayers = {{"1.0", "50"}, {"2.0", "60"}, {"3.0", "70"}};
    // Later piles leave grid rows and result cells of earlier ones where they do not reach.
    const std::vector<std::vector<TPileInput>> files = {
        {twoRocksOk, plain, twoRocks},
        {twoRocksOk, badSize, twoRocks},
        {twoRocksOk, twoRocks, badSize},
        {threeSoils, FailingPile(), noSoil},
        {threeSoils, plain, noSoil, badSize},
        ThreePiles(),
        {specified, twoRocks},
        {specified, noSoil, noSoil, ellipse, noSoil},
        {badSize, plain},
        {plain},
        {FailingPile()},
        {ellipse, specified, FailingPile(), plain},
        {twoRocks, specified, noSoil, badSize},
    };
    // Every file gets three new windows: one opens the file, one presses "计算" per pile, and one is
    // never touched.
    for (std::size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE("file " + std::to_string(f + 1));
        const std::filesystem::path path = Write("file.json", files[f]);
        TVXR_FRM_MDLF1 opened(1.0);
        TVXR_FRM_MDLF1 pressed(1.0);
        TVXR_FRM_MDLF1 untouched(1.0); // an open leaves the optimization page as it was
        QStringList openedMessages;
        QStringList pressedFailures;
        for (TVXR_FRM_MDLF1 *window : {&opened, &pressed, &untouched}) {
            window->SetClock(StoredMoment);
            // The same clock and the same shown state keep the three windows comparable.
            window->show();
        }
        opened.SetMessageSink([&](const QString &text) { openedMessages.append(text); });
        ASSERT_TRUE(opened.PileFiles()->OpenFile(PathText(path)));

        auto *page = pressed.findChild<TInputPage *>("MainFormLayer");
        // Each pile is shown and computed in turn, and every failure is worded as the open words
        // it, with a 1-based index.
        for (std::size_t i = 0; i < files[f].size(); ++i) {
            page->ShowPileInput(files[f][i]);
            if (!pressed.cbt_computeClick())
                pressedFailures.append(
                    QString("第%1根桩：").arg(i + 1)
                    + QString::fromStdString(Calculate(files[f][i]).failure->message));
        }
        // Reproduces the first difference named above: the open leaves "结果" showing when the last
        // pile fails while the reports hold piles.
        if (!Calculate(files[f].back()).ok() && pressed.PileCount() > 0)
            page->ShowResultsButton();

        EXPECT_EQ(opened.Reports().BookLines(), pressed.Reports().BookLines());
        EXPECT_EQ(opened.Reports().TableLines(), pressed.Reports().TableLines());
        EXPECT_EQ(opened.UnsavedReports(), pressed.UnsavedReports());
        // The open joins all failures into one message with newlines; when nothing failed, it
        // sends no message.
        EXPECT_EQ(openedMessages,
                  pressedFailures.isEmpty() ? QStringList()
                                            : QStringList {pressedFailures.join("\n")});
        // The optimization page is compared against the untouched window, because an open doesn't
        // sweep.
        for (const char *name : {"MainFormLayer", "JieGuo_DocLayer", "YouHuaFormLayer"}) {
            SCOPED_TRACE(name);
            const QStringList got = PageSnapshot(opened.findChild<QWidget *>(name));
            const TVXR_FRM_MDLF1 &reference =
                std::string_view(name) == "YouHuaFormLayer" ? untouched : pressed;
            const QStringList want = PageSnapshot(reference.findChild<QWidget *>(name));
            // Sizes are checked first so that a mismatch is then reported line by line.
            ASSERT_EQ(got.size(), want.size());
            for (qsizetype i = 0; i < got.size(); ++i)
                EXPECT_EQ(got[i], want[i]);
        }
    }
}

TEST_F(PileFileActions, ResultsStayReachableWhenTheLastPileFails)
{
    const std::filesystem::path file = Write("piles.json", {TPileInput {}, FailingPile()});
    ASSERT_TRUE(m_window->PileFiles()->OpenFile(PathText(file)));
    // Only the default pile calculated; the failing one is listed in a message.
    EXPECT_EQ(m_window->PileCount(), 1);
    EXPECT_TRUE(Find("cbt_View")->isVisible());
    EXPECT_FALSE(Find("cbt_compute")->isVisible());
    Click("cbt_View");
    EXPECT_TRUE(Find("JieGuo_DocLayer")->isVisible());
    // A file of failures only leaves "计算".
    Click("cbt_Exit");
    TVXR_FRM_MDLF1 fresh(1.0);
    fresh.SetMessageSink([](const QString &) {});
    fresh.show();
    // A file whose only pile fails leaves the reports empty, so "计算" stays and "结果" stays hidden.
    ASSERT_TRUE(fresh.PileFiles()->OpenFile(PathText(Write("failing.json", {FailingPile()}))));
    EXPECT_TRUE(fresh.findChild<QWidget *>("cbt_compute")->isVisible());
    EXPECT_FALSE(fresh.findChild<QWidget *>("cbt_View")->isVisible());
}

TEST_F(PileFileActions, SeveralFilesOpenInOrderAsOneAppend)
{
    const std::filesystem::path a = Write("a.json", {TPileInput {}, FailingPile()});
    const std::filesystem::path b = Write("b.csv", ThreePiles());
    int questions = 0;
    Files()->SetOpenQuestion([&](const QString &) {
        ++questions;
        return TOpenChoice::Append;
    });
    // The window is empty before these two files, so no question is asked; their three good piles
    // are appended in argument order.
    m_window->OpenStartArguments({"pilecalc-gui", PathText(a), PathText(b)});
    EXPECT_EQ(questions, 0);
    std::vector<TPileInput> expected = {TPileInput {}, ThreePiles()[0], ThreePiles()[2]};
    EXPECT_EQ(m_window->ResultsPage()->ReportedInputs(), expected);
    const QString message = QString::fromStdString(Calculate(FailingPile()).failure->message);
    // A single message for both files, each failure led by its file's name, with the CSV pile also
    // named by row 3.
    EXPECT_EQ(m_messages,
              QStringList {"a.json 第2根桩：" + message + "\nb.csv 第2根桩（第3行）：" + message});

    // One file that cannot be read opens none of them.
    m_messages.clear();
    // The second file is missing, so the first isn't opened either: no question, no message beyond
    // the one error, and the count stays at 3.
    EXPECT_FALSE(
        m_window->PileFiles()->OpenFiles({PathText(a), PathText(m_folder / "missing.json")}));
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(m_window->PileCount(), 3);
}

TEST_F(PileFileActions, OnlyRegularFilesAreOpened)
{
    // A folder whose name ends in ".json", so only its kind can make it unopenable.
    const std::filesystem::path folder = m_folder / "folder.json";
    std::filesystem::create_directory(folder);
#ifdef _WIN32
    const std::vector<std::filesystem::path> paths {folder};
#else
    const std::filesystem::path fifo = m_folder / "fifo.json";
    // A FIFO that the owner can read and write, with no writer ever attached.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero never ends and /dev/null is a device, so both must be refused before they are
    // read.
    const std::vector<std::filesystem::path> paths {fifo, folder, "/dev/zero", "/dev/null"};
#endif
    const TPileInput before = Page()->ReadPileInput();
    for (const std::filesystem::path &path : paths) {
        SCOPED_TRACE(path.string());
        m_messages.clear();
        // A pipe without a writer would block here for good.
        EXPECT_FALSE(m_window->PileFiles()->OpenFile(PathText(path)));
        EXPECT_EQ(m_messages,
                  QStringList {"无法打开桩数据文件：" + PathText(path)
                               + "：不是普通文件（管道、设备或文件夹不能打开）"});
    }
    EXPECT_EQ(m_window->PileCount(), 0);
    EXPECT_EQ(Page()->ReadPileInput(), before);
}

TEST_F(PileFileActions, ManyFailuresAreListedInShortWithTheWholeListInTheDetail)
{
    // 25 failures, five more than the short list shows.
    QStringList failures;
    for (int i = 1; i <= 25; ++i)
        failures.append(QString("第%1根桩：x").arg(i));
    const auto box = FailureBox(m_window.get(), "t", failures);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    // The text keeps the first 20 lines, then an ellipsis line and a line giving the total; the
    // detail holds all 25.
    EXPECT_EQ(box->text(),
              QStringList(failures.mid(0, 20)).join("\n")
                  + "\n……\n共25根桩计算失败，以上是前20根，全部见详情。");
    EXPECT_EQ(box->detailedText(), failures.join("\n"));
    // Exactly 20 failures fit, so no summary and no detail are added.
    const auto few = FailureBox(m_window.get(), "t", failures.mid(0, 20));
    EXPECT_EQ(few->text(), QStringList(failures.mid(0, 20)).join("\n"));
    EXPECT_TRUE(few->detailedText().isEmpty());
    EXPECT_EQ(few->icon(), QMessageBox::Warning);

    // 10,000 failing piles through the window give the short list.
    std::vector<TPileInput> piles(10000, FailingPile());
    ASSERT_TRUE(m_window->PileFiles()->OpenFile(PathText(Write("failing.json", piles))));
    ASSERT_EQ(m_messages.size(), 1);
    // 20 listed lines take 19 newlines, and the "\n……\n" before the summary adds 2, giving 21.
    EXPECT_EQ(m_messages[0].count('\n'), 21);
    EXPECT_TRUE(m_messages[0].endsWith("共10000根桩计算失败，以上是前20根，全部见详情。"));
}

// "取消" in the progress dialog keeps the piles calculated before it, as if the file ended there:
// their reports, their failures and the last of them on the page.
TEST_F(PileFileActions, ACancelledOpenKeepsThePilesCalculatedBeforeIt)
{
    std::vector<TPileInput> piles = ThreePiles(); // ok, failing, rectangle
    // The first three piles are ok, failing and rectangle; piles 4 to 50 are defaults.
    piles.resize(50, TPileInput {});
    const std::filesystem::path file = Write("long.json", piles);
    std::atomic_bool clicked = false;
    // The worker step gets each pile's index; at index 3 it waits up to 2000 × 5 ms = 10 s for the
    // click, so the dialog has time to appear.
    Files()->SetWorkerStep([&](std::size_t index) {
        // The worker waits at the fourth pile until "取消" was clicked.
        for (int wait = 0; index == 3 && !clicked && wait < 2000; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    // The timer runs on the GUI thread every 20 ms while OpenFile's progress dialog is running,
    // and it clicks "取消" once the dialog is visible.
    QTimer poll;
    bool dialogShown = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = m_window->findChild<QProgressDialog *>("pb_dakai");
        // clicked keeps a second tick from clicking again or checking a dialog that is closing.
        if (!dialog || !dialog->isVisible() || clicked)
            return;
        dialogShown = true;
        EXPECT_EQ(dialog->labelText(), "正在计算桩数据文件中的桩……");
        QPushButton *cancel = dialog->findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "取消");
        QTest::mouseClick(cancel, Qt::LeftButton);
        clicked = true;
    });
    poll.start(20);
    // A cancelled calculation still counts as a successful open.
    ASSERT_TRUE(m_window->PileFiles()->OpenFile(PathText(file)));
    EXPECT_TRUE(dialogShown);
    // Only the three piles before index 3 were calculated: the two that succeeded are reported and
    // the failing one is listed in the message.
    EXPECT_EQ(m_window->ResultsPage()->ReportedInputs(),
              (std::vector<TPileInput> {piles[0], piles[2]}));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("第2根桩："));
    EXPECT_EQ(Find<QComboBox>("cbe_dd")->currentText(), "1500"); // the rectangle, sides exchanged
    EXPECT_FALSE(Text("edt_ra").isEmpty());
}

TEST_F(PileFileActions, SeveralPileFilesDroppedTogetherOpenAsOne)
{
    const std::filesystem::path a = Write("a.json", {TPileInput {}});
    const std::filesystem::path b = Write("b.csv", ThreePiles());
    // Sends a drag enter, sends the drop only if the enter was accepted, and returns whether it
    // was.
    const auto drop = [&](QWidget *target, const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        if (enter.isAccepted())
            QApplication::sendEvent(target, &dropped);
        return enter.isAccepted();
    };
    const QUrl urlA = QUrl::fromLocalFile(PathText(a));
    const QUrl urlB = QUrl::fromLocalFile(PathText(b));
    // A name that is no pile file among them, or a page other than the input page, takes none.
    EXPECT_FALSE(drop(m_window.get(), {urlA, QUrl::fromLocalFile(PathText(m_folder / "x.txt"))}));
    // A URL that is no local file is refused.
    EXPECT_FALSE(drop(m_window.get(), {QUrl("https://example.com/a.json")}));
    Page()->ShowPileInput(ThreePiles()[0]);
    Click("cbt_compute");
    Click("cbt_View");
    // While the results page is shown, drops are refused even for a pile file.
    EXPECT_FALSE(drop(m_window.get(), {urlA}));
    Click("cbt_Exit");
    EXPECT_EQ(m_window->PileCount(), 1);

    // The window now holds a pile, so the open asks its question; the reply is to append.
    Files()->SetOpenQuestion([](const QString &) { return TOpenChoice::Append; });
    EXPECT_TRUE(drop(Find<QComboBox>("cbe_dd")->lineEdit(), {urlA, urlB}));
    // One computed pile, plus one from a.json, plus two good piles from b.csv, makes four.
    EXPECT_EQ(m_window->PileCount(), 4);
    EXPECT_EQ(m_window->ResultsPage()->ReportedInputs().back(), ThreePiles()[2]);
}

TEST_F(PileFileActions, QtsOwnDialogsSpeakChinese)
{
    // After Qt's translations are installed, the standard buttons and the labels of the file
    // dialog read in Chinese.
    ASSERT_TRUE(InstallQtTranslations(*qApp));
    QMessageBox box(QMessageBox::Warning, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "确定");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "取消");
    QFileDialog dialog(nullptr, "打开");
    // The non-native dialog is built from Qt's own widgets, so findChildren can reach its labels.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    EXPECT_TRUE(labels.contains("查找范围：")) << labels.join("|").toStdString();
}

// `pilecalc-gui --help` and `--version` answer and end the program before any window. (A
// program of the window subsystem has no standard output to read on Windows.)
#ifndef _WIN32
TEST(DesktopProgram, AnswersHelpAndVersion)
{
    // Runs the GUI program on the offscreen platform through popen, reads its standard output to
    // the end, and turns the wait status into an exit code, or −1 when the program didn't exit
    // normally.
    const auto run = [](const std::string &arguments) {
        const std::string command =
            "QT_QPA_PLATFORM=offscreen " + std::string(PILECALC_GUI_EXE) + " " + arguments;
        TRun result;
        FILE *pipe = popen(command.c_str(), "r");
        char buffer[4096];
        for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            result.out.append(buffer, got);
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    };
    const TRun help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("嵌岩桩承载力计算"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("文件"), std::string::npos) << help.out;
    const TRun version = run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "pilecalc-gui 0.1\n");
    // Standard error is dropped; an unknown option must end with a non-zero code.
    EXPECT_NE(run("--no-such-option 2>/dev/null").exitCode, 0);
}
#endif

} // namespace
