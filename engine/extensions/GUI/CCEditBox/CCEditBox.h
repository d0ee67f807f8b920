#pragma once
#include <string>

#include "GUI/CCControlExtension/CCControlButton.h"

NS_CC_EXT_BEGIN

enum KeyboardReturnType {
    kKeyboardReturnTypeDefault = 0,
    kKeyboardReturnTypeDone,
    kKeyboardReturnTypeSend,
    kKeyboardReturnTypeSearch,
    kKeyboardReturnTypeGo
};

enum EditBoxInputMode {
    kEditBoxInputModeAny = 0,
    kEditBoxInputModeEmailAddr,
    kEditBoxInputModeNumeric,
    kEditBoxInputModePhoneNumber,
    kEditBoxInputModeUrl,
    kEditBoxInputModeDecimal,
    kEditBoxInputModeSingleLine
};

enum EditBoxInputFlag {
    kEditBoxInputFlagPassword = 0,
    kEditBoxInputFlagSensitive,
    kEditBoxInputFlagInitialCapsWord,
    kEditBoxInputFlagInitialCapsSentence,
    kEditBoxInputFlagInitialCapsAllCharacters
};

class CCEditBox;

class CCEditBoxDelegate {
public:
    virtual ~CCEditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(CCEditBox* editBox) { CC_UNUSED_PARAM(editBox); }
    virtual void editBoxEditingDidEnd(CCEditBox* editBox) { CC_UNUSED_PARAM(editBox); }
    virtual void editBoxTextChanged(CCEditBox* editBox, const std::string& text) {
        CC_UNUSED_PARAM(editBox);
        CC_UNUSED_PARAM(text);
    }
    virtual void editBoxReturn(CCEditBox* editBox) = 0;
};

// A one-line text field. There is no platform keyboard here: a tap opens editing and makes this
// the focused box, and the text comes from typeText() (tests, or the headless runner's script
// through getFocusedEditBox()); ending the edit reports the end and the return, as the platform does.
class CCEditBox : public CCControlButton {
public:
    CCEditBox();
    ~CCEditBox() override;

    static CCEditBox* create(const CCSize& size, CCScale9Sprite* pNormal9SpriteBg,
                             CCScale9Sprite* pPressed9SpriteBg = nullptr,
                             CCScale9Sprite* pDisabled9SpriteBg = nullptr);
    bool initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* pNormal9SpriteBg);

    void setDelegate(CCEditBoxDelegate* pDelegate) { m_pDelegate = pDelegate; }
    CCEditBoxDelegate* getDelegate() { return m_pDelegate; }

    // Sets the text without telling the delegate (cut to the maximum length).
    void setText(const char* pText);
    const char* getText() { return m_strText.c_str(); }
    void setFont(const char* pFontName, int fontSize);
    void setFontName(const char* pFontName);
    void setFontSize(int fontSize);
    void setFontColor(const ccColor3B& color);
    void setPlaceholderFont(const char* pFontName, int fontSize);
    void setPlaceholderFontName(const char* pFontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const ccColor3B& color);
    void setPlaceHolder(const char* pText);
    const char* getPlaceHolder() { return m_strPlaceHolder.c_str(); }
    void setInputMode(EditBoxInputMode inputMode) { m_eEditBoxInputMode = inputMode; }
    EditBoxInputMode getInputMode() const { return m_eEditBoxInputMode; }
    // Characters (not bytes); 0 or less means no limit.
    void setMaxLength(int maxLength);
    int getMaxLength() { return m_nMaxLength; }
    void setInputFlag(EditBoxInputFlag inputFlag);
    EditBoxInputFlag getInputFlag() const { return m_eEditBoxInputFlag; }
    void setReturnType(KeyboardReturnType returnType) { m_eKeyboardReturnType = returnType; }
    KeyboardReturnType getReturnType() const { return m_eKeyboardReturnType; }

    void setContentSize(const CCSize& size) override;
    void onExit() override;

    // Editing: opened by a tap (touch up inside), by the runner, or by a test.
    void openKeyboard();
    // Ends editing: the delegate hears the end, then the return.
    void closeKeyboard();
    bool isEditing() const { return s_pFocused == this; }
    // Typed text replaces the box's text while editing; the delegate hears the change.
    void typeText(const std::string& text);
    static CCEditBox* getFocusedEditBox() { return s_pFocused; }

    // What the box shows: the text (masked for passwords) or, when empty, the placeholder.
    CCLabelTTF* getLabel() const { return m_pLabel; }
    CCLabelTTF* getPlaceholderLabel() const { return m_pLabelPlaceHolder; }

    void touchDownAction(CCObject* sender, CCControlEvent controlEvent);

private:
    void refreshLabels();
    // Drops focus without telling the delegate (the box is leaving the screen).
    void loseFocus();

    static CCEditBox* s_pFocused;

    CCEditBoxDelegate* m_pDelegate;
    CCLabelTTF* m_pLabel;
    CCLabelTTF* m_pLabelPlaceHolder;
    EditBoxInputMode m_eEditBoxInputMode;
    EditBoxInputFlag m_eEditBoxInputFlag;
    KeyboardReturnType m_eKeyboardReturnType;
    std::string m_strText;
    std::string m_strPlaceHolder;
    ccColor3B m_colText;
    ccColor3B m_colPlaceHolder;
    int m_nMaxLength;
    CCSize m_tEditSize;
};

NS_CC_EXT_END
