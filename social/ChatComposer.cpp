/*
 * Builds the chat input's frame and box, guards the prefix inside it, and writes the fields of a
 * typed message. began or reset records the prefix, changed puts it back when the text gets too
 * short, and typedPart returns what follows it. A separate guard lays a button over the box while
 * the player is banned.
 */
#include "social/ChatComposer.h"

#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/ChatMessage.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;
USING_NS_CC_EXT;

CCScale9Sprite* ChatComposer::createInputFrame(const CCSize& size) {
    CCScale9Sprite* frame = CCScale9Sprite::create("SocialUI/talk-kbj.png");
    if (frame) frame->setPreferredSize(size);
    return frame;
}

// Null when the box cannot be created, so callers must check before placing it.
CCEditBox* ChatComposer::createInputBox(const CCSize& size, int fontSize, CCEditBoxDelegate* delegate) {
    CCEditBox* box = CCEditBox::create(size, CCScale9Sprite::create("PublicUI/blank.png"));
    if (!box) return nullptr;
    box->setFont(TranslationDirector::getText("text.font"), fontSize);
    box->setFontColor(ccWHITE);
    box->setReturnType(kKeyboardReturnTypeDone);
    box->setMaxLength(0);
    box->setDelegate(delegate);
    return box;
}

void ChatComposer::began(CCEditBox* box) {
    m_prefix = box->getText();
    m_prefixLength = m_prefix.size();
}

// Only the length is compared: with a prefix of 8 bytes, a text of 7 is replaced by the whole
// prefix.
void ChatComposer::changed(CCEditBox* box, const std::string& text) {
    if (text.size() < m_prefixLength) box->setText(m_prefix.c_str());
}

// Lengths are in bytes: a prefix of 8 and a text of 11 give the last 3. When it returns false,
// typed is left as it was.
bool ChatComposer::typedPart(const std::string& text, std::string& typed) const {
    if (text.empty() || text.size() <= m_prefixLength) return false;
    typed = text.substr(m_prefixLength);
    return true;
}

// The prefix is recorded even without a box, so later calls measure against the new text.
void ChatComposer::reset(CCEditBox* box, const std::string& text) {
    if (box) box->setText(text.c_str());
    m_prefix = text;
    m_prefixLength = text.size();
}

void ChatComposer::fill(CCDictionary* json, CCDictionary* local, const std::string& text, const char* type,
                        int channel) {
    const std::string self = std::to_string(CGameSceneHttpManager::getInstance()->userId);
    const int rank = CGamePlayerInfoManager::getInstance()->getRankTier();
    ChatMessage::set(json, "M", text);
    ChatMessage::set(json, "MT", type);
    ChatMessage::set(json, "CID", channel);
    ChatMessage::set(json, "HID", CGamePlayerInfoManager::getInstance()->getHeadId());
    ChatMessage::set(json, "RS", rank);
    CCString* nickname = CGamePlayerInfoManager::getInstance()->getNickname();
    // A player without a nickname sends an empty N.
    ChatMessage::set(json, "N", std::string(nickname ? nickname->getCString() : ""));
    ChatMessage::set(json, "F", self);
    ChatMessage::set(local, "M", text);
    ChatMessage::set(local, "MT", type);
    ChatMessage::set(local, "CID", channel);
    ChatMessage::set(local, "F", self);
    ChatMessage::set(local, "RS", rank);
}

// Call it again whenever the ban changes. The button is made at the first ban, with the size and
// position the box has then; later calls only show or hide it.
void ChatBanGuard::apply(CCEditBox* box, CCNode* parent, int boxPriority, bool banned, int z) {
    if (!box) return;
    if (banned && !m_cover) {
        m_cover = CGameNormalButton::createWithTextureSize(nullptr, box->getContentSize(),
                                                           menu_selector(ChatBanGuard::onTapped), this, boxPriority, true);
        if (m_cover) {
            m_cover->setPosition(box->getPosition());
            parent->addChild(m_cover, z);
        }
    }
    // Lower numbers are served first, so with a negative boxPriority the cover gets the touch
    // ahead of the box, which waits at 0.
    box->setTouchPriority(banned ? 0 : boxPriority);
    if (m_cover) m_cover->setVisible(banned);
}

void ChatBanGuard::onTapped(CCObject*) {
    Services::overlays().showFloatNotice(TranslationDirector::getText("Social.ChatRoome.Banned.Chat"),
                                         FloatNotice::ChatBanned);
}
