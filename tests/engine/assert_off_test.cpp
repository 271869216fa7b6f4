// The invariant check in a build that asks for the checks out
// (-DBUBBLE_ASSERTS=OFF): nothing aborts and the condition is never
// evaluated.
#ifndef BUBBLE_NO_ASSERTS
#define BUBBLE_NO_ASSERTS 1
#endif

#include <gtest/gtest.h>

#include "engine/Assert.h"

TEST(InvariantCheckOff, ItNeitherAbortsNorEvaluatesItsCondition) {
    int evaluated = 0;
    BUBBLE_ASSERT(++evaluated == 5, "never checked");
    EXPECT_EQ(evaluated, 0);
}
