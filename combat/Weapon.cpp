#include "combat/Weapon.h"

Weapon* Weapon::createFromData(int weaponId) {
    CC_UNUSED_PARAM(weaponId);
    return nullptr;
}
