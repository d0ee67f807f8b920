#pragma once
// The corps search's result: the corps found, its numbers and its leader, and an application to
// it (corps/invite). It closes after the application's reply, whatever the reply said.
#include "social/CGameCorpsWindowLayer.h"

class CGameSearchCorpsInfoLayer : public CGameCorpsWindowLayer {
public:
    static CGameSearchCorpsInfoLayer* create(cocos2d::CCDictionary* corps, const cocos2d::CCSize& size,
                                             int touchPriority);
    ~CGameSearchCorpsInfoLayer() override;
    bool initWithSize(const cocos2d::CCSize& size);

    void onApplyButton(cocos2d::CCObject* sender);
    void onApplyResponse(cocos2d::CCObject* reply);

    cocos2d::CCDictionary* getCorps() const { return m_corps; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_nameLabel; }
    cocos2d::CCLabelTTF* getCountLabel() const { return m_countLabel; }
    cocos2d::CCLabelTTF* getLeaderLabel() const { return m_leaderLabel; }

private:
    CGameSearchCorpsInfoLayer() = default;

    cocos2d::CCDictionary* m_corps = nullptr;  // retained
    cocos2d::CCLabelTTF* m_nameLabel = nullptr;
    cocos2d::CCLabelTTF* m_countLabel = nullptr;
    cocos2d::CCLabelTTF* m_leaderLabel = nullptr;
};
