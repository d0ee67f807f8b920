#pragma once
// The one interface of every collectible object: its item type (the reward codes), its ids and
// the new mark that the collection screens show until the player has looked at it.
#include "cocos2d.h"

class HomeCardDelegate : public cocos2d::CCObject {
public:
    virtual int getItemType() const = 0;
    virtual int getCardId() const { return m_cardId; }
    virtual int getStaticId() const { return m_staticId; }
    virtual int getCount() const { return m_count; }
    virtual void setCount(int count) { m_count = count; }
    bool isNew() const { return m_new; }
    void setNew(bool isNew) { m_new = isNew; }

protected:
    int m_cardId = 0;
    int m_staticId = 0;
    int m_count = 1;
    bool m_new = false;
};

// An item of a type the collection keeps as a count (gems, potions, materials, equipment,
// weapons): its type, card id and static id.
class HomeItem : public HomeCardDelegate {
public:
    static HomeItem* create(int type, int cardId, int staticId, int count);
    int getItemType() const override { return m_type; }

private:
    int m_type = 0;
};
