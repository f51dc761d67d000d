// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a generated vehicles.bin for the whole-process comparisons:
//   tavo-bench-database OUT CARS [BLOCK_SIZE]
#include "bench/bench_database.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Checks the arguments before anything is written: a wrong count or range ends with 2, a failed
// write with 1, success with 0.
int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUT CARS [BLOCK_SIZE]\n", argv[0]);
        return 2;
    }
    const int cars = std::atoi(argv[2]);
    const long blockSize = argc == 4 ? std::atol(argv[3]) : 4381;
    // std::atoi and std::atol return 0 for text that is no number, so such input falls below the
    // lower bounds here.
    if (cars < 1 || cars > tavo::bench::MostCars || blockSize < 4381) {
        std::fprintf(stderr, "CARS must be 1..%d (the car count is an Int16) and BLOCK_SIZE at least 4381\n",
                     tavo::bench::MostCars);
        return 2;
    }
    if (!tavo::bench::WriteGeneratedDatabase(argv[1], cars, static_cast<std::size_t>(blockSize))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
