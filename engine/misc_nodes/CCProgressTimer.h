#pragma once
#include <vector>

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

class CCSprite;

typedef enum {
    kCCProgressTimerTypeRadial,  // a sweep clockwise from 12 o'clock around the midpoint
    kCCProgressTimerTypeBar,     // a bar growing from the midpoint by the change rate
} CCProgressTimerType;

// Shows part of a sprite by a percentage, as a radial sweep or a bar.
class CCProgressTimer : public CCNodeRGBA {
public:
    ~CCProgressTimer() override;
    static CCProgressTimer* create(CCSprite* sp);
    bool initWithSprite(CCSprite* sp);

    CCProgressTimerType getType() const { return m_eType; }
    void setType(CCProgressTimerType type);
    float getPercentage() const { return m_fPercentage; }
    // Clamped to 0..100.
    void setPercentage(float fPercentage);
    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* pSprite);
    bool isReverseDirection() const { return m_bReverseDirection; }
    void setReverseDirection(bool reverse) { m_bReverseDirection = reverse; }
    void setReverseProgress(bool reverse) { m_bReverseDirection = reverse; }
    // Radial: the centre of the sweep. Bar: where the bar grows from. Clamped to 0..1.
    const CCPoint& getMidpoint() const { return m_tMidpoint; }
    void setMidpoint(const CCPoint& point);
    // Bar only: how much the bar grows along x and y (0 fixed full, 1 grows with the percentage).
    const CCPoint& getBarChangeRate() const { return m_tBarChangeRate; }
    void setBarChangeRate(const CCPoint& rate) { m_tBarChangeRate = rate; }

    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override;
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

    // The shown part of the sprite as polygons in normalised sprite coordinates (0..1, y up):
    // a fan from the midpoint for radial, one rectangle (two strips reversed) for a bar.
    std::vector<std::vector<CCPoint>> shownPolygons() const;

    void draw() override;

private:
    std::vector<CCPoint> radialFan() const;

    CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0;
    CCSprite* m_pSprite = nullptr;
    bool m_bReverseDirection = false;
    CCPoint m_tMidpoint = CCPoint(0.5f, 0.5f);
    CCPoint m_tBarChangeRate = CCPoint(1, 1);
};

NS_CC_END
