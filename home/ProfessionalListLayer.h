#pragma once
// The choice of a crafting profession: the three professions side by side in a horizontal table.
// A tap selects one (the row's profession type: 5 gem, 6 rune, 7 potion) and enables the confirm
// button of the box the map hub lays beside the list; the hub reads the choice on confirm.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "ui/TableViewDelegateBase.h"

class CGameMsgboxLayer;
class NewTableView;

// One row of the list: its picture and its localised title and description.
class ProfessionalItem : public cocos2d::CCObject {
public:
    ProfessionalItem(const char* picture, const char* titleKey, const char* descriptionKey);
    const char* picture;
    std::string title;
    std::string description;
};

class ProfessionalListLayer : public cocos2d::CCLayer,
                              public TableViewDelegateBase {
public:
    static constexpr int kProfessionCount = 3;
    static constexpr int kFirstProfessionType = 5;
    // The tick of the selected row's button, in its cell.
    static constexpr int kTickTag = 10;
    static const cocos2d::CCSize kCellSize;

    static ProfessionalListLayer* create();
    ~ProfessionalListLayer() override;
    bool init() override;

    // The box whose confirm button a tap enables (not retained: the box lives beside the list).
    void setMsgbox(CGameMsgboxLayer* box) { m_box = box; }
    // 0 until a row is tapped, then the row's profession type.
    int getSelectedType() const { return m_selectedType; }
    // What a tap on a row does.
    void selectRow(int row);

    NewTableView* getTable() const { return m_table; }
    cocos2d::CCArray* getRows() const { return m_rows; }

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;

private:
    CGameMsgboxLayer* m_box = nullptr;
    int m_selectedType = 0;
    NewTableView* m_table = nullptr;
    cocos2d::CCArray* m_rows = nullptr;  // retained
};
