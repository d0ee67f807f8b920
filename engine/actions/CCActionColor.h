/*
 * Each action is made by create and keeps its settings in members. Where a starting value matters,
 * startWithTarget stores it for update to work from, so the two must run in that order. The fades
 * in and out have fixed ends and store nothing, the To actions head for a given value, and
 * CCTintBy adds a signed change to the colour it finds.
 */
#pragma once
// Interval actions on how a node looks: opacity, tint and blinking. Opacity and tint act on
// nodes with colour (CCRGBAProtocol); on other nodes they do nothing.
#include "actions/CCActionInterval.h"
#include "cocoa/ccTypes.h"

NS_CC_BEGIN

class CCBlink : public CCActionInterval {
public:
    static CCBlink* create(float duration, unsigned int uBlinks);
    bool initWithDuration(float duration, unsigned int uBlinks);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
    void startWithTarget(CCNode* pTarget) override;
    // Restores the visibility the target had at the start.
    void stop() override;

protected:
    // Number of hide-and-show cycles spread evenly over the duration.
    unsigned int m_nTimes = 0;
    // Visibility at the start, kept because update overwrites the node's own flag.
    bool m_bOriginalState = true;
};

class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float d);
    void update(float time) override;
    CCActionInterval* reverse() override;
    CCObject* copyWithZone(CCZone* pZone) override;
};

// Runs from 255 to 0 and is the reverse of CCFadeIn, which runs the other way.
class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float d);
    void update(float time) override;
    CCActionInterval* reverse() override;
    CCObject* copyWithZone(CCZone* pZone) override;
};

class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    GLubyte m_toOpacity = 0;
    // Set from the node in startWithTarget and not carried over by a copy.
    GLubyte m_fromOpacity = 0;
};

class CCTintTo : public CCActionInterval {
public:
    static CCTintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);
    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    ccColor3B m_to = {0, 0, 0};
    ccColor3B m_from = {0, 0, 0};
};

class CCTintBy : public CCActionInterval {
public:
    static CCTintBy* create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);
    bool initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    // Signed, so a channel can also be lowered.
    GLshort m_deltaR = 0, m_deltaG = 0, m_deltaB = 0;
    GLshort m_fromR = 0, m_fromG = 0, m_fromB = 0;
};

NS_CC_END
