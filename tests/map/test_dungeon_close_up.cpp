// The views of an open dungeon: the description strip's sizing and the close-up effects table.
#include <gtest/gtest.h>

#include "cocos2d.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/model/MapDungeonArea.h"
#include "map/view/DungeonDescPanel.h"
#include "map/view/DungeonEffectNode.h"

USING_NS_CC;

namespace {

class DungeonCloseUpTest : public ::testing::Test {
protected:
    // The strip's text lookup opens the static data (none here); neither that failed connection
    // nor the empty texts may outlive the test.
    void TearDown() override {
        CCPoolManager::sharedPoolManager()->pop();
        TranslationDirector::purge();
        CGameSceneDataManager::destroyInstance();
    }
};

TEST_F(DungeonCloseUpTest, DescriptionStripFitsTheFreeWidth) {
    EXPECT_EQ(nullptr, DungeonDescPanel::create(nullptr, CCSize(400, 120)));
    struct Case {
        float width;
        float textWidth;
        float fontSize;
    } cases[] = {{800, 587, 27}, {587, 587, 27}, {293.5f, 293.5f, 13.5f}};
    for (const Case& c : cases) {
        DungeonDescPanel* panel = DungeonDescPanel::create(MapDungeonArea::create(4, 1, 4, {}), CCSize(c.width, 120));
        ASSERT_NE(nullptr, panel);
        EXPECT_FLOAT_EQ(c.textWidth, panel->getLabel()->getDimensions().width) << c.width;
        EXPECT_FLOAT_EQ(c.fontSize, panel->getLabel()->getFontSize()) << c.width;
        EXPECT_FLOAT_EQ(120, panel->getLabel()->getDimensions().height);
        EXPECT_EQ(CCSize(c.width, 120), panel->getContentSize());
        EXPECT_EQ(CCPoint(0.5f, 0), panel->getAnchorPoint());
        EXPECT_EQ(2u, panel->getChildrenCount());
    }
}

TEST_F(DungeonCloseUpTest, EffectsByDungeon) {
    DungeonEffectNode* plain = DungeonEffectNode::create(1);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(0u, plain->getChildrenCount());
    EXPECT_TRUE(DungeonEffectNode::effectsOf(1).empty());
    EXPECT_EQ(3u, DungeonEffectNode::effectsOf(3).size());
    // Dungeon 22's fountains pair a frame animation with a spring particle three times.
    auto fountains = DungeonEffectNode::effectsOf(22);
    ASSERT_EQ(7u, fountains.size());
    EXPECT_EQ(DungeonEffectNode::Kind::Frames, fountains[2].kind);
    EXPECT_EQ(CCPoint(740, 600), fountains[3].position);
    EXPECT_STREQ("m_bigmapAn_22line_par.plist", fountains[6].name);
    // Without the art installed, the node still builds and places what it can.
    EXPECT_NE(nullptr, DungeonEffectNode::create(22));
}

}  // namespace
