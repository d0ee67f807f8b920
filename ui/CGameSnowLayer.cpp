/*
 * Adds flakes on a timer until the three kinds are full, then lets actions alone keep them moving.
 * Each flake runs a move that ends in fallAgain(), which puts it back above the screen and starts
 * the next fall, so sprites are reused and the counts never go down.
 */
#include "ui/CGameSnowLayer.h"

#include "ui/CCShake.h"

USING_NS_CC;

const int CGameSnowLayer::kMaxFlakes[3] = {20, 4, 2};

void CGameSnowLayer::onEnter() {
    CCLayer::onEnter();
    scheduleUpdate();
}

void CGameSnowLayer::onExit() {
    unscheduleUpdate();
    CCLayer::onExit();
}

void CGameSnowLayer::update(float dt) {
    m_accumulator += dt;
    // A loop lets a slow frame catch up: a dt of 1.0 from zero adds three flakes and leaves about
    // 0.1.
    while (m_accumulator > 0.3f) {
        m_accumulator -= 0.3f;
        // 26 is the sum of kMaxFlakes, 20 + 4 + 2, and the 24 in addFlake() is its first two;
        // change them together.
        int free = 26 - (m_counts[0] + m_counts[1] + m_counts[2]);
        if (free <= 0) {
            unscheduleUpdate();
            return;
        }
        addFlake();
    }
}

void CGameSnowLayer::addFlake() {
    int free = 26 - (m_counts[0] + m_counts[1] + m_counts[2]);
    // With no flakes yet, e runs from 0 to 25: 0 to 19 give kind 1, 20 to 23 kind 2, 24 and 25
    // kind 3.
    int e = int(free * visualRandom());
    if (e >= free) e = free - 1;
    // Each kind in proportion to its free places.
    int kind = e < kMaxFlakes[0] - m_counts[0] ? 1 : e >= 24 - m_counts[0] - m_counts[1] ? 3 : 2;
    CCSprite* flake = CCSprite::create(CCString::createWithFormat("Map/m_snow%d.png", kind)->getCString());
    if (!flake) return;
    // Counted only once the sprite exists, so a failed load uses up no place.
    ++m_counts[kind - 1];
    if (kind != 1) {
        flake->runAction(
            CCRepeatForever::create(CCOrbitCamera::create(2 + 4 * visualRandom(), 1, 0, 0, 360, 45, 0)));
        flake->setScale(0.5f);
    }
    flake->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    flake->setPosition(ccp(win.width * visualRandom(), win.height + 50));
    float spin = visualRandom() < 0.5f ? 60 : -60;
    flake->runAction(CCRepeatForever::create(CCRotateBy::create(1 + 2 * visualRandom(), spin)));
    addChild(flake, 60, kind);
    fall(flake, 300);
}

void CGameSnowLayer::fall(CCNode* flake, float spread) {
    // The landing point lies within half the spread either side of the start: 150 for a first
    // fall, 50 for later ones.
    CCPoint target = ccp(flake->getPositionX() + spread * visualRandom() - spread / 2, -50);
    flake->runAction(CCSequence::create(
        CCMoveTo::create(5 + 6 * visualRandom(), target),
        CCCallFuncN::create(this, callfuncN_selector(CGameSnowLayer::fallAgain)), nullptr));
}

void CGameSnowLayer::fallAgain(CCNode* flake) {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    flake->setPosition(ccp(win.width * visualRandom(), win.height + 50));
    fall(flake, 100);
}
