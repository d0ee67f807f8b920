#pragma once
// The player's collection cache: the card groups, the commanders and one list per item type,
// filled from the server's replies and by the rewards the player gains.
#include <map>

#include "cocos2d.h"
#include "home/HomeCard.h"
#include "home/HomeMachine.h"

class HomeData : public cocos2d::CCObject {
public:
    static HomeData* getInstance();
    static bool hasInstance();
    // Releases the collection if it exists (the teardown).
    static void destroyInstance();
    // The return to login: gets the collection (creating it) and then releases it.
    static void purge();

    cocos2d::CCArray* getGroups() const { return m_groups; }
    cocos2d::CCArray* getCommanders() const { return m_commanders; }
    // The list of one item type; an empty one for a type never added.
    cocos2d::CCArray* getItems(int type);

    void addItem(HomeCardDelegate* item);
    // One gained item or currency; the item object, null for a currency or an unknown type.
    HomeCardDelegate* gainItem(int cardId, int type, int id, int count, int level, int skillLevel,
                               int newFlag, int bindFlag);
    // The hero cards held, compared with the card-bag limit.
    int getCardCount();
    // Item-bag slots in use: gems, potions and materials in whole packs, one per equipment and weapon.
    int getItemBagUsed();
    // The journey machine's record, made anew each time the home opens once the journey has
    // unlocked; null before.
    HomeMachine* getJourneyMachine() const { return m_journeyMachine; }
    void createJourneyMachine();
    // The first battle's reward: the tutorial card of hero 44 becomes hero 292.
    void evolveTutorialHero();
    // The player level at which home feature mid unlocks; 0 without a row.
    static int getMachineUnlockLevel(int mid);
    // Player experience (type 10), currencies and capacities gained go to the player state, which
    // lives above the home base and installs this; without it they go nowhere.
    static void setPlayerGain(void (*gain)(int type, int count));
    // The player's active potion (0 none) is the player state's, which installs its source.
    static void setActivePotionSource(int (*source)());
    static int activePotionId();
    // The icon image of an item type and static id, or null for a type without one.
    static cocos2d::CCString* getItemIconPath(int type, int id, bool big);
    // A new autoreleased item of a type code, or null for a code that has no item class.
    static HomeCardDelegate* createItem(int cardId, int itemType, int staticId, int count, int level,
                                        int skillLevel, bool isNew);
    // The localised name of a type code and id, or null for a code without a name key.
    static cocos2d::CCString* getItemNameByType(int itemType, int id);
    cocos2d::CCString* getItemName(HomeCardDelegate* item) const;
    // How many items of one kind a bag slot holds: "ITEM_PACK", read at every count; a missing
    // or non-positive value counts as 1, since it divides.
    static int getItemPack();
    // The bag slots a list takes, up to its first null entry: each stack in whole packs.
    static int getPackCount(cocos2d::CCArray* list);

    // The login and its chain hand over the server's records as they came; the collection's
    // screens read them into items. A null or empty list leaves the records held (the server
    // sends none when nothing changed); groups keep them only for null, equipment and weapons
    // are always replaced.
    void setCards(cocos2d::CCArray* cards);
    void setGroups(cocos2d::CCArray* groups);
    void setCommanders(cocos2d::CCArray* commanders);
    void setEquipment(cocos2d::CCArray* equipment);
    void setWeapons(cocos2d::CCArray* weapons);
    void setGems(cocos2d::CCDictionary* gems);
    void setPotions(cocos2d::CCDictionary* potions);
    void setMaterials(cocos2d::CCDictionary* materials);
    void setProfession(int type, int exp);

    cocos2d::CCArray* getCardRecords() const { return m_cardRecords; }
    cocos2d::CCArray* getGroupRecords() const { return m_groupRecords; }
    cocos2d::CCArray* getCommanderRecords() const { return m_commanderRecords; }
    cocos2d::CCArray* getEquipmentRecords() const { return m_equipmentRecords; }
    cocos2d::CCArray* getWeaponRecords() const { return m_weaponRecords; }
    cocos2d::CCDictionary* getGemRecords() const { return m_gemRecords; }
    cocos2d::CCDictionary* getPotionRecords() const { return m_potionRecords; }
    cocos2d::CCDictionary* getMaterialRecords() const { return m_materialRecords; }
    int getProfessionType() const { return m_professionType; }
    int getProfessionExp() const { return m_professionExp; }
    // The recipe rows whose "unlock_exp" is not 999999, read from "Recipe" once; before the home
    // base opens.
    void loadRecipes();
    cocos2d::CCArray* getRecipeRows() const { return m_recipeRows; }

    ~HomeData() override;

private:
    HomeData();
    cocos2d::CCArray* m_groups;
    cocos2d::CCArray* m_commanders;
    std::map<int, cocos2d::CCArray*> m_items;
    cocos2d::CCArray* m_cardRecords = nullptr;
    cocos2d::CCArray* m_groupRecords = nullptr;
    cocos2d::CCArray* m_commanderRecords = nullptr;
    cocos2d::CCArray* m_equipmentRecords = nullptr;
    cocos2d::CCArray* m_weaponRecords = nullptr;
    cocos2d::CCDictionary* m_gemRecords = nullptr;
    cocos2d::CCDictionary* m_potionRecords = nullptr;
    cocos2d::CCDictionary* m_materialRecords = nullptr;
    int m_professionType = 0;
    int m_professionExp = 0;
    HomeMachine* m_journeyMachine = nullptr;
    cocos2d::CCArray* m_recipeRows = nullptr;
};
