// The list control's side of direct access: the list as the destination of
// the rows, the row data made from a record's values, the cache sized to
// the visible rows, and binding to the browsed file.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/platform/XMalloc.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ChampListeDestRemplissage.h"
#include "gui/moteur/MoteurNQ.h"

// ---- The list as the destination ----

bool CDestRemplissageListe::vbSourceMosa() { return m_pclListe->vbSourceMosa(); }

bool CDestRemplissageListe::vbCanUseNQ(INQContextExtended* piContexte) {
    return piContexte != nullptr || m_pclListe->vbSourceMosa();
}

int CDestRemplissageListe::vnGetActionAutoriseeSource(int64_t) { return m_pclListe->vnGetActionAutoriseeSource(); }

void* CDestRemplissageListe::vpiGetLocalisation() { return m_pclListe->vpiGetLocalisation(); }

const wchar_t* CDestRemplissageListe::vpszGetFichierParcouru(int) { return m_pclListe->m_sFichierParcouru.pszGet(); }

const wchar_t* CDestRemplissageListe::vpszGetRubriqueParcouru() { return m_pclListe->m_sRubriqueParcourue.pszGet(); }

bool CDestRemplissageListe::vbParcourCroissant() { return m_pclListe->vbParcourCroissant(); }

int CDestRemplissageListe::vnGetNbCAnyAAllouerParEnreg() { return m_pclListe->vnGetNbCAnyAAllouerParEnreg(); }

void CDestRemplissageListe::vLitDataNQ(INQContextExtended* piContexte, CAny* pclValeurs, int nNbValeur, unsigned) {
    if (!piContexte || !pclValeurs || nNbValeur < 1) return;
    CChampListe& cl = *m_pclListe;
    // A list box shows its displayed item, else its browsed item.
    const CTString& sRubrique = cl.m_sRubriqueAffichee.nTaille() != 0 ? cl.m_sRubriqueAffichee : cl.m_sRubriqueParcourue;
    CMoteurNQ clMoteur(piContexte);
    if (m_sRubriqueCache != sRubrique.pszGet()) {
        m_clCacheRubrique.Vide();
        m_sRubriqueCache = sRubrique.pszGet();
    }
    CRubriqueNQ clRub = m_clCacheRubrique.Prend(clMoteur, cl.m_sFichierParcouru.pszGet(), sRubrique.pszGet());
    // An item that cannot be read gives an empty value; the engine's error
    // is left for the direct access to judge.
    if (!clRub || !clRub.bLit(&pclValeurs[0], -1)) pclValeurs[0].SetValueFromUNICODE(L"");
}

int CDestRemplissageListe::vnGetMaxNbEnregALire() {
    const int n = m_pclListe->nGetMaxNbEnrgMemSourceFichier();
    return n > 0 ? n : 100000;
}

IVM* CDestRemplissageListe::vpiGetVMParcourt() { return m_pclListe->piGetVM(); }

const wchar_t* CDestRemplissageListe::vpszGetNamePourErrParcourt() { return m_pclListe->pszGetNomKL(); }

// ---- The list's operations ----

void* CChampListe::_vpMakeDataAccesDirect(const CAny* pclValeurs, int nNbValeur) {
    CTString sTexte;
    if (pclValeurs && nNbValeur > 0) _sTexteDe(pclValeurs[0], &sTexte);
    const wchar_t* psz = sTexte.pszGet();
    const size_t n = std::wcslen(psz);
    auto* p = static_cast<wchar_t*>(XXMALLOC_pNew_((n + 1) * sizeof(wchar_t)));
    std::wmemcpy(p, psz, n + 1);
    return p;
}

bool CChampListe::vbDataFichierEgale(const void*, const void*) { return false; }

int CChampListe::_vnCalculeNbElementCache(int nVisibles, long nPremierVisible) {
    int n = nVisibles;
    if (bUseValSpecialUser() && nPremierVisible == 0 && n > 0) --n;
    if (n < 1 && nListeOccurrence() > 0) n = 1;
    return n < 0 ? 0 : n;
}

bool CChampListe::_bUpdateTailleCache(unsigned) {
    if (!bAccesDirect() || !m_clAccesDirect.bAvecFichier()) return false;
    // 0 empties the cache.
    const int n = _vnCalculeNbElementCache(static_cast<int>(nGetNbVisibleMemePartiel()), nGetPosPremierVisible());
    return m_clAccesDirect.bChangeTailleCache(n, false);
}

void CChampListe::_SynchroniseCacheAccesDirect() {
    if (m_bSynchroAccesDirectEnCours) return;
    m_bSynchroAccesDirectEnCours = 1;
    _bUpdateTailleCache(0);
    const long nPremier = m_nPremierVisible - (bUseValSpecialUser() && m_nPremierVisible > 0 ? 1 : 0);
    m_clAccesDirect.VaPosAbsolue(std::max(0L, nPremier), false);
    m_bSynchroAccesDirectEnCours = 0;
    // A fatal engine error met while reading the rows is raised on the control.
    CXError clErreur(KLL_pstGetMyModuleInfo());
    if (m_clAccesDirect.bErreurFataleRecue(&clErreur)) vShowRuntimeErrorUser(&clErreur);
}

void CChampListe::TermineAccesDirect() { m_clAccesDirect.Destroy(); }

void CChampListe::SetNQContextEdition(INQContextExtended* piContexte) {
    m_clAccesDirect.SetLimiteEnreg(4000);
    if (piContexte) m_clAccesDirect.bSetNQContexteTemp(this, piContexte, nullptr);
}

bool CChampListe::bInitAccesDirect(INQContextExtended* piContexte, unsigned nOptionsLecture, CXError* pclErreur) {
    // a dynamic-object source (":name", after an optional '@') is
    // read whole into the list's own rows (access mode 3)
    {
        const wchar_t* psz = m_sFichierParcouru.pszGet();
        if (psz && psz[0] == L'@') ++psz;
        if (psz && psz[0] == L':') {
            m_eModeAcces = TAD_SOURCE_OBJET;
            const bool b = m_clAccesDirect.bInit(this, 0, nOptionsLecture, piContexte, pclErreur);
            UpdateListeOccurrence(0);
            return b;
        }
    }
    m_eModeAcces = TAD_ACCES_DIRECT;
    if (!m_clAccesDirect.bInit(this, 0, nOptionsLecture, piContexte, pclErreur)) return false;
    UpdateListeOccurrence(0);
    _bUpdateTailleCache(0);
    if (m_clAccesDirect.bCacheIsEmpty()) m_clAccesDirect.LitEnregsVisibles(1);
    UpdateListeOccurrence(0);
    // A fatal engine error met reading the first rows (the file itself
    // failing) ends the binding: in the caller's error, else raised on the
    // control.
    CXError clErreur(KLL_pstGetMyModuleInfo());
    if (m_clAccesDirect.bErreurFataleRecue(&clErreur)) {
        m_clAccesDirect.Destroy();
        UpdateListeOccurrence(0);
        if (pclErreur)
            pclErreur->Copy(clErreur);
        else
            vShowRuntimeErrorUser(&clErreur);
        return false;
    }
    return true;
}
