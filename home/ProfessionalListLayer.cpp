#include "home/ProfessionalListLayer.h"

#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

bool ProfessionalListLayer::init() {
    if (!CCLayer::init()) return false;
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

void ProfessionalListLayer::pick(int profession) {
    if (profession < 1 || profession > kProfessionCount) return;
    m_picked = profession;
    CGameNormalButton* confirm = m_box ? m_box->getRedButton() : nullptr;
    if (!confirm) return;
    confirm->setEnabled(true);
    confirm->setNormalImage("PublicUI/BtnTopRedSmall.png", 1.0f);
}
