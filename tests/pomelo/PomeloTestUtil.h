// Small helpers shared by the library's tests: hex texts, JSON fixtures.
#pragma once

#include <jansson.h>

#include <memory>
#include <string>

namespace pomelo_test {

std::string fromHex(const std::string& hex);
std::string toHex(const std::string& bytes);
std::string toHex(const char* data, size_t len);

struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

JsonPtr parseJson(const std::string& text);
JsonPtr loadFixture(const std::string& relativePath);
std::string dumpCompact(const json_t* value);
// Equal values, where numbers compare by value whether integer or real.
bool jsonSame(const json_t* a, const json_t* b);

}  // namespace pomelo_test
