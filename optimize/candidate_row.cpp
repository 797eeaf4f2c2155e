#include "candidate_row.h"

#include "column_cells.h"

#include <cstring>

namespace {

// The cells of a row in their order, handed to a writer of cells; labels and figures have a
// cell of 8 columns and 2 blanks.
template<typename Cells>
void LayOutRow(Cells &cells, TOptSection section, const TCandidateTexts &t, std::string_view label)
{
    using namespace CandidateColumn;
    const auto centred = [&cells](std::string_view text) { cells.Centred(text, 8, 2); };
    cells.Text(" ");
    centred(label);
    centred(t[Section]);
    switch (section) {
    case TOptSection::Circle:
        cells.Right(t[SizeD], 6, 4);
        centred("-");
        centred("-");
        centred("-");
        break;
    case TOptSection::Ellipse:
        cells.Right(t[SizeD], 6, 4);
        cells.Right(t[SizeC], 6, 4);
        centred("-");
        centred("-");
        break;
    case TOptSection::Rectangle:
    case TOptSection::Square:
        centred("-");
        centred("-");
        cells.Right(t[SizeD], 6, 4);
        cells.Right(t[SizeC], 6, 4);
        break;
    }
    cells.Right(t[Hr], 6, 4);
    cells.Right(t[Frk], 6, 4);
    cells.Right(t[Weathering], 7, 3);
    centred(t[Integrity]);
    centred(t[C1]);
    centred(t[C2]);
    cells.Right(t[Qsr], 7, 3);
    cells.Right(t[SideShare], 6, 4);
    cells.Right(t[Qpr], 7, 3);
    cells.Right(t[TipShare], 6, 4);
    cells.Right(t[Qrk], 7, 3);
    if (t[Rsk] == "-") {
        centred("-");
        centred(t[SoilShare]); // the Rsk column has no cell of its own
    } else {
        cells.Right(t[Rsk], 7, 3);
        cells.Right(t[SoilShare], 6, 4);
    }
    cells.Right(t[Ra], 7, 2);
}

// The cells of the report helpers, one string each.
struct TReferenceCells
{
    std::string line;

    void Text(std::string_view text) { line += text; }
    void Right(std::string_view text, int width, int blanks) { line += CellL(text, width, blanks); }
    void Centred(std::string_view text, int width, int blanks)
    {
        line += CellC(text, width, blanks);
    }
};

constexpr std::size_t MaxMemos = 64;

} // namespace

std::string CandidateRow(TOptSection section, const TCandidateTexts &texts, std::size_t position,
                         int digits)
{
    TReferenceCells cells;
    LayOutRow(cells, section, texts, CandidateLabel(static_cast<std::int32_t>(position), digits));
    return std::move(cells.line);
}

TCandidateRowWriter::TCandidateRowWriter(TLineEncoding encoding)
    : m_encoding(encoding)
{ }

void TCandidateRowWriter::Append(std::string &out, TOptSection section,
                                 const TCandidateTexts &texts, std::size_t position, int digits)
{
    const std::string label = CandidateLabel(static_cast<std::int32_t>(position), digits);
    // Room for every cell of figures at once: each takes at most its text, its blanks and the
    // sixteen bytes of the blanks' store; a cell with Chinese characters makes its own room.
    std::size_t room = 1024;
    for (const std::string &text : texts)
        room += text.size();
    if (m_row.size() < room)
        m_row.resize(room);
    m_length = 0;
    LayOutRow(*this, section, texts, label);
    out.append(m_row.data(), m_length);
}

bool TCandidateRowWriter::PutAscii(std::string_view text)
{
    char *out = m_row.data() + m_length;
    unsigned char bits = 0;
    for (const char ch : text) {
        bits |= static_cast<unsigned char>(ch);
        *out++ = ch;
    }
    if (bits >= 0x80)
        return false;
    m_length += text.size();
    return true;
}

void TCandidateRowWriter::Put(std::string_view bytes)
{
    std::memcpy(m_row.data() + m_length, bytes.data(), bytes.size());
    m_length += bytes.size();
}

void TCandidateRowWriter::Blanks(int count)
{
    if (count <= 0)
        return;
    // The usual few blanks as one store of sixteen, of which the row keeps `count`.
    static constexpr char Sixteen[] = "                ";
    const auto bytes = static_cast<std::size_t>(count);
    if (bytes <= 16)
        std::memcpy(m_row.data() + m_length, Sixteen, 16);
    else
        std::memset(m_row.data() + m_length, ' ', bytes);
    m_length += bytes;
}

void TCandidateRowWriter::Right(std::string_view text, int width, int blanks)
{
    const std::size_t start = m_length;
    Blanks(width - static_cast<int>(text.size()));
    if (!PutAscii(text)) {
        m_length = start;
        PutMemo(text, width, blanks, false);
        return;
    }
    Blanks(blanks);
}

void TCandidateRowWriter::Centred(std::string_view text, int width, int blanks)
{
    const std::size_t start = m_length;
    const int missing = width - static_cast<int>(text.size());
    const int right = missing > 0 ? missing / 2 : 0; // the odd blank goes to the left
    Blanks(missing - right);
    if (!PutAscii(text)) {
        m_length = start;
        PutMemo(text, width, blanks, true);
        return;
    }
    Blanks(right + blanks);
}

void TCandidateRowWriter::PutMemo(std::string_view text, int width, int blanks, bool centred)
{
    const std::string &cell = Memo(text, width, blanks, centred);
    if (m_length + cell.size() + 1024 > m_row.size())
        m_row.resize(m_length + cell.size() + 1024);
    Put(cell);
}

const std::string &TCandidateRowWriter::Memo(std::string_view text, int width, int blanks,
                                             bool centred)
{
    const int shape = (width * 64 + blanks) * 2 + (centred ? 1 : 0);
    for (const TMemo &memo : m_memos) {
        if (memo.shape == shape && memo.text == text)
            return memo.cell;
    }
    const std::string cell = centred ? CellC(text, width, blanks) : CellL(text, width, blanks);
    TMemo memo {std::string(text), shape,
                m_encoding == TLineEncoding::Utf8 ? cell : ToSystemCodePage(cell)};
    // Rows have few distinct texts with Chinese characters; past the limit the last slot turns.
    if (m_memos.size() < MaxMemos)
        return m_memos.emplace_back(std::move(memo)).cell;
    m_memos.back() = std::move(memo);
    return m_memos.back().cell;
}
