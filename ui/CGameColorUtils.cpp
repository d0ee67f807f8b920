/*
 * Converts a hue or a ratio to byte colours statelessly, truncating channels.
 */
#include "ui/CGameColorUtils.h"

#include <algorithm>

USING_NS_CC;

ccColor3B hsvToColor(float hueDegrees, float saturation, float value) {
    float h = hueDegrees / 60;
    // The sector picks the table row and f is the position inside it: hue 90 gives h 1.5, row 1, f
    // 0.5, so full saturation and value yield (127, 255, 0).
    int i = int(h) % 6;
    if (i < 0) return ccc3(0, 0, 0);
    float f = h - int(h);
    float v = value;
    float p = v * (1 - saturation);
    float q = v * (1 - saturation * f);
    float t = v * (1 - saturation * (1 - f));
    const float table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    return ccc3(GLubyte(table[i][0] * 255), GLubyte(table[i][1] * 255), GLubyte(table[i][2] * 255));
}

ccColor3B ratioToColor(float ratio) {
    float r = std::clamp(ratio, 0.0f, 1.0f);
    if (r < 0.5f) return ccc3(255, GLubyte(int(r * 255 * 2)), 0);
    return ccc3(GLubyte(int((2 - 2 * r) * 255)), 255, 0);
}
