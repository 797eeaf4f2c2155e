#include "opened_on_page.h"

#include "input_page.h"
#include "pile_file_reading.h"

#include "decimal_reader.h"

#include <algorithm>
#include <optional>
#include <string>

void ShowOpenedOnPage(TInputPage &page, const TOpenedPiles &opened,
                      const std::vector<TCalcOutcome> &outcomes)
{
    const std::size_t last = outcomes.size() - 1;
    const auto showCalculated = [&](std::size_t i) {
        page.ShowPileInput(opened.piles[i]);
        page.ResetResultDisplay();
        page.ShowCalculation(opened.piles[i], outcomes[i]);
        if (outcomes[i].ok())
            page.ShowResultsButton();
    };
    // What earlier piles leave on the page: the status line in place of the logo once any of
    // them showed a message, and what PilesShapingThePage names.
    TCoefMode mode = page.ReadPileInput().coefMode;
    bool statusShown = false;
    for (std::size_t i = 0; i < last; ++i) {
        const TPileInput &pile = opened.piles[i];
        const auto positive = [](const std::string &text, bool zeroToo) {
            const auto value = ReadDecimal(text);
            return value && (*value > 0 || (zeroToo && *value == 0));
        };
        statusShown = statusShown || !outcomes[i].ok()
            || outcomes[i].result.statusKind != TStatusKind::None || pile.coefMode != mode
            || !positive(pile.d, false) || !positive(pile.c, true);
        mode = pile.coefMode;
    }
    if (statusShown)
        page.ShowStatusStrip();
    for (const std::size_t pile : PilesShapingThePage(opened.piles, outcomes))
        showCalculated(pile);
    page.ShowPileInput(opened.piles[last]);
}

std::vector<std::size_t> PilesShapingThePage(const std::vector<TPileInput> &piles,
                                             const std::vector<TCalcOutcome> &outcomes)
{
    // What a calculation on the page decides for each row of the grids: the soil grid's inputs
    // and results, the rock grid's result columns that every run clears and the resistances qpa
    // and qra that a run only overwrites. A grid that loses a row decides all of that row.
    enum TCells { SoilInput, SoilResult, RockCleared, RockResistances, CellsCount };
    constexpr int Rows = std::max(MaxSoilLayers, MaxRockLayers);
    bool decided[CellsCount][Rows] = {};
    const auto decide = [&](std::size_t pile) {
        const TPileInput &input = piles[pile];
        const TCalcOutcome &outcome = outcomes[pile];
        const auto stage = outcome.failure ? std::optional(outcome.failure->stage) : std::nullopt;
        const auto soilRows = static_cast<int>(input.soilLayers.size());
        const auto rockRows = static_cast<int>(input.rockLayers.size());
        const bool reachesSoil =
            !stage || *stage == TFailureStage::SoilLayer || *stage == TFailureStage::Result;
        const bool reachesRock = stage != TFailureStage::Section;
        const auto rockResults = static_cast<int>(outcome.result.rockResults.size());
        bool decides = false;
        const auto mark = [&](TCells part, int row, bool writes) {
            if (writes && !decided[part][row]) {
                decided[part][row] = true;
                decides = true;
            }
        };
        for (int row = 0; row < Rows; ++row) {
            // Soil rows change only with soil layers; rock rows beyond the pile's are removed.
            const bool soilGone = soilRows > 0 && row >= soilRows;
            mark(SoilInput, row, soilGone || row < soilRows);
            mark(SoilResult, row, soilGone || (reachesSoil && row < soilRows));
            mark(RockCleared, row, row >= rockRows || reachesRock);
            mark(RockResistances, row, row >= rockRows || (reachesRock && row < rockResults));
        }
        return decides;
    };
    const std::size_t last = outcomes.size() - 1;
    decide(last);
    std::vector<std::size_t> shaping;
    for (std::size_t pile = last; pile-- > 0;) {
        if (decide(pile) || pile + 1 == last)
            shaping.insert(shaping.begin(), pile);
    }
    return shaping;
}
