#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The stored files under tests/data that the tests read: inputs, and the golden files whose whole
// contents a test compares with what the code makes. Names are relative to tests/data
// ("reports/book_default.txt").

std::filesystem::path TestDataPath(std::string_view name);

// The bytes of a stored file as they stand; a file that cannot be read fails the test.
std::string ReadTestData(std::string_view name);

// The lines of a stored file, without their ends.
std::vector<std::string> TestDataLines(std::string_view name);

// The lines as a file holds them: each followed by "\n".
std::string JoinedLines(const std::vector<std::string> &lines);

// Compares `actual` with the golden file `name` line by line, so that a failure names the first
// line that differs, then byte for byte. With PILECALC_REGENERATE_GOLDEN=1 in the environment it
// writes `actual` to the golden file instead, to be reviewed as a diff before it is committed.
void ExpectGolden(std::string_view actual, std::string_view name);
