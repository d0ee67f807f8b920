// The crafting part of the machine base: what a recipe lying in the machine shows, the start of
// a production, a job finished early for cash, and the completion box of the product. Only the
// recipe machines hold recipes; the other machines keep the generic start.
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "gamedata/text/LocalizedFormat.h"
#include "home/CGameItemCard.h"
#include "home/EquipCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeData.h"
#include "home/HomeReply.h"
#include "home/HomeScene.h"
#include "home/MachineBase.h"
#include "home/ProInfo.h"
#include "home/Recipe.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameShadeLabel.h"
#include "ui/CGameStrokeLabel.h"

// Both ways of getting a product run as a request and a reply: the first half checks coins,
// materials or cash locally and sends the request, and the reply handler changes the player's data
// only once the server has confirmed. The two paths meet in showCraftResult, which puts the box
// and its separate card, banner and text on the screen; the opened callback reveals them and the
// closed callback removes them. Between request and reply the job being finished is kept in
// m_finishingJob, while a production reads the recipe from the held card again when the reply
// arrives.
USING_NS_CC;

namespace {

constexpr int kCashOutflow = 18;
constexpr int kFinishEarlySource = 13;
constexpr int kEquipmentType = 24;
constexpr int kRecipeKind = 3;
// The box sits at this depth and the card, banner and text one above it, at 901, because they are
// its siblings on the screen and not its children.
constexpr int kResultZ = 900;
// In cocos2d-x a lower number receives touches earlier, so the result card comes before menus at
// their default of -128.
constexpr int kResultPriority = -164;
const ccColor3B kShort = {255, 0, 0};
const ccColor3B kEnough = {0, 255, 0};

// The format must hold exactly one integer placeholder, since a single value is passed: "/%d" with
// 12 gives "/12".
CCLabelTTF* numberLabel(const char* format, int value, float size, const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(checkedFormat(format, "", {value}).c_str(),
                                           TranslationDirector::getText("number.font"), size);
    label->setColor(colour);
    return label;
}

}  // namespace

// The cast gives null both for an empty item and for an item of another class, so callers use the
// result as the test for whether this machine is crafting at all.
Recipe* MachineBase::heldRecipe() {
    return dynamic_cast<Recipe*>(itemOfNode(m_heldCard));
}

// Ends the locked state of a craft that does not go on. Every refusal in startProduction and the
// failure branch of its reply come through here; a path that skipped it would leave the panel busy
// and touches blocked.
void MachineBase::stopCrafting() {
    m_busy = false;
    Services::overlays().unblockTouches();
}

// Coins are tested before materials, so a player short of both is told only about the coins. These
// tests spare a useless request; nothing is deducted here, as payment waits for the reply. Once
// the request is sent the lock is deliberately not released in this method.
void MachineBase::startProduction() {
    Recipe* recipe = heldRecipe();
    if (!recipe) {
        // A machine without work of its own: the button and the lock go back.
        resetStartButton();
        stopCrafting();
        return;
    }
    // Having exactly the price is enough: with a cost of 500, 500 coins pass and 499 do not.
    if (CGamePlayerInfoManager::getInstance()->getCoins() < recipe->getCoinCost()) {
        stopCrafting();
        Services::overlays().showVipTip(VipTip::BuyCoins, 0);
        return;
    }
    if (!HomeData::getInstance()->hasRecipeMaterials(recipe)) {
        stopCrafting();
        Services::overlays().showFloatNotice(TranslationDirector::getText("home.produce.meterial"),
                                             FloatNotice::MaterialsMissing);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestRecipeProduction(
        this, callfuncO_selector(MachineBase::onProductionResponse), recipe->getRecipeId());
}

// Handles the reply to startProduction. The recipe is looked up again from the held card, so the
// reply is also rejected when no recipe lies in the machine any more.
void MachineBase::onProductionResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    CCDictionary* data = ServerReply::data(reply);
    Recipe* recipe = heldRecipe();
    // A success without the product it made is not one the collection can follow: nothing is
    // paid and the recipe stays.
    if (!ServerReply::succeeded(reply) || !recipe || !data || ServerReply::intOf(data, "rid") < 1) {
        stopCrafting();
        // A reply marked as successful but lacking usable data has no error code of its own, so it
        // is reported as kNotAReply; a real failure shows the code from the server.
        Services::overlays().showErrorCode(ServerReply::succeeded(reply) ? ServerReply::kNotAReply
                                                                         : home::replyErrcode(reply));
        return;
    }
    HomeData* home = HomeData::getInstance();
    // Payment comes first, while the recipe is known to be held; the list refresh further down
    // then shows the reduced stock.
    home->payRecipe(recipe);
    auto* product = new EquipCard(ServerReply::intOf(data, "rid"), ServerReply::intOf(data, "id"), 0);
    // The autorelease balances the new above. The item list takes its own reference, which keeps
    // the product alive after this frame.
    product->autorelease();
    home->getItemList(kEquipmentType)->addObject(product);
    if (ProInfo* profession = home->getProfession())
        profession->setExp(profession->getExp() + ServerReply::intOf(data, "get_exp"));
    showCraftResult(product);
    refreshAfterCraft();
    afterProduction();
}

// Asks the server to finish a running job at once. A job that is not a recipe has no request here
// and is just cleared from the table. The cash test uses the local price for the time left, but
// the amount really paid is the one in the reply.
void MachineBase::finishJob(CCObject*, CCObject* job) {
    auto* recipe = dynamic_cast<Recipe*>(job);
    if (!recipe) {
        clearJob();
        return;
    }
    if (CGamePlayerInfoManager::getInstance()->getCash() <
        HomeData::getSpeedUpCost(int(recipe->getRemainingTime()))) {
        Services::overlays().showVipTip(VipTip::Gems, 0);
        return;
    }
    Services::overlays().showLoading();
    // Retain comes before release because the same recipe may already be stored from an earlier
    // attempt; releasing first could destroy it before it is stored again.
    CC_SAFE_RETAIN(recipe);
    CC_SAFE_RELEASE(m_finishingJob);
    m_finishingJob = recipe;
    CGameSceneHttpManager::getInstance()->requestRecipeFinishProduction(
        this, callfuncO_selector(MachineBase::onFinishResponse), 0, recipe->getCardId());
}

// Handles the reply to finishJob. Unlike a production, it pays no coins or materials, and the
// experience gained comes from the recipe and not from the reply.
void MachineBase::onFinishResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    auto* recipe = dynamic_cast<Recipe*>(m_finishingJob);
    CCDictionary* data = ServerReply::data(reply);
    if (!ServerReply::succeeded(reply) || !recipe || !data) {
        Services::overlays().showErrorCode(ServerReply::succeeded(reply) ? ServerReply::kNotAReply
                                                                         : home::replyErrcode(reply));
        return;
    }
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Recipe_Rune_Exp", nullptr, nullptr, CCPointZero);
    HomeData* home = HomeData::getInstance();
    auto* product = new EquipCard(ServerReply::intOf(data, "rid"), ServerReply::intOf(data, "id"), 0);
    product->autorelease();
    home->getItemList(kEquipmentType)->addObject(product);
    if (ProInfo* profession = home->getProfession()) profession->setExp(profession->getExp() + recipe->getExp());
    // The server's cost decides the payment. A cost of zero leaves the cash untouched and records
    // no outflow.
    if (const int cost = ServerReply::intOf(data, "cost"); cost > 0) {
        CGamePlayerInfoManager::getInstance()->setCash(CGamePlayerInfoManager::getInstance()->getCash() -
                                                       cost);
        CGameTrackManager::getInstance()->trackOutflow(kCashOutflow, kFinishEarlySource, cost);
    }
    showCraftResult(product);
    if (auto* screen = dynamic_cast<HomeScene*>(homeScreen())) screen->setType(kRecipeKind);
    afterFinish();
    refreshBagCounters(false);
    refreshList();
    // Released last, because the local recipe points to this same object and is still read above
    // for its experience.
    CC_SAFE_RELEASE_NULL(m_finishingJob);
}

void MachineBase::refreshAfterCraft() {
    if (auto* screen = dynamic_cast<HomeScene*>(homeScreen())) screen->setType(kRecipeKind);
    refreshBagCounters(false);
    refreshList();
}

// Builds the completion display, with the parts still hidden. The slot effect at the end runs even
// when no box could be created. The pointers kept here are what onResultOpened and onResultClosed
// work on.
void MachineBase::showCraftResult(EquipCard* product) {
    CCNode* screen = homeScreen();
    // Without a home screen the running scene carries the box instead.
    if (!screen) screen = CCDirector::sharedDirector()->getRunningScene();
    if (m_resultBox) m_resultBox->close();
    m_resultBox =
        CGameMsgboxLayer::create("", "", TranslationDirector::getText("home.msg.close"),
                                 menu_selector(MachineBase::onResultClosed), this, nullptr, nullptr, nullptr);
    if (m_resultBox && screen) {
        m_resultBox->setOpenedCallback(this, callfuncN_selector(MachineBase::onResultOpened));
        screen->addChild(m_resultBox, kResultZ);
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        const CCPoint centre(win.width / 2, win.height / 2);
        if (HeroTableViewCell* card = HeroTableViewCell::create(product, 0, CCSize(150, 250), true, true)) {
            // The subtracted 75 and 125 are half of the 150 by 250 card size, turning a wanted
            // centre 80 above the middle into a lower-left corner. On a 960 by 640 window the
            // centre is (480, 400) and the corner (405, 275).
            card->setPosition(ccpSub(ccpAdd(centre, ccp(0, 80)), ccp(75, 125)));
            card->setTouchPriority(kResultPriority);
            card->moveDelegate = this;
            card->setVisible(false);
            screen->addChild(card, kResultZ + 1);
            m_resultCard = card;
        }
        if (CCSprite* banner = CCSprite::create("PublicUI/h_complete.png")) {
            banner->setPosition(ccpAdd(centre, ccp(0, 220)));
            CGameShadeLabel* title = CGameShadeLabel::createWithThreeShades(
                TranslationDirector::getText("complete_recipe"), TranslationDirector::getText("title.font"),
                110, ccWHITE, ccp(-2, -1), ccBLACK, ccp(-1, 10), ccc3(200, 200, 200), ccp(7, 14),
                ccc3(80, 80, 80));
            if (title) {
                title->setPosition(ccp(banner->getContentSize().width / 2, banner->getContentSize().height / 2));
                banner->addChild(title);
            }
            banner->setVisible(false);
            screen->addChild(banner, kResultZ + 1);
            m_resultBanner = banner;
        }
        const std::string done = formatLocalized("home.msg.recipe.completed", product->getName().c_str(), 1);
        CGameStrokeLabel* line = CGameStrokeLabel::create(
            done.c_str(), TranslationDirector::getText("title.font"), 40, 1, ccWHITE, ccBLACK);
        line->setPosition(ccpSub(centre, ccp(0, 120)));
        line->setVisible(false);
        screen->addChild(line, kResultZ + 1);
        m_resultText = line;
    }
    if (m_emptySlotEffect) {
        // The holder may be hidden, and a particle system under a hidden parent is not drawn, so
        // it is shown before the effect restarts.
        if (CCNode* holder = m_emptySlotEffect->getParent()) holder->setVisible(true);
        m_emptySlotEffect->resetSystem();
    }
}

// Reveals the parts once the box reports that it is open. A part whose image or cell could not be
// created is null and is skipped.
void MachineBase::onResultOpened(CCNode*) {
    for (CCNode* node : {m_resultCard, m_resultBanner, m_resultText})
        if (node) node->setVisible(true);
}

void MachineBase::onResultClosed(CCObject*) {
    if (m_resultBox) m_resultBox->close();
    m_resultBox = nullptr;
    // The loop goes over the addresses of the fields so that it can null the fields themselves.
    // The parts hang on the screen, so closing the box would not remove them, and a pointer left
    // behind would refer to a node that may be gone.
    for (CCNode** node : {&m_resultCard, &m_resultBanner, &m_resultText}) {
        if (*node) (*node)->removeFromParentAndCleanup(true);
        *node = nullptr;
    }
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Recipe_Rune_Exp", nullptr, nullptr, CCPointZero);
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Recipe_Rune_Exp", false);
}

// Builds the recipe's details panel and places it right of and above the window's centre. When the
// background image cannot be loaded it returns early and m_detailsPanel stays as it was.
void MachineBase::showRecipeInfo(Recipe* recipe, bool slideIn) {
    CCSprite* panel = CCSprite::create("homeUI/h_decompose_card_info_bg.png");
    if (!panel) return;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCPoint at(win.width / 2 + 338, win.height / 2 + 162);
    const CCSize size = panel->getContentSize();
    const CCPoint middle(size.width / 2, size.height / 2);
    addChild(panel, 80);
    m_detailsPanel = panel;

    if (CCSprite* head = CCSprite::create("homeUI/recipe/h_recipe_info_bg.png")) {
        head->setPosition(ccpAdd(middle, ccp(0, 110)));
        panel->addChild(head);
        const CCSize headSize = head->getContentSize();
        if (CGameItemCard* card = CGameItemCard::create(recipe, false, 0, false)) {
            card->setScale(0.7f);
            card->setPosition(ccp(55, headSize.height / 2));
            head->addChild(card);
        }
        CCLabelTTF* unlock = CCLabelTTF::create(TranslationDirector::getText("home.recipe.unlock.level"),
                                                TranslationDirector::getText("text.font"), 20);
        unlock->setAnchorPoint(ccp(0, 0.5f));
        unlock->setPosition(ccp(110, headSize.height / 2 + 20));
        head->addChild(unlock);
        const ProInfo* profession = HomeData::getInstance()->getProfession();
        // Both levels come from experience values through the same function, so they compare
        // directly. A missing profession counts as zero experience.
        const int level = HomeData::getProfessionLevel(profession ? profession->getExp() : 0);
        const int required = HomeData::getProfessionLevel(recipe->getUnlockExp());
        // The required figure moves right as the player's level grows a digit.
        const float requiredX = headSize.width / 2 + (level >= 10 ? 88 : 80);
        // Red is used only below the requirement; a level equal to it is already green.
        CCLabelTTF* own = numberLabel("%d", level, 20, level < required ? kShort : kEnough);
        own->setAnchorPoint(ccp(1, 0.5f));
        own->setPosition(ccp(requiredX, headSize.height / 2 + 20));
        head->addChild(own, 0, kInfoLevelTag);
        CCLabelTTF* needed = numberLabel("/%d", required, 20, ccWHITE);
        needed->setAnchorPoint(ccp(0, 0.5f));
        needed->setPosition(ccp(requiredX, headSize.height / 2 + 20));
        head->addChild(needed, 0, kInfoRequiredTag);
        CCLabelTTF* coinCaption = CCLabelTTF::create(TranslationDirector::getText("home.cost.coin"),
                                                     TranslationDirector::getText("text.font"), 20);
        coinCaption->setAnchorPoint(ccp(0, 0.5f));
        coinCaption->setPosition(ccp(110, headSize.height / 2 - 20));
        head->addChild(coinCaption);
        CCLabelTTF* coins = numberLabel("%d", recipe->getCoinCost(), 20, ccWHITE);
        coins->setAnchorPoint(ccp(0, 0.5f));
        coins->setPosition(ccp(requiredX, headSize.height / 2 - 20));
        head->addChild(coins, 0, kInfoCoinTag);
    }
    if (CCSprite* bar = CCSprite::create("homeUI/h_decompose_info_title_bg1.png")) {
        bar->setPosition(ccpAdd(middle, ccp(0, 10)));
        CCLabelTTF* caption = CCLabelTTF::create(TranslationDirector::getText("home.recipe.material"),
                                                 TranslationDirector::getText("title.font"), 22);
        caption->setPosition(ccp(bar->getContentSize().width / 2, bar->getContentSize().height / 2));
        bar->addChild(caption);
        panel->addChild(bar);
    }
    // Distance of each row below the panel's middle, indexed by slot minus one; a fourth slot
    // would need a fourth entry.
    static const float kRowDepth[] = {50, 120, 190};
    for (int slot = 1; slot <= 3; ++slot) {
        MaterialRequirement need;
        recipe->getMaterialRequirement(need, slot);
        // An unused slot gets no row, and the others do not move up: with slot 2 empty, slots 1
        // and 3 still sit at 50 and 190 below the middle.
        if (need.needed < 1) continue;
        CCSprite* row = CCSprite::create("homeUI/recipe/h_recipe_item_bg.png");
        if (!row) continue;
        row->setPosition(ccpSub(middle, ccp(0, kRowDepth[slot - 1])));
        // Slots count from 1, so the rows carry tags 11 to 13. The held and needed labels reuse
        // tags 1 and 2 inside every row and have to be looked up through their row.
        panel->addChild(row, 0, kInfoMaterialRowTag + slot);
        const float y = row->getContentSize().height / 2;
        if (CGameItemCard* card = CGameItemCard::createByType(4, need.materialId, need.held, false, 1, 1)) {
            card->setScale(0.5f);
            // The row draws its own name and counts: the card shows only the material's icon.
            card->setContentVisible(false);
            card->setPosition(ccp(40, y));
            row->addChild(card);
        }
        CCLabelTTF* name =
            CCLabelTTF::create(need.name.c_str(), TranslationDirector::getText("text.font"), 20);
        name->setAnchorPoint(ccp(0, 0.5f));
        name->setPosition(ccp(80, y));
        row->addChild(name);
        CCLabelTTF* held = numberLabel("%d", need.held, 20, need.held < need.needed ? kShort : kEnough);
        // The same joined layout as the levels: the held count ends where the needed count begins,
        // 50 from the row's right edge.
        held->setAnchorPoint(ccp(1, 0.5f));
        held->setPosition(ccp(row->getContentSize().width - 50, y));
        row->addChild(held, 0, kInfoHeldTag);
        CCLabelTTF* needed = numberLabel("/%d", need.needed, 20, ccWHITE);
        needed->setAnchorPoint(ccp(0, 0.5f));
        needed->setPosition(ccp(row->getContentSize().width - 50, y));
        row->addChild(needed, 0, kInfoNeededTag);
    }
    if (slideIn) {
        // The panel starts one full height above its place and drops into it within 0.3 seconds.
        // CCMoveTo takes the absolute end point, so both branches finish at the same position.
        panel->setPosition(ccpAdd(at, ccp(0, size.height)));
        panel->runAction(CCMoveTo::create(0.3f, at));
    } else {
        panel->setPosition(at);
    }
}
