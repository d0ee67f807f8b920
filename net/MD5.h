#pragma once
// The MD5 message digest of RFC 1321 over bytes fed in any number of pieces, computed by the
// crypto library's digest. Reading the digest does not end the message: later updates continue it.
#include <string>

struct evp_md_ctx_st;

class MD5 {
public:
    MD5();
    ~MD5();
    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

    void update(const unsigned char* input, unsigned length);
    void update(const char* input, unsigned length);
    // 32 lower-case hexadecimal digits of the digest of every byte given so far.
    std::string hexdigest();
    // The same 32 digits written into out, without a terminating zero.
    void hexdigest(char out[32]);
    // The 32 digits of the message, which ends it without the copy a digest read mid-message
    // needs: reset() starts the next one.
    void finish(char out[32]);
    // Starts a new message on the same context.
    void reset();

private:
    void digest(unsigned char out[16]);
    static void hex(const unsigned char bytes[16], char out[32]);

    evp_md_ctx_st* m_ctx;
    evp_md_ctx_st* m_scratch = nullptr;  // the copy a digest is read from, made on the first read
    bool m_ok = false;                   // false when the library gave no context or no MD5
};
