/*
 * Plays queued notices one at a time from the frame update: the front entry gets its node once,
 * counts down, and is popped to let the next one start. Nodes live apart from the queue and remove
 * themselves when their actions finish.
 */
#include "ui/CGameFloatNoticeLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameBoxBackground.h"

USING_NS_CC;

bool CGameFloatNoticeLayer::init() {
    if (!CCLayer::init()) return false;
    scheduleUpdate();
    return true;
}

void CGameFloatNoticeLayer::pushNotice(const char* text, int mode) {
    std::string t = text ? text : "";
    // The notice now on screen is still queued, so its text is refused too until its time is up.
    if (mode != -1)
        for (const Notice& n : m_queue)
            if (n.text == t) return;
    m_queue.push_back(Notice{t, mode, false, 2.0f});
}

void CGameFloatNoticeLayer::update(float dt) {
    if (m_queue.empty()) return;
    Notice& first = m_queue.front();
    // The frame that shows a notice does not count against its 2 s.
    if (!first.shown) {
        first.shown = true;
        showNotice(first.text);
        return;
    }
    first.remaining -= dt;
    if (first.remaining <= 0) m_queue.pop_front();
}

void CGameFloatNoticeLayer::showNotice(const std::string& text) {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCSprite* bottom = CGameBoxBackground::createPiece(CGameBoxBackground::kBottom);
    CCSprite* middle = CGameBoxBackground::createPiece(CGameBoxBackground::kMiddle);
    // Without the art nothing appears, but the entry still uses up its time.
    if (!bottom || !middle) return;
    CCNode* notice = CCNode::create();
    // The bottom piece hangs below the origin and the stretched middle rises above it, so they
    // meet without a gap.
    bottom->setAnchorPoint(ccp(0.5f, 1));
    middle->setAnchorPoint(ccp(0.5f, 0));
    middle->setScaleY(15);
    notice->addChild(bottom);
    notice->addChild(middle);
    notice->addChild(CCLabelTTF::create(text.c_str(), TranslationDirector::getText("text.font"), 30), 10);
    notice->setContentSize(bottom->getContentSize());
    // Starts just above the screen, slides in, waits, slides out.
    notice->setPosition(ccp(win.width / 2, win.height + bottom->getContentSize().height));
    // The actions take 2.1 s against the entry's 2 s, so the next notice can enter while this one
    // leaves.
    notice->runAction(CCSequence::create(CCMoveBy::create(0.3f, ccp(0, -90)), CCDelayTime::create(1.5f),
                                         CCMoveBy::create(0.3f, ccp(0, 90)), CCRemoveSelf::create(),
                                         nullptr));
    addChild(notice, 0, kTagNotice);
}
