/*
 * Reads the Ra window from the options table and builds a filtered table. That table shares the
 * raw table's store and context and keeps, in the raw order, the indexes of the candidates that
 * pass.
 */
#include "candidate_filter.h"

#include "candidate_texts.h"
#include "locale_numbers.h"

TWindowReading ReadRaWindow(const TOptionTable &options)
{
    const TOptOption &row = options[OptionRow::RaWindow];
    TWindowReading reading;
    const auto lower = ReadLocaleFloat(row.minimum);
    if (!lower) {
        reading.errorBox = NotFloatMessage(row.minimum);
        return reading;
    }
    const auto upper = ReadLocaleFloat(row.maximum);
    if (!upper) {
        reading.errorBox = NotFloatMessage(row.maximum);
        return reading;
    }
    TRaWindow window {*lower, *upper};
    // A bound that is zero, negative or NaN fails the > 0 test, so the lower one becomes 0 and the
    // upper one 1e15. Crossed bounds collapse onto the lower one, so 800 and 600 give [800, 800].
    if (!(window.lower > 0))
        window.lower = 0;
    if (!(window.upper > 0))
        window.upper = 1e15;
    if (window.lower > window.upper)
        window.upper = window.lower;
    reading.window = window;
    return reading;
}

TFilterResult FilterCandidates(const TCandidateTable &raw, const TOptionTable &options,
                               const std::optional<TDesignLoad> &load)
{
    TFilterResult result;
    const TWindowReading reading = ReadRaWindow(options);
    if (!reading.window) {
        result.errorBox = reading.errorBox;
        return result;
    }
    const TRaWindow window = *reading.window;
    TCandidateTable &filtered = result.filtered;
    filtered.context = raw.context;
    filtered.store = raw.store;
    for (const std::uint32_t index : raw.order) {
        // The window is compared with Ra rounded as its text shows it. The load check instead uses
        // the unrounded value and drops any candidate whose Ra is not above 0.
        const double ra = RaValue(raw.store->Ra(index), raw.context.rounding);
        if (!(window.lower <= ra && ra <= window.upper))
            continue;
        if (load) {
            const double unrounded = raw.store->Ra(index);
            if (!(unrounded > 0) || !CheckLoad(*load, unrounded).ok)
                continue;
        }
        filtered.order.push_back(index);
    }
    filtered.order.shrink_to_fit();
    const std::size_t kept = filtered.Size();
    result.status = kept > 0 ? "筛选完成，桩数：" + std::to_string(kept) + " 根"
                             : "无满足条件桩，调整区间再筛选";
    return result;
}
