#pragma once

#include "calculation_book.h"
#include "page_texts.h"
#include "pile_input.h"
#include "pile_result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Takes the lines of one report, in order, as they are made.
using TLineSink = std::function<void(std::string &&line)>;

// Where the reports go: the calculation book's lines and the summary table's lines. A report
// without a sink is not made.
struct TReportOutput
{
    TLineSink book;
    TLineSink table;
};

// The calculation book and the summary table made a pile at a time, as consecutive presses of
// "计算" make them: every pile gets the next number ZH1, ZH2, …, and its table line and its book
// section are written as it comes; the lines that close both reports are written when asked for.
// What it keeps does not grow with the number of piles.
class TReportSink
{
public:
    int PileCount() const { return m_pileCount; }

    // Writes the next pile: the table's header before the first pile, then the pile's table line;
    // its book section up to, not including, the time-stamp line. Gives the blocks of the section
    // a printed page must not part, counted from the section's first line.
    std::vector<TKeepTogether> AddPile(const TPileInput &input, const TPileResult &result,
                                       const TPageTexts &texts, std::string_view timeStamp,
                                       const TReportOutput &out);

    // Writes what closes the reports after the piles so far: the last pile's time-stamp line of
    // the book, the table's closing lines with its time stamp. Nothing before the first pile.
    void WriteClosing(const TReportOutput &out) const;

    // Takes back the last pile's number, which the next pile gets again; after the first pile the
    // next one starts the table with its header again.
    void RemoveLastPile();

private:
    int m_pileCount = 0;
    std::string m_timeStamp; // the last pile's
    std::string m_bookStampLine; // the last pile's closing line of the book
};
