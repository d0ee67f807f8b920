// Requests built as the game builds them: parameters, the common parameters, the signature,
// AES-128-ECB, Base64 and the URL encoding. Two requests: a battle result of about 1 KiB (three
// parameters, one of them the record) and one of 300 short parameters. The peer of each is a lean
// OpenSSL round on that request's own bytes: MD5 over the signed text and AES-128-ECB over the
// body, with the cipher fetched and keyed once, the digest fetched once and both contexts kept.
// BM_Ratio/N times both sides in turn for the request of N parameters and reports
// "build/crypto", the whole build over the lean round (goal: at most 1.5), and their times;
// BM_Ratio/300 also the build's cost per parameter ("us_per_param": its build over one of three
// such parameters, per parameter more).
// QOR_BENCH_ROUNDS sets the rounds per iteration (bench/callgrind-counts counts fewer).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
const int kManyParams = 300;

inline const char* build() {
    CCDictionary* params = CCDictionary::create();
    params->setObject(CCString::create("1"), "is_win");
    params->setObject(CCString::create("12"), "dungeon_id");
    params->setObject(CCString::create(kRecord), "battleRecord");
    return CGameSceneHttpManager::getInstance()->buildUrl(12102, params, 1);
}

// Parameters of a few bytes each ("p17=1017"): 300 of them against 3, for the cost that grows
// with a request's parameters. The names and values are written out once, as a caller has its
// own at hand: formatting them is not the request's work.
struct ShortParams {
    std::string key[kManyParams], value[kManyParams];
    ShortParams() {
        for (int i = 0; i < kManyParams; ++i) {
            key[i] = "p" + std::to_string(i);
            value[i] = std::to_string(1000 + i);
        }
    }
};
const ShortParams kShort;

inline const char* buildShort(int count) {
    CCDictionary* params = CCDictionary::create();
    for (int i = 0; i < count; ++i) params->setObject(CCString::create(kShort.value[i]), kShort.key[i]);
    return CGameSceneHttpManager::getInstance()->buildUrl(12102, params, 1);
}

// The counted builds (callgrind-counts counts these functions), apart from the first build of
// each, which also fetches the cipher and fills the tables once for the run.
__attribute__((noinline)) const char* buildOnce() {
    return build();
}
__attribute__((noinline)) const char* buildManyOnce() {
    return buildShort(kManyParams);
}
__attribute__((noinline)) const char* buildFewOnce() {
    return buildShort(3);
}
__attribute__((noipa)) const char* firstBuild(bool many) {
    return many ? buildShort(kManyParams) : build();
}

void drain() {
    CCPoolManager::sharedPoolManager()->pop();
}

// The bytes a build hashes and enciphers, read back from a built request: the body from the
// cipher text, the signed text from the body ("<time>_<salt>_<query>&uid=<uid>").
struct RequestBytes {
    std::string body, signedText;
    explicit RequestBytes(bool many) {
        std::string url = firstBuild(many);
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

const RequestBytes& requestBytes(bool many = false) {
    static RequestBytes few(false);
    static RequestBytes lots(true);
    return many ? lots : few;
}

// OpenSSL alone, as lean as a caller can have it: the cipher fetched and keyed once, the digest
// fetched once, one context of each reused for every request.
struct LeanCrypto {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_MD_CTX* mdCtx = EVP_MD_CTX_new();
    std::string out;
    LeanCrypto() {
        if (!cipher || !md || !ctx || !mdCtx ||
            EVP_EncryptInit_ex2(ctx, cipher,
                                reinterpret_cast<const unsigned char*>(CGameHttpSettings::shared().bodyKey().data()),
                                nullptr, nullptr) != 1) {
            std::fprintf(stderr, "bench_http: OpenSSL's AES-128-ECB or MD5 is not available\n");
            std::exit(1);
        }
    }
    ~LeanCrypto() {
        EVP_MD_CTX_free(mdCtx);
        EVP_CIPHER_CTX_free(ctx);
        EVP_MD_free(md);
        EVP_CIPHER_free(cipher);
    }
    void aes(const std::string& in) {
        int n = 0, tail = 0;
        if (out.size() < in.size() + 16) out.resize(in.size() + 16);
        auto* o = reinterpret_cast<unsigned char*>(out.data());
        // the same key: the context starts a new message without a new key schedule
        EVP_EncryptInit_ex2(ctx, nullptr, nullptr, nullptr, nullptr);
        EVP_EncryptUpdate(ctx, o, &n, reinterpret_cast<const unsigned char*>(in.data()), int(in.size()));
        EVP_EncryptFinal_ex(ctx, o + n, &tail);
        benchmark::DoNotOptimize(out.data());
    }
    void md5(const std::string& in) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        EVP_DigestInit_ex2(mdCtx, md, nullptr);
        EVP_DigestUpdate(mdCtx, in.data(), in.size());
        EVP_DigestFinal_ex(mdCtx, digest, &len);
        benchmark::DoNotOptimize(digest);
    }
    // The peer's work for one request, apart so that callgrind can count it.
    __attribute__((noinline)) void round(const RequestBytes& bytes) {
        md5(bytes.signedText);
        aes(bytes.body);
    }
};

int rounds() {
    const char* n = std::getenv("QOR_BENCH_ROUNDS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 2000;
}

}  // namespace

static void BM_BuildAndEncipher(benchmark::State& state) {
    const bool many = state.range(0) == kManyParams;
    size_t bytes = 0;
    for (auto _ : state) {
        const char* url = many ? buildManyOnce() : buildOnce();
        bytes = std::strlen(url);
        benchmark::DoNotOptimize(url);
        drain();
    }
    state.counters["url_bytes"] = double(bytes);
    state.counters["body_bytes"] = double(requestBytes(many).body.size());
}
BENCHMARK(BM_BuildAndEncipher)->Arg(3)->Arg(kManyParams);

static void BM_LeanAes128Ecb(benchmark::State& state) {
    LeanCrypto lean;
    for (auto _ : state) lean.aes(requestBytes().body);
}
BENCHMARK(BM_LeanAes128Ecb);

static void BM_LeanMd5(benchmark::State& state) {
    LeanCrypto lean;
    for (auto _ : state) lean.md5(requestBytes().signedText);
}
BENCHMARK(BM_LeanMd5);

// Rounds of each side in turn, so drift of the machine hits both alike. The request of 300
// parameters also times a build of three such parameters in the same turns, for the cost per
// parameter.
static void BM_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool many = state.range(0) == kManyParams;
    const RequestBytes& bytes = requestBytes(many);
    if (many) benchmark::DoNotOptimize(buildFewOnce());
    LeanCrypto lean;
    const int n = rounds();
    double build = 0, crypto = 0, few = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < n; ++i) {
            benchmark::DoNotOptimize(many ? buildManyOnce() : buildOnce());
            drain();
        }
        drain();
        auto t1 = Clock::now();
        for (int i = 0; i < n; ++i) lean.round(bytes);
        auto t2 = Clock::now();
        if (many) {
            for (int i = 0; i < n; ++i) {
                benchmark::DoNotOptimize(buildFewOnce());
                drain();
            }
            few += std::chrono::duration<double>(Clock::now() - t2).count();
        }
        build += std::chrono::duration<double>(t1 - t0).count();
        crypto += std::chrono::duration<double>(t2 - t1).count();
    }
    double requests = double(state.iterations()) * n;
    state.counters["build_us"] = build / requests * 1e6;
    state.counters["crypto_us"] = crypto / requests * 1e6;
    state.counters["build/crypto"] = build / crypto;
    state.counters["body_bytes"] = double(bytes.body.size());
    if (many) state.counters["us_per_param"] = (build - few) / requests * 1e6 / (kManyParams - 3);
}
BENCHMARK(BM_Ratio)->Arg(3)->Arg(kManyParams)->Iterations(5)->Unit(benchmark::kMillisecond);
