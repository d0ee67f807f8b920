#pragma once
#include <string>

#include "cocos2d.h"

class StageStoryScene;

// The story of the running battle: the three lists of its script ("before" the preparation,
// "after" it, "after_battle"), walked one event at a time through the scene's story actions.
class StageStoryManager {
public:
    enum Phase { kBefore = 0, kAfter = 1, kAfterBattle = 2, kDone = 3 };

    static StageStoryManager* getInstance();
    static void purgeInstance();

    // A null or empty path loads the built-in script: the own heroes walk on, then the commanders.
    // A file that does not parse falls back to the same script, so the battle still starts.
    void loadStory(const char* path);
    void reload() { loadStory(m_path.c_str()); }
    // Back to the start, without lists.
    void clear();
    // Runs the next event (or the hook at a list's end) when the scene is idle; one at most.
    void step();
    // Appends one event per element whose "type" is a known key.
    static void parseEvents(cocos2d::CCArray* json, cocos2d::CCArray* out);

    // The scene the events act on (not retained); without one, stepping does nothing.
    void setScene(StageStoryScene* scene) { m_scene = scene; }
    StageStoryScene* getScene() const { return m_scene; }

    const std::string& getStoryPath() const { return m_path; }
    bool getPlayerHeroesShown() const { return m_playerHeroesShown; }
    bool getPlayerCommanderShown() const { return m_playerCommanderShown; }
    bool getOpponentHeroesShown() const { return m_opponentHeroesShown; }
    bool getOpponentCommanderShown() const { return m_opponentCommanderShown; }
    int getPhase() const { return m_phase; }
    int getIndex() const { return m_index; }
    cocos2d::CCArray* getBefore() const { return m_before; }
    cocos2d::CCArray* getAfter() const { return m_after; }
    cocos2d::CCArray* getAfterBattle() const { return m_afterBattle; }

private:
    StageStoryManager() = default;
    ~StageStoryManager();
    void loadDefault();
    void releaseLists();
    bool atEndOfList();
    void run(class StageStoryEvent* event);

    cocos2d::CCArray* m_before = nullptr;
    cocos2d::CCArray* m_after = nullptr;
    cocos2d::CCArray* m_afterBattle = nullptr;
    std::string m_path;
    bool m_playerHeroesShown = false;
    bool m_playerCommanderShown = false;
    bool m_opponentHeroesShown = false;
    bool m_opponentCommanderShown = false;
    int m_index = 0;
    int m_phase = kBefore;
    StageStoryScene* m_scene = nullptr;
};
