#pragma once
// A small "i" icon that unfolds, when tapped, into a framed panel of help lines from the
// localisation, and folds back on the next tap; with a title it is a titled panel.
#include <vector>

#include "cocos2d.h"

class CGameInfoFrame : public cocos2d::CCNodeRGBA, public cocos2d::CCTargetedTouchDelegate {
public:
    enum { kTagTopRow = 0, kTagMiddleRow = 1, kTagBottomRow = 2, kFirstLineTag = 3 };
    static constexpr size_t kMaxLineBytes = 2047;

    static CGameInfoFrame* create(const cocos2d::CCSize& size, int direction, cocos2d::CCString* title,
                                  int touchPriority);
    // Lines of "<key>.0" .. "<key>.<count - 1>", count from "<key>.count"; each "[p]text" (a
    // paragraph) or "[s]text" (a section heading); others are skipped.
    void addInfoLines(const char* key);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onExit() override;

    bool isExpanded() const { return m_expanded; }
    int getLineCount() const { return m_lineCount; }
    float getContentHeight() const { return m_contentHeight; }
    cocos2d::CCLabelTTF* getLine(int index) {
        return dynamic_cast<cocos2d::CCLabelTTF*>(getChildByTag(kFirstLineTag + index));
    }
    void toggle();

private:
    bool initFrame(const cocos2d::CCSize& size, int direction, cocos2d::CCString* title, int touchPriority);
    cocos2d::CCNode* makeRow(float sourceY, float sourceHeight, int tag);
    void addLine(const char* text, bool heading);
    void setPanelHeight(float height);
    void setLinesVisible(bool visible);

    cocos2d::CCSize m_frameSize;  // (fw, fh)
    cocos2d::CCSize m_size;       // (w, h)
    float m_contentHeight = 0;
    bool m_hasTitle = false;
    bool m_expanded = false;
    float m_cursor = 0;
    int m_lineCount = 0;
    cocos2d::CCPoint m_insets;
    float m_offset = 0;
    bool m_registered = false;
};
