// Fight scores of cards and groups: a card's is the battle's combat power of its hero at the
// card's level and skill level.
#include "battle/BattleSetupLoader.h"
#include "home/HomeCard.h"

USING_NS_CC;

int HomeCard::getFightScore() const {
    if (getHeroId() <= 0) return 0;
    HeroBattleInfo hero;
    makeHeroBattleInfo(hero, 0, 0, getCardId(), getHeroId(), m_level, m_skillLevel, 0, {}, {}, -1);
    return getHeroCombatPower(hero);
}

int Group::getFightScore() const {
    int score = 0;
    CCObject* item = nullptr;
    CCARRAY_FOREACH(m_cards, item) {
        if (auto* card = dynamic_cast<HomeCard*>(item)) score += card->getFightScore();
    }
    return score;
}
