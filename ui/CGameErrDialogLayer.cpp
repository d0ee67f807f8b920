/*
 * Fills the inherited box from an error code and stores no owner callback, so OK only closes it.
 * The release still passes through onOk and runButton, which reach the close override here and
 * post ErrorDialogClosed in place of the base class's event.
 */
#include "ui/CGameErrDialogLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "services/ReportedFacts.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

void CGameErrDialogLayer::showError(int code) {
    clearButtons();
    m_code = code;
    m_open = true;
    m_textOnly = false;
    const char* font = TranslationDirector::getText("text.font");
    // Code 12 looks up the text "error.12".
    std::string key = "error." + std::to_string(code);
    m_text = TranslationDirector::getText(key.c_str());
    m_title = TranslationDirector::getText("error.title");
    CCNode* box = buildBox(400);
    float bh = box->getContentSize().height;

    CCLabelTTF* codeLabel = CCLabelTTF::create(("#CODE " + std::to_string(code)).c_str(), font, 16);
    codeLabel->setOpacity(100);
    // The code line sits 420 below the top edge: at y -170 in a box 500 high.
    codeLabel->setPosition(ccp(0, bh / 2 - 420));
    codeLabel->setVisible(false);
    box->addChild(codeLabel, 10, kTagCode);

    CCLabelTTF* message = CCLabelTTF::create(m_text.c_str(), font, 45);
    message->setVisible(false);
    box->addChild(message, 10, kTagMessage);
    addTitle(box, m_title.c_str());

    // Only the text is set; clearButtons above has already emptied the callback.
    m_buttons[0].text = TranslationDirector::getText("error.ok");
    if (CGameNormalButton* ok = addButton(box, true, m_buttons[0].text.c_str(), 25,
                                          menu_selector(CGameErrDialogLayer::onOk), kTagOk))
        ok->setPosition(ccp(0, -bh / 2 + 20));
    m_tapArea = m_secondArea = m_thirdArea = CCRectZero;
    setTouchEnabled(true);
}

void CGameErrDialogLayer::close() {
    ErrorDialogClosed::post();
    removeBox();
}
