/*
 * Builds one row of sweep results or bought-pack contents as a table cell. create fixes the
 * content once: initWithSweep sets the height from the item count, then adds the separator lines,
 * the title, the currencies outside pack mode, and either an empty notice or the item cards. Each
 * card gets the cell as its listener, so a tap reaches onCardTapped, which forwards the card to
 * the target set by setCardTapCallback.
 */
#include "map/CGameDropItemsCell.h"

#include <string>

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "map/DungeonFightRules.h"

using namespace cocos2d;

namespace {
CCLabelTTF* addLabel(CCNode* row, const char* s, const char* font, float size, const CCPoint& at,
                     const CCPoint& anchor, int tag) {
    // font is a text key, not a font name: the translation lookup supplies the name.
    CCLabelTTF* l = CCLabelTTF::create(s, TranslationDirector::getText(font), size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    row->addChild(l, 2, tag);
    return l;
}
}  // namespace

CGameDropItemsCell* CGameDropItemsCell::create(const MopUpSweepResult& sweep, int index, bool packMode) {
    auto* cell = new CGameDropItemsCell();
    if (!cell->initWithSweep(sweep, index, packMode)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool CGameDropItemsCell::initWithSweep(const MopUpSweepResult& sweep, int index, bool packMode) {
    if (!CCNode::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float h = mopUpRowHeight(sweep.itemCount());
    // Outside pack mode the row is 200 narrower than the window, and c is the centre of that
    // narrower width.
    const float c = packMode ? win.width / 2 : (win.width - 200) / 2;
    setContentSize(CCSize(packMode ? win.width : win.width - 200, h));

    CCSpriteBatchNode* lines = CCSpriteBatchNode::create("LoginUI/l_line_yellow.png");
    if (lines) {
        for (float y : {h == 250 ? 170.f : 320.f, -10.f}) {
            // A batch node accepts only sprites that share its texture, so the lines are made from
            // it.
            CCSprite* line = CCSprite::createWithTexture(lines->getTexture());
            line->setPosition(ccp(c, y));
            lines->addChild(line);
        }
        addChild(lines, 0);
    }
    // index counts from 0, the title from 1.
    const std::string title = formatLocalized(packMode ? "trade.shop.material.pack" : "dungeon.levels.title", index + 1);
    addLabel(this, title.c_str(), "title.font", 35, ccp(c, h - 50), ccp(0.5f, 0.5f), kTitle);

    auto currency = [&](const char* icon, int amount, float y, int tag, int iconTag) {
        CCLabelTTF* number =
            addLabel(this, std::to_string(amount).c_str(), "number.font", 36, ccp(60, y), ccp(0, 0.5f), tag);
        // A missing icon image drops the icon but keeps the number.
        if (CCSprite* sprite = CCSprite::create(icon)) {
            sprite->setScale(0.8f);
            sprite->setPosition(ccp(number->getPositionX() - 36, y));
            addChild(sprite, 2, iconTag);
        }
    };
    if (!packMode) {
        // Coins or dust, never both.
        if (sweep.coins >= 1) currency("Map/m_icon_coin.png", sweep.coins, h / 2 - 10, kCurrency, kCurrencyIcon);
        else if (sweep.dust >= 1) currency("Map/m_icon_dust.png", sweep.dust, h / 2 - 10, kCurrency, kCurrencyIcon);
        currency("Map/m_icon_level.png", sweep.exp, h / 2 - 80, kExp, kExpIcon);
    }
    if (sweep.itemCount() == 0) {
        addLabel(this, TranslationDirector::getText("mopup.reward.empty"), "text.font", 35, ccp(230, h - 180),
                 ccp(0, 0.5f), kEmpty);
        return true;
    }
    for (int i = 0; i < sweep.itemCount(); ++i) {
        auto* item = dynamic_cast<HomeCardDelegate*>(sweep.items->objectAtIndex(unsigned(i)));
        CGameItemCard* card = item ? CGameItemCard::create(item, false, -153, true) : nullptr;
        if (!card) continue;
        card->listener = this;
        card->setTouchEnabled(true);
        card->setScale(0.8f);
        // Five cards to a line: item 7 in a 400-high row is the third card of the second line, at
        // x 500 and y 70.
        card->setPosition(ccp(220.f + 140.f * float(i % 5), (h - 170) - 160.f * float(i / 5)));
        // The tag follows the item's index, so a skipped item leaves a gap instead of shifting
        // later tags.
        addChild(card, 3, kFirstCard + i);
    }
    return true;
}

void CGameDropItemsCell::setCardTapCallback(CCObject* target, SEL_CallFuncO selector) {
    m_tapTarget = target;
    m_tapSelector = selector;
}

void CGameDropItemsCell::onCardTapped(CCNode* node) {
    if (m_tapTarget && m_tapSelector) (m_tapTarget->*m_tapSelector)(node);
}
