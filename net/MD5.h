#pragma once
// The MD5 message digest of RFC 1321 over bytes fed in any number of pieces. Reading the digest
// does not end the message: later updates continue it.
#include <cstdint>
#include <string>

class MD5 {
public:
    MD5();
    void update(const unsigned char* input, unsigned length);
    void update(const char* input, unsigned length);
    // 32 lower-case hexadecimal digits of the digest of every byte given so far.
    std::string hexdigest();
    // The same 32 digits written into out, without a terminating zero.
    void hexdigest(char out[32]);

private:
    void transform(const unsigned char block[64]);
    void finalize();

    uint32_t m_state[4];
    uint32_t m_count[2];  // message length in bits, low word first
    unsigned char m_buffer[64];
    unsigned char m_digest[16];
    bool m_finalized = false;
};
