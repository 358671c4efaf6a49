/*
 * Makes MD5 and SHA-1 digest objects over libcrypto functions found at run time. The library is
 * opened once into a table of function pointers; the factory picks the method from that table and
 * wraps it in a counted object. Each object drives its own context through init, update and final,
 * and starts afresh after each result.
 */
#include "host/services/HostDigest.h"

#include <dlfcn.h>
#include <openssl/evp.h>

#include <type_traits>

#include "base/codecs/MessageDigestBase.h"

namespace kvhost {
namespace {

// libcrypto is opened on the first digest, not linked: a program that holds
// this library but makes no digest (the command kvsql, most tests) then
// starts without loading and relocating it.
struct SCryptoHote {
    bool bCharge = false;
    decltype(&::EVP_MD_CTX_new) ctx_new = nullptr;
    decltype(&::EVP_MD_CTX_free) ctx_free = nullptr;
    decltype(&::EVP_DigestInit_ex) init = nullptr;
    decltype(&::EVP_DigestUpdate) update = nullptr;
    decltype(&::EVP_DigestFinal_ex) final = nullptr;
    decltype(&::EVP_MD_get_block_size) block_size = nullptr;
    decltype(&::EVP_MD_get_size) size = nullptr;
    decltype(&::EVP_md5) md5 = nullptr;
    decltype(&::EVP_sha1) sha1 = nullptr;
};

// The static is filled once, so a failed load is remembered and not tried again. The library
// handle is never closed, which keeps the pointers valid for the life of the process.
const SCryptoHote* pCryptoHote() {
    static const SCryptoHote crypto = [] {
        SCryptoHote c;
        void* h = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!h) return c;
        auto Lie = [h](auto& pfn, const char* pszNom) {
            pfn = reinterpret_cast<std::remove_reference_t<decltype(pfn)>>(::dlsym(h, pszNom));
            return pfn != nullptr;
        };
        // The chain stops at the first missing name, and bCharge then stays false: a partly filled
        // table is never handed out.
        c.bCharge = Lie(c.ctx_new, "EVP_MD_CTX_new") && Lie(c.ctx_free, "EVP_MD_CTX_free") &&
                    Lie(c.init, "EVP_DigestInit_ex") && Lie(c.update, "EVP_DigestUpdate") &&
                    Lie(c.final, "EVP_DigestFinal_ex") && Lie(c.block_size, "EVP_MD_get_block_size") &&
                    Lie(c.size, "EVP_MD_get_size") && Lie(c.md5, "EVP_md5") && Lie(c.sha1, "EVP_sha1");
        return c;
    }();
    return crypto.bCharge ? &crypto : nullptr;
}

class CDigestOpenSSL final : public CMessageDigestBase {
public:
    // Without a context Reset leaves m_bPret false, so FinalDigest fails and the digest size reads
    // 0.
    CDigestOpenSSL(const SCryptoHote* pCrypto, const EVP_MD* pMethode)
        : m_pCrypto(pCrypto), m_pMethode(pMethode), m_pCtx(pCrypto->ctx_new()) {
        Reset();
    }
    ~CDigestOpenSSL() override { m_pCrypto->ctx_free(m_pCtx); }

    void AddData(const void* pData, uint32_t dwCount) override {
        // A failed update sticks until the next Reset, so FinalDigest cannot return a digest of
        // partial data as good.
        if (m_bPret && dwCount) m_bPret = m_pCrypto->update(m_pCtx, pData, dwCount) == 1;
    }
    // pOut needs room for the whole digest, 16 bytes for MD5 and 20 for SHA-1. The object is reset
    // on failure too, ready for another message.
    bool FinalDigest(uint8_t* pOut) override {
        unsigned n = 0;
        const bool b = m_bPret && m_pCrypto->final(m_pCtx, pOut, &n) == 1;
        Reset();
        return b;
    }
    void Reset() override { m_bPret = m_pCtx && m_pCrypto->init(m_pCtx, m_pMethode, nullptr) == 1; }
    uint32_t dwGetBlockSize() override { return static_cast<uint32_t>(m_pCrypto->block_size(m_pMethode)); }
    uint32_t dwGetDigestSize() override { return m_pCtx ? static_cast<uint32_t>(m_pCrypto->size(m_pMethode)) : 0; }

private:
    const SCryptoHote* m_pCrypto;
    const EVP_MD* m_pMethode;
    EVP_MD_CTX* m_pCtx;
    bool m_bPret = false;
};

}  // namespace

IMessageDigest* piCreeDigest(int nProxy) {
    const SCryptoHote* pCrypto = pCryptoHote();
    if (!pCrypto) return nullptr;
    const EVP_MD* pMethode =
        nProxy == PROXY_DIGEST_MD5 ? pCrypto->md5() : nProxy == PROXY_DIGEST_SHA1 ? pCrypto->sha1() : nullptr;
    if (!pMethode) return nullptr;
    auto* p = new CDigestOpenSSL(pCrypto, pMethode);
    p->AddRef();
    return p;
}

}  // namespace kvhost
