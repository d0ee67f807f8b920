#pragma once
// The client's copy of the player's collection: one list per kind of owned item, the groups,
// the journey machine record, the profession and the recipe table. The login and its chain
// fill it; every gain, spending and removal goes through it. It never sends item changes by
// itself, except the group saves.
#include <string>

#include "cocos2d.h"
#include "home/Group.h"
#include "home/HomeCard.h"
#include "home/HomeMachine.h"

class ProInfo;
class Recipe;

class HomeData : public cocos2d::CCObject {
public:
    static HomeData* getInstance();
    static bool hasInstance();
    // Releases the collection if it exists (the teardown).
    static void destroyInstance();
    // The return to login: gets the collection (creating it) and then releases it.
    static void purge();

    // Filling from server data; every key is read as text, a missing one as 0. A null or empty
    // server list leaves the current list as it is.
    void setCards(cocos2d::CCArray* cards);
    // A card of the server form, or null without a hero id ("cid" below 1); autoreleased.
    static HomeCard* parseCard(cocos2d::CCDictionary* d);
    void setCommanders(cocos2d::CCArray* commanders);
    // A commander of the server form owned by the caller, or null without a commander id.
    static HomeCommander* parseCommander(cocos2d::CCDictionary* d);
    // Static id (key) to count (value).
    void setGems(cocos2d::CCDictionary* gems);
    void setPotions(cocos2d::CCDictionary* potions);
    void setMaterials(cocos2d::CCDictionary* materials);
    // Arrays [card id, static id, bind flag]; the flag may be missing.
    void setEquipment(cocos2d::CCArray* equipment);
    void setWeapons(cocos2d::CCArray* weapons);
    void setProfession(int type, int exp);
    ProInfo* getProfession() const { return m_profession; }
    // The profession's type and experience, 0 before the login has set them.
    int getProfessionType() const;
    int getProfessionExp() const;
    // The group/get reply's "groups"; only the first group gets a commander.
    void setGroups(cocos2d::CCArray* groups);
    cocos2d::CCArray* getGroups() const { return m_groups; }
    cocos2d::CCArray* getCommanders() const { return m_commanders; }
    // The journey machine's record, made anew each time the home opens once the journey has
    // unlocked; null before.
    HomeMachine* getJourneyMachine() const { return m_journeyMachine; }
    void createJourneyMachine();
    // Before the home opens: once the journey has unlocked, its machine's record is made anew.
    void onEnterHome();

    // The list of an item type code; null for a code without one.
    cocos2d::CCArray* getItemList(int itemType) const;
    static HomeCardDelegate* findItemById(cocos2d::CCArray* list, int staticId);
    // The held hero card of a card id, or null.
    HomeCard* findCard(int cardId) const;

    // Unique kinds are stored as they are; a stack adds its count to the held stack of the same
    // static id, or is stored as a fresh copy.
    void addItem(HomeCardDelegate* item);
    // One gained item or currency: the item object (autoreleased; for a stack not the one kept),
    // null for a currency or a code outside the table. Player experience (type 10), currencies
    // and capacities go to the player state.
    HomeCardDelegate* gainItem(int cardId, int type, int id, int count, int level, int skillLevel,
                               int newFlag, int bindFlag);
    // returnEquipment: a removed hero card's equipment and weapon go back to the loose lists.
    void removeItemById(int cardId, int itemType, int staticId, int count, bool returnEquipment);
    void removeItem(HomeCardDelegate* item, bool returnEquipment);
    bool removeItemByCardId(int cardId, int itemType);
    // Material type 4 from the materials, 1-3 from the equipment list.
    void consumeMaterial(int materialType, int materialId, int count);
    static void reduceStack(cocos2d::CCArray* list, int id, int count);

    int getCardCount() const;
    // Bag slots in use: stacks in packs, one each for equipment and weapons.
    int getItemBagUsed() const;
    // How many items of one kind a bag slot holds: "ITEM_PACK", read at every count; a missing
    // or non-positive value counts as 1, since it divides.
    static int getItemPack();
    // The bag slots a list takes, up to its first null entry: each stack in whole packs.
    static int getPackCount(cocos2d::CCArray* list);

    // Sorted views: new autoreleased arrays sharing the items.
    cocos2d::CCArray* getSortedCards() const;
    // Cards the server does not report busy in a machine job.
    cocos2d::CCArray* getIdleCards() const;
    // The cards the group editor offers for a row, leaving out a group's own cards when given.
    cocos2d::CCArray* getCardsOutsideGroup(int row, cocos2d::CCArray* groupCards) const;
    cocos2d::CCArray* getJourneyCandidates() const;
    cocos2d::CCArray* getSacrificeCandidates(HomeCard* card) const;
    static bool compareCards(HomeCardDelegate* a, HomeCardDelegate* b);
    static bool compareItems(HomeCardDelegate* a, HomeCardDelegate* b);

    // The recipe table, read once until cleared.
    void loadRecipes();
    void clearRecipes();
    cocos2d::CCArray* getRecipes() const { return m_recipes; }
    // The recipes of a type that give experience, marked locked or usable, sorted.
    cocos2d::CCArray* getRecipesByType(int recipeType);
    bool hasRecipeMaterials(Recipe* recipe) const;
    // Spends the ingredients and coins of one production.
    void payRecipe(Recipe* recipe);

    static void formatTime(std::string& out, int seconds);
    // The player level at which feature mid unlocks; 0 without a row.
    static int getMachineUnlockLevel(int mid);
    // The cash that finishes a machine job of that many seconds early.
    static int getSpeedUpCost(int seconds);
    static int getProfessionLevel(int exp);
    static int getMaxCardLevel() { return 100; }
    static bool isStarLevel(int level) { return level % 20 == 0; }

    // The first battle's reward: the tutorial card of hero 44 becomes hero 292, a rarity up.
    void evolveTutorialHero();

    // Saves a group's new card list (kind 10: the PvP team). The save holds the group, the list
    // and the callback's target until its reply; a target that nobody else holds by then is
    // not called.
    void saveGroup(Group* group, cocos2d::CCArray* newCards, cocos2d::CCObject* target,
                   cocos2d::SEL_CallFunc callback, int kind);
    void onSaveGroup(cocos2d::CCObject* reply);
    void onSaveGroupPvp(cocos2d::CCObject* reply);

    // The icon image of an item type and static id, or null for a type without one.
    static cocos2d::CCString* getItemIconPath(int type, int id, bool big);
    // A new autoreleased item of a type code, or null for a code that has no item class.
    static HomeCardDelegate* createItem(int cardId, int itemType, int staticId, int count, int level,
                                        int skillLevel, bool isNew);
    // The localised name of a type code and id, or null for a code without a name key.
    static cocos2d::CCString* getItemNameByType(int itemType, int id);
    cocos2d::CCString* getItemName(HomeCardDelegate* item) const;

    ~HomeData() override;

private:
    HomeData();
    void endPendingSave();
    void callSaveCallback();
    void savePvpTeam(Group* group, cocos2d::CCArray* newCards);

    Group* m_pendingGroup = nullptr;
    cocos2d::CCArray* m_pendingCards = nullptr;
    // 0 a home group, 10 the PvP team: the handler that may apply the pending save.
    int m_pendingKind = 0;
    cocos2d::CCArray* m_cards;
    cocos2d::CCArray* m_commanders;
    cocos2d::CCArray* m_gems;
    cocos2d::CCArray* m_potions;
    cocos2d::CCArray* m_materials;
    cocos2d::CCArray* m_equipment;
    cocos2d::CCArray* m_weapons;
    HomeMachine* m_journeyMachine = nullptr;
    cocos2d::CCArray* m_groups;
    ProInfo* m_profession = nullptr;
    cocos2d::CCArray* m_recipes = nullptr;
    cocos2d::CCObject* m_saveTarget = nullptr;
    cocos2d::SEL_CallFunc m_saveCallback = nullptr;
    // The PvP order before a save, put back when the server refuses it.
    cocos2d::CCArray* m_pvpIdsBefore = nullptr;
};
