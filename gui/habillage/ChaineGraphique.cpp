#include "gui/habillage/ChaineGraphique.h"

#include <cwchar>
#include <string>

#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/valeurs/ValeursOBJ.h"

// The helpers under a name of their own: the area is compiled in unity
// batches.
namespace kvchainegraphique {

// The markers, ESC followed by the code letters.
constexpr wchar_t szCADRAGE[] = {CHAINEGRAPHIQUE_ESC, L'C', 0};
constexpr wchar_t szCADRAGE_CENTRE[] = {CHAINEGRAPHIQUE_ESC, L'C', L'C', 0};
constexpr wchar_t szCADRAGE_DROITE[] = {CHAINEGRAPHIQUE_ESC, L'C', L'D', 0};
constexpr wchar_t szIMAGE[] = {CHAINEGRAPHIQUE_ESC, L'B', 0};
constexpr wchar_t szPOLICE[] = {CHAINEGRAPHIQUE_ESC, L'P', L'C', 0};
constexpr wchar_t szDEGRADE[] = {CHAINEGRAPHIQUE_ESC, L'A', L'(', 0};
constexpr wchar_t szVALEUR[] = {CHAINEGRAPHIQUE_ESC, L'V', 0};
constexpr wchar_t szARBRE[] = {CHAINEGRAPHIQUE_ESC, L'I', 0};
constexpr wchar_t szLIEN[] = {CHAINEGRAPHIQUE_ESC, L'K', 0};
constexpr size_t nLONGUEUR_MARQUE = 2;

bool bContient(const wchar_t* pszTexte, const wchar_t* pszMarque) {
    return pszTexte && std::wcsstr(pszTexte, pszMarque) != nullptr;
}

// The first pair of a two-character marker: the start of the text between
// them and its length. False without a second marker after the first.
bool bPaire(const wchar_t* pszTexte, const wchar_t* pszMarque, const wchar_t** ppszInterne, size_t* pnLongueur) {
    if (!pszTexte) return false;
    const wchar_t* pszDebut = std::wcsstr(pszTexte, pszMarque);
    if (!pszDebut) return false;
    const wchar_t* pszInterne = pszDebut + nLONGUEUR_MARQUE;
    const wchar_t* pszFin = std::wcsstr(pszInterne, pszMarque);
    if (!pszFin) return false;
    *ppszInterne = pszInterne;
    *pnLongueur = static_cast<size_t>(pszFin - pszInterne);
    return true;
}

// The unescaped target of the first link pair.
bool bCibleLien(const wchar_t* pszTexte, std::wstring* psCible) {
    const wchar_t* pszInterne = nullptr;
    size_t nLongueur = 0;
    if (!bPaire(pszTexte, szLIEN, &pszInterne, &nLongueur)) return false;
    psCible->clear();
    for (size_t i = 0; i < nLongueur; ++i) {
        const wchar_t c = pszInterne[i];
        if (c == L'\\' && i + 1 < nLongueur) {
            const wchar_t cSuivant = pszInterne[i + 1];
            if (cSuivant == L'0' || cSuivant == L'\\' || cSuivant == L'n') {
                *psCible += cSuivant == L'0' ? L'\0' : cSuivant == L'n' ? L'\n' : L'\\';
                ++i;
                continue;
            }
        }
        *psCible += c;
    }
    return true;
}

}  // namespace kvchainegraphique


bool bChaineGraphiqueCadrage(const wchar_t* pszTexte) { return kvchainegraphique::bContient(pszTexte, kvchainegraphique::szCADRAGE); }
bool bChaineGraphiqueCadrageCentre(const wchar_t* pszTexte) { return kvchainegraphique::bContient(pszTexte, kvchainegraphique::szCADRAGE_CENTRE); }
bool bChaineGraphiqueCadrageDroite(const wchar_t* pszTexte) { return kvchainegraphique::bContient(pszTexte, kvchainegraphique::szCADRAGE_DROITE); }
bool bChaineGraphiqueImage(const wchar_t* pszTexte) { return kvchainegraphique::bContient(pszTexte, kvchainegraphique::szIMAGE); }
bool bChaineGraphiquePolice(const wchar_t* pszTexte) { return kvchainegraphique::bContient(pszTexte, kvchainegraphique::szPOLICE); }

bool bChaineGraphiqueImageOnly(const wchar_t* pszTexte) {
    if (!pszTexte || std::wcsncmp(pszTexte, kvchainegraphique::szIMAGE, kvchainegraphique::nLONGUEUR_MARQUE) != 0) return false;
    const wchar_t* pszFin = std::wcschr(pszTexte + kvchainegraphique::nLONGUEUR_MARQUE, L']');
    return pszFin && pszFin[1] == 0;
}

bool _bExtraitSousChaineGraphique(const wchar_t* pszTexte, CTString* psInterne, const wchar_t* pszDebut,
                                  const wchar_t* pszFin, CTString* psReste) {
    if (psReste) psReste->Set(pszTexte);
    if (!pszTexte || !pszDebut || !pszFin || !*pszDebut || !*pszFin) return false;
    const wchar_t* pszMarqueDebut = std::wcsstr(pszTexte, pszDebut);
    if (!pszMarqueDebut) return false;
    const wchar_t* pszInterne = pszMarqueDebut + std::wcslen(pszDebut);
    const wchar_t* pszMarqueFin = std::wcsstr(pszInterne, pszFin);
    if (!pszMarqueFin) return false;
    if (psInterne) psInterne->Set(pszInterne, static_cast<unsigned long>(pszMarqueFin - pszInterne));
    if (psReste) {
        // The text before the start marker, then what follows the end marker.
        CTString sReste(pszTexte, static_cast<long>(pszMarqueDebut - pszTexte));
        sReste.Add(pszMarqueFin + std::wcslen(pszFin));
        psReste->Transfert(sReste);
    }
    return true;
}

bool bChaineGraphiquegARecuperer(const wchar_t* pszTexte, CTString* psValeur) {
    const wchar_t* pszInterne = nullptr;
    size_t nLongueur = 0;
    if (!kvchainegraphique::bPaire(pszTexte, kvchainegraphique::szVALEUR, &pszInterne, &nLongueur)) return false;
    std::wstring s(pszInterne, nLongueur);
    // A second pair, after the end marker of the first.
    const wchar_t* pszSuite = pszInterne + nLongueur + kvchainegraphique::nLONGUEUR_MARQUE;
    const wchar_t* pszInterne2 = nullptr;
    size_t nLongueur2 = 0;
    if (kvchainegraphique::bPaire(pszSuite, kvchainegraphique::szVALEUR, &pszInterne2, &nLongueur2)) s.append(pszInterne2, nLongueur2);
    if (psValeur) psValeur->Set(s.c_str(), static_cast<unsigned long>(s.size()));
    return true;
}

bool bChaineGraphiqueFondDegrade(const wchar_t* pszTexte, CTString* psDescription) {
    if (!pszTexte || std::wcslen(pszTexte) <= 3) return false;
    if (std::wcsncmp(pszTexte, kvchainegraphique::szDEGRADE, 3) != 0) return false;
    const wchar_t* pszDescription = pszTexte + 3;
    const wchar_t* pszFin = std::wcschr(pszDescription, L')');
    if (!pszFin) return false;
    if (psDescription) psDescription->Set(pszDescription, static_cast<unsigned long>(pszFin - pszDescription));
    return true;
}

bool bChaineGraphiqueArbreID(const wchar_t* pszTexte, CTString* psID) {
    const wchar_t* pszInterne = nullptr;
    size_t nLongueur = 0;
    if (!kvchainegraphique::bPaire(pszTexte, kvchainegraphique::szARBRE, &pszInterne, &nLongueur)) return false;
    if (psID) psID->Set(pszInterne, static_cast<unsigned long>(nLongueur));
    return true;
}

bool bChaineGraphiquegLien(const wchar_t* pszTexte, CAny* pclValeur) {
    std::wstring sCible;
    if (!kvchainegraphique::bCibleLien(pszTexte, &sCible)) return false;
    if (pclValeur) {
        pclValeur->__SetType(ANYTYPE_KLDSTRW, 0);
        // The length in bytes: the target may hold characters of code 0.
        pclValeur->SetValueFromUNICODE(sCible.c_str(), static_cast<TAILLEANY>(sCible.size() * sizeof(wchar_t)));
    }
    return true;
}

bool bChaineGraphiquegLienStr(const wchar_t* pszTexte, CTString* psLien) {
    CAny clValeur;
    if (!bChaineGraphiquegLien(pszTexte, &clValeur)) return false;
    if (psLien) {
        CAny clTravail;
        psLien->Set(pszGetCSTRFromCAnyRC(clValeur, &clTravail, nullptr));
    }
    return true;
}

bool bExtraitGLien(const wchar_t* pszTexte, CTString* psLien, CTString* psReste) {
    if (!psLien) return false;
    // Without a link the rest is the whole text.
    if (psReste) psReste->Set(pszTexte);
    std::wstring sCible;
    if (!kvchainegraphique::bCibleLien(pszTexte, &sCible)) return false;
    psLien->SetFromBinary(sCible.c_str(), static_cast<unsigned long>(sCible.size()));
    if (psReste) _bExtraitSousChaineGraphique(pszTexte, nullptr, kvchainegraphique::szLIEN, kvchainegraphique::szLIEN, psReste);
    return true;
}
