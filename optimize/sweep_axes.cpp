/*
 * Lays out every option combination of a sweep as one mixed-radix running number. The digits run
 * from the section code through the first and second size, socket depth, frk and weathering to the
 * basis with its grades or indexes, which change fastest. CountCandidates gives the total from the
 * settings alone, held at INT64_MAX instead of overflowing. TSweepAxes lists the values and the
 * prefix starts of sections and bases. Position decodes any index, Advance carries one index on in
 * the same digit order, and the getters read the values of a position.
 */
#include "sweep_axes.h"

#include "number_format.h"

#include <limits>

namespace {

template<typename T>
std::vector<T> Values(const TOptRange<T> &range)
{
    std::vector<T> values;
    values.reserve(static_cast<std::size_t>(range.count));
    ForEachValue(range, [&values](T value) { values.push_back(value); });
    return values;
}

std::int64_t Size(const auto &values)
{
    return static_cast<std::int64_t>(values.size());
}

// Counts are never negative, so one division test finds overflow: with a = 2^32 and b = 2^32, most
// / a is 2^31 - 1, below b, and the product is held at INT64_MAX; a zero factor gives zero.
std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    if (a != 0 && b > most / a)
        return most;
    return a * b;
}

std::int64_t SaturatingSum(std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    return a > most - b ? most : a + b;
}

std::vector<TOptSection> Sections(const TOptCodeRange &codes)
{
    std::vector<TOptSection> sections;
    sections.reserve(static_cast<std::size_t>(codes.count));
    ForEachValue(codes,
                 [&sections](int code) { sections.push_back(static_cast<TOptSection>(code)); });
    return sections;
}

// The sizes a section runs through: the diameters, every diameter with every ellipse length, every
// long side with every short side, or the square sides.
std::int64_t SectionSizeCount(TOptSection section, const TOptSettings &s)
{
    switch (section) {
    case TOptSection::Circle:
        return s.diameter.count;
    case TOptSection::Ellipse:
        return SaturatingProduct(s.diameter.count, s.ellipseLength.count);
    case TOptSection::Rectangle:
        return SaturatingProduct(s.rectLong.count, s.rectShort.count);
    case TOptSection::Square:
        break;
    }
    return s.squareSide.count;
}

} // namespace

std::int64_t CountCandidates(const TOptSettings &s)
{
    // A section code listed twice adds its sizes twice. Example with sections 1 to 4, one
    // diameter, one ellipse length, one long side with two short sides and one square side: 1 + 1
    // + 2 + 1 = 5 sizes.
    std::int64_t sizes = 0;
    for (const TOptSection section : Sections(s.sectionTypes))
        sizes = SaturatingSum(sizes, SectionSizeCount(section, s));
    std::int64_t innermost = 0;
    ForEachValue(s.basisCodes, [&](int basis) {
        // Basis 1 runs through the grades and any other code through the integrity indexes; bases
        // 1 and 2 with one grade and one index give 2, so the five sizes above make 5 × 1 × 1 × 1
        // × 2 = 10 candidates.
        innermost = SaturatingSum(innermost, basis == 1 ? s.gradeCodes.count : s.indexRange.count);
    });
    std::int64_t total = sizes;
    for (const std::int64_t factor :
         {std::int64_t {s.socketDepth.count}, std::int64_t {s.frkRange.count},
          std::int64_t {s.weatheringCodes.count}, innermost})
        total = SaturatingProduct(total, factor);
    return total;
}

TSweepAxes::TSweepAxes(const TOptSettings &s)
    : m_sections(Sections(s.sectionTypes))
    , m_depths(Values(s.socketDepth))
    , m_depthInMultiples(s.socketDepthInMultiples)
    , m_frks(Values(s.frkRange))
    , m_weatherings(Values(s.weatheringCodes))
    , m_bases(Values(s.basisCodes))
    , m_grades(Values(s.gradeCodes))
    , m_indexes(Values(s.indexRange))
{
    const auto axis = [](const TOptValueRange &range) {
        TSizeAxis sizes;
        sizes.values = Values(range);
        sizes.cells.reserve(sizes.values.size());
        for (const double value : sizes.values)
            sizes.cells.push_back(CellValue(value));
        return sizes;
    };
    // Only the sizes of the chosen sections are listed.
    for (const TOptSection section : m_sections) {
        // An ellipse also needs the diameters, hence the fallthrough; the empty checks list each
        // axis once even when a section code repeats, while the section starts below still count
        // every repeat.
        switch (section) {
        case TOptSection::Ellipse:
            if (m_ellipseLengths.values.empty())
                m_ellipseLengths = axis(s.ellipseLength);
            [[fallthrough]];
        case TOptSection::Circle:
            if (m_diameters.values.empty())
                m_diameters = axis(s.diameter);
            break;
        case TOptSection::Rectangle:
            if (m_rectLongs.values.empty()) {
                m_rectLongs = axis(s.rectLong);
                m_rectShorts = axis(s.rectShort);
            }
            break;
        case TOptSection::Square:
            if (m_squareSides.values.empty())
                m_squareSides = axis(s.squareSide);
            break;
        }
    }
    // Prefix starts of the innermost slots: bases 1 and 2 with one grade and one index give {0, 1,
    // 2}; a basis without values gets two equal starts and so no slot.
    m_basisStarts.push_back(0);
    for (const int basis : m_bases)
        m_basisStarts.push_back(
            m_basisStarts.back()
            + static_cast<int>(basis == 1 ? m_grades.size() : m_indexes.size()));
    m_innermost = m_basisStarts.back();
    m_perSize = Size(m_depths) * Size(m_frks) * Size(m_weatherings) * m_innermost;
    m_sectionStarts.push_back(0);
    for (const TOptSection section : m_sections)
        m_sectionStarts.push_back(m_sectionStarts.back()
                                  + SectionSizeCount(section, s) * m_perSize);
    m_count = m_sectionStarts.back();
}

TSweepPosition TSweepAxes::Position(std::int64_t index) const
{
    TSweepPosition p;
    // The index must lie in [0, Count()); sections with equal starts are passed over.
    while (index >= m_sectionStarts[p.section + 1])
        ++p.section;
    p.code = m_sections[p.section];
    // Worked: index 5 lies in section 2, the rectangle (starts 4 to 8), local 1, size slot 1 / 2 =
    // 0, so long and short side 0; rest 1 gives depth, frk and weathering 0 and inner slot 1, past
    // basis 0's end, so basis 1 with inner 0.
    const std::int64_t local = index - m_sectionStarts[p.section];
    const std::int64_t size = local / m_perSize;
    if (p.code == TOptSection::Ellipse) {
        // The second size changes fastest within a section, the order Advance carries in.
        p.size = static_cast<int>(size / Size(m_ellipseLengths.values));
        p.size2 = static_cast<int>(size % Size(m_ellipseLengths.values));
    } else if (p.code == TOptSection::Rectangle) {
        p.size = static_cast<int>(size / Size(m_rectShorts.values));
        p.size2 = static_cast<int>(size % Size(m_rectShorts.values));
    } else {
        p.size = static_cast<int>(size);
    }
    std::int64_t rest = local % m_perSize;
    // Each loop's block is the product of the loops inside it, so a division and a remainder peel
    // off one digit at a time, outside in.
    const std::int64_t perDepth = m_perSize / Size(m_depths);
    p.depth = static_cast<int>(rest / perDepth);
    rest %= perDepth;
    const std::int64_t perFrk = perDepth / Size(m_frks);
    p.frk = static_cast<int>(rest / perFrk);
    rest %= perFrk;
    p.weathering = static_cast<int>(rest / m_innermost);
    const int inner = static_cast<int>(rest % m_innermost);
    while (inner >= m_basisStarts[p.basis + 1])
        ++p.basis;
    p.inner = inner - m_basisStarts[p.basis];
    return p;
}

void TSweepAxes::Advance(TSweepPosition &p) const
{
    // An odometer over the loops, innermost first; a basis without values is passed over as
    // Position passes it.
    const auto nextBasis = [this, &p] {
        while (++p.basis < Size(m_bases)) {
            if (m_basisStarts[p.basis + 1] > m_basisStarts[p.basis])
                return true;
        }
        return false;
    };
    ++p.inner;
    if (m_basisStarts[p.basis] + p.inner < m_basisStarts[p.basis + 1])
        return;
    p.inner = 0;
    if (nextBasis())
        return;
    // Restarting from -1 lets nextBasis land on the first basis with values, the basis Position
    // gives for slot 0.
    p.basis = -1;
    nextBasis();
    if (++p.weathering < Size(m_weatherings))
        return;
    p.weathering = 0;
    if (++p.frk < Size(m_frks))
        return;
    p.frk = 0;
    if (++p.depth < Size(m_depths))
        return;
    p.depth = 0;
    if (p.code == TOptSection::Ellipse || p.code == TOptSection::Rectangle) {
        const auto &second =
            p.code == TOptSection::Ellipse ? m_ellipseLengths.values : m_rectShorts.values;
        if (++p.size2 < Size(second))
            return;
        p.size2 = 0;
    }
    const auto &first = p.code == TOptSection::Circle || p.code == TOptSection::Ellipse
        ? m_diameters.values
        : p.code == TOptSection::Rectangle ? m_rectLongs.values
                                           : m_squareSides.values;
    if (++p.size < Size(first))
        return;
    p.size = 0;
    // The next section with candidates.
    do
        ++p.section;
    while (m_sectionStarts[p.section + 1] == m_sectionStarts[p.section]);
    p.code = m_sections[p.section];
}

TSweepPosition TSweepAxes::InnerPosition(int weathering, int slot) const
{
    TSweepPosition p;
    p.weathering = weathering;
    while (slot >= m_basisStarts[p.basis + 1])
        ++p.basis;
    p.inner = slot - m_basisStarts[p.basis];
    return p;
}

TSectionType TSweepAxes::SectionType(const TSweepPosition &p) const
{
    switch (p.code) {
    case TOptSection::Circle:
        return TSectionType::Circle;
    case TOptSection::Ellipse:
        return TSectionType::Ellipse;
    // A square is calculated as a rectangle with two equal sides, the pair Pair gives it.
    default:
        return TSectionType::Rectangle;
    }
}

std::array<double, 2> TSweepAxes::Pair(const TSweepPosition &p,
                                       std::vector<double> TSizeAxis::*list) const
{
    switch (p.code) {
    case TOptSection::Circle:
        return {(m_diameters.*list)[p.size], 0};
    case TOptSection::Ellipse:
        return {(m_diameters.*list)[p.size], (m_ellipseLengths.*list)[p.size2]};
    case TOptSection::Rectangle:
        return {(m_rectLongs.*list)[p.size], (m_rectShorts.*list)[p.size2]};
    case TOptSection::Square:
        return {(m_squareSides.*list)[p.size], (m_squareSides.*list)[p.size]};
    }
    return {};
}

double TSweepAxes::Thickness(const TSweepPosition &p) const
{
    const auto [first, second] = Sizes(p);
    // A multiple refers to the diameter, the shorter side or the square's side.
    const double size = p.code == TOptSection::Rectangle && second < first ? second : first;
    const double depth = m_depths[p.depth];
    const long double mm = m_depthInMultiples ? static_cast<long double>(depth) * size : depth;
    return static_cast<double>(mm / 1000);
}

int TSweepAxes::LastBasisBefore(std::int64_t index, const TSweepPosition &p, int code) const
{
    for (int b = p.basis; b-- > 0;) {
        if (m_bases[b] == code)
            return b;
    }
    // An index below m_innermost belongs to the first innermost loop, so no earlier loop exists
    // and the page keeps its own cell.
    if (index < m_innermost)
        return -1;
    // Otherwise the loop before ran through every basis, so the last basis with this code,
    // searched from the end, is the one that wrote the cell last.
    for (int b = static_cast<int>(m_bases.size()); b-- > 0;) {
        if (m_bases[b] == code)
            return b;
    }
    return -1;
}

bool TSweepAxes::LeftGrade(std::int64_t index, const TSweepPosition &p, int &grade) const
{
    if (LastBasisBefore(index, p, 1) < 0 || m_grades.empty())
        return false;
    // A basis-1 block visits the grades in order, so the cell ends on the last grade. Example:
    // index 1 of the example (circle, basis 2) finds basis 0 with code 1 before it and gets grade
    // 2; LeftIndex for index 0 finds no earlier loop and gives false.
    grade = m_grades.back();
    return true;
}

bool TSweepAxes::LeftIndex(std::int64_t index, const TSweepPosition &p, double &kv) const
{
    if (LastBasisBefore(index, p, 2) < 0 || m_indexes.empty())
        return false;
    kv = m_indexes.back();
    return true;
}
