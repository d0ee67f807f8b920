/*
 * Shows one popup page per level from the first gained to the last, and pays out currency rewards
 * while a page is being built. showLevelUp sets the range and runs buildPage, then popIn; parts of
 * the page start hidden, and the frame's two callbacks, unfold and onTopArrived, reveal them. onOk
 * tears the page down, then either repeats buildPage and popIn for the next level or ends the
 * popup and calls the close target. The page members are unretained pointers to child nodes, valid
 * only until the children are removed. Since building a page credits the player, it must happen
 * once per level gained.
 */
#include "economy/CGameLevelUpLayer.h"

#include <cstdio>

#include "device/DeviceInfo.h"
#include "gamedata/CGameSceneDataManager.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/ReportedFacts.h"
#include "services/Services.h"
#include "ui/CGameBoxBackground.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShadeLabel.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {

constexpr int kLevelUpRewardSource = 2;
constexpr float kIconSpacing = 164;

// The text key is built from the number, so feature 5 reads LevelUp.function.type.5. Both the
// caption under an icon and the preview sentence take the name from here.
std::string featureName(int feature) {
    return TranslationDirector::getText(
        CCString::createWithFormat("LevelUp.function.type.%d", feature)->getCString());
}

// Icons of the currency rewards, their credit and their inflow event (0: none).
struct CurrencyKind {
    int kind;
    const char* icon;
    // The setter takes a new total, not an increase, so each row pairs it with the getter and the
    // sum is made in create. A new currency needs a row in the table and no change to the loop.
    int (CGamePlayerInfoManager::*balance)() const;
    void (CGamePlayerInfoManager::*credit)(int);
    int inflowEvent;
};
// Kinds must stay distinct, because the loop in create doesn't stop at a match: a second row of
// the same kind would credit the amount again.
const CurrencyKind kCurrencies[] = {
    {1, "Map/m_icon_coin.png", &CGamePlayerInfoManager::getCoins, &CGamePlayerInfoManager::setCoins, 13},
    {2, "Map/m_icon_dust.png", &CGamePlayerInfoManager::getDust, &CGamePlayerInfoManager::setDust, 15},
    {4, "Map/m_icon_gem.png", &CGamePlayerInfoManager::getCash, &CGamePlayerInfoManager::setCash, 17},
    {5, "Map/m_icon_energy.png", &CGamePlayerInfoManager::getEnergy, &CGamePlayerInfoManager::setEnergy, 0},
};

// The feature numbers have gaps, such as 9 and 10. iconOf returns null for those, and the node
// then shows the name alone.
const struct {
    int feature;
    const char* icon;
} kFeatureIcons[] = {
    {1, "Map/m_button_Store_1.png"},   {2, "Map/m_button_Produce_1.png"}, {3, "Map/m_button_Store_6.png"},
    {4, "Map/m_icon_email_big.png"},   {5, "Map/m_icon_task_big.png"},    {6, "Map/m_button_Produce_2.png"},
    {7, "Map/m_button_Produce_3.png"}, {8, "Map/m_icon_chat_big.png"},    {11, "Map/m_button_Produce_3.png"},
    {12, "Map/m_button_Store_4.png"},  {13, "Map/m_button_Social_1.png"}, {14, "Map/m_button_Social_2.png"},
    {15, "Map/m_icon_pvp_big.png"},    {16, "Map/m_button_Store_2.png"},  {17, "Map/m_icon_wild_big.png"},
    {18, "Map/m_button_Social_4.png"}, {19, "Map/m_button_Social_5.png"}, {20, "Map/m_button_Produce_4.png"},
    {21, "Map/m_button_Store_3.png"},  {22, "Map/m_icon_pvp_big.png"},    {23, "Map/m_icon_supply_big.png"},
    {24, "Map/m_button_Produce_5.png"}, {28, "Map/m_button_Social_3.png"}, {29, "Map/m_icon_boss_big.png"},
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Icons

CGameRewardIconSprite* CGameRewardIconSprite::create(int kind, int amount) {
    auto* node = new CGameRewardIconSprite();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    // A kind that isn't in the table leaves an empty node, not null, so buildPage still gives it a
    // place in the row.
    for (const CurrencyKind& currency : kCurrencies) {
        if (currency.kind != kind) continue;
        // Missing art costs only the picture; the amount label and the credit below still go
        // ahead.
        if (CCSprite* icon = CCSprite::create(currency.icon)) node->addChild(icon);
        CCLabelTTF* count = CCLabelTTF::create(CCString::createWithFormat("%d", amount)->getCString(),
                                               TranslationDirector::getText("number.font"), 32);
        count->setAnchorPoint(ccp(0.5f, 1));
        count->setPosition(ccp(0, -40));
        node->addChild(count);
        // The payment is a side effect of making the icon: an amount of 50 on a balance of 200
        // coins calls setCoins(250). Creating the same icon twice pays twice, so this class can't
        // be used merely to display an amount.
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        (player->*currency.credit)((player->*currency.balance)() + amount);
        if (currency.inflowEvent)
            CGameTrackManager::getInstance()->trackInflow(currency.inflowEvent, kLevelUpRewardSource, amount);
    }
    return node;
}

const char* CGameFunctionIconSprite::iconOf(int feature) {
    for (const auto& entry : kFeatureIcons)
        if (entry.feature == feature) return entry.icon;
    return nullptr;
}

CGameFunctionIconSprite* CGameFunctionIconSprite::create(int feature) {
    auto* node = new CGameFunctionIconSprite();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    // A feature without an icon, or one whose file doesn't load, still yields a node with its
    // name.
    if (const char* file = iconOf(feature)) {
        if (CCSprite* icon = CCSprite::create(file)) {
            // The menu buttons' pictures are larger than the big icons.
            if (std::string(file).rfind("Map/m_button_", 0) == 0) icon->setScale(0.8f);
            node->addChild(icon);
        }
    }
    CCLabelTTF* name =
        CCLabelTTF::create(featureName(feature).c_str(), TranslationDirector::getText("title.font"), 26);
    name->setAnchorPoint(ccp(0.5f, 1));
    name->setPosition(ccp(0, -58));
    node->addChild(name);
    return node;
}

// ---------------------------------------------------------------------------------------------
// Popup

CGameLevelUpLayer::~CGameLevelUpLayer() {
    // Covers a popup destroyed before its last OK. onOk clears the member before doing its own
    // release, so the same reference is never dropped twice.
    CC_SAFE_RELEASE(m_closeTarget);
}

void CGameLevelUpLayer::setCloseCallback(CCObject* target, SEL_CallFunc callback) {
    // Retaining first keeps the target alive when the same object is set again and this layer
    // holds its last reference.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_closeTarget);
    m_closeTarget = target;
    m_closeCallback = callback;
}

// Both ends are included: 4 and 6 give pages for levels 4, 5 and 6, and a lastLevel that isn't
// above level gives a single page. The sound belongs to this call, so the pages that onOk brings
// up come without it.
void CGameLevelUpLayer::showLevelUp(int level, int lastLevel) {
    m_level = level;
    m_lastLevel = lastLevel;
    // The old children go before buildPage overwrites the pointers to them; otherwise a second
    // call would leave the former page on screen along with the new one.
    removeAllChildrenWithCleanup(true);
    buildPage();
    popIn();
    CGameSoundManager::getInstance()->playEffect(kSoundEffect, false);
}

// A null device identifier counts as an empty one, so the address then ends in "deviceid=".
// Letters, digits, '-', '_' and '.' pass unchanged and any other byte becomes a percent sign and
// two hex digits: "a b&c" turns into "a%20b%26c".
std::string CGameLevelUpLayer::promotionTrackerAddress(int publisherId, int userId, const char* deviceId) {
    // The device identifier goes into the query escaped, whatever characters it holds.
    std::string device;
    for (const char* c = deviceId ? deviceId : ""; *c; ++c) {
        // The cast matters for bytes above 127: where char is signed they are negative, which
        // isalnum doesn't accept, and they would print as more than two hex digits.
        const unsigned char u = static_cast<unsigned char>(*c);
        if (std::isalnum(u) || u == '-' || u == '_' || u == '.') {
            device += char(u);
        } else {
            // Holds the percent sign, two digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            device += escaped;
        }
    }
    // The escaped identifier goes in as an argument, not as part of the format, so its percent
    // signs aren't read as directives.
    return CGameHttpSettings::shared().promotionTrackerUrl() + "?" +
           CCString::createWithFormat("publishid=%d&userid=%d&deviceid=%s", publisherId, userId, device.c_str())
               ->m_sString;
}

void CGameLevelUpLayer::trackPromotion() {
    const std::string address = promotionTrackerAddress(CGameTrackManager::getInstance()->getPublisherId(),
                                                        CGameSceneHttpManager::getInstance()->userId,
                                                        DeviceInfo::getInstance()->getDeviceId());
    Services::notices().openWebView(address.c_str(), true);
}

// buildPage relies on the descending order by type: a type 3 row, the preview of a coming feature,
// arrives first, then the type 2 unlocks, then the type 1 currencies. Rows whose id is 0 are left
// out by the query.
std::vector<CGameLevelUpLayer::Row> CGameLevelUpLayer::rowsOf(int level) const {
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(
        CCString::createWithFormat("select type,awrad_id_unlock,award_count from UserLevelUpData where level = %d "
                                   "and awrad_id_unlock !=0 order by(type) desc",
                                   level)
            ->getCString(),
        rows);
    std::vector<Row> out;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(rows, object) {
        auto* columns = dynamic_cast<CCArray*>(object);
        // Dropping short rows keeps the three column indexes below in range. A column that isn't a
        // string reads as 0.
        if (!columns || columns->count() < 3) continue;
        auto column = [columns](unsigned i) {
            auto* value = dynamic_cast<CCString*>(columns->objectAtIndex(i));
            return value ? value->intValue() : 0;
        };
        out.push_back({column(0), column(1), column(2)});
    }
    return out;
}

// Makes the nodes for m_level and pays its currencies. It doesn't remove the former page;
// showLevelUp and onOk do that first. Several nodes are left hidden, transparent or at scale 0 for
// popIn's callbacks to bring up.
void CGameLevelUpLayer::buildPage() {
    m_visible = CCDirector::sharedDirector()->getVisibleSize();
    const float W = m_visible.width, h = m_visible.height;
    m_boxHeight = h - 200;
    // These stay unset on a page without rows or without a preview, so values from the former
    // page, which point to removed nodes, must not survive.
    m_icons.clear();
    m_preview = nullptr;
    m_previewText = nullptr;
    m_rewardText = nullptr;
    m_showLevelLabel = false;
    // Happens as the page for level 10 is built, also when it is one of several: going from 9 to
    // 11, it is the second page that triggers it.
    if (m_level == kTrackedLevel) trackPromotion();

    CGameBoxBackground::Style style;
    style.height = m_boxHeight;
    style.flashDrop = 10;
    style.topAnchorY = style.bottomAnchorY = 0.5f;
    style.topRise = 12;
    style.missingArt = CGameBoxBackground::MissingArt::kLeftOut;
    style.stacking = {CGameBoxBackground::kBottom, CGameBoxBackground::kTop, CGameBoxBackground::kMiddle,
                      CGameBoxBackground::kFlash};
    m_frame = CGameBoxBackground::create(style);
    m_frame->setPosition(ccp(W / 2, h / 2));
    addChild(m_frame);

    // Looping by reference puts null in the slot of a ray whose art is missing, and unfold skips
    // that slot.
    for (CCSprite*& ray : m_rays) {
        ray = CCSprite::create("GameOverUI/b_final_light.png");
        if (!ray) continue;
        ray->setPosition(ccp(W / 2, h - 100));
        // Additive blending lets a ray brighten what lies behind it instead of covering it.
        ray->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
        ray->setOpacity(150);
        ray->setScale(0);
        ray->setVisible(false);
        addChild(ray);
    }

    m_okButton = CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr,
                                           menu_selector(CGameLevelUpLayer::onOk), this, kOkPriority, true);
    if (m_okButton) {
        m_okButton->setStrokeLabel(TranslationDirector::getText("home.msg.ok"),
                                   TranslationDirector::getText("text.font"), 35, CCSizeZero, ccp(-1, -1), 2);
        // The box is 200 shorter than the screen, so this comes to 100 - 34 = 66 above the bottom
        // edge whatever the screen height.
        m_okButton->setPosition(ccp(W / 2, h / 2 - m_boxHeight / 2 - 34));
        m_okButton->setVisible(false);
        addChild(m_okButton, 5);
    }

    const std::string levelTitle =
        formatLocalized("LevelUp.Level.title", m_level);
    m_banner = CCSprite::create("PublicUI/h_complete.png");
    if (m_banner) {
        m_banner->setPosition(ccp(W / 2, h - 130));
        m_banner->setOpacity(0);
        const ccColor3B white = {255, 255, 255}, shade = {0, 0, 0};
        if (CGameShadeLabel* title = CGameShadeLabel::createWithThreeShades(
                levelTitle.c_str(), TranslationDirector::getText("text.font"), 110, white, ccp(-2, -1), shade,
                ccp(-1, 10), shade, ccp(7, 14), shade)) {
            title->setPosition(ccp(361, 140));
            m_banner->addChild(title);
        }
        addChild(m_banner, 2);
    }

    m_titleStrip = CCSprite::create("GameOverUI/b_levelup_leveltitle_bg.png");
    if (m_titleStrip) {
        m_titleStrip->setPosition(ccp(W / 2, h - 300));
        m_titleStrip->setVisible(false);
        for (bool mirrored : {false, true}) {
            if (CCSprite* ornament = CCSprite::create("GameOverUI/b_levelup_levelCB.png")) {
                ornament->setFlipX(mirrored);
                ornament->setPosition(mirrored ? ccp(660, 98) : ccp(38, 98));
                m_titleStrip->addChild(ornament);
            }
        }
        addChild(m_titleStrip, 3);
    }
    // Sits on the same spot as the title strip, one layer above it. It is shown only when no
    // preview row claims the strip, which m_showLevelLabel records.
    m_levelLabel = CCLabelTTF::create(levelTitle.c_str(), TranslationDirector::getText("text.font"), 40);
    m_levelLabel->setScale(1.4f);
    m_levelLabel->setPosition(ccp(W / 2, h - 300));
    m_levelLabel->setVisible(false);
    addChild(m_levelLabel, 4);

    m_rewardStrip = CCSprite::create("GameOverUI/b_levelup_rewardList_bg.png");
    if (m_rewardStrip) {
        m_rewardStrip->setPosition(ccp(W / 2, (h - m_boxHeight) / 2 - 35));
        m_rewardStrip->setOpacity(150);
        m_rewardStrip->setVisible(false);
        const CCSize strip = m_rewardStrip->getContentSize();
        if (CCSprite* line = CCSprite::create("LoginUI/l_line_yellow.png")) {
            line->setPosition(ccp(strip.width / 2, strip.height));
            m_rewardStrip->addChild(line);
        }
        addChild(m_rewardStrip, 3);
    }

    std::vector<Row> rows = rowsOf(m_level);
    // A level without rows ends here, with no icons and no reward text, and the level label stays
    // hidden.
    if (rows.empty()) return;
    // Thanks to the query's order, looking at the first row is enough. The preview is taken out
    // before the icons are laid out, so it doesn't affect their centring, and it is dropped if the
    // title strip is missing.
    if (rows.front().type == 3) {
        const Row next = rows.front();
        rows.erase(rows.begin());
        if (m_titleStrip) {
            m_preview = CGameFunctionIconSprite::create(next.id);
            m_preview->setPosition(ccp(200, 112));
            m_titleStrip->addChild(m_preview);
            // In a preview row, count holds a level and not an amount: a count of 12 on the page
            // for level 10 puts 2 into the sentence.
            m_previewText = CCLabelTTF::create(
                formatLocalized("LevelUp.Level.des.title.1", next.count - m_level, featureName(next.id)).c_str(),
                TranslationDirector::getText("text.font"), 28);
            m_previewText->setAnchorPoint(CCPointZero);
            m_previewText->setPosition(ccp(280, 80));
            m_titleStrip->addChild(m_previewText);
        }
    } else {
        m_showLevelLabel = true;
    }

    bool unlocks = false;
    const float stripWidth = m_rewardStrip ? m_rewardStrip->getContentSize().width : W;
    const float stripHeight = m_rewardStrip ? m_rewardStrip->getContentSize().height : 0;
    // Centres the row: the first of n icons stands (n - 1) * 82 left of the middle. For one icon,
    // (164 - 100) / 2 = 32 cancels the + 32; for two, 114 - 32 = 82, so they land 82 to either
    // side.
    const float firstX = stripWidth / 2 - (float(rows.size()) * kIconSpacing - 100) / 2 + 32;
    for (size_t i = 0; i < rows.size(); ++i) {
        CCNode* icon = nullptr;
        if (rows[i].type == 2) {
            icon = CGameFunctionIconSprite::create(rows[i].id);
            unlocks = true;
        } else if (rows[i].type == 1) {
            // Credits the player at once, before the popup has even opened.
            icon = CGameRewardIconSprite::create(rows[i].id, rows[i].count);
        }
        // A row of another type leaves a gap, since the positions use the index i and the centring
        // uses the full row count.
        if (!icon) continue;
        icon->setPosition(ccp(firstX + float(i) * kIconSpacing, stripHeight / 2 + 20));
        icon->setVisible(false);
        if (m_rewardStrip) m_rewardStrip->addChild(icon);
        m_icons.push_back(icon);
    }
    // One unlock among the rows is enough for the second title. The first covers everything else,
    // including a page whose only row was the preview.
    m_rewardText = CCLabelTTF::create(
        TranslationDirector::getText(unlocks ? "LevelUp.Reward.des.title.2" : "LevelUp.Reward.des.title.1"),
        TranslationDirector::getText("text.font"), 35);
    m_rewardText->setColor(ccc3(233, 154, 47));
    m_rewardText->setPosition(ccp(W / 2, h / 2 - 56));
    m_rewardText->setVisible(false);
    addChild(m_rewardText, 4);
}

// Needs the frame that buildPage has just made, as onOk sets m_frame to null with the rest of the
// old page.
void CGameLevelUpLayer::popIn() {
    m_frame->open(this, callfunc_selector(CGameLevelUpLayer::onTopArrived),
                  callfunc_selector(CGameLevelUpLayer::unfold));
}

void CGameLevelUpLayer::unfold() {
    if (m_banner) m_banner->runAction(CCFadeIn::create(0.2f));
    // The first ray turns a full circle in 6 s and pulses between 0.7 and 0.9 over 2 s; the second
    // takes 3 s for a circle and pulses between 1.05 and 0.9 every second.
    const struct {
        float degreesPerSecond, low, high, period;
    } turns[] = {{60, 0.7f, 0.9f, 2}, {120, 1.05f, 0.9f, 1}};
    for (int i = 0; i < 2; ++i) {
        CCSprite* ray = m_rays[i];
        if (!ray) continue;
        ray->runAction(CCSequence::create(CCDelayTime::create(0.1f), CCShow::create(), CCScaleTo::create(0.3f, 0.9f),
                                          nullptr));
        // Each round adds to the angle already reached, so the rotation repeats without jumping
        // back.
        ray->runAction(CCRepeatForever::create(CCRotateBy::create(1, turns[i].degreesPerSecond)));
        ray->runAction(CCRepeatForever::create(CCSequence::create(
            CCEaseSineInOut::create(CCScaleTo::create(turns[i].period / 2, turns[i].low)),
            CCEaseSineInOut::create(CCScaleTo::create(turns[i].period / 2, turns[i].high)), nullptr)));
    }
}

// The members are tested because art may have failed to load, and because m_rewardText is null on
// a page without rows.
void CGameLevelUpLayer::onTopArrived() {
    if (m_okButton) {
        m_okButton->setVisible(true);
        m_okButton->setScale(0.95f);
        m_okButton->runAction(
            CCSequence::create(CCScaleTo::create(0.1f, 1.05f), CCScaleTo::create(0.1f, 1.0f), nullptr));
    }
    if (m_rewardStrip) m_rewardStrip->setVisible(true);
    if (m_rewardText) m_rewardText->setVisible(true);
    for (CCNode* icon : m_icons) icon->setVisible(true);
    if (m_titleStrip) m_titleStrip->setVisible(true);
    if (m_levelLabel) m_levelLabel->setVisible(m_showLevelLabel);
}

// The rewards were paid when the page was built, so this only moves on or closes. The pointers are
// cleared right after the children are removed, since the next page may not fill them all.
void CGameLevelUpLayer::onOk(CCObject*) {
    removeAllChildrenWithCleanup(true);
    m_icons.clear();
    m_okButton = nullptr;
    m_frame = nullptr;
    m_banner = m_titleStrip = m_rewardStrip = nullptr;
    m_rays[0] = m_rays[1] = nullptr;
    m_levelLabel = m_rewardText = m_previewText = nullptr;
    m_preview = nullptr;
    if (m_level < m_lastLevel) {
        ++m_level;
        buildPage();
        popIn();
        return;
    }
    // ccTouchBegan claims every touch, so the layer leaves the dispatcher before anyone is told of
    // the closing; whatever a listener opens then doesn't compete with it.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    LevelUpClosed::post();
    // The retained reference moves into a local and the members are cleared before the call. The
    // callback may therefore set a new target or destroy this layer, as only locals are used
    // afterwards, and the target lives until the call returns.
    CCObject* target = m_closeTarget;
    SEL_CallFunc callback = m_closeCallback;
    m_closeTarget = nullptr;
    m_closeCallback = nullptr;
    if (target && callback) (target->*callback)();
    CC_SAFE_RELEASE(target);
}
