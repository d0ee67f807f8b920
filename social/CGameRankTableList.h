/*
 * Declares a rank table and the cell it reuses for its rows. The list is both the layer on screen
 * and the data source of its inner table, so it has to outlive any question the table asks. Both
 * classes are made through their static create, which returns an autoreleased object, or null when
 * initialisation fails.
 */
#pragma once
// One leader board's rows: position, level, name (the player's own in gold) and score.
#include "cocos-ext.h"
#include "cocos2d.h"

class CGameChannelRoomTableView;
class CGameStrokeLabel;

class CGameRankTableListCell : public cocos2d::extension::CCTableViewCell {
public:
    static CGameRankTableListCell* create(cocos2d::CCTexture2D* background, const cocos2d::CCSize& size);
    // May be called any number of times on one cell; index counts from zero and gives both the
    // printed position and the top line.
    void setRow(cocos2d::CCDictionary* row, unsigned index);

    cocos2d::CCLabelTTF* getNameLabel() const { return m_name; }
    cocos2d::CCLabelTTF* getScoreLabel() const { return m_score; }
    cocos2d::CCLabelTTF* getLevelLabel() const { return m_level; }
    CGameStrokeLabel* getPositionLabel() const { return m_position; }

private:
    bool initCell(cocos2d::CCTexture2D* background, const cocos2d::CCSize& size);

    cocos2d::CCSize m_size;
    cocos2d::CCSprite* m_background = nullptr;
    // Shown on the row at index 0 alone.
    cocos2d::CCSprite* m_topLine = nullptr;
    CGameStrokeLabel* m_position = nullptr;
    cocos2d::CCLabelTTF* m_level = nullptr;
    cocos2d::CCLabelTTF* m_name = nullptr;
    cocos2d::CCLabelTTF* m_score = nullptr;
};

class CGameRankTableList : public cocos2d::CCLayer, public cocos2d::extension::CCTableViewDataSource {
public:
    // Lower numbers receive touches first, so the rows at -122 come before the ranking screen's
    // buttons at -121 and the screen itself at -120.
    static constexpr int kTouchPriority = -122;
    // Fixed for all rows: ten of them make a content 750 high.
    static constexpr float kRowHeight = 75;

    static CGameRankTableList* create(const cocos2d::CCSize& size, cocos2d::CCArray* rows);
    ~CGameRankTableList() override;

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    CGameChannelRoomTableView* getTable() const { return m_table; }
    cocos2d::CCArray* getRows() const { return m_rows; }

private:
    bool initList(const cocos2d::CCSize& size, cocos2d::CCArray* rows);

    cocos2d::CCArray* m_rows = nullptr;  // retained
    cocos2d::CCSize m_size;
    cocos2d::CCTexture2D* m_rowBackground = nullptr;  // retained
    // A child of the list, which keeps it alive; this pointer holds no reference of its own.
    CGameChannelRoomTableView* m_table = nullptr;
};
