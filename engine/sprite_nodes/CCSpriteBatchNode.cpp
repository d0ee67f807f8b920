/*
 * Draws a tree of sprites that share one texture with a single renderer call. Adding a child
 * records this node in the child and its sprite descendants, which stops them drawing themselves;
 * removal clears that again. On each draw the tree is flattened into drawing order, each visible
 * sprite's quad is moved into the batch's space, and the collected quads are sent together.
 */
#include "sprite_nodes/CCSpriteBatchNode.h"

#include "CCDirector.h"
#include "CCRenderer.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

CCSpriteBatchNode::~CCSpriteBatchNode() {
    CC_SAFE_RELEASE(m_pobTexture);
    CC_SAFE_RELEASE(m_pobDescendants);
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity) {
    auto* batch = new CCSpriteBatchNode();
    if (batch->initWithFile(fileImage, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* tex, unsigned int capacity) {
    auto* batch = new CCSpriteBatchNode();
    if (batch->initWithTexture(tex, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

// Uses an empty texture because initWithTexture refuses null. setTexture retains it, so it
// outlives the autorelease.
bool CCSpriteBatchNode::init() {
    auto* empty = new CCTexture2D();
    empty->autorelease();
    return initWithTexture(empty, 0);
}

// A capacity of 0 selects the default. A null texture fails, which is also how initWithFile
// reports a picture that did not load.
bool CCSpriteBatchNode::initWithTexture(CCTexture2D* tex, unsigned int capacity) {
    if (!tex || !CCNode::init()) return false;
    m_uCapacity = capacity ? capacity : kDefaultCapacity;
    setTexture(tex);
    if (!m_pobDescendants) m_pobDescendants = new CCArray();
    return true;
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity) {
    return initWithTexture(CCTextureCache::sharedTextureCache()->addImage(fileImage), capacity);
}

// A change of texture also picks the blend function anew: premultiplied pictures use the CC_BLEND
// pair, others source alpha.
void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
    if (texture == m_pobTexture) return;
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = texture;
    if (!m_pobTexture || !m_pobTexture->hasPremultipliedAlpha())
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    else
        m_blendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
}

// One blend function and one texture serve the entire draw call, so other nodes are refused with a
// log.
void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite || sprite->getTexture() != m_pobTexture) {
        CCLog("CCSpriteBatchNode: only sprites of the batch's texture can be added");
        return;
    }
    CCNode::addChild(child, zOrder, tag);
    appendChild(sprite);
}

// Recurses so that sprites attached to the child before it was added join the batch too.
void CCSpriteBatchNode::appendChild(CCSprite* sprite) {
    sprite->setBatchNode(this);
    if (CCArray* children = sprite->getChildren())
        for (CCObject* o : children->items())
            if (auto* s = dynamic_cast<CCSprite*>(o)) appendChild(s);
}

void CCSpriteBatchNode::detach(CCNode* node) {
    if (auto* sprite = dynamic_cast<CCSprite*>(node)) sprite->setBatchNode(nullptr);
    if (CCArray* children = node->getChildren())
        for (CCObject* o : children->items()) detach(static_cast<CCNode*>(o));
}

// Only direct children are accepted. Detaching comes first because the base call may release the
// last reference to the child.
void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
    if (!child || child->getParent() != this) return;
    detach(child);
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    if (m_pChildren)
        for (CCObject* o : m_pChildren->items()) detach(static_cast<CCNode*>(o));
    CCNode::removeAllChildrenWithCleanup(cleanup);
}

// Appends a subtree to the descendants and numbers it. A sprite with children at z -1, 0 and 2
// gives the order -1, itself, 0, 2, with atlas indices 0 to 3 if the list was empty. A node that
// is not a sprite takes no index, but its children are still walked.
void CCSpriteBatchNode::collect(CCNode* node) {
    // Both loops rely on sorted children: the first stops at the first z that is not negative and
    // the second takes the rest.
    node->sortAllChildren();
    CCArray* children = node->getChildren();
    auto* self = dynamic_cast<CCSprite*>(node);
    size_t n = children ? children->count() : 0, i = 0;
    // Children below zero first, then the node itself, then the rest: the drawing order.
    for (; i < n && static_cast<CCNode*>(children->objectAtIndex(unsigned(i)))->getZOrder() < 0; ++i)
        collect(static_cast<CCNode*>(children->objectAtIndex(unsigned(i))));
    if (self) {
        self->setAtlasIndex(m_pobDescendants->count());
        m_pobDescendants->addObject(self);
    }
    for (; i < n; ++i) collect(static_cast<CCNode*>(children->objectAtIndex(unsigned(i))));
}

// Rebuilt on every call in the same array, so the result holds only until the next call and
// earlier atlas indices may change.
CCArray* CCSpriteBatchNode::getDescendants() {
    m_pobDescendants->removeAllObjects();
    sortAllChildren();
    if (m_pChildren)
        for (CCObject* o : m_pChildren->items()) collect(static_cast<CCNode*>(o));
    return m_pobDescendants;
}

// With a renderer the children are not visited one by one; draw covers the whole tree between
// pushNode and popNode.
void CCSpriteBatchNode::visit() {
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    if (!renderer) return CCNode::visit();
    if (!m_bVisible) return;
    renderer->pushNode(this);
    transform();
    draw();
    renderer->popNode(this);
}

void CCSpriteBatchNode::draw() {
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    if (!renderer) return;
    m_quads.clear();
    for (CCObject* o : getDescendants()->items()) {
        auto* sprite = static_cast<CCSprite*>(o);
        // The sprite's quad in the batch's space; a hidden sprite hides its children too.
        CCAffineTransform t = sprite->nodeToParentTransform();
        bool shown = sprite->isVisible();
        for (CCNode* p = sprite->getParent(); shown && p && p != this; p = p->getParent()) {
            shown = p->isVisible();
            t = CCAffineTransformConcat(t, p->nodeToParentTransform());
        }
        if (!shown) continue;
        // Works on a copy, so the sprite's own quad stays in its own space for the next draw.
        ccV3F_C4B_T2F_Quad q = sprite->getQuad();
        for (ccV3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            CCPoint p = CCPointApplyAffineTransform(CCPoint(v->vertices.x, v->vertices.y), t);
            v->vertices = vertex3(p.x, p.y, sprite->getVertexZ());
        }
        m_quads.push_back(q);
    }
    renderer->drawQuads(m_pobTexture, m_blendFunc, m_quads.data(), unsigned(m_quads.size()));
}

NS_CC_END
