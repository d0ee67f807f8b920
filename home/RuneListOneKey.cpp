// The equipment panel's one-key equip: the best piece of each part and the best weapon on offer
// that beat what the hero wears, shown with a check mark each, and the marked ones sent at once.
#include "gamedata/text/TranslationDirector.h"
#include "home/EquipCard.h"
#include "home/EquipPropertyPanel.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeData.h"
#include "home/HomeItemRuneLayer.h"
#include "home/HomeReply.h"
#include "home/ItemCardInfoLayer.h"
#include "home/MaterialLayer.h"
#include "home/OneKeyEquip.h"
#include "home/RuneListLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGamePVPUnpackChooseButton.h"

// A press gathers the better pieces from the list, builds a dialog of preview cards with check
// marks and waits for the player. Confirming turns the marks into the chosen and replaced arrays
// and sends the request; the reply then moves the pieces between the hero, the list on screen and
// the bag in HomeData. The member arrays carry the state from one step to the next, so they must
// stay filled until the reply has used them. Check marks are matched to candidates by index alone:
// equipment first, then the weapon.
USING_NS_CC;

namespace {

constexpr int kEquipmentType = 24;
constexpr int kWeaponType = 26;
// Cocos2d-x offers a touch to lower priority numbers first, so the detail popup at -165 comes
// before the dialog's cards and check marks at -164.
constexpr int kDialogPriority = -164;
constexpr int kDetailPriority = -165;
constexpr int kMessageStyle = 45;
constexpr float kCardSpacing = 160;

// An index past the end, or an object of another class, counts as unmarked, so callers may ask
// about a candidate without testing the array first.
bool marked(CCArray* checks, unsigned index) {
    auto* check = index < checks->count() ? dynamic_cast<CGamePVPUnpackChooseButton*>(checks->objectAtIndex(index))
                                          : nullptr;
    return check && check->isSelected();
}

}  // namespace

// The arrays themselves stay allocated and are reused for the next run. Emptying them drops their
// references to the pieces, so this must not run while a request still depends on them.
void RuneListLayer::clearOneKey() {
    for (CCArray* list : {m_equipCandidates, m_replacedEquip, m_weaponCandidates, m_replacedWeapons, m_checkButtons,
                          m_chosenEquip, m_chosenWeapons})
        list->removeAllObjects();
}

void RuneListLayer::showOneKeyMessage(const char* key) {
    Services::overlays().showMessageBox(MessageBox{TranslationDirector::getText(key),
                                                   TranslationDirector::getText("home.msg.cue"),
                                                   TranslationDirector::getText("home.msg.decompose"),
                                                   nullptr,
                                                   {},
                                                   nullptr,
                                                   nullptr,
                                                   kMessageStyle});
}

void RuneListLayer::onOneKeyPressed(CCObject*) {
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Rune_Drag", false);
    FTUEManager::getInstance()->startStep("kFTUE_PLACEHOLDER1", nullptr, nullptr, CCPointZero);
    FTUEManager::getInstance()->finishStep("kFTUE_PLACEHOLDER1", false);
    MaterialLayer* list = listPanel();
    CCArray* items = list ? list->getItems() : nullptr;
    if (!items || items->count() == 0) {
        showOneKeyMessage("equip.error.autoEquip.1");
        return;
    }
    // Closing the dialog leaves the arrays filled. Without this step the check buttons of an
    // earlier dialog would keep the first indexes, and their old marks would be read for the new
    // candidates.
    clearOneKey();
    onekey::pickCandidates(items, m_hero, m_equipCandidates, m_weaponCandidates);
    const unsigned count = m_equipCandidates->count() + m_weaponCandidates->count();
    if (count == 0) {
        showOneKeyMessage("equip.error.autoEquip");
        return;
    }
    m_oneKeyDialog = CGameMsgboxLayer::create("", "", TranslationDirector::getText("home.msg.close"),
                                              menu_selector(RuneListLayer::onOneKeyClose), this,
                                              TranslationDirector::getText("home.msg.ok"),
                                              menu_selector(RuneListLayer::onOneKeyConfirm), this);
    if (!m_oneKeyDialog) return;
    m_oneKeyDialog->setOpenedCallback(this, callfuncN_selector(RuneListLayer::onOneKeyOpened));
    if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene()) scene->addChild(m_oneKeyDialog, 5);

    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_oneKeyContent = CCNode::create();
    // The content stays hidden until the box reports that it has opened; onOneKeyOpened then shows
    // it.
    m_oneKeyContent->setVisible(false);
    m_oneKeyDialog->addChild(m_oneKeyContent, 10);
    CCLabelTTF* title = CCLabelTTF::create(TranslationDirector::getText("equip.error.autoEquip.2"),
                                           TranslationDirector::getText("title.font"), 32);
    title->setPosition(ccp(win.width / 2, win.height / 2 + 180));
    m_oneKeyContent->addChild(title);
    CCArray* shown = CCArray::create();
    shown->addObjectsFromArray(m_equipCandidates);
    shown->addObjectsFromArray(m_weaponCandidates);
    // Centres the row on the screen. With a width of 960 and 3 candidates, left is (960 - 480) / 2
    // = 240, and the cards stand at x = 240, 400 and 560. Cards 150 wide leave a gap of 10.
    const float left = (win.width - count * kCardSpacing) / 2;
    for (unsigned i = 0; i < count; ++i) {
        auto* candidate = static_cast<HomeCardDelegate*>(shown->objectAtIndex(i));
        const bool weapon = dynamic_cast<WeaponCard*>(candidate) != nullptr;
        // The card shows a new item made from the candidate's static id, with card id -1. The
        // owned piece is not handed to the widget, and its real card id is taken from the
        // candidate arrays at confirmation.
        HomeCardDelegate* preview = HomeData::createItem(-1, weapon ? kWeaponType : kEquipmentType,
                                                         candidate->getStaticId(), 1, 1, 1, false);
        const float x = left + kCardSpacing * i;
        if (HeroTableViewCell* card = HeroTableViewCell::create(preview, 0, CCSize(150, 250), true, true)) {
            card->setPosition(ccp(x, win.height / 2 - 100));
            card->setTouchPriority(kDialogPriority);
            card->setTouchEnabled(true);
            card->moveDelegate = this;
            m_oneKeyContent->addChild(card);
        }
        if (CGamePVPUnpackChooseButton* check =
                CGamePVPUnpackChooseButton::create("Map/m_recipe_btn.png", "Map/m_recipe_btn_ok.png", kDialogPriority)) {
            // Flips the new button once so that the candidate starts out marked; the player
            // unmarks what should stay in the bag.
            check->toggleSelected();
            check->setPosition(ccp(x + 78, win.height / 2 - 120));
            m_oneKeyContent->addChild(check, 1);
            // Buttons go in by the order of the shown array, which is what lets the confirm step
            // find a mark by its candidate's index.
            m_checkButtons->addObject(check);
        }
    }
}

// The content pointer is null if the dialog was closed before this callback arrived.
void RuneListLayer::onOneKeyOpened(CCNode*) {
    if (m_oneKeyContent) m_oneKeyContent->setVisible(true);
}

// The content is a child of the dialog, so both pointers are dropped together. The reply handler
// calls this too, with no sender.
void RuneListLayer::onOneKeyClose(CCObject*) {
    if (m_oneKeyDialog) m_oneKeyDialog->close();
    m_oneKeyDialog = nullptr;
    m_oneKeyContent = nullptr;
}

void RuneListLayer::onOneKeyConfirm(CCObject*) {
    if (!m_hero) return;
    // The marks are read anew at every press, so that a press after a refused request sends what
    // the dialog shows then.
    m_chosenEquip->removeAllObjects();
    m_chosenWeapons->removeAllObjects();
    m_replacedEquip->removeAllObjects();
    m_replacedWeapons->removeAllObjects();
    const unsigned equipCount = m_equipCandidates->count();
    int weaponId = 0;
    // The weapon's mark follows those of the equipment: with 3 equipment candidates they use
    // indexes 0 to 2 and the weapon index 3. Left unmarked, the weapon id stays 0 in the request.
    if (m_weaponCandidates->count() > 0 && marked(m_checkButtons, equipCount)) {
        auto* weapon = static_cast<HomeCardDelegate*>(m_weaponCandidates->objectAtIndex(0));
        weaponId = weapon->getCardId();
        m_chosenWeapons->addObject(weapon);
        if (WeaponCard* worn = m_hero->getWeaponCard()) m_replacedWeapons->addObject(worn);
    }
    // From the last part down, as the server has always been sent them.
    for (int i = int(equipCount) - 1; i >= 0; --i) {
        if (!marked(m_checkButtons, unsigned(i))) continue;
        auto* equip = static_cast<EquipCard*>(m_equipCandidates->objectAtIndex(unsigned(i)));
        m_chosenEquip->addObject(equip);
        // The worn piece is noted before the request goes, so the reply knows what to return to
        // the bag. An empty slot adds nothing.
        if (EquipCard* worn = m_hero->getEquipByPart(equip->getPart())) m_replacedEquip->addObject(worn);
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestRunesAutoReplaceEquip(
        this, callfuncO_selector(RuneListLayer::onOneKeyResponse), m_hero->getCardId(),
        onekey::joinCardIds(m_chosenEquip).c_str(), weaponId);
}

void RuneListLayer::onOneKeyResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    // The hero may have been taken off the panel while the request was under way. This exit leaves
    // the dialog and the candidates as they are, so the player can press again.
    if (!ServerReply::succeeded(reply) || !m_hero) {
        Services::overlays().showErrorCode(home::replyErrcode(reply));
        return;
    }
    HomeData* home = HomeData::getInstance();
    MaterialLayer* list = listPanel();
    // Without a list panel a temporary array takes its place, so the moves below need no null
    // tests and the hero and the bag are still updated.
    CCArray* items = list ? list->getItems() : CCArray::create();
    CCObject* o = nullptr;
    // Worn pieces leave the hero before the new ones are added, so a part does not hold two at
    // once. Both the old and the new pieces become bound (trade type 1).
    CCARRAY_FOREACH(m_replacedEquip, o) {
        auto* old = static_cast<EquipCard*>(o);
        old->setTradeType(1);
        items->addObject(old);
        EquipCard::removeFromList(m_hero->getEquipment(), old->getCardId());
        home->getItemList(kEquipmentType)->addObject(old);
    }
    CCARRAY_FOREACH(m_chosenEquip, o) {
        auto* equip = static_cast<EquipCard*>(o);
        equip->setTradeType(1);
        // The chosen array holds its own reference, which keeps the piece alive while it is
        // removed from one list after another.
        EquipCard::removeFromList(items, equip->getCardId());
        m_hero->addEquipment(equip);
        // The slot is rebuilt after the hero has received the piece.
        rebuildSlot(equip->getPart());
        home->removeItemByCardId(equip->getCardId(), kEquipmentType);
    }
    CCARRAY_FOREACH(m_replacedWeapons, o) {
        auto* old = static_cast<WeaponCard*>(o);
        old->setTradeType(1);
        items->addObject(old);
        // The hero stores the weapon as two numbers, card id and static id, which must change
        // together. The next loop overwrites both zeros when a new weapon was chosen.
        m_hero->setWeaponCardId(0);
        m_hero->setWeapon(0);
        home->getItemList(kWeaponType)->addObject(old);
    }
    CCARRAY_FOREACH(m_chosenWeapons, o) {
        auto* weapon = static_cast<WeaponCard*>(o);
        weapon->setTradeType(1);
        EquipCard::removeFromList(items, weapon->getCardId());
        m_hero->setWeaponCardId(weapon->getCardId());
        m_hero->setWeapon(weapon->getStaticId());
        rebuildSlot(kWeaponPart);
        home->removeItemByCardId(weapon->getCardId(), kWeaponType);
    }
    if (m_replacedWeapons->count() && !m_chosenWeapons->count()) rebuildSlot(kWeaponPart);
    // Clearing has to wait until the loops above are done, since they walk these same arrays.
    clearOneKey();
    onOneKeyClose(nullptr);
    if (m_owner) m_owner->refreshItemList(m_comparisonOption);
    afterChange();
    Services::overlays().showFloatNotice(TranslationDirector::getText("Equip.OneKey.msgbox.des"), FloatNotice::Always);
}

void RuneListLayer::onCardTapped(CCNode* node) {
    HomeCardDelegate* item = HomeOperateLayer::itemOfNode(node);
    if (!item || !m_oneKeyDialog) return;
    if (m_detailPopup) m_detailPopup->close();
    CCNode* parent = node->getParent();
    // A node's position is relative to its parent, while the popup is placed by a world position,
    // hence the conversion.
    const CCPoint at = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    m_detailPopup = ItemCardInfoLayer::create(item, at, kDetailPriority, "", nullptr, nullptr, "");
    if (!m_detailPopup) return;
    m_detailPopup->setCloseCallback(this, callfunc_selector(RuneListLayer::onDetailClosed));
    // As a child of the dialog at order 20, the popup is drawn above the content at order 10.
    m_oneKeyDialog->addChild(m_detailPopup, 20);
}
