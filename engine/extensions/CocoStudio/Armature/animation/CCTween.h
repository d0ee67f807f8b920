#pragma once
#include <string>
#include <vector>

#include "CocoStudio/Armature/datas/CCDatas.h"

NS_CC_EXT_BEGIN

class CCBone;

// A keyframe event met by the playhead: the bone's, with the keyframe's own index.
struct CCFrameEvent {
    CCBone* bone;
    std::string event;
    int originFrameIndex;
    int currentFrameIndex;
};

// One bone's part of a movement: its pose at any position of the playhead, between keyframes
// eased as each keyframe says, or on the way from the previous pose into the movement.
class CCTween : public CCObject {
public:
    static CCTween* create(const char* boneName, CCBone* bone = nullptr);
    CCTween();
    ~CCTween() override;

    // The movement's frames for this bone (null: the bone keeps its pose). The pose held now is
    // where a blend into the movement starts from.
    void play(CCMovementBoneData* movBoneData);
    void updateBlend(float t);      // 0..1 of the way from the previous pose to the first frame
    void updateAt(float position);  // the pose at a playhead position, in movement frames
    // Events of keyframes whose index lies in (from, to].
    void collectFrameEvents(float from, float to, int currentFrameIndex,
                            std::vector<CCFrameEvent>& out) const;

    const CCFrameData& getTweenData() const { return m_tweenData; }
    CCBone* getBone() const { return m_pBone; }
    const std::string& getBoneName() const { return m_strBoneName; }
    void setBone(CCBone* bone) { m_pBone = bone; }
    CCMovementBoneData* getMovementBoneData() const { return m_pMovementBoneData; }

private:
    void poseAt(float position, CCFrameData& out) const;

    std::string m_strBoneName;
    CCBone* m_pBone = nullptr;  // the owner, not retained
    CCMovementBoneData* m_pMovementBoneData = nullptr;
    CCFrameData m_tweenData;
    CCFrameData m_from;
    bool m_bHasPose = false;
};

NS_CC_EXT_END
