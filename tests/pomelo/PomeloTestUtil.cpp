/*
 * Turns hex text into bytes and back, and loads, prints and compares JSON for the tests. Bad JSON
 * throws, so a broken test text or fixture ends the test with the parser's message instead of
 * passing on a null.
 */
#include "PomeloTestUtil.h"

#include <cstdlib>
#include <stdexcept>

namespace pomelo_test {

std::string fromHex(const std::string& hex) {
    std::string out;
    std::string digits;
    for (char c : hex)
        if (isxdigit((unsigned char)c)) digits += c;
    // Other characters were dropped above, so "0a 1f" gives two bytes. A last digit without a
    // partner is left out.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out += (char)strtol(digits.substr(i, 2).c_str(), nullptr, 16);
    return out;
}

std::string toHex(const char* data, size_t len) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < len; ++i) {
        // The cast keeps bytes from 0x80 up from becoming negative indexes: 0xAF gives "af".
        out += digits[((unsigned char)data[i]) >> 4];
        out += digits[((unsigned char)data[i]) & 15];
    }
    return out;
}

std::string toHex(const std::string& bytes) {
    return toHex(bytes.data(), bytes.size());
}

JsonPtr parseJson(const std::string& text) {
    json_error_t err;
    // JSON_DECODE_ANY also admits a bare value such as 5 or "x"; loadFixture wants an object or
    // array at the top.
    json_t* j = json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &err);
    if (!j) throw std::runtime_error(std::string("bad JSON in test: ") + err.text);
    return JsonPtr(j);
}

JsonPtr loadFixture(const std::string& relativePath) {
    json_error_t err;
    std::string path = std::string(QOR_TEST_FIXTURES) + "/" + relativePath;
    json_t* j = json_load_file(path.c_str(), 0, &err);
    if (!j) throw std::runtime_error("cannot load " + path + ": " + err.text);
    return JsonPtr(j);
}

std::string dumpCompact(const json_t* value) {
    char* text = json_dumps(value, JSON_COMPACT | JSON_ENCODE_ANY);
    std::string out = text ? text : "";
    // json_dumps hands over the buffer, so it is freed here; free accepts the null of a failed
    // dump.
    free(text);
    return out;
}

bool jsonSame(const json_t* a, const json_t* b) {
    // json_equal takes 1 and 1.0 as different, so numbers are compared here and containers are
    // walked by hand to reach the numbers inside.
    if (json_is_number(a) && json_is_number(b)) return json_number_value(a) == json_number_value(b);
    if (json_is_array(a) && json_is_array(b)) {
        if (json_array_size(a) != json_array_size(b)) return false;
        for (size_t i = 0; i < json_array_size(a); ++i)
            if (!jsonSame(json_array_get(a, i), json_array_get(b, i))) return false;
        return true;
    }
    if (json_is_object(a) && json_is_object(b)) {
        if (json_object_size(a) != json_object_size(b)) return false;
        const char* key;
        json_t* value;
        json_object_foreach(const_cast<json_t*>(a), key, value) {
            // With equal sizes, finding each key of a in b is enough. A missing key gives null,
            // which json_equal reports as unequal.
            if (!jsonSame(value, json_object_get(b, key))) return false;
        }
        return true;
    }
    return json_equal(a, b);
}

}  // namespace pomelo_test
