// Battle commands: queues, execution order, execution and the replay log.
#include "battle/AutoBattleController.h"
#include "battle/BattleMatchLink.h"
#include "battle/BattleRules.h"
#include "battle/BattleSide.h"
#include "battle/BattleViewDelegate.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/skills/Skill.h"

void DataManager::addCommand(int side, int slot, int targetSide, int targetSlot, int counter, int reserved,
                             int kind, int sequenceId, int timing, int frame, int extra) {
    addCommand(
        {side, slot, targetSide, targetSlot, counter, reserved, kind, sequenceId, timing, frame, extra});
}

void DataManager::addCommand(const BattleCommand& c) {
    // One waiting command per hero: a second one is dropped without notice, before anything is
    // sent to the opponent.
    if (isCommandPending(c.side, c.slot)) return;
    if (c.side == 0 && isRealtimePVPBattle()) {
        // Past either end's finish a command could run on one battle only.
        BattleMatchLink* match = BattleMatchLink::running();
        if (m_over || !match->takesOwnCommands()) return;
        // The opponent gets the command before it is queued here. One that the match no longer
        // takes is neither sent nor queued.
        match->sendOperation(c.side, c.slot, c.targetSide, c.targetSlot, c.counter, c.reserved, c.kind,
                             c.sequenceId, c.timing, c.frame, c.extra);
    }
    (m_inStepFlag ? m_inStep : m_pending).push_back(c);
    // Only the own side's casts light a card. The glow stays until the command runs, is cancelled
    // or, in a match, the queue empties.
    if (c.side == 0 && c.kind == BattleCommand::kCast && m_hasView && getHero(0, c.slot)) {
        if (view()) view()->setCastingGlow(0, c.slot, true);
        clearSelection();
    }
}

void DataManager::addPeerCommand(const BattleCommand& c) {
    (m_inStepFlag ? m_inStep : m_pending).push_back(c);
}

bool DataManager::cancelCommand(int sequenceId) {
    // Both lists are searched, as a command added during a step waits in m_inStep until the next
    // one.
    for (std::vector<BattleCommand>* list : {&m_pending, &m_inStep}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->sequenceId != sequenceId) continue;
            if (view() && it->side <= 1 && getHero(it->side, it->slot)) view()->setCastingGlow(it->side, it->slot, false);
            list->erase(it);
            // Returning right away matters, since the erase has made the iterator invalid.
            return true;
        }
    }
    return false;
}

int DataManager::countPendingCommands(int side) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const BattleCommand& c : m_pending) n += c.side == side;
    for (const BattleCommand& c : m_inStep) n += c.side == side;
    return n;
}

void DataManager::processCommands() {
    if (!isRealtimePVPBattle()) {
        // Commands appended while the pass runs are executed in the same pass.
        for (size_t i = 0; i < m_pending.size(); ++i) {
            // A copy, because running it may append to m_pending and move the storage. The entry
            // itself stays listed until the clear below, so addCommand() refuses another command
            // for the same hero during the pass.
            BattleCommand c = m_pending[i];
            executeCommand(c);
        }
        m_pending.clear();
    } else {
        // At the type-4 end the sides are numbered the other way round, so starting with side 1
        // there makes both ends run the same player's commands first.
        int first = battleParams().battle_type == 4 ? 1 : 0;
        for (int side : {first, 1 - first}) {
            for (size_t i = 0; i < m_pending.size();) {
                // A command for a later frame stays queued: one for frame 120 is passed over at
                // 118 and runs once the clock has reached 120.
                if (m_pending[i].side == side && m_pending[i].frame <= m_frame) {
                    BattleCommand c = m_pending[i];
                    // Taken out before it runs, so commands added meanwhile cannot shift its
                    // place. The next entry slides into i, hence no increment.
                    m_pending.erase(m_pending.begin() + static_cast<long>(i));
                    executeCommand(c);
                } else {
                    ++i;
                }
            }
        }
        // Nothing of the own side waits any more: no card keeps its glow.
        if (m_pending.empty() && view())
            for (int slot = 0; slot < 5; ++slot)
                if (Hero* h = getHero(0, slot); h && !h->isVirtual()) view()->setCastingGlow(0, slot, false);
    }
}

bool DataManager::executeCommand(int side, int slot, int targetSide, int targetSlot, int counter,
                                 int reserved, int kind, int sequenceId, int timing, int frame, int extra) {
    return executeCommand(
        {side, slot, targetSide, targetSlot, counter, reserved, kind, sequenceId, timing, frame, extra});
}

bool DataManager::executeCommand(const BattleCommand& c) {
    const BattleParams& p = battleParams();
    // In the tutorial the first cast of slot 2 is handed to the view and not run. The gate then
    // lets the next one through, and any cast that really starts closes it again.
    if (c.side == 0 && p.ftue_status == 0 && c.slot == 2 && c.kind == BattleCommand::kCast &&
        m_tutorialCastGate) {
        m_tutorialCastGate = false;
        if (view()) view()->takeTutorialCast();
        return false;
    }
    // Comes before the hero look-up, so the dialog opens even if the slot is empty or its hero
    // dead. The command still returns false.
    if (c.kind == BattleCommand::kPause && view()) view()->showPauseDialog(p.is_replay);

    Hero* hero = c.side <= 1 ? getHero(static_cast<unsigned>(c.side), c.slot) : nullptr;
    if (!hero) return false;
    // Done before the alive test, so the card of a hero who died while the command waited loses
    // its glow too.
    if (view() && !hero->isVirtual()) view()->setCastingGlow(c.side, c.slot, false);
    if (!hero->isAlive()) return false;

    bool result = false;
    switch (c.kind) {
        case BattleCommand::kCast:
            result = executeCast(hero, c);
            break;
        case BattleCommand::kTalk:
        case BattleCommand::kScriptedTalk:
            if (view()) view()->showTalkBubble(c.side, c.slot, hero->getBattleInfo().textureId, c.extra);
            // A talk counts as executed only if the hero can act; a scripted one shows its bubble
            // but returns false.
            result = c.kind == BattleCommand::kTalk && hero->canAct();
            break;
        default:
            return false;
    }
    // Does not look at result, so a cast that was refused clears the selection too.
    if (isManualSide(c.side, p.battle_type)) {
        if (c.kind == BattleCommand::kCast)
            clearSelection();
        else if (c.kind == BattleCommand::kTalk && getSelectedHero() == hero)
            clearSelection();
    }
    // Only casts reach the auto battle: the replay log keeps casts alone, so a counter to a talk
    // bubble would be answered live and never in the battle's replay.
    if (result && c.kind == BattleCommand::kCast)
        AutoBattleController::notifyCommandAll(AutoBattleController::getList(), &c);
    return result;
}

bool DataManager::executeCast(Hero* hero, const BattleCommand& c) {
    if (!hero->canCastNow()) return false;
    Skill* skill = hero->getSkill();
    // Must precede isTargetValid(), which is asked about the target just set. The target stays set
    // even if the test fails.
    skill->setTarget(c.targetSide, c.targetSlot);
    if (!skill->isTargetValid()) return true;  // counts as executed, starts nothing
    if (battleParams().ftue_status == 0) m_tutorialCastGate = true;
    hero->startCast();
    logCast(c.side, c.slot, c.targetSide, c.targetSlot);
    Hero* target = c.targetSide == 0 || c.targetSide == 1
                       ? getHero(static_cast<unsigned>(c.targetSide), c.targetSlot)
                       : nullptr;
    // The target id is -1 when the cast has no hero as target or a virtual one.
    recordEvent(6, hero->getObjectId(), target && !target->isVirtual() ? target->getObjectId() : -1, -1);
    return true;
}

bool DataManager::isCastRecorded(int battleType, int side) {
    return battleType == 1 || battleType == 3 || battleType == 4 || (battleType == 5 && side == 0) ||
           (battleType == 6 && side == 1);
}

bool DataManager::playsReplayCommands() {
    const BattleParams& p = battleParams();
    return p.is_replay || p.battle_type == 2;
}

// Stores the frame the cast really ran at, not the one its command asked for. A replay feeds it in
// when the clock reaches that frame and runs it before the next step, the same point as in the
// battle recorded.
void DataManager::logCast(int side, int slot, int targetSide, int targetSlot) {
    if (isCastRecorded(battleParams().battle_type, side))
        m_replayLog.push_back({side, slot, targetSide, targetSlot, -1, 0, 0, 0, 0, m_frame, 0});
}

// The kind is not compared, so a waiting talk also blocks a cast of the same hero in addCommand().
bool DataManager::isCommandPending(int side, int slot) const {
    for (const BattleCommand& c : m_pending)
        if (c.side == side && c.slot == slot) return true;
    return false;
}

// Changes only the first match. Without one it does nothing, so an update that comes after the
// command has run is lost.
void DataManager::updateCommandParams(int sequenceId, int counter, int timing) {
    for (BattleCommand& c : m_pending) {
        if (c.sequenceId == sequenceId) {
            c.counter = counter;
            c.timing = timing;
            return;
        }
    }
}

// In a match this moves the moment of execution, as processCommands() waits for the frame. Outside
// a match the frame of a queued command is not looked at.
void DataManager::setCommandFrame(int sequenceId, int frame) {
    for (BattleCommand& c : m_pending) {
        if (c.sequenceId == sequenceId) {
            c.frame = frame;
            return;
        }
    }
}

void DataManager::quitFromPause() {
    // Ends nothing by itself: the next checkBattleEnd() turns the flag into a loss, unless side 1
    // has fallen by then.
    m_quit = true;
    // With this off, finishBattle() leaves the speed factor alone.
    battleParams().slow_after_battle = false;
}
