// Fuzzes the graphic-string functions of the GUI module's captions and
// lists on arbitrary wide texts (16-bit little-endian units, up to the
// first zero unit). The first two characters are the start and end markers
// of the sub-string extraction, the rest is the text, held in a block of
// exactly its length plus the terminator so that a read past the
// terminator is caught. Every extraction stays within the text: an inner
// part, a value or a link is never longer than the text, a rest never
// longer either, and a refused extraction leaves the rest as the whole text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>

#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/habillage/ChaineGraphique.h"

namespace {

size_t nLongueur(const CTString& s) { return s.pszGet() ? std::wcslen(s.pszGet()) : 0; }

bool bEgal(const CTString& s, const wchar_t* psz) { return std::wcscmp(s.pszGet() ? s.pszGet() : L"", psz) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    const std::wstring sEntree = sFuzzLarge(pbyDonnees, nTaille);
    const wchar_t szDebut[2] = {sEntree.size() > 0 ? sEntree[0] : L'[', 0};
    const wchar_t szFin[2] = {sEntree.size() > 1 ? sEntree[1] : L']', 0};
    const size_t nTexte = sEntree.size() > 2 ? sEntree.size() - 2 : 0;
    // Exactly the text and its terminator.
    std::unique_ptr<wchar_t[]> pszTexte(new wchar_t[nTexte + 1]);
    if (nTexte) std::wmemcpy(pszTexte.get(), sEntree.data() + 2, nTexte);
    pszTexte[nTexte] = 0;
    const wchar_t* psz = pszTexte.get();

    bChaineGraphiqueCadrage(psz);
    VerifieFuzz(!bChaineGraphiqueCadrageCentre(psz) || bChaineGraphiqueCadrage(psz));
    VerifieFuzz(!bChaineGraphiqueCadrageDroite(psz) || bChaineGraphiqueCadrage(psz));
    VerifieFuzz(!bChaineGraphiqueImageOnly(psz) || bChaineGraphiqueImage(psz));
    bChaineGraphiquePolice(psz);

    CTString sInterne, sReste;
    if (_bExtraitSousChaineGraphique(psz, &sInterne, szDebut, szFin, &sReste))
        VerifieFuzz(nLongueur(sInterne) + nLongueur(sReste) + 2 <= nTexte);
    else
        VerifieFuzz(bEgal(sReste, psz));

    CTString sValeur;
    if (bChaineGraphiquegARecuperer(psz, &sValeur)) VerifieFuzz(nLongueur(sValeur) + 4 <= nTexte);
    CTString sDegrade;
    if (bChaineGraphiqueFondDegrade(psz, &sDegrade)) VerifieFuzz(nLongueur(sDegrade) + 4 <= nTexte);
    CTString sID;
    if (bChaineGraphiqueArbreID(psz, &sID)) VerifieFuzz(nLongueur(sID) + 4 <= nTexte);

    CTString sLien, sResteLien;
    const bool bLien = bExtraitGLien(psz, &sLien, &sResteLien);
    if (bLien)
        VerifieFuzz(nLongueur(sLien) + nLongueur(sResteLien) + 4 <= nTexte);
    else
        VerifieFuzz(bEgal(sResteLien, psz));
    CAny clValeur;
    VerifieFuzz(bChaineGraphiquegLien(psz, &clValeur) == bLien);
    CTString sLienStr;
    VerifieFuzz(bChaineGraphiquegLienStr(psz, &sLienStr) == bLien);
    // The string form ends at the first zero of the target.
    if (bLien) VerifieFuzz(bEgal(sLienStr, sLien.pszGet() ? sLien.pszGet() : L""));
    return 0;
}
