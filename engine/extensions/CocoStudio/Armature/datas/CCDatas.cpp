/*
 * Holds what an armature is built and animated from, and the arithmetic that mixes two poses. Each
 * create returns an autoreleased object, so a caller that keeps it must retain it or add it to a
 * container. The containers are made in the constructors and released in the destructors; lookups
 * by name or index give null for what is not there.
 */
#include "CocoStudio/Armature/datas/CCDatas.h"

#include <cmath>

NS_CC_EXT_BEGIN

namespace {

constexpr float kTwoPi = 6.28318530717959f;

template <class T>
T* make() {
    T* p = new T();
    p->autorelease();
    return p;
}

// The short way from a to b: a difference beyond half a turn goes the other way round.
float shortestDelta(float from, float to) {
    // From 3.0 to -3.0 the difference of -6 becomes about 0.28. At most one turn is added or
    // taken, so the angles must lie within one and a half turns of each other for this to be the
    // short way.
    float d = to - from;
    if (d > kTwoPi / 2) d -= kTwoPi;
    if (d < -kTwoPi / 2) d += kTwoPi;
    return d;
}

}  // namespace

CCBaseData* CCBaseData::create() {
    return make<CCBaseData>();
}
CCSpriteDisplayData* CCSpriteDisplayData::create() {
    return make<CCSpriteDisplayData>();
}
CCArmatureDisplayData* CCArmatureDisplayData::create() {
    return make<CCArmatureDisplayData>();
}
CCParticleDisplayData* CCParticleDisplayData::create() {
    return make<CCParticleDisplayData>();
}
CCBoneData* CCBoneData::create() {
    return make<CCBoneData>();
}
CCArmatureData* CCArmatureData::create() {
    return make<CCArmatureData>();
}
CCFrameData* CCFrameData::create() {
    return make<CCFrameData>();
}
CCMovementBoneData* CCMovementBoneData::create() {
    return make<CCMovementBoneData>();
}
CCMovementData* CCMovementData::create() {
    return make<CCMovementData>();
}
CCAnimationData* CCAnimationData::create() {
    return make<CCAnimationData>();
}
CCTextureData* CCTextureData::create() {
    return make<CCTextureData>();
}

void CCBaseData::copy(const CCBaseData* o) {
    x = o->x;
    y = o->y;
    zOrder = o->zOrder;
    skewX = o->skewX;
    skewY = o->skewY;
    scaleX = o->scaleX;
    scaleY = o->scaleY;
    tweenRotate = o->tweenRotate;
    isUseColorInfo = o->isUseColorInfo;
    a = o->a;
    r = o->r;
    g = o->g;
    b = o->b;
}

void CCBaseData::setToLerp(const CCBaseData& from, const CCBaseData& to, float t) {
    auto lerp = [t](float p, float q) { return p + (q - p) * t; };
    x = lerp(from.x, to.x);
    y = lerp(from.y, to.y);
    scaleX = lerp(from.scaleX, to.scaleX);
    scaleY = lerp(from.scaleY, to.scaleY);
    // With tweenRotate 1, going from 0 to 1.57 covers 1.57 + 6.28 = 7.85 radians, so t = 0.5 gives
    // about 3.93.
    float turns = from.tweenRotate * kTwoPi;
    skewX = from.skewX + (shortestDelta(from.skewX, to.skewX) + turns) * t;
    skewY = from.skewY + (shortestDelta(from.skewY, to.skewY) + turns) * t;
    zOrder = from.zOrder;
    // The turns are already in the skews; left set, they would be added again when this pose
    // becomes the start of a blend.
    tweenRotate = 0;
    // One side with colour is enough; the other gives its stored values, 255 by default. Going
    // from 255 to 0, t = 0.5 gives 127.5, rounded to 128.
    isUseColorInfo = from.isUseColorInfo || to.isUseColorInfo;
    if (isUseColorInfo) {
        auto lerpi = [&](int p, int q) { return int(std::lround(lerp(float(p), float(q)))); };
        a = lerpi(from.a, to.a);
        r = lerpi(from.r, to.r);
        g = lerpi(from.g, to.g);
        b = lerpi(from.b, to.b);
    }
}

CCBoneData::CCBoneData() : displayDataList(new CCArray()) {}
CCBoneData::~CCBoneData() {
    displayDataList->release();
}

// The sign is tested before the cast, so -1, the index for no display, gives null.
CCDisplayData* CCBoneData::getDisplayData(int index) const {
    if (index < 0 || unsigned(index) >= displayDataList->count()) return nullptr;
    return static_cast<CCDisplayData*>(displayDataList->objectAtIndex(unsigned(index)));
}

CCArmatureData::CCArmatureData() : boneDataDic(new CCDictionary()) {}
CCArmatureData::~CCArmatureData() {
    boneDataDic->release();
}
// Keyed by the name held at this moment, so it must be set before; a second bone of that name
// replaces the first.
void CCArmatureData::addBoneData(CCBoneData* boneData) {
    boneDataDic->setObject(boneData, boneData->name);
}
CCBoneData* CCArmatureData::getBoneData(const char* boneName) const {
    return static_cast<CCBoneData*>(boneDataDic->objectForKey(boneName));
}

// Hides the base copy rather than overriding it, so the static type decides whether the keyframe
// fields come along. setToLerp has no such version and mixes the base fields alone.
void CCFrameData::copy(const CCFrameData* o) {
    CCBaseData::copy(o);
    frameID = o->frameID;
    duration = o->duration;
    tweenEasing = o->tweenEasing;
    isTween = o->isTween;
    displayIndex = o->displayIndex;
    blendFunc = o->blendFunc;
    strEvent = o->strEvent;
    strMovement = o->strMovement;
    strSound = o->strSound;
    strSoundEffect = o->strSoundEffect;
}

CCMovementBoneData::CCMovementBoneData() : frameList(new CCArray()) {}
CCMovementBoneData::~CCMovementBoneData() {
    frameList->release();
}
CCFrameData* CCMovementBoneData::getFrameData(int index) const {
    if (index < 0 || unsigned(index) >= frameList->count()) return nullptr;
    return static_cast<CCFrameData*>(frameList->objectAtIndex(unsigned(index)));
}

CCMovementData::CCMovementData() : movBoneDataDic(new CCDictionary()) {}
CCMovementData::~CCMovementData() {
    movBoneDataDic->release();
}
void CCMovementData::addMovementBoneData(CCMovementBoneData* m) {
    movBoneDataDic->setObject(m, m->name);
}
// Null for a bone without keyframes in this movement; CCTween::play then keeps the bone's pose.
CCMovementBoneData* CCMovementData::getMovementBoneData(const char* boneName) const {
    return static_cast<CCMovementBoneData*>(movBoneDataDic->objectForKey(boneName));
}

CCAnimationData::CCAnimationData() : movementDataDic(new CCDictionary()) {}
CCAnimationData::~CCAnimationData() {
    movementDataDic->release();
}
void CCAnimationData::addMovement(CCMovementData* movData) {
    // Asked before setObject, after which the name would be found in any case. A movement
    // replacing one of the same name keeps its index and is counted once.
    if (!movementDataDic->objectForKey(movData->name)) movementNames.push_back(movData->name);
    movementDataDic->setObject(movData, movData->name);
}
CCMovementData* CCAnimationData::getMovement(const char* movementName) const {
    return static_cast<CCMovementData*>(movementDataDic->objectForKey(movementName));
}

NS_CC_EXT_END
