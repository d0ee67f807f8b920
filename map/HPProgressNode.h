#pragma once
// A boss's HP as a bar of up to ten segments with the percentage, or a low-HP text below a
// threshold.
#include <string>

#include "cocos2d.h"

class HPProgressNode : public cocos2d::CCNode {
public:
    static constexpr int kSegments = 10;
    static constexpr float kSegmentGap = 3;
    static constexpr float kFirstSegmentX = -187;

    CREATE_FUNC(HPProgressNode);
    bool init() override;
    // Keeps a given text; keeps the threshold only strictly between 0 and 1.
    void setLowHpText(const char* text, float threshold);
    // Shows the ratio clamped to 0..1 (not a number shows as 0).
    void setPercent(float ratio);
    // What part of the whole the part is, clamped to 0..1; not a number, or no whole, is 0.
    static float fraction(double part, double whole);

    cocos2d::CCLabelTTF* getLabel() const { return m_label; }
    cocos2d::CCSpriteBatchNode* getSegments() const { return m_batch; }

private:
    cocos2d::CCSpriteBatchNode* m_batch = nullptr;
    cocos2d::CCLabelTTF* m_label = nullptr;
    std::string m_lowHpText;
    bool m_hasLowHpText = false;
    float m_threshold = 0;
};
