/*
 * Lays out one chat or mail row and turns taps on it into callbacks or requests. A list asks
 * cellSizeFor for the height, and setMessage rebuilds the row under a single content node and
 * takes the same size, so both have to measure the text alike. setMessage also copies the sender's
 * data into members, from which the touch and head handlers work later. A short tap on the bubble
 * goes straight to the owner's callback; a tap on the head opens a message box that leads either
 * to the same callback or to a friend request.
 */
#include "social/CGameChannelRoomTableViewCell.h"

#include <algorithm>

#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/ChatMessage.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "support/ccCreate.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameRichTextLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr int kFontSize = 23;
constexpr float kMinRowHeight = 80;
constexpr float kHeadWidth = 70;
const char* const kBubbleImage = "SocialUI/s_pChatBk.png";

const char* font() {
    return TranslationDirector::getText("title.font");
}

int ownRoleId() {
    return CGameSceneHttpManager::getInstance()->userId;
}

std::string rankTitle(int rank) {
    const std::string key = "pvp.Title." + std::to_string(rank);
    return TranslationDirector::getText(key.c_str());
}

// Wraps at textWidth. Touch is off so that the label does not take a tap meant for the bubble
// behind it.
CGameRichTextLabel* textLabel(CCDictionary* message, float textWidth) {
    const std::string markup = CGameChannelRoomTableViewCell::messageText(message);
    CGameRichTextLabel* label = CGameRichTextLabel::create(markup.c_str(), font(), kFontSize, ccBLACK, textWidth, 0);
    if (label) label->setTouchEnabled(false);
    return label;
}

CCLabelTTF* mailDescription(float textWidth) {
    // A height of 0 lets the label grow by as many lines as wrapping at textWidth needs.
    return CCLabelTTF::create(TranslationDirector::getText("Email.rewardLayer.reward.description"), font(),
                              kFontSize, CCSize(textWidth, 0), kCCTextAlignmentLeft);
}

}  // namespace

CGameChannelRoomTableViewCell* CGameChannelRoomTableViewCell::create(int touchPriority, float textWidth) {
    CGameChannelRoomTableViewCell* cell = new CGameChannelRoomTableViewCell();
    return ccAutoreleased(cell, cell->initWithPriority(touchPriority, textWidth));
}

bool CGameChannelRoomTableViewCell::initWithPriority(int touchPriority, float textWidth) {
    if (!CCTableViewCell::init()) return false;
    m_windowWidth = CCDirector::sharedDirector()->getWinSize().width;
    m_textWidth = textWidth;
    m_touchPriority = touchPriority;
    return true;
}

CGameChannelRoomTableViewCell::~CGameChannelRoomTableViewCell() {
    CC_SAFE_RELEASE(m_message);
}

// Templates outside 2 to 4 give an empty string. Without a rank the plain key is used,
// Social.Message.Type.2 for template 2. With a rank the key gets a suffix, where 5 to 9 stand for
// themselves and the rest share 4: rank 7 reads Social.Message.Type.2_7, ranks 3 and 12 both read
// Social.Message.Type.2_4. The title still comes from the real rank, as in pvp.Title.12.
std::string CGameChannelRoomTableViewCell::formatHeader(int templ, int rank, const std::string& name,
                                                        const std::string& text) {
    if (templ < 2 || templ > 4) return "";
    const std::string plain = "Social.Message.Type." + std::to_string(templ);
    if (rank < 1) return formatLocalized(plain.c_str(), name, text);
    const int suffix = rank >= 5 && rank <= 9 ? rank : 4;
    const std::string ranked = plain + "_" + std::to_string(suffix);
    return formatLocalized(ranked.c_str(), rankTitle(rank), name, text);
}

// The first match decides: a type 2 message shows its text alone, whoever sent it. An own private
// line (type 1) names the receiver from TRS and TN, a line from someone else names the sender from
// RS and N, and the player's other lines take no name. The body is inserted unchanged, unlike the
// names.
std::string CGameChannelRoomTableViewCell::messageText(CCDictionary* message) {
    using ChatMessage::number;
    using ChatMessage::text;
    // Names are shown as typed, whatever they hold.
    auto name = [&](const char* key) { return ChatMessage::escapeMarkup(text(message, key)); };
    const int type = number(message, "MT");
    const std::string body = text(message, "M");
    if (type == 2) return formatLocalized("Social.Message.Type.5", body);
    const bool own = number(message, "F") == ownRoleId();
    if (own && type == 1) return formatHeader(3, number(message, "TRS"), name("TN"), body);
    if (own) return formatLocalized("Social.Message.Type.1", body);
    return formatHeader(type == 1 ? 4 : 2, number(message, "RS"), name("N"), body);
}

// Static, so that a list can size a row before it has a cell for it. A chat row is the text plus
// 20, but at least 80: a text 45 high gives 80, one 100 high gives 120. A whole label is built
// just to be measured, so each call costs a full text layout.
CCSize CGameChannelRoomTableViewCell::cellSizeFor(CCDictionary* message, float textWidth, bool isMail) {
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    if (isMail) {
        CCLabelTTF* description = mailDescription(textWidth);
        return CCSize(width, (description ? description->getContentSize().height : 0) + 70);
    }
    CGameRichTextLabel* label = textLabel(message, textWidth);
    const float height = label ? label->getContentSize().height : 0;
    return CCSize(width, std::max(height + 20, kMinRowHeight));
}

// Works on a fresh cell as well as on one that showed another message, since the content is built
// anew each time. setRowWidth has to come first: the bubble and head positions are worked out here
// from m_windowWidth.
void CGameChannelRoomTableViewCell::setMessage(CCDictionary* message, bool roomMode, bool isMail, int index) {
    // Retained before the old one is released, because both may be the same object and the release
    // could free it.
    CC_SAFE_RETAIN(message);
    CC_SAFE_RELEASE(m_message);
    m_message = message;
    m_index = index;
    m_roomMode = roomMode;
    m_tappable = true;
    if (m_content) m_content->removeFromParentAndCleanup(true);
    m_content = CCNode::create();
    addChild(m_content);
    // Both pointed into the content just removed and hold no reference of their own, so they must
    // not outlive it.
    m_bubble = nullptr;
    m_headButton = nullptr;

    const CCSize row = cellSizeFor(message, m_textWidth, isMail);
    CCNode* text = nullptr;
    CCSize bubbleSize;
    if (isMail) {
        m_type = 3;
        // Mail has no player behind it, hence the id of -1. With m_ownMessage false it sits on the
        // left, and m_tappable stays true so that a tap on its bubble reaches the owner.
        m_senderId = -1;
        m_senderName = ChatMessage::text(message, "title");
        m_ownMessage = false;
        m_senderRank = m_receiverRank = 0;
        CCNode* block = CCNode::create();
        CCLabelTTF* title = CCLabelTTF::create(m_senderName.c_str(), font(), kFontSize);
        CCLabelTTF* description = mailDescription(m_textWidth);
        // The description sits at the bottom with the title 4 above it. For a description 50 high
        // the title starts at 54, the bubble is 110 high and the row 120.
        const float descriptionHeight = description ? description->getContentSize().height : 0;
        if (title) {
            title->setColor(ccc3(122, 122, 122));
            title->setAnchorPoint(ccp(0, 0));
            title->setPosition(ccp(0, descriptionHeight + 4));
            block->addChild(title);
        }
        if (description) {
            description->setColor(ccc3(169, 147, 91));
            description->setAnchorPoint(ccp(0, 0));
            block->addChild(description);
        }
        block->setContentSize(CCSize(m_textWidth, descriptionHeight + 4 + (title ? title->getContentSize().height : 0)));
        text = block;
        bubbleSize = CCSize(m_textWidth + 80, descriptionHeight + 60);
    } else {
        m_headId = ChatMessage::number(message, "HID");
        m_channel = ChatMessage::number(message, "CID");
        m_type = ChatMessage::number(message, "MT");
        m_senderId = ChatMessage::number(message, "F");
        m_ownMessage = m_senderId == ownRoleId();
        CCString* nickname = CGamePlayerInfoManager::getInstance()->getNickname();
        m_senderName = m_ownMessage ? std::string(nickname ? nickname->getCString() : "")
                                    : ChatMessage::text(message, "N");
        m_receiverName = ChatMessage::text(message, "TN");
        m_senderRank = ChatMessage::number(message, "RS");
        m_receiverRank = ChatMessage::number(message, "TRS");
        // A head id of 0 falls back on the local player's own head.
        if (m_headId == 0) m_headId = CGamePlayerInfoManager::getInstance()->getHeadId();
        if (m_type == 2 || roomMode) m_tappable = false;
        text = textLabel(message, m_textWidth);
        const CCSize textSize = text ? text->getContentSize() : CCSize();
        // The width is the text plus 60, capped at m_textWidth plus 80; the height is the text
        // plus 20, but at least 60. A text of 100 by 23 with m_textWidth at 400 gets a bubble of
        // 160 by 60.
        bubbleSize = CCSize(std::min(m_textWidth + 40, textSize.width + 20) + 40, std::max(textSize.height + 20, 60.0f));
    }

    // A single pixel at the centre stretches, so the corners keep their drawn size however large
    // the bubble gets.
    CCScale9Sprite* bubble = CCScale9Sprite::create(CCRect(26, 33, 1, 1), kBubbleImage);
    const bool showHead = !roomMode;
    // In a row 960 wide with heads, a bubble of 160 is centred at 70 + 80 + 10 = 160 for another
    // player and at 960 - 70 - 80 - 20 = 790 for the player's own line.
    const float headSpace = showHead ? kHeadWidth : 10;
    const float y = row.height / 2;
    if (bubble) {
        bubble->setPreferredSize(bubbleSize);
        bubble->setAnchorPoint(ccp(0.5f, 0.5f));
        // Own messages sit on the right, their bubble mirrored; the others beside their head.
        float centreX = m_ownMessage ? m_windowWidth - headSpace - bubbleSize.width / 2 - 20
                                     : headSpace + bubbleSize.width / 2 + 10;
        if (text) {
            // A text wrapped to nearly the row's width (the embedded rooms) makes a bubble wider
            // than the row: the bubble moves so that every line stays inside the row.
            const float width = text->getContentSize().width;
            // In a room 400 wide, a received text of 380 in a bubble of 440 starts with its centre
            // at 240. The text would span 55 to 435, so the centre moves left by 35 to 205 and the
            // text ends at 400.
            const float left = centreX + (m_ownMessage ? -5 : 5) - width / 2;
            if (left < 0)
                centreX -= left;
            else if (left + width > m_windowWidth)
                centreX -= left + width - m_windowWidth;
        }
        bubble->setPosition(ccp(centreX, y));
        // The flip goes about the centre anchor, so the position holds. The text is a sibling of
        // the bubble and not its child, or it would be mirrored too.
        if (m_ownMessage) bubble->setScaleX(-1);
        m_content->addChild(bubble);
        m_bubble = bubble;
        if (text) {
            // The rich label lays its runs out from its own anchor: placed by its lower left
            // corner it sits where a plain node would.
            const CCSize size = text->getContentSize();
            text->setAnchorPoint(CCPointZero);
            text->setPosition(ccp(centreX + (m_ownMessage ? -5 : 5) - size.width / 2, y - size.height / 2));
            m_content->addChild(text, 1);
        }
    }

    if (showHead) {
        const bool plainFace = isMail || m_type == 2;
        std::string face = "PublicUI/a_ftuefa_meizi.png";
        if (!plainFace) {
            char path[64];
            // The id is padded to three digits: 7 gives HeroUI/a_hero_pic_007_small.png. Even the
            // longest int stays below 64 characters.
            snprintf(path, sizeof path, "HeroUI/a_hero_pic_%03d_small.png", m_headId);
            face = path;
        }
        // Its touch priority is one below the cell's, and cocos2d-x serves lower values first, so
        // the head gets a touch before the bubble does.
        CGameNormalButton* head = CGameNormalButton::create(
            "PublicUI/UserHeadBG.png", nullptr, menu_selector(CGameChannelRoomTableViewCell::onHeadTapped), this,
            m_touchPriority - 1, true);
        if (head) {
            head->setIcon(face.c_str(), CCPointZero, 0.5f);
            head->setEnabled(!(m_ownMessage || plainFace));
            head->setPosition(ccp(m_ownMessage ? m_windowWidth - kHeadWidth / 2 - 10 : kHeadWidth / 2 + 5, y));
            m_content->addChild(head, 2);
            m_headButton = head;
        }
        if (isMail) {
            if (CCSprite* line = CCSprite::create("SocialUI/s_pChatLine.png")) {
                line->setPosition(ccp(m_windowWidth / 2, 1));
                m_content->addChild(line);
            }
        }
    }
    setContentSize(row);
}

void CGameChannelRoomTableViewCell::onEnter() {
    CCTableViewCell::onEnter();
    // The touch is not swallowed, so the list can still scroll from it. The dispatcher holds a
    // reference to the cell until onExit removes it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

void CGameChannelRoomTableViewCell::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCTableViewCell::onExit();
}

bool CGameChannelRoomTableViewCell::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !getParent() || !getParent()->isVisible() || !m_tappable || m_ownMessage || !m_bubble)
        return false;
    // The bubble's box is given in its parent's coordinates, so the touch is converted to that
    // space and not to the cell's.
    const CCPoint at = m_bubble->getParent()->convertTouchToNodeSpace(touch);
    if (!m_bubble->boundingBox().containsPoint(at)) return false;
    m_touchStart = touch->getLocation();
    return true;
}

void CGameChannelRoomTableViewCell::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // Squared distances are compared: a finger that moved less than 10 points made a tap,
    // otherwise it was scrolling. A move of 6 and 7 gives 85 and passes, 6 and 8 gives 100 and
    // does not.
    if (ccpDistanceSQ(touch->getLocation(), m_touchStart) < 100 && m_target && m_selector)
        (m_target->*m_selector)(this);
}

void CGameChannelRoomTableViewCell::onHeadTapped(CCObject*) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene) return;
    // A box that left the scene some other way (its scene went) is forgotten, not kept.
    if (m_box && m_box->getParent()) return;
    CC_SAFE_RELEASE_NULL(m_box);
    m_box = CGameMsgboxLayer::create(TranslationDirector::getText("Social.MesageBox.title.7"),
                                     TranslationDirector::getText("home.msg.cue"),
                                     TranslationDirector::getText("home.msg.close"),
                                     menu_selector(CGameChannelRoomTableViewCell::onBoxClose), this,
                                     TranslationDirector::getText("Social.Msg.AddFriend"),
                                     menu_selector(CGameChannelRoomTableViewCell::onAddFriend), this);
    if (!m_box) return;
    // The cell keeps its own reference, as handlers that run later, such as the friend reply,
    // still look at m_box.
    m_box->retain();
    // Moving both buttons outwards by 120 leaves room for the one that onBoxOpened puts between
    // them.
    if (CGameNormalButton* red = m_box->getRedButton()) red->setPositionX(red->getPositionX() - 120);
    if (CGameNormalButton* green = m_box->getGreenButton()) green->setPositionX(green->getPositionX() + 120);
    m_box->setOpenedCallback(this, callfuncN_selector(CGameChannelRoomTableViewCell::onBoxOpened));
    scene->addChild(m_box, 1001);
}

void CGameChannelRoomTableViewCell::onBoxOpened(CCNode*) {
    if (!m_box || !m_box->getContainer()) return;
    CGameNormalButton* chat =
        CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr,
                                  menu_selector(CGameChannelRoomTableViewCell::onSendChat), this, -164, true);
    if (!chat) return;
    chat->setLabel(TranslationDirector::getText("Social.Msg.SendChat"), font(), 22, CCSizeZero, ccp(-1, -1));
    // Between the other two, on their line at the foot of the box.
    const CCSize frame = m_box->getContainer()->getContentSize();
    chat->setPosition(ccp(0, -frame.height / 2 + 20));
    m_box->getContainer()->addChild(chat, 5);
}

void CGameChannelRoomTableViewCell::onBoxClose(CCObject*) {
    closeBox();
}

void CGameChannelRoomTableViewCell::closeBox() {
    // The box may be gone already, for example when the player closed it before the friend reply
    // came in.
    if (!m_box) return;
    m_box->close();
    m_box->release();
    m_box = nullptr;
}

// The box stays up during the request and is closed by the reply. The loading cover and the retain
// are both undone in onAddFriendReply, so the balance depends on one reply for each request.
void CGameChannelRoomTableViewCell::onAddFriend(CCObject*) {
    Services::overlays().showLoading();
    const std::string target = std::to_string(m_senderId);
    retain();  // until the reply
    CGameSceneHttpManager::getInstance()->requestFriendSend(
        this, callfuncO_selector(CGameChannelRoomTableViewCell::onAddFriendReply), target.c_str());
}

void CGameChannelRoomTableViewCell::onAddFriendReply(CCObject* replyObject) {
    Services::overlays().hideLoading();
    closeBox();
    CCDictionary* reply = dynamic_cast<CCDictionary*>(replyObject);
    std::string notice;
    if (ServerReply::succeeded(reply)) {
        notice = TranslationDirector::getText("Social.Dialog.title.1");
    } else {
        const std::string key = "error." + std::to_string(ServerReply::errorCode(reply));
        notice = TranslationDirector::getText(key.c_str());
    }
    Services::overlays().showFloatNotice(notice.c_str(), FloatNotice::Always);
    // Has to stay last: it may give up the final reference and destroy the cell.
    release();
}

void CGameChannelRoomTableViewCell::onSendChat(CCObject*) {
    closeBox();
    // Hands over the cell just as a tap on the bubble does, so the owner needs one callback for
    // both ways.
    if (!m_ownMessage && m_target && m_selector) (m_target->*m_selector)(this);
}
