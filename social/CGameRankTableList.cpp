/*
 * Shows a list of rank rows as a vertical table with one reusable cell per visible row. The list
 * keeps the row array and answers the table's questions about row count, row size and cells. For
 * each row on screen the table asks tableCellAtIndex, which takes a recycled cell or builds a new
 * one and lets setRow fill it from that row's dictionary. The widgets of a cell are made once in
 * initCell; afterwards only their text, colour and visibility change.
 */
#include "social/CGameRankTableList.h"

#include <algorithm>

#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/ChatMessage.h"
#include "map/model/UserLevelTable.h"
#include "social/SocialWidgets.h"
#include "ui/CGameChannelRoomTableView.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
constexpr ccColor3B kScoreColour = {146, 235, 23};
// The score is anchored at its right end and the name at its left, so longer texts grow towards
// each other between x 130 and 510.
constexpr float kScoreRight = 510, kNameX = 130;

CCSprite* separator(float width) {
    CCSprite* line = CCSprite::create("SocialUI/s_rank_Line2.png");
    // The picture is stretched to the row: one 256 wide under a 512 wide row is scaled by 2. The
    // lower bound of 1 keeps an empty picture from dividing by zero.
    line->setScaleX(width / std::max(1.0f, line->getContentSize().width));
    return line;
}
}  // namespace

CGameRankTableListCell* CGameRankTableListCell::create(CCTexture2D* background, const CCSize& size) {
    auto* cell = new CGameRankTableListCell();
    if (!cell->initCell(background, size)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// Builds the widgets once with empty texts. They hang under m_background, whose lower left corner
// is the cell's, so the positions are row coordinates. Without a texture a blank sprite stands in
// and the children still have a parent.
bool CGameRankTableListCell::initCell(CCTexture2D* background, const CCSize& size) {
    m_size = size;
    setContentSize(size);
    m_background = background ? CCSprite::createWithTexture(background) : CCSprite::create();
    m_background->setAnchorPoint(CCPointZero);
    m_background->setContentSize(size);
    addChild(m_background);
    // This line at the foot of the row also serves as the upper edge of the row below.
    CCSprite* bottom = separator(size.width);
    bottom->setPosition(ccp(size.width / 2, 0));
    m_background->addChild(bottom);
    m_topLine = separator(size.width);
    m_topLine->setPosition(ccp(size.width / 2, size.height));
    m_background->addChild(m_topLine);
    m_position =
        CGameStrokeLabel::create("", TranslationDirector::getText("text.font"), 32, 2, ccWHITE, ccBLACK);
    m_position->setPosition(ccp(30, 36));
    m_background->addChild(m_position);
    CCSprite* levelIcon = CCSprite::create("Map/m_icon_level.png");
    levelIcon->setScale(0.95f);
    levelIcon->setPosition(ccp(90, size.height / 2));
    m_background->addChild(levelIcon);
    m_level = social::textLabel("", 23, ccWHITE);
    m_level->setPosition(levelIcon->getPosition());
    m_background->addChild(m_level, 1);
    m_name = social::textLabel("", 28, ccWHITE);
    m_name->setAnchorPoint(ccp(0, 0.5f));
    m_name->setPosition(ccp(kNameX, size.height / 2));
    m_background->addChild(m_name);
    m_score = social::textLabel("", 30, kScoreColour);
    m_score->setAnchorPoint(ccp(1, 0.5f));
    m_score->setPosition(ccp(kScoreRight, size.height / 2));
    m_background->addChild(m_score);
    return true;
}

// Cells are recycled, so everything that differs between rows is set on each call, including the
// colour and the top line; a condition that only switched something on would leave traces of the
// previous row.
void CGameRankTableListCell::setRow(CCDictionary* row, unsigned index) {
    // Only the first row needs a line above it; the others get theirs from the row before.
    m_topLine->setVisible(index == 0);
    // The position comes from the place in the array, not from the row's data: index 0 shows "1.".
    m_position->setString((std::to_string(index + 1) + ".").c_str());
    // The row carries experience points, and the level shown is worked out from them.
    m_level->setString(std::to_string(getLevelForExp(ChatMessage::number(row, "exp"))).c_str());
    m_name->setString(ChatMessage::text(row, "name").c_str());
    // The empty check comes first so that a row without an id is never matched to the player by
    // whatever number an empty text gives.
    const bool own = !ChatMessage::text(row, "id").empty() &&
                     ChatMessage::number(row, "id") == CGameSceneHttpManager::getInstance()->userId;
    m_name->setColor(own ? social::kGold : ccWHITE);
    m_score->setString(ChatMessage::text(row, "fight_score").c_str());
}

CGameRankTableList* CGameRankTableList::create(const CCSize& size, CCArray* rows) {
    auto* list = new CGameRankTableList();
    if (!list->initList(size, rows)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

CGameRankTableList::~CGameRankTableList() {
    CC_SAFE_RELEASE(m_rows);
    CC_SAFE_RELEASE(m_rowBackground);
}

// The array is held, not copied. A null one is replaced by an empty array, which lets the data
// source methods use m_rows without a check.
bool CGameRankTableList::initList(const CCSize& size, CCArray* rows) {
    if (!CCLayer::init()) return false;
    m_size = size;
    setContentSize(size);
    m_rows = rows ? rows : CCArray::create();
    m_rows->retain();
    m_rowBackground = CCTextureCache::sharedTextureCache()->addImage("PublicUI/blank.png");
    CC_SAFE_RETAIN(m_rowBackground);
    m_table = CGameChannelRoomTableView::create(this, size, nullptr);
    m_table->setDirection(kCCScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_table->setTouchPriority(kTouchPriority);
    addChild(m_table);
    // Loaded last, when direction and fill order are set, since both decide where the rows go.
    m_table->reloadData();
    return true;
}

CCSize CGameRankTableList::cellSizeForTable(CCTableView*) {
    return CCSizeMake(m_size.width, kRowHeight);
}

unsigned int CGameRankTableList::numberOfCellsInTableView(CCTableView*) {
    return m_rows->count();
}

CCTableViewCell* CGameRankTableList::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    // An empty recycling queue gives null here, and then a new cell is made; a table taller than
    // its view therefore needs only about as many cells as fit on screen.
    auto* cell = dynamic_cast<CGameRankTableListCell*>(table->dequeueCell());
    if (!cell) cell = CGameRankTableListCell::create(m_rowBackground, CCSizeMake(m_size.width, kRowHeight));
    cell->setRow(dynamic_cast<CCDictionary*>(m_rows->objectAtIndex(idx)), idx);
    return cell;
}
