// The arena panel's reward lists: the two tabs, the tier rows of the ranked arena with their
// claims, and the bracket rows of both arenas.
#include <cstdio>

#include "economy/tasks/TaskDataManager.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/ItemCardInfoLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/PVPDungeonLayer.h"
#include "pvp/PvpNodes.h"
#include "pvp/PvpReply.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameSwitchTab.h"
#include "ui/DungeonPanelFrame.h"

// Fills the arena panel's scrolling lists from the local database and server replies, and pays out
// tier rewards. A tab change or a new set of tier statuses hands a list to showList, which stores
// it in m_shownList and reloads the table; the table then asks back for the count and the cells.
// The same pointer decides whether a cell becomes a tier row or a bracket row. The member lists
// hold their own retains, while m_shownList only borrows one of them. A claim runs from button to
// request, reply, reward flight and reload, and touches stay blocked from the reply until
// onRewardFlown.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace pvpreply;
using pvpnodes::addLabel;
using pvpnodes::addSprite;

namespace {
constexpr int kRowTag = PVPDungeonLayer::kRowTag;
// Tests read the range and the own-row mark of a bracket row.
constexpr int kRangeLabelTag = PVPDungeonLayer::kRangeLabelTag, kOwnRowTag = PVPDungeonLayer::kOwnRowTag;
constexpr int kClaimPriority = -99;
// Distance by which the table container is lowered to hide it while the normal arena shows its
// first tab.
constexpr float kOffScreen = 1000;
// Tier row columns.
enum { kId, kLevel, kRewardType, kRewardId, kRewardCount, kStatus };
const ccColor3B kRangeColour = {238, 187, 25};

// The format must hold one integer conversion: "pvp.Title.%d" with 7 gives "pvp.Title.7".
std::string keyOf(const char* format, int n) {
    return checkedFormat(format, "", {n});
}



// Gives null for an entry that is not an array, and for a null entry too.
CCArray* columnsOf(CCObject* row) { return dynamic_cast<CCArray*>(row); }
}  // namespace

// --- Range texts ---

std::string PVPDungeonLayer::normalRangeText(int begin, int end, int total) {
    char out[48];
    // Up to 1000 ranked players the bounds are taken as ranks directly; above that they are scaled
    // to the size of the field.
    if (total > 1000) {
        // Brackets are thousandths of the ranked players, computed in single precision.
        const float lowerShare = float(begin + 1) / 1000.0f;
        const float upperShare = float(end) / 1000.0f;
        // Begin is exclusive, hence the +1 in its share, and fractions are cut off. With total
        // 2000, begin 124 and end 250 the shares are 0.125 and 0.25, which gives "250--500". The
        // outermost bounds are set by hand, so the first bracket starts at rank 1 and the last
        // ends at the total whatever the rounding does.
        const int lower = begin == 0 ? 1 : int(float(total) * lowerShare);
        const int upper = end == 1000 ? total : int(float(total) * upperShare);
        // Narrow brackets can shrink to a single rank: begin 0, end 1 and total 1500 give 1 and
        // int(1.5) = 1, shown as "1".
        if (lower == upper)
            std::snprintf(out, sizeof out, "%d", lower);
        else
            std::snprintf(out, sizeof out, "%d--%d", lower, upper);
    } else if (begin == 0) {
        std::snprintf(out, sizeof out, "%d", end);
    } else {
        // Begin is exclusive here as well: 1 and 3 read "2--3".
        std::snprintf(out, sizeof out, "%d--%d", begin + 1, end);
    }
    return out;
}

std::string PVPDungeonLayer::rankedRangeText(int begin, int end) {
    // Zero in both bounds marks the row for a score of zero. An end of zero alone means there is
    // no upper bound: 3000 and 0 read "3000 - 3000+", while 1200 and 1399 read "1200 - 1399".
    if (begin == 0 && end == 0) return TranslationDirector::getText("Rank.score.zero");
    char out[48];
    std::snprintf(out, sizeof out, "%d - %d%s", begin, end != 0 ? end : begin, end != 0 ? "" : "+");
    return out;
}

// Follows the same convention as rankedRangeText, so the marked row agrees with the printed range.
// Both bounds are inclusive: 1200 to 1399 holds 1399. With end 0, a begin of 3000 holds 3000 and
// above, and a begin of 0 holds position 0 only.
bool PVPDungeonLayer::rankedRowHolds(int begin, int end, int position) {
    if (end != 0) return begin <= position && position <= end;
    return begin != 0 ? position >= begin : position == 0;
}

// Ids run in groups of three that share a colour, with the stars falling from 3 to 1 inside a
// group. Ids 1, 2 and 3 give colour 5 with 3, 2 and 1 stars; id 4 starts colour 4 with 3 stars.
void PVPDungeonLayer::bracketStars(int id, int& stars, int& colour) {
    const int k = id % 3;
    stars = k == 1 ? 3 : k == 2 ? 2 : 1;
    // A multiple of three already divides into the next group, so the +1 brings it back: id 3
    // gives 5 - 1 + 1 = 5, the same as ids 1 and 2.
    colour = 5 - id / 3 + (k == 0 ? 1 : 0);
}

// --- Lists ---

void PVPDungeonLayer::loadRewardRows(CCArray* out) {
    // The selected columns must keep the order of the column enum above, because rows are read by
    // index. The status is not in the database; setTierRows appends it as a sixth column.
    CGameSceneDataManager::getInstance()->queryRows(
        "select id,level,rewardType,rewardId,rewardCount from PVPRewardData where rewardType !=0 order by(id) desc",
        out);
}

// Joins the database rows with the server's statuses, keyed by reward id. Status "1" is claimable
// and moves to the top, "2" drops the row, and "0" keeps it in place without a button. Rows the
// server does not mention stay with five columns, and a null or empty dictionary leaves the list
// empty.
void PVPDungeonLayer::setTierRows(CCDictionary* statuses) {
    CCArray* rows = CCArray::create();
    if (statuses && statuses->count() > 0) {
        CCArray* all = CCArray::create();
        loadRewardRows(all);
        for (unsigned i = 0; i < all->count(); ++i) {
            CCArray* row = columnsOf(all->objectAtIndex(i));
            if (row && row->count() >= 5 && itemInt(row, kLevel) != 0) rows->addObject(row);
        }
        CCDICT_FOREACH(statuses, element) {
            auto* status = dynamic_cast<CCString*>(element->getObject());
            const int id = std::atoi(element->getStrKey());
            for (unsigned i = 0; i < rows->count(); ++i) {
                CCArray* row = columnsOf(rows->objectAtIndex(i));
                // A row that has more than five columns already carries a status, so it is not
                // given a second one.
                if (itemInt(row, kId) != id || row->count() > kStatus) continue;
                const std::string s = status ? status->m_sString : "";
                if (s == "1") {
                    // Claimable rows come first.
                    row->retain();
                    // Removal drops the array's reference, so the extra retain is what keeps the
                    // row alive until it is back in the list. Each claimable row goes in at index
                    // 0, so one handled later stands above one handled earlier.
                    rows->removeObjectAtIndex(i);
                    row->addObject(CCString::create("1"));
                    rows->insertObject(row, 0);
                    row->release();
                } else if (s == "2") {
                    rows->removeObjectAtIndex(i);
                } else if (s == "0") {
                    row->addObject(CCString::create("0"));
                }
                // Leaving the loop here also matters because the removals above have shifted the
                // indices it runs on.
                break;
            }
        }
    }
    // The new array is autoreleased and needs a reference of its own to outlive this frame; the
    // old list gives up its reference in exchange.
    rows->retain();
    CC_SAFE_RELEASE(m_tierRows);
    m_tierRows = rows;
    if (m_showingTierRows || m_ranked) showList(m_tierRows, m_winSize.height - 390);
    m_showingTierRows = true;
}

void PVPDungeonLayer::createRewardTable() {
    // When a reward request fails, the next visit to the bracket tab comes through here again and
    // keeps the table of the first attempt.
    if (m_table) return;
    m_tableContainer = CCLayer::create();
    addChild(m_tableContainer, 99);
    // m_tableViewSize has to be set before this call, since the table takes its first size from
    // it.
    m_table = NewTableView::create(this, m_tableViewSize, nullptr);
    if (!m_table) return;
    m_table->setDirection(kCCScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_table->setDelegate(this);
    m_table->m_dragDelegate = this;
    m_table->setPosition(CCPointZero);
    m_tableContainer->addChild(m_table);
}

void PVPDungeonLayer::showList(CCArray* list, float viewHeight) {
    // No reference is taken, so whoever replaces a list that is on show must call showList with
    // the new one.
    m_shownList = list;
    m_tableViewSize = CCSize(kDungeonPanelWidth - 1, viewHeight);
    // Without a table the choice is still remembered, and a table created later reads it through
    // the data source methods.
    if (!m_table) return;
    // The size goes in before the reload, so that the cells are laid out for the new height.
    m_table->setViewSize(m_tableViewSize);
    m_table->reloadData();
    m_table->playCellsAppear(nullptr, nullptr);
}

void PVPDungeonLayer::showLoadingCircle(bool on) {
    // The sprite pointer doubles as the on/off state, so repeated calls with the same value do
    // nothing.
    if (on && !m_loadingCircle) {
        m_loadingCircle = addSprite(this, "PublicUI/a_loading_circle.png", ccp(242.5f, m_winSize.height / 2), 400);
        m_loadingCircle->runAction(CCRepeatForever::create(CCRotateBy::create(1, 180)));
    } else if (!on && m_loadingCircle) {
        m_loadingCircle->removeFromParentAndCleanup(true);
        // Clearing the pointer lets the next call create a new circle instead of touching the
        // removed one.
        m_loadingCircle = nullptr;
    }
}

// --- Tabs ---

void PVPDungeonLayer::onTabChanged(int index) {
    // Only the ranked arena has a list on both tabs, so its old rows are sent off here. The normal
    // arena does this in showTab, when its bracket tab is left.
    if (m_ranked && m_table) m_table->playCellsDisappear(nullptr, nullptr);
    showTab(index, true);
}

void PVPDungeonLayer::showTab(int index, bool animated) {
    const float h = m_winSize.height;
    const float panelHome = panelHomeY();
    // Stopping earlier actions first keeps a quick second tab change from leaving two moves
    // pulling at the panel.
    auto movePanel = [&](float y, float seconds) {
        m_panel->stopAllActions();
        if (animated)
            m_panel->runAction(CCMoveTo::create(seconds, ccp(m_panel->getPositionX(), y)));
        else
            m_panel->setPositionY(y);
    };
    if (m_ranked) {
        if (index == 0) {
            // If the statuses have not arrived yet, the plain database rows stand in. They have no
            // status column, so no claim button appears until setTierRows replaces them.
            if (!m_tierRows) {
                CCArray* rows = CCArray::create();
                loadRewardRows(rows);
                rows->retain();
                m_tierRows = rows;
            }
            m_showingTierRows = true;
            showList(m_tierRows, h - 390);
            movePanel(panelHome, 0.2f);
        } else {
            m_showingTierRows = false;
            showList(m_bracketRows, h - 100);
            // The y axis points up, so this slides the panel down by a whole screen height. That
            // makes room for the bracket list, which gets h - 100 where the tier list gets h -
            // 390: 860 against 570 for a height of 960.
            movePanel(panelHome - h, 0.1f);
        }
        return;
    }
    if (index == 0) {
        if (m_table) {
            m_table->playCellsDisappear(nullptr, nullptr);
            // The table is parked, not destroyed, so the next visit can show the brackets again
            // without a request.
            m_tableContainer->setPositionY(-kOffScreen);
        }
        movePanel(panelHome, 0.2f);
        return;
    }
    movePanel(panelHome - h, 0.1f);
    // Brackets that have been loaded once are reused. A failed request leaves this null, so the
    // next visit asks again.
    if (m_bracketRows) {
        m_tableContainer->setPositionY(0);
        showList(m_bracketRows, h - 100);
        return;
    }
    // onPvpRewardReply undoes both the block and the circle, whether or not the request succeeded.
    Services::overlays().blockTouches();
    showLoadingCircle(true);
    CCArray* heads = CCArray::create();
    // Heads are matched to bracket rows by position, so this sort order has to agree with the
    // order of the server's brackets.
    CGameSceneDataManager::getInstance()->queryRows("SELECT headId FROM Headicon where type=5 order by info", heads);
    heads->retain();
    CC_SAFE_RELEASE(m_rewardHeads);
    m_rewardHeads = heads;
    // Must come before createRewardTable, which reads it.
    m_tableViewSize = CCSize(kDungeonPanelWidth - 1, h - 100);
    createRewardTable();
    CGameSceneHttpManager::getInstance()->requestPvpPvpReward(this, callfuncO_selector(PVPDungeonLayer::onPvpRewardReply));
}

void PVPDungeonLayer::onPvpRewardReply(CCObject* replyObject) {
    if (CCDictionary* reply = succeeded(replyObject)) {
        CCDictionary* d = data(reply);
        CCArray* brackets = array(d, "pvpRewardInfo");
        // A reply without the array counts as an empty list, so it is not requested again.
        if (!brackets) brackets = CCArray::create();
        brackets->retain();
        CC_SAFE_RELEASE(m_bracketRows);
        m_bracketRows = brackets;
        // Despite its key, the value is used as a row number counted from 1, where 0 stands for
        // the last row; see isOwnRow.
        m_ownRow = integer(d, "MyScore");
        // Has to be set before showList, because the rows built by the reload turn it into rank
        // ranges.
        m_playerTotal = integer(d, "pvpTotal");
        // The player may have gone back to the first tab and returned before a repeated request,
        // which leaves the container parked off screen.
        if (m_tableContainer) m_tableContainer->setPositionY(0);
        showList(m_bracketRows, m_winSize.height - 100);
    }
    showLoadingCircle(false);
    Services::overlays().unblockTouches();
}

// --- Table ---

CCSize PVPDungeonLayer::tableCellSizeForIndex(CCTableView*, unsigned int) {
    // The height depends on the arena alone. Both arguments are ignored, which is why other
    // methods here may pass index 0 or a null table.
    return CCSize(484, m_ranked ? 150 : 220);
}

CCSize PVPDungeonLayer::cellSizeForTable(CCTableView* table) { return tableCellSizeForIndex(table, 0); }

unsigned int PVPDungeonLayer::numberOfCellsInTableView(CCTableView*) { return m_shownList ? m_shownList->count() : 0; }

CCTableViewCell* PVPDungeonLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    // A recycled cell still holds the row it showed before; buildRewardCell clears it.
    CCTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    buildRewardCell(cell, idx);
    return cell;
}

void PVPDungeonLayer::buildRewardCell(CCTableViewCell* cell, unsigned index) {
    cell->removeAllChildrenWithCleanup(true);
    // The children are already gone at this point, so an index beyond the list leaves an empty
    // cell and not a stale row.
    if (!m_shownList || index >= m_shownList->count()) return;
    CCNode* row = CCNode::create();
    // The content sits in a child node of its own, so that cellAppear and cellDisappear can move
    // it without disturbing the cell position, which belongs to the table.
    cell->addChild(row, 0, kRowTag);
    CCObject* entry = m_shownList->objectAtIndex(index);
    // The choice is made by comparing pointers, so m_shownList has to be the very array held in
    // m_tierRows.
    if (m_shownList == m_tierRows)
        buildTierRow(row, columnsOf(entry), index);
    else
        buildBracketRow(row, dynamic_cast<CCDictionary*>(entry), index);
}

void PVPDungeonLayer::addReward(CCNode* row, CCObject* reward, int count, const CCPoint& pictureAt,
                                const CCPoint& cardAt, float cardScale, bool cardTopLeft) {
    // A reward arrives either as a picture path or as an item that can fill a card. Other objects,
    // and null, add nothing to the row.
    if (auto* picture = dynamic_cast<CCString*>(reward)) {
        CCSprite* sprite = addSprite(row, picture->getCString(), pictureAt, 1);
        // This flag stands for the bracket layout: the picture hangs from its top edge with the
        // amount printed below it. Tier rows pass false and get the picture alone.
        if (cardTopLeft) {
            sprite->setAnchorPoint(ccp(0.5f, 1));
            addLabel(row, std::to_string(count), "number.font", 25, ccp(pictureAt.x, 36));
        }
        return;
    }
    auto* item = dynamic_cast<HomeCardDelegate*>(reward);
    if (!item) return;
    CGameItemCard* card = CGameItemCard::create(item, false, kTouchPriority - 1, true);
    if (!card) return;
    card->setScale(cardScale);
    if (cardTopLeft) card->setAnchorPoint(ccp(0, 1));
    card->setPosition(cardAt);
    card->setTouchEnabled(true);
    card->listener = this;
    row->addChild(card, 1);
}

void PVPDungeonLayer::buildTierRow(CCNode* row, CCArray* columns, unsigned index) {
    if (!columns || columns->count() < 5) return;
    addSprite(row, "Map/LayerItemUI/TaskRewardBG.png", ccp(-5, 0))->setAnchorPoint(CCPointZero);
    const int id = itemInt(columns, kId);
    addLabel(row, TranslationDirector::getText(keyOf("pvp.Title.%d", id).c_str()), "text.font", 28,
             ccp(120, 106))
        ->setAnchorPoint(ccp(0, 0.5f));
    addLabel(row, formatLocalized("pvp.Title.des", itemInt(columns, kLevel)), "text.font", 22, ccp(120, 50))
        ->setAnchorPoint(ccp(0, 0.5f));
    // The count is tested first because rows without a server status have no sixth column.
    if (columns->count() > kStatus && itemInt(columns, kStatus) == 1) {
        CGameNormalButton* claim = CGameNormalButton::create(
            "Map/LayerItemUI/m_task_btn_bg.png", nullptr, menu_selector(PVPDungeonLayer::onClaimReward), this,
            kClaimPriority, true);
        if (claim) {
            claim->setLabel(TranslationDirector::getText("task.btn.getReward"),
                            TranslationDirector::getText("title.font"), 30, CCSizeZero, ccp(-1, -1));
            claim->setScale(0.85f);
            claim->setPosition(ccp(390, 100));
            // onClaimReward reads this back as an index into m_tierRows, so the table must be
            // rebuilt after that list changes and before the buttons can be pressed again.
            claim->setButtonIndex(int(index));
            row->addChild(claim, 3);
        }
    }
    CCObject* reward = TaskDataManager::createRewardIcon(nullptr, itemInt(columns, kRewardType),
                                                         itemInt(columns, kRewardCount), itemInt(columns, kRewardId));
    addReward(row, reward, itemInt(columns, kRewardCount), ccp(60, 78), ccp(58, 70), 0.55f, false);
}

bool PVPDungeonLayer::isOwnRow(CCDictionary* bracket, unsigned index) const {
    if (m_ranked) return rankedRowHolds(integer(bracket, "begin"), integer(bracket, "end"), m_rankedPosition);
    const unsigned rows = m_shownList ? m_shownList->count() : 0;
    // With 12 rows, an own row of 0 marks index 11 and an own row of 4 marks index 3.
    return m_ownRow == 0 ? index + 1 == rows : int(index) + 1 == m_ownRow;
}

void PVPDungeonLayer::buildBracketRow(CCNode* row, CCDictionary* bracket, unsigned index) {
    if (!bracket) return;
    const CCSize size = tableCellSizeForIndex(nullptr, index);
    addSprite(row, m_ranked ? "Map/LayerItemUI/TaskRewardBG.png" : "Map/LayerItemUI/TaskRewardBG2.png", ccp(-5, 0))
        ->setAnchorPoint(CCPointZero);
    const int begin = integer(bracket, "begin"), end = integer(bracket, "end");
    const bool last = m_shownList && index + 1 == m_shownList->count();
    if (m_ranked) {
        addLabel(row, TranslationDirector::getText("Rank.title.0"), "text.font", 26, ccp(110, 105))
            ->setAnchorPoint(ccp(0, 0.5f));
        CCLabelTTF* range = addLabel(row, rankedRangeText(begin, end), "text.font", 28, ccp(177, 105));
        range->setAnchorPoint(ccp(0, 0.5f));
        range->setColor(kRangeColour);
        range->setTag(kRangeLabelTag);
        // The text key comes from the row's position, so the server's order has to match the
        // numbering of the translations.
        CCLabelTTF* desc = CCLabelTTF::create(
            TranslationDirector::getText(keyOf("pvp.Reward.des.%d", int(index) + 1).c_str()),
            TranslationDirector::getText("text.font"), 28, CCSize(297, 0), kCCTextAlignmentLeft);
        desc->setAnchorPoint(ccp(0, 1));
        desc->setPosition(ccp(110, 65));
        row->addChild(desc, 2);
        int stars = 0, colour = 0;
        bracketStars(integer(bracket, "id"), stars, colour);
        for (int s = 0; s < 3; ++s) {
            // Three stars are drawn each time: with 2 stars and colour 4, two use the colour 4
            // picture and the third is blank.
            const std::string image =
                s < stars ? keyOf("HeroUI/gradestar_icon_small_%d.png", colour) : "HeroUI/gradestar_icon_small_blank.png";
            addSprite(row, image.c_str(), ccp(370 + 30 * s, 108), 1);
        }
    } else {
        CCLabelTTF* title1 = addLabel(
            row, TranslationDirector::getText(keyOf("OnlinePvp.Reward.des.%d", int(index) + 1).c_str()),
            "text.font", 24, ccp(34, 168));
        title1->setAnchorPoint(ccp(0, 0.5f));
        CCLabelTTF* t1 = addLabel(row, TranslationDirector::getText("OnlinePvp.Reward.title.1"), "text.font",
                                  20, ccp(64, 120));
        CCLabelTTF* t2 = addLabel(row, TranslationDirector::getText("OnlinePvp.Reward.title.2"), "text.font",
                                  20, ccp(64, 90));
        // Rows beyond the list of heads get null here and fall through to a text instead of a
        // portrait.
        CCString* head = m_rewardHeads && index < m_rewardHeads->count()
                             ? dynamic_cast<CCString*>(m_rewardHeads->objectAtIndex(index))
                             : nullptr;
        if (head) {
            addSprite(row, "PublicUI/UserHeadBG.png", ccp(390, 78), 1)->setScale(0.8f);
            // The id is padded to three digits: 7 gives "a_hero_pic_007_small.png".
            addSprite(row, keyOf("HeroUI/a_hero_pic_%03d_small.png", ServerReply::toInt(head)).c_str(),
                      ccp(390, 78), 2)
                ->setScale(0.8f);
        } else if (last) {
            t1->setVisible(false);
            t2->setVisible(false);
            addLabel(row, TranslationDirector::getText("OnlinePvp.Reward.title.4"), "text.font", 22,
                     ccp(110, 80));
        } else {
            addLabel(row, TranslationDirector::getText("OnlinePvp.Reward.title.3"), "text.font", 22,
                     ccp(350, 80));
        }
        CCLabelTTF* prefix = addLabel(row, TranslationDirector::getText("OnlinePvp.Reward.des.14"),
                                      "text.font", 22, ccp(34, 30));
        prefix->setAnchorPoint(ccp(0, 0.5f));
        // The last row covers players without a score, so its bounds are not printed.
        const std::string range = last ? TranslationDirector::getText("Rank.score.zero")
                                       : normalRangeText(begin, end, m_playerTotal);
        // The label starts after the measured width of the prefix, because translations differ in
        // length: a width of 80 puts it at 34 + 80 + 6 = 120.
        CCLabelTTF* rangeLabel = addLabel(row, range, "number.font", 24,
                                          ccp(34 + prefix->getContentSize().width + 6, 30));
        rangeLabel->setAnchorPoint(ccp(0, 0.5f));
        rangeLabel->setTag(kRangeLabelTag);
    }
    if (integer(bracket, "rewardCount") > 0) {
        CCDictionary* reward = CCDictionary::create();
        // The server's field names are mapped to the keys type, id and num that the reward object
        // is built from.
        reward->setObject(CCString::create(text(bracket, "rewardType")), "type");
        reward->setObject(CCString::create(text(bracket, "rewardId")), "id");
        reward->setObject(CCString::create(text(bracket, "rewardCount")), "num");
        CCObject* object = TaskDataManager::createRewardObject(reward, 1);
        if (m_ranked)
            addReward(row, object, integer(bracket, "rewardCount"), ccp(50, 116), ccp(55, 192), 0.6f, true);
        else
            addReward(row, object, integer(bracket, "rewardCount"), ccp(158, 120), ccp(162, 200), 0.6f, true);
    }
    if (isOwnRow(bracket, index)) {
        CCSprite* mark = addSprite(row, "Map/LayerItemUI/LevelItemRA.png", ccp(size.width / 2, size.height / 2), 0);
        mark->setTag(kOwnRowTag);
        if (!m_ranked) {
            // Normal arena rows are 220 high against 150 in the ranked arena, so the mark is
            // stretched to suit.
            mark->setScaleY(1.6f);
            mark->setPositionY(size.height / 2 - 2);
        }
    }
}

void PVPDungeonLayer::cellAppear(NewTableView* table, CCTableViewCell* cell, int, float) {
    CCNode* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    if (!row) return;
    // An animation left over from an earlier appearance would otherwise compete with this one.
    row->stopAllActions();
    // The row starts one table width to the right and slightly enlarged, slides in within 0.2
    // seconds and then settles to scale 1 in another 0.1.
    row->setPosition(ccp(table->getViewSize().width, 0));
    row->setScale(1.05f);
    row->runAction(CCSequence::create(CCMoveTo::create(0.2f, CCPointZero), CCScaleTo::create(0.1f, 1), nullptr));
}

void PVPDungeonLayer::cellDisappear(NewTableView* table, CCTableViewCell* cell, int, float) {
    CCNode* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    if (!row) return;
    row->stopAllActions();
    // The row is left two view heights further down. It need not be moved back, because
    // buildRewardCell makes a new node at the origin.
    row->runAction(CCMoveBy::create(0.3f, ccp(0, -2 * table->getViewSize().height)));
}

void PVPDungeonLayer::onCardTapped(CCNode* node) {
    auto* card = dynamic_cast<CGameItemCard*>(node);
    if (!card || !card->getItem()) return;
    const CCPoint at = card->convertToWorldSpace(CCPointZero);
    ItemCardInfoLayer* detail = ItemCardInfoLayer::create(card->getItem(), at, -114);
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    // Adding it to the scene and not to the table keeps the detail clear of the table's scrolling;
    // the huge z order puts it above the scene's other layers and still fits a 32-bit int.
    if (detail && running) running->addChild(detail, 1111111111);
}

// --- Claiming a tier reward ---

void PVPDungeonLayer::onClaimReward(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button || !m_tierRows) return;
    const int index = button->getButtonIndex();
    // The button's index is checked against the list as it is now, which may have been replaced
    // since the cell was built.
    CCArray* row = index >= 0 && unsigned(index) < m_tierRows->count() ? columnsOf(m_tierRows->objectAtIndex(index))
                                                                        : nullptr;
    if (!row) return;
    // The start of the flight is taken now, since the button may no longer exist when the reply
    // comes.
    m_flyPoint = button->getParent() ? button->getParent()->convertToWorldSpace(ccp(0, 96)) : CCPointZero;
    // Only one claim can be remembered at a time; the loading overlay stays up until its reply.
    m_claimedRow = index;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestRankReward(this, callfuncO_selector(PVPDungeonLayer::onClaimRewardReply),
                                                            itemInt(row, kId));
}

void PVPDungeonLayer::onClaimRewardReply(CCObject* replyObject) {
    Services::overlays().hideLoading();
    CCDictionary* reply = succeeded(replyObject);
    const int index = m_claimedRow;
    // Cleared before anything else is decided, so that a stray second reply cannot remove another
    // row.
    m_claimedRow = -1;
    if (!reply || !m_tierRows || index < 0 || unsigned(index) >= m_tierRows->count()) return;
    CCArray* row = columnsOf(m_tierRows->objectAtIndex(index));
    // The list may hold the last reference, and the columns are still read after the removal.
    row->retain();
    m_tierRows->removeObjectAtIndex(index);
    // Until onRewardFlown reloads the table, the buttons on screen carry indices from before the
    // removal, so they must not be pressed.
    Services::overlays().blockTouches();
    CCDictionary* d = data(reply);
    CCDictionary* info = dictionary(d, "RewardInfo");
    StatusBarService& bar = Services::statusBar();
    bool flying = false;
    if (info) {
        // What the server says it granted takes precedence over the columns of the local row.
        flying =
            bar.flyReward(m_flyPoint, integer(info, "ItemType"), integer(info, "ID"), integer(info, "ItemID"),
                          1, this, callfunc_selector(PVPDungeonLayer::onRewardFlown));
    } else if (itemInt(row, kRewardCount) > 0) {
        flying = bar.flyReward(m_flyPoint, itemInt(row, kRewardType), -1, itemInt(row, kRewardId),
                               itemInt(row, kRewardCount), this,
                               callfunc_selector(PVPDungeonLayer::onRewardFlown));
    } else {
        row->release();
        // With nothing to fly, the closing step is called directly so that the table is reloaded
        // and the touch block lifted.
        onRewardFlown();
        return;
    }
    row->release();
    // Without a status bar the reward has landed already.
    if (!flying) return;
    // The flight calls back even when the map has removed the panel meanwhile.
    retain();
    // Set only after flyReward has returned. A callback that runs inside that call finds the flag
    // false and so does not release a reference that was not taken.
    m_rewardFlying = true;
}

void PVPDungeonLayer::onRewardFlown() {
    if (m_table) m_table->reloadData();
    Services::overlays().unblockTouches();
    if (m_rewardFlying) {
        m_rewardFlying = false;
        // This may destroy the panel, so it comes last and the flag is cleared beforehand.
        release();
    }
}
