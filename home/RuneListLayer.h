#pragma once
// The rune screen's equipment panel: the seven slots of the placed hero (parts 1 to 6 and the
// weapon), and every change of equipment: a piece dragged from the list onto its slot (asked,
// then sent), a piece dragged off its slot back over the list, the one-key equip of the best
// pieces on offer, the "+" previews of empty slots, the list's sort picker and its comparison
// switch. After each change the property panel and the hero's fight score follow.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "home/MoveDelegate.h"
#include "ui/NewTableViewDelegates.h"

class CGameMsgboxLayer;
class CGameNormalButton;
class CGamePVPUnpackChooseButton;
class HomeCard;
class HomeCardDelegate;
class HomeItemRuneLayer;
class ItemCardInfoLayer;
class MaterialLayer;

class RuneListLayer : public cocos2d::CCNode, public NewTableViewDragDelegate, public MoveDelegate {
public:
    static constexpr int kWeaponPart = 7;
    static constexpr int kSlotCardTag = 1000;
    static constexpr int kTrailTagBase = 100;
    static constexpr int kPlusTagBase = 200;
    static constexpr int kNamePlateTag = 2300;

    static RuneListLayer* create();
    RuneListLayer();
    ~RuneListLayer() override;
    bool init() override;

    void setOwner(HomeItemRuneLayer* owner) { m_owner = owner; }
    // With a card: the sort picker is shown and, for another card, every slot and the property
    // panel are rebuilt. Null empties the slots and hides the property panel.
    void setHero(HomeCard* card);
    void setEditMode(bool on);
    void refreshAll();
    void rebuildSlot(int part);

    // Drag delegate: list drags of equipment and weapons, forwarded by the rune screen.
    bool shouldStartDrag(NewTableView* table, cocos2d::extension::CCTableViewCell* cell,
                         const cocos2d::CCPoint& point) override;
    void dragMoved(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    bool dropped(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    // Move delegate of the one-key dialog's cards: a tap opens the detail; they never move.
    void onCardTapped(cocos2d::CCNode* node) override;
    bool shouldStartMove(cocos2d::CCNode*, const cocos2d::CCPoint&) override { return false; }

    // An equipped card released over the list.
    void takeOffEquip(cocos2d::CCNode* card);
    void takeOffWeapon(cocos2d::CCNode* card);
    bool isTouchOnEquipmentSlot(cocos2d::CCTouch* touch);

    // Buttons and replies.
    void onPlusTapped(cocos2d::CCObject* button);
    void onCategoryChosen(int category);
    void onCompareSwitched(cocos2d::CCObject* sender);
    void onConfirmEquip(cocos2d::CCObject* sender);
    void onCancelEquip(cocos2d::CCObject* sender);
    void onEquipReplaceResponse(cocos2d::CCObject* reply);
    void onWeaponReplaceResponse(cocos2d::CCObject* reply);
    void onPutOffResponse(cocos2d::CCObject* reply);
    void onFightScoreResponse(cocos2d::CCObject*) {}
    void onDetailClosed();

    // One-key equip.
    void onOneKeyPressed(cocos2d::CCObject* sender);
    void onOneKeyOpened(cocos2d::CCNode* box);
    void onOneKeyClose(cocos2d::CCObject* sender);
    void onOneKeyConfirm(cocos2d::CCObject* sender);
    void onOneKeyResponse(cocos2d::CCObject* reply);

    HomeCard* getHero() const { return m_hero; }
    bool getComparisonOption() const { return m_comparisonOption; }
    int getCategory() const { return m_category; }
    cocos2d::CCNode* getDraggedNode() const { return m_draggedNode; }
    cocos2d::CCNode* getTargetSlot() const { return m_targetSlot; }
    cocos2d::CCNode* getMovingCard() const { return m_movingCard; }
    cocos2d::CCNode* getCategoryTab() const { return m_categoryTab; }
    void forgetCategoryTab();
    CGameNormalButton* getOneKeyButton() const { return m_oneKeyButton; }
    CGamePVPUnpackChooseButton* getCompareSwitch() const { return m_compareSwitch; }
    cocos2d::CCLabelTTF* getStarLabel() const { return m_starLabel; }
    CGameMsgboxLayer* getOneKeyDialog() const { return m_oneKeyDialog; }
    cocos2d::CCNode* getOneKeyContent() const { return m_oneKeyContent; }
    cocos2d::CCArray* getEquipCandidates() const { return m_equipCandidates; }
    cocos2d::CCArray* getWeaponCandidates() const { return m_weaponCandidates; }
    cocos2d::CCArray* getCheckButtons() const { return m_checkButtons; }
    ItemCardInfoLayer* getDetailPopup() const { return m_detailPopup; }

private:
    MaterialLayer* listPanel();
    cocos2d::CCNode* propertyPanel();
    cocos2d::CCNode* dragLayer();
    void sendEquip();
    // The dragged card back into its list cell.
    void flyDraggedBack();
    void onDraggedBack(cocos2d::CCNode* node);
    void onSortMoved();
    // The swapped-out piece's card flies from its slot into the list cell of the new one.
    void sendSlotCardToList(cocos2d::CCNode* slot, int index);
    void finishEquip(HomeCardDelegate* item, int part);
    // Bag counters, property panel, fight score and its upload.
    void afterChange();
    void takeOff(cocos2d::CCNode* card, bool weapon);
    void clearOneKey();
    void showOneKeyMessage(const char* key);

    HomeItemRuneLayer* m_owner = nullptr;
    HomeCard* m_hero = nullptr;
    cocos2d::CCNode* m_draggedNode = nullptr;
    cocos2d::CCNode* m_targetSlot = nullptr;
    CGameMsgboxLayer* m_oneKeyDialog = nullptr;
    cocos2d::CCNode* m_oneKeyContent = nullptr;
    cocos2d::CCNode* m_movingCard = nullptr;  // retained until its reply
    bool m_movingWeapon = false;
    cocos2d::CCNode* m_categoryTab = nullptr;
    int m_category = 2;
    cocos2d::CCLabelTTF* m_starLabel = nullptr;
    CGameNormalButton* m_oneKeyButton = nullptr;
    CGamePVPUnpackChooseButton* m_compareSwitch = nullptr;
    cocos2d::CCLabelTTF* m_compareCaption = nullptr;
    cocos2d::CCSprite* m_captionBackground = nullptr;
    bool m_comparisonOption = true;
    // One-key: the candidates and their check buttons, the pieces they replace, and the
    // candidates the player kept marked when the request went.
    cocos2d::CCArray* m_equipCandidates = nullptr;
    cocos2d::CCArray* m_replacedEquip = nullptr;
    cocos2d::CCArray* m_weaponCandidates = nullptr;
    cocos2d::CCArray* m_replacedWeapons = nullptr;
    cocos2d::CCArray* m_checkButtons = nullptr;
    cocos2d::CCArray* m_chosenEquip = nullptr;
    cocos2d::CCArray* m_chosenWeapons = nullptr;
    ItemCardInfoLayer* m_detailPopup = nullptr;
};
