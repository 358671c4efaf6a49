// The hash table of a table control's search cache: how its keys hash and
// compare for each search kind.
#include "gui/listes/HashTableRechTable.h"

#include <cstdlib>

#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Under the current language (0x10000000), the service's flag 1 (case).
constexpr unsigned int FLAGS_CLE_RECH_TABLE = 0x10000001;
constexpr int STATUT_ECHEC_RECH_TABLE = 100;

// The value's wide text; a value that is no text converts with code page -1.
void TexteCleRechTable(const CAny& cl, CXYString<wchar_t>* ps) {
    STOCAW stOptions;
    stOptions.nCodePage = static_cast<uint32_t>(-1);
    if (cl.__nFillString(*ps, &stOptions) >= STATUT_ECHEC_RECH_TABLE) *ps = L"";
}

template <typename T>
const T* pszSansEspacesDevant(const T* psz) {
    if (!psz) return psz;
    while (*psz == static_cast<T>(' ')) ++psz;
    return psz;
}

bool bTexteA(const CAny& cl) {
    const unsigned n = cl.nGetTypeCode();
    return n == ANYTYPE_KLPSTRA || n == ANYTYPE_KLDSTRA;
}

}  // namespace

uint32_t CHashTableRechTable::dwVHashVal(const CAny* pclCle) const {
    if (!pclCle) return 0;
    // Kind 1: the value read as a 32-bit integer. Values past 32 bits all
    // land in one bucket (still found: the equality decides), the reading
    // being what the keys of the table's search cache are hashed by.
    if (m_nTypeRecherche == RECHERCHE_ENTIER) return static_cast<uint32_t>(nGetINTFromCAny(*pclCle));
    CXYString<wchar_t> s;
    TexteCleRechTable(*pclCle, &s);
    wchar_t* pszMappe = nullptr;
    STR_nCreateMapString(FLAGS_CLE_RECH_TABLE, &pszMappe, s.pszGet());
    // Memory refused: the text as it stands still hashes the same way.
    const wchar_t* psz = pszSansEspacesDevant<wchar_t>(pszMappe ? pszMappe : s.pszGet());
    uint32_t h = 0;
    uint32_t m = 5;
    for (; *psz; ++psz) {
        h += static_cast<uint32_t>(*psz) * m * m;
        m += static_cast<uint32_t>(psz[1]);
    }
    std::free(pszMappe);
    return h;
}

bool CHashTableRechTable::bCleEgales(const CAny* pclCleStockee, const CAny* pclCle) const {
    if (!pclCleStockee || !pclCle) return pclCleStockee == pclCle;
    if (m_nTypeRecherche == RECHERCHE_ENTIER) {
        int nEgal = 0;
        return nEgalite(*pclCleStockee, *pclCle, &nEgal, 0) < STATUT_ECHEC_RECH_TABLE && nEgal != 0;
    }
    if (bTexteA(*pclCleStockee) && bTexteA(*pclCle)) {
        const char* pszA = nullptr;
        const char* pszB = nullptr;
        if (pclCleStockee->nGetPCASTR(&pszA) >= STATUT_ECHEC_RECH_TABLE) pszA = nullptr;
        if (pclCle->nGetPCASTR(&pszB) >= STATUT_ECHEC_RECH_TABLE) pszB = nullptr;
        return STR_nCompareA(pszSansEspacesDevant<char>(pszA ? pszA : ""), pszSansEspacesDevant<char>(pszB ? pszB : ""),
                             FLAGS_CLE_RECH_TABLE) == 0;
    }
    CXYString<wchar_t> sA, sB;
    TexteCleRechTable(*pclCleStockee, &sA);
    TexteCleRechTable(*pclCle, &sB);
    return STR_nCompareW(pszSansEspacesDevant<wchar_t>(sA.pszGet()), pszSansEspacesDevant<wchar_t>(sB.pszGet()),
                         FLAGS_CLE_RECH_TABLE) == 0;
}
