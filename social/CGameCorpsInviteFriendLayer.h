#pragma once
// The corps leader's applications window: the players who applied, three to a column, each
// accepted or rejected with corps/feedback. An accepted applicant goes back to the member page,
// which lists it at once.
#include "cocos-ext.h"
#include "social/CGameCorpsWindowLayer.h"
#include "social/SocialWidgets.h"
#include "ui/NewTableViewDelegates.h"

class NewTableView;

// The layer comes first, so that the engine object the replies are delivered to starts the object.
class CGameCorpsInviteFriendLayer : public CGameCorpsWindowLayer,
                                    public cocos2d::extension::CCTableViewDataSource,
                                    public NewTableViewScrollBarDelegate {
public:
    static constexpr float kColumnWidth = 630, kColumnHeight = 136;

    static CGameCorpsInviteFriendLayer* create(cocos2d::CCArray* applications, const cocos2d::CCSize& size,
                                               int touchPriority);
    ~CGameCorpsInviteFriendLayer() override;
    bool initWithSize(const cocos2d::CCSize& size);

    void setAcceptCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void onAccept(cocos2d::CCObject* card);
    void onReject(cocos2d::CCObject* card);
    void onAcceptResponse(cocos2d::CCObject* reply);
    void onRejectResponse(cocos2d::CCObject* reply);

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) override {
        return cocos2d::CCSize(kColumnWidth, kColumnHeight);
    }
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override;

    cocos2d::CCArray* getApplications() const { return m_applications; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCLabelTTF* getStatusLabel() const { return m_statusLabel; }

private:
    CGameCorpsInviteFriendLayer() = default;
    void onOpened() override;
    void answer(cocos2d::CCObject* card, int accept);
    // The reply of an answer: the applicant at the remembered index, or null when it failed.
    cocos2d::CCDictionary* answered(cocos2d::CCObject* reply);
    void listChanged(bool afterAccept);

    cocos2d::CCArray* m_applications = nullptr;  // retained
    cocos2d::CCObject* m_acceptTarget = nullptr;  // not retained: the member page outlives the window
    cocos2d::SEL_CallFuncO m_acceptSelector = nullptr;
    int m_answered = -1;
    NewTableView* m_table = nullptr;
    cocos2d::CCTexture2D* m_entryTexture = nullptr;  // retained
    cocos2d::CCLabelTTF* m_statusLabel = nullptr;
};
