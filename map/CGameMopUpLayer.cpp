/*
 * Credits finished sweeps to the player, then shows them as rows in a modal box over the dimmed
 * screen. createWithResult records the player's level, applies the rewards and only then builds
 * the box, so initBox can detect a level gained on the way; createWithRewards shows a pack without
 * crediting it here. Opening the box hides the player info bar's items, and both buttons go
 * through close, which shows them again. close leaves an extra reference that its caller must
 * release.
 */
#include "map/CGameMopUpLayer.h"

#include "app/CGamePlayerInfoManager.h"
#include "app/CGameSceneManager.h"
#include "app/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "map/DungeonFightRules.h"
#include "map/MapScene.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGamePlayerInfoLayer.h"

using namespace cocos2d;

namespace {
const char* text(const char* key) { return TranslationDirector::getText(key); }

CCLabelTTF* label(const char* s, const char* font, float size, const CCPoint& at, const CCPoint& anchor) {
    CCLabelTTF* l = CCLabelTTF::create(s, font, size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    return l;
}

CGameNormalButton* button(const char* image, const char* caption, SEL_MenuHandler selector, CCObject* target,
                          int priority, const CCPoint& at) {
    CGameNormalButton* b = CGameNormalButton::create(image, nullptr, selector, target, priority, true);
    b->setLabel(text(caption), "text.font", 35, CCSizeZero, ccp(-1, -1));
    b->setPosition(at);
    return b;
}
}  // namespace

CGameMopUpLayer* CGameMopUpLayer::createWithResult(CCArray* sweeps, int showContinue, bool detailsEnabled,
                                                   int touchPriority) {
    auto* box = new CGameMopUpLayer();
    // Must be read before creditSweeps, whose experience gain may raise it; initBox compares the
    // two levels.
    box->m_levelAtOpen = CGamePlayerInfoManager::getInstance()->getLevel();
    box->m_detailsEnabled = detailsEnabled;
    box->creditSweeps(sweeps);
    if (!box->initBox(showContinue == 1, false, touchPriority)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

CGameMopUpLayer* CGameMopUpLayer::createWithRewards(const MopUpSweepResult& pack, int touchPriority) {
    auto* box = new CGameMopUpLayer();
    box->m_levelAtOpen = CGamePlayerInfoManager::getInstance()->getLevel();
    box->m_results.push_back(pack);
    if (!box->initBox(false, true, touchPriority)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

void CGameMopUpLayer::creditSweeps(CCArray* sweeps) {
    m_results.clear();
    if (!sweeps) return;
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    HomeData* home = HomeData::getInstance();
    auto gain = [home](int cardId, int type, int id, int count, int level, int skill, int fresh, int bind) {
        return home->gainItem(cardId, type, id, count, level, skill, fresh, bind);
    };
    for (unsigned i = 0; i < sweeps->count(); ++i) {
        // readSweep receives gain so that items can enter the collection as the sweep is read; the
        // currencies are added below.
        MopUpSweepResult sweep = readSweep(sweeps->objectAtIndex(i), gain);
        player->setCoins(player->getCoins() + sweep.coins);
        player->setExp(player->getExp() + sweep.exp);
        player->setDust(player->getDust() + sweep.dust);
        m_results.push_back(sweep);
    }
}

bool CGameMopUpLayer::initBox(bool showContinue, bool packMode, int touchPriority) {
    if (!CCLayer::init()) return false;
    m_packMode = packMode;
    setTouchMode(kCCTouchesOneByOne);
    // ccTouchBegan accepts each touch, and one-by-one mode swallows it, which keeps it from layers
    // of a later priority and makes the box modal.
    setTouchPriority(touchPriority);
    setTouchEnabled(true);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float listHeight = win.height - 200;
    addChild(CCLayerColor::create(ccc4(0, 0, 0, 128)));

    CCSprite* middle = CCSprite::create("PublicUI/MsgBoxMid.png");
    middle->setPosition(ccp(win.width / 2, win.height / 2));
    if (middle->getContentSize().height > 0) middle->setScaleY(listHeight / middle->getContentSize().height);
    addChild(middle);
    CCSprite* header = CCSprite::create("PublicUI/h_complete.png");
    header->setPosition(ccp(win.width / 2, win.height - (packMode ? 150 : 120)));
    addChild(header);
    addChild(label(text(packMode ? "complete_pack" : "complete_mopup"), "text.font", 110,
                   header->getPosition(), ccp(0.5f, 0.5f)));

    // The y works out at 66 for any window height: half the window less half the list is 100, less
    // 34. With Continue shown, OK moves 200 left of centre and Continue stands 200 right of it.
    const CCPoint okAt(win.width / 2 - (showContinue ? 200 : 0), win.height / 2 - listHeight / 2 - 34);
    // A lower number is served first, so the buttons must be below the box's own priority or the
    // box would take their touches.
    addChild(button("PublicUI/BtnTopRedSmall.png", "home.msg.ok", menu_selector(CGameMopUpLayer::onOk), this,
                    touchPriority - 5, okAt));
    if (showContinue) {
        m_continueButton = button("PublicUI/BtnTopGreenSmall.png", "vip.MopUp.Continue",
                                  menu_selector(CGameMopUpLayer::onContinue), this, touchPriority - 5,
                                  ccp(okAt.x + 400, okAt.y));
        addChild(m_continueButton);
    }

    // The rows stack downwards from below the header.
    const float rowWidth = packMode ? win.width : win.width - 200;
    float top = win.height - 200;
    for (size_t i = 0; i < m_results.size(); ++i) {
        CCNode* row = buildRow(m_results[i], static_cast<int>(i), rowWidth);
        // A row is placed by its lower left corner, so its height comes off first: in a 960-high
        // window, two 250-high rows land at 510 and 260.
        top -= row->getContentSize().height;
        row->setPosition(ccp(packMode ? 0 : 100, top));
        addChild(row);
    }
    if (CGamePlayerInfoLayer* bar = CGameSceneManager::getInstance()->getPlayerInfoLayer())
        bar->hideItemsImmediately();
    // Going from level 9 to 11 passes 10 and 11 to showLevelUp, the first level gained and the
    // last.
    if (CGamePlayerInfoManager::getInstance()->getLevel() > m_levelAtOpen) {
        int level = CGamePlayerInfoManager::getInstance()->getLevel();
        MapScene::setLastSeenLevel(level);
        CGameSceneManager::getInstance()->showLevelUp(m_levelAtOpen + 1, level, nullptr, nullptr);
    }
    return true;
}

CCNode* CGameMopUpLayer::buildRow(const MopUpSweepResult& sweep, int index, float width) {
    const float h = mopUpRowHeight(sweep.itemCount());
    const float c = width / 2;
    CCNode* row = CCNode::create();
    row->setContentSize(CCSize(width, h));
    // The upper line stays 80 below the top in both row heights: 250 - 170 and 400 - 320.
    for (float y : {h == 250 ? 170.f : 320.f, -10.f}) {
        CCSprite* line = CCSprite::create("LoginUI/l_line_yellow.png");
        line->setPosition(ccp(c, y));
        row->addChild(line);
    }
    // The translated text is itself the printf pattern and must take one integer, the row number
    // counted from 1.
    CCString* title = CCString::createWithFormat(
        text(m_packMode ? "trade.shop.material.pack" : "dungeon.levels.title"), index + 1);
    row->addChild(label(title->getCString(), "title.font", 35, ccp(c, h - 50), ccp(0.5f, 0.5f)));
    auto currency = [&](const char* icon, int amount, float y) {
        row->addChild(label(CCString::createWithFormat("%d", amount)->getCString(), "number.font", 36,
                            ccp(60, y), ccp(0, 0.5f)));
        CCSprite* sprite = CCSprite::create(icon);
        sprite->setScale(0.8f);
        sprite->setPosition(ccp(24, y));
        row->addChild(sprite);
    };
    if (!m_packMode) {
        // Coins or dust, never both.
        if (sweep.coins >= 1) currency("Map/m_icon_coin.png", sweep.coins, h / 2 - 10);
        else if (sweep.dust >= 1) currency("Map/m_icon_dust.png", sweep.dust, h / 2 - 10);
        currency("Map/m_icon_level.png", sweep.exp, h / 2 - 80);
    }
    if (sweep.itemCount() == 0) {
        row->addChild(label(text("mopup.reward.empty"), "text.font", 35, ccp(230, h - 180), ccp(0, 0.5f)));
        return row;
    }
    for (int i = 0; i < sweep.itemCount(); ++i) {
        auto* item = dynamic_cast<HomeCardDelegate*>(sweep.items->objectAtIndex(i));
        // An entry that is no HomeCardDelegate still takes its slot, drawn with the fallback
        // image.
        CCString* icon = item ? HomeData::getItemIconPath(item->getItemType(), item->getStaticId(), false) : nullptr;
        CCSprite* card = CCSprite::create(icon ? icon->getCString() : "PublicUI/UserHeadBG.png");
        card->setScale(0.8f);
        // The division is between integers, so items 0 to 4 share the first line and item 5 starts
        // the next, at x 220 and y 70 in a 400-high row.
        card->setPosition(ccp(220 + 140 * (i % 5), (h - 170) - 160 * (i / 5)));
        row->addChild(card);
    }
    return row;
}

void CGameMopUpLayer::setCloseCallback(CCObject* target, SEL_CallFuncO selector) {
    // An incomplete pair is ignored, and a callback set earlier stays in place.
    if (!target || !selector) return;
    m_closeTarget = target;
    m_closeSelector = selector;
}

// Callers must release the box once they have finished with it, to balance the retain below; until
// then its members stay valid.
void CGameMopUpLayer::close() {
    if (CGamePlayerInfoLayer* bar = CGameSceneManager::getInstance()->getPlayerInfoLayer())
        bar->showItemsImmediately();
    retain();  // the callback may run after the box left its parent
    removeFromParentAndCleanup(true);
}

void CGameMopUpLayer::onOk(CCObject*) {
    close();
    release();
}

void CGameMopUpLayer::onContinue(CCObject*) {
    close();
    // Unlike onOk, this runs the callback. The box has already left its parent but is still alive,
    // so the callback can read its results through the argument.
    if (m_closeTarget && m_closeSelector) (m_closeTarget->*m_closeSelector)(this);
    release();
}
