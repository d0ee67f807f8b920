/*
 * Carries a fought battle from its closing talk to the result screen, with a hero transformation
 * or the ending credits in between after two particular talks. Control moves by callbacks: a stage
 * hands the FTUE manager or a cocos2d action sequence a selector of this object, and that selector
 * starts the next stage. These paths lead to showResultLayer, while finishTutorialBattle stands
 * apart and leaves for the welcome scene. The card and its glow are retained between stages,
 * whereas the credits nodes are plain pointers that live only as long as the scene's node tree
 * holds them.
 */
#include "battle/view/BattleAfterBattle.h"

#include <cstdlib>
#include <list>
#include <string>

#include "battle/BattleSetup.h"
#include "battle/BattleSetupLoader.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleHudLayout.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroSprite.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "ui/CGameActionSingleLine.h"

using namespace cocos2d;

namespace {
// A loop or a single run over numbered frames of a sheet, on a sprite of its first frame.
CCSprite* frameAnimationSprite(const char* sheet, const char* format, int count, float delay, bool loop) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(sheet);
    CCArray* frames = CCArray::create();
    // Frame numbers start at 1. A frame absent from the cache is skipped, so the animation gets
    // shorter instead of failing.
    for (int i = 1; i <= count; ++i)
        if (CCSpriteFrame* f = cache->spriteFrameByName(checkedFormat(format, "", {i}).c_str()))
            frames->addObject(f);
    CCSprite* sprite =
        frames->count()
            ? CCSprite::createWithSpriteFrame(static_cast<CCSpriteFrame*>(frames->objectAtIndex(0)))
            : CCSprite::create();
    if (!sprite) return nullptr;
    sprite->setScale(2.0f);
    // No animation is built from an empty frame list; the caller still gets an empty sprite it can
    // place and run actions on.
    if (frames->count() == 0) return sprite;
    CCAnimate* play = CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, delay));
    // The cast gives both branches one pointer type; CCRepeatForever and CCAnimate are siblings,
    // and the conditional would not compile without it.
    sprite->runAction(loop ? static_cast<CCAction*>(CCRepeatForever::create(play)) : play);
    return sprite;
}

// Falls back to the origin when the data manager, the hero or its card is missing, so callers need
// no check of their own.
CCPoint ownSlotTwoHome() {
    DataManager* dm = DataManager::getInstance();
    Hero* h = dm ? dm->getHero(0, 2) : nullptr;
    auto* card = h ? dynamic_cast<HeroSprite*>(h->getSprite()) : nullptr;
    return card ? card->getHomePosition() : CCPointZero;
}

// The transformation's card: hero 44 before, 292 after, at level 120 with skill level 1.
HeroSprite* transformationCard(BattleScene* scene, int heroId) {
    HeroBattleInfo info;
    makeHeroBattleInfo(info, 0, 2, -1, heroId, 120, 1, 0, {}, {}, -1);
    return HeroSprite::create(0, 2, scene->getFieldLayer(), info, 0);
}
}  // namespace

// The object comes back autoreleased: whoever needs it past the current frame has to retain it.
BattleAfterBattle* BattleAfterBattle::create(BattleScene* scene) {
    auto* a = new BattleAfterBattle();
    a->m_scene = scene;
    a->autorelease();
    return a;
}

BattleAfterBattle::~BattleAfterBattle() {
    CC_SAFE_RELEASE(m_card);
    CC_SAFE_RELEASE(m_glow);
}

// Retains the new card before releasing the old one, so passing the card already held cannot
// destroy it. Null just drops the reference.
void BattleAfterBattle::setCard(CCNode* card) {
    CC_SAFE_RETAIN(card);
    CC_SAFE_RELEASE(m_card);
    m_card = card;
}

void BattleAfterBattle::setGlow(CCNode* glow) {
    CC_SAFE_RETAIN(glow);
    CC_SAFE_RELEASE(m_glow);
    m_glow = glow;
}

// Shows the result at once after a lost battle (result 2, or no data manager) and when no talk
// starts for this level. If startStepByType returns true, the result has to wait for
// onTalkFinished, hence the early return.
void BattleAfterBattle::runPostBattleTalk(int /*dungeonId: the battle's own*/, int levelPosition) {
    m_scene->haltStory();
    DataManager* dm = DataManager::getInstance();
    bool lost = !dm || dm->getResult() == 2;
    if (!lost) {
        int tag = BattleHudLayout::talkGroupTag(BattleHudLayout::kTalkAfterFight, battleParams().dungeon_id,
                                                levelPosition);
        if (FTUEManager::getInstance()->startStepByType(
                "5000000", tag, this, callfuncO_selector(BattleAfterBattle::onTalkFinished)))
            return;
    }
    showResultLayer();
}

// Picks the next stage by the id of the talk that ended. A null step, or one that is not FTUEData,
// gives an empty id and so goes straight to the result.
void BattleAfterBattle::onTalkFinished(CCObject* step) {
    auto* data = dynamic_cast<FTUEData*>(step);
    std::string id = data ? data->ftue_id : "";
    if (id == "kFTUE_Cha_after_2_8_1_talk")
        playHeroTransformation();
    else if (id == "kFTUE_Cha_after_15_12_1_Talk")
        playEndingCredits();
    else
        showResultLayer();
}

// Sends the own cards out, brings in the card of hero 44 and starts the next talk without waiting
// for either movement. The talk starts even if the card could not be made, so the chain goes on.
void BattleAfterBattle::playHeroTransformation() {
    DataManager* dm = DataManager::getInstance();
    for (int slot = 0; slot < 5 && dm; ++slot)
        if (Hero* h = dm->getHeroAt(0, 0, slot))
            if (auto* card = dynamic_cast<HeroSprite*>(h->getSprite())) card->playMoveOut(2.0f);
    HeroSprite* card = transformationCard(m_scene, 44);
    setCard(card);
    if (card) {
        CCPoint home = ownSlotTwoHome();
        // The card starts 400 points below its home and rises to it in 2.2 seconds.
        card->setPosition(ccpSub(home, ccp(0, 400)));
        card->runAction(CCMoveTo::create(2.2f, home));
        CCSprite* glow = frameAnimationSprite("FTUEUI/f_card_heiqiliaorao_ani.plist",
                                              "f_card_heiqiliaorao_ani_%05d.png", 23, 0.06896552f, true);
        if (glow) {
            glow->setPosition(ccp(0, -10));
            card->addChild(glow, 1000);
            setGlow(glow);
        }
    }
    FTUEManager::getInstance()->startStep("kFTUE_Cha_after_2_8_2_talk", this,
                                          callfuncO_selector(BattleAfterBattle::onTransformationTalkDone),
                                          CCPointZero);
}

// Starts two independent timers: the burst calls onTransformed when it ends, and the scene calls
// onTransformationSwap after 1.5 seconds. The burst lasts 74 * 0.04 = 2.96 seconds, so the cards
// change about halfway through it.
void BattleAfterBattle::onTransformationTalkDone(CCObject*) {
    // The glow must leave its parent before setGlow drops the reference held here, as the pointer
    // is gone afterwards.
    if (m_glow) m_glow->removeFromParentAndCleanup(true);
    setGlow(nullptr);
    CCSprite* burst = frameAnimationSprite("FTUEUI/f_tianjiangbianshen_ani.plist",
                                           "f_tianjiangbianshen_ani_%05d.png", 74, 0.04f, false);
    if (burst) {
        if (m_card) burst->setPosition(m_card->getPosition());
        m_scene->addChild(burst, 1001);
        burst->runAction(
            CCSequence::create(CCDelayTime::create(74 * 0.04f),
                               CCCallFunc::create(this, callfunc_selector(BattleAfterBattle::onTransformed)),
                               CCRemoveSelf::create(), nullptr));
    } else {
        // Without a burst nothing would call onTransformed later, so the story is moved on here.
        onTransformed();
    }
    FTUEManager::getInstance()->setLocked(true);
    m_scene->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(1.5f),
        CCCallFunc::create(this, callfunc_selector(BattleAfterBattle::onTransformationSwap))));
}

void BattleAfterBattle::onTransformationSwap() {
    if (m_card)
        m_card->runAction(CCSequence::createWithTwoActions(CCFadeOut::create(0.5f), CCRemoveSelf::create()));
    // The running action keeps the old card alive until it has faded and removed itself, so this
    // reference can go now. From here getTransformationCard returns null, because the evolved card
    // is not stored.
    setCard(nullptr);
    if (HeroSprite* evolved = transformationCard(m_scene, 292)) evolved->setPosition(ownSlotTwoHome());
}

// Records the evolution in the home data before the last talk begins; the result screen follows
// that talk.
void BattleAfterBattle::onTransformed() {
    HomeData::getInstance()->evolveTutorialHero();
    FTUEManager::getInstance()->startStep("kFTUE_Cha_after_2_8_3_talk", this,
                                          callfuncO_selector(BattleAfterBattle::onLastTalkDone), CCPointZero);
}

void BattleAfterBattle::onLastTalkDone(CCObject*) {
    showResultLayer();
}

// Covers the scene with a white layer and shows the closing lines on it one after another. The
// label sits in m_credits, a child of the white layer, so that onCreditsRoll can later move the
// text without moving the background.
void BattleAfterBattle::playEndingCredits() {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_white = CCLayerColor::create(ccc4(255, 255, 255, 0), win.width, win.height);
    m_scene->addChild(m_white, 100000);
    m_white->runAction(CCFadeTo::create(2.0f, 255));

    auto* lines = new std::list<std::string>();
    // Keys count from 0: a count of 3 reads game.end.0 to game.end.2. Text that is not a number
    // gives 0 and no lines.
    int n = std::atoi(TranslationDirector::getText("game.end.count"));
    for (int i = 0; i < n; ++i)
        lines->push_back(
            TranslationDirector::getText(CCString::createWithFormat("game.end.%d", i)->getCString()));
    m_credits = CCNode::create();
    m_white->addChild(m_credits);
    m_creditLabel = CCLabelTTF::create("", TranslationDirector::getText("title.font"), 40);
    m_creditLabel->setPosition(ccp(win.width / 2, win.height / 2));
    m_creditLabel->setColor(ccBLACK);
    m_creditLabel->setOpacityModifyRGB(true);
    m_credits->addChild(m_creditLabel);
    // The 2 second wait equals the fade to white, so the lines begin on a fully white screen.
    m_creditLabel->runAction(CCSequence::create(
        CCDelayTime::create(2.0f), CGameActionSingleLine::create(2.0f, lines),
        CCCallFunc::create(this, callfunc_selector(BattleAfterBattle::onCreditsRoll)), nullptr));
}

void BattleAfterBattle::onCreditsRoll() {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (m_creditLabel) m_creditLabel->stopAllActions();
    std::string text;
    int n = std::atoi(TranslationDirector::getText("maker.list.count"));
    for (int i = 0; i < n; ++i) {
        const char* maker =
            TranslationDirector::getText(CCString::createWithFormat("maker.list.%d", i)->getCString());
        // An empty line separates two entries; the first has none before it.
        text = i == 0 ? maker : text + "\n\n" + maker;
    }
    CCLabelTTF* roll = CCLabelTTF::create(text.c_str(), TranslationDirector::getText("title.font"), 30,
                                          CCSizeZero, kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
    // Anchored at its top edge and placed at y 0, the roll starts just below the screen.
    roll->setAnchorPoint(ccp(0.5f, 1.0f));
    roll->setColor(ccBLACK);
    roll->setPosition(ccp(win.width / 2, 0));
    m_credits->addChild(roll);
    // The roll travels its own height plus the screen's, until its lower edge passes the top. At
    // 80 points per second, a roll of 1640 on a screen of 960 moves 2600 points in 32.5 seconds.
    float distance = roll->getContentSize().height + win.height;
    m_credits->runAction(CCSequence::createWithTwoActions(
        CCMoveBy::create(distance / 80, ccp(0, distance)),
        CCCallFunc::create(this, callfunc_selector(BattleAfterBattle::onCreditsRolled))));
}

// Fades the white layer out first, so the battle scene is visible again when the result appears.
void BattleAfterBattle::onCreditsRolled() {
    m_white->runAction(CCSequence::createWithTwoActions(
        CCFadeTo::create(2.0f, 0),
        CCCallFunc::create(this, callfunc_selector(BattleAfterBattle::showResultLayer))));
}

void BattleAfterBattle::showResultLayer() {
    if (m_scene) m_scene->showResultLayer();
}

// The scene is cleared before the instance is purged and is not touched afterwards, since the
// purge may end its life.
void BattleAfterBattle::finishTutorialBattle(BattleScene* scene) {
    if (scene) scene->clearBattle();
    BattleScene::purgeInstance();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeAllDelegates();
    CGameSceneManager::getInstance()->replaceScene(CGameSceneManager::createWelcomeScene(), 0.5f);
    CCUserDefault::sharedUserDefault()->setIntegerForKey("FTUE_Battle_0", 1);
    // Writes the flag out now, so that it survives the app being closed right after the battle.
    CCUserDefault::sharedUserDefault()->flush();
    CGameSceneDataManager::getInstance()->openDatabase();
    battleParams().auto_talk = false;
}
