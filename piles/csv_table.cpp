/*
 * Reads delimited text into records with the libcsv callback parser, and writes records back as
 * comma-separated lines. Read feeds the text to the parser in pieces. The parser's cell and record
 * callbacks fill a TCollector and hand each non-empty record to the caller's function. A failure
 * inside a callback is stored and rethrown once parsing stops. ColumnLetters gives the column
 * letters used in messages, and CsvCellText adds on writing the apostrophe that EndCell strips on
 * reading.
 */
#include "csv_table.h"

#include "csv_cell.h"

#include "pile_file_error.h"

#include <csv.h>

#include <exception>
#include <memory>
#include <new>

namespace {

// What the callbacks of the parser collect. They never throw (the parser is C): the first failure
// is kept and ends the reading after the piece being parsed.
struct TCollector
{
    const std::function<void(const TCsvRecord &)> *take = nullptr;
    const std::size_t *width = nullptr;
    TCsvRecord current;
    // Rises at every record end except the LF of a CR LF, so blank lines count too, while a line
    // break inside a quoted cell does not.
    int row = 1; // the row of the current record
    bool afterCarriageReturn = false;
    std::exception_ptr failure;
};

void EndCell(void *data, std::size_t length, void *collector)
{
    auto &c = *static_cast<TCollector *>(collector);
    if (c.failure)
        return;
    c.afterCarriageReturn = false;
    try {
        // A cell's column is the number of cells already counted in this record; the parser may
        // hand a null pointer for an empty cell, hence the length of 0 then.
        const std::size_t column = c.current.count;
        std::string_view text(static_cast<const char *>(data), data ? length : 0);
        // Past the header's width an empty cell is dropped without being counted, so trailing
        // delimiters do not widen the record; any text there fails.
        if (column >= *c.width) {
            if (text.empty())
                return;
            throw TPileFileError(
                "row " + std::to_string(c.row) + ", column " + ColumnLetters(column)
                    + ": a cell beyond the last column of the header (column "
                    + ColumnLetters(*c.width - 1) + ")",
                "第 " + std::to_string(c.row) + " 行第 " + ColumnLetters(column)
                    + " 列：超出表头最后一列（第 " + ColumnLetters(*c.width - 1) + " 列）的单元格");
        }
        ++c.current.count;
        // Undoes CsvCellText: the apostrophe goes only when the rest would get one on writing, so
        // a lone apostrophe stays, and so does one before text that would not.
        if (text.size() > 1 && text.front() == '\'' && NeedsFormulaApostrophe(text.substr(1)))
            text.remove_prefix(1);
        // Only non-empty cells are stored, in rising column order.
        if (!text.empty())
            c.current.filled.emplace_back(column, std::string(text));
    } catch (...) {
        c.failure = std::current_exception();
    }
}

// Called at every CR and LF outside a cell (the parser reports them all), and at the end.
void EndRecord(int terminator, void *collector)
{
    auto &c = *static_cast<TCollector *>(collector);
    if (c.failure)
        return;
    const bool empty = c.current.count == 0;
    // An LF right after a CR, with no cell between, ends no record: the pair is one line break and
    // raises the row once.
    if (empty && terminator == '\n' && c.afterCarriageReturn) {
        c.afterCarriageReturn = false; // the LF of a CR LF
        return;
    }
    c.afterCarriageReturn = terminator == '\r';
    // An empty record, a blank line, is not passed on but still raises the row; a passed record is
    // reset even when take threw.
    if (!empty) {
        c.current.row = c.row;
        try {
            (*c.take)(c.current);
        } catch (...) {
            c.failure = std::current_exception();
        }
        c.current.count = 0;
        c.current.filled.clear();
    }
    ++c.row;
}

// Blanks are part of a cell's text.
int NoSpace(unsigned char)
{
    // The parser asks this of each character it could trim; 0 means none is a blank.
    return 0;
}

bool NeedsQuotes(std::string_view cell)
{
    // Quoted when the cell holds the comma, a quote or a line break, or starts or ends with a
    // space or tab.
    return cell.find_first_of(",\"\r\n") != std::string_view::npos
        || (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t'))
        || (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t'));
}

} // namespace

std::string ColumnLetters(std::size_t index)
{
    std::string letters;
    // Bijective base 26: n starts at index + 1 and each step prepends the letter for (n - 1) % 26;
    // index 0 gives A, 25 gives Z, 26 gives AA (n = 27 gives A, then n = 1 gives A) and 27 gives
    // AB.
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

void TCsvReader::Read(std::string_view text, const std::function<void(const TCsvRecord &)> &take)
{
    csv_parser parser;
    // CSV_STRICT refuses a misplaced quote, CSV_STRICT_FINI refuses a quoted cell still open at
    // the end, and CSV_REPALL_NL reports each CR and LF so EndRecord can count rows.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
        throw std::bad_alloc();
    // Frees the parser on every exit, the throws below included.
    const std::unique_ptr<csv_parser, void (*)(csv_parser *)> guard(&parser, csv_free);
    csv_set_space_func(&parser, NoSpace);
    csv_set_delim(&parser, static_cast<unsigned char>(m_delimiter));
    TCollector collector;
    collector.take = &take;
    collector.width = &m_width;
    // In pieces, so that a failure in a callback ends the reading soon.
    constexpr std::size_t Piece = std::size_t {1} << 16;
    bool parsed = true;
    // A piece parsed short means a parser error; a stored failure stops the loop before the next
    // piece, so at most 64 KiB more is parsed after it.
    for (std::size_t at = 0; at < text.size() && parsed && !collector.failure; at += Piece) {
        const std::size_t length = std::min(Piece, text.size() - at);
        parsed =
            csv_parse(&parser, text.data() + at, length, EndCell, EndRecord, &collector) == length;
    }
    if (parsed && !collector.failure)
        parsed = csv_fini(&parser, EndCell, EndRecord, &collector) == 0;
    // A callback failure is reported before a parser error: the parser stops at its error, so any
    // stored failure came earlier in the text.
    if (collector.failure)
        std::rethrow_exception(collector.failure);
    const int error = csv_error(&parser);
    if (parsed && error == CSV_SUCCESS)
        return;
    if (error == CSV_EPARSE) {
        // The row of the record being read when the parser stopped.
        const std::string row = std::to_string(collector.row);
        throw TPileFileError("row " + row
                                 + ": a quote out of place (a quoted cell must be closed and "
                                   "stand alone between commas, a quote inside it doubled)",
                             "第 " + row
                                 + " 行：引号位置不对（带引号的单元格须有结束引号，并单独位于两个"
                                   "逗号之间，其中的引号须写两遍）");
    }
    if (error == CSV_ETOOBIG) {
        const std::string row = std::to_string(collector.row);
        throw TPileFileError("row " + row + ": a cell too large to be read",
                             "第 " + row + " 行：单元格过大，无法读取");
    }
    throw std::bad_alloc(); // the parser's only other failure: no memory for a cell
}

std::string CsvCellText(std::string_view text)
{
    return NeedsFormulaApostrophe(text) ? "'" + std::string(text) : std::string(text);
}

std::string ExcelCsvLine(const std::vector<std::string> &record)
{
    std::string line;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i > 0)
            line += ',';
        const std::string cell = CsvCellText(record[i]);
        if (!NeedsQuotes(cell)) {
            line += cell;
            continue;
        }
        const std::size_t start = line.size();
        // csv_write with no buffer returns the quoted length, so the line grows once and the
        // second call writes the quoted cell straight into it.
        line.resize(start + csv_write(nullptr, 0, cell.data(), cell.size()));
        csv_write(line.data() + start, line.size() - start, cell.data(), cell.size());
    }
    return line + "\r\n";
}
