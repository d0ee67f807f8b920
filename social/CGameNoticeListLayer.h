#pragma once
// The notice list box: notices of the form {"noticeInfo": [...], "totalCount": ...}, modal at its
// touch priority; closing it tells its owner and removes it.
#include "cocos2d.h"

class CGameNoticeListLayer : public cocos2d::CCLayer {
public:
    static CGameNoticeListLayer* create(cocos2d::CCDictionary* notices, int touchPriority,
                                        cocos2d::CCObject* closeTarget, cocos2d::SEL_CallFunc closeSelector);
    ~CGameNoticeListLayer() override;
    bool initWithNotices(cocos2d::CCDictionary* notices, int touchPriority, cocos2d::CCObject* closeTarget,
                         cocos2d::SEL_CallFunc closeSelector);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // Calls the owner once and leaves the scene.
    void close();

    cocos2d::CCDictionary* getNotices() const { return m_notices; }
    cocos2d::CCArray* getNoticeInfo() const;
    int getTouchPriority() override { return m_priority; }

private:
    cocos2d::CCDictionary* m_notices = nullptr;  // held
    int m_priority = 0;
    cocos2d::CCObject* m_closeTarget = nullptr;
    cocos2d::SEL_CallFunc m_closeSelector = nullptr;
};
