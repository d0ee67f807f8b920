// The home base's replies into its screens, the handler chosen by the first byte: the training
// machine's one-key equipment, fight score and upgrade, the rune screen's equipment and weapon
// changes, taking off and one-key equipment, a recipe machine's slot purchase, production and
// finish (gem, rune and potion machines), the depot's sale, an item popup's fight and mop-up, and
// the saved groups; each on a running game over the sample data.
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "home/DepotScene.h"
#include "home/HomeData.h"
#include "home/HomeItemTrainingLayer.h"
#include "home/ItemCardInfoLayer.h"
#include "home/MachineRecipe.h"
#include "home/RuneListLayer.h"

USING_NS_CC;

namespace {

CCObject* training() { return qorfuzz::onScene(HomeItemTrainingLayer::create(nullptr, 2, nullptr)); }
CCObject* runes() { return qorfuzz::onScene(RuneListLayer::create()); }
CCObject* gems() { return qorfuzz::onScene(MachineRecipeGem::create(nullptr, 5)); }
CCObject* runeMachine() { return qorfuzz::onScene(MachineRecipeRune::create(nullptr, 6)); }
CCObject* potions() { return qorfuzz::onScene(MachineRecipePotion::create(nullptr, 7)); }
CCObject* depot() { return qorfuzz::onScene(DepotScene::create()); }
CCObject* popup() {
    HomeCardDelegate* material = HomeData::createItem(-1, 4, 31, 3, 1, 0, false);
    return qorfuzz::onScene(ItemCardInfoLayer::create(material, ccp(100, 100), -200));
}
CCObject* groups() { return HomeData::getInstance(); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {training, callfuncO_selector(HomeItemTrainingLayer::onOneKeyEquipReply)},
    {training, callfuncO_selector(HomeItemTrainingLayer::onSetFightScoreReply)},
    {training, callfuncO_selector(HomeItemTrainingLayer::onUpgradeReply)},
    {runes, callfuncO_selector(RuneListLayer::onEquipReplaceResponse)},
    {runes, callfuncO_selector(RuneListLayer::onWeaponReplaceResponse)},
    {runes, callfuncO_selector(RuneListLayer::onPutOffResponse)},
    {runes, callfuncO_selector(RuneListLayer::onOneKeyResponse)},
    {gems, callfuncO_selector(MachineBase::onBuySlotResponse)},
    {gems, callfuncO_selector(MachineBase::onProductionResponse)},
    {gems, callfuncO_selector(MachineBase::onFinishResponse)},
    {runeMachine, callfuncO_selector(MachineBase::onProductionResponse)},
    {potions, callfuncO_selector(MachineBase::onProductionResponse)},
    {potions, callfuncO_selector(MachineBase::onFinishResponse)},
    {depot, callfuncO_selector(DepotScene::onSellReply)},
    {popup, callfuncO_selector(ItemCardInfoLayer::onFightReply)},
    {popup, callfuncO_selector(ItemCardInfoLayer::onMopUpReply)},
    {groups, callfuncO_selector(HomeData::onSaveGroup)},
    {groups, callfuncO_selector(HomeData::onSaveGroupPvp)},
};

}  // namespace

QOR_FUZZ_TARGET(home) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
