#include "social/CGameCorpsInforLayer.h"

#include "social/SocialWidgets.h"

void CGameCorpsInforLayer::setPageShown(bool shown) {
    social::setPageShown(this, shown);
}
