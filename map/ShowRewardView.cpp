/*
 * Shows a set of rows that slide in one by one inside a scroll view. reloadData must come before
 * playIn: it fetches the cells from the data source and keeps them in m_allCells. playIn then
 * gives each cell a delayed slide that ends in onCellArrived, which lifts the rows to make room
 * and moves the cell into the shown list. The last arrival calls the owner back.
 */
#include "map/ShowRewardView.h"

#include <algorithm>

using namespace cocos2d;
using namespace cocos2d::extension;

ShowRewardView* ShowRewardView::create(CCTableViewDataSource* dataSource, const CCSize& viewSize) {
    auto* view = new ShowRewardView();
    if (!view->initWithSource(dataSource, viewSize)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ShowRewardView::initWithSource(CCTableViewDataSource* dataSource, const CCSize& viewSize) {
    if (!dataSource || !initWithViewSize(viewSize)) return false;
    m_dataSource = dataSource;
    setDirection(kCCScrollViewDirectionVertical);
    m_allCells = CCArray::create();
    m_allCells->retain();
    m_shownCells = CCArray::create();
    m_shownCells->retain();
    return true;
}

ShowRewardView::~ShowRewardView() {
    // Also reached when initWithSource fails, with both arrays still null, so the releases must
    // accept null.
    CC_SAFE_RELEASE(m_allCells);
    CC_SAFE_RELEASE(m_shownCells);
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

// Swallows what it takes, so that the map under the box never scrolls with the list.
void ShowRewardView::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void ShowRewardView::reloadData() {
    CCNode* container = getContainer();
    // The data source is called with a null table, since this view is not a CCTableView; its
    // methods must work without one.
    const unsigned count = m_dataSource->numberOfCellsInTableView(nullptr);
    CCSize size = container->getContentSize();
    for (unsigned i = 0; i < count; ++i) {
        CCTableViewCell* cell = m_dataSource->tableCellAtIndex(nullptr, i);
        if (!cell) continue;
        cell->setContentSize(m_dataSource->tableCellSizeForIndex(nullptr, i));
        container->addChild(cell);
        size.width += cell->getContentSize().width;
        size.height += cell->getContentSize().height;
        m_allCells->addObject(cell);
    }
    const CCSize view = getViewSize();
    setContentSize(CCSize(std::max(size.width, view.width), std::max(size.height, view.height)));
    setContentOffset(CCPointZero, false);
}

// An empty list starts no action, so the callback does not run then.
void ShowRewardView::playIn(CCObject* target, SEL_CallFuncN selector) {
    m_doneTarget = target;
    m_doneSelector = selector;
    // onCellArrived reads the arriving row's index from this list's count, so each run has to
    // start with it empty.
    m_shownCells->removeAllObjects();
    const float width = getViewSize().width;
    for (unsigned i = 0; i < m_allCells->count(); ++i) {
        auto* cell = static_cast<CCNode*>(m_allCells->objectAtIndex(i));
        cell->setPosition(ccp(width + cell->getContentSize().width, kRowY));
        // Row i starts at 1.5 * i seconds and lands one second later: 1.0, 2.5, 4.0. A lift of 0.5
        // seconds is over just as the next row starts, and the rows land in index order.
        cell->runAction(CCSequence::create(CCDelayTime::create(kSlideDelay * float(i)),
                                           CCMoveTo::create(kSlideTime, ccp(0, kRowY)),
                                           CCCallFuncN::create(this, callfuncN_selector(ShowRewardView::onCellArrived)),
                                           nullptr));
    }
}

void ShowRewardView::onCellArrived(CCNode* cell) {
    const unsigned n = m_allCells->count(), shown = m_shownCells->count();
    const float height = cell->getContentSize().height;
    // With three rows the first two arrivals lift by the height of the row that follows, and the
    // third stays at the bottom. A single row is lifted by its own height, but only up to a height
    // of 250.
    if (shown + 1 < n || (n == 1 && height <= 250)) {
        // Room for the next row below: the arriving one and those shown move up by its height.
        const float lift = n >= 2 ? static_cast<CCNode*>(m_allCells->objectAtIndex(shown + 1))->getContentSize().height
                                  : height;
        cell->runAction(CCMoveBy::create(kLiftTime, ccp(0, lift)));
        for (unsigned i = 0; i < shown; ++i)
            static_cast<CCNode*>(m_shownCells->objectAtIndex(i))->runAction(CCMoveBy::create(kLiftTime, ccp(0, lift)));
    }
    m_shownCells->addObject(cell);
    if (n >= 2 && shown + 1 < n) return;
    if (m_doneTarget && m_doneSelector) (m_doneTarget->*m_doneSelector)(this);
}
