#include "social/SocialShellHooks.h"

SocialShellHooks& socialShellHooks() {
    static SocialShellHooks hooks;
    return hooks;
}

namespace social {
int hookValue(const std::function<int()>& hook) {
    return hook ? hook() : 0;
}
std::string hookText(const std::function<std::string()>& hook) {
    return hook ? hook() : std::string();
}
}  // namespace social
