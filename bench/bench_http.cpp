// A request of about 1 KiB (a battle result with its record) built as the game builds it:
// parameters, the common parameters, the signature, AES-128-ECB, Base64 and the URL encoding.
// Its peer is OpenSSL alone on the same bytes: MD5 over the signed text and AES-128-ECB over
// the body that this request carries. BM_Ratio times both in one run and reports
// "build/crypto", the whole build over the raw crypto (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstring>
#include <string>

#include "cocos2d.h"
#include "net/CGameHttpCipher.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

// With the common parameters and the signature the body comes to about 1 KiB.
const std::string kRecord(760, 'r');

inline const char* build() {
    CCDictionary* params = CCDictionary::create();
    params->setObject(CCString::create("1"), "is_win");
    params->setObject(CCString::create("12"), "dungeon_id");
    params->setObject(CCString::create(kRecord), "battleRecord");
    return CGameSceneHttpManager::getInstance()->buildUrl(12102, params, 1);
}

// The counted build (callgrind-counts counts this function), apart from the first build, which
// also fetches the cipher and fills the tables once for the run.
__attribute__((noinline)) const char* buildOnce() {
    return build();
}
__attribute__((noipa)) const char* firstBuild() {
    return build();
}

void drain() {
    CCPoolManager::sharedPoolManager()->pop();
}

// The bytes a build hashes and enciphers, read back from a built request: the body from the
// cipher text, the signed text from the body ("<time>_<salt>_<query>&uid=<uid>").
struct RequestBytes {
    std::string body, signedText;
    RequestBytes() {
        std::string url = firstBuild();
        drain();
        std::string cipher = url.substr(url.find("vxsecret=") + 9);
        std::string base64;
        for (size_t i = 0; i < cipher.size(); ++i) {
            if (cipher[i] == '%' && i + 2 < cipher.size()) {
                base64 += char(std::stoi(cipher.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                base64 += cipher[i] == '+' ? ' ' : cipher[i];
            }
        }
        CGameHttpCipher::decipherFromBase64(base64, CGameHttpSettings::shared().bodyKey(), body);
        size_t sign = body.find("&sign=");
        size_t time = body.find("&time=", sign);
        size_t uid = body.find("&uid=", time);
        std::string now = body.substr(time + 6, uid - time - 6);
        signedText = now + "_" + CGameHttpSettings::shared().salt() + "_" + body.substr(0, sign) + body.substr(uid);
    }
};

const RequestBytes& requestBytes() {
    static RequestBytes bytes;
    return bytes;
}

struct RawCrypto {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::string out = std::string(4096, '\0');
    ~RawCrypto() {
        EVP_CIPHER_CTX_free(ctx);
        EVP_CIPHER_free(cipher);
    }
    void aes(const std::string& in) {
        int n = 0, tail = 0;
        auto* o = reinterpret_cast<unsigned char*>(out.data());
        EVP_EncryptInit_ex2(ctx, cipher,
                            reinterpret_cast<const unsigned char*>(CGameHttpSettings::shared().bodyKey().data()),
                            nullptr, nullptr);
        EVP_EncryptUpdate(ctx, o, &n, reinterpret_cast<const unsigned char*>(in.data()), int(in.size()));
        EVP_EncryptFinal_ex(ctx, o + n, &tail);
        benchmark::DoNotOptimize(out.data());
    }
    // The peer's work for one request, apart so that callgrind can count it.
    __attribute__((noinline)) void round(const RequestBytes& bytes) {
        md5(bytes.signedText);
        aes(bytes.body);
    }
    void md5(const std::string& in) {
        unsigned char digest[16];
        unsigned int len = 0;
        EVP_Digest(in.data(), in.size(), digest, &len, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
};

}  // namespace

static void BM_BuildAndEncipher(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        const char* url = buildOnce();
        bytes = std::strlen(url);
        benchmark::DoNotOptimize(url);
        drain();
    }
    state.counters["url_bytes"] = double(bytes);
    state.counters["body_bytes"] = double(requestBytes().body.size());
}
BENCHMARK(BM_BuildAndEncipher);

static void BM_OpenSslAes128Ecb(benchmark::State& state) {
    RawCrypto raw;
    for (auto _ : state) raw.aes(requestBytes().body);
}
BENCHMARK(BM_OpenSslAes128Ecb);

static void BM_OpenSslMd5(benchmark::State& state) {
    RawCrypto raw;
    for (auto _ : state) raw.md5(requestBytes().signedText);
}
BENCHMARK(BM_OpenSslMd5);

// Rounds of each side in turn, so drift of the machine hits both alike.
static void BM_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const RequestBytes& bytes = requestBytes();
    RawCrypto raw;
    const int kRounds = 2000;
    double build = 0, crypto = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            benchmark::DoNotOptimize(buildOnce());
            drain();
        }
        drain();
        auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) raw.round(bytes);
        auto t2 = Clock::now();
        build += std::chrono::duration<double>(t1 - t0).count();
        crypto += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = double(state.iterations()) * kRounds;
    state.counters["build_us"] = build / n * 1e6;
    state.counters["crypto_us"] = crypto / n * 1e6;
    state.counters["build/crypto"] = build / crypto;
}
BENCHMARK(BM_Ratio)->Iterations(5)->Unit(benchmark::kMillisecond);
