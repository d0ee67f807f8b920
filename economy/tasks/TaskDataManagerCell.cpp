// The standard task row of every task list: name, description, progress, reward and, once the
// task is finished, the claim button. Tags let the lists find the parts.
#include <algorithm>

#include "economy/tasks/TaskDataManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/model/HomeCardDelegate.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {

// The localised text of a key made from a format and the task id.
const char* keyed(const char* format, int id) {
    // The key is autoreleased: a key without a text comes back as the very pointer.
    return TranslationDirector::getText(CCString::create(checkedFormat(format, "", {id}))->getCString());
}

// The title decides: an event gift without one takes its name and description from the text table,
// as other tasks do.
bool hasOwnTexts(TaskInfo* task) {
    return task->type == taskinfo::kEventGiftType && task->title;
}

}  // namespace

void TaskDataManager::buildTaskCell(CCNode* cell, TaskInfo* task, CCObject* target, SEL_MenuHandler selector,
                                    MoveDelegate* tapDelegate, int touchPriority) {
    if (!cell || !task) return;
    // A reused cell still carries its former row; clearing it first keeps two rows from
    // overlapping and leaves one child per tag.
    cell->removeAllChildrenWithCleanup(true);
    cell->setUserObject(task);

    CCSprite* background = CCSprite::create("Map/LayerItemUI/TaskRewardBG.png");
    // Without the picture the row is still built, but the cell keeps whatever content size it had
    // before.
    if (background) {
        background->setAnchorPoint(CCPointZero);
        background->setPosition(ccp(-8, 10));
        cell->addChild(background);
        cell->setContentSize(background->getContentSize());
    }

    const char* nameText = hasOwnTexts(task) ? task->title->getCString() : keyed("task.name%d", task->id);
    CCLabelTTF* name = CCLabelTTF::create(nameText, TranslationDirector::getText("title.font"), 28);
    name->setColor(ccc3(255, 255, 0));
    name->setAnchorPoint(ccp(0, 0.5f));
    name->setPosition(ccp(100, 115));
    const float width = name->getContentSize().width;
    // A long name is shrunk to fit 236 points: a width of 472 gives a scale of 0.5. The anchor on
    // the left edge keeps its start at x 100.
    if (width > 236) name->setScale(236 / width);
    cell->addChild(name, 0, kNameTag);

    const char* descriptionText = hasOwnTexts(task) && task->description ? task->description->getCString()
                                                                          : keyed("task.desc%d", task->id);
    // The text wraps in a fixed box of 335 by 50. The anchor is its top left corner, so the box
    // hangs down from y 85 whatever the text's length.
    CCLabelTTF* description = CCLabelTTF::create(descriptionText, TranslationDirector::getText("title.font"),
                                                 22, CCSizeMake(335, 50), kCCTextAlignmentLeft);
    description->setAnchorPoint(ccp(0, 1));
    description->setPosition(ccp(100, 85));
    cell->addChild(description, 0, kDescriptionTag);

    // Done-or-not kinds count one step.
    const int goal = task->kind == 3 || task->kind == 7 ? 1 : task->total;
    // Progress beyond the goal is capped: step 7 of 5 shows as 5/5. A goal of 0 shows 0/0 in
    // green, in line with isFinished.
    const int shown = std::min(task->step, goal);
    CCLabelTTF* progress = CCLabelTTF::create(CCString::createWithFormat("%d/%d", shown, goal)->getCString(),
                                              TranslationDirector::getText("number.font"), 30,
                                              CCSizeMake(250, 0), kCCTextAlignmentRight);
    progress->setColor(shown < goal ? ccc3(255, 0, 0) : ccc3(0, 255, 0));
    progress->setPosition(ccp(319, 39));
    cell->addChild(progress, 0, kProgressTag);

    // The zeros are ignored because a task is given. The result is either an icon path or an item,
    // told apart by the casts below; null leaves the row without a reward picture.
    CCObject* reward = createRewardIcon(task, 0, 0, 0);
    if (CCString* icon = dynamic_cast<CCString*>(reward)) {
        if (CCSprite* sprite = CCSprite::create(icon->getCString())) {
            sprite->setPosition(ccp(50, 96));
            cell->addChild(sprite, 0, kRewardTag);
            // Several rewards share one gift icon, for which a single amount would mean nothing,
            // so the count appears only for a lone reward.
            if (task->rewards->count() == 1) {
                TaskReward* only = static_cast<TaskReward*>(task->rewards->objectAtIndex(0));
                CCLabelTTF* count =
                    CCLabelTTF::create(CCString::createWithFormat("%d", only->num)->getCString(),
                                       TranslationDirector::getText("number.font"), 30);
                // The label is a child of the icon, so this is in the icon's own coordinates:
                // centred across it and 20 points below its bottom edge.
                count->setPosition(ccp(sprite->getContentSize().width / 2, -20));
                sprite->addChild(count);
            }
        }
    } else if (HomeCardDelegate* item = dynamic_cast<HomeCardDelegate*>(reward)) {
        if (CGameItemCard* card = CGameItemCard::create(item, false, touchPriority, true)) {
            card->listener = tapDelegate;
            card->setTouchEnabled(true);
            card->setScale(0.7f);
            card->setPosition(ccp(45, 80));
            cell->addChild(card, 0, kRewardTag);
        }
    }

    // The button exists only in finished rows, so a lookup of kClaimTag in any other row finds
    // nothing.
    if (task->isFinished()) {
        CGameNormalButton* claim = CGameNormalButton::create("Map/LayerItemUI/m_task_btn_bg.png", nullptr, selector,
                                                             target, touchPriority, true);
        if (claim) {
            claim->setLabel(TranslationDirector::getText("task.btn.getReward"),
                            TranslationDirector::getText("title.font"), 30, CCSizeZero, ccp(-1, -1));
            claim->setPosition(ccp(395, 115));
            cell->addChild(claim, 0, kClaimTag);
        }
    }
}
