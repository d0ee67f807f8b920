/*
 * Shows one mail in a modal popup and, when the mail has something to receive, its rewards in a
 * sideways table with a button to claim them. build lays everything out at scale 0, so the popup
 * stays invisible until popIn runs on it. A claim goes from onReceive to the server and comes back
 * in onReceiveResponse, which applies the rewards, tells the receive callback and closes the
 * popup. After an error reply the popup stays open.
 */
#include "economy/CGameGetEmailRewardLayer.h"

#include "economy/tasks/TaskDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "economy/CGameEmailRewardList.h"
#include "net/CGameSceneHttpManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const ccColor3B kInk = {39, 3, 2};

using ServerReply::intOf;

const char* font(const char* key) {
    return TranslationDirector::getText(key);
}

}  // namespace

CGameGetEmailRewardLayer* CGameGetEmailRewardLayer::create(CCDictionary* mail, int touchPriority) {
    auto* layer = new CGameGetEmailRewardLayer();
    if (!layer->build(mail, touchPriority)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameGetEmailRewardLayer::~CGameGetEmailRewardLayer() {
    CC_SAFE_RELEASE(m_mail);
}

bool CGameGetEmailRewardLayer::build(CCDictionary* mail, int touchPriority) {
    if (!CCLayer::init() || !mail) return false;
    m_touchPriority = touchPriority;
    m_windowSize = CCDirector::sharedDirector()->getVisibleSize();
    m_mail = mail;
    m_mail->retain();
    // Borrowed from the mail, so it relies on m_mail staying retained. It is null when "reward" is
    // missing or not an array, and the table then has no cells.
    m_rewards = dynamic_cast<CCArray*>(mail->objectForKey("reward"));
    m_receive = intOf(mail, "receive") != 0;

    addChild(CCLayerColor::create(ccc4(0, 0, 0, 125), m_windowSize.width, m_windowSize.height));
    m_panel = CCSprite::create("SocialUI/s_notice_bk.png");
    if (!m_panel) return false;
    m_panel->setPosition(ccp(m_windowSize.width / 2, m_windowSize.height / 2));
    addChild(m_panel);
    const float w = m_panel->getContentSize().width;

    CCLabelTTF* title = CCLabelTTF::create(ServerReply::charsOf(mail, "title"), font("title.font"), 35);
    title->setColor(kInk);
    title->setPosition(ccp(w / 2, 576));
    m_panel->addChild(title);
    // Height 0 lets the text wrap at 628 and take the height it needs; the top left anchor makes
    // it grow downward from y 515.
    CCLabelTTF* content = CCLabelTTF::create(ServerReply::charsOf(mail, "content"), font("title.font"), 27,
                                             CCSizeMake(628, 0), kCCTextAlignmentLeft);
    content->setColor(kInk);
    content->setAnchorPoint(ccp(0, 1));
    content->setPosition(ccp(60, 515));
    m_panel->addChild(content);

    m_closeButton = CGameNormalButton::create("PublicUI/BtnTopRedSmall.png", nullptr,
                                              menu_selector(CGameGetEmailRewardLayer::onClose), this,
                                              touchPriority - 1, true);
    if (!m_closeButton) return false;
    m_closeButton->setStrokeLabel(font("home.msg.close"), font("text.font"), 40, CCSizeZero, ccp(-1, -1), 2);
    m_closeButton->setScale(0.85f);
    m_panel->addChild(m_closeButton, 3);

    if (m_receive) {
        CCLabelTTF* rewardTitle = CCLabelTTF::create(font("Email.rewardLayer.reward.title"), font("title.font"), 25);
        rewardTitle->setColor(kInk);
        rewardTitle->setAnchorPoint(ccp(0, 0.5f));
        rewardTitle->setPosition(ccp(60, 336));
        m_panel->addChild(rewardTitle);
        if (CCSprite* frame = CCSprite::create("SocialUI/s_email_reward_bk.png")) {
            frame->setAnchorPoint(ccp(0.5f, 0));
            frame->setPosition(ccp(428, 120));
            m_panel->addChild(frame);
        }
        m_table = NewTableView::create(this, CCSizeMake(580, 188), nullptr);
        m_table->setDirection(kCCScrollViewDirectionHorizontal);
        m_table->setVerticalFillOrder(kCCTableViewFillTopDown);
        m_table->setDelegate(this);
        // Lower numbers are served first. For a popup at -200, the table and the close button get
        // -201 and the receive button -203, all ahead of the layer, which would otherwise swallow
        // their touches.
        m_table->setTouchPriority(touchPriority - 1);
        m_table->setPosition(ccp(136, 132));
        m_panel->addChild(m_table, 2);
        m_table->reloadData();
        m_closeButton->setPosition(ccp(w / 2 - 180, 60));
        m_receiveButton = CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr,
                                                    menu_selector(CGameGetEmailRewardLayer::onReceive), this,
                                                    touchPriority - 3, true);
        if (m_receiveButton) {
            m_receiveButton->setStrokeLabel(font("Corps.button.7"), font("text.font"), 40, CCSizeZero, ccp(-1, -1),
                                            2);
            m_receiveButton->setScale(0.85f);
            m_receiveButton->setPosition(ccp(w / 2 + 160, 60));
            m_panel->addChild(m_receiveButton, 3);
        }
    } else {
        m_closeButton->setPosition(ccp(w / 2 - 20, 60));
    }
    setScale(0);
    return true;
}

// The target is stored without a retain here, so it has to outlive any claim still waiting for its
// reply.
void CGameGetEmailRewardLayer::setReceiveCallback(CCObject* target, SEL_CallFunc callback) {
    m_receiveTarget = target;
    m_receiveCallback = callback;
}

void CGameGetEmailRewardLayer::popIn(CCNode* node) {
    if (node) node->runAction(CCScaleTo::create(0.2f, 1));
}

void CGameGetEmailRewardLayer::onEnter() {
    CCLayer::onEnter();
    // The dispatcher retains its delegates, so without the matching removal in onExit the layer
    // would not be freed. The last argument swallows each touch that ccTouchBegan claims, which
    // keeps nodes of later priority from reacting.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void CGameGetEmailRewardLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool CGameGetEmailRewardLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}

CCSize CGameGetEmailRewardLayer::cellSizeForTable(CCTableView*) {
    // The table is 580 wide, so four cells of 140 fit with 20 of a fifth in view; the rest are
    // reached by scrolling.
    return CCSizeMake(140, 186);
}

unsigned int CGameGetEmailRewardLayer::numberOfCellsInTableView(CCTableView*) {
    return m_rewards ? m_rewards->count() : 0;
}

CCTableViewCell* CGameGetEmailRewardLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    // dequeueCell gives null while the table has no spare cell, and a new one is made then;
    // setReward clears what a reused cell showed before.
    auto* cell = dynamic_cast<CGameEmailRewardList*>(table->dequeueCell());
    if (!cell) cell = CGameEmailRewardList::create("SocialUI/s_email_list_bg.png", m_touchPriority - 1);
    if (m_rewards && idx < m_rewards->count())
        cell->setReward(dynamic_cast<CCDictionary*>(m_rewards->objectAtIndex(idx)), 1);
    return cell;
}

void CGameGetEmailRewardLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    onCellTouched(cell);
}

void CGameGetEmailRewardLayer::onCellTouched(CCTableViewCell* cell) {
    if (!cell) return;
    // A currency cell has no user object, so touching it opens nothing. The detail is a child of
    // this popup and leaves with it.
    openRewardDetail(cell->getUserObject(), cell->convertToWorldSpace(CCPointZero), m_touchPriority - 20, this, 100);
}

void CGameGetEmailRewardLayer::onReceive(CCObject*) {
    // Stays up until onReceiveResponse hides it, whether the claim succeeded or not.
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestEmailReceiveUserEmail(
        this, callfuncO_selector(CGameGetEmailRewardLayer::onReceiveResponse), intOf(m_mail, "type"),
        intOf(m_mail, "emailId"));
}

void CGameGetEmailRewardLayer::onReceiveResponse(CCObject* object) {
    Services::overlays().hideLoading();
    CCDictionary* reply = ServerReply::dictionary(object);
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(ServerReply::errorCode(reply));
        return;
    }
    TaskDataManager::applyRewards(dynamic_cast<CCArray*>(reply->objectForKey("data")));
    // Called after the rewards are applied, so the target can already count on them; closing comes
    // last because it may delete this layer.
    if (m_receiveTarget && m_receiveCallback) (m_receiveTarget->*m_receiveCallback)();
    onClose(nullptr);
}

void CGameGetEmailRewardLayer::onClose(CCObject*) {
    removeFromParentAndCleanup(true);
}
