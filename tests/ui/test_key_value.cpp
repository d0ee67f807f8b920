// The flat key-value codec: writing in dictionary order, reading one key, and the index that
// reads a text once and answers every lookup as the single reads do.
#include <gtest/gtest.h>

#include "cocos2d.h"
#include "ui/KeyValueString.h"

USING_NS_CC;

namespace {

class KeyValueTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(KeyValueTest, WritesEveryEntryWithItsCommaInDictionaryOrder) {
    CCDictionary* d = CCDictionary::create();
    EXPECT_EQ("", dictionaryToKeyValueString(d));
    EXPECT_EQ("", dictionaryToKeyValueString(nullptr));
    d->setObject(CCString::create("x"), "A");
    EXPECT_EQ("A:x,", dictionaryToKeyValueString(d));
    d->setObject(CCString::create("3"), "MT");
    d->setObject(CCString::create("17"), "key");
    d->setObject(CCString::create("y"), "A");  // set again: moves to the end
    EXPECT_EQ("MT:3,key:17,A:y,", dictionaryToKeyValueString(d));
}

TEST_F(KeyValueTest, ReadsOneKey) {
    struct {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"", "A", ""},
        {"A:x,", "A", "x"},
        {"MT:3,key:17,", "key", "17"},
        {"MT:3,key:17", "key", ""},     // last entry without its comma
        {"MT:3,key", "key", ""},        // no colon
        {"a:b:c,", "a", "b:c"},         // a value may hold a colon
        {"a:b,c,", "a", "b"},           // a comma ends the value
        {"userid:5,id:7,", "id", "7"},  // a key only starts the text or follows a comma
        {"lcn:4,cn:2,", "cn", "2"},
        {"lcn:4,", "cn", ""},
        {"a:id:9,", "id", ""},  // not inside a value either
        {"k:,", "k", ""},
        {"A:x,", "", ""},
        {"a:1,a:2,", "a", "1"},  // the first entry of a key wins
        {"a:1", "a", ""},
        {",,a:1,", "a", "1"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.value, valueFromKeyValueString(c.text, c.key)->getCString())
            << c.text << " / " << c.key;
        EXPECT_EQ(c.value, KeyValueIndex(c.text).value(c.key)) << c.text << " / " << c.key;
    }
    EXPECT_TRUE(KeyValueIndex("MT:3,key:17").has("key"));
    EXPECT_FALSE(KeyValueIndex("MT:3,key").has("key"));
    EXPECT_FALSE(KeyValueIndex("A:x,").has(""));
    EXPECT_EQ("", KeyValueIndex(nullptr).value("A"));
    EXPECT_STREQ("", valueFromKeyValueString(nullptr, "A")->getCString());
    EXPECT_STREQ("", valueFromKeyValueString("A:x,", nullptr)->getCString());
}

TEST_F(KeyValueTest, RoundTripAndNumbers) {
    CCDictionary* d = CCDictionary::create();
    d->setObject(CCString::create("12"), "lp");
    d->setObject(CCString::create("1_2_3_4_5"), "rci");
    d->setObject(CCString::create("0.500000"), "rh1i");
    std::string text = dictionaryToKeyValueString(d);
    EXPECT_EQ(12, valueFromKeyValueString(text.c_str(), "lp")->intValue());
    EXPECT_STREQ("1_2_3_4_5", valueFromKeyValueString(text.c_str(), "rci")->getCString());
    EXPECT_FLOAT_EQ(0.5f, valueFromKeyValueString(text.c_str(), "rh1i")->floatValue());
    EXPECT_EQ(0, valueFromKeyValueString(text.c_str(), "missing")->intValue());
}

// A count read from the text bounds a loop over the text's own entries: a few bytes never ask for
// more entries than they hold.
TEST_F(KeyValueTest, CountsAreBoundedByTheEntriesTheTextHolds) {
    struct {
        const char* text;
        int count;
    } cases[] = {
        {"boc:3,boc0:a,boc1:b,boc2:c,", 3},
        {"boc:999999999,", 1},
        {"boc:99999999999999999999,x:1,", 2},
        {"boc:-5,a:1,b:2,", 0},
        {"boc:abc,a:1,", 0},
        {"boc:2", 0},  // no entry without its comma
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.count, countFromKeyValueString(c.text, "boc")) << c.text;
        EXPECT_EQ(c.count, KeyValueIndex(c.text).count("boc")) << c.text;
    }
    EXPECT_EQ(0, countFromKeyValueString(nullptr, "boc"));
}

}  // namespace
