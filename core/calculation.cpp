/*
 * Computes one pile's capacity Ra from its input texts: the section, the total socket depth, each
 * rock layer's coefficients and resistances, the soil side resistance, and finally each part's
 * share of Ra. TCalculation runs these stages in order; each stage returns false after recording
 * the failure in the outcome, and later stages read what earlier ones stored: u and Ap from the
 * section, h and the cached thicknesses from the depth sum, and the tip frk for the soil factor.
 * Hints and notes overwrite one another on a single status, so only the last reaches the result.
 */
#include "calculation.h"

#include "coefficients.h"
#include "decimal_reader.h"
#include "extended_precision.h"
#include "geometry.h"
#include "messages.h"
#include "soil_factor.h"

#include <array>
#include <cmath>

namespace {

// The status line as the run leaves it: every message replaces the previous one.
struct TStatus
{
    std::string text;
    TStatusKind kind = TStatusKind::None;

    void Show(std::string_view message, TStatusKind messageKind)
    {
        text = message;
        kind = messageKind;
    }
};

// Multiplies in long double and rounds once to double; for example qpa = c1 × frk × 1000 with c1
// 0.5 and frk 12.5 gives 6250.
double Product(long double a, long double b, long double c)
{
    return static_cast<double>(a * b * c);
}

class TCalculation
{
public:
    // Fills the outcome in place, so that the caller's copy is the one returned.
    TCalculation(const TPileInput &input, TCalcOutcome &outcome)
        : m_input(input)
        , m_outcome(outcome)
    { }

    // && stops at the first failing stage, and Finish runs only when all of them succeed. The
    // order matters because each stage reads values the previous ones stored.
    void Run()
    {
        if (CheckSection() && SumSocketDepth() && EvaluateRockLayers() && EvaluateSoilLayers())
            Finish();
    }

private:
    // Returns false so that callers can write "return Fail(...)"; the failure replaces any failure
    // recorded before.
    bool Fail(TFailureStage stage, std::string message, int layer = 0,
              TInputField field = TInputField::None)
    {
        TCalcFailure failure;
        failure.message = std::move(message);
        failure.field = field;
        failure.stage = stage;
        failure.layer = layer;
        m_outcome.failure = std::move(failure);
        return false;
    }

    // Fail has just set failure, so the dereference is valid.
    bool FailRock(std::string message, int layer, std::string_view hardnessClass)
    {
        Fail(TFailureStage::RockLayer, std::move(message), layer);
        m_outcome.failure->layerHardnessClass = hardnessClass;
        return false;
    }

    bool CheckSection()
    {
        const TSectionType type = m_input.sectionType;
        const bool rectangle = IsRectangular(type);
        const auto d = ReadDecimal(m_input.d);
        // d must parse and be positive. The message depends on whether the section is rectangular,
        // where d is the long side.
        if (!d || *d <= 0) {
            return Fail(TFailureStage::Section,
                        std::string(rectangle ? Messages::RectLongError : Messages::DiameterError),
                        0, TInputField::D);
        }
        double c = 0; // a circle has no straight part: its c is neither read nor used
        // Ellipses and rectangles need c > 0.
        if (type != TSectionType::Circle) {
            const auto cRead = ReadDecimal(m_input.c);
            if (!cRead || *cRead <= 0) {
                return Fail(TFailureStage::Section,
                            std::string(rectangle ? Messages::RectShortError
                                                  : Messages::EllipseLengthError),
                            0, TInputField::C);
            }
            c = *cRead;
        }
        // The geometry may exchange the sides, so the result takes d and c from it and not from
        // the input.
        const TSectionGeometry geometry = SectionGeometry(type, *d, c);
        TPileResult &r = m_outcome.result;
        r.d = geometry.d;
        r.c = geometry.c;
        r.sidesExchanged = geometry.sidesExchanged;
        r.Ap = geometry.Ap;
        r.u = geometry.u;
        return true;
    }

    // Parses every rock layer's hi before any layer is evaluated, so the total h is known to the
    // coefficient reduction and to the thin-socket check of the first layer too.
    bool SumSocketDepth()
    {
        double h = 0;
        int layer = 0;
        for (const TRockLayer &rock : m_input.rockLayers) {
            ++layer;
            const auto hi = ReadDecimal(rock.hi);
            if (!hi)
                return Fail(TFailureStage::SocketDepth, Messages::SocketThicknessError(layer),
                            layer);
            // Layers beyond MaxRockLayers are not cached; EvaluateRockLayers parses their hi
            // again.
            if (layer <= MaxRockLayers)
                m_hi[layer - 1] = *hi;
            h += *hi;
        }
        m_outcome.result.h = h;
        return true;
    }

    // The four checks of user-specified coefficients, in order: c1 range, c1 hint, c2 range,
    // c2 hint. A malformed text fails at the range check of its own coefficient.
    bool ReadSpecified(const TRockLayer &rock, int layer, std::string_view hardnessClass,
                       double &c1, double &c2)
    {
        const auto c1Read = ReadDecimal(rock.c1Specified);
        if (!c1Read || *c1Read < 0 || *c1Read > 1)
            return FailRock(Messages::C1Error(layer), layer, hardnessClass);
        // A hint only sets the status and does not fail; for example c1 = 0.35 is within 0..1 but
        // outside 0.39..0.61.
        if (*c1Read < 0.39 || *c1Read > 0.61)
            m_status.Show(Messages::C1Hint(layer), TStatusKind::Hint);
        const auto c2Read = ReadDecimal(rock.c2Specified);
        if (!c2Read || *c2Read < 0 || *c2Read > 1)
            return FailRock(Messages::C2Error(layer), layer, hardnessClass);
        if (*c2Read < 0.029 || *c2Read > 0.051)
            m_status.Show(Messages::C2Hint(layer), TStatusKind::Hint);
        c1 = *c1Read;
        c2 = *c2Read;
        return true;
    }

    // Automatic c1 and c2 by the interpolation basis, reduced; fills the layer's remark.
    bool AutomaticCoefficients(const TRockLayer &rock, int layer, TRockLayerResult &result)
    {
        TAutoCoefficients automatic;
        // The basis decides the source: a grade text that must be recognised, or an index kv in
        // (0, 1].
        if (m_input.interpBasis == TInterpBasis::IntegrityGrade) {
            const auto byGrade = CoefficientsByGrade(rock.integrityGrade);
            if (!byGrade)
                return FailRock(Messages::GradeUnclear(layer), layer, result.hardnessClass);
            automatic = *byGrade;
        } else {
            const auto kv = ReadDecimal(rock.integrityIndex);
            if (!kv || *kv <= 0 || *kv > 1)
                return FailRock(Messages::IndexError(layer), layer, result.hardnessClass);
            automatic = CoefficientsByIndex(*kv);
        }
        // The remark is "hardness,integrity", for example "较软岩,岩体较完整".
        result.remark.reserve(result.hardnessClass.size() + 1 + automatic.integrityText.size());
        result.remark = result.hardnessClass;
        result.remark += ',';
        result.remark += automatic.integrityText;
        // The reduction changes c1 and c2 in place from the total h, the weathering and the
        // bored-pile flag; the values stored as interpolated are the reduced ones.
        ReduceCoefficients(automatic.c1, automatic.c2, m_outcome.result.h, rock.weathering,
                           m_input.boredPile);
        result.c1Interpolated = automatic.c1;
        result.c2Interpolated = automatic.c2;
        return true;
    }

    // c1 and c2 of one layer by the coefficient mode, with their checks and hints.
    bool Coefficients(const TRockLayer &rock, int layer, TRockLayerResult &result)
    {
        const TCoefMode mode = m_input.coefMode;
        if (mode == TCoefMode::Specified) {
            if (!ReadSpecified(rock, layer, result.hardnessClass, result.c1, result.c2))
                return false;
            // This is set to 1 rather than incremented, so any number of layers in specified mode
            // counts as one.
            m_outcome.result.specifiedAdopted = 1;
            return true;
        }
        if (!AutomaticCoefficients(rock, layer, result))
            return false;
        result.c1 = result.c1Interpolated;
        result.c2 = result.c2Interpolated;
        if (mode == TCoefMode::Interpolated)
            return true;
        double c1Specified = 0;
        double c2Specified = 0;
        // In the comparison modes the specified texts must still pass their checks, even where the
        // automatic value would win.
        if (!ReadSpecified(rock, layer, result.hardnessClass, c1Specified, c2Specified))
            return false;
        // A tie adopts the specified value and counts; the specified value is never reduced.
        const bool larger = mode == TCoefMode::LargerOfBoth;
        // For example, under LargerOfBoth with an automatic c1 of 0.45 and a specified 0.5, 0.5 is
        // adopted and counted; under the other mode 0.45 stays.
        if (larger ? c1Specified >= result.c1 : c1Specified <= result.c1) {
            result.c1 = c1Specified;
            ++m_outcome.result.specifiedAdopted;
        }
        if (larger ? c2Specified >= result.c2 : c2Specified <= result.c2) {
            result.c2 = c2Specified;
            ++m_outcome.result.specifiedAdopted;
        }
        return true;
    }

    bool EvaluateRockLayers()
    {
        TPileResult &r = m_outcome.result;
        const int count = static_cast<int>(m_input.rockLayers.size());
        r.rockResults.reserve(count);
        double sumRria = 0;
        for (int layer = 1; layer <= count; ++layer) {
            const TRockLayer &rock = m_input.rockLayers[layer - 1];
            // read well-formed while summing h
            const double hi = layer <= MaxRockLayers ? m_hi[layer - 1] : *ReadDecimal(rock.hi);
            const auto frk = ReadDecimal(rock.frk);
            // frk must be positive and then at least 2: 1.5 passes the first check and fails the
            // second.
            if (!frk || *frk <= 0)
                return Fail(TFailureStage::RockLayer, Messages::FrkError(layer), layer);
            if (*frk < 2)
                return Fail(TFailureStage::RockLayer, Messages::FrkBelowTwo(layer), layer);
            TRockLayerResult result;
            result.hardnessClass = HardnessClass(*frk);
            // The last layer is the socket tip; its frk sets the soil factor.
            if (layer == count)
                m_tipFrk = *frk;
            if (!Coefficients(rock, layer, result))
                return false;
            result.qpa = Product(result.c1, *frk, 1000);
            // When the whole socket is shallower than 0.5 m, every layer's side resistance is zero
            // and its c2 shows as 0, while the tip resistance still counts.
            if (r.h < 0.5) {
                result.c2 = 0;
                result.qra = 0;
                m_status.Show(Messages::ThinSocketNote, TStatusKind::Note);
            } else {
                result.qra = Product(result.c2, *frk, 1000);
            }
            // Rria = qra × hi × u.
            result.Rria = Product(result.qra, hi, r.u);
            sumRria += result.Rria;
            result.sumRria = sumRria;
            if (layer == count) {
                // Only the last layer adds the tip, qpa × Ap, so socketTotal holds the side
                // resistance of all the layers.
                r.socketTip = static_cast<double>(static_cast<long double>(result.qpa) * r.Ap);
                r.socketTotal = r.socketTip + sumRria;
            }
            r.rockResults.push_back(std::move(result));
        }
        r.socketSide = sumRria;
        return true;
    }

    bool EvaluateSoilLayers()
    {
        TPileResult &r = m_outcome.result;
        const int count = static_cast<int>(m_input.soilLayers.size());
        // Without soil layers, zetaS, ls and soilSide are left untouched.
        if (count == 0)
            return true;
        // Without rock layers m_tipFrk is still 0 when it is passed here.
        r.zetaS = SoilFactor(m_tipFrk);
        r.soilResults.reserve(count);
        double sumRsik = 0;
        for (int layer = 1; layer <= count; ++layer) {
            const TSoilLayer &soil = m_input.soilLayers[layer - 1];
            const auto li = ReadDecimal(soil.li);
            // Zero thickness and zero resistance are accepted; only malformed or negative texts
            // fail.
            if (!li || *li < 0)
                return Fail(TFailureStage::SoilLayer, Messages::SoilThicknessError(layer), layer);
            const auto qik = ReadDecimal(soil.qik);
            if (!qik || *qik < 0)
                return Fail(TFailureStage::SoilLayer, Messages::SoilResistanceError(layer), layer);
            r.ls += *li;
            TSoilLayerResult result;
            result.zetaS = r.zetaS;
            // Rsik = 0.5 × ζs × u × li × qik; with li 3.5 and qik 120 this is 210 × ζs × u.
            result.Rsik = static_cast<double>(0.5L * r.zetaS * r.u * *li * *qik);
            sumRsik += result.Rsik;
            result.sumRsik = sumRsik;
            r.soilResults.push_back(result);
        }
        r.soilSide = sumRsik;
        return true;
    }

    void Finish()
    {
        TPileResult &r = m_outcome.result;
        r.Ra = r.socketTotal + r.soilSide;
        if (!std::isfinite(r.Ra)) {
            Fail(TFailureStage::Result, std::string(Messages::OutOfRange));
            return;
        }
        // A zero Ra fails here, because every share below divides by it.
        if (r.Ra == 0) {
            Fail(TFailureStage::Result, std::string(Messages::RaZero));
            return;
        }
        bool finite = true;
        // share = 100 × part / Ra, so 3000 of an Ra of 10000 is 30; any non-finite share clears
        // the flag for all the rest.
        const auto share = [&](double part) {
            const double value = static_cast<double>(100.0L * part / r.Ra);
            finite = finite && std::isfinite(value);
            return value;
        };
        for (TRockLayerResult &rock : r.rockResults)
            rock.share = share(rock.Rria);
        for (TSoilLayerResult &soil : r.soilResults)
            soil.share = share(soil.Rsik);
        r.tipShare = share(r.socketTip);
        // All the shares are reset before failing, so no partial set of shares is left.
        if (!finite) {
            for (TRockLayerResult &rock : r.rockResults)
                rock.share = 0;
            for (TSoilLayerResult &soil : r.soilResults)
                soil.share = 0;
            r.tipShare = 0;
            Fail(TFailureStage::Result, std::string(Messages::OutOfRange));
            return;
        }
        // The result is compliant only when no specified coefficient was adopted.
        r.compliant = r.specifiedAdopted == 0;
        if (r.specifiedAdopted >= 1) {
            m_status.kind = TStatusKind::Hint;
            // The status text is replaced only on the index basis outside specified mode;
            // otherwise the last message stays, with its kind raised to Hint.
            if (m_input.interpBasis == TInterpBasis::IntegrityIndex
                && m_input.coefMode != TCoefMode::Specified)
                m_status.text = Messages::IndexHint;
        }
        // The status reaches the result only here, so a failed run's hints and notes are dropped.
        r.statusText = std::move(m_status.text);
        r.statusKind = m_status.kind;
    }

    const TPileInput &m_input;
    TCalcOutcome &m_outcome;
    TStatus m_status;
    // The last rock layer's frk, and 0 when there is no rock layer.
    double m_tipFrk = 0;
    std::array<double, MaxRockLayers> m_hi {}; // m, each layer's thickness as read for h
};

} // namespace

// Extended precision is set before each calculation. On failure, outcome.failure is set and the
// result keeps what the finished stages stored.
TCalcOutcome Calculate(const TPileInput &input)
{
    KeepExtendedPrecision();
    TCalcOutcome outcome;
    TCalculation(input, outcome).Run();
    return outcome;
}
