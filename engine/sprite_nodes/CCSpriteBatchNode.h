#pragma once
#include <vector>

#include "CCProtocols.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

class CCSprite;
class CCTexture2D;

// Draws many sprites of one texture in one go. Its children (and theirs) must be sprites of
// its texture; others are refused with a log line. Each sprite's atlas index is its place in
// drawing order (by z, then arrival, depth first).
class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
public:
    static const unsigned int kDefaultCapacity = 29;

    ~CCSpriteBatchNode() override;
    static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity = kDefaultCapacity);
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* tex, unsigned int capacity = kDefaultCapacity);
    bool init() override;
    bool initWithTexture(CCTexture2D* tex, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);

    CCTexture2D* getTexture() override { return m_pobTexture; }
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_blendFunc; }
    unsigned int getCapacity() const { return m_uCapacity; }

    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCNode::addChild;
    void removeChild(CCNode* child, bool cleanup) override;
    using CCNode::removeChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Every sprite drawn by this batch, in drawing order, with atlas indices brought up to date.
    CCArray* getDescendants();
    // Called by a batched sprite that gains a child sprite.
    void appendChild(CCSprite* sprite);

    // Drawn, the batch draws every sprite in one go and does not visit them one by one.
    void visit() override;
    void draw() override;

private:
    void collect(CCNode* node);
    void detach(CCNode* node);

    CCTexture2D* m_pobTexture = nullptr;
    ccBlendFunc m_blendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    unsigned int m_uCapacity = kDefaultCapacity;
    CCArray* m_pobDescendants = nullptr;
    std::vector<ccV3F_C4B_T2F_Quad> m_quads;
};

NS_CC_END
