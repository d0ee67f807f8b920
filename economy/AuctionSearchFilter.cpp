/*
 * Lets the player pick an item type and a sort order by dragging one of two reels side by side. A
 * touch picks the reel under it, moves scroll that reel, and lifting the finger snaps it and
 * stores the index; the setters store an index and turn the reel to match. The getters translate
 * the stored indexes to the codes a search sends, so a reel still being dragged reads as its last
 * settled choice.
 */
#include "economy/AuctionSearchFilter.h"

#include <vector>

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/ScrollingObjectView.h"

USING_NS_CC;

namespace {
// Each reel shows three entries of its half of the panel.
const CCSize kPanel(560, 180);
const CCSize kEntry(270, 60);
const CCSize kReel(270, 180);

ScrollingObjectView* reel(const char* keyFormat, const std::vector<int>& numbers, const CCPoint& at) {
    ScrollingObjectView* r = ScrollingObjectView::create(ScrollingObjectView::kVertical, kEntry, kReel);
    if (!r) return nullptr;
    const char* font = TranslationDirector::getText("text.font");
    for (int n : numbers) {
        const std::string key = checkedFormat(keyFormat, "", {n});
        r->addCenteredObject(CCLabelTTF::create(TranslationDirector::getText(key.c_str()), font, 28));
    }
    r->setPosition(at);
    return r;
}
}  // namespace

int AuctionSearchFilter::itemTypeOfIndex(int index) {
    // setItemType is the inverse and must change together with this table: index 1 gives 24, and
    // 24 gives index 1. An index outside 0 to 4, such as the initial 5, reads as 0, the same as
    // the last entry.
    static const int codes[kItemTypes] = {15, 24, 2, 4, 0};
    return index >= 0 && index < kItemTypes ? codes[index] : 0;
}

AuctionSearchFilter* AuctionSearchFilter::create(int touchPriority) {
    auto* filter = new AuctionSearchFilter();
    filter->m_touchPriority = touchPriority;
    if (!filter->init()) {
        delete filter;
        return nullptr;
    }
    filter->autorelease();
    return filter;
}

bool AuctionSearchFilter::init() {
    if (!CCLayer::init()) return false;
    // CCLayer ignores its anchor by default; with that off, setPosition places the panel's centre.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 0.5f));
    setContentSize(kPanel);
    // The item-type labels are numbered 1, 3, 5, 6 and 7.
    m_typeReel = reel("trade.auction.search.itemType%d", {1, 3, 5, 6, 7}, CCPointZero);
    m_sortReel = reel("trade.auction.search.sortType%d", {1, 2, 3, 4, 5, 6}, ccp(kPanel.width / 2, 0));
    if (!m_typeReel || !m_sortReel) return false;
    addChild(m_typeReel);
    addChild(m_sortReel);
    return true;
}

void AuctionSearchFilter::setItemType(int code) {
    switch (code) {
        case 24:
            m_itemTypeIndex = 1;
            break;
        case 2:
            m_itemTypeIndex = 2;
            break;
        case 4:
            m_itemTypeIndex = 3;
            break;
        case 0:
            m_itemTypeIndex = 4;
            break;
        default:
            // Code 15 lands here, and so does a code not in the table, which then reads back as
            // 15.
            m_itemTypeIndex = 0;
            break;
    }
    m_typeReel->selectIndex(m_itemTypeIndex);
}

void AuctionSearchFilter::setSortKind(int kind) {
    // Kind 7 selects past the last label, as the screens have always done.
    m_sortIndex = kind >= 1 && kind <= 7 ? kind - 1 : 0;
    m_sortReel->selectIndex(m_sortIndex);
}

void AuctionSearchFilter::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void AuctionSearchFilter::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool AuctionSearchFilter::ccTouchBegan(CCTouch* touch, CCEvent*) {
    CCPoint p = convertTouchToNodeSpace(touch);
    if (p.x < 0 || p.y < 0 || p.x > kPanel.width || p.y > kPanel.height) return false;
    // The panel is split at x 280: a touch at 279 drags the type reel, one at 280 the sort reel.
    m_active = p.x < kPanel.width / 2 ? m_typeReel : m_sortReel;
    return true;
}

void AuctionSearchFilter::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!m_active) return;
    CCPoint d = touch->getDelta();
    m_active->scrollBy(ccp(d.x, -d.y));
}

void AuctionSearchFilter::ccTouchEnded(CCTouch*, CCEvent*) {
    if (!m_active) return;
    int index = m_active->snapToCentre();
    // A negative index leaves the earlier choice in place.
    if (index >= 0) (m_active == m_typeReel ? m_itemTypeIndex : m_sortIndex) = index;
    m_active = nullptr;
}
