/*
 * Shows the applications to join a corps as cards in a horizontal table, three to a column, and
 * sends the answer to each one to the server. A card's button leads through answer, which notes
 * the card's index in m_answered and sends the request; the response handler uses that index to
 * remove the entry and then reloads the table. An accepted applicant is also passed to the
 * callback set with setAcceptCallback. Entries leave the list only after the server has agreed, so
 * a failed answer can be tried again.
 */
#include "social/CGameCorpsInviteFriendLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameFriendList.h"
#include "social/CGameNewFriendList.h"
#include "social/ChatMessage.h"
#include "social/SocialReply.h"
#include "services/Services.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

// The list and the priority are set before initWithSize, which already loads the table and reads
// both. If setup fails, the layer has not been autoreleased yet, so a plain delete is right and
// the destructor releases the list.
CGameCorpsInviteFriendLayer* CGameCorpsInviteFriendLayer::create(CCArray* applications, const CCSize& size,
                                                                 int touchPriority) {
    auto* layer = new CGameCorpsInviteFriendLayer();
    layer->m_applications = CCArray::create();
    layer->m_applications->retain();
    // The entries go into an array of the layer's own, so removing an answered one doesn't change
    // the caller's array. The dictionaries themselves are shared, and a null list counts as empty.
    if (applications) layer->m_applications->addObjectsFromArray(applications);
    layer->m_priority = touchPriority;
    if (!layer->CCLayer::init() || !layer->initWithSize(size)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameCorpsInviteFriendLayer::~CGameCorpsInviteFriendLayer() {
    CC_SAFE_RELEASE(m_applications);
    CC_SAFE_RELEASE(m_entryTexture);
}

bool CGameCorpsInviteFriendLayer::initWithSize(const CCSize& size) {
    buildFrame(size.height + 80);
    const float w = m_winSize.width, h = m_winSize.height;
    addButton("PublicUI/BtnTopRedSmall.png", "home.msg.close", 25, menu_selector(CGameCorpsWindowLayer::onCloseButton),
              ccp(w / 2, h / 2 - m_frameHeight / 2 - 2));
    m_entryTexture = CCTextureCache::sharedTextureCache()->addImage("SocialUI/s_friend_new_bg_big.png");
    CC_SAFE_RETAIN(m_entryTexture);
    const CCSize tableSize = CCSizeMake(w, h - 340);
    CCLayerColor* back = CCLayerColor::create(ccc4(0, 0, 0, 0), tableSize.width, tableSize.height);
    back->setPosition(ccp(0, h / 2 - m_frameHeight / 2 + 60));
    m_table = NewTableView::create(this, tableSize, nullptr);
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    // One step lower than the given priority, so the table is asked about touches before anything
    // at m_priority itself.
    m_table->setTouchPriority(m_priority - 1);
    m_table->m_scrollBarDelegate = this;
    back->addChild(m_table);
    addContent(back);
    m_table->reloadData();
    const bool any = m_applications->count() > 0;
    m_statusLabel =
        social::fontLabel(TranslationDirector::getText(any ? "Corps.apply.des" : "Corps.apply.title"),
                          "text.font", any ? 30 : 50, ccWHITE);
    if (any) {
        m_statusLabel->setAnchorPoint(ccp(0, 0.5f));
        // The table is h - 340 high, so h - 300 above its foot puts the hint 40 points over its
        // top edge.
        m_statusLabel->setPosition(ccp(50, back->getPositionY() + h - 300));
    } else {
        m_statusLabel->setPosition(ccp(w / 2, h / 2));
    }
    addContent(m_statusLabel, 3);
    return true;
}

void CGameCorpsInviteFriendLayer::onOpened() {}

// The target is not retained, so it must stay alive as long as an accept can be answered.
void CGameCorpsInviteFriendLayer::setAcceptCallback(CCObject* target, SEL_CallFuncO selector) {
    m_acceptTarget = target;
    m_acceptSelector = selector;
}

unsigned int CGameCorpsInviteFriendLayer::numberOfCellsInTableView(CCTableView*) {
    // Rounds up to whole columns: 6 applications give 2, 7 give 3, and none give 0.
    return (m_applications->count() + 2) / 3;
}

CCTableViewCell* CGameCorpsInviteFriendLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    auto* column = dynamic_cast<CGameNewFriendList*>(table->dequeueCell());
    if (!column)
        column = CGameNewFriendList::createWithActions(callfuncO_selector(CGameCorpsInviteFriendLayer::onAccept),
                                                       callfuncO_selector(CGameCorpsInviteFriendLayer::onReject),
                                                       nullptr, this);
    // answer uses a card's index directly as a place in m_applications, so the columns must be
    // refilled whenever that list changes.
    column->fillFriends(m_applications, idx, m_entryTexture, CGameFriendList::kMember, 0);
    return column;
}

void CGameCorpsInviteFriendLayer::onAccept(CCObject* card) {
    answer(card, 1);
}

void CGameCorpsInviteFriendLayer::onReject(CCObject* card) {
    answer(card, 0);
}

void CGameCorpsInviteFriendLayer::answer(CCObject* object, int accept) {
    auto* card = dynamic_cast<CGameFriendList*>(object);
    if (!card) return;
    m_answered = card->getIndex();
    // An index outside the list sends nothing and shows no loading overlay.
    if (m_answered < 0 || unsigned(m_answered) >= m_applications->count()) return;
    auto* applicant = dynamic_cast<CCDictionary*>(m_applications->objectAtIndex(unsigned(m_answered)));
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsFeedback(
        this,
        accept ? callfuncO_selector(CGameCorpsInviteFriendLayer::onAcceptResponse)
               : callfuncO_selector(CGameCorpsInviteFriendLayer::onRejectResponse),
        ChatMessage::number(applicant, "MemberID"), accept);
}

// Turns a reply into the entry it was about. It gives null after showing the error of a failed
// reply, or when m_answered no longer points into the list; both handlers then leave the list as
// it is.
CCDictionary* CGameCorpsInviteFriendLayer::answered(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        social::showError(reply);
        return nullptr;
    }
    if (m_answered < 0 || unsigned(m_answered) >= m_applications->count()) return nullptr;
    return dynamic_cast<CCDictionary*>(m_applications->objectAtIndex(unsigned(m_answered)));
}

void CGameCorpsInviteFriendLayer::onAcceptResponse(CCObject* object) {
    CCDictionary* applicant = answered(object);
    if (!applicant) return;
    // Removing the entry drops the array's reference, which may be the last, so the applicant is
    // held until the callback has used it.
    applicant->retain();
    m_applications->removeObjectAtIndex(unsigned(m_answered));
    if (m_acceptTarget && m_acceptSelector) (m_acceptTarget->*m_acceptSelector)(applicant);
    applicant->release();
    listChanged(true);
}

void CGameCorpsInviteFriendLayer::onRejectResponse(CCObject* object) {
    if (!answered(object)) return;
    m_applications->removeObjectAtIndex(unsigned(m_answered));
    listChanged(false);
}

void CGameCorpsInviteFriendLayer::listChanged(bool afterAccept) {
    // With -1 noted, a further reply can't remove a neighbour that has moved into the old place.
    m_answered = -1;
    m_table->reloadData();
    if (m_applications->count() > 0 || !m_statusLabel) return;
    m_statusLabel->setString(TranslationDirector::getText("Corps.apply.title"));
    m_statusLabel->setFontSize(50);
    // The hint over a filled table was anchored at its left edge, so the anchor goes back to the
    // middle before the text is centred.
    m_statusLabel->setAnchorPoint(ccp(0.5f, 0.5f));
    const float base = m_winSize.height / 2 - m_frameHeight / 2 + 60;
    m_statusLabel->setPosition(afterAccept ? ccp(m_winSize.width / 2, base + m_table->getViewSize().height / 2)
                                           : ccp(m_winSize.width / 2, m_winSize.height / 2));
}
