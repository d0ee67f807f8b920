/*
 * Computes the easing curves of armature tweens from ten ease-in formulas. ccTweenTo splits the
 * easing number into a family and a variant, and easeIn evaluates the family. This relies on the
 * enum listing each family as in, out, in-out, in the order of the switch in easeIn.
 */
#include <algorithm>
#include <cmath>

#include "CocoStudio/Armature/utils/CCArmatureDefine.h"

NS_CC_EXT_BEGIN

namespace {

constexpr float kPi = 3.14159265358979f;

// Each family is given by its ease-in curve; ease-out and in-out are derived from it.
float easeIn(int family, float t) {
    switch (family) {
        case 0:
            return 1 - std::cos(t * kPi / 2);  // sine
        case 1:
            return t * t;  // quad
        case 2:
            return t * t * t;  // cubic
        case 3:
            return t * t * t * t;  // quart
        case 4:
            return t * t * t * t * t;  // quint
        case 5:
            // The ends are answered directly because the formula gives about 0.001 instead of 0 at
            // t = 0.
            return t == 0 || t == 1 ? t : std::pow(2.0f, 10 * (t - 1));  // expo
        case 6:
            return 1 - std::sqrt(std::max(0.0f, 1 - t * t));  // circ
        case 7: {                                             // elastic, period 0.3
            if (t == 0 || t == 1) return t;
            // A shift of a quarter period puts the sine at -1 when t = 1, so the negated curve
            // arrives at 1.
            float s = 0.3f / 4;
            return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * (2 * kPi) / 0.3f);
        }
        case 8: {  // back, overshoot 1.70158
            const float s = 1.70158f;
            // Dips below 0 before rising: t = 0.5 gives about -0.088.
            return t * t * ((s + 1) * t - s);
        }
        case 9: {  // bounce
            // Evaluates the bounce on mirrored time and flips the result: t = 0.5 gives v =
            // 0.765625 and so 0.234375.
            float u = 1 - t, v;
            if (u < 1 / 2.75f)
                v = 7.5625f * u * u;
            else if (u < 2 / 2.75f) {
                u -= 1.5f / 2.75f;
                v = 7.5625f * u * u + 0.75f;
            } else if (u < 2.5f / 2.75f) {
                u -= 2.25f / 2.75f;
                v = 7.5625f * u * u + 0.9375f;
            } else {
                u -= 2.625f / 2.75f;
                v = 7.5625f * u * u + 0.984375f;
            }
            return 1 - v;
        }
    }
    return t;
}

}  // namespace

float ccTweenTo(float t, CCTweenType type) {
    if (type <= Linear || type >= TWEEN_EASING_MAX || type > Bounce_EaseInOut) return t;
    // Quad_EaseOut is 5: (5 - 1) / 3 picks family 1 and the remainder 1 picks ease-out, so t =
    // 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    int family = (type - Sine_EaseIn) / 3;
    switch ((type - Sine_EaseIn) % 3) {
        case 0:
            return easeIn(family, t);
        case 1:
            return 1 - easeIn(family, 1 - t);
        default:
            return t < 0.5f ? easeIn(family, 2 * t) / 2 : 1 - easeIn(family, 2 - 2 * t) / 2;
    }
}

NS_CC_EXT_END
