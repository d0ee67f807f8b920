#pragma once
// The list of the three recipe professions; picking one enables the button of the box it is
// given.
#include "cocos2d.h"

class CGameMsgboxLayer;

class ProfessionalListLayer : public cocos2d::CCLayer {
public:
    static constexpr int kProfessionCount = 3;

    CREATE_FUNC(ProfessionalListLayer);
    bool init() override;
    // The box whose confirm button a pick enables (not retained: the box lives beside the list).
    void setMsgbox(CGameMsgboxLayer* box) { m_box = box; }
    // Professions 1 to 3; others are ignored.
    void pick(int profession);
    // 0 until one is picked.
    int getPicked() const { return m_picked; }

private:
    CGameMsgboxLayer* m_box = nullptr;
    int m_picked = 0;
};
