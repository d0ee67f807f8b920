// Building, signing and enciphering requests, against values computed with the openssl command.
#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "net/CGameHttpCipher.h"
#include "net/HttpTestSupport.h"

USING_NS_CC;
using namespace nettest;

namespace {

CCDictionary* params(std::initializer_list<std::pair<const char*, const char*>> items) {
    CCDictionary* d = CCDictionary::create();
    for (const auto& [k, v] : items) d->setObject(CCString::create(v), k);
    return d;
}

// The parameters of a plain request text in their order, without the action and the signature.
std::vector<std::pair<std::string, std::string>> queryOf(const std::string& url) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = url.find('?');
    while (at != std::string::npos) {
        size_t end = url.find('&', at + 1);
        std::string pair = url.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        size_t eq = pair.find('=');
        std::string key = pair.substr(0, eq);
        if (key != "c" && key != "a" && key != "sign" && key != "time" && key != "uid")
            out.emplace_back(key, eq == std::string::npos ? "" : pair.substr(eq + 1));
        at = end;
    }
    return out;
}

std::vector<std::string> keysIn(const std::string& url) {
    std::vector<std::string> keys;
    for (const auto& kv : queryOf(url)) keys.push_back(kv.first);
    return keys;
}

// The value of a parameter in a plain request text; "(none)" without it.
std::string valueIn(const std::string& url, const std::string& key) {
    for (const auto& kv : queryOf(url))
        if (kv.first == key) return kv.second;
    return "(none)";
}

}  // namespace

class RequestBuildingTest : public ServicesHttpTest {};

TEST_F(RequestBuildingTest, PlainFormBeforeLoginMatchesGoldenVector) {
    // Q='&md5=abc&appid=qor01&version=0.1.0&domainId=&PublisherID=0&ChannelID=0&DeviceId=dev-1&PlatID=1'
    // printf '%s' "1700000000_abcdefghijkl123_c=check&a=server${Q}&uid=0" | openssl dgst -md5 -r
    //   -> 2ddf088b9d8cd71a87b9535ee581e145
    std::string url = http->buildUrl(10003, params({{"md5", "abc"}}), 0);
    EXPECT_EQ(url,
              "http://127.0.0.1/api_open.php?c=check&a=server&md5=abc&appid=qor01&version=0.1.0"
              "&domainId=&PublisherID=0&ChannelID=0&DeviceId=dev-1&PlatID=1"
              "&sign=2ddf088b9d8cd71a87b9535ee581e145&time=1700000000&uid=0");
}

TEST_F(RequestBuildingTest, EncipheredFormAfterLoginMatchesGoldenVector) {
    http->setToken(CCString::create("tok"));
    http->tgId = 42;
    http->userId = 7;
    http->db_number = 3;
    http->domainId = "5";
    // Q2='&map_id=1&token=tok&tgId=42&userId=7&db_number=3&appid=qor01&version=0.1.0&domainId=5&PublisherID=0&ChannelID=0&DeviceId=dev-1&PlatID=1'
    // printf '%s' "1700000000_abcdefghijkl123_c=map&a=index${Q2}&uid=42" | openssl dgst -md5 -r
    //   -> f83b676c3d0cb1e3af20281f96a028bb
    // KEY=CGameHttpSettings::defaultBodyKey()
    // printf '%s' "c=map&a=index${Q2}&sign=f83b...&time=1700000000&uid=42" |
    //   openssl enc -aes-128-ecb -K "$(printf '%s' "$KEY" | xxd -p)" -base64 -A
    const std::string golden =
        "9mW2cffgZSXxtVpnAxmPdxm+8KG8oG3Sx4koqa/4GwB6xl4cUU265SZQUNIK7d4ohhsB+yrCzG9si+KpaHfqoO9nHeY24H"
        "qnwIG2d2CDwCr2LU0yl3aBUEZ5sRAuu0L5kcqO8rqo2GSzVFEgLgiD5T2vVgK7QZqTe2/w8486Z2iXQ5es2A6Tk76A6gtM"
        "B5z32hEfoFHhQzixH+S3EdWI6tWwhONl7ePIwr+rg8Yx/mRJb2l44TJB7aai/lwy6PLBHD/lX0iRaz4SWi1ce/FbKiNfks"
        "c7xf88rcH+b0cdjj8=";
    std::string url = http->buildUrl(12000, params({{"map_id", "1"}}), 1);
    EXPECT_EQ(url, "http://127.0.0.1/api_open.php?vxsecret=" + CGameSceneHttpManager::urlEncode(golden));
}

TEST_F(RequestBuildingTest, OnlyWhatWouldSplitTheQueryIsEncodedInTextAndSignature) {
    // Q3=$'&TeamName=A%26B%3DC%2B%25\xc3\xa9 \x01&appid=qor01&version=0.1.0&domainId=&PublisherID=0&ChannelID=0&DeviceId=dev-1&PlatID=1'
    // printf '%s' "1700000000_abcdefghijkl123_c=corps&a=create${Q3}&uid=0" | openssl dgst -md5 -r
    //   -> 62b763f2bec04d6320e784600c9afbd4
    std::string url = http->buildUrl(600002, params({{"TeamName", "A&B=C+%\xC3\xA9 \x01"}}), 0);
    EXPECT_EQ(url,
              "http://127.0.0.1/api_open.php?c=corps&a=create&TeamName=A%26B%3DC%2B%25\xC3\xA9 \x01"
              "&appid=qor01&version=0.1.0&domainId=&PublisherID=0&ChannelID=0&DeviceId=dev-1&PlatID=1"
              "&sign=62b763f2bec04d6320e784600c9afbd4&time=1700000000&uid=0");
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Hero_01 name.-~!*()", "Hero_01 name.-~!*()"},
        {"\xE9\xBE\x8D\xE7\x8E\x8B", "\xE9\xBE\x8D\xE7\x8E\x8B"},  // UTF-8 text as it is
        {"a\tb\r\n\x7F\xFF", "a\tb\r\n\x7F\xFF"},
        {"%&=+", "%25%26%3D%2B"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CGameSceneHttpManager::encodeValue(c.in), c.out) << c.in;
}

// Long values are scanned many bytes at a time: a byte to escape, or a zero byte that ends the
// value, at every place of a value of 100 bytes gives what a byte-by-byte writer gives.
TEST_F(RequestBuildingTest, LongValuesEscapeAndEndWhereTheirBytesSay) {
    auto byteByByte = [](const std::string& value) {
        std::string out;
        for (char c : value) {
            if (c == '\0') break;
            if (c == '%' || c == '&' || c == '=' || c == '+') {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", (unsigned char)c);
                out += hex;
            } else {
                out += c;
            }
        }
        return out;
    };
    std::string value;
    for (int i = 0; i < 100; ++i) value += char('0' + i % 40);  // "=" among them, at 13 and 53
    for (char special : {'%', '&', '=', '+', '\0', 'x'}) {
        for (size_t at = 0; at < value.size(); ++at) {
            std::string v = value;
            v[at] = special;
            if (at + 1 < v.size()) v[at + 1] = '+';  // two in a row
            ASSERT_EQ(CGameSceneHttpManager::encodeValue(v), byteByByte(v)) << int(special) << " at " << at;
        }
    }
}

TEST_F(RequestBuildingTest, UrlEncodingTable) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"aZ09-_.~", "aZ09-_.~"}, {"a b", "a+b"}, {"+/=", "%2B%2F%3D"}, {"\xff\x80", "%FF%80"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(CGameSceneHttpManager::urlEncode(c.in), c.out) << c.in;
}

TEST_F(RequestBuildingTest, CommonParametersInOrderBeforeAndAfterLogin) {
    EXPECT_EQ(keysIn(http->buildUrl(10010, nullptr, 0)),
              (std::vector<std::string>{"appid", "version", "domainId", "PublisherID", "ChannelID",
                                        "DeviceId", "PlatID"}));
    http->setToken(CCString::create("tok"));
    http->tgId = 1;
    http->userId = 2;
    http->db_number = 1;
    // A caller's own token stays where it is; a caller's common parameter takes the common
    // value among the common ones.
    CCDictionary* own = params({{"p", "1"}, {"appid", "mine"}, {"token", "mine"}, {"q", "2"}});
    std::string url = http->buildUrl(10010, own, 0);
    EXPECT_EQ(keysIn(url), (std::vector<std::string>{"p", "token", "q", "tgId", "userId", "db_number", "appid",
                                                     "version", "domainId", "PublisherID", "ChannelID",
                                                     "DeviceId", "PlatID"}));
    EXPECT_EQ(valueIn(url, "token"), "mine");
    EXPECT_EQ(valueIn(url, "appid"), "qor01");
    EXPECT_EQ(valueIn(url, "tgId"), "1");
    // the caller's dictionary is the last request's parameters, as the caller gave them
    EXPECT_EQ(http->getLastParams(), own);
    EXPECT_EQ(keysOf(own), (std::vector<std::string>{"p", "appid", "token", "q"}));
}

TEST_F(RequestBuildingTest, DatabaseDigestOnlyForTheSevenBattleResults) {
    std::string dbPath = CCFileUtils::sharedFileUtils()->getWritablePath() + "qor.db";
    std::ifstream existing(dbPath, std::ios::binary);
    ASSERT_FALSE(existing.good()) << "test writable directory already holds qor.db";
    CGameSceneHttpManager::forgetDatabaseDigest();
    EXPECT_EQ(valueIn(http->buildUrl(12002, nullptr, 0), "db_md5"), "(none)") << "no file, no digest";
    // the digest is kept until the writer of the file says it wrote
    { std::ofstream(dbPath, std::ios::binary) << "abc"; }
    CGameSceneHttpManager::forgetDatabaseDigest();
    // printf abc | openssl dgst -md5 -> 900150983cd24fb0d6963f7d28e17f72
    for (int code : {12002, 12006, 12102, 12302, 12304, 30012, 90005})
        EXPECT_EQ(valueIn(http->buildUrl(code, nullptr, 0), "db_md5"), "900150983cd24fb0d6963f7d28e17f72") << code;
    for (int code : {12101, 12604, 90001, 10000})
        EXPECT_EQ(valueIn(http->buildUrl(code, nullptr, 0), "db_md5"), "(none)") << code;
    { std::ofstream(dbPath, std::ios::binary | std::ios::trunc); }
    CGameSceneHttpManager::forgetDatabaseDigest();
    EXPECT_EQ(valueIn(http->buildUrl(12002, nullptr, 0), "db_md5"), "(none)") << "empty file";
    std::remove(dbPath.c_str());
    CGameSceneHttpManager::forgetDatabaseDigest();
}

TEST_F(RequestBuildingTest, EndpointsByEnvironmentAndAction) {
    auto base = [&](int code) {
        std::string url = http->buildUrl(code, nullptr, 0);
        return url.substr(0, url.find('?'));
    };
    EXPECT_EQ(base(12000), "http://127.0.0.1/api_open.php");
    EXPECT_EQ(base(80001), "http://127.0.0.1/social.php");
    EXPECT_EQ(base(80003), "http://127.0.0.1/social.php");
    EXPECT_EQ(base(10008), "http://127.0.0.1/api_open.php") << "user/update of 10008 stays on the game side";
    EXPECT_EQ(base(99), "") << "a code outside the table";
    EXPECT_NE(std::string(http->buildUrl(99, nullptr, 0)).find("?c=&a=&"), std::string::npos);
    http->setEnvironment(7);
    EXPECT_EQ(base(12000), "http://test.invalid/game.php");
    http->setEnvironment(4);
    EXPECT_EQ(base(12000), "") << "live with no server chosen";
    http->setServer("http://s/social", "http://s/game", "Server 1", "9");
    EXPECT_EQ(base(12000), "http://s/game");
    EXPECT_EQ(base(80001), "http://s/social");
}

TEST(RequestCipher, PaddingAndRoundTrip) {
    // printf abcdefghijklmnopqrstuvwxyz012345 | openssl enc -aes-128-ecb -K "$(printf '%s' "$KEY" | xxd -p)" |
    //   wc -c -> 48, KEY being the default body key
    const std::string key = CGameHttpSettings::defaultBodyKey();
    std::string b64 = CGameHttpCipher::encipherToBase64("abcdefghijklmnopqrstuvwxyz012345", key);
    EXPECT_EQ(b64.size(), 64u) << "48 bytes of cipher text";
    std::string back;
    ASSERT_TRUE(CGameHttpCipher::decipherFromBase64(b64, key, back));
    EXPECT_EQ(back, "abcdefghijklmnopqrstuvwxyz012345");
    EXPECT_EQ(CGameHttpCipher::encipherToBase64("x", "short"), "") << "a key that is not 16 bytes";
    EXPECT_FALSE(CGameHttpCipher::decipherFromBase64("!!!!", key, back));
}

// The enciphering path keeps one keyed context and pads by itself; every length, key changes
// and failures in between give what OpenSSL's own one-shot AES-128-ECB and Base64 give.
TEST(RequestCipher, EveryLengthMatchesOneShotOpenSsl) {
    auto oneShot = [](const std::string& plain, const std::string& key) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        std::vector<unsigned char> out(plain.size() + 16);
        int n = 0, tail = 0;
        EVP_EncryptInit_ex2(ctx, EVP_aes_128_ecb(), reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                            nullptr);
        EVP_EncryptUpdate(ctx, out.data(), &n, reinterpret_cast<const unsigned char*>(plain.data()),
                          int(plain.size()));
        EVP_EncryptFinal_ex(ctx, out.data() + n, &tail);
        EVP_CIPHER_CTX_free(ctx);
        std::string b64(4 * ((size_t(n + tail) + 2) / 3) + 1, '\0');
        int m = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), out.data(), n + tail);
        b64.resize(size_t(m));
        return b64;
    };
    const std::string key = CGameHttpSettings::defaultBodyKey();
    const std::string other = "0123456789abcdef";
    std::string plain;
    for (int len = 0; len <= 70; ++len) {
        const std::string& k = len % 7 == 3 ? other : key;
        EXPECT_EQ(CGameHttpCipher::encipherToBase64(plain, k), oneShot(plain, k)) << len;
        if (len % 11 == 5) {
            EXPECT_EQ(CGameHttpCipher::encipherToBase64(plain, "short"), "");
        }
        plain += char('a' + len % 26);
    }
}

// The form value written in one pass is the Base64 above, form-encoded, for bodies of one block to
// about twenty, whose characters take every path of the pass ("+", "/", several in a row).
TEST(RequestCipher, FormValueIsTheBase64FormEncoded) {
    const std::string key = CGameHttpSettings::defaultBodyKey();
    std::string plain;
    for (int len = 0; len <= 330; ++len) {
        std::string form = "kept";
        ASSERT_TRUE(CGameHttpCipher::appendEncipheredFormValue(plain, key, form)) << len;
        EXPECT_EQ(form, "kept" + CGameSceneHttpManager::urlEncode(CGameHttpCipher::encipherToBase64(plain, key)))
            << len;
        plain += char(len * 37 % 251 + 1);
    }
    std::string untouched = "kept";
    EXPECT_FALSE(CGameHttpCipher::appendEncipheredFormValue("x", "short", untouched));
    EXPECT_EQ(untouched, "kept");
}
