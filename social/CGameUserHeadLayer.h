#pragma once
// The portrait chooser: the player's portrait list (the "data" of the "getUserHeadList" reply);
// a choice is handed to its owner, the account screen.
#include "cocos2d.h"

// Who hears of the choice: the account screen, above the social screens.
class CGameUserHeadOwner {
public:
    virtual ~CGameUserHeadOwner() = default;
    virtual void onHeadSelected(int headId) = 0;
};

class CGameUserHeadLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGameUserHeadLayer);
    ~CGameUserHeadLayer() override;

    void setHeadList(cocos2d::CCObject* list);
    cocos2d::CCObject* getHeadList() const { return m_list; }
    void setOwner(CGameUserHeadOwner* owner) { m_owner = owner; }
    CGameUserHeadOwner* getOwner() const { return m_owner; }
    // The player picked headId: the owner hears of it.
    void chooseHead(int headId);

private:
    cocos2d::CCObject* m_list = nullptr;       // held
    CGameUserHeadOwner* m_owner = nullptr;     // not owned
};
