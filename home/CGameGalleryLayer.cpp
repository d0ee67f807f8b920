/*
 * Turns the static data of one group into a tabbed, scrolling table of cards. A tab's query yields
 * identifiers, buildList makes an item from each usable one, and the table's callbacks read the
 * resulting list through m_current. That pointer must therefore be set before each reloadData.
 * Lists stay in their slots until the layer is destroyed, so returning to a tab runs no query. A
 * cell shows three consecutive items of the list, tells taps from scrolling itself and puts the
 * detail popup on the gallery.
 */
#include "home/CGameGalleryLayer.h"

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CardLabels.h"
#include "home/EquipCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeRosters.h"
#include "home/ItemCardInfoLayer.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr int kHeroes = 1;
constexpr int kMaterialsAndGems = 2;
constexpr int kEquipment = 3;
constexpr int kCardSpacing = 225;
// The square of 20 points, which spares a root. A move of 12 by 16 gives 144 + 256 = 400 and no
// longer counts as a tap.
constexpr float kTapDistanceSquared = 400;
const CCSize kCardSize(150, 250);
const ccColor3B kTabColour = {180, 83, 13};
const ccColor3B kWhite = {255, 255, 255};

// The order within a group is the order of its buttons from left to right. The index is also the
// slot in m_ids and m_lists, so it must lie in 1 to kMaxTab, and it is unique only within its
// group: 1 is a hero rarity, the materials or an equipment part. For heroes it equals the rarity;
// for equipment parts it is 7 minus the part.
const GalleryTab kTabs[] = {
    {kHeroes, 5, 1, "select id from HeroStaticData where rarity='5' and visible = 1", 26},
    {kHeroes, 4, 2, "select id from HeroStaticData where rarity='4'  and visible = 1", 23},
    {kHeroes, 3, 3, "select id from HeroStaticData where rarity='3' and visible = 1", 19},
    {kHeroes, 2, 4, "select id from HeroStaticData where rarity='2' and visible = 1", 16},
    {kHeroes, 1, 5, "select id from HeroStaticData where rarity='1'  and visible = 1", 14},
    {kMaterialsAndGems, 1, 6, "SELECT material_id FROM Material  WHERE visible = 1", 0},
    {kMaterialsAndGems, 2, 7, "select gem_id from GemsData where visible = 1", 0},
    {kEquipment, 7, 10, "SELECT id FROM WeaponData WHERE visible = 1", 0},
    {kEquipment, 6, 11, "SELECT id FROM EquipTypeData WHERE part  = '1'  and visible = 1", 0},
    {kEquipment, 5, 12, "SELECT id FROM EquipTypeData WHERE part  = '2' and visible = 1", 0},
    {kEquipment, 4, 13, "SELECT id FROM EquipTypeData WHERE part  = '3'  and visible = 1", 0},
    {kEquipment, 3, 14, "SELECT id FROM EquipTypeData WHERE part  = '4'  and visible = 1", 0},
    {kEquipment, 2, 15, "SELECT id FROM EquipTypeData WHERE part  = '5'  and visible = 1", 0},
    {kEquipment, 1, 16, "SELECT id FROM EquipTypeData WHERE part  = '6'  and visible = 1", 0},
};

const GalleryTab* findTab(int group, int index) {
    for (const GalleryTab& tab : kTabs)
        if (tab.group == group && tab.index == index) return &tab;
    return nullptr;
}

// The preview object of one identifier of a tab, autoreleased; null for an unusable one.
HomeCardDelegate* makeItem(const GalleryTab& tab, int id) {
    HomeCardDelegate* item = nullptr;
    switch (tab.group) {
        case kHeroes:
            item = new HomeCard(1, id, 100, tab.skillLevel, 0, 0);
            break;
        case kMaterialsAndGems:
            return HomeData::createItem(1, tab.index == 1 ? 4 : 2, id, 1, 1, 1, false);
        default:
            // Tab 7 reads its identifiers from WeaponData and the other tabs from EquipTypeData,
            // so the tab decides which class can interpret the number.
            if (tab.index == 7)
                item = new WeaponCard(-1, id, 0);
            else
                item = new EquipCard(id);
            break;
    }
    item->autorelease();
    return item;
}

}  // namespace

std::vector<GalleryTab> CGameGalleryLayer::tabsOf(int group) {
    std::vector<GalleryTab> tabs;
    for (const GalleryTab& tab : kTabs)
        if (tab.group == group) tabs.push_back(tab);
    return tabs;
}

// Heroes open on rarity 4, the second button; the other groups open on their leftmost one. The
// result must be an index the group has in kTabs, or init would find no button to select and an
// empty list.
int CGameGalleryLayer::firstTabOf(int group) {
    switch (group) {
        case kHeroes: return 4;
        case kMaterialsAndGems: return 1;
        default: return 7;
    }
}

float CGameGalleryLayer::tabScale(int group, float screenWidth) {
    if (group != kEquipment || screenWidth > 1205.5f) return 1;
    // The width missing below 1205.5 is shared among the seven equipment tabs, each giving up its
    // part of 147. At 1058.5 wide, 147 is missing, each tab loses 21, and the scale is 126 / 147,
    // about 0.86.
    return ((1205.5f - screenWidth) / -7 + 147) / 147;
}

CGameGalleryLayer* CGameGalleryLayer::create(int touchPriority, int group) {
    auto* layer = new CGameGalleryLayer();
    if (!layer->init(touchPriority, group)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameGalleryLayer::~CGameGalleryLayer() {
    for (int i = 0; i <= kMaxTab; ++i) {
        CC_SAFE_RELEASE(m_ids[i]);
        CC_SAFE_RELEASE(m_lists[i]);
    }
    CC_SAFE_RELEASE(m_buttons);
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

bool CGameGalleryLayer::init(int touchPriority, int group) {
    if (!CCLayer::init() || group < kHeroes || group > kEquipment) return false;
    m_group = group;
    m_touchPriority = touchPriority;
    m_screen = CCDirector::sharedDirector()->getVisibleSize();
    m_buttons = CCArray::create();
    m_buttons->retain();
    const int first = firstTabOf(group);
    // The tabs and the cards keep to the chooser's background: on a frame wider than its picture
    // they lie on the picture, as they lie on the design's screen, rather than run to the frame's
    // edges.
    const float panel = panelWidth("AuctionUI/t_main_bg2.jpg");
    const float panelLeft = (m_screen.width - panel) / 2;
    const float scale = tabScale(group, panel);
    const std::vector<GalleryTab> tabs = tabsOf(group);
    for (size_t i = 0; i < tabs.size(); ++i) {
        // The tabs need a lower number than the layer, which swallows the touches that reach it;
        // at the same priority or a higher number they could miss their taps.
        CGameNormalButton* button = CGameNormalButton::create("PublicUI/gallery.png", nullptr,
                                                              menu_selector(CGameGalleryLayer::onTab), this,
                                                              touchPriority - 1, true);
        if (!button) continue;
        button->setButtonIndex(tabs[i].index);
        const CCString* title = CCString::createWithFormat("Gallery.button.title.%d", tabs[i].title);
        button->setLabel(TranslationDirector::getText(title->getCString()),
                         TranslationDirector::getText("title.font"), 32, CCSizeZero, ccp(-1, -1));
        button->setScale(scale);
        // The step between tabs is scaled like the buttons, so they stay edge to edge when shrunk.
        // It counts from i, so a button that could not be created leaves a gap and the others keep
        // their places.
        button->setPosition(
            ccp(panelLeft + scale * (button->getContentSize().width * float(i)) + 210, m_screen.height - 50));
        styleTab(button, tabs[i].index == first);
        if (tabs[i].index == first) m_selected = button;
        addChild(button, 2);
        m_buttons->addObject(button);
    }
    m_marker = CCSprite::create("AuctionUI/au_trangle_icon.png");
    if (m_marker && m_selected) {
        m_marker->setPosition(ccp(m_selected->getPositionX(), m_selected->getPositionY() - 30));
        addChild(m_marker, 3);
    }
    // The first list has to exist before the table is made and loaded, since the table asks this
    // layer for its cell count and cells.
    buildList(first);
    m_current = m_lists[first];

    m_table = NewTableView::create(this, CCSize(panel, m_screen.height - 80), nullptr);
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    m_table->setPosition(ccp(panelLeft, 0));
    m_table->setVerticalFillOrder(kCCTableViewFillBottomUp);
    m_table->setTouchPriority(touchPriority - 1);
    m_table->setDelegate(this);
    m_table->m_scrollBarDelegate = this;
    addChild(m_table, 1);
    m_table->reloadData();
    return true;
}

void CGameGalleryLayer::styleTab(CGameNormalButton* tab, bool selected) {
    tab->setNormalImage(selected ? "PublicUI/gallery_normal.png" : "PublicUI/gallery.png", 1);
    tab->setLabelColor(selected ? kWhite : kTabColour, 255);
}

void CGameGalleryLayer::buildList(int index) {
    // A filled slot means the tab was built before; building it again would overwrite arrays this
    // layer still owns.
    if (index < 1 || index > kMaxTab || m_lists[index]) return;
    const GalleryTab* tab = findTab(m_group, index);
    m_ids[index] = new CCArray();
    m_ids[index]->init();
    m_lists[index] = new CCArray();
    m_lists[index]->init();
    // An index in range without a tab, such as 5 in group 2, keeps an empty list, so the table has
    // no cells.
    if (!tab) return;
    CGameSceneDataManager::getInstance()->queryRows(tab->query, m_ids[index]);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_ids[index], o) {
        auto* id = dynamic_cast<CCString*>(o);
        // Text that is not a number reads as 0 and is skipped too, so a list can be shorter than
        // its array of identifiers.
        if (!id || id->intValue() <= 0) continue;
        if (HomeCardDelegate* item = makeItem(*tab, id->intValue())) m_lists[index]->addObject(item);
    }
}

int CGameGalleryLayer::getSelectedTab() const {
    return m_selected ? m_selected->getButtonIndex() : 0;
}

CCArray* CGameGalleryLayer::listOf(int index) const {
    return index >= 1 && index <= kMaxTab ? m_lists[index] : nullptr;
}

void CGameGalleryLayer::onTab(CCObject* sender) {
    auto* tab = dynamic_cast<CGameNormalButton*>(sender);
    if (!tab || tab == m_selected) return;
    const int index = tab->getButtonIndex();
    buildList(index);
    m_current = listOf(index);
    m_table->reloadData();
    if (m_selected) styleTab(m_selected, false);
    styleTab(tab, true);
    m_selected = tab;
    if (m_marker) m_marker->setPositionX(tab->getPositionX());
}

void CGameGalleryLayer::onEnter() {
    CCLayer::onEnter();
    // Swallowing, together with a ccTouchBegan that accepts everything, keeps the chooser's
    // buttons underneath from reacting. Handlers with a lower number, such as the tabs, are still
    // asked first.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void CGameGalleryLayer::onExit() {
    // The dispatcher retains its delegates, so without this call the layer would go on receiving
    // touches and never be destroyed.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

unsigned int CGameGalleryLayer::numberOfCellsInTableView(CCTableView*) {
    const unsigned count = m_current ? m_current->count() : 0;
    // Rounds up so that a partly filled last column still gets a cell: 6 items give 2 cells, 7
    // give 3, and none gives 0.
    return (count + CGameGalleryCell::kCardsPerColumn - 1) / CGameGalleryCell::kCardsPerColumn;
}

CCSize CGameGalleryLayer::cellSizeForTable(CCTableView*) {
    // Must agree with the content size set in setData, from which a cell takes its touch area.
    return CCSize(210, m_screen.height - 120);
}

CCTableViewCell* CGameGalleryLayer::tableCellAtIndex(CCTableView* table, unsigned int index) {
    auto* cell = dynamic_cast<CGameGalleryCell*>(table->dequeueCell());
    if (!cell) cell = CGameGalleryCell::create(m_touchPriority - 1);
    cell->setData(m_current, int(index), m_group);
    return cell;
}

// --- A column of cards ---

CGameGalleryCell* CGameGalleryCell::create(int touchPriority) {
    auto* cell = new CGameGalleryCell();
    if (!cell->init(touchPriority)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CGameGalleryCell::~CGameGalleryCell() {
    // The popup is a child of the gallery and can outlive this cell, so its callback is cleared to
    // keep it from calling a destroyed object.
    if (m_popup) m_popup->setCloseCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_cards);
}

bool CGameGalleryCell::init(int touchPriority) {
    if (!CCTableViewCell::init()) return false;
    m_touchPriority = touchPriority;
    m_screen = CCDirector::sharedDirector()->getVisibleSize();
    m_cards = new CCArray();
    m_cards->init();
    return true;
}

void CGameGalleryCell::setData(CCArray* items, int row, int group) {
    // Cells are reused for other columns, so the old cards leave both the node and m_cards; a card
    // left in m_cards could still answer a tap.
    removeAllChildrenWithCleanup(true);
    m_cards->removeAllObjects();
    for (int j = 0; j < kCardsPerColumn; ++j) {
        // With 7 items, row 2 asks for entries 6, 7 and 8; only 6 exists, and the other two places
        // stay empty.
        const unsigned k = unsigned(kCardsPerColumn * row + j);
        auto* item = items && k < items->count() ? dynamic_cast<HomeCardDelegate*>(items->objectAtIndex(k)) : nullptr;
        if (!item) continue;
        HeroTableViewCell* card = HeroTableViewCell::create(item, 0, kCardSize, true, true);
        card->setAnchorPoint(CCPointZero);
        // The first card is the top one: the three stand at y 444, 219 and -6.
        card->setPosition(ccp(28, 444 - kCardSpacing * j));
        // The cell handles taps for its cards, in ccTouchEnded.
        card->setTouchEnabled(false);
        addChild(card);
        m_cards->addObject(card);
        // The group is tested first because a material or weapon may have the same number as an
        // owned hero.
        if (group == kHeroes && HomeRosters::getInstance()->ownsHero(item->getStaticId())) {
            if (CCSprite* mark = CCSprite::create("SocialUI/s_sorps_friendlist_Icon.png")) {
                mark->setPosition(ccp(120, 30));
                mark->setScale(0.8f);
                card->addChild(mark, 5, kOwnedMarkTag);
            }
        }
    }
    setContentSize(CCSize(210, m_screen.height - 120));
    m_hitRect = CCRect(0, 0, getContentSize().width * getScaleX(), getContentSize().height * getScaleY());
}

void CGameGalleryCell::onEnter() {
    CCTableViewCell::onEnter();
    // Not swallowing lets the table receive the same touch, so a drag that begins on a card can
    // still scroll.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

void CGameGalleryCell::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCTableViewCell::onExit();
}

bool CGameGalleryCell::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!m_hitRect.containsPoint(convertTouchToNodeSpace(touch))) return false;
    // Kept in screen coordinates: while the table scrolls, the cell moves along with the finger,
    // and a distance measured inside the cell would come out too small.
    m_touchStart = touch->getLocation();
    return true;
}

void CGameGalleryCell::ccTouchEnded(CCTouch* touch, CCEvent*) {
    const CCPoint end = touch->getLocation();
    const float dx = end.x - m_touchStart.x, dy = end.y - m_touchStart.y;
    // A finger that travelled 20 points scrolled the gallery.
    if (dx * dx + dy * dy >= kTapDistanceSquared) return;
    openCardAt(end);
}

bool CGameGalleryCell::openCardAt(const CCPoint& world) {
    // While its popup is open the cell opens no other; onPopupClosed lifts this.
    if (m_popup) return false;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_cards, o) {
        auto* card = static_cast<HeroTableViewCell*>(o);
        const CCPoint local = card->convertToNodeSpace(world);
        const CCSize size = card->getContentSize();
        if (!CCRect(0, 0, size.width, size.height).containsPoint(local)) continue;
        // The gallery: the table's parent's parent (the cell sits in the table's container).
        CCNode* container = getParent();
        CCNode* table = container ? container->getParent() : nullptr;
        CCNode* gallery = table ? table->getParent() : nullptr;
        if (!gallery) return false;
        const CCPoint centre = card->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
        m_popup = ItemCardInfoLayer::create(card->getItem(), centre, m_touchPriority - 1);
        if (!m_popup) return false;
        m_popup->setCloseCallback(this, callfunc_selector(CGameGalleryCell::onPopupClosed));
        // The popup goes on the gallery, not on the cell, where it would scroll with the column
        // and be removed by the next setData. At order 3 it is drawn over the table at 1 and the
        // tabs at 2.
        gallery->addChild(m_popup, 3);
        return true;
    }
    return false;
}

// Only forgets the pointer, which the cell never retained, so that the next tap can open a popup
// again.
void CGameGalleryCell::onPopupClosed() {
    m_popup = nullptr;
}
