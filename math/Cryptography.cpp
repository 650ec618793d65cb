/*
 * Reduces a UTF-8 text to ASCII, hashes it with OpenSSL's MD5 and spells the digest in
 * hexadecimal. Because the reduction comes first, texts that differ only in which non-ASCII
 * characters they hold share a digest.
 */
#include "math/Cryptography.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Tarq::MathLib {
namespace {

// One '?' per character outside ASCII: a well-formed UTF-8 sequence is one character, a stray
// byte of a broken one counts as one too.
std::string ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the expected length. Stray continuation bytes and 0xC0 or 0xC1 count
        // as 1; bytes from 0xF5 up fall into the 3 branch, which the next line corrects.
        size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
        if (c >= 0xF5) length = 1;
        size_t k = 1;
        while (k < length && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) ++k;
        out += '?';
        i += (k == length) ? length : 1;
    }
    return out;
}

}  // namespace

std::string Cryptography::MD5Hash(std::string_view input) {
    std::string ascii = ToAscii(input);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(ascii.data(), ascii.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("Cryptography.MD5Hash: digest failed");
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace Tarq::MathLib
