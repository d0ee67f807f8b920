#pragma once
// What the headless client does, one command a line ('#' starts a comment, except in text):
//   wait SECONDS                 runs frames (while the game is in the background only the time passes)
//   tap X Y [NAME]               a touch down and up, a frame each; with NAME (CLASS or CLASS#TAG)
//                                the node that takes the touch down must be of that class (and
//                                carry that tag), else the line fails and the touch is cancelled;
//                                without NAME the debug log says which node took it
//   drag X1 Y1 X2 Y2 SECONDS     a touch moved along a line over that time
//   text STRING                  types into the focused edit box (the rest of the line, or "quoted")
//   done                         the keyboard's return key: the focused edit box ends its edit
//   screenshot FILE              the last frame as a PNG (a relative name goes to the shot directory)
//   expect CLASS [SECONDS]       runs frames until a node of that class is on the running scene,
//                                for at most SECONDS (default 0); prints "reached CLASS" or fails
//   expect_text SECONDS STRING   the same for a visible label showing the text (the rest of the
//                                line, or "quoted"); prints "saw STRING" or fails
//   background, foreground       the platform's lifecycle events
//   quit                         ends the script
// Points are screen pixels from the top-left corner, as the platform reports touches. A point may
// follow the edge its widget keeps to, "tap left X Y", "drag right X1 Y1 left X2 Y2 SECONDS" (else
// it keeps to the middle): with a script frame (setScriptFrame) the points are of that frame, and
// on another a point keeps its distance, scaled, from that edge, as the fixed-height design
// places it.
#include <functional>
#include <string>
#include <vector>

#include "cocos2d.h"

class HeadlessScript {
public:
    struct Command {
        enum Kind { Wait, Background, Foreground, Quit, Tap, Drag, Text, Screenshot, Expect, ExpectText, Done } kind;
        double seconds;
        int line;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::string text;  // typed text, file name or class name (a tap's taker)
        bool tagged = false;  // a tap's taker must carry tag
        int tag = 0;
        enum Anchor { Middle, Left, Right } anchor = Middle;  // the edge a tap's or drag's widget keeps to
        Anchor anchor2 = Middle;                             // a drag's end's
    };

    // For each command, whether a screenshot may be taken after it before another frame surely
    // runs (the run's end counting as one with lastShot): then its last frame is drawn. interval:
    // the seconds of a frame.
    std::vector<bool> shotsAfter(double interval, bool lastShot) const;

    // False, with the line and the reason in error, when a line is not a command.
    bool parse(const std::string& text, std::string* error);
    // Whether a node of the class (its plain C++ name) is in the tree below the node.
    static bool hasNodeOfClass(cocos2d::CCNode* node, const std::string& className);
    // The plain C++ name of the object's class.
    static std::string classNameOf(cocos2d::CCObject* object);
    // Whether a visible label in the tree below the node shows the text.
    static bool hasVisibleText(cocos2d::CCNode* node, const std::string& text);
    const std::vector<Command>& commands() const { return m_commands; }

    // The frame the script's points were taken on (0 x 0, the default: the frame it runs on).
    void setScriptFrame(float width, float height) { m_scriptWidth = width, m_scriptHeight = height; }
    // A point of the script on the frame it runs on, by the anchor's edge (see above).
    static cocos2d::CCPoint onFrame(float x, float y, Command::Anchor anchor, float scriptWidth, float scriptHeight,
                                    const cocos2d::CCSize& frame, const cocos2d::CCSize& design);

    // Where relative screenshot names go ("" for the working directory).
    void setShotDirectory(const std::string& dir) { m_shotDirectory = dir; }
    // Called after every frame the script runs (the runner's periodic screenshots).
    void setAfterFrame(std::function<void()> afterFrame) { m_afterFrame = std::move(afterFrame); }
    // Called with the path of every screenshot the script saved; false counts as a failed shot.
    void setAfterShot(std::function<bool(const std::string&)> afterShot) { m_afterShot = std::move(afterShot); }
    // Told of every screenshot the script saved, after it was written (the player's-eye check).
    void setShotTaken(std::function<void(const std::string&)> shotTaken) { m_shotTaken = std::move(shotTaken); }
    // Told of every tap whose touch went to another node than the one it names: the tap's
    // command and who took the touch ("nothing took the touch" or "the touch went to ...").
    void setTapMissed(std::function<void(const Command&, const std::string&)> tapMissed) {
        m_tapMissed = std::move(tapMissed);
    }
    // Asked after every frame: true ends the run there (the window was closed).
    void setStopWhen(std::function<bool()> stopWhen) { m_stopWhen = std::move(stopWhen); }
    // After its commands the run goes on drawing frames until it is stopped (a person plays).
    void setKeepRunning(bool keepRunning) { m_keepRunning = keepRunning; }
    // On the fixed clock, a frame after which busy() answers true (a request, a download or a
    // message is on its way) takes its real time, so that an answer from outside comes after as
    // many frames as in real time; otherwise the clock steps on at once.
    void setWaitWhile(std::function<bool()> busy) { m_waitWhile = std::move(busy); }
    // Which frames are drawn: every one (the default; a window shows them all), or only those a
    // picture is taken of: the last frame before each screenshot, the frames shotOf asks for (by
    // the number the frame will have) and, with lastShot, the run's last frame. The others run
    // undrawn, as without drawing.
    void setDrawOnlyShots(std::function<bool(unsigned frame)> shotOf, bool lastShot) {
        m_drawOnlyShots = true;
        m_shotOf = std::move(shotOf);
        m_lastShot = lastShot;
    }

    // Runs the commands on the shared director and application controller. With realtime each
    // frame or pause takes its real time; otherwise the director's fixed clock is moved on (in
    // real time while setWaitWhile says so).
    // False when a screenshot could not be written (the script still runs to its end).
    bool run(bool realtime);
    // Whether the last run ended because it was told to stop.
    bool wasStopped() const { return m_stopped; }

private:
    std::vector<Command> m_commands;
    std::string m_shotDirectory;
    std::function<void()> m_afterFrame;
    std::function<bool(const std::string&)> m_afterShot;
    std::function<void(const std::string&)> m_shotTaken;
    std::function<void(const Command&, const std::string&)> m_tapMissed;
    std::function<bool()> m_stopWhen;
    bool m_keepRunning = false;
    bool m_stopped = false;
    std::function<bool()> m_waitWhile;
    bool m_drawOnlyShots = false;
    std::function<bool(unsigned)> m_shotOf;
    bool m_lastShot = false;
    float m_scriptWidth = 0, m_scriptHeight = 0;
};
