#include "tests/fuzz/FuzzTargets.h"

// FUZZ_TARGET names the function of this executable (set by CMake).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FUZZ_TARGET(data, size);
}
