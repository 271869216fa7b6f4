// The toolkit's plane geometry and digit counting.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/toolkit/qavTools.h"

namespace {

TEST(Geometry, Distances) {
    qavTools tools;
    struct Case {
        float x1, y1, x2, y2, d;
    };
    // The first two rows swap the end points of a 3-4-5 triangle, so the distance must not depend
    // on their order. Coincident points give 0, and the -6, 8 row gives 10, so signs drop out.
    const Case cases[] = {
        {0, 0, 3, 4, 5}, {3, 4, 0, 0, 5}, {-1, -1, -1, -1, 0}, {240, 249, 240, 349, 100}, {0, 0, -6, 8, 10},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(tools.getRectangle(c.x1, c.y1, c.x2, c.y2), c.d);
        // The same table holds both methods to the same distance; changing one alone breaks this
        // pair.
        EXPECT_FLOAT_EQ(tools.getDoublePoint(c.x1, c.y1, c.x2, c.y2), c.d);
    }
}

TEST(Geometry, CircleTestsAtTheirBoundaries) {
    qavTools tools;
    // Touching circles do not collide; a point on the rim is inside.
    EXPECT_FALSE(tools.circleCollsoin(0, 0, 5, 10, 0, 5));
    // The radii add up to 10. Centres 9.99 apart collide, while 10 and 10.01 do not, so the
    // comparison is strict.
    EXPECT_TRUE(tools.circleCollsoin(0, 0, 5, 9.99f, 0, 5));
    EXPECT_FALSE(tools.circleCollsoin(0, 0, 5, 0, 10.01f, 5));
    EXPECT_TRUE(tools.getPointCircleIn(3, 4, 0, 0, 5));
    EXPECT_FALSE(tools.getPointCircleIn(3, 4.01f, 0, 0, 5));
    // A circle of radius 0 still contains its own centre, because the rim counts as inside.
    EXPECT_TRUE(tools.getPointCircleIn(7, 7, 7, 7, 0));

    // The bubble test keeps the same strict limit: 10 apart with radii 5 + 5 is a miss, while (6,
    // 8), also 10 away, hits once the radii reach 10.01.
    EXPECT_FALSE(tools.isCollisionWithBubble(engine::Vec2(0, 0), 5, engine::Vec2(10, 0), 5));
    EXPECT_TRUE(tools.isCollisionWithBubble(engine::Vec2(0, 0), 5, engine::Vec2(6, 8), 5.01f));
}

TEST(Geometry, PointAngleUsesTheShortPi) {
    qavTools tools;
    struct Case {
        float x1, y1, x2, y2, degrees;
    };
    // The angle is that of the first point seen from the second: (240, 449) lies straight up from
    // (240, 249), hence 90. Two equal points answer 0.
    const Case cases[] = {
        {0, 1, 0, 0, 90}, {-1, 0, 0, 0, 180},   {1, 0, 0, 0, 0},          {0, -1, 0, 0, -90},
        {1, 1, 0, 0, 45}, {-1, -1, 0, 0, -135}, {240, 449, 240, 249, 90}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(tools.getPointAngle(c.x1, c.y1, c.x2, c.y2), c.degrees, 1e-4) << c.x1 << "," << c.y1;
    }
    // The short pi makes 180 come out a shade above 180, never -180.
    const float straightBack = tools.getPointAngle(-1, 0, 0, 0);
    EXPECT_GT(straightBack, 180.0f - 1e-4f);
    // The equality below is exact, so the arithmetic must match step for step: a float atan2, then
    // division and scaling in double, and one narrowing at the end.
    const double expected = static_cast<double>(std::atan2(0.0f, -1.0f)) / 3.1415926 * 180.0;
    EXPECT_EQ(straightBack, static_cast<float>(expected));
}

TEST(Geometry, CircleAnglePoint) {
    qavTools tools;
    // At 90 degrees the whole radius goes into y: 249 + 100 = 349.
    engine::Vec2 p = tools.getCircleAnglePoint(240, 249, 90, 100);
    EXPECT_NEAR(p.x, 240, 1e-3);
    EXPECT_NEAR(p.y, 349, 1e-3);
    p = tools.getCircleAnglePoint(0, 0, 180, 10);
    EXPECT_NEAR(p.x, -10, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    p = tools.getCircleAnglePoint(5, 5, -45, std::sqrt(2.0f));
    EXPECT_NEAR(p.x, 6, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    // The short pi: 180 degrees is not exactly pi, so the sine leaves a trace.
    const double a = 180.0 * 3.1415926 / 180.0;
    // The radius of 1000 makes the trace visible: the sine is about 5.4e-8, so y is about 5.4e-5
    // instead of practically 0.
    EXPECT_EQ(tools.getCircleAnglePoint(0, 0, 180, 1000).y, static_cast<float>(1000 * std::sin(a)));
}

TEST(Geometry, LawOfCosinesUsesTheFullPi) {
    qavTools tools;
    // The last argument picks the side whose opposite angle is wanted. For index 0 the cosine is
    // (16 + 25 - 9) / 40 = 0.8, which is 36.87 degrees.
    EXPECT_NEAR(tools.getCos(3, 4, 5, 2), 90, 1e-4);
    EXPECT_NEAR(tools.getCos(3, 4, 5, 0), 36.8699f, 1e-3);
    EXPECT_NEAR(tools.getCos(3, 4, 5, 1), 53.1301f, 1e-3);
    EXPECT_NEAR(tools.getCos(1, 1, 1, 0), 60, 1e-4);
    // An index outside 0 to 2 comes back unchanged as the answer.
    EXPECT_EQ(tools.getCos(3, 4, 5, 7), 7.0f);
    EXPECT_EQ(tools.getCos(3, 4, 5, -1), -1.0f);
    const float angle = std::acos(0.0f) * 180.0f;
    EXPECT_EQ(tools.getCos(3, 4, 5, 2), static_cast<float>(angle / 3.141592653589793));
}

TEST(Geometry, LawOfCosinesNeverAnswersNaN) {
    qavTools tools;
    // Flat triangles (rounding may push the cosine past 1) and a missing side.
    EXPECT_NEAR(tools.getCos(1, 2, 3, 2), 180, 1e-3);
    // The arc cosine is steep near 1, so a tiny rounding error grows in degrees; that is why this
    // tolerance is wider.
    EXPECT_NEAR(tools.getCos(0.1f, 0.2f, 0.3f, 0), 0, 1e-2);
    EXPECT_FALSE(std::isnan(tools.getCos(0.1f, 0.7f, 0.8f, 2)));
    // Here the cosine would be (1 + 1 - 25) / 2 = -11.5, far outside what acos accepts.
    EXPECT_FALSE(std::isnan(tools.getCos(5, 1, 1, 0)));  // no such triangle
    // With all sides 0 the divisor is 0 as well, and the answer is 0 rather than NaN.
    EXPECT_EQ(tools.getCos(0, 0, 0, 0), 0.0f);
    EXPECT_EQ(tools.getCos(3, 0, 3, 1), 0.0f);
}

TEST(Geometry, GetIntNumCountsDecimalDigits) {
    qavTools tools;
    struct Case {
        int n, digits;
    };
    // The sign is not a digit, and 0 counts as one digit. The last value is the smallest int,
    // which has no positive counterpart, so simply negating the input would overflow.
    const Case cases[] = {
        {0, 1},   {9, 1},   {-9, 1},   {10, 2},          {99, 2},
        {100, 3}, {-15, 2}, {1000, 4}, {2147483647, 10}, {-2147483647 - 1, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(tools.getIntNum(c.n), c.digits) << c.n;
}

}  // namespace
