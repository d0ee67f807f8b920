/*
 * Forwards the widgets' questions to one program-wide gate pointer, which is not deleted here;
 * install(nullptr) clears it.
 */
#include "ui/TutorialGate.h"

namespace {
TutorialGate* s_gate = nullptr;
}  // namespace

TutorialGate* TutorialGate::current() {
    return s_gate;
}

void TutorialGate::install(TutorialGate* gate) {
    s_gate = gate;
}

bool TutorialGate::actionAllowed() {
    return !s_gate || s_gate->isActionAllowed();
}

void TutorialGate::stepFinished(const char* id) {
    if (s_gate) s_gate->finishStep(id);
}
