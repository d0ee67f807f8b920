#pragma once
// The request body cipher: AES-128 in ECB mode with PKCS#7 padding, then Base64 (RFC 4648, no
// line breaks). The cipher is fetched from the library once and kept for the run.
#include <string>
#include <string_view>

namespace CGameHttpCipher {
// Base64 of the enciphered text; empty when the key is not 16 bytes or the library fails.
std::string encipherToBase64(const std::string& plain, const std::string& key16);
// The same Base64 appended to out with its "+", "/" and "=" percent-encoded, as a form value
// carries it, in one pass; false (out as it was) when encipherToBase64 would give nothing.
bool appendEncipheredFormValue(std::string_view plain, const std::string& key16, std::string& out);
// The reverse, for the tests' own checks; false on a bad key, bad Base64 or bad padding.
bool decipherFromBase64(const std::string& base64, const std::string& key16, std::string& plain);
}  // namespace CGameHttpCipher
