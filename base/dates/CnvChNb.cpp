#include "base/dates/CnvChNb.h"

#include <climits>
#include <cstdint>

bool bCaractereNumerique(wchar_t c, int bAvecMoins) {
    return (c >= L'0' && c <= L'9') || (bAvecMoins && c == L'-');
}

bool bChaineNumerique(const wchar_t* psz, unsigned nNombre, int bAvecMoins) {
    if (!psz) return false;
    for (unsigned i = 0; i < nNombre; i++) {
        if (!bCaractereNumerique(psz[i], bAvecMoins && i == 0)) return false;
    }
    return true;
}

bool bChaineVersEntier(const wchar_t* psz, int* pnValeur, int bAvecMoins) {
    if (!psz || !bCaractereNumerique(psz[0], bAvecMoins)) return false;
    const bool bNegatif = psz[0] == L'-';
    const wchar_t* p = bNegatif ? psz + 1 : psz;
    // Accumulated as a magnitude, held just above the 32-bit range so that
    // long digit runs neither overflow nor wrap.
    int64_t n = 0;
    for (; *p >= L'0' && *p <= L'9'; p++) {
        if (n <= int64_t(INT_MAX) + 1) n = n * 10 + (*p - L'0');
    }
    if (bNegatif) {
        n = -n;
        *pnValeur = n < INT_MIN ? INT_MIN : int(n);
    } else {
        *pnValeur = n > INT_MAX ? INT_MAX : int(n);
    }
    return true;
}
