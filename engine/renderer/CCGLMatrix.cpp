/*
 * Builds the transforms handed to GL and multiplies them. The element at (row, col) sits at m[col
 * * 4 + row], so m[12] to m[14] hold the translation. Each builder starts from the identity and
 * writes the entries that differ. Products act on column vectors, so the right-hand factor is
 * applied first.
 */
#include "renderer/CCGLMatrix.h"

#include <cmath>

NS_CC_BEGIN

CCGLMatrix CCGLMatrix::fromAffine(const CCAffineTransform& t, float z) {
    CCGLMatrix r;
    r.m[0] = t.a, r.m[1] = t.b, r.m[4] = t.c, r.m[5] = t.d;
    r.m[12] = t.tx, r.m[13] = t.ty, r.m[14] = z;
    return r;
}

CCGLMatrix CCGLMatrix::translation(float x, float y, float z) {
    CCGLMatrix r;
    r.m[12] = x, r.m[13] = y, r.m[14] = z;
    return r;
}

CCGLMatrix CCGLMatrix::orthographic(float l, float r, float b, float t, float n, float f) {
    CCGLMatrix o;
    // Maps l..r to -1..1: with l = 0 and r = 800, x = 800 gives 800 * 2 / 800 - 1 = 1.
    o.m[0] = 2 / (r - l);
    o.m[5] = 2 / (t - b);
    o.m[10] = -2 / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

CCGLMatrix CCGLMatrix::perspective(float fovyDegrees, float aspect, float n, float f) {
    // Degrees over 360 times pi is half the angle in radians: 90 gives tan(pi / 4) = 1, so cot is
    // 1.
    float cot = 1.0f / std::tan(fovyDegrees * float(M_PI) / 360.0f);
    CCGLMatrix p;
    p.m[0] = cot / aspect;
    p.m[5] = cot;
    p.m[10] = (f + n) / (n - f);
    // Makes w equal -z, so the divide shrinks what is farther; z = -n lands on -1 and z = -f on 1.
    p.m[11] = -1;
    p.m[14] = 2 * f * n / (n - f);
    p.m[15] = 0;
    return p;
}

CCGLMatrix CCGLMatrix::lookAt(float ex, float ey, float ez, float cx, float cy, float cz, float ux, float uy,
                              float uz) {
    auto normalise = [](float& x, float& y, float& z) {
        float len = std::sqrt(x * x + y * y + z * z);
        if (len > 0) x /= len, y /= len, z /= len;
    };
    float fx = cx - ex, fy = cy - ey, fz = cz - ez;
    normalise(fx, fy, fz);
    normalise(ux, uy, uz);
    // side = forward x up, then the true up = side x forward.
    float sx = fy * uz - fz * uy, sy = fz * ux - fx * uz, sz = fx * uy - fy * ux;
    normalise(sx, sy, sz);
    float vx = sy * fz - sz * fy, vy = sz * fx - sx * fz, vz = sx * fy - sy * fx;
    CCGLMatrix r;
    r.m[0] = sx, r.m[4] = sy, r.m[8] = sz;
    r.m[1] = vx, r.m[5] = vy, r.m[9] = vz;
    r.m[2] = -fx, r.m[6] = -fy, r.m[10] = -fz;
    // The translation acts first, bringing the eye to the origin before the axes turn.
    return r * translation(-ex, -ey, -ez);
}

CCGLMatrix CCGLMatrix::operator*(const CCGLMatrix& o) const {
    CCGLMatrix r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = s;
        }
    return r;
}

CCPoint CCGLMatrix::apply(float x, float y) const {
    float w = m[3] * x + m[7] * y + m[15];
    if (w == 0) w = 1;
    return CCPoint((m[0] * x + m[4] * y + m[12]) / w, (m[1] * x + m[5] * y + m[13]) / w);
}

NS_CC_END
