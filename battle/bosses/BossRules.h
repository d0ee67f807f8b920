#pragma once
// What the boss classes share on the grid: who a boss's area hit may reach, and how long its
// projectiles fly.

class Hero;
class Bullet;
class BossView;

namespace bossrules {

// Alive, idle or casting, and targetable: a hero a boss's fireball or heat can burn.
bool isHittable(Hero* hero);
// Skill damage of the value truncated, from no hero, the holder's damage-taken rate applied,
// when the hero is hittable.
void burnIfHittable(Hero* hero, float damage);
// Steps of a flight of the given seconds per unit distance from column 0 to a column of the
// other side (the grid's distance factor grows with the columns between).
int flightTicks(int toSlot, float secondsPerUnit);
// Hands a new projectile to the battle, which keeps it in flight.
void launch(Bullet* bullet);
// The view of the battle's boss, only in a battle that has one.
BossView* bossView();
// The hero in a cell of the field, or null off the field.
Hero* heroAt(int side, int slot);

}  // namespace bossrules
