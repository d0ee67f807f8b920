/*
 * Builds a tutorial step and its whole subtree by recursion from nested dictionaries. Each
 * parent's array owns its children, while a child points back without a reference, so the tree is
 * freed from the top down.
 */
#include "FTUEData.h"

#include "device/DeviceInfo.h"
#include "gamedata/ServerReply.h"

USING_NS_CC;

// The result is autoreleased, so the caller must retain it or put it in an array. Its child array
// stays null unless createFromDictionary fills it.
FTUEData* FTUEData::create(const char* ftueId) {
    FTUEData* d = new FTUEData();
    d->ftue_id = ftueId ? ftueId : "";
    d->autorelease();
    return d;
}

FTUEData::~FTUEData() {
    CC_SAFE_RELEASE(m_children);
}

FTUEData* FTUEData::createFromDictionary(CCDictionary* element, FTUEData* parent) {
    if (!element) return nullptr;
    FTUEData* d = create("");
    // A missing key reads as an empty string, because valueForKey returns an empty CCString for
    // it.
    auto text = [element](const char* key) { return std::string(element->valueForKey(key)->getCString()); };
    auto num = [element](const char* key) { return ServerReply::intOf(element, key); };
    auto real = [element](const char* key) { return ServerReply::floatOf(element, key); };
    d->m_parent = parent;
    d->type = text("type");
    d->tag = num("tag");
    d->ftue_id = text("ftue_id");
    d->resume = text("resume");
    d->level = num("level");
    d->ui_type = num("ui_type");
    d->speaker = num("speaker");
    d->pbox_y = real("pbox_y");
    d->p1 = ccp(real("p1_x"), real("p1_y"));
    d->p2 = ccp(real("p2_x"), real("p2_y"));
    d->a1 = ccp(real("a1_x"), real("a1_y"));
    d->a2 = ccp(real("a2_x"), real("a2_y"));
    d->rotate = real("rotate");
    d->parent_id = text("parent_id");
    d->local = num("local") == 1;
    d->relate_id = num("relate_id");
    d->filename = text("filename");
    // Points laid out for a 3:2 screen move with a narrower one; anchors stay.
    if (num("adaptation") != 0) {
        // The width scale applies to both axes of p1 and p2; pbox_y keeps its file value.
        float scale = getScreenWidthScale();
        d->p1 = ccp(d->p1.x * scale, d->p1.y * scale);
        d->p2 = ccp(d->p2.x * scale, d->p2.y * scale);
    }
    if (auto* go = dynamic_cast<CCString*>(element->objectForKey("goto"))) d->goto_id = go->getCString();
    // Made for leaves too, so callers may count the children of a loaded step without a null test.
    d->m_children = new CCArray();
    CCObject* obj = nullptr;
    CCArray* children = dynamic_cast<CCArray*>(element->objectForKey("children"));
    // The macro skips a null array, so a missing "children" gives a leaf; entries that are no
    // dictionary are left out.
    CCARRAY_FOREACH(children, obj) {
        if (FTUEData* child = createFromDictionary(dynamic_cast<CCDictionary*>(obj), d))
            d->m_children->addObject(child);
    }
    return d;
}
