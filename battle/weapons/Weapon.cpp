/*
 * Creates a hero's weapon from its id and numbers, finds the heroes it concerns and writes its
 * card text. The id selects the class in createWeapon and, separately, the text key and argument
 * list in getDescription, so a new weapon needs an entry in both switches. A created weapon knows
 * no hero until setOwner is called.
 */
#include "Weapon.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "gamedata/text/TranslationDirector.h"
#include "battle/BattleSetupLoader.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/CardText.h"
#include "Weapons.h"

// Looked up on each call from side and slot, so no hero pointer is kept. The result is null before
// setOwner, while the side is still -1.
Hero* Weapon::owner() const {
    DataManager* dm = DataManager::getInstance();
    return dm && m_side >= 0 ? dm->getHero(static_cast<unsigned>(m_side), m_slot) : nullptr;
}

// Sides are 0 and 1, so 1 - m_side is the opposing one; the enemy is the hero in the same slot
// there, and callers must handle null.
Hero* Weapon::frontEnemy() const {
    DataManager* dm = DataManager::getInstance();
    return dm && m_side >= 0 ? dm->getHero(static_cast<unsigned>(1 - m_side), m_slot) : nullptr;
}

// The caller owns the new object. Ids 1 to 10 ignore E and F, 11 ignores F, and 12 takes all six;
// other ids give null.
Weapon* Weapon::createWeapon(int id, float A, float B, float C, float D, float E, float F) {
    switch (id) {
        case 1:
            return new WeaponSentinelStr(id, A, B, C, D);
        case 2:
            return new WeaponSentinelAgi(id, A, B, C, D);
        case 3:
            return new WeaponSentinelInt(id, A, B, C, D);
        case 4:
            return new WeaponScourageStr(id, A, B, C, D);
        case 5:
            return new WeaponScourageAgi(id, A, B, C, D);
        case 6:
            return new WeaponScourageInt(id, A, B, C, D);
        case 7:
            return new WeaponNeutralStr(id, A, B, C, D);
        case 8:
            return new WeaponNeutralAgi(id, A, B, C, D);
        case 9:
            return new WeaponNeutralInt(id, A, B, C, D);
        case 10:
            return new WeaponAxe(A, B, C, D);
        case 11:
            return new WeaponSpear(A, B, C, D, E);
        case 12:
            return new WeaponStaff(A, B, C, D, E, F);
        default:
            return nullptr;
    }
}

Weapon* Weapon::createFromData(int weaponId) {
    WeaponParams p;
    loadWeaponParams(p, weaponId);
    return createWeapon(weaponId, p.A, p.B, p.C, p.D, p.E, p.F);
}

namespace {

// The numbers each weapon's card text takes, in order (see formatCardText).
const char* descriptionArgs(int weaponId) {
    // Ids that share a case take the same values in the same form. Weapons 2, 3 and 7 leave D out
    // of their text.
    switch (weaponId) {
        case 1:
        case 4:
            return "nA pB pC rD";
        case 2:
        case 3:
            return "pA pB rC";
        case 5:
        case 8:
        case 9:
            return "pA pB nC rD";
        case 6:
            return "pA pB pC rD";
        case 7:
            return "nA pB rC";
        case 10:
            return "nA pB pC nD";
        case 11:
            return "nA pB pC rD rE";
        case 12:
            return "nA pB pC nD rE pF";
        default:
            return "";
    }
}

}  // namespace

char* Weapon::getDescription(int weaponId, float A, float B, float C, float D, float E, float F) {
    // Even the empty text goes through formatCardText, so the caller can delete the result in the
    // same way for every id.
    if (weaponId < 1) return formatCardText("", "", nullptr);
    // The prefix takes 12 characters and an int of 1 or more at most 10 digits, so 32 bytes hold
    // the key and its terminator.
    char key[32];
    snprintf(key, sizeof key, "Weapon.Desc.%d", weaponId);
    const float values[7] = {A, B, C, D, E, F, 0};
    return formatCardText(TranslationDirector::getText(key), descriptionArgs(weaponId), values);
}
