#pragma once
// One head of the head chooser, and the table cell of a column of three. A head knows its
// Headicon row, whether the player has unlocked it and whether it is the one marked.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"

class CGameUserHeadLayer;

// What decides whether a head is unlocked: the player's figures and the heads bought.
struct HeadUnlockState {
    int level = 0;
    int vipLevel = 0;
    int arenaRank = 0;
    int pvpRank = 0;
    cocos2d::CCArray* owned = nullptr;  // head numbers as strings
};

enum HeadType { kHeadByLevel = 1, kHeadByVip = 2, kHeadBought = 3, kHeadByArena = 4, kHeadByPvp = 5 };

bool isHeadUnlocked(int headId, int type, int info, const HeadUnlockState& state);
// The text a locked head shows under its portrait (a type 3 head shows its price instead), and
// the message of a press on it; both used as formats with "info".
const char* headLockedTextKey(int type);
const char* headLockedMessageKey(int type);

class CGameUserHeadList : public cocos2d::CCSprite, public cocos2d::CCTargetedTouchDelegate {
public:
    static constexpr int kTouchPriority = -102;

    static CGameUserHeadList* create(cocos2d::CCTexture2D* background, int touchPriority);
    // row: "headId", "type", "info" as strings.
    void build(cocos2d::CCArray* row, int selectedHeadId);
    void setLayer(CGameUserHeadLayer* layer) { m_layer = layer; }
    void setSelected(bool selected);

    int getHeadId() const { return m_headId; }
    int getType() const { return m_type; }
    int getInfo() const { return m_info; }
    bool isLocked() const { return m_locked; }
    bool isSelected() const { return m_selected; }
    cocos2d::CCLabelTTF* getLockedLabel() const { return m_lockedLabel; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    int m_headId = 0;
    int m_type = 0;
    int m_info = 0;
    bool m_locked = false;
    bool m_selected = false;
    int m_touchPriority = kTouchPriority;
    CGameUserHeadLayer* m_layer = nullptr;  // not retained: the chooser owns the table
    cocos2d::CCSprite* m_frame = nullptr;
    cocos2d::CCLabelTTF* m_lockedLabel = nullptr;
    cocos2d::CCPoint m_touchStart;
};

class CGameUserHeadListCell : public cocos2d::extension::CCTableViewCell {
public:
    static constexpr float kColumnWidth = 180;

    static CGameUserHeadListCell* create();
    // Column c of the rows: rows 3c to 3c + 2 that exist.
    void fill(cocos2d::CCTexture2D* background, cocos2d::CCArray* rows, unsigned column, int selectedHeadId,
              CGameUserHeadLayer* layer);
    std::vector<CGameUserHeadList*> getHeads();
};
