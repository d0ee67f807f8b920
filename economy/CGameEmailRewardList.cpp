/*
 * Builds one reward cell for a table and opens the details of an item reward. create makes the
 * cell with its background, setReward fills it and may run again when the table reuses the cell,
 * and a tap on an item's card arrives at onItemClicked, which hands the card's item to
 * openRewardDetail.
 */
#include "economy/CGameEmailRewardList.h"

#include "economy/tasks/TaskDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/model/HomeCardDelegate.h"
#include "home/ItemCardInfoLayer.h"
#include "ui/CGameHelpers.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// Above every other node of the running scene.
constexpr int kDetailDepth = 100000;
}  // namespace

// Anything that is not a HomeCardDelegate, null included, is ignored, so callers may pass a
// currency cell's empty user object.
void openRewardDetail(CCObject* item, const CCPoint& worldPosition, int touchPriority, CCNode* parent, int z) {
    HomeCardDelegate* held = dynamic_cast<HomeCardDelegate*>(item);
    if (!held || !parent) return;
    if (ItemCardInfoLayer* detail = ItemCardInfoLayer::create(held, worldPosition, touchPriority))
        parent->addChild(detail, z);
}

CGameEmailRewardList* CGameEmailRewardList::create(const char* backgroundImage, int touchPriority) {
    auto* cell = new CGameEmailRewardList();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    cell->m_touchPriority = touchPriority;
    cell->m_background = spriteOrEmpty(backgroundImage);
    cell->m_background->setAnchorPoint(CCPointZero);
    cell->addChild(cell->m_background);
    return cell;
}

void CGameEmailRewardList::setReward(CCDictionary* reward, int idMode) {
    // A reused cell still holds its last reward, so the drawn children and the user object go
    // first; a reward that yields neither an icon nor an item then leaves the cell empty.
    m_background->removeAllChildrenWithCleanup(true);
    setUserObject(nullptr);
    const int num = ServerReply::intOf(reward, "num");
    const float width = m_background->getContentSize().width;
    CCObject* shown = TaskDataManager::createRewardObject(reward, idMode);
    if (CCString* icon = dynamic_cast<CCString*>(shown)) {
        CCSprite* sprite = CCSprite::create(icon->getCString());
        if (!sprite) return;
        sprite->setPosition(ccp(width / 2, 100));
        m_background->addChild(sprite);
        CCLabelTTF* amount = CCLabelTTF::create(CCString::createWithFormat("%d", num)->getCString(),
                                                TranslationDirector::getText("number.font"), 30);
        amount->setPosition(ccp(sprite->getContentSize().width / 2, -20));
        sprite->addChild(amount);
    } else if (HomeCardDelegate* item = dynamic_cast<HomeCardDelegate*>(shown)) {
        CGameItemCard* card = CGameItemCard::create(item, false, m_touchPriority, true);
        if (!card) return;
        card->listener = this;
        card->setTouchEnabled(true);
        card->setScale(0.65f);
        card->setPosition(ccp(width / 2, 82));
        m_background->addChild(card);
        // setUserObject retains the item, which lets a table's touch handler find it without
        // knowing the card.
        setUserObject(item);
    }
}

void CGameEmailRewardList::onItemClicked(CCNode* card) {
    CGameItemCard* itemCard = dynamic_cast<CGameItemCard*>(card);
    if (!itemCard) return;
    // Lower numbers are served touches first: a cell at -201 opens its detail at -205.
    openRewardDetail(itemCard->getItem(), itemCard->convertToWorldSpace(CCPointZero), m_touchPriority - 4,
                     CCDirector::sharedDirector()->getRunningScene(), kDetailDepth);
}
