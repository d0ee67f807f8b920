/*
 * Fills one full-screen layer for a home kind, which decides the card or recipe list, the title,
 * the status bar items and whether the bag counters appear. create runs init, which builds the
 * lasting nodes once and calls setType for the part that varies; onEnter calls setType again with
 * the stored kind. The lists come from HomeData, and for the PvP team from HomeRosters. The node
 * pointers are not retained here: the node tree keeps the nodes alive, so whoever removes one must
 * also clear its pointer.
 */
#include "home/HomeScene.h"

#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "home/HomeLayer.h"
#include "home/HomeRosters.h"
#include "home/MaterialLayer.h"
#include "home/ProInfo.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameButton.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {

constexpr int kHeroType = 15;
constexpr int kRecipeType = 6;
// The one kind above 4 that setType fills. As it is above 3, it gets no bag counters, just like
// kind 4.
constexpr int kPvpGroupKind = 10;

// title is a translation key, not text to show. recipeType is the number that getRecipesByType
// takes, which is not the profession type used for the lookup.
struct Profession {
    const char* title;
    int recipeType;
};

// The recipe line of a profession type: 7 potions, 6 runes, 5 gems; none for another type.
const Profession* professionOf(int type) {
    // Static, so the returned pointers stay valid for the whole run. Profession type 7, for
    // instance, leads to recipe type 2.
    static const Profession potion{"home.title.recipe.potion", 2}, rune{"home.title.recipe.rune", 3},
        gem{"home.title.recipe.gem", 1};
    switch (type) {
        case 7: return &potion;
        case 6: return &rune;
        case 5: return &gem;
        default: return nullptr;
    }
}

}  // namespace

// A failed init deletes the layer at once and answers null, so callers must test the result. On
// success the layer is autoreleased: a caller that wants to keep it adds it to a parent or retains
// it.
HomeScene* HomeScene::create(int kind) {
    auto* scene = new HomeScene();
    if (!scene->init(kind)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

HomeScene::~HomeScene() {
    // The map hub reads the recipes again before it opens the home base the next time.
    if (HomeData::hasInstance()) HomeData::getInstance()->clearRecipes();
}

bool HomeScene::init(int kind) {
    if (!CCLayer::init()) return false;
    m_kind = kind;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Without the home area the screen does not open at all, while a missing frame or close button
    // is just left out.
    m_homeArea = HomeLayer::create(kind, this);
    if (!m_homeArea) return false;
    addChild(m_homeArea, 0);
    if (CCSprite* frame = CCSprite::create("homeUI/home_bg.png")) {
        frame->setPosition(ccp(win.width / 2, win.height / 2));
        // Has the z of the home area but is added after it, and so is drawn over it.
        addChild(frame, 0);
    }
    m_titleLabel =
        CGameStrokeLabel::create("0", TranslationDirector::getText("title.font"), 36, 2, ccWHITE, ccBLACK);
    m_titleLabel->setPosition(ccp(win.width / 2, win.height / 2 - 116));
    addChild(m_titleLabel, 1);
    m_listPanel = MaterialLayer::create();
    addChild(m_listPanel, 9);
    const char* close = "homeUI/h_button_cancel.png";
    m_closeButton =
        CGameButton::create(close, close, close, menu_selector(HomeScene::onClose), this, -10, true);
    if (m_closeButton) {
        m_closeButton->setPosition(ccp(51, win.height - 42));
        addChild(m_closeButton, 10);
    }
    // Has to follow the creation of the title label and the list panel, since setType uses both
    // without a null test.
    setType(kind);
    m_listPanel->setHomeLayer(m_homeArea);
    m_listPanel->setDragLayer(this);
    return true;
}

// The first entry repeats the fill that init has already done, so setType must stay repeatable: it
// replaces the profession bar and reuses the counters instead of adding more.
void HomeScene::onEnter() {
    CCLayer::onEnter();
    // A pushed scene that returns may have changed what the screen shows.
    setType(m_kind);
}

void HomeScene::setType(int kind) {
    removeChildByTag(kScreenEffectTag, true);
    HomeData* data = HomeData::getInstance();
    // Stays null for an unknown kind, and for kind 3 with a profession type other than 5 to 7. The
    // label then keeps its former text.
    const char* title = nullptr;
    switch (kind) {
        case 0:
            m_listPanel->setItemList(data->getCardsOutsideGroup(-1, nullptr), kHeroType, nullptr, nullptr, false);
            title = "home.title.group";
            break;
        case 1:
            m_listPanel->setItemList(data->getIdleCards(), kHeroType, nullptr, nullptr, false);
            title = "home.title.training";
            break;
        case 2:
            m_listPanel->setItemList(data->getSortedCards(), kHeroType, nullptr, nullptr, true);
            title = "home.title.rune";
            break;
        case 3:
            // With another profession type the list and the title stay as they were, though the
            // kind is still stored and the profession bar is still drawn.
            if (const Profession* profession = professionOf(data->getProfessionType())) {
                m_listPanel->setItemList(data->getRecipesByType(profession->recipeType), kRecipeType, nullptr,
                                         nullptr, false);
                title = profession->title;
            }
            break;
        case 4:
            m_listPanel->setItemList(data->getJourneyCandidates(), kHeroType, nullptr, nullptr, false);
            title = "home.title.journey";
            break;
        case kPvpGroupKind:
            m_listPanel->setItemList(HomeRosters::getInstance()->listPvpGroupCards(-1, nullptr), kHeroType,
                                     nullptr, nullptr, false);
            title = "home.title.pvp.group";
            break;
        default:
            break;
    }
    // Kind 3 repeats the test of its case above, so that the status bar changes only when the list
    // does.
    if (kind == 1 || (kind == 3 && professionOf(data->getProfessionType())))
        Services::statusBar().showOnlyItems({StatusItem::Coins, StatusItem::Gems, StatusItem::Dust}, ItemAlign::Left,
                                            100.0f, 0.0f);
    else if (kind == 0 || kind == 2 || kind == 4 || kind == kPvpGroupKind)
        Services::statusBar().hideItems();
    if (title) m_titleLabel->setString(TranslationDirector::getText(title));
    // Taken off for every kind and put back for kind 3 alone, so a refresh never stacks two bars
    // and a switch leaves none behind.
    removeChildByTag(kProfessionBarTag, true);
    // Stored before the counters are updated, because updateBagCounters reads m_kind to decide
    // whether they are shown.
    m_kind = kind;
    if (kind == 3) showProfessionBar();
    updateBagCounters(true);
}

void HomeScene::showProfessionBar() {
    ProInfo* profession = HomeData::getInstance()->getProfession();
    CCSprite* bar = CCSprite::create("homeUI/h_profession_title_bg.png");
    if (!bar) return;
    bar->setPosition(m_titleLabel->getPosition());
    // One below the title's z (1 - 1 = 0), which keeps the title text on top of the bar.
    addChild(bar, m_titleLabel->getZOrder() - 1, kProfessionBarTag);
    const CCSize size = bar->getContentSize();
    const int exp = profession ? profession->getExp() : 0;
    CGameStrokeLabel* level = CGameStrokeLabel::create(
        CCString::createWithFormat("%d", HomeData::getProfessionLevel(exp))->getCString(),
        TranslationDirector::getText("number.font"), 40, 2, ccWHITE, ccBLACK);
    level->setPosition(ccp(28, size.height / 2 + 2));
    bar->addChild(level);
    int inside = 0, span = 0;
    if (profession) profession->getLevelProgress(inside, span);
    // Equal numbers are taken as the top level, which shows a full strip and the MAX text instead
    // of a fraction.
    const bool top = inside == span;
    if (CCSprite* strip = CCSprite::create("homeUI/h_profession_title_progress.png")) {
        strip->setAnchorPoint(ccp(0, 0.5f));
        strip->setPosition(ccp(59, size.height / 2));
        const float stripWidth = std::max(1.0f, strip->getContentSize().width);
        // Full at the top level; otherwise the share of the level gained. Both divide by the
        // strip's own width, so that the strip fills exactly the room inside the bar.
        const float share = top || span == 0 ? 1.0f : float(inside) / float(span);
        // The 60 is the part of the bar's width that the strip leaves free. With a bar 360 wide, a
        // strip 100 wide and 30 of 120 gained, the scale is 300 / 100 * 0.25 = 0.75, which draws
        // the strip 75 wide, a quarter of the 300 available.
        strip->setScaleX((size.width - 60) / stripWidth * share);
        // A negative z draws the strip behind its parent, so the bar's own image lies over it.
        bar->addChild(strip, -1);
    }
    const std::string progress = top ? TranslationDirector::getText("CardUI.Item.LevelMAX")
                                     : CCString::createWithFormat("%d/%d", inside, span)->m_sString;
    CGameStrokeLabel* label = CGameStrokeLabel::create(
        progress.c_str(), TranslationDirector::getText("number.font"), 28, 2, ccWHITE, ccBLACK);
    label->setPosition(ccp(size.width - 55, size.height / 2));
    bar->addChild(label);
}

// Finds the label by its tag, as updateBagCounters attached it. The opacity reaches the label as
// well, because cascading was switched on when the counter was made.
void HomeScene::fillCounter(CCSprite* counter, int used, int size, GLubyte opacity) {
    if (auto* label = dynamic_cast<CCLabelTTF*>(counter->getChildByTag(kCounterLabelTag)))
        label->setString(CCString::createWithFormat("%d/%d", used, size)->getCString());
    counter->setOpacity(opacity);
}

// cardsFirst picks the counter that stands out: true gives the cards opacity 255 and the items
// 120, false the reverse.
void HomeScene::updateBagCounters(bool cardsFirst) {
    if (m_kind > 3) {
        // Loops over the addresses of the members so that both can be set to null. A pointer left
        // behind would dangle once the parent drops the node, and would keep the counter from
        // being made again for kinds 0 to 3.
        for (CCSprite** counter : {&m_itemCounter, &m_cardCounter}) {
            if (*counter) (*counter)->removeFromParentAndCleanup(true);
            *counter = nullptr;
        }
        return;
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Answers null when the image is missing; the member then stays null and the next update tries
    // again.
    auto make = [&](const char* image, const CCPoint& at) {
        CCSprite* counter = CCSprite::create(image);
        if (!counter) return counter;
        counter->setPosition(at);
        counter->setCascadeOpacityEnabled(true);
        CCLabelTTF* label = CCLabelTTF::create("", TranslationDirector::getText("number.font"), 25);
        label->setPosition(ccp(80, 20));
        counter->addChild(label, 0, kCounterLabelTag);
        addChild(counter, 10);
        return counter;
    };
    if (!m_itemCounter) m_itemCounter = make("PublicUI/Item_bag_label.png", ccp(win.width - 200, 250));
    if (!m_cardCounter) m_cardCounter = make("PublicUI/Card_bag_label.png", ccp(win.width - 70, 254));
    HomeData* data = HomeData::getInstance();
    if (m_itemCounter)
        fillCounter(m_itemCounter, data->getItemBagUsed(),
                    CGamePlayerInfoManager::getInstance()->getItemBagSize(), cardsFirst ? 120 : 255);
    if (m_cardCounter)
        fillCounter(m_cardCounter, data->getCardCount(),
                    CGamePlayerInfoManager::getInstance()->getCardBagSize(), cardsFirst ? 255 : 120);
}

// Does nothing while the tutorial forbids closing. Otherwise the tutorial steps are finished
// first, while this scene is still the one on stage, and only then is it popped.
void HomeScene::onClose(CCObject*) {
    if (!FTUEManager::isActionAllowed(2, "kFTUE_Intro_Begin_Training_close", "kFTUE_Intro_Group_Exit_Click"))
        return;
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Group_Exit_Click", true);
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Begin_Training_close", true);
    FTUEManager::getInstance()->finishStep("kFTUE_PLACEHOLDER1", false);
    Services::scenes().popScene(0.5f);
    Services::statusBar().removeInfoFrame();
}
