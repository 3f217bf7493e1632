#pragma once
// A player's secret: handed out once at registration, kept only as a hash,
// and required by every write that names the player.

#include <string>
#include <string_view>

namespace ranking {

// 256 random bits from the kernel's CSPRNG as 64 lower-case hex digits, safe
// in a query unescaped. Throws std::runtime_error when no randomness can be had.
std::string newToken();
// SHA-256 of the token, as 64 lower-case hex digits: what the store keeps.
std::string hashToken(std::string_view token);
// Whether the token hashes to the stored hash, in time that does not depend on
// where they differ.
bool tokenMatches(std::string_view token, std::string_view storedHash);

}  // namespace ranking
