#pragma once
#include "cocos2d.h"

NS_CC_EXT_BEGIN

// A colour that a dictionary can hold.
class CCColor3bObject : public CCObject {
public:
    explicit CCColor3bObject(ccColor3B s_value) : value(s_value) {}
    ccColor3B value;
};

class CCControlUtils {
public:
    // The smallest rectangle holding both.
    static CCRect CCRectUnion(const CCRect& src1, const CCRect& src2);
};

NS_CC_EXT_END
