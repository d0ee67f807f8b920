#pragma once
#include "cocos2d.h"

NS_CC_EXT_BEGIN

// An object that an array can keep in order of its id.
class CCSortableObject {
public:
    virtual ~CCSortableObject() = default;
    virtual void setObjectID(unsigned int objectID) = 0;
    virtual unsigned int getObjectID() = 0;
};

// An array kept sorted by object id; its elements are CCObjects that are also CCSortableObjects.
// The table view keeps its displayed and recycled cells in two of these.
class CCArrayForObjectSorting : public CCArray {
public:
    CCArrayForObjectSorting() = default;

    void insertSortedObject(CCSortableObject* object);
    void removeSortedObject(CCSortableObject* object);
    // Changes an element's id and moves it to its new place.
    void setObjectID_ofSortedObject(unsigned int tag, CCSortableObject* object);
    CCSortableObject* objectWithObjectID(unsigned int tag);
    // Position of the element with the object's id, or where one would go (an element of a
    // greater id is there, or the count).
    unsigned int indexOfSortedObject(CCSortableObject* object);
};

NS_CC_EXT_END
