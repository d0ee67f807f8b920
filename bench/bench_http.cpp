// Building and enciphering a request of about 1 KiB (parameters, signature, AES-128-ECB, Base64
// and URL encoding) beside OpenSSL's own AES-128-ECB and MD5 over the same bytes. BM_Ratio
// times the three in one run and reports "build/aes" and "build/md5".
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstring>
#include <string>

#include "cocos2d.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

// With the common parameters and the signature the body comes to about 1 KiB.
const std::string kRecord(760, 'r');

const char* buildOnce() {
    CCDictionary* params = CCDictionary::create();
    params->setObject(CCString::create("1"), "is_win");
    params->setObject(CCString::create("12"), "dungeon_id");
    params->setObject(CCString::create(kRecord), "battleRecord");
    return CGameSceneHttpManager::getInstance()->buildUrl(12102, params, 1);
}

std::string bodyOfAboutOneKiB() {
    return std::string(1024, 'b');
}

void aesOnce(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, const std::string& in, unsigned char* out) {
    int n = 0, tail = 0;
    EVP_EncryptInit_ex2(ctx, cipher,
                        reinterpret_cast<const unsigned char*>(CGameHttpSettings::shared().bodyKey().data()),
                        nullptr, nullptr);
    EVP_EncryptUpdate(ctx, out, &n, reinterpret_cast<const unsigned char*>(in.data()), int(in.size()));
    EVP_EncryptFinal_ex(ctx, out + n, &tail);
}

void md5Once(const std::string& in, unsigned char* out) {
    unsigned int len = 0;
    EVP_Digest(in.data(), in.size(), out, &len, EVP_md5(), nullptr);
}

void drain() {
    CCPoolManager::sharedPoolManager()->pop();
}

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
}
BENCHMARK(BM_BuildAndEncipher);

static void BM_OpenSslAes128Ecb(benchmark::State& state) {
    const std::string in = bodyOfAboutOneKiB();
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    unsigned char out[1024 + 32];
    for (auto _ : state) {
        aesOnce(ctx, cipher, in, out);
        benchmark::DoNotOptimize(out);
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
}
BENCHMARK(BM_OpenSslAes128Ecb);

static void BM_OpenSslMd5(benchmark::State& state) {
    const std::string in = bodyOfAboutOneKiB();
    unsigned char out[16];
    for (auto _ : state) {
        md5Once(in, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_OpenSslMd5);

static void BM_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string in = bodyOfAboutOneKiB();
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    unsigned char out[1024 + 32];
    const int kRounds = 2000;
    double build = 0, aes = 0, md5 = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(buildOnce());
        auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) aesOnce(ctx, cipher, in, out);
        auto t2 = Clock::now();
        for (int i = 0; i < kRounds; ++i) md5Once(in, out);
        auto t3 = Clock::now();
        drain();
        build += std::chrono::duration<double>(t1 - t0).count();
        aes += std::chrono::duration<double>(t2 - t1).count();
        md5 += std::chrono::duration<double>(t3 - t2).count();
    }
    state.counters["build/aes"] = build / aes;
    state.counters["build/md5"] = build / md5;
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
}
BENCHMARK(BM_Ratio)->Iterations(5);
