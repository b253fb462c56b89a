#pragma once

#include "core/RunErrors.h"

#include <cstdint>
#include <utility>

// Signed 32-bit arithmetic that fails with "Integer overflow" instead of wrapping, and conversions
// that fail with "Range check error" instead of truncating.

inline int32_t checkedAdd(int32_t A, int32_t B) {
    int32_t Result;
    if (__builtin_add_overflow(A, B, &Result))
        throw EIntOverflow();
    return Result;
}

inline int32_t checkedSub(int32_t A, int32_t B) {
    int32_t Result;
    if (__builtin_sub_overflow(A, B, &Result))
        throw EIntOverflow();
    return Result;
}

inline int32_t checkedMul(int32_t A, int32_t B) {
    int32_t Result;
    if (__builtin_mul_overflow(A, B, &Result))
        throw EIntOverflow();
    return Result;
}

// Value converted to Target, or "Range check error" when Target cannot hold it.
template <typename Target, typename Source> Target rangeCheck(Source Value) {
    if (!std::in_range<Target>(Value))
        throw ERangeError();
    return static_cast<Target>(Value);
}

// Value itself, or "Range check error" when it lies outside Low..High.
inline int64_t rangeCheck(int64_t Value, int64_t Low, int64_t High) {
    if (Value < Low || Value > High)
        throw ERangeError();
    return Value;
}

// The limits of the program's counted loops, whose counters and progress positions are 16 bits:
// "Range check error" unless Count, the number of steps, is 1 to 65536.
inline void checkLoopCount(int32_t Count) { (void)rangeCheck(checkedSub(Count, 1), 0, 65535); }
