/*
 * Fills a series from its source in two stages: Init prepares the walker through the virtual
 * _vInit and marks it to refresh, then _vbMAJValeurs empties the owner series so that values can
 * be appended again. The base refresh clears the flags and empties the owner, so a derived refresh
 * does its checks before calling it and appends its values after. The text walker tries its values
 * first; the virtual machine walker first makes sure there is a machine.
 */
#include "charts/series/SerieParcours.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/series/Serie.h"

CSerieParcours::CSerieParcours(CSerie* pclProprietaire) : m_pclProprietaire(pclProprietaire) {}

CSerieParcours::~CSerieParcours() = default;

bool CSerieParcours::_vInit(const stSERIESOURCEINFO* pstSource, int*) { return pstSource != nullptr; }

// The owner is emptied even when the chart is null and the answer is false, so a caller that wants
// to keep the old values must test beforehand.
bool CSerieParcours::_vbMAJValeurs(Graphe* pclGraphe, int) {
    m_bAMettreAJour = 0;
    m_bArretBorne = 0;
    if (m_pclProprietaire) m_pclProprietaire->vVide(1);
    return pclGraphe != nullptr;
}

void CSerieParcours::Vide(int eMode) {
    if (m_pclProprietaire) m_pclProprietaire->vVide(eMode);
}

bool CSerieParcours::_bAddValeur(const wchar_t* pszTexte) {
    return m_pclProprietaire && m_pclProprietaire->vbAddValeur(pszTexte);
}

bool CSerieParcours::_bAddValeur(CAny* pclValeur, int bNull, unsigned short wType,
                                 const STInfoMasqueLangueGRF& stMasques) {
    return m_pclProprietaire && m_pclProprietaire->vbAddValeur(pclValeur, bNull, wType, stMasques);
}

bool CSerieParcours::_bAddValeur(IKLVariable* piVariable, STAccesIndice* pstAcces, CXError* pclErreur,
                                 unsigned short wType, const STInfoMasqueLangueGRF& stMasques) {
    return m_pclProprietaire && m_pclProprietaire->vbAddValeur(piVariable, pstAcces, pclErreur, wType, stMasques);
}

STInfoMasqueLangueGRF CSerieParcours::_s_stMasquesApplication(const Graphe* pclGraphe) {
    STInfoMasqueLangueGRF st;
    if (!pclGraphe) return st;
    const wchar_t* pszFormat = pclGraphe->stGetInfoMasques().pszMasqueDateHeure;
    // One date-time format serves as both masks; a null or empty one leaves the defaults of the
    // structure.
    if (pszFormat && *pszFormat) st.pszMasqueDate = st.pszMasqueHeure = pszFormat;
    if (IVM* piVM = pclGraphe->piGetVM()) st.piInfoLangue = piVM->piGetInfoLangue(0, 0);
    return st;
}

void CSerieParcours::_PreAjouteValeur(int n) {
    if (m_pclProprietaire) m_pclProprietaire->vPreAjouteValeur(n);
}

// The automatic refresh setting is taken over before _vInit runs, so it holds even if _vInit
// fails; it also replaces the 0 that the text walker's constructor sets.
bool CSerieParcours::Init(const CSerieParcours* pclPrecedent, const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    if (pclPrecedent) m_bMajAuto = pclPrecedent->m_bMajAuto;
    if (!_vInit(pstSource, pnResultat)) return false;
    m_bAMettreAJour = 1;
    return true;
}

// ---- Text of values ----

bool CSerieParcoursSimple::_vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    if (!CSerieParcours::_vInit(pstSource, pnResultat)) return false;
    m_sTexte.Set(pstSource->pszParam1);
    return true;
}

CSerieParcours* CSerieParcoursSimple::vpclClone(CSerie* pclNouveau, const CSerie*) const {
    auto* p = new CSerieParcoursSimple(pclNouveau);
    p->m_sTexte = m_sTexte;
    // The slot bound mark is not among the copied flags: the clone starts with it at 0.
    _CopieDrapeaux(*p);
    return p;
}

bool CSerieParcoursSimple::_vbMAJValeurs(Graphe* pclGraphe, int nSerie) {
    const wchar_t* psz = m_sTexte.pszGet();
    if (!psz || !*psz) return true;
    // The tokens between ";" (empty ones skipped).
    std::vector<std::wstring> jetons;
    size_t nSeparateurs = 0;
    for (const wchar_t* p = psz;;) {
        const wchar_t* q = std::wcschr(p, L';');
        const size_t n = q ? static_cast<size_t>(q - p) : std::wcslen(p);
        if (n) jetons.emplace_back(p, n);
        if (!q) break;
        ++nSeparateurs;
        p = q + 1;
    }
    // One more than the separators is the most tokens there can be: "1;;3" reserves 3 for 2
    // tokens. The minimum is taken in size_t, before the cast to int, so a very long text cannot
    // overflow it.
    const int nReserve =
        static_cast<int>(std::min<size_t>(nSeparateurs + 1, static_cast<size_t>(kvgrf::nBorneSlots() / 2)));
    m_pclProprietaire->vPreAjouteValeur(nReserve);
    // This first pass only finds out whether a token is accepted. If none is, the base refresh is
    // not reached and the series is not emptied; otherwise the trial values are wiped and the
    // second pass appends the tokens again.
    bool bUnAccepte = false;
    for (const std::wstring& s : jetons)
        if (m_pclProprietaire->vbAddValeur(s.c_str())) bUnAccepte = true;
    if (!bUnAccepte) return true;
    if (!CSerieParcours::_vbMAJValeurs(pclGraphe, nSerie)) return false;
    m_pclProprietaire->vVide(1);
    for (const std::wstring& s : jetons) m_pclProprietaire->vbAddValeur(s.c_str());
    return true;
}

// ---- Walkers through the virtual machine ----

IVM* CSerieAvecVM::_piVerifieVM(const Graphe* pclGraphe) { return pclGraphe ? pclGraphe->piGetVM() : nullptr; }

bool CSerieAvecVM::_vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    if (!CSerieParcours::_vInit(pstSource, pnResultat)) return false;
    // The base has already refused a null description, so it can be read here. Edit mode goes on
    // to _vInitVM without a machine, which must therefore cope with having none.
    if (!pstSource->bModeEdition && !_piVerifieVM(pstSource->pclGraphe)) {
        if (pnResultat) *pnResultat = GRFERR_SOURCE_SANS_VM;
        return false;
    }
    return _vInitVM(pstSource, pnResultat);
}

bool CSerieAvecVM::_vbMAJValeurs(Graphe* pclGraphe, int nSerie) {
    if (!_piVerifieVM(pclGraphe)) {
        // Without a machine the request to refresh is dropped, but the owner keeps its values
        // because the base refresh is not called.
        m_bAMettreAJour = 0;
        return false;
    }
    return CSerieParcours::_vbMAJValeurs(pclGraphe, nSerie);
}
