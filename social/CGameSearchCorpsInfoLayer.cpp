/*
 * Builds a window about one corps from a dictionary and sends an application to join it. The
 * dictionary is stored before the layout runs, because the labels and the later request read from
 * it. Applying puts up the loading overlay and sends the corps' TeamID; the reply handler then
 * shows a message or an error and closes the window.
 */
#include "social/CGameSearchCorpsInfoLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameCorpsInforLayer.h"
#include "social/ChatMessage.h"
#include "social/SocialReply.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameHelpers.h"

USING_NS_CC;
using social::fontLabel;

namespace {
constexpr ccColor3B kCaption = {245, 166, 59};
}

// The members are filled in before initWithSize, which reads m_corps at once. A null corps becomes
// an empty dictionary, and the retain is matched in the destructor, also when initialisation fails
// and the layer is deleted here.
CGameSearchCorpsInfoLayer* CGameSearchCorpsInfoLayer::create(CCDictionary* corps, const CCSize& size,
                                                             int touchPriority) {
    auto* layer = new CGameSearchCorpsInfoLayer();
    layer->m_corps = corps ? corps : CCDictionary::create();
    layer->m_corps->retain();
    layer->m_priority = touchPriority;
    // CCLayer::init is called by its qualified name, so no override of init further down the class
    // tree runs in its place.
    if (!layer->CCLayer::init() || !layer->initWithSize(size)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameSearchCorpsInfoLayer::~CGameSearchCorpsInfoLayer() {
    CC_SAFE_RELEASE(m_corps);
}

// Lays the window out around the centre of the screen, from the frame outwards. With a window 640
// high and a frame of 400, the buttons stand at y 320 - 200 - 2 = 118 and the upper panel hangs
// from y 520.
bool CGameSearchCorpsInfoLayer::initWithSize(const CCSize& size) {
    buildFrame(size.height);
    const float w = m_winSize.width, h = m_winSize.height;
    const float buttonY = h / 2 - m_frameHeight / 2 - 2;
    addButton("PublicUI/BtnTopRedSmall.png", "home.msg.close", 30, menu_selector(CGameCorpsWindowLayer::onCloseButton),
              ccp(w / 2 - 170, buttonY));
    addButton("PublicUI/BtnTopGreenSmall.png", "Corps.button.10", 30,
              menu_selector(CGameSearchCorpsInfoLayer::onApplyButton), ccp(w / 2 + 170, buttonY));

    CCSprite* upper = spriteOrEmpty("SocialUI/s_corps_info_bk.png");
    upper->setAnchorPoint(ccp(0.5f, 1));
    upper->setPosition(ccp(w / 2, h / 2 + m_frameHeight / 2));
    addContent(upper);
    m_nameLabel = fontLabel(ChatMessage::text(m_corps, "name"), "text.font", 25, ccWHITE);
    m_nameLabel->setPosition(ccp(254, 100));
    upper->addChild(m_nameLabel);
    // Caption and count share x 259, the caption anchored at its right end and the count at its
    // left, so they meet there whatever the length of the translated text.
    CCLabelTTF* caption =
        fontLabel(TranslationDirector::getText("Corps.Info.title.5"), "title.font", 20, ccWHITE);
    caption->setAnchorPoint(ccp(1, 0.5f));
    caption->setPosition(ccp(259, 54));
    upper->addChild(caption);
    m_countLabel = fontLabel(CCString::createWithFormat("%d/%d", ChatMessage::number(m_corps, "OnlineMembers"),
                                                        ChatMessage::number(m_corps, "MaxMembers"))
                                 ->getCString(),
                             "number.font", 20, ccWHITE);
    m_countLabel->setAnchorPoint(ccp(0, 0.5f));
    m_countLabel->setPosition(ccp(259, 54));
    upper->addChild(m_countLabel);

    CCSprite* frame = spriteOrEmpty("PublicUI/UserHeadBG.png");
    frame->setPosition(ccp(w / 2, h / 2 + 60));
    addContent(frame);
    CCSprite* head = spriteOrEmpty(social::headImage(ChatMessage::number(m_corps, "HeadId")).c_str());
    head->setPosition(ccp(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
    frame->addChild(head);
    // The caption ends 60 left of the centre and the leader's name starts 60 right of it, which
    // leaves 120 for the portrait between them.
    CCLabelTTF* leaderCaption =
        fontLabel(TranslationDirector::getText("Corps.leader"), "text.font", 26, kCaption);
    leaderCaption->setAnchorPoint(ccp(1, 0.5f));
    leaderCaption->setPosition(ccp(w / 2 - 60, h / 2 + 60));
    addContent(leaderCaption);
    m_leaderLabel = fontLabel(ChatMessage::text(m_corps, "MemberName"), "text.font", 26, ccWHITE);
    m_leaderLabel->setAnchorPoint(ccp(0, 0.5f));
    m_leaderLabel->setPosition(ccp(w / 2 + 60, h / 2 + 60));
    addContent(m_leaderLabel);

    CCSprite* lower = spriteOrEmpty("SocialUI/s_sorps_desc_bk.png");
    lower->setPosition(ccp(w / 2, h / 2 - 140));
    addContent(lower);
    // The captions of the lower panel are built by the corps info layer's static helper, so a
    // change to it shows here as well.
    CGameCorpsInforLayer::buildCaptions(lower, m_corps);
    return true;
}

// The window stays open while the request runs; onApplyResponse finishes the work.
void CGameSearchCorpsInfoLayer::onApplyButton(CCObject*) {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsInvite(
        this, callfuncO_selector(CGameSearchCorpsInfoLayer::onApplyResponse), ChatMessage::number(m_corps, "TeamID"));
}

void CGameSearchCorpsInfoLayer::onApplyResponse(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (reply.ok)
        Services::overlays().showTextMessage(TranslationDirector::getText("Corps.Dialog.title.1"));
    else
        social::showError(reply);
    // Closing comes after the message, by the same handler as the close button, and nothing
    // touches the layer after it.
    onCloseButton(nullptr);
}
