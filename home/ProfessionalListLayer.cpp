/*
 * Shows a fixed set of professions as table cells and remembers which one was tapped. The row data
 * is built once in init, and each cell is drawn from it on demand. A tap goes through
 * tableCellTouched to selectRow, which stores the profession type and reloads the table, so the
 * tick is drawn from m_selectedType rather than moved by hand. The box has to be set before the
 * first tap, since only that tap enables its confirm button.
 */
#include "home/ProfessionalListLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

const CCSize ProfessionalListLayer::kCellSize(260, 300);

namespace {

struct Row {
    const char* picture;
    const char* title;
    const char* description;
};
// In profession order: 5 gem, 6 rune, 7 potion.
const Row kRows[ProfessionalListLayer::kProfessionCount] = {
    {"Map/m_button_Produce_4_5.png", "home.title.recipe.gem", "home.des.recipe.gem"},
    {"Map/m_button_Produce_4_6.png", "home.title.recipe.rune", "home.des.recipe.rune"},
    {"Map/m_button_Produce_4_7.png", "home.title.recipe.potion", "home.des.recipe.potion"},
};
// In cocos2d-x a lower number is served earlier, so the table gets touches ahead of layers at the
// default priority.
constexpr int kTablePriority = -10000;

// Returns null when the image cannot be loaded, so a caller that adds children to the sprite must
// check the result first.
CCSprite* addSprite(CCNode* parent, const char* image, const CCPoint& at, int tag = -1) {
    CCSprite* sprite = CCSprite::create(image);
    if (sprite) {
        sprite->setPosition(at);
        parent->addChild(sprite, 0, tag);
    }
    return sprite;
}

}  // namespace

ProfessionalItem::ProfessionalItem(const char* picture, const char* titleKey, const char* descriptionKey)
    : picture(picture), title(TranslationDirector::getText(titleKey)),
      description(TranslationDirector::getText(descriptionKey)) {}

ProfessionalListLayer* ProfessionalListLayer::create() {
    auto* layer = new ProfessionalListLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ProfessionalListLayer::~ProfessionalListLayer() {
    CC_SAFE_RELEASE(m_rows);
}

bool ProfessionalListLayer::init() {
    if (!CCLayer::init()) return false;
    m_rows = CCArray::createWithCapacity(kProfessionCount);
    // The array is created autoreleased; without this retain it would be gone before later cell
    // requests.
    m_rows->retain();
    for (const Row& row : kRows) {
        auto* item = new ProfessionalItem(row.picture, row.title, row.description);
        m_rows->addObject(item);
        // The array holds its own reference, so dropping the one from new leaves it the sole
        // owner.
        item->release();
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_table = NewTableView::create(this, CCSize(780, 500), nullptr);
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    m_table->setVerticalFillOrder(kCCTableViewFillBottomUp);
    // 390 is half the table's width, which centres it; three cells of 260 fill the 780 exactly.
    m_table->setPosition(ccp(win.width / 2 - 390, win.height / 2 - 180));
    // Only taps act: the list neither scrolls nor lets a cell be dragged out.
    m_table->scrollEnabled = false;
    m_table->dragEnabled = false;
    m_table->setDelegate(this);
    addChild(m_table);
    m_table->reloadData();
    m_table->setTouchPriority(kTablePriority);
    return true;
}

CCSize ProfessionalListLayer::cellSizeForTable(CCTableView*) {
    return kCellSize;
}

unsigned int ProfessionalListLayer::numberOfCellsInTableView(CCTableView*) {
    return kProfessionCount;
}

CCTableViewCell* ProfessionalListLayer::tableCellAtIndex(CCTableView* table, unsigned int index) {
    CCTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // A dequeued cell still carries the sprites and labels of its former row, including a possible
    // tick.
    cell->removeAllChildrenWithCleanup(true);
    auto* item = index < m_rows->count() ? static_cast<ProfessionalItem*>(m_rows->objectAtIndex(index)) : nullptr;
    if (!item) return cell;
    const float x = kCellSize.width / 2;
    addSprite(cell, "Map/m_recipe_bg.png", ccp(x, 220));
    addSprite(cell, item->picture, ccp(x, 220));
    if (CCSprite* titleBack = addSprite(cell, "Map/m_recipe_title_bg.png", ccp(x, 140))) {
        CGameStrokeLabel* title =
            CGameStrokeLabel::create(item->title.c_str(), TranslationDirector::getText("title.font"), 24, 1, ccWHITE, ccBLACK);
        title->setPosition(ccp(titleBack->getContentSize().width / 2, titleBack->getContentSize().height / 2));
        titleBack->addChild(title);
    }
    CGameStrokeLabel* description = CGameStrokeLabel::createWithDimensions(
        item->description.c_str(), TranslationDirector::getText("title.font"), 20, CCSize(240, 100), kCCTextAlignmentLeft,
        kCCVerticalTextAlignmentTop, 1, ccWHITE, ccBLACK);
    description->setPosition(ccp(x, 60));
    cell->addChild(description);
    addSprite(cell, "Map/m_recipe_btn.png", ccp(x, 30));
    // Index 1 plus 5 is type 6, so the middle row is ticked when 6 is selected; the initial 0
    // matches no row.
    if (m_selectedType == int(index) + kFirstProfessionType) addSprite(cell, "Map/m_recipe_btn_ok.png", ccp(x, 30), kTickTag);
    return cell;
}

void ProfessionalListLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    if (cell) selectRow(int(cell->getIdx()));
}

void ProfessionalListLayer::selectRow(int row) {
    if (row < 0 || row >= kProfessionCount) return;
    // A type of 0 means nothing was chosen yet, so later taps skip the button, which is already
    // enabled.
    if (m_selectedType == 0 && m_box) {
        if (CGameNormalButton* confirm = m_box->getRedButton()) {
            confirm->setEnabled(true);
            confirm->setNormalImage("PublicUI/BtnTopGreenSmall.png", 1.0f);
        }
    }
    m_selectedType = row + kFirstProfessionType;
    // Must follow the assignment above, because the rebuilt cells read m_selectedType to place the
    // tick.
    m_table->reloadData();
}
