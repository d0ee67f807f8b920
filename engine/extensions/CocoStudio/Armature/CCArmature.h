#pragma once
#include "CocoStudio/Armature/CCBone.h"
#include "CocoStudio/Armature/animation/CCArmatureAnimation.h"

NS_CC_EXT_BEGIN

// A skeletal animation built from the data manager's armature of that name: bones with their
// displays, played by its animation on the scheduler's clock while it is in a running scene.
class CCArmature : public CCNodeRGBA, public CCBlendProtocol {
public:
    static CCArmature* create();
    // Null, with a log line, when no armature of that name was registered.
    static CCArmature* create(const char* name);
    static CCArmature* create(const char* name, CCBone* parentBone);
    CCArmature();
    ~CCArmature() override;
    bool init() override { return init(nullptr); }
    virtual bool init(const char* name);
    virtual bool init(const char* name, CCBone* parentBone);

    CCArmatureAnimation* getAnimation() const { return m_pAnimation; }
    CCArmatureData* getArmatureData() const { return m_pArmatureData; }
    const std::string& getName() const { return m_strName; }
    CCBone* getParentBone() const { return m_pParentBone; }

    CCBone* getBone(const char* name) const;
    CCDictionary* getBoneDic() const { return m_pBoneDic; }
    // parentName null or empty: a root bone.
    void addBone(CCBone* bone, const char* parentName);
    void removeBone(CCBone* bone, bool recursion);

    void onEnter() override;
    void onExit() override;
    // Plays the animation by dt, then places every bone.
    void update(float dt) override;
    void updateBones();

    void setBlendFunc(ccBlendFunc blendFunc) override;
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }

    // The box around the bones' displays, in the parent's space.
    CCRect getBoundingBox();

private:
    std::string m_strName;
    CCArmatureData* m_pArmatureData = nullptr;
    CCArmatureAnimation* m_pAnimation = nullptr;
    CCDictionary* m_pBoneDic;
    CCArray* m_pBoneOrder;  // parents before children: the order bones are placed in
    CCBone* m_pParentBone = nullptr;
    ccBlendFunc m_tBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
};

NS_CC_EXT_END
