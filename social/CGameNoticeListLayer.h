#pragma once
// The letter reader: a paper panel showing one letter at a time (title and text) with previous and
// next arrows; further letters are paged in from the server (notice/index) and a deletable letter
// can be deleted (notice/delete). Modal at its touch priority; closing tells its owner once.
#include <map>
#include <string>

#include "cocos2d.h"

class CGameNormalButton;

class CGameNoticeListLayer : public cocos2d::CCLayer {
public:
    enum Arrow { kPrevious = 1, kNext = 2 };

    // notices: {"noticeInfo": [letters], "totalCount": n}.
    static CGameNoticeListLayer* create(cocos2d::CCDictionary* notices, int touchPriority,
                                        cocos2d::CCObject* closeTarget, cocos2d::SEL_CallFunc closeSelector);
    ~CGameNoticeListLayer() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // Calls the owner once and leaves the scene.
    void close(cocos2d::CCObject* sender = nullptr);
    // No sender shows the first letter; an arrow steps (the next arrow pages in more letters).
    void showPage(cocos2d::CCObject* sender);
    void onDelete(cocos2d::CCObject* sender);
    void onPageResponse(cocos2d::CCObject* reply);
    void onDeleteResponse(cocos2d::CCObject* reply);

    cocos2d::CCDictionary* getNotices() const { return m_notices; }
    cocos2d::CCArray* getNoticeInfo() const { return m_entries; }
    int getTouchPriority() override { return m_priority; }
    int getPosition() const { return m_position; }
    int getTotalCount() const { return m_total; }
    int getPagesLoaded() const { return m_pagesLoaded; }
    cocos2d::CCLabelTTF* getTitleLabel() const { return m_title; }
    cocos2d::CCLabelTTF* getTextLabel() const { return m_text; }
    cocos2d::CCLabelTTF* getPageLabel() const { return m_pageLabel; }
    CGameNormalButton* getArrow(Arrow arrow) const { return arrow == kPrevious ? m_previous : m_next; }
    CGameNormalButton* getDeleteButton() const { return m_delete; }
    // A letter's text as shown: its first paragraph, a blank line, then the others indented.
    static std::string layOut(const std::string& content);

private:
    bool initWithNotices(cocos2d::CCDictionary* notices, int touchPriority, cocos2d::CCObject* closeTarget,
                         cocos2d::SEL_CallFunc closeSelector);
    void build();
    void showCurrent();
    void setArrows();
    cocos2d::CCDictionary* entryAt(int position) const;
    bool succeeded(cocos2d::CCObject* reply);

    cocos2d::CCDictionary* m_notices = nullptr;  // held
    cocos2d::CCArray* m_entries = nullptr;       // its "noticeInfo", held by it
    int m_priority = 0;
    int m_pagesLoaded = 1;
    int m_position = 0;
    int m_total = 0;
    int m_deleteId = 0;
    // The laid-out text of each letter shown so far.
    std::map<cocos2d::CCObject*, std::string> m_laidOut;
    cocos2d::CCObject* m_closeTarget = nullptr;
    cocos2d::SEL_CallFunc m_closeSelector = nullptr;
    cocos2d::CCSprite* m_panel = nullptr;
    cocos2d::CCLabelTTF* m_title = nullptr;
    cocos2d::CCLabelTTF* m_text = nullptr;
    cocos2d::CCLabelTTF* m_pageLabel = nullptr;
    CGameNormalButton* m_previous = nullptr;
    CGameNormalButton* m_next = nullptr;
    CGameNormalButton* m_delete = nullptr;
    CGameNormalButton* m_closeButton = nullptr;
};
