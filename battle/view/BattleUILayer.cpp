/*
 * Keeps a column of text lines for boss status, built when the layer enters the stage and taken
 * down when it leaves. Writers reach the lines through setLines or getLine, which do nothing or
 * return null while no lines exist.
 */
#include "battle/view/BattleUILayer.h"

#include <algorithm>

#include "gamedata/text/TranslationDirector.h"

using namespace cocos2d;

void BattleUILayer::onEnter() {
    CCLayer::onEnter();
    CC_SAFE_RELEASE_NULL(m_lines);
    m_lines = CCArray::createWithCapacity(kLineCount);
    m_lines->retain();
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    for (int i = 0; i < kLineCount; ++i) {
        CCLabelTTF* line =
            CCLabelTTF::create(i == 0 ? "<No Boss Info>" : "", TranslationDirector::getText("number.font"),
                               24, CCSizeMake(300, 50), kCCTextAlignmentRight);
        line->setAnchorPoint(ccp(1, 1));
        // The anchor is the top right corner and each line sits 25 lower, so the last, index 19,
        // hangs 475 below the first.
        line->setPosition(ccp(v.width - 10, v.height - 25.0f * i));
        line->setVisible(false);
        addChild(line, 100);
        m_lines->addObject(line);
    }
}

void BattleUILayer::onExit() {
    if (m_lines) {
        CCObject* o = nullptr;
        CCARRAY_FOREACH(m_lines, o) static_cast<CCNode*>(o)->removeFromParentAndCleanup(true);
        CC_SAFE_RELEASE_NULL(m_lines);
    }
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

CCLabelTTF* BattleUILayer::getLine(int i) const {
    if (!m_lines || i < 0 || i >= static_cast<int>(m_lines->count())) return nullptr;
    return static_cast<CCLabelTTF*>(m_lines->objectAtIndex(i));
}

// A null entry clears its line, lines past count keep their text, and visibility is not touched.
void BattleUILayer::setLines(const char** lines, int count) {
    if (!lines || count < 1) return;
    for (int i = 0; i < std::min(count, kLineCount); ++i)
        if (CCLabelTTF* line = getLine(i)) line->setString(lines[i] ? lines[i] : "");
}
