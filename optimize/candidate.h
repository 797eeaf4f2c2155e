#pragma once

#include "pile_input.h"
#include "sweep_axes.h"

#include <cstdint>
#include <string>
#include <string_view>

// One candidate of a sweep as numbers and codes, rebuilt from the store on demand; its 20 grid
// texts are produced from these and the table's context by CandidateText, and are the texts the
// sweep would have written.
struct TOptCandidate
{
    double d = 0; // mm, as calculated: the diameter, or the longer side of a rectangle
    double c = 0; // mm, as calculated
    double Ra = 0; // kN, unrounded
    double hi = 0; // m, the socket thickness before its 2-decimal text
    double frk = 0; // MPa
    double kv = 0; // integrity index (basis 2)
    double c1 = 0; // coefficients used
    double c2 = 0;
    double socketSide = 0; // kN, as calculated (the texts read them back through their cells)
    double socketTip = 0; // kN
    double socketTotal = 0; // kN
    double soilSide = 0; // kN
    std::int32_t sequence = 0; // running number in the sweep, from 1
    TOptSection section = TOptSection::Circle;
    std::uint8_t weathering = 1; // 1 "微风化", 2 "中风化"
    std::uint8_t basis = 1; // 1 integrity grade, 2 integrity index
    std::uint8_t grade = 1; // 1 "完整" … 5 "极破碎" (basis 1)
};

// What every row of one sweep shares.
struct TCandidateContext
{
    TRoundingMode rounding = TRoundingMode::Units; // of the Ra text
    bool withOverburden = false; // soil columns show figures, not "-"
    int labelDigits = 0; // 0: plain running numbers; else "ZH-" and the number padded to this width
};

// Columns of the candidate grids.
namespace CandidateColumn {
inline constexpr int Number = 0;
inline constexpr int Section = 1;
inline constexpr int SizeD = 2;
inline constexpr int SizeC = 3;
inline constexpr int Ra = 4;
inline constexpr int Hr = 5;
inline constexpr int Frk = 6;
inline constexpr int Weathering = 7;
inline constexpr int Basis = 8;
inline constexpr int Integrity = 9;
inline constexpr int C1 = 10;
inline constexpr int C2 = 11;
inline constexpr int Qsr = 12;
inline constexpr int SideShare = 13;
inline constexpr int Qpr = 14;
inline constexpr int TipShare = 15;
inline constexpr int Qrk = 16;
inline constexpr int Rsk = 17;
inline constexpr int SoilShare = 18;
inline constexpr int Remark = 19;
inline constexpr int Count = 20;
} // namespace CandidateColumn

// The header texts as written (unpadded) and as the grids show them, padded on the left to a
// display width of 8; and the column names that follow the grid's prefix ("Grid2_").
std::string_view CandidateHeaderText(int column);
std::string CandidateHeader(int column);
std::string_view CandidateColumnName(int column);
