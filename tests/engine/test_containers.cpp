#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "cocos2d.h"

USING_NS_CC;

namespace {

std::vector<std::string> keysOf(CCDictionary* d) {
    std::vector<std::string> out;
    CCDICT_FOREACH(d, el) out.push_back(el->getStrKey());
    return out;
}

class ContainersTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(ContainersTest, DictionaryKeepsInsertionOrderAndMovesResetKeysToTheEnd) {
    CCDictionary* d = CCDictionary::create();
    for (const char* k : {"optcode", "errcode", "data", "uid"}) d->setObject(CCString::create(k), k);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"optcode", "errcode", "data", "uid"}));

    d->setObject(CCString::create("again"), "errcode");
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"optcode", "data", "uid", "errcode"}));
    EXPECT_STREQ(d->valueForKey("errcode")->getCString(), "again");

    d->removeObjectForKey("data");
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"optcode", "uid", "errcode"}));
    CCArray* keys = d->allKeys();
    ASSERT_EQ(keys->count(), 3u);
    EXPECT_STREQ(static_cast<CCString*>(keys->objectAtIndex(2))->getCString(), "errcode");

    // Removing the current element while walking is allowed.
    CCDICT_FOREACH(d, el) d->removeObjectForElememt(el);
    EXPECT_EQ(d->count(), 0u);
}

TEST_F(ContainersTest, DictionaryValueForKeyAnswersEmptyTextForMissingOrNonText) {
    CCDictionary* d = CCDictionary::create();
    d->setObject(CCArray::create(), "list");
    EXPECT_STREQ(d->valueForKey("missing")->getCString(), "");
    EXPECT_STREQ(d->valueForKey("list")->getCString(), "");
    EXPECT_EQ(d->objectForKey("missing"), nullptr);
}

TEST_F(ContainersTest, DictionaryIntegerKeysAndDeepCopy) {
    CCDictionary* d = CCDictionary::create();
    d->setObject(CCString::create("a"), intptr_t(7));
    d->setObject(CCString::create("b"), intptr_t(-3));
    d->setObject(CCString::create("c"), "text");  // refused: keys are integers here
    EXPECT_EQ(d->count(), 2u);
    auto* copy = CCDictionary::createWithDictionary(d);
    EXPECT_STREQ(copy->valueForKey(intptr_t(-3))->getCString(), "b");
    EXPECT_NE(copy->objectForKey(intptr_t(7)), d->objectForKey(intptr_t(7)));
    EXPECT_EQ(d->elementForKey("7"), nullptr);  // no text keys
}

// A reader's keys, new to the dictionary: the reader's reference goes in (none added), the
// keys are found through the list and, past its size, the index; integer keys refuse them.
TEST_F(ContainersTest, DictionaryTakesNewKeysWithTheCallersReference) {
    auto* d = new CCDictionary();
    std::vector<CCString*> values;
    for (int i = 0; i < 20; ++i) {
        const std::string key = "k" + std::to_string(i);
        auto* v = new CCString(key);
        v->retain();  // the test's own, to watch the count
        d->setNewObject(v, key.data(), key.size());
        values.push_back(v);
    }
    ASSERT_EQ(d->count(), 20u);
    EXPECT_EQ(values[3]->retainCount(), 2u);
    EXPECT_EQ(keysOf(d).front(), "k0");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(d->objectForKey("k" + std::to_string(i)), values[i]) << i;
    d->setObject(CCString::create("again"), "k5");
    EXPECT_EQ(values[5]->retainCount(), 1u);
    EXPECT_EQ(d->count(), 20u);
    d->release();
    for (CCString* v : values) {
        EXPECT_EQ(v->retainCount(), 1u);
        v->release();
    }

    CCDictionary* byNumber = CCDictionary::create();
    byNumber->setObject(CCString::create("a"), intptr_t(1));
    auto* refused = new CCString("b");
    refused->retain();
    byNumber->setNewObject(refused, "b", 1);
    EXPECT_EQ(byNumber->count(), 1u);
    EXPECT_EQ(refused->retainCount(), 1u);  // the reference it was given, released
    refused->release();
}

// Small dictionaries are searched along their list and large ones through an index: the same
// answers on either side of the change, while keys are added, reset and removed across it.
TEST_F(ContainersTest, DictionaryFindsEveryKeyAsItGrowsAndShrinks) {
    CCDictionary* text = CCDictionary::create();
    CCDictionary* numbers = CCDictionary::create();
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        std::string key = "k" + std::to_string(i);
        text->setObject(CCString::create(key), key);
        numbers->setObject(CCInteger::create(i), intptr_t(i * 7));
        expected.push_back(key);
        for (int j = 0; j <= i; ++j) {
            std::string seen = "k" + std::to_string(j);
            ASSERT_STREQ(text->valueForKey(seen)->getCString(), seen.c_str()) << i;
            ASSERT_NE(numbers->objectForKey(intptr_t(j * 7)), nullptr) << i;
        }
        ASSERT_EQ(text->objectForKey("k" + std::to_string(i + 1)), nullptr);
        ASSERT_EQ(numbers->objectForKey(intptr_t(i * 7 + 1)), nullptr);
        ASSERT_EQ(text->count(), unsigned(i + 1));
    }
    text->setObject(CCString::create("again"), "k3");
    expected.erase(expected.begin() + 3);
    expected.push_back("k3");
    for (int i : {0, 10, 29}) {
        text->removeObjectForKey("k" + std::to_string(i));
        numbers->removeObjectForKey(intptr_t(i * 7));
        expected.erase(std::find(expected.begin(), expected.end(), "k" + std::to_string(i)));
    }
    EXPECT_EQ(keysOf(text), expected);
    EXPECT_STREQ(text->valueForKey("k3")->getCString(), "again");
    EXPECT_EQ(text->objectForKey("k10"), nullptr);
    // a key given as a part of a longer text, through the index
    const std::string_view within = "k12k3";
    ASSERT_NE(text->elementForKey(within.substr(0, 3)), nullptr);
    EXPECT_EQ(text->elementForKey(within.substr(0, 3))->getObject(), text->objectForKey("k12"));
    EXPECT_EQ(text->elementForKey(within.substr(0, 4)), nullptr);
    EXPECT_EQ(numbers->objectForKey(intptr_t(70)), nullptr);
    EXPECT_EQ(numbers->count(), 27u);
    text->removeAllObjects();
    EXPECT_EQ(text->count(), 0u);
    EXPECT_EQ(text->objectForKey("k3"), nullptr);
    text->setObject(CCString::create("back"), "k3");
    EXPECT_STREQ(text->valueForKey("k3")->getCString(), "back");
}

// Removals from a large dictionary in a scattered order: every key left is still found and none
// removed is, text and integer keys alike, through the index's runs of neighbouring slots.
TEST_F(ContainersTest, DictionaryIndexSurvivesScatteredRemovals) {
    CCDictionary* text = CCDictionary::create();
    CCDictionary* numbers = CCDictionary::create();
    const int n = 600;
    for (int i = 0; i < n; ++i) {
        text->setObject(CCInteger::create(i), "key" + std::to_string(i));
        numbers->setObject(CCInteger::create(i), intptr_t(i) * 64);
    }
    std::vector<bool> gone(n, false);
    unsigned seed = 12345;
    for (int round = 0; round < n * 2 / 3; ++round) {
        seed = seed * 1103515245u + 12345u;
        int i = int((seed >> 8) % unsigned(n));
        text->removeObjectForKey("key" + std::to_string(i));
        numbers->removeObjectForKey(intptr_t(i) * 64);
        gone[i] = true;
        if (round % 50) continue;
        for (int j = 0; j < n; ++j) {
            ASSERT_EQ(text->objectForKey("key" + std::to_string(j)) == nullptr, bool(gone[j])) << round << " " << j;
            ASSERT_EQ(numbers->objectForKey(intptr_t(j) * 64) == nullptr, bool(gone[j])) << round << " " << j;
        }
    }
    unsigned left = 0;
    for (int j = 0; j < n; ++j) {
        left += !gone[j];
        auto* v = dynamic_cast<CCInteger*>(text->objectForKey("key" + std::to_string(j)));
        ASSERT_EQ(v == nullptr, bool(gone[j])) << j;
        if (v) {
            EXPECT_EQ(v->getValue(), j);
        }
        ASSERT_EQ(numbers->objectForKey(intptr_t(j) * 64) == nullptr, bool(gone[j])) << j;
    }
    EXPECT_EQ(text->count(), left);
    EXPECT_EQ(numbers->count(), left);
}

// Reordering by key keeps every element and its lookups, in a dictionary of a few keys (sorted
// along its list) and in an indexed one of many; keys that begin others and bytes past ASCII
// take the order of bytes without sign. A dictionary of integer keys is left as it is.
TEST_F(ContainersTest, DictionarySortsItsElementsByKey) {
    for (int n : {2, 5, 33, 200}) {
        CCDictionary* d = CCDictionary::create();
        std::vector<std::string> keys;
        for (int i = 0; i < n; ++i) keys.push_back("k" + std::to_string((i * 37) % n));
        keys.push_back("k");
        keys.push_back("\xc3\xa9");
        keys.push_back("Z");
        for (const std::string& k : keys) d->setObject(CCString::create(k), k);
        d->sortByKey();
        std::vector<std::string> sorted = keys;
        std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                [](char x, char y) { return (unsigned char)x < (unsigned char)y; });
        });
        EXPECT_EQ(keysOf(d), sorted) << n;
        EXPECT_EQ(d->lastElement()->strKey(), sorted.back()) << n;
        for (const std::string& k : keys) ASSERT_STREQ(d->valueForKey(k)->getCString(), k.c_str()) << n;
        d->setObject(CCString::create("later"), "a");  // a key set after still goes last
        EXPECT_EQ(keysOf(d).back(), "a");
        d->removeObjectForKey("k");
        EXPECT_EQ(d->objectForKey("k"), nullptr);
        EXPECT_EQ(d->count(), unsigned(keys.size()));
    }
    CCDictionary* numbers = CCDictionary::create();
    for (intptr_t k : {3, 1, 2}) numbers->setObject(CCInteger::create(int(k)), k);
    numbers->sortByKey();
    std::vector<intptr_t> order;
    CCDICT_FOREACH(numbers, el) order.push_back(el->getIntKey());
    EXPECT_EQ(order, (std::vector<intptr_t>{3, 1, 2}));
}

#if !defined(CC_FREE_LIST_OFF)
// A thread keeps the blocks it frees for itself, and hands them over when it ends: a block of a
// size no other code takes, freed by a thread that then ends, is the next one taken here.
TEST_F(ContainersTest, FreeListBlocksOfAThreadThatEndsAreTakenByOthers) {
    using Blocks = CCFreeList<200>;
    void* freed = nullptr;
    std::thread([&freed] {
        freed = Blocks::take();
        Blocks::give(freed);
        EXPECT_EQ(Blocks::take(), freed);  // its own block, kept
        Blocks::give(freed);
    }).join();
    void* taken = Blocks::take();
    EXPECT_EQ(taken, freed);
    Blocks::give(taken);
}
#endif

// Objects made on one thread and released on another: their blocks change threads.
TEST_F(ContainersTest, ObjectsFreedOnAnotherThreadLeaveTheirBlocksUsable) {
    std::vector<CCObject*> made;
    for (int i = 0; i < 3000; ++i) {
        auto* d = new CCDictionary();
        d->setObject(CCString::create(std::to_string(i)), "v");
        made.push_back(d);
    }
    CCPoolManager::sharedPoolManager()->pop();
    std::thread([&made] {
        for (CCObject* o : made) o->release();
    }).join();
    for (int i = 0; i < 3000; ++i) {
        CCDictionary* d = CCDictionary::create();
        d->setObject(CCString::create("x"), "k" + std::to_string(i % 10));
        ASSERT_EQ(d->count(), 1u);
    }
}

// Short texts are copied through their small-string storage: strings and dictionary keys of
// every length around it (zero bytes among them) keep exactly their bytes, in a dictionary big
// enough to be indexed and in a small one.
TEST_F(ContainersTest, ShortAndLongTextsKeepTheirBytesAsStringsAndKeys) {
    CCDictionary* indexed = CCDictionary::create();
    for (size_t length = 0; length <= 40; ++length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += i % 7 == 3 ? '\0' : char('a' + (length + i) % 26);
        // a longer string first, so that the bytes past a short one's end are not zero
        CCString* longer = CCString::create(text + "tail-of-some-length");
        CCString* copy = CCString::create(text);
        ASSERT_EQ(copy->m_sString, text) << length;
        ASSERT_EQ(longer->m_sString, text + "tail-of-some-length") << length;
        indexed->setObject(copy, text);
        CCDictionary* small = CCDictionary::create();
        small->setObject(copy, text);
        ASSERT_EQ(small->firstElement()->strKey(), text) << length;
        ASSERT_EQ(small->objectForKey(text), copy) << length;
    }
    ASSERT_EQ(indexed->count(), 41u);
    CCDICT_FOREACH(indexed, e) {
        ASSERT_EQ(static_cast<CCString*>(e->getObject())->m_sString, e->strKey());
        ASSERT_EQ(indexed->objectForKey(e->strKey()), e->getObject());
    }
}

struct StringCase {
    const char* text;
    int i;
    float f;
    bool b;
};

TEST_F(ContainersTest, PropertyListStringWithANulByteEndsThere) {
    // A downloaded list may hold a NUL inside a string, in XML as in the binary form.
    const std::string xml = std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>") +
                            "<string>f2_b.png" + std::string(3, '\0') + "x</string><key>b</key><string>ok</string>" +
                            "</dict></plist>";
    CCDictionary* d = CCFileUtils::sharedFileUtils()->createCCDictionaryWithData(xml.data(), xml.size());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->valueForKey("a")->m_sString, "f2_b.png");
    EXPECT_EQ(d->valueForKey("b")->m_sString, "ok");
}

TEST_F(ContainersTest, StringConversionsFollowTheCLibrary) {
    const StringCase cases[] = {
        {"", 0, 0.f, false},       {"0", 0, 0.f, false},   {"false", 0, 0.f, false}, {"true", 0, 0.f, true},
        {"12abc", 12, 12.f, true}, {"-7", -7, -7.f, true}, {" 42", 42, 42.f, true},  {"3.75", 3, 3.75f, true},
        {"0.0", 0, 0.f, true},     {"abc", 0, 0.f, true},
    };
    for (const auto& c : cases) {
        CCString s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_FLOAT_EQ(s.floatValue(), c.f) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
    EXPECT_STREQ(CCString::createWithFormat("%d-%s", 5, "x")->getCString(), "5-x");
}

TEST_F(ContainersTest, ArrayInsertRemoveExchangeAndRetainCounts) {
    CCArray* a = CCArray::create();
    auto* x = CCString::create("x");
    auto* y = CCString::create("y");
    auto* z = CCString::create("z");
    a->addObject(x);
    a->addObject(z);
    a->insertObject(y, 1);
    EXPECT_EQ(a->indexOfObject(y), 1u);
    EXPECT_EQ(x->retainCount(), 2u);
    a->exchangeObjectAtIndex(0, 2);
    EXPECT_EQ(a->objectAtIndex(0), z);
    a->removeObjectAtIndex(0);
    EXPECT_FALSE(a->containsObject(z));
    EXPECT_EQ(a->objectAtIndex(5), nullptr);
    EXPECT_EQ(a->indexOfObject(z), UINT_MAX);
    int seen = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(a, o)++ seen;
    EXPECT_EQ(seen, 2);
}

TEST_F(ContainersTest, GeometryParsersAndRects) {
    EXPECT_TRUE(CCPointFromString("{12,-4.5}").equals(ccp(12, -4.5)));
    EXPECT_TRUE(CCSizeFromString("{ 30, 40 }").equals(CCSizeMake(30, 40)));
    CCRect r = CCRectFromString("{{1,2},{3,4}}");
    EXPECT_TRUE(r.equals(CCRectMake(1, 2, 3, 4)));
    EXPECT_TRUE(CCPointFromString("{1,2").equals(CCPointZero));
    EXPECT_TRUE(CCPointFromString("garbage").equals(CCPointZero));
    EXPECT_TRUE(r.containsPoint(ccp(4, 6)));
    EXPECT_FALSE(r.containsPoint(ccp(4.1f, 6)));
}

// Observers that remove themselves, others, or purge the centre while a post is running.
class Observer : public CCObject {
public:
    std::vector<std::string>* log;
    std::string name;
    Observer* victim = nullptr;
    bool purge = false;
    void onMsg(CCObject*) {
        log->push_back(name);
        if (victim) CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(victim);
        if (purge) CCNotificationCenter::purgeNotificationCenter();
    }
};

TEST_F(ContainersTest, NotificationsSurviveRemovalAndPurgeDuringAPost) {
    std::vector<std::string> log;
    Observer a, b, c;
    a.log = b.log = c.log = &log;
    a.name = "a", b.name = "b", c.name = "c";
    a.victim = &a;  // removes itself
    auto* nc = CCNotificationCenter::sharedNotificationCenter();
    for (Observer* o : {&a, &b, &c})
        nc->addObserver(o, callfuncO_selector(Observer::onMsg), "MSG_X", nullptr);
    nc->addObserver(&b, callfuncO_selector(Observer::onMsg), "MSG_X", nullptr);  // duplicate ignored
    nc->postNotification("MSG_X");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

    log.clear();
    b.victim = &c;  // b removes c before c's turn: c is not called
    nc->postNotification("MSG_X");
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));

    log.clear();
    b.victim = nullptr;
    b.purge = true;
    nc->postNotification("MSG_X");
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    // A new centre is made on next use and starts empty.
    EXPECT_EQ(CCNotificationCenter::sharedNotificationCenter()->observerCount(), 0u);
    CCNotificationCenter::purgeNotificationCenter();
}

}  // namespace
