#include "pile_reports.h"

#include "calculation_book.h"
#include "summary_table.h"

void TPileReports::WriteReports(const TPileInput &input, const TPileResult &result,
                                const TPageTexts &texts, std::string_view timeStamp)
{
    // The new pile takes the place of the closing lines, which follow it again.
    if (m_sink.PileCount() > 0) {
        m_table.resize(m_table.size() - SummaryClosingLineCount);
        m_book.pop_back();
    }
    m_piles.push_back({input, result, texts, m_book.size(), {}});
    TPileRecord &pile = m_piles.back();
    const TReportOutput out = Output();
    pile.keepTogether = m_sink.AddPile(input, result, texts, timeStamp, out);
    for (TKeepTogether &keep : pile.keepTogether) {
        keep.first += pile.firstBookLine;
        keep.last += pile.firstBookLine;
    }
    m_sink.WriteClosing(out);
}

TReportOutput TPileReports::Output()
{
    return {[this](std::string &&line) { m_book.push_back(std::move(line)); },
            [this](std::string &&line) { m_table.push_back(std::move(line)); }};
}

void TPileReports::DeleteLastPile()
{
    m_sink.RemoveLastPile();
    if (m_sink.PileCount() == 0) {
        m_table.clear();
        m_book.clear();
        m_piles.clear();
        return;
    }
    m_piles.pop_back();
    // The last pile line stands just above the closing lines, which stay.
    m_table.erase(m_table.end() - (SummaryClosingLineCount + 1));
    RemoveLastBookSection();
}

void TPileReports::RemoveLastBookSection()
{
    // Everything between the previous section's closing line and the time-stamp line goes; the
    // time-stamp line of the deleted pile stays last.
    if (m_book.size() < 2)
        return;
    m_book.erase(m_book.end() - 2);
    while (m_book.size() >= 2 && m_book[m_book.size() - 2] != BookSectionEnd)
        m_book.erase(m_book.end() - 2);
}
