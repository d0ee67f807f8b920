#pragma once
// What a player sees, checked on the running scene: the visible labels, where they are drawn and
// what is drawn over them. It knows the engine's and the toolkit's node classes and nothing of the
// screens built on them. The rules:
//   key       a label shows a text key (a key of the text files, or one the lookup found no text for)
//   covered   a visible label lies under a node of another widget drawn after it
//   overlap   two labels of different widgets overlap
//   edge      a label runs past the screen's edge
//   outside   a label runs out of the frame or button that holds it, or a caption sits off its button
//   contrast  a label's colour has less than 3 : 1 contrast with the pixels under it in the frame
//             (not judged on a stand-in for missing art: the art it stands for gives the ground)
//   tap       a script's tap landed on another widget than the one it names (the runner's finding)
// Labels behind a node that covers the whole screen (a shade, a full-screen window) are behind a
// modal: only their texts are checked.
#include <set>
#include <string>
#include <vector>

#include "cocos2d.h"

namespace eye {

struct Finding {
    std::string rule;    // one of the names above
    std::string screen;  // the running scene's class
    std::string node;    // the label: its class, #tag where it has one
    std::string text;    // the label's text
    std::string detail;  // what it runs into, how far, which contrast
};

// One drawn frame: RGBA8 rows from the top, and how design points map onto its pixels.
struct Frame {
    const unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    cocos2d::CCRect viewport;  // the design area's place in the frame, in pixels from the bottom left
    float scaleX = 1, scaleY = 1;
};

class PlayerEye {
public:
    // The keys of a text file ("key = value" lines).
    void addKeysFromText(const std::string& fileText);
    // The keys of the text files of every language under the resource root.
    void addKeysFromFiles();
    void addKey(const std::string& key) { m_keys.insert(key); }

    // The table of accepted pairs: one "SCREEN | NODE | OTHER | REASON" a line ('#' a comment),
    // where a node is CLASS, CLASS#TAG or CLASS "TEXT" and matches the node or one of its
    // ancestors; OTHER may be * (any). False with the line in error when a line is malformed.
    bool loadAccepted(const std::string& tableText, std::string* error);

    // The findings on the scene; without a frame the contrast is not checked. The screen size is
    // the design area's (the director's visible size when zero).
    std::vector<Finding> check(cocos2d::CCNode* scene, const Frame* frame,
                               cocos2d::CCSize screen = cocos2d::CCSizeZero) const;

    // "player's eye: RULE SCREEN NODE "TEXT" (DETAIL)"
    static std::string format(const Finding& finding);
    // "CLASS" or "CLASS#TAG".
    static std::string nodeName(cocos2d::CCNode* node);
    // WCAG relative luminance of an sRGB colour, and the contrast ratio of two luminances.
    static double luminance(unsigned char r, unsigned char g, unsigned char b);
    static double contrast(double l1, double l2);

private:
    struct Pattern {
        std::string className;
        bool tagged = false;
        int tag = 0;
        bool hasText = false;
        std::string text;
        bool any = false;
        bool matches(cocos2d::CCNode* node, const std::string& text) const;
    };
    struct Accepted {
        std::string screen;
        Pattern node, other;
    };
    bool accepted(const std::string& screen, cocos2d::CCNode* a, const std::string& textA, cocos2d::CCNode* b,
                  const std::string& textB) const;

    std::set<std::string> m_keys;
    std::vector<Accepted> m_accepted;
};

}  // namespace eye
