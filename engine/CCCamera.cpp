/*
 * Stores a viewpoint as three vectors with a dirty flag. Each setter replaces one vector and
 * raises the flag; restore puts the default view back and lowers it.
 */
#include "CCCamera.h"

#include <cfloat>
#include <cstdio>

NS_CC_BEGIN

CCCamera::CCCamera() {
    // The fields have no initialisers, so this call, through restore, gives them their first
    // values.
    init();
}

void CCCamera::init() {
    restore();
}

std::string CCCamera::description() {
    char buf[128];
    snprintf(buf, sizeof buf, "<CCCamera | center = (%.2f,%.2f,%.2f)>", m_fCenterX, m_fCenterY, m_fCenterZ);
    return buf;
}

void CCCamera::restore() {
    m_fEyeX = m_fEyeY = 0.0f;
    m_fEyeZ = getZEye();
    m_fCenterX = m_fCenterY = m_fCenterZ = 0.0f;
    m_fUpX = 0.0f;
    m_fUpY = 1.0f;
    m_fUpZ = 0.0f;
    m_bDirty = false;
}

void CCCamera::locate() {}

float CCCamera::getZEye() {
    // Tiny but not zero: the default eye must not coincide with the centre at the origin, or there
    // would be no viewing direction.
    return FLT_EPSILON;
}

void CCCamera::setEyeXYZ(float x, float y, float z) {
    m_fEyeX = x, m_fEyeY = y, m_fEyeZ = z;
    m_bDirty = true;
}

void CCCamera::setCenterXYZ(float x, float y, float z) {
    m_fCenterX = x, m_fCenterY = y, m_fCenterZ = z;
    m_bDirty = true;
}

void CCCamera::setUpXYZ(float x, float y, float z) {
    m_fUpX = x, m_fUpY = y, m_fUpZ = z;
    m_bDirty = true;
}

void CCCamera::getEyeXYZ(float* x, float* y, float* z) const {
    *x = m_fEyeX, *y = m_fEyeY, *z = m_fEyeZ;
}
void CCCamera::getCenterXYZ(float* x, float* y, float* z) const {
    *x = m_fCenterX, *y = m_fCenterY, *z = m_fCenterZ;
}
void CCCamera::getUpXYZ(float* x, float* y, float* z) const {
    *x = m_fUpX, *y = m_fUpY, *z = m_fUpZ;
}

NS_CC_END
