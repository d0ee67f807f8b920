/*
 * Finds the heroes a weapon acts on, builds the weapon object for an id and writes the text of its
 * card. createFromData loads the six numbers of an id and passes them to createWeapon, which picks
 * the class. getDescription stands apart: its caller supplies the numbers, which it fills into a
 * translated format. The factory and the table of argument letters both cover ids 1 to 12, so a
 * new weapon needs an entry in each.
 */
#include "combat/Weapon.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/text/TranslationDirector.h"
#include "battle/BattleSetupLoader.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "combat/weapons/Weapons.h"

// Null until setOwner has given a side, as m_side starts at -1.
Hero* Weapon::owner() const {
    DataManager* dm = DataManager::getInstance();
    return dm && m_side >= 0 ? dm->getHero(static_cast<unsigned>(m_side), m_slot) : nullptr;
}

// Sides are 0 and 1, so 1 - m_side is the other one; the enemy is the hero in the same slot there.
Hero* Weapon::frontEnemy() const {
    DataManager* dm = DataManager::getInstance();
    return dm && m_side >= 0 ? dm->getHero(static_cast<unsigned>(1 - m_side), m_slot) : nullptr;
}

// The caller receives the new object's first reference. E is used by ids 11 and 12, F by 12 alone.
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

// How each of the six numbers enters a card text: n truncated (int), r as it is, p times 100.
enum Arg : char { kNone = 0, kInt = 'n', kReal = 'r', kPercent = 'p' };

// Per weapon id 1 to 12, one letter per number A..F.
const char* const kDescriptionArgs[13] = {
    "", "nppr", "ppr", "ppr", "nppr", "ppnr", "pppr", "npr", "ppnr", "ppnr", "nppn", "npprr", "nppnrp",
};

}  // namespace

// The caller frees the result with delete[]. An id below 1 gives an empty string, an id above 12
// its text with no numbers filled in.
char* Weapon::getDescription(int weaponId, float A, float B, float C, float D, float E, float F) {
    std::string text;
    if (weaponId >= 1) {
        char key[32];
        snprintf(key, sizeof key, "Weapon.Desc.%d", weaponId);
        const char* format = TranslationDirector::getText(key);
        const char* args = weaponId <= 12 ? kDescriptionArgs[weaponId] : "";
        const float values[6] = {A, B, C, D, E, F};
        // The format's conversions take the numbers one by one: an int, a double, a double.
        std::string rest = format ? format : "";
        for (int i = 0; args[i] && i < 6; ++i) {
            size_t pct = rest.find('%');
            // "%%" stands for a percent sign and takes no number: in "5%% of %d" the search moves
            // from index 1 to index 7.
            while (pct != std::string::npos && pct + 1 < rest.size() && rest[pct + 1] == '%')
                pct = rest.find('%', pct + 2);
            if (pct == std::string::npos) break;
            size_t end = rest.find_first_of("diufFeEgGxX", pct + 1);
            if (end == std::string::npos) break;
            std::string spec = rest.substr(pct, end - pct + 1);
            char buf[128];
            float v = values[i];
            // snprintf reads an int or a double as the conversion letter says, so the value must
            // be cast to match: a p value of 0.25 becomes 25.0 for "%.1f" and 25 for "%d".
            bool integer = spec.back() == 'd' || spec.back() == 'i' || spec.back() == 'u' ||
                           spec.back() == 'x' || spec.back() == 'X';
            double real = args[i] == kPercent ? static_cast<double>(v * 100.0f) : static_cast<double>(v);
            if (args[i] == kInt || integer)
                snprintf(buf, sizeof buf, integer ? spec.c_str() : "%d",
                         static_cast<int>(args[i] == kInt ? v : real));
            else
                snprintf(buf, sizeof buf, spec.c_str(), real);
            text += rest.substr(0, pct) + buf;
            // Only the remainder is searched next, so an inserted number is not scanned again.
            rest = rest.substr(end + 1);
        }
        text += rest;
    }
    char* out = new char[text.size() + 1];
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
