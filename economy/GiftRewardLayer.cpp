/*
 * Shows the contents of a gift in a modal box with its old and new price, a close button and a buy
 * button. Everything is built hidden in initWithItems and appears once the frame has finished
 * opening and calls opened. Each gift entry becomes a grid cell; cells that carry an item object
 * open a detail layer when tapped. Buying reports to the listener and then takes the box down,
 * while closing just removes it.
 */
#include "economy/GiftRewardLayer.h"

#include "gamedata/text/LocalizedFormat.h"
#include "economy/VipBoxFrame.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/EquipCard.h"
#include "home/Gem.h"
#include "home/HomeCapacity.h"
#include "home/HomeCard.h"
#include "home/ItemCardInfoLayer.h"
#include "home/RecipeMaterial.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShadeLabel.h"

USING_NS_CC;

namespace {

constexpr float kCellWidth = 180;
constexpr float kCellHeight = 220;
constexpr int kPerLine = 5;

// Currencies and experience show as an icon with the amount.
const struct {
    int type;
    const char* icon;
} kIcons[] = {
    {10, "Map/m_icon_level.png"}, {11, "Map/m_icon_coin.png"},   {12, "Map/m_icon_gem.png"},
    {13, "Map/m_icon_dust.png"},  {14, "Map/m_icon_energy.png"},
};

// Builds the item object a card can display, or null for a type it does not know. Objects made
// with new are autoreleased at the end, so the caller must retain what it wants to keep; makeCell
// does so through the cell.
HomeCardDelegate* itemOf(const VipGiftItem& item) {
    HomeCardDelegate* made = nullptr;
    switch (item.type) {
        case 2:
            made = new Gem(item.id);
            made->setCount(item.num);
            break;
        case 4: made = new RecipeMaterial(item.id, item.num); break;
        case 15: made = new HomeCard(-1, item.id, 1, 1, 0, 0); break;
        case 20: return HeroCapacity::create(item.num);
        case 21: return FriendCapacity::create(item.num);
        case 22: return ItemCapacity::create(item.num);
        case 24:
            made = new EquipCard(-1, item.id, 0);
            made->setCount(item.num);
            break;
        default: return nullptr;
    }
    made->autorelease();
    return made;
}

}  // namespace

GiftRewardLayer* GiftRewardLayer::create(const std::vector<VipGiftItem>& items, int touchPriority, int formerPrice,
                                         int price) {
    auto* layer = new GiftRewardLayer();
    if (!layer->initWithItems(items, touchPriority, formerPrice, price)) {
        // Not yet autoreleased at this point, so a failed layer has to be deleted by hand.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Types 10 to 14 become an icon with amount and name; other types become an item card. An unknown
// type leaves the cell empty but still full size, so the grid keeps its spacing.
CCNode* GiftRewardLayer::makeCell(const VipGiftItem& item, int touchPriority) {
    CCNode* cell = CCNode::create();
    cell->setContentSize(CCSizeMake(kCellWidth, kCellHeight));
    const CCPoint centre = ccp(kCellWidth / 2, kCellHeight / 2);
    for (const auto& row : kIcons) {
        if (row.type != item.type) continue;
        CCSprite* background = spriteOrEmpty("SocialUI/s_signIn_list_bg.png");
        background->setPosition(centre);
        cell->addChild(background);
        if (CCSprite* icon = CCSprite::create(row.icon)) {
            icon->setPosition(ccp(centre.x, centre.y + 20));
            cell->addChild(icon, 1);
        }
        CCLabelTTF* amount = CCLabelTTF::create(CCString::createWithFormat("%d", item.num)->getCString(),
                                                TranslationDirector::getText("number.font"), 30);
        amount->setPosition(ccp(centre.x, centre.y - 40));
        cell->addChild(amount, 1, 2);
        // The name's key is built from the type, so type 11 looks up CATY_11.
        CCLabelTTF* name = CCLabelTTF::create(
            TranslationDirector::getText(CCString::createWithFormat("CATY_%d", item.type)->getCString()),
            TranslationDirector::getText("title.font"), 24);
        name->setPosition(ccp(centre.x, centre.y - 80));
        cell->addChild(name, 1, 3);
        return cell;
    }
    if (HomeCardDelegate* held = itemOf(item)) {
        if (CGameItemCard* card = CGameItemCard::create(held, false, touchPriority, true)) {
            card->setPosition(centre);
            cell->addChild(card, 1, 1);
            // The cell retains its user object, which keeps the item alive as long as the cell.
            // gridItemTapped reads it back; icon cells have none and so ignore taps.
            cell->setUserObject(held);
        }
    }
    return cell;
}

// Returns false when the frame, the grid or a button cannot be made, and create then discards the
// layer. The banner and the decorations are optional and are skipped if their picture is missing.
bool GiftRewardLayer::initWithItems(const std::vector<VipGiftItem>& items, int touchPriority, int formerPrice,
                                    int price) {
    if (!CCLayer::init()) return false;
    m_priority = touchPriority;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    addChild(CCLayerColor::create(ccc4(0, 0, 0, 128), size.width, size.height));
    m_frame = VipBoxFrame::create(size.height - 200);
    if (!m_frame) return false;
    addChild(m_frame, 1);

    if (CCSprite* banner = CCSprite::create("PublicUI/h_complete.png")) {
        banner->setPosition(ccp(size.width / 2, size.height - 140));
        addChild(banner, 2);
        if (CGameShadeLabel* title = VipBoxFrame::makeTitle(TranslationDirector::getText("vip.gift.title"))) {
            title->setPosition(ccp(banner->getContentSize().width / 2, banner->getContentSize().height / 2));
            banner->addChild(title);
        }
    }
    for (const char* decoration : {"LoginUI/l_line_yellow.png", "GameOverUI/b_levelup_levelCBR.png"}) {
        if (CCSprite* sprite = CCSprite::create(decoration)) {
            sprite->setPosition(ccp(size.width / 2, size.height - 200));
            addChild(sprite, 2);
        }
    }
    const char* font = TranslationDirector::getText("title.font");
    CCLabelTTF* now = CCLabelTTF::create(TranslationDirector::getText("vip.gift.price.now"), font, 30);
    CCLabelTTF* current = CCLabelTTF::create(formatLocalized("vip.price.now", price).c_str(), font, 30);
    CCLabelTTF* former = CCLabelTTF::create(formatLocalized("vip.price", formerPrice).c_str(), font, 26);
    current->setColor(ccc3(0, 200, 0));
    former->setColor(ccc3(166, 166, 166));
    now->setPosition(ccp(size.width / 2 - 200, 125));
    current->setPosition(ccp(size.width / 2, 125));
    former->setPosition(ccp(size.width / 2 + 200, 125));
    for (CCLabelTTF* label : {now, current, former}) addChild(label, 2);

    m_grid = CGameGridView::create(CCSizeMake(size.width, 345), CCSizeMake(kCellWidth, kCellHeight), kPerLine, 1);
    if (!m_grid) return false;
    m_grid->setPosition(ccp(0, 140));
    // Lower numbers are served first, and this layer swallows what reaches it, so its controls
    // must sit below its own priority. With -100 for the layer, the grid and its cards get -101,
    // the buttons -105 and a detail layer -120.
    m_grid->setTouchPriority(touchPriority - 1);
    m_grid->setTouchDelegate(this);
    m_grid->setVisible(false);
    addChild(m_grid, 3);
    for (const VipGiftItem& item : items) m_grid->addItem(makeCell(item, touchPriority - 1));
    // Must follow the adding of the cells and come before the offset below, which keeps the y set
    // here and changes x alone. At a width of 960, five cells of 180 take 900, so the line starts
    // at 30.
    m_grid->layoutItems(false);
    // A line of five cells centred in the box.
    m_grid->setContentOffset(ccp((size.width - kPerLine * kCellWidth) / 2, m_grid->getContentOffset().y));

    m_closeButton = CGameNormalButton::create("PublicUI/BtnTopRedSmall.png", nullptr,
                                              menu_selector(GiftRewardLayer::onClose), this, touchPriority - 5, true);
    m_buyButton = CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr,
                                            menu_selector(GiftRewardLayer::onBuy), this, touchPriority - 5, true);
    if (!m_closeButton || !m_buyButton) return false;
    m_closeButton->setLabel(TranslationDirector::getText("home.msg.ok"), font, 30, CCSizeZero, ccp(-1, -1));
    m_buyButton->setLabel(TranslationDirector::getText("trade.shop.Recharge.buy"), font, 30, CCSizeZero,
                          ccp(-1, -1));
    m_closeButton->setPosition(ccp(size.width / 2 - 150, 60));
    m_buyButton->setPosition(ccp(size.width / 2 + 150, 60));
    for (CGameNormalButton* button : {m_closeButton, m_buyButton}) {
        // Kept hidden until opened runs, so that the buttons do not hang in front of a frame that
        // is still unfolding.
        button->setVisible(false);
        addChild(button, 4);
    }
    // Comes last because its callback uses the grid and both buttons, which must exist by then.
    m_frame->open(this, callfunc_selector(GiftRewardLayer::opened));
    return true;
}

// Shows the grid and lets the buttons pop from 0.95 to 1.05 and back to 1 within 0.2 s.
void GiftRewardLayer::opened() {
    m_grid->setVisible(true);
    for (CGameNormalButton* button : {m_closeButton, m_buyButton}) {
        button->setVisible(true);
        button->setScale(0.95f);
        button->runAction(CCSequence::create(CCScaleTo::create(0.1f, 1.05f), CCScaleTo::create(0.1f, 1), nullptr));
    }
}

void GiftRewardLayer::setBuyCallback(CCObject* target, SEL_MenuHandler selector) {
    // An incomplete pair is ignored and leaves an earlier listener in place, so this cannot be
    // used to clear it. The target is not retained here and must live as long as the box can be
    // pressed.
    if (!target || !selector) return;
    m_buyTarget = target;
    m_buySelector = selector;
}

void GiftRewardLayer::onClose(CCObject*) {
    removeFromParentAndCleanup(true);
}

void GiftRewardLayer::onBuy(CCObject* sender) {
    retain();  // the listener may take the box down itself
    if (m_buyTarget && m_buySelector) (m_buyTarget->*m_buySelector)(sender);
    // The listener receives the button, not the box. If it has already removed the box there is no
    // parent left, and the second removal is skipped.
    if (getParent()) removeFromParentAndCleanup(true);
    release();
}

void GiftRewardLayer::gridItemTapped(CCNode* cell) {
    auto* item = cell ? dynamic_cast<HomeCardDelegate*>(cell->getUserObject()) : nullptr;
    CCNode* parent = getParent();
    if (!item || !parent) return;
    // The detail is added to the box's parent, above it at order 100, and is placed from the
    // cell's centre in world coordinates because the two have different parents.
    if (ItemCardInfoLayer* detail =
            ItemCardInfoLayer::create(item, cell->convertToWorldSpace(ccp(kCellWidth / 2, kCellHeight / 2)), m_priority - 20))
        parent->addChild(detail, 100);
}

void GiftRewardLayer::onEnter() {
    CCLayer::onEnter();
    // Registered as swallowing; together with ccTouchBegan accepting every touch, this keeps
    // layers of later priority from reacting while the box is up.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
    Services::statusBar().setVisible(false);
}

void GiftRewardLayer::onExit() {
    // Undoes onEnter: the dispatcher must not keep a layer that has left the stage, and the status
    // bar comes back.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    Services::statusBar().setVisible(true);
    CCLayer::onExit();
}

bool GiftRewardLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // Claims the touch wherever it falls. Nothing is done with it, so a tap beside the controls
    // does not close the box.
    return true;
}
