#pragma once
// A screen that fills a table view and listens to it: the data source and the delegate in one
// base, with nothing to do on a scroll, a zoom or a touched cell. A screen overrides what it
// acts on. Listed after the screen's layer, so that the layer stays the first base and the
// engine's selector calls, made through CCObject, reach the object unadjusted.
#include "cocos-ext.h"

class TableViewDelegateBase : public cocos2d::extension::CCTableViewDataSource,
                              public cocos2d::extension::CCTableViewDelegate {
public:
    void scrollViewDidScroll(cocos2d::extension::CCScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}
    void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) override {}
};
