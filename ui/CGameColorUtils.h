#pragma once
// Colours from a hue and from a ratio (the health bars' red-yellow-green ramp).
#include "cocos2d.h"

// Hue in degrees (0 <= hue < 360), saturation and value in 0..1; a negative hue gives black.
cocos2d::ccColor3B hsvToColor(float hueDegrees, float saturation, float value);
// Red at 0, yellow at 0.5, green at 1; the ratio is clamped to 0..1.
cocos2d::ccColor3B ratioToColor(float ratio);
