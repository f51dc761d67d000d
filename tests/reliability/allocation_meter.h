// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace tavo::testing {

// Counts the bytes held through operator new in this executable, so that a test
// can show that a reader's memory stays bounded by the size of its input. The
// counting replaces the global operator new and delete: link this file only
// into an executable of its own.
class AllocationMeter {
public:
    // Starts measuring: the peak is taken relative to what is held now.
    AllocationMeter();
    // The most bytes held at once since construction, above the starting level.
    std::size_t PeakBytes() const;

private:
    std::size_t start_;
};

} // namespace tavo::testing
