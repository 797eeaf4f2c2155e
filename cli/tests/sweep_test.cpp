/*
 * Exercises the sweep command, which builds candidate piles from numbered options, each given as
 * texts (mostly a start, an end and a step), over an optional base pile. The candidates come out
 * as a text table, CSV, JSON or a count, with a status line on standard error, on standard output
 * under count, or inside the JSON. Golden files fix the tables, and a saved file is checked
 * against the same golden file converted line by line. Exit 0 is a finished sweep, 1 an aborted or
 * failed one, and 2 a document or argument that cannot be used.
 */
#include "atomic_file.h"
#include "pilecalc_runner.h"
#include "test_data.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TRun Sweep(const std::string &arguments)
{
    return RunPilecalc("sweep " + arguments);
}

// Every section once (two rectangles) under both bases: ten candidates.
const std::string MixedOptions = R"("0": ["1", "4", "1"], "1": ["1000", "1000", "0"],
    "2": ["500", "500", "0"], "3": ["2000", "2000", "0"], "4": ["1000", "1500", "500"],
    "5": ["1200", "1200", "0"], "6": ["1.0d", "1.0d", "0d"], "7": ["35", "35", "0"],
    "8": ["2", "2", "0"], "9": ["1", "2", "1"], "10": ["2", "2", "0"], "11": ["0.75", "0.75", "0"])";

// With no document the default options give 2304 candidates. Under count the completion line is
// the whole of standard output, whereas a table run writes that line to standard error.
TEST(PilecalcSweep, DefaultTableCounts)
{
    const TRun run = Sweep("--format count");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "计算完成，桩数：2304 根\n");
    EXPECT_EQ(run.err, "");
}

TEST(PilecalcSweep, TablesAreTheCandidateFiles)
{
    const std::string raw = WriteTemp("sweep_raw.json", "{\"options\": {" + MixedOptions + "}}");
    TRun run = Sweep(raw + " --timestamp '2024/3/5 14:07:09'");
    EXPECT_EQ(run.exitCode, 0);
    ExpectGolden(run.out, "optimize/raw_candidates.txt");
    EXPECT_EQ(run.err, "计算完成，桩数：10 根\n");

    // Option 12 with a single text and option 14 with two bounds, plus a base with two soil
    // layers, let --filter keep 6 of the 10 candidates.
    const std::string filtered =
        WriteTemp("sweep_filtered.json",
                  "{\"options\": {" + MixedOptions + R"(, "12": ["1"], "14": ["10000", "30000"]},
            "base": {"soil": [{"li": "5.00", "qik": "200.00"}, {"li": "3.50", "qik": "120"}]}})");
    // "-" makes the document come from standard input.
    run = Sweep("--filter --timestamp '2024/3/5 14:07:09' - < " + filtered);
    EXPECT_EQ(run.exitCode, 0);
    ExpectGolden(run.out, "optimize/filtered_candidates.txt");
    EXPECT_EQ(run.err, "筛选完成，桩数：6 根\n");

    // Saved like every file: the system code page and CR LF.
    const std::string out = TestTempPath("候选.txt");
    std::remove(out.c_str());
    run = Sweep(raw + " --timestamp '2024/3/5 14:07:09' --out " + out);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    // getline drops each "\n", so every golden line is converted and ended with CR LF, which must
    // match the saved file byte for byte.
    std::string expected;
    std::istringstream lines(ReadTestData("optimize/raw_candidates.txt"));
    for (std::string line; std::getline(lines, line);)
        expected += ToSystemCodePage(line) + "\r\n";
    EXPECT_EQ(ReadFile(out), expected);
    std::remove(out.c_str());
}

TEST(PilecalcSweep, SortsCsvAndJson)
{
    const std::string raw = WriteTemp("sweep_sort.json", "{\"options\": {" + MixedOptions + "}}");
    // Sorting by ra twice leaves a status that names a descending order, and the first CSV line is
    // the header.
    TRun run = Sweep(raw + " --sort ra,ra --format csv");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "Ra降序排列完成\n");
    std::istringstream csv(run.out);
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line,
              "桩编号,截面类型,d|a(mm),c|b(mm),Ra(kN),hr(m),frk(MPa),风化程度,插值依据,"
              "完整程度,系数 c1,系数 c2,Qsr(kN),侧阻占比,Qpr(kN),端阻占比,Qrk(kN),"
              "Rsk(kN),土侧阻占比,备注");
    // The two rectangles of equal Ra end in the exchange sort's order, here reversed. The "-" of
    // the soil columns is kept from a spreadsheet's formulas by an apostrophe.
    std::getline(csv, line);
    EXPECT_EQ(line,
              "ZH-08,矩形桩,2000,1500,48825,1.50,35.00,中风化,2,0.75,0.360,0.030,11025,"
              "23%,37800,77%,48825,'-,'-,");

    run = Sweep(raw + " --sort d --format json");
    EXPECT_EQ(run.exitCode, 0);
    // ordered_json keeps the keys in the order printed, so begin().key() checks that "ok" comes
    // first.
    const auto document = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(document.begin().key(), "ok");
    EXPECT_EQ(document["ok"], true);
    EXPECT_EQ(document["status"], "d升序排列完成");
    // A finished sweep carries a status but no message key.
    EXPECT_FALSE(document.contains("message"));
    ASSERT_EQ(document["rows"].size(), 10u);
    EXPECT_EQ(document["rows"][0][0], "ZH-01");
    // Column 2 is d|a; sorted ascending by d, the last row has the largest d, 2000.
    EXPECT_EQ(document["rows"][9][2], "2000");
}

TEST(PilecalcSweep, FailuresExitOneAndKeepTheirRows)
{
    // The first ellipse has c = 0: the circles before it stay, unnumbered and unfiltered.
    const std::string failing = WriteTemp(
        "sweep_failing.json", R"({"options": {"0": ["1", "2", "1"], "2": ["0", "1000", "500"]}})");
    // 288 rows are produced before the failing ellipse. In JSON their first column is the bare
    // index ("288"), while the text table shows "ZH-288".
    TRun run = Sweep(failing + " --filter --format json");
    EXPECT_EQ(run.exitCode, 1);
    auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["ok"], false);
    EXPECT_EQ(document["status"], "运行中止，主界面可查看中止位置、原因");
    EXPECT_EQ(document["message"], "椭圆直段长度数据有错");
    ASSERT_EQ(document["rows"].size(), 288u);
    EXPECT_EQ(document["rows"][287][0], "288");

    // Without --format the status and the failure message go to standard error as two lines.
    run = Sweep(failing + " --timestamp T");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "运行中止，主界面可查看中止位置、原因\n椭圆直段长度数据有错\n");
    EXPECT_NE(run.out.find("\n  ZH-288    圆  桩 "), std::string::npos);

    const std::string badBound =
        WriteTemp("sweep_bound.json", R"({"options": {"14": ["1e4", "x"]}})");
    // The sweep itself completes and its count is printed; only the bound "x" fails, with exit 1.
    run = Sweep(badBound + " --filter --format count");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "计算完成，桩数：2304 根\n");
    EXPECT_EQ(run.err, "'x' is not a valid floating point value.\n");

    const std::string tooMany =
        WriteTemp("sweep_many.json", R"({"options": {"1": ["0", "2000", "0.001"]}})");
    // A step of 0.001 from 0 to 2000 gives 2,000,001 values for that option alone, which is over
    // the limit of 10,000,000 candidates, so nothing is printed on standard output.
    run = Sweep(tooMany);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "候选桩数超过10000000根，请调整优化项\n");

    const std::string negative =
        WriteTemp("sweep_negative.json", R"({"options": {"7": ["-1", "40", "5"]}})");
    // Under count, the refusal of the negative value is written to standard output.
    run = Sweep(negative + " --format count");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "岩石单轴抗压强度不能为负值\n");
}

TEST(PilecalcSweep, UnusableInputExitsTwo)
{
    // In order: an unknown option 13, option 12 with two texts, numbers instead of texts, the
    // misspelled key "option", a null field in the base, and an array in place of an object. Each
    // exits 2 with a "pilecalc: " message.
    for (const std::string document :
         {R"({"options": {"13": ["1", "2", "3"]}})", R"({"options": {"12": ["1", "2"]}})",
          R"({"options": {"1": [1000, 2000, 500]}})", R"({"option": {}})",
          R"({"base": {"d": null}})", R"([])"}) {
        const TRun run = Sweep(WriteTemp("sweep_unusable.json", document));
        EXPECT_EQ(run.exitCode, 2) << document;
        EXPECT_NE(run.err.find("pilecalc: "), std::string::npos) << document << run.err;
    }
    EXPECT_EQ(Sweep("--sort d,x").exitCode, 2);
    EXPECT_EQ(Sweep("--format xml").exitCode, 2);
    EXPECT_EQ(Sweep("--out /nonexistent/sweep.txt").exitCode, 2);
}

} // namespace
