#pragma once

#include "pile_csv.h"
#include "pile_input.h"
#include "pile_json.h"
#include "pile_json_writer.h"
#include "project_info.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Pile files as both programs read and write them: JSON, or a CSV table when the name ends in
// ".csv" (in any case).
enum class TPileFileFormat { Json, Csv };

TPileFileFormat PileFileFormatOf(std::string_view path);

// The largest input read; a larger one is refused before it fills the memory.
inline constexpr std::size_t MaxInputBytes = std::size_t {256} << 20;

// The name of an input in messages: the path (UTF-8), "standard input" for "-".
std::string InputName(const std::string &path);

// The bytes of a file, "-" for standard input. A file that cannot be opened or read is refused
// with the system's reason (TPileFileError), one larger than `maxBytes` (a whole number of MB)
// before more than that is held.
std::string ReadInputText(const std::string &path, std::size_t maxBytes = MaxInputBytes);

// Gives the piles of a pile file's bytes to `take` one by one as they are read, so that a long
// file never stands in memory as piles; gives their number, and the project of a JSON file that
// holds one to `project` when given (a table has none). JSON takes the bytes as UTF-8 (a
// byte-order mark is passed over). A table's messages begin with `source`. Throws TPileFileError,
// also for a file that holds no pile (TNoPileError).
std::size_t ForEachPile(std::string_view bytes, TPileFileFormat format, const std::string &source,
                        const TPileSink &take, TProjectInfo *project = nullptr);

// All piles of a pile file's bytes at once.
std::vector<TPileInput> PilesFromFileText(std::string_view bytes, TPileFileFormat format,
                                          const std::string &source);

// The piles of the file at `path` (UTF-8), in the format its name gives.
std::vector<TPileInput> ReadPileFile(const std::string &path);

// A pile file's piles with the project it holds.
struct TPileDocument
{
    TProjectInfo project;
    std::vector<TPileInput> piles;
};

TPileDocument PileDocumentFromFileText(std::string_view bytes, TPileFileFormat format,
                                       const std::string &source);
TPileDocument ReadPileDocument(const std::string &path);

// Writes a pile file a pile at a time: its text goes to `put` piece by piece. A JSON file holds
// the project when it is not empty; a table leaves it out.
class TPileFileWriter
{
public:
    TPileFileWriter(TPileFileFormat format, std::function<void(std::string_view)> put,
                    TProjectInfo project = {});

    void Add(const TPileInput &input);
    // The end of the file (and the table's header when no pile was added).
    void Finish();

private:
    TPileFileFormat m_format;
    std::function<void(std::string_view)> m_put;
    TPileJsonWriter m_json;
    std::size_t m_count = 0;
};

// The bytes of a pile file holding the piles, and with the project of the document.
std::string PileFileBytes(const std::vector<TPileInput> &piles, TPileFileFormat format);
std::string PileDocumentBytes(const TPileDocument &document, TPileFileFormat format);

// The same with the project of a JSON file; a CSV table has no project.
TPileDocument PileDocumentFromFileText(std::string_view bytes, TPileFileFormat format,
                                       const std::string &source);
TPileDocument ReadPileDocument(const std::string &path);

// The bytes of a pile file holding the piles and, in JSON, a project that is not empty (a table
// leaves the project out).
std::string PileDocumentBytes(const TPileDocument &document, TPileFileFormat format);
