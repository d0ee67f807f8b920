/*
 * Draws the tutorial overlay for one step at a time. init creates the widgets once, and showStep
 * then shows, hides and animates them according to the step's ui_type. The running step is
 * retained in m_step and ends in finishCurrentStep, which is reached by a claimed tap, a timed
 * action, the closing of the letter or, for kInstant, directly from showStep. Reporting the end to
 * FTUEManager can bring the next showStep call before the first one has returned, so state is
 * cleared before the report and never touched after it.
 */
#include "FTUEScene.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "cocos-ext.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "social/CGameNoticeListLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;

const char* const FTUEScene::kVertexShader = "Shaders/white.vsh";
const char* const FTUEScene::kFragmentShader = "Shaders/white.fsh";

namespace {

// Marks the delayed finish started by finishLater, so that showStep can cancel it without stopping
// other actions on the layer.
const int kFinishActionTag = 7001;
const int kSkipPriority = -2147483647;  // above everything, the guide's own touches included
const int kLetterPriority = -600100;
const float kTextBoxTop = 430;
const float kArrowBackOff = 50;
// The order must match the Uniform enum, because buildProgram looks up name u and stores its
// location at index u: kP2 is 1 and so is "v_p2".
const char* const kUniformNames[] = {"v_p1", "v_p2", "b_inside", "v_color", "center", "resolution"};

const char* textFont() {
    return TranslationDirector::getText("text.font");
}

// Made empty with a fixed box; showStep fills in the text later, and the alignment then places it
// inside that box.
CGameStrokeLabel* strokeLabel(float size, const CCSize& box, CCTextAlignment align) {
    return CGameStrokeLabel::createWithDimensions("", textFont(), size, box, align,
                                                  kCCVerticalTextAlignmentCenter, 1, ccWHITE, ccBLACK);
}

// Sprites made from pictures are null when the picture can't be loaded. This lets showStep go on
// without such a part.
template <class Node>
void setShown(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// Only the step and the shader program are held by reference; the widgets are children and are
// released with the node tree.
FTUEScene::~FTUEScene() {
    CC_SAFE_RELEASE(m_step);
    CC_SAFE_RELEASE(m_program);
}

bool FTUEScene::init() {
    if (!CCLayer::init()) return false;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    const float w = m_winSize.width, h = m_winSize.height;

    m_pulse = CCLayerColor::create(ccc4(0, 0, 0, 0), 0, 0);
    // Colour layers ignore their anchor point by default. Turning that off makes the centre anchor
    // set next count when the layer is positioned.
    m_pulse->ignoreAnchorPointForPosition(false);
    m_pulse->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pulse->setVisible(false);
    addChild(m_pulse);

    m_shaded = CCLayerColor::create(ccc4(0, 0, 0, 0), w, h);
    m_shaded->setVisible(false);
    addChild(m_shaded);
    // Must run before the next line, which hands the finished program to the dimming layer.
    buildProgram();
    m_shaded->setShaderProgram(m_program);

    // Nine-part picture: of its 80 pixels, 30 on each side stay unstretched and the middle 20
    // stretch, so the corners keep their shape at whatever size showSpotlight gives it.
    m_border = CCScale9Sprite::create("FTUEUI/ftue_border.png", CCRectMake(0, 0, 80, 80),
                                      CCRectMake(30, 30, 20, 20));
    if (m_border) {
        m_border->setAnchorPoint(ccp(0.5f, 0.5f));
        m_border->setVisible(false);
        addChild(m_border);
    }

    m_arrow = CCSprite::create("PublicUI/a_ftue_arrows.png");
    m_tapHand = CCSprite::create("PublicUI/a_ftue_hand1.png");
    m_dragHand = CCSprite::create("PublicUI/a_ftue_hand2.png");
    for (CCSprite* s : {m_arrow, m_tapHand, m_dragHand}) {
        if (!s) continue;
        s->setVisible(false);
        addChild(s);
    }
    if (m_dragHand) {
        // As a child at z-order -1 the circle is drawn behind the hand and moves, shows and hides
        // with it, so showHands needn't handle it.
        if (CCSprite* circle = CCSprite::create("PublicUI/a_ftue_circle.png")) {
            circle->setPosition(ccp(40, 97));
            m_dragHand->addChild(circle, -1);
        }
    }

    // Groups the box, the guide, both labels and the decorations, so that showStep moves or hides
    // them together. Their positions are relative to this node.
    m_textBox = CCNode::create();
    addChild(m_textBox);
    if (CCSprite* box = CCSprite::create("PublicUI/a_ftue_bg.png")) {
        box->setPosition(ccp(w / 2, h / 2 - 320));
        m_textBox->addChild(box);
    }
    m_guide = CCSprite::create("PublicUI/a_ftue_meizi.png");
    if (m_guide) {
        m_guide->setPosition(ccp(w / 5, h / 2 - 113));
        m_textBox->addChild(m_guide);
    }
    m_smallLabel = strokeLabel(32, CCSizeMake(w - 60, 100), kCCTextAlignmentLeft);
    m_smallLabel->setPosition(ccp(w / 2, 50));
    m_textBox->addChild(m_smallLabel);
    m_bigLabel = strokeLabel(60, CCSizeMake(1000, 100), kCCTextAlignmentCenter);
    m_bigLabel->setPosition(ccp(w / 2, 50));
    m_bigLabel->setVisible(false);
    m_textBox->addChild(m_bigLabel);
    for (int i = 0; i < 2; ++i) {
        m_decorations[i] = CCSprite::create("GameOverUI/b_levelup_levelCB.png");
        if (!m_decorations[i]) continue;
        // The second decoration is mirrored, so the pair frames the chapter text from left and
        // right.
        m_decorations[i]->setFlipX(i == 1);
        m_decorations[i]->setVisible(false);
        m_textBox->addChild(m_decorations[i]);
    }

    m_skip = CGameNormalButton::create("FTUEUI/ftue_ingore.png", nullptr, menu_selector(FTUEScene::onSkip),
                                       this, kSkipPriority, true);
    if (m_skip) {
        m_skip->setStrokeLabel(TranslationDirector::getText("ftue.ingore"), textFont(), 28, CCSizeZero,
                               ccp(0, -7), 2);
        m_skip->setPosition(ccp(w - 60, h - 35));
        m_skip->setVisible(false);
        addChild(m_skip);
    }

    // The box stretches over its whole picture but for one pixel at its centre.
    if (CCSprite* probe = CCSprite::create("FTUEUI/ftue_describe_bg.png")) {
        // The probe exists only to measure the picture. A picture of 100 x 60 gives a stretching
        // area of 1 x 1 at (49.5, 29.5).
        CCSize s = probe->getContentSize();
        m_describeBox =
            CCScale9Sprite::create("FTUEUI/ftue_describe_bg.png", CCRectMake(0, 0, s.width, s.height),
                                   CCRectMake(s.width / 2 - 0.5f, s.height / 2 - 0.5f, 1, 1));
    }
    if (m_describeBox) {
        m_describeBox->setAnchorPoint(ccp(0.5f, 0.5f));
        m_describeBox->setVisible(false);
        // An empty placeholder, which showDescription replaces with a label of the step's own
        // width.
        m_describeLabel = CGameStrokeLabel::create("", textFont(), 32, 1, ccWHITE, ccBLACK);
        m_describeBox->addChild(m_describeLabel);
        addChild(m_describeBox);
    }
    return true;
}

// Compiles and links the dimming shader. If either fails, the program is released and m_program
// stays null, which showSpotlight checks before it sets uniforms.
void FTUEScene::buildProgram() {
    CCGLProgram* program = new CCGLProgram();
    if (!program->initWithVertexShaderFilename(kVertexShader, kFragmentShader)) {
        program->release();
        return;
    }
    // Attribute locations take effect only at link time, so they are bound before link; uniform
    // locations exist only after it, so they are looked up below.
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    if (!program->link()) {
        program->release();
        return;
    }
    program->updateUniforms();
    m_program = program;
    // A name that the linked program lacks gives -1, and setting a uniform at -1 has no effect.
    for (int u = 0; u < kUniformCount; ++u)
        m_uniforms[u] = program->getUniformLocationForName(kUniformNames[u]);
    float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // Uniform values go to the program in use, so this comes first. They stay with the program,
    // which is why the centre, resolution and colour are set once here and showSpotlight sends
    // only the two corners.
    program->use();
    program->setUniformLocationWith2f(m_uniforms[kCenter], m_winSize.width / 2 * scale,
                                      m_winSize.height / 2 * scale);
    program->setUniformLocationWith2f(m_uniforms[kResolution], m_winSize.width, m_winSize.height);
    program->setUniformLocationWith4f(m_uniforms[kColor], 0, 0, 0, 0.3f);
    // b_inside is looked up for the sources that declare it and never set.
}

bool FTUEScene::claimsTaps(int uiType) {
    return uiType == kBoxOnly || uiType == kInstant || uiType == kSpotlight;
}

// Takes over the step, resets what the previous one left behind and starts the effect for its
// kind. A null step changes nothing.
void FTUEScene::showStep(FTUEData* step, const CCPoint& point) {
    if (!step) return;
    // The caller's point replaces the step's own only if both coordinates are non-zero: (0, 0) or
    // (50, 0) keeps p1 as it was. The change is written into the step object itself, so it
    // outlasts this call.
    if (point.x != 0 && point.y != 0) {
        step->p1 = point;
        step->a1 = CCPointZero;
    }
    // Retain comes before release so that showing the current step again doesn't free it in
    // between.
    CC_SAFE_RETAIN(step);
    CC_SAFE_RELEASE(m_step);
    m_step = step;
    stopActionByTag(kFinishActionTag);  // a delayed finish of the step before

    const int type = step->ui_type;
    const CCPoint p1 = FTUEManager::pointOnScreen(step->p1, step->a1);
    const CCPoint p2 = FTUEManager::pointOnScreen(step->p2, step->a2);
    std::string key = "FTUE." + step->ftue_id;
    const char* text = TranslationDirector::getText(key.c_str());
    // A text equal to its key counts as missing. For step id "12" the key is "FTUE.12", and
    // getting "FTUE.12" back means there is nothing to say.
    const bool hasText = strcmp(text, key.c_str()) != 0;

    // A chapter shows the group even without a translation, a letter never does because it brings
    // its own layer, and the other kinds show it only if they have text.
    m_textBox->setVisible(type == kChapter || (type != kLetter && hasText));
    // Caps the height: a pbox_y of 300 is used as it is, while 500 becomes 430.
    m_textBox->setPositionY(std::min(step->pbox_y, kTextBoxTop));
    for (CCSprite* d : m_decorations) setShown(d, type == kChapter);
    setShown(m_describeBox, type == kDescription);

    if (type == kChapter) {
        m_bigLabel->setString(text);
        m_smallLabel->setVisible(false);
        setShown(m_guide, false);
        float y = m_bigLabel->getPositionY();
        if (m_decorations[0]) m_decorations[0]->setPosition(ccp(100, y));
        if (m_decorations[1]) m_decorations[1]->setPosition(ccp(m_winSize.width - 100, y));
    } else if (type == kDescription) {
        // The small label keeps what it showed; only the description box changes.
        if (hasText) showDescription(text, p2, step->pbox_y);
    } else if (hasText) {
        m_smallLabel->setString(text);
        // A chapter step hides the small label and the guide, so an ordinary text has to bring
        // them back.
        m_smallLabel->setVisible(true);
        setShown(m_guide, true);
    }

    if (m_arrow) {
        // The old back-and-forth movement must stop before the arrow is placed, or it would go on
        // dragging the arrow towards the previous step's points.
        m_arrow->stopAllActions();
        m_arrow->setRotation(step->rotate);
        m_arrow->setVisible(type == kArrow || type == kDescription);
        m_arrow->setPosition(p1);
        if (type == kArrow || type == kDescription) {
            // The arrow backs off along its own direction and returns.
            float r = step->rotate * float(M_PI) / 180;
            // Node rotation runs clockwise while the sine and cosine assume the opposite, hence
            // the differing signs. Rotation 0 backs off by (-50, 0), to the left; rotation 90
            // backs off by (0, 50), upwards.
            CCPoint back = ccpAdd(p1, ccp(-kArrowBackOff * cosf(r), kArrowBackOff * sinf(r)));
            m_arrow->runAction(CCRepeatForever::create(
                CCSequence::create(CCMoveTo::create(0.5f, back), CCMoveTo::create(0.5f, p1), nullptr)));
        }
    }
    m_bigLabel->setVisible(type == kChapter);
    // Old hand loops are stopped for each step, whatever its kind; showHands starts new ones from
    // the switch below.
    for (CCSprite* hand : {m_tapHand, m_dragHand}) {
        if (!hand) continue;
        hand->setVisible(type == kHands);
        hand->stopAllActions();
    }
    m_shaded->setVisible(type == kSpotlight);
    setShown(m_border, type == kSpotlight);
    m_pulse->setVisible(type == kSpotlight);

    // An empty goto_id or "-1" means there is no step to skip to, so the button stays hidden.
    if (m_skip) m_skip->setVisible(!step->goto_id.empty() && step->goto_id != "-1");

    // Starts what is particular to each kind. Kinds that fall to the default, such as kArrow and
    // kBoxOnly, get no timer here: a kBoxOnly step ends on a tap, while taps on a kArrow step pass
    // to the screen below.
    switch (type) {
        case kHands:
            showHands(p1, p2);
            break;
        case kQuickFinish:
        case kQuickFinishToo:
            finishLater(0.2f);
            break;
        case kSpotlight:
            showSpotlight(p1, p2);
            break;
        case kLetter:
            showLetter(text);
            break;
        case kChapter:
            finishLater(3.2f);
            break;
        case kInstant:
            finishCurrentStep();  // last: the tutorial may show its next step from here
            break;
        default:
            break;
    }
}

// Both loops last 1.3 seconds, so they stay in step. The tap hand shows at p1 for 0.3 seconds and
// hides for 1.0; meanwhile the drag hand waits hidden for 0.3, then appears at p1, slides to p2 in
// 0.7 and rests for 0.3. Changing one duration means adjusting the other loop too.
void FTUEScene::showHands(const CCPoint& p1, const CCPoint& p2) {
    if (m_tapHand) {
        m_tapHand->setPosition(p1);
        m_tapHand->runAction(CCRepeatForever::create(
            CCSequence::create(CCShow::create(), CCDelayTime::create(0.3f), CCHide::create(),
                               CCDelayTime::create(1.0f), nullptr)));
    }
    if (m_dragHand) {
        m_dragHand->setPosition(p1);
        m_dragHand->runAction(CCRepeatForever::create(CCSequence::create(
            CCHide::create(), CCPlace::create(p1), CCDelayTime::create(0.3f), CCShow::create(),
            CCMoveTo::create(0.7f, p2), CCDelayTime::create(0.3f), nullptr)));
    }
}

void FTUEScene::showSpotlight(const CCPoint& p1, const CCPoint& p2) {
    // The shader works in frame-buffer pixels; the step's points are in window points.
    const CCSize frame = CCEGLView::sharedOpenGLView()->getFrameSize();
    // With a frame 1920 wide and a window 960 wide, sx is 2, and a p1.x of 100 is sent to the
    // shader as 200.
    const float sx = frame.width / m_winSize.width, sy = frame.height / m_winSize.height;
    if (m_program) {
        m_program->use();
        m_program->setUniformLocationWith2f(m_uniforms[kP1], sx * p1.x, sy * p1.y);
        m_program->setUniformLocationWith2f(m_uniforms[kP2], sx * p2.x, sy * p2.y);
    }
    // p2 must lie to the right of and above p1 for a positive size. For p1 (100, 100) and p2 (300,
    // 200) the size is (200, 100), so the border becomes 255 x 155, centred at (200, 150).
    CCPoint size = ccpSub(p2, p1);
    if (m_border) {
        m_border->setContentSize(CCSizeMake(size.x + 55, size.y + 55));
        m_border->setPosition(ccpAdd(p1, ccpMult(size, 0.5f)));
    }
    m_pulse->stopAllActions();
    m_pulse->setContentSize(CCSizeMake(size.x, size.y));
    m_pulse->setPosition(p1);
    // Starts invisible, then fades up to opacity 80 and back once a second.
    m_pulse->setOpacity(0);
    m_pulse->runAction(CCRepeatForever::create(
        CCSequence::create(CCFadeTo::create(0.5f, 80), CCFadeTo::create(0.5f, 0), nullptr)));
}

// The width comes from the step's pbox_y, which showStep passes for this kind. A new label is made
// for each text at that width.
void FTUEScene::showDescription(const char* text, const CCPoint& p2, float width) {
    if (!m_describeBox) return;
    if (m_describeLabel) m_describeLabel->removeFromParentAndCleanup(true);
    m_describeLabel = CGameStrokeLabel::createWithDimensions(
        text, textFont(), 32, CCSizeMake(width, 0), kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, 1,
        ccWHITE, ccBLACK);
    m_describeBox->addChild(m_describeLabel);
    CCSize label = m_describeLabel->getContentSize();
    // Leaves a margin of 40 on each side: width 300 and a label 64 high give a box of 380 x 144,
    // with the label at (190, 72). The box is sized before the label is centred in it.
    m_describeBox->setContentSize(CCSizeMake(width + 80, label.height + 80));
    m_describeBox->setPosition(p2);
    CCSize box = m_describeBox->getContentSize();
    m_describeLabel->setPosition(ccp(box.width / 2, box.height / 2));
}

// Joins the salutation and the text with "#" into one content value: "Hi" and "Go" become "Hi#Go".
// A null argument counts as empty.
std::string FTUEScene::letterJson(const char* title, const char* dear, const char* text) {
    std::string content = std::string(dear ? dear : "") + "#" + (text ? text : "");
    return "{\"noticeInfo\":[{\"id\":\"30\",\"title\":" + Json::valueToQuotedString(title ? title : "") +
           ",\"content\":" + Json::valueToQuotedString(content.c_str()) +
           ",\"pic_name\":\"\",\"type\":\"0\"}],\"totalCount\":\"1\"}";
}

// Wraps the step's text as a list with a single notice, so the notice layer can display it.
// Closing that layer calls onLetterClosed, which finishes the step.
void FTUEScene::showLetter(const char* text) {
    CCString* nickname = CGamePlayerInfoManager::getInstance()->getNickname();
    std::string dear = formatLocalized("Letter.FTUE.dear", nickname ? nickname->getCString() : "");
    std::string json = letterJson(TranslationDirector::getText("Letter.FTUE.title"), dear.c_str(), text);
    CCDictionary* notices = CGameJsonHelper::parseDictionary(json);
    CGameNoticeListLayer* letter = CGameNoticeListLayer::create(notices, kLetterPriority, this,
                                                                callfunc_selector(FTUEScene::onLetterClosed));
    if (!letter) {
        CCLog("FTUEScene: the letter could not be built");
        return;
    }
    // An earlier letter is removed only once its replacement exists, so at most one is a child at
    // a time.
    if (m_letter) m_letter->removeFromParentAndCleanup(true);
    m_letter = letter;
    addChild(letter);
}

void FTUEScene::onLetterClosed() {
    // Cleared before finishing, because the next step may be a letter too, and showLetter would
    // then try to remove the one already closed.
    m_letter = nullptr;
    finishCurrentStep();
}

// The tag is what lets the next showStep cancel this; otherwise a timer from an earlier step could
// finish a later one.
void FTUEScene::finishLater(float seconds) {
    CCAction* later = CCSequence::create(
        CCDelayTime::create(seconds),
        CCCallFunc::create(this, callfunc_selector(FTUEScene::finishCurrentStep)), nullptr);
    later->setTag(kFinishActionTag);
    runAction(later);
}

// The id is copied before the release, which may free the step, and m_step is cleared before the
// report, since finishStep may set a new one. A second call without a running step does nothing.
void FTUEScene::finishCurrentStep() {
    if (!m_step) return;
    FTUEData* step = m_step;
    m_step = nullptr;
    std::string id = step->ftue_id;
    step->release();
    FTUEManager::getInstance()->finishStep(id.c_str(), false);
}

void FTUEScene::onSkip(CCObject*) {
    FTUEManager::getInstance()->skipToGoto();
}

// Returning false lets the touch go on to the screen below, which is how steps that want the
// player to press a real button work.
bool FTUEScene::ccTouchBegan(CCTouch*, CCEvent*) {
    return isVisible() && m_step && claimsTaps(m_step->ui_type);
}

void FTUEScene::ccTouchEnded(CCTouch*, CCEvent*) {
    // The step is checked again because it may have ended or changed while the finger was down.
    // kInstant is left out, as showStep finishes that kind itself.
    if (m_step && m_step->ui_type != kInstant) finishCurrentStep();
}
