/*
 * A sprite without a picture that pairs a dungeon with its outline; it owns a reference to the
 * outline but not to the dungeon.
 */
#include "map/MapViewObj.h"

USING_NS_CC;

MapViewObj* MapViewObj::create() {
    MapViewObj* obj = new MapViewObj();
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

MapViewObj::~MapViewObj() {
    CC_SAFE_RELEASE(m_polygon);
}

bool MapViewObj::init() {
    return CCSprite::init();
}

void MapViewObj::setPolygon(CCPointArray* polygon) {
    // A refused outline leaves the earlier one in place.
    if (!polygon || polygon->count() <= 2) return;
    // Retained before the release, so passing the current outline again cannot free it.
    polygon->retain();
    CC_SAFE_RELEASE(m_polygon);
    m_polygon = polygon;
}
