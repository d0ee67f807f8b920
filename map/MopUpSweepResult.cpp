/*
 * Turns one sweep record from the server into a value that can be copied freely: each copy holds
 * its own retained array, while the items in it are shared. readSweep takes the currencies first,
 * then passes each reward under "FreeItems" through the caller's gain function and keeps the items
 * that come back.
 */
#include "map/MopUpSweepResult.h"

#include "gamedata/ServerReply.h"
#include "home/model/HomeCardDelegate.h"

using namespace cocos2d;

MopUpSweepResult::MopUpSweepResult() : items(CCArray::create()) { items->retain(); }

MopUpSweepResult::MopUpSweepResult(const MopUpSweepResult& o)
    : coins(o.coins), exp(o.exp), dust(o.dust), items(CCArray::create()) {
    items->retain();
    if (o.items) items->addObjectsFromArray(o.items);
}

MopUpSweepResult& MopUpSweepResult::operator=(const MopUpSweepResult& o) {
    if (this == &o) return *this;
    // Copy and swap: the temporary leaves with the old array and releases it in its destructor, so
    // each retain stays paired with one release.
    MopUpSweepResult copy(o);
    std::swap(coins, copy.coins);
    std::swap(exp, copy.exp);
    std::swap(dust, copy.dust);
    std::swap(items, copy.items);
    return *this;
}

MopUpSweepResult::~MopUpSweepResult() {
    if (items) items->release();
}

int MopUpSweepResult::itemCount() const { return items ? static_cast<int>(items->count()) : 0; }

namespace {
using ServerReply::arrayOf;
using ServerReply::intOf;

template <class Fn>
void eachDictionary(CCArray* list, Fn fn) {
    if (!list) return;
    for (unsigned i = 0; i < list->count(); ++i)
        if (auto* d = dynamic_cast<CCDictionary*>(list->objectAtIndex(i))) fn(d);
}
}  // namespace

MopUpSweepResult readSweep(CCObject* record, const SweepGain& gain) {
    MopUpSweepResult sweep;
    auto* d = dynamic_cast<CCDictionary*>(record);
    if (!d) return sweep;
    sweep.coins = intOf(d, "coins");
    sweep.exp = intOf(d, "exp");
    sweep.dust = intOf(d, "dust");
    auto* free = dynamic_cast<CCDictionary*>(d->objectForKey("FreeItems"));
    // The currencies are kept even when nothing can be gained. Calling an empty std::function
    // would throw, hence the test of gain.
    if (!free || !gain) return sweep;
    auto keep = [&](HomeCardDelegate* item) {
        if (item) sweep.items->addObject(item);
    };
    eachDictionary(arrayOf(free, "cards"), [&](CCDictionary* c) {
        keep(gain(intOf(c, "id"), 15, intOf(c, "cardid"), 1, intOf(c, "level"), 1, 1, 2));
    });
    eachDictionary(arrayOf(free, "items"), [&](CCDictionary* it) {
        keep(gain(intOf(it, "id"), intOf(it, "typeid"), intOf(it, "itemid"), 1, -1, -1, 1, 2));
    });
    return sweep;
}
