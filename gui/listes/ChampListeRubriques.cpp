// Item values of the current record read into a list (an element of an
// array item named "NAME[n]", the null indicator), the line made from the
// current record (displayed text, and the stored value between ESC 'K'
// marks), the memory lines filled from a data file, the record numbers the
// lines show, the filter handed to the browse, and a line's dump size.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

#include "base/abi/INQDataSourceDescription.h"
#include "base/errors/XError.h"
#include "base/platform/XMalloc.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/AccesDirectGeneralise.h"
#include "gui/listes/ChampListe.h"
#include "gui/moteur/MoteurNQ.h"

namespace {

constexpr int WARNING_LECTURE_RUBRIQUE = 10603;
constexpr int ERR_SANS_CONTEXTE = 10039;
constexpr int ERR_MEMOIRE = 10027;
constexpr wchar_t ESC = L'\x1B';

wchar_t* pszAlloueCopie(const wchar_t* psz, size_t n) {
    auto* p = static_cast<wchar_t*>(XXMALLOC_pNew_((n + 1) * sizeof(wchar_t)));
    if (!p) throw std::bad_alloc();
    std::wmemcpy(p, psz, n);
    p[n] = 0;
    return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// Items of the current record

bool CChampListe::_bLitValeurRubrique(CAny* pValeur, INQContextExtended* piContexte, const wchar_t* pszRubrique,
                                      int nFlags) {
    if (!pValeur) return false;
    const wchar_t* pszItem = pszRubrique ? pszRubrique : L"";
    const wchar_t* pszFichier = m_sFichierParcouru.pszGet();
    CMoteurNQ clMoteur(piContexte);
    // "NAME[n]" names element n of an array item; an index that is no
    // number or is negative reads nothing.
    int nErreur = CMoteurNQ::LECTURE_INCONNUE;
    if (clMoteur && clMoteur.bLitRubrique(pszFichier, pszItem, (nFlags & 1) != 0, (nFlags & 2) != 0, pValeur, &nErreur))
        return true;
    // The standard error text of kind 1, and warning 10603 with the
    // engine's last error text.
    // A bad index made no engine call: the engine's last text would be stale.
    std::wstring sMessage = nErreur == CMoteurNQ::LECTURE_INDICE ? std::wstring(L"invalid element index")
                            : clMoteur                           ? clMoteur.sDerniereErreur()
                                                                 : std::wstring();
    CAccesDirectGeneralise::sMetTexteErreurLecture(pValeur);
    LeveWarningExecChamp(PORTEE_WARNING_OBJET, WARNING_LECTURE_RUBRIQUE, pszItem, pszFichier, sMessage.c_str());
    clMoteur.bEffaceErreur();
    return false;
}

bool CChampListe::LitData(CAny* pValeur, INQContextExtended* piContexte, int bParEnreg, int) {
    const int nFlags = bParEnreg ? 3 : 2;
    if (m_sRubriqueAffichee.nTaille() != 0)
        return _bLitValeurRubrique(pValeur, piContexte, m_sRubriqueAffichee.pszGet(), nFlags);
    // No displayed item: the file's first item (an unknown file gives an
    // empty name, whose read fails with the usual warning and the engine's
    // text).
    return _bLitValeurRubrique(pValeur, piContexte, _sPremiereRubrique(piContexte).c_str(), nFlags);
}

std::wstring CChampListe::_sPremiereRubrique(INQContextExtended* piContexte) const {
    std::wstring s;
    CMoteurNQ clMoteur(piContexte);
    if (!clMoteur) return s;
    const CDescriptionFichierNQ clDescription = clMoteur.DescriptionFichier(m_sFichierParcouru.pszGet());
    if (clDescription && clDescription.nNbRubrique() > 0)
        if (const wchar_t* psz = clDescription.pi()->vpszGetNomRubrique(0)) s = psz;
    return s;
}

bool CChampListe::_bLitValeurRubriqueStr(CTString* psTexte, INQContextExtended* piContexte, const wchar_t* pszRubrique,
                                         int bParEnreg) {
    if (!psTexte) return false;
    psTexte->Vide();
    CAny clValeur;
    if (!_bLitValeurRubrique(&clValeur, piContexte, pszRubrique, bParEnreg ? 1 : 0)) return false;
    _sTexteDe(clValeur, psTexte);
    return true;
}

wchar_t* CChampListe::pMakeData(CAny* pValeur) {
    CTString sTexte;
    if (!pValeur) {
        // nothing: an empty text
    } else if (pValeur->bIsNull()) {
        _sTexteDe(rclGetChaineErreur1(3), &sTexte);
    } else {
        _sTexteDe(*pValeur, &sTexte);
    }
    const wchar_t* psz = sTexte.pszGet() ? sTexte.pszGet() : L"";
    return pszAlloueCopie(psz, std::wcslen(psz));
}

bool CChampListe::_bEstCleComposee(INQContextExtended* piContexte, const wchar_t* pszRubrique) {
    CMoteurNQ clMoteur(piContexte);
    if (!clMoteur || !pszRubrique) return false;
    const bool b = clMoteur.bEstCleComposee(m_sFichierParcouru.pszGet(), pszRubrique);
    clMoteur.bEffaceErreur();
    return b;
}

bool CChampListe::_bRubriqueNumerique(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    INQContextExtended* pi = m_clAccesDirect.piGetNQContext() ? m_clAccesDirect.piGetNQContext() : vpclGetNQContext();
    if (!pi || !pszFichier || !pszRubrique) return false;
    return CAccesDirectGeneralise::s_bRubriqueNumerique(
        CAccesDirectGeneralise::_s_eGetTypeRubrique(pi, pszFichier, pszRubrique));
}

// ---------------------------------------------------------------------------
// Lines from records

bool CChampListe::_vxAjouteEnregCourantFichier(INQContextExtended* piContexte, int bEnregComplet) {
    // 1. The whole current record as one value.
    if (bEnregComplet) {
        CMoteurNQ clMoteur(piContexte);
        CAny clEnreg;
        if (clMoteur && clMoteur.bEnregCourant(m_sFichierParcouru.pszGet(), &clEnreg)) {
            CTString sEnreg;
            _sTexteDe(clEnreg, &sEnreg);
            const wchar_t* pszEnreg = sEnreg.pszGet() ? sEnreg.pszGet() : L"";
            wchar_t* psz = nullptr;
            try {
                psz = pszAlloueCopie(pszEnreg, std::wcslen(pszEnreg));
            } catch (const std::bad_alloc&) {
                throw _CXErrorModule<1>(ERR_MEMOIRE);
            }
            return _xnListeAjouteData(psz, 2) >= 0;
        }
        clMoteur.bEffaceErreur();
    }
    // 2. The displayed item.
    const CTString& sAffichee = m_sRubriqueAffichee.nTaille() != 0 ? m_sRubriqueAffichee : m_sRubriqueParcourue;
    CTString sTexte;
    if (!_bLitValeurRubriqueStr(&sTexte, piContexte, sAffichee.pszGet(), bEnregComplet)) return false;
    // 3. The stored value between ESC 'K' marks.
    std::wstring sLigne(sTexte.pszGet() ? sTexte.pszGet() : L"");
    if (m_sRubriqueMemorisee.nTaille() != 0) {
        CTString sMemorise;
        if (_bLitValeurRubriqueStr(&sMemorise, piContexte, m_sRubriqueMemorisee.pszGet(), bEnregComplet)) {
            sLigne += ESC;
            sLigne += L'K';
            sLigne += sMemorise.pszGet() ? sMemorise.pszGet() : L"";
            sLigne += ESC;
            sLigne += L'K';
        }
    }
    // 4.
    wchar_t* psz = nullptr;
    try {
        psz = pszAlloueCopie(sLigne.c_str(), sLigne.size());
    } catch (const std::bad_alloc&) {
        throw _CXErrorModule<1>(ERR_MEMOIRE);
    }
    return _xnListeAjouteData(psz, 2) >= 0;
}

// ---- One fill path, the data-source fill's (ChampListeSource.cpp) ----
void CChampListe::xFichierVersTableMem(const wchar_t* pszFichier, int nNombre, unsigned nFlags,
                                       INQContextExtended* piContexte) {
    if (!piContexte) piContexte = vpclGetNQContext();
    if (!piContexte) throw _CXErrorModule<1>(ERR_SANS_CONTEXTE);
    // The name is copied: it may be the browsed name the preparation sets.
    const CTString sNom(pszFichier && *pszFichier ? pszFichier
                       : (m_sFichierParcouru.pszGet() ? m_sFichierParcouru.pszGet() : L""));
    // Flag bit 0: a query read in its own order; bit 1: the records are
    // added to the lines there. A negative count reads to the end.
    _xInitPourRemplissageMemParFic(piContexte, sNom.pszGet(), (nFlags & 1) != 0);
    _RemplirTableMemAvecFichier(piContexte, std::max(0, nNombre), nFlags & 3);
    if (!bVivant()) return;
    if (nFlags & 1) _UpdateLayout(3, 0, 0);
    UpdateGeometryAscenceurV();
    Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Record numbers

int64_t CChampListe::oGetNumEnr(long nLigne) {
    if (!bAccesDirect() || nLigne < 0) return 0;
    const int64_t ll = m_clAccesDirect.oGetNumEnr(nLigne);
    return ll > 0 ? ll : 0;
}

long CChampListe::nGetNumLigneFromHNumEnr(int64_t llNumEnr) {
    if (llNumEnr <= 0) return -1;
    const STPlageLigne st = stGetPlagePoutTouteLigne();
    for (long n = st.nPremier; n >= 0 && n <= st.nDernier;) {
        if (oGetNumEnr(n) == llNumEnr) return n;
        const long nSuivant = _vnGetNumLigneVisibleSuivante(n, 48);
        if (nSuivant <= n) break;
        n = nSuivant;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Filter and dump

void CChampListe::_SetFiltre(const CAny& clFiltre) {
    m_clFiltre = clFiltre;
    // An empty text is no filter: an empty value without type.
    bool bVide = false;
    const uint8_t wType = clFiltre.nGetTypeCode();
    if (wType == ANYTYPE_KLDSTRW || wType == ANYTYPE_KLDSTRA) {
        CTString s;
        _sTexteDe(clFiltre, &s);
        TAILLEANY nTaille = 0;
        clFiltre.nGetSize(&nTaille);
        bVide = s.nTaille() == 0 && nTaille <= (wType == ANYTYPE_KLDSTRW ? 4u : 1u);
    }
    m_clAccesDirect.SetFiltre(bVide ? CAny() : clFiltre);
}

int CChampListe::_vnGetTailleLigneDataPourDump(long nLigne) {
    if (dwGetId() != 7) return 0;
    const STElemListe* pst = static_cast<const CChampListe*>(this)->pstGetValLigne(nLigne);
    if (!pst) return 0;
    const wchar_t* psz = pst->pszTexte();
    // A list line holds no extra values: its text and its record.
    return static_cast<int>((psz ? std::wcslen(psz) : 0) + 1) + static_cast<int>(sizeof(STElemListe));
}
