#pragma once

#include "calculation.h"
#include "pile_input.h"

#include <cstddef>
#include <vector>

class TInputPage;
struct TOpenedPiles;

// Shows an open on the input page as pressing every pile of it through the page would have left
// the page, up to the last pile's input: that last pile is then calculated through the page as a
// press of "计算". `outcomes` are those of the piles calculated, a prefix of the opened piles.
void ShowOpenedOnPage(TInputPage &page, const TOpenedPiles &opened,
                      const std::vector<TCalcOutcome> &outcomes);

// Of the piles before the last one, those whose calculation on the input page would still show
// there after the rest of `outcomes` had followed: the rows and result cells of the layer grids
// that later piles leave as they are (a pile without soil layers leaves the soil grid alone, a
// failure leaves the cells the run did not reach). Ascending, the pile before the last always
// among them, so that showing these and then the last through the page gives the page that
// pressing every pile through it gives.
std::vector<std::size_t> PilesShapingThePage(const std::vector<TPileInput> &piles,
                                             const std::vector<TCalcOutcome> &outcomes);
