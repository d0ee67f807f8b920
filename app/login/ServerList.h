#pragma once
// One cell of the server list: a page button of the page table (kind 1) or a server row
// (kind 2) that the player taps to choose its server.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"

class ServerList : public cocos2d::extension::CCTableViewCell, public cocos2d::CCTargetedTouchDelegate {
public:
    enum Kind { kPageButton = 1, kServerRow = 2 };

    // The tap callback receives the cell.
    static ServerList* create(const char* texture, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO callback,
                              const cocos2d::CCSize& size, int kind, int touchPriority);
    ~ServerList() override;

    // Keeps the entry (retained, the old one released) and writes its name and status.
    void setServerInfo(cocos2d::CCDictionary* entry);
    cocos2d::CCDictionary* getServerInfo() const { return m_entry; }
    // Page buttons: the page range text, and the page frame when this is the current page.
    void refresh(unsigned pageIndex, int currentPage, cocos2d::CCSprite* pageFrame);

    int getKind() const { return m_kind; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_nameLabel; }
    cocos2d::CCLabelTTF* getStatusLabel() const { return m_statusLabel; }
    cocos2d::CCSprite* getBackground() const { return m_background; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // The colour and text key of a server status; false for a status without one (3, unknown).
    static bool statusLook(int status, cocos2d::ccColor3B* colour, const char** textKey);

private:
    bool initWith(const char* texture, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO callback,
                  const cocos2d::CCSize& size, int kind, int touchPriority);
    bool hits(cocos2d::CCTouch* touch);
    void refreshRow();

    int m_kind = kServerRow;
    int m_touchPriority = 0;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the list outlives its cells
    cocos2d::SEL_CallFuncO m_callback = nullptr;
    cocos2d::CCSprite* m_background = nullptr;
    cocos2d::CCLabelTTF* m_nameLabel = nullptr;
    cocos2d::CCLabelTTF* m_statusLabel = nullptr;
    cocos2d::CCDictionary* m_entry = nullptr;
};
