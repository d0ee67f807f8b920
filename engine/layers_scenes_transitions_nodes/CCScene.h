#pragma once
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

// The root of what the director shows: as large as the window, anchored in its centre.
class CCScene : public CCNode {
public:
    CCScene();
    ~CCScene() override = default;
    bool init() override;
    static CCScene* create();
};

NS_CC_END
