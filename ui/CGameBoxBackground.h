#pragma once
// The animated message-box frame shared by the dialogs, the message box and the popups: a white
// flash, then the top and bottom edges slide apart while the middle stretches; the owner is told
// when the top edge arrives, to show its contents. The box stands at its centre; each popup gives
// its own numbers (the edges' anchors and where they stop, the middle's stretch, the flash's
// timing, the pieces' stacking) in a Style, so that one frame serves all of them.
#include <array>

#include "cocos2d.h"

class CGameBoxBackground : public cocos2d::CCNode {
public:
    enum { kTagTop = 2, kTagMiddle = 3, kTagBottom = 4, kTagFlash = 5 };
    // Boxes lower than this get no frame and no opening animation.
    static const int kMinHeight = 20;
    static constexpr float kFlashTime = 0.05f, kFlashFadeTime = 0.1f, kUnfoldTime = 0.1f;

    enum Piece { kFlash, kBottom, kTop, kMiddle };
    enum class Flash {
        kWithUnfold,      // grows, then the frame unfolds while it is still fading
        kFadesOnUnfold,   // grows, then fades as the frame unfolds
        kBeforeUnfold,    // grows and fades, then the frame unfolds
        kNone,            // no flash: the frame unfolds as it opens, its pieces shown at once
    };
    enum class MissingArt {
        kNoBox,        // create answers null
        kEmptySprite,  // the piece is an empty sprite, the timing unchanged
        kLeftOut,      // the piece is left out; without a flash the frame unfolds on the next
                       // frame, without a top the owner is told after the unfolding time
    };
    struct Style {
        float height = 0;
        float flashDrop = 0;  // the flash stands this far below the centre
        float topAnchorY = 0, bottomAnchorY = 1;
        // The edges stop at half the height above and below the centre, raised by these.
        float topRise = 0, bottomRise = 0;
        // The middle stretches to the height over its own height, less this.
        float middleShortfall = 0;
        bool middleFromNothing = false;  // the middle grows from a scale of 0
        bool middleFullWidth = false;    // the middle spans the screen's width
        Flash flash = Flash::kWithUnfold;
        MissingArt missingArt = MissingArt::kNoBox;
        std::array<Piece, 4> stacking = {kFlash, kBottom, kTop, kMiddle};  // the first drawn first
    };

    // The picture of one of the frame's pieces (the float notice's frame is a bottom edge and a
    // middle of its own); null when it cannot be loaded.
    static cocos2d::CCSprite* createPiece(Piece which);

    // The reward popups' frame: the flash 10 below the centre, the top edge hanging from 12
    // above the box and drawn over the middle.
    static Style hangingTopStyle(float height);

    // The dialogs' box, opening at once. Null for a height below kMinHeight; the callback then
    // never comes.
    static CGameBoxBackground* create(int height, cocos2d::CCObject* target, cocos2d::SEL_CallFunc opened);
    // A closed box; open() runs its opening. Null when kNoBox and a picture cannot be loaded.
    static CGameBoxBackground* create(const Style& style);

    // target->opened() when the top edge arrives; target->unfolding(), if given, as the edges
    // start to part. The target is the owning layer, which outlives its box.
    void open(cocos2d::CCObject* target, cocos2d::SEL_CallFunc opened, cocos2d::SEL_CallFunc unfolding = nullptr);
    int getBoxHeight() const { return int(m_style.height); }
    cocos2d::CCSprite* getTop() const { return m_top; }

private:
    bool initWithStyle(const Style& style);
    cocos2d::CCSprite* piece(Piece which);
    void unfold();
    void topArrived();

    Style m_style;
    cocos2d::CCSprite* m_flash = nullptr;
    cocos2d::CCSprite* m_bottom = nullptr;
    cocos2d::CCSprite* m_top = nullptr;
    cocos2d::CCSprite* m_middle = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the owner outlives its box
    cocos2d::SEL_CallFunc m_opened = nullptr;
    cocos2d::SEL_CallFunc m_unfolding = nullptr;
};
