#pragma once
// One step of the tutorial's step tree, read from an element of "Editor/ftue.ftue.json".
#include <string>

#include "cocos2d.h"

class FTUEData : public cocos2d::CCObject {
public:
    static FTUEData* create(const char* ftueId);
    // A step and, below it, its children from one element of the tree file; null for a
    // non-dictionary element.
    static FTUEData* createFromDictionary(cocos2d::CCDictionary* element, FTUEData* parent);
    ~FTUEData() override;

    cocos2d::CCArray* getChildren() const { return m_children; }
    FTUEData* getParent() const { return m_parent; }

    std::string ftue_id;
    std::string type;
    int tag = 0;
    std::string parent_id;
    std::string resume;
    int level = 0;
    int ui_type = 0;
    int speaker = 0;
    float pbox_y = 0;
    cocos2d::CCPoint p1, p2, a1, a2;
    float rotate = 0;
    bool local = false;
    int relate_id = 0;
    std::string filename;
    std::string goto_id;  // "goto" in the file

private:
    cocos2d::CCArray* m_children = nullptr;  // owned
    FTUEData* m_parent = nullptr;            // not owned
};
