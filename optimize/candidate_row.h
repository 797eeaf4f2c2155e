#pragma once

#include "candidate_texts.h"
#include "code_page.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The row of a candidate file: " ", the label and the grid's texts in cells of fixed width.

// The row of the candidate at `position` (from 1, its label padded with zeros to `digits`) as
// the cells of the report helpers make it, in UTF-8: the reference of the writer below.
std::string CandidateRow(TOptSection section, const TCandidateTexts &texts, std::size_t position,
                         int digits);

// Appends rows in the bytes of their encoding. A cell of figures is padded where it is made; the
// few texts with Chinese characters (section, weathering, integrity) are padded and encoded once
// each.
class TCandidateRowWriter
{
public:
    explicit TCandidateRowWriter(TLineEncoding encoding);

    // The row of CandidateRow, encoded, without a line end.
    void Append(std::string &out, TOptSection section, const TCandidateTexts &texts,
                std::size_t position, int digits);

    // The cells of a row, as the row's layout asks for them.
    void Text(std::string_view text) { Put(text); }
    void Right(std::string_view text, int width, int blanks);
    void Centred(std::string_view text, int width, int blanks);

private:
    const std::string &Memo(std::string_view text, int width, int blanks, bool centred);
    void PutMemo(std::string_view text, int width, int blanks, bool centred);
    // The row is put together in a buffer of its own, with room made ahead, and appended whole.
    void Put(std::string_view bytes);
    // Copies a text of ASCII characters only; false, keeping nothing, where it has others.
    bool PutAscii(std::string_view text);
    void Blanks(int count);

    struct TMemo
    {
        std::string text;
        int shape = 0;
        std::string cell; // padded and encoded
    };

    TLineEncoding m_encoding;
    std::vector<TMemo> m_memos;
    std::vector<char> m_row;
    std::size_t m_length = 0; // bytes of the row so far
};
