/*
 * Caps profession experience and measures progress between thresholds, querying the Profession
 * table on each call.
 */
#include "home/ProInfo.h"

#include "home/model/StaticRow.h"

void ProInfo::setExp(int exp) {
    StaticRow top("select exp from Profession order by exp desc limit 1", {});
    // With a top threshold of 300, 350 is stored as 299.
    m_exp = !top.empty() && exp >= top.intAt(0) ? top.intAt(0) - 1 : exp;
}

// With thresholds 100 and 300, 150 gives 50 of 200.
void ProInfo::getLevelProgress(int& gained, int& span) const {
    const int next = StaticRow("select exp from Profession where exp>?1 order by exp asc limit 1", m_exp).intAt(0);
    const int previous =
        StaticRow("select exp from Profession where exp<=?1 order by exp desc limit 1", m_exp).intAt(0);
    if (next != 0) {
        gained = m_exp - previous;
        span = next - previous;
    } else {
        gained = span = -previous;
    }
}
