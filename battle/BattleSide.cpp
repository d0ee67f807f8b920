/*
 * Builds one side of a battle from the loaded set-up and keeps its heroes in order while it runs.
 * Heroes are reached in two ways: m_rows holds the cells of the formation, m_active the slots that
 * are updated each frame. activateFrontRow links the two by copying the front row into the slots;
 * later, formations change the rows and swaps change the slots. m_owned keeps a reference to each
 * adopted hero, so one that leaves its row or slot stays valid until the side is destroyed. Side 1
 * can hold a boss instead of commander and heroes.
 */
#include "battle/BattleSide.h"

#include <algorithm>

#include "battle/BattleMatchLink.h"
#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/CGameRandom.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"
#include "battle/StateHash.h"
#include "battle/bosses/Boss.h"

USING_NS_CC;

BattleSide::BattleSide(int side, CCNode* layer) : m_side(side) {
    build(layer);
}

BattleSide::~BattleSide() {
    delete m_commander;
    CC_SAFE_RELEASE(m_boss);
    for (HeroRow* r : m_rows) delete r;
    // Last, once the rows that point to these heroes are gone.
    for (Hero* h : m_owned) h->release();
}

// Takes over the reference the hero was created with. A hero already listed is not added twice,
// since the destructor releases once per entry. Null is passed through.
Hero* BattleSide::adopt(Hero* hero) {
    if (hero && std::find(m_owned.begin(), m_owned.end(), hero) == m_owned.end()) m_owned.push_back(hero);
    return hero;
}

void BattleSide::buildCommander(CCNode* layer) {
    delete m_commander;
    m_commander = new Commander(m_side, layer, BattleSetup::shared().sides[m_side].commander);
}

// Leaves one empty front row, so heroes can still be added beside a boss. The former boss is
// released before the new one is created.
void BattleSide::buildBoss(CCNode* layer) {
    const BattleParams& p = battleParams();
    resetRows();
    BattleSetup::shared().sides[1].hasBackRow = false;
    CC_SAFE_RELEASE_NULL(m_boss);
    setBoss(Boss::createBoss(this, m_side, layer, p.boss_id, p.reset_boss_max_hp, p.reset_boss_hp));
}

void BattleSide::build(CCNode* layer) {
    const BattleParams& p = battleParams();
    if (m_side == 1 && p.enemy_type == 2) {
        buildBoss(layer);
        return;
    }
    if (m_side == 1 && p.enemy_type != 1) return;  // neither commander nor boss
    buildCommander(layer);
    const std::vector<HeroBattleInfo>& list = BattleSetup::shared().sides[m_side].heroes;
    for (size_t i = 0; i < list.size(); ++i) {
        // A new row starts at each fifth hero, just before it is needed: hero 7 goes to row 1,
        // column 2. Empty cards get a Hero as well, which keeps index and cell in step.
        if (i % 5 == 0) m_rows.push_back(new HeroRow());
        Hero* h = adopt(new Hero(m_side, static_cast<int>(i), layer, list[i], 0));
        m_rows[i / 5]->append(h);
        h->setGridPosition(static_cast<int>(i / 5), static_cast<int>(i % 5), true);
    }
}

// Prepares the side for another fight. The commander is made anew from the set-up; on side 1 the
// front heroes are replaced too, while side 0 keeps its heroes.
void BattleSide::reset(int side, CCNode* layer) {
    m_side = side;
    const BattleParams& p = battleParams();
    if (side == 1 && p.enemy_type == 2) {
        delete m_commander;
        m_commander = nullptr;
        buildBoss(layer);
        return;
    }
    buildCommander(layer);
    CC_SAFE_RELEASE_NULL(m_boss);
    if (side != 1) return;

    const std::vector<HeroBattleInfo>& list = BattleSetup::shared().sides[1].heroes;
    for (int i = 0; i < 5; ++i) {
        Hero* old = getActiveHero(i);
        // A living hero that is idle or casting and not virtual fights on; any other slot gets a
        // new hero if the list has one for it.
        bool keep = old && old->isAlive() && old->isIdleOrCasting() && !old->isVirtual();
        if (keep || i >= static_cast<int>(list.size())) continue;
        Hero* h = adopt(new Hero(1, i, layer, list[i], 0));
        // The new hero takes the replaced one's cell, so every hero stays reachable by its
        // row (object-id look-ups, statistics, the result's hero counts).
        int row = -1, col = -1;
        for (int r = 0; r < getRowCount() && row < 0; ++r) {
            // The old hero may have left its first cell, so its place is searched in the rows.
            // Without an old hero, or when it stands in no row, the slot number serves as column
            // of the front row.
            int c = old ? m_rows[r]->columnOf(old) : -1;
            if (c >= 0) row = r, col = c;
        }
        if (row < 0) {
            if (m_rows.empty()) m_rows.push_back(new HeroRow());
            row = 0;
            col = i;
            while (m_rows[0]->size() <= col) m_rows[0]->append(nullptr);
        }
        m_rows[row]->set(h, col);
        h->setGridPosition(row, col, false);
        setActiveHero(h, i);
        h->setSlot(i);
    }
}

void BattleSide::update(float dt) {
    if (m_commander) m_commander->regenMana();
    if (m_boss) m_boss->update(dt);
    // Each slot read afresh: a hero's frame may put another hero in a slot (a death, a swap).
    for (unsigned i = 0; i < kSlots; ++i)
        if (Hero* h = m_active[i]) h->update(dt);
}

void BattleSide::activateFrontRow() {
    // When slots are already filled, the fighters stay and only the front row's heroes get their
    // slot numbers. Use refillActiveFromFrontRow to replace the fighters.
    bool wasEmpty = !m_activeFilled;
    HeroRow* front = m_rows.empty() ? nullptr : m_rows[0];
    for (int i = 0; i < 5; ++i) {
        Hero* h = front ? front->get(i) : nullptr;
        if (h) h->setSlot(i);
        if (wasEmpty) m_active[i] = h;
    }
    m_activeFilled = true;
    if (isRealtimePVPBattle()) sendFormation();
}

// Heroes stay in their rows and in m_owned. Clearing the mark lets the next activateFrontRow fill
// the slots again.
void BattleSide::clearActiveHeroes() {
    std::fill(std::begin(m_active), std::end(m_active), nullptr);
    m_activeFilled = false;
}

// Overwrites the slots whatever they hold, empties included, and then gives each active hero a new
// attack timer.
void BattleSide::refillActiveFromFrontRow() {
    HeroRow* front = m_rows.empty() ? nullptr : m_rows[0];
    for (int i = 0; i < 5; ++i) {
        Hero* h = front ? front->get(i) : nullptr;
        if (h) h->setSlot(i);
        m_active[i] = h;
    }
    m_activeFilled = true;
    for (int i = 0; i < 5; ++i)
        if (Hero* h = getActiveHero(i)) h->randomizeAttackTimer();
}

void BattleSide::applyPassives() {
    for (int i = 0; i < 5; ++i) {
        if (Hero* h = getActiveHero(i)) {
            h->applyPassiveSkills(1);
            h->applyWeaponBonus();
        }
    }
}

// Covers heroes in all rows, not only those in active slots, so the back row is ready before it
// comes forward.
void BattleSide::startAllHeroes() {
    for (HeroRow* r : m_rows)
        for (int c = 0; c < 5; ++c)
            if (Hero* h = r->get(c)) h->prepareForBattle();
}

void BattleSide::startAllViews() {
    // The hero cards switch to battle touch through the scene; the rules have nothing to do.
}

// Marks the slots as filled, so a later activateFrontRow does not overwrite this hero. A negative
// slot turns into a huge unsigned number and is ignored.
void BattleSide::setActiveHero(Hero* hero, unsigned slot) {
    if (slot >= kSlots) return;
    m_active[slot] = hero;
    m_activeFilled = true;
}

Hero* BattleSide::getBackRowHero(int column) const {
    if (getRowCount() < 2) return nullptr;
    return m_rows[1]->getAvailable(column);
}

void BattleSide::getAllHeroes(std::vector<Hero*>& out) const {
    for (HeroRow* r : m_rows)
        for (int c = 0; c < 5; ++c)
            if (Hero* h = r->get(c)) out.push_back(h);
}

// Leaves out the heroes made for empty cards, whose id is 0, which getAllHeroes includes.
void BattleSide::getRealHeroes(std::vector<Hero*>& out) const {
    for (HeroRow* r : m_rows)
        for (int c = 0; c < 5; ++c)
            if (Hero* h = r->get(c); h && h->getBattleInfo().heroId > 0) out.push_back(h);
}

void BattleSide::resetRows() {
    for (HeroRow* r : m_rows) delete r;
    m_rows.clear();
    m_rows.push_back(new HeroRow());
}

// Pads the row with empty cells up to the column: with one cell present and column 3, two empties
// are added and the hero is appended as the fourth.
void BattleSide::addToFirstRow(Hero* hero, int column) {
    if (m_rows.empty()) m_rows.push_back(new HeroRow());
    adopt(hero);
    HeroRow* front = m_rows[0];
    while (front->size() < column) front->append(nullptr);
    if (front->size() == column)
        front->append(hero);
    else
        front->set(hero, column);
}

// Takes over the caller's reference without adding one. Setting the same boss again must not
// release it, hence the comparison.
void BattleSide::setBoss(Boss* boss) {
    if (m_boss != boss) CC_SAFE_RELEASE(m_boss);
    m_boss = boss;
}

void BattleSide::notifyNeighbourSkills(int a, int b) {
    for (int i = 0; i < 5; ++i)
        if (Hero* h = getActiveHero(i); h && h->isAlive()) h->notifyNeighbourEntered(a, b);
}

void BattleSide::swapCells(int r1, int c1, int r2, int c2) {
    Hero* a = getHeroAt(r1, c1);
    Hero* b = getHeroAt(r2, c2);
    // Only two occupied cells can be swapped. Active slots are not touched here.
    if (!a || !b) return;
    a->setGridPosition(r2, c2, false);
    b->setGridPosition(r1, c1, false);
    m_rows[r1]->set(b, c1);
    m_rows[r2]->set(a, c2);
}

bool BattleSide::swap(int a, int b, bool instant) {
    if (a < 0 || a > 4 || b < 0 || b > 4) return false;
    // Happens before the checks on the heroes, so the selection is cleared even when the swap is
    // then refused.
    if (DataManager* dm = DataManager::getInstance()) dm->clearSelection();
    Hero* ha = getActiveHero(a);
    Hero* hb = getActiveHero(b);
    if (!ha || !hb || !ha->isAlive() || !hb->isAlive()) return false;
    if (instant) {
        ha->setSlotIndex(b);
        hb->setSlotIndex(a);
    } else {
        ha->moveToSlot(b);
        hb->moveToSlot(a);
    }
    // The slots change at once in both cases, also while the heroes are still moving. The rows
    // keep their order.
    m_active[a] = hb;
    m_active[b] = ha;
    return true;
}

bool BattleSide::swapSlots(int a, int b) {
    return swap(a, b, false);
}

bool BattleSide::swapSlotsInstant(int a, int b) {
    return swap(a, b, true);
}

void BattleSide::shuffleSlots() {
    if (m_boss) return;
    std::vector<int> living;
    for (int i = 0; i < 5; ++i)
        if (Hero* h = getActiveHero(i); h && h->isAlive()) living.push_back(i);
    if (living.size() < 2) return;
    DataManager* dm = DataManager::getInstance();
    std::vector<int> moved = living;
    int n = static_cast<int>(moved.size());
    // Each place is swapped with a later one, so no living hero keeps its slot. With slots 0, 2, 4
    // and k = 1, then k = 2, the list becomes 2, 4, 0: the hero of slot 0 goes to 2, that of 2 to
    // 4, that of 4 to 0.
    for (int j = 0; j <= n - 2; ++j) {
        float r = dm ? dm->random() : 0;
        // k stays within the list when r is exactly 1.0.
        int k = j + 1 + randomIndex(r, n - 1 - j);
        std::swap(moved[j], moved[k]);
    }
    // The slots are overwritten one after another below, so heroes are read from this copy. Dead
    // heroes keep their slots.
    Hero* snapshot[kSlots];
    std::copy(std::begin(m_active), std::end(m_active), snapshot);
    for (int i = 0; i < n; ++i) snapshot[living[i]]->moveToSlot(moved[i]);
    for (int i = 0; i < n; ++i) m_active[moved[i]] = snapshot[living[i]];
    if (dm) dm->clearSelection();
}

// Checks a formation of ten cells, two rows of five, with -1 for an empty one. Entries name the
// cell a hero goes to when destinations is set, otherwise the cell it comes from.
bool BattleSide::validFormation(const std::vector<int>& cells, bool destinations) const {
    if (cells.size() != 10) return false;
    bool used[10] = {};
    for (int i = 0; i < 10; ++i) {
        int b = cells[i];
        if (b == -1) continue;
        // A cell named twice would place one hero twice or two heroes in one cell.
        if (b < 0 || b > 9 || used[b]) return false;
        used[b] = true;
        // Both the cell written and the cell read must exist.
        if (i / 5 >= getRowCount() || b / 5 >= getRowCount()) return false;
        if (!destinations && !getHeroAt(b / 5, b % 5)) return false;
    }
    // Every hero of the side must stand somewhere afterwards.
    for (int c = 0; c < 10; ++c) {
        if (!getHeroAt(c / 5, c % 5)) continue;
        // By destination, an occupied cell needs a target; by source, an occupied cell must be
        // named by some entry. Otherwise a hero would drop out of the rows.
        if (destinations ? cells[c] < 0 : !used[c]) return false;
    }
    // Destinations: the cells written are the cells left, so no hero stands twice.
    if (destinations)
        for (int c = 0; c < 10; ++c)
            if (used[c] != (cells[c] >= 0)) return false;
    return true;
}

bool BattleSide::applyFormation(const std::vector<int>& cells) {
    return arrange(cells, false);
}

bool BattleSide::applyRecordedFormation(const std::vector<int>& cells) {
    return arrange(cells, true);
}

bool BattleSide::arrange(const std::vector<int>& cells, bool destinations) {
    // Everything is checked before the first write, so a refused formation leaves the side as it
    // was.
    if (m_boss || !validFormation(cells, destinations)) return false;
    // Cells are overwritten during the loop, so heroes are taken from this copy.
    Hero* copy[10] = {};
    for (int c = 0; c < 10; ++c) copy[c] = getHeroAt(c / 5, c % 5);
    // Rows and grid positions (and so the views) follow one reading: a received formation names
    // for each cell the cell its hero comes from, a recorded one the cell each hero goes to.
    for (int i = 0; i < 10; ++i) {
        int b = cells[i];
        if (destinations && b < 0) continue;
        // With cells[0] = 7, a received formation brings the hero of cell 7 to cell 0; a recorded
        // one sends the hero of cell 0 to cell 7, which is row 1, column 2.
        int from = destinations ? i : b, to = destinations ? b : i;
        Hero* h = from >= 0 ? copy[from] : nullptr;
        // A received formation runs through all ten cells even when the side has a single row.
        if (to / 5 >= getRowCount()) continue;
        m_rows[to / 5]->set(h, to % 5);
        if (!h) continue;
        h->setGridPosition(to / 5, to % 5, false);
        if (HeroView* v = h->getSprite()) {
            if (destinations)
                v->layoutFormationCard(to / 5, to % 5);
            else
                v->moveToRowCol(to / 5, to % 5);
        }
    }
    // A received formation shows the front row only: the back row's cards leave the field.
    if (!destinations && getRowCount() > 1)
        for (int column = 0; column < 5; ++column)
            if (Hero* h = getHeroAt(1, column); h && h->getSprite()) h->getSprite()->slideOffField();
    return true;
}

// Gives for each cell the cell id its hero reports, -1 where it is empty. The length is fixed at
// ten, as validFormation demands.
std::vector<int> BattleSide::formationCells() const {
    std::vector<int> cells(10, -1);
    for (int c = 0; c < 10; ++c)
        if (Hero* h = getHeroAt(c / 5, c % 5)) cells[c] = h->getCellId();
    return cells;
}

void BattleSide::sendFormation() {
    // Only side 0 reports its formation, and only while a match link is running.
    if (m_side != 0) return;
    if (BattleMatchLink* pvp = BattleMatchLink::running()) pvp->sendAdjust(formationCells());
}

// Chains each part into the running value, so the order of the parts must stay fixed for two
// hashes to be comparable.
uint64_t BattleSide::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(h, m_side);
    if (m_commander) h = m_commander->hashState(h);
    if (m_boss) h = m_boss->hashState(h);
    for (int i = 0; i < 5; ++i) {
        Hero* a = getActiveHero(i);
        // An empty slot adds -1, so the same heroes in different slots give different input.
        h = mix(h, a ? a->getObjectId() : -1);
    }
    for (HeroRow* r : m_rows)
        for (int c = 0; c < r->size(); ++c)
            if (Hero* hero = r->get(c)) h = hero->hashState(h);
    return h;
}
