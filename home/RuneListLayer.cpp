/*
 * Shows a hero's worn equipment and weapon as slots and lets pieces be dragged on from the list
 * panel or taken off. A drop flies the card to its slot, asks for confirmation and sends a
 * request; the reply handler then updates the hero, HomeData and the list before the slot is
 * rebuilt. Worn pieces change only after a successful reply, so a failure just returns the card.
 * m_draggedNode and m_targetSlot carry a drop between these steps, as m_movingCard and
 * m_movingWeapon do for a removal. Both paths end in rebuildSlot() and afterChange().
 */
#include "home/RuneListLayer.h"

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/EquipCard.h"
#include "home/EquipPropertyPanel.h"
#include "home/Group.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeData.h"
#include "home/HomeItemRuneLayer.h"
#include "home/HomeReply.h"
#include "home/ItemCardInfoLayer.h"
#include "home/MaterialLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGamePVPUnpackChooseButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr int kEquipmentType = 24;
constexpr int kWeaponType = 26;
constexpr int kEquipTrackEvent = 31;
constexpr int kTabPriority = -113;
constexpr int kPreviewPriority = -120;
constexpr int kSlotCardPriority = 500;
constexpr int kConfirmStyle = 45;
constexpr float kFlyTime = 0.25f;
const CCSize kCardSize(150, 250);

CCPoint slotPosition(int part, int layout) {
    CCPoint at;
    EquipCard::getPartSlotPosition(part, at, layout);
    return at;
}

// A node's position is in its parent's space, so the parent does the conversion. A node without a
// parent gives its own position, and null gives the zero point.
CCPoint worldOf(CCNode* node) {
    CCNode* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToWorldSpace(node->getPosition()) : (node ? node->getPosition() : CCPointZero);
}

// Maps an item to the tag of its slot: an equipment piece gives its own part, a weapon the fixed
// weapon part. Null or another kind of item gives 0, which callers treat as not wearable.
int partOf(HomeCardDelegate* item) {
    if (auto* equip = dynamic_cast<EquipCard*>(item)) return equip->getPart();
    return dynamic_cast<WeaponCard*>(item) ? RuneListLayer::kWeaponPart : 0;
}

int equipTypeOf(HomeCardDelegate* item) {
    auto* equip = dynamic_cast<EquipCard*>(item);
    return equip ? equip->getEquipTypeId() : 0;
}

// Either type may be 0 for an empty side: putting type 12 on an empty slot is reported as 12|0,
// taking it off as 0|12.
void trackEquip(HomeCard* hero, int newType, int oldType) {
    CGameTrackManager::getInstance()->trackEvent(
        kEquipTrackEvent, CCString::createWithFormat("%d", hero->getHeroId()),
        CCString::createWithFormat("%d|%d", newType, oldType));
}

}  // namespace

RuneListLayer* RuneListLayer::create() {
    auto* layer = new RuneListLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RuneListLayer::RuneListLayer() = default;

RuneListLayer::~RuneListLayer() {
    // A card still waiting for its put-off reply holds a reference taken in takeOff(); it is given
    // back here along with the lists retained in init().
    CC_SAFE_RELEASE(m_movingCard);
    for (CCArray* list : {m_equipCandidates, m_replacedEquip, m_weaponCandidates, m_replacedWeapons, m_checkButtons,
                          m_chosenEquip, m_chosenWeapons})
        CC_SAFE_RELEASE(list);
}

bool RuneListLayer::init() {
    if (!CCNode::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCPoint centre(win.width / 2, win.height / 2);
    for (int part = 1; part <= kWeaponPart; ++part) {
        if (CCParticleSystemQuad* trail = CCParticleSystemQuad::create("homeUI/tuowei.plist")) {
            trail->setTexture(CCTextureCache::sharedTextureCache()->addImage("homeUI/h_item_effect.png"));
            trail->setPosition(slotPosition(part, 0));
            trail->stopSystem();
            addChild(trail, 30, kTrailTagBase + part);
        }
        // The weapon slot has a trail but no plus button, so a lookup by kPlusTagBase +
        // kWeaponPart finds null and must be checked.
        if (part == kWeaponPart) continue;
        const char* plus = "homeUI/h_equip_add_icon.png";
        if (CGameNormalButton* button =
                CGameNormalButton::create(plus, plus, menu_selector(RuneListLayer::onPlusTapped), this, -1, true)) {
            button->setPosition(slotPosition(part, 0));
            button->setVisible(false);
            addChild(button, 20, kPlusTagBase + part);
        }
    }
    const char* oneKey = "homeUI/h_equip_onekey_normal.png";
    m_oneKeyButton = CGameNormalButton::create(oneKey, oneKey, menu_selector(RuneListLayer::onOneKeyPressed), this, -2, true);
    if (m_oneKeyButton) {
        m_oneKeyButton->setLabel(TranslationDirector::getText("Equip.OneKey"),
                                 TranslationDirector::getText("text.font"), 25, CCSizeZero, ccp(-1, -1));
        if (CCLabelTTF* caption = m_oneKeyButton->getLabel())
            caption->setPosition(ccpAdd(caption->getPosition(), ccp(0, 5)));
        m_oneKeyButton->setPosition(ccpAdd(centre, ccp(-230, 10)));
        m_oneKeyButton->setEnabled(false);
        addChild(m_oneKeyButton, 20);
    }
    m_captionBackground = CCSprite::create("PublicUI/BtnTopGreenSS.png");
    if (m_captionBackground) {
        m_captionBackground->setScaleX(0.8f);
        m_captionBackground->setScaleY(0.7f);
        m_captionBackground->setPosition(ccpAdd(centre, ccp(-230, 340)));
        m_captionBackground->setVisible(false);
        addChild(m_captionBackground, 20);
    }
    m_compareCaption = CCLabelTTF::create(TranslationDirector::getText("Equip.CheckProperty"),
                                          TranslationDirector::getText("text.font"), 28);
    m_compareCaption->setAnchorPoint(ccp(1, 0.5f));
    m_compareCaption->setPosition(ccpAdd(centre, ccp(-210, 340)));
    m_compareCaption->setVisible(false);
    addChild(m_compareCaption, 21);
    m_compareSwitch = CGamePVPUnpackChooseButton::create("Map/m_recipe_btn.png", "Map/m_recipe_btn_ok.png", -2);
    if (m_compareSwitch) {
        m_compareSwitch->toggleSelected();
        m_compareSwitch->setClickCallback(this, menu_selector(RuneListLayer::onCompareSwitched));
        m_compareSwitch->setScale(0.8f);
        m_compareSwitch->setPosition(ccpAdd(centre, ccp(-150, 340)));
        m_compareSwitch->setVisible(false);
        addChild(m_compareSwitch, 21);
    }
    m_starLabel = CCLabelTTF::create(TranslationDirector::getText("equip.star.level.1"),
                                     TranslationDirector::getText("text.font"), 24);
    m_starLabel->setPosition(ccp(win.width / 2 + 272, win.height - 50));
    m_starLabel->setVisible(false);
    addChild(m_starLabel, 21);
    // CCArray::create() returns an autoreleased object, so each list is retained to stay valid
    // after this call; the destructor must release the same set.
    for (CCArray** list : {&m_equipCandidates, &m_replacedEquip, &m_weaponCandidates, &m_replacedWeapons,
                           &m_checkButtons, &m_chosenEquip, &m_chosenWeapons}) {
        *list = CCArray::create();
        (*list)->retain();
    }
    return true;
}

MaterialLayer* RuneListLayer::listPanel() {
    return m_owner ? m_owner->getListLayer() : nullptr;
}

CCNode* RuneListLayer::propertyPanel() {
    return m_owner ? m_owner->getChildByTag(EquipPropertyPanel::kPanelTag) : nullptr;
}

CCNode* RuneListLayer::dragLayer() {
    int z = 0;
    // Falls back to the running scene, so a flying card can find a parent without an owner or a
    // drag layer.
    CCNode* layer = m_owner ? m_owner->getDragLayer(&z) : nullptr;
    return layer ? layer : CCDirector::sharedDirector()->getRunningScene();
}

// --- The hero and its slots ---

void RuneListLayer::setHero(HomeCard* card) {
    // The tab sits in the list panel, not in this layer, so it is made when a hero arrives and
    // removed on null. This comes before the same-hero test below so that a tab dropped by
    // forgetCategoryTab() is made again even for an unchanged hero.
    if (card && !m_categoryTab) {
        MaterialLayer* list = listPanel();
        m_categoryTab =
            list ? Services::categoryPicker().createCategoryTab(CategoryOptions::Equipment, kTabPriority, this,
                                                                int_selector(RuneListLayer::onCategoryChosen))
                 : nullptr;
        if (m_categoryTab) {
            m_categoryTab->setPosition(ccp(80, 260));
            list->addChild(m_categoryTab, 20);
        }
    } else if (!card && m_categoryTab) {
        m_categoryTab->removeFromParentAndCleanup(true);
        m_categoryTab = nullptr;
    }
    if (card == m_hero) return;
    // The hero is not retained, so whoever passes it must keep it alive until another card or null
    // is set.
    m_hero = card;
    refreshAll();
}

void RuneListLayer::forgetCategoryTab() {
    if (m_categoryTab) m_categoryTab->removeFromParentAndCleanup(true);
    m_categoryTab = nullptr;
}

void RuneListLayer::setEditMode(bool on) {
    if (on) {
        // Edit mode shows the comparisons again, and the switch says so.
        m_comparisonOption = true;
        if (m_compareSwitch && !m_compareSwitch->isSelected()) m_compareSwitch->toggleSelected();
    }
    if (m_oneKeyButton) {
        m_oneKeyButton->setNormalImage(on ? "homeUI/h_equip_onekey_select.png" : "homeUI/h_equip_onekey_normal.png", 1);
        m_oneKeyButton->setEnabled(on);
    }
    for (CCNode* node : {static_cast<CCNode*>(m_compareSwitch), static_cast<CCNode*>(m_compareCaption),
                         static_cast<CCNode*>(m_captionBackground), static_cast<CCNode*>(m_starLabel)})
        if (node) node->setVisible(on);
    if (on) {
        m_starLabel->setString(TranslationDirector::getText(
            CCString::createWithFormat("equip.star.level.%d", m_hero ? m_hero->getStar() : 1)->getCString()));
        return;
    }
    m_starLabel->setString("");
    for (int part = 1; part < kWeaponPart; ++part) {
        if (CCNode* plus = getChildByTag(kPlusTagBase + part)) {
            // Stops the endless fade before hiding the button; rebuildSlot() is what shows and
            // fades it again for an empty slot.
            plus->stopAllActions();
            plus->setVisible(false);
        }
    }
}

void RuneListLayer::refreshAll() {
    for (int part = 1; part <= kWeaponPart; ++part) rebuildSlot(part);
    CCNode* panel = propertyPanel();
    if (m_hero) {
        EquipPropertyPanel::fill(panel, m_hero);
        return;
    }
    if (panel) panel->setVisible(false);
    EquipPropertyPanel::clear(panel, EquipPropertyPanel::kValueTagBase);
    EquipPropertyPanel::clear(panel, EquipPropertyPanel::kChangeTagBase);
}

// Builds the slot anew from the hero's data instead of patching it. The slot node carries its part
// as tag, which is how the drag and touch code finds it. The old node may be destroyed by the
// removal, so m_targetSlot must be cleared before this is called for its part.
void RuneListLayer::rebuildSlot(int part) {
    removeChildByTag(part, true);
    CCNode* plus = getChildByTag(kPlusTagBase + part);
    // The fade repeats for ever, so the old one is stopped before another may start; otherwise
    // each rebuild would stack one more.
    if (plus) plus->stopAllActions();
    if (!m_hero) {
        if (plus) plus->setVisible(false);
        return;
    }
    CCSprite* slot = CCSprite::create();
    slot->setPosition(slotPosition(part, 1));
    HomeCardDelegate* item = part == kWeaponPart ? static_cast<HomeCardDelegate*>(m_hero->getWeaponCard())
                                                 : m_hero->getEquipByPart(part);
    if (plus) {
        plus->setVisible(!item);
        if (!item)
            plus->runAction(CCRepeatForever::create(
                CCSequence::create(CCFadeOut::create(1.5f), CCFadeIn::create(1.5f), nullptr)));
    }
    if (item) {
        if (HeroTableViewCell* card = HeroTableViewCell::create(item, 0, kCardSize, true, true)) {
            // The slot shows a reduced card with its content hidden under a name plate;
            // sendSlotCardToList() and onPutOffResponse() reverse this when the card goes to the
            // list.
            card->setCardContentVisible(false);
            card->setTouchEnabled(true);
            card->moveDelegate = m_owner;
            card->setScale(0.7f);
            card->setTouchPriority(kSlotCardPriority);
            if (CCSprite* plate = CCSprite::create("homeUI/h_rune_name_bg.png")) {
                plate->setPosition(ccp(kCardSize.width / 2, kCardSize.height / 2 - 82));
                CGameStrokeLabel* name = CGameStrokeLabel::create(item->getName().c_str(),
                                                                  TranslationDirector::getText("text.font"),
                                                                  20, 1, ccWHITE, ccBLACK);
                name->setPosition(ccp(plate->getContentSize().width / 2, plate->getContentSize().height / 2));
                plate->addChild(name);
                card->addChild(plate, 10, kNamePlateTag);
            }
            slot->addChild(card, 0, kSlotCardTag);
        }
        // Kept as a plain pointer without a retain. Null means an empty slot, which is how
        // sendEquip() and the reply handlers tell a replacement from a first piece.
        slot->setUserData(item);
    }
    addChild(slot, part, part);
}

bool RuneListLayer::isTouchOnEquipmentSlot(CCTouch* touch) {
    if (!touch) return false;
    for (int part = 1; part <= kWeaponPart; ++part) {
        CCNode* slot = getChildByTag(part);
        CCNode* card = slot ? slot->getChildByTag(kSlotCardTag) : nullptr;
        // A card's bounding box is in its parent's coordinates, so the touch is converted to the
        // slot's space and not the card's.
        if (card && card->boundingBox().containsPoint(slot->convertTouchToNodeSpace(touch))) return true;
    }
    return false;
}

void RuneListLayer::onPlusTapped(CCObject* button) {
    auto* node = dynamic_cast<CCNode*>(button);
    if (!node || !m_hero) return;
    const int part = node->getTag() - kPlusTagBase;
    // The first level of the hero's band of twenty: 1, 21, 41, ...
    const int band = int((static_cast<long long>(m_hero->getLevel()) + 19) / 20 * 20 - 19);
    // For level 20 the band above is 39 / 20 * 20 - 19 = 1, for level 21 it is 40 / 20 * 20 - 19 =
    // 21. An id that is still below 1 after the query counts as no match, and no popup opens.
    int typeId = 0;
    CGameSceneDataManager::getInstance()->queryInt(
        CCString::createWithFormat("SELECT id FROM EquipTypeData where part = %d and level_limit = %d and rarity = 1",
                                   part, band)
            ->getCString(),
        &typeId);
    if (typeId < 1) return;
    auto* preview = new EquipCard(typeId);
    preview->autorelease();
    m_detailPopup = ItemCardInfoLayer::create(preview, worldOf(node), kPreviewPriority, "", nullptr, nullptr, "");
    if (!m_detailPopup) return;
    m_detailPopup->setCloseCallback(this, callfunc_selector(RuneListLayer::onDetailClosed));
    if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene()) scene->addChild(m_detailPopup, 100);
}

void RuneListLayer::onDetailClosed() {
    // The popup has closed itself.
    m_detailPopup = nullptr;
}

void RuneListLayer::onCategoryChosen(int category) {
    if (category == m_category) return;
    m_category = category;
    MaterialLayer* list = listPanel();
    if (!list) return;
    // The items are sorted at once, but the cells are reloaded only in onSortMoved(), after the
    // table has slid 200 points down.
    Services::categoryPicker().sortByCategory(list->getItems(), SortCategory(category));
    if (NewTableView* table = list->getTable())
        table->runAction(CCSequence::create(CCMoveBy::create(0.1f, ccp(0, -200)),
                                            CCCallFunc::create(this, callfunc_selector(RuneListLayer::onSortMoved)),
                                            nullptr));
}

void RuneListLayer::onSortMoved() {
    MaterialLayer* list = listPanel();
    NewTableView* table = list ? list->getTable() : nullptr;
    if (!table) return;
    // Undoes the 200 points of the slide before reloading, so the table is back in its place when
    // the new cells appear; both distances must stay equal.
    table->setPosition(ccpAdd(table->getPosition(), ccp(0, 200)));
    table->reloadData();
    table->playCellsAppear(nullptr, nullptr);
}

void RuneListLayer::onCompareSwitched(CCObject*) {
    m_comparisonOption = !m_comparisonOption;
    if (m_owner) m_owner->refreshItemList(m_comparisonOption);
}

// --- Putting a piece on ---

bool RuneListLayer::shouldStartDrag(NewTableView*, CCTableViewCell* cell, const CCPoint&) {
    HomeCardDelegate* item = HomeOperateLayer::itemOfNode(cell);
    const int part = partOf(item);
    // A wearable item starts the trail of its slot, and equipment also previews its effect in the
    // property panel. Any other item has part 0 and can still be dragged, since the method returns
    // true either way.
    if (part) {
        m_targetSlot = getChildByTag(part);
        auto* trail = dynamic_cast<CCParticleSystem*>(getChildByTag(kTrailTagBase + part));
        if (m_targetSlot && trail) {
            // Hands the trail to the slot so that dropped() can stop it without working out the
            // part again; setUserObject() retains it.
            m_targetSlot->setUserObject(trail);
            trail->resetSystem();
        }
        if (auto* equip = dynamic_cast<EquipCard*>(item)) EquipPropertyPanel::showChange(propertyPanel(), m_hero, equip);
    }
    m_draggedNode = cell;
    return true;
}

void RuneListLayer::dragMoved(NewTableView*, CCNode* node, const CCPoint&) {
    m_draggedNode = node;
}

bool RuneListLayer::dropped(NewTableView*, CCNode* node, const CCPoint& point) {
    EquipPropertyPanel::clear(propertyPanel(), EquipPropertyPanel::kChangeTagBase);
    if (m_targetSlot) {
        if (auto* trail = dynamic_cast<CCParticleSystem*>(m_targetSlot->getUserObject())) trail->stopSystem();
    }
    // Returning false refuses the drop, here for a point below kListTop and further down for an
    // item that is not wearable or a missing hero. The preview and trail are already cleared, so a
    // refused drop leaves neither behind.
    if (!node || point.y < HomeOperateLayer::kListTop) return false;
    HomeCardDelegate* item = HomeOperateLayer::itemOfNode(node);
    const int part = partOf(item);
    if (!part || !m_hero) return false;
    m_draggedNode = node;
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Rune_Drag", false);
    FTUEManager::getInstance()->startStep("kFTUE_PLACEHOLDER1", nullptr, nullptr, CCPointZero);
    FTUEManager::getInstance()->finishStep("kFTUE_PLACEHOLDER1", false);
    if (auto* cell = dynamic_cast<HeroTableViewCell*>(node)) cell->setCardContentVisible(false);
    CCNode* parent = node->getParent();
    const CCPoint to = ccpSub(convertToWorldSpace(slotPosition(part, 0)), ccp(75, 150));
    // CCMoveTo works in the parent's space, so the world target is converted when there is a
    // parent. sendEquip() runs only when the flight ends, 0.25 seconds later.
    node->runAction(CCSequence::create(
        CCMoveTo::create(kFlyTime, parent ? parent->convertToNodeSpace(to) : to),
        CCCallFunc::create(this, callfunc_selector(RuneListLayer::sendEquip)), nullptr));
    return true;
}

// The confirmation of a drop: skipped once after the tutorial has started, else asked.
void RuneListLayer::sendEquip() {
    // The tutorial passes over one confirmation.
    FTUEManager* ftue = FTUEManager::getInstance();
    const bool skip = ftue->skipNextConfirm;
    // Cleared as soon as it is read, so it covers one drop; the next one asks unless the flag is
    // set again.
    ftue->skipNextConfirm = false;
    if (skip) {
        onConfirmEquip(nullptr);
        return;
    }
    if (!m_targetSlot) return;
    const bool replacing = m_targetSlot->getUserData() != nullptr;
    // The answer comes later through onConfirmEquip() or onCancelEquip(), and both work from
    // m_draggedNode, so it must stay valid while the box is open.
    Services::overlays().showMessageBox(MessageBox{
        TranslationDirector::getText(replacing ? "home.rune.msg.replace" : "home.rune.msg.add"),
        TranslationDirector::getText(replacing ? "home.rune.msg.replace.title" : "home.rune.msg.add.title"),
        TranslationDirector::getText("home.msg.ok"), menu_selector(RuneListLayer::onConfirmEquip),
        TranslationDirector::getText("home.msg.cancel"), menu_selector(RuneListLayer::onCancelEquip), this,
        kConfirmStyle});
}

void RuneListLayer::onConfirmEquip(CCObject*) {
    HomeCardDelegate* item = HomeOperateLayer::itemOfNode(m_draggedNode);
    if (!item || !m_hero) return;
    Services::overlays().showLoading();
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    // Weapons and equipment have separate requests and reply handlers, and both send hero and item
    // by card id. The hero is not changed here; the loading overlay stays up until the reply
    // handler hides it.
    if (dynamic_cast<WeaponCard*>(item))
        http->requestRunesWeaponReplace(this, callfuncO_selector(RuneListLayer::onWeaponReplaceResponse),
                                        m_hero->getCardId(), item->getCardId());
    else
        http->requestRunesEquipReplace(this, callfuncO_selector(RuneListLayer::onEquipReplaceResponse),
                                       m_hero->getCardId(), item->getCardId());
}

void RuneListLayer::onCancelEquip(CCObject*) {
    flyDraggedBack();
}

void RuneListLayer::flyDraggedBack() {
    MaterialLayer* list = listPanel();
    NewTableView* table = list ? list->getTable() : nullptr;
    auto* cell = dynamic_cast<CCTableViewCell*>(m_draggedNode);
    // A table cell flies back to the row it came from, and onDraggedBack() reloads the table on
    // arrival. A node that is no cell, or has no table to return to, is removed instead.
    if (table && cell)
        table->moveNodeToCell(cell, int(cell->getIdx()), this, callfuncN_selector(RuneListLayer::onDraggedBack));
    else if (m_draggedNode)
        m_draggedNode->removeFromParentAndCleanup(true);
    m_draggedNode = nullptr;
    m_targetSlot = nullptr;
}

void RuneListLayer::onDraggedBack(CCNode*) {
    MaterialLayer* list = listPanel();
    if (list && list->getTable()) list->getTable()->reloadData();
}

void RuneListLayer::onEquipReplaceResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    auto* equip = dynamic_cast<EquipCard*>(HomeOperateLayer::itemOfNode(m_draggedNode));
    // Nothing in the hero, HomeData or the list has changed yet, so on failure it is enough to
    // send the card back.
    if (!ServerReply::succeeded(reply) || !equip || !m_hero) {
        flyDraggedBack();
        Services::overlays().showErrorCode(home::replyErrcode(reply));
        return;
    }
    auto* old = m_targetSlot ? static_cast<EquipCard*>(m_targetSlot->getUserData()) : nullptr;
    equip->setTradeType(1);
    if (old) old->setTradeType(1);
    // Leaving HomeData and the list drops their references to the piece, so one is held here until
    // finishEquip() is done.
    equip->retain();
    m_hero->addEquipment(equip);
    HomeData* home = HomeData::getInstance();
    home->removeItemByCardId(equip->getCardId(), kEquipmentType);
    MaterialLayer* list = listPanel();
    CCArray* items = list ? list->getItems() : nullptr;
    // The row is looked up before the list changes. A missing piece gives the array's invalid
    // index, which the cast turns into -1.
    const int index = items ? int(items->indexOfObject(equip)) : -1;
    if (old) {
        old->retain();
        EquipCard::removeFromList(m_hero->getEquipment(), old->getCardId());
        // The old piece takes the very row of the new one, so the number of rows stays the same
        // and the slot card can fly to that index.
        if (index >= 0) items->replaceObjectAtIndex(unsigned(index), old);
        home->getItemList(kEquipmentType)->addObject(old);
        sendSlotCardToList(m_targetSlot, index);
        trackEquip(m_hero, equip->getEquipTypeId(), old->getEquipTypeId());
        old->release();
    } else {
        if (index >= 0) {
            // Nothing comes back from an empty slot, so the row is taken out of both the items and
            // the table to keep them in step.
            EquipCard::removeFromList(items, equip->getCardId());
            if (list->getTable()) list->getTable()->removeCellAtIndex(index, nullptr, nullptr);
        }
        trackEquip(m_hero, equip->getEquipTypeId(), 0);
    }
    finishEquip(equip, equip->getPart());
    equip->release();
}

void RuneListLayer::onWeaponReplaceResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    auto* weapon = dynamic_cast<WeaponCard*>(HomeOperateLayer::itemOfNode(m_draggedNode));
    if (!ServerReply::succeeded(reply) || !weapon || !m_hero) {
        flyDraggedBack();
        Services::overlays().showErrorCode(home::replyErrcode(reply));
        return;
    }
    // The worn weapon object is the hero's own: held here while the hero lets it go.
    auto* old = m_targetSlot ? static_cast<WeaponCard*>(m_targetSlot->getUserData()) : nullptr;
    CC_SAFE_RETAIN(old);
    weapon->retain();
    weapon->setTradeType(1);
    if (old) old->setTradeType(1);
    // A worn weapon is set by card id and static id. Both come before finishEquip(), because
    // rebuildSlot() asks the hero for its weapon card.
    m_hero->setWeaponCardId(weapon->getCardId());
    m_hero->setWeapon(weapon->getStaticId());
    HomeData* home = HomeData::getInstance();
    home->removeItemByCardId(weapon->getCardId(), kWeaponType);
    MaterialLayer* list = listPanel();
    CCArray* items = list ? list->getItems() : nullptr;
    const int index = items ? int(items->indexOfObject(weapon)) : -1;
    if (old) {
        if (index >= 0) items->replaceObjectAtIndex(unsigned(index), old);
        home->getItemList(kWeaponType)->addObject(old);
        sendSlotCardToList(m_targetSlot, index);
    } else if (index >= 0) {
        EquipCard::removeFromList(items, weapon->getCardId());
        if (list->getTable()) list->getTable()->removeCellAtIndex(index, nullptr, nullptr);
    }
    finishEquip(weapon, kWeaponPart);
    weapon->release();
    CC_SAFE_RELEASE(old);
}

void RuneListLayer::sendSlotCardToList(CCNode* slot, int index) {
    auto* card = dynamic_cast<HeroTableViewCell*>(slot ? slot->getChildByTag(kSlotCardTag) : nullptr);
    auto* dragged = dynamic_cast<HeroTableViewCell*>(m_draggedNode);
    MaterialLayer* list = listPanel();
    // Without a row in the list there is nowhere to fly; the card then stays in the slot and goes
    // with it when rebuildSlot() removes it.
    if (!card || !list || !list->getTable() || index < 0) return;
    card->removeChildByTag(kNamePlateTag, true);
    card->setCardContentVisible(true);
    const CCPoint world = worldOf(card);
    // The slot may hold the last reference, so the card is retained while it changes parents. Its
    // world position is taken before this, while the slot can still convert it, and is then mapped
    // into the new layer.
    card->retain();
    card->removeFromParentAndCleanup(false);
    if (CCNode* layer = dragLayer()) {
        layer->addChild(card, 1000);
        card->setPosition(layer->convertToNodeSpace(world));
    }
    if (dragged) {
        // The flying card takes over the settings of the cell it replaces, so that it can serve as
        // the list cell for that row.
        card->moveDelegate = dragged->moveDelegate;
        card->setTag(dragged->getTag());
        card->setScale(dragged->getScale());
        card->setTouchPriority(dragged->getTouchPriority());
    }
    list->getTable()->moveNodeToCell(card, index, nullptr, nullptr);
    card->release();
}

void RuneListLayer::finishEquip(HomeCardDelegate* item, int part) {
    // Runs when the hero already has the new item, because the slot is redrawn from the hero.
    // m_targetSlot is cleared before rebuildSlot() removes that node, and the dragged card goes
    // before the slot gets a card of its own.
    if (m_targetSlot) m_targetSlot->setUserData(item);
    m_targetSlot = nullptr;
    if (m_draggedNode) m_draggedNode->removeFromParentAndCleanup(true);
    m_draggedNode = nullptr;
    rebuildSlot(part);
    afterChange();
}

void RuneListLayer::afterChange() {
    if (m_owner) m_owner->refreshBagCounters(false);
    EquipPropertyPanel::fill(propertyPanel(), m_hero);
    if (!m_hero) return;
    // The score is computed before the group is read. What is sent is the first group's score, not
    // the hero's, and only when the hero has a group id above 0 and a first group exists.
    m_hero->computeFightScore();
    if (m_hero->getGroupId() <= 0) return;
    CCArray* groups = HomeData::getInstance()->getGroups();
    auto* first = groups && groups->count() ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
    if (!first) return;
    CGameSceneHttpManager::getInstance()->requestCardSetFightScore(
        this, callfuncO_selector(RuneListLayer::onFightScoreResponse), first->getFightScore());
}

// --- Taking a piece off ---

void RuneListLayer::takeOffEquip(CCNode* card) {
    takeOff(card, false);
}

void RuneListLayer::takeOffWeapon(CCNode* card) {
    takeOff(card, true);
}

void RuneListLayer::takeOff(CCNode* card, bool weapon) {
    HomeCardDelegate* item = HomeOperateLayer::itemOfNode(card);
    // One removal at a time: m_movingCard stays set until the reply, and further calls are ignored
    // meanwhile.
    if (!card || !item || !m_hero || m_movingCard) return;
    // Held until the reply, since the card's parent may let it go before then; onPutOffResponse()
    // gives this reference back after both success and failure.
    CC_SAFE_RETAIN(card);
    m_movingCard = card;
    m_movingWeapon = weapon;
    Services::overlays().showLoading();
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    if (weapon)
        http->requestRunesPutOffWeapon(this, callfuncO_selector(RuneListLayer::onPutOffResponse), m_hero->getCardId(),
                                       item->getCardId());
    else
        http->requestRunesPutOffEquip(this, callfuncO_selector(RuneListLayer::onPutOffResponse), m_hero->getCardId(),
                                      item->getCardId());
}

void RuneListLayer::onPutOffResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    CCNode* card = m_movingCard;
    m_movingCard = nullptr;
    HomeCardDelegate* item = HomeOperateLayer::itemOfNode(card);
    const int part = partOf(item);
    if (!card) return;
    if (!ServerReply::succeeded(reply) || !item || !m_hero) {
        // The hero still wears the piece, so the loose card is dropped and rebuilding the slot
        // shows the piece again.
        card->removeFromParentAndCleanup(true);
        if (part) rebuildSlot(part);
        Services::overlays().showErrorCode(home::replyErrcode(reply));
        card->release();
        return;
    }
    // The hero's list may hold the last reference to the piece, so it is held here until HomeData
    // has taken it.
    item->retain();
    HomeData* home = HomeData::getInstance();
    if (m_movingWeapon) {
        m_hero->setWeaponCardId(0);
        m_hero->setWeapon(0);
    } else {
        EquipCard::removeFromList(m_hero->getEquipment(), item->getCardId());
    }
    rebuildSlot(part);
    if (auto* cell = dynamic_cast<HeroTableViewCell*>(card)) {
        cell->removeChildByTag(kNamePlateTag, true);
        cell->setCardContentVisible(true);
    }
    card->setScale(1);
    MaterialLayer* list = listPanel();
    NewTableView* table = list ? list->getTable() : nullptr;
    CCArray* items = list ? list->getItems() : nullptr;
    if (table && items) {
        // The index is clamped to the range from 0 to the item count, where the count itself means
        // append: with 5 items, -1 becomes 0 and 8 becomes 5.
        const int index = std::max(0, std::min(table->indexAtPoint(worldOf(card)), int(items->count())));
        table->insertNodeAtIndex(card, index, nullptr, nullptr);
        items->insertObject(item, unsigned(index));
    } else {
        card->removeFromParentAndCleanup(true);
    }
    // Done whether or not a list panel exists, so the piece returns to the collection even when
    // its card was simply removed.
    home->getItemList(m_movingWeapon ? kWeaponType : kEquipmentType)->addObject(item);
    afterChange();
    if (!m_movingWeapon) trackEquip(m_hero, 0, equipTypeOf(item));
    item->release();
    card->release();
}
