/*
 * Checks planes, boxes, rectangles and colors against small results worked out by hand. The tests
 * share no state, but the steps inside one build on each other: the box keeps growing, and the ray
 * distance is overwritten by each cast. Edge rules are pinned on purpose, since boxes count
 * touching as overlap while rectangles leave out their far edges.
 */
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Plane.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(PlaneTest, RaycastFindsHitsInFrontOnly)
{
    Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, normal normalised
    EXPECT_EQ(ground.normal, Vector3::Up());
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(5, 4, 5)), 3.0f);

    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 11, 0), Vector3(0, -2, 0)), enter));
    // From y = 11 down to y = 1 is 10 units. The direction has length 2, so a result of 5 would
    // mean that its length had leaked into the distance.
    EXPECT_FLOAT_EQ(enter, 10.0f);
    Ray slanted(Vector3(0, 2, 0), Vector3(1, -1, 0));
    ASSERT_TRUE(ground.Raycast(slanted, enter));
    EXPECT_NEAR(slanted.GetPoint(enter).y, 1.0f, 1e-5f);

    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::Right()), enter));  // parallel
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::Up()), enter));  // behind
    // A plane behind the origin is a miss, yet the negative distance is still written.
    EXPECT_LT(enter, 0.0f);
}

TEST(BoundsTest, EncapsulateAndIntersect)
{
    Bounds box(Vector3::Zero(), Vector3(2, 2, 2));
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
    EXPECT_TRUE(box.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(box.Contains(Vector3(1.01f, 0, 0)));
    box.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(box.Max(), Vector3(3, 1, 1));
    // The x range is now -1 to 3, so the center moves to 1.
    EXPECT_EQ(box.center, Vector3(1, 0, 0));
    box.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 1, 1)));
    // The added box is centered at y = -5 with height 1, so it reaches down to -5.5.
    EXPECT_EQ(box.Min(), Vector3(-1, -5.5f, -1));

    Bounds other;
    other.SetMinMax(Vector3(3, 1, 1), Vector3(4, 2, 2));
    EXPECT_TRUE(box.Intersects(other));  // touching corners count
    other.SetMinMax(Vector3(3.1f, 0, 0), Vector3(4, 1, 1));
    EXPECT_FALSE(box.Intersects(other));
}

// With the far edges left out, two rectangles side by side never both contain a point on their
// common edge.
TEST(RectTest, ContainsIncludesMinEdgesOnly)
{
    Rect r(1, 2, 4, 2);
    EXPECT_EQ(r.Center(), Vector2(3, 3));
    EXPECT_EQ(r.Max(), Vector2(5, 4));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));
    EXPECT_FALSE(r.Contains(Vector2(3, 4)));
    Rect flipped(5, 4, -4, -2);  // same area given from the other corner
    // Negative sizes are put in order: 5 - 4 = 1 and 4 - 2 = 2.
    EXPECT_EQ(flipped.Min(), Vector2(1, 2));
    EXPECT_TRUE(flipped.Contains(Vector2(3, 3)));
}

TEST(ColorTest, FromHexParsesOrRefuses)
{
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"#FF0000", Color::Red()}, {"#00ff0080", Color(0, 1, 0, 128.0f / 255.0f)},
        {"0000FF", Color::Blue()}, {"#FFF", std::nullopt},
        {"#GG0000", std::nullopt}, {"#FF00000", std::nullopt},
        {"", std::nullopt},        {"#", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.expected) << c.text;
    // Compared as text because 8 bits cannot hold 0.5: 127.5 rounds to 128, hex 80, and 63.75
    // rounds to 64, hex 40.
    EXPECT_EQ(Color::FromHex(Color(1, 0.5f, 0, 0.25f).ToHex())->ToHex(), "#FF800040");
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::White().WithAlpha(0.0f), Color(1, 1, 1, 0));
}
