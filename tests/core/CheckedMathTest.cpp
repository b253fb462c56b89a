/*
 * The tests try the checked 32-bit operations and the range checks at the last value that fits and
 * the first that does not. A result that fits must be exact, and one that does not must raise the
 * error with its fixed text.
 */
#include "core/CheckedMath.h"
#include "tests/support/ExpectError.h"

#include <climits>
#include <functional>

namespace {

struct ArithmeticCase {
    const char* Name;
    // The call is stored and not run, so that an overflow is raised inside EXPECT_ERROR and not
    // while the table is built.
    std::function<int32_t()> Operation;
    bool Overflows;
    // Compared only when Overflows is false; the 0 in the other rows is never read.
    int32_t Result;
};

TEST(CheckedMath, OverflowsRaiseIntegerOverflowAndEverythingElseIsExact) {
    // The products lie close to the limits: 46340 squared is 2147395600 and fits, while 46341
    // squared is 2147488281, which is 4634 too many. 65536 squared is 2 to the power 32, whose low
    // 32 bits are 0, so a wrapped result would look harmless.
    const ArithmeticCase Cases[] = {
        {"add to the largest", [] { return checkedAdd(INT32_MAX - 1, 1); }, false, INT32_MAX},
        {"add past the largest", [] { return checkedAdd(INT32_MAX, 1); }, true, 0},
        {"add below the smallest", [] { return checkedAdd(INT32_MIN, -1); }, true, 0},
        {"subtract to the smallest", [] { return checkedSub(INT32_MIN + 1, 1); }, false, INT32_MIN},
        {"subtract below the smallest", [] { return checkedSub(INT32_MIN, 1); }, true, 0},
        {"subtract the smallest from 0", [] { return checkedSub(0, INT32_MIN); }, true, 0},
        {"multiply to the smallest", [] { return checkedMul(-65536, 32768); }, false, INT32_MIN},
        {"multiply 65536 by itself", [] { return checkedMul(65536, 65536); }, true, 0},
        {"multiply just past the largest", [] { return checkedMul(46341, 46341); }, true, 0},
        {"multiply the smallest by -1", [] { return checkedMul(INT32_MIN, -1); }, true, 0},
        {"multiply negatives", [] { return checkedMul(-46340, -46340); }, false, 2147395600},
    };
    for (const ArithmeticCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        if (Case.Overflows)
            EXPECT_ERROR(Case.Operation(), EIntOverflow, "Integer overflow");
        else
            EXPECT_EQ(Case.Operation(), Case.Result);
    }
}

TEST(CheckedMath, ConversionsOutsideTheTargetTypeRaiseRangeCheckError) {
    EXPECT_EQ(rangeCheck<uint8_t>(255), 255);
    EXPECT_EQ(rangeCheck<uint8_t>(0), 0);
    EXPECT_ERROR(rangeCheck<uint8_t>(256), ERangeError, "Range check error");
    EXPECT_ERROR(rangeCheck<uint8_t>(-1), ERangeError, "Range check error");
    EXPECT_EQ(rangeCheck<uint16_t>(65535), 65535);
    EXPECT_ERROR(rangeCheck<uint16_t>(65536), ERangeError, "Range check error");
    // The bound is widened before 1 is added, otherwise the sum would overflow before rangeCheck
    // saw it.
    EXPECT_ERROR(rangeCheck<int32_t>(int64_t{INT32_MAX} + 1), ERangeError, "Range check error");
    // A plain conversion would turn -1 into the largest size_t, so the sign has to be judged
    // before converting.
    EXPECT_ERROR(rangeCheck<size_t>(-1), ERangeError, "Range check error");
}

TEST(CheckedMath, RangeCheckAgainstBoundsKeepsTheBoundsThemselves) {
    EXPECT_EQ(rangeCheck(0, 0, 255), 0);
    EXPECT_EQ(rangeCheck(255, 0, 255), 255);
    EXPECT_ERROR(rangeCheck(-1, 0, 255), ERangeError, "Range check error");
    EXPECT_ERROR(rangeCheck(256, 0, 255), ERangeError, "Range check error");
}

} // namespace
