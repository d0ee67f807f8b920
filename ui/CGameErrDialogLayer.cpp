#include "ui/CGameErrDialogLayer.h"

#include "app/CGameSceneManager.h"

USING_NS_CC;

void CGameErrDialogLayer::showError(int code) {
    clearButtons();
    m_code = code;
    m_open = true;
    m_textOnly = false;
    m_text = CCString::createWithFormat("error.%d", code)->getCString();
    m_title = "error.title";
    m_buttons[0].text = "error.ok";
}

void CGameErrDialogLayer::close() {
    CGameSceneManager::getInstance()->resetErrorDialogFlag();
    removeBox();
}
