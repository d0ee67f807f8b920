/*
 * Keeps one set of hooks, built on first use.
 */
#include "ui/UiShellHooks.h"

UiShellHooks& uiShellHooks() {
    static UiShellHooks hooks;
    return hooks;
}

bool uiTouchAllowed() {
    const auto& allowed = uiShellHooks().touchAllowed;
    return !allowed || allowed();
}
