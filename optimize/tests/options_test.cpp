/*
 * Checks how the option table is read into sweep settings. ReadOptions checks the rows in table
 * order and either gives a TOptSettings or a failure of kind ErrorBox or Status for the first bad
 * row. NormalizeRange turns a minimum, maximum and step into the values a sweep visits, and Values
 * collects those values so they compare as plain vectors. The tests cover the default ranges, the
 * clamped code rows, socket depths in multiples or millimetres, number parsing and which grid
 * cells can be edited.
 */
#include "locale_numbers.h"
#include "opt_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the values ForEachValue visits, in the order it visits them. The range's count is
// checked on its own where it matters.
template<typename T>
std::vector<T> Values(const TOptRange<T> &range)
{
    std::vector<T> values;
    ForEachValue(range, [&values](T value) { values.push_back(value); });
    return values;
}

// Replaces all three cells of one row of the default table and reads the whole table. Any failure
// or change therefore comes from that row, because the default rows read cleanly.
TOptionsReading ReadWith(int row, const std::string &minimum, const std::string &maximum,
                         const std::string &step)
{
    TOptionTable table = DefaultOptionTable();
    table[row].minimum = minimum;
    table[row].maximum = maximum;
    table[row].step = step;
    return ReadOptions(table);
}

TEST(Options, DefaultTableReadsIntoItsRanges)
{
    // If the default table fails to read, the failure message is printed before the test stops.
    const TOptionsReading reading = ReadOptions(DefaultOptionTable());
    ASSERT_TRUE(reading.settings) << reading.failure->message;
    const TOptSettings &s = *reading.settings;
    EXPECT_EQ(Values(s.sectionTypes), (std::vector<int> {1, 2, 3, 4}));
    EXPECT_EQ(Values(s.diameter), (std::vector<double> {1000, 1500, 2000}));
    EXPECT_EQ(Values(s.ellipseLength), (std::vector<double> {1000, 1500, 2000}));
    EXPECT_EQ(Values(s.rectLong), (std::vector<double> {2000, 2500, 3000}));
    EXPECT_EQ(Values(s.rectShort), (std::vector<double> {1000, 1500, 2000}));
    EXPECT_EQ(Values(s.squareSide), (std::vector<double> {1000, 1500, 2000}));
    EXPECT_TRUE(s.socketDepthInMultiples);
    EXPECT_EQ(Values(s.socketDepth), (std::vector<double> {1, 2, 3}));
    EXPECT_EQ(Values(s.frkRange), (std::vector<double> {35, 40}));
    EXPECT_EQ(Values(s.weatheringCodes), (std::vector<int> {1, 2}));
    EXPECT_EQ(Values(s.basisCodes), (std::vector<int> {1, 2}));
    EXPECT_EQ(Values(s.gradeCodes), (std::vector<int> {1, 2, 3}));
    // Only the count of the index range is checked here. The sweep tests show its values as 0.40
    // to 0.80.
    EXPECT_EQ(s.indexRange.count, 5);
    EXPECT_FALSE(s.includeOverburden);

    // Checks the raw cells too: the depth row's note, the empty Overburden maximum, the blank item
    // of row 13 and the Ra window's item.
    const TOptionTable table = DefaultOptionTable();
    EXPECT_EQ(table[OptionRow::SocketDepth].note, "矩形为短边倍数,也可直接输入数值(不可混用)");
    EXPECT_EQ(table[OptionRow::Overburden].maximum, "");
    EXPECT_EQ(table[13].item, "");
    EXPECT_EQ(table[OptionRow::RaWindow].item, "筛选 Ra(kN)");
}

TEST(Options, NormalizeRangeVisitsByClampedAddition)
{
    struct TCase
    {
        double minimum, maximum, step;
        std::vector<double> values;
    };
    // Traced: for a span of 1000 and step 400 there are 2.5 steps, rounded up to 3, so four
    // values, and the sum 2200 is clamped to 2000. For step 300 there are 3.33 steps, rounded down
    // to 3, so 1900 is the last value. For step 1500 there are 0.67 steps, rounded to 1, and 2500
    // is clamped to 2000. A step of zero or below gives both ends, and a minimum above the maximum
    // gives the minimum alone.
    const TCase cases[] = {
        {1000, 2000, 500, {1000, 1500, 2000}},
        {1000, 2000, 400, {1000, 1400, 1800, 2000}}, // 2.5 rounds up: the last sum is clamped
        {1000, 2000, 300, {1000, 1300, 1600, 1900}}, // 3.33 rounds down: short of the maximum
        {1000, 2000, 0, {1000, 2000}},
        {1000, 2000, -5, {1000, 2000}},
        {1000, 2000, 1500, {1000, 2000}},
        {2000, 1000, 7, {2000}},
        {1000, 1000, 7, {1000}},
    };
    for (const TCase &c : cases) {
        const TOptValueRange range = NormalizeRange(c.minimum, c.maximum, c.step);
        EXPECT_EQ(Values(range), c.values) << c.minimum << " " << c.maximum << " " << c.step;
        EXPECT_EQ(range.count, static_cast<int>(c.values.size()));
    }
    // Decimal values are added one after another in double precision (not minimum + k·step).
    const std::vector<double> kv = Values(NormalizeRange(0.4, 0.8, 0.1));
    // Five values from 0.4 to 0.8. Each value is the previous one plus 0.1, so kv[4] differs in
    // its last bit from 0.4 + 4·0.1.
    ASSERT_EQ(kv.size(), 5u);
    EXPECT_EQ(kv[3], 0.4 + 0.1 + 0.1 + 0.1);
    EXPECT_EQ(kv[4], 0.4 + 0.1 + 0.1 + 0.1 + 0.1);
    EXPECT_NE(kv[4], 0.4 + 4 * 0.1);

    // Integer ranges follow the same rounding: 4/3 = 1.33 steps gives 1 and 4 and stops short of
    // 5, while step 2 reaches 5 exactly.
    EXPECT_EQ(Values(NormalizeRange(1, 5, 3)), (std::vector<int> {1, 4}));
    EXPECT_EQ(Values(NormalizeRange(1, 5, 2)), (std::vector<int> {1, 3, 5}));
    EXPECT_EQ(Values(NormalizeRange(3, 3, 9)), (std::vector<int> {3}));
    // A step far below its span saturates the count instead of wrapping it.
    EXPECT_EQ(NormalizeRange(0.0, 1e300, 1e-300).count, 2147483647);
}

TEST(Options, CodesAreClampedWithoutMessage)
{
    // Reads the table with only the section row replaced and gives the section codes it visits.
    const auto sections = [](const char *minimum, const char *maximum, const char *step) {
        return Values(
            ReadWith(OptionRow::SectionTypes, minimum, maximum, step).settings->sectionTypes);
    };
    // Codes outside 1..4 are pulled inside with no failure, so 0..9 becomes 1..4, and a reversed
    // 4..1 keeps only 4. The grade row clamps -3..8 to 1..5, and step 2 then gives 1, 3 and 5.
    EXPECT_EQ(sections("0", "9", "1"), (std::vector<int> {1, 2, 3, 4}));
    EXPECT_EQ(sections("3", "3", "9"), (std::vector<int> {3}));
    EXPECT_EQ(sections("4", "1", "1"), (std::vector<int> {4}));
    EXPECT_EQ(Values(ReadWith(OptionRow::Grade, "-3", "8", "2").settings->gradeCodes),
              (std::vector<int> {1, 3, 5}));
}

TEST(Options, SocketDepthInMultiplesOrMillimetres)
{
    // A "d" suffix on all three cells marks the depth as a multiple of the size.
    TOptionsReading multiples = ReadWith(OptionRow::SocketDepth, "1.5d", "2.5d", "0.5d");
    ASSERT_TRUE(multiples.settings);
    EXPECT_TRUE(multiples.settings->socketDepthInMultiples);
    EXPECT_EQ(Values(multiples.settings->socketDepth), (std::vector<double> {1.5, 2.0, 2.5}));

    // Without the suffix the same row is read as millimetres.
    TOptionsReading millimetres = ReadWith(OptionRow::SocketDepth, "1500", "3000", "500");
    ASSERT_TRUE(millimetres.settings);
    EXPECT_FALSE(millimetres.settings->socketDepthInMultiples);
    EXPECT_EQ(Values(millimetres.settings->socketDepth),
              (std::vector<double> {1500, 2000, 2500, 3000}));
    // No check on the sign.
    EXPECT_TRUE(ReadWith(OptionRow::SocketDepth, "-1.0d", "1.0d", "1.0d").settings);
}

// Each failure names the first bad row in table order; later rows are not looked at.
TEST(Options, FailuresInRowOrder)
{
    struct TCase
    {
        int row;
        std::string minimum, maximum, step;
        TOptFailure::Kind kind;
        std::string message;
    };
    using K = TOptFailure::Kind;
    using namespace OptionRow;
    // Text that does not parse gives an ErrorBox that quotes the text, and this check comes before
    // the sign check, as the RectLong pair shows. Range checks give a Status. Mixing a "d" cell
    // with a plain cell fails, an upper-case D is not taken as the suffix, an index must lie in
    // (0, 1], and the overburden flag must be 0 or 1.
    const TCase cases[] = {
        {SectionTypes, "1.0", "4", "1", K::ErrorBox, "'1.0' is not a valid integer value."},
        {SectionTypes, "", "4", "1", K::ErrorBox, "'' is not a valid integer value."},
        {Diameter, "-1", "2000", "500", K::Status, "桩径不能为负值"},
        {EllipseLength, "1000", "-0.5", "500", K::Status, "椭圆直段不能为负值"},
        {RectLong, "-1", "3000", "x", K::ErrorBox, "'x' is not a valid floating point value."},
        {RectLong, "-1", "3000", "500", K::Status, "矩形长边不能为负值"},
        {RectShort, "-1", "2000", "500", K::Status, "矩形短边不能为负值"},
        {SquareSide, "-1", "2000", "500", K::Status, "方形边长不能为负值"},
        {SocketDepth, "1.5d", "3000", "0.5d", K::ErrorBox,
         "'' is not a valid floating point value."},
        {SocketDepth, "1.0D", "3.0D", "1.0D", K::ErrorBox,
         "'1.0D' is not a valid floating point value."},
        {SocketDepth, "1.0d", "3.0d", "xd", K::ErrorBox,
         "'x' is not a valid floating point value."},
        {Frk, "-5", "40", "5", K::Status, "岩石单轴抗压强度不能为负值"},
        {Weathering, "1", "2", "1.5", K::ErrorBox, "'1.5' is not a valid integer value."},
        {IntegrityIndex, "0", "0.8", "0.1", K::Status, "岩体完整性指数不能为负值或0"},
        {IntegrityIndex, "0.4", "1.2", "0.1", K::Status, "岩体完整性指数不能大于1"},
        {Overburden, "2", "", "", K::Status, "是否考虑覆盖层标记只能是0或1"},
        {Overburden, "1.0", "", "", K::ErrorBox, "'1.0' is not a valid integer value."},
    };
    // Every case must fail and give no settings.
    for (const TCase &c : cases) {
        const TOptionsReading reading = ReadWith(c.row, c.minimum, c.maximum, c.step);
        ASSERT_TRUE(reading.failure) << "row " << c.row << " " << c.minimum;
        EXPECT_FALSE(reading.settings);
        EXPECT_EQ(reading.failure->kind, c.kind) << c.message;
        EXPECT_EQ(reading.failure->message, c.message);
    }

    // Both the Frk row and the Diameter row are bad here, and the diameter message wins because
    // that row comes first. A negative maximum fails just as a negative minimum does.
    TOptionTable table = DefaultOptionTable();
    table[OptionRow::Frk].minimum = "-5";
    table[OptionRow::Diameter].maximum = "-1";
    EXPECT_EQ(ReadOptions(table).failure->message, "桩径不能为负值");
    table = DefaultOptionTable();
    // An index range of exactly 1.00 passes, because the upper limit is inclusive, and it yields
    // the single value 1.0.
    table[OptionRow::IntegrityIndex].minimum = "1.00";
    table[OptionRow::IntegrityIndex].maximum = "1.00";
    ASSERT_TRUE(ReadOptions(table).settings);
    EXPECT_EQ(Values(ReadOptions(table).settings->indexRange), (std::vector<double> {1.0}));
}

TEST(Options, LocaleNumbers)
{
    // Integers may have surrounding spaces and one sign. Decimals, exponents, trailing letters,
    // doubled signs and a value too large for the result are all rejected.
    EXPECT_EQ(ReadLocaleInteger(" -12 "), -12);
    EXPECT_EQ(ReadLocaleInteger("+3"), 3);
    for (const char *text : {"", " ", "1.0", "1e2", "12a", "+-1", "99999999999"})
        EXPECT_FALSE(ReadLocaleInteger(text)) << text;
    // Floats accept exponents but reject an empty or blank text, a comma as the decimal mark, and
    // letters.
    EXPECT_EQ(ReadLocaleFloat(" 1.5e3"), 1500);
    for (const char *text : {"", "  ", "\t", "1,5", "abc"})
        EXPECT_FALSE(ReadLocaleFloat(text)) << text;
    // An overflow behind millions of leading zeros is not a number either.
    EXPECT_FALSE(ReadLocaleFloat("0." + std::string(3000000, '0') + "1e20000000"));
}

TEST(Options, EditableCells)
{
    using namespace OptionRow;
    // Columns 1 to 3 hold the minimum, maximum and step. Overburden has only its minimum cell, the
    // Ra window has no step cell, and columns 0 and 4 are not edited.
    EXPECT_TRUE(IsEditableOptionCell(SectionTypes, 1));
    EXPECT_TRUE(IsEditableOptionCell(IntegrityIndex, 3));
    EXPECT_TRUE(IsEditableOptionCell(Overburden, 1));
    EXPECT_TRUE(IsEditableOptionCell(RaWindow, 2));
    // Row 13 is the empty one.
    for (const auto &[row, column] :
         {std::pair {SectionTypes, 0}, {SectionTypes, 4}, {Overburden, 2}, {13, 1}, {RaWindow, 3}})
        EXPECT_FALSE(IsEditableOptionCell(row, column)) << row << "," << column;
}

} // namespace
