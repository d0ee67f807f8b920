/*
 * Builds the commander choice screen and carries the player's pick to the start layer. The init
 * lays out pictures, the commander list, the name box and two buttons; the dice button fills the
 * box with a random name, and the confirm button checks the name and then calls the stored
 * callback. The callback's owner reads the head id and nickname back through the getters, so both
 * must be ready before it runs. The list and the edit box are required, since later methods use
 * them without a test; the artwork, labels and buttons may be absent.
 */
#include <algorithm>
#include <cstdlib>

#include "app/ChooseCommander.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameCommanderList.h"
#include "session/CGameSceneManager.h"
#include "social/CGameChatDataManager.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/SearchFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;

// The offer and where each 768-wide portrait's visible strip is centred.
const int ChooseCommander::kCommanderIds[kCommanderCount] = {63, 36, 44, 42, 54, 32, 59};
// Pairs with the ids above by index and is a fraction of the portrait's width: the fourth entry,
// id 42, has 0.57, and 0.57 * 768 puts its centre near pixel 438. Reordering one array means
// reordering the other.
const float ChooseCommander::kCropCentres[kCommanderCount] = {0.5f, 0.5f, 0.5f, 0.57f, 0.5f, 0.6f, 0.58f};

namespace {

// The layer claims every touch in front of the start screen; its controls sit just above it.
constexpr int kTouchPriority = -120;
// A lower number is asked first by the touch dispatcher, so the order is dice, edit box, confirm
// button, then the list and the layer. A control with a number above -120 would get no touches,
// because the layer swallows them first.
constexpr int kConfirmPriority = -121;
constexpr int kEditBoxPriority = -123;
constexpr int kDicePriority = -168;
constexpr float kIntroDelay = 0.2f;

// A plain function, because the nickname rule takes a function pointer and a member function would
// not fit.
bool chatAllows(const char* text) {
    return CGameChatDataManager::getInstance()->isTextAllowed(text);
}

}  // namespace

// A layer that fails to initialise is deleted directly, as it has not been given to the
// autorelease pool yet.
ChooseCommander* ChooseCommander::create(CCObject* target, SEL_CallFunc callback) {
    ChooseCommander* layer = new ChooseCommander();
    if (layer->initWithCallback(target, callback)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The name dictionary is the one object retained by hand; the list, edit box, title and confirm
// button are children and go with the node tree.
ChooseCommander::~ChooseCommander() {
    CC_SAFE_RELEASE(m_names);
}

bool ChooseCommander::initWithCallback(CCObject* target, SEL_CallFunc callback) {
    if (!CCLayer::init()) return false;
    // Touches one at a time at -120, every one claimed, so nothing behind the layer reacts.
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    m_target = target;
    m_callback = callback;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    const float w = size.width, h = size.height;

    if (CCSprite* background = CCSprite::create("LoginUI/l_commander_bg.jpg")) {
        background->setPosition(ccp(w / 2, h / 2));
        // A screen wider than the design shows more width: the picture of the design's size
        // grows to cover it, hiding the start screen beside it as it does on the design's screen.
        const CCSize art = background->getContentSize();
        // The test guards the divisions. The scale covers both directions and does not go below 1:
        // a 640 by 960 picture on a 720 by 960 screen gives max(1.125, 1) = 1.125.
        if (art.width > 0 && art.height > 0)
            background->setScale(std::max(1.0f, std::max(w / art.width, h / art.height)));
        addChild(background);
    }
    m_title = CGameStrokeLabel::create(TranslationDirector::getText("login.commander.select.title"),
                                       TranslationDirector::getText("title.font"), 40, 1, ccWHITE, ccBLACK);
    if (m_title) {
        m_title->setPosition(ccp(w / 2, h - 80));
        addChild(m_title);
    }
    if (CCSprite* band = CCSprite::create("LoginUI/l_line_black.png")) {
        band->setTextureRect(CCRect(0, 0, 420, band->getContentSize().height));
        band->setAnchorPoint(ccp(0.5f, 0));
        band->setPosition(ccp(w / 2, 210));
        addChild(band);
    }
    // The anchors keep both lines inside the strip from 210 to 630: the lower one grows up from
    // its bottom edge, the upper one hangs down from its top edge. The middle, (210 + 630) / 2 =
    // 420, is where the list is placed.
    const struct { float anchorY, y; } kLines[] = {{0, 210}, {1, 630}};
    for (const auto& line : kLines) {
        if (CCSprite* yellow = CCSprite::create("LoginUI/l_line_yellow.png")) {
            yellow->setAnchorPoint(ccp(0.5f, line.anchorY));
            yellow->setPosition(ccp(w / 2, line.y));
            addChild(yellow);
        }
    }

    m_list = CGameCommanderList::create(kCommanderCount, kCommanderIds, kCropCentres, kTouchPriority);
    if (!m_list) return false;
    m_list->setPosition(ccp(w / 2, 420));
    m_list->setScale(0.8f);
    // Order 10 draws the list over the band and lines, which were added at 0.
    addChild(m_list, 10, 0);

    const CCPoint boxCentre = ccp(w / 2, 160);
    if (CCScale9Sprite* frame = createSearchFrame(CCSize(460, 56), SearchFrameStretch::kCentreCross)) {
        frame->setPosition(boxCentre);
        addChild(frame);
    }
    // The visible frame is the separate sprite behind it; at 440 against 460 wide, the typing area
    // leaves 10 points free on either side.
    m_editBox = CCEditBox::create(CCSize(440, 50), CCScale9Sprite::create("PublicUI/blank.png"));
    if (!m_editBox) return false;
    m_editBox->setPosition(boxCentre);
    m_editBox->setTouchPriority(kEditBoxPriority);
    m_editBox->setPlaceHolder(TranslationDirector::getText("FTUE.name.box.holder"));
    m_editBox->setFontName(TranslationDirector::getText("text.font"));
    m_editBox->setDelegate(this);
    addChild(m_editBox);

    if (CCLabelTTF* caption = CCLabelTTF::create(TranslationDirector::getText("FTUE.name.1"),
                                                 TranslationDirector::getText("text.font"), 35,
                                                 CCSize(180, 0), kCCTextAlignmentRight)) {
        caption->setAnchorPoint(ccp(1, 0.5f));
        caption->setPosition(ccp(boxCentre.x - 200, boxCentre.y));
        addChild(caption);
    }
    CGameNormalButton* dice =
        CGameNormalButton::create("LoginUI/diceIcon.png", nullptr,
                                  menu_selector(ChooseCommander::onRandomName), this, kDicePriority, true);
    if (dice) {
        // 220 is half the edit box's width, so the dice's centre lies 70 points beyond its right
        // edge.
        dice->setPosition(ccp(boxCentre.x + 220 + 70, boxCentre.y));
        addChild(dice, 2);
    }
    m_confirm =
        CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", "PublicUI/BtnTopGreenSmall.png",
                                  menu_selector(ChooseCommander::onConfirm), this, kConfirmPriority, true);
    if (m_confirm) {
        if (CGameStrokeLabel* label = CGameStrokeLabel::create(TranslationDirector::getText("home.msg.ok"),
                                                               TranslationDirector::getText("title.font"), 40,
                                                               2, ccWHITE, ccBLACK)) {
            label->setPosition(CCPointZero);  // the button's centre
            m_confirm->addChild(label, 1);
        }
        m_confirm->setPosition(ccp(w / 2, 60));
        addChild(m_confirm);
    }
    return true;
}

void ChooseCommander::onEnter() {
    // The layer registers as it enters, before its children: the commander list, at the same
    // priority and registered after it, is asked first, and the layer claims what is left.
    CCLayer::onEnter();
    // The intro waits 0.2 seconds after entering. The list is sure to exist by then, as the init
    // fails without it.
    scheduleOnce(schedule_selector(ChooseCommander::playIntro), kIntroDelay);
}

void ChooseCommander::onExit() {
    CCLayer::onExit();
}

void ChooseCommander::playIntro(float) {
    m_list->playIntro();
}

int ChooseCommander::getSelectedHeadId() const {
    return m_list->getSelectedId();
}

void ChooseCommander::onRandomName(CCObject*) {
    // The retained dictionary serves later rolls without reading the file again. After a failed
    // load the pointer stays null and the next roll tries once more.
    if (!m_names) {
        m_names = CGameJsonHelper::loadDictionaryFile("Name.txt");
        CC_SAFE_RETAIN(m_names);
    }
    CCArray* family = m_names ? dynamic_cast<CCArray*>(m_names->objectForKey("xing")) : nullptr;
    CCArray* given = m_names ? dynamic_cast<CCArray*>(m_names->objectForKey("ming")) : nullptr;
    // A missing or empty list leaves the typed name alone and also keeps the remainders below from
    // dividing by zero.
    if (!family || !given || !family->count() || !given->count()) return;
    // The remainder keeps the index in range: a random 1000 with 300 entries gives index 100.
    const unsigned i = unsigned(std::rand()) % family->count();
    const unsigned j = unsigned(std::rand()) % given->count();
    CCString* first = dynamic_cast<CCString*>(family->objectAtIndex(i));
    CCString* second = dynamic_cast<CCString*>(given->objectAtIndex(j));
    CCString* name = CCString::createWithFormat("%s%s", first ? first->getCString() : "",
                                                second ? second->getCString() : "");
    // The rolled name is not checked here; it goes through the same rule as a typed one on
    // confirmation.
    m_editBox->setText(name->getCString());
}

void ChooseCommander::onConfirm(CCObject*) {
    // A negative id means nothing is selected, so the press is ignored without a message.
    if (getSelectedHeadId() < 0) return;
    // Stored before the callback so that its owner can read it. A refused name is stored too, and
    // the next confirmation overwrites it.
    m_nickname = m_editBox->getText();
    if (checkNickname() && m_target && m_callback) (m_target->*m_callback)();
}

bool ChooseCommander::checkNickname() {
    // The leading :: is needed: inside the class the bare name finds this method, which takes no
    // arguments, and hides the free function. The result is a text key, or null when the name
    // passes.
    const char* refusal = ::checkNickname(m_editBox->getText(), &chatAllows);
    if (!refusal) return true;
    // Without a scene manager the message is skipped, but the name is still refused.
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance())
        scenes->showMessageBoxTwoButtons(
            TranslationDirector::getText(refusal), TranslationDirector::getText("error.prompt.title"),
            TranslationDirector::getText("home.msg.ok"), nullptr, nullptr, nullptr, nullptr, nullptr, 45);
    return false;
}
