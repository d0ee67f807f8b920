#pragma once
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroSprite.h"
#include "cocos2d.h"

// Where combat effects go: at a cell's card (its home), on the scene's effect layer.
namespace effectplacement {

const int kEffectZ = 500;

inline HeroSprite* cardAt(int side, int slot) {
    DataManager* dm = DataManager::getInstance();
    Hero* h = dm && (side == 0 || side == 1) ? dm->getHero(static_cast<unsigned>(side), slot) : nullptr;
    return h ? dynamic_cast<HeroSprite*>(h->getSprite()) : nullptr;
}

inline cocos2d::CCNode* effectLayer() {
    BattleScene* scene = BattleScene::getInstance();
    return scene ? scene->getEffectLayer() : nullptr;
}

// The card's home plus an offset; false when the cell has no card.
inline bool cellPosition(int side, int slot, float dx, float dy, cocos2d::CCPoint& out) {
    HeroSprite* card = cardAt(side, slot);
    if (!card) return false;
    out = cocos2d::ccpAdd(card->getHomePosition(), ccp(dx, dy));
    return true;
}

// Adds the node at the card plus the offset; false (the node left alone) without a card or layer.
inline bool put(cocos2d::CCNode* node, int side, int slot, float dx, float dy) {
    cocos2d::CCNode* layer = effectLayer();
    cocos2d::CCPoint at;
    if (!node || !layer || !cellPosition(side, slot, dx, dy, at)) return false;
    node->setPosition(at);
    layer->addChild(node, kEffectZ);
    return true;
}

}  // namespace effectplacement
