// Fuzzes the readers of currency texts and the number text formatter. The
// first byte picks the reader (and, for the formatter, its arguments); the
// rest is the text, one character per byte (0xF0 and 0xF1 stand for the
// fullwidth minus and plus signs). A read value must write back to a text
// that reads to the same value; the formatter must stay in its buffer.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/dates/FmtNum.h"
#include "base/dates/Money.h"

namespace {

std::wstring TexteLarge(const uint8_t* p, size_t n) {
    std::wstring s;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == 0) break;
        s += p[i] == 0xF0 ? wchar_t(0xFF0D) : p[i] == 0xF1 ? wchar_t(0xFF0B) : wchar_t(p[i]);
    }
    return s;
}

bool bEgales(const CMoney& a, const CMoney& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 4096) return 0;
    const uint8_t bySelecteur = pbyDonnees[0];
    std::wstring s = TexteLarge(pbyDonnees + 1, nTaille - 1);
    CMoney m;
    std::memset(&m, 0x5A, sizeof m);
    switch (bySelecteur % 3) {
    case 0: {
        if (!pstChaineVersMonetaire(&m, s.c_str())) return 0;
        wchar_t sz[MONETAIRE_TAILLE_CHAINE];
        pszMonetaireVersChaineC(sz, &m);
        if (std::wcslen(sz) >= MONETAIRE_TAILLE_CHAINE) abort();
        CMoney relu;
        if (!pstChaineVersMonetaire(&relu, sz) || !bEgales(relu, m)) abort();
        break;
    }
    case 1: {
        pstChaineHexaVersMonetaire(&m, s.data());
        wchar_t sz[MONETAIRE_TAILLE_CHAINE_HEXA];
        pszMonetaireVersChaineHexa(sz, &m);
        CMoney relu;
        pstChaineHexaVersMonetaire(&relu, sz);
        if (!bEgales(relu, m)) abort();
        wchar_t szOctal[MONETAIRE_TAILLE_CHAINE_OCTALE];
        if (std::wcslen(pszMonetaireVersChaineOctale(szOctal, &m)) >= MONETAIRE_TAILLE_CHAINE_OCTALE) abort();
        break;
    }
    default: {
        // Width -1 to 126, decimals -1 to 6, significant 0 to 3, alignment,
        // expansion and zero stripping, all from the selector's bits.
        const int nArgs = bySelecteur / 3;  // 0 to 85
        struct {
            wchar_t sz[FMTNUM_LONGUEUR_MAX + 1];
            wchar_t szGarde[4];
        } tampon;
        std::wmemset(tampon.szGarde, L'#', 4);
        s.resize(std::min<size_t>(s.size(), FMTNUM_LONGUEUR_MAX));
        std::wcscpy(tampon.sz, s.c_str());
        FmtNum(tampon.sz, (nArgs & 1) ? -1 : nArgs * 3 / 2, (nArgs % 8) - 1, (nArgs / 8) % 4, (nArgs / 4) % 3,
               (nArgs / 2) & 1, (nArgs / 16) & 1);
        if (std::wcslen(tampon.sz) > static_cast<size_t>(FMTNUM_LONGUEUR_MAX)) abort();
        if (std::wmemcmp(tampon.szGarde, L"####", 4) != 0) abort();
        break;
    }
    }
    return 0;
}
