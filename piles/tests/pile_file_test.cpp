/*
 * Tests reading and writing pile files. The format is chosen from the file name, piles round-trip
 * between JSON and CSV, and errors give English and Chinese messages that name the file. The tests
 * also cover the size limit on inputs, the streaming writer, and the optional project object that
 * JSON documents carry beside the piles. Files are written into the gtest temp directory by
 * Written and read back through ReadPileFile or the text-level parsers. Golden data comes from the
 * test data helpers.
 */
#include "pile_file.h"

#include "pile_file_error.h"

#include "test_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Writes the bytes verbatim in binary mode under the gtest temp directory and returns the path.
// The temporary ofstream is flushed and closed at the end of its statement, so the file is
// complete before the path is used. Plain concatenation relies on TempDir ending in a path
// separator, as gtest's does.
std::string Written(const std::string &name, const std::string &bytes)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Only the extension decides, and case is ignored. A bare "csv" with no dot and "-" both fall back
// to JSON.
TEST(PileFile, TheNameTellsTheFormat)
{
    EXPECT_EQ(PileFileFormatOf("piles.csv"), TPileFileFormat::Csv);
    EXPECT_EQ(PileFileFormatOf("桩.CSV"), TPileFileFormat::Csv);
    EXPECT_EQ(PileFileFormatOf("piles.json"), TPileFileFormat::Json);
    EXPECT_EQ(PileFileFormatOf("csv"), TPileFileFormat::Json);
    EXPECT_EQ(PileFileFormatOf("-"), TPileFileFormat::Json);
}

TEST(PileFile, JsonThroughCsvComesBackIdentical)
{
    const std::string json = ReadTestData("piles/piles.json");
    const std::vector<TPileInput> piles = ReadPileFile(TestDataPath("piles/piles.json").string());
    ASSERT_EQ(piles.size(), 3u);
    // The round trip goes JSON file to piles, piles to CSV bytes on disk, CSV back to piles, and
    // piles to JSON bytes, which must match the golden JSON byte for byte.
    const std::string csv =
        Written("piles_through.csv", PileFileBytes(piles, TPileFileFormat::Csv));
    ExpectGolden(PileFileBytes(ReadPileFile(csv), TPileFileFormat::Json), "piles/piles.json");
    // The table of the file is the one Excel's table gives, read in either encoding.
    EXPECT_EQ(piles, ReadPileFile(TestDataPath("piles/excel_gbk.csv").string()));
    // A byte-order mark before JSON is passed over.
    EXPECT_EQ(ReadPileFile(Written("piles_bom.json", "\xEF\xBB\xBF" + json)), piles);
}

// Each case checks only the start of what(), so trailing detail such as the list of allowed values
// or the system's own wording may vary.
TEST(PileFile, MessagesNameTheFile)
{
    // Row 2 is the first data row after the header, and column B is the second column, shown with
    // its header text.
    const std::string table = Written("bad.csv", "d,截面类型\r\n1000,方桩\r\n");
    const std::string missing = testing::TempDir() + "missing.csv";
    // JSON errors name the pile by its position counting from 1, rather than naming the file.
    const std::pair<std::string, std::string> cases[] = {
        {table, table + ": row 2, column B (截面类型): \"方桩\" is not one of"},
        {missing, missing + ": cannot be opened: No such file or directory"},
        {Written("bad.json", "[{\"d\": 1}, {\"e\": 1}]"), "pile 2: unknown key \"e\""},
    };
    for (const auto &[path, message] : cases) {
        try {
            ReadPileFile(path);
            ADD_FAILURE() << "accepted " << path;
        } catch (const TPileFileError &error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(message)) << error.what();
        }
    }
}

// Chinese() is compared whole: the path, a full-width colon, then the reason. For the no-pile
// reason the English what() is compared as well.
TEST(PileFile, FilesWithoutPilesAndFilesThatCannotBeReadInChinese)
{
    const std::string missing = testing::TempDir() + "missing.json";
    const std::string folder = testing::TempDir();
    // A header alone, or rows whose cells and lines are all blank, count as holding no pile, the
    // same as an empty JSON list.
    const std::pair<std::string, std::string> cases[] = {
        {Written("none.json", "[]"), "：文件中没有桩"},
        {Written("header.csv", "桩号,d\r\n"), "：文件中没有桩"},
        {Written("blank.csv", "桩号,d\r\n,\r\n\r\n,,,\r\n"), "：文件中没有桩"},
        {missing, "：无法打开：文件或文件夹不存在"},
#ifdef _WIN32
        {folder, "：无法打开：这是一个文件夹，不是文件"}, // Windows opens no folder as a file
#else
        {folder, "：无法读取：这是一个文件夹，不是文件"},
#endif
    };
    for (const auto &[path, reason] : cases) {
        SCOPED_TRACE(path);
        try {
            ReadPileFile(path);
            ADD_FAILURE() << "accepted";
        } catch (const TPileFileError &error) {
            EXPECT_EQ(error.Chinese(), path + reason);
            if (reason == "：文件中没有桩") {
                EXPECT_EQ(std::string(error.what()), path + ": holds no pile");
            }
        }
    }
    // A known errno value maps to a fixed Chinese text, and an unknown one falls back to a generic
    // text that carries the number.
    EXPECT_EQ(ChineseSystemReason(ENOSPC), "磁盘空间不足");
    EXPECT_EQ(ChineseSystemReason(99999), "系统错误 99999");
}

#ifndef _WIN32
// Standard input taken from the file at `path` while it lives.
class TStandardInputFrom
{
public:
    // Saves the current descriptor 0 with dup, then points descriptor 0 at the opened file. The
    // descriptor from open is closed because dup2 leaves its own copy on descriptor 0.
    explicit TStandardInputFrom(const char *path)
        : m_saved(dup(STDIN_FILENO))
    {
        const int file = open(path, O_RDONLY | O_CLOEXEC);
        dup2(file, STDIN_FILENO);
        close(file);
    }
    // Puts the saved descriptor back and clears the stdin stream's end-of-file and error flags, so
    // flags left by reading the redirected input do not carry over into later tests.
    ~TStandardInputFrom()
    {
        dup2(m_saved, STDIN_FILENO);
        close(m_saved);
        std::clearerr(stdin);
    }
    // Copying is deleted so that exactly one object restores and closes the saved descriptor.
    TStandardInputFrom(const TStandardInputFrom &) = delete;
    TStandardInputFrom &operator=(const TStandardInputFrom &) = delete;

private:
    // Duplicate of the original standard input, owned by this object until the destructor closes
    // it.
    int m_saved;
};
#endif

// An input may be as large as the limit; a larger one is refused, an endless one too, whether a
// file or standard input.
TEST(PileFile, InputsLargerThanTheLimitAreRefused)
{
    // The limit is 2^20 = 1048576 bytes, which the messages render as 1 MB.
    constexpr std::size_t limit = std::size_t {1} << 20;
    const std::string full = Written("limit.json", std::string(limit, ' '));
    // Exactly limit bytes is accepted and returned whole.
    EXPECT_EQ(ReadInputText(full, limit).size(), limit);

    // One byte over, 1048577, is refused, and so are /dev/zero, which never ends, and "-", which
    // reads standard input while it is redirected to /dev/zero.
    std::vector<std::string> paths {Written("over.json", std::string(limit + 1, ' '))};
#ifndef _WIN32
    paths.push_back("/dev/zero");
    paths.push_back("-");
    // Held for the rest of the test, so standard input stays redirected through the whole loop.
    const TStandardInputFrom zeros("/dev/zero");
#endif
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        // InputName gives the name the messages use for a path, so the expectations hold for "-"
        // as well as for real files.
        const std::string source = InputName(path);
        try {
            ReadInputText(path, limit);
            ADD_FAILURE() << "accepted";
        } catch (const TPileFileError &error) {
            EXPECT_EQ(std::string(error.what()),
                      source + ": larger than 1 MB, the limit of an input file");
            EXPECT_EQ(error.Chinese(), source + "：大于 1 MB，超出了输入文件的上限");
        }
    }
}

// The writer hands pieces to the sink as it goes. Their concatenation must equal the whole-file
// bytes and parse back to the same piles.
TEST(PileFile, TheWriterGivesTheFileAPileAtATime)
{
    const std::vector<TPileInput> piles(3);
    for (const TPileFileFormat format : {TPileFileFormat::Json, TPileFileFormat::Csv}) {
        std::vector<std::string> parts;
        TPileFileWriter writer(format,
                               [&parts](std::string_view part) { parts.emplace_back(part); });
        for (const TPileInput &pile : piles)
            writer.Add(pile);
        writer.Finish();
        std::string joined;
        for (const std::string &part : parts)
            joined += part;
        // At least four parts for three piles shows that the output is not handed over as one
        // string at Finish.
        EXPECT_GE(parts.size(), 4u);
        EXPECT_EQ(joined, PileFileBytes(piles, format));
        EXPECT_EQ(PilesFromFileText(joined, format, "f"), piles);
    }
}

} // namespace

namespace {

// A project with every field filled, shared by the tests below.
const TProjectInfo Project {
    "沿江高速公路二期", "K12+300大桥 3#墩", "JS-2024-017", "张明", "李华", "王强"};

// The project is kept in JSON beside the piles and read back with them; a file without one, a
// plain list, reads as before and is written as before.
TEST(PileFile, TheProjectTravelsWithThePilesInJson)
{
    // The second pile differs from the default only in d, so the comparison also checks the order
    // of the piles.
    TPileInput second;
    second.d = "1500";
    const TPileDocument document {Project, {TPileInput(), second}};
    // With a non-empty project, the JSON is an object whose first key is project, and its fields
    // come in constructor order starting with name.
    const std::string json = PileDocumentBytes(document, TPileFileFormat::Json);
    EXPECT_TRUE(json.starts_with("{\n  \"project\": {\n    \"name\": \"沿江高速公路二期\","))
        << json;
    const TPileDocument back = PileDocumentFromFileText(json, TPileFileFormat::Json, "file");
    EXPECT_EQ(back.project, Project);
    EXPECT_EQ(back.piles, document.piles);
    // PilesFromFileText also reads the object form and drops the project.
    EXPECT_EQ(PilesFromFileText(json, TPileFileFormat::Json, "file"), document.piles);

    // Without a project the file is today's plain list; a table never holds one.
    EXPECT_EQ(PileDocumentBytes({{}, document.piles}, TPileFileFormat::Json),
              PileFileBytes(document.piles, TPileFileFormat::Json));
    // CSV has no place for a project, so the document writes the same bytes as its piles alone.
    EXPECT_EQ(PileDocumentBytes(document, TPileFileFormat::Csv),
              PileFileBytes(document.piles, TPileFileFormat::Csv));

    // Every project key is optional, and so are the piles.
    const TPileDocument partial = PileDocumentFromFileText(
        R"({"project": {"name": "桥"}, "piles": [{"d": 1200}]})", TPileFileFormat::Json, "file");
    EXPECT_EQ(partial.project.name, "桥");
    // Absent project keys read as empty strings.
    EXPECT_TRUE(partial.project.checker.empty());
    ASSERT_EQ(partial.piles.size(), 1u);
    EXPECT_EQ(partial.piles[0].d, "1200");
    // A project without piles holds no pile, like an empty list.
    EXPECT_THROW(PileDocumentFromFileText(R"({"project": {}})", TPileFileFormat::Json, "f"),
                 TNoPileError);
}

// Problems inside project are prefixed "project", problems in the top-level object use the name
// passed in ("file"), and pile problems use the pile number.
TEST(PileFile, AnUnusableProjectNamesTheProblem)
{
    // Duplicate top-level keys are refused rather than one overriding the other. A null value is
    // reported as null, not as a wrong type.
    const std::array<std::array<const char *, 3>, 8> cases {{
        {R"({"project": {"title": "x"}, "piles": []})", "project: unknown key \"title\"",
         "项目信息：未知的键“title”"},
        {R"({"project": {"name": 5}, "piles": []})", "project: \"name\" must be a text",
         "项目信息：“name”须为文本"},
        {R"({"project": {"name": null}})", "project: \"name\" is null",
         "项目信息：“name”的值为 null"},
        {R"({"project": [], "piles": []})", "project: must be a JSON object",
         "项目信息：须为 JSON 对象"},
        {R"({"piles": {}})", "file: \"piles\" must be an array of piles",
         "file：“piles”须为桩的数组"},
        {R"({"piles": [], "notes": ""})", "file: unknown key \"notes\"", "file：未知的键“notes”"},
        {R"({"piles": [], "piles": []})", "file: the key \"piles\" is given twice in one object",
         "file：同一对象中键“piles”出现了两次"},
        {R"({"project": {}, "piles": [{"d": true}]})", "pile 1: \"d\" must be a text or a number",
         "第 1 根桩：“d”须为文本或数"},
    }};
    for (const auto &[text, english, chinese] : cases) {
        SCOPED_TRACE(text);
        try {
            PileDocumentFromFileText(text, TPileFileFormat::Json, "file");
            ADD_FAILURE() << "accepted";
        } catch (const TPileFileError &error) {
            EXPECT_EQ(std::string(error.what()), english);
            EXPECT_EQ(error.Chinese(), chinese);
        }
    }
    // A pile whose first key is not one of the file's own stays a pile.
    const TPileDocument pile =
        PileDocumentFromFileText(R"({"d": "1300"})", TPileFileFormat::Json, "f");
    ASSERT_EQ(pile.piles.size(), 1u);
    EXPECT_EQ(pile.piles[0].d, "1300");
    // The project stays empty because the object was read as one pile, not as a document.
    EXPECT_TRUE(pile.project.Empty());
}

} // namespace
