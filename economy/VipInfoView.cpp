/*
 * Shows the VIP levels as a scrolling table beside a panel with the selected level's benefits and
 * gift, and sells that gift. The selected level drives the panel: a touched row goes through
 * showLevel(), which moves the highlight and refreshes the buy button from the gift list. That
 * list arrives after the page is built, so the button stays hidden until then. A purchase runs
 * from onBuy() through a confirmation to the request and its reply, which books the items and the
 * gems locally. A change of VIP experience rebuilds the rows and selects the player's level.
 */
#include "economy/VipInfoView.h"

#include <algorithm>

#include "gamedata/PlayerVIPData.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "economy/EconomyReply.h"
#include "economy/GiftRewardLayer.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr float kCellWidth = 420;
constexpr float kCellHeight = 135;
const ccColor3B kGrey = {166, 166, 166};
const ccColor3B kWhite = {255, 255, 255};

// A player at VIP 0 has no row or panel of their own, so 0 becomes 1; levels above kLevels become
// kLevels.
int clampLevel(int level) {
    return std::clamp(level, 1, VipInfoView::kLevels);
}

std::string levelKey(const char* format, int level) {
    return checkedFormat(format, "", {level});
}

// The player's VIP experience and the threshold of the level above the current one.
void progressOf(int& exp, int& next) {
    const PlayerVIPData& vip = CGamePlayerInfoManager::getInstance()->getVipData();
    exp = vip.getVipExp();
    next = vip.getLevelRow().getNextLevelDiamond();
}

}  // namespace

VipInfoView* VipInfoView::create(int level) {
    auto* view = new VipInfoView();
    if (!view->initWithLevel(level)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

VipInfoView::~VipInfoView() {
    // The notification centre does not retain its observers, so a view left registered would be
    // called after its deletion.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_VIP_EXP_CHANGED");
    // These are the releases for the retains in initWithLevel(); the two nodes may be in a table
    // cell or without a parent at this point.
    CC_SAFE_RELEASE(m_expBar);
    CC_SAFE_RELEASE(m_expText);
}

int VipInfoView::barWidth(int exp, int next) {
    // At the top level there is no next threshold: the bar stands full.
    if (next <= 0) return int(kBarWidth);
    // In 64 bits: experience near the int limit times the bar's width does not fit an int.
    const long long width = static_cast<long long>(exp) * static_cast<long long>(kBarWidth) / next;
    // The division rounds down, so 150 of 600 gives a quarter of the bar, less any fraction.
    // Experience past the threshold stops at the full width and a negative value at 0.
    return int(std::clamp<long long>(width, 0, static_cast<long long>(kBarWidth)));
}

bool VipInfoView::initWithLevel(int level) {
    if (!CCLayer::init()) return false;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    // Kept to compare with the level at the next experience change, so that onVipExpChanged()
    // knows which levels are new.
    m_knownLevel = CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel();
    m_selectedLevel = clampLevel(level);
    CCArray* rows = CCArray::create();
    if (CGameSceneDataManager::hasInstance())
        CGameSceneDataManager::getInstance()->queryRows("select Diamond from VipData where Lev != 0 order by Diamond asc",
                                                        rows);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(rows, o) {
        auto* text = dynamic_cast<CCString*>(o);
        // A row that is not text still adds a 0, because the position is the level: entry 0
        // belongs to level 1, entry 1 to level 2. This relies on the thresholds rising with the
        // level, as the query sorts by Diamond and not by Lev.
        m_thresholds.push_back(text ? ServerReply::boundedInt(std::string_view(text->m_sString), 0) : 0);
    }

    if (CCSprite* background = CCSprite::create("AuctionUI/VIP_info_bg.jpg")) {
        background->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(background);
    }
    int exp = 0, next = 0;
    progressOf(exp, next);
    auto* bar = CCScale9Sprite::create(CCRectMake(6, 2, 3, 3), "AuctionUI/vip_exp_point.png");
    // Without the image a plain node takes the bar's place, so the code that sizes and moves it
    // needs no null checks.
    m_expBar = bar ? static_cast<CCNode*>(bar) : CCNode::create();
    // The bar and its text wander between cells and are at times without a parent; this extra
    // reference keeps them alive in between.
    m_expBar->retain();
    m_expBar->setAnchorPoint(ccp(0, 0.5f));
    m_expBar->setContentSize(CCSizeMake(barWidth(exp, next), 9));
    m_expBar->setVisible(exp >= 1);
    // The text gives what is still missing: with a threshold of 600 and experience of 150 it is
    // 450. The experience is widened before it is negated, as the lowest int has no positive
    // counterpart.
    m_expText = CCLabelTTF::create(formatLocalized("vip.tip", ServerReply::clampedSum(next, -static_cast<long long>(exp))).c_str(),
                                   TranslationDirector::getText("text.font"), 25);
    m_expText->setColor(kWhite);
    m_expText->retain();

    m_table = NewTableView::create(this, CCSizeMake(kCellWidth, size.height - 90), nullptr);
    if (!m_table) return false;
    m_table->setDirection(kCCScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_table->setDelegate(this);
    m_table->setTouchPriority(kPriority);
    m_table->setPosition(ccp(size.width / 2 + 70, 20));
    addChild(m_table, 1);
    // Filling the rows uses the thresholds, the selected level, the bar and its text, so all of
    // them have to be set up before this point.
    m_table->reloadData();

    if (CGamePlayerInfoManager::getInstance()->getFestival() == 1) {
        if (CCSprite* snow = CCSprite::create("festival/snow_vip.png")) {
            snow->setPosition(ccp(size.width / 4, size.height - 120));
            addChild(snow, 3);
        }
    }
    const std::string levelText = m_knownLevel >= kLevels ? TranslationDirector::getText("vip.tip.maxlev")
                                                          : formatLocalized("vip.tip.level", m_selectedLevel);
    m_levelText = CCLabelTTF::create(levelText.c_str(), TranslationDirector::getText("text.font"), 36);
    m_levelText->setColor(ccc3(27, 24, 11));
    m_levelText->setPosition(ccp(size.width / 4 + 20, size.height - 130));
    addChild(m_levelText, 2);
    m_benefitsText = CCLabelTTF::create(
        TranslationDirector::getText(levelKey("vip.info.level%d", m_selectedLevel).c_str()),
        TranslationDirector::getText("title.font"), 32, CCSizeMake(440, 330), kCCTextAlignmentLeft,
        kCCVerticalTextAlignmentTop);
    m_benefitsText->setColor(ccc3(40, 18, 18));
    m_benefitsText->setPosition(ccp(size.width / 4 + 20, size.height / 2 + 10));
    addChild(m_benefitsText, 2);

    m_giftBoxButton = CGameNormalButton::create(levelKey("AuctionUI/vip_box%d.png", m_selectedLevel).c_str(), nullptr,
                                                menu_selector(VipInfoView::onGiftBox), this, kPriority, true);
    m_buyButton = CGameNormalButton::create("AuctionUI/ShopProductUI/s_productVIP_button.png", nullptr,
                                            menu_selector(VipInfoView::onBuy), this, kPriority, true);
    if (!m_giftBoxButton || !m_buyButton) return false;
    m_giftBoxButton->setScale(0.8f);
    m_giftBoxButton->setPosition(ccp(size.width / 4 - 120, 110));
    addChild(m_giftBoxButton, 2);
    m_buyButton->setPosition(ccp(size.width / 4 + 110, 110));
    // No gift is known yet; refreshBuyButton() reveals the button once the list holds one for the
    // selected level.
    m_buyButton->setVisible(false);
    m_buyButton->setEnabled(false);
    addChild(m_buyButton, 2);
    const CCSize button = m_buyButton->getButtonSize();
    if (CCSprite* strike = CCSprite::create("AuctionUI/vip_Line.jpg")) {
        strike->setPosition(ccp(0, button.height / 2 + 20));  // over the button's top edge
        // The line is kept in no member: refreshBuyButton() finds it again by this tag, and it
        // lies one layer above the former price it crosses out.
        m_buyButton->getContainer()->addChild(strike, 3, kStrikeTag);
    }
    m_formerPriceText = CCLabelTTF::create(formatLocalized("vip.price", 0).c_str(),
                                           TranslationDirector::getText("text.font"), 24);
    m_formerPriceText->setColor(kGrey);
    m_formerPriceText->setPosition(ccp(0, button.height / 2 + 20));
    m_buyButton->getContainer()->addChild(m_formerPriceText, 2);

    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(VipInfoView::onVipExpChanged), "MSG_VIP_EXP_CHANGED", nullptr);
    CGameSceneHttpManager::getInstance()->requestVipGetVipGiftList(this,
                                                                   callfuncO_selector(VipInfoView::onGiftListReply));
    return true;
}

CCSize VipInfoView::cellSizeForTable(CCTableView*) {
    return CCSizeMake(kCellWidth, kCellHeight);
}

unsigned int VipInfoView::numberOfCellsInTableView(CCTableView*) {
    return kLevels;
}

CCTableViewCell* VipInfoView::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    CCTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // The table fills from the top, so the order is reversed: index 0 is the highest level and
    // index kLevels - 1 is level 1. showLevel() and tableCellTouched() use the same conversion and
    // must change with it.
    fillCell(cell, kLevels - int(idx));
    return cell;
}

// Builds a row from scratch, since a dequeued cell still carries another level's content. The
// shared bar and text are taken out first without cleanup, so that emptying the cell does not
// clean them up. The highlight is not shared that way: it goes with the cell's children, so its
// pointer is cleared before it can dangle.
void VipInfoView::fillCell(CCTableViewCell* cell, int level) {
    if (m_expBar->getParent() == cell) m_expBar->removeFromParentAndCleanup(false);
    if (m_expText->getParent() == cell) m_expText->removeFromParentAndCleanup(false);
    if (m_highlight && m_highlight->getParent() == cell) m_highlight = nullptr;
    cell->removeAllChildrenWithCleanup(true);
    const int reached = CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel();
    const char* font = TranslationDirector::getText("title.font");
    if (CCSprite* badge = CCSprite::create(levelKey("AuctionUI/vip_Lv%d.png", level).c_str())) {
        badge->setPosition(ccp(60, kCellHeight / 2));
        cell->addChild(badge, 1);
    }
    CCLabelTTF* name = CCLabelTTF::create(levelKey("VIP-%d", level).c_str(), font, 24);
    name->setPosition(ccp(60, 20));
    cell->addChild(name, 1);
    // A level without a row in the table shows a threshold of 0 instead of reading past the end.
    const int threshold = level - 1 < int(m_thresholds.size()) ? m_thresholds[size_t(level - 1)] : 0;
    CCLabelTTF* origin = CCLabelTTF::create(formatLocalized("vip.gift.origin", threshold, level - 1).c_str(), font, 25);
    origin->setPosition(ccp(260, kCellHeight - 35));
    cell->addChild(origin, 1);
    // At most one highlight exists; the check keeps a second one from being added while another
    // cell still holds it.
    if (level == m_selectedLevel && !m_highlight) addHighlight(cell);
    // There are three kinds of row. For a player at level 3, levels 5 and up are locked, level 4
    // carries the progress bar, and levels 3 and below are marked as reached.
    if (level > reached + 1) {
        origin->setColor(kGrey);
        CCLabelTTF* locked = CCLabelTTF::create(formatLocalized("vip.locked", level).c_str(), font, 25);
        locked->setColor(kGrey);
        locked->setPosition(ccp(260, 40));
        cell->addChild(locked, 1);
    } else if (level == reached + 1) {
        origin->setColor(kGrey);
        CCSprite* track = spriteOrEmpty("AuctionUI/vip_exp_bg.png");
        track->setPosition(ccp(260, 45));
        cell->addChild(track, 1);
        // A node can have only one parent, so both leave the cell that held them before they are
        // added here; without a parent the call does nothing.
        m_expBar->removeFromParentAndCleanup(false);
        m_expText->removeFromParentAndCleanup(false);
        m_expBar->setPosition(ccp(120, 45));
        m_expText->setPosition(ccp(260, 20));
        cell->addChild(m_expBar, 2);
        cell->addChild(m_expText, 2);
    } else {
        CCLabelTTF* reachedText = CCLabelTTF::create(formatLocalized("vip.locked2", level).c_str(), font, 25);
        reachedText->setPosition(ccp(260, 40));
        cell->addChild(reachedText, 1);
        if (CCSprite* icon = CCSprite::create("SocialUI/s_sorps_friendlist_Icon.png")) {
            icon->setPosition(ccp(380, 40));
            cell->addChild(icon, 1);
        }
    }
}

void VipInfoView::addHighlight(CCNode* cell) {
    m_highlight = spriteOrEmpty("AuctionUI/vip_cur_bg.png");
    m_highlight->setPosition(ccp(kCellWidth / 2, kCellHeight / 2));
    cell->addChild(m_highlight, 0, kHighlightTag);
}

void VipInfoView::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    if (cell) showLevel(kLevels - int(cell->getIdx()));
}

void VipInfoView::tableCellWillRecycle(CCTableView*, CCTableViewCell* cell) {
    // A cell that scrolls away may return as another level, so the highlight is removed here. With
    // the pointer cleared, fillCell() adds a new one when the selected row comes back into view.
    if (m_highlight && m_highlight->getParent() == cell) {
        m_highlight->removeFromParentAndCleanup(true);
        m_highlight = nullptr;
    }
}

void VipInfoView::showLevel(int level) {
    m_selectedLevel = clampLevel(level);
    m_benefitsText->setString(
        TranslationDirector::getText(levelKey("vip.info.level%d", m_selectedLevel).c_str()));
    m_giftBoxButton->setNormalImage(levelKey("AuctionUI/vip_box%d.png", m_selectedLevel).c_str(), 1);
    m_levelText->setString(formatLocalized("vip.tip.level", m_selectedLevel).c_str());
    if (m_highlight) {
        m_highlight->removeFromParentAndCleanup(true);
        m_highlight = nullptr;
    }
    // The table has no cell for a row that is scrolled out of view; the highlight is then left to
    // fillCell().
    if (CCTableViewCell* cell = m_table->cellAtIndex(unsigned(kLevels - m_selectedLevel))) addHighlight(cell);
    refreshBuyButton();
}

void VipInfoView::onGiftListReply(CCObject* reply) {
    // A failed reply leaves the gifts as they were, so on the first load the button stays hidden.
    if (!ServerReply::succeeded(reply)) return;
    CCArray* data = economy::arrayOf(ServerReply::dictionary(reply), "data");
    if (!data) return;
    m_gifts = VipGift::readList(data);
    refreshBuyButton();
}

void VipInfoView::refreshBuyButton() {
    const VipGift* gift = VipGift::find(m_gifts, m_selectedLevel);
    const VipGiftButton state =
        VipGiftButton::forGift(gift, CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel());
    m_buyButton->setVisible(state.visible);
    // Past this line the gift is not null, because forGift() makes the button visible only for an
    // existing gift; the former price below depends on that.
    if (!state.visible) return;
    m_buyButton->setEnabled(state.enabled);
    m_buyButton->setNormalImage(state.image.c_str(), 1);
    if (CCNode* strike = m_buyButton->getContainer()->getChildByTag(kStrikeTag)) strike->setVisible(state.showsFormerPrice);
    m_formerPriceText->setVisible(state.showsFormerPrice);
    if (state.showsFormerPrice) m_formerPriceText->setString(formatLocalized("vip.price", gift->formerPrice).c_str());
    m_buyButton->setLabel(state.text.c_str(), TranslationDirector::getText("title.font"), 30, CCSizeZero,
                          ccp(-1, -1));
}

void VipInfoView::onGiftBox(CCObject*) {
    VipGift* gift = VipGift::find(m_gifts, m_selectedLevel);
    // The box stays closed for a level without a gift and for a gift already bought. A gift above
    // the player's level still opens, so its contents can be looked at in advance.
    if (!gift || (CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel() >= gift->vipLevel &&
                  !gift->buyable))
        return;
    GiftRewardLayer* box = GiftRewardLayer::create(gift->items, kPriority - 20, gift->formerPrice, gift->price);
    CCNode* parent = getParent() ? getParent() : this;
    if (!box) return;
    // The box's buy button takes the same path as the page's own, including the level check and
    // the confirmation.
    box->setBuyCallback(this, menu_selector(VipInfoView::onBuy));
    parent->addChild(box, 30);
}

void VipInfoView::onBuy(CCObject*) {
    // Only the level is checked before the question is put; the gems and the gift's state are
    // checked in onBuyConfirmed(), against the values at the moment of confirming.
    if (CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel() < m_selectedLevel) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("error.160610"), FloatNotice::VipLevelTooLow);
        return;
    }
    MessageBox box;
    box.text = TranslationDirector::getText("vip.gift.buy.confirm");
    box.title = TranslationDirector::getText("home.msg.cue");
    box.button1 = TranslationDirector::getText("home.msg.decompose");
    box.callback1 = menu_selector(VipInfoView::onBuyConfirmed);
    box.button2 = TranslationDirector::getText("home.msg.cancel");
    box.target = this;
    box.titleSize = 35;
    Services::overlays().showMessageBox(box);
}

void VipInfoView::onBuyConfirmed(CCObject*) {
    // The gift is looked up again by the level selected now, not carried over from onBuy().
    const VipGift* gift = VipGift::find(m_gifts, m_selectedLevel);
    if (!gift) return;
    if (CGamePlayerInfoManager::getInstance()->getCash() < gift->price) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("vip.tips.Diamond"),
                                             FloatNotice::NotEnoughGems);
        return;
    }
    if (!gift->buyable) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("vip.gift.hasbought.error"),
                                             FloatNotice::GiftBought);
        return;
    }
    // onBuyReply() uses this id to find the gift that was paid for, since the selection may change
    // while the request is under way.
    m_pendingGiftId = gift->giftId;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestVipBuyVipGift(gift->giftId, this,
                                                               callfuncO_selector(VipInfoView::onBuyReply));
}

void VipInfoView::onBuyReply(CCObject* reply) {
    // The loading display goes before the result is checked, so a failed purchase does not leave
    // it standing.
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) return;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(economy::arrayOf(ServerReply::dictionary(reply), "data"), o) {
        auto* entry = dynamic_cast<CCDictionary*>(o);
        if (!entry) continue;
        const int type = economy::intOf(entry, "type");
        // Hero cards and equipment are unique: the server names the card it made.
        const int cardId = type == 15 || type == 24 ? economy::intOf(entry, "id") : -1;
        // Items other than types 15 and 24 are passed with -1 as the card's id; the kind of item
        // comes from "card_id" in both cases.
        HomeData::getInstance()->gainItem(cardId, type, economy::intOf(entry, "card_id"), economy::intOf(entry, "num"),
                                          1, 1, 0, economy::intOf(entry, "trade_type"));
    }
    // The gift paid for is the one asked for, whatever level the page shows now.
    VipGift* gift = nullptr;
    for (VipGift& g : m_gifts)
        if (g.giftId == m_pendingGiftId) gift = &g;
    // Gems are deducted only when the gift is still in the list. The new balance is worked out
    // here from the listed price and not read from the reply: 500 gems less a price of 300 leave
    // 200.
    if (gift) {
        gift->buyable = false;
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setCash(ServerReply::clampedSum(player->getCash(), -static_cast<long long>(gift->price)));
        CGameTrackManager::getInstance()->trackOutflow(18, 26, gift->price);
    }
    refreshBuyButton();
    Services::overlays().showFloatNotice(TranslationDirector::getText("trade.shop.BuyOK"), FloatNotice::Bought);
}

void VipInfoView::onVipExpChanged(CCObject*) {
    // The rows depend on the level reached, so they are rebuilt to move the progress bar to the
    // row above the new level.
    m_table->reloadData();
    const int level = CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel();
    // This needs the old level, so m_knownLevel is updated only afterwards: a rise from 2 to 4
    // opens the gifts of 3 and 4. It also comes before showLevel(), which draws the buy button
    // from these flags.
    VipGift::openLevels(m_gifts, m_knownLevel, level);
    m_knownLevel = level;
    showLevel(level);
    refreshProgress();
}

void VipInfoView::refreshProgress() {
    int exp = 0, next = 0;
    progressOf(exp, next);
    // The bar may have been hidden at creation, when the experience was below 1, so it is shown
    // again here before it gets its new width.
    m_expBar->setVisible(true);
    m_expBar->setContentSize(CCSizeMake(barWidth(exp, next), 9));
    m_expText->setString(formatLocalized("vip.tip", ServerReply::clampedSum(next, -static_cast<long long>(exp))).c_str());
}
