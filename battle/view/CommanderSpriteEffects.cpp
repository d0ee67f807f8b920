// The commander panel's reactions: entrance, hurt, death and the out-of-mana flash.
#include <algorithm>

#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/view/CommanderSprite.h"
#include "cocos-ext.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"

using namespace cocos2d;
using cocos2d::extension::CCArmature;
using cocos2d::extension::CCArmatureDataManager;

namespace {
// Both numbers order siblings on the shared effect layer: one step lower than kArmatureZ, so the
// prepare light and the death blast draw over the hurt line and the blood corners.
constexpr int kEffectZ = 999999;
constexpr int kArmatureZ = 1000000;

void playSound(int number) {
    CGameSoundManager::getInstance()->playEffect(number);
}

// An armature that plays its first animation once where it is put, then goes.
CCArmature* playArmatureOnce(const char* base, const char* name, const char* particles) {
    CCArmatureDataManager* data = CCArmatureDataManager::sharedArmatureDataManager();
    // The base carries no extension: a base of "x" gives x0.png, x0.plist and x.ExportJson.
    std::string b = base;
    std::string image = b + "0.png", plist = b + "0.plist", json = b + ".ExportJson";
    data->addArmatureFileInfo(image.c_str(), plist.c_str(), json.c_str());
    // The armature's particles come with the same image and description.
    data->addArmatureFileInfo(image.c_str(), particles, json.c_str());
    CCArmature* a = CCArmature::create(name);
    // The two -1 values keep the timing stored in the animation data, and loop 0 stops it after
    // one pass.
    if (a && a->getAnimation()) a->getAnimation()->playByIndex(0, -1, -1, 0);
    // The armature has no parent yet and nothing here removes it. The caller has to check for
    // null, add it to a layer and schedule its removal.
    return a;
}

CCSize windowSize() {
    return CCDirector::sharedDirector()->getWinSize();
}
}  // namespace

// Effects go on the panel's parent so that they stay still while the container shakes and stay
// visible after playDeath hides the panel. Without a parent the panel itself carries them.
CCNode* CommanderSprite::effectLayer() {
    return getParent() ? getParent() : this;
}

// Portrait and placeholder both wait 1.12 s, so the light starts, the portrait fades in and the
// placeholder flares away at the same moment. The two delays have to change together.
void CommanderSprite::playPrepare() {
    if (CCNode* portrait = m_container->getChildByTag(kPortraitTag)) {
        portrait->runAction(
            CCSequence::create(CCDelayTime::create(1.12f),
                               CCCallFunc::create(this, callfunc_selector(CommanderSprite::onPrepareLight)),
                               CCFadeTo::create(0.1f, 255), nullptr));
    }
    // The zero-length fade makes the picture fully opaque at once; it then grows to 1.1 while
    // fading out and removes itself. A later call finds no node under this tag and skips the step.
    if (CCSprite* empty = dynamic_cast<CCSprite*>(m_container->getChildByTag(kPrepareTag))) {
        empty->stopAllActions();
        empty->runAction(CCSequence::create(
            CCDelayTime::create(1.12f), CCFadeTo::create(0, 255),
            CCSpawn::createWithTwoActions(CCScaleTo::create(0.2f, 1.1f), CCFadeTo::create(0.2f, 0)),
            CCRemoveSelf::create(), nullptr));
    }
}

void CommanderSprite::onPrepareLight() {
    playSound(1);
    CCArmature* light =
        playArmatureOnce("BattleEffect/b_commander_prepare_light", "b_commander_prepare_light",
                         "BattleEffect/b_commander_prepare_par.plist");
    if (!light) return;
    CCSize w = windowSize();
    // The two places mirror each other through the screen centre: at a width of 1136 the own light
    // stands at x 240, 30 above the bottom, and the enemy's at x 896, 30 below the top.
    light->setPosition(m_side == 0 ? ccp(w.width / 2 - 328, 30) : ccp(w.width / 2 + 328, w.height - 30));
    effectLayer()->addChild(light, kArmatureZ);
    light->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(1.25f), CCRemoveSelf::create()));
}

void CommanderSprite::playHurt() {
    playSound(18);
    // A hit may arrive during the previous shake, so the container goes back to rest first. This
    // stops every action on the container, not just an earlier shake.
    m_container->stopAllActions();
    m_container->setPosition(CCPointZero);
    CCArray* shake = CCArray::create();
    // Eleven moves of 0.03 s swing up and down with shrinking height for 0.33 s. The last target
    // must stay 0, or the panel would come to rest off its place.
    for (int y : {10, -9, 8, -7, 6, -5, 4, -3, 2, -1, 0})
        shake->addObject(CCMoveTo::create(0.03f, ccp(0, y)));
    m_container->runAction(CCSequence::create(shake));

    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    CCNode* layer = effectLayer();
    if (CCSprite* line = CCSprite::create("BattleEffect/b_commander_hurt_line.png")) {
        // The line hangs 50 points beyond the panel's own screen edge, anchored on that edge and
        // flipped for the enemy at the top.
        if (m_side == 0) {
            line->setAnchorPoint(ccp(0.5f, 0));
            line->setPosition(ccp(v.width / 2, -50));
        } else {
            line->setFlipY(true);
            line->setAnchorPoint(ccp(0.5f, 1));
            line->setPosition(ccp(v.width / 2, v.height + 50));
        }
        layer->addChild(line, kEffectZ);
        line->runAction(CCSequence::createWithTwoActions(CCFadeOut::create(0.3f), CCRemoveSelf::create()));
    }
    DataManager* dm = DataManager::getInstance();
    // Without a commander the blood is drawn as at full life and the label shows 0.
    Commander* commander = dm ? dm->getCommander(m_side) : nullptr;
    if (m_side == 0) {
        float r = commander ? commander->getHpRatio() : 1.0f;
        // The lower the life, the stronger the blood: ratio 1 gives 40, 0.5 gives 140 and 0 gives
        // 240. A ratio from 0 to 1 keeps the result within a byte.
        auto opacity = static_cast<GLubyte>((1 - r) * 200 + 40);
        struct Corner {
            CCPoint anchor;
            bool flipX, flipY;
            float x, y;  // in widths and heights
        };
        // Each anchor matches its screen corner, so the picture reaches inwards from there. The
        // unflipped picture belongs to the bottom right corner.
        const Corner kCorners[] = {
            {ccp(0, 1), true, true, 0, 1},
            {ccp(0, 0), true, false, 0, 0},
            {ccp(1, 1), false, true, 1, 1},
            {ccp(1, 0), false, false, 1, 0},
        };
        for (const Corner& c : kCorners) {
            CCSprite* blood = CCSprite::create("BattleEffect/b_commander_bloodframe.png");
            if (!blood) continue;
            blood->setAnchorPoint(c.anchor);
            blood->setFlipX(c.flipX);
            blood->setFlipY(c.flipY);
            blood->setPosition(ccp(c.x * v.width, c.y * v.height));
            blood->setOpacity(opacity);
            layer->addChild(blood, kEffectZ);
            blood->runAction(
                CCSequence::createWithTwoActions(CCFadeOut::create(0.6f), CCRemoveSelf::create()));
        }
    }
    // The label takes the life as it is during this call; a loss applied afterwards does not show
    // until the next update.
    if (CCLabelTTF* count = dynamic_cast<CCLabelTTF*>(m_container->getChildByTag(kLifeCountTag))) {
        count->setString(formatLocalized("BattleScene.Commander.LeftHP", commander ? commander->getHp() : 0).c_str());
    }
}

void CommanderSprite::playDeath() {
    stopAllActions();
    // The short delay lets the blast cover the panel before it disappears.
    runAction(CCSequence::createWithTwoActions(CCDelayTime::create(0.1f), CCHide::create()));
    CCArmature* blast = playArmatureOnce("BattleEffect/b_zhihuiguan_siwang_arm", "b_zhihuiguan_siwang_arm",
                                         "BattleEffect/b_commander_death_p_par.plist");
    if (!blast) return;
    CCSize w = windowSize();
    // Wide screens move the blast further in: 1136 x 640 has ratio 1.775 and gives 57 x 1.11 =
    // 63.27 points from the edge, 960 x 640 has 1.5 and gives 57. The height test avoids a
    // division by zero.
    float f = w.height > 0 && w.width / w.height >= 1.6f ? 1.11f : 1.0f;
    blast->setRotation(m_side == 0 ? 180 : 0);
    blast->setPosition(m_side == 0 ? ccp(w.width / 2, 57 * f) : ccp(w.width / 2, w.height - 57 * f));
    blast->setBlendFunc({GL_ONE, GL_ONE});
    // Stretches the blast in proportion to the screen width, with scale 1 at 1136.
    blast->setScaleX(w.width / 1136);
    blast->setScaleY(1);
    effectLayer()->addChild(blast, kArmatureZ);
    // The sequence runs on the blast, so the sound comes 1.1 s in and the removal at 2.7 s,
    // although the panel is hidden by then.
    blast->runAction(
        CCSequence::create(CCDelayTime::create(1.1f),
                           CCCallFunc::create(this, callfunc_selector(CommanderSprite::playDeathSound)),
                           CCDelayTime::create(1.6f), CCRemoveSelf::create(), nullptr));
}

void CommanderSprite::playDeathSound() {
    playSound(161);
}

void CommanderSprite::flashOutOfMana() {
    if (m_side != 0) return;
    CCSprite* frame = CCSprite::create("BattleEffect/b_commander_oom_frame.png");
    if (!frame) return;
    frame->setPosition(ccp(85, 20));
    frame->setBlendFunc({GL_ONE, GL_ONE});
    frame->setScaleX(1.09f);
    // As a child of the container the frame follows its shake. Repeated calls stack separate
    // frames, each of which removes itself after 0.2 s.
    m_container->addChild(frame, kEffectZ);
    frame->runAction(CCSequence::createWithTwoActions(CCFadeTo::create(0.2f, 0), CCRemoveSelf::create()));
}
