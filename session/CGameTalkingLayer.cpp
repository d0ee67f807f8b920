/*
 * Plays a talk script as a chain of cocos actions in which each stage ends in a callback that
 * starts the next. startTalk loads the lines and brings in the frame; showNextLine then removes
 * the previous line and builds the next, whose row masks shrink one after another until the line
 * waits for a tap or the countdown. m_index already points past the line on screen, so code that
 * uncovers or removes that line uses m_index - 1. m_state decides what a tap does. After the last
 * line, finishTalk clears the screen and onTalkEnd releases the script and calls the end callback.
 */
#include "CGameTalkingLayer.h"

#include <cstdio>

#include "player/CGamePlayerInfoManager.h"
#include "CGameSceneManager.h"
#include "battle/BattleSetup.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/CCShake.h"

USING_NS_CC;

namespace {

// The frame starts this far below its place. showTalk and finishTalk move it by the same amount,
// so the two slides cancel out.
const float kFrameSlide = 200;
const float kPortraitTop = 118;
const float kMargin = 10;
// Insets count from the speaker's side: a left speaker uses the value as x, a right speaker uses
// the window width minus it.
const float kNameInset = 393;
const float kNameY = 107;
const float kTextInset = 410;
const float kTextTop = 100;
// Text wider than the window less both portrait columns wraps.
const float kTextMargin = 420;
// Time to uncover one row, whatever its width: three rows take 2.1 seconds.
const float kRowSeconds = 0.7f;

const char* textFont() {
    return TranslationDirector::getText("text.font");
}

// Portrait keys name a picture in one folder: anything that could lead elsewhere is no picture.
bool isPlainKey(const std::string& key) {
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    // An empty key passes the loop without a test, so it is refused here.
    return !key.empty();
}

// Cascading lets opacity and colour set on the container reach the pictures and labels inside it.
CCNodeRGBA* makeContainer() {
    CCNodeRGBA* node = CCNodeRGBA::create();
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    return node;
}

// Fades from the current opacity, so the caller must set the node to 0 first or no fade is seen.
CCAction* fadeInAfter(float delay, float duration) {
    return CCSequence::create(CCDelayTime::create(delay), CCFadeTo::create(duration, 255), nullptr);
}

}  // namespace

CGameTalkingLayer::~CGameTalkingLayer() {
    // Only needed when the layer dies in mid-talk; after a finished talk onTalkEnd has already set
    // this to null.
    CC_SAFE_RELEASE(m_lines);
}

bool CGameTalkingLayer::init() {
    if (!CCLayer::init()) return false;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    const float w = m_winSize.width;

    CCNodeRGBA* frame = CCNodeRGBA::create();
    frame->setAnchorPoint(ccp(0.5f, 1));
    frame->setPosition(ccp(0, -kFrameSlide));
    addChild(frame, 0, kFrameTag);
    if (CCSprite* image = CCSprite::create("UserUI/b_commander_frame.png")) {
        image->setAnchorPoint(ccp(0.5f, 0));
        image->setPosition(ccp(w / 2, 120));
        frame->addChild(image, 0, kFrameImageTag);
    }
    if (CCSprite* band = CCSprite::create("PublicUI/b_battle_blank.png")) {
        band->setScaleX(w / 2 + 50);
        band->setScaleY(120);
        band->setPosition(ccp(w / 2, 0));
        band->setColor(ccBLACK);
        frame->addChild(band, 0, kFrameBandTag);
    }
    // Starts hidden and transparent, above the frame (0) and below the line containers (30). Its
    // fades also time the start and end of a talk; without the picture the layer runs plain delays
    // of the same length.
    if (CCSprite* dim = CCSprite::create("PublicUI/b_battle_blank.png")) {
        dim->setScaleX(w / 2);
        dim->setScaleY(120);
        dim->setPosition(ccp(w / 2, 0));
        dim->setColor(ccBLACK);
        dim->setOpacity(0);
        dim->setVisible(false);
        addChild(dim, 20, kDimmingTag);
    }
    m_slideFrame = true;
    // Drives the auto-talk countdown in update.
    scheduleUpdate();
    return true;
}

// Both targets are stored without a retain, so they must outlive the talk. The line callback runs
// after each line, the end callback once when the talk is over.
void CGameTalkingLayer::startTalk(const char* scriptKey, int slideFrame, CCObject* lineTarget,
                                  SEL_CallFunc lineSelector, CCObject* endTarget, SEL_CallFunc endSelector) {
    m_scriptKey = scriptKey ? scriptKey : "";
    m_slideFrame = slideFrame != 0;
    m_lineTarget = lineTarget;
    m_lineSelector = lineSelector;
    m_endTarget = endTarget;
    m_endSelector = endSelector;
    CCArray* lines = CGameTalkScript::readLines(m_scriptKey.c_str());
    // readLines returns an autoreleased array, which would be gone before the later callbacks read
    // it.
    lines->retain();
    CC_SAFE_RELEASE(m_lines);
    m_lines = lines;
    m_index = 0;
    // Makes the first speaker fade in even if the previous talk ended with the same one.
    m_hasLastSpeaker = false;
    showTalk();
}

void CGameTalkingLayer::showTalk() {
    m_showing = true;
    if (m_slideFrame) getChildByTag(kFrameTag)->runAction(CCMoveBy::create(0.1f, ccp(0, kFrameSlide)));
    CCFiniteTimeAction* next = CCCallFunc::create(this, callfunc_selector(CGameTalkingLayer::showNextLine));
    if (CCNode* dim = getChildByTag(kDimmingTag)) {
        // The node is invisible, so it must be shown before the fade can be seen. Wait and fade
        // add up to 0.2 seconds, by which time the frame's 0.1 second slide is over.
        dim->runAction(CCSequence::create(CCShow::create(), CCDelayTime::create(0.1f),
                                          CCFadeTo::create(0.1f, 255), next, nullptr));
    } else {
        runAction(CCSequence::create(CCDelayTime::create(0.2f), next, nullptr));
    }
}

// Reached from the opening sequence, from a tap and from the countdown. Setting kEntering at once
// makes further taps do nothing until the new line starts to uncover.
void CGameTalkingLayer::showNextLine() {
    m_state = kEntering;
    // Reports the line just finished, so it is skipped before the first line but still runs after
    // the last: three lines give calls at m_index 1, 2 and 3.
    if (m_index != 0 && m_lineTarget && m_lineSelector) (m_lineTarget->*m_lineSelector)();
    if (!m_lines || m_index >= static_cast<int>(m_lines->count())) {
        finishTalk();
        return;
    }
    if (m_index != 0) removeLine(m_index - 1);
    auto* text = static_cast<CCString*>(m_lines->objectAtIndex(m_index));
    CGameTalkLine parsed = CGameTalkLine::parse(text->getCString());
    buildLine(m_index, parsed);
    // Raised only after the line is built; the callbacks that buildLine schedules run later and
    // find their line at m_index - 1.
    ++m_index;
}

void CGameTalkingLayer::buildLine(int line, const CGameTalkLine& parsed) {
    const float w = m_winSize.width;
    const bool right = parsed.layout == CGameTalkLine::kRight;
    const bool narrator = parsed.layout == CGameTalkLine::kNarrator;
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();

    std::string portraitKey = parsed.portrait;
    std::string name = parsed.name;
    char image[64] = "";
    if (parsed.isPlayer()) {
        snprintf(image, sizeof(image), "CommanderUI/a_hero_strip_%03d.jpg", player->getHeadId());
        name = player->getNickname() ? player->getNickname()->getCString() : "";
    } else if (isPlainKey(portraitKey) && portraitKey.size() < 32) {
        // Keys have at most 31 characters here: 25 of prefix, 31 of key and 4 of suffix make 60,
        // which fits the 64 bytes with its terminator.
        snprintf(image, sizeof(image), "CommanderUI/a_hero_strip_%s.jpg", portraitKey.c_str());
    }

    CCNodeRGBA* portrait = makeContainer();
    addChild(portrait, 30, kLineTag + 2 * line);
    CCNodeRGBA* textBox = makeContainer();
    addChild(textBox, 30, kLineTag + 2 * line + 1);

    // With no usable key or no such picture, the line still plays with its name and text.
    CCSprite* picture = *image ? CCSprite::create(image) : nullptr;
    if (picture) {
        // A right speaker is the mirror image: flipped, and anchored by the top right corner.
        picture->setAnchorPoint(right ? ccp(1, 1) : ccp(0, 1));
        picture->setScale(1.1f);
        picture->setFlipX(right);
        picture->setPosition(right ? ccp(w - kMargin, kPortraitTop) : ccp(kMargin, kPortraitTop));
        portrait->addChild(picture, 0, kPortraitTag);
    }
    CCSprite* headMask = CCSprite::create("PublicUI/b_ui_talk_headmask.png");
    if (headMask) {
        headMask->setAnchorPoint(right ? ccp(1, 1) : ccp(0, 1));
        headMask->setFlipX(right);
        headMask->setPosition(right ? ccp(w - kMargin, kPortraitTop) : ccp(kMargin, kPortraitTop));
        portrait->addChild(headMask, 0, kHeadMaskTag);
    }
    CCLabelTTF* nameLabel = CCLabelTTF::create(name.c_str(), textFont(), 20, CCSizeZero,
                                               right ? kCCTextAlignmentLeft : kCCTextAlignmentRight);
    nameLabel->setAnchorPoint(right ? ccp(0, 0.5f) : ccp(1, 0.5f));
    nameLabel->setPosition(right ? ccp(w - kNameInset, kNameY) : ccp(kNameInset, kNameY));
    portrait->addChild(nameLabel, 0, kNameTag);

    const float fontSize = parsed.shakes() ? 36 : 30;
    const float wrapWidth = w - kTextMargin;
    // Measured first without a width limit; only text that turns out too wide is built again with
    // wrapping, where height 0 lets it grow downwards as needed.
    CCLabelTTF* label = CCLabelTTF::create(parsed.text.c_str(), textFont(), fontSize, CCSizeZero,
                                           kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
    float rowHeight = CCLabelTTF::create("ABCDE", textFont(), fontSize)->getContentSize().height;
    m_rowCount = 1;
    if (label->getContentSize().width > wrapWidth) {
        label = CCLabelTTF::create(parsed.text.c_str(), textFont(), fontSize, CCSizeMake(wrapWidth, 0),
                                   kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
        // The division truncates: a label 110 high with rows of 35 counts as 3 rows. The minimum
        // of 1 protects the division below.
        if (rowHeight > 0) m_rowCount = static_cast<int>(label->getContentSize().height / rowHeight);
        if (m_rowCount < 1) m_rowCount = 1;
    }
    if (parsed.shakes()) label->setColor(ccc3(255, 255, 0));
    label->setAnchorPoint(ccp(0, 1));
    label->setPosition(ccp(kTextInset, kTextTop));
    if (right) {
        label->setAnchorPoint(ccp(1, 1));
        label->setPosition(ccp(w - kTextInset, kTextTop));
    } else if (narrator) {
        label->setAnchorPoint(ccp(0.5f, 1));
        label->setPosition(ccp(w / 2, kTextTop));
        // A narrator has no face or name on screen; hiding the container hides both.
        portrait->setVisible(false);
    }
    textBox->addChild(label, 0, kTextTag);
    m_textWidth = label->getContentSize().width;
    // Taken from the real label height, so the masks together span it exactly even when the count
    // was truncated: 110 over 3 rows gives about 36.7 each.
    m_rowHeight = label->getContentSize().height / m_rowCount;

    for (int row = 0; row < m_rowCount; ++row) {
        CCSprite* mask = CCSprite::create("PublicUI/a_talk_text_mask_2.png");
        if (!mask) break;
        mask->setScaleX(m_textWidth * 0.25f);
        mask->setScaleY(m_rowHeight * 0.25f);
        // Anchored at the right edge, so shrinking the width to 0 uncovers the row from left to
        // right.
        mask->setAnchorPoint(ccp(1, 1));
        float covered = mask->getContentSize().width * mask->getScaleX();
        // For left and right speakers this puts the mask's left edge on the text's left edge. A
        // left text at 410 under a mask 300 wide gives x = 710, covering 410 to 710.
        float x = right ? label->getPositionX() - m_textWidth + covered : label->getPositionX() + covered;
        mask->setPosition(ccp(x, label->getPositionY() - row * m_rowHeight));
        textBox->addChild(mask, 1, kRowMaskTag + row);
    }

    // The text enters, shaking with its line; then its rows are uncovered.
    textBox->setVisible(false);
    CCFiniteTimeAction* shown = CCCallFunc::create(this, callfunc_selector(CGameTalkingLayer::onLineShown));
    if (parsed.shakes()) {
        bool big = parsed.shake == CGameTalkLine::kBigShake;
        // The spawn shows the text at once and lasts as long as its longest member, so the rows
        // start to uncover only when the shake is over.
        textBox->runAction(
            CCSequence::create(CCSpawn::create(CCDelayTime::create(0.2f), CCShow::create(),
                                               CCShake::create(big ? 1.0f : 0.3f, big ? 10 : 5), nullptr),
                               shown, nullptr));
    } else {
        textBox->runAction(CCSequence::create(CCDelayTime::create(0.2f), CCShow::create(), shown, nullptr));
    }

    // A new speaker, or a new name for the same picture, fades in; the same one stays.
    bool newSpeaker = !m_hasLastSpeaker || portraitKey != m_lastPortrait || name != m_lastName;
    if (newSpeaker) {
        if (picture) {
            picture->setOpacity(0);
            picture->runAction(fadeInAfter(0.1f, 0.1f));
        }
        if (headMask) {
            headMask->setOpacity(0);
            headMask->runAction(CCFadeTo::create(0.2f, 255));
        }
        nameLabel->setOpacity(0);
        nameLabel->runAction(fadeInAfter(0.1f, 0.1f));
        m_lastPortrait = portraitKey;
        m_lastName = name;
        m_hasLastSpeaker = true;
    } else {
        portrait->setOpacity(255);
    }
    // Runs on the container, so picture, head mask and name shake together, after the 0.2 seconds
    // that the fades take.
    portrait->runAction(waitAndShake(parsed.shake));
}

CCFiniteTimeAction* CGameTalkingLayer::waitAndShake(int shake) {
    CCFiniteTimeAction* wait = CCDelayTime::create(0.2f);
    if (shake == CGameTalkLine::kSmallShake)
        return CCSequence::create(wait, CCShake::create(0.3f, 5), nullptr);
    if (shake == CGameTalkLine::kBigShake)
        return CCSequence::create(wait, CCShake::create(1.0f, 10), nullptr);
    return wait;
}

void CGameTalkingLayer::removeLine(int line) {
    if (CCNode* portrait = getPortraitContainer(line)) {
        portrait->stopAllActions();
        // The old portrait stays 0.1 seconds longer, until a new speaker's picture begins to fade
        // in, so the place is not left empty.
        portrait->runAction(CCSequence::create(CCDelayTime::create(0.1f), CCRemoveSelf::create(), nullptr));
    }
    if (CCNode* text = getTextContainer(line)) {
        text->stopAllActions();
        // The cleanup also stops the masks' actions, whose callback would otherwise go on counting
        // rows on the next line.
        text->removeFromParentAndCleanup(true);
    }
}

void CGameTalkingLayer::onLineShown() {
    m_state = kRevealing;
    // revealNextRow increments before use, so -1 makes it begin at row 0.
    m_currentRow = -1;
    revealNextRow();
}

void CGameTalkingLayer::revealNextRow() {
    ++m_currentRow;
    if (m_currentRow >= m_rowCount) {
        revealAll();
        return;
    }
    CCNode* text = getTextContainer(m_index - 1);
    CCNode* mask = text ? text->getChildByTag(kRowMaskTag + m_currentRow) : nullptr;
    if (!mask) {  // no mask picture: nothing covers the rows
        revealAll();
        return;
    }
    CCFiniteTimeAction* next = CCCallFunc::create(this, callfunc_selector(CGameTalkingLayer::revealNextRow));
    // Only the width shrinks; the height keeps its scale. The callback then moves on to the next
    // row.
    mask->runAction(CCSequence::create(CCScaleTo::create(kRowSeconds, 0, mask->getScaleY()), CCHide::create(),
                                       next, nullptr));
}

// Ends a line both when the last row is done and when a tap cuts it short. Stopping the mask
// actions drops the pending revealNextRow call, which would otherwise run on after the tap.
void CGameTalkingLayer::revealAll() {
    if (CCNode* text = getTextContainer(m_index - 1)) {
        for (int row = 0; row < m_rowCount; ++row) {
            if (CCNode* mask = text->getChildByTag(kRowMaskTag + row)) {
                mask->stopAllActions();
                mask->setVisible(false);
            }
        }
    }
    m_state = kWaiting;
    m_countdown = kAutoTalkSeconds;
}

void CGameTalkingLayer::finishTalk() {
    // Taps do nothing while the talk closes, so the closing sequence cannot be started twice by
    // tapping.
    m_state = kEntering;
    // m_index is 0 only for an empty script, which has no line to remove.
    if (m_index != 0) removeLine(m_index - 1);
    if (m_slideFrame) {
        getChildByTag(kFrameTag)->runAction(CCSequence::create(
            CCDelayTime::create(0.1f), CCMoveBy::create(0.1f, ccp(0, -kFrameSlide)), nullptr));
    }
    CCFiniteTimeAction* end = CCCallFunc::create(this, callfunc_selector(CGameTalkingLayer::onTalkEnd));
    if (CCNode* dim = getChildByTag(kDimmingTag)) {
        dim->runAction(CCSequence::create(CCDelayTime::create(0.1f), CCFadeTo::create(0.1f, 0),
                                          CCHide::create(), end, nullptr));
    } else {
        runAction(CCSequence::create(CCDelayTime::create(0.2f), end, nullptr));
    }
}

void CGameTalkingLayer::onTalkEnd() {
    CC_SAFE_RELEASE_NULL(m_lines);
    m_showing = false;
    m_state = kEntering;
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) scenes->resetTalkingFlag();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    // The callback is copied out and the fields cleared before the call, so a new talk started
    // from inside it keeps the targets it sets.
    CCObject* target = m_endTarget;
    SEL_CallFunc selector = m_endSelector;
    m_endTarget = nullptr;
    m_endSelector = nullptr;
    if (target && selector) (target->*selector)();
}

bool CGameTalkingLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // Refusing the touch here also means that ccTouchEnded is not called for it.
    return m_showing;
}

// A tap during kEntering matches neither branch and is dropped.
void CGameTalkingLayer::ccTouchEnded(CCTouch*, CCEvent*) {
    if (m_state == kWaiting) {
        showNextLine();
    } else if (m_state == kRevealing) {
        revealAll();
    }
}

void CGameTalkingLayer::update(float dt) {
    // The countdown runs only on a fully uncovered line; revealAll sets it afresh each time.
    if (!battleParams().auto_talk || m_state != kWaiting) return;
    m_countdown -= dt;
    if (m_countdown <= 0) showNextLine();
}

CCLabelTTF* CGameTalkingLayer::nameLabelOf(CCNode* portraitContainer) {
    if (!portraitContainer) return nullptr;
    CCObject* child = nullptr;
    // The loop macro accepts a null array, which is what a container without children returns.
    CCARRAY_FOREACH(portraitContainer->getChildren(), child) {
        if (auto* label = dynamic_cast<CCLabelTTF*>(child)) return label;
    }
    return nullptr;
}
