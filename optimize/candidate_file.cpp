/*
 * Writes a sweep's candidates as the fixed-width report file, as CSV and as JSON rows. Each writer
 * passes its head lines, then its rows, then any tail lines through a TLineBlocks. That object
 * gathers encoded lines into one block and sends it before the first chunk of rows. The rows are
 * formatted in rounds on up to eight threads, each thread with its own formatter, and the chunks
 * go to the sink in row order once the whole round has finished. SaveCandidateFile sends the
 * report's bytes into a TAtomicFile and commits it.
 */
#include "candidate_file.h"

#include "atomic_file.h"
#include "candidate_row.h"
#include "candidate_texts.h"
#include "column_cells.h"
#include "csv_cell.h"
#include "extended_precision.h"
#include "file_names.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::string_view Header1 =
    " 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  岩石风化  "
    "完整程度  端阻系数  侧阻系数  嵌岩侧阻  嵌岩侧阻  嵌岩端阻  嵌岩端阻  嵌岩阻力  土侧阻力  "
    "土侧阻力  桩承载力 ";
constexpr std::string_view Header2 =
    " 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     hr(m)   frk(MPa)  程    度  "
    "或 指 数     c1        c2      Rsa(kN)  占百分比   Rpa(kN)  占百分比   Rra(kN)   Rsk(kN)  "
    "占百分比   Ra(kN)  ";

// The lines of a candidate file before its rows.
void HeadLines(const TCandidateFile &file, const std::function<void(std::string_view)> &line)
{
    // The rules are 200 wide, and the title line puts 87 equals signs before the title and 89
    // after it.
    const std::string dashes(200, '-');
    const char *title = file.kind == TCandidateFileKind::Raw ? " 嵌岩桩优化计算原始结果 "
                                                             : " 嵌岩桩优化计算筛选结果 ";
    line(std::string(87, '=') + title + std::string(89, '='));
    line(dashes);
    line(Header1);
    line(Header2);
    line(dashes);
}

// The lines after the rows.
void TailLines(const TCandidateFile &file, const std::function<void(std::string_view)> &line)
{
    line(std::string(200, '-'));
    line(" 注: 采用《公路桥涵地基与基础设计规范》(JTG 3363-2019)公式计算");
    line(std::string(200, '='));
    line("计算时间：" + file.timeStamp);
    line("");
    // Without the appendix, the tail ends with the empty line after the time stamp.
    if (!file.soilAppendix)
        return;
    const std::string stars(50, '*');
    const std::string rule = "*        -------------------------------------   *";
    line(stars);
    line("*  附录：桩侧土体侧阻力参数                      *");
    line(rule);
    line("*        土层    土层    土层厚度    土层侧阻    *");
    line("*        数 n    序号      li(m)      qik(kPa)   *");
    line(rule);
    // The layer count is repeated in every layer line, next to the layer's 1-based position.
    const std::string count = std::to_string(file.soilLayers.size());
    for (std::size_t j = 0; j < file.soilLayers.size(); ++j) {
        const TSoilLayer &layer = file.soilLayers[j];
        line("*" + Spaces(8) + CellL(count, 3, 5) + CellL(std::to_string(j + 1), 3, 5)
             + CellL(layer.li, 7, 5) + CellL(layer.qik, 7, 5) + "*");
    }
    line(rule);
    line(stars);
}

// Lines encoded and ended for their destination.
class TLineEncoder
{
public:
    explicit TLineEncoder(TLineEncoding encoding)
        : m_encoding(encoding)
    { }

    // Any line, encoded as one text.
    void Line(std::string &out, std::string_view utf8) const
    {
        // The whole line is converted in one call, with no caching, so this suits head and tail
        // lines of any content.
        if (m_encoding == TLineEncoding::Utf8)
            out += utf8;
        else
            out += ToSystemCodePage(utf8);
        End(out);
    }

    // A line of the rows, valid UTF-8 of the program's own texts: its runs of non-ASCII
    // characters, of which the rows have few distinct ones, are encoded once each.
    void Row(std::string &out, std::string_view utf8)
    {
        if (m_encoding == TLineEncoding::Utf8) {
            out += utf8;
        } else {
            // Splits the line into alternating runs. Bytes below 0x80 are copied as they are, and
            // each maximal run of bytes at or above 0x80 is encoded as one piece. Every byte of a
            // multi-byte UTF-8 character has its high bit set, so in valid UTF-8 a run always
            // holds whole characters.
            std::size_t i = 0;
            while (i < utf8.size()) {
                std::size_t next = i;
                // Eight bytes at a time while none of them has its high bit.
                for (std::uint64_t word = 0; next + 8 <= utf8.size(); next += 8) {
                    std::memcpy(&word, utf8.data() + next, 8);
                    if (word & 0x8080808080808080ull)
                        break;
                }
                while (next < utf8.size() && static_cast<unsigned char>(utf8[next]) < 0x80)
                    ++next;
                out.append(utf8.data() + i, next - i);
                i = next;
                while (next < utf8.size() && static_cast<unsigned char>(utf8[next]) >= 0x80)
                    ++next;
                if (next > i)
                    out += EncodedRun(utf8.substr(i, next - i));
                i = next;
            }
        }
        End(out);
    }

    // The line end of the encoding: LF in UTF-8, CR LF in the system's code page.
    void End(std::string &out) const { out += m_encoding == TLineEncoding::Utf8 ? "\n" : "\r\n"; }

private:
    const std::string &EncodedRun(std::string_view run)
    {
        // The most recent run is compared first, which skips the hash lookup when the same run
        // comes again.
        if (m_lastRun.has_value() && *m_lastRun == run)
            return m_lastEncoded->second;
        auto it = m_runs.find(run);
        if (it == m_runs.end())
            it = m_runs.emplace(std::string(run), ToSystemCodePage(run)).first;
        // The view refers to the map's own key, which keeps its address as the map grows. The
        // iterator is replaced after every emplace, the only call here that could invalidate it.
        m_lastRun = it->first;
        m_lastEncoded = it;
        return it->second;
    }

    // Transparent hashing together with std::equal_to<> lets find take a string_view without
    // building a std::string key.
    struct THash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view> {}(text);
        }
    };
    using TRuns = std::unordered_map<std::string, std::string, THash, std::equal_to<>>;

    TLineEncoding m_encoding;
    TRuns m_runs;
    std::optional<std::string_view> m_lastRun;
    TRuns::iterator m_lastEncoded;
};

// Lines gathered into large blocks of encoded bytes for a sink; the rows of a table are made in
// chunks on every hardware thread and handed on in their order.
class TLineBlocks
{
public:
    TLineBlocks(TLineEncoding encoding, const TByteSink &sink)
        : m_encoder(encoding)
        , m_sink(sink)
    { }

    void Line(std::string_view utf8) { m_encoder.Line(m_block, utf8); }

    // Rows 0 to count - 1, each appended by a formatter of its thread: `make` gives one per
    // thread, whose Append(out, k) adds row k, encoded and ended, to `out`.
    template<typename Make>
    void Rows(std::size_t count, const Make &make)
    {
        // hardware_concurrency gives 0 when the count is unknown, so the value is held between 1
        // and 8.
        const std::size_t threads =
            std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
        std::vector<decltype(make())> formatters;
        for (std::size_t t = 0; t < threads; ++t)
            formatters.push_back(make());
        std::vector<std::string> chunks(threads);
        // Each round covers threads × 8192 rows, and thread t takes the t-th chunk of 8192. For
        // 100000 rows on 8 threads, the second round starts at 65536: thread 0 takes rows 65536 to
        // 73727, and thread 4 takes rows 98304 to 99999. Helpers start only for t 1 to 4, because
        // 65536 + 5 × 8192 passes the count.
        for (std::size_t first = 0; first < count; first += threads * ChunkRows) {
            for (std::string &chunk : chunks)
                chunk.clear();
            const auto format = [&](std::size_t t) {
                // The shares of the rows are formed in long double, on whichever thread.
                KeepExtendedPrecision();
                std::string &chunk = chunks[t];
                const std::size_t begin = std::min(count, first + t * ChunkRows);
                const std::size_t end = std::min(count, begin + ChunkRows);
                for (std::size_t k = begin; k < end; ++k)
                    formatters[t]->Append(chunk, k);
            };
            {
                // Thread 0 runs on the caller, and the jthreads join when this block ends, so
                // every chunk of the round is complete before any of it is sent.
                std::vector<std::jthread> helpers;
                for (std::size_t t = 1; t < threads && first + t * ChunkRows < count; ++t)
                    helpers.emplace_back(format, t);
                format(0);
            }
            // Lines gathered before the rows, such as the head lines, are sent first so the output
            // keeps its order. The chunks follow in thread order, which is row order.
            Flush();
            for (const std::string &chunk : chunks) {
                if (!chunk.empty())
                    m_sink(chunk);
            }
        }
    }

    // Sends the lines gathered after the rows. With no rows, Rows never flushes, so the head and
    // tail lines go out here together in one block.
    void Finish() { Flush(); }

private:
    static constexpr std::size_t ChunkRows = 8192;

    void Flush()
    {
        if (!m_block.empty())
            m_sink(m_block);
        m_block.clear();
    }

    TLineEncoder m_encoder;
    // Only a reference is kept, so the sink must outlive this object.
    const TByteSink &m_sink;
    std::string m_block;
};

void AppendCsvCell(std::string &line, std::string_view text)
{
    // A cell holding no comma, quote, CR or LF is written bare, with only the apostrophe added
    // when needed. Otherwise the cell is quoted, the apostrophe goes inside the quotes and each
    // quote is doubled, so a"b becomes "a""b".
    const bool apostrophe = NeedsFormulaApostrophe(text);
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        if (apostrophe)
            line += '\'';
        line += text;
        return;
    }
    line += '"';
    if (apostrophe)
        line += '\'';
    for (const char ch : text) {
        line += ch;
        if (ch == '"')
            line += '"';
    }
    line += '"';
}

// A text as a JSON string: quotes, backslashes and control characters escaped.
void AppendJsonString(std::string &line, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    line += '"';
    for (const char ch : text) {
        switch (ch) {
        case '"':
            line += "\\\"";
            break;
        case '\\':
            line += "\\\\";
            break;
        case '\b':
            line += "\\b";
            break;
        case '\f':
            line += "\\f";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                line += "\\u00";
                line += Hex[(ch >> 4) & 0xF];
                line += Hex[ch & 0xF];
            } else {
                line += ch;
            }
        }
    }
    line += '"';
}

} // namespace

bool WantsSoilAppendix(const TOptionTable &options)
{
    // This is an exact text comparison, so "1.0" or " 1" does not ask for the appendix.
    return options[OptionRow::Overburden].minimum == "1";
}

void ForEachCandidateFileLine(const TCandidateFile &file,
                              const std::function<void(std::string_view)> &line)
{
    HeadLines(file, line);
    const TCandidateTable &table = *file.table;
    // The label width comes from the table size, and rows are numbered i + 1 in their present
    // order, not by their sweep sequence.
    const int digits = DecimalDigits(static_cast<std::int64_t>(table.Size()));
    TCandidateTextMaker maker(table.context);
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TOptCandidate &row = table.Row(i);
        line(CandidateRow(row.section, maker.Texts(row), i + 1, digits));
    }
    TailLines(file, line);
}

namespace {

// The rows of one thread's part of a table: its own text maker and encoder, whose memories of
// recent texts make any row as CandidateTexts would.
class TRowFormatter
{
public:
    // Each thread gets its own formatter, so the remembered texts of the maker and the encoder are
    // never shared between threads. m_line is a buffer reused for every row.
    TRowFormatter(const TCandidateTable &table, TLineEncoding encoding)
        : m_table(table)
        , m_maker(table.context)
        , m_encoder(encoding)
    { }

protected:
    const TCandidateTable &m_table;
    TCandidateTextMaker m_maker;
    TLineEncoder m_encoder;
    std::string m_line;
};

class TFileRows : public TRowFormatter
{
public:
    TFileRows(const TCandidateTable &table, TLineEncoding encoding)
        : TRowFormatter(table, encoding)
        , m_digits(DecimalDigits(static_cast<std::int64_t>(table.Size())))
        , m_writer(encoding)
    { }

    void Append(std::string &out, std::size_t k)
    {
        const TOptCandidate row = m_table.Row(k);
        // The row writer, built with the encoding, appends the row itself, and only the line end
        // is added here.
        m_writer.Append(out, row.section, m_maker.Texts(row), k + 1, m_digits);
        m_encoder.End(out);
    }

private:
    int m_digits;
    TCandidateRowWriter m_writer;
};

class TCsvRows : public TRowFormatter
{
public:
    using TRowFormatter::TRowFormatter;

    void Append(std::string &out, std::size_t k)
    {
        const TCandidateTexts &texts = m_maker.Texts(m_table.Row(k));
        m_line.clear();
        for (int column = 0; column < CandidateColumn::Count; ++column) {
            if (column)
                m_line += ',';
            AppendCsvCell(m_line, texts[column]);
        }
        // Row may encode only the non-ASCII runs because these texts are the program's own valid
        // UTF-8.
        m_encoder.Row(out, m_line);
    }
};

class TJsonRows : public TRowFormatter
{
public:
    using TRowFormatter::TRowFormatter;

    void Append(std::string &out, std::size_t k)
    {
        const TCandidateTexts &texts = m_maker.Texts(m_table.Row(k));
        m_line = "[";
        for (int column = 0; column < CandidateColumn::Count; ++column) {
            if (column)
                m_line += ',';
            AppendJsonString(m_line, texts[column]);
        }
        // The comma goes after every row but the table's last, whichever chunk or thread formats
        // it. No enclosing brackets are written.
        m_line += k + 1 < m_table.Size() ? "]," : "]";
        m_encoder.Row(out, m_line);
    }
};

template<typename Rows>
auto RowsMaker(const TCandidateTable &table, TLineEncoding encoding)
{
    // The table is captured by reference, and the lambda is used only inside Rows while the table
    // is alive. Each formatter is held by a unique_ptr, which matches the -> call in Rows.
    return [&table, encoding] { return std::make_unique<Rows>(table, encoding); };
}

} // namespace

void WriteCandidateFile(const TCandidateFile &file, TLineEncoding encoding, const TByteSink &sink)
{
    TLineBlocks blocks(encoding, sink);
    const auto line = [&blocks](std::string_view text) { blocks.Line(text); };
    HeadLines(file, line);
    // Gives the same lines as ForEachCandidateFileLine, but the rows are formatted in parallel by
    // TCandidateRowWriter instead of CandidateRow.
    blocks.Rows(file.table->Size(), RowsMaker<TFileRows>(*file.table, encoding));
    TailLines(file, line);
    blocks.Finish();
}

std::string CandidateCsvCell(std::string_view text)
{
    std::string cell;
    AppendCsvCell(cell, text);
    return cell;
}

void WriteCandidateCsv(const TCandidateTable &table, TLineEncoding encoding, const TByteSink &sink)
{
    TLineBlocks blocks(encoding, sink);
    std::string line;
    for (int column = 0; column < CandidateColumn::Count; ++column) {
        if (column)
            line += ',';
        // The header row uses the unpadded heading texts.
        AppendCsvCell(line, CandidateHeaderText(column));
    }
    blocks.Line(line);
    blocks.Rows(table.Size(), RowsMaker<TCsvRows>(table, encoding));
    blocks.Finish();
}

void WriteCandidateJsonRows(const TCandidateTable &table, TLineEncoding encoding,
                            const TByteSink &sink)
{
    TLineBlocks blocks(encoding, sink);
    blocks.Rows(table.Size(), RowsMaker<TJsonRows>(table, encoding));
    blocks.Finish();
}

std::optional<std::string> SaveCandidateFile(const std::filesystem::path &folder,
                                             const TCandidateFile &file)
{
    const std::string_view name = file.kind == TCandidateFileKind::Raw
        ? FileNames::RawCandidates
        : FileNames::FilteredCandidates;
    TAtomicFile writer(FilePath(folder, name));
    // The saved report always uses the system code page, with CR LF line ends.
    WriteCandidateFile(file, TLineEncoding::SystemCodePage,
                       [&writer](std::string_view bytes) { writer.WriteBytes(bytes); });
    return writer.Commit();
}
