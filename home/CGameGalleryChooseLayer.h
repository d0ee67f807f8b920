#pragma once
// The gallery's chooser, opened from the settings menu once the server has said which heroes the
// player owns: three groups (heroes, materials and gems, equipment and weapons) and, for the
// heroes, the collected count. A group's gallery slides in from the right; the back button slides
// it out again or, on the chooser itself, leaves the scene and drops the owned list.
#include "cocos2d.h"

class CGameGalleryLayer;
class CGameNormalButton;

class CGameGalleryChooseLayer : public cocos2d::CCLayer {
public:
    static constexpr int kChooser = 1;
    static constexpr int kGalleryShown = 2;
    static constexpr float kSlideTime = 0.5f;

    // A new scene holding a new chooser.
    static cocos2d::CCScene* scene();
    CREATE_FUNC(CGameGalleryChooseLayer);
    bool init() override;
    void onEnter() override;

    void onGroup(cocos2d::CCObject* sender);
    void onBack(cocos2d::CCObject* sender = nullptr);
    void onSlideFinished();
    void onSlideOutFinished();

    int getState() const { return m_state; }
    CGameGalleryLayer* getGallery() const { return m_gallery; }
    CGameNormalButton* getBackButton() const { return m_back; }
    cocos2d::CCNode* getContainer() const { return m_container; }
    cocos2d::CCNode* getTitle() const { return m_title; }
    // The "owned/collectable" count of the hero group.
    cocos2d::CCLabelTTF* getCountLabel() const { return m_count; }

private:
    cocos2d::CCNode* m_title = nullptr;
    cocos2d::CCNode* m_container = nullptr;
    cocos2d::CCSize m_screen;
    int m_state = kChooser;
    CGameGalleryLayer* m_gallery = nullptr;  // a child while shown
    CGameNormalButton* m_back = nullptr;
    cocos2d::CCLabelTTF* m_count = nullptr;
};
