#pragma once

#include "candidate.h"
#include "pile_input.h"
#include "sweep_axes.h"
#include "value_texts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using TCandidateTexts = std::array<std::string, CandidateColumn::Count>;

// The section label of a code: "圆  桩", "椭圆桩", "矩形桩", "方  桩".
std::string_view SectionLabel(TOptSection section);

// The candidate's label in column 0: "7" while numbering is plain, else "ZH-0007".
std::string CandidateLabel(std::int32_t sequence, int labelDigits);

// The fixed form of the rows and of the rock cells the sweep writes: at most 10 significant digits.
std::string CandidateFixed(double value, int decimals);

// The Ra text of a row read back as a number: the key of the filter and of the Ra sort, kN.
double RaValue(const TOptCandidate &row, const TCandidateContext &context);
double RaValue(double Ra, TRoundingMode rounding);

// One text of a row, or all twenty.
std::string CandidateText(const TOptCandidate &row, const TCandidateContext &context, int column);
TCandidateTexts CandidateTexts(const TOptCandidate &row, const TCandidateContext &context);

// The texts of row after row of one table, as CandidateTexts gives them. It keeps the texts of
// the sizes, depths, strengths, Kv and coefficients it formatted, of which a sweep has few distinct
// values, and the force texts of the previous row, so that a long table is written quickly.
class TCandidateTextMaker
{
public:
    explicit TCandidateTextMaker(const TCandidateContext &context);

    const TCandidateTexts &Texts(const TOptCandidate &row);

private:
    TCandidateContext m_context;
    TCandidateTexts m_texts;
    TValueTexts m_d, m_c, m_hr, m_frk, m_kv, m_c1, m_c2;
    // The forces of the previous row, whose texts (Ra and columns 12 to 18) stand in m_texts:
    // neighbouring candidates of equal coefficients often have equal forces.
    bool m_forcesFilled = false;
    std::array<std::uint64_t, 5> m_forces {};
    int m_basis = 0; // of the basis text in m_texts; 0 before the first row
};

// The number of decimal digits of a count (1 for 0 to 9).
int DecimalDigits(std::int64_t count);
