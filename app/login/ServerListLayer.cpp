/*
 * Shows the server picker: page buttons on the left, five server rows on the right and, when a
 * current server is found, one more row for it above them. init fills all of this from the list
 * that the login logic stores. Tapping another page sends a request, and its reply replaces the
 * entries, the stored list and the contents of the five rows, while the current server's row stays
 * as it was. Tapping a row hands that server's addresses to the HTTP, Pomelo and PvP code, saves
 * the choice, calls the select callback and removes the layer.
 */
#include "app/login/ServerListLayer.h"

#include <algorithm>

#include "session/CGameLoginLogic.h"
#include "session/CGameSceneManager.h"
#include "app/login/ServerList.h"
#include "device/MVSDKHelper.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "pvp/PVPManager.h"
#include "net/CGameHttpSettings.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/CGameHelpers.h"

USING_NS_CC;
USING_NS_CC_EXT;

std::string pomeloServerHost;
int pomeloServerPort = 0;

namespace {

const char kRememberedServerKey[] = "NEAR_SELECT_SERVER";
const char kRememberedPageKey[] = "NEAR_SELECT_SERVER_PAGE";
const CCSize kPageCellSize(237, 72);
const CCSize kPageTableSize(252, 490);
const CCSize kRowSize(563, 60);

const char* textOf(CCDictionary* entry, const char* key) {
    CCString* s = entry ? dynamic_cast<CCString*>(entry->objectForKey(key)) : nullptr;
    return s ? s->getCString() : "";
}

// Goes through textOf, so a missing key or a value that is no CCString gives 0.
int intOf(CCDictionary* dict, const char* key) {
    return CCString::create(textOf(dict, key))->intValue();
}

// Null stands for a null list, an index past the end or an element that is no dictionary, so
// callers need one check for all three.
CCDictionary* entryAt(CCArray* entries, unsigned i) {
    return entries && i < entries->count() ? dynamic_cast<CCDictionary*>(entries->objectAtIndex(i)) : nullptr;
}

CCLabelTTF* panelTitle(CCSprite* panel, const char* key, float size, float y) {
    CCLabelTTF* label = CCLabelTTF::create(TranslationDirector::getText(key),
                                           TranslationDirector::getText("text.font"), size);
    label->setPosition(ccp(panel->getContentSize().width / 2, y));
    panel->addChild(label, 1);
    return label;
}

// The extra reference keeps a frame alive while it moves from one parent to another, since
// removing it from its parent drops the parent's reference. The destructor gives it back.
CCSprite* frameSprite(const char* image) {
    CCSprite* frame = spriteOrEmpty(image);
    frame->setAnchorPoint(ccp(0.5f, 0.5f));
    frame->retain();
    return frame;
}

}  // namespace

// These are the members the layer holds references to. The table, the current row and the page
// label belong to the node tree and must not be released here.
ServerListLayer::~ServerListLayer() {
    CC_SAFE_RELEASE(m_entries);
    CC_SAFE_RELEASE(m_rows);
    CC_SAFE_RELEASE(m_pageFrame);
    CC_SAFE_RELEASE(m_rowFrame);
    CC_SAFE_RELEASE(m_chosen);
}

std::string ServerListLayer::pageUrl(int page) {
    return checkedFormat("%s?&channel=%d&page=%d", "",
                         {CGameHttpSettings::shared().serverListUrl(), MVSDKHelper::getPublisherId(), page});
}

// The scan goes on after a match, so of several the last wins, as it does for the frame in
// fillRows. Once an id is remembered, status 4 no longer counts: an id that is not in the list
// gives -1 even if some entry has that status.
int ServerListLayer::findCurrentServer(CCArray* entries, const std::string& rememberedId) {
    int found = -1;
    for (unsigned i = 0; entries && i < entries->count(); ++i) {
        CCDictionary* entry = entryAt(entries, i);
        if (!entry) continue;
        bool match = rememberedId.empty() ? intOf(entry, "status") == 4 : rememberedId == textOf(entry, "id");
        if (match) found = int(i);
    }
    return found;
}

void ServerListLayer::readStoredList() {
    // The array is made before the stored list is looked at, so m_entries is never null
    // afterwards, even with nothing stored. It is separate from the stored array and shares just
    // the entries, so emptying it for a new page leaves the stored one intact.
    m_entries = CCArray::create();
    m_entries->retain();
    CCDictionary* stored = dynamic_cast<CCDictionary*>(CGameLoginLogic::getInstance()->getServerList());
    if (!stored) return;
    if (CCArray* list = dynamic_cast<CCArray*>(stored->objectForKey("list")))
        m_entries->addObjectsFromArray(list);
    // Both numbers come from stored text and are forced into range: "1200" becomes 1000 and "-3"
    // becomes 0.
    m_pageCount = std::clamp(intOf(stored, "count_pages"), 0, kMostPages);
    m_currentPage = std::clamp(intOf(stored, "current_page"), 0, kMostPages);
}

bool ServerListLayer::init() {
    if (!CCLayer::init()) return false;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    readStoredList();
    // Both frames have to exist before the table and the rows are filled: loading the table asks
    // for cells that take m_pageFrame, and fillRows uses m_rowFrame without a check.
    m_pageFrame = frameSprite("PublicUI/p_ServerGroupList_sbk.png");
    m_rowFrame = frameSprite("PublicUI/p_ServerList_sbk.png");

    // The left panel is optional. Without its picture there is no page table, which is why
    // onPageResponse checks m_pageTable; a missing right panel makes init fail.
    if (CCSprite* left = CCSprite::create("PublicUI/p_ServerGroupLayer_bk.png")) {
        left->setPosition(ccp(win.width / 2 - 320, win.height / 2));
        addChild(left, 1);
        panelTitle(left, "login.server.list", 26, 536);
        for (float y : {500.f, 12.f}) {
            if (CCSprite* line = CCSprite::create("PublicUI/p_ServerGroupList_Line.png")) {
                line->setPosition(ccp(left->getContentSize().width / 2, y));
                left->addChild(line, 1);
            }
        }
        buildPageTable(left);
    }

    CCSprite* right = CCSprite::create("PublicUI/p_ServerListLayer_bk.png");
    if (!right) return false;
    right->setPosition(ccp(win.width / 2 + 140, win.height / 2));
    addChild(right, 1);
    float mid = right->getContentSize().width / 2;
    panelTitle(right, "login.server.login", 30, 534);
    m_pageLabel = panelTitle(right, "", 30, 392);
    writePageLabel(m_currentPage - 1);

    m_rows = CCArray::create();
    m_rows->retain();
    for (int i = 0; i < kRows; ++i) {
        ServerList* row = ServerList::create("PublicUI/blank.png", this,
                                             callfuncO_selector(ServerListLayer::onServerSelected), kRowSize,
                                             ServerList::kServerRow, kRowPriority);
        if (!row) return false;
        // Rows are placed by their centres. These are 70 apart and a row is 60 high, which leaves
        // a gap of 10.
        row->ignoreAnchorPointForPosition(false);
        row->setAnchorPoint(ccp(0.5f, 0.5f));
        // The first row on top: 325, 255, 185, 115, 45.
        row->setPosition(ccp(mid, (4 - i + 0.5f) * 70 + 10));
        right->addChild(row, 1);
        m_rows->addObject(row);
    }
    // The status fallback applies just to this first filling. Later pages pass false, so with
    // nothing remembered they show no frame.
    fillRows(true);

    std::string remembered = CCUserDefault::sharedUserDefault()->getStringForKey(kRememberedServerKey);
    int current = findCurrentServer(m_entries, remembered);
    if (current >= 0) {
        // This row is not part of m_rows, so fillRows does not touch it when the page changes. If
        // no current server is found it stays null, and onServerSelected allows for that.
        m_currentRow = ServerList::create("PublicUI/blank.png", this,
                                          callfuncO_selector(ServerListLayer::onServerSelected), kRowSize,
                                          ServerList::kServerRow, kRowPriority);
        if (!m_currentRow) return false;
        m_currentRow->ignoreAnchorPointForPosition(false);
        m_currentRow->setAnchorPoint(ccp(0.5f, 0.5f));
        m_currentRow->setPosition(ccp(mid, 468));
        m_currentRow->setServerInfo(entryAt(m_entries, unsigned(current)));
        right->addChild(m_currentRow, 1);
        m_hasCurrentServer = true;
    }
    setTouchEnabled(true);
    return true;
}

void ServerListLayer::buildPageTable(CCSprite* panel) {
    // The layer is the data source as well as the delegate: the table asks it for the number, size
    // and content of the cells, so m_pageCount must be set by now.
    m_pageTable = CCTableView::create(this, kPageTableSize);
    m_pageTable->setDirection(kCCScrollViewDirectionVertical);
    m_pageTable->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_pageTable->setPosition(ccp(5, 13));
    m_pageTable->setTouchPriority(kTablePriority);
    m_pageTable->setTouchEnabled(true);
    m_pageTable->setDelegate(this);
    panel->addChild(m_pageTable, 1);
    m_pageTable->reloadData();
    // A long list opens with the stored page's button on top, unless that page is among the last
    // few. The table fills from the top: an offset of 0 shows its end, the lowest offset its start.
    float content = m_pageTable->getContainer()->getContentSize().height;
    if (content >= kPageTableSize.height && m_pageCount - m_currentPage >= 7) {
        // With 20 pages and page 5 stored, the content is 20 * 72 = 1440 high, the start is 490 -
        // 1440 = -950 and the offset is -950 + 4 * 72 = -662, which hides the four buttons above.
        float start = kPageTableSize.height - content;
        m_pageTable->setContentOffset(
            ccp(0, std::min(0.0f, start + (m_currentPage - 1) * kPageCellSize.height)), false);
    }
}

// The index counts from 0, so callers pass the page less one: page 3 comes as 2 and gives 11 and
// 15. The range is worked out from the index alone, not from how many servers the page holds.
void ServerListLayer::writePageLabel(int pageIndex) {
    if (m_pageLabel)
        m_pageLabel->setString(
            formatLocalized("login.server.group", pageIndex * 5 + 1, pageIndex * 5 + 5).c_str());
}

void ServerListLayer::fillRows(bool statusFallback) {
    // The frame comes off first, so a page without a qualifying row shows none.
    m_rowFrame->removeFromParentAndCleanup(false);
    std::string remembered = CCUserDefault::sharedUserDefault()->getStringForKey(kRememberedServerKey);
    for (int i = 0; i < kRows; ++i) {
        ServerList* row = static_cast<ServerList*>(m_rows->objectAtIndex(unsigned(i)));
        CCDictionary* entry = entryAt(m_entries, unsigned(i));
        // A row without an entry is just hidden; it keeps the entry and texts it had before.
        row->setVisible(entry != nullptr);
        if (!entry) continue;
        row->setServerInfo(entry);
        // A remembered id rules the fallback out, even when that server is on another page.
        bool framed = remembered.empty() ? statusFallback && intOf(entry, "status") == 4
                                         : remembered == textOf(entry, "id");
        if (!framed) continue;
        // One frame: the last qualifying row keeps it.
        m_rowFrame->removeFromParentAndCleanup(false);
        m_rowFrame->setPosition(ccp(kRowSize.width / 2, kRowSize.height / 2));
        row->addChild(m_rowFrame, 0);
    }
}

// The target is kept as a plain pointer, so it has to live until a server is chosen or be replaced
// before it goes.
void ServerListLayer::setSelectCallback(CCObject* target, SEL_CallFunc callback) {
    m_selectTarget = target;
    m_selectCallback = callback;
}

void ServerListLayer::onServerSelected(CCObject* row) {
    // An object that is no ServerList does not fall back to the current row: the cast gives null
    // and the call ends without a choice.
    ServerList* chosenRow = row ? dynamic_cast<ServerList*>(row) : m_currentRow;
    CCDictionary* entry = chosenRow ? chosenRow->getServerInfo() : nullptr;
    if (!entry) return;
    // m_chosen holds its own reference, so the entry does not depend on its row. Retaining first
    // covers choosing the same entry again.
    CC_SAFE_RETAIN(entry);
    CC_SAFE_RELEASE(m_chosen);
    m_chosen = entry;

    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    // Keys absent from the entry are passed on as empty text, and an absent port below as 0.
    http->setServer(textOf(entry, "social_domain"), textOf(entry, "qor_doomain"), textOf(entry, "name"),
                    textOf(entry, "id"));
    MVSDKHelper::reportZoneId(textOf(entry, "id"));
    CGamePomeloManager::getInstance()->setServer(textOf(entry, "pomelo_domain"), intOf(entry, "pomelo_port"));
    // The Pomelo address is held in three places: the Pomelo manager, these globals and
    // PVPManager. They have to change together, or the match would use another server than the
    // rest.
    pomeloServerHost = textOf(entry, "pomelo_domain");
    pomeloServerPort = intOf(entry, "pomelo_port");
    PVPManager::host = pomeloServerHost;
    PVPManager::port = pomeloServerPort;

    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setIntegerForKey(kRememberedPageKey, m_currentPage);
    // The id saved is taken from the HTTP manager and not from the entry, so this has to stay
    // after setServer.
    defaults->setStringForKey(kRememberedServerKey, http->domainId);
    defaults->flush();

    // The callback usually removes this layer; it lives to the end of this call.
    retain();
    if (m_selectTarget && m_selectCallback) (m_selectTarget->*m_selectCallback)();
    // If the callback has already removed the layer it has no parent, and this does nothing.
    removeFromParentAndCleanup(true);
    release();
}

CCSize ServerListLayer::cellSizeForTable(CCTableView*) {
    return kPageCellSize;
}

unsigned int ServerListLayer::numberOfCellsInTableView(CCTableView*) {
    return m_pageCount > 0 ? unsigned(m_pageCount) : 0;
}

CCTableViewCell* ServerListLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    // The table hands back a cell that has scrolled out of view, or null when it has none to
    // spare. Page buttons get no callback, since the table reports their taps to tableCellTouched.
    ServerList* cell = dynamic_cast<ServerList*>(table->dequeueCell());
    if (!cell)
        cell = ServerList::create("PublicUI/p_ServerGroupList_bk.png", this, nullptr, kPageCellSize,
                                  ServerList::kPageButton, kTablePriority);
    // The table uses the returned cell without a null check, so an empty cell takes the place of
    // one that could not be made.
    if (!cell) return CCTableViewCell::create();
    // Needed for reused cells too, which still carry the text of their former page.
    cell->refresh(idx, m_currentPage, m_pageFrame);
    return cell;
}

void ServerListLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    if (!cell) return;
    int page = int(cell->getIdx()) + 1;
    if (page == m_currentPage) return;
    // The reply handler takes the page number from here, not from the reply. m_currentPage changes
    // when a good reply arrives, so a failed request leaves the old page selected.
    m_requestedPage = page;
    CGameSceneManager::getInstance()->showLoading();
    CGameSceneHttpManager::getInstance()->sendUrlRequest(pageUrl(page), this,
                                                         callfuncO_selector(ServerListLayer::onPageResponse));
}

void ServerListLayer::onPageResponse(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    CCDictionary* data = reply ? dynamic_cast<CCDictionary*>(reply->objectForKey("data")) : nullptr;
    // Any other reply changes nothing here; the loading display is taken down either way.
    if (reply && std::string(textOf(reply, "optcode")) == "true" && data && m_requestedPage > 0) {
        // Must be set before reloadData, whose cells compare themselves with it to decide which
        // one gets the frame.
        m_currentPage = m_requestedPage;
        // Reloading may move the table, so the offset is saved and put back to keep the buttons
        // where the player left them.
        CCPoint offset = m_pageTable ? m_pageTable->getContentOffset() : CCPointZero;
        if (m_pageTable) {
            m_pageTable->reloadData();
            m_pageTable->setContentOffset(offset, false);
        }
        writePageLabel(m_currentPage - 1);
        CGameLoginLogic::getInstance()->setServerList(data);
        m_entries->removeAllObjects();
        if (CCArray* list = dynamic_cast<CCArray*>(data->objectForKey("list")))
            m_entries->addObjectsFromArray(list);
        fillRows(false);
    }
    CGameSceneManager::getInstance()->hideLoading();
}

// Lower numbers are asked first: the table at -122, the rows at -121, then this layer at -120. The
// layer claims and swallows each touch that reaches it, so it has to stay behind the other two or
// they would stop reacting.
void ServerListLayer::registerWithTouchDispatcher() {
    // Modal: nothing behind the list reacts while it shows.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kModalPriority, true);
}
