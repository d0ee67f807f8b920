/*
 * Turns the playhead into one bone's pose and finds the keyframe events it passes. play stores the
 * keyframes and saves the pose held in m_from; updateBlend mixes from there, while updateAt reads
 * the keyframes alone. Both leave their result in m_tweenData, which stays as it was when the
 * movement has no frames for the bone.
 */
#include "CocoStudio/Armature/animation/CCTween.h"

NS_CC_EXT_BEGIN

CCTween* CCTween::create(const char* boneName, CCBone* bone) {
    auto* t = new CCTween();
    t->m_strBoneName = boneName ? boneName : "";
    t->m_pBone = bone;
    t->autorelease();
    return t;
}

CCTween::CCTween() = default;

CCTween::~CCTween() {
    CC_SAFE_RELEASE(m_pMovementBoneData);
}

void CCTween::play(CCMovementBoneData* movBoneData) {
    CC_SAFE_RETAIN(movBoneData);
    CC_SAFE_RELEASE(m_pMovementBoneData);
    m_pMovementBoneData = movBoneData;
    // A bone that never had a pose has nothing to blend from: it starts on the first frame.
    if (!m_bHasPose) poseAt(0, m_tweenData);
    m_from.copy(&m_tweenData);
    m_bHasPose = true;
}

// Finds the last keyframe at or before position, which needs rising frameIDs, and mixes it with
// the next. With keyframes at 0, 10 and 20, position 12.5 gives k = 1 and t = 0.25. Before the
// first keyframe or after the last, that keyframe is shown unmixed.
void CCTween::poseAt(float position, CCFrameData& out) const {
    if (!m_pMovementBoneData || m_pMovementBoneData->getFrameCount() == 0) return;
    int count = m_pMovementBoneData->getFrameCount();
    int k = 0;
    while (k + 1 < count && m_pMovementBoneData->getFrameData(k + 1)->frameID <= position) ++k;
    const CCFrameData* f = m_pMovementBoneData->getFrameData(k);
    out.copy(f);
    if (k + 1 >= count || !f->isTween || position <= f->frameID) return;
    const CCFrameData* next = m_pMovementBoneData->getFrameData(k + 1);
    float span = float(next->frameID - f->frameID);
    float t = span > 0 ? (position - f->frameID) / span : 0;
    out.setToLerp(*f, *next, ccTweenTo(t, f->tweenEasing));
}

void CCTween::updateBlend(float t) {
    CCFrameData target;
    poseAt(0, target);
    if (!m_pMovementBoneData || m_pMovementBoneData->getFrameCount() == 0) return;
    // The bone shows the movement's display at once; only its transform travels.
    m_tweenData.setToLerp(m_from, target, t);
    // setToLerp keeps the zOrder of m_from and does not touch the other two, so all three are
    // taken from the target here.
    m_tweenData.displayIndex = target.displayIndex;
    m_tweenData.zOrder = target.zOrder;
    m_tweenData.blendFunc = target.blendFunc;
}

void CCTween::updateAt(float position) {
    poseAt(position, m_tweenData);
}

// A keyframe at 5 belongs to the range from 3 to 5 and not to the one from 5 to 7; a from of -1
// takes in frame 0.
void CCTween::collectFrameEvents(float from, float to, int currentFrameIndex,
                                 std::vector<CCFrameEvent>& out) const {
    if (!m_pMovementBoneData) return;
    for (int k = 0; k < m_pMovementBoneData->getFrameCount(); ++k) {
        const CCFrameData* f = m_pMovementBoneData->getFrameData(k);
        if (!f->strEvent.empty() && f->frameID > from && f->frameID <= to)
            out.push_back({m_pBone, f->strEvent, f->frameID, currentFrameIndex});
    }
}

NS_CC_EXT_END
