#pragma once
// Turns a node as if it were one face of a many-sided drum standing behind the screen: the eye of
// the node's camera moves around a vertical axis one apothem behind the node. As a timed action it
// turns from one angle to another; made with a target it is a static camera that its holder
// retains and sets by hand.
#include "cocos2d.h"

class CylinderCamera : public cocos2d::CCActionCamera {
public:
    // Null when the interval cannot be set up. Angles in degrees.
    static CylinderCamera* create(float duration, int sides, float faceWidth, float fromAngle, float toAngle);
    // Started on the target at once (not run by the action manager) and set to the angle.
    static CylinderCamera* createWithTarget(cocos2d::CCNode* target, int sides, float faceWidth, float angle);

    bool initWithDuration(float duration, int sides, float faceWidth, float fromAngle, float toAngle);

    // Moves the eye to the angle around the axis; nothing before the camera has started.
    void setAngle(float angle);
    float getAngle() const { return m_currentAngle; }
    // Distance from a face's centre to the drum's axis.
    static float apothem(int sides, float faceWidth);

    void startWithTarget(cocos2d::CCNode* target) override;
    void update(float t) override;
    cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone) override;

private:
    int m_sides = 0;
    float m_fromAngle = 0;
    float m_toAngle = 0;
    float m_faceWidth = 0;
    float m_currentAngle = 0;
};
