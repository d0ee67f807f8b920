#pragma once
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// A 4x4 matrix in the column-major order GL takes.
struct CCGLMatrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static CCGLMatrix identity() { return {}; }
    static CCGLMatrix fromAffine(const CCAffineTransform& t, float z = 0);
    static CCGLMatrix translation(float x, float y, float z);
    static CCGLMatrix orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    static CCGLMatrix perspective(float fovyDegrees, float aspect, float nearZ, float farZ);
    static CCGLMatrix lookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ,
                             float upX, float upY, float upZ);

    CCGLMatrix operator*(const CCGLMatrix& o) const;
    // The point (x, y, 0, 1) through the matrix, divided by w.
    CCPoint apply(float x, float y) const;
};

NS_CC_END
