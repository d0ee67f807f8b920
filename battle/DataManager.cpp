/*
 * Runs one battle on a fixed clock of 30 steps a second. update() is called with the real frame
 * time and acts on the current state; while the battle runs it saves that time up and spends it in
 * whole calls of step(). A step first tests for the end, then moves the timer, bullets, cast
 * releases, sides and auto battle in that order, and last feeds in the commands of the new frame.
 * Once a step finds the battle over, the result is built at once and a later update() shows it.
 * Replays and real-time matches depend on the order of these passes and of the random draws.
 */
#include "battle/DataManager.h"

#include <algorithm>

#include "battle/AutoBattleController.h"
#include "battle/BattleMatchLink.h"
#include "battle/BattleRules.h"
#include "battle/BattleSide.h"
#include "battle/BattleViewDelegate.h"
#include "battle/Bullet.h"
#include "battle/CGameRandom.h"
#include "battle/Commander.h"
#include "battle/Hero.h"
#include "battle/HeroRow.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "battle/bosses/Boss.h"
#include "services/ReportedFacts.h"

USING_NS_CC;

// Holds the reference that create() starts with; callers get a plain pointer and must not release
// it.
DataManager* DataManager::s_current = nullptr;

namespace {

const float kStep = 1.0f / 30;  // the float 0.033333335

// Sides in the order of every per-side pass: the remote side first at the type-4 end of a
// match, so both ends of a real-time battle run the same player's side first.
int sideAt(int pass) {
    return battleParams().battle_type == 4 ? 1 - pass : pass;
}

}  // namespace

DataManager::DataManager(bool hasView, CCNode* heroLayer, double seed)
    : m_hasView(hasView), m_heroLayer(heroLayer) {
    const BattleParams& p = battleParams();
    // All three count frames: a 90 second battle gives 2700.
    m_timeLimit = m_framesLeft = m_baseTimeLimit = p.total_game_time * 30;
    resetObjectIds();
    for (int s = 0; s < 2; ++s) m_sides.push_back(new BattleSide(s, heroLayer));
    // A seed the generator cannot use (0, negative, a multiple of its modulus) gives a clock seed.
    m_seed = usableSeed(seed);
    m_random = CGameRandom::create(m_seed);
    m_random->retain();
    // Written back so that the parameters name the seed really used, also when the one passed in
    // was replaced.
    battleParams().random_seed = m_seed;
    // The battle takes over the injected commands, so a tutorial's leftovers never reach the next.
    std::vector<BattleCommand>& injected = BattleSetup::shared().injectedCommands;
    m_injected.swap(injected);
    injected.clear();
}

DataManager::~DataManager() {
    CC_SAFE_RELEASE(m_random);
    for (BattleSide* s : m_sides) delete s;
    m_sides.clear();
    for (Bullet* b : m_bullets) b->release();
    m_bullets.clear();
    CC_SAFE_RELEASE(m_resultDict);
}

DataManager* DataManager::create(double seed, bool hasView, CCNode* heroLayer) {
    // Cleared before the new battle is built, so getInstance() returns null during the constructor
    // and never the released battle.
    if (s_current) {
        s_current->release();
        s_current = nullptr;
    }
    auto* dm = new DataManager(hasView, heroLayer, seed);
    s_current = dm;
    AutoBattleController::createList();
    return dm;
}

void DataManager::destroyInstance() {
    if (s_current) s_current->release();
    // Cleared before the match and the auto battles are taken down, so getInstance() already
    // returns null to them.
    s_current = nullptr;
    BattleMatchLink::endRunning();
    AutoBattleController::destroyList();
}

void DataManager::update(float dt) {
    const BattleParams& p = battleParams();
    // A match that may not advance holds up every state, the countdown and the ending included.
    // The dt of such a call is dropped, not saved up.
    if (isRealtimePVPBattle() && BattleMatchLink::running()->canAdvance(dt) != 1) return;

    switch (m_state) {
        case kSetUp: {
            if (!p.skip_ready_go && view()) view()->updateTimeBoard((m_timeLimit + 1) / 30, 0.8f, false);
            if (p.is_replay && (p.battle_type == 3 || p.battle_type == 4)) prepareSides();
            m_statistics.clear();
            m_castsBySkill.clear();
            m_replayLog.clear();
            // A copy: the set-up keeps its list, so a battle put back to kSetUp by resetBattle()
            // gets the whole list again.
            m_scheduled = BattleSetup::shared().replayCommands;
            m_state = kReadyGo;
            return;
        }
        case kReadyGo: {
            // A negative countdown fails the test below, so the battle starts in this same call.
            if (p.skip_ready_go) m_readyGo = -1.0f;
            if (m_readyGo > 0) {
                m_readyGo -= dt;
                return;
            }
            if (!p.skip_ready_go && view()) view()->showFightBanner();
            for (int slot = 0; slot < 5 && view(); ++slot)
                for (int s = 0; s < 2; ++s)
                    if (getHero(s, slot)) view()->setHeroTouchEnabled(s, slot, true);
            m_state = kRunning;
            return;
        }
        case kRunning: {
            // The step that ended the battle only set m_over and built the result; the showing
            // happens here, once, as m_finishing bars a second pass.
            if (m_over && !m_finishing) {
                m_finishing = true;
                finishBattle();
                return;
            }
            // Commands due before the first step (a cast at frame 0) are fed in here; every
            // later frame's are fed in by the step that reaches it.
            if (m_frame == 0 && !m_frameZeroFed) {
                // The frame stays 0 until the first step, which may take several updates; the flag
                // keeps this to one feed.
                m_frameZeroFed = true;
                transferDueCommands();
            }
            // A real-time match runs a frame's commands all at once, just before the next step:
            // run whenever they arrive, one frame's commands would split over several passes and
            // the two ends would run them in different orders.
            const bool match = isRealtimePVPBattle();
            // Placed before the freeze test, so outside a match commands still run while a cast
            // freeze holds the clock.
            if (!match && !m_pending.empty()) processCommands();
            // Leaves before dt is added, so the battle does not catch up on the frozen time
            // afterwards.
            if (view() && view()->isCastFreezeHolding()) return;
            m_unstepped += dt;
            if (m_unstepped >= kStep) {
                // The remainder carries over: with nothing saved, a dt of 0.05 runs one step and
                // leaves about 0.017 for the next update.
                int n = static_cast<int>(m_unstepped / kStep);
                for (int i = 0; i < n; ++i) {
                    m_unstepped -= kStep;
                    if (match) processCommands();
                    step(kStep);
                    // Runs what the step just fed in before the next step of the same update, so a
                    // replayed cast keeps its frame even when several steps run at once.
                    if (!match && !m_pending.empty()) processCommands();
                }
            }
            return;
        }
        case kEnded: {
            // A defeated boss ends the wait by its death animation alone; in other battles
            // m_endDelay runs down first.
            Boss* boss = getBoss(1);
            if (p.enemy_type == 2 && boss && !boss->isActive()) {
                // Without a view nothing shows the death: it counts as shown, so the battle ends.
                if (view() && !boss->isDeathShown()) return;
            } else if (m_endDelay > 0) {
                m_endDelay -= dt;
                return;
            }
            m_handedOver = true;
            if (view()) view()->handOverAfterBattle();
            return;
        }
        default:
            return;
    }
}

// Counts on the replay list being sorted by frame, since only the leading run is taken: with
// frames 10, 10 and 12, frame 10 moves two. Injected commands go in one per call.
void DataManager::moveDueCommands() {
    if (playsReplayCommands()) {
        auto it = m_scheduled.begin();
        while (it != m_scheduled.end() && it->frame == m_frame) m_pending.push_back(*it++);
        m_scheduled.erase(m_scheduled.begin(), it);
    }
    if (!m_injected.empty() && m_injected.front().frame == m_frame) {
        m_pending.push_back(m_injected.front());
        m_injected.erase(m_injected.begin());
    }
}

void DataManager::step(float dt) {
    // Commands added during the last step were held back in m_inStep. They join the queue here and
    // run at the next processCommands(), which comes after this step, or before the following one
    // in a match.
    if (!m_inStep.empty()) {
        m_pending.insert(m_pending.end(), m_inStep.begin(), m_inStep.end());
        m_inStep.clear();
    }
    m_inStepFlag = true;

    // Once over, each further call stops here without moving the clock, so steps left in the loop
    // of update() change nothing.
    if (checkBattleEnd()) {
        for (int slot = 0; slot < 5 && view(); ++slot)
            for (int s = 0; s < 2; ++s)
                if (getHero(s, slot)) view()->setHeroTouchEnabled(s, slot, false);
        m_inStepFlag = false;
        return;
    }

    tickTimer();
    // By index: a bullet's frame may add bullets, which take their first frame in this pass.
    for (size_t i = 0; i < m_bullets.size();) {
        Bullet* b = m_bullets[i];
        b->update(dt);
        if (!b->alive) {
            // Erasing slides the next bullet into place i, hence no increment. The bullet leaves
            // the list before its release, so the list never holds a pointer to a freed one.
            m_bullets.erase(m_bullets.begin() + static_cast<std::ptrdiff_t>(i));
            b->release();
        } else {
            ++i;
        }
    }
    // The size is read anew each round, so a release queued by another one is still handled before
    // the list is cleared.
    for (size_t i = 0; i < m_castReleases.size(); ++i) m_castReleases[i]->releaseCast();
    m_castReleases.clear();
    for (int pass = 0; pass < 2; ++pass) m_sides[sideAt(pass)]->update(dt);
    AutoBattleController::updateAll(AutoBattleController::getList());
    if (m_selectedSide != -1) refreshTargetMarks();
    ++m_frame;
    transferDueCommands();
    m_inStepFlag = false;
}

// The commander decides if there is one, otherwise the boss. A side with neither counts as
// standing and cannot lose by this test.
bool DataManager::isStanding(int side) {
    if (Commander* c = getCommander(side)) return c->getHp() > 0;
    Boss* boss = getBoss(side);
    return !boss || boss->isActive();
}

bool DataManager::checkBattleEnd() {
    if (m_over) return true;
    const BattleParams& p = battleParams();
    bool realtime = isRealtimePVPBattle();
    bool bossSide = getBoss(1) != nullptr;
    // The reason is noted before the outcome is settled: true when time has run out or side 1 has
    // fallen.
    if (realtime) BattleMatchLink::running()->setFinishReason(m_framesLeft < 1 || !isStanding(1));

    // A side is wiped only once its heroes are dead (state 2): one at HP 0 still has its death, the
    // drop draw and the kill counts ahead of it in its own update.
    if ((bossSide && isSideDefeated(0)) || (!bossSide && !isStanding(0)) || m_framesLeft < 1 || m_quit ||
        (realtime && BattleMatchLink::running()->matchOver())) {
        m_over = true;
        m_result = 2;
    }
    // Tested after the loss and overriding it: when both commanders fall in one step, side 0 wins.
    if (!isStanding(1) || (p.battle_type == 2 && isSideDefeated(1))) {
        m_over = true;
        m_result = 1;
    }
    if (!m_over) return false;
    endBattle(realtime);
    return true;
}

void DataManager::endBattle(bool realtime) {
    m_fighting = false;
    // Built before the match is told, and kept in m_resultDict until finishBattle() shows it.
    buildResult(m_result == 1);
    if (realtime) BattleMatchLink::running()->sendBattleFinish();
}

void DataManager::tickTimer() {
    --m_framesLeft;
    if (view() && m_framesLeft % 30 == 0 && m_framesLeft >= 0) {
        // Elapsed time counts from the limit the battle was built with: 2700 minus 2610 left gives
        // 90 frames, or second 3.
        view()->onBattleSecond((m_baseTimeLimit - m_framesLeft) / 30);
        // Only whole seconds get here, so the board flashes at 30, at 10 and from 3 down to 0, but
        // not at 4.
        bool flash = m_framesLeft == 900 || m_framesLeft == 300 || m_framesLeft < 120;
        view()->updateTimeBoard(m_framesLeft / 30, 0.6f, flash);
    }
}

void DataManager::finishBattle() {
    if (isRealtimePVPBattle()) BattleMatchLink::running()->stop();
    if (view()) {
        view()->showResult(m_resultDict);
        if (battleParams().slow_after_battle) view()->setSpeedFactor(1.0f);
    }
    for (int s = 0; s < 2; ++s) {
        for (int slot = 0; slot < 5; ++slot) {
            Hero* h = getHero(s, slot);
            // Survivors get an event with the seconds they were on the field: entering at frame
            // 150 and ending at 1000 gives 850 / 30 = 28. These go in before postHeroStatistics(),
            // so they are already recorded when it runs.
            if (h && h->isAlive() && !h->isVirtual() && h->getObjectId() >= 0)
                recordEvent(7, h->getObjectId(), -1, (m_frame - h->getEntryFrame()) / 30);
        }
    }
    postHeroStatistics();
    // The battle is over for the player state whatever the result screen later sends.
    BattleEnded::post();
    m_state = kEnded;
}

void DataManager::beginFighting() {
    int type = battleParams().battle_type;
    m_fighting = true;
    for (int pass = 0; pass < 2; ++pass) m_sides[sideAt(pass)]->activateFrontRow();
    // In types 3 and 4 the heroes themselves are started by prepareSides(), which a replay runs
    // during set-up, so only their views start here.
    if (type != 3 && type != 4) {
        m_sides[0]->startAllHeroes();
        m_sides[1]->startAllHeroes();
    } else {
        m_sides[0]->startAllViews();
        m_sides[1]->startAllViews();
    }
    clearSelection();
}

// Each stage finishes for both sides before the next begins. Merged into one loop, the first
// side's passives would run before the second side had its active heroes.
void DataManager::prepareSides() {
    for (int pass = 0; pass < 2; ++pass) m_sides[sideAt(pass)]->refillActiveFromFrontRow();
    for (int pass = 0; pass < 2; ++pass) m_sides[sideAt(pass)]->applyPassives();
    for (int pass = 0; pass < 2; ++pass) m_sides[sideAt(pass)]->startAllHeroes();
}

// Puts the battle back to kSetUp with the same object. The generator is not reseeded, so its draws
// go on from where they were, and m_baseTimeLimit keeps its first value. Item drops are cleared
// only for flag 1.
void DataManager::resetBattle(int resetFlag) {
    for (Bullet* b : m_bullets) b->release();
    m_bullets.clear();
    m_castReleases.clear();
    m_pending.clear();
    m_inStep.clear();
    m_targetMarks.clear();
    m_statistics.clear();
    m_frame = 0;
    m_quit = false;
    m_fighting = m_finishing = m_over = false;
    m_handedOver = false;
    m_frameZeroFed = false;
    m_state = kSetUp;
    m_readyGo = 1.0f;
    m_endDelay = 2.6f;
    m_selectedSide = m_selectedSlot = 0;
    m_lastStandShown = false;
    m_enemyLastStand = false;
    m_tutorialCastGate = true;
    m_ownLost = m_enemyKilled = 0;
    m_unstepped = 0;
    m_timeLimit = m_framesLeft = battleParams().total_game_time * 30;
    if (resetFlag == 1) m_itemDrops = 0;
    CC_SAFE_RELEASE_NULL(m_resultDict);
    for (int s = 0; s < 2; ++s) m_sides[s]->reset(s, m_heroLayer);
}

// Each call advances the battle's one generator, whose state is part of stateHash(). A draw made
// only for display would therefore set two runs of the same battle apart.
float DataManager::random() {
    return m_random->nextFloat();
}

BattleSide* DataManager::getSide(unsigned index) const {
    // The index is unsigned, so a side of -1 turns into a huge number and gives null.
    return index < m_sides.size() ? m_sides[index] : nullptr;
}

Hero* DataManager::getHeroAt(unsigned side, int row, int column) const {
    if (side > 1) return nullptr;
    return m_sides[side]->getHeroAt(row, column);
}

Hero* DataManager::findHeroAnew(int id) const {
    Hero* found = indexedHero(id);
    // A miss is kept as well: an unknown id answers null without a new search until a row changes.
    m_foundId = id;
    m_found = found;
    m_foundAtChange = HeroRow::changes();
    return found;
}

// The loops must cover no more than kIndexedCells places, as the array is filled without a bounds
// test. The pointers are not owned and hold only while HeroRow::changes() stays the same.
void DataManager::indexHeroes() const {
    m_indexedHeroes = 0;
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c)
                if (Hero* h = m_sides[s]->getHeroAt(r, c)) m_heroIndex[m_indexedHeroes++] = {h->getObjectId(), h};
    m_indexedAtChange = HeroRow::changes();
}

Boss* DataManager::getBoss(int side) const {
    return side == 0 || side == 1 ? m_sides[side]->getBoss() : nullptr;
}

// Adds to the set without clearing it, and reads the set-up, not the heroes now on the field.
void DataManager::collectSkillIds(std::set<int>& out) const {
    for (const SideSetup& s : BattleSetup::shared().sides)
        for (const HeroBattleInfo& h : s.heroes) out.insert(h.skill.skillId);
}

uint64_t DataManager::stateHash() const {
    using statehash::mix;
    uint64_t h = statehash::kOffset;
    h = mix(h, m_frame);
    h = mix(h, m_framesLeft);
    h = mix(h, m_timeLimit);
    h = mix(h, m_state);
    h = mix(h, m_result);
    h = mix(h, m_over);
    h = mix(h, m_fighting);
    h = mix(h, m_quit);
    h = mix(h, m_itemDrops);
    h = mix(h, m_bossDamage);
    h = mix(h, m_ownLost);
    h = mix(h, m_enemyKilled);
    h = mix(h, m_selectedSide);
    h = mix(h, m_selectedSlot);
    h = mix(h, m_enemyLastStand);
    h = mix(h, m_random->getState());
    h = mix(h, m_random->getDraws());
    for (BattleSide* s : m_sides) h = s->hashState(h);
    h = mix(h, static_cast<int>(m_bullets.size()));
    for (Bullet* b : m_bullets) h = b->hashState(h);
    // The id stands in for the hero, since a pointer would differ from run to run.
    for (Hero* hero : m_castReleases) h = mix(h, hero->getObjectId());
    // The raw bytes are hashed, so BattleCommand must have no padding, whose content is not
    // defined.
    for (const BattleCommand& c : m_pending) h = mix(h, &c, sizeof c);
    h = mix(h, static_cast<int>(m_replayLog.size()));
    h = mix(h, static_cast<int>(m_statistics.size()));
    return AutoBattleController::hashAll(AutoBattleController::getList(), h);
}
