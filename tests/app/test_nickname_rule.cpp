/*
 * Checks the nickname rule, where checkNickname answers null for a name that may be sent and
 * otherwise the key of a message. A table covers length, characters and UTF-8 form, and a second
 * test covers a null name and the optional word check, passed in as a function.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ChooseCommander.h"

namespace {

struct NicknameCase {
    std::string nickname;
    const char* expected;  // null: the name may be sent
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Answers true for text that may pass and false when it contains "bad", so false is the refusal:
// "badname" ends as title.2 and "goodname" as null.
bool refuseBad(const char* text) {
    return std::string(text).find("bad") == std::string::npos;
}

}  // namespace

TEST(NicknameRule, Table) {
    // Length is weighed: 中 costs two and a Latin letter one, with 20 as the most. Nine 中 plus "ab"
    // make 9 * 2 + 2 = 20 and pass; with "abc" they make 21 and fail.
    const NicknameCase cases[] = {
        {"", "login.Dialog.title.1"},
        {"12345", "login.Dialog.title.4"},
        {"a12345", nullptr},
        {repeat("a", 20), nullptr},
        {repeat("a", 21), "login.Dialog.title.5"},
        {repeat("中", 10), nullptr},
        {repeat("中", 11), "login.Dialog.title.5"},
        {repeat("中", 9) + "ab", nullptr},
        {repeat("中", 9) + "abc", "login.Dialog.title.5"},
        {"ab cd", "login.Dialog.title.2"},
        {"ab_cd", "login.Dialog.title.2"},
        {"ab，cd", "login.Dialog.title.2"},
        {"€5", "login.Dialog.title.2"},
        {"ab…", "login.Dialog.title.2"},
        {"é1", nullptr},                         // two-byte character
        {"a\xF0\x9F\x98\x80", nullptr},          // four-byte character
        {"ab\xE4\xB8", "login.Dialog.title.2"},  // truncated at the end
        {"ab\xE4", "login.Dialog.title.2"},
        {"ab\xF0\x9F\x98", "login.Dialog.title.2"},
        {"\x80"
         "ab",
         "login.Dialog.title.2"},  // stray continuation byte
        {"ab\xFF", "login.Dialog.title.2"},
        {"\xC0\xAF", "login.Dialog.title.2"},      // overlong slash
        {"\xED\xA0\x80", "login.Dialog.title.2"},  // surrogate
        {"\xE4\x41\x41", "login.Dialog.title.2"},  // lead without its continuation bytes
    };
    for (const NicknameCase& c : cases) {
        const char* got = checkNickname(c.nickname.c_str());
        // EXPECT_STREQ takes two nulls as equal, and null against text as a failure.
        EXPECT_STREQ(got, c.expected) << c.nickname;
    }
}

TEST(NicknameRule, NullAndSensitiveWords) {
    EXPECT_STREQ(checkNickname(nullptr), "login.Dialog.title.1");
    EXPECT_STREQ(checkNickname("badname", refuseBad), "login.Dialog.title.2");
    EXPECT_EQ(checkNickname("goodname", refuseBad), nullptr);
    // Length is judged before the word check.
    EXPECT_STREQ(checkNickname(repeat("bad", 7).c_str(), refuseBad), "login.Dialog.title.5");
}
