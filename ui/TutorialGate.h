#pragma once
// What the toolkit's widgets ask of the tutorial, which stands above them with the player's state:
// whether a touch that belongs to no tutorial step may act now, and the end of a step that a
// widget completes itself. The client installs the tutorial manager behind it at start-up;
// without one no tutorial runs: every touch acts and no step ends.
class TutorialGate {
public:
    virtual ~TutorialGate() = default;
    // No step is running and the tutorial holds no lock on touches.
    virtual bool isActionAllowed() = 0;
    // Ends the step when it is the running one, leaving touches free after it.
    virtual void finishStep(const char* id) = 0;

    static TutorialGate* current();
    static void install(TutorialGate* gate);

    // The installed gate's answers, and those of no tutorial without one.
    static bool actionAllowed();
    static void stepFinished(const char* id);
};
