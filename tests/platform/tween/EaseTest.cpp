/*
 * Checks the easing curves as pure functions of progress, with no runtime, clock or fixture. A
 * table gives each curve its value at the middle, and one parameterised test checks that value
 * along with the fixed ends and the clamping outside 0 to 1. A separate test covers shape, which
 * three samples can't show: the symmetry of the in-out curves and the ceiling of the bounce.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using Tween::Ease;

namespace {

struct EaseCase {
    Ease ease;
    float midpoint;  // the curve at t = 0.5, worked out by hand from its formula
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Tween::Evaluate(c.ease, 0.5f), c.midpoint, 1e-5f);
    // Progress outside the tween is held at its ends.
    EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, -0.5f), 0.0f);
    // Clamping applies to progress, not to the result, so the back curves may still leave the
    // range of 0 to 1 in between.
    EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 1.5f), 1.0f);
}

// Each Out curve mirrors its In curve, so their midpoints add up to 1: 0.25 and 0.75 for the
// quads, -0.0876975 and 1.0876975 for the backs. The sign and the overshoot are intended, so
// callers can't assume a result within 0 to 1.
INSTANTIATE_TEST_SUITE_P(Curves, EaseCurve,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f},          //
                                           EaseCase{Ease::InQuad, 0.25f},         //
                                           EaseCase{Ease::OutQuad, 0.75f},        //
                                           EaseCase{Ease::InOutQuad, 0.5f},       //
                                           EaseCase{Ease::InCubic, 0.125f},       //
                                           EaseCase{Ease::OutCubic, 0.875f},      //
                                           EaseCase{Ease::InOutCubic, 0.5f},      //
                                           EaseCase{Ease::OutBounce, 0.765625f},  //
                                           EaseCase{Ease::InBack, -0.0876975f},   //
                                           EaseCase{Ease::OutBack, 1.0876975f}),
                         [](const ::testing::TestParamInfo<EaseCase>& info) {
                             return std::string(Tween::EaseName(info.param.ease));
                         });

// Symmetry means that the values at t and 1 - t add up to 1, so samples below the middle cover
// both halves.
TEST(EaseShape, InOutCurvesAreSymmetricAndOutBounceTouchesOneAtItsBounces) {
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic})
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(Tween::Evaluate(e, t) + Tween::Evaluate(e, 1 - t), 1.0f, 1e-5f) << Tween::EaseName(e);
    // The bounce lands on 1 at the end of its first arc (t = 1 / 2.75) and stays at or below 1.
    EXPECT_NEAR(Tween::Evaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
    for (int i = 0; i <= 100; ++i) EXPECT_LE(Tween::Evaluate(Ease::OutBounce, i / 100.0f), 1.0f + 1e-6f);
}

}  // namespace
