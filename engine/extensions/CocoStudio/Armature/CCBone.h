#pragma once
#include <vector>

#include "CocoStudio/Armature/animation/CCTween.h"
#include "base_nodes/CCNode.h"

NS_CC_EXT_BEGIN

class CCArmature;

// One bone of an armature: a node placed in the armature's space from its setup pose and the
// movement's keyframes, showing one of its displays (a sprite frame, a nested armature or a
// particle system) as its child. Bones are the armature's children, drawn in bone z order;
// colour and opacity cascade from the armature through the bone to its display.
class CCBone : public CCNodeRGBA {
public:
    static CCBone* create();
    static CCBone* create(const char* name);
    CCBone();
    ~CCBone() override;
    bool init() override { return init(nullptr); }
    virtual bool init(const char* name);

    const std::string& getName() const { return m_strName; }
    void setBoneData(CCBoneData* boneData);
    CCBoneData* getBoneData() const { return m_pBoneData; }
    void setArmature(CCArmature* armature) { m_pArmature = armature; }
    CCArmature* getArmature() const { return m_pArmature; }
    void setParentBone(CCBone* parent) { m_pParentBone = parent; }
    CCBone* getParentBone() const { return m_pParentBone; }
    CCTween* getTween() const { return m_pTween; }

    // Displays by index; -1 shows none. A display is built the first time it is shown.
    void addDisplay(CCDisplayData* displayData, int index);
    void changeDisplayByIndex(int index, bool force);
    int getDisplayIndex() const { return m_iDisplayIndex; }
    CCNode* getDisplayRenderNode() const { return m_pDisplayNode; }

    // Places the bone from its pose, given its parent's transform in the armature's space.
    void updateFromTween(const CCAffineTransform& parentTransform);
    // The bone's transform in the armature's space, as the last update left it.
    const CCAffineTransform& getArmatureTransform() const { return m_tArmatureTransform; }

    void setBlendFunc(const ccBlendFunc& blendFunc);
    // While set, the armature's blend function wins over the keyframes'.
    void setBlendOverride(bool value) { m_bBlendOverride = value; }

private:
    CCNode* buildDisplay(CCDisplayData* data);

    std::string m_strName;
    CCBoneData* m_pBoneData = nullptr;
    CCArmature* m_pArmature = nullptr;  // the owner, not retained
    CCBone* m_pParentBone = nullptr;    // a sibling in the armature, not retained
    CCTween* m_pTween = nullptr;
    CCArray* m_pDisplayDatas;
    std::vector<CCNode*> m_displayNodes;  // retained, built on first show
    CCNode* m_pDisplayNode = nullptr;
    int m_iDisplayIndex = -1;
    CCAffineTransform m_tArmatureTransform;
    ccBlendFunc m_tBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
    bool m_bBlendOverride = false;
};

NS_CC_EXT_END
