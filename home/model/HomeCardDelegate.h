#pragma once
// The one interface of every collectible object: its item type (the reward codes), its ids, its
// rarity, price and binding, and the texts and picture the item widgets show.
#include <string>

#include "cocos2d.h"

class HomeCardDelegate : public cocos2d::CCObject {
public:
    virtual int getItemType() const { return m_itemType; }
    virtual int getCardId() const { return m_cardId; }
    virtual int getStaticId() const { return m_staticId; }
    virtual int getCount() const { return m_count; }
    virtual void setCount(int count) { m_count = count; }
    bool isNew() const { return m_new; }
    void setNew(bool isNew) { m_new = isNew; }

    virtual int getRarity() const { return m_rarity; }
    virtual void setRarity(int rarity) { m_rarity = rarity; }
    // The price the depot pays for one item.
    virtual float getSellPrice() { return m_sellPrice; }
    // 1 is bound: the item cannot be traded.
    virtual int getTradeType() const { return m_tradeType; }
    void setTradeType(int tradeType) { m_tradeType = tradeType; }
    virtual std::string getIconPath(bool big) const {
        (void)big;
        return {};
    }
    virtual std::string getName() const { return {}; }
    virtual std::string getDetail() const { return {}; }

    // Its place in a formation: row 1 or 2 and column 1 to 5 (0 outside).
    int getRow() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int getColumn() const { return m_column; }
    void setColumn(int column) { m_column = column; }
    // A recipe: all its ingredients are held; every other item stays usable.
    bool isUsable() const { return m_usable; }
    void setUsable(bool usable) { m_usable = usable; }
    // A recipe: the profession experience is below its unlock value.
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

protected:
    int m_cardId = 0;
    int m_staticId = 0;
    int m_rarity = 0;
    int m_count = 1;
    int m_row = 0;
    int m_column = 0;
    float m_sellPrice = 0;
    int m_itemType = 0;
    int m_tradeType = 0;
    bool m_new = false;
    bool m_usable = true;
    bool m_locked = false;
};

// An item that runs as a job on a machine clock: recipes and training jobs. Times are whole
// seconds since the epoch of the game's clock.
class ProgressDelegate : public HomeCardDelegate {
public:
    static long now();

    virtual void startTimer() = 0;
    // Counts the seconds since the start time off the remaining time and restarts at now.
    virtual void updateTimer() = 0;
    virtual int getCoinCost() const = 0;
    virtual void setCoinCost(int coins) = 0;
    virtual float getTimeCost() const = 0;
    virtual int getDustCost() const = 0;
    virtual void setDustCost(int dust) = 0;
    virtual int getStartTime() const = 0;
    // The remaining seconds now, not below 0, without touching the clock.
    virtual float getRemainingTime() const = 0;
    virtual void setRemainingTime(float seconds) = 0;
    virtual std::string getStripIcon() const = 0;
    virtual bool getStateFlag() const = 0;
    virtual void setStateFlag(bool finished) = 0;

protected:
    // The clock both jobs share: a remaining time counted down from a start time.
    static float remainingNow(float remaining, int start);
    // Counts the seconds since start off remaining and restarts the clock at now.
    static void advance(float& remaining, int& start);
};

// An item of a type the collection keeps as a plain record (equipment and weapons until they
// are read from their rows): its type, card id and static id.
class HomeItem : public HomeCardDelegate {
public:
    static HomeItem* create(int type, int cardId, int staticId, int count);
};
