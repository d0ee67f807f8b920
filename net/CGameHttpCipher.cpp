#include "net/CGameHttpCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace CGameHttpCipher {

namespace {

const EVP_CIPHER* aes128Ecb() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    return cipher;
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool run(bool encrypt, const unsigned char* in, int length, const std::string& key,
         std::vector<unsigned char>& out) {
    if (key.size() != 16 || !aes128Ecb()) return false;
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return false;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex2(ctx.get(), aes128Ecb(), k, nullptr, encrypt ? 1 : 0, nullptr) != 1) return false;
    out.resize(size_t(length) + 16);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in, length) != 1) return false;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return false;
    out.resize(size_t(n + tail));
    return true;
}

}  // namespace

std::string encipherToBase64(const std::string& plain, const std::string& key16) {
    std::vector<unsigned char> cipher;
    if (!run(true, reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()), key16, cipher))
        return std::string();
    std::string base64(4 * ((cipher.size() + 2) / 3), '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), cipher.data(), int(cipher.size()));
    base64.resize(size_t(n));
    return base64;
}

bool decipherFromBase64(const std::string& base64, const std::string& key16, std::string& plain) {
    if (base64.empty() || base64.size() % 4) return false;
    std::vector<unsigned char> cipher(base64.size() / 4 * 3);
    int n = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                            int(base64.size()));
    if (n < 0) return false;
    size_t pad = 0;
    for (size_t i = base64.size(); i > 0 && base64[i - 1] == '='; --i) ++pad;
    cipher.resize(size_t(n) - pad);
    std::vector<unsigned char> out;
    if (!run(false, cipher.data(), int(cipher.size()), key16, out)) return false;
    plain.assign(out.begin(), out.end());
    return true;
}

}  // namespace CGameHttpCipher
