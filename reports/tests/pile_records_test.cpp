#include "calculation.h"
#include "page_texts.h"
#include "pile_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void AddPile(TPileReports &reports, const TPileInput &input)
{
    const TCalcOutcome outcome = Calculate(input);
    ASSERT_TRUE(outcome.ok());
    reports.WriteReports(input, outcome.result, PageTextsOf(input, outcome.result),
                         "2024/3/5 1:02:03");
}

// Each record names its pile's section in the book: its first line is the section title and the
// line before it closes the previous section. The blocks a printed page keeps whole lie in the
// section: the code's name, the formula, and the results from the tip resistance to the verdict.
void ExpectRecordsInStep(const TPileReports &reports)
{
    const std::vector<std::string> &book = reports.BookLines();
    ASSERT_EQ(reports.Piles().size(), std::size_t(reports.PileCount()));
    for (std::size_t k = 0; k < reports.Piles().size(); ++k) {
        const std::size_t first = reports.Piles()[k].firstBookLine;
        ASSERT_LT(first + 1, book.size());
        EXPECT_EQ(book[first], "================== 嵌岩桩计算书 ==================");
        EXPECT_EQ(book[first + 1], "1.基桩编号: ZH" + std::to_string(k + 1));

        const std::vector<TKeepTogether> &keeps = reports.Piles()[k].keepTogether;
        ASSERT_EQ(keeps.size(), 3u);
        ASSERT_GT(keeps[0].first, first);
        ASSERT_LT(keeps[2].last, book.size());
        EXPECT_EQ(book[keeps[0].first], "  3.1 采用规范:");
        EXPECT_EQ(keeps[0].last, keeps[0].first + 2);
        EXPECT_EQ(book[keeps[1].first], "  3.2 规范公式:");
        EXPECT_EQ(keeps[1].last, keeps[1].first + 4);
        EXPECT_TRUE(book[keeps[2].first].starts_with("  4.4 ")) << book[keeps[2].first];
        EXPECT_TRUE(book[keeps[2].last].starts_with("      计算结果合规性判定"))
            << book[keeps[2].last];
    }
}

TEST(PileRecords, FollowWritingAndDeletingPiles)
{
    TPileInput ellipse;
    ellipse.sectionType = TSectionType::Ellipse;
    ellipse.c = "500";
    TPileInput bare;
    bare.soilLayers.clear();

    TPileReports reports;
    AddPile(reports, TPileInput {});
    AddPile(reports, ellipse);
    AddPile(reports, bare);
    ExpectRecordsInStep(reports);
    EXPECT_EQ(reports.Piles()[0].firstBookLine, 0u);
    EXPECT_EQ(reports.Piles()[1].input.sectionType, TSectionType::Ellipse);
    EXPECT_EQ(reports.Piles()[1].texts.cText, "500");
    EXPECT_TRUE(reports.Piles()[2].input.soilLayers.empty());
    EXPECT_DOUBLE_EQ(reports.Piles()[2].result.Ra, Calculate(bare).result.Ra);

    reports.DeleteLastPile();
    ExpectRecordsInStep(reports);
    EXPECT_EQ(reports.Piles().back().input.sectionType, TSectionType::Ellipse);
    AddPile(reports, bare); // takes ZH3 again, after the kept time-stamp line is replaced
    ExpectRecordsInStep(reports);

    reports.DeleteLastPile();
    reports.DeleteLastPile();
    reports.DeleteLastPile();
    EXPECT_TRUE(reports.Piles().empty());
    AddPile(reports, ellipse);
    ExpectRecordsInStep(reports);
}

} // namespace
