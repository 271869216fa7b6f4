// The invariant check: a failed one names its condition, message, file and
// line and ends the program, from a run with a runtime (whose log keeps off
// standard error) as from one without. An engine invariant shows it in
// place. (assert_off_test.cpp: the checks compiled out.)
#include <gtest/gtest.h>

#include "engine/Assert.h"
#include "engine/Renderer.h"
#include "support/EngineTest.h"

namespace {

#if defined(BUBBLE_NO_ASSERTS)
constexpr bool kChecksOn = false;
#else
constexpr bool kChecksOn = true;
#endif

int fixedTable(int i) {
    static const int table[3] = {10, 20, 30};
    BUBBLE_ASSERT(i >= 0 && i < 3, "index of the fixed table");
    return table[i >= 0 && i < 3 ? i : 0];
}

TEST(InvariantCheck, AFailureNamesItsPlaceAndAborts) {
    if (!kChecksOn) GTEST_SKIP() << "this build compiles the checks out";
    EXPECT_EQ(fixedTable(2), 30);
    EXPECT_DEATH(fixedTable(3),
                 "Assert failed: i >= 0 && i < 3 \\(index of the fixed table\\) at .*assert_test\\.cpp:[0-9]+");
}

class InvariantCheckInARun : public EngineTest {};

TEST_F(InvariantCheckInARun, TheReasonReachesStandardErrorThoughTheLogKeepsOffIt) {
    if (!kChecksOn) GTEST_SKIP() << "this build compiles the checks out";
    ASSERT_FALSE(log().writesToStderr());
    // A stencil mask ended that never began: the renderer's nesting is broken.
    EXPECT_DEATH(nullRenderer().endMaskDrawing(), "Assert failed: maskDepth_ > 0 \\(a stencil mask ended");
}

}  // namespace
