// Fight scores of hero cards: a card's is the battle's combat power of its hero at the
// card's level and skill level.
#include <vector>

#include "battle/BattleSetupLoader.h"
#include "gamedata/ServerReply.h"
#include "home/HomeCard.h"

USING_NS_CC;

int HomeCard::getFightScore() const {
    if (getHeroId() == 0) return 0;
    if (m_fightScore == 0) computeFightScore();
    return m_fightScore;
}

void HomeCard::computeFightScore() const {
    HeroBattleInfo hero;
    makeBattleInfo(hero);
    m_fightScore = getHeroCombatPower(hero);
}

void HomeCard::makeBattleInfo(HeroBattleInfo& hero) const {
    // The worn pieces in list order, then the bound ones in the dictionary's key order.
    std::vector<int> bound;
    if (m_boundEquipment) {
        CCDICT_FOREACH(m_boundEquipment, element) {
            if (auto* value = dynamic_cast<CCString*>(element->getObject()))
                bound.push_back(ServerReply::toInt(value));
        }
    }
    makeHeroBattleInfo(hero, 0, 0, getCardId(), getHeroId(), m_level, m_skillLevel, m_weaponId, getEquipmentIds(), bound,
                       -1);
}
