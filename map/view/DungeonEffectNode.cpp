/*
 * Builds a node whose children are the animations listed for one dungeon in a fixed table.
 * initWithDungeon fetches the list through effectsOf, turns each entry into a node with make and
 * adds it at the entry's position. A dungeon id without a row is no failure: the node is still
 * created, just without children.
 */
#include "map/view/DungeonEffectNode.h"

#include <string>

#include "ui/CGameHelpers.h"
#include "ui/MapEffects.h"

USING_NS_CC;

namespace {

constexpr const char* kFolder = "Map/Map1/Map1_effect";
// Shared by all the Frames entries, as the table has no column for a frame count or delay.
constexpr int kFrames = 24;
constexpr float kFrameDelay = 0.1f;

using Kind = DungeonEffectNode::Kind;

struct DungeonEffects {
    int dungeonId;
    std::vector<DungeonEffectNode::Effect> effects;
};

// Built on the first call and kept, so the effect names, which are string literals, stay valid in
// the copies effectsOf hands out. Positions are those of the close-up picture. An animation may be
// listed repeatedly, as for dungeon 22, where each entry gets a node of its own.
const std::vector<DungeonEffects>& table() {
    static const std::vector<DungeonEffects> rows = {
        {3, {{Kind::Armature, "m_bigmapAn_dast_2_arm", {670, 356}},
             {Kind::Particle, "m_bigmapAn_dust_dust_par.plist", {700, 450}},
             {Kind::Particle, "m_bigmapAn_dust_smoke_par.plist", {700, 430}}}},
        {4, {{Kind::Armature, "m_bigmapAn_tree_arm", {850, 426}},
             {Kind::Armature, "m_bigmapAn_treemama_arm", {550, 376}},
             {Kind::Armature, "m_bigmapAn_treeson_arm", {700, 606}}}},
        {5, {{Kind::Armature, "m_bigmapAn_5_arm", {700, 350}},
             {Kind::Particle, "m_bigmapAn_5smoke_par.plist", {860, 526}},
             {Kind::Frames, "m_bigmapAn_xiaozhengflog_ani", {659, 664}}}},
        {6, {{Kind::Armature, "m_bigmapAn_tengtiao_arm", {810, 336}},
             {Kind::Particle, "m_bigmapAn_6fire_par.plist", {620, 660}}}},
        {7, {{Kind::Frames, "m_bigmapAn_shuanghuan_ani", {670, 500}},
             {Kind::Particle, "m_bigmapAn_shuanghuan_par.plist", {670, 500}}}},
        {9, {{Kind::Armature, "m_bigmapAn_dragon_arm", {640, 456}}}},
        {10, {{Kind::Armature, "m_bigmapAn_tianchihu_arm", {600, 656}}}},
        {13, {{Kind::Particle, "m_bigmapAn_bingxuelindi_par.plist", {800, 450}}}},
        {15, {{Kind::Particle, "m_bigmapAn_15line_par.plist", {700, 420}}}},
        {17, {{Kind::Particle, "m_bigmapAn_feixu_par.plist", {700, 450}}}},
        {18, {{Kind::Particle, "m_bigmapAn_volcano_01_par.plist", {634, 534}},
              {Kind::Particle, "m_bigmapAn_volcanosmoke_par.plist", {600, 667}},
              {Kind::Armature, "m_bigmapAn_volcano_arm", {726, 290}}}},
        {19, {{Kind::Frames, "m_bigmapAn_shuanghuan_ani", {660, 500}},
              {Kind::Particle, "m_bigmapAn_shuanghuan_par.plist", {670, 480}}}},
        {20, {{Kind::Frames, "m_bigmapAn_ship1_ani", {650, 600}}, {Kind::Frames, "m_bigmapAn_ship2_ani", {700, 550}}}},
        {21, {{Kind::Armature, "m_bigmapAn_fengche_arm", {699, 506}}}},
        {22, {{Kind::Frames, "m_bigmapAn_quanyuzhicheng_ani", {700, 480}},
              {Kind::Particle, "m_bigmapAn_22spring_par.plist", {700, 490}},
              {Kind::Frames, "m_bigmapAn_quanyuzhicheng_ani", {740, 600}},
              {Kind::Particle, "m_bigmapAn_22spring_par.plist", {740, 600}},
              {Kind::Frames, "m_bigmapAn_quanyuzhicheng_ani", {595, 595}},
              {Kind::Particle, "m_bigmapAn_22spring_par.plist", {595, 595}},
              {Kind::Particle, "m_bigmapAn_22line_par.plist", {530, 600}}}},
    };
    return rows;
}

// Armatures and frame animations take folder and name apart, but a particle needs one joined path,
// which is why only the particle names in the table carry their .plist ending.
CCNode* make(const DungeonEffectNode::Effect& e) {
    switch (e.kind) {
        case Kind::Armature:
            return mapfx::createArmature(kFolder, e.name, 1.0f);
        case Kind::Particle:
            return mapfx::createParticle(std::string(kFolder) + "/" + e.name);
        case Kind::Frames:
            return createAnimatedSprite(kFolder, e.name, kFrames, -1, kFrameDelay);
    }
    return nullptr;
}

}  // namespace

std::vector<DungeonEffectNode::Effect> DungeonEffectNode::effectsOf(int dungeonId) {
    // A linear search that stops at the first match, so a second row for the same id would be
    // ignored; all effects of a dungeon belong in one row.
    for (const DungeonEffects& row : table()) {
        if (row.dungeonId == dungeonId) return row.effects;
    }
    return {};
}

DungeonEffectNode* DungeonEffectNode::create(int dungeonId) {
    auto* node = new DungeonEffectNode();
    if (!node->initWithDungeon(dungeonId)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool DungeonEffectNode::initWithDungeon(int dungeonId) {
    if (!CCNode::init()) return false;
    // Children added with equal z-order draw in the order they were added, so a later entry in the
    // table lies over an earlier one.
    for (const Effect& e : effectsOf(dungeonId)) {
        // Art that is not installed leaves its place empty.
        if (CCNode* node = make(e)) {
            node->setPosition(e.position);
            addChild(node);
        }
    }
    return true;
}
