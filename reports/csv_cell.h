#pragma once

#include <string_view>

// Whether a CSV cell is written behind a protecting apostrophe: a text that a spreadsheet would run
// as a formula (one that begins with =, +, -, @, a tab or a CR and is no plain number such as
// "-5"). Apostrophes before it are passed over, so that such a text already behind apostrophes
// gets one more and reading removes exactly the one that writing added.
bool NeedsFormulaApostrophe(std::string_view text);
