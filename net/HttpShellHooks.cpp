/*
 * Keeps one set of hooks, built empty on first use.
 */
#include "net/HttpShellHooks.h"

HttpShellHooks& httpShellHooks() {
    static HttpShellHooks hooks;
    return hooks;
}
