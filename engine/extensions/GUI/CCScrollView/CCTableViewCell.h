#pragma once
#include "GUI/CCScrollView/CCSorting.h"

NS_CC_EXT_BEGIN

#define CC_INVALID_INDEX 0xffffffffu

// A row of a table view; the table numbers it with the data source's index it shows.
class CCTableViewCell : public CCNode, public CCSortableObject {
public:
    CCTableViewCell() = default;
    CREATE_FUNC(CCTableViewCell);
    bool init() override { return CCNode::init(); }

    unsigned int getIdx() { return m_uIdx; }
    void setIdx(unsigned int uIdx) { m_uIdx = uIdx; }
    // Forgets the index when the cell is recycled.
    void reset() { m_uIdx = CC_INVALID_INDEX; }

    void setObjectID(unsigned int uIdx) override { m_uIdx = uIdx; }
    unsigned int getObjectID() override { return m_uIdx; }

private:
    unsigned int m_uIdx = CC_INVALID_INDEX;
};

NS_CC_EXT_END
