/*
 * Gathers the image paths a battle will show, hands them to the cocos2d texture cache to load
 * asynchronously, and calls one target back when as many have arrived as were requested.
 * preloadBattle fills m_files through addFile, startLoading closes the list and issues the
 * requests, onTextureLoaded counts arrivals, and finish resets the run before it calls the target.
 * Paths have to be added before a run starts, because m_accepting stays false from startLoading
 * until finish. The target stays retained for the run unless forgetTarget drops it earlier.
 */
#include "battle/view/PreloadManager.h"

#include <cstdio>
#include <set>

#include "battle/BattleSetup.h"
#include "cocos-ext.h"

using namespace cocos2d;

namespace {
PreloadManager* s_instance = nullptr;
}

PreloadManager* PreloadManager::getInstance() {
    if (!s_instance) {
        s_instance = new PreloadManager();
    }
    return s_instance;
}

bool PreloadManager::hasInstance() {
    return s_instance != nullptr;
}

void PreloadManager::purge() {
    // A run still loading keeps the manager alive until its last texture arrives.
    if (s_instance) s_instance->release();
    // Cleared so that the next getInstance builds a new manager with an empty list instead of
    // returning the released one.
    s_instance = nullptr;
}

namespace {
const char* const kCommonImages[] = {
    "PublicUI/b_battle_blank.png",
    "BattleUI/b_card_select_field.png",
    "CardUI/b_card_shadow.png",
    "CardUI/b_map_particle_ani.png",
    "CardUI/b_card_skill_casting_back.png",
    "CardUI/b_card_skill_casting.png",
    "CardUI/b_card_hero_blood_bar.png",
    "CardUI/b_card_hero_skill_bar.png",
    "CardUI/b_card_hero_mask_0.png",
    "CardUI/b_card_hero_mask_1.png",
    "CardUI/b_card_hero_mask_2.png",
    "CardUI/b_card_hero_mask_3.png",
    "CardUI/b_card_hero_mask_4.png",
    "CardUI/b_card_hero_mask_5.png",
    "UserUI/b_commander_head_mask.png",
    "UserUI/b_commander_frame.png",
    "UserUI/b_commander_hp_slot.png",
    "UserUI/b_commander_hp.png",
    "UserUI/b_commander_mp_slot.png",
    "UserUI/b_commander_mp.png",
    "UserUI/b_commander_time_board.png",
    "BattleEffect/b_zhihuiguan_siwang_arm0.png",
    "PublicUI/BtnTopRed.png",
    "BattleUI/b_time_bg.png",
    "BattleUI/a_number_big_0.png",
    "BattleUI/a_number_big_1.png",
    "BattleUI/a_number_big_2.png",
    "BattleUI/a_number_big_3.png",
    "BattleUI/a_number_big_4.png",
    "BattleUI/a_number_big_5.png",
    "BattleUI/a_number_big_6.png",
    "BattleUI/a_number_big_7.png",
    "BattleUI/a_number_big_8.png",
    "BattleUI/a_number_big_9.png",
    "BattleUI/a_number_big_fight.png",
    "BattleEffect/effect_herohurt.png",
    "BattleEffect/effect_herohurt_flash.png",
    "BattleEffect/effect_crystal_broken.png",
    "BattleEffect/effect_critical_text.png",
    "BattleEffect/b_commander_bloodframe.png",
    "BattleEffect/b_commander_hurt_line.png",
    "BattleEffect/b_commander_oom_frame.png",
};
const char* const kCardImages[] = {
    "BattleEffect/b_select_ani.png",        "BattleEffect/b_target_ani.png",
    "BattleEffect/b_target_front_ani.png",  "CardUI/b_ui_attack_fireball_ani.png",
    "CardUI/b_ui_attack_explosion_ani.png", "BattleEffect/b_commander_prepare_light0.png",
};
}  // namespace

// Images are requested in the order they are collected here, the map first. The armature files go
// straight to the armature manager and are not counted in m_total, so getProgress covers only the
// paths in m_files.
void PreloadManager::preloadBattle(CCObject* target, SEL_CallFunc callback) {
    addBattleMap();
    for (const char* f : kCommonImages) addFile(f);
    addSkillEffects();
    for (const char* f : kCardImages) addFile(f);
    auto* armatures = cocos2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    // The first battle's boss, until the first battle has been won once.
    if (CCUserDefault::sharedUserDefault()->getIntegerForKey("FTUE_Battle_0") != 1) {
        char image[64], plist[64];
        for (int i = 0; i < 4; ++i) {
            snprintf(image, sizeof image, "Boss/titandragon/julong%d.png", i);
            snprintf(plist, sizeof plist, "Boss/titandragon/julong%d.plist", i);
            armatures->addArmatureFileInfo(image, plist, "Boss/titandragon/julong.ExportJson");
        }
    }
    armatures->addArmatureFileInfo("GachaUI/b_gacha_card_2_arm0.png", "GachaUI/b_gacha_card_2_arm0.plist",
                                   "GachaUI/b_gacha_card_2_arm.ExportJson");
    startLoading(target, callback);
}

void PreloadManager::addBattleMap() {
    char path[64];
    // An id of 3 gives town/battle_map_3.jpg; when no such file exists, addFile drops it and the
    // run goes on without a map.
    snprintf(path, sizeof path, "town/battle_map_%d.jpg", battleParams().dungeon_res_id);
    addFile(path);
}

void PreloadManager::addSkillEffects() {
    addFile("BattleEffect/b_skill_targetframe.png");
    addFile("BattleEffect/b_skill_nameicon.png");
    addFile("BattleEffect/b_map_light_ani0.png");
    std::set<int> ids;  // each skill once, in ascending order
    for (const SideSetup& side : BattleSetup::shared().sides)
        for (const HeroBattleInfo& h : side.heroes) ids.insert(h.skill.skillId);
    // The table is scanned to its end for each id, so several rows may carry one skill and all of
    // them count; an id without a row adds nothing.
    for (int id : ids)
        for (const SkillFiles& row : skillFileTable()) {
            if (row.skillId != id) continue;
            for (const char* name : row.names)
                addFile((std::string("BattleEffect/") + name + ".png").c_str());
        }
}

void PreloadManager::addFile(const char* path) {
    if (!m_accepting || !path || !*path) return;
    // A missing file is left out here, so it is neither requested nor counted in m_total.
    if (!CCFileUtils::sharedFileUtils()->isFileExist(path)) return;
    CCLog("PRELOAD FILE: %s", path);
    m_files.push_back(path);
}

void PreloadManager::startLoading(CCObject* target, SEL_CallFunc callback) {
    std::vector<std::string> files;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_accepting = false;
        // Set before the first request, because a cached texture calls back during the loop below.
        // With 3 files, the callback that brings m_loaded to 3 ends the run.
        m_total = static_cast<int>(m_files.size());
        m_loaded = 0;
        if (target && callback) {
            // Held until called back: the screen may leave its scene while images still load.
            target->retain();
            // The new target is retained before the old one is released, so passing the same
            // object twice cannot destroy it in between.
            CC_SAFE_RELEASE(m_target);
            m_target = target, m_callback = callback;
        }
        // Cached textures call back inside the loop and the last one clears the list, so the
        // loop walks a copy.
        files = m_files;
    }
    // With no files no callback would ever come, so the run ends here. The lock is already
    // released at this point, which it must be: finish takes the same non-recursive mutex.
    if (files.empty()) {
        finish();
        return;
    }
    // Paired with the release at the end of onTextureLoaded; an empty run has returned before this
    // and has nothing to give back.
    retain();  // until the last callback
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    for (const std::string& f : files)
        cache->addImageAsync(f.c_str(), this, callfuncO_selector(PreloadManager::onTextureLoaded));
}

// With 40 files requested and 10 arrived this gives 0.25. The test for 0 also avoids a division by
// zero before the first run and after finish.
float PreloadManager::getProgress() const {
    if (m_total <= 0) return 1.0f;
    return static_cast<float>(m_loaded) / static_cast<float>(m_total);
}

void PreloadManager::onTextureLoaded(CCObject*) {
    bool done;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        ++m_loaded;
        done = m_loaded >= m_total;
        // Emptied before finish runs the completion, so a run started from there collects into a
        // fresh list.
        if (done) m_files.clear();
    }
    if (!done) return;
    finish();
    // Has to stay the last statement: after a purge it may drop the final reference and destroy
    // the manager, so no member may be used behind it.
    release();
}

void PreloadManager::finish() {
    CCObject* target;
    SEL_CallFunc callback;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_accepting = true;
        target = m_target;
        callback = m_callback;
        m_total = m_loaded = 0;
        // The reference passes to the local variable, so a forgetTarget call made from the
        // callback finds no target and does not release it a second time.
        m_target = nullptr;
        m_callback = nullptr;
    }
    // Called outside the lock and after the reset, so the completion may start the next run.
    if (target && callback) (target->*callback)();
    // Ends the retain taken in startLoading. It comes after the call so that the target outlives
    // its own callback, even one that removes it from the scene.
    CC_SAFE_RELEASE(target);
}

// Reads s_instance directly so that a closing screen never creates a manager. A target other than
// the one held changes nothing, and the loading itself goes on: finish then finds no one to call.
void PreloadManager::forgetTarget(CCObject* target) {
    if (!s_instance || !target) return;
    CCObject* held = nullptr;
    {
        std::lock_guard<std::mutex> hold(s_instance->m_lock);
        if (s_instance->m_target != target) return;
        held = s_instance->m_target;
        s_instance->m_target = nullptr;
        s_instance->m_callback = nullptr;
    }
    // Released outside the lock, since this may run the target's destructor, and a destructor that
    // came back to forgetTarget would block on the mutex.
    held->release();
}
