/*
 * Turns a VIP limit or an offer into a message box and carries out what its confirming button
 * stands for. showTip looks the kind up in kTips, sets the message, the button text and any offer,
 * and schedules display, which opens the box a moment later. confirm uses the remembered kind to
 * open the shop or start a fast buy, whose reply is booked in onFastBuyReply. The one instance
 * holds a single tip at a time, so a new showTip replaces the kind, level and offer of the last.
 */
#include "economy/VIPNavigate.h"

#include "gamedata/PlayerVIPData.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "economy/EconomyReply.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopPurchase.h"
#include "economy/ShopScene.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"

USING_NS_CC;

namespace {

VIPNavigate* s_navigate = nullptr;

// What the confirming button of a kind does.
enum Way { kOfferEnergy, kOfferCoins, kNextLevel, kFirstLevelWith, kRecharge, kSlotLevel, kNothing };

struct Tip {
    int kind;
    const char* text;
    const char* textAtTop;  // the text for a VIP 10 player
    Way way;
    const char* query;  // kFirstLevelWith: the first level allowing it; kSlotLevel: the first with more slots
};

// Each query sorts by Lev and takes one row, so it gives the lowest level that qualifies: if
// levels 4, 6 and 8 allow something, 4 comes back. In the slot queries ?1 is bound to the slot
// count passed to showTip.
const Tip kTips[] = {
    {1, "vip.fastbuy.item", "vip.fastbuy.item", kOfferEnergy, nullptr},
    {2, "vip.tips.EnergyLimit", "vip.tips.times.max", kNextLevel, nullptr},
    {3, "vip.fastbuy.item", "vip.fastbuy.item", kOfferCoins, nullptr},
    {4, "vip.tips.CoinsLimit", "vip.tips.times.max", kNextLevel, nullptr},
    {5, "vip.tips.FriendLimit", "vip.tips.FriendLimit.max", kNextLevel, nullptr},
    {6, "vip.tips.FightBossLimit", "vip.tips.FightBossLimit.max", kNextLevel, nullptr},
    {7, "vip.tips.PVPLimit", "vip.tips.PVPLimit.max", kNextLevel, nullptr},
    {8, "vip.tips.EnableMopUp", "vip.tips.EnableMopUp", kFirstLevelWith,
     "SELECT Lev FROM VipData where EnableMopUp = 1 order by Lev asc Limit 1"},
    {9, "vip.tips.SupplyDungeonLimit", "vip.tips.SupplyDungeonLimit.max", kNextLevel, nullptr},
    {10, "vip.tips.RealTimePVPLimit", "vip.tips.RealTimePVPLimit.max", kNextLevel, nullptr},
    {11, "vip.tips.AuctionLimit", "vip.tips.AuctionLimit.max", kNextLevel, nullptr},
    {12, "vip.tips.EnableMopUpTen", "vip.tips.EnableMopUpTen", kFirstLevelWith,
     "SELECT Lev FROM VipData where EnableMopUpTen = 1 order by Lev asc Limit 1"},
    {13, "vip.tips.EnableBatchSell", "vip.tips.EnableBatchSell", kFirstLevelWith,
     "SELECT Lev FROM VipData where EnableBatchSell = 1 order by Lev asc Limit 1"},
    {14, "vip.tips.ShopRefreshLimit", "vip.tips.ShopRefreshLimit.max", kFirstLevelWith,
     "SELECT Lev FROM VipData where ShopRefreshTimes = 1 order by Lev asc Limit 1"},
    {15, "vip.tips.Diamond", "vip.tips.Diamond", kRecharge, nullptr},
    {16, "vip.tips.EnableMopUpDungeon", "vip.tips.EnableMopUpDungeon", kFirstLevelWith,
     "SELECT Lev FROM VipData where EnableDungeonMopUp = 1 order by Lev asc Limit 1"},
    {17, "vip.tips.EnableMopUpBoss", "vip.tips.EnableMopUpBoss", kFirstLevelWith,
     "SELECT Lev FROM VipData where EnableBossMopUp = 1 order by Lev asc Limit 1"},
    {18, "vip.tips.StrengthLimitSlot", "vip.tips.StrengthLimitSlot", kSlotLevel,
     "SELECT Lev FROM VipData where StrengthSlotLimit>?1 order by Lev ASC Limit 1"},
    {19, "vip.tips.DecomposeLimitSlot", "vip.tips.DecomposeLimitSlot", kSlotLevel,
     "SELECT Lev FROM VipData where DecomposeSlotLimit>?1 order by Lev ASC Limit 1"},
    {20, "vip.tips.ProduceLimitSlot", "vip.tips.ProduceLimitSlot", kSlotLevel,
     "SELECT Lev FROM VipData where ProduceSlotLimit>?1 order by Lev ASC Limit 1"},
    {21, "vip.tips.Max", "vip.tips.Max", kNothing, nullptr},
};

const Tip* tipOf(int kind) {
    for (const Tip& tip : kTips)
        if (tip.kind == kind) return &tip;
    return nullptr;
}

// The result starts at 0, which stands for "no level found" and is also what comes back while
// there is no data manager.
int queryLevel(const char* sql, std::initializer_list<std::string> params) {
    int level = 0;
    if (CGameSceneDataManager::hasInstance()) CGameSceneDataManager::getInstance()->queryInt(sql, &level, params);
    return level;
}

}  // namespace

VIPNavigate* VIPNavigate::getInstance() {
    if (!s_navigate) s_navigate = new VIPNavigate();
    return s_navigate;
}

void VIPNavigate::purge() {
    if (!s_navigate) return;
    // The scheduler holds on to its targets, so a display still waiting is dropped first;
    // otherwise its box would open after the purge.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(s_navigate);
    CC_SAFE_RELEASE_NULL(s_navigate);
}

VIPNavigate::~VIPNavigate() {
    CC_SAFE_RELEASE(m_pendingOffer);
}

bool VIPNavigate::showTip(VipTip shown, int value) {
    const int kind = int(shown);
    const Tip* tip = tipOf(kind);
    // An unlisted kind returns before anything is stored, so the previous tip's state stays as it
    // was.
    if (!tip) return false;
    m_kind = kind;
    m_value = value;
    m_levelNeeded = -1;
    // The last offer is let go before the new kind is handled, so afterwards m_pendingOffer is set
    // for the two offer kinds alone. The button choice below relies on that.
    CC_SAFE_RELEASE_NULL(m_pendingOffer);
    PlayerVIPData& vip = CGamePlayerInfoManager::getInstance()->getVipData();
    // From here on kTopLevel in m_levelNeeded means that no higher level can help, whether the
    // player is already there or the slot query finds nothing.
    if (vip.getVipLevel() >= kTopLevel) m_levelNeeded = kTopLevel;

    if (tip->way == kOfferEnergy || tip->way == kOfferCoins) {
        const bool energy = tip->way == kOfferEnergy;
        const int done = energy ? vip.getEnergyBuysDone() : vip.getCoinBuysDone();
        ShopDataManager* shop = ShopDataManager::getInstance();
        // Offers are asked for by the number of the coming purchase: after 2 buys done, the offer
        // for the third.
        m_pendingOffer = energy ? shop->getEnergyOffer(done + 1) : shop->getCoinsOffer(done + 1);
        // The navigator's own reference keeps the offer alive until the next tip or the
        // destructor, across the box and the server request.
        m_pendingOffer->retain();
        const char* item = TranslationDirector::getText(energy ? "CATY_14" : "CATY_11");
        const double price = m_pendingOffer->price;
        // The two texts take their arguments in a different order, price first or item first, so
        // one cannot stand in for the other.
        m_message = value == 1
                        ? formatLocalized("vip.fastbuy.item.1", price, m_pendingOffer->num, item, done)
                        : formatLocalized("vip.fastbuy.item", item, price, m_pendingOffer->num, item, done);
        m_buttonText = "home.msg.ok";
    } else if (tip->way == kSlotLevel) {
        // value is the number of slots now. With 3, the query looks for the first level whose
        // limit is above 3, and the text names that level and 3 + 1 = 4 slots.
        const int level = queryLevel(tip->query, {std::to_string(value)});
        if (level > 0) {
            m_message = formatLocalized(tip->text, level, value + 1);
            m_levelNeeded = level;
        } else {
            m_message = TranslationDirector::getText("vip.tips.SlotMax");
            m_levelNeeded = kTopLevel;
        }
    } else {
        m_message = TranslationDirector::getText(m_levelNeeded == kTopLevel ? tip->textAtTop : tip->text);
    }
    // Recharge is tested first so that a player at the top level still gets the button leading
    // there. An offer has already set its own button text.
    if (!m_pendingOffer) {
        // Everything lifted has nothing to view: one OK button, as at the top level.
        if (tip->way == kRecharge) m_buttonText = "home.msg.ok";
        else if (m_levelNeeded == kTopLevel || tip->way == kNothing) m_buttonText.clear();
        else m_buttonText = "vip.view";
    }
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // A tip still waiting is unscheduled first, so two calls within 0.1 seconds open one box, with
    // the later message. The delay also means that a tip raised inside confirm opens only after
    // that handler has returned.
    scheduler->unscheduleSelector(schedule_selector(VIPNavigate::display), this);
    scheduler->scheduleSelector(schedule_selector(VIPNavigate::display), this, 0, 0, 0.1f, false);
    return true;
}

void VIPNavigate::display(float) {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(VIPNavigate::display), this);
    MessageBox box;
    box.text = m_message;
    box.title = TranslationDirector::getText("home.msg.cue");
    box.titleSize = 35;
    // An empty button text marks a tip with nothing to confirm: a single OK button without
    // callback or target. Otherwise the first button leads to confirm and the second has no
    // callback.
    if (m_buttonText.empty()) {
        box.button1 = TranslationDirector::getText("home.msg.ok");
    } else {
        box.button1 = TranslationDirector::getText(m_buttonText.c_str());
        box.callback1 = menu_selector(VIPNavigate::confirm);
        box.button2 = TranslationDirector::getText("home.msg.cancel");
        box.target = this;
    }
    Services::overlays().showMessageBox(box);
}

int VIPNavigate::vipPageLevel() const {
    const Tip* tip = tipOf(m_kind);
    if (!tip) return 0;
    // A VIP 3 player gets level 4 for kNextLevel. A 0, from a query without result or a kind
    // without a level, makes a newly created VIP page fall back on the player's next level.
    switch (tip->way) {
        case kNextLevel:
            return CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel() + 1;
        case kFirstLevelWith: return queryLevel(tip->query, {});
        case kSlotLevel: return m_levelNeeded;
        default: return 0;
    }
}

void VIPNavigate::confirm(CCObject*) {
    const Tip* tip = tipOf(m_kind);
    if (!tip) return;
    switch (tip->way) {
        case kOfferEnergy: return fastBuy(true);
        case kOfferCoins: return fastBuy(false);
        case kRecharge: return openShop(2, 0);
        case kNothing: return;
        // The three ways tied to a VIP level all end on the VIP page, tab 3; they differ only in
        // the level it opens at.
        default: return openShop(3, vipPageLevel());
    }
}

void VIPNavigate::fastBuy(bool energy) {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    PlayerVIPData& vip = player->getVipData();
    const int left = energy ? vip.getEnergyBuysLeft() : vip.getCoinBuysLeft();
    // The limit is checked before the price, so a player out of buys is told about the limit even
    // when the cash is short too. Either tip replaces the offer, and no request is sent.
    if (left < 1) {
        showTip(energy ? VipTip::EnergyLimit : VipTip::CoinsLimit, 0);
        return;
    }
    // The cash is read at the moment of confirming, so what was spent while the box was open
    // counts. A price equal to the cash still goes through.
    if (!m_pendingOffer || m_pendingOffer->price > float(player->getCash())) {
        showTip(VipTip::Gems, 0);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    if (energy)
        http->requestVipBuyEnergy(this, callfuncO_selector(VIPNavigate::onFastBuyReply));
    else
        http->requestVipBuyCoins(this, callfuncO_selector(VIPNavigate::onFastBuyReply));
}

void VIPNavigate::onFastBuyReply(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    // What was bought, for how much, is read from the offer held since the tip; the reply supplies
    // at most the new holdings.
    ShopProductInfo* offer = m_pendingOffer;
    if (!offer) return;
    // The holdings the reply reports after the purchase ("diamond", "energy"): a server that names
    // them is believed over the sums below; one that names a holding below zero or past the int
    // range answered nothing readable, and nothing changes.
    CCDictionary* data = ServerReply::data(reply);
    // A holding the reply does not name gives -1 and leaves broken alone; one that is named but
    // negative sets it. Both holdings are read before any booking, so a broken one cannot leave
    // the purchase half applied.
    const auto reported = [data](const char* key, bool& broken) {
        if (!data || !data->objectForKey(key)) return -1;
        const int amount = ServerReply::amountOf(data, key, -1);
        if (amount < 0) broken = true;
        return amount;
    };
    bool broken = false;
    const int reportedCash = reported("diamond", broken);
    const int reportedEnergy = reported("energy", broken);
    if (broken) {
        Services::overlays().showErrorCode(ServerReply::kNotAReply);
        return;
    }
    offer->retain();  // the tip below may replace the pending offer
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    PlayerVIPData& vip = player->getVipData();
    CGameTrackManager* track = CGameTrackManager::getInstance();
    int source = 0;
    // The item type tells the two offers apart, 11 for coins and 14 for energy. Each moves one buy
    // from left to done, and that done count picks the next offer in showTip.
    if (offer->itemType == 11) {
        vip.setCoinBuysLeft(vip.getCoinBuysLeft() - 1);
        vip.setCoinBuysDone(vip.getCoinBuysDone() + 1);
        player->setCoins(ServerReply::clampedSum(player->getCoins(), offer->num));
        track->trackInflow(13, 17, offer->num);
        source = 7;
    } else if (offer->itemType == 14) {
        vip.setEnergyBuysLeft(vip.getEnergyBuysLeft() - 1);
        vip.setEnergyBuysDone(vip.getEnergyBuysDone() + 1);
        // A reported 0 is a real answer and is taken over; only -1 falls back on adding the
        // offer's amount.
        player->setEnergy(reportedEnergy >= 0 ? reportedEnergy : ServerReply::clampedSum(player->getEnergy(), offer->num));
        source = 9;
    }
    // Without a reported value the price is taken off the cash held now: 500 with a price of 50
    // leaves 450.
    player->setCash(reportedCash >= 0 ? reportedCash : int(float(player->getCash()) - offer->price));
    track->trackOutflow(18, source, int(offer->price));
    offer->bought += 1;
    // Reads the offer's id, so it has to come before the release below, which may drop the last
    // reference.
    reportProductSold(offer);
    offer->release();
}

void VIPNavigate::openShop(int tab, int vipLevel) {
    ShopScene* shop = ShopScene::create();
    if (!shop) return;
    // The tab is set before the scene is handed over, because ShopScene::onEnter looks at it to
    // decide on the info frame.
    shop->showTab(tab, vipLevel);
    Services::shopPages().openShop(shop);
}
