/*
 * Declares a node that shows one image as separate sprites placed around a stretchable centre.
 * Each create function has an init partner that takes the same arguments in the same order. The
 * sprites sit in m_pieces, indexed by Piece, and forEachPiece walks them while skipping empty
 * entries. The insets are held in two forms, the rectangle m_capInsets and four single distances,
 * each with its own setter. Content size, colour and opacity go through overrides of the base
 * node's methods, so callers can treat the sprite as a plain node.
 */
#pragma once
#include "cocos2d.h"

NS_CC_EXT_BEGIN

// An image cut in nine by its cap insets: the corners keep their size, the edges stretch along
// their length and the centre both ways, so the image takes any size without blurring its frame.
class CCScale9Sprite : public CCNodeRGBA {
public:
    CCScale9Sprite();
    ~CCScale9Sprite() override;

    // The insets are the centre piece's rectangle inside the image; the zero rectangle means
    // the middle third both ways.
    static CCScale9Sprite* create(const char* file, CCRect rect, CCRect capInsets);
    static CCScale9Sprite* create(const char* file, CCRect rect);
    // This and the overload above both take one file and one rectangle, so only the argument order
    // tells them apart. Rectangle first gives insets; file first gives a part of the image.
    static CCScale9Sprite* create(CCRect capInsets, const char* file);
    static CCScale9Sprite* create(const char* file);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName);
    static CCScale9Sprite* create();

    bool init() override;
    virtual bool initWithFile(const char* file, CCRect rect, CCRect capInsets);
    virtual bool initWithFile(const char* file, CCRect rect);
    virtual bool initWithFile(CCRect capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated, CCRect capInsets);
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, CCRect capInsets);

    // A new sprite of the same image with other insets.
    CCScale9Sprite* resizableSpriteWithCapInsets(CCRect capInsets);
    bool updateWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated, CCRect capInsets);
    virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);

    void setContentSize(const CCSize& size) override;
    void visit() override;

    CCSize getOriginalSize() const { return m_originalSize; }
    CCSize getPreferredSize() const { return m_preferredSize; }
    void setPreferredSize(CCSize value);
    CCRect getCapInsets() const { return m_capInsets; }
    void setCapInsets(CCRect value);
    float getInsetLeft() const { return m_insetLeft; }
    float getInsetTop() const { return m_insetTop; }
    float getInsetRight() const { return m_insetRight; }
    float getInsetBottom() const { return m_insetBottom; }
    void setInsetLeft(float value);
    void setInsetTop(float value);
    void setInsetRight(float value);
    void setInsetBottom(float value);

    void setOpacityModifyRGB(bool bValue) override;
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
    void setOpacity(GLubyte opacity) override;
    void setColor(const ccColor3B& color) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;

    // The nine pieces, bottom-left to top-right by rows, for layout checks.
    enum Piece {
        // The values run row by row, so a piece's index is row * 3 + column. kRight, in row 1 and
        // column 2, is 5.
        kBottomLeft,
        kBottom,
        kBottomRight,
        kLeft,
        kCentre,
        kRight,
        kTopLeft,
        kTop,
        kTopRight,
        // Not a piece but the length of m_pieces, so it has to stay last. As an index it would be
        // one past the end.
        kPieceCount
    };
    // Can return null, since an entry may be empty. The index is not checked, so pass one of the
    // nine named pieces.
    CCSprite* getPiece(Piece piece) const { return m_pieces[piece]; }

protected:
    void updateCapInset();
    void updatePositions();
    template <typename Fn>
    void forEachPiece(Fn fn) {
        // Empty entries are passed over, so fn may use its argument without a null test.
        for (CCSprite* piece : m_pieces)
            if (piece) fn(piece);
    }

    bool m_bSpritesGenerated;
    CCRect m_spriteRect;
    bool m_bSpriteFrameRotated;
    CCRect m_capInsetsInternal;
    bool m_positionsAreDirty;
    CCSpriteBatchNode* m_scale9Image;
    CCSprite* m_pieces[kPieceCount];
    bool m_bIsOpacityModifyRGB;

    CCSize m_originalSize;
    CCSize m_preferredSize;
    CCRect m_capInsets;
    // The inset getters return these four values as stored; they do not work them out from
    // m_capInsets.
    float m_insetLeft;
    float m_insetTop;
    float m_insetRight;
    float m_insetBottom;
};

NS_CC_EXT_END
