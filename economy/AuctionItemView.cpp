/*
 * Draws one auction listing as a cell with picture, name, state text, countdown and a button, and
 * keeps it in step with the listing's phase. init registers the cell as the listing's status
 * listener and draws the first state through buildState; later changes arrive in onStatusChanged,
 * which alters only what differs. Button colour, text and price depend on the status and on
 * whether the player is the seller. The static helpers put cells into a grid and lead from a grid
 * item or a tapped button back to the cell.
 */
#include "economy/AuctionItemView.h"

#include <cstdio>

#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/model/HomeCardDelegate.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/CGameGridView.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/TimerLabel.h"

USING_NS_CC;

namespace {
const char* const kRed = "PublicUI/BtnTopRedSmall.png";
const char* const kGreen = "PublicUI/BtnTopGreenSmall.png";
const char* const kBlack = "PublicUI/BtnTopBlackSmall.png";
const char* const kCoin = "Map/m_icon_coin_small.png";
// Also the size of the wrapper node in createGridNode, so the grid's spacing and the centring of
// the cell follow from this one value.
const CCSize kGridCell(300, 325);
std::string priceText(long long price) {
    // The longest long long has 20 characters with its sign, so 24 bytes hold any price and the
    // closing zero.
    char s[24];
    std::snprintf(s, sizeof s, "%lld", price);
    return s;
}
}  // namespace

// Returns null when init refuses the listing, and callers must check for that. The view is deleted
// directly then, as it has not been autoreleased yet.
AuctionItemView* AuctionItemView::create(AuctionItemInfo* listing, CCObject* target, SEL_MenuHandler selector,
                                         int touchPriority) {
    auto* view = new AuctionItemView();
    if (!view->init(listing, target, selector, touchPriority)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

AuctionItemView::~AuctionItemView() {
    // A newer cell of the same listing may listen by now; its hold stays.
    AuctionItemInfo* listing = getListing();
    if (listing && listing->getStatusListener() == this) listing->clearStatusListener();
}

// The seller is compared with the current user at each call, so the answer is not stored in the
// cell.
bool AuctionItemView::isOwnListing() const {
    AuctionItemInfo* listing = getListing();
    return listing && listing->getSellerID() == CGameSceneHttpManager::getInstance()->userId;
}

bool AuctionItemView::init(AuctionItemInfo* listing, CCObject* target, SEL_MenuHandler selector, int touchPriority) {
    // A record made without a dictionary keeps the status kUnread and gets no cell, because there
    // is no phase to draw.
    if (!CCNode::init() || !listing || listing->getStatus() == AuctionItemInfo::kUnread) return false;
    // Takes the listing's only listener slot, so an older cell of the same listing no longer hears
    // of changes.
    listing->setStatusListener(this, callfuncO_selector(AuctionItemView::onStatusChanged));
    // CCNode retains its user object, which keeps the listing alive as long as the cell, even
    // after the store has dropped it.
    setUserObject(listing);

    if (CCSprite* background = CCSprite::create("PublicUI/a_item_bg.png")) {
        setContentSize(background->getContentSize());
        addChild(background);
    }
    // Without an item the cell still gets its state, countdown and button; only picture and name
    // are left out, and m_name stays null.
    HomeCardDelegate* item = HomeData::createItem(-1, listing->getItemType(), listing->getStaticID(),
                                                  listing->getCount(), listing->getLevel(),
                                                  listing->getSkillLevel(), false);
    if (item) {
        int type = listing->getItemType();
        // This pair is about the picture only and is not the pair that marks collection items in
        // AuctionItemInfo: type 24 gets the item frame and a count here.
        if (type == 15 || type == 16)
            buildHeroIcon(item->getRarity(), item->getIconPath(true));
        else
            buildItemIcon(item->getRarity(), item->getIconPath(true), listing->getCount());
        m_name = CCLabelTTF::create(item->getName().c_str(), TranslationDirector::getText("title.font"), 26);
        m_name->setPosition(ccp(0, 131));
        addChild(m_name);
    }
    if (CCSprite* strip = CCSprite::create("PublicUI/t_depot_itembg.png")) {
        strip->setPosition(ccp(0, -40));
        strip->setScaleX(0.5f);
        addChild(strip);
    }
    m_state = CCLabelTTF::create("", TranslationDirector::getText("title.font"), 25);
    addChild(m_state);
    m_countdown = TimerLabel::create(0, 25, TranslationDirector::getText("title.font"), 0, 0);
    m_countdown->setPosition(ccp(40, -40));
    addChild(m_countdown);
    m_button = CGameNormalButton::create(kGreen, nullptr, selector, target, touchPriority, true);
    m_button->setPosition(ccp(0, -100));
    addChild(m_button);
    // Must come last, because it writes to the state label, the countdown and the button without
    // checking them.
    buildState(listing);
    return true;
}

// Children with the same z order are drawn in the order they were added, so the ring lies over the
// portrait. The rarity picks the file: 3 gives "HeroUI/RingSmall-3.png". An image that fails to
// load is left out.
void AuctionItemView::buildHeroIcon(int rarity, const std::string& icon) {
    if (CCSprite* sprite = CCSprite::create(icon.c_str())) {
        sprite->setScale(1.48f);
        sprite->setPosition(ccp(0, 23));
        addChild(sprite);
    }
    CCString* ring = CCString::createWithFormat("HeroUI/RingSmall-%d.png", rarity);
    if (CCSprite* sprite = CCSprite::create(ring->getCString())) {
        sprite->setScale(1.5f);
        sprite->setPosition(ccp(0, 30));
        addChild(sprite);
    }
}

// Icon, frame, badge and number share one z order, so the order of adding keeps the number on top.
// A rarity of 3 loads "ItemUI/ItemRarity_3_Big.png". The count is drawn even when the badge image
// fails to load.
void AuctionItemView::buildItemIcon(int rarity, const std::string& icon, int count) {
    if (CCSprite* sprite = CCSprite::create(icon.c_str())) {
        sprite->setScale(1.45f);
        sprite->setPosition(ccp(-5, 27));
        addChild(sprite);
    }
    CCString* frame = CCString::createWithFormat("ItemUI/ItemRarity_%d_Big.png", rarity);
    if (CCSprite* sprite = CCSprite::create(frame->getCString())) {
        sprite->setScale(0.46f);
        sprite->setPosition(ccp(-5, 30));
        addChild(sprite);
    }
    if (CCSprite* badge = CCSprite::create("ItemUI/ItemNum_bg.png")) {
        badge->setPosition(ccp(50, 75));
        addChild(badge);
    }
    char number[16];
    std::snprintf(number, sizeof number, "%d", count);
    CCLabelTTF* label = CCLabelTTF::create(number, TranslationDirector::getText("number.font"), 26);
    label->setColor(ccBLACK);
    label->setPosition(ccp(50, 75));
    addChild(label);
}

// The key is looked up in the translations. The position comes with it because the text stands
// left of the countdown while a phase runs and in the middle once the listing has finished.
void AuctionItemView::setState(const char* key, const CCPoint& at) {
    m_state->setString(TranslationDirector::getText(key));
    m_state->setPosition(at);
}

// Puts the coin icon on the button along with the label. showText does not take the icon away, so
// a change from price to text also needs removeIcon.
void AuctionItemView::showPrice(long long price) {
    m_button->setIcon(kCoin, ccp(-55, 0), 1);
    m_button->setStrokeLabel(priceText(price).c_str(), TranslationDirector::getText("number.font"), 35,
                             CCSizeZero, ccp(20, 0), 2);
}

void AuctionItemView::showText(const char* key) {
    m_button->setStrokeLabel(TranslationDirector::getText(key), TranslationDirector::getText("text.font"), 30,
                             CCSizeZero, ccp(-1, -1), 2);
}

void AuctionItemView::restartCountdown(AuctionItemInfo* listing) {
    m_countdown->setVisible(true);
    // An end time of INT_MAX seconds stays at it instead of wrapping into the past.
    m_countdown->restart(ServerReply::clampedSum(listing->getRemainingTime(), 1));
}

// Draws the first state on fresh parts and runs once per cell. It adds the sold coin and price as
// new children, so a second call would stack them.
void AuctionItemView::buildState(AuctionItemInfo* listing) {
    bool own = isOwnListing();
    switch (listing->getStatus()) {
        case AuctionItemInfo::kWaiting:
            // The player's own listing can be withdrawn in both running phases, hence the same red
            // button. Other players see the price from the start, but the button stays disabled
            // until the sale opens.
            m_button->setNormalImage(own ? kRed : kBlack, 0.9f);
            if (own) {
                showText("trade.auction.Cancel");
            } else {
                showPrice(listing->getPrice());
                m_button->setEnabled(false);
            }
            setState("trade.auction.waiting", ccp(-40, -40));
            restartCountdown(listing);
            break;
        case AuctionItemInfo::kSelling:
            m_button->setNormalImage(own ? kRed : kGreen, 1);
            if (own)
                showText("trade.auction.Cancel");
            else
                showPrice(listing->getPrice());
            setState("trade.auction.selling", ccp(-55, -40));
            restartCountdown(listing);
            break;
        // Status values other than waiting and selling end up here, since the listing keeps
        // whatever number the server sent.
        default: {  // finished: only a listing of our own can read as sold
            m_button->setNormalImage(kGreen, 0.9f);
            bool sold = listing->getResult() == 1;
            showText(sold ? "trade.auction.getmoney" : "trade.auction.getback");
            setState(sold ? "trade.auction.sellout" : "trade.auction.finish", ccp(0, -40));
            if (sold) {
                if (CCSprite* coin = CCSprite::create(kCoin)) {
                    coin->setPosition(ccp(-50, 0));
                    addChild(coin);
                }
                // Kept in a field because onStatusChanged uses it to tell that this cell was drawn
                // as sold.
                m_soldPrice = CCLabelTTF::create(priceText(listing->getPrice()).c_str(),
                                                 TranslationDirector::getText("number.font"), 25);
                m_soldPrice->setAnchorPoint(ccp(0, 0.5f));
                m_soldPrice->setPosition(ccp(-30, 0));
                addChild(m_soldPrice);
            }
            m_countdown->setVisible(false);
            break;
        }
    }
}

// Called by the listing after it has advanced, so getStatus is already the new phase. Unlike
// buildState it has to undo the earlier look: the disabled button, the coin icon and the visible
// countdown.
void AuctionItemView::onStatusChanged(CCObject* object) {
    auto* listing = static_cast<AuctionItemInfo*>(object);
    bool own = isOwnListing();
    if (listing->getStatus() == AuctionItemInfo::kSelling) {
        m_button->setNormalImage(own ? kRed : kGreen, 1);
        if (own) {
            showText("trade.auction.Cancel");
        } else {
            showPrice(listing->getPrice());
            // Lifts the lock that buildState put on another player's waiting listing.
            m_button->setEnabled(true);
        }
        setState("trade.auction.selling", ccp(-55, -40));
        m_countdown->setPosition(ccp(40, -40));
        restartCountdown(listing);
    } else if (listing->getStatus() == AuctionItemInfo::kFinished) {
        // A sale read as finished keeps showing its coins to collect: its clock still ends once.
        if (listing->getResult() == 1 && m_soldPrice) return;
        setState("trade.auction.finish", ccp(0, -40));
        // Only the seller has something left to do with a finished listing. The text offers the
        // item back because the clock alone does not change the result; the reply to the collect
        // request settles whether it sold.
        m_button->setEnabled(own);
        showText(own ? "trade.auction.getback" : "trade.auction.timeover");
        m_button->setNormalImage(own ? kGreen : kBlack, 0.9f);
        m_button->removeIcon();
        m_countdown->setVisible(false);
    }
}

// Shared setup for grids of auction cells. Returns null when the grid cannot be made, and
// AuctionBidView::init then fails too.
CGameGridView* AuctionItemView::createGrid(const char* emptyText, CGameGridViewTouchDelegate* delegate,
                                           int touchPriority) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // On the auction scene's background: on a frame wider than the picture the listings keep to
    // it, centred, rather than start at the frame's left edge and run past its right side.
    const float width = panelWidth("AuctionUI/t_main_bg.jpg");
    CGameGridView* grid = CGameGridView::create(CCSizeMake(width, win.height - 104), kGridCell, 2, 0);
    if (!grid) return nullptr;
    // Half of the leftover width goes to each side: a window of 1200 with a panel of 1000 puts the
    // grid at x 100.
    grid->setPosition(ccp((win.width - width) / 2, 0));
    grid->setEmptyText(emptyText);
    grid->setTouchPriority(touchPriority);
    grid->setTouchDelegate(delegate);
    return grid;
}

// The parts of a cell are placed around its own origin, some at negative coordinates, so it is
// wrapped in a plain node of the grid's cell size and set at that node's middle, 150 by 162.5.
// Gives null when the listing gets no cell.
CCNode* AuctionItemView::createGridNode(AuctionItemInfo* listing, CCObject* target, SEL_MenuHandler selector,
                                        int touchPriority) {
    AuctionItemView* cell = create(listing, target, selector, touchPriority);
    if (!cell) return nullptr;
    CCNode* node = CCNode::create();
    node->setContentSize(kGridCell);
    cell->setPosition(ccp(kGridCell.width / 2, kGridCell.height / 2));
    // The tag is how cellOfGridNode finds the cell again, so both must use the same one.
    node->addChild(cell, 0, kCellTag);
    return node;
}

AuctionItemView* AuctionItemView::cellOfGridNode(CCNode* node) {
    return node ? dynamic_cast<AuctionItemView*>(node->getChildByTag(kCellTag)) : nullptr;
}

// Works because the button is a direct child of the cell; a node put between the two would make
// the cast fail and taps would do nothing. A cell without a listing counts as no cell.
AuctionItemView* AuctionItemView::cellOfButton(CCObject* button) {
    auto* node = dynamic_cast<CCNode*>(button);
    auto* cell = node ? dynamic_cast<AuctionItemView*>(node->getParent()) : nullptr;
    return cell && cell->getListing() ? cell : nullptr;
}

// Returns true only when the detail layer was really added; a missing cell, listing, item, layer
// or scene gives false.
bool AuctionItemView::showItemDetail(CCNode* node, int touchPriority) {
    AuctionItemView* cell = cellOfGridNode(node);
    AuctionItemInfo* listing = cell ? cell->getListing() : nullptr;
    if (!listing) return false;
    HomeCardDelegate* item = HomeData::createItem(listing->getCardID(), listing->getItemType(), listing->getStaticID(),
                                                  listing->getCount(), listing->getLevel(), listing->getSkillLevel(),
                                                  false);
    // Climbs from the cell to the scene that contains it, so the layer is added above the whole
    // screen and not inside the grid. The running scene serves only when no parent is a scene.
    CCNode* scene = cell;
    while (scene && !dynamic_cast<CCScene*>(scene)) scene = scene->getParent();
    if (!scene) scene = CCDirector::sharedDirector()->getRunningScene();
    ItemCardInfoLayer* detail =
        item ? ItemCardInfoLayer::create(item, cell->convertToWorldSpace(CCPointZero), touchPriority) : nullptr;
    if (!detail || !scene) return false;
    scene->addChild(detail, 100);
    return true;
}

// Empty when no item could be made for the listing, as init creates the name label only together
// with the item.
std::string AuctionItemView::getItemName() const {
    return m_name ? m_name->getString() : std::string();
}
