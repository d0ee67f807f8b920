#pragma once
#include "menu_nodes/CCMenuItem.h"

NS_CC_BEGIN

class CCSpriteFrame;

// A menu item showing one of three nodes: normal, selected (while pressed) and disabled. A
// missing selected or disabled node leaves the normal one showing.
class CCMenuItemSprite : public CCMenuItem {
public:
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite,
                                    CCNode* disabledSprite = nullptr);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                    SEL_MenuHandler selector);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                    CCObject* target, SEL_MenuHandler selector);
    bool initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                              CCObject* target, SEL_MenuHandler selector);

    CCNode* getNormalImage() const { return m_pNormalImage; }
    void setNormalImage(CCNode* image);
    CCNode* getSelectedImage() const { return m_pSelectedImage; }
    void setSelectedImage(CCNode* image);
    CCNode* getDisabledImage() const { return m_pDisabledImage; }
    void setDisabledImage(CCNode* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool bEnabled) override;

protected:
    void updateImagesVisibility();
    void replaceImage(CCNode*& slot, CCNode* image, int tag);

    CCNode* m_pNormalImage = nullptr;
    CCNode* m_pSelectedImage = nullptr;
    CCNode* m_pDisabledImage = nullptr;
};

// A sprite menu item made from image files (or sprite frames). Null when the normal image
// cannot be loaded; a missing selected or disabled image is left out.
class CCMenuItemImage : public CCMenuItemSprite {
public:
    static CCMenuItemImage* create();
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage,
                                   const char* disabledImage);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, CCObject* target,
                                   SEL_MenuHandler selector);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage,
                                   const char* disabledImage, CCObject* target, SEL_MenuHandler selector);
    bool init() override;
    bool initWithNormalImage(const char* normalImage, const char* selectedImage, const char* disabledImage,
                             CCObject* target, SEL_MenuHandler selector);

    void setNormalSpriteFrame(CCSpriteFrame* frame);
    void setSelectedSpriteFrame(CCSpriteFrame* frame);
    void setDisabledSpriteFrame(CCSpriteFrame* frame);
};

NS_CC_END
