/*
 * Draws a ratio as a row of bar segments in one sprite batch, with a label above it. A caller
 * turns raw hp into a ratio with fraction and hands it to setPercent, which throws the old
 * segments away and builds the row again. The low-hp text and its threshold are read only there,
 * so a change to them shows at the next setPercent.
 */
#include "map/HPProgressNode.h"

#include <cmath>

#include "gamedata/text/TranslationDirector.h"

USING_NS_CC;

bool HPProgressNode::init() {
    if (!CCNode::init()) return false;
    setAnchorPoint(ccp(0.5f, 0.5f));
    // A missing background picture is tolerated, but without the batch or the label init fails,
    // since setPercent uses both unchecked.
    if (CCSprite* background = CCSprite::create("Map/LayerItemUI/m_dinfo_hp_bg.png")) addChild(background);
    m_batch = CCSpriteBatchNode::create("Map/LayerItemUI/m_w_boss_hp.png", kSegments);
    if (!m_batch) return false;
    m_batch->setAnchorPoint(ccp(0.5f, 0.5f));
    addChild(m_batch);
    m_label = CCLabelTTF::create("", TranslationDirector::getText("number.font"), 25);
    if (!m_label) return false;
    m_label->setAnchorPoint(ccp(0.5f, 0.5f));
    addChild(m_label, 2);
    return true;
}

void HPProgressNode::setLowHpText(const char* text, float threshold) {
    if (text) {
        m_lowHpText = text;
        m_hasLowHpText = true;
    }
    if (threshold > 0 && threshold < 1) m_threshold = threshold;
}

float HPProgressNode::fraction(double part, double whole) {
    // Written as a negated comparison so that a NaN whole ends here as well. For example, 30 of
    // 120 gives 0.25 and 150 of 100 gives 1.
    if (!(whole > 0)) return 0;
    const double f = part / whole;
    if (!(f > 0)) return 0;  // NaN too
    return f < 1 ? float(f) : 1.0f;
}

void HPProgressNode::setPercent(float ratio) {
    // A server's hp far above its maximum would otherwise build a segment per tenth and convert
    // a float beyond the int range.
    if (!(ratio > 0))
        ratio = 0;
    else if (ratio > 1)
        ratio = 1;
    m_batch->removeAllChildrenWithCleanup(true);
    // The threshold starts at 0 and the ratio is never below 0, so the text needs both a given
    // string and an accepted threshold.
    if (ratio < m_threshold && m_hasLowHpText)
        m_label->setString(m_lowHpText.c_str());
    else
        m_label->setString(CCString::createWithFormat("%d%%", int(ratio * 100))->getCString());
    CCTexture2D* texture = m_batch->getTexture();
    float width = texture ? texture->getContentSize().width : 0;
    // A ratio of 0.375 gives n = 3.75: three full segments, a fourth scaled to 0.75 of its width,
    // and the label "37%", because the conversion to int cuts off the rest. At ratio 1 there are
    // ten full segments and no partial one.
    float n = ratio * 10;
    int whole = int(n);
    for (int i = 0; i < whole; ++i) {
        CCSprite* segment = CCSprite::createWithTexture(texture);
        segment->setPosition(ccp((width + kSegmentGap) * i + kFirstSegmentX, 0));
        m_batch->addChild(segment, 1);
    }
    float fraction = n - whole;
    if (fraction > 0) {
        CCSprite* segment = CCSprite::createWithTexture(texture);
        segment->setPosition(ccp((width + kSegmentGap) * whole + kFirstSegmentX, 0));
        segment->setScaleX(fraction);
        m_batch->addChild(segment, 1);
    }
}
