#pragma once
// The screen where the player watches battle records: the recommended channel (up to three
// records picked from the server's list, and the week's featured video) and the local channel
// with the player's own records. From a row the player replays a record, likes a recommended
// one, uploads an own record or locks it against replacement.
#include <string>
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "ui/TableViewDelegateBase.h"
#include "services/StatusBarService.h"

class CGameNormalButton;
struct BattleRecordEntry;

class battleRecordScene : public cocos2d::CCScene,
                          public TableViewDelegateBase {
public:
    static constexpr int kButtonPriority = -111, kCellButtonPriority = -110;
    static constexpr InfoFrame kInfoFrameRecommended = InfoFrame::RecommendedRecords,
                               kInfoFrameLocal = InfoFrame::OwnRecords;
    // The like count label inside a like button.
    static constexpr int kLikeCountTag = 10000;

    static battleRecordScene* create();
    ~battleRecordScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Table.
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;

    void onListReply(cocos2d::CCObject* reply);
    void refresh(cocos2d::CCObject* sender = nullptr);
    void onRecommendTab(cocos2d::CCObject* sender = nullptr);
    void onLocalTab(cocos2d::CCObject* sender = nullptr);
    void onVideo(cocos2d::CCObject* sender = nullptr);
    void onClose(cocos2d::CCObject* sender = nullptr);
    void onReplay(cocos2d::CCObject* sender);
    void onReplayReply(cocos2d::CCObject* reply);
    void onLike(cocos2d::CCObject* sender);
    void onLikeReply(cocos2d::CCObject* reply);
    void onUpload(cocos2d::CCObject* sender);
    void onUploadReply(cocos2d::CCObject* reply);
    void onLock(cocos2d::CCObject* sender);

    // Only http and https addresses open: the address comes from the server.
    static bool isWebAddress(const std::string& url);

    cocos2d::extension::CCTableView* getTableView() const { return m_tableView; }
    const std::vector<BattleRecordEntry*>& getRows() const { return m_rows; }
    bool isRecommendMode() const { return m_recommendMode; }
    const std::string& getVideoUrl() const { return m_videoUrl; }
    int getCanUploadRank() const { return m_canUploadRank; }
    int getReplayId() const { return m_replayId; }
    cocos2d::CCLabelTTF* getVideoDescLabel() const { return m_videoDescLabel; }
    CGameNormalButton* getRecommendTab() const { return m_recommendTab; }
    CGameNormalButton* getLocalTab() const { return m_localTab; }

private:
    void setMode(bool recommended);
    void reload();
    void buildRecommendedCell(cocos2d::CCNode* cell, BattleRecordEntry* record);
    void buildLocalCell(cocos2d::CCNode* cell, BattleRecordEntry* record);
    CGameNormalButton* addCellButton(cocos2d::CCNode* cell, const char* image, const char* label,
                                     cocos2d::SEL_MenuHandler action, const cocos2d::CCPoint& at, float scale,
                                     int recordId);
    void greyOut(CGameNormalButton* button);
    bool uploadAllowed(const BattleRecordEntry& record) const;

    cocos2d::extension::CCTableView* m_tableView = nullptr;
    cocos2d::CCLabelTTF* m_videoDescLabel = nullptr;
    CGameNormalButton* m_recommendTab = nullptr;
    CGameNormalButton* m_localTab = nullptr;
    CGameNormalButton* m_refreshButton = nullptr;
    CGameNormalButton* m_pendingButton = nullptr;  // retained while its request runs
    std::string m_videoUrl;
    std::vector<BattleRecordEntry*> m_rows;
    bool m_recommendMode = true;
    int m_replayId = -1;
    int m_canUploadRank = -1;
};
