// The item detail popup: its opening and closing flight, its touches, the popups opened from
// inside it and its battle form.
#include "gamedata/text/TranslationDirector.h"
#include "home/ItemCardInfoLayer.h"

#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/EquipCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameSnowLayer.h"

USING_NS_CC;

namespace {

constexpr int kHeroCard = 15;
constexpr float kFlightSeconds = 0.3f;
constexpr float kPanelFadeSeconds = 0.25f;

// Item types that get the side panel of buildItemPanel. Heroes have their own page, and other
// types show just the big card.
bool hasItemPanel(int itemType) {
    switch (itemType) {
        case 2: case 3: case 4: case 6: case 24: case 26: return true;
        default: return false;
    }
}

}  // namespace

ItemCardInfoLayer* ItemCardInfoLayer::create(HomeCardDelegate* item, const CCPoint& origin, int touchPriority,
                                             const char*, CCObject*, SEL_MenuHandler, const char*, CCObject*,
                                             SEL_MenuHandler, bool showMopUp) {
    auto* layer = new ItemCardInfoLayer();
    if (!layer->initWithItem(item, origin, touchPriority, showMopUp)) {
        // Not yet autoreleased at this point, so a failed layer has to be deleted by hand.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Rebuilds a card from the battle data so that the normal popup can show it. The id of -1 stands
// in for the card id that the battle data does not supply here.
ItemCardInfoLayer* ItemCardInfoLayer::createForBattleHero(const HeroBattleInfo& hero, const CCPoint& origin,
                                                          int touchPriority) {
    auto* card = new HomeCard(-1, hero.heroId, hero.level, hero.skill.level, 0, 0);
    card->autorelease();
    for (int detailId : hero.equip) {
        // An id of 0 or less means there is no piece to add.
        if (detailId <= 0) continue;
        auto* piece = new EquipCard(-1, detailId, 1);
        card->addEquipment(piece);
        // Gives up the reference from new, leaving the piece to the card.
        piece->release();
    }
    CCDictionary* bound = CCDictionary::create();
    // The key is the position in the list, so gaps are kept: the ids 0, 512, 0, 7 become the
    // entries "1" and "3".
    for (size_t i = 0; i < hero.fequip.size(); ++i) {
        if (hero.fequip[i] > 0)
            bound->setObject(CCString::createWithFormat("%d", hero.fequip[i]), CCString::createWithFormat("%d", int(i))->m_sString);
    }
    card->setBoundEquipment(bound);
    card->setWeapon(hero.weaponId);
    return create(card, origin, touchPriority);
}

ItemCardInfoLayer::~ItemCardInfoLayer() {
    CC_SAFE_RELEASE(m_equipmentCells);
}

bool ItemCardInfoLayer::initWithItem(HomeCardDelegate* item, const CCPoint& origin, int touchPriority,
                                     bool showMopUp) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (!item || !CCLayerColor::initWithColor(ccc4(0, 0, 0, 0), win.width, win.height)) return false;
    m_touchPriority = touchPriority;
    m_item = item;
    m_itemType = item->getItemType();
    m_bigCard = CGameItemCard::create(item, true, touchPriority - 20, true);
    // Every failure returns before the status bar is hidden, because only onClosed shows it again
    // and a failed popup never gets there.
    if (!m_bigCard) return false;
    restoreInfoBar = true;
    m_inBattle = false;
    m_showMopUp = showMopUp;
    Services::statusBar().setVisible(false);

    const bool hero = m_itemType == kHeroCard;
    m_background = CCSprite::create(hero ? "CardUI/a_cardUI_big_background.jpg" : "AuctionUI/t_main_bg.jpg");
    m_background->setPosition(ccp(win.width / 2, win.height / 2));
    m_background->setScale(hero ? 1.0f : 1.33f);
    m_background->setOpacity(0);
    addChild(m_background, 0, 0);
    // Opening the popup is what clears the item's "new" mark.
    item->setNew(false);

    m_originPoint = origin;
    m_cardHolder = CCNodeRGBA::create();
    m_cardHolder->setAnchorPoint(ccp(0.5f, 0.5f));
    m_cardHolder->setPosition(origin);
    // Starts small at the tapped spot; playOpen grows it to full size on its way to the target,
    // and close runs the same flight backwards.
    m_cardHolder->setScale(0.2f);
    addChild(m_cardHolder, 2);
    m_bigCard->setVertexZ(10);
    m_cardHolder->addChild(m_bigCard, 100);
    if (hero && CGamePlayerInfoManager::getInstance()->getFestival()) {
        addChild(CGameSnowLayer::create(), 9999);
        CCSprite* snow = CCSprite::create("festival/snow_card_bg.png");
        snow->setPosition(ccp(0, -200));
        m_cardHolder->addChild(snow, 101);
    }
    playOpen();

    if (hero) buildHeroPage();
    else if (hasItemPanel(m_itemType)) buildItemPanel();
    return true;
}

void ItemCardInfoLayer::playOpen() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Narrow screens keep the card at a fixed distance from the left edge.
    const CCPoint target = win.width / win.height < 1.7f ? ccp(285, win.height / 2) : ccp(win.width / 2 - 310, win.height / 2);
    m_cardHolder->runAction(CCScaleTo::create(kFlightSeconds, 1.0f));
    m_cardHolder->runAction(CCSequence::create(CCMoveTo::create(kFlightSeconds, target),
                                               CCCallFunc::create(this, callfunc_selector(ItemCardInfoLayer::onOpened)),
                                               nullptr));
    runAction(CCFadeTo::create(kFlightSeconds, 255));
    // Stops at about half opacity, so the picture stays dimmed over the black layer, which becomes
    // fully opaque.
    m_background->runAction(CCFadeTo::create(kFlightSeconds, 128));
}

// Runs when the opening move ends. Until then close does nothing, so a tap during the flight
// cannot start a second one against it.
void ItemCardInfoLayer::onOpened() {
    m_opened = true;
}

void ItemCardInfoLayer::close() {
    if (!m_opened) return;
    m_opened = false;  // one close at a time
    if (m_sidePanel) m_sidePanel->runAction(CCFadeTo::create(kPanelFadeSeconds, 0));
    runAction(CCFadeTo::create(kFlightSeconds, 0));
    m_background->runAction(CCFadeTo::create(kFlightSeconds, 0));
    m_cardHolder->runAction(CCScaleTo::create(kFlightSeconds, 0.2f));
    // The removal hangs on the end of this move. The other fades and the scaling take no longer
    // than it does, so they are finished by then.
    m_cardHolder->runAction(CCSequence::create(CCMoveTo::create(kFlightSeconds, m_originPoint),
                                               CCCallFunc::create(this, callfunc_selector(ItemCardInfoLayer::onClosed)),
                                               nullptr));
}

void ItemCardInfoLayer::onClosed() {
    // The callback or the removal may drop the last reference, and members are still used in
    // between, so the layer holds itself until the end.
    retain();
    if (m_closeTarget && m_closeSelector) (m_closeTarget->*m_closeSelector)();
    if (restoreInfoBar) Services::statusBar().setVisible(true);
    removeFromParentAndCleanup(true);
    release();
}

// An incomplete pair is ignored and leaves an earlier callback in place. The target is not
// retained, so it must outlive the popup or the popup's closing.
void ItemCardInfoLayer::setCloseCallback(CCObject* target, SEL_CallFunc selector) {
    if (!target || !selector) return;
    m_closeTarget = target;
    m_closeSelector = selector;
}

void ItemCardInfoLayer::onEnter() {
    CCLayerColor::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void ItemCardInfoLayer::onExit() {
    // The dispatcher retains its delegates, so a layer that stayed registered would not be freed
    // and would go on receiving touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayerColor::onExit();
}

bool ItemCardInfoLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // A popup under a hidden ancestor must let the touch through, because a claimed touch is
    // swallowed and would not reach what is visible.
    for (CCNode* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;  // the popup holds every touch below it
}

void ItemCardInfoLayer::ccTouchEnded(CCTouch*, CCEvent*) {
    close();
}

// Accepts either kind of card view and takes the start of the flight from its place on screen. A
// sender of another type, or one without an item, opens nothing.
void ItemCardInfoLayer::onCardTapped(CCNode* sender) {
    HomeCardDelegate* item = nullptr;
    CCPoint origin;
    if (auto* cell = dynamic_cast<HeroTableViewCell*>(sender)) {
        item = cell->getItem();
        origin = cell->convertToWorldSpace(cell->getAnchorPointInPoints());
    } else if (auto* card = dynamic_cast<CGameItemCard*>(sender)) {
        item = card->getItem();
        origin = card->convertToWorldSpace(CCPointZero);
    }
    if (!item) return;
    ItemCardInfoLayer* inner = create(item, origin, m_touchPriority - 20);
    if (!inner) return;
    // This popup is still open when the inner one closes, so the inner one must not bring the
    // status bar back.
    inner->restoreInfoBar = false;
    inner->setInBattle(m_inBattle);
    addChild(inner, 300);
}

// Works one way only: false is ignored. It changes the finished side panel, so it has to be called
// after creation.
void ItemCardInfoLayer::setInBattle(bool inBattle) {
    if (!inBattle) return;
    m_inBattle = true;
    if (!m_sidePanel) return;
    // No way out of a battle: the go and auction buttons give way to a notice.
    const bool heroPage = m_itemType == kHeroCard;
    for (int tag : {kActionTag, kAuctionTag}) {
        CCNode* old = m_sidePanel->getChildByTag(tag);
        if (!old) continue;
        // Copied before the button is removed, as the notice takes over its place on item pages;
        // the hero page uses fixed positions.
        CCPoint at = old->getPosition();
        if (heroPage) at = tag == kActionTag ? ccp(0, -225) : ccp(0, -320);
        old->removeFromParentAndCleanup(true);
        CCLabelTTF* notice =
            cardui::plain(TranslationDirector::getText("CardUI.Item.DisableInBattle"), "text.font", 26);
        notice->setPosition(at);
        // The notice inherits the button's tag, so a repeated call replaces it instead of stacking
        // a second one.
        m_sidePanel->addChild(notice, 0, tag);
    }
    m_sidePanel->removeChildByTag(kOriginTitleTag, true);
    m_sidePanel->removeChildByTag(kOriginIconTag, true);
}
