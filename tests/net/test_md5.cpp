// MD5 against the RFC 1321 test suite, fed whole and in pieces, and continued after a digest.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/MD5.h"

namespace {

// Checks that a digest depends on the bytes alone, not on how update receives them or how often
// hexdigest is asked. The published pairs prove digestOf, which feeds a string in one call; it
// then serves as the reference for lengths without a published value here.
struct Vector {
    const char* input;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Vector kRfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

std::string digestOf(const std::string& s) {
    MD5 md5;
    md5.update(s.data(), unsigned(s.size()));
    return md5.hexdigest();
}

TEST(MD5Test, RfcSuiteWholeAndInEveryTwoPieceSplit) {
    for (const Vector& v : kRfcSuite) {
        std::string in = v.input;
        EXPECT_EQ(v.digest, digestOf(in)) << in;
        // Both ends are included, so one piece is empty at cut 0 and at the full length. The cast
        // sends the second piece through the unsigned char overload.
        for (size_t cut = 0; cut <= in.size(); ++cut) {
            MD5 md5;
            md5.update(in.data(), unsigned(cut));
            md5.update(reinterpret_cast<const unsigned char*>(in.data()) + cut, unsigned(in.size() - cut));
            EXPECT_EQ(v.digest, md5.hexdigest()) << in << " cut at " << cut;
        }
    }
}

// Padding adds at least one byte and an 8-byte length: 55 + 9 fills 64 exactly, 56 + 9 makes 65
// and spills over.
TEST(MD5Test, ByteAtATimeAcrossBlockBoundaries) {
    // 55, 56 and 64 bytes are where the padding needs one block or two.
    for (size_t n : {55u, 56u, 63u, 64u, 65u, 128u}) {
        std::string s(n, 'x');
        MD5 md5;
        for (char c : s) md5.update(&c, 1);
        EXPECT_EQ(digestOf(s), md5.hexdigest()) << n;
    }
}

TEST(MD5Test, DigestDoesNotEndTheMessage) {
    MD5 md5;
    // Asking for a digest must leave the running state unpadded, or "a" and then "bc" would not
    // add up to "abc".
    std::string empty = md5.hexdigest();
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", empty);
    EXPECT_EQ(empty, md5.hexdigest());
    md5.update("a", 1);
    EXPECT_EQ("0cc175b9c0f1b6a831c399e269772661", md5.hexdigest());
    md5.update("bc", 2);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", md5.hexdigest());
}

TEST(MD5Test, NullOrEmptyPiecesChangeNothing) {
    MD5 md5;
    // The cast picks one of the pointer overloads. Length 5 must not cause a read through null.
    md5.update(static_cast<const char*>(nullptr), 5);
    md5.update("abc", 0);
    md5.update("abc", 3);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", md5.hexdigest());
}

}  // namespace
