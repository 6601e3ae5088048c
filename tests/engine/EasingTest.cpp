/*
 * Tests the easing curves twice against one table of expected values: directly through ease(), and
 * through an EaseAction that drives an inner action. The inner action is a probe that stores each
 * progress value it receives, so both routes can be compared with the same five numbers per curve.
 * The table at the end supplies the cases to both parameterised tests, and a plain test covers the
 * mapping from a curve to its reverse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Easing.h"
#include "engine/scene/Node.h"

using engine::EaseType;

namespace {

struct EaseCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
    // letters and digits.
    const char* name;
    EaseType type;
    // For the elastic curves this is the period, and for the Rate curves the exponent: RateIn with
    // 3 gives 0.25^3 = 0.015625. The rows that pass -1 either have no use for it or expect the
    // curve's default.
    float parameter;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

const float kSamples[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// Records the progress it is given.
class ProgressProbe : public engine::ActionInterval {
public:
    // The probe comes back autoreleased, so the caller owns no reference and must retain it, or
    // hand it to something that does, to keep it.
    static ProgressProbe* create(float duration) {
        auto* probe = new ProgressProbe();
        probe->initWithDuration(duration);
        probe->autorelease();
        return probe;
    }
    // The copy has the same duration but starts with an empty record.
    ProgressProbe* clone() const override { return create(_duration); }
    void update(float t) override { seen.push_back(t); }
    std::vector<float> seen;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

}  // namespace

TEST_P(Easing, CurveMatchesItsFormulaAtQuarterPoints) {
    const EaseCase& c = GetParam();
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(engine::ease(c.type, kSamples[i], c.parameter), c.at[i], 2e-5f) << "t=" << kSamples[i];
    // The ends must be exact, not just near. The plain exponential formula 2^(10(t-1)) gives about
    // 0.00098 at t = 0, which would leave an action slightly off its starting point.
    EXPECT_EQ(engine::ease(c.type, 0.0f, c.parameter), 0.0f);
    EXPECT_EQ(engine::ease(c.type, 1.0f, c.parameter), 1.0f);
}

TEST_P(Easing, EaseActionFeedsTheCurveToItsInnerAction) {
    const EaseCase& c = GetParam();
    engine::Node* node = engine::Node::create();
    ProgressProbe* probe = ProgressProbe::create(2.0f);
    engine::EaseAction* eased = engine::EaseAction::create(probe, c.type, c.parameter);
    // A reference of the test's own keeps the action valid while it is stepped by hand; the
    // release() at the end gives it back.
    eased->retain();
    eased->startWithTarget(node);
    // This call supplies the sample at 0. The four steps of 0.5 s over a duration of 2 s then give
    // 0.25, 0.5, 0.75 and 1, five in all, so the first step must already count its full time.
    eased->update(0.0f);
    for (int i = 0; i < 4; ++i) eased->step(0.5f);
    ASSERT_EQ(probe->seen.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(probe->seen[i], c.at[i], 2e-5f);
    EXPECT_TRUE(eased->isDone());
    eased->release();
}

// Values are rounded to six decimals, which the 2e-5 tolerance allows for. Out curves mirror In
// curves as 1 - in(1 - t): BounceOut at 0.25 is 1 - 0.527344 = 0.472656. Elastic and Back rows
// leave the range 0 to 1 on purpose, so a clamp on the result would break them. ElasticOutDefault
// repeats the numbers of period 0.3, while ElasticInOutDefault works out at a period of 0.45, so
// the two defaults differ.
INSTANTIATE_TEST_SUITE_P(
    Table, Easing,
    ::testing::Values(EaseCase{"Linear", EaseType::Linear, -1, {0, 0.25f, 0.5f, 0.75f, 1}},
                      EaseCase{"SineIn", EaseType::SineIn, -1, {0, 0.076120f, 0.292893f, 0.617317f, 1}},
                      EaseCase{"SineOut", EaseType::SineOut, -1, {0, 0.382683f, 0.707107f, 0.923880f, 1}},
                      EaseCase{"SineInOut", EaseType::SineInOut, -1, {0, 0.146447f, 0.5f, 0.853553f, 1}},
                      EaseCase{"QuadraticIn", EaseType::QuadraticIn, -1, {0, 0.0625f, 0.25f, 0.5625f, 1}},
                      EaseCase{"QuadraticOut", EaseType::QuadraticOut, -1, {0, 0.4375f, 0.75f, 0.9375f, 1}},
                      EaseCase{"QuadraticInOut", EaseType::QuadraticInOut, -1, {0, 0.125f, 0.5f, 0.875f, 1}},
                      EaseCase{"CubicIn", EaseType::CubicIn, -1, {0, 0.015625f, 0.125f, 0.421875f, 1}},
                      EaseCase{"CubicOut", EaseType::CubicOut, -1, {0, 0.578125f, 0.875f, 0.984375f, 1}},
                      EaseCase{"CubicInOut", EaseType::CubicInOut, -1, {0, 0.0625f, 0.5f, 0.9375f, 1}},
                      EaseCase{"QuarticIn", EaseType::QuarticIn, -1, {0, 0.003906f, 0.0625f, 0.316406f, 1}},
                      EaseCase{"QuarticOut", EaseType::QuarticOut, -1, {0, 0.683594f, 0.9375f, 0.996094f, 1}},
                      EaseCase{"QuarticInOut", EaseType::QuarticInOut, -1, {0, 0.03125f, 0.5f, 0.96875f, 1}},
                      EaseCase{"ExponentialIn", EaseType::ExponentialIn, -1, {0, 0.005524f, 0.03125f, 0.176777f, 1}},
                      EaseCase{"ExponentialOut", EaseType::ExponentialOut, -1, {0, 0.823223f, 0.96875f, 0.994476f, 1}},
                      EaseCase{"ExponentialInOut", EaseType::ExponentialInOut, -1, {0, 0.015625f, 0.5f, 0.984375f, 1}},
                      EaseCase{"ElasticIn03", EaseType::ElasticIn, 0.3f, {0, -0.005524f, -0.015625f, 0.088388f, 1}},
                      EaseCase{"ElasticIn06", EaseType::ElasticIn, 0.6f, {0, 0.0f, 0.015625f, -0.153093f, 1}},
                      EaseCase{"ElasticOut03", EaseType::ElasticOut, 0.3f, {0, 0.911612f, 1.015625f, 1.005524f, 1}},
                      EaseCase{"ElasticOutDefault", EaseType::ElasticOut, -1, {0, 0.911612f, 1.015625f, 1.005524f, 1}},
                      EaseCase{"ElasticOut06", EaseType::ElasticOut, 0.6f, {0, 1.153093f, 0.984375f, 1.0f, 1}},
                      EaseCase{"ElasticOut10", EaseType::ElasticOut, 1.0f, {0, 1.0f, 1.03125f, 1.0f, 1}},
                      EaseCase{"ElasticInOut06", EaseType::ElasticInOut, 0.6f, {0, 0.007812f, 0.5f, 0.992188f, 1}},
                      EaseCase{"ElasticInOutDefault", EaseType::ElasticInOut, -1, {0, 0.011969f, 0.5f, 0.988031f, 1}},
                      EaseCase{"BounceIn", EaseType::BounceIn, -1, {0, 0.027344f, 0.234375f, 0.527344f, 1}},
                      EaseCase{"BounceOut", EaseType::BounceOut, -1, {0, 0.472656f, 0.765625f, 0.972656f, 1}},
                      EaseCase{"BounceInOut", EaseType::BounceInOut, -1, {0, 0.117188f, 0.5f, 0.882812f, 1}},
                      EaseCase{"BackIn", EaseType::BackIn, -1, {0, -0.064137f, -0.087698f, 0.182590f, 1}},
                      EaseCase{"BackOut", EaseType::BackOut, -1, {0, 0.817410f, 1.087697f, 1.064137f, 1}},
                      EaseCase{"BackInOut", EaseType::BackInOut, -1, {0, -0.099682f, 0.5f, 1.099682f, 1}},
                      EaseCase{"RateIn3", EaseType::RateIn, 3, {0, 0.015625f, 0.125f, 0.421875f, 1}},
                      EaseCase{"RateOut2", EaseType::RateOut, 2, {0, 0.4375f, 0.75f, 0.9375f, 1}},
                      EaseCase{"RateInOut2", EaseType::RateInOut, 2, {0, 0.125f, 0.5f, 0.875f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// In and Out trade places, while an InOut curve is symmetric about its middle and so is its own
// reverse.
TEST(Easing, ReversedCurvesSwapInAndOut) {
    EXPECT_EQ(engine::easeReversed(EaseType::ElasticOut), EaseType::ElasticIn);
    EXPECT_EQ(engine::easeReversed(EaseType::CubicIn), EaseType::CubicOut);
    EXPECT_EQ(engine::easeReversed(EaseType::BounceInOut), EaseType::BounceInOut);
}
