/*
 * Builds a team from the server's card ids, holds its cards and commander, and adds up the cards'
 * fight scores. The objects found in HomeData go into the team themselves and get their row and
 * column written, while empty places are filled with cards of id 0.
 */
#include "home/Group.h"

#include <cstdio>

#include "gamedata/StaticConstants.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ServerRecord.h"

USING_NS_CC;

namespace {
constexpr unsigned kSlots = 10;
constexpr int kColumns = 5;
}  // namespace

Group::Group(int id, int level, int commanderId, CCArray* cardIds)
    : m_id(id), m_level(level), m_cards(CCArray::create()), m_secondId(id) {
    m_cards->retain();
    HomeData* home = HomeData::getInstance();
    if (commanderId > 0) {
        CCObject* o = nullptr;
        CCARRAY_FOREACH(home->getCommanders(), o) {
            auto* commander = dynamic_cast<HomeCommander*>(o);
            if (commander && commander->getCommanderId() == commanderId) {
                setCommander(commander);
                break;
            }
        }
    }
    // The column runs from 1 to 5 and starts over, so with all cards held the sixth entry gets row
    // 2, column 1.
    int column = 1;
    auto advance = [&column] { column = column == kColumns ? 1 : column + 1; };
    for (unsigned k = 0; cardIds && k < cardIds->count(); ++k) {
        const int cardId = recordInt(cardIds->objectAtIndex(k));
        if (cardId == 0) {
            // An empty slot sits in the second row wherever it stands.
            m_cards->addObject(createPlaceholder(2, column));
            advance();
            continue;
        }
        auto* card = home->findCard(cardId);
        // An id that is not among the held cards adds no entry; the padding below still brings the
        // list up to ten.
        if (!card) continue;
        card->setRow(k < 5 ? 1 : 2);
        card->setColumn(column);
        m_cards->addObject(card);
        advance();
    }
    while (m_cards->count() < kSlots) m_cards->addObject(createPlaceholder(2, 0));
}

Group::Group(CCArray* cards) : m_cards(cards) {
    CC_SAFE_RETAIN(m_cards);
}

Group::~Group() {
    CC_SAFE_RELEASE(m_cards);
    CC_SAFE_RELEASE(m_commander);
}

void Group::setCommander(HomeCommander* commander) {
    // Held, so that a commander list refilled before the groups leaves no dangling commander.
    CC_SAFE_RETAIN(commander);
    // The new commander is retained before the old one is released, so setting the same one again
    // cannot free it in between.
    CC_SAFE_RELEASE(m_commander);
    m_commander = commander;
}

HomeCard* Group::createPlaceholder(int row, int column) {
    auto* card = new HomeCard(0, 0, 1, 1, 0, 0);
    card->setRow(row);
    card->setColumn(column);
    card->autorelease();
    return card;
}

int Group::getFightScore() const {
    return getFightScoreOf(m_cards);
}

int Group::getFightScoreOf(CCArray* cards) {
    float score = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(cards, o) {
        if (auto* card = dynamic_cast<HomeCard*>(o)) score += static_cast<float>(card->getFightScore());
    }
    return static_cast<int>(score);
}

// Slot 2 reads second_group_index_3. The 9999 also covers a negative index cast to unsigned, which
// becomes a huge number.
int getSecondGroupIndex(unsigned slot) {
    if (slot > 4) return 9999;
    char key[40];
    std::snprintf(key, sizeof key, "second_group_index_%u", slot + 1);
    return StaticConstants::intOf(key);
}
