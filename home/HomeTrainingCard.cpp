/*
 * Prices one training step in coins, time and dust from TrainingCardData. Construction loads the
 * row for the card's level, and setAppliedItem reloads it and then changes the costs by the gem's
 * type. The getters pass the stored costs through scaled, which alters them only under a gem of
 * type 9.
 */
#include "home/HomeTrainingCard.h"

#include <algorithm>
#include <cmath>

#include "home/model/StaticRow.h"

USING_NS_CC;

HomeTrainingCard::HomeTrainingCard(HomeCard* card) : m_card(card) {
    m_card->retain();
    m_cardId = card->getCardId();
    m_staticId = card->getHeroId();
    // Only a starting value: loadCosts replaces it when it finds a row.
    m_rarity = card->getRarity();
    m_textureId = card->getTextureId();
    loadLevelCosts();
}

HomeTrainingCard::~HomeTrainingCard() {
    CC_SAFE_RELEASE(m_gem);
    m_card->release();
}

CCObject* HomeTrainingCard::copyWithZone(CCZone*) {
    return new HomeTrainingCard(m_card);
}

void HomeTrainingCard::loadLevelCosts() {
    loadCosts("select cost_coin, cost_time,cost_dust,type,rarity from TrainingCardData where card_level = ?1 and "
              "type= ?2",
              m_card->getLevel(), 0);
}

// Reads columns by position, so both queries must keep the order coin, time, dust, type, rarity.
// Without a row, the earlier values stay.
void HomeTrainingCard::loadCosts(const char* sql, int a, int b) {
    StaticRow row(sql, {std::to_string(a), std::to_string(b)});
    if (row.empty()) return;
    m_coinCost = row.floatAt(0);
    m_timeCost = row.floatAt(1);
    m_dustCost = row.floatAt(2);
    m_trainingType = row.intAt(3);
    m_rarity = row.intAt(4);
    m_remaining = m_timeCost;
}

void HomeTrainingCard::setAppliedItem(Gem* gem) {
    if (gem == m_gem) return;
    CC_SAFE_RETAIN(gem);
    CC_SAFE_RELEASE(m_gem);
    m_gem = gem;
    if (!gem) {
        loadLevelCosts();
        m_gemId = -1;
        return;
    }
    m_gemId = gem->getStaticId();
    if (gem->gemType == 9) {
        // Asks the card for its rarity, since loadCosts overwrites m_rarity. A card of rarity 3
        // loads the type 1 row of rarity 4.
        loadCosts("select cost_coin, cost_time,cost_dust,type,rarity from TrainingCardData where rarity = ?1 and "
                  "type=?2",
                  m_card->getRarity() + 1, 1);
        return;
    }
    // Starts again from the undiscounted row, so swapping gems never stacks two reductions.
    loadLevelCosts();
    switch (gem->gemType) {
        case 4:
            m_timeCost = std::max(0.0f, m_timeCost * (1 - gem->reduceTimeRate));
            m_remaining = m_timeCost;
            break;
        case 2: m_dustCost = std::max(0.0f, m_dustCost - static_cast<float>(gem->reduceDust)); break;
        case 1: m_coinCost = std::max(0.0f, m_coinCost - static_cast<float>(gem->reduceCoin)); break;
        default: break;
    }
}

// Level 1 leaves the cost unchanged; at level 10 the factor is 10 * 0.992^9, about 9.3, so 100
// becomes about 930.
float HomeTrainingCard::scaled(float cost) const {
    if (!m_gem || m_gem->gemType != 9) return cost;
    const float level = static_cast<float>(m_card->getLevel());
    return cost * (level * std::pow(0.992f, level - 1.0f));
}

int HomeTrainingCard::getCoinCost() const {
    return static_cast<int>(scaled(m_coinCost));
}

float HomeTrainingCard::getTimeCost() const {
    return scaled(m_timeCost);
}

int HomeTrainingCard::getDustCost() const {
    return static_cast<int>(scaled(m_dustCost));
}

void HomeTrainingCard::startTimer() {
    // A repeated call keeps the first start time.
    if (m_startTime == 0) m_startTime = static_cast<int>(now());
    updateTimer();
}

void HomeTrainingCard::updateTimer() {
    advance(m_remaining, m_startTime);
}

float HomeTrainingCard::getRemainingTime() const {
    return remainingNow(m_remaining, m_startTime);
}

void HomeTrainingCard::setRemainingTime(float seconds) {
    m_startTime = static_cast<int>(now());
    m_remaining = seconds;
}

std::string HomeTrainingCard::getStripIcon() const {
    return CCString::createWithFormat("CommanderUI/a_hero_strip_%03d.jpg", m_textureId)->m_sString;
}
