#include "host/services/HostDigest.h"

#include <openssl/evp.h>

#include "base/codecs/MessageDigestBase.h"

namespace kvhost {
namespace {

class CDigestOpenSSL final : public CMessageDigestBase {
public:
    explicit CDigestOpenSSL(const EVP_MD* pMethode) : m_pMethode(pMethode), m_pCtx(EVP_MD_CTX_new()) { Reset(); }
    ~CDigestOpenSSL() override { EVP_MD_CTX_free(m_pCtx); }

    void AddData(const void* pData, uint32_t dwCount) override {
        if (m_bPret && dwCount) m_bPret = EVP_DigestUpdate(m_pCtx, pData, dwCount) == 1;
    }
    bool FinalDigest(uint8_t* pOut) override {
        unsigned n = 0;
        const bool b = m_bPret && EVP_DigestFinal_ex(m_pCtx, pOut, &n) == 1;
        Reset();
        return b;
    }
    void Reset() override { m_bPret = m_pCtx && EVP_DigestInit_ex(m_pCtx, m_pMethode, nullptr) == 1; }
    uint32_t dwGetBlockSize() override { return static_cast<uint32_t>(EVP_MD_get_block_size(m_pMethode)); }
    uint32_t dwGetDigestSize() override { return m_pCtx ? static_cast<uint32_t>(EVP_MD_get_size(m_pMethode)) : 0; }

private:
    const EVP_MD* m_pMethode;
    EVP_MD_CTX* m_pCtx;
    bool m_bPret = false;
};

}  // namespace

IMessageDigest* piCreeDigest(int nProxy) {
    const EVP_MD* pMethode = nProxy == PROXY_DIGEST_MD5 ? EVP_md5() : nProxy == PROXY_DIGEST_SHA1 ? EVP_sha1() : nullptr;
    if (!pMethode) return nullptr;
    auto* p = new CDigestOpenSSL(pMethode);
    p->AddRef();
    return p;
}

}  // namespace kvhost
