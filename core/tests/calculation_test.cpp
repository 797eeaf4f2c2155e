/*
 * Exercises Calculate on pile inputs that start from the default TPileInput and are changed by
 * small lambdas, checking the figures, the status text and kind, and the failure record it
 * returns. Table-driven tests run one case after another under SCOPED_TRACE, so a failing case is
 * named, while an ASSERT inside the loop stops the remaining cases. The expected figures show how
 * results build on each other: a layer's unit resistances from its coefficients and frk, the tip
 * from the last rock layer, side resistances over the perimeter, and the shares as percentages of
 * Ra. A final test compares a worker thread's figures bit for bit with the main thread's.
 */
#include "calculation.h"
#include "messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

// Most expectations are multiples of π, because the default section has perimeter π and area π/4.
constexpr double pi = std::numbers::pi;

// Rock layer fields are given in aggregate order: hi, two class texts, integrityIndex, frk, then
// the specified c1 and c2.
TPileInput WithSecondRockLayer()
{
    TPileInput input;
    input.rockLayers.push_back({"1.50", "微风化", "完整", "0.75", "40.00", "0.50", "0.04"});
    return input;
}

TEST(Calculation, DefaultPile)
{
    // Traced numbers: c1 0.36 and c2 0.03 with frk 25 give qpa 0.36·25·1000 = 9000 and qra 750;
    // tip 9000·π/4 = 2250π, side 750·π·1 = 750π, soil 300π, so Ra = 3300π ≈ 10367.2557 and
    // tipShare = 2250/3300 ≈ 68.18%.
    const TCalcOutcome outcome = Calculate(TPileInput {});
    ASSERT_TRUE(outcome.ok());
    const TPileResult &r = outcome.result;
    EXPECT_DOUBLE_EQ(r.u, pi);
    EXPECT_DOUBLE_EQ(r.Ap, pi / 4);
    EXPECT_EQ(r.h, 1.0);
    EXPECT_EQ(r.ls, 5.0);
    ASSERT_EQ(r.rockResults.size(), 1u);
    const TRockLayerResult &rock = r.rockResults[0];
    EXPECT_EQ(rock.hardnessClass, "较软岩");
    EXPECT_EQ(rock.remark, "较软岩,岩体较完整");
    EXPECT_NEAR(rock.c1, 0.36, 1e-15);
    EXPECT_NEAR(rock.c2, 0.03, 1e-15);
    EXPECT_EQ(rock.c1Interpolated, rock.c1);
    EXPECT_NEAR(rock.qpa, 9000, 1e-9);
    EXPECT_NEAR(rock.qra, 750, 1e-9);
    EXPECT_NEAR(rock.Rria, 750 * pi, 1e-9);
    EXPECT_EQ(rock.sumRria, rock.Rria);
    EXPECT_NEAR(rock.share, 100.0 * 750 / 3300, 1e-9);
    EXPECT_NEAR(r.socketTip, 2250 * pi, 1e-9);
    EXPECT_NEAR(r.socketTotal, 3000 * pi, 1e-9);
    EXPECT_EQ(r.socketSide, rock.Rria);
    EXPECT_NEAR(r.zetaS, 0.6, 1e-15);
    ASSERT_EQ(r.soilResults.size(), 1u);
    EXPECT_NEAR(r.soilResults[0].Rsik, 300 * pi, 1e-9);
    EXPECT_NEAR(r.soilResults[0].share, 100.0 * 300 / 3300, 1e-9);
    EXPECT_NEAR(r.Ra, 10367.2557, 1e-4);
    EXPECT_NEAR(r.tipShare, 68.1818, 1e-4);
    EXPECT_EQ(r.specifiedAdopted, 0);
    EXPECT_TRUE(r.compliant);
    EXPECT_EQ(r.statusText, "");
    EXPECT_EQ(r.statusKind, TStatusKind::None);
}

TEST(Calculation, TipFromTheLastRockLayerOnly)
{
    // The tip now comes from the second layer only: 0.48·40·1000·π/4 = 19200·π/4 ≈ 15079.64, while
    // the first layer still contributes its 750π side. zetaS drops from 0.6 to 0.4 and the soil
    // side drops with it from 300π to 200π, so Ra = (4800 + 750 + 2400 + 200)π = 8150π ≈ 25603.98.
    const TCalcOutcome outcome = Calculate(WithSecondRockLayer());
    ASSERT_TRUE(outcome.ok());
    const TPileResult &r = outcome.result;
    ASSERT_EQ(r.rockResults.size(), 2u);
    EXPECT_NEAR(r.rockResults[1].c1, 0.48, 1e-15);
    EXPECT_NEAR(r.rockResults[1].c2, 0.04, 1e-15);
    EXPECT_NEAR(r.zetaS, 0.4, 1e-15);
    EXPECT_NEAR(r.socketTip, 15079.64, 0.005);
    EXPECT_NEAR(r.rockResults[0].Rria, 2356.19, 0.005);
    EXPECT_NEAR(r.rockResults[1].Rria, 7539.82, 0.005);
    EXPECT_NEAR(r.rockResults[1].sumRria, 2356.19 + 7539.82, 0.01);
    EXPECT_NEAR(r.soilSide, 628.32, 0.005);
    EXPECT_NEAR(r.Ra, 25603.98, 0.005);
    EXPECT_NEAR(r.tipShare, 58.90, 0.005);
    EXPECT_NEAR(r.rockResults[0].share, 9.20, 0.005);
    EXPECT_NEAR(r.rockResults[1].share, 29.45, 0.005);
    EXPECT_NEAR(r.soilResults[0].share, 2.45, 0.005);
}

TEST(Calculation, ThinSocketDropsSideResistance)
{
    TPileInput input;
    // A socket of 0.40 turns the layer's c2 to zero, so it keeps its tip share but no side
    // resistance, and the result carries the thin socket note.
    input.rockLayers[0].hi = "0.40";
    input.rockLayers[0].integrityGrade = "较破碎";
    const TCalcOutcome outcome = Calculate(input);
    ASSERT_TRUE(outcome.ok());
    const TRockLayerResult &rock = outcome.result.rockResults[0];
    EXPECT_NEAR(rock.c1, 0.225, 1e-15);
    EXPECT_EQ(rock.c2, 0);
    EXPECT_EQ(rock.qra, 0);
    EXPECT_EQ(rock.Rria, 0);
    EXPECT_DOUBLE_EQ(outcome.result.Ra, outcome.result.socketTip + outcome.result.soilSide);
    EXPECT_EQ(outcome.result.statusText, Messages::ThinSocketNote);
    EXPECT_EQ(outcome.result.statusKind, TStatusKind::Note);
}

TEST(Calculation, NoSoilLayers)
{
    TPileInput input;
    input.soilLayers.clear();
    // frk is raised above the default 25 for this case; with no soil layers, zetaS, soilSide and
    // ls all stay zero and Ra equals the socket total.
    input.rockLayers[0].frk = "100";
    const TCalcOutcome outcome = Calculate(input);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.result.zetaS, 0);
    EXPECT_EQ(outcome.result.soilSide, 0);
    EXPECT_EQ(outcome.result.ls, 0);
    EXPECT_TRUE(outcome.result.soilResults.empty());
    EXPECT_EQ(outcome.result.Ra, outcome.result.socketTotal);
}

// One row of the coefficient-mode table: c1c2 lists the adopted c1 and c2 expected for each rock
// layer in order.
struct TModeCase
{
    const char *name;
    std::function<void(TPileInput &)> change;
    std::vector<std::pair<double, double>> c1c2; // per rock layer
    int specifiedAdopted;
    std::string statusText;
    TStatusKind statusKind;
};

TEST(Calculation, CoefficientModesHintsAndComplianceCount)
{
    // Builds a change that switches to specified coefficients with the given texts for the first
    // layer.
    const auto specified = [](const char *c1, const char *c2) {
        return [=](TPileInput &input) {
            input.coefMode = TCoefMode::Specified;
            input.rockLayers[0].c1Specified = c1;
            input.rockLayers[0].c2Specified = c2;
        };
    };
    // Replaces the first layer and clears boredPile; the tie and smaller-of-both rows below show
    // that this layer's automatic coefficients are then 0.6 and 0.05.
    const auto automaticUnreduced = [](TCoefMode mode, const char *c1, const char *c2) {
        return [=](TPileInput &input) {
            input.coefMode = mode;
            input.boredPile = false;
            input.rockLayers[0] = {"1.00", "微风化", "完整", "0.75", "25.00", c1, c2};
        };
    };
    // specifiedAdopted counts each adopted coefficient, so one layer gives at most 2 and two
    // layers 4. Any adoption makes the status kind Hint even with empty text, and a tie (0.6
    // against 0.6) counts as adopted. The c1 advice boundary lies between 0.385, which gives a
    // hint, and 0.395, which does not; when both coefficients are outside the advice, the C2 hint
    // replaces the C1 hint.
    const TModeCase cases[] = {
        {"interpolated", [](TPileInput &) {}, {{0.36, 0.03}}, 0, "", TStatusKind::None},
        {"specified within the advice",
         specified("0.50", "0.04"),
         {{0.5, 0.04}},
         1,
         "",
         TStatusKind::Hint},
        {"specified c1 0.395 passes without a hint",
         specified("0.395", "0.04"),
         {{0.395, 0.04}},
         1,
         "",
         TStatusKind::Hint},
        {"specified c1 0.385 gives a hint",
         specified("0.385", "0.04"),
         {{0.385, 0.04}},
         1,
         Messages::C1Hint(1),
         TStatusKind::Hint},
        {"specified c1 0.7 gives a hint",
         specified("0.7", "0.04"),
         {{0.7, 0.04}},
         1,
         Messages::C1Hint(1),
         TStatusKind::Hint},
        {"later hint replaces the earlier",
         specified("0.7", "0.06"),
         {{0.7, 0.06}},
         1,
         Messages::C2Hint(1),
         TStatusKind::Hint},
        {"larger of both: a tie adopts and counts",
         automaticUnreduced(TCoefMode::LargerOfBoth, "0.6", "0.04"),
         {{0.6, 0.05}},
         1,
         "",
         TStatusKind::Hint},
        {"larger of both: both adopted",
         automaticUnreduced(TCoefMode::LargerOfBoth, "0.61", "0.051"),
         {{0.61, 0.051}},
         2,
         "",
         TStatusKind::Hint},
        {"smaller of both: automatic values kept",
         automaticUnreduced(TCoefMode::SmallerOfBoth, "0.61", "0.051"),
         {{0.6, 0.05}},
         0,
         "",
         TStatusKind::None},
        {"smaller of both against reduced values",
         [](TPileInput &input) {
             input.coefMode = TCoefMode::SmallerOfBoth;
             input.rockLayers[0].c2Specified = "0.05";
         },
         {{0.36, 0.03}},
         0,
         "",
         TStatusKind::None},
        {"hint shown although the value is not adopted",
         automaticUnreduced(TCoefMode::SmallerOfBoth, "0.7", "0.05"),
         {{0.6, 0.05}},
         1,
         Messages::C1Hint(1),
         TStatusKind::Hint},
        {"index basis adopting a specified value ends with the index hint",
         [](TPileInput &input) {
             input.coefMode = TCoefMode::LargerOfBoth;
             input.interpBasis = TInterpBasis::IntegrityIndex;
             input.rockLayers[0].c1Specified = "0.6";
         },
         {{0.6, 0.04}},
         2,
         std::string(Messages::IndexHint),
         TStatusKind::Hint},
        {"specified with index basis keeps its own status",
         [&](TPileInput &input) {
             specified("0.50", "0.04")(input);
             input.interpBasis = TInterpBasis::IntegrityIndex;
         },
         {{0.5, 0.04}},
         1,
         "",
         TStatusKind::Hint},
        {"thin socket note turns magenta when specified",
         [&](TPileInput &input) {
             specified("0.50", "0.04")(input);
             input.rockLayers[0].hi = "0.4";
         },
         {{0.5, 0}},
         1,
         std::string(Messages::ThinSocketNote),
         TStatusKind::Hint},
        {"adoptions are counted over all layers",
         [](TPileInput &input) {
             input.coefMode = TCoefMode::LargerOfBoth;
             input.rockLayers[0].c1Specified = "0.5";
             input.rockLayers.push_back(input.rockLayers[0]);
         },
         {{0.5, 0.04}, {0.5, 0.04}},
         4,
         "",
         TStatusKind::Hint},
    };
    for (const TModeCase &c : cases) {
        SCOPED_TRACE(c.name);
        TPileInput input;
        c.change(input);
        const TCalcOutcome outcome = Calculate(input);
        // The message is only streamed when the assertion fails, which is when failure holds a
        // value.
        ASSERT_TRUE(outcome.ok()) << outcome.failure->message;
        const TPileResult &r = outcome.result;
        ASSERT_EQ(r.rockResults.size(), c.c1c2.size());
        for (std::size_t i = 0; i < c.c1c2.size(); ++i) {
            EXPECT_NEAR(r.rockResults[i].c1, c.c1c2[i].first, 1e-15);
            EXPECT_NEAR(r.rockResults[i].c2, c.c1c2[i].second, 1e-15);
        }
        EXPECT_EQ(r.specifiedAdopted, c.specifiedAdopted);
        // compliant must be true exactly when no specified coefficient was adopted.
        EXPECT_EQ(r.compliant, c.specifiedAdopted == 0);
        EXPECT_EQ(r.statusText, c.statusText);
        EXPECT_EQ(r.statusKind, c.statusKind);
        // In specified mode no interpolation runs, so the remark stays empty and c1Interpolated
        // stays 0.
        if (input.coefMode == TCoefMode::Specified) {
            EXPECT_EQ(r.rockResults[0].remark, "");
            EXPECT_EQ(r.rockResults[0].c1Interpolated, 0);
        }
    }
}

// rockLayersBefore is the number of rock layer results already present when the calculation stops.
struct TFailureCase
{
    const char *name;
    std::function<void(TPileInput &)> change;
    std::string message;
    TFailureStage stage;
    int layer;
    TInputField field;
    std::size_t rockLayersBefore;
};

TEST(Calculation, ChecksInTheirOrder)
{
    // Wraps each lambda as a std::function so that the case rows below can be brace-initialised.
    const auto set = [](std::function<void(TPileInput &)> f) { return f; };
    // The rows fix the order of the checks: the section sizes first (d before c, and a rectangle's
    // short side only once its long side passes), then every layer's hi before any layer is
    // evaluated, then each rock layer's frk, grade, Kv and specified values, then each soil
    // layer's li before its qik, and last the result. An empty text reads as 0, so an empty c
    // fails the same way as a c of 0. "1e999" fails because ReadDecimal gives no value for a
    // number that overflows.
    const TFailureCase cases[] = {
        {"circle d 0", set([](TPileInput &i) { i.d = "0"; }), "桩身直径数据有错",
         TFailureStage::Section, 0, TInputField::D, 0},
        {"circle d malformed", set([](TPileInput &i) { i.d = "1,5"; }), "桩身直径数据有错",
         TFailureStage::Section, 0, TInputField::D, 0},
        {"circle d overflows", set([](TPileInput &i) { i.d = "1e999"; }), "桩身直径数据有错",
         TFailureStage::Section, 0, TInputField::D, 0},
        {"d before frk", set([](TPileInput &i) {
             i.d = "-1";
             i.rockLayers[0].frk = "1";
         }),
         "桩身直径数据有错", TFailureStage::Section, 0, TInputField::D, 0},
        {"ellipse c 0", set([](TPileInput &i) {
             i.sectionType = TSectionType::Ellipse;
             i.c = "0";
         }),
         "椭圆直段长度数据有错", TFailureStage::Section, 0, TInputField::C, 0},
        {"ellipse c malformed", set([](TPileInput &i) {
             i.sectionType = TSectionType::Ellipse;
             i.c = "1.2.3";
         }),
         "椭圆直段长度数据有错", TFailureStage::Section, 0, TInputField::C, 0},
        {"rectangle d 0, short side not checked", set([](TPileInput &i) {
             i.sectionType = TSectionType::Rectangle;
             i.d = "0";
             i.c = "abc";
         }),
         "矩形长边尺寸数据有错", TFailureStage::Section, 0, TInputField::D, 0},
        {"rectangle c empty", set([](TPileInput &i) {
             i.sectionType = TSectionType::Rectangle;
             i.c = "";
         }),
         "矩形短边尺寸数据有错", TFailureStage::Section, 0, TInputField::C, 0},
        {"hi malformed before any layer", set([](TPileInput &i) {
             i.rockLayers[0].frk = "0";
             i.rockLayers.push_back(i.rockLayers[0]);
             i.rockLayers[1].hi = "12x";
         }),
         Messages::SocketThicknessError(2), TFailureStage::SocketDepth, 2, TInputField::None, 0},
        {"frk empty", set([](TPileInput &i) { i.rockLayers[0].frk = ""; }), Messages::FrkError(1),
         TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"frk malformed", set([](TPileInput &i) { i.rockLayers[0].frk = "abc"; }),
         Messages::FrkError(1), TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"frk below 2 in layer 2 of 3", set([](TPileInput &i) {
             // resize copies the first layer into layers 2 and 3, so layer 1 finishes and leaves
             // one result before layer 2 fails.
             i.rockLayers.resize(3, i.rockLayers[0]);
             i.rockLayers[1].frk = "1.99";
         }),
         Messages::FrkBelowTwo(2), TFailureStage::RockLayer, 2, TInputField::None, 1},
        {"grade empty", set([](TPileInput &i) { i.rockLayers[0].integrityGrade = ""; }),
         Messages::GradeUnclear(1), TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"Kv 0", set([](TPileInput &i) {
             i.interpBasis = TInterpBasis::IntegrityIndex;
             i.rockLayers[0].integrityIndex = "0";
         }),
         Messages::IndexError(1), TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"Kv 1.01", set([](TPileInput &i) {
             i.interpBasis = TInterpBasis::IntegrityIndex;
             i.rockLayers[0].integrityIndex = "1.01";
         }),
         Messages::IndexError(1), TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"Kv malformed", set([](TPileInput &i) {
             i.interpBasis = TInterpBasis::IntegrityIndex;
             i.rockLayers[0].integrityIndex = "0.7a";
         }),
         Messages::IndexError(1), TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"specified c1 1.5", set([](TPileInput &i) {
             i.coefMode = TCoefMode::Specified;
             i.rockLayers[0].c1Specified = "1.5";
         }),
         Messages::C1Error(1), TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"specified c1 malformed", set([](TPileInput &i) {
             i.coefMode = TCoefMode::Specified;
             i.rockLayers[0].c1Specified = "0.5x";
         }),
         Messages::C1Error(1), TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"specified c2 malformed after grade check", set([](TPileInput &i) {
             i.coefMode = TCoefMode::LargerOfBoth;
             i.rockLayers[0].c2Specified = "-";
         }),
         Messages::C2Error(1), TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"grade checked before specified values", set([](TPileInput &i) {
             i.coefMode = TCoefMode::SmallerOfBoth;
             i.rockLayers[0].integrityGrade = "x";
             i.rockLayers[0].c1Specified = "5";
         }),
         Messages::GradeUnclear(1), TFailureStage::RockLayer, 1, TInputField::None, 0},
        {"soil li negative", set([](TPileInput &i) { i.soilLayers[0].li = "-1"; }),
         Messages::SoilThicknessError(1), TFailureStage::SoilLayer, 1, TInputField::None, 1},
        {"soil qik malformed in layer 2", set([](TPileInput &i) {
             i.soilLayers.push_back({"1", "abc"});
         }),
         Messages::SoilResistanceError(2), TFailureStage::SoilLayer, 2, TInputField::None, 1},
        {"li checked before qik", set([](TPileInput &i) {
             i.soilLayers[0] = {"x", "y"};
         }),
         Messages::SoilThicknessError(1), TFailureStage::SoilLayer, 1, TInputField::None, 1},
        {"Ra of 0", set([](TPileInput &i) {
             // c1 of 0 gives no tip, a socket of 0.3 drops c2, and no soil layers leave no soil
             // side, so Ra is exactly 0.
             i.coefMode = TCoefMode::Specified;
             i.rockLayers[0].c1Specified = "0";
             i.rockLayers[0].hi = "0.3";
             i.soilLayers.clear();
         }),
         std::string(Messages::RaZero), TFailureStage::Result, 0, TInputField::None, 1},
        {"result beyond the double range", set([](TPileInput &i) { i.d = "1e300"; }),
         std::string(Messages::OutOfRange), TFailureStage::Result, 0, TInputField::None, 1},
    };
    for (const TFailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        TPileInput input;
        c.change(input);
        const TCalcOutcome outcome = Calculate(input);
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.failure->message, c.message);
        EXPECT_EQ(outcome.failure->stage, c.stage);
        EXPECT_EQ(outcome.failure->layer, c.layer);
        EXPECT_EQ(outcome.failure->field, c.field);
        EXPECT_EQ(outcome.result.rockResults.size(), c.rockLayersBefore);
    }
}

TEST(Calculation, WhatIsNotChecked)
{
    // Each change here must still calculate: values that the chosen mode or section never reads
    // are ignored, and the bounds are inclusive at frk 2 and Kv 1, where 1.99 and 1.01 fail above.
    const std::pair<const char *, std::function<void(TPileInput &)>> cases[] = {
        {"circle with any c", [](TPileInput &i) { i.c = "abc"; }},
        {"Kv under the grade basis", [](TPileInput &i) { i.rockLayers[0].integrityIndex = "x"; }},
        {"specified values when interpolated",
         [](TPileInput &i) { i.rockLayers[0].c1Specified = "1.2.3"; }},
        {"grade when specified",
         [](TPileInput &i) {
             i.coefMode = TCoefMode::Specified;
             i.rockLayers[0].integrityGrade = "";
         }},
        {"negative hi",
         [](TPileInput &i) {
             i.rockLayers.push_back({"-0.5", "微风化", "完整", "", "30", "", ""});
         }},
        {"frk of exactly 2", [](TPileInput &i) { i.rockLayers[0].frk = "2"; }},
        {"Kv of exactly 1",
         [](TPileInput &i) {
             i.interpBasis = TInterpBasis::IntegrityIndex;
             i.rockLayers[0].integrityIndex = "1";
         }},
        {"zero soil values",
         [](TPileInput &i) {
             // An empty qik reads as 0, so a soil layer of zeros passes.
             i.soilLayers[0] = {"0", ""};
         }},
    };
    for (const auto &[name, change] : cases) {
        SCOPED_TRACE(name);
        TPileInput input;
        change(input);
        const TCalcOutcome outcome = Calculate(input);
        EXPECT_TRUE(outcome.ok()) << outcome.failure->message;
    }
}

TEST(Calculation, NegativeLayerGivesNegativeSideResistance)
{
    TPileInput input = WithSecondRockLayer();
    // hi is not checked for sign, so a negative thickness flows through into a negative side
    // resistance.
    input.rockLayers[1].hi = "-0.3";
    const TCalcOutcome outcome = Calculate(input);
    ASSERT_TRUE(outcome.ok());
    EXPECT_LT(outcome.result.rockResults[1].Rria, 0);
}

TEST(Calculation, PartialResultsOfAFailure)
{
    // Layer 2 fails its grade check after its hardness class has been set, and the rectangle's c
    // is larger than the default d.
    TPileInput input = WithSecondRockLayer();
    input.rockLayers[1].integrityGrade = "";
    input.sectionType = TSectionType::Rectangle;
    input.c = "1500";
    const TCalcOutcome outcome = Calculate(input);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure->layerHardnessClass, "较硬岩"); // determined before the grade check
    ASSERT_EQ(outcome.result.rockResults.size(), 1u);
    EXPECT_NEAR(outcome.result.rockResults[0].c1, 0.36, 1e-15);
    // Shares are only filled in after all layers have been evaluated, so the finished layer still
    // has share 0.
    EXPECT_EQ(outcome.result.rockResults[0].share, 0);
    // the sides were exchanged before the layers were evaluated
    EXPECT_EQ(outcome.result.d, 1500);
    // The longer of the two rectangle sides ends up in d, and the exchange is already visible in a
    // failed result.
    EXPECT_EQ(outcome.result.c, 1000);
    EXPECT_TRUE(outcome.result.sidesExchanged);
}

} // namespace

namespace {

// Every figure a calculation gives, to the last bit.
std::vector<double> Figures(const TCalcOutcome &outcome)
{
    // The figures are collected in a fixed order, with per-layer values appended in layer order,
    // so two vectors compared with == match only when every figure has the same double value.
    const TPileResult &r = outcome.result;
    std::vector<double> figures {r.Ap,          r.u,        r.h,  r.socketSide, r.socketTip,
                                 r.socketTotal, r.soilSide, r.Ra, r.tipShare};
    for (const TRockLayerResult &rock : r.rockResults)
        figures.insert(figures.end(),
                       {rock.c1, rock.c2, rock.qpa, rock.qra, rock.Rria, rock.share});
    for (const TSoilLayerResult &soil : r.soilResults)
        figures.insert(figures.end(), {soil.Rsik, soil.share});
    return figures;
}

} // namespace

// A thread that starts with the x87 unit at 53 bits, as Windows starts the threads of a pool, gives
// the main thread's figures to the last bit: the products in long double keep their full
// precision.
TEST(Calculation, AWorkerThreadGivesTheMainThreadsFigures)
{
#if !((defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__))
    // GTEST_SKIP returns from the test body, so nothing below runs on these platforms.
    GTEST_SKIP() << "long double has no precision setting here";
#endif
    std::vector<TPileInput> piles;
    // Two hundred varied piles cycle through the section types via i % 3 and spread d, c, hi, frk
    // and li, so that many different products are formed. std::to_string writes each value with
    // six decimals.
    for (int i = 0; i < 200; ++i) {
        TPileInput pile;
        pile.sectionType = static_cast<TSectionType>(i % 3);
        pile.d = std::to_string(800.3 + 37.77 * i);
        pile.c = std::to_string(300.7 + 11.13 * i);
        pile.rockLayers[0].hi = std::to_string(0.3 + 0.0713 * i);
        pile.rockLayers[0].frk = std::to_string(2.5 + 0.3719 * i);
        pile.soilLayers[0].li = std::to_string(1.1 + 0.1317 * i);
        piles.push_back(pile);
    }
    std::vector<std::vector<double>> main;
    // Reference figures come from the test's own thread, which already runs at the precision the
    // calculation sets.
    for (const TPileInput &pile : piles)
        main.push_back(Figures(Calculate(pile)));
    std::vector<std::vector<double>> worker;
    // The worker lowers the precision to 53 bits before calculating, so matching figures depend on
    // Calculate restoring the 64-bit mantissa through KeepExtendedPrecision on its own thread.
    std::thread([&] {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
        unsigned short control = 0;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        // Precision control sits in bits 8 and 9; clearing both and setting 0x0200 selects a
        // 53-bit mantissa.
        control = static_cast<unsigned short>((control & ~0x0300) | 0x0200); // 53 bits
        __asm__ volatile("fldcw %0" : : "m"(control));
#endif
        for (const TPileInput &pile : piles)
            worker.push_back(Figures(Calculate(pile)));
    }).join();
    // join has returned before this point, so the worker's vector is complete and is no longer
    // written while it is compared.
    ASSERT_EQ(worker.size(), main.size());
    for (std::size_t i = 0; i < main.size(); ++i)
        ASSERT_EQ(worker[i], main[i]) << "pile " << i;
}
