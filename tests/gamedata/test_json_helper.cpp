// JSON text to engine containers, and the table of static constants.
#include "support/StaticDataFixture.h"

#include <json/json.h>

#include <climits>
#include <memory>

#include "gamedata/StaticConstants.h"

USING_NS_CC;

namespace {

// A canonical text of a converted tree: {k:v,...} in dictionary order, [..], strings quoted.
std::string describe(CCObject* obj) {
    if (!obj) return "null";
    if (auto* s = dynamic_cast<CCString*>(obj)) return "\"" + s->m_sString + "\"";
    std::string out;
    if (auto* a = dynamic_cast<CCArray*>(obj)) {
        out = "[";
        for (unsigned i = 0; i < a->count(); ++i) out += (i ? "," : "") + describe(a->objectAtIndex(i));
        return out + "]";
    }
    if (auto* d = dynamic_cast<CCDictionary*>(obj)) {
        out = "{";
        bool first = true;
        CCDICT_FOREACH(d, e) {
            out += (first ? "" : ",") + std::string(e->getStrKey()) + ":" + describe(e->getObject());
            first = false;
        }
        return out + "}";
    }
    return "?";
}

struct JsonCase {
    const char* text;
    const char* asDictionary;
    const char* asArray;
};

const JsonCase kCases[] = {
    {R"({"a":7})", R"({a:"7"})", "[]"},
    {R"({"a":7.5})", R"({a:"7.500000"})", "[]"},
    {R"({"t":true,"f":false})", R"({f:"false",t:"true"})", "[]"},
    {R"({"n":null,"x":1})", R"({x:"1"})", "[]"},
    {R"([1,null,2,3])", "{}", R"(["1","2","3"])"},
    {R"({"u":3000000000,"m":-2147483648,"M":2147483647})",
     R"({M:"2147483647",m:"-2147483648",u:"3000000000"})", "[]"},
    {R"({"big":5000000000})", R"({big:"5000000000.000000"})", "[]"},
    {R"({"e":1e3,"neg":-0.25})", R"({e:"1000.000000",neg:"-0.250000"})", "[]"},
    {R"({"":"empty name"})", R"({:"empty name"})", "[]"},
    {R"({"d":{"a":[1,{"b":"x"},[]],"o":{}}})", R"({d:{a:["1",{b:"x"},[]],o:{}}})", "[]"},
    {R"({"s":"q\"uo\u00e9te"})", "{s:\"q\"uo\xc3\xa9te\"}", "[]"},
    {"// a comment\n{\"a\" : /* inner */ 1}", R"({a:"1"})", "[]"},
    {R"("just text")", "{}", "[]"},
    {"42", "{}", "[]"},
    {"null", "null", "[]"},
    {"garbage", "null", "[]"},
    {"   ", "null", "[]"},
    // Broken off after a value began: the part the reader had built.
    {R"({"a":1,"b":)", R"({a:"1"})", "[]"},
    {R"([1,2,)", "{}", R"(["1","2"])"},
    {R"({"a":{"b":[1,2)", R"({a:{b:["1","2"]}})", "[]"},
};

TEST(JsonHelper, ConversionTable) {
    for (const JsonCase& c : kCases) {
        EXPECT_EQ(c.asDictionary, describe(CGameJsonHelper::parseDictionary(c.text))) << c.text;
        EXPECT_EQ(c.asArray, describe(CGameJsonHelper::parseArray(c.text))) << c.text;
    }
    EXPECT_EQ(nullptr, CGameJsonHelper::parseDictionary(""));
    EXPECT_EQ(nullptr, CGameJsonHelper::parseArray(""));
    CCPoolManager::sharedPoolManager()->pop();
}

// The containers of the general reader's tree (jsoncpp, comments allowed, as the game reads).
std::string throughTree(const std::string& text, bool asArray) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    if (asArray) {
        CCArray* a = CCArray::create();
        CGameJsonHelper::convertJsonValue(root, a, nullptr);
        return describe(a);
    }
    if (root.isNull()) return "null";
    CCDictionary* d = CCDictionary::create();
    CGameJsonHelper::convertJsonValue(root, nullptr, d);
    return describe(d);
}

// Plain texts are read without the tree, and odd ones (reals, \u, comments, trailing commas,
// leading zeros, breaks) go to the tree part way through: both give what the tree gives.
TEST(JsonHelper, TextsReadWithoutTheTreeGiveTheTreesContainers) {
    const char* texts[] = {
        R"({"ts":1766300000,"text":"hi","name":"Aria","uid":10023,"channel":2})",
        R"({"b":1,"a":2,"b":3})",
        R"({"a":1,"a":null,"b":null,"b":2,"n":null})",
        R"({"Z":1,"a":2,"_":3,"":4,"ab":5,"a\"":6,"aa":7})",
        "{\"\xc3\xa9\":1,\"z\":2,\"~\":3,\"\xc3\x80\":4}",  // names past ASCII sort after it
        R"({"e":"a\n\"b\/c\\d\t\b\f\r"})",
        "{ \"a\" :\t[ 1 , -2 ,\r\n\"x\" ] , \"o\" : { } , \"l\" : [ ] }\n",
        R"({"a":-2147483649,"b":4294967295,"c":4294967296,"d":-2147483648,"e":999999999999999999})",
        R"({"a":1234567890123456789,"b":-0,"c":0,"d":007})",
        // digits counted a word at a time: about eight of them, and a number close to the end
        R"({"a":1234567,"b":12345678,"c":123456789,"d":-1234567,"e":-12345678,"f":99999999})",
        R"({"a":1,"b":22,"c":333,"d":-4444,"e":1e5,"f":12.5,"g":7E+1,"h":-,"i":-x})",
        "[1234567]", "[12345678]", "[-123456789]", "[0]", "[9,-9]", "5", "12345678",
        "{\"a\":12\xff\xfe\"b\":1}",
        R"({"a":[1,{"b":[2,3]},null],"b":1.5,"c":{"d":1}})",
        // in order, then a name out of order: a repeated name, a null taking a value out, a
        // name that the one before begins, nested objects of either kind, escaped names
        R"({"a":1,"b":2,"c":3,"a":4})",
        R"({"a":1,"c":null,"b":2})",
        R"({"b":1,"c":2,"a":null,"b":null,"d":3})",
        R"({"a":1,"ab":2,"a":null})",
        R"({"ab":1,"a":2,"abc":3,"b":4})",
        R"({"frame":1,"side":0,"slot":3,"kind":0,"path":[{"x":120,"y":-45},{"y":1,"x":2}],"seq":77})",
        R"({"z":{"y":1,"x":2},"a":[{"b":1,"a":{"d":null,"c":2}}],"m":{}})",
        R"({"k
1":1,"k
0":2,"k	":3,"k
1":4,"k":5})",
        R"({"a"":1,"a\":2,"a":3})",
        R"({"a":1,"b":{"c":1,"c":2},"b":3})",
        R"({"b":{"x":1},"a":1,"b":null})",
        R"({"a":{"b":"x"},"c":"\u00e9"})",
        R"({"a":[1,2,],"b":3})",
        R"({"a":1,} )",
        R"({"a":1} trailing)",
        R"({"a":1 /* note */})",
        R"([{"x":1,"y":-2},{"y":3,"x":4},true,false,null,"s"])",
        R"({"a":"tab	inside"})",
        R"({"a":tru})",
        R"({"a":[{"b":{"c":[1,2)",
        R"([[1,2],[3,[4,[]]],{"l":[5,6]},7])", R"([[1,2],[3,[4]],5,x])",
        "\"top\"",
        "-7",
        // names of one or two bytes, read a word at a time: odd bytes in them, a space before
        // the colon, near the text's end or breaking off there
        "{\"\x01\":1}", "{\"a\x1f\":1}", R"({"\\":1,"\"":2,"a\\":3})", "{\"\xff\":1,\"\x7f~\":2}",
        R"({"a" :1,"bc"	:2,"d":3})", R"({"a":1})", R"({"ab":1})", R"({"a":{"b":1}})", R"({"ab")", R"({"a":)",
        R"({"a""b":1})", R"({""":1})", R"({"\":1,"a":2})", R"({"a\":1,"b":2})",
    };
    for (const char* t : texts) {
        EXPECT_EQ(throughTree(t, false), describe(CGameJsonHelper::parseDictionary(t))) << t;
        EXPECT_EQ(throughTree(t, true), describe(CGameJsonHelper::parseArray(t))) << t;
    }
    // Nesting the direct way does not take, and a member list longer than the sort in place.
    std::string deep = std::string(70, '[') + "1" + std::string(70, ']');
    EXPECT_EQ(throughTree(deep, true), describe(CGameJsonHelper::parseArray(deep)));
    std::string wide = "{";
    for (int i = 60; i > 0; --i) wide += "\"k" + std::to_string(i % 40) + "\":" + std::to_string(i) + (i > 1 ? "," : "}");
    EXPECT_EQ(throughTree(wide, false), describe(CGameJsonHelper::parseDictionary(wide)));
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(JsonHelper, DeepNestingDoesNotCrash) {
    std::string deep(200000, '[');
    CCArray* a = CGameJsonHelper::parseArray(deep);
    ASSERT_NE(nullptr, a);
    CGameJsonHelper::parseDictionary(std::string(100000, '{') + "\"a\":1");
    CGameJsonHelper::parseDictionary("{\"a\":\"\xff\xfe unterminated");
    CCPoolManager::sharedPoolManager()->pop();
}

class StaticConstantsTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        writeDatabase(resourceDir() + "qor.db",
                      "CREATE TABLE StaticData(key TEXT, value TEXT, note TEXT);"
                      "INSERT INTO StaticData VALUES('energy_max','120','cap'),('Bag_Max','200',NULL);");
    }
    static std::string value(const char* key) {
        CCString* s = CGameJsonHelper::getInstance()->getStaticValue(key);
        return s ? s->m_sString : "<none>";
    }
};

TEST_F(StaticConstantsTest, TableLoadsOnFirstUseAndServerValuesWinUntilPurged) {
    EXPECT_EQ("120", value("energy_max"));
    EXPECT_EQ("200", value("Bag_Max"));
    EXPECT_EQ("<none>", value("ITEM_PACK"));
    CGameJsonHelper::getInstance()->setStaticValue(CCString::create("150"), "energy_max");
    CGameJsonHelper::getInstance()->setStaticValue(CCString::create("10"), "ITEM_PACK");
    EXPECT_EQ("150", value("energy_max"));
    // A reload replaces the keys of the table and keeps the others.
    CGameJsonHelper::getInstance()->loadStaticData();
    EXPECT_EQ("120", value("energy_max"));
    EXPECT_EQ("10", value("ITEM_PACK"));
    CGameJsonHelper::purge();
    EXPECT_EQ("<none>", value("ITEM_PACK"));
}

TEST_F(StaticConstantsTest, UnreadableTableLeavesTheDictionaryEmpty) {
    writeFile(writableDir() + "qor.db", "not a database at all, but long enough to be read as one");
    CGameSceneDataManager::getInstance()->openDatabase();
    EXPECT_EQ("<none>", value("energy_max"));
}

// The constants read through one lookup: a number inside the caller's range, else its fallback.
TEST_F(StaticConstantsTest, TypedReadersTakeTheRangeAndFallBack) {
    CGameJsonHelper* constants = CGameJsonHelper::getInstance();
    const struct {
        const char* text;
        int low, high, expected;
    } cases[] = {
        {"120", INT_MIN, INT_MAX, 120},
        {" 8 slots", INT_MIN, INT_MAX, 8},
        {"", INT_MIN, INT_MAX, -3},
        {"many", INT_MIN, INT_MAX, -3},
        {"2147483647", INT_MIN, INT_MAX, INT_MAX},
        {"-2147483648", INT_MIN, INT_MAX, INT_MIN},
        {"2147483648", INT_MIN, INT_MAX, -3},
        {"-2147483649", INT_MIN, INT_MAX, -3},
        {"1e308", INT_MIN, INT_MAX, 1},
        {"nan", INT_MIN, INT_MAX, -3},
        {"0", 1, INT_MAX, -3},
        {"-5", 0, INT_MAX, -3},
        {"10", 1, 10, 10},
    };
    for (const auto& c : cases) {
        constants->setStaticValue(CCString::create(c.text), "probe");
        EXPECT_EQ(c.expected, StaticConstants::intOf("probe", -3, c.low, c.high)) << '"' << c.text << '"';
    }
    const struct {
        const char* text;
        float expected;
    } reals[] = {{"0.25", 0.25f}, {"3", 3.f},    {"1e308", -3.f}, {"-1e308", -3.f},
                 {"nan", -3.f},   {"inf", -3.f}, {"x", -3.f}};
    for (const auto& c : reals) {
        constants->setStaticValue(CCString::create(c.text), "probe");
        EXPECT_FLOAT_EQ(c.expected, StaticConstants::realOf("probe", -3.f)) << '"' << c.text << '"';
    }
    // A value of another kind than text is none, as a missing key is.
    constants->setStaticValue(CCInteger::create(5), "probe");
    EXPECT_EQ(-3, StaticConstants::intOf("probe", -3));
    EXPECT_EQ("none", StaticConstants::textOf("probe", "none"));
    EXPECT_EQ(-3, StaticConstants::intOf("no_such_key", -3));
    EXPECT_FLOAT_EQ(-3.f, StaticConstants::realOf("no_such_key", -3.f));
    EXPECT_EQ("none", StaticConstants::textOf("no_such_key", "none"));
    EXPECT_EQ("200", StaticConstants::textOf("Bag_Max"));
    EXPECT_EQ(200, StaticConstants::intOf("Bag_Max"));
}

TEST_F(StaticDataTest, JsonFilesAreReadThroughTheResourceSearch) {
    writeFile(resourceDir() + "Editor/steps.json", R"({"kFTUE_1":{"next":"kFTUE_2"}})");
    writeFile(resourceDir() + "Editor/list.json", R"([1,"two"])");
    EXPECT_EQ(R"({kFTUE_1:{next:"kFTUE_2"}})",
              describe(CGameJsonHelper::loadDictionaryFile("Editor/steps.json")));
    EXPECT_EQ(R"(["1","two"])", describe(CGameJsonHelper::loadArrayFile("Editor/list.json")));
    EXPECT_EQ(nullptr, CGameJsonHelper::loadDictionaryFile("Editor/missing.json"));
}

}  // namespace
