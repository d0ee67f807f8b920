/*
 * Poses one bone of an armature and manages what it shows. Each update combines the setup pose
 * with the tween's current keyframe values, multiplies the result by the parent bone's transform
 * and writes it to the node, then settles display, z order, colour and blending. Displays are
 * described by a data array and built on first use into a parallel vector of nodes, where a null
 * slot means not built. The vector holds its own reference to each node, so a display that is
 * switched out can be shown again without rebuilding.
 */
#include "CocoStudio/Armature/CCBone.h"

#include <cmath>

#include "CocoStudio/Armature/CCArmature.h"
#include "CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

NS_CC_EXT_BEGIN

namespace {

// The export's skews are radians; a bone's transform is a = sx cos kY, b = sx sin kY,
// c = sy sin kX, d = sy cos kX, the engine's rotation pair with X = kX and Y = -kY in degrees.
CCAffineTransform transformOf(const CCBaseData& d) {
    return CCAffineTransformMake(d.scaleX * std::cos(d.skewY), d.scaleX * std::sin(d.skewY),
                                 d.scaleY * std::sin(d.skewX), d.scaleY * std::cos(d.skewX), d.x, d.y);
}

// Splits the matrix into two axis lengths and two angles, so shear survives. Lengths are never
// negative; a mirrored axis comes out as a half turn instead: scaleX -1 with skewY 0 gives a = -1,
// hence scale 1 and a rotation of 180 degrees in size, which is the same matrix.
void placeNode(CCNode* node, const CCAffineTransform& t) {
    node->setPosition(CCPoint(t.tx, t.ty));
    node->setScaleX(std::sqrt(t.a * t.a + t.b * t.b));
    node->setScaleY(std::sqrt(t.c * t.c + t.d * t.d));
    node->setRotationX(CC_RADIANS_TO_DEGREES(std::atan2(t.c, t.d)));
    node->setRotationY(-CC_RADIANS_TO_DEGREES(std::atan2(t.b, t.a)));
}

// Images are named in the atlas without their extension.
std::string textureName(const std::string& displayName) {
    // Only the last dot counts: "arm.left.png" becomes "arm.left".
    size_t dot = displayName.rfind('.');
    return dot == std::string::npos ? displayName : displayName.substr(0, dot);
}

}  // namespace

CCBone* CCBone::create() {
    return create(nullptr);
}

CCBone* CCBone::create(const char* name) {
    auto* bone = new CCBone();
    if (bone->init(name)) {
        bone->autorelease();
        return bone;
    }
    delete bone;
    return nullptr;
}

CCBone::CCBone() : m_pDisplayDatas(new CCArray()), m_tArmatureTransform(CCAffineTransformMakeIdentity()) {}

CCBone::~CCBone() {
    for (CCNode* node : m_displayNodes) CC_SAFE_RELEASE(node);
    m_pDisplayDatas->release();
    CC_SAFE_RELEASE(m_pTween);
    CC_SAFE_RELEASE(m_pBoneData);
}

bool CCBone::init(const char* name) {
    if (!CCNodeRGBA::init()) return false;
    m_strName = name ? name : "";
    m_pTween = CCTween::create(m_strName.c_str(), this);
    m_pTween->retain();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCBone::setBoneData(CCBoneData* boneData) {
    // Retained before the old data is released, so that passing the current data again cannot
    // destroy it.
    CC_SAFE_RETAIN(boneData);
    CC_SAFE_RELEASE(m_pBoneData);
    m_pBoneData = boneData;
    if (!boneData) return;
    // Name and z order come from the data, so call this before CCArmature::addBone, which uses the
    // name as key and the z order for the child.
    m_strName = boneData->name;
    m_tBlendFunc = boneData->blendFunc;
    setZOrder(boneData->zOrder);
    for (unsigned i = 0; i < boneData->displayDataList->count(); ++i)
        addDisplay(static_cast<CCDisplayData*>(boneData->displayDataList->objectAtIndex(i)), int(i));
}

void CCBone::addDisplay(CCDisplayData* displayData, int index) {
    if (!displayData) return;
    // An index outside the list appends. Both containers grow together, which keeps one node slot
    // for each display data.
    if (index < 0 || unsigned(index) >= m_pDisplayDatas->count()) {
        m_pDisplayDatas->addObject(displayData);
        m_displayNodes.push_back(nullptr);
        return;
    }
    m_pDisplayDatas->replaceObjectAtIndex(unsigned(index), displayData);
    // If this node is on screen, the child list still holds it until the forced change below takes
    // it out.
    CC_SAFE_RELEASE(m_displayNodes[size_t(index)]);
    m_displayNodes[size_t(index)] = nullptr;
    if (index == m_iDisplayIndex) changeDisplayByIndex(index, true);
}

CCNode* CCBone::buildDisplay(CCDisplayData* data) {
    CCNode* node = nullptr;
    switch (data->displayType) {
        case CS_DISPLAY_SPRITE: {
            CCSpriteFrame* frame =
                CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(data->displayName.c_str());
            CCSprite* sprite = frame ? CCSprite::createWithSpriteFrame(frame) : nullptr;
            if (!sprite) break;
            auto* skin = static_cast<CCSpriteDisplayData*>(data);
            // The skin data places the image relative to the bone, so it stays fixed while the
            // bone moves.
            placeNode(sprite, transformOf(skin->skinData));
            CCTextureData* tex = CCArmatureDataManager::sharedArmatureDataManager()->getTextureData(
                textureName(data->displayName).c_str());
            if (tex) sprite->setAnchorPoint(CCPoint(tex->pivotX, tex->pivotY));
            sprite->setBlendFunc(m_tBlendFunc);
            node = sprite;
            break;
        }
        case CS_DISPLAY_ARMATURE:
            // The nested armature learns which bone carries it.
            node = CCArmature::create(data->displayName.c_str(), this);
            break;
        case CS_DISPLAY_PARTICLE:
            node = CCParticleSystemQuad::create(data->displayName.c_str());
            break;
        default:
            break;
    }
    if (!node)
        CCLogLevel(LogLevel::Warning, "bone %s: display \"%s\" cannot be shown", m_strName.c_str(),
                   data->displayName.c_str());
    return node;
}

void CCBone::changeDisplayByIndex(int index, bool force) {
    // An index past the end keeps the current display, while a negative one hides it.
    if (index >= int(m_pDisplayDatas->count())) return;
    if (index == m_iDisplayIndex && !force) return;
    // No cleanup, so the cached node keeps its actions and schedules for when it is shown again.
    if (m_pDisplayNode) removeChild(m_pDisplayNode, false);
    m_pDisplayNode = nullptr;
    // Stored even if building then fails, so repeated updates with the same index return early
    // rather than trying and logging again each time.
    m_iDisplayIndex = index < 0 ? -1 : index;
    if (m_iDisplayIndex < 0) return;
    CCNode*& slot = m_displayNodes[size_t(m_iDisplayIndex)];
    if (!slot) {
        slot = buildDisplay(
            static_cast<CCDisplayData*>(m_pDisplayDatas->objectAtIndex(unsigned(m_iDisplayIndex))));
        CC_SAFE_RETAIN(slot);
    }
    m_pDisplayNode = slot;
    if (m_pDisplayNode) addChild(m_pDisplayNode);
}

void CCBone::setBlendFunc(const ccBlendFunc& blendFunc) {
    m_tBlendFunc = blendFunc;
    // Reaches the sprites built so far; later ones take the stored value in buildDisplay.
    for (CCNode* node : m_displayNodes) {
        if (auto* sprite = dynamic_cast<CCSprite*>(node)) sprite->setBlendFunc(blendFunc);
    }
}

void CCBone::updateFromTween(const CCAffineTransform& parentTransform) {
    CCBaseData pose;
    // Works on a copy, leaving the setup data unchanged for the next update. For example, setup x
    // 10 with tween x 5 gives 15, and scale 2 with tween scale 0.5 gives 1.
    if (m_pBoneData) pose.copy(m_pBoneData);
    const CCFrameData& tween = m_pTween->getTweenData();
    bool animated = m_pTween->getMovementBoneData() && m_pTween->getMovementBoneData()->getFrameCount() > 0;
    if (animated) {
        // Keyframes are offsets from the setup pose: added, and multiplied for the scales.
        pose.x += tween.x;
        pose.y += tween.y;
        pose.skewX += tween.skewX;
        pose.skewY += tween.skewY;
        pose.scaleX *= tween.scaleX;
        pose.scaleY *= tween.scaleY;
    }
    // Kept for the child bones, which receive it as their parentTransform later in the same pass.
    m_tArmatureTransform = CCAffineTransformConcat(transformOf(pose), parentTransform);
    placeNode(this, m_tArmatureTransform);

    // Without keyframes the current display stays, or the first one is chosen if none is selected
    // yet.
    int display = animated ? tween.displayIndex
                           : (m_iDisplayIndex < 0 && m_pDisplayDatas->count() ? 0 : m_iDisplayIndex);
    changeDisplayByIndex(display, false);
    int z = animated ? tween.zOrder : (m_pBoneData ? m_pBoneData->zOrder : 0);
    if (z != getZOrder()) {
        // Reordering goes through the parent, which owns the draw order of its children.
        if (getParent())
            getParent()->reorderChild(this, z);
        else
            setZOrder(z);
    }
    if (animated && tween.isUseColorInfo) {
        setColor(ccc3(GLubyte(tween.r), GLubyte(tween.g), GLubyte(tween.b)));
        setOpacity(GLubyte(tween.a));
    } else {
        // Clears the tint left by an earlier keyframe that did use colour.
        setColor(ccWHITE);
        setOpacity(255);
    }
    // The comparison avoids walking the display nodes on updates where the blend function has not
    // changed.
    if (animated && !m_bBlendOverride &&
        (tween.blendFunc.src != m_tBlendFunc.src || tween.blendFunc.dst != m_tBlendFunc.dst))
        setBlendFunc(tween.blendFunc);
}

NS_CC_EXT_END
