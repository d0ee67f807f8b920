/*
 * Lays the player's PvP cards out on three pages side by side in one container and takes the
 * current page through opening, choosing and confirming. Cards, cells, packs, check boxes and
 * identifiers are parallel arrays indexed by slot, so a removal has to hit all five. Pack
 * callbacks count up to allOpened and ticks count up to keepTarget; applyChoice then trims the
 * arrays and sendChoice posts the remaining ids. Only a successful reply moves m_currentPage on,
 * while m_viewedPage also moves when the player looks back. onPageShown tidies the decided page
 * after the scroll.
 */
#include "pvp/CGamePVPUnpackLayer.h"

#include <algorithm>
#include <string>

#include "cocos-ext.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeBaseScene.h"
#include "home/HomeCard.h"
#include "home/ItemCardInfoLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "pvp/CGamePVPUnpackList.h"
#include "pvp/PvpReply.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGamePVPUnpackChooseButton.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
constexpr int kPages = 3, kColumns = 5, kDone = 3;
const char* kPackBack = "PublicUI/b_ui_cardpack_bk.png";
const char* kPackLock = "PublicUI/b_ui_cardpack_lock.png";
const char* kPackStick = "PublicUI/b_ui_cardpack_lock_stick.png";
const char* kPackMask = "PublicUI/b_ui_cardpack_mask.png";
const char* kBoxMark = "Map/m_recipe_btn_ok.png";
const char* kBox = "Map/m_recipe_btn.png";
const char* kGreen = "PublicUI/BtnTopGreenSmall.png";
const char* kBlack = "PublicUI/BtnTopBlackSmall.png";
const char* kLightJson = "GachaUI/newUI/b_gacha_lightbox_arm.ExportJson";

// Registers the armature a pack plays as its lock falls. When the json is absent nothing is
// registered; the pack then finds no armature data and opens without the light.
void loadLightEffect() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (!files->isFileExist(files->fullPathForFilename(kLightJson))) return;
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    for (int i = 0; i < 3; ++i) {
        const std::string base = "GachaUI/newUI/b_gacha_lightbox_arm" + std::to_string(i);
        manager->addArmatureFileInfo((base + ".png").c_str(), (base + ".plist").c_str(), kLightJson);
    }
}
}  // namespace

CGamePVPUnpackLayer* CGamePVPUnpackLayer::create(int touchPriority) {
    auto* layer = new CGamePVPUnpackLayer();
    if (!layer->initWithPriority(touchPriority)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Runs for a failed create too, where the arrays may still be null, hence the null-checking
// releases. The status bar hidden by buildPages comes back here.
CGamePVPUnpackLayer::~CGamePVPUnpackLayer() {
    Services::statusBar().setVisible(true);
    CC_SAFE_RELEASE(m_cards);
    CC_SAFE_RELEASE(m_cells);
    CC_SAFE_RELEASE(m_checkBoxes);
    CC_SAFE_RELEASE(m_packs);
    CC_SAFE_RELEASE(m_identifiers);
    CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureFileInfo(kLightJson);
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void CGamePVPUnpackLayer::setCallback(SEL_CallFunc callback, CCObject* target) {
    m_callback = callback;
    m_callbackTarget = target;
}

// A missing card group gives an empty list, not a failure. m_identifiers is a copy, so cards
// dropped here stay in the player's group until the server accepts the choice; it comes
// autoreleased, unlike the arrays made with new, and needs its own retain.
bool CGamePVPUnpackLayer::initWithPriority(int touchPriority) {
    if (!CCLayer::init()) return false;
    m_touchPriority = touchPriority;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    m_cards = new CCArray();
    m_cells = new CCArray();
    m_checkBoxes = new CCArray();
    m_packs = new CCArray();
    CCArray* group = CGamePlayerInfoManager::getInstance()->getPvpGroup();
    m_identifiers = group ? CCArray::createWithArray(group) : CCArray::create();
    m_identifiers->retain();
    buildPages();
    return m_nextButton && m_backButton;
}

void CGamePVPUnpackLayer::buildPages() {
    const float w = m_winSize.width, h = m_winSize.height;
    Services::statusBar().setVisible(false);
    if (CCSprite* background = CCSprite::create("LoginUI/l_commander_bg.jpg")) {
        background->setAnchorPoint(ccp(0.5f, 0));
        background->setPosition(ccp(w / 2, 0));
        background->setScaleY(1.5f);
        addChild(background, -1);
    }
    loadLightEffect();
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    const char* used[] = {kPackBack, kPackLock, kPackStick, kPackMask, kBoxMark, kBox};
    for (const char* t : used) textures->addImage(t);
    CCSprite* back = CCSprite::create(kPackBack);
    const CCSize backSize = back ? back->getContentSize() : CCSize(150, 220);
    m_packSize = CCSize(backSize.width * 1.2f, backSize.height * 1.1f);
    // Five columns leave six equal gaps. With the fallback width of 150 a column takes 180, and a
    // window 1080 wide leaves (1080 - 900) / 6 = 30 for each gap.
    m_gap = (w - kColumns * m_packSize.width) / 6;

    m_pageContainer = CCLayer::create();
    addChild(m_pageContainer, 1);

    const unsigned n = m_identifiers->count();
    // The card count tells how far the draft has come: two rows mark a page still to be decided.
    // With 25 cards the rows are 1, 2, 2 and page 1 is current; with 20 they are 1, 1, 2 and page
    // 2 is current; above 25 page 0 is undecided as well.
    const int rows[kPages] = {n <= 25 ? 1 : 2, n <= 20 ? 1 : 2, 2};
    m_currentPage = rows[0] == 2 ? 0 : rows[1] == 2 ? 1 : 2;
    m_viewedPage = m_currentPage;
    const float spacing = (h - 50 - 2 * m_packSize.height) / 3;
    unsigned next = 0;
    for (int p = 0; p < kPages; ++p) {
        for (int c = 0; c < kColumns; ++c) {
            // Slots run down each column before moving right, so on a two-row page even offsets
            // from its first slot are the top row and odd ones the bottom row. openPackRow relies
            // on this.
            for (int r = 0; r < rows[p] && next < n; ++r) {
                const int heroId = pvpreply::itemInt(m_identifiers, next, 0);
                const unsigned slot = next++;
                auto* card = new HomeCard(1, heroId, 120, 23, 0, 0);
                m_cards->addObject(card);
                card->release();
                HeroTableViewCell* cell = HeroTableViewCell::create(card, int(slot), CCSize(150, 250), false, true);
                // Pages lie one window width apart. With a gap of 30, columns of 180 and a window
                // of 1080, the first column of page 1 is at 30 + 90 + 1080 = 1200, which is 120 on
                // screen once the container has moved by -1080.
                const float x = (c + 1) * m_gap + (c + 0.5f) * m_packSize.width + p * w;
                const float y = rows[p] == 1 ? h / 2 + 6
                                             : h - 60 - m_packSize.height * (r + 0.5f) - spacing * r + 6;
                cell->setContentSize(CCSize(150, 250));
                cell->ignoreAnchorPointForPosition(false);
                cell->setAnchorPoint(ccp(0.5f, 0.5f));
                cell->setScale(0.9f);
                cell->setPosition(ccp(x, y));
                // The touch dispatcher asks lower numbers first. The layer swallows touches at its
                // own priority, so whatever should react inside it must sit below that number.
                cell->setTouchPriority(m_touchPriority - 1);
                m_pageContainer->addChild(cell, 0);
                m_cells->addObject(cell);
                if (rows[p] == 1) {
                    // Empty nodes keep packs and check boxes in step with the cells; packAt and
                    // boxAt turn them into null through their casts.
                    m_packs->addObject(CCNode::create());
                    m_checkBoxes->addObject(CCNode::create());
                    continue;
                }
                cell->setVisible(false);
                CGamePVPUnpackList* pack =
                    CGamePVPUnpackList::create(kPackBack, kPackLock, kPackStick, kPackMask, m_touchPriority - 1);
                CCNode* packNode = pack;
                if (pack) {
                    pack->setScale(1.15f);
                    pack->setPosition(ccp(x, y - 6));
                    pack->setCell(cell);
                    pack->setOpenCallback(callfuncO_selector(CGamePVPUnpackLayer::onPackOpened), this);
                    m_pageContainer->addChild(pack, 1);
                } else {
                    // Without its art the card shows at once.
                    packNode = CCNode::create();
                    cell->setVisible(true);
                }
                m_packs->addObject(packNode);
                CGamePVPUnpackChooseButton* box = CGamePVPUnpackChooseButton::create(kBox, kBoxMark, m_touchPriority - 1);
                if (box) {
                    box->setScale(0.8f);
                    box->setPosition(ccp(x, y - 6 - 140));
                    box->setVisible(false);
                    box->setClickCallback(this, menu_selector(CGamePVPUnpackLayer::onChooseClicked));
                    m_pageContainer->addChild(box, 2);
                    m_checkBoxes->addObject(box);
                } else {
                    m_checkBoxes->addObject(CCNode::create());
                }
            }
        }
    }
    // Packs whose art was missing count as open.
    for (unsigned i = pageBegin(); i < pageEnd(); ++i)
        if (!packAt(i)) ++m_opened;

    m_description = CCLabelTTF::create(TranslationDirector::getText("PVPUnpackLayer.des.title.1"),
                                       TranslationDirector::getText("text.font"), 25);
    m_description->setPosition(ccp(w / 2, 70));
    addChild(m_description, 3);
    if (CCSprite* frame = CCSprite::create("UserUI/b_commander_frame.png")) {
        frame->setPosition(ccp(w / 2, 90));
        addChild(frame, 2);
    }
    struct Spec {
        CGameNormalButton** button;
        float x;
        const char* label;
        int index;
    } buttons[] = {{&m_nextButton, w - 180, "PVPUnpackLayer.button.title.1", kNextButton},
                   {&m_backButton, 180, "PVPUnpackLayer.button.title.3", kBackButton}};
    for (const Spec& s : buttons) {
        CGameNormalButton* button = CGameNormalButton::create(kGreen, nullptr, menu_selector(CGamePVPUnpackLayer::onButton),
                                                              this, m_touchPriority - 1, true);
        if (!button) continue;
        button->setStrokeLabel(TranslationDirector::getText(s.label),
                               TranslationDirector::getText("text.font"), 28, CCSizeZero, ccp(-1, -1), 2);
        button->setPosition(ccp(s.x, 48));
        button->setButtonIndex(s.index);
        addChild(button, 3);
        *s.button = button;
    }
    if (m_backButton) m_backButton->setVisible(m_viewedPage > 0);
    // The sprites hold what they use; the cache lets the textures go with them.
    for (const char* t : used) textures->removeTextureForKey(t);
    // The scroll starts with touches blocked, and its actions stay paused until the layer runs in
    // a scene; only then can onPageShown lift the block.
    scrollToPage(m_currentPage);
}

void CGamePVPUnpackLayer::onEnter() {
    CCLayer::onEnter();
    // The dispatcher retains its delegates, so onExit has to remove the layer or it would stay
    // alive and keep taking touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void CGamePVPUnpackLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

// Claiming the touch is what brings its moves to ccTouchMoved. Packs do not swallow, so a touch
// that began on one still arrives here and can slide on to the next.
bool CGamePVPUnpackLayer::ccTouchBegan(CCTouch*, CCEvent*) { return true; }

void CGamePVPUnpackLayer::ccTouchMoved(CCTouch* touch, CCEvent*) {
    // Sliding over the packs opens them one by one.
    for (unsigned i = 0; i < m_packs->count(); ++i) {
        CGamePVPUnpackList* pack = packAt(i);
        if (pack && !pack->isOpened() && pack->isVisible() && pack->openAt(touch->getLocation())) return;
    }
}

// --- Slots ---

unsigned CGamePVPUnpackLayer::pageBegin() const {
    // Pages before the current one hold at most five cards, so the current page begins at five
    // times its index: 5 on page 1, 10 on page 2. The minimum keeps short lists in range.
    return std::min(unsigned(kCardsToKeep * m_currentPage), m_cells->count());
}

// Ten slots at most. With 25 cards page 1 spans slots 5 to 14; once five are dropped and 20
// remain, page 2 spans 10 to 19.
unsigned CGamePVPUnpackLayer::pageEnd() const { return std::min(pageBegin() + 2 * kCardsToKeep, m_cells->count()); }

unsigned CGamePVPUnpackLayer::packsOnPage() const { return pageEnd() - pageBegin(); }

int CGamePVPUnpackLayer::keepTarget() const { return std::min(int(packsOnPage()), kCardsToKeep); }

CGamePVPUnpackChooseButton* CGamePVPUnpackLayer::boxAt(unsigned slot) const {
    return slot < m_checkBoxes->count() ? dynamic_cast<CGamePVPUnpackChooseButton*>(m_checkBoxes->objectAtIndex(slot))
                                        : nullptr;
}

CGamePVPUnpackList* CGamePVPUnpackLayer::packAt(unsigned slot) const {
    return slot < m_packs->count() ? dynamic_cast<CGamePVPUnpackList*>(m_packs->objectAtIndex(slot)) : nullptr;
}

// --- Opening ---

void CGamePVPUnpackLayer::startOpenAll() {
    m_openMode = kOpeningAll;
    m_openAllCount = 0;
    Services::overlays().blockTouches();
    openPackRow(0);
}

void CGamePVPUnpackLayer::openPackRow(int row) {
    int started = 0;
    // Steps of two stay in one row. With page 1 starting at slot 5, row 0 visits 5, 7, 9, 11 and
    // 13, row 1 visits 6, 8, 10, 12 and 14.
    for (unsigned slot = pageBegin() + unsigned(row); slot < pageEnd(); slot += 2) {
        CGamePVPUnpackList* pack = packAt(slot);
        if (!pack || pack->isOpened()) continue;
        pack->open();
        ++started;
    }
    if (row != 0) return;
    // Packs opened by hand before the sequence leave fewer top-row openings to wait for.
    m_openAllTarget = std::min(started, 2);
    // With no top pack left to open, no new top-row callback would come to start the bottom row,
    // so it starts here.
    if (m_openAllTarget == 0) openPackRow(1);
}

void CGamePVPUnpackLayer::onPackOpened(CCObject* sender) {
    // Only the page being decided counts.
    const unsigned slot = m_packs->indexOfObject(sender);
    if (slot < pageBegin() || slot >= pageEnd()) return;
    ++m_opened;
    // With five top packs started the target is 2, so the second finished one starts the bottom
    // row. Later callbacks may get here again; openPackRow then finds the row already opened and
    // starts nothing.
    if (m_openMode == kOpeningAll && ++m_openAllCount >= m_openAllTarget) {
        m_openAllCount = 0;
        openPackRow(1);
    }
    if (m_opened >= int(packsOnPage())) allOpened();
}

void CGamePVPUnpackLayer::allOpened() {
    m_openMode = kAllOpen;
    setDescription("PVPUnpackLayer.des.title.2");
    for (unsigned slot = pageBegin(); slot < pageEnd(); ++slot) {
        if (auto* cell = dynamic_cast<HeroTableViewCell*>(m_cells->objectAtIndex(slot))) {
            cell->moveDelegate = this;
            cell->tapOnly = true;
            cell->setTouchEnabled(true);
        }
        if (CGamePVPUnpackChooseButton* box = boxAt(slot)) box->setVisible(true);
    }
    setNextButton(m_currentPage == 1 ? "PVPUnpackLayer.button.title.2" : "PVPUnpackLayer.button.title.4", false,
                  false);
    Services::overlays().unblockTouches();
}

// --- Choosing ---

void CGamePVPUnpackLayer::onChooseClicked(CCObject* sender) {
    auto* box = dynamic_cast<CGamePVPUnpackChooseButton*>(sender);
    if (!box) return;
    // The box has already changed when this runs, so selected means just ticked. With a target of
    // 5, the fifth tick hides the unticked boxes and enables the button; unticking one takes the
    // count to 4 and brings them back.
    if (box->isSelected()) {
        if (m_chosen >= keepTarget()) {
            // A sixth card: the tick goes back at once.
            Services::overlays().showFloatNotice(TranslationDirector::getText("PVPUnpackLayer.title.1"),
                                                 FloatNotice::TooManyPvpCards);
            box->toggleSelected();
            return;
        }
        ++m_chosen;
    } else {
        --m_chosen;
    }
    if (m_chosen == keepTarget()) {
        setDescription(m_currentPage == 1 ? "PVPUnpackLayer.des.title.3" : "PVPUnpackLayer.des.title.4");
        setNextButton(nullptr, true, true);
        setUntickedBoxesVisible(false);
        return;
    }
    if (m_chosen == keepTarget() - 1) setUntickedBoxesVisible(true);
    setDescription("PVPUnpackLayer.des.title.2");
    setNextButton(nullptr, false, false);
}

void CGamePVPUnpackLayer::setUntickedBoxesVisible(bool visible) {
    for (unsigned slot = pageBegin(); slot < pageEnd(); ++slot)
        if (CGamePVPUnpackChooseButton* box = boxAt(slot))
            if (!box->isSelected()) box->setVisible(visible);
}

void CGamePVPUnpackLayer::setDescription(const char* key) {
    if (m_description) m_description->setString(TranslationDirector::getText(key));
}

void CGamePVPUnpackLayer::setNextButton(const char* labelKey, bool green, bool enabled) {
    if (!m_nextButton) return;
    if (labelKey) m_nextButton->setLabelString(TranslationDirector::getText(labelKey), ccp(-1, -1));
    m_nextButton->setNormalImage(green ? kGreen : kBlack, 1);
    m_nextButton->setEnabled(enabled);
}

// --- Buttons ---

void CGamePVPUnpackLayer::onButton(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button || m_currentPage >= kDone) return;
    if (button->getButtonIndex() == kBackButton) {
        if (m_viewedPage <= 0) return;
        // Only the view goes back. m_currentPage, m_opened and m_chosen keep the progress of the
        // page being decided, and the mode is worked out again from m_opened on the way forward.
        m_openMode = kAllOpen;
        --m_viewedPage;
        if (m_viewedPage == 0) m_backButton->setVisible(false);
        setNextButton("PVPUnpackLayer.button.title.2", true, true);
        scrollToPage(m_viewedPage);
        return;
    }
    if (m_viewedPage < m_currentPage) {
        if (m_viewedPage == 0) m_backButton->setVisible(true);
        ++m_viewedPage;
        // Back on the page being decided, the button gets its role again: it opens the remaining
        // packs, or confirms, enabled only when the target is met.
        if (m_viewedPage == m_currentPage) {
            if (m_opened < int(packsOnPage())) {
                m_openMode = kPacksClosed;
                setNextButton("PVPUnpackLayer.button.title.1", true, true);
            } else {
                const bool ready = m_chosen == keepTarget();
                setNextButton(m_currentPage == 1 ? "PVPUnpackLayer.button.title.2" : "PVPUnpackLayer.button.title.4",
                              ready, ready);
            }
        }
        scrollToPage(m_viewedPage);
        return;
    }
    if (m_openMode == kPacksClosed) {
        startOpenAll();
        return;
    }
    if (m_openMode != kAllOpen || m_chosen != keepTarget()) return;
    // The arrays are trimmed once per page. After a failed reply m_firstConfirm is still false, so
    // another press sends the same list again. On page 1 that list is 20 long, slots 5 to 14 still
    // make ten, and five chosen still meet the target.
    if (m_firstConfirm) applyChoice();
    sendChoice();
}

void CGamePVPUnpackLayer::applyChoice() {
    m_firstConfirm = false;
    const unsigned begin = pageBegin();
    std::vector<CCNode*> boxes;
    // Going down from the last slot keeps the unvisited indices valid while entries are removed.
    // For slots 5 to 14 the loop visits 14 first and 5 last; inserting at the front then puts the
    // kept cells back in slot order.
    for (unsigned slot = pageEnd(); slot-- > begin;) {
        auto* cell = static_cast<CCNode*>(m_cells->objectAtIndex(slot));
        CGamePVPUnpackChooseButton* box = boxAt(slot);
        boxes.push_back(static_cast<CCNode*>(m_checkBoxes->objectAtIndex(slot)));
        if (box && box->isSelected()) {
            m_keptCells.insert(m_keptCells.begin(), cell);
            continue;
        }
        m_droppedCells.push_back(cell);
        // The parent keeps the dropped cell until the next scroll lays the page out.
        if (CGamePVPUnpackList* pack = packAt(slot)) pack->removeFromParentAndCleanup(true);
        m_packs->removeObjectAtIndex(slot);
        m_checkBoxes->removeObjectAtIndex(slot);
        m_cells->removeObjectAtIndex(slot);
        m_cards->removeObjectAtIndex(slot);
        m_identifiers->removeObjectAtIndex(slot);
    }
    for (CCNode* box : boxes) box->removeFromParentAndCleanup(true);
    // The kept slots need no check boxes any more: empty nodes stand in for them.
    for (unsigned slot = begin; slot < begin + m_keptCells.size() && slot < m_checkBoxes->count(); ++slot)
        m_checkBoxes->replaceObjectAtIndex(slot, CCNode::create());
}

void CGamePVPUnpackLayer::sendChoice() {
    if (m_cells->count() == 0) return;
    std::string ids;
    // The whole remaining list goes out, not just this page's picks: starting from 25 cards, 20
    // ids after page 1 and 15 after page 2.
    for (unsigned i = 0; i < m_cells->count(); ++i) {
        if (i) ids += ",";
        auto* card = static_cast<HomeCard*>(m_cards->objectAtIndex(i));
        ids += std::to_string(card->getHeroId());
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestPvpSetGroups(
        this, callfuncO_selector(CGamePVPUnpackLayer::onSetGroupsReply), CCString::create(ids));
}

void CGamePVPUnpackLayer::onSetGroupsReply(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!pvpreply::succeeded(reply)) return;
    m_firstConfirm = true;
    m_openMode = kPacksClosed;
    m_opened = m_openAllCount = m_chosen = 0;
    ++m_currentPage;
    ++m_viewedPage;
    // Another copy, so that trimming the next page does not touch the list given to the player
    // manager.
    CGamePlayerInfoManager::getInstance()->setPvpGroup(CCArray::createWithArray(m_identifiers));
    setNextButton("PVPUnpackLayer.button.title.1", true, true);
    setDescription("PVPUnpackLayer.des.title.1");
    if (m_currentPage >= kDone) {
        // Removal from the parent may drop the last reference; the extra one keeps the layer alive
        // until the next scene has been pushed.
        retain();
        removeFromParentAndCleanup(true);
        if (CCScene* group = HomeBaseScene::scene(10)) Services::scenes().pushScene(group, 0.5f);
        release();
        return;
    }
    if (m_backButton) m_backButton->setVisible(true);
    scrollToPage(m_currentPage);
}

void CGamePVPUnpackLayer::scrollToPage(int page) {
    Services::overlays().blockTouches();
    m_pageContainer->stopAllActions();
    m_pageContainer->runAction(
        CCSequence::create(CCMoveTo::create(kScrollSeconds, ccp(-m_winSize.width * page, 0)),
                           CCCallFunc::create(this, callfunc_selector(CGamePVPUnpackLayer::onPageShown)), nullptr));
}

void CGamePVPUnpackLayer::onPageShown() {
    Services::overlays().unblockTouches();
    // A choice the server has not taken yet stays where it is.
    if (!m_firstConfirm) return;
    // m_currentPage has already moved on, so the page just decided is one less. The kept cells
    // close up into a single row there, out of sight, since the scroll has ended on the next page.
    m_pageOffset = m_winSize.width * float(m_currentPage - 1);
    for (size_t k = 0; k < m_keptCells.size(); ++k) {
        CCNode* cell = m_keptCells[k];
        cell->setPosition(ccp(m_gap * (k + 1) + m_pageOffset + m_packSize.width * (k + 0.5f), m_winSize.height / 2));
        if (auto* hero = dynamic_cast<HeroTableViewCell*>(cell)) hero->setTouchEnabled(true);
    }
    // m_cells gave these up in applyChoice, so removal from the container may free them; the raw
    // pointers have to be cleared right after.
    for (CCNode* cell : m_droppedCells) cell->removeFromParentAndCleanup(true);
    m_keptCells.clear();
    m_droppedCells.clear();
}

void CGamePVPUnpackLayer::onCardTapped(CCNode* node) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(node);
    // The tag lookup allows one detail popup at a time. The position is converted to world space
    // because the container holding the cell may be scrolled.
    if (!cell || !cell->getItem() || getInfoPopup()) return;
    const CCPoint at = cell->getParent() ? cell->getParent()->convertToWorldSpace(cell->getPosition()) : CCPointZero;
    ItemCardInfoLayer* popup = ItemCardInfoLayer::create(cell->getItem(), at, m_touchPriority - 1);
    if (!popup) return;
    popup->restoreInfoBar = false;
    popup->setInBattle(true);
    addChild(popup, 3, kInfoPopupTag);
    m_tappedCell = cell;
}
