/*
 * Builds a skeleton of bones from registered data and poses it once per update. The bones live in
 * a dictionary for lookup by name and in an ordered array for placement, and each is also a direct
 * child node of the armature, whatever its parent bone. On an update the animation runs first,
 * then the bones take their pose from their tweens, walking the array so that a parent's transform
 * is ready before its children read it. Adding or removing a bone has to keep dictionary, array,
 * child list and the animation's tweens in step.
 */
#include "CocoStudio/Armature/CCArmature.h"

#include <algorithm>
#include <cfloat>

#include "CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "platform/CCCommon.h"

NS_CC_EXT_BEGIN

CCArmature* CCArmature::create() {
    return create(nullptr, nullptr);
}

CCArmature* CCArmature::create(const char* name) {
    return create(name, nullptr);
}

CCArmature* CCArmature::create(const char* name, CCBone* parentBone) {
    auto* armature = new CCArmature();
    if (armature->init(name, parentBone)) {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

CCArmature::CCArmature() : m_pBoneDic(new CCDictionary()), m_pBoneOrder(new CCArray()) {}

CCArmature::~CCArmature() {
    // Null when the base init failed, since create() deletes the armature before an animation was
    // made.
    if (m_pAnimation) m_pAnimation->release();
    m_pBoneOrder->release();
    m_pBoneDic->release();
    CC_SAFE_RELEASE(m_pArmatureData);
}

bool CCArmature::init(const char* name) {
    return init(name, nullptr);
}

bool CCArmature::init(const char* name, CCBone* parentBone) {
    if (!CCNodeRGBA::init()) return false;
    // Held without a retain: a bone keeps the armatures it displays alive, so a retain here would
    // form a cycle.
    m_pParentBone = parentBone;
    // The animation must exist before the first addBone, which registers the bone's tween with it.
    m_pAnimation = CCArmatureAnimation::create(this);
    m_pAnimation->retain();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (!name || !*name) {
        m_strName = "new_armature";
        return true;
    }
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    CCArmatureData* data = manager->getArmatureData(name);
    if (!data) {
        CCLogLevel(LogLevel::Error, "armature \"%s\" was never registered", name);
        return false;
    }
    m_strName = name;
    data->retain();
    m_pArmatureData = data;
    // An armature without movements of its own shows its setup pose.
    m_pAnimation->setAnimationData(manager->getAnimationData(name));

    CCDICT_FOREACH(data->boneDataDic, el) {
        auto* boneData = static_cast<CCBoneData*>(el->getObject());
        CCBone* bone = CCBone::create(boneData->name.c_str());
        bone->setBoneData(boneData);
        addBone(bone, boneData->parentName.c_str());
    }
    // Poses the bones at once, so the armature is laid out before its first scheduled update.
    updateBones();
    return true;
}

CCBone* CCArmature::getBone(const char* name) const {
    return static_cast<CCBone*>(m_pBoneDic->objectForKey(name ? name : ""));
}

void CCArmature::addBone(CCBone* bone, const char* parentName) {
    // The first bone of a name wins; a later one with the same name is ignored. The parent is
    // looked up right here, so it must have been added earlier to be found.
    if (!bone || m_pBoneDic->objectForKey(bone->getName())) return;
    CCBone* parent = (parentName && *parentName) ? getBone(parentName) : nullptr;
    if (parentName && *parentName && !parent)
        CCLogLevel(LogLevel::Warning, "armature %s: bone %s has no parent %s; made a root", m_strName.c_str(),
                   bone->getName().c_str(), parentName);
    bone->setArmature(this);
    bone->setParentBone(parent);
    m_pBoneDic->setObject(bone, bone->getName());
    // A parent is always placed before its children: a bone goes after its parent's subtree.
    unsigned at = m_pBoneOrder->count();
    // With the order A, B (child of A), C (a root), a new child of A starts at index 1, steps over
    // B and stops at C, giving A, B, new, C. A root goes to the end.
    if (parent) {
        at = m_pBoneOrder->indexOfObject(parent) + 1;
        while (at < m_pBoneOrder->count()) {
            CCBone* b = static_cast<CCBone*>(m_pBoneOrder->objectAtIndex(at));
            bool inSubtree = false;
            for (CCBone* p = b->getParentBone(); p; p = p->getParentBone()) inSubtree |= p == parent;
            if (!inSubtree) break;
            ++at;
        }
    }
    m_pBoneOrder->insertObject(bone, at);
    m_pAnimation->addTween(bone->getTween());
    addChild(bone, bone->getZOrder());
}

void CCArmature::removeBone(CCBone* bone, bool recursion) {
    // Compares the pointer, not just the name, so a different bone that shares the name leaves
    // this armature's own bone in place.
    if (!bone || getBone(bone->getName().c_str()) != bone) return;
    // Keeps the bone alive while the array, dictionary and child list drop it, as it is still used
    // afterwards.
    bone->retain();
    // Children are gathered first because the recursive call removes entries from the array being
    // walked. Without recursion they move up to the removed bone's parent, which already stands
    // before them, so the order stays valid.
    std::vector<CCBone*> children;
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(m_pBoneOrder, obj) {
        auto* b = static_cast<CCBone*>(obj);
        if (b->getParentBone() == bone) children.push_back(b);
    }
    for (CCBone* child : children) {
        if (recursion)
            removeBone(child, true);
        else
            child->setParentBone(bone->getParentBone());
    }
    m_pAnimation->removeTween(bone->getTween());
    m_pBoneOrder->removeObject(bone);
    m_pBoneDic->removeObjectForKey(bone->getName());
    removeChild(bone, true);
    bone->setArmature(nullptr);
    bone->setParentBone(nullptr);
    bone->release();
}

void CCArmature::onEnter() {
    CCNodeRGBA::onEnter();
    scheduleUpdate();
}

void CCArmature::onExit() {
    unscheduleUpdate();
    CCNodeRGBA::onExit();
}

void CCArmature::update(float dt) {
    // An event callback may remove this armature from its parent.
    retain();
    m_pAnimation->update(dt);
    updateBones();
    release();
}

void CCArmature::updateBones() {
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(m_pBoneOrder, obj) {
        auto* bone = static_cast<CCBone*>(obj);
        CCBone* parent = bone->getParentBone();
        bone->updateFromTween(parent ? parent->getArmatureTransform() : CCAffineTransformMakeIdentity());
    }
}

void CCArmature::setBlendFunc(ccBlendFunc blendFunc) {
    m_tBlendFunc = blendFunc;
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(m_pBoneOrder, obj) {
        auto* bone = static_cast<CCBone*>(obj);
        // Stops the keyframes' blend functions from replacing this one on the next update.
        bone->setBlendOverride(true);
        bone->setBlendFunc(blendFunc);
    }
}

CCRect CCArmature::getBoundingBox() {
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(m_pBoneOrder, obj) {
        auto* bone = static_cast<CCBone*>(obj);
        CCNode* display = bone->getDisplayRenderNode();
        if (!display) continue;
        // Goes from the display's own space through the bone's to the armature's. One bone
        // transform is enough, as it already includes the parent bones.
        CCRect box = CCRectApplyAffineTransform(
            CCRect(0, 0, display->getContentSize().width, display->getContentSize().height),
            CCAffineTransformConcat(display->nodeToParentTransform(), bone->nodeToParentTransform()));
        minX = std::min(minX, box.getMinX());
        minY = std::min(minY, box.getMinY());
        maxX = std::max(maxX, box.getMaxX());
        maxY = std::max(maxY, box.getMaxY());
    }
    // The starting limits are still inverted when no bone has a display; the result is then an
    // empty box at the armature's origin.
    if (minX > maxX) return CCRectApplyAffineTransform(CCRect(0, 0, 0, 0), nodeToParentTransform());
    return CCRectApplyAffineTransform(CCRect(minX, minY, maxX - minX, maxY - minY), nodeToParentTransform());
}

NS_CC_EXT_END
