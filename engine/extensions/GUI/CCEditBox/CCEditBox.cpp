/*
 * Implements a text field as a button with two labels, one for the text and one for the
 * placeholder. A tap reaches openKeyboard, which records the box in s_pFocused, the one pointer
 * all boxes share; typeText works only while the box is recorded there, and closeKeyboard clears
 * it and reports the end. Text, flag and size changes end in refreshLabels, which rebuilds what is
 * shown from the stored fields. The labels exist only after initWithSizeAndBackgroundSprite, so
 * methods that touch them first test for null.
 */
#include "GUI/CCEditBox/CCEditBox.h"
#include "support/ccCreate.h"

NS_CC_EXT_BEGIN

CCEditBox* CCEditBox::s_pFocused = nullptr;

namespace {
// The labels sit this far in from the box's left edge.
constexpr float kLabelPadding = 5.0f;
const char* kDefaultFont = "Helvetica";
constexpr int kDefaultFontSize = 20;

// The first maxLength characters of a UTF-8 text (all of it when there is no limit).
std::string cutToCharacters(const std::string& text, int maxLength) {
    if (maxLength <= 0) return text;
    size_t bytes = 0;
    for (int chars = 0; bytes < text.size(); ++chars) {
        // Reached only if text is left over after the limit. For "aéb" and a limit of 2, bytes is
        // 3 here (one for a, two for é), so the result is "aé" and no character is split.
        if (chars == maxLength) return text.substr(0, bytes);
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return text;
}

// Counts the bytes that start a character: UTF-8 continuation bytes have 10 as their top two bits
// and are skipped.
size_t countCharacters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

CCEditBox::CCEditBox()
    : m_pDelegate(nullptr),
      m_pLabel(nullptr),
      m_pLabelPlaceHolder(nullptr),
      m_eEditBoxInputMode(kEditBoxInputModeSingleLine),
      m_eEditBoxInputFlag(kEditBoxInputFlagInitialCapsAllCharacters),
      m_eKeyboardReturnType(kKeyboardReturnTypeDefault),
      m_colText(ccWHITE),
      m_colPlaceHolder(ccGRAY),
      m_nMaxLength(0) {}

CCEditBox::~CCEditBox() {
    // s_pFocused does not own the box, so it must not outlive it; openKeyboard on another box
    // would call through it.
    loseFocus();
}

CCEditBox* CCEditBox::create(const CCSize& size, CCScale9Sprite* pNormal9SpriteBg,
                             CCScale9Sprite* pPressed9SpriteBg, CCScale9Sprite* pDisabled9SpriteBg) {
    CCEditBox* box = new CCEditBox();
    if (!ccAutoreleased(box, box->initWithSizeAndBackgroundSprite(size, pNormal9SpriteBg))) return nullptr;
    if (pPressed9SpriteBg) box->setBackgroundSpriteForState(pPressed9SpriteBg, CCControlStateHighlighted);
    if (pDisabled9SpriteBg) box->setBackgroundSpriteForState(pDisabled9SpriteBg, CCControlStateDisabled);
    return box;
}

bool CCEditBox::initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* pNormal9SpriteBg) {
    if (!CCControlButton::initWithBackgroundSprite(pNormal9SpriteBg)) return false;
    m_tEditSize = size;
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    setPosition(ccp(0, 0));

    m_pLabel = CCLabelTTF::create("", kDefaultFont, kDefaultFontSize);
    m_pLabelPlaceHolder = CCLabelTTF::create("", kDefaultFont, kDefaultFontSize);
    for (CCLabelTTF* label : {m_pLabel, m_pLabelPlaceHolder}) {
        // Anchoring at the middle of the left edge lets refreshLabels place the start of the text
        // and centre it vertically with one point.
        label->setAnchorPoint(ccp(0, 0.5f));
        addChild(label, 2);
    }
    m_pLabel->setColor(m_colText);
    m_pLabelPlaceHolder->setColor(m_colPlaceHolder);
    addTargetWithActionForControlEvents(this, cccontrol_selector(CCEditBox::touchDownAction),
                                        CCControlEventTouchUpInside);
    refreshLabels();
    return true;
}

void CCEditBox::refreshLabels() {
    if (!m_pLabel) return;
    // One star per character, not per byte: "né" is three bytes and shows two stars. m_strText
    // itself stays unmasked.
    std::string shown = m_eEditBoxInputFlag == kEditBoxInputFlagPassword
                            ? std::string(countCharacters(m_strText), '*')
                            : m_strText;
    m_pLabel->setString(shown.c_str());
    m_pLabelPlaceHolder->setString(m_strPlaceHolder.c_str());
    m_pLabel->setVisible(!m_strText.empty());
    m_pLabelPlaceHolder->setVisible(m_strText.empty());
    CCPoint position = ccp(kLabelPadding, m_tEditSize.height / 2);
    m_pLabel->setPosition(position);
    m_pLabelPlaceHolder->setPosition(position);
}

void CCEditBox::setText(const char* pText) {
    // The cut text is a new string made before the assignment, so setMaxLength can pass in
    // m_strText's own buffer. Null counts as empty text.
    m_strText = cutToCharacters(pText ? pText : "", m_nMaxLength);
    refreshLabels();
}

void CCEditBox::setFont(const char* pFontName, int fontSize) {
    setFontName(pFontName);
    setFontSize(fontSize);
}

void CCEditBox::setFontName(const char* pFontName) {
    if (m_pLabel && pFontName) m_pLabel->setFontName(pFontName);
}

void CCEditBox::setFontSize(int fontSize) {
    if (m_pLabel) m_pLabel->setFontSize(float(fontSize));
}

void CCEditBox::setFontColor(const ccColor3B& color) {
    // Stored even when there is no label yet; the init method applies it later.
    m_colText = color;
    if (m_pLabel) m_pLabel->setColor(color);
}

void CCEditBox::setPlaceholderFont(const char* pFontName, int fontSize) {
    setPlaceholderFontName(pFontName);
    setPlaceholderFontSize(fontSize);
}

void CCEditBox::setPlaceholderFontName(const char* pFontName) {
    if (m_pLabelPlaceHolder && pFontName) m_pLabelPlaceHolder->setFontName(pFontName);
}

void CCEditBox::setPlaceholderFontSize(int fontSize) {
    if (m_pLabelPlaceHolder) m_pLabelPlaceHolder->setFontSize(float(fontSize));
}

void CCEditBox::setPlaceholderFontColor(const ccColor3B& color) {
    m_colPlaceHolder = color;
    if (m_pLabelPlaceHolder) m_pLabelPlaceHolder->setColor(color);
}

void CCEditBox::setPlaceHolder(const char* pText) {
    m_strPlaceHolder = pText ? pText : "";
    refreshLabels();
}

void CCEditBox::setMaxLength(int maxLength) {
    m_nMaxLength = maxLength;
    // Sends the current text through the cut again, so a lower limit takes effect at once. Raising
    // the limit does not bring cut characters back.
    setText(m_strText.c_str());
}

void CCEditBox::setInputFlag(EditBoxInputFlag inputFlag) {
    m_eEditBoxInputFlag = inputFlag;
    refreshLabels();
}

void CCEditBox::setContentSize(const CCSize& size) {
    CCControlButton::setContentSize(size);
    m_tEditSize = size;
    refreshLabels();
}

void CCEditBox::onExit() {
    loseFocus();
    CCControlButton::onExit();
}

void CCEditBox::loseFocus() {
    if (s_pFocused == this) s_pFocused = nullptr;
}

void CCEditBox::touchDownAction(CCObject*, CCControlEvent) {
    openKeyboard();
}

void CCEditBox::openKeyboard() {
    if (s_pFocused == this) return;
    // One field edits at a time: the one that had the keyboard ends first.
    if (s_pFocused) s_pFocused->closeKeyboard();
    // Set before the delegate is called, so isEditing() is already true inside the callback.
    s_pFocused = this;
    if (m_pDelegate) m_pDelegate->editBoxEditingDidBegin(this);
}

void CCEditBox::closeKeyboard() {
    if (s_pFocused != this) return;
    // Cleared before the callbacks, so a delegate that calls closeKeyboard again returns at the
    // check above and hears nothing twice.
    s_pFocused = nullptr;
    // The delegate may remove the box: keep it alive through both calls.
    retain();
    if (m_pDelegate) m_pDelegate->editBoxEditingDidEnd(this);
    // The delegate is tested again because the first callback may have unset it.
    if (m_pDelegate) m_pDelegate->editBoxReturn(this);
    release();
}

void CCEditBox::typeText(const std::string& text) {
    if (s_pFocused != this) return;
    setText(text.c_str());
    // Reports the stored text after the cut, not the raw input: with a limit of 3, typing "abcd"
    // reports "abc".
    if (m_pDelegate) m_pDelegate->editBoxTextChanged(this, m_strText);
}

NS_CC_EXT_END
