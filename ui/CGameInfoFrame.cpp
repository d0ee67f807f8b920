/*
 * Draws an icon with a foldable text panel whose frame is cut from one picture into three rows.
 * create() builds the icon, the rows and an optional title; addInfoLines() appends labels
 * downwards, moving m_cursor and growing m_contentHeight; toggle() stretches the frame to that
 * height and shows or hides the labels. Rows and lines are found again by tag, so the tags and
 * m_lineCount must stay in step. Taps arrive in ccTouchBegan.
 */
#include "ui/CGameInfoFrame.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "gamedata/text/TranslationDirector.h"
#include "ui/TutorialGate.h"

USING_NS_CC;

namespace {
const char* kFrameImage = "BattleUI/b_boss_info_frame.png";
}

CGameInfoFrame* CGameInfoFrame::create(const CCSize& size, int direction, CCString* title,
                                       int touchPriority) {
    CGameInfoFrame* f = new CGameInfoFrame();
    if (!f->initFrame(size, direction, title, touchPriority)) {
        delete f;
        return nullptr;
    }
    f->autorelease();
    // The dispatcher retains its delegates, so the frame stays alive until onExit() removes it.
    // Registration happens only here, so a frame that has left the scene gets no touches when it
    // is added again.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(f, touchPriority, true);
    f->m_registered = true;
    return f;
}

// With a frame picture 60 wide cw is 29 and the pieces are 29, 2 and 29. For a panel 300 wide the
// strip is scaled by (300 - 58) / 2 = 121 to 242, and the right piece runs from 271 to 300. A
// panel narrower than both end pieces gets scale 0, not a mirrored strip.
CCNode* CGameInfoFrame::makeRow(float sourceY, float sourceHeight, int tag) {
    // A hand-cut nine-slice row: two corners (or edge pieces) and a 2-point strip stretched
    // between them to the panel's width.
    float cw = m_frameSize.width / 2 - 1;
    CCNode* row = CCNode::create();
    CCTexture2D* t = CCTextureCache::sharedTextureCache()->addImage(kFrameImage);
    if (!t) return row;
    CCSprite* left = CCSprite::createWithTexture(t, CCRect(0, sourceY, cw, sourceHeight));
    CCSprite* centre = CCSprite::createWithTexture(t, CCRect(cw, sourceY, 2, sourceHeight));
    CCSprite* right =
        CCSprite::createWithTexture(t, CCRect(m_frameSize.width - cw, sourceY, cw, sourceHeight));
    for (CCSprite* s : {left, centre, right}) {
        s->setAnchorPoint(ccp(0, 1));
        row->addChild(s);
    }
    centre->setPositionX(cw);
    centre->setScaleX(std::max(0.0f, (m_size.width - 2 * cw) / 2));
    right->setPositionX(m_size.width - cw);
    row->setContentSize(CCSize(m_size.width, sourceHeight));
    row->setAnchorPoint(ccp(0, 1));
    addChild(row, 2, tag);
    return row;
}

bool CGameInfoFrame::initFrame(const CCSize& size, int direction, CCString* title, int touchPriority) {
    if (!CCNodeRGBA::init()) return false;
    CCTexture2D* frame = CCTextureCache::sharedTextureCache()->addImage(kFrameImage);
    CCSprite* icon = CCSprite::create("BattleUI/b_boss_info_i.png");
    if (!frame || !icon) return false;
    m_frameSize = frame->getContentSize();
    m_size = size;
    m_contentHeight = size.height;
    m_hasTitle = title != nullptr;
    m_insets = m_hasTitle ? ccp(5, 5.5f) : ccp(8, 8);
    float fw = m_frameSize.width;
    // m_offset moves the panel to the other side of the icon. With fw 60 and a titled panel 300
    // wide, direction 1 gives 242, so left below is -29 and the panel runs right to 271; any other
    // direction keeps 0 and it runs from -271 to 29.
    if (direction == 1) m_offset = m_hasTitle ? size.width - fw + 2 : size.width - fw - 14;
    m_cursor = (!m_hasTitle && direction != 1) ? -3 : -20;
    (void)touchPriority;

    if (m_hasTitle) icon->setScale(0.6f);
    addChild(icon, 10);

    float ch = m_frameSize.height / 2 - 1;
    float cw = fw / 2 - 1;
    CCNode* top = makeRow(0, ch, kTagTopRow);
    makeRow(ch, 2, kTagMiddleRow);
    makeRow(m_frameSize.height - ch, ch, kTagBottomRow);
    // The panel hangs from the icon's top edge, on the side the direction gives.
    float left = m_offset + cw - size.width;
    top->setPosition(ccp(left, ch));
    getChildByTag(kTagMiddleRow)->setPosition(ccp(left, 0));
    setPanelHeight(size.height);
    // A titled panel shows its frame even when folded; an untitled one shows only the icon until
    // toggle().
    for (int tag : {kTagTopRow, kTagMiddleRow, kTagBottomRow}) getChildByTag(tag)->setVisible(m_hasTitle);

    if (m_hasTitle) {
        CCLabelTTF* label =
            CCLabelTTF::create(title->getCString(), TranslationDirector::getText("text.font"), 32);
        label->setHorizontalAlignment(kCCTextAlignmentLeft);
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setColor(ccc3(228, 161, 30));
        label->setPosition(ccp(m_offset - (size.width - fw + 2) + 3, -3));
        addChild(label, 10);
    }
    return true;
}

// The end rows take up the picture's height less 2, and the strip the rest: with a picture 60 high
// and height 200 the scale is (200 - 58) / 2 = 71, a strip 142 tall. The three rows must already
// exist.
void CGameInfoFrame::setPanelHeight(float height) {
    // The middle row is a 2-point strip: its y scale makes the panel height rows apart.
    float scale = std::max(0.0f, (height - (m_frameSize.height - 2)) / 2);
    CCNode* middle = getChildByTag(kTagMiddleRow);
    middle->setScaleY(scale);
    getChildByTag(kTagBottomRow)
        ->setPosition(ccp(middle->getPositionX(), middle->getPositionY() - 2 * scale));
}

// m_cursor is the y under the last line: from -20, a paragraph 36 high gets its top at -27 and
// leaves the cursor at -63. Height 0 lets the text wrap freely, so the step is read from the
// finished label. The frame is not resized here; toggle() applies the new m_contentHeight.
void CGameInfoFrame::addLine(const char* text, bool heading) {
    float fw = m_frameSize.width;
    float w = m_size.width;
    float spacing = heading ? 15 : 7;
    CCLabelTTF* label = CCLabelTTF::create(text, TranslationDirector::getText("text.font"), heading ? 32 : 30,
                                           CCSize(heading ? w - 45 : w - 40, 0), kCCTextAlignmentLeft);
    label->setColor(heading ? ccc3(228, 161, 30) : ccWHITE);
    label->setAnchorPoint(ccp(0, 1));
    label->setPosition(ccp(m_offset - (w - fw + 2) + (heading ? 3 : 10), m_cursor - spacing));
    label->setVisible(m_expanded);
    addChild(label, 10, kFirstLineTag + m_lineCount);
    ++m_lineCount;
    float step = label->getContentSize().height + spacing;
    m_cursor -= step;
    m_contentHeight += step;
}

void CGameInfoFrame::addInfoLines(const char* key) {
    if (!key) return;
    std::string k = key;
    int count = std::atoi(TranslationDirector::getText((k + ".count").c_str()));
    for (int i = 0; i < count; ++i) {
        std::string line = TranslationDirector::getText((k + "." + std::to_string(i)).c_str());
        // The size test comes first because line[2] is read next. A bare "[p]" passes and adds an
        // empty label, since substr(3) is valid at the very end of the string.
        if (line.size() < 3 || line[0] != '[' || line[2] != ']') continue;
        if (line[1] != 'p' && line[1] != 's') continue;
        addLine(line.substr(3, kMaxLineBytes).c_str(), line[1] == 's');
    }
}

void CGameInfoFrame::setLinesVisible(bool visible) {
    for (int i = 0; i < m_lineCount; ++i)
        if (CCNode* n = getChildByTag(kFirstLineTag + i)) n->setVisible(visible);
    if (!m_hasTitle)
        for (int tag : {kTagTopRow, kTagMiddleRow, kTagBottomRow}) getChildByTag(tag)->setVisible(visible);
}

void CGameInfoFrame::toggle() {
    // The help tutorial's step ends with the first unfolding it asked for.
    if (!m_expanded) TutorialGate::stepFinished("kFTUE_HELP_INFO_2");
    m_expanded = !m_expanded;
    setPanelHeight(m_expanded ? m_contentHeight + 10 : m_size.height);
    setLinesVisible(m_expanded);
}

// A tap on the header toggles at once, on touch down. One on the unfolded panel is claimed without
// folding it, and as the delegate swallows touches it goes no further; anywhere else false leaves
// the touch to others.
bool CGameInfoFrame::ccTouchBegan(CCTouch* touch, CCEvent*) {
    CCPoint p = convertTouchToNodeSpace(touch);
    float fw = m_frameSize.width, fh = m_frameSize.height;
    float w = m_size.width, h = m_size.height;
    CCRect header = m_hasTitle ? CCRect(m_offset + fw / 2 - 1 - w - 10, fh / 2 - 1 - h - 10, w + 20, h + 20)
                               : CCRect(fw / 2 - 1 - fw - 10, fh / 2 - 1 - fh - 10, fw + 20, fh + 20);
    if (header.containsPoint(p)) {
        toggle();
        return true;
    }
    if (!m_expanded) return false;
    CCRect panel(m_offset + fw / 2 - 1 - w - 10, fh / 2 - 1 - 10 - (m_contentHeight - (fh / 2 - 1)), w + 20,
                 fh + m_contentHeight + 20);
    return panel.containsPoint(p);
}

void CGameInfoFrame::onExit() {
    CCNodeRGBA::onExit();
    if (m_registered) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    m_registered = false;
}
