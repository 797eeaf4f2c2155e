#pragma once

#include "candidate.h"
#include "sweep_axes.h"
#include "uninitialized_vector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The candidates of one sweep, in the order they were calculated. A candidate keeps only what
// cannot be rebuilt: its position in the ranges is its index, and of the figures the calculation
// produced it keeps the socket's side and tip resistance, the soil's side resistance (with
// overburden) and its coefficients c1 and c2, shared by the candidates that have the same ones.
// The socket's total and Ra are their sums, added as the calculation adds them.
class TCandidateStore
{
public:
    TCandidateStore() = default;
    TCandidateStore(TSweepAxes axes, bool withSoil);

    std::size_t Size() const { return m_side.size(); }
    TOptCandidate Row(std::size_t index) const;
    double Ra(std::size_t index) const // kN, unrounded
    {
        // As the calculation adds them: the socket's total, then the soil.
        const double total = m_tip[index] + m_side[index];
        return total + (m_withSoil ? m_soil[index] : 0.0);
    }
    double SizeD(std::size_t index) const; // mm, as calculated
    std::size_t SizeSlot(std::size_t index) const // the same for candidates of the same size
    {
        return static_cast<std::size_t>(m_axes.SizeSlot(static_cast<std::int64_t>(index)));
    }
    const TSweepAxes &Axes() const { return m_axes; }

    // Filled by the sweep: room for `count` candidates, left unwritten until each is written once
    // at its index (by whichever thread calculated it), a coefficient pair given by its index in
    // the list of pairs; then cut to the candidates kept, which also notes the largest Ra (found
    // here, or given by the sweep that found it while it filled the store).
    void Reserve(std::size_t count);
    void Put(std::size_t index, double socketSide, double socketTip, double soilSide,
             std::uint32_t coefficients)
    {
        m_side[index] = socketSide;
        m_tip[index] = socketTip;
        if (m_withSoil)
            m_soil[index] = soilSide;
        m_coefficientIndex[index] = coefficients;
    }
    std::uint32_t AddCoefficients(double c1, double c2);
    std::size_t CoefficientCount() const { return m_coefficients.size(); }
    void Finish(std::size_t count);
    void Finish(std::size_t count, double largestRa);
    double LargestRa() const { return m_largestRa; } // kN, 0 before Finish

private:
    void Cut(std::size_t count);

    TSweepAxes m_axes;
    bool m_withSoil = false;
    TUninitializedVector<double> m_side; // kN
    TUninitializedVector<double> m_tip; // kN
    TUninitializedVector<double> m_soil; // kN, empty without overburden
    TUninitializedVector<std::uint32_t> m_coefficientIndex;
    std::vector<std::array<double, 2>> m_coefficients; // c1, c2
    double m_largestRa = 0;
};
