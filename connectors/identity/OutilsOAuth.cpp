/*
 * Converts text between UTF-8 and wide strings, compares names loosely, and copies the body,
 * status or error of an HTTP service's last answer to the caller. The helpers keep no state, so
 * the reading ones belong after a request and before the next one on the same service.
 */
#include "connectors/identity/OutilsOAuth.h"

#include <cwchar>

#include "base/abi/IHTTP.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/values/Any.h"
#include "connectors/entry/ModuleGGL.h"

namespace ggloauth {

std::string sVersUTF8(const std::wstring& s) {
    std::string r;
    r.reserve(s.size());
    for (wchar_t wc : s) {
        uint32_t c = static_cast<uint32_t>(wc);
        // Surrogates and values past U+10FFFF have no UTF-8 form and become U+FFFD. A two-byte
        // example: é is 0xE9, so 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (c >> 18));
            r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

// Strictly (RFC 3629): an overlong form never reads as U+0000, which would
// cut the text short, nor as '/' or '<'.
std::wstring sDepuisUTF8(const std::string& s) { return UTF8_sDecodeValide(s.data(), s.size()); }

bool bNomEgalSouple(const wchar_t* pszNom, const wchar_t* pszCherche) {
    // A null name equals nothing, not even another null.
    if (!pszNom || !pszCherche) return false;
    return CXYString<wchar_t>::__s_nCompareSouple(pszNom, static_cast<int>(std::wcslen(pszNom)), pszCherche,
                                                  static_cast<int>(std::wcslen(pszCherche)),
                                                  CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0;
}

bool bLitCorps(IHTTP* piHTTP, std::string& sCorps) {
    CAny cl;
    if (!piHTTP->bGetResultat(&cl, IHTTP::eRESULTAT_CORPS) || cl.nGetTypeCode() != ANYTYPE_KLBIN || cl.bIsNull())
        return false;
    STManipAUB st{};
    cl.nGetManipAUB(&st);
    unsigned long n = 0;
    const unsigned char* p = st.pbyGetContenuUtile(n);
    // An empty body may come with a null pointer; it gives an empty string and still counts as an
    // answer.
    sCorps.assign(reinterpret_cast<const char*>(p ? p : reinterpret_cast<const unsigned char*>("")), p ? n : 0);
    return true;
}

bool bLitStatut(IHTTP* piHTTP, int& nStatut) {
    CAny cl;
    // Codes up to 99 are taken as a usable conversion; nStatut means something only when this
    // returns true.
    return piHTTP->bGetResultat(&cl, IHTTP::eRESULTAT_STATUT) && cl.nGetINT(&nStatut) <= 99;
}

void CopieDerniereErreur(IHTTP* piHTTP, CXError* pclErreur) {
    if (!pclErreur) return;
    // The service's error replaces the caller's. Without one, an error already set is kept and
    // 600001 only fills an empty one.
    if (CXError* pcl = piHTTP->pclGetDerniereErreur())
        pclErreur->vCopy(pcl);
    else if (!pclErreur->bEstErreur())
        pclErreur->SetUserError(&gstMyModuleInfo60, 600001, L"");
}

}  // namespace ggloauth
