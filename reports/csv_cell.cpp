/*
 * Decides whether a CSV cell's text would be run by a spreadsheet as a formula, letting plain
 * numbers through.
 */
#include "csv_cell.h"

namespace {

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// A number as a spreadsheet takes it: a sign, digits with a decimal point, an exponent.
bool IsPlainNumber(std::string_view text)
{
    // A digit must come before or after the point, an exponent needs its own digits, and nothing
    // may follow. So "-5", "1.", ".5" and "2E+3" pass, while "+", "1e" and "5x" fail.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t start = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) { }
        if (i == start)
            return false;
    }
    return i == text.size();
}

} // namespace

bool NeedsFormulaApostrophe(std::string_view text)
{
    // Only the text after the leading apostrophes is checked; a text made of nothing but
    // apostrophes needs none.
    std::size_t quotes = 0;
    while (quotes < text.size() && text[quotes] == '\'')
        ++quotes;
    const std::string_view rest = text.substr(quotes);
    if (rest.empty())
        return false;
    const char first = rest.front();
    const bool formula = first == '=' || first == '+' || first == '-' || first == '@'
        || first == '\t' || first == '\r';
    return formula && !IsPlainNumber(rest);
}
