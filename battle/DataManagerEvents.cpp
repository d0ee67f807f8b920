// Object identifiers, bullets, cast releases, selection and target marks, and battle events.
#include <algorithm>

#include "battle/BattleSide.h"
#include "battle/BattleViewDelegate.h"
#include "battle/Bullet.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/bosses/Boss.h"
#include "gamedata/ServerReply.h"

namespace {
// Process-wide, renewed by every battle state: heroes take their ids while the state is built.
std::vector<int> g_usedObjectIds;
int g_nextObjectId = 1;
}  // namespace

void DataManager::resetObjectIds() {
    g_usedObjectIds.clear();
    g_nextObjectId = 1;
}

int DataManager::allocObjectId(int wanted) {
    auto used = [](int id) {
        return std::find(g_usedObjectIds.begin(), g_usedObjectIds.end(), id) != g_usedObjectIds.end();
    };
    if (wanted > 0) {
        g_usedObjectIds.push_back(wanted);
        return wanted;
    }
    while (used(g_nextObjectId)) ++g_nextObjectId;
    g_usedObjectIds.push_back(g_nextObjectId);
    return g_nextObjectId;
}

int DataManager::addBullet(Bullet* bullet) {
    if (!bullet) return static_cast<int>(m_bullets.size());
    Hero* source = bullet->sourceSide == 0 || bullet->sourceSide == 1
                       ? getHero(static_cast<unsigned>(bullet->sourceSide), bullet->sourceSlot)
                       : nullptr;
    bullet->ownerId = source && !source->isVirtual() ? source->getObjectId() : -1;
    bullet->retain();
    m_bullets.push_back(bullet);
    return static_cast<int>(m_bullets.size());
}

void DataManager::detachBulletsFrom(int side, int slot) {
    for (Bullet* b : m_bullets)
        if (b->alive && b->targetBound && b->targetSide == side && b->targetSlot == slot)
            b->reflectionBlocked = true;
}

void DataManager::queueCastRelease(Hero* hero) {
    m_castReleases.push_back(hero);
}

void DataManager::notifySkillCast(Skill* skill) {
    for (int slot = 0; slot < 5; ++slot)
        for (int s = 0; s < 2; ++s)
            if (Hero* h = getHero(s, slot)) h->notifySkillCast(skill);
}

void DataManager::setSelection(int side, int slot) {
    m_selectedSide = side;
    m_selectedSlot = slot;
}

void DataManager::clearSelection() {
    // Before the front rows are active there is nothing to clear, and a selection made then
    // survives until the fight begins.
    if (!getHero(0, 0)) return;
    m_selectedSide = m_selectedSlot = -1;
    for (int slot = 0; slot < 5; ++slot) {
        for (int s = 0; s < 2; ++s) {
            if (Hero* h = getHero(s, slot)) {
                h->cancelTargetSelection();
                h->unmarkAsTarget();
            }
        }
    }
    m_targetMarks.clear();
}

Hero* DataManager::getSelectedHero() const {
    if (m_selectedSide < 0 || m_selectedSide > 1) return nullptr;
    return getHero(static_cast<unsigned>(m_selectedSide), m_selectedSlot);
}

void DataManager::addTargetMark(int side, int slot) {
    m_targetMarks.emplace_back(side, slot);
}

void DataManager::refreshTargetMarks() {
    for (auto [side, slot] : m_targetMarks) {
        Hero* h = side == 0 || side == 1 ? getHero(static_cast<unsigned>(side), slot) : nullptr;
        if (!h) continue;
        // The marks are the view's: the test leaves the hero as it is.
        if (h->looksAlive() && h->isIdleOrCasting() && h->isSelectable())
            h->markAsTarget();
        else
            h->unmarkAsTarget();
    }
}

void DataManager::refreshCastReadiness() {
    for (int slot = 0; slot < 5; ++slot)
        if (Hero* h = getHero(0, slot)) h->canCastNow();
}

void DataManager::onOwnHeroDied(int slot) {
    ++m_ownLost;
    const BattleParams& p = battleParams();
    if (p.battle_type == 3 || p.battle_type == 4) return;
    // Drawn and unused, so the sequence of draws is the same whichever side's hero dies.
    if (p.enable_item_drop) random();
    if (view()) view()->onHeroDefeated(0, slot);
    if (Boss* boss = getBoss(1)) boss->onPlayerHeroDied(slot);
}

void DataManager::onEnemyHeroDied(int slot) {
    ++m_enemyKilled;
    const BattleParams& p = battleParams();
    if (p.battle_type == 3 || p.battle_type == 4) return;
    if (p.enable_item_drop && random() < p.drop_rate) {
        m_itemDrops += p.drop_chest ? 3 : 1;
        if (view()) view()->showItemDrop(slot);
    }
    if (view()) view()->onHeroDefeated(1, slot);
}

void DataManager::onOwnLastStand() {
    if (m_lastStandShown || !view()) return;
    m_lastStandShown = true;
    view()->offerLastStandTalk();
}

void DataManager::finishAfterLastStandTalk() {
    m_over = true;
    m_fighting = false;
    // Finished here, so the running state does not finish (and post the statistics) again, and
    // the result screen gets a result.
    m_finishing = true;
    if (!m_resultDict) buildResult(false);
    finishBattle();
}

void DataManager::addBossDamage(int damage) {
    // Blows of a database's extreme numbers add up to the limit, not past it.
    m_bossDamage = ServerReply::clampedSum(m_bossDamage, damage);
    if (view() && getBoss(1)) view()->showBossDamage(m_bossDamage);
}

void DataManager::onBossDefeated() {
    if (!battleParams().special_boss && view()) view()->showFinalChest();
}

void DataManager::addFallenHero(int side, int heroId) {
    (side == 0 ? m_fallenOwn : m_fallenEnemy).push_back(heroId);
}
