#pragma once
// The tutorial's guide overlay, shown above every screen for the running step: a text box with
// the guide character, a pointing arrow, tapping and dragging hands, a spotlight that dims all
// but one rectangle, a description box, a chapter text, a letter and a skip button. What shows,
// and what finishes the step, follow the step's ui_type.
#include "player/FTUEData.h"
#include "cocos2d.h"

class CGameStrokeLabel;
class CGameNormalButton;
namespace cocos2d {
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

class FTUEScene : public cocos2d::CCLayer {
public:
    // The step kinds of ui_type.
    enum UiType {
        kArrow = 2,
        kHands = 3,
        kBoxOnly = 4,
        kQuickFinish = 5,
        kInstant = 6,
        kSpotlight = 7,
        kQuickFinishToo = 8,
        kLetter = 10,
        kChapter = 11,
        kDescription = 12,
    };
    static const char* const kVertexShader;
    static const char* const kFragmentShader;

    CREATE_FUNC(FTUEScene);
    ~FTUEScene() override;
    bool init() override;

    void showStep(FTUEData* step, const cocos2d::CCPoint& point);
    // Forgets the current step and reports it finished to the tutorial.
    void finishCurrentStep();
    FTUEData* getCurrentStep() const { return m_step; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Whether taps on a step of this kind are claimed here (and finish it) or reach the screen.
    static bool claimsTaps(int uiType);

    // The parts, for the screens' tests.
    cocos2d::CCNode* getTextBoxGroup() const { return m_textBox; }
    cocos2d::CCSprite* getGuide() const { return m_guide; }
    CGameStrokeLabel* getSmallLabel() const { return m_smallLabel; }
    CGameStrokeLabel* getBigLabel() const { return m_bigLabel; }
    cocos2d::CCSprite* getDecoration(int i) const { return m_decorations[i]; }
    cocos2d::CCSprite* getArrow() const { return m_arrow; }
    cocos2d::CCSprite* getTapHand() const { return m_tapHand; }
    cocos2d::CCSprite* getDragHand() const { return m_dragHand; }
    cocos2d::CCLayerColor* getShadedLayer() const { return m_shaded; }
    cocos2d::CCLayerColor* getPulseLayer() const { return m_pulse; }
    cocos2d::extension::CCScale9Sprite* getBorder() const { return m_border; }
    CGameNormalButton* getSkipButton() const { return m_skip; }
    cocos2d::extension::CCScale9Sprite* getDescriptionBox() const { return m_describeBox; }
    CGameStrokeLabel* getDescriptionLabel() const { return m_describeLabel; }
    cocos2d::CCGLProgram* getProgram() const { return m_program; }
    cocos2d::CCNode* getLetter() const { return m_letter; }
    // The letter's notices as JSON text, every value escaped.
    static std::string letterJson(const char* title, const char* dear, const char* text);

    enum Uniform { kP1, kP2, kInside, kColor, kCenter, kResolution, kUniformCount };
    GLint getUniform(Uniform u) const { return m_uniforms[u]; }

private:
    void buildProgram();
    void showSpotlight(const cocos2d::CCPoint& p1, const cocos2d::CCPoint& p2);
    void showHands(const cocos2d::CCPoint& p1, const cocos2d::CCPoint& p2);
    void showLetter(const char* text);
    void showDescription(const char* text, const cocos2d::CCPoint& p2, float width);
    void finishLater(float seconds);
    void onSkip(cocos2d::CCObject* sender);
    void onLetterClosed();

    cocos2d::CCSize m_winSize;
    cocos2d::CCNode* m_textBox = nullptr;
    cocos2d::CCSprite* m_guide = nullptr;
    CGameStrokeLabel* m_smallLabel = nullptr;
    CGameStrokeLabel* m_bigLabel = nullptr;
    cocos2d::CCSprite* m_decorations[2] = {};
    cocos2d::CCSprite* m_arrow = nullptr;
    cocos2d::CCSprite* m_tapHand = nullptr;
    cocos2d::CCSprite* m_dragHand = nullptr;
    cocos2d::CCLayerColor* m_shaded = nullptr;
    cocos2d::CCLayerColor* m_pulse = nullptr;
    cocos2d::extension::CCScale9Sprite* m_border = nullptr;
    CGameNormalButton* m_skip = nullptr;
    cocos2d::extension::CCScale9Sprite* m_describeBox = nullptr;
    CGameStrokeLabel* m_describeLabel = nullptr;
    cocos2d::CCGLProgram* m_program = nullptr;  // retained
    GLint m_uniforms[kUniformCount] = {-1, -1, -1, -1, -1, -1};
    cocos2d::CCNode* m_letter = nullptr;  // not owned: a child while it shows
    FTUEData* m_step = nullptr;           // retained
};
