/*
 * Classes ending in By take a change relative to the node's state at the start, while those ending
 * in To take a final state. Their fields fall into settings, filled when the action is made or
 * copied, and run state, filled by startWithTarget and read by update. Move, jump and Bezier
 * derive To from By and turn the absolute goal into a delta at the start; scale and skew derive By
 * from To and reuse its update. The two rotations are independent of each other.
 */
#pragma once
// Interval actions on a node's transform: position, jumps, Bezier paths, scale, rotation, skew.
#include "actions/CCActionInterval.h"

NS_CC_BEGIN

class CCMoveBy : public CCActionInterval {
public:
    // Takes an offset in the same coordinates as the node's position, not a destination.
    static CCMoveBy* create(float duration, const CCPoint& deltaPosition);
    bool initWithDuration(float duration, const CCPoint& deltaPosition);
    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    CCPoint m_positionDelta;
    // The position when the run started; update adds a share of the delta to it and never reads
    // the node's current position.
    CCPoint m_startPosition;
};

// Ends exactly on the given position.
class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    // Hides the base method of the same signature and is not virtual, so the static type of the
    // pointer decides whether the value is stored as a destination or as a delta.
    bool initWithDuration(float duration, const CCPoint& position);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    CCPoint m_endPosition;
};

// Parabolic jumps: `jumps` arcs of the given height while moving by the delta.
class CCJumpBy : public CCActionInterval {
public:
    // Here position is the total travel over all the jumps, not the length of one.
    static CCJumpBy* create(float duration, const CCPoint& position, float height, unsigned int jumps);
    bool initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);
    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    CCPoint m_startPosition;
    // The travel of the whole action; in a CCJumpTo it is recomputed from the end position at each
    // start.
    CCPoint m_delta;
    float m_height = 0;
    unsigned int m_nJumps = 0;
};

// Jumps to an absolute position: only the start differs from CCJumpBy, and the arcs come from the
// inherited update.
class CCJumpTo : public CCJumpBy {
public:
    static CCJumpTo* create(float duration, const CCPoint& position, float height, int jumps);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    CCPoint m_endPosition;
};

// The end and the two control points of a cubic curve; the start is implied. CCBezierBy reads them
// as offsets from the start, CCBezierTo as absolute positions.
struct ccBezierConfig {
    CCPoint endPosition;
    CCPoint controlPoint_1;
    CCPoint controlPoint_2;
};

// A cubic Bezier path; the points are relative to the start.
class CCBezierBy : public CCActionInterval {
public:
    static CCBezierBy* create(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);
    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    // The relative points that update reads. In a CCBezierTo they are valid only after
    // startWithTarget.
    ccBezierConfig m_sConfig;
    CCPoint m_startPosition;
};

// A cubic Bezier path to absolute points.
class CCBezierTo : public CCBezierBy {
public:
    static CCBezierTo* create(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    ccBezierConfig m_sToConfig;
};

// Scales to absolute values on each axis, whatever the scale is at the start.
class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float s);
    static CCScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float s);
    bool initWithDuration(float duration, float sx, float sy);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    // Factors used by CCScaleBy; the methods of CCScaleTo do not read them.
    float m_fScaleX = 1, m_fScaleY = 1;
    float m_fStartScaleX = 1, m_fStartScaleY = 1;
    float m_fEndScaleX = 1, m_fEndScaleY = 1;
    float m_fDeltaX = 0, m_fDeltaY = 0;
};

// Multiplies the scale found at the start by a factor for each axis; 1 leaves an axis unchanged.
class CCScaleBy : public CCScaleTo {
public:
    static CCScaleBy* create(float duration, float s);
    static CCScaleBy* create(float duration, float sx, float sy);
    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;
    void startWithTarget(CCNode* pTarget) override;
};

// Rotates by the shortest way to an angle in degrees.
class CCRotateTo : public CCActionInterval {
public:
    // One angle for both axes; the other overload sets them separately.
    static CCRotateTo* create(float fDuration, float fDeltaAngle);
    static CCRotateTo* create(float fDuration, float fDeltaAngleX, float fDeltaAngleY);
    bool initWithDuration(float fDuration, float fDeltaAngle);
    bool initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    // Destination as given, start reduced to within a full turn, and the signed turn between them,
    // in degrees.
    float m_fDstAngleX = 0, m_fStartAngleX = 0, m_fDiffAngleX = 0;
    float m_fDstAngleY = 0, m_fStartAngleY = 0, m_fDiffAngleY = 0;
};

// Turns by a signed amount in degrees, which may exceed a full turn.
class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* create(float fDuration, float fDeltaAngle);
    static CCRotateBy* create(float fDuration, float fDeltaAngleX, float fDeltaAngleY);
    bool initWithDuration(float fDuration, float fDeltaAngle);
    bool initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY);
    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fAngleX = 0, m_fStartAngleX = 0;
    float m_fAngleY = 0, m_fStartAngleY = 0;
};

// Skews to absolute angles in degrees, each axis taking the shorter way.
class CCSkewTo : public CCActionInterval {
public:
    static CCSkewTo* create(float t, float sx, float sy);
    // Virtual, so the CCSkewBy override is chosen even through a CCSkewTo pointer, and the
    // arguments then count as changes.
    virtual bool initWithDuration(float t, float sx, float sy);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    // The changes requested from a CCSkewBy; CCSkewTo itself works with the start, end and delta
    // fields.
    float m_fSkewX = 0, m_fSkewY = 0;
    float m_fStartSkewX = 0, m_fStartSkewY = 0;
    float m_fEndSkewX = 0, m_fEndSkewY = 0;
    float m_fDeltaX = 0, m_fDeltaY = 0;
};

// Skews by the given amounts, without reducing the angles or looking for a shorter way.
class CCSkewBy : public CCSkewTo {
public:
    static CCSkewBy* create(float t, float deltaSkewX, float deltaSkewY);
    bool initWithDuration(float t, float sx, float sy) override;
    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;
    void startWithTarget(CCNode* pTarget) override;
};

NS_CC_END
