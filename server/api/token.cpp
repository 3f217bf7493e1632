/*
 * Makes random tokens and hashes them for storage; a check hashes the token it is given and
 * compares the two hex strings.
 */
#include "server/api/token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace ranking {
namespace {

std::string hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // High half first, with leading zeros kept: 0x0A gives "0a", so n bytes make 2n digits.
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace

std::string newToken() {
    unsigned char bytes[32];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so `got` counts
    // what is filled and each round asks for the rest.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        got += static_cast<std::size_t>(n);
    }
    return hex(bytes, sizeof bytes);
}

std::string hashToken(std::string_view token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return hex(digest, length);
}

bool tokenMatches(std::string_view token, std::string_view storedHash) {
    const std::string hash = hashToken(token);
    // Both are hex SHA-256 of the same length unless the store holds
    // something else, which never matches.
    if (hash.size() != storedHash.size()) return false;
    // Reads hash.size() bytes from both sides, so the length check must come first; the comparison
    // is exact, and upper-case hex would not match.
    return CRYPTO_memcmp(hash.data(), storedHash.data(), hash.size()) == 0;
}

}  // namespace ranking
