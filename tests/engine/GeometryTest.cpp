/*
 * Checks clamping, rectangles and vectors against hand-worked values, mainly at the edges where an
 * implementation could go either way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Geometry.h"
#include "tests/support/TestEnvironment.h"

using engine::Rect;
using engine::Vec2;

TEST(Geometry, ClampfKeepsTheValueInsideEitherOrderOfBounds) {
    // The last two rows pass the bounds reversed: -3 between 10 and 0 still gives 0.
    struct Case {
        float value, low, high, expected;
    } cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 10, 0}, {10, 0, 10, 10}, {5, 10, 0, 5}, {-3, 10, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::clampf(c.value, c.low, c.high), c.expected) << c.value;
}

TEST(Geometry, RectsContainTheirEdgesAndTouchingRectsIntersect) {
    const Rect box(10, 20, 30, 40);  // x 10..40, y 20..60
    struct PointCase {
        Vec2 point;
        bool inside;
    } points[] = {{{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true}, {{9.9f, 30}, false}, {{20, 60.1f}, false}};
    for (const PointCase& c : points) EXPECT_EQ(box.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;

    // The overlap runs from the larger minimum to the smaller maximum: for the first row x 30..40
    // and y 50..60, so 10 by 10. An edge contact counts as intersecting with a width of 0, whereas
    // separate rectangles give an empty Rect().
    struct RectCase {
        Rect other;
        bool intersects;
        Rect overlap;
    } rects[] = {
        {Rect(30, 50, 100, 100), true, Rect(30, 50, 10, 10)},
        {Rect(40, 20, 5, 5), true, Rect(40, 20, 0, 5)},  // touching at an edge
        {Rect(0, 0, 100, 100), true, box},
        {Rect(41, 20, 5, 5), false, Rect()},
        {Rect(10, 61, 5, 5), false, Rect()},
    };
    for (const RectCase& c : rects) {
        EXPECT_EQ(box.intersectsRect(c.other), c.intersects) << c.other.getMinX();
        EXPECT_EQ(c.other.intersectsRect(box), c.intersects) << c.other.getMinX();
        EXPECT_EQ(box.intersection(c.other), c.overlap) << c.other.getMinX();
    }
    // The union spans x 0..40 and y 20..75, including the gap between the two, hence a height of
    // 55.
    EXPECT_EQ(box.unionWithRect(Rect(0, 70, 5, 5)), Rect(0, 20, 40, 55));
}

TEST(Geometry, VectorsRotateCounterClockwiseAndNormaliseSafely) {
    const Vec2 turned = Vec2(1, 0).rotated(float(M_PI / 2));
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    EXPECT_FLOAT_EQ(Vec2(0, 2).getAngle(), float(M_PI / 2));
    EXPECT_EQ(Vec2(3, 4).getNormalized(), Vec2(0.6f, 0.8f));
    // A zero vector has no direction, so it comes back unchanged instead of being divided by its
    // length of 0.
    EXPECT_EQ(Vec2().getNormalized(), Vec2());
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5);
    EXPECT_EQ(Vec2(0, 0).lerp(Vec2(10, -10), 0.25f), Vec2(2.5f, -2.5f));
}
