// Node tree: space conversion, children order, enter/exit order, colour cascade.
#include "EngineTestSupport.h"

USING_NS_CC;
using enginetest::DirectorTest;

namespace {

class NodeTest : public DirectorTest {};

// The transforms go through float sines and cosines, so exact comparison would fail on tiny
// residues.
void expectNear(const CCPoint& a, const CCPoint& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}

TEST_F(NodeTest, SpaceConversionFollowsAnchorScaleRotationAndIgnoreAnchor) {
    struct Case {
        const char* name;
        CCPoint position, anchor;
        CCSize size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        CCPoint local, world;  // local (from the bottom-left corner) maps to world
    };
    // Expected values follow world = position + (local - anchor offset) * scale, then rotation.
    // For "scaled corner" the anchor offset is (50, 25), so (100, 50) lies (50, 25) from the
    // anchor, which scales by (2, 3) to (100, 75) and lands at (200, 175). With the anchor
    // ignored, the position places the bottom-left corner itself.
    const Case cases[] = {
        {"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {0, 0}, {10, 20}},
        {"centred anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {0, 0}, {50, 75}},
        {"anchor ignored", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true, {0, 0}, {100, 100}},
        {"scaled about the anchor",
         {100, 100},
         {0.5f, 0.5f},
         {100, 50},
         2,
         3,
         0,
         false,
         {50, 25},
         {100, 100}},
        {"scaled corner", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 3, 0, false, {100, 50}, {200, 175}},
        {"negative scale flips", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, false, {10, 0}, {-10, 0}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {0, -10}},
        {"rotation about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, false, {20, 20}, {40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The node has no parent, so its world space is simply the space its position is given in.
        CCNode* n = CCNode::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(n->convertToWorldSpace(c.local), c.world);
        expectNear(n->convertToNodeSpace(c.world), c.local);
        // The AR conversions measure from the anchor instead of the corner, so they differ by this
        // offset. For "centred anchor" it is (50, 25), and the corner (0, 0) becomes (-50, -25).
        CCPoint ar(c.size.width * c.anchor.x, c.size.height * c.anchor.y);
        expectNear(n->convertToNodeSpaceAR(c.world), c.local - ar);
        expectNear(n->convertToWorldSpaceAR(c.local - ar), c.world);
    }
}

TEST_F(NodeTest, NestedTransformsBoundingBoxAndTouchConversion) {
    CCNode* parent = CCNode::create();
    parent->setPosition(ccp(100, 100));
    parent->setScale(2);
    CCNode* child = CCNode::create();
    child->setPosition(ccp(10, 10));
    child->setRotation(90);
    child->setContentSize(CCSize(30, 20));
    parent->addChild(child);
    // The child's corner is at (10, 10) in the parent, which doubles it and adds (100, 100).
    expectNear(child->convertToWorldSpace(ccp(0, 0)), ccp(120, 120));
    // The clockwise quarter turn takes (30, 0) to (0, -30). Adding (10, 10) gives (10, -20), and
    // the parent maps that to (120, 60).
    expectNear(child->convertToWorldSpace(ccp(30, 0)), ccp(120, 60));
    expectNear(child->convertToNodeSpace(ccp(120, 60)), ccp(30, 0));
    // The turn swaps the sides: the 30 wide edge now runs down from y = 10 to -20, and the 20 high
    // edge runs right from x = 10 to 30. The parent's scale has no part in it.
    CCRect box = child->boundingBox();  // in the parent's space
    EXPECT_NEAR(box.origin.x, 10, 1e-4);
    EXPECT_NEAR(box.origin.y, -20, 1e-4);
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 30, 1e-4);

    CCTouch* t = new CCTouch();
    // Flipped on the 768 high view this is world (120, 60), the same point as above, so the same
    // local point must come back.
    t->setTouchInfo(0, 120, 768 - 60);  // view coordinates: y from the top
    expectNear(child->convertTouchToNodeSpace(t), ccp(30, 0));
    // The touch was made with new and never autoreleased, so the test gives up its reference
    // itself.
    t->release();

    CCNode* skewed = CCNode::create();
    skewed->setSkewX(45);
    // A skew of 45 degrees moves a point sideways by its height times tan 45, here 10.
    expectNear(skewed->convertToWorldSpace(ccp(0, 10)), ccp(10, 10));
}

// Logs its life-cycle calls under its name.
class Probe : public CCNode {
public:
    // The log is borrowed, not owned. A probe that got a life-cycle call after the vector was gone
    // would write to freed memory, so a test takes its probes out of the running scene before it
    // ends.
    static Probe* create(const char* name, std::vector<std::string>* log) {
        Probe* p = new Probe();
        p->init();
        p->m_name = name;
        p->m_log = log;
        p->autorelease();
        return p;
    }
    // The line is logged before the base call, which passes the event on to the children, so a
    // parent appears ahead of its children. The other three life-cycle overrides keep the same
    // order.
    void onEnter() override {
        m_log->push_back(m_name + ".enter");
        CCNode::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_log->push_back(m_name + ".entered");
        CCNode::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        m_log->push_back(m_name + ".exiting");
        CCNode::onExitTransitionDidStart();
    }
    void onExit() override {
        m_log->push_back(m_name + ".exit");
        CCNode::onExit();
    }
    // Logs the bare name, so after a visit the log is the drawing order.
    void draw() override { m_log->push_back(m_name); }
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

TEST_F(NodeTest, VisitDrawsNegativeZFirstThenSelfThenTheRestByArrival) {
    std::vector<std::string> log;
    Probe* root = Probe::create("root", &log);
    // The children are added out of z order on purpose: z decides first, and among equals the
    // earlier arrival is drawn first. The hidden one must leave no line.
    root->addChild(Probe::create("z1", &log), 1);
    root->addChild(Probe::create("z-1", &log), -1);
    root->addChild(Probe::create("z0a", &log), 0);
    root->addChild(Probe::create("z0b", &log), 0);
    Probe* hidden = Probe::create("hidden", &log);
    root->addChild(hidden, 0, 42);
    hidden->setVisible(false);
    root->addChild(Probe::create("z-1b", &log), -1);
    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"z-1", "z-1b", "root", "z0a", "z0b", "z1"}));

    // A reordered child goes after the others of its new z.
    log.clear();
    // Index 2 is z0a both in the order of adding and in the sorted order. Its z stays 0, but
    // reordering counts as a new arrival, so it moves behind z0b and the hidden child.
    root->reorderChild(static_cast<CCNode*>(root->getChildren()->objectAtIndex(2)), 0);  // z0a again
    root->getChildByTag(42)->setVisible(true);
    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"z-1", "z-1b", "root", "z0b", "hidden", "z0a", "z1"}));
    root->removeChildByTag(42);
    EXPECT_EQ(root->getChildByTag(42), nullptr);
    // Six children were added and one was removed.
    EXPECT_EQ(root->getChildrenCount(), 5u);
}

TEST_F(NodeTest, EnterAndExitRunDownTheTreeInOrder) {
    std::vector<std::string> log;
    CCScene* scene = runScene();
    Probe* a = Probe::create("a", &log);
    a->addChild(Probe::create("a1", &log));
    a->addChild(Probe::create("a2", &log));
    // The scene is already running, so adding the subtree sends both enter events at once. The
    // whole subtree gets the first before any node gets the second.
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a1.enter", "a2.enter", "a.entered", "a1.entered",
                                             "a2.entered"}));
    EXPECT_TRUE(a->isRunning());
    log.clear();
    // The test's own reference keeps the node alive while it is out of the tree; the release at
    // the end gives it back.
    a->retain();
    a->runAction(CCMoveBy::create(1, ccp(1, 1)));
    a->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exiting", "a1.exiting", "a2.exiting", "a.exit", "a1.exit",
                                             "a2.exit"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->numberOfRunningActions(), 1u);  // kept, paused
    // Going back in and out with cleanup on shows that the flag, not the exit, is what drops the
    // action.
    scene->addChild(a);
    a->removeFromParentAndCleanup(true);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    a->release();
}

TEST_F(NodeTest, ColourAndOpacityCascadeToChildrenThatOptIn) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // no cascade by default
    // The switch sits on the parent; the child sets nothing itself.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(ccc3(255, 0, 128));
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // The displayed value is the product of both opacities over 255: 128 * 128 / 255 = 64. Colour
    // works per channel, so the child's default white shows the parent's 0 green and 128 blue.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor().g, 0);
    EXPECT_EQ(child->getDisplayedColor().b, 128);
    CCNodeRGBA* late = CCNodeRGBA::create();
    // A child added later takes on the parent's values at once, without another setter call.
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);

    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 255), 10, 10);
    layer->setOpacity(51);
    // The vertex colours are floats from 0 to 1, and 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(layer->getSquareColors()[3].a, 0.2f);
    EXPECT_EQ(layer->getContentSize(), CCSize(10, 10));
}

TEST_F(NodeTest, DefaultsUserDataCameraAndChildrenTouchFlag) {
    CCNode* n = CCNode::create();
    EXPECT_TRUE(n->isChildrenTouchEnabled());
    n->setChildrenTouchEnabled(false);
    EXPECT_FALSE(n->isChildrenTouchEnabled());
    EXPECT_EQ(n->getTag(), kCCNodeTagInvalid);

    CCString* s = CCString::create("payload");
    n->setUserObject(s);
    // One reference belongs to the autorelease pool and one to the node; setting null gives the
    // node's back.
    EXPECT_EQ(s->retainCount(), 2u);
    n->setUserObject(nullptr);
    EXPECT_EQ(s->retainCount(), 1u);
    int data = 5;
    n->setUserData(&data);
    EXPECT_EQ(n->getUserData(), &data);

    CCCamera* cam = n->getCamera();
    // Repeated calls must return the same camera, or settings made through one call would be lost
    // to the next.
    EXPECT_EQ(cam, n->getCamera());
    float x, y, z;
    cam->getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(z, CCCamera::getZEye());
    cam->setEyeXYZ(1, 2, 3);
    EXPECT_TRUE(cam->isDirty());
    // Restoring undoes the eye set above, taking x from 1 back to 0, and leaves up pointing along
    // y.
    cam->restore();
    cam->getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(x, 0);
    cam->getUpXYZ(&x, &y, &z);
    EXPECT_EQ(y, 1);

    CCLayer* layer = CCLayer::create();
    // A layer starts at the size of the 1024 x 768 window and is placed by its corner.
    EXPECT_EQ(layer->getContentSize(), CCSize(1024, 768));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(layer->isTouchEnabled());
}

}  // namespace
