/*
 * Stands in for the overlay service in tests: nothing is drawn, and a call is passed to note()
 * under its method name, often with an argument turned into text. Enums and numbers are written as
 * decimal numbers.
 */
#pragma once
// The overlays recorded: boxes, errors, notices, tips, the loading overlay, the touch block.
#include <string>

#include "services/OverlayService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Overlays : public OverlayService, public Recorder {
public:
    using Recorder::Recorder;
    // The last message box shown.
    const MessageBox& lastBox() const { return m_box; }

    void showLoading() override { note("showLoading"); }
    void hideLoading() override { note("hideLoading"); }
    void blockTouches() override { note("blockTouches"); }
    void unblockTouches() override { note("unblockTouches"); }
    void showMessageBox(const MessageBox& box) override {
        // The whole box is kept because the log entry carries just its text.
        m_box = box;
        note("showMessageBox", box.text);
    }
    void showErrorCode(int errcode) override { note("showErrorCode", std::to_string(errcode)); }
    void showTextMessage(const char* text) override { note("showTextMessage", text); }
    void showFloatNotice(const char* text, FloatNotice) override { note("showFloatNotice", text); }
    void showReloadGameBox() override { note("showReloadGameBox"); }
    void showLevelUp(int first, int last) override {
        // Both ends go into one entry, so levels 3 to 5 are noted as "3-5".
        note("showLevelUp", std::to_string(first) + "-" + std::to_string(last));
    }
    void showVipTip(VipTip tip, int) override { note("showVipTip", std::to_string(int(tip))); }

private:
    MessageBox m_box;
};

}  // namespace recording
