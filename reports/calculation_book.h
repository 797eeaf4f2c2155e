#pragma once

#include "page_texts.h"
#include "pile_input.h"
#include "pile_result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The line that closes every book section: only the last section keeps the time-stamp line after
// it.
inline constexpr std::string_view BookSectionEnd =
    "==================================================";

// Lines `first` to `last` of a book, which a printed page must not part.
struct TKeepTogether
{
    std::size_t first = 0;
    std::size_t last = 0;

    friend bool operator==(const TKeepTogether &, const TKeepTogether &) = default;
};

// Appends the section of pile ZH`n` to the book lines, ending with its time-stamp line, and gives
// the blocks of the section a printed page must not part (the code's name and the formula with
// their headings, the results from the tip resistance to the verdict) as indices into `lines`.
// Per-layer figures are printed as their grid cells hold them; totals come from the result.
std::vector<TKeepTogether> AppendBookSection(std::vector<std::string> &lines, int n,
                                             const TPileInput &input, const TPileResult &result,
                                             const TPageTexts &texts, std::string_view timeStamp);
