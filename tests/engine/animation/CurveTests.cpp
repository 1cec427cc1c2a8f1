// Curves: Hermite segments between keys, held values outside the keys, and content errors.

#include "engine/animation/Curve.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using engine::Curve;
using engine::CurveKey;

// A key is written as time, value, incoming slope, outgoing slope. The straight line from 1 to 3
// over one second therefore has 2 as the first key's last number and as the second key's third.
TEST(CurveTest, SegmentsFollowTheKeysAndTheirTangents)
{
    // Slopes that match the straight line between the keys give the straight line.
    const Curve line({{0, 1, 0, 2}, {1, 3, 2, 0}});
    // Flat tangents give the smooth step 3s² − 2s³ between the values.
    const Curve ease({{0, 0, 0, 0}, {2, 4, 0, 0}});
    // A steep start overshoots the middle.
    const Curve steep({{0, 0, 0, 8}, {1, 1, 0, 0}});
    // Holds a reference, so the curves must be named locals that live as long as the table.
    struct Case {
        const Curve& curve;
        float time;
        float value;
        const char* what;
    };
    // At 0.5 the ease is a quarter through its two seconds: 4 * 0.15625 = 0.625. The steep curve
    // reaches 0.5 + 1 = 1.5 half way, above its end value of 1.
    const Case cases[] = {
        {line, 0.25f, 1.5f, "line"},
        {line, 0.5f, 2.0f, "line"},
        {ease, 0.5f, 4 * (3 * 0.0625f - 2 * 0.015625f), "ease at a quarter"},
        {ease, 1.0f, 2.0f, "ease half way"},
        {steep, 0.5f, 0.5f + 0.125f * 8, "a steep out-tangent"},
        {ease, -3.0f, 0.0f, "before the first key: its value"},
        {ease, 9.0f, 4.0f, "after the last key: its value"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.what << " at " << c.time;
    }
    EXPECT_FLOAT_EQ(Curve({{0.5f, 7, 3, 3}}).Evaluate(10), 7.0f) << "one key: a constant";
    EXPECT_FLOAT_EQ(Curve().Evaluate(1), 0.0f) << "no keys";
    // Two keys at the same time are refused when the curve is built.
    EXPECT_THROW(Curve({{1, 0, 0, 0}, {1, 1, 0, 0}}), std::invalid_argument);
}

TEST(CurveTest, ContentFilesLoadAndBadOnesNameTheFileAndTheKey)
{
    // There is no fixture here, so the types are registered before the runtime is created.
    engine::RegisterEngineTypes();
    engine::Log::SetConsoleOutput(false);
    engine::Runtime runtime(engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    const Curve& ease = runtime.GetAssets().Load<Curve>("curves/ease.json");
    EXPECT_EQ(ease.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(ease.Evaluate(1), 2.0f);

    auto errorOf = [&](const std::string& path) {
        try {
            runtime.GetAssets().Load<Curve>(path);
        } catch (const engine::ContentError& e) {
            return std::string(e.what());
        }
        // Returned when the file loads after all; it contains none of the expected texts, so the
        // checks fail and print it.
        return std::string("no error");
    };
    const std::string unordered = errorOf("curves/unordered.json");
    EXPECT_NE(unordered.find("curves/unordered.json"), std::string::npos) << unordered;
    // Indices count from 0, so the error must point at the third key.
    EXPECT_NE(unordered.find("keys[2].time"), std::string::npos) << unordered;
    const std::string badField = errorOf("curves/bad_field.json");
    EXPECT_NE(badField.find("curves/bad_field.json"), std::string::npos) << badField;
    EXPECT_NE(badField.find("value"), std::string::npos) << badField;
}

}  // namespace
