#pragma once

#include "candidate.h"
#include "candidate_store.h"
#include "uninitialized_vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Indices into a store; resize() leaves them unwritten.
using TRowOrder = TUninitializedVector<std::uint32_t>;

// The rows of a candidate grid, top down: candidates of one sweep, in the grid's present order. The
// raw and the filtered grid share the sweep's candidates; sorting and filtering only arrange
// indices.
struct TCandidateTable
{
    TCandidateContext context;
    std::shared_ptr<const TCandidateStore> store;
    TRowOrder order; // row k of the grid is (*store)[order[k]]

    std::size_t Size() const { return order.size(); }
    bool Empty() const { return order.empty(); }
    TOptCandidate Row(std::size_t k) const { return store->Row(order[k]); }
};
