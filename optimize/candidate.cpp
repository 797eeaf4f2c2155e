/*
 * Holds the twenty candidate-grid headings, each a display text and a column name, in the order of
 * the CandidateColumn indexes, and looks them up by that index.
 */
#include "candidate.h"

#include "text_columns.h"

#include <array>

namespace {

struct TColumnHeading
{
    std::string_view text;
    std::string_view name;
};

constexpr std::array<TColumnHeading, CandidateColumn::Count> Headings {{
    {"桩编号", "01_Str_YHzhuangbianhao"},
    {"截面类型", "02_Str_YHjiemianleixing"},
    {"d|a(mm)", "03_Str_YHzhuangD"},
    {"c|b(mm)", "04_Str_YHtuoyuanzhiduanC"},
    {"Ra(kN)", "05_Str_YHRa"},
    {"hr(m)", "06_Str_YHzhuangHr"},
    {"frk(MPa)", "07_Str_YHfrk"},
    {"风化程度", "08_Str_YHfhcd"},
    {"插值依据", "09_Str_YHczyj"},
    {"完整程度", "10_Str_YHwzcd"},
    {"系数 c1", "11_Str_YHxishuc1"},
    {"系数 c2", "12_Str_YHxishuc2"},
    {"Qsr(kN)", "13_Str_YHQrs"},
    {"侧阻占比", "14_Str_YHQrsper"},
    {"Qpr(kN)", "15_Str_YHQrp"},
    {"端阻占比", "16_Str_YHQrpper"},
    {"Qrk(kN)", "17_Str_YHQrk"},
    {"Rsk(kN)", "18_Str_YHRsk"},
    {"土侧阻占比", "19_Str_YHRskper"},
    {"备注", "20_Str_YHBeizhu"},
}};

} // namespace

std::string_view CandidateHeaderText(int column)
{
    // at() throws std::out_of_range for a column outside 0 to 19 rather than reading past the
    // table.
    return Headings.at(column).text;
}

std::string CandidateHeader(int column)
{
    // The padded text is built afresh on each call from the unpadded heading.
    return PadLeft(CandidateHeaderText(column), " ", 8);
}

std::string_view CandidateColumnName(int column)
{
    return Headings.at(column).name;
}
