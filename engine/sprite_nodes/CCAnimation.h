#pragma once
#include "cocoa/CCArray.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

// One frame of an animation: it shows for delayUnits x the animation's delayPerUnit; the user
// info travels with it for the game's own use.
class CCAnimationFrame : public CCObject {
public:
    ~CCAnimationFrame() override;
    static CCAnimationFrame* create(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);
    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);

    CCSpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
    void setSpriteFrame(CCSpriteFrame* frame);
    float getDelayUnits() const { return m_fDelayUnits; }
    void setDelayUnits(float units) { m_fDelayUnits = units; }
    CCDictionary* getUserInfo() const { return m_pUserInfo; }
    void setUserInfo(CCDictionary* userInfo);

    CCObject* copyWithZone(CCZone* pZone) override;

private:
    CCSpriteFrame* m_pSpriteFrame = nullptr;
    float m_fDelayUnits = 0;
    CCDictionary* m_pUserInfo = nullptr;
};

// A sequence of frames played by CCAnimate: duration = total delay units x delayPerUnit, for
// `loops` rounds, optionally showing the sprite's original frame again at the end.
class CCAnimation : public CCObject {
public:
    ~CCAnimation() override;
    static CCAnimation* create();
    // Sprite frames, each one unit long.
    static CCAnimation* createWithSpriteFrames(CCArray* arrayOfSpriteFrames, float delay = 0.0f);
    // CCAnimationFrame objects.
    static CCAnimation* create(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops = 1);

    bool init();
    bool initWithSpriteFrames(CCArray* pFrames, float delay = 0.0f);
    bool initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops);

    void addSpriteFrame(CCSpriteFrame* pFrame);
    void addSpriteFrameWithFileName(const char* pszFileName);
    void addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect);

    float getTotalDelayUnits() const { return m_fTotalDelayUnits; }
    float getDelayPerUnit() const { return m_fDelayPerUnit; }
    void setDelayPerUnit(float d) { m_fDelayPerUnit = d; }
    // One round; CCAnimate multiplies by the loops.
    float getDuration() const { return m_fTotalDelayUnits * m_fDelayPerUnit; }
    CCArray* getFrames() const { return m_pFrames; }
    void setFrames(CCArray* frames);
    bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    unsigned int getLoops() const { return m_uLoops; }
    void setLoops(unsigned int loops) { m_uLoops = loops; }

    CCObject* copyWithZone(CCZone* pZone) override;

private:
    float m_fTotalDelayUnits = 0;
    float m_fDelayPerUnit = 0;
    CCArray* m_pFrames = nullptr;
    bool m_bRestoreOriginalFrame = false;
    unsigned int m_uLoops = 1;
};

NS_CC_END
