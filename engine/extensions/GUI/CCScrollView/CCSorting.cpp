/*
 * Keeps an array ordered by object id and finds elements by binary search. Insertion, removal and
 * lookup start from the first position whose id is not smaller than the wanted one, so an id
 * changed in place must leave the order intact; otherwise the element has to be taken out and put
 * back. Ids need not be unique, and equal ones sit side by side.
 */
#include "GUI/CCScrollView/CCSorting.h"

#include <algorithm>

NS_CC_EXT_BEGIN

namespace {
unsigned int idOf(CCObject* o) {
    return dynamic_cast<CCSortableObject*>(o)->getObjectID();
}
}  // namespace

unsigned int CCArrayForObjectSorting::indexOfSortedObject(CCSortableObject* object) {
    unsigned int id = object->getObjectID();
    auto& v = items();
    auto it =
        std::lower_bound(v.begin(), v.end(), id, [](CCObject* o, unsigned int key) { return idOf(o) < key; });
    return unsigned(it - v.begin());
}

void CCArrayForObjectSorting::insertSortedObject(CCSortableObject* object) {
    unsigned int index = indexOfSortedObject(object);
    // Equal ids go after the ones already there, so insertion order breaks ties.
    while (index < count() && idOf(objectAtIndex(index)) == object->getObjectID()) ++index;
    insertObject(dynamic_cast<CCObject*>(object), index);
}

void CCArrayForObjectSorting::removeSortedObject(CCSortableObject* object) {
    if (count() == 0) return;
    unsigned int index = indexOfSortedObject(object);
    // Several elements may share an id (a cell being renumbered): remove this very one.
    CCObject* target = dynamic_cast<CCObject*>(object);
    for (unsigned int i = index; i < count() && idOf(objectAtIndex(i)) == object->getObjectID(); ++i) {
        if (objectAtIndex(i) == target) {
            removeObjectAtIndex(i);
            return;
        }
    }
    // Reached when the object was not found under its current id; this removal goes by the object
    // itself, not by its id.
    removeObject(target);
}

void CCArrayForObjectSorting::setObjectID_ofSortedObject(unsigned int tag, CCSortableObject* object) {
    CCObject* o = dynamic_cast<CCObject*>(object);
    if (!containsObject(o)) return;
    // Removal may drop the last reference, so the element is held until it is back under its new
    // id.
    o->retain();
    removeObject(o);
    object->setObjectID(tag);
    insertSortedObject(object);
    o->release();
}

CCSortableObject* CCArrayForObjectSorting::objectWithObjectID(unsigned int tag) {
    auto& v = items();
    auto it = std::lower_bound(v.begin(), v.end(), tag,
                               [](CCObject* o, unsigned int key) { return idOf(o) < key; });
    if (it == v.end() || idOf(*it) != tag) return nullptr;
    return dynamic_cast<CCSortableObject*>(*it);
}

NS_CC_EXT_END
