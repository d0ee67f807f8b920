#pragma once
// The tutorial: the step tree from "Editor/ftue.ftue.json", the progress of each group of steps,
// the running step with its talk or guide, and the gate every screen asks before it reacts to a
// tap. Finished steps are reported to the server; the login reply restores the progress.
#include <map>
#include <string>

#include "FTUEData.h"
#include "cocos2d.h"

class FTUEManager : public cocos2d::CCObject {
public:
    static FTUEManager* getInstance();
    static void purge();

    bool canRunStep(const char* id);
    bool canRunStepByType(const char* type, int tag);
    // count identifiers (const char*) follow count.
    bool canRunAnyStep(int count, ...);
    bool isRunning() const { return m_running != nullptr; }
    bool isCurrentStep(const char* id) const;
    bool startStep(const char* id, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector,
                   const cocos2d::CCPoint& point);
    bool startStepByType(const char* type, int tag, cocos2d::CCObject* target,
                         cocos2d::SEL_CallFuncO selector);
    bool startAnyStep(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, int count, ...);
    void finishStep(const char* id, bool lock);
    void finishStepByType(const char* type, int tag);
    void jumpToStep(const char* id);
    void skipToGoto();
    // The tap gate: count identifiers follow; "kFTUEMAX" among them means "no step may run".
    // Static, as every screen asks it: it reads the one manager.
    static bool isActionAllowed(int count, ...);
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    FTUEData* getStep(const char* id) const;
    FTUEData* getGroupStep(const char* id) const;
    void restoreProgress(const char* id, int flag);
    void onTalkFinished();
    void onFinishStepResponse(cocos2d::CCObject* reply);

    FTUEData* getRunningStep() const { return m_running; }
    // The last finished step of the group headed by headId, or empty.
    std::string getCompletedStep(const std::string& headId) const;
    // A point of a step on the window: an anchor of exactly 1 measures inward from the far edge.
    static cocos2d::CCPoint pointOnScreen(const cocos2d::CCPoint& point, const cocos2d::CCPoint& anchor);

    bool skipNextConfirm = true;

    ~FTUEManager() override;

private:
    FTUEManager();
    FTUEData* findStep(const std::string& id) const;
    FTUEData* findByType(const std::string& type, int tag) const;
    static FTUEData* groupHead(FTUEData* step);
    bool recordFinished(FTUEData* step);
    void callBack(FTUEData* step);

    cocos2d::CCArray* m_steps = nullptr;
    cocos2d::CCDictionary* m_aliases = nullptr;
    std::map<std::string, std::string> m_completed;
    bool m_locked = false;
    cocos2d::CCObject* m_target = nullptr;
    cocos2d::SEL_CallFuncO m_selector = nullptr;
    FTUEData* m_running = nullptr;
};
