#pragma once
#include <string>

#include "cocos2d.h"

// The story of the running battle: the steps of its story file, run by the battle scene.
class StageStoryManager : public cocos2d::CCObject {
public:
    static StageStoryManager* getInstance();
    static void purgeInstance();

    // Loads the story steps of a file and keeps its path for battle records.
    void loadStory(const char* path);
    void reload() { loadStory(m_path.c_str()); }
    void clear() { m_path.clear(); }
    const std::string& getStoryPath() const { return m_path; }

private:
    std::string m_path;
};
