/*
 * Keeps each item both as a child of the scroll container and in m_items, whose order decides the
 * cells. Adding an item only enlarges the content; the owner then calls layoutItems, or
 * updatePageButtons, which does it too, to place the items. A one-finger drag is handled here,
 * while other touch movement goes to CCScrollView. A release can report a tap and can start
 * coasting, which update carries on frame by frame.
 */
#include "ui/CGameGridView.h"

#include <algorithm>
#include <cmath>

#include "gamedata/text/TranslationDirector.h"
#include "support/ccCreate.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameTouchInches.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
constexpr float kLayoutTime = 0.3f;
// A touch that ends this close to where it began is a tap.
constexpr float kTapDistance = 50;
// Pulls past the ends: a horizontal grid moves at 0.35 of the finger, a vertical one at half.
constexpr float kHorizontalPull = 0.35f;
// Coasting keeps 85% of its speed per frame and stops below 5 points per frame.
constexpr float kCoastKeep = 0.85f;
constexpr float kCoastStop = 5;
// Each page button takes 100 points at its end of the content.
constexpr float kPageButtonRoom = 100;
// One picture serves both ends; the next-page button shows it mirrored.
const char* const kPageButtonArt = "AuctionUI/au_page_btn.png";
}  // namespace

CGameGridView* CGameGridView::create(const CCSize& viewSize, const CCSize& cellSize, int perLine,
                                     int direction) {
    CGameGridView* grid = new CGameGridView();
    return ccAutoreleased(grid, grid->initWithCells(viewSize, cellSize, perLine, direction));
}

CGameGridView::CGameGridView() {
    // The grid owns this reference until its destructor. The array in turn retains the items.
    m_items = new CCArray();
}

CGameGridView::~CGameGridView() {
    CC_SAFE_RELEASE(m_items);
}

bool CGameGridView::initWithCells(const CCSize& viewSize, const CCSize& cellSize, int perLine,
                                  int direction) {
    if (!initWithViewSize(viewSize, CCNode::create())) return false;
    // Any direction other than 1 means horizontal.
    setDirection(direction == 1 ? kCCScrollViewDirectionVertical : kCCScrollViewDirectionHorizontal);
    // lines and layoutItems divide by this, so it must be at least 1.
    m_perLine = std::max(1, perLine);
    m_cellSize = cellSize;
    m_emptyLabel = CCLabelTTF::create("", TranslationDirector::getText("title.font"), viewSize.height / 10);
    m_emptyLabel->setPosition(ccp(viewSize.width / 2, viewSize.height / 2));
    m_emptyLabel->setVisible(false);
    // On the grid itself, not in the container: the notice does not scroll.
    CCLayer::addChild(m_emptyLabel, 0, -1);
    scheduleUpdate();
    return true;
}

int CGameGridView::lines() const {
    const int count = int(m_items->count());
    // A partly filled line counts as a whole one: 7 items at 3 per line make 3 lines.
    return count / m_perLine + (count % m_perLine ? 1 : 0);
}

void CGameGridView::addItem(CCNode* item) {
    if (!item) return;
    // With a zero anchor the item's position is its cell's lower left corner, which is what
    // layoutItems computes.
    item->setAnchorPoint(CCPointZero);
    m_emptyLabel->setVisible(false);
    getContainer()->addChild(item);
    m_items->addObject(item);
    // Counted after the item joined the array, so its own line is included.
    const float L = float(lines());
    const CCSize view = getViewSize();
    if (vertical()) {
        // The content is never smaller than the view: 3 lines of 80 in a view 400 high still give
        // 400.
        setContentSize(CCSizeMake(std::max(m_cellSize.width * m_perLine, view.width),
                                  std::max(m_cellSize.height * L, view.height)));
    } else {
        setContentSize(CCSizeMake(std::max(m_cellSize.width * L, view.width),
                                  std::max(m_cellSize.height * m_perLine, view.height)));
    }
}

void CGameGridView::layoutItems(bool animated) {
    const CCSize view = getViewSize();
    const int rows = vertical() ? lines() : m_perLine;
    // The origin is the grid's top edge, as y grows upwards: 3 rows of 80 start at 240, with row 0
    // at y 160 and row 2 at 0.
    CCPoint origin = ccp(0, rows * m_cellSize.height);
    // A vertical grid shorter than its view centres its first row.
    if (vertical() && rows * m_cellSize.height < view.height)
        origin = ccp(0, (view.height + m_cellSize.height) / 2);
    for (unsigned i = 0; i < m_items->count(); ++i) {
        CCNode* item = static_cast<CCNode*>(m_items->objectAtIndex(i));
        // With 3 per line, index 5 is column 2 of row 1 in a vertical grid, but column 1 of row 2
        // in a horizontal one.
        const int column = vertical() ? int(i) % m_perLine : int(i) / m_perLine;
        const int row = vertical() ? int(i) / m_perLine : int(i) % m_perLine;
        const CCPoint at = ccpAdd(origin, ccp(column * m_cellSize.width, -(row + 1) * m_cellSize.height));
        if (animated) {
            // A move left from an earlier layout would compete with the new one. This also stops
            // any other action on the item.
            item->stopAllActions();
            item->runAction(CCMoveTo::create(kLayoutTime, at));
        } else {
            item->setPosition(at);
        }
    }
    const float height = getContainer()->getContentSize().height;
    // Scrolls to the top of the content: a height of 720 in a view of 400 gives the offset -320. A
    // horizontal grid keeps its offset.
    if (vertical() && height > view.height) setContentOffset(ccp(0, view.height - height));
    // A new grid shows the notice only once it has been laid out empty.
    if (m_items->count() == 0) m_emptyLabel->setVisible(true);
}

void CGameGridView::removeItem(CCNode* item) {
    if (!item) return;
    // The array's reference keeps the item alive through this call. The next line may free it, so
    // the item is not touched after that.
    getContainer()->removeChild(item, true);
    m_items->removeObject(item);
    layoutItems(true);
}

void CGameGridView::removeAllItems() {
    CCObject* o;
    // Walks the items and not the container's children, because the page buttons live there too
    // and must stay.
    CCARRAY_FOREACH(m_items, o) {
        getContainer()->removeChild(static_cast<CCNode*>(o), true);
    }
    m_items->removeAllObjects();
    m_emptyLabel->setVisible(true);
}

void CGameGridView::setEmptyText(const char* text) {
    if (text) m_emptyLabel->setString(text);
}

CCNode* CGameGridView::itemAtPoint(const CCPoint& worldPoint) {
    // Container space takes the scroll offset into account.
    const CCPoint p = getContainer()->convertToNodeSpace(worldPoint);
    CCObject* o;
    CCARRAY_FOREACH(m_items, o) {
        CCNode* item = static_cast<CCNode*>(o);
        const CCPoint anchor = item->getAnchorPoint();
        const CCPoint corner = ccpSub(item->getPosition(),
                                      ccp(m_cellSize.width * anchor.x, 0.5f * m_cellSize.height * anchor.y));
        // The whole cell counts as the item, whatever the node's own size. Items are tested where
        // they are now, even in mid-move.
        if (CCRectMake(corner.x, corner.y, m_cellSize.width, m_cellSize.height).containsPoint(p)) return item;
    }
    return nullptr;
}

void CGameGridView::setTouchDelegate(CGameGridViewTouchDelegate* delegate) {
    // Null is ignored and the pointer is not retained, so a delegate must outlive the grid's use
    // of it.
    if (delegate) m_touchDelegate = delegate;
}

void CGameGridView::setPageCallbacks(CCObject* target, SEL_MenuHandler nextPage,
                                     SEL_MenuHandler previousPage) {
    // All three or nothing: an incomplete set leaves the earlier one in place. A page button takes
    // its callback when it is made, so set these before updatePageButtons first needs one.
    if (!target || !nextPage || !previousPage) return;
    m_pageTarget = target;
    m_nextSelector = nextPage;
    m_previousSelector = previousPage;
}

CGameNormalButton* CGameGridView::makePageButton(SEL_MenuHandler selector, bool flipped) {
    // One step ahead of the grid's own priority, or the scroll view would claim the touch first.
    // As a child of the container the button scrolls with the items.
    CGameNormalButton* button = CGameNormalButton::create(kPageButtonArt, nullptr, selector, m_pageTarget,
                                                          getTouchPriority() - 1, true);
    if (button && flipped && button->getNormalSprite()) button->getNormalSprite()->setFlipX(true);
    if (button) getContainer()->addChild(button);
    return button;
}

void CGameGridView::updatePageButtons() {
    // Puts the items back in their plain cells at once, so the shift below starts from there and
    // does not build up over calls. Call this after adding items, since addItem sizes the content
    // without room for buttons.
    layoutItems(false);
    const CCSize size = getContainer()->getContentSize();
    const float middle = getViewSize().height / 2;
    // Pages count from 0, so the first page has no previous one.
    if (m_currentPage > 0) {
        if (!m_previousButton) m_previousButton = makePageButton(m_previousSelector, false);
        setContentSize(CCSizeMake(size.width + kPageButtonRoom, size.height));
        if (m_previousButton) {
            m_previousButton->setPosition(ccp(50, middle));
            m_previousButton->setVisible(true);
        }
        // Moves the first column clear of the button centred at x 50.
        CCObject* o;
        CCARRAY_FOREACH(m_items, o) {
            CCNode* item = static_cast<CCNode*>(o);
            item->setPositionX(item->getPositionX() + kPageButtonRoom);
        }
    } else if (m_previousButton && m_previousButton->isVisible()) {
        m_previousButton->setVisible(false);
    }
    if (m_currentPage < m_pageCount - 1) {
        if (!m_nextButton) m_nextButton = makePageButton(m_nextSelector, true);
        // Read again because the previous-page branch may have widened the content: 900 becomes
        // 1000, then 1100 here, and the next button goes to 1035.
        const CCSize now = getContainer()->getContentSize();
        setContentSize(CCSizeMake(now.width + kPageButtonRoom, size.height));
        if (m_nextButton) {
            m_nextButton->setVisible(true);
            m_nextButton->setPosition(ccp(getContainer()->getContentSize().width - 65, middle));
        }
    } else if (m_nextButton && m_nextButton->isVisible()) {
        m_nextButton->setVisible(false);
    }
}

// --- Touches ---

void CGameGridView::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool CGameGridView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    const bool claimed = CCScrollView::ccTouchBegan(touch, event);
    if (claimed) m_touchStart = touch->getLocation();
    return claimed;
}

void CGameGridView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    // Recorded before any early return, so coasting starts from the finger's latest step.
    m_velocity = touch->getDelta();
    // A second finger, or a touch that is not dragging, is left to the base class.
    if (!m_pTouches->containsObject(touch) || m_pTouches->count() != 1 || !m_bDragging) {
        CCScrollView::ccTouchMoved(touch, event);
        return;
    }
    const CCPoint point = convertTouchToNodeSpace(touch);
    CCPoint move = ccpSub(point, m_tTouchPoint);
    const float distance = vertical() ? move.y : move.x;
    // m_tTouchPoint stays put here, so slow small moves add up until they pass the threshold.
    if (!m_bTouchMoved && std::fabs(pointsToInches(distance)) < kTouchMoveInch) return;
    // The first accepted move is dropped, or the content would jump by the threshold distance.
    if (!m_bTouchMoved) move = CCPointZero;
    m_tTouchPoint = point;
    m_bTouchMoved = true;
    // Outside the view nothing scrolls, but the point was already updated, so coming back causes
    // no jump.
    if (!getViewRect().containsPoint(convertToWorldSpace(point))) return;
    const CCPoint at = getContainer()->getPosition();
    const CCSize content = getContainer()->getContentSize();
    const CCSize view = getViewSize();
    if (vertical()) {
        move.x = 0;
        if (move.y > 0 || content.height < view.height - move.y) move.y /= 2;
    } else {
        move.y = 0;
        // View 400 and content 1000 allow x from -600 to 0; at x 20 a move of 10 becomes 3.5. The
        // position before the move decides.
        if (at.x > 0 || at.x < view.width - content.width) move.x *= kHorizontalPull;
    }
    // The base class's deceleration continues from this distance after the release.
    m_tScrollDistance = move;
    setContentOffset(ccpAdd(at, move));
}

void CGameGridView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    CCScrollView::ccTouchEnded(touch, event);
    const float x = getContainer()->getPositionX();
    // Coasting starts only strictly between the two ends; beyond them the base class's own
    // handling is left alone.
    if (!vertical() && x < 0 && x > getViewSize().width - getContainer()->getContentSize().width)
        m_coasting = true;
    // Measured from start to end only, so a short drag is still a tap, and one release can both
    // coast and tap.
    if (ccpDistance(touch->getLocation(), m_touchStart) < kTapDistance) {
        CCNode* item = itemAtPoint(touch->getLocation());
        if (item && m_touchDelegate) m_touchDelegate->gridItemTapped(item);
    }
}

void CGameGridView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    CCScrollView::ccTouchCancelled(touch, event);
}

// The grid's own inertia after a horizontal fling, on top of the engine's deceleration.
void CGameGridView::update(float) {
    if (!m_coasting) return;
    if (vertical()) {
        m_coasting = false;
        return;
    }
    // Applied per frame regardless of elapsed time: a speed of 20 drops to 4.6 on the ninth frame,
    // which still moves and then stops.
    m_velocity.x *= kCoastKeep;
    const CCPoint at = getContainer()->getPosition();
    const float x = at.x + m_velocity.x;
    if (x > getViewSize().width - getContainer()->getContentSize().width && x < 0) {
        // Keeps the base class's deceleration at the same speed as this one.
        m_tScrollDistance = ccp(m_velocity.x, 0);
        setContentOffset(ccp(x, at.y));
    } else {
        // A step that would reach or pass an end is not taken.
        m_coasting = false;
    }
    if (std::fabs(m_velocity.x) < kCoastStop) m_coasting = false;
}
