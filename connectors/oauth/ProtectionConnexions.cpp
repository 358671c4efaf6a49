#include "connectors/oauth/ProtectionConnexions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IInterfaceOpenSSL.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/random/KVSystemRandom.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/oauth/HTTPRequete.h"

namespace {

// The module's errors for a save that cannot be protected: the key file
// (600053, its path) and the cipher service or the cipher itself (600013).
constexpr unsigned kERR_FICHIER_CLE = 600053;
constexpr unsigned kERR_PROTECTION = 600013;
// Seals no text longer than this (the cipher's lengths are ints).
constexpr size_t kTAILLE_MAX = static_cast<size_t>(INT_MAX) / 2;

// Keys and clear texts are wiped once used (a wipe the compiler keeps).
void EffaceSecret(void* p, size_t n) { ::explicit_bzero(p, n); }

// ---- Base64 (standard alphabet, "=" padding), strict on reading ----

constexpr char kALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The Base64 text of the bytes after a prefix.
std::wstring sBase64(const wchar_t* pszPrefixe, const unsigned char* p, size_t n) {
    std::wstring s;
    s.reserve(std::wcslen(pszPrefixe) + (n + 2) / 3 * 4);
    s += pszPrefixe;
    for (size_t i = 0; i < n; i += 3) {
        const uint32_t v = (uint32_t{p[i]} << 16) | (i + 1 < n ? uint32_t{p[i + 1]} << 8 : 0) |
                           (i + 2 < n ? uint32_t{p[i + 2]} : 0);
        s += static_cast<wchar_t>(kALPHABET[(v >> 18) & 63]);
        s += static_cast<wchar_t>(kALPHABET[(v >> 12) & 63]);
        s += i + 1 < n ? static_cast<wchar_t>(kALPHABET[(v >> 6) & 63]) : L'=';
        s += i + 2 < n ? static_cast<wchar_t>(kALPHABET[v & 63]) : L'=';
    }
    return s;
}

// The value of each Base64 character, -1 for any other (a character above
// 127 never reaches the table).
struct STValeurs64 {
    int8_t an[128];
    constexpr STValeurs64() : an() {
        for (int i = 0; i < 128; ++i) an[i] = -1;
        for (int i = 0; i < 64; ++i) an[static_cast<unsigned char>(kALPHABET[i])] = static_cast<int8_t>(i);
    }
};
constexpr STValeurs64 kVALEURS64;

inline int nValeur64(wchar_t c) {
    return static_cast<uint32_t>(c) < 128 ? kVALEURS64.an[c] : -1;
}

// False for a length that is not a multiple of 4, a foreign character, or
// padding anywhere but in the last one or two places.
bool bDepuisBase64(const wchar_t* psz, size_t n, std::vector<unsigned char>& v) {
    v.clear();
    if (n % 4 != 0) return false;
    if (n == 0) return true;
    const size_t nPad = psz[n - 1] != L'=' ? 0 : psz[n - 2] != L'=' ? 1 : 2;
    v.resize(n / 4 * 3 - nPad);
    unsigned char* pSortie = v.data();
    for (size_t i = 0; i < n; i += 4) {
        const bool bDernier = i + 4 == n;
        const int a = nValeur64(psz[i]);
        const int b = nValeur64(psz[i + 1]);
        const int c = bDernier && nPad == 2 ? 0 : nValeur64(psz[i + 2]);
        const int d = bDernier && nPad >= 1 ? 0 : nValeur64(psz[i + 3]);
        if ((a | b | c | d) < 0) return false;
        const uint32_t w = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        *pSortie++ = static_cast<unsigned char>(w >> 16);
        if (!bDernier || nPad < 2) *pSortie++ = static_cast<unsigned char>(w >> 8);
        if (!bDernier || nPad < 1) *pSortie++ = static_cast<unsigned char>(w);
    }
    return true;
}

// ---- The key file ----

std::string sCheminCle() {
    if (const char* psz = std::getenv("KVGGL_KEYFILE"); psz && *psz) return psz;
    if (const char* psz = std::getenv("HOME"); psz && *psz) return std::string(psz) + "/.kvggl.key";
    return {};
}

enum class ECle { Lue, Absente, Refusee };

// Reads the key: a regular file of the user, no permission for the group
// or others, exactly 32 bytes. A link is not followed.
ECle eLitCle(const std::string& sChemin, unsigned char* pCle) {
    const int fd = ::open(sChemin.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ECle::Absente : ECle::Refusee;
    struct stat st {};
    ECle e = ECle::Refusee;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0 &&
        st.st_uid == ::geteuid() && st.st_size == CProtectionConnexions::kTAILLE_CLE) {
        size_t nLu = 0;
        while (nLu < static_cast<size_t>(CProtectionConnexions::kTAILLE_CLE)) {
            const ssize_t n = ::read(fd, pCle + nLu, CProtectionConnexions::kTAILLE_CLE - nLu);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            nLu += static_cast<size_t>(n);
        }
        if (nLu == static_cast<size_t>(CProtectionConnexions::kTAILLE_CLE)) e = ECle::Lue;
    }
    ::close(fd);
    return e;
}

// Creates the key file (never replacing one) with 32 random bytes, mode
// 0600; false when it cannot be written whole (a half file is removed).
bool bCreeCle(const std::string& sChemin, unsigned char* pCle) {
    const int fd = ::open(sChemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    CKVSystemRandom::GenerateBuffer(pCle, CProtectionConnexions::kTAILLE_CLE);
    size_t nEcrit = 0;
    while (nEcrit < static_cast<size_t>(CProtectionConnexions::kTAILLE_CLE)) {
        const ssize_t n = ::write(fd, pCle + nEcrit, CProtectionConnexions::kTAILLE_CLE - nEcrit);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        nEcrit += static_cast<size_t>(n);
    }
    const bool b = nEcrit == static_cast<size_t>(CProtectionConnexions::kTAILLE_CLE) && ::fsync(fd) == 0;
    ::close(fd);
    if (!b) ::unlink(sChemin.c_str());
    return b;
}

// The key of a save: read, or created when there is none (then read back,
// so that two processes creating it at once agree on the one kept).
bool bCleDeSauvegarde(unsigned char* pCle, CXError* pclErreur) {
    const std::string sChemin = sCheminCle();
    ECle e = sChemin.empty() ? ECle::Refusee : eLitCle(sChemin, pCle);
    if (e == ECle::Absente) {
        unsigned char clNouvelle[CProtectionConnexions::kTAILLE_CLE];
        (void)bCreeCle(sChemin, clNouvelle);
        EffaceSecret(clNouvelle, sizeof clNouvelle);
        e = eLitCle(sChemin, pCle);
    }
    if (e == ECle::Lue) return true;
    if (pclErreur && !pclErreur->bEstErreur()) {
        const std::wstring w = COAuthTexte::s_sDepuisUTF8(sChemin.data(), sChemin.size());
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_FICHIER_CLE, w.c_str());
        pclErreur->SetSystemErrorMessage(
            L"The key file of the saved connections is missing, cannot be created, or may be read by others "
            L"(it must be a file of the user, mode 0600, of 32 bytes).");
    }
    return false;
}

// ---- The cipher service ----

class CServiceChiffre {
public:
    explicit CServiceChiffre(CXError* pclErreur) {
        ILibShop* piShop = CInformationDLL::ms_piLibShop;
        if (piShop)
            m_pi = static_cast<IInterfaceOpenSSL*>(piShop->pQueryInterface(
                IInterfaceOpenSSL::kNUMERO, IInterfaceOpenSSL::kCOMPOSANTE, IInterfaceOpenSSL::kVERSION, 1,
                L"InterfaceOpenSSL", GGL_MODULE, pclErreur));
    }
    ~CServiceChiffre() {
        if (m_pi) m_pi->vRelease();
    }
    CServiceChiffre(const CServiceChiffre&) = delete;
    CServiceChiffre& operator=(const CServiceChiffre&) = delete;

    // AES-256-GCM over pEntree into pSortie (room for nEntree bytes). When
    // sealing, pTag receives the tag; when opening, it holds the expected
    // one and false means the text is not authentic.
    bool bChiffre(bool bScelle, const unsigned char* pCle, const unsigned char* pNonce, const unsigned char* pEntree,
                  int nEntree, unsigned char* pSortie, unsigned char* pTag) {
        if (!m_pi) return false;
        const EVP_CIPHER* pChiffre = m_pi->_vOpenSSL_EVP_aes_256_gcm();
        EVP_CIPHER_CTX* pCtx = m_pi->_vOpenSSL_EVP_CIPHER_CTX_new();
        if (!pChiffre || !pCtx) {
            if (pCtx) m_pi->_vOpenSSL_EVP_CIPHER_CTX_free(pCtx);
            return false;
        }
        int n = 0, nFin = 0;
        bool b = m_pi->_vOpenSSL_EVP_CipherInit(pCtx, pChiffre, nullptr, nullptr, bScelle ? 1 : 0) == 1 &&
                 m_pi->_vOpenSSL_EVP_CIPHER_CTX_ctrl(pCtx, KV_EVP_CTRL_GCM_SET_IVLEN,
                                                     CProtectionConnexions::kTAILLE_NONCE, nullptr) == 1 &&
                 m_pi->_vOpenSSL_EVP_CipherInit(pCtx, nullptr, pCle, pNonce, bScelle ? 1 : 0) == 1;
        if (b && nEntree > 0) b = m_pi->_vOpenSSL_EVP_CipherUpdate(pCtx, pSortie, &n, pEntree, nEntree) == 1;
        if (b && !bScelle)
            b = m_pi->_vOpenSSL_EVP_CIPHER_CTX_ctrl(pCtx, KV_EVP_CTRL_GCM_SET_TAG, CProtectionConnexions::kTAILLE_TAG,
                                                    pTag) == 1;
        // GCM writes nothing at the end; the final call checks the tag.
        if (b) b = m_pi->_vOpenSSL_EVP_CipherFinal(pCtx, pSortie + n, &nFin) == 1 && n + nFin == nEntree;
        if (b && bScelle)
            b = m_pi->_vOpenSSL_EVP_CIPHER_CTX_ctrl(pCtx, KV_EVP_CTRL_GCM_GET_TAG, CProtectionConnexions::kTAILLE_TAG,
                                                    pTag) == 1;
        m_pi->_vOpenSSL_EVP_CIPHER_CTX_free(pCtx);
        return b;
    }

    bool bDisponible() const { return m_pi != nullptr; }

private:
    IInterfaceOpenSSL* m_pi = nullptr;
};

void ErreurProtection(CXError* pclErreur, const wchar_t* pszPourquoi) {
    if (!pclErreur || pclErreur->bEstErreur()) return;
    pclErreur->SetUserError(&gstMyModuleInfo60, kERR_PROTECTION);
    pclErreur->SetSystemErrorMessage(pszPourquoi);
}

}  // namespace

CTString CProtectionConnexions::s_sCheminCle() {
    const std::string s = sCheminCle();
    const std::wstring w = COAuthTexte::s_sDepuisUTF8(s.data(), s.size());
    return CTString(w.c_str());
}

bool CProtectionConnexions::s_bProtege(const CTString& sTexte, CTString& sProtege, CXError* pclErreur) {
    sProtege.Vide();
    std::string sClair = COAuthTexte::s_sVersUTF8(sTexte.pszGet());
    struct SEfface {
        std::string& s;
        ~SEfface() { EffaceSecret(s.data(), s.size()); }
    } clEfface{sClair};
    if (sClair.size() > kTAILLE_MAX) {
        ErreurProtection(pclErreur, L"The saved connections are too long to be protected.");
        return false;
    }
    // The service first: without it the key file is not even created.
    CXErrorModule clErreurService;
    CServiceChiffre clService(&clErreurService);
    if (!clService.bDisponible()) {
        ErreurProtection(pclErreur, L"The cryptography service InterfaceOpenSSL is not available: the saved "
                                    L"connections are not written.");
        return false;
    }
    unsigned char clCle[kTAILLE_CLE];
    if (!bCleDeSauvegarde(clCle, pclErreur)) return false;
    std::vector<unsigned char> v(kTAILLE_NONCE + sClair.size() + kTAILLE_TAG);
    CKVSystemRandom::GenerateBuffer(v.data(), kTAILLE_NONCE);
    const bool b = clService.bChiffre(true, clCle, v.data(), reinterpret_cast<const unsigned char*>(sClair.data()),
                                      static_cast<int>(sClair.size()), v.data() + kTAILLE_NONCE,
                                      v.data() + kTAILLE_NONCE + sClair.size());
    EffaceSecret(clCle, sizeof clCle);
    if (!b) {
        ErreurProtection(pclErreur, L"The saved connections could not be enciphered.");
        return false;
    }
    const std::wstring s = sBase64(kPREFIXE, v.data(), v.size());
    sProtege.Set(s.c_str());
    return true;
}

CProtectionConnexions::EOuverture CProtectionConnexions::s_eOuvre(const CTString& sValeur, CTString& sTexte) {
    sTexte.Vide();
    const wchar_t* psz = sValeur.pszGet();
    const size_t nPrefixe = std::wcslen(kPREFIXE);
    if (!psz || std::wcsncmp(psz, kPREFIXE, nPrefixe) != 0) {
        sTexte = sValeur;
        return EOuverture::Clair;
    }
    std::vector<unsigned char> v;
    const size_t n = static_cast<size_t>(sValeur.nTaille()) - nPrefixe;
    if (!bDepuisBase64(psz + nPrefixe, n, v) || v.size() < static_cast<size_t>(kTAILLE_NONCE + kTAILLE_TAG) ||
        v.size() - kTAILLE_NONCE - kTAILLE_TAG > kTAILLE_MAX)
        return EOuverture::Refusee;
    unsigned char clCle[kTAILLE_CLE];
    const std::string sChemin = sCheminCle();
    if (sChemin.empty() || eLitCle(sChemin, clCle) != ECle::Lue) return EOuverture::Refusee;
    const size_t nChiffre = v.size() - kTAILLE_NONCE - kTAILLE_TAG;
    std::vector<unsigned char> clair(nChiffre + 1);
    CXErrorModule clErreurService;
    CServiceChiffre clService(&clErreurService);
    const bool b = clService.bChiffre(false, clCle, v.data(), v.data() + kTAILLE_NONCE, static_cast<int>(nChiffre),
                                      clair.data(), v.data() + kTAILLE_NONCE + nChiffre);
    EffaceSecret(clCle, sizeof clCle);
    if (!b) {
        EffaceSecret(clair.data(), clair.size());
        return EOuverture::Refusee;
    }
    const std::wstring w = COAuthTexte::s_sDepuisUTF8(reinterpret_cast<const char*>(clair.data()), nChiffre);
    EffaceSecret(clair.data(), clair.size());
    sTexte.Set(w.c_str());
    return EOuverture::Ouverte;
}
