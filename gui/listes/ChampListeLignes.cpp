// The list box's line operations on its lines in memory: adding (at the
// end or at the sorted place), inserting, changing, deleting, emptying,
// filling from a multi-line text, moving and exchanging, sorting, comparing
// two lines, and searching a text or a value (with the binary search of
// sorted lists and the incremental search from typed keys).
#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>
#include <vector>

#include "base/platform/XMalloc.h"
#include "base/text/STRLocale.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/EspacesSauf160.h"
#include "gui/listes/IVueChampListe.h"
#include "gui/listes/TriRapide.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// A copy of the text from the module allocator (length + 1 characters).
wchar_t* pszCopie(const wchar_t* psz) {
    if (!psz) psz = L"";
    const size_t n = std::wcslen(psz);
    auto* p = static_cast<wchar_t*>(XXMALLOC_pNew_((n + 1) * sizeof(wchar_t)));
    std::wmemcpy(p, psz, n + 1);
    return p;
}

int nSigne(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

// Frees a text copy unless it was handed over (when memory runs out on the
// way, the copy does not leak).
struct CGardeCopie {
    wchar_t* psz;
    ~CGardeCopie() { XMALLOC_Del_(psz); }
    wchar_t* pszCede() {
        wchar_t* p = psz;
        psz = nullptr;
        return p;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// The recount

double CChampListe::_dTailleLignes() const {
    if (!m_pclLayout.p || !m_pclScrollView.p) return 0;
    const STTailleD& stContenu = m_pclScrollView.p->stGetTailleContenu();
    return m_pclLayout.p->vbAxeDataY() ? stContenu.cy : stContenu.cx;
}

void CChampListe::_UpdateListeOccurrence(unsigned nFlags, long nAncien, double dAncienneTaille, bool bForce) {
    m_llNbLigne = bAccesDirect() ? (m_llNbLignePreset != -1 ? m_llNbLignePreset : m_clAccesDirect.nEvalueTaille(0))
                                 : static_cast<int64_t>(m_tabElem.size());
    if (m_llLigneFocus >= llListeOccurrence()) DonneFocusElement(-1, (nFlags & 0x800) ? 4 : 0);
    // A new count: the scroll view, the vertical bar (alive) and the first
    // visible row follow it here, so that drawing only draws. The rows are
    // placed anew when the layout's count is behind; the bars follow the
    // count and size remembered by the caller.
    const bool bReplace = m_clCalcLigneVisible.nGetListeOccurrence() != llListeOccurrence();
    if (m_pclLayout.p && m_pclScrollView.p && (bReplace || bForce || nAncien != nListeOccurrence())) {
        // Rows placed anew; alive, the scroll bars' refresh updates the scroll view
        if (bReplace) _LignesReplacees(!bVivant());
        if (bVivant()) __vUpdateParamsOnChangeOccurrence(nFlags, nAncien, nListeOccurrence(), dAncienneTaille);
        // Fewer lines: a zone past the new end comes back to it (the first
        // visible row follows the move).
        const STPointD stPos = m_pclScrollView.p->vclGetPosZoneVisible();
        const STPointD stMax = m_pclScrollView.p->clGetPosMax();
        if (stPos.x > stMax.x || stPos.y > stMax.y) m_pclScrollView.p->vbSetPosZoneVisible(stPos, 0);
    }
    if (m_nPremierVisible >= nListeOccurrence()) SetPosPremierVisible(m_nPremierVisible);
}

// Frees a data block handed to the list unless the list took it: the block is
// the control's own row data (a text for a list box, cells for a table), so it
// goes back through the control's _vLibereData.
struct CChampListe::CGardeData {
    CChampListe& cl;
    void* p;
    ~CGardeData() {
        if (p) cl._vLibereData(p, 0);
    }
    void Cede() { p = nullptr; }
};

namespace {

uint64_t nHorlogeSysteme() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CChampListe::PFNHorloge g_pfnHorloge = nHorlogeSysteme;

}  // namespace

bool bISSPACE_Sauf160(wchar_t c) { return c != 160 && std::iswspace(static_cast<wint_t>(c)) != 0; }

void STR_SuppressRightSpaces_Sauf160(wchar_t* psz) {
    if (!psz) return;
    size_t n = std::wcslen(psz);
    while (n > 0 && bISSPACE_Sauf160(psz[n - 1])) --n;
    psz[n] = 0;
}

void STR_SuppressLeftSpaces_Sauf160(wchar_t* psz) {
    if (!psz) return;
    size_t i = 0;
    while (psz[i] && bISSPACE_Sauf160(psz[i])) ++i;
    if (i) std::wmemmove(psz, psz + i, std::wcslen(psz + i) + 1);
}

void STR_SuppressSideSpaces_Sauf160(wchar_t* psz) {
    STR_SuppressRightSpaces_Sauf160(psz);
    STR_SuppressLeftSpaces_Sauf160(psz);
}

CChampListe::PFNHorloge CChampListe::SetHorlogeRecherche(PFNHorloge pfn) {
    const PFNHorloge pfnAvant = g_pfnHorloge;
    g_pfnHorloge = pfn ? pfn : nHorlogeSysteme;
    return pfnAvant;
}

// ---------------------------------------------------------------------------
// Records

void CChampListe::_vLibereData(void* pData, unsigned) { XMALLOC_Del_(pData); }

void CChampListe::LibereElement(STElemListe& stElem, unsigned nFlags) {
    delete stElem.pclStyleLigne;
    if (stElem.pData) _vLibereData(stElem.pData, nFlags);
    // Object and file positions belong to the sources of the data binding;
    // without them there is nothing to release.
    // A row filled from a dynamic object holds its element
    CAccesDirectGeneralise::LiberePositionMosa(stElem.llPosObjet);
    // A row copied from a data file (memory mode) holds its record's saved position
    // (in direct access the access's cache owns the positions and frees them itself)
    if (stElem.nPosFichier != -1 && m_clAccesDirect.bModeMemoire()) m_clAccesDirect.LiberePositionNQ(stElem.nPosFichier);
    stElem.Init();
}

void CChampListe::_LibereToutElements(bool bLibereStockage, bool bVideCache) {
    for (size_t i = m_tabElem.size(); i-- > 0;) LibereElement(m_tabElem[i], 2);
    if (bVideCache) m_clAccesDirect.VideCache();
    m_tabElem.clear();
    if (bLibereStockage) m_tabElem.shrink_to_fit();
}

void CChampListe::_ResetParamListe() {
    m_llNbLigne = static_cast<int64_t>(m_tabElem.size());
    m_nDecalageH = 0;
    m_clCacheHauteur.SetInvalide();
    m_tabSelection.clear();
    if (bAccesDirect()) m_clAccesDirect.OnListeDeselectionneTout();
    vCelluleDeselectionneTout();
    m_llLigneFocus = -1;
    // The row flags are not read again until a row's visibility changes.
    m_bFlagsLigneActifs = 0;
    UpdateListeOccurrence(1);
    SetPosPremierVisible(0);
}

void CChampListe::_ReserveUneLigne() {
    // The step: 128 past 200 lines, 2048 past 2000 (never lowered again by
    // adding).
    const size_t n = m_tabElem.size();
    if (n > SEUIL_GRAND)
        m_nPasCroissance = PAS_CROISSANCE_GRAND;
    else if (n > 200 && m_nPasCroissance != PAS_CROISSANCE_GRAND)
        m_nPasCroissance = PAS_CROISSANCE;
    if (n < m_tabElem.capacity()) return;
    m_tabElem.reserve(n + m_nPasCroissance);
}

void CChampListe::_AnnonceChangement(long nLigne) {
    if (IVueChampListe* pi = _piVueListe()) pi->vonModifOuAjoutLigne(nLigne, 0);
}

void CChampListe::_DecaleIndicesApresInsertion(long nIndice) {
    for (int64_t& n : m_tabSelection)
        if (n >= nIndice) ++n;
    if (m_llLigneFocus >= nIndice) ++m_llLigneFocus;
}

// ---------------------------------------------------------------------------
// Adding and inserting

// The cached total before an add, or -1 (never a total) when adding the new
// line would pass the cache's 32 bits: the cache is then invalidated.
int CChampListe::nTotalHauteurCumulable(long nIndice, int nTotalAvant) {
    if (nTotalAvant < 0) return -1;
    return static_cast<int64_t>(nTotalAvant) + nHauteurLigne(nIndice) <= INT32_MAX ? nTotalAvant : -1;
}

long CChampListe::_xnListeAjouteData(wchar_t* pszCopieTexte, uint32_t dwFlags) {
    CGardeData clGarde{*this, pszCopieTexte};
    // 1. The lines of direct access live in its cache.
    if (bAccesDirect()) return -1;
    const long nIndice = static_cast<long>(m_tabElem.size());
    const long nAncien = nListeOccurrence();
    const double dAncienneTaille = _dTailleLignes();
    const int nTotalAvant = m_clCacheHauteur.bEstValide() ? m_clCacheHauteur.nGetHauteur() : -1;
    const bool bSaisieAutoSelectionnee = vbLigneSaisieAuto(nIndice) && bIsSelected(nIndice);
    // 2. The growth step.
    _ReserveUneLigne();
    // 3. A line past the last visible one is not shown at once.
    const bool bApresDernierVisible =
        nIndice > 0 && _bLigneEstApresLeDernierVisible(nIndice) && nIndice > nGetNbVisibleMemePartiel() + 1;
    // 4.
    STElemListe st;
    st.pData = pszCopieTexte;
    if (dwFlags & 0x1000) st.dwFlags = STElemListe::HORS_GROUPEMENT;
    m_tabElem.push_back(st);
    clGarde.Cede();
    // 5. The line's flags first, so that a hidden line is measured as such;
    // the cached total grows only when it was the total before the add.
    const bool bMasse = (dwFlags & 0x2) != 0;
    if (bMasse) m_llNbLigne = static_cast<int64_t>(m_tabElem.size());
    _vMajFlagApresAjouteLigne(nIndice);
    _vMAjCacheHauteurTotaleApresAjoutLigne(nIndice, nTotalHauteurCumulable(nIndice, nTotalAvant));
    if (bSaisieAutoSelectionnee) _ScrollDownSelected(nIndice);
    // 6. A bulk add (0x2) leaves the recount to the end of the filling.
    if (!bMasse)
        _UpdateListeOccurrence(0x10000 | (dwFlags & 0x1) | (bApresDernierVisible ? 0x20000 : 0), nAncien,
                               dAncienneTaille);
    // 7.
    _vonModifContenuLigne(nIndice, -1, 0x80 | (dwFlags & 0x1) | (!bMasse && bVivant() ? 0x4 : 0));
    if (!bMasse && !bVivant()) _AnnonceChangement(nIndice);
    return nIndice;
}

long CChampListe::xnListeInsereData(wchar_t* pszCopieTexte, long nIndice, unsigned nFlags) {
    CGardeData clGarde{*this, pszCopieTexte};
    if (bAccesDirect()) return -1;
    const long nNb = static_cast<long>(m_tabElem.size());
    if (nIndice < 0) nIndice = 0;
    if (nIndice >= nNb) {
        clGarde.Cede();
        return _xnListeAjouteData(pszCopieTexte, 1);
    }
    _ReserveUneLigne();
    const long nAncien = nListeOccurrence();
    const double dAncienneTaille = _dTailleLignes();
    const int nTotalAvant = m_clCacheHauteur.bEstValide() ? m_clCacheHauteur.nGetHauteur() : -1;
    STElemListe st;
    st.pData = pszCopieTexte;
    m_tabElem.insert(m_tabElem.begin() + nIndice, st);
    clGarde.Cede();
    m_llNbLigne = static_cast<int64_t>(m_tabElem.size());
    // The cached total height stays valid only for a plain one-column list
    // (the line measured once its flags are set).
    _vMajFlagApresAjouteLigne(nIndice);
    if (m_nNbColonne <= 1 && !bMultiColonneZR())
        _vMAjCacheHauteurTotaleApresAjoutLigne(nIndice, nTotalHauteurCumulable(nIndice, nTotalAvant));
    else
        m_clCacheHauteur.SetInvalide();
    _DecaleIndicesApresInsertion(nIndice);
    _UpdateListeOccurrence(nFlags | 0x2000, nAncien, dAncienneTaille);
    InvalidateFromElement(nIndice);
    _vonModifContenuLigne(nIndice, -1, (nFlags & 0x1) | 0x484);
    if (!bVivant()) _AnnonceChangement(nIndice);
    return nIndice;
}

long CChampListe::xnListeAjoute(const wchar_t* pszTexte, uint32_t dwFlags) {
    if (dwGetId() != 7 && (dwFlags & 0x4000)) return _vxnAjouteLigneTable(pszTexte, dwFlags);
    if (dwGetId() != 7 || bAccesDirect()) return -1;
    CGardeCopie clCopie{pszCopie(pszTexte)};
    const wchar_t* psz = clCopie.psz;
    if (m_bValeurEstgLien && m_pclComboParent) {
        CAny clLien;
        if (bChaineGraphiquegLien(psz, &clLien) && bCanyEstChaineVide(clLien)) m_dwVus |= VU_LIEN_VIDE;
        if (!(m_dwVus & VU_CADRAGE_DROITE) && bChaineGraphiqueCadrageDroite(psz)) m_dwVus |= VU_CADRAGE_DROITE;
    }
    if (!(m_dwVus & VU_IMAGE) && bChaineGraphiqueImage(psz)) m_dwVus |= VU_IMAGE;
    if (!m_bTriee) return _xnListeAjouteData(clCopie.pszCede(), dwFlags);
    // Sorted: the place is found by the binary search, under the option in
    // force during the add.
    const int nOption = m_nOptionTriEnCours != -1 ? m_nOptionTriEnCours : _nGetOptionTri();
    struct CGardeOption {
        int32_t& n;
        int32_t nAvant;
        ~CGardeOption() { n = nAvant; }
    } clOption{m_nOptionTriEnCours, m_nOptionTriEnCours};
    m_nOptionTriEnCours = nOption;
    CTString sCle;
    const wchar_t* pszCle = psz;
    if (_sbAvecMarques(psz) && (nOption == -1 || (nOption & 0x1000000))) {
        _GetValeurStrMemLigneFromVal(psz, &sCle, true, 0);
        pszCle = sCle.pszGet();
    }
    const long nPlace = _nListeChercheMemDichotomique(pszCle, 1, 0, true);
    return xnListeInsereData(clCopie.pszCede(), nPlace, 1);
}

long CChampListe::_vxnAjouteLigneTable(const wchar_t* pszTexte, uint32_t dwFlags) {
    return _xnListeAjouteData(pszCopie(pszTexte), dwFlags & ~0x4000u);
}

long CChampListe::ListeAjoute(const wchar_t* pszTexte) {
    try {
        return xnListeAjoute(pszTexte, 1);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

long CChampListe::ListeAjouteEx(const wchar_t* pszTexte, long* pnIndice) {
    const long n = ListeAjoute(pszTexte);
    if (pnIndice) *pnIndice = nListeOccurrence() - 1;
    return n;
}

long CChampListe::xListeInsere(const wchar_t* pszTexte, long nIndice) {
    if (bAccesDirect()) return -1;
    return xnListeInsereData(pszCopie(pszTexte), nIndice, 1);
}

long CChampListe::_xvnInsereMultigneRC(const wchar_t* pszTexte, long nIndice, long* pnPremier) {
    if (pnPremier) *pnPremier = nIndice;
    CTString sTexte(pszTexte);
    sTexte.Remplace(L"\r\n", L"\n");
    long nChamps = 0;
    CTString sChamp;
    for (unsigned long i = 0; sTexte.bExtraitChaine(i, L'\n', &sChamp); ++i) {
        if (nIndice == -1)
            xnListeAjoute(sChamp.pszGet(), 0x2);
        else
            xListeInsere(sChamp.pszGet(), nIndice + static_cast<long>(i));
        ++nChamps;
    }
    UpdateListeOccurrence(0);
    Invalidate(nullptr, 0);
    return nChamps;
}

// ---------------------------------------------------------------------------
// Changing, deleting, moving

void CChampListe::_ListeModifieData(long nIndice, wchar_t* pszCopieTexte, unsigned nFlags) {
    // Direct access: the line's cached row; otherwise the line of the array.
    STElemListe* pst = nullptr;
    if (bAccesDirect())
        pst = pstGetValLigne(nIndice);
    else if (nIndice >= 0 && nIndice < static_cast<long>(m_tabElem.size()))
        pst = &m_tabElem[static_cast<size_t>(nIndice)];
    if (!pst || pst == &m_stElemSpecial) {
        if (pszCopieTexte) _vLibereData(pszCopieTexte, 0);
        return;
    }
    if (pst->pData) _vLibereData(pst->pData, 0);
    pst->pData = pszCopieTexte;
    InvalidateElement(nIndice, 0);
    _vonModifContenuLigne(nIndice, -1, nFlags ? 5 : 4);
    if (!bVivant()) _AnnonceChangement(nIndice);
}

void CChampListe::ListeModifie(long nIndice, const wchar_t* pszTexte) {
    _ListeModifieData(nIndice, pszCopie(pszTexte), 1);
}

bool CChampListe::ListeSupprime(long nLigne) { return ListeSupprimeNL(nLigne, 0); }

// ListeSupprimeNL: ChampListe_ObjEtPage.cpp.

void CChampListe::ListeSupprimeTout() {
    if (bAccesDirect()) return;
    _LibereToutElements(true, true);
    _ResetParamListe();
    if (IVueChampListe* pi = _piVueListe()) pi->vOnSupprimeTout();
}

void CChampListe::ListeDeplace(long nDe, long nVers, bool bGardeVisible) {
    const long nNb = static_cast<long>(m_tabElem.size());
    if (bAccesDirect() || nDe < 0 || nVers < 0 || nDe >= nNb || nVers >= nNb || nDe == nVers) return;
    const STElemListe st = m_tabElem[static_cast<size_t>(nDe)];
    m_tabElem.erase(m_tabElem.begin() + nDe);
    m_tabElem.insert(m_tabElem.begin() + nVers, st);
    // Every remembered line index follows its line.
    __MAJMembresNumLigneApresDeplacement(nDe, nVers);
    // The rows from the first one moved change places in the layout
    _UpdateLayout(4, std::min(nDe, nVers), 0);
    if (bGardeVisible) __MAJAscenceurApresDeplacementOuEchange(nVers, 0);
    Invalidate(nullptr, 0);
}

void CChampListe::_vEchangeLignes(long a, long b) {
    std::swap(m_tabElem[static_cast<size_t>(a)], m_tabElem[static_cast<size_t>(b)]);
    // The selection, the focus and the other remembered lines stay on their lines.
    __MAJMembresNumLigneApresEchange(a, b);
}

void CChampListe::ListeEchange(long nA, long nB, bool bGardeVisible) {
    const long nNb = static_cast<long>(m_tabElem.size());
    if (bAccesDirect() || nA < 0 || nB < 0 || nA >= nNb || nB >= nNb || nA == nB) return;
    _vEchangeLignes(nA, nB);
    // The rows from the first one exchanged change places in the layout
    _UpdateLayout(4, std::min(nA, nB), 0);
    if (bGardeVisible) __MAJAscenceurApresDeplacementOuEchange(nB, 1);
    Invalidate(nullptr, 0);
}

long CChampListe::nGetIndexDestination(long nLigne, const wchar_t* pszDestination) {
    const long nNb = nListeOccurrence();
    const long nVisibles = nGetNbLignesVisibles();
    const std::wstring s = pszDestination ? pszDestination : L"";
    if (s == L"tdSuivant") return nLigne + 1 >= nNb ? nLigne : nLigne + 1;
    if (s == L"tdPrecedent") return nLigne == 0 ? 0 : nLigne - 1;
    if (s == L"tdPremier") return 0;
    if (s == L"tdDernier") return nNb - 1;
    // A page in the default layout holds exactly the visible lines, so its
    // last visible line is never before the line a page away.
    if (s == L"tdPageSuivante") {
        if (nVisibles >= nNb || nLigne + nVisibles >= nNb) return nNb - 1;
        return nLigne + nVisibles - 1;
    }
    if (s == L"tdPagePrecedente") {
        if (nLigne < nVisibles - 1) return 0;
        return nLigne - nVisibles + 1;
    }
    return nLigne;
}

// ---------------------------------------------------------------------------
// Whole content

void CChampListe::_InitAvecContenu(const wchar_t* pszTexte, uint32_t dwFlags) {
    if (!bEstVide()) ListeSupprimeTout();
    if (bAccesDirect() || !pszTexte || !*pszTexte) return;
    if (dwGetId() != 7 && !(dwFlags & 0x4000)) return;
    CTString sTexte(pszTexte);
    sTexte.Remplace(L"\r\n", L"\n");
    // Every line of the text, the empty one after a final line feed included.
    const wchar_t* p = sTexte.pszGet();
    for (;;) {
        const wchar_t* pFin = std::wcschr(p, L'\n');
        const CTString sMorceau(p, pFin ? static_cast<long>(pFin - p) : static_cast<long>(std::wcslen(p)));
        xnListeAjoute(sMorceau.pszGet(), dwFlags);
        if (!pFin) break;
        p = pFin + 1;
    }
}

void CChampListe::_vGetLineInString(long nLigne, CTString* psTexte, unsigned nFlags) {
    if (nFlags & 0x10) {
        psTexte->Set(pGetLigne(nLigne));
        return;
    }
    CAny clValeur;
    GetPropValeurLigne(nLigne, &clValeur, (nFlags & 0x2) != 0, (nFlags & 0x4) ? 0x1000 : 0);
    _sTexteDe(clValeur, psTexte);
}

void CChampListe::_PutAllLinesInString(CTString* psTexte, unsigned nFlags) {
    psTexte->Vide();
    if (!_bParcourtExterne_LitPremier()) return;
    // The buffer grows to at least what the next line and its separator
    // need, so that no line, however long, is written past it.
    std::wstring sTampon;
    sTampon.reserve(65536);
    CTString sLigne;
    bool bPremier = true;
    do {
        _vGetLineInString(m_llPosParcours, &sLigne, nFlags);
        const size_t nBesoin = sTampon.size() + static_cast<size_t>(sLigne.nTaille()) + 2;
        if (nBesoin > sTampon.capacity()) sTampon.reserve(std::max(nBesoin, sTampon.capacity() + 65536));
        if (!bPremier) sTampon += L"\r\n";
        sTampon += sLigne.pszGet();
        bPremier = false;
    } while (_vbParcourtExterne_LitSuivant());
    _vParcourtExterne_Term();
    psTexte->Set(sTampon.c_str());
}

void CChampListe::xSet_PropContenu(const CAny& clValeur, const STProp*) {
    CTString sTexte;
    _sTexteDe(clValeur, &sTexte);
    _InitAvecContenu(sTexte.pszGet(), m_pclComboParent ? 0x4002 : 0x2);
    UpdateListeOccurrence(0);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampListe::xGet_PropContenu(CAny* pclResultat, const STProp*) {
    CTString s;
    _PutAllLinesInString(&s, 0x10);
    SetCAnyTexte(pclResultat, s.pszGet());
}

// ---------------------------------------------------------------------------
// Programmed browse

// ---- The browse steps live in ChampListeSource.cpp ----

// ---------------------------------------------------------------------------
// Walks over visible lines

// The walks over displayable lines: ChampListe_ObjEtPage.cpp.

// ---------------------------------------------------------------------------
// Sorting

int CChampListe::_nGetOptionTri() const { return m_nOptionTriEnCours != -1 ? m_nOptionTriEnCours : m_nOptionTri; }

int CChampListe::nCompareTextes(const wchar_t* a, const wchar_t* b, int nOption) {
    if (!a) a = L"";
    if (!b) b = L"";
    if (nOption == -1) {
        const int n = STR_nCompareW(a, b, 3);
        return n == -2 ? nSigne(std::wcscmp(a, b)) : nSigne(n);
    }
    if (nOption & 0x1000000) {
        CTString sA, sB;
        if (_sbAvecMarques(a)) {
            _SupprimeMarques(a, &sA, 0x1000);
            a = sA.pszGet();
        }
        if (_sbAvecMarques(b)) {
            _SupprimeMarques(b, &sB, 0x1000);
            b = sB.pszGet();
        }
        nOption &= ~0x1000000;
        return nSigne(STR_ChaineCompareW(a, static_cast<int>(std::wcslen(a)), b, static_cast<int>(std::wcslen(b)),
                                         nOption));
    }
    return nSigne(
        STR_ChaineCompareW(a, static_cast<int>(std::wcslen(a)), b, static_cast<int>(std::wcslen(b)), nOption));
}

int CChampListe::vnCompareLigne(long nA, long nB, int) {
    return nCompareTextes(pGetLigne(nA), pGetLigne(nB), _nGetOptionTri());
}

namespace {

struct STContexteTri {
    CChampListe* pclListe;
    bool bCroissant;
    // The line each place held before the sort: the selection and the
    // remembered lines follow their lines once, after the sort, rather than
    // at each exchange (which walks the whole selection).
    std::vector<long>* ptabOrigine;
};

}  // namespace

// The shared sort callbacks (TRI_nCompareLigne, TRI_EchangeLigne):
// ChampListe_ObjEtPage.cpp. A list box's own sort below exchanges its
// records directly and moves the remembered lines once, at the end.

void CChampListe::ListeTrieEx(unsigned nFlags, int nOption) {
    if (bAccesDirect()) return;
    if (nOption != -1) m_nOptionTriEnCours = nOption;
    const long nNb = nListeOccurrence();
    std::vector<long> tabOrigine(static_cast<size_t>(nNb));
    for (long i = 0; i < nNb; ++i) tabOrigine[static_cast<size_t>(i)] = i;
    STContexteTri st{this, (nFlags & 0x1) != 0, &tabOrigine};
    auto pfnCompare = [](void* pContexte, int64_t a, int64_t b) {
        auto* pst = static_cast<STContexteTri*>(pContexte);
        const int n = pst->pclListe->vnCompareLigne(a, b, 0);
        return pst->bCroissant ? n : -n;
    };
    auto pfnEchange = [](void* pContexte, int64_t a, int64_t b) {
        auto* pst = static_cast<STContexteTri*>(pContexte);
        std::swap(pst->pclListe->m_tabElem[static_cast<size_t>(a)], pst->pclListe->m_tabElem[static_cast<size_t>(b)]);
        std::swap((*pst->ptabOrigine)[static_cast<size_t>(a)], (*pst->ptabOrigine)[static_cast<size_t>(b)]);
    };
    TriRapideUser(&st, nNb, pfnCompare, pfnEchange);
    m_nOptionTriEnCours = -1;
    // The selection flags travelled with the records; the selected indices,
    // the focus and the remembered lines go to their lines' new places.
    std::vector<long> tabNouvelle(static_cast<size_t>(nNb));
    for (long i = 0; i < nNb; ++i) tabNouvelle[static_cast<size_t>(tabOrigine[static_cast<size_t>(i)])] = i;
    auto Suit = [&](int64_t& n) {
        if (n >= 0 && n < nNb) n = tabNouvelle[static_cast<size_t>(n)];
    };
    for (int64_t& n : m_tabSelection) Suit(n);
    Suit(m_llLigneFocus);
    Suit(m_llLigneSelectionEnCours);
    Suit(m_llLigneMemo1);
    Suit(m_llLigneMemo2);
    // Every row may have moved: the layout places them anew
    // (the redraw stays the caller's choice, flag 0x2).
    if (nNb > 1) {
        _UpdateLayout(4, 0, 0x40000);
        m_clCacheHauteur.SetInvalide();
        _UpdateSCrollView(STModifChamp{4, 0, llListeOccurrence(), 0, 0});
    }
    if ((nFlags & 0x2) && bVivant()) Invalidate(nullptr, 0);
}

bool CChampListe::bListeEstTriee() {
    if (m_bModeParcourtNQManuel || bAccesDirect() || dwGetId() != 7) return false;
    for (long i = 0; i + 1 < nListeOccurrence(); ++i)
        if (vnCompareLigne(i, i + 1, 0) == 1) return false;
    return true;
}

bool CChampListe::bFaaTrierPossible() {
    return bFaaEstActive(32020) && m_eModeAcces == TAD_MEMOIRE && !m_bTriee;
}

void CChampListe::xSet_PropTriee(const CAny& clValeur, const STProp*) {
    const bool b = bGetBOOLFromCAny(clValeur);
    if (b == (m_bTriee != 0)) return;
    if (b) ListeTrieEx(bVivant() ? 3 : 1, -1);
    m_bTriee = b;
}

void CChampListe::xGet_PropTriee(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bTriee != 0); }

void CChampListe::xSet_PropOptionTri(const CAny& clValeur, const STProp*) {
    m_nOptionTri = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (m_bTriee) ListeTrieEx(bVivant() ? 3 : 1, -1);
}

void CChampListe::xGet_PropOptionTri(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nOptionTri); }

// ---------------------------------------------------------------------------
// Searching

long CChampListe::nListeCherche(const CAny& clValeur, unsigned nFlags, long nDebut) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    if (!nOk) return -1;
    return nListeCherche(psz, nFlags, nDebut);
}

long CChampListe::nListeCherche(const wchar_t* pszTexte, unsigned nFlags, long nDebut) {
    // Data files come with the data binding: in direct access nothing is found.
    if (bAccesDirect()) return -1;
    return _nListeChercheMemoire(pszTexte, nFlags, nDebut);
}

long CChampListe::_nListeChercheMemoire(const wchar_t* pszTexte, unsigned nFlags, long nDebut) {
    if (!pszTexte) pszTexte = L"";
    if (m_bTriee && (nFlags & 0x1) && !(nFlags & 0x8) && !m_bActivegLien)
        return _nListeChercheMemDichotomique(pszTexte, nFlags, nDebut, false);
    CTString sCherche(pszTexte);
    if (nFlags & 0x2) {
        wchar_t* p = pszCopie(pszTexte);
        STR_SuppressSideSpaces_Sauf160(p);
        sCherche.SetBuffer(p);
    }
    const unsigned f = (nFlags & 0x10) ? 0 : 3;
    const int nLongueur = static_cast<int>(sCherche.nTaille());
    const long nNb = nListeOccurrence();
    CTString sLigne;
    for (long i = std::max(nDebut, 0L); i < nNb; ++i) {
        const wchar_t* psz = pGetLigne(i);
        if (!psz) continue;
        if (_sbAvecMarques(psz)) {
            _GetValeurStrMemLigneFromVal(psz, &sLigne, (nFlags & 0x4) != 0, (nFlags & 0x8) ? 0x1000 : 0);
            psz = sLigne.pszGet();
        }
        // Trimmed only when there is something to trim: a search from the
        // keyboard asks it for every line at each key.
        if ((nFlags & 0x2) && *psz && (bISSPACE_Sauf160(psz[0]) || bISSPACE_Sauf160(psz[std::wcslen(psz) - 1]))) {
            if (psz != sLigne.pszGet()) sLigne.Set(psz);
            wchar_t* p = pszCopie(sLigne.pszGet());
            STR_SuppressSideSpaces_Sauf160(p);
            sLigne.SetBuffer(p);
            psz = sLigne.pszGet();
        }
        const int n = (nFlags & 0x1) ? STR_nCompareW(psz, sCherche.pszGet(), f)
                                     : STR_nNCompare(psz, sCherche.pszGet(), nLongueur, f);
        if (n == 0) return i;
    }
    return -1;
}

long CChampListe::_nListeChercheMemDichotomique(const wchar_t* pszTexte, unsigned nFlags, long nDebut,
                                                bool bPourInsertion) {
    if (!pszTexte) pszTexte = L"";
    unsigned f = (nFlags & 0x10) ? 0x10000 : 0x10010003;
    const int nOption = _nGetOptionTri();
    CTString sSansMarques;
    const wchar_t* pszC = pszTexte;
    if (nOption != -1 && (nFlags & 0x1)) f = static_cast<unsigned>(nOption) & ((nFlags & 0x10) ? ~0x14u : ~0u);
    if (nOption != -1 && (nOption & 0x1000000)) {
        if (_sbAvecMarques(pszTexte)) {
            _SupprimeMarques(pszTexte, &sSansMarques, 0x1000);
            pszC = sSansMarques.pszGet();
        }
        f &= ~0x1000000u;
    }
    const long nNb = nListeOccurrence();
    if (nNb == 0) return bPourInsertion ? 0 : -1;
    long lo = std::max(nDebut, 0L);
    if (lo >= nNb) return -1;
    long hi = nNb - 1;
    long mid = (lo + hi) / 2;
    const int nLongueurC = static_cast<int>(std::wcslen(pszC));
    CTString sLigne;
    for (;;) {
        const wchar_t* psz = pGetLigne(mid);
        if (!psz) psz = L"";
        if (_sbAvecMarques(psz)) {
            if (nOption != -1 && (nOption & 0x1000000))
                _SupprimeMarques(psz, &sLigne, 0x1000);
            else
                _GetValeurStrMemLigneFromVal(psz, &sLigne, true, 0);
            psz = sLigne.pszGet();
        }
        int cmp;
        if (nFlags & 0x1) {
            cmp = nOption != -1 ? nSigne(STR_ChaineCompareW(psz, static_cast<int>(std::wcslen(psz)), pszC, nLongueurC,
                                                            static_cast<int>(f)))
                                : nSigne(STR_nCompareW(psz, pszC, f));
        } else {
            cmp = STR_nNCompare(psz, pszC, nLongueurC, 0x10000000);
        }
        if (cmp == 0) return mid;
        if (cmp < 0)
            lo = mid;
        else
            hi = mid;
        if (lo == hi) {
            if (bPourInsertion) return cmp < 0 ? mid + 1 : mid;
            return -1;
        }
        if (hi == lo + 1 && cmp < 0) {
            mid = hi;
            lo = lo + 1;
        } else {
            mid = (lo + hi) / 2;
        }
    }
}

long CChampListe::vnCherchePourSaisieUser(const wchar_t* pszTexte, unsigned nFlags, long nDebut) {
    return nListeCherche(pszTexte, nFlags, nDebut);
}

void CChampListe::vGetValAtLinePourSaisieUser(long nLigne, CTString* psTexte) {
    GetValeurAfficheeLigne(nLigne, psTexte, 0x1000);
}

long CChampListe::nPositionneParRecherche(const wchar_t* pszTexte, unsigned nFlags) {
    if (!pszTexte || !*pszTexte) return -1;
    long nDebut = 0;
    if ((nFlags & 0x20) && !bAccesDirect()) nDebut = nGetValeurPosition() + 1;
    const unsigned nCherche = (nFlags & ~0x2Cu) | 0x4 | 0x8;
    long n = vnCherchePourSaisieUser(pszTexte, nCherche, nDebut);
    if (n == -1 && !(nFlags & 0x10)) {
        // Once more with the last character's case swapped.
        CTString s(pszTexte);
        const long nDernier = s.nTaille() - 1;
        const wchar_t c = s.cGetChar(nDernier);
        if (static_cast<int>(c) >= -128 && c <= 255) {
            const wchar_t cHaut = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
            s.SetChar(nDernier, cHaut != c ? cHaut : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))));
            n = vnCherchePourSaisieUser(s.pszGet(), nCherche, nDebut);
        }
    }
    if (n == -1) return -1;
    if (dwGetLigneFlags(n) & STElemListe::NON_AFFICHABLE) n = _vnGetNumLigneVisibleSuivante(n, 22);
    if (n == -1) return -1;
    SetValeurPosition(n);
    return n;
}

long CChampListe::nGestionRechAutoClavier(wchar_t c) {
    const uint64_t nMaintenant = g_pfnHorloge();
    if (nMaintenant - m_nHeureDerniereTouche > 1000) {
        m_sPrefixeRecherche.Vide();
        m_sTouchesTapees.Vide();
    }
    const wchar_t sz[2] = {c, 0};
    m_sTouchesTapees.Add(sz);
    long n;
    if (m_sPrefixeRecherche.nTaille() == 1 &&
        std::towlower(static_cast<wint_t>(m_sPrefixeRecherche.cGetChar(0))) == std::towlower(static_cast<wint_t>(c)) &&
        !bAccesDirect()) {
        n = nPositionneParRecherche(sz, 42);
    } else {
        m_sPrefixeRecherche.Add(sz);
        n = nPositionneParRecherche(m_sPrefixeRecherche.pszGet(), 10);
    }
    if (n == -1 && !(m_sTouchesTapees == m_sPrefixeRecherche)) {
        n = nPositionneParRecherche(m_sTouchesTapees.pszGet(), 10);
        if (n != -1) m_sPrefixeRecherche = m_sTouchesTapees;
    }
    m_nHeureDerniereTouche = nMaintenant;
    if (n == -1) {
        m_sPrefixeRecherche.Vide();
        return -1;
    }
    CTString sAffiche;
    GetValeurAfficheeLigne(n, &sAffiche, 0);
    m_sPrefixeRecherche.Set(sAffiche.pszGet(), static_cast<unsigned long>(m_sPrefixeRecherche.nTaille()));
    if (!_vbExecuteCodeSelection()) return -1;
    return n;
}
