/*
 * Implements a text mask given as a string in which some characters are placeholders and the
 * others are fixed text. Position i of the typed text answers to position i of the mask, and every
 * step relies on that alignment. Typing goes through vbAccepteSaisie, which tests the key against
 * the placeholder and fills in fixed characters, while erasing goes through bGestionSaisieDEL,
 * which cuts the tail. Values set as a whole are only trimmed and given their fixed characters.
 * Two factories at the end create this mask or a mask built on a caller's regular expression.
 */
#include "base/masks/MasqueTexteUser.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"

namespace {

constexpr int CAR_RETOUR_ARRIERE_USER = 8;

// Puts c at position p of s: replaces the character there, or appends it
// when p is the end of the text.
void s_PlaceUser(std::wstring& s, size_t p, wchar_t c) {
    if (p < s.size()) s[p] = c;
    else s.push_back(c);
}

// Counts ASCII digits only, in line with the [0-9] classes of the generated pattern.
bool s_bChiffreUser(wint_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace



// The mask must be stored before InitRXP runs, because the input limit is read from m_sMasque and
// not from the argument.
CMasqueTexteUser::CMasqueTexteUser(const wchar_t* pszMasque) {
    m_eType = TYPE_MASQUE_USER;
    m_sMasque.Set(pszMasque);
    InitRXP(m_sMasque.pszGet());
}

CMasqueTexteUser::~CMasqueTexteUser() = default;

// The test is case-sensitive: 'C' is a placeholder but 'c' is fixed text. There is no escape, so a
// placeholder letter cannot be used as fixed text.
bool CMasqueTexteUser::_bEstCharFixe(wchar_t c) {
    switch (c) {
        case L'9': case L'?': case L'A': case L'a': case L'C': case L'L': case L'l':
            return false;
        default:
            return true;
    }
}

// Each mask character gives one group that also accepts '_', so "9/L" becomes
// "([0-9]|_)(/|_)([A-Z]|_)". A null mask gives an empty pattern.
void CMasqueTexteUser::GetMotifSaisie(const wchar_t* pszMasque, CTString* psMotif) {
    std::wstring s;
    for (const wchar_t* p = pszMasque; p != nullptr && *p; ++p) {
        s += L'(';
        switch (*p) {
            case L'9': s += L"[0-9]"; break;
            case L'?': case L'a': s += L"[[:alnum:]]"; break;
            case L'A': s += L"[A-Z0-9]"; break;
            case L'C': s += L"[0-9\\ ]"; break;
            case L'L': s += L"[A-Z]"; break;
            case L'l': s += L"[[:alpha:]]"; break;
            default:
                if (std::wcschr(L"$*+.[\\]^{}", *p) != nullptr) s += L'\\';
                s += *p;
                break;
        }
        s += L"|_)";
    }
    psMotif->Set(s.c_str());
}

void CMasqueTexteUser::InitRXP(const wchar_t* pszMasque) {
    CTString sMotif;
    GetMotifSaisie(pszMasque, &sMotif);
    // An empty mask leaves the input expression uncompiled and the input limit as it was.
    if (sMotif.nTaille() == 0) return;
    m_clSaisie.nCompile(sMotif.pszGet());
    m_nMaxInputChar = static_cast<int32_t>(m_sMasque.nTaille());
}

bool CMasqueTexteUser::bEstVide() const { return m_sMasque.nTaille() == 0; }

// Text in progress is not checked here; the mask is enforced key by key in vbAccepteSaisie.
bool CMasqueTexteUser::bEstValideEnSaisie(const wchar_t*) { return true; }

bool CMasqueTexteUser::bWantGestionSaisieDEL() const { return true; }

bool CMasqueTexteUser::vbEstSaisieTexteUser55() const { return true; }

// Fixed positions are overwritten, not inserted: with the mask "99/99", "12345" becomes "12/45"
// and the 3 is lost. Shorter text is not extended, and characters under placeholders are not
// checked.
void CMasqueTexteUser::_FormateEnSaisie(CTString* psTexte) const {
    std::wstring s = psTexte->pszGet();
    const size_t m = static_cast<size_t>(m_sMasque.nTaille());
    if (s.size() > m) s.resize(m);
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t cMasque = m_sMasque.cGetChar(static_cast<long>(i));
        if (_bEstCharFixe(cMasque)) s[i] = cMasque;
    }
    psTexte->Set(s.c_str());
}

void CMasqueTexteUser::FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) {
    psSortie->Set(pszValeur);
    _FormateEnSaisie(psSortie);
}

// The key is changed only when it is accepted: 'A' and 'L' put it in upper case, 'a' and 'l' in
// lower case.
bool CMasqueTexteUser::s_bAccepteCaractere(wchar_t cMasque, int* pnCaractere) {
    const wint_t c = static_cast<wint_t>(*pnCaractere);
    switch (cMasque) {
        case L'9':
            return s_bChiffreUser(c);
        case L'?':
            return true;
        case L'C':
            return s_bChiffreUser(c) || c == L' ';
        case L'A': case L'L': {
            const wint_t u = std::towupper(c);
            if (!(std::iswalpha(u) || (cMasque == L'A' && (s_bChiffreUser(u) || u == L' ')))) return false;
            *pnCaractere = static_cast<int>(u);
            return true;
        }
        case L'a': case L'l': {
            const wint_t l = std::towlower(c);
            if (!(std::iswalpha(l) || (cMasque == L'a' && (s_bChiffreUser(l) || l == L' ')))) return false;
            *pnCaractere = static_cast<int>(l);
            return true;
        }
        default:
            return false;
    }
}

bool CMasqueTexteUser::vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte,
                                       int* pbGere, CObjetAPCode*) {
    // Backspace is declined with pbGere untouched; bGestionSaisieDEL has the matching erase logic.
    if (*pnCaractere == CAR_RETOUR_ARRIERE_USER) return false;
    // Code 0 leaves here too, so a zero seen after the loop below can only mean that the mask ran
    // out.
    if (*pnCaractere >= 0 && *pnCaractere <= 31) {
        *pbGere = 0;
        return true;
    }
    const size_t m = static_cast<size_t>(m_sMasque.nTaille());
    std::wstring s = psTexte->pszGet();
    // A selection outside the text is taken at its end.
    if (*pnDebutSel > s.size()) *pnDebutSel = static_cast<unsigned>(s.size());
    if (*pnFinSel > s.size()) *pnFinSel = static_cast<unsigned>(s.size());
    if (*pnFinSel < *pnDebutSel) *pnFinSel = *pnDebutSel;
    // Kept apart because the loop below may push pnFinSel forward, while the erase needs the end
    // the user selected.
    const unsigned nFinEntree = *pnFinSel;
    size_t p = *pnDebutSel;
    // The mask is full, so the key is refused.
    if (p >= m) return false;

    // Step over the fixed characters, writing them in.
    for (;;) {
        if (p >= m) {
            *pnCaractere = 0;
            break;
        }
        const wchar_t cMasque = m_sMasque.cGetChar(static_cast<long>(p));
        if (!_bEstCharFixe(cMasque)) {
            // Typing '/' after "12" in the mask "99/99" ends here: the slash is written as fixed
            // text, then refused by the next '9', leaving "12/" with the selection start at 3.
            if (!s_bAccepteCaractere(cMasque, pnCaractere)) {
                // The fixed characters already written stay.
                psTexte->Set(s.c_str());
                return false;
            }
            break;
        }
        s_PlaceUser(s, p, cMasque);
        ++p;
        ++*pnDebutSel;
        if (p > *pnFinSel) *pnFinSel = static_cast<unsigned>(p);
    }

    *pbGere = 1;
    if (*pnCaractere == 0) {
        // The mask ended before a placeholder: nothing to type in.
        psTexte->Set(s.c_str());
        *pnDebutSel = *pnFinSel = static_cast<unsigned>(s.size());
        return true;
    }
    // Without a selection, a key typed inside the text replaces the character there, so later
    // characters keep their mask positions.
    s_PlaceUser(s, p, static_cast<wchar_t>(*pnCaractere));
    *pnDebutSel = *pnFinSel = static_cast<unsigned>(p + 1);
    if (nFinEntree > p + 1) {
        // Typed over a selection: what it held goes, the fixed characters
        // come back at their places.
        s.erase(p + 1, nFinEntree - p - 1);
        CTString t(s.c_str());
        _FormateEnSaisie(&t);
        s = t.pszGet();
    }
    // Shows the next fixed character at once: with "99/99", typing 2 after "1" gives "12/" and the
    // caret at 3. Only one is added; any further ones are written at the next key.
    if (p + 1 < m && _bEstCharFixe(m_sMasque.cGetChar(static_cast<long>(p + 1)))) {
        s_PlaceUser(s, p + 1, m_sMasque.cGetChar(static_cast<long>(p + 1)));
        *pnDebutSel = *pnFinSel = static_cast<unsigned>(p + 2);
    }
    psTexte->Set(s.c_str());
    return true;
}

bool CMasqueTexteUser::bGestionSaisieDEL(int bRetourArriere, unsigned* pnDebutSel, unsigned* pnFinSel,
                                         CTString* psTexte) {
    const long nTexte = psTexte->nTaille();
    if (*pnDebutSel != *pnFinSel) {
        // The bounds may arrive in either order here.
        const unsigned nDebut = *pnDebutSel < *pnFinSel ? *pnDebutSel : *pnFinSel;
        const unsigned nFin = *pnDebutSel < *pnFinSel ? *pnFinSel : *pnDebutSel;
        if (nDebut == 0 && nFin >= static_cast<unsigned long>(nTexte)) {
            psTexte->Vide();
            *pnDebutSel = *pnFinSel = 0;
        } else {
            // Everything from the start of the selection goes, including what follows it; closing
            // the gap instead would shift the rest under other placeholders.
            if (static_cast<long>(nDebut) < nTexte) psTexte->Tronque(nDebut);
            *pnDebutSel = *pnFinSel = nDebut;
        }
        return true;
    }
    unsigned b = *pnDebutSel;
    if (bRetourArriere) {
        if (b == 0) return false;
        --b;
    }
    const long m = m_sMasque.nTaille();
    // Must come before the m - 1 computations below, which need at least one mask position.
    if (m == 0) return false;
    if (static_cast<long>(b) > m - 1) {
        if (nTexte > m - 1) psTexte->Tronque(m - 1);
        // The guard keeps a one-character mask from wrapping the unsigned position.
        const unsigned n = m >= 2 ? static_cast<unsigned>(m - 2) : 0;
        *pnDebutSel = *pnFinSel = n;
    } else {
        if (static_cast<long>(b) < nTexte) psTexte->Tronque(b);
        *pnDebutSel = b;
        *pnFinSel = b + 1;
    }
    return true;
}

CMasqueTexteUser* CMasque::pclGetNewMasqueTexte(const wchar_t* pszMasque) { return new CMasqueTexteUser(pszMasque); }

// Returns a new mask that the caller owns, or nullptr with the error filled in, if one was
// supplied, when the pattern is null, empty or does not compile.
CMasqueTextePredefini* CMasque::pclGetNewMasqueUserRegExp(const wchar_t* pszMotif, CXError* pclErreur) {
    CMasqueTextePredefini* pclMasque = nullptr;
    if (pszMotif != nullptr && *pszMotif != 0) {
        pclMasque = new CMasqueTextePredefini(pszMotif, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              MAX_INPUT_CHAR_ILLIMITE, ID_RES_ERREUR_DEFAUT);
        pclMasque->m_eType = CMasqueTexteUser::TYPE_MASQUE_USER;
        if (pclMasque->m_clSaisie.bCompile()) return pclMasque;
        delete pclMasque;
    }
    if (pclErreur != nullptr)
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), ERR_MOTIF_MASQUE, pszMotif != nullptr ? pszMotif : L"");
    return nullptr;
}
