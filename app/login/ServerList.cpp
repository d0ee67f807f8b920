/*
 * Draws one cell of the picker in a shape fixed at creation: a page button showing a range of five
 * servers, or a server row with a name and a status label. A row gets its data through
 * setServerInfo, which keeps the dictionary and rewrites the labels, and it listens for touches
 * itself between onEnter and onExit. A tap that starts and ends on the row calls the target with
 * the row, so the receiver can read the dictionary back. A page button gets its text and highlight
 * from refresh and leaves touches to the table.
 */
#include "app/login/ServerList.h"

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameTouchGate.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

struct StatusLook {
    int status;
    ccColor3B colour;
    const char* textKey;
};

// Status 3 has no text of its own: its row keeps the status text it had.
const StatusLook kStatusLooks[] = {
    {0, {210, 0, 14}, "login.server.stats.1"},
    {1, {42, 181, 19}, "login.server.stats.2"},
    {2, {150, 150, 150}, "login.server.stats.3"},
    {4, {42, 181, 19}, "login.server.stats.5"},
};

// A null entry, a missing key or a value that is no CCString reads as "". The pointer belongs to
// the string inside the entry, so it must not be kept longer than the entry.
const char* textOf(CCDictionary* entry, const char* key) {
    CCString* s = entry ? dynamic_cast<CCString*>(entry->objectForKey(key)) : nullptr;
    return s ? s->getCString() : "";
}

CCLabelTTF* rowLabel(CCNode* parent, float x) {
    CCLabelTTF* label = CCLabelTTF::create("", TranslationDirector::getText("text.font"), 25);
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(x, parent->getContentSize().height / 2));
    parent->addChild(label, 1);
    return label;
}

}  // namespace

ServerList* ServerList::create(const char* texture, CCObject* target, SEL_CallFuncO callback,
                               const CCSize& size, int kind, int touchPriority) {
    ServerList* cell = new ServerList();
    if (cell->initWith(texture, target, callback, size, kind, touchPriority)) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

ServerList::~ServerList() {
    CC_SAFE_RELEASE(m_entry);
}

bool ServerList::initWith(const char* texture, CCObject* target, SEL_CallFuncO callback, const CCSize& size,
                          int kind, int touchPriority) {
    if (!CCTableViewCell::init()) return false;
    m_kind = kind;
    m_target = target;
    m_callback = callback;
    m_touchPriority = touchPriority;
    m_background = CCSprite::create(texture);
    if (!m_background) return false;
    if (kind == kServerRow) {
        // A transparent area of the row's size: the row is its labels.
        CCSize bg = m_background->getContentSize();
        // An empty picture would make the scale a division by zero.
        if (bg.width > 0 && bg.height > 0) {
            m_background->setScaleX(size.width / bg.width);
            m_background->setScaleY(size.height / bg.height);
        }
        m_background->setOpacity(0);
        // The size has to be set before the labels are made: rowLabel reads the height to centre
        // them, so a row 60 high puts them at y 30.
        setContentSize(size);
        m_background->setAnchorPoint(CCPointZero);
        addChild(m_background, 0);
        m_nameLabel = rowLabel(this, 20);
        m_statusLabel = rowLabel(this, 460);
        return true;
    }
    // A page button takes the picture's size and ignores the size argument.
    CCSize bg = m_background->getContentSize();
    setContentSize(bg);
    m_background->setAnchorPoint(CCPointZero);
    addChild(m_background, 0);
    if (CCSprite* line = CCSprite::create("PublicUI/p_ServerGroupList_Line.png")) {
        line->setPosition(ccp(bg.width / 2, 0));
        addChild(line, 1);
    }
    m_nameLabel = CCLabelTTF::create("", TranslationDirector::getText("text.font"), 25);
    m_nameLabel->setPosition(ccp(bg.width / 2, bg.height / 2));
    addChild(m_nameLabel, 2);
    return true;
}

void ServerList::setServerInfo(CCDictionary* entry) {
    // Retaining before releasing keeps the dictionary alive when the same one is set again.
    CC_SAFE_RETAIN(entry);
    CC_SAFE_RELEASE(m_entry);
    m_entry = entry;
    refreshRow();
}

void ServerList::refreshRow() {
    if (m_kind != kServerRow || !m_entry) return;
    m_nameLabel->setString(textOf(m_entry, "name"));
    // White stays when the status has no look; otherwise the name would keep the previous server's
    // colour.
    m_nameLabel->setColor(ccWHITE);
    ccColor3B colour;
    const char* key = nullptr;
    // A missing status reads as "" and so as 0, which gives the look of status 0.
    if (!statusLook(CCString::create(textOf(m_entry, "status"))->intValue(), &colour, &key)) return;
    m_nameLabel->setColor(colour);
    m_statusLabel->setColor(colour);
    m_statusLabel->setString(TranslationDirector::getText(key));
}

bool ServerList::statusLook(int status, ccColor3B* colour, const char** textKey) {
    for (const StatusLook& look : kStatusLooks) {
        if (look.status != status) continue;
        *colour = look.colour;
        *textKey = look.textKey;
        return true;
    }
    return false;
}

void ServerList::refresh(unsigned pageIndex, int currentPage, CCSprite* pageFrame) {
    if (m_kind != kPageButton) return;
    m_nameLabel->setString(
        formatLocalized("login.server.group", int(pageIndex) * 5 + 1, int(pageIndex) * 5 + 5).c_str());
    if (!pageFrame) return;
    // The index counts from 0 and the page from 1. All buttons share one frame, which moves to the
    // current one, so the caller must hold a reference to it while it has no parent.
    if (int(pageIndex) + 1 == currentPage) {
        if (pageFrame->getParent() != this) {
            pageFrame->removeFromParentAndCleanup(false);
            pageFrame->setAnchorPoint(ccp(0, 0.5f));
            pageFrame->setPosition(ccp(0, getContentSize().height / 2));
            addChild(pageFrame, 1);
        }
    } else if (pageFrame->getParent() == this) {
        // The table reuses cells, so one that now shows another page gives the frame up.
        pageFrame->removeFromParentAndCleanup(false);
    }
}

void ServerList::onEnter() {
    CCTableViewCell::onEnter();
    // Page buttons are touched through their table.
    if (m_kind == kServerRow)
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void ServerList::onExit() {
    // The dispatcher retains its delegates, so a row left registered would stay alive and go on
    // getting touches.
    if (m_kind == kServerRow) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCTableViewCell::onExit();
}

bool ServerList::hits(CCTouch* touch) {
    if (!visibleWithParent(this) || !getParent()) return false;
    // The bounding box is in the parent's coordinates, so the touch is converted to those.
    return boundingBox().containsPoint(getParent()->convertTouchToNodeSpace(touch));
}

bool ServerList::ccTouchBegan(CCTouch* touch, CCEvent*) {
    return ancestorsAllowTouch(this) && hits(touch);
}

void ServerList::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // The second test lets the player cancel by sliding off the row.
    if (hits(touch) && m_target && m_callback) (m_target->*m_callback)(this);
}
