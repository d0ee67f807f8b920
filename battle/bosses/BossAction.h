#pragma once
#include <vector>

class Boss;

// One choosable boss skill: its trigger kind, its weight and the numbers A to G, whose meaning
// is each boss's own.
class BossSkill {
public:
    virtual ~BossSkill() = default;

    virtual int getSkillId() const { return skillId; }
    virtual void setSkillId(int v) { skillId = v; }
    virtual int getPriority() const { return priority; }
    virtual void setPriority(int v) { priority = v; }
    virtual float getPercent() const { return percent; }
    virtual void setPercent(float v) { percent = v; }
    virtual float getA() const { return A; }
    virtual void setA(float v) { A = v; }
    virtual float getB() const { return B; }
    virtual void setB(float v) { B = v; }
    virtual float getC() const { return C; }
    virtual void setC(float v) { C = v; }
    virtual float getD() const { return D; }
    virtual void setD(float v) { D = v; }
    virtual float getE() const { return E; }
    virtual void setE(float v) { E = v; }
    virtual float getF() const { return F; }
    virtual void setF(float v) { F = v; }
    virtual float getG() const { return G; }
    virtual void setG(float v) { G = v; }
    virtual int getState() const { return state; }
    virtual bool getFlag() const { return flag; }
    virtual void setFlag(bool v) { flag = v; }

    int skillId = -1;
    int priority = 0;
    float percent = 0;
    float A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0;
    int state = 2;
    bool flag = false;
};

using BossCallback = void (Boss::*)();

// A point of a timeline: at its frame the boss's member function runs.
class BossActionPoint {
public:
    BossActionPoint(int frame_, BossCallback callback_) : frame(frame_), callback(callback_) {}
    virtual ~BossActionPoint() = default;

    virtual int getFrame() const { return frame; }
    virtual void setFrame(int v) { frame = v; }
    virtual BossCallback getCallback() const { return callback; }
    virtual void setCallback(BossCallback v) { callback = v; }

    int frame;
    BossCallback callback;
};

// A frame timeline of a boss: stepped once per battle step, it calls its points' functions at
// their frames and finishes after its length; the boss's action ids are its states.
class BossAction {
public:
    BossAction() = default;
    BossAction(Boss* owner_, int length_, int id_) : id(id_), owner(owner_), length(length_) {}
    virtual ~BossAction() = default;

    virtual int getId() const { return id; }
    virtual bool isPlaying() const { return playing; }
    virtual void finish();

    // Subclass member functions are taken as the base's (the boss calls them on itself).
    template <class T>
    void addPoint(int frame_, void (T::*fn)()) {
        points.emplace_back(frame_, static_cast<BossCallback>(fn));
    }
    void play();
    void update();
    void stop();

    int id = -1;
    bool playing = false;
    Boss* owner = nullptr;
    std::vector<BossActionPoint> points;
    int length = 0;
    int frame = 0;
};
