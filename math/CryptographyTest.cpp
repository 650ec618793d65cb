/*
 * Compares digests with published values, then checks the replacement of non-ASCII characters from
 * outside, by hashing a text and its expected ASCII form and comparing the two.
 */
#include "math/Cryptography.h"

#include <gtest/gtest.h>

namespace Tarq::MathLib {
namespace {

TEST(CryptographyTest, PublishedDigests) {
    // RFC 1321, appendix A.5.
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // Streaming the text into the check names the failing case.
    for (const auto& c : cases) EXPECT_EQ(Cryptography::MD5Hash(c.text), c.digest) << c.text;
}

TEST(CryptographyTest, CharactersOutsideAsciiHashAsQuestionMarks) {
    // The two bytes C3 A9 form one character and so give one question mark, not two.
    EXPECT_EQ(Cryptography::MD5Hash("caf\xC3\xA9"), Cryptography::MD5Hash("caf?"));
    // The literal is split because a hexadecimal escape would otherwise take the 1 as a further
    // digit.
    EXPECT_EQ(Cryptography::MD5Hash("\xE2\x82\xAC" "1"), Cryptography::MD5Hash("?1"));
    EXPECT_EQ(Cryptography::MD5Hash("\xF0\x9F\x9A\x80"), Cryptography::MD5Hash("?"));
    // A broken sequence: each stray byte is one character.
    EXPECT_EQ(Cryptography::MD5Hash("\x80\x80z"), Cryptography::MD5Hash("??z"));
    // The accented letter is replaced, not reduced to its base letter.
    EXPECT_NE(Cryptography::MD5Hash("caf\xC3\xA9"), Cryptography::MD5Hash("cafe"));
}

}  // namespace
}  // namespace Tarq::MathLib
