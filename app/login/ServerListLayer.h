#pragma once
// The game servers (zones) in pages of five: the player picks one, and the pick decides where
// every later request goes. The last pick is remembered, so the next start goes straight to it.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "ui/TableViewDelegateBase.h"

class ServerList;

// The chosen server's Pomelo address, used by the real-time PvP match.
extern std::string pomeloServerHost;
extern int pomeloServerPort;

class ServerListLayer : public cocos2d::CCLayer,
                        public TableViewDelegateBase {
public:
    static constexpr int kRows = 5;
    // Pages of five servers: more than this is no real list, and the page table keeps a position
    // for every page. The stored page and the page count are bounded by it.
    static constexpr int kMostPages = 1000;
    static constexpr int kModalPriority = -120;
    static constexpr int kRowPriority = -121;
    static constexpr int kTablePriority = -122;

    // Built from the server list the login logic keeps.
    CREATE_FUNC(ServerListLayer);
    ~ServerListLayer() override;
    bool init() override;

    void setSelectCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    bool hasCurrentServer() const { return m_hasCurrentServer; }
    // Chooses the server of a row; with no row, the current server.
    void onServerSelected(cocos2d::CCObject* row);

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table,
                          cocos2d::extension::CCTableViewCell* cell) override;
    void onPageResponse(cocos2d::CCObject* reply);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }

    // Among entries, the last whose "id" is rememberedId, or with nothing remembered the last with
    // "status" 4; -1 for none.
    static int findCurrentServer(cocos2d::CCArray* entries, const std::string& rememberedId);
    // The page query of the server list for the publisher's channel.
    static std::string pageUrl(int page);

    int getCurrentPage() const { return m_currentPage; }
    int getPageCount() const { return m_pageCount; }
    cocos2d::CCArray* getEntries() const { return m_entries; }
    cocos2d::CCArray* getRows() const { return m_rows; }
    ServerList* getCurrentServerRow() const { return m_currentRow; }
    cocos2d::CCSprite* getRowFrame() const { return m_rowFrame; }
    cocos2d::CCSprite* getPageFrame() const { return m_pageFrame; }
    cocos2d::extension::CCTableView* getPageTable() const { return m_pageTable; }
    cocos2d::CCLabelTTF* getPageLabel() const { return m_pageLabel; }

private:
    void readStoredList();
    void buildPageTable(cocos2d::CCSprite* panel);
    // Fills the five rows from the entries; the frame goes onto the last row matching the
    // remembered id, or (with the fallback) the last of status 4 when nothing is remembered.
    void fillRows(bool statusFallback);
    void writePageLabel(int firstPage);

    cocos2d::CCArray* m_entries = nullptr;
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_requestedPage = 0;
    cocos2d::extension::CCTableView* m_pageTable = nullptr;
    cocos2d::CCArray* m_rows = nullptr;
    ServerList* m_currentRow = nullptr;
    cocos2d::CCLabelTTF* m_pageLabel = nullptr;
    cocos2d::CCSprite* m_pageFrame = nullptr;
    cocos2d::CCSprite* m_rowFrame = nullptr;
    cocos2d::CCDictionary* m_chosen = nullptr;
    bool m_hasCurrentServer = false;
    cocos2d::CCObject* m_selectTarget = nullptr;
    cocos2d::SEL_CallFunc m_selectCallback = nullptr;
};
