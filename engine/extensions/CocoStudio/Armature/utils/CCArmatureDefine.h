#pragma once
#include "platform/CCPlatformMacros.h"

// The armature reader and player of the engine's extensions.

NS_CC_EXT_BEGIN

// Movement and keyframe easing, numbered as the export files number them. TWEEN_EASING_MAX
// passed to a play call means "as the movement says".
enum CCTweenType {
    TWEEN_EASING_MIN = -1,
    Linear,
    Sine_EaseIn,
    Sine_EaseOut,
    Sine_EaseInOut,
    Quad_EaseIn,
    Quad_EaseOut,
    Quad_EaseInOut,
    Cubic_EaseIn,
    Cubic_EaseOut,
    Cubic_EaseInOut,
    Quart_EaseIn,
    Quart_EaseOut,
    Quart_EaseInOut,
    Quint_EaseIn,
    Quint_EaseOut,
    Quint_EaseInOut,
    Expo_EaseIn,
    Expo_EaseOut,
    Expo_EaseInOut,
    Circ_EaseIn,
    Circ_EaseOut,
    Circ_EaseInOut,
    Elastic_EaseIn,
    Elastic_EaseOut,
    Elastic_EaseInOut,
    Back_EaseIn,
    Back_EaseOut,
    Back_EaseInOut,
    Bounce_EaseIn,
    Bounce_EaseOut,
    Bounce_EaseInOut,
    TWEEN_EASING_MAX = 10000
};

// Eases a fraction 0..1 of a tween; Linear and unknown types answer it unchanged.
float ccTweenTo(float t, CCTweenType type);

NS_CC_EXT_END
