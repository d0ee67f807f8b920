/*
 * Shows three group buttons over a background and trades them for a gallery by sliding both
 * sideways by one screen width. m_state decides what a tap means: onGroup acts on the chooser
 * alone, while onBack either leaves the scene or brings the chooser back. Each slide blocks
 * touches at its start and unblocks them in its closing callback, so the two calls must stay
 * paired on every path, even when no gallery could be created.
 */
#include "home/CGameGalleryChooseLayer.h"

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameGalleryLayer.h"
#include "home/CardLabels.h"
#include "home/HomeRosters.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {

// A lower number is asked first. The gallery at -1 takes touches before the group buttons at 0,
// while the back button at -2 comes ahead of the gallery and can still close it.
constexpr int kBackPriority = -2;
constexpr int kGroupPriority = 0;
constexpr int kGalleryPriority = -1;
constexpr InfoFrame kHelpNotice = InfoFrame::Book;
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kBlack = {0, 0, 0};
// AND binds tighter than OR, so each rarity needs its own visible=1; dropping one would count the
// hidden heroes of that rarity. Rarities 1 to 5 are also the ones the gallery's hero tabs list.
const char* const kCollectableQuery =
    "select count(id) from HeroStaticData where rarity='3' and visible=1 or rarity='2'  and visible=1 or "
    "rarity='1' and visible=1 or rarity='4'  and visible=1 or rarity='5' and visible=1";

CGameStrokeLabel* stroke(const char* content, const char* fontKey, float size) {
    return CGameStrokeLabel::create(content, TranslationDirector::getText(fontKey), size, 1, kWhite, kBlack);
}

}  // namespace

CCScene* CGameGalleryChooseLayer::scene() {
    CCScene* scene = CCScene::create();
    if (CGameGalleryChooseLayer* layer = CGameGalleryChooseLayer::create()) scene->addChild(layer);
    return scene;
}

bool CGameGalleryChooseLayer::init() {
    if (!CCLayer::init()) return false;
    m_screen = CCDirector::sharedDirector()->getVisibleSize();
    const float w = m_screen.width, h = m_screen.height;

    if (CCSprite* bg = CCSprite::create("AuctionUI/t_main_bg2.jpg")) {
        bg->setAnchorPoint(ccp(0.5f, 0));
        bg->setPosition(ccp(w / 2, 0));
        addChild(bg, -1);
    }
    if (CCSprite* head = CCSprite::create("PublicUI/s_head_bg.png")) {
        head->setAnchorPoint(ccp(0.5f, 1));
        head->setPosition(ccp(w / 2, h));
        addChild(head, 1);
        // The title sits in a node of its own, which hides it while a gallery is shown.
        m_title = CCNode::create();
        m_title->setPosition(ccp(head->getContentSize().width / 2 - 56, head->getContentSize().height / 2));
        head->addChild(m_title);
        if (CGameStrokeLabel* title =
                stroke(TranslationDirector::getText("MapScene.MenuItem.Setting4"), "title.font", 40))
            m_title->addChild(title);
    }
    m_back = CGameNormalButton::create("homeUI/h_button_cancel.png", nullptr,
                                       menu_selector(CGameGalleryChooseLayer::onBack), this, kBackPriority, true);
    if (m_back) {
        m_back->setPosition(ccp(m_back->getContentSize().width / 2, h - 40));
        m_back->setScale(0.9f);
        addChild(m_back, 10);
    }

    m_container = CCNode::create();
    addChild(m_container);
    struct GroupButton {
        const char* image;
        float x;
        const char* title;
    };
    // The three groups stand across the background's picture as it is shown: on a frame wider
    // than the picture they keep to it rather than spread to the frame's edges.
    const float panel = panelWidth("AuctionUI/t_main_bg2.jpg"), left = (w - panel) / 2;
    // With a frame 1200 wide and a picture 1000 wide, left is 100 and the groups stand at 300, 600
    // and 900.
    const GroupButton groups[3] = {{"SocialUI/s_gallery_group_1.png", left + panel / 5, "Gallery.title.1"},
                                   {"SocialUI/s_gallery_group_2.png", left + panel / 2, "Gallery.title.2"},
                                   {"SocialUI/s_gallery_group_3.png", left + 4 * panel / 5, "Gallery.title.4"}};
    for (int g = 0; g < 3; ++g) {
        CGameNormalButton* button = CGameNormalButton::create(
            groups[g].image, nullptr, menu_selector(CGameGalleryChooseLayer::onGroup), this, kGroupPriority, true);
        if (!button) continue;
        // The index is the group number that onGroup hands to the gallery, which accepts 1 to 3,
        // so the order of the table above decides what a button opens.
        button->setButtonIndex(g + 1);
        button->setPosition(ccp(groups[g].x, h / 2));
        m_container->addChild(button);
        const float half = button->getContentSize().height / 2;
        if (CGameStrokeLabel* name =
                stroke(TranslationDirector::getText(groups[g].title), "title.font", 40)) {
            name->setPosition(ccp(groups[g].x, h / 2 - half - 32));
            m_container->addChild(name);
        }
        if (g != 0) continue;
        int collectable = 0;
        CGameSceneDataManager::getInstance()->queryInt(kCollectableQuery, &collectable);
        const int owned = HomeRosters::getInstance()->ownedHeroCount();
        if (CGameStrokeLabel* caption =
                stroke(TranslationDirector::getText("Gallery.title.3"), "title.font", 30)) {
            // The caption is anchored at its right end and the count at its left end, both at the
            // group's x, so they meet there however long the translation is.
            caption->setAnchorPoint(ccp(1, 0.5f));
            caption->setPosition(ccp(groups[g].x, h / 2 + half + 32));
            m_container->addChild(caption);
        }
        m_count = CCLabelTTF::create(CCString::createWithFormat("%d/%d", owned, collectable)->getCString(),
                                     TranslationDirector::getText("number.font"), 30);
        m_count->setAnchorPoint(ccp(0, 0.5f));
        m_count->setPosition(ccp(groups[g].x, h / 2 + half + 32));
        m_container->addChild(m_count);
    }
    return true;
}

void CGameGalleryChooseLayer::onEnter() {
    CCLayer::onEnter();
    Services::statusBar().showInfoFrame(kHelpNotice, CCPointZero);
}

void CGameGalleryChooseLayer::onGroup(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    // The state check keeps a second gallery from replacing m_gallery while the first is still a
    // child of this layer.
    if (!button || m_state != kChooser) return;
    Services::overlays().blockTouches();
    m_state = kGalleryShown;
    if (m_back) {
        m_back->setNormalImage("SocialUI/s_goBack_bt_icon.png", 0.75f);
        // onBack adds the same 8 points back; unequal amounts would make the button drift with
        // each visit.
        m_back->setPositionY(m_back->getPositionY() - 8);
    }
    if (m_title) m_title->setVisible(false);
    m_gallery = CGameGalleryLayer::create(kGalleryPriority, button->getButtonIndex());
    if (m_gallery) {
        // The gallery starts one screen width to the right and moves left by that width, ending at
        // x 0. The container makes the same move in the same time, so the two travel as one strip.
        m_gallery->setPosition(ccp(m_screen.width, 0));
        addChild(m_gallery, 5);
        m_gallery->runAction(CCSequence::create(
            CCMoveBy::create(kSlideTime, ccp(-m_screen.width, 0)),
            CCCallFunc::create(this, callfunc_selector(CGameGalleryChooseLayer::onSlideFinished)), nullptr));
    } else {
        // Without a gallery no action will make this call, and touches would stay blocked.
        onSlideFinished();
    }
    m_container->runAction(CCMoveBy::create(kSlideTime, ccp(-m_screen.width, 0)));
}

void CGameGalleryChooseLayer::onSlideFinished() {
    Services::overlays().unblockTouches();
}

void CGameGalleryChooseLayer::onBack(CCObject*) {
    if (m_state == kChooser) {
        Services::statusBar().removeInfoFrame();
        Services::scenes().popScene(0.5f);
        // The owned list goes when the scene is left, not when a gallery closes: gallery columns
        // ask it for their ownership marks whenever they are rebuilt.
        HomeRosters::getInstance()->releaseOwnedHeroes();
        return;
    }
    Services::overlays().blockTouches();
    if (m_gallery) {
        m_gallery->runAction(CCSequence::create(
            CCMoveBy::create(kSlideTime, ccp(m_screen.width, 0)),
            CCCallFunc::create(this, callfunc_selector(CGameGalleryChooseLayer::onSlideOutFinished)), nullptr));
    } else {
        onSlideOutFinished();
    }
    m_container->runAction(CCMoveBy::create(kSlideTime, ccp(m_screen.width, 0)));
    if (m_title) m_title->setVisible(true);
    // Set while the slide is still running; until the old gallery is gone it is the touch block,
    // not the state, that holds off another group tap.
    m_state = kChooser;
    if (m_back) {
        m_back->setNormalImage("homeUI/h_button_cancel.png", 0.9f);
        m_back->setPositionY(m_back->getPositionY() + 8);
    }
}

void CGameGalleryChooseLayer::onSlideOutFinished() {
    if (m_gallery) {
        // The layer keeps no reference of its own, so the removal may destroy the gallery and the
        // pointer has to be cleared with it.
        m_gallery->removeFromParentAndCleanup(true);
        m_gallery = nullptr;
    }
    Services::overlays().unblockTouches();
}
