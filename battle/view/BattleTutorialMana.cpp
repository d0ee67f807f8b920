// The tutorial steps that the own commander's mana starts.
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleTutorialSteps.h"
#include "player/FTUEManager.h"

using namespace cocos2d;

namespace {
bool canRun(const char* id) {
    return FTUEManager::getInstance()->canRunStep(id);
}

// Null stands for a missing data manager as well as for a missing hero, so callers check the
// result once.
Hero* hero(int side, int slot) {
    DataManager* dm = DataManager::getInstance();
    return dm ? dm->getHero(side, slot) : nullptr;
}

bool canCast(int slot) {
    Hero* h = hero(0, slot);
    return h && h->looksReadyToCast();
}

// An empty enemy slot counts as down, so the talks about a fallen enemy do not wait for a hero
// that was never there.
bool enemyDown(int slot) {
    Hero* h = hero(1, slot);
    return !h || !h->looksAlive();
}
}  // namespace

// Picks the steps by ftue_status and does nothing for other values. The same whole mana can be
// reported repeatedly while a cell fills, so the steps below need flags or canRunStep to avoid
// repeating.
void BattleTutorialSteps::onCommanderManaChanged(int side, int wholeMana, bool increased) {
    switch (battleParams().ftue_status) {
        case 1:
            // The flag is set before the step is tried, so a refused step is not offered again
            // until reset().
            if (wholeMana == 4 && increased && side == 0 && !m_manaFourHintOffered) {
                m_manaFourHintOffered = true;
                pauseAndStart("kFTUE_FTUE_1_3_1", false);
            }
            // This check looks at neither side nor direction: a mana change of either commander
            // can start the step once the hero in slot 2 looks ready.
            if (canCast(2) && canRun("kFTUE_FTUE_1_4_3")) pauseAndStart("kFTUE_FTUE_1_4_3", false);
            break;
        case 2:
            manaStepsOfSecondBattle(side, wholeMana, increased);
            break;
        case 3:
            manaStepsOfThirdBattle(side, wholeMana);
            break;
        default:
            break;
    }
}

void BattleTutorialSteps::manaStepsOfSecondBattle(int side, int wholeMana, bool increased) {
    // The second battle reacts to rises of the own mana; spending it or the enemy's mana starts
    // nothing here.
    if (!increased || side != 0) return;
    if (wholeMana == 3 && !m_manaThreeStepOffered) {
        m_manaThreeStepOffered = true;
        pauseAndStart("kFTUE_FTUE_2_3_1", true);
        bubble(19, "Talk.FTUE.Bubble.2.0", 650, 450, 3);
    }
    if (wholeMana == 4 && !m_manaFourStepOffered) {
        m_manaFourStepOffered = true;
        pauseAndStart("kFTUE_FTUE_2_3_4", true);
        bubble(19, "Talk.FTUE.Bubble.2.3", 650, 450, 2);
    }
    // Needs both earlier offers, so it waits for a later return to three: with mana going 3, 4, 1,
    // 2, 3 the first 3 and the 4 set their flags and the last 3 gets here.
    if (wholeMana == 3 && m_manaThreeStepOffered && m_manaFourStepOffered && !m_secondManaThreeOffered) {
        m_secondManaThreeOffered = true;
        pauseAndStart("kFTUE_FTUE_2_3_5", true);
        bubble(19, "Talk.FTUE.Bubble.2.4", 650, 450, 3);
    }
}

// Unlike the second battle's steps, this one is not cut short for the enemy side or for falling
// mana; each block below tests what it needs.
void BattleTutorialSteps::manaStepsOfThirdBattle(int side, int wholeMana) {
    if (wholeMana == 2 && side == 0 && !m_manaTwoTalkShown) {
        m_manaTwoTalkShown = true;
        bubble(58, "Talk.FTUE.Bubble.3.0", 700, 125, 2);
    }
    bool ownThree = wholeMana == 3 && side == 0;
    // The gate lets one cast hint through. It opens again when an aimed cast is made in
    // touchOfThirdBattle() or on reset().
    if (ownThree && canCast(3) && m_castGate) {
        m_castGate = false;
        struct Hint {
            const char* step;
            const char* talk;
        };
        static const Hint kHints[] = {{"kFTUE_FTUE_2_4_1", "Talk.FTUE.Bubble.3.1"},
                                      {"kFTUE_FTUE_2_4_3", "Talk.FTUE.Bubble.3.5"},
                                      {"kFTUE_FTUE_2_4_5", "Talk.FTUE.Bubble.3.9"}};
        // The first hint that can run is taken and the rest are left, so the table's order is the
        // order of the hints.
        for (const Hint& h : kHints)
            if (canRun(h.step)) {
                pauseAndStart(h.step, false);
                bubble(58, h.talk, 700, 350, 1);
                break;
            }
    }
    struct Step {
        const char* step;
        int portrait;
        const char* talk;
        float x, y;
        bool needsOwnThree;
    };
    static const Step kSteps[] = {
        {"kFTUE_FTUE_2_4_2", 58, "Talk.FTUE.Bubble.3.2", 700, 125, false},
        {"kFTUE_FTUE_2_4_4", 58, "Talk.FTUE.Bubble.3.6", 700, 125, false},
        {"kFTUE_FTUE_2_4_6", 58, "Talk.FTUE.Bubble.3.10", 600, 350, false},
        {"kFTUE_FTUE_2_4_7", 19, "Talk.FTUE.Bubble.3.12", 500, 350, true},
    };
    for (const Step& s : kSteps) {
        // The last row alone waits for three own mana; the other rows depend on canRun.
        if (s.needsOwnThree && !ownThree) continue;
        if (!canRun(s.step)) continue;
        pauseAndStart(s.step, false);
        bubble(s.portrait, s.talk, s.x, s.y, 2);
    }
    // These talks start no step and do not pause the battle; the runnable step marks how far the
    // tutorial has come, and the flag keeps the talk to one showing.
    if (enemyDown(0) && canRun("kFTUE_FTUE_2_4_3") && !m_firstEnemyDownTalkShown) {
        m_firstEnemyDownTalkShown = true;
        bubble(44, "Talk.FTUE.Bubble.3.4", 600, 125, 2);
    }
    if (enemyDown(4) && canRun("kFTUE_FTUE_2_4_5") && !m_lastEnemyDownTalkShown) {
        m_lastEnemyDownTalkShown = true;
        bubble(19, "Talk.FTUE.Bubble.3.8", 500, 125, 2);
    }
    // True while all of slots 1 to 3 stand, so a single fallen hero among them is enough for the
    // talk.
    bool middleStanding = !enemyDown(1) && !enemyDown(2) && !enemyDown(3);
    if (!middleStanding && canRun("kFTUE_FTUE_2_4_7") && !m_middleEnemyDownTalkShown) {
        m_middleEnemyDownTalkShown = true;
        bubble(58, "Talk.FTUE.Bubble.3.11", 700, 125, 2);
    }
}
