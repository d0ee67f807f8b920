#pragma once
// The message box for a failed server reply: the code, its localised text and one OK button.
#include "ui/CGameDialogLayer.h"

class CGameErrDialogLayer : public CGameDialogLayer {
public:
    CREATE_FUNC(CGameErrDialogLayer);

    void showError(int code);
    void close() override;
    int getCode() const { return m_code; }

private:
    int m_code = 0;
};
