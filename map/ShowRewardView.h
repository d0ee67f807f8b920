#pragma once
// The list of the mop-up results box: its rows, one per sweep, slide in from the right one after
// another and lift the rows already shown to make room, then tell their owner.
#include "cocos-ext.h"

class ShowRewardView : public cocos2d::extension::CCScrollView {
public:
    static constexpr float kSlideDelay = 1.5f;  // between the starts of two rows
    static constexpr float kSlideTime = 1.0f;
    static constexpr float kLiftTime = 0.5f;
    static constexpr float kRowY = 10;

    static ShowRewardView* create(cocos2d::extension::CCTableViewDataSource* dataSource,
                                  const cocos2d::CCSize& viewSize);
    ~ShowRewardView() override;

    // Takes every row from the data source into the list.
    void reloadData();
    // Slides the rows in; the callback runs with the view when the last has arrived.
    void playIn(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector);

    cocos2d::CCArray* getAllCells() const { return m_allCells; }
    cocos2d::CCArray* getShownCells() const { return m_shownCells; }

    void registerWithTouchDispatcher() override;

private:
    bool initWithSource(cocos2d::extension::CCTableViewDataSource* dataSource, const cocos2d::CCSize& viewSize);
    void onCellArrived(cocos2d::CCNode* cell);

    cocos2d::extension::CCTableViewDataSource* m_dataSource = nullptr;  // the box that owns the view
    cocos2d::CCArray* m_allCells = nullptr;    // retained
    cocos2d::CCArray* m_shownCells = nullptr;  // retained
    cocos2d::CCObject* m_doneTarget = nullptr;  // not retained: the box outlives its list
    cocos2d::SEL_CallFuncN m_doneSelector = nullptr;
};
