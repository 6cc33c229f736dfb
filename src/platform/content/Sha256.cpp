/*
 * Computes SHA-256 through an OpenSSL digest context and returns it as 64 lower-case hex digits.
 * Files are fed in 64 KiB pieces, so memory use does not grow with file size.
 */
#include "platform/content/Sha256.h"

#include <array>
#include <fstream>
#include <memory>

#include <openssl/evp.h>

namespace korvath {

namespace {
struct DigestContext {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    DigestContext() { EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr); }
    void Add(const void* data, size_t size) { EVP_DigestUpdate(ctx.get(), data, size); }
    std::string Hex() {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // Finalising ends the digest, so Hex can be called only once per context.
        EVP_DigestFinal_ex(ctx.get(), out, &length);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) {
            // High half first: byte 0xAF gives "a", then "f".
            hex += digits[out[i] >> 4];
            hex += digits[out[i] & 15];
        }
        return hex;
    }
};
} // namespace

std::string Sha256Hex(std::string_view bytes) {
    DigestContext d;
    d.Add(bytes.data(), bytes.size());
    return d.Hex();
}

std::optional<std::string> Sha256File(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    DigestContext d;
    std::array<char, 64 * 1024> buffer;
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually falls short and fails the stream, yet its bytes count: 70000 bytes
        // arrive as 65536, then 4464.
        if (in.gcount() > 0) d.Add(buffer.data(), size_t(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return d.Hex();
}

} // namespace korvath
