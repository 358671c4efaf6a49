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

// The destination is filled from a language object: mode 3, or a ":name"
// source in another non-memory mode.
bool CDestRemplissageListe::vbSourceMosa() { return m_pclListe->bAccesMosa(); }

bool CDestRemplissageListe::vbCanUseNQ(INQContextExtended* piContexte) {
    return piContexte != nullptr || m_pclListe->bAccesMosa();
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
    // A list box shows its displayed item, else the file's first item. The
    // name read is kept with the item object: "\x1file\x2item" for the
    // first item, so that the file's description is read once.
    CMoteurNQ clMoteur(piContexte);
    std::wstring sRubrique;
    if (cl.m_sRubriqueAffichee.nTaille() != 0) {
        sRubrique = cl.m_sRubriqueAffichee.pszGet();
        if (m_sRubriqueCache != sRubrique) {
            m_clCacheRubrique.Vide();
            m_sRubriqueCache = sRubrique;
        }
    } else {
        const wchar_t* pszFichier = cl.m_sFichierParcouru.pszGet() ? cl.m_sFichierParcouru.pszGet() : L"";
        const std::wstring sPrefixe = std::wstring(L"\x1") + pszFichier + L"\x2";
        if (m_sRubriqueCache.compare(0, sPrefixe.size(), sPrefixe) == 0) {
            sRubrique = m_sRubriqueCache.substr(sPrefixe.size());
        } else {
            m_clCacheRubrique.Vide();
            sRubrique = cl._sPremiereRubrique(piContexte);
            // A name not known yet (no description, an engine error) is
            // asked again for the next record.
            m_sRubriqueCache = sRubrique.empty() ? std::wstring() : sPrefixe + sRubrique;
        }
    }
    CRubriqueNQ clRub = m_clCacheRubrique.Prend(clMoteur, cl.m_sFichierParcouru.pszGet(), sRubrique.c_str());
    // An item that cannot be read gives an empty value; the engine's error
    // is left for the direct access to judge.
    if (!clRub || !clRub.bLit(&pclValeurs[0], -1)) {
        pclValeurs[0].SetValueFromUNICODE(L"");
        return;
    }
    // With a stored item the line's text carries the stored value between
    // ESC 'K' marks after the displayed one.
    if (cl.m_sRubriqueMemorisee.nTaille() == 0 || nNbValeur > 1) return;
    CTString sMemorise;
    if (!cl._bLitValeurRubriqueStr(&sMemorise, piContexte, cl.m_sRubriqueMemorisee.pszGet(), 0)) return;
    CTString sAffiche;
    CChampListe::_sTexteDe(pclValeurs[0], &sAffiche);
    CTString sLigne;
    sLigne.printf(L"%s\x1BK%s\x1BK", sAffiche.pszGet() ? sAffiche.pszGet() : L"",
                  sMemorise.pszGet() ? sMemorise.pszGet() : L"");
    pclValeurs[0].SetPSTRX(sLigne.pszGet());
}

int CDestRemplissageListe::vnGetMaxNbEnregALire() { return m_pclListe->vnGetMaxNbEnregALire(); }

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

// Flag bit 0 passed on to the cache (rows past the end kept as empty ones)
bool CChampListe::_bUpdateTailleCache(unsigned nFlags) {
    if (!bAccesDirect() || !m_clAccesDirect.bAvecFichier()) return false;
    // 0 empties the cache.
    const int n = _vnCalculeNbElementCache(static_cast<int>(nGetNbVisibleMemePartiel()), nGetPosPremierVisible());
    return m_clAccesDirect.bChangeTailleCache(n, (nFlags & 1) != 0);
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

// SetNQContextEdition: ChampListeParcours.cpp (a restart on the editing context).

bool CChampListe::_bInitAccesDirectPremierEcran(unsigned nFlags, unsigned nOptionsLecture,
                                                INQContextExtended* piContexte, CXError* pclErreur,
                                                CXError* pclFatale) {
    // A table fills a dynamic-object source through its own destination
    if (bAccesMosa())
        if (IDestRemplissage* piDest = vpiGetDestRemplissageMosa())
            return m_clAccesDirect._bInitInternal(this, piDest, 0, piContexte, pclErreur);
    if (!m_clAccesDirect.bInit(this, (nFlags & 0x8) ? 1 : 0, nOptionsLecture, piContexte, pclErreur)) return false;
    // A language-object source filled the lines while binding.
    if (m_eModeAcces != TAD_ACCES_DIRECT || bAccesMosa()) return true;
    // The first screen read: the cache sized to the visible lines.
    UpdateListeOccurrence(0);
    _bUpdateTailleCache(0);
    if (m_clAccesDirect.bCacheIsEmpty()) m_clAccesDirect.LitEnregsVisibles(1);
    UpdateListeOccurrence(0);
    // A fatal engine error met reading the first rows (the file itself
    // failing) ends the binding.
    CXError clFatale(KLL_pstGetMyModuleInfo());
    if (m_clAccesDirect.bErreurFataleRecue(&clFatale)) {
        m_clAccesDirect.Destroy();
        UpdateListeOccurrence(0);
        if (CXError* pcl = pclErreur ? pclErreur : pclFatale) pcl->Copy(clFatale);
        return false;
    }
    return true;
}

bool CChampListe::bInitAccesDirect(INQContextExtended* piContexte, unsigned nOptionsLecture, CXError* pclErreur) {
    // A dynamic-object source (":name", after an optional '@') is read whole
    // into the list's own rows (a memory list becomes mode 3, another mode
    // stays as stored); a data file is browsed in direct access.
    const wchar_t* psz = m_sFichierParcouru.pszGet();
    if (psz && psz[0] == L'@') ++psz;
    const bool bMosa = psz && psz[0] == L':';
    // A memory copy of a file (mode 2) stays one: made a browse,
    // it held only the rows of its first screen and never read the rest ----
    if (!bMosa) {
        if (m_eModeAcces != TAD_FICHIER_MEMOIRE) m_eModeAcces = TAD_ACCES_DIRECT;
    } else if (m_eModeAcces == TAD_MEMOIRE) {
        m_eModeAcces = TAD_SOURCE_OBJET;
    }
    CXError clFatale(KLL_pstGetMyModuleInfo());
    const bool b = _bInitAccesDirectPremierEcran(0, nOptionsLecture, piContexte, pclErreur, &clFatale);
    if (bMosa) UpdateListeOccurrence(0);
    // Without the caller's error, a fatal one is raised on the control.
    if (!pclErreur && clFatale.bEstErreur()) vShowRuntimeErrorUser(&clFatale);
    return b;
}
