// The list's cache of displayed texts, and the hash table of a table
// control's search cache: their key hashing and key equality.
#include "gui/listes/CacheMem2Aff.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"

namespace {

// Statuses of the value holders: below 100 success.
constexpr int STATUT_ECHEC_CACHE_AFF = 100;

uint16_t wTypeSansFlag(const CAny& cl) { return static_cast<uint16_t>(cl.wGetType() & ANY_MASQUE_SANS_FLAG); }

wchar_t* pszCopieTexteCache(const wchar_t* psz) {
    if (!psz) return nullptr;
    const size_t n = std::wcslen(psz);
    auto* pszCopie = new wchar_t[n + 1];
    std::wmemcpy(pszCopie, psz, n + 1);
    return pszCopie;
}

}  // namespace

void CCacheMem2Aff::AjouteElement(const CAny& clValeur, const wchar_t* pszTexte) {
    // The key is the cache's own: same type, content duplicated (a string
    // value does not keep sharing the caller's buffer).
    auto* pclCle = new CAny();
    clValeur.Duplique(pclCle);
    AjouteDYN(pclCle, pszCopieTexteCache(pszTexte));
}

bool CCacheMem2Aff::bRechercheValAff(const CAny& clValeur, CTString* psTexte, int* pnAvecTexte) const {
    wchar_t* pszTexte = nullptr;
    if (!bRecherche(&clValeur, &pszTexte, nullptr)) return false;
    if (pszTexte) {
        if (psTexte) psTexte->Set(pszTexte);
        if (pnAvecTexte) *pnAvecTexte = 1;
    } else if (pnAvecTexte) {
        *pnAvecTexte = 0;
    }
    return true;
}

void CCacheMem2Aff::LibereTout() {
    int nBucket = 0;
    wchar_t* pszTexte = nullptr;
    const CAny* pclCle = nullptr;
    while (bSupprimeCourant(&nBucket, &pszTexte, &pclCle)) {
        delete pclCle;
        delete[] pszTexte;
        pszTexte = nullptr;
        pclCle = nullptr;
    }
}

uint32_t CCacheMem2Aff::dwVHashVal(const CAny* pclCle) const {
    if (!pclCle || pclCle->nGetTypeCode() == 0) return 0;
    // (The raw bytes: 0.0 and -0.0, equal for the language, hash apart; the
    // worst is one more file search and entry for the second of them.)
    // Null values are one key whatever bytes they still hold (see bCleEgales).
    if (pclCle->bIsNull() || pclCle->bIsNullBD()) return 0;
    const void* pData = nullptr;
    TAILLEANY nTaille = 0;
    if (pclCle->nGetDataAdr(&pData) >= STATUT_ECHEC_CACHE_AFF ||
        pclCle->nGetDataSize(&nTaille) >= STATUT_ECHEC_CACHE_AFF || (!pData && nTaille > 0))
        return 1;
    if (nTaille <= 0) return 0;
    const auto* pby = static_cast<const unsigned char*>(pData);
    uint32_t h = 0;
    for (TAILLEANY i = 0; i < nTaille; ++i) h = (h + pby[i]) ^ static_cast<uint32_t>(i);
    return h;
}

bool CCacheMem2Aff::bCleEgales(const CAny* pclCleStockee, const CAny* pclCle) const {
    if (!pclCleStockee || !pclCle) return pclCleStockee == pclCle;
    if (wTypeSansFlag(*pclCleStockee) != wTypeSansFlag(*pclCle)) return false;
    if (pclCleStockee->nGetTypeCode() == 0) return true;
    // The language's equality answers a failure for a Null operand: two Null
    // values of one type are the same key (else every lookup of a Null
    // stored value would miss, search the file and add one more entry).
    const bool bNullStocke = pclCleStockee->bIsNull() || pclCleStockee->bIsNullBD();
    const bool bNull = pclCle->bIsNull() || pclCle->bIsNullBD();
    if (bNullStocke || bNull) return bNullStocke && bNull;
    int nEgal = 0;
    return nEgalite(*pclCleStockee, *pclCle, &nEgal, 0) < STATUT_ECHEC_CACHE_AFF && nEgal != 0;
}
