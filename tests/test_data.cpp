/*
 * Finds stored test files under PILECALC_TEST_DATA and checks generated text against golden files.
 * ExpectGolden either writes a golden file afresh, but only when its contents differ, or compares
 * line by line, then by line count, then byte for byte.
 */
#include "test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>

namespace {

// A missing or unreadable file gives nullopt rather than a failure, so regeneration can also
// create golden files that do not exist yet.
std::optional<std::string> ReadIfThere(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Splits only at '\n', so a '\r' stays at the end of its line, and a final newline adds no empty
// line: "a\n\nb\n" gives {"a", "", "b"}. The views point into text, which must outlive the result.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

bool Regenerating()
{
    const char *value = std::getenv("PILECALC_REGENERATE_GOLDEN");
    // Only exactly "1" turns regeneration on; any other value compares as usual.
    return value && std::string_view(value) == "1";
}

// Tests that make the same golden file may run side by side: each writes a file of its own and
// puts it in place in one step.
void Regenerate(std::string_view actual, const std::filesystem::path &path)
{
    std::filesystem::path temporary = path;
    temporary += ".regenerated" + std::to_string(std::random_device {}());
    {
        std::ofstream file(temporary, std::ios::binary);
        file.write(actual.data(), static_cast<std::streamsize>(actual.size()));
        // Failing here returns from Regenerate only. The stream closes at the end of the block,
        // before the rename.
        ASSERT_TRUE(file.flush().good()) << temporary;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    ASSERT_FALSE(error) << path << ": " << error.message();
    std::cout << "regenerated " << path.string() << "\n";
}

} // namespace

std::filesystem::path TestDataPath(std::string_view name)
{
    return std::filesystem::path(PILECALC_TEST_DATA) / name;
}

std::string ReadTestData(std::string_view name)
{
    const std::optional<std::string> bytes = ReadIfThere(TestDataPath(name));
    EXPECT_TRUE(bytes) << name;
    // On a missing file the test is already marked failed, and the comparison goes on against
    // empty text.
    return bytes.value_or(std::string());
}

std::vector<std::string> TestDataLines(std::string_view name)
{
    const std::string text = ReadTestData(name);
    std::vector<std::string> lines;
    for (const std::string_view line : SplitLines(text))
        lines.emplace_back(line);
    return lines;
}

std::string JoinedLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text.append(line).append("\n");
    return text;
}

void ExpectGolden(std::string_view actual, std::string_view name)
{
    if (Regenerating()) {
        // A new golden file is made too.
        if (ReadIfThere(TestDataPath(name)) != actual)
            Regenerate(actual, TestDataPath(name));
        return;
    }
    const std::string golden = ReadTestData(name);
    const std::vector<std::string_view> actualLines = SplitLines(actual);
    const std::vector<std::string_view> goldenLines = SplitLines(golden);
    // Stops at the first differing line and returns from ExpectGolden only.
    for (std::size_t i = 0; i < std::min(actualLines.size(), goldenLines.size()); ++i)
        ASSERT_EQ(actualLines[i], goldenLines[i]) << name << " line " << i + 1;
    EXPECT_EQ(actualLines.size(), goldenLines.size()) << name << ": lines";
    // Catches what the line split hides, such as "a" against "a\n", which both split to {"a"}.
    EXPECT_EQ(actual, golden) << name;
}
