#pragma once
// The events layer: event pages and the first-purchase reward. For now: its making and the
// event image it shows once fetched.
#include "cocos2d.h"

class CGameEventTaskLayer : public cocos2d::CCLayer {
public:
    // mode 1 the event list, 2 the first-purchase reward.
    static CGameEventTaskLayer* create(int tabCount, int tab, cocos2d::CCDictionary* data, int mode,
                                       int touchPriority);
    ~CGameEventTaskLayer() override;
    // Told as a layer goes, so the manager that keeps it forgets it; the settings manager, above
    // the economy screens, installs it.
    static void setGoneHook(void (*hook)(CGameEventTaskLayer* layer));
    bool initWith(int tabCount, int tab, cocos2d::CCDictionary* data, int mode, int touchPriority);

    // Shows the fetched event image on its page.
    void onImageDownloaded(int index, const char* path);
    cocos2d::CCNode* getImage() const { return m_image; }
    int getMode() const { return m_mode; }

private:
    cocos2d::CCDictionary* m_data = nullptr;
    cocos2d::CCNode* m_image = nullptr;
    int m_tabCount = 0;
    int m_tab = 0;
    int m_mode = 0;
    int m_touchPriority = 0;
};
