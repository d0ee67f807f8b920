/*
 * Lets a boss part take hits through the ordinary hero rules while the boss keeps the real
 * account. Damage is first adjusted by the part's own settings, then run through Hero, and then
 * reported to the boss with the part's slot. Buffs and statuses go to the boss, which may put them
 * on the part through the own-admission methods. An attack runs only between startPartAttack and
 * the moment its timer fills.
 */
#include "battle/HeroVirtual.h"

#include <algorithm>

#include "battle/DataManager.h"
#include "battle/HeroView.h"
#include "battle/StateHash.h"
#include "battle/bosses/Boss.h"
#include "battle/buffs/Buff.h"
#include "gamedata/ServerReply.h"

HeroVirtual::HeroVirtual(int side, int part, cocos2d::CCNode* layer, const HeroBattleInfo& info, Boss* boss)
    : m_boss(boss) {
    m_info = m_originalInfo = info;
    m_side = side;
    m_slot = part;
    m_camp = info.camp;
    m_type = info.type;
    m_level = info.level;
    m_heroId = info.heroId;
    // Side 1 uses the scale of entry 1, and any other side that of entry 0.
    m_baseMaxHp = m_hp = info.hp * BattleSetup::shared().sides[side == 1 ? 1 : 0].hpScale;
    m_baseAttack = info.attack;
    m_baseDefence = info.defence;
    m_baseHit = info.hit;
    m_baseCrit = info.critRate;
    m_critDamage = info.critDamage;
    m_damageTakenRate = 1;
    m_objectId = DataManager::allocObjectId(info.uid);
    m_state = kIdle;
    m_view = HeroView::create(this, layer, side, part, info, 0);
}

void HeroVirtual::update(float dt) {
    tickBuffs(dt);
    tickStatuses();
    if (m_attacking) advancePartAttack(dt);
}

void HeroVirtual::setHp(int hp) {
    float v = static_cast<float>(hp);
    if (v <= 0.1f) {
        v = static_cast<float>(getMaxHp());
        // The boss is told before m_hp is written, so HP it sets on the part meanwhile is
        // overwritten below; a maximum it lowers still caps the refill.
        if (m_boss) m_boss->onPartDepleted(m_slot);
    }
    m_hp = static_cast<float>(ServerReply::heldInt(std::min(v, static_cast<float>(getMaxHp()))));
    DataManager* dm = DataManager::getInstance();
    if (view() && dm && dm->getView()) view()->setHpRatio(getHpRatio());
}

void HeroVirtual::advancePartAttack(float) {
    // An incapacitated part keeps its progress and goes on from there later.
    if (isIncapacitated()) return;
    m_actionProgress += getAttackRate();
    if (m_actionProgress >= 1) {
        m_actionProgress = 0;
        normalAttack();
        // One order gives one attack; the flag is cleared last, so an order given during
        // normalAttack would be dropped.
        m_attacking = 0;
    }
}

void HeroVirtual::takeNormalDamage(int result[2]) {
    // Works on a copy so that the caller's pair stays as it was.
    int r[2] = {result[0], result[1]};
    if (m_weakPoint && r[1] != 1) {
        r[0] = ServerReply::heldInt(static_cast<float>(r[0]) * m_damageTakenRate);
        r[1] = 2;
    }
    r[0] = ServerReply::heldInt(static_cast<float>(r[0]) * m_damageScale);
    // A fixed value overrides rate and scale, and a negative one means off. Damage 100 at a weak
    // point with rate 1.5 and scale 0.5 goes to 150, then 75; a fixed 10 makes it 10.
    if (m_fixedNormalDamage >= 0) r[0] = ServerReply::heldInt(m_fixedNormalDamage);
    Hero::takeNormalDamage(r);
    if (m_boss) m_boss->takeNormalDamage(static_cast<float>(r[0]), m_slot);
}

void HeroVirtual::takeSkillDamage(int damage, int attackerId, bool ignoreRate) {
    // Being untargetable wins over a fixed value.
    int e = !m_targetable ? 0 : m_fixedSkillDamage >= 0 ? ServerReply::heldInt(m_fixedSkillDamage) : damage;
    Hero::takeSkillDamage(e, attackerId, ignoreRate);
    if (m_boss) m_boss->takeSkillDamage(static_cast<float>(m_lastSkillDamage), m_slot);
}

void HeroVirtual::heal(int amount) {
    Hero::heal(amount);
    if (m_boss) m_boss->heal(static_cast<float>(amount), m_slot);
}

void HeroVirtual::addBuff(Buff* buff, bool replace) {
    if (m_boss)
        m_boss->addBuffToPart(buff, replace, m_slot);
    else
        delete buff;
}

void HeroVirtual::addStatus(Status* status, bool replace) {
    if (m_boss)
        m_boss->addStatusToPart(status, replace, m_slot);
    else
        delete status;
}

void HeroVirtual::setPartSlot(int slot) {
    m_slot = slot;
    if (view()) view()->setSlot(slot);
}

void HeroVirtual::setPartMaxHp(int hp) {
    m_baseMaxHp = m_hp = static_cast<float>(hp);
}

void HeroVirtual::startPartAttack(float interval, float lead) {
    m_attacking = 1;
    // Interval 2 gives a base rate of 1/60, and lead 0.5 a start mark of 0.75. The interval must
    // not be 0.
    m_baseAttackRate = 1.0f / (interval * 30);
    m_attackAnimStart = std::max(0.0f, 1 - lead / interval);
    m_actionProgress = 0;
}

void HeroVirtual::stopPartAttack() {
    m_actionProgress = 0;
    m_attacking = 0;
}

uint64_t HeroVirtual::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(mix(Hero::hashState(h), m_attacking), m_fixedNormalDamage);
    return mix(mix(mix(h, m_fixedSkillDamage), m_weakPoint), m_damageScale);
}
