#pragma once
// Counts the C++ heap allocations (operator new) of the whole test program, so
// a test can say how many a stretch of frames made.

#include <cstdint>

namespace testing_support {

uint64_t allocationsSoFar();
// False where the program keeps its toolchain's operator new (sanitizer builds).
bool allocationsCounted();

}  // namespace testing_support
