// Fuzzes the SQL string functions' readers of user text: PATINDEX's
// pattern, turned into a regular expression and matched (the pattern runs to
// the first zero byte, the text is the rest; the first byte picks UTF-8 or
// 8-bit positions), and the character-set name lookup of CONVERT. The
// position found lies inside the text, and a name found is one of the table.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sql/fonctions/FonctionChaine2.h"
#include "sql/fonctions/FonctionChaineTaillePosition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 256) return 0;
    const bool bUTF8 = pbyDonnees[0] & 1;
    const char* p = reinterpret_cast<const char*>(pbyDonnees + 1);
    const size_t n = nTaille - 1;
    const char* pZero = static_cast<const char*>(std::memchr(p, 0, n));
    const std::string sMotif(p, pZero ? static_cast<size_t>(pZero - p) : n);
    // Short texts: nested repetitions would spend the matcher's whole budget.
    const char* pTexte = pZero ? pZero + 1 : p + n;
    const std::string sTexte(pTexte, std::min<size_t>(static_cast<size_t>(p + n - pTexte), 16));
    if (sTexte.find('\0') != std::string::npos) return 0;
    const unsigned nPosition = CFonctionChaineTaillePosition::s_nPatIndex(sMotif, sTexte, bUTF8);
    if (nPosition > sTexte.size() + 1) abort();
    const std::string sNom(p, n);
    if (const STCodePageMap* pst = CFonctionChaine2::pstSearchCodePage(sNom.c_str())) {
        if (pst->nCodePage <= 0 || !pst->pszNom[0]) abort();
    }
    return 0;
}
