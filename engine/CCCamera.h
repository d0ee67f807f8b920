#pragma once
#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

// A node's 3D viewpoint: eye, centre and up vectors. Headless it is state only; the renderer
// applies it when it draws the node. Camera actions (CCOrbitCamera) move the eye.
class CCCamera : public CCObject {
public:
    CCCamera();

    void init();
    std::string description();

    void setDirty(bool bValue) { m_bDirty = bValue; }
    bool isDirty() const { return m_bDirty; }

    // Back to the default view: eye on the z axis at getZEye(), looking at the origin, y up.
    void restore();
    // Applies the view to the renderer's matrix; nothing to do headless.
    void locate();

    void setEyeXYZ(float fEyeX, float fEyeY, float fEyeZ);
    void setCenterXYZ(float fCenterX, float fCenterY, float fCenterZ);
    void setUpXYZ(float fUpX, float fUpY, float fUpZ);
    void getEyeXYZ(float* pEyeX, float* pEyeY, float* pEyeZ) const;
    void getCenterXYZ(float* pCenterX, float* pCenterY, float* pCenterZ) const;
    void getUpXYZ(float* pUpX, float* pUpY, float* pUpZ) const;

    // The distance of the default eye; camera radii are expressed in its units.
    static float getZEye();

protected:
    float m_fEyeX, m_fEyeY, m_fEyeZ;
    float m_fCenterX, m_fCenterY, m_fCenterZ;
    float m_fUpX, m_fUpY, m_fUpZ;
    bool m_bDirty;
};

NS_CC_END
