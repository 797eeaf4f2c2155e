/*
 * Writes the piles one at a time to the table and book sinks. Between calls it keeps only the pile
 * count, the last time stamp and the last book stamp line. This lets WriteClosing put the closing
 * lines after the piles written so far.
 */
#include "report_sink.h"

#include "summary_table.h"

#include <vector>

namespace {

void WriteLines(std::vector<std::string> &lines, const TLineSink &sink)
{
    for (std::string &line : lines)
        sink(std::move(line));
}

} // namespace

std::vector<TKeepTogether> TReportSink::AddPile(const TPileInput &input, const TPileResult &result,
                                                const TPageTexts &texts, std::string_view timeStamp,
                                                const TReportOutput &out)
{
    // The number rises before either sink is checked, so a pile is counted even when neither
    // report is made.
    const int n = ++m_pileCount;
    m_timeStamp = timeStamp;
    std::vector<std::string> lines;
    if (out.table) {
        if (n == 1)
            AppendSummaryHeader(lines);
        lines.push_back(SummaryPileLine(n, input, result, texts));
        WriteLines(lines, out.table);
        lines.clear();
    }
    if (!out.book)
        return {};
    // Only the last section keeps its time-stamp line, written with the closing lines.
    std::vector<TKeepTogether> keeps = AppendBookSection(lines, n, input, result, texts, timeStamp);
    // The section's keep ranges count from zero because lines was cleared after the table step.
    // Its last line, the time-stamp line, is held back here and written only by WriteClosing.
    m_bookStampLine = std::move(lines.back());
    lines.pop_back();
    WriteLines(lines, out.book);
    return keeps;
}

void TReportSink::WriteClosing(const TReportOutput &out) const
{
    // The table's closing uses the last pile's time stamp, and the book gets that pile's held-back
    // stamp line.
    if (m_pileCount == 0)
        return;
    if (out.table) {
        std::vector<std::string> lines;
        AppendSummaryClosing(lines, m_timeStamp);
        WriteLines(lines, out.table);
    }
    if (out.book)
        out.book(std::string(m_bookStampLine));
}

void TReportSink::RemoveLastPile()
{
    // The count never goes below zero.
    if (m_pileCount > 0)
        --m_pileCount;
}
