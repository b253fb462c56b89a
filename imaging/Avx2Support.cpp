/*
 * Asks the processor about AVX2 once and keeps the answer; false off x86-64.
 */
#include "imaging/Avx2Support.h"

bool Avx2Supported() {
#if defined(__x86_64__)
    static const bool Supported = __builtin_cpu_supports("avx2");
    return Supported;
#else
    return false;
#endif
}
