/*
 * Builds a page of ranking boards side by side in one horizontal scroll view, each with a heading,
 * the position text and a list. init reads everything once from CGameFriendDataManger, so the rank
 * data has to be there before the layer is created; the destructor clears it again. The own-scene
 * flag, set by createRankScene, decides how onClose leaves the page.
 */
#include "social/CGameRankListLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameRankTableList.h"
#include "social/ChatMessage.h"
#include "social/SocialReply.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameBaseScrollView.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

// The order here is the order of the columns. The index also picks each heading's text, and
// kCorpsBoard has to stay the index of "corps_rank".
const char* const CGameRankListLayer::kBoardKeys[kBoardCount] = {"friend_rank", "fight_rank", "rank_rank", "pvp_rank",
                                                                 "corps_rank"};

namespace {
constexpr InfoFrame kRankInfoFrame = InfoFrame::Rank;
constexpr int kCorpsBoard = 4;
}  // namespace

CCScene* createRankScene() {
    CCScene* scene = CCScene::create();
    // If the layer cannot be created, the caller still gets a scene, only an empty one.
    if (CGameRankListLayer* layer = CGameRankListLayer::create()) {
        layer->setOwnScene(true);
        scene->addChild(layer);
    }
    return scene;
}

CGameRankListLayer::~CGameRankListLayer() {
    // The check keeps the destructor from creating the manager just to clear it.
    if (CGameFriendDataManger::hasInstance()) CGameFriendDataManger::getInstance()->clearRankData();
}

// Rank 0 means no position: the corps board then has its own wording and the others share one. Any
// other rank is written after the "Rank.title.8" text.
std::string CGameRankListLayer::positionText(int board, int rank) {
    if (rank != 0)
        return std::string(TranslationDirector::getText("Rank.title.8")) + " " + std::to_string(rank);
    return TranslationDirector::getText(board == kCorpsBoard ? "Rank.title.7" : "Rank.score.zero");
}

bool CGameRankListLayer::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    setContentSize(win);
    social::addBackdrop(this, "AuctionUI/t_main_bg2.jpg");
    CGameStrokeLabel* title =
        CGameStrokeLabel::create(TranslationDirector::getText("Rank.title.1"),
                                 TranslationDirector::getText("title.font"), 50, 2, ccWHITE, ccBLACK);
    title->setPosition(ccp(win.width / 2, win.height - 45));
    addChild(title, 1);
    social::addTopLeftButton(this, "homeUI/h_button_cancel.png", menu_selector(CGameRankListLayer::onClose),
                             kButtonPriority, 0.9f);

    CCDictionary* data = CGameFriendDataManger::getInstance()->getRankData();
    CCLayer* columns = CCLayer::create();
    const float headerY = win.height - 130, positionY = win.height - 175, lineY = win.height - 200;
    // The lists stand on the bottom edge and end 10 below the dividing line. On a 640 high window
    // the line is at 440 and a list is 430 high.
    const CCSize listSize = CCSizeMake(kColumnWidth, lineY - 10);
    for (int b = 0; b < kBoardCount; ++b) {
        CCDictionary* board = ServerReply::dictOf(data, kBoardKeys[b]);
        // The middle of column b: for b = 2 that is 2.5 column widths from the left.
        const float centre = kColumnWidth * (b + 0.5f);
        CCSprite* icon = CCSprite::create("SocialUI/s_rank_icon.png");
        icon->setPosition(ccp(centre, headerY));
        columns->addChild(icon);
        // One strip on each side of the icon, the right one mirrored. Adding the two half widths
        // makes their edges meet whatever the picture sizes are.
        for (int side : {-1, 1}) {
            CCSprite* strip = CCSprite::create("SocialUI/s_rank_title.png");
            strip->setFlipX(side == 1);
            strip->setPosition(ccp(centre + side * (icon->getContentSize().width / 2 + strip->getContentSize().width / 2),
                                   headerY));
            columns->addChild(strip);
        }
        CCLabelTTF* boardTitle = social::textLabel(
            TranslationDirector::getText(("Rank.title." + std::to_string(b + 2)).c_str()), 30, social::kGold);
        boardTitle->setPosition(ccp(centre, headerY));
        columns->addChild(boardTitle, 1);
        m_positions[b] = social::textLabel(positionText(b, ChatMessage::number(board, "rank")), 26, ccWHITE);
        m_positions[b]->setPosition(ccp(centre, positionY));
        columns->addChild(m_positions[b]);
        CCSprite* line = CCSprite::create("SocialUI/s_rank_Line2.png");
        line->setPosition(ccp(centre, lineY));
        columns->addChild(line);
        m_boards[b] = CGameRankTableList::create(listSize, ServerReply::arrayOf(board, "list"));
        // A board without a table keeps its heading and position text, and the other columns do
        // not shift.
        if (m_boards[b]) {
            m_boards[b]->setPosition(ccp(kColumnWidth * b, 0));
            columns->addChild(m_boards[b]);
        }
    }
    const float width = kColumnWidth * kBoardCount;
    columns->setContentSize(CCSizeMake(width, win.height));
    m_scroll = new CGameBaseScrollView(kButtonPriority);
    m_scroll->autorelease();
    m_scroll->initWithViewSize(CCSizeMake(win.width, win.height), columns, CGameBaseScrollView::kHorizontal);
    // The container moves left by as much as the boards overflow the screen.
    m_scroll->setScrollLimits(0, std::min(0.0f, win.width - width));
    m_scroll->setClippingEnabled(false);
    addChild(m_scroll);
    return true;
}

void CGameRankListLayer::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    // Shown on each entry, while the matching removal is in onClose rather than onExit.
    Services::statusBar().showInfoFrame(kRankInfoFrame, cocos2d::CCPointZero);
}

void CGameRankListLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

void CGameRankListLayer::onClose(CCObject*) {
    Services::statusBar().removeInfoFrame();
    // A layer that fills its own scene has to pop it, since removing only the layer would leave an
    // empty scene running. Otherwise the layer lies on someone else's node and just detaches
    // itself.
    if (m_ownScene)
        Services::scenes().popScene(0.5f);
    else
        removeFromParent();
}
