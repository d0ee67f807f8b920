/*
 * Answers the dungeon panel's questions with plain functions: each result depends on the arguments
 * alone, and nothing is stored between calls. askMopUp decides before a mop-up is sent,
 * chargeMopUp works out the counters afterwards, and the row functions turn a best rank into a
 * marker and its image.
 */
#include "map/DungeonFightRules.h"

#include <algorithm>

using namespace cocos2d;

BagCheck checkBags(const BagCounts& c, bool strictSize) {
    auto full = [strictSize](int used, int size) { return strictSize ? used > size : used >= size; };
    // The order decides the answer: cards come before items, and the ceiling before the bag's own
    // size, so a bag at bagMax is not reported as extendable. With 50 cards in a bag of 50 and a
    // higher bagMax, the loose check refuses and the strict one goes on to the items.
    if (c.cards >= c.bagMax) return BagCheck::CardsSellOnly;
    if (full(c.cards, c.cardBagSize)) return BagCheck::CardsExtendable;
    if (c.itemSlotsUsed >= c.bagMax) return BagCheck::ItemsSellOnly;
    if (full(c.itemSlotsUsed, c.itemBagSize)) return BagCheck::ItemsExtendable;
    return BagCheck::Ok;
}

const char* bagCheckMessage(BagCheck check) {
    switch (check) {
        case BagCheck::CardsExtendable:
        case BagCheck::CardsSellOnly: return "home.cardBag.max";
        case BagCheck::ItemsExtendable:
        case BagCheck::ItemsSellOnly: return "home.itemBag.max";
        case BagCheck::Ok: break;
    }
    return nullptr;
}

MopUpAsk askMopUp(int times, int freeLeft, int energy, int energyCost, bool askForGems) {
    MopUpAsk ask;
    // Energy is settled first, so a refusal carries no gem price; otherwise 5 sweeps with 3 free
    // ask for 2 gems.
    if (energy < times * energyCost) {
        ask.needsEnergy = true;
        return ask;
    }
    if (askForGems && freeLeft < times) ask.gemsToPay = times - freeLeft;
    return ask;
}

MopUpCharge chargeMopUp(int sweeps, int freeLeft, int energy, int energyCost, int cash) {
    MopUpCharge out;
    out.energy = energy - sweeps * energyCost;
    // With 3 free, 5 sweeps pay for 2 and cash 20 becomes 18; 2 sweeps give -1, set to 0, and
    // leave 1 free.
    out.paidSweeps = sweeps - freeLeft;
    if (out.paidSweeps < 1) {
        out.paidSweeps = 0;
        out.freeLeft = freeLeft - sweeps;
        out.cash = cash;
    } else {
        out.freeLeft = 0;
        out.cash = cash - out.paidSweeps;
    }
    return out;
}

float levelRowHeight(int dungeonId, bool supply, int tab, int index, bool open, bool won,
                     bool teamBoss) {
    float height = (dungeonId == 1 && tab == 0 && index == 3) ? 200.f : 125.f;
    if (!open) return height;
    if (supply) return height + 456;
    if (tab == 0) return height + (won ? 500 : 456);
    return height + (teamBoss ? 400 : 456);
}

const char* rankImage(int bestRank) {
    static const char* const images[] = {
        "PublicUI/b_assess_mid_sss.png", "PublicUI/b_assess_mid_ss.png", "PublicUI/b_assess_mid_s.png",
        "PublicUI/b_assess_mid_a.png",   "PublicUI/b_assess_mid_b.png",  "PublicUI/b_assess_mid_c.png",
    };
    return bestRank >= 1 && bestRank <= 6 ? images[bestRank - 1] : nullptr;
}

RowMarker levelRowMarker(bool open, int bestRank) {
    // Tested before open, so a won level shows its rank either way; rank 8 masks to 0 and counts
    // as not won.
    if (isLevelWon(bestRank)) return RowMarker::Rank;
    return open ? RowMarker::Open : RowMarker::Locked;
}

const char* levelRowMarkerImage(bool open, int bestRank, bool miniBoss) {
    switch (levelRowMarker(open, bestRank)) {
        case RowMarker::Rank: return "Map/LayerItemUI/LevelRankBG.png";
        case RowMarker::Open: return "Map/LayerItemUI/PVPPoint.png";
        case RowMarker::Locked: break;
    }
    return miniBoss ? "Map/LayerItemUI/LevelLocked2.png" : "Map/LayerItemUI/LevelLocked.png";
}

const char* powerLightImage(int enemyPower, int ownScore) {
    // Compared as products: no division by a score of 0.
    const double enemy = enemyPower, own = ownScore;
    // Against an own score of 1000, 1500 is red, 1200 yellow and 1000 green; against 0, any
    // positive power is red.
    if (enemy > 1.4 * own) return "Map/LayerItemUI/m_dinfo_red.png";
    if (enemy > 1.1 * own) return "Map/LayerItemUI/m_dinfo_yellow.png";
    return "Map/LayerItemUI/m_dinfo_green.png";
}

CCDictionary* corpsBattleDictionary(const CorpsLevelStatus& s, int commanderId) {
    auto* dict = CCDictionary::create();
    auto number = [](int v) { return CCString::createWithFormat("%d", v); };
    dict->setObject(number(s.teamCoins), "coins_up");
    // Ids below 1201 store the monsters' HP and the commander's, except that a fresh fight omits
    // hero_hps and starts from maximumHp. From 1201 on, the maximum and current HP are stored
    // whether fresh or not.
    if (commanderId < 1201) {
        if (s.fresh) {
            dict->setObject(number(s.maximumHp), "commander_init_hp");
        } else {
            auto* hps = CCArray::create();
            for (int hp : s.monsterHp) hps->addObject(number(hp));
            dict->setObject(hps, "hero_hps");
            dict->setObject(number(s.currentHp), "commander_init_hp");
        }
    } else {
        dict->setObject(number(s.maximumHp), "boss_max_hp");
        dict->setObject(number(s.currentHp), "boss_hp");
    }
    return dict;
}
