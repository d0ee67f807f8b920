#pragma once
// One active task of the journey hero: its goal from the hero's task chain (by texture id and task
// number), its progress, its skip cost, and its texts. The final task (number 24) asks for three
// materials at once.
#include <string>

#include "cocos2d.h"

class HomeCard;

class JourneyTask : public cocos2d::CCObject {
public:
    static constexpr int kFinalTaskNumber = 24;
    // Target kinds (column b_type).
    enum TargetKind { kTargetNone = 0, kTargetHero = 1, kTargetCommander = 2, kTargetMaterial = 3, kTargetLevel = 4 };

    JourneyTask(HomeCard* card, int number);

    virtual std::string getShortName();
    virtual std::string getFullName();
    virtual int getTaskNumber() const { return m_number; }
    virtual int getTaskType() const { return m_taskType; }
    virtual int getCount() const { return m_count; }
    virtual int getTarget() const { return m_target; }
    virtual int getTargetKind() const { return m_targetKind; }
    virtual int getProgress() const { return m_progress; }
    // Raises the progress (never past the count) and saves the journey to the server.
    virtual void setProgressAndSave(int value);
    virtual bool isSkippable() const { return m_skippable; }
    virtual int getSkipCost() const { return m_skipCost; }
    virtual bool isFinal() const { return m_final; }

    // Progress above the count is the count; below the current progress only when forced (1).
    void setProgress(int value, int force);
    // Whether every goal of the task is met.
    bool isComplete() const;

    // The reply of a save this task sent: a refused save is sent again, a few times.
    void onSaveResponse(cocos2d::CCObject* reply);
    int getSaveRetries() const { return m_saveRetries; }

    // How many times a refused save is sent again before the progress waits for the next save.
    static constexpr int kMaxSaveRetries = 3;

protected:
    // The rule of setProgress for any of the final task's three goals.
    static void clampProgress(int& progress, int count, int value, int force);
    std::string formatName(const char* keyPattern);
    void save();

    bool m_skippable = false;
    bool m_final = false;
    int m_number = 0;
    int m_taskType = 0;
    int m_count = 0;
    int m_target = 0;
    int m_targetKind = 0;
    int m_progress = 0;
    int m_skipCost = 0;
    int m_saveRetries = 0;
};

// Task 24: the first material goal is the inherited count, target and progress.
class JourneyFinalTask : public JourneyTask {
public:
    explicit JourneyFinalTask(HomeCard* card);

    std::string getShortName() override;
    virtual int getSecondCount() const { return m_secondCount; }
    virtual int getThirdCount() const { return m_thirdCount; }
    virtual int getSecondMaterial() const { return m_secondMaterial; }
    virtual int getThirdMaterial() const { return m_thirdMaterial; }
    virtual int getSecondProgress() const { return m_secondProgress; }
    virtual void setSecondProgressAndSave(int value);
    virtual int getThirdProgress() const { return m_thirdProgress; }
    virtual void setThirdProgressAndSave(int value);

    void setSecondProgress(int value, int force);
    void setThirdProgress(int value, int force);
    // "progress/count material" of goal 0, 1 or 2; empty for any other.
    std::string getGoalText(int which);

    // Goal 0, 1 or 2 as (material, count, progress); false for any other.
    bool goal(int which, int& material, int& count, int& progress) const;
    void setGoalProgress(int which, int value, int force);

private:
    int m_secondCount = 0;
    int m_thirdCount = 0;
    int m_secondMaterial = 0;
    int m_thirdMaterial = 0;
    int m_secondProgress = 0;
    int m_thirdProgress = 0;
};
