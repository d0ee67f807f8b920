#pragma once
// A tutorial gate for the toolkit's tests: touches held while `locked`, and the steps the widgets
// finish noted in `finished`. Installed for the life of the object; the earlier gate comes back
// when it goes.
#include <string>
#include <vector>

#include "ui/TutorialGate.h"

class HeldTutorial : public TutorialGate {
public:
    HeldTutorial() : m_previous(TutorialGate::current()) { TutorialGate::install(this); }
    ~HeldTutorial() override { TutorialGate::install(m_previous); }
    HeldTutorial(const HeldTutorial&) = delete;
    HeldTutorial& operator=(const HeldTutorial&) = delete;

    bool isActionAllowed() override { return !locked; }
    void finishStep(const char* id) override { finished.push_back(id); }

    bool locked = false;
    std::vector<std::string> finished;

private:
    TutorialGate* m_previous;
};
