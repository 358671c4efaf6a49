// The table's order: how two cells of one column compare, the sort on one or
// several columns (by program, by a title click, with breaks, through the
// browse key of a data file), the sort remembered as state and as a list of
// column names, and the kept sort that Retrie applies again. The sort itself
// is the shared quicksort over the list's row comparator and swapper
// (CChampListe::TRI_nCompareLigne / TRI_EchangeLigne), which call
// vnCompareLigne below; it is not stable.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IVM.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "base/values/AnyCalc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/TriRapide.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace table_tri {

constexpr int MAX_CRITERES = 16;
constexpr int EVE_TRI_COLONNE = 44;
// The locale comparison of whole texts under the current language.
constexpr unsigned OPTION_COMPARE_LOCALE = 0x10000003;
// Sort option: graphic-string markup ignored.
constexpr int OPTION_SANS_MARQUES = 0x1000000;
constexpr unsigned SANS_MARQUES_FLAGS = 4096;
constexpr uint32_t LIGNE_AFFICHAGE_EN_ATTENTE = 0x20;

int nSigne(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

bool bTexteLarge(uint8_t n) { return n == 16 || n == 110; }
bool bTexteAnsi(uint8_t n) { return n == 18 || n == 19; }

// The operators' order: 0 equal, 1 greater, -1 otherwise; *pbRefus when the
// equality operator refused the pair (different kinds, a Null value).
int nCompareOperateurs(const CAny& a, const CAny& b, bool* pbRefus) {
    int nEgal = 0;
    if (nEgalite(a, b, &nEgal, 0) >= 100) {
        *pbRefus = true;
        return 0;
    }
    *pbRefus = false;
    if (nEgal) return 0;
    int nSup = 0;
    nSuperieur(a, b, &nSup, 0);
    return nSup ? 1 : -1;
}

// A copy of the value as wide text (type 110): a Null or database-NULL value
// becomes the empty text without its flags. False when it does not convert.
bool bVersTexteLarge(const CAny& clSource, CAny* pclTexte) {
    if (clSource.wGetType() & ANY_FLAGS) {
        pclTexte->SetPSTRX(L"");
        return true;
    }
    *pclTexte = clSource;
    return pclTexte->__nCastTo(110, nullptr, 0) < 100;
}

const CAny& rclVide() {
    static const CAny s_clVide;
    return s_clVide;
}

}  // namespace table_tri

using namespace table_tri;

// ---------------------------------------------------------------------------
// Comparisons

int CChampTable::_nCompareSTR_55(const wchar_t* pszA, const wchar_t* pszB) {
    return nSigne(std::wcscmp(pszA ? pszA : L"", pszB ? pszB : L""));
}

int CChampTable::_nCompareSTR_55A(const char* pszA, const char* pszB) {
    return nSigne(std::strcmp(pszA ? pszA : "", pszB ? pszB : ""));
}

int CChampTable::_nCompareCAny(const CAny& clA, const CAny& clB) {
    bool bRefus = false;
    const int n = nCompareOperateurs(clA, clB, &bRefus);
    return bRefus ? 0 : n;
}

int CChampTable::vnCompareLigne(long nA, long nB, int nCol) {
    if (!bIsValidNumCol(nCol)) return 0;
    const CAny* pa = pclGetCellValueConst(nCol, nA, true);
    const CAny* pb = pclGetCellValueConst(nCol, nB, true);
    const CAny& a = pa ? *pa : rclVide();
    const CAny& b = pb ? *pb : rclVide();
    const uint8_t ta = a.nGetTypeCode(), tb = b.nGetTypeCode();
    if ((bTexteLarge(ta) || bTexteAnsi(ta)) && (bTexteLarge(tb) || bTexteAnsi(tb))) return _nCompareValPourCol(a, b, nCol);
    bool bRefus = false;
    const int n = nCompareOperateurs(a, b, &bRefus);
    if (!bRefus) return n;
    // Values of different kinds (or Null): compared as texts.
    CAny clTa, clTb;
    const bool bOkA = bVersTexteLarge(a, &clTa), bOkB = bVersTexteLarge(b, &clTb);
    if (bOkA && bOkB) {
        const int nTexte = nCompareOperateurs(clTa, clTb, &bRefus);
        if (!bRefus) return nTexte;
        return _nCompareValPourCol(clTa, clTb, nCol);
    }
    if (!bOkA && bOkB) return -1;
    if (bOkA && !bOkB) return 1;
    // Neither converts: equal. (Ordering them by their current row numbers
    // would follow the rows as the quicksort moves them and make its
    // partitions empty: a sort of such a column would take quadratic time.)
    return 0;
}

int CChampTable::_nCompareValPourCol(const CAny& clA, const CAny& clB, int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    const int nOption = pclCol ? pclCol->nGetOptionTri() : -1;
    if (nOption == -1 && pclCol) {
        // A memory copy of a data file orders a key item as the engine does.
        const wchar_t* pszRub = pclCol->pszGetRubriqueAffichageDirect();
        if (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE && pszRub && *pszRub && rclGetAccesDirect().bEstInit())
            return nSigne(rclGetAccesDirect().nCompareCommeNQConst(clA, clB, pszRub));
        if (pclCol->bEstDuree()) {
            CAny clDa(clA), clDb(clB);
            clDa.__nCastTo(27, nullptr, 0);
            clDb.__nCastTo(27, nullptr, 0);
            return _nCompareCAny(clDa, clDb);
        }
    }
    const bool b55 = bModeCompat55();
    if (bTexteAnsi(clA.nGetTypeCode()) && bTexteAnsi(clB.nGetTypeCode())) {
        CXYString<char> sA, sB;
        clA.__nFillString(sA, nullptr);
        clB.__nFillString(sB, nullptr);
        const char* pa = sA.pszGet() ? sA.pszGet() : "";
        const char* pb = sB.pszGet() ? sB.pszGet() : "";
        if (nOption == -1) return b55 ? _nCompareSTR_55A(pa, pb) : nSigne(STR_nCompareA(pa, pb, OPTION_COMPARE_LOCALE));
        int nOpt = nOption;
        CXYString<char> sNuA, sNuB;
        if (nOpt & OPTION_SANS_MARQUES) {
            nOpt &= ~OPTION_SANS_MARQUES;
            if (CFenPrincipale* pclFen = pclGetFenPrincipale()) {
                SupprimePartieGraphiqueA(pa, &sNuA, pclFen, SANS_MARQUES_FLAGS);
                SupprimePartieGraphiqueA(pb, &sNuB, pclFen, SANS_MARQUES_FLAGS);
                pa = sNuA.pszGet() ? sNuA.pszGet() : "";
                pb = sNuB.pszGet() ? sNuB.pszGet() : "";
            }
        }
        return nSigne(STR_ChaineCompareA(pa, static_cast<int>(std::strlen(pa)), pb, static_cast<int>(std::strlen(pb)), nOpt));
    }
    CAny clTa, clTb;
    int nOkA = 0, nOkB = 0;
    const wchar_t* pa = pszGetCSTRFromCAnyRC(clA, &clTa, &nOkA);
    const wchar_t* pb = pszGetCSTRFromCAnyRC(clB, &clTb, &nOkB);
    if (!pa) pa = L"";
    if (!pb) pb = L"";
    if (nOption == -1) return b55 ? _nCompareSTR_55(pa, pb) : nSigne(STR_nCompareW(pa, pb, OPTION_COMPARE_LOCALE));
    int nOpt = nOption;
    CTString sNuA, sNuB;
    if ((nOpt & OPTION_SANS_MARQUES) && (_sbAvecMarques(pa) || _sbAvecMarques(pb))) {
        nOpt &= ~OPTION_SANS_MARQUES;
        _SupprimeMarques(pa, &sNuA, SANS_MARQUES_FLAGS);
        _SupprimeMarques(pb, &sNuB, SANS_MARQUES_FLAGS);
        pa = sNuA.pszGet() ? sNuA.pszGet() : L"";
        pb = sNuB.pszGet() ? sNuB.pszGet() : L"";
    }
    return nSigne(STR_ChaineCompareW(pa, static_cast<int>(std::wcslen(pa)), pb, static_cast<int>(std::wcslen(pb)), nOpt));
}

int CChampTable::_nCompareValLigne(const CAny& clA, const CAny& clB) {
    const uint8_t ta = clA.nGetTypeCode(), tb = clB.nGetTypeCode();
    const bool b55 = bModeCompat55();
    auto bLarge = [](uint8_t t) { return t == 16 || t == 110 || t == 81; };
    auto bAnsi = [](uint8_t t) { return t == 17 || t == 18 || t == 19; };
    if (bLarge(ta) && bLarge(tb)) {
        CAny clTa, clTb;
        int nOk = 0;
        const wchar_t* pa = pszGetCSTRFromCAnyRC(clA, &clTa, &nOk);
        const wchar_t* pb = pszGetCSTRFromCAnyRC(clB, &clTb, &nOk);
        if (!pa) pa = L"";
        if (!pb) pb = L"";
        return b55 ? _nCompareSTR_55(pa, pb) : nSigne(STR_nCompareW(pa, pb, OPTION_COMPARE_LOCALE));
    }
    if (bAnsi(ta) && bAnsi(tb)) {
        CXYString<char> sA, sB;
        clA.__nFillString(sA, nullptr);
        clB.__nFillString(sB, nullptr);
        const char* pa = sA.pszGet() ? sA.pszGet() : "";
        const char* pb = sB.pszGet() ? sB.pszGet() : "";
        return b55 ? _nCompareSTR_55A(pa, pb) : nSigne(STR_nCompareA(pa, pb, OPTION_COMPARE_LOCALE));
    }
    bool bRefus = false;
    const int n = nCompareOperateurs(clA, clB, &bRefus);
    if (!bRefus) return n;
    CAny clTa(clA), clTb(clB);
    if (clTa.__nCastTo(110, nullptr, 0) >= 100) return -1;
    if (clTb.__nCastTo(110, nullptr, 0) >= 100) return 1;
    const int nTexte = nCompareOperateurs(clTa, clTb, &bRefus);
    return bRefus ? 0 : nTexte;
}

bool CChampTable::_bEstColATrierSansGLien(int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || pclCol->nGetOptionTri() != -1) return false;
    auto* pclCombo = dynamic_cast<CChampCombo*>(pclCol->pclGetChamp());
    return pclCombo && pclCombo->bAvecLiensGraphiques();
}

int CChampTable::nCompareLigneCbGLien(long nA, long nB, int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol) return 0;
    const CAny* pa = pclGetCellValueConst(nCol, nA, true);
    const CAny* pb = pclGetCellValueConst(nCol, nB, true);
    CTString sA, sB;
    pclCol->GetValeurAffFromMem(pa ? *pa : rclVide(), sA);
    pclCol->GetValeurAffFromMem(pb ? *pb : rclVide(), sB);
    const wchar_t* psa = sA.pszGet() ? sA.pszGet() : L"";
    const wchar_t* psb = sB.pszGet() ? sB.pszGet() : L"";
    return bModeCompat55() ? _nCompareSTR_55(psa, psb) : nSigne(STR_nCompareW(psa, psb, OPTION_COMPARE_LOCALE));
}

// ---------------------------------------------------------------------------
// The sort

void CChampTable::STTriGarde::Copie(const STTriTableHierarchique& stSource) {
    const size_t n = stSource.nNbCle > 0 ? static_cast<size_t>(stSource.nNbCle) : 0;
    tabCol.assign(n > 0 ? n : 1, 0);
    tabCroissant.assign(n > 0 ? n : 1, 1);
    for (size_t i = 0; i < n; ++i) {
        tabCol[i] = stSource.ptabColonne ? stSource.ptabColonne[i] : 0;
        tabCroissant[i] = stSource.ptabCroissant ? stSource.ptabCroissant[i] : 1;
    }
    st = stSource;
    st.ptabColonne = tabCol.data();
    st.ptabCroissant = tabCroissant.data();
}

void CChampTable::_TriToutesLignes(STTriTableHierarchique& st) {
    // Sorting on no criterion leaves the order (the list's comparator would
    // compare on the first column).
    if (st.nNbCle <= 0) return;
    TriRapideUser(&st, static_cast<int64_t>(nGetNbElement()), CChampListe::TRI_nCompareLigne,
                  CChampListe::TRI_EchangeLigne);
}

bool CChampTable::_bExecuteToutLesPCodesDAffichageDeLigne(int) {
    if (bAccesDirect() || !CObjetAPCodeOBJ::bPCodeEstUtilise(static_cast<eID_FEN_TRAITEMENT>(EVE_AFFICHAGE_LIGNE), 0)) return true;
    for (long i = 0; i < nGetNbElement(); ++i)
        if ((_dwGetLigneFlags(i) & LIGNE_AFFICHAGE_EN_ATTENTE) && !_vbExecutePCodeAffichage(static_cast<int64_t>(i), 0u))
            return false;
    return true;
}

void CChampTable::vTableTri(const int32_t* ptabCol, const int32_t* ptabCroissant, int nNb, unsigned nFlags,
                            int64_t nNiveau) {
    if (nNb < 0 || (nNb > 0 && (!ptabCol || !ptabCroissant))) return;
    // A criterion naming no column or attribute sorts nothing (it would
    // become the sorted column).
    for (int i = 0; i < nNb; ++i)
        if (!bIsValidNumCol(ptabCol[i])) return;
    if (eGetModeAccesDonnees() != TAD_MEMOIRE) FiniCalculOccurrence(-1);
    m_bTriEffectue = 1;
    STTriTableHierarchique st;
    st.pclListe = this;
    st.ptabColonne = ptabCol;
    st.ptabCroissant = ptabCroissant;
    st.nNbCle = nNb;
    st.bCompareLien = 0;
    st.nNiveau = nNiveau;
    {
        CTientChamp clTient(this);
        if (!_bExecuteToutLesPCodesDAffichageDeLigne(2) || clTient.bMort()) return;
    }
    if (nNb == 1 && _bEstColATrierSansGLien(ptabCol[0])) st.bCompareLien = 1;
    vCelluleDeselectionneTout();
    _TriToutesLignes(st);
    // The break layout follows the new order: trigger memo, outside-breaks
    // marks, collapsed groups.
    _MajRupturesApresTri();
    if (nGetNbElement() > 1) {
        _UpdateLayout(4, 0, 0x40000);
        clGetCacheHauteur().SetInvalide();
        _UpdateSCrollView(STModifChamp{4, 0, llListeOccurrence(), 0, 0});
    }
    if (nFlags & 2) {
        m_tabTriMulti.clear();
        if (nNb >= 2)
            for (int i = 0; i < nNb; ++i) m_tabTriMulti.emplace_back(ptabCol[i], ptabCroissant[i] ? 1 : 0);
    }
    if (nNb >= 1 && !bModeEdition()) {
        m_nColTriee = ptabCol[0];
        m_nSensTri = ptabCroissant[0] ? 1 : 0;
    }
    if (nFlags & 1) {
        auto p = std::make_unique<STTriGarde>();
        p->Copie(st);
        m_pTriGarde = std::move(p);
    } else {
        m_pTriGarde.reset();
    }
    _vVideCacheTableCherche(4, -1);
    _MAJApresTri();
    if (bVivant()) Invalidate(nullptr, 0);
    InvalidateTitreColonne(-1);
}

void CChampTable::_MAJApresTri() {
    // The rows moved under the focus row, which stays where it was: an edit
    // in progress now stands on another row. Its controls take that row's
    // values (and its own cell properties), so that what is typed next goes
    // into the row they show.
    if (m_bEnSaisie) {
        CTientChamp clTient(this);
        if (m_bPropGeneriqueSaisie) _AppliquePropGeneriquePourSaisie(nGetLigneFocus());
        _vMAjColonneEnSaisieInternal(true);
        if (clTient.bMort()) return;
    }
    // The rows shown (their count, partial last row, scroll range) follow
    // the new heights; the layout was refreshed by the sort.
    _UdpateElementVisible(0x10000, nullptr, 4, 0);
}

bool CChampTable::bGetNumColFromNamePourTableTri(IVM* piVM, const wchar_t* pszNom, int* pnCol, int* pnCroissant) {
    *pnCol = -1;
    *pnCroissant = 1;
    if (!pszNom) return false;
    if (*pszNom == L'+') ++pszNom;
    if (*pszNom == L'-') {
        *pnCroissant = 0;
        ++pszNom;
    }
    if (!*pszNom) return false;
    CColonneDeTable* pclCol = nullptr;
    // The name of an object first (a column named by its full name), then
    // one of the table's own columns.
    if (piVM) pclCol = dynamic_cast<CColonneDeTable*>(pclGetObjetAPCodeFromName(pszNom, 0));
    if (!pclCol || nGetNumColFromPCColonne(pclCol) < 0) pclCol = pclGetColonneByName(pszNom);
    if (!pclCol) return false;
    *pnCol = nGetNumColFromPCColonne(pclCol);
    return *pnCol >= 0;
}

bool CChampTable::bTableTrieSelonListeCol(const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte) return true;
    int32_t tabCol[MAX_CRITERES], tabCroissant[MAX_CRITERES];
    int nNb = 0;
    IVM* piVM = piGetVM();
    const wchar_t* p = pszTexte;
    while (nNb < MAX_CRITERES) {
        const wchar_t* pFin = std::wcschr(p, L'\t');
        const std::wstring sNom = pFin ? std::wstring(p, static_cast<size_t>(pFin - p)) : std::wstring(p);
        int nCol = -1, nCroissant = 1;
        if (!bGetNumColFromNamePourTableTri(piVM, sNom.c_str(), &nCol, &nCroissant)) return false;
        tabCol[nNb] = nCol;
        tabCroissant[nNb] = nCroissant;
        ++nNb;
        if (!pFin) break;
        p = pFin + 1;
    }
    if (eGetModeAccesDonnees() == TAD_ACCES_DIRECT)
        TableFichierTrie(tabCol[0], tabCroissant[0], 3);
    else if (vbAvecRupture())
        _TableTriUtilsateurSiRupture(tabCol, tabCroissant, nNb, 3);
    else
        vTableTri(tabCol, tabCroissant, nNb, 3, -1);
    return true;
}

void CChampTable::GetListeColonneTriee(CTString* psTexte) {
    psTexte->Vide();
    std::vector<std::pair<int32_t, int32_t>> tab = m_tabTriMulti;
    if (tab.empty() && eGetModeAccesDonnees() != TAD_ACCES_DIRECT && m_pTriGarde)
        for (int i = 0; i < m_pTriGarde->st.nNbCle; ++i)
            tab.emplace_back(m_pTriGarde->tabCol[static_cast<size_t>(i)], m_pTriGarde->tabCroissant[static_cast<size_t>(i)]);
    if (tab.empty() && m_nColTriee >= 0) tab.emplace_back(m_nColTriee, m_nSensTri);
    bool bPremier = true;
    for (const auto& [nCol, nCroissant] : tab) {
        // A criterion whose column went away is not reported.
        CColonneDeTable* pclCol = pclGetColonneSure(nCol);
        if (!pclCol) continue;
        if (!bPremier) psTexte->Add(L'\t');
        bPremier = false;
        if (!nCroissant) psTexte->Add(L'-');
        psTexte->Add(pclCol->pszGetName());
    }
}

bool CChampTable::_bExecuteCodeTriColonne(int nCol, bool bCroissant) {
    IVM* piVM = piGetVM();
    if (!piVM) return true;
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol) return false;
    // Outside a window that may run code no code runs: nothing is pushed
    // (an argument left on the machine would go to the next call).
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen || !pclFen->vbIsValidExec()) return true;
    CTientChamp clTient(this);
    pclFen->AddRef();
    const bool bFenVivante = pclFen->bVivant();
    const long nPremier = nGetPosPremierVisible();
    m_bTriEffectue = 0;
    CAny clRetour, clSens;
    SetCAnyBooleen(&clSens, bCroissant);
    piVM->SetResultatAppel(&clRetour);
    bool bAccepte = false;
    if (piVM->bEmpileAny(&clSens, nullptr)) {
        pclCol->ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_TRI_COLONNE), 1);
        bAccepte = true;
    }
    // The value must not stay registered past the call.
    piVM->SetResultatAppel(nullptr);
    const bool bFenMorte = bFenVivante && !pclFen->bVivant();
    pclFen->nRelease();
    if (!bAccepte) return true;
    if (clTient.bMort() || bFenMorte || m_bTriEffectue || nGetPosPremierVisible() != nPremier) return false;
    // A boolean false or a 4-byte 0 refuses; any other answer accepts.
    const uint8_t nType = clRetour.nGetTypeCode();
    if (nType == ANYTYPE_KLBOOL || nType == ANYTYPE_KLI4) {
        int n = 1;
        if (clRetour.nGetINT(&n) == 0 && n == 0) return false;
    }
    return true;
}

bool CChampTable::bTriCroissantSiClicTitreCol(int nCol) {
    if (nCol == m_nDerniereColTriee) return m_nDernierOrdreTri == 0;
    return !vbEstTrieeCroissant(nCol);
}

void CChampTable::OnTrieColTableFromUser(int nCol, int nSens) {
    if (!bIsValidNumCol(nCol) || !bColGetEstTriable(nCol)) return;
    const int nCroissant = nSens ? 1 : 0;
    // The column's sort event ran before (the title click, the magnifier).
    if (eGetModeAccesDonnees() == TAD_ACCES_DIRECT) {
        _TrieColFichierFromUser(nCol, nCroissant);
        return;
    }
    int32_t tabCol[2] = {nCol, 0}, tabCroissant[2] = {nCroissant, 1};
    int nNb = 1;
    if (m_nDerniereColTriee >= 0 && m_nDerniereColTriee != nCol && bIsValidNumCol(m_nDerniereColTriee)) {
        tabCol[1] = m_nDerniereColTriee;
        tabCroissant[1] = m_nDernierOrdreTri ? 1 : 0;
        nNb = 2;
    }
    if (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE) FiniCalculOccurrence(-1);
    _RAZTriMultiUser();
    if (vbAvecRupture())
        _TableTriUtilsateurSiRupture(tabCol, tabCroissant, nNb, 0);
    else
        vTableTri(tabCol, tabCroissant, nNb, 0, -1);
    m_nColTriee = nCol;
    m_nSensTri = nCroissant;
    InvalidateTitreColonne(-1);
}

int CChampTable::_nRechIndiceCritereTriMulti(int nCol) const {
    for (size_t i = 0; i < m_tabTriMulti.size(); ++i)
        if (m_tabTriMulti[i].first == nCol) return static_cast<int>(i);
    return -1;
}

void CChampTable::_OnTriMultiUser(int nCol) {
    if (!bIsValidNumCol(nCol)) return;
    if (m_tabTriMulti.empty() && m_nDerniereColTriee >= 0 && bIsValidNumCol(m_nDerniereColTriee))
        m_tabTriMulti.emplace_back(m_nDerniereColTriee, m_nDernierOrdreTri ? 1 : 0);
    const int i = _nRechIndiceCritereTriMulti(nCol);
    if (i >= 0) {
        m_tabTriMulti[static_cast<size_t>(i)].second = m_tabTriMulti[static_cast<size_t>(i)].second ? 0 : 1;
        m_tabTriMulti.resize(static_cast<size_t>(i) + 1);
    } else if (m_tabTriMulti.size() < MAX_CRITERES) {
        m_tabTriMulti.emplace_back(nCol, 1);
    }
    const int nDernier = _nRechIndiceCritereTriMulti(nCol);
    m_nDerniereColTriee = nCol;
    m_nDernierOrdreTri = nDernier >= 0 ? m_tabTriMulti[static_cast<size_t>(nDernier)].second : 1;
    // The criteria on the stack: the sort may change the list.
    int32_t tabCol[MAX_CRITERES], tabCroissant[MAX_CRITERES];
    const int nNb = static_cast<int>(m_tabTriMulti.size());
    for (int k = 0; k < nNb; ++k) {
        tabCol[k] = m_tabTriMulti[static_cast<size_t>(k)].first;
        tabCroissant[k] = m_tabTriMulti[static_cast<size_t>(k)].second;
    }
    if (vbAvecRupture())
        _TableTriUtilsateurSiRupture(tabCol, tabCroissant, nNb, 0);
    else
        vTableTri(tabCol, tabCroissant, nNb, 4, -1);
}

// ---------------------------------------------------------------------------
// Breaks

void CChampTable::__AjouteColonneDansTableau(std::vector<int32_t>& tabCol, std::vector<int32_t>& tabCroissant,
                                             int nCol, int nCroissant) {
    for (int32_t n : tabCol)
        if (n == nCol) return;
    tabCol.push_back(nCol);
    tabCroissant.push_back(nCroissant ? 1 : 0);
}

bool CChampTable::bOrdreEstCroissant_SurColTriee(int nCol, const int32_t* ptabPrec, int nNbPrec) {
    const long nNb = nGetNbElement();
    if (nNb < 2 || !bIsValidNumCol(nCol)) return true;
    for (long i = 0; i + 1 < nNb; ++i) {
        bool bAutreGroupe = false;
        for (int k = 0; k < nNbPrec && !bAutreGroupe; ++k) bAutreGroupe = vnCompareLigne(i, i + 1, ptabPrec[k]) != 0;
        if (bAutreGroupe) continue;
        const int n = vnCompareLigne(i, i + 1, nCol);
        if (n != 0) return n < 0;
    }
    return true;
}

void CChampTable::_TableTriUtilsateurSiRupture(const int32_t* ptabCol, const int32_t* ptabCroissant, int nNb,
                                               unsigned nFlags) {
    std::vector<int32_t> tabCol, tabCroissant;
    tabCol.reserve(static_cast<size_t>(nNb + nGetNbRupture() + 1));
    tabCroissant.reserve(tabCol.capacity());
    for (int r = 0; r < nGetNbRupture(); ++r) {
        CBlocRuptureZR* pclBloc = pclGetRupture(r);
        if (!pclBloc || !(pclBloc->bHautVisible() || pclBloc->bBasVisible())) continue;
        const int nColRupture = pclBloc->nGetNumColOuAttRuptureEffectif();
        if (nColRupture < 0) return;
        int nCroissant = -1;
        for (int i = 0; i < nNb; ++i)
            if (ptabCol[i] == nColRupture) nCroissant = ptabCroissant[i];
        if (nCroissant < 0)
            nCroissant = bOrdreEstCroissant_SurColTriee(nColRupture, tabCol.data(), static_cast<int>(tabCol.size())) ? 1 : 0;
        __AjouteColonneDansTableau(tabCol, tabCroissant, nColRupture, nCroissant);
    }
    for (int i = 0; i < nNb; ++i) __AjouteColonneDansTableau(tabCol, tabCroissant, ptabCol[i], ptabCroissant[i]);
    if (eGetModeAccesDonnees() != TAD_MEMOIRE && rclGetAccesDirect().bEstInit()) {
        const wchar_t* pszRub = rclGetAccesDirect().pszNomRubTri();
        const int nColRub = nRechercheColonneTrieSur(pszRub);
        if (nColRub >= 0) __AjouteColonneDansTableau(tabCol, tabCroissant, nColRub, m_nSensTri);
    }
    vTableTri(tabCol.data(), tabCroissant.data(), static_cast<int>(tabCol.size()), nFlags, -1);
}

bool CChampTable::_bAvecRuptureForceTri() {
    for (int r = 0; r < nGetNbRupture(); ++r) {
        CBlocRuptureZR* pclBloc = pclGetRupture(r);
        if (pclBloc && (pclBloc->bHautVisible() || pclBloc->bBasVisible()) && pclBloc->nGetNumColOuAttRuptureEffectif() >= 0)
            return true;
    }
    return false;
}

bool CChampTable::vbTriDansOrdreRupture() {
    if (!vbAvecRupture()) return true;
    if (nGetNbRupture() != 1 || !pclGetRupture(0)) return false;
    const int nCol = pclGetRupture(0)->nGetNumColOuAttRuptureEffectif();
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    return pclCol && rclGetAccesDirect().bEstInit() && pclCol->bEstLieARubriqueAffichage(rclGetAccesDirect().pszNomRubTri());
}

void CChampTable::vTriMemSurRubSiRupture(const wchar_t* pszRubrique, bool bCroissant) {
    int nCol = nRechercheColonneTrieSur(pszRubrique);
    if (nCol < 0) nCol = 0;
    if (!bIsValidNumCol(nCol)) return;
    const int32_t nCol32 = nCol, nSens = bCroissant ? 1 : 0;
    _TableTriUtilsateurSiRupture(&nCol32, &nSens, 1, 0);
    // The automatic break values of each row follow with the breaks' layout.
}

// ---------------------------------------------------------------------------
// Tables bound to data files

void CChampTable::TableFichierTrie(int nCol, int nCroissant, unsigned nFlags) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || !bColGetEstTriable(nCol)) return;
    unsigned nOptions = (nFlags & 2) ? 0x40u : 0u;
    if (!(nFlags & 1)) nOptions |= 16;
    // The item is copied: the key change replaces texts the column may share.
    const CTString sRubrique(pclCol->pszGetRubriqueAffichageDirect());
    CTientChamp clTient(this);
    _vChangeCleParcourt(sRubrique.pszGet(), nCroissant ? 1 : 0, nOptions);
    if (clTient.bMort() || !bIsValidNumCol(nCol)) return;
    m_nColTriee = nCol;
    m_nSensTri = nCroissant ? 1 : 0;
}

void CChampTable::_vChangeCleParcourt(const wchar_t* pszRubrique, int nCroissant, unsigned nOptions) {
    const CTString sRubrique(pszRubrique ? pszRubrique : L"");
    const bool bCroissant = nCroissant != 0;
    // A limited browse only records the key (0x10: as the
    // requested sort key too) ----
    if (m_bParcourtLimite) {
        m_sRubriqueParcourue.Set(sRubrique.pszGet() ? sRubrique.pszGet() : L"");
        SetParcoursCroissant(bCroissant);
        if (nOptions & 0x10) {
            m_sCleTriDemandee.Set(sRubrique.pszGet() ? sRubrique.pszGet() : L"");
            m_nSensTriDemande = bCroissant ? 1 : 0;
        }
        return;
    }
    const wchar_t* pszAncienne = m_sRubriqueParcourue.pszGet() ? m_sRubriqueParcourue.pszGet() : L"";
    const bool bMemeCle = STR_nCompareW(pszAncienne, sRubrique.pszGet() ? sRubrique.pszGet() : L"", 0x1) == 0 &&
                          vbParcourCroissant() == bCroissant;
    // The same key the same way on a sorted table: nothing to redo.
    if (bMemeCle && m_nColTriee >= 0 && !(nOptions & 0x20)) return;
    MAJColonneTriee(sRubrique.pszGet(), bCroissant ? 1 : 0);
    m_sRubriqueParcourue.Set(sRubrique.pszGet() ? sRubrique.pszGet() : L"");
    SetParcoursCroissant(bCroissant);
    // A table in memory keeps the key for its next browse; one bound to its
    // file browses along the new key at once (the rows shown otherwise
    // would not follow the order its title shows).
    if (eGetModeAccesDonnees() == TAD_MEMOIRE || !(bVivant() || rclGetAccesDirect().bEstInit())) return;
    unsigned nRaz = 0x10 | ((nOptions & 0x40) ? 3u : 1u);
    if (!(nOptions & 0x100)) nRaz |= 4;
    if (nOptions & 0x80) nRaz |= 0x40;
    RazParcourtFichier(nRaz);
}

void CChampTable::_TrieColFichierFromUser(int nCol, int nCroissant) {
    CAccesDirect& clAcces = rclGetAccesDirect();
    CTientChamp clTient(this);
    const long nPremier = nGetPosPremierVisible();
    // The record of the selected row, saved by record (not along the old
    // key) so that it is found again along the new one.
    int32_t hPos = -1;
    const long nSel = nGetNbSelection() > 0 ? nListeSelect(0) : -1;
    if (nSel >= 0 && clAcces.bEstInit() && clAcces.bAvecContexte()) {
        const long nLigneAcces = nSel - (bUseValSpecialUser() ? 1 : 0);
        if (nLigneAcces >= 0 && clAcces.bRetourPosition(nLigneAcces)) hPos = clAcces.hSauvePositionNQ(true);
        clAcces.rclMoteur().bEffaceErreur();
    }
    TableFichierTrie(nCol, nCroissant, 3);
    if (clTient.bMort()) return;
    if (hPos != -1) {
        long nLigne = -1;
        // Mode 4 frees the handle whatever the outcome.
        if (clAcces.bEstInit() && clAcces.bRetourPositionNQEx(hPos, CMoteurNQ::RETOUR_4, 0))
            nLigne = nGetCurrentPosFromNQPos();
        clAcces.rclMoteur().bEffaceErreur();
        if (nLigne >= 0 && nLigne < llListeOccurrence()) {
            ListeSelectAndSetFocus_User(nLigne);
            if (clTient.bMort()) return;
            // A row outside the rows read: the access reads its record for
            // the focus (the selection keeps it).
            const long nLigneAcces = nLigne - (bUseValSpecialUser() ? 1 : 0);
            if (nLigneAcces >= 0 && !clAcces.rclGetFocus().bEstPos(nLigneAcces)) _vDonnePosFocusCacheFichier(nLigne, 0);
            if (clTient.bMort()) return;
            if (nPremier >= 0 && nPremier < llListeOccurrence()) SetPosPremierVisible(nPremier);
            return;
        }
    }
    if (llListeOccurrence() > 0 && eActionUser() != 0) {
        ListeSelectAndSetFocus_User(0);
        if (clTient.bMort()) return;
        _vbExecuteCodeSelection();
    }
}

int CChampTable::nRechercheColonneTrieSur(const wchar_t* pszRubrique) {
    if (!pszRubrique || !*pszRubrique) return -1;
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i) {
        CColonneDeTable* pclCol = pclGetColonneByCreateOrder(i);
        if (!pclCol || !pclCol->bGetEstTriable() || !pclCol->bIsVisible()) continue;
        const wchar_t* psz = pclCol->pszGetRubriqueAffichageDirect();
        if (psz && STR_nCompareW(psz, pszRubrique, 0x1) == 0) return i;
    }
    return -1;
}

void CChampTable::MAJColonneTriee(const wchar_t* pszRubrique, int nCroissant) {
    m_nSensTri = nCroissant ? 1 : 0;
    const int nAncienne = m_nColTriee;
    m_nColTriee = nRechercheColonneTrieSur(pszRubrique);
    InvalidateTitreColonne(nAncienne);
    InvalidateTitreColonne(m_nColTriee);
}

int CChampTable::vnGetOptionTriPourRub(const wchar_t* pszRubrique) {
    CColonneDeTable* pclCol = pclGetColonneSure(nRechercheColonneTrieSur(pszRubrique));
    return pclCol ? pclCol->nGetOptionTri() : -1;
}

void CChampTable::vTriMemSurRub(const wchar_t* pszRubrique, bool bCroissant) {
    const int32_t nCol = nRechercheColonneTrieSur(pszRubrique), nSens = bCroissant ? 1 : 0;
    if (nCol >= 0) vTableTri(&nCol, &nSens, 1, 0, -1);
}

void CChampTable::VideListeOrdreSpecial(bool bMAJOccurrence) {
    rclGetAccesDirect().VideListeOrdreSpecial(false);
    if (bMAJOccurrence) UpdateListeOccurrence(0);
}

// ---------------------------------------------------------------------------
// Queries

bool CChampTable::bColGetEstTriable(int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || !pclCol->bGetEstTriable() || bEstDDCombo()) return false;
    if (eGetModeAccesDonnees() != TAD_ACCES_DIRECT) return true;
    if (bGetModeParcourtNQManuel()) return false;
    CAccesDirect& clAcces = rclGetAccesDirect();
    // Without database filters, a filter on the browse holds only along its
    // own key.
    if (!clAcces.bGetUseHFiltre() && clAcces.bFiltrePresent() &&
        !pclCol->bEstLieARubriqueAffichage(clAcces.pszNomRubTri()))
        return false;
    INQContextExtended* piContexte = vpclGetNQContext();
    if (!piContexte && bModeEdition()) piContexte = clAcces.piGetNQContext();
    if (!piContexte) return false;
    if (bModeEdition() && clAcces.bEstInit() && clAcces._eTypeFichier() == 0) return true;
    // A column bound by a simple link to a key of the browsed file: the file
    // can be browsed along it.
    const wchar_t* pszRub = pclCol->pszGetRubriqueAffichageDirect();
    if (!pszRub || !*pszRub || pclCol->bLienNQComplexe()) return false;
    const wchar_t* pszFichier = m_sFichierParcouru.pszGet();
    if (clAcces.bEstInit() && clAcces._vpszGetNomFicParcourt() && *clAcces._vpszGetNomFicParcourt())
        pszFichier = clAcces._vpszGetNomFicParcourt();
    if (!pszFichier || !*pszFichier) return false;
    const CMoteurNQ clMoteur(piContexte);
    const bool bCle = clMoteur.InfoRubrique(pszFichier, pszRub).bEstCle();
    clMoteur.bEffaceErreur();
    if (!bCle) return false;
    // An engine that cannot filter on every key keeps a filter set on
    // another key of the file only along that key.
    if (clAcces.bEstInit() && !clAcces.bHFiltreSupporteSurTouteCle()) {
        std::wstring sFiltre;
        const bool bFiltre = clMoteur.bRubriqueFiltre(pszFichier, &sFiltre);
        clMoteur.bEffaceErreur();
        if (bFiltre && !sFiltre.empty() && STR_nCompareW(sFiltre.c_str(), pszRub, 0x1) != 0) return false;
    }
    return true;
}

bool CChampTable::vbEstTrieeCroissant(int nCol) {
    if (eGetModeAccesDonnees() == TAD_ACCES_DIRECT) {
        if (bGetModeParcourtNQManuel()) return false;
        CColonneDeTable* pclCol = pclGetColonneSure(nCol);
        return m_nSensTri == 1 && pclCol && pclCol->bGetEstTriable() && rclGetAccesDirect().bEstInit() &&
               pclCol->bEstLieARubriqueAffichage(rclGetAccesDirect().pszNomRubTri());
    }
    const long nNb = nGetNbElement();
    const bool bLien = _bEstColATrierSansGLien(nCol);
    for (long i = 0; i + 1 < nNb; ++i) {
        const int n = bLien ? nCompareLigneCbGLien(i, i + 1, nCol) : vnCompareLigne(i, i + 1, nCol);
        if (n == 1) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// A column deleted

void CChampTable::_DecaleTriSurSuppressionColonne(int nIndice) {
    if (nIndice < 0) return;
    // -1 for the deleted column, the indexes above it one lower.
    auto nDecale = [nIndice](int32_t n) { return n == nIndice ? -1 : (n > nIndice ? n - 1 : n); };
    m_nColTriee = nDecale(m_nColTriee);
    m_nDerniereColTriee = nDecale(m_nDerniereColTriee);
    std::vector<std::pair<int32_t, int32_t>> tabMulti;
    for (const auto& [nCol, nCroissant] : m_tabTriMulti)
        if (nDecale(nCol) >= 0) tabMulti.emplace_back(nDecale(nCol), nCroissant);
    m_tabTriMulti = std::move(tabMulti);
    if (!m_pTriGarde) return;
    STTriGarde& clGarde = *m_pTriGarde;
    std::vector<int32_t> tabCol, tabCroissant;
    const size_t nNb = std::min(clGarde.tabCol.size(), static_cast<size_t>(std::max(clGarde.st.nNbCle, 0)));
    for (size_t i = 0; i < nNb; ++i) {
        if (nDecale(clGarde.tabCol[i]) < 0) continue;
        tabCol.push_back(nDecale(clGarde.tabCol[i]));
        tabCroissant.push_back(i < clGarde.tabCroissant.size() ? clGarde.tabCroissant[i] : 1);
    }
    // A kept sort left without a criterion sorts nothing: it goes.
    if (tabCol.empty()) {
        m_pTriGarde.reset();
        return;
    }
    clGarde.st.nNbCle = static_cast<int32_t>(tabCol.size());
    clGarde.tabCol = std::move(tabCol);
    clGarde.tabCroissant = std::move(tabCroissant);
    clGarde.st.ptabColonne = clGarde.tabCol.data();
    clGarde.st.ptabCroissant = clGarde.tabCroissant.data();
}

// ---------------------------------------------------------------------------
// Keeping and re-applying

void* CChampTable::_vpSauveTri() {
    if (m_nColTriee < 0 || nGetNbElement() == 0) return nullptr;
    auto* p = new STTriGarde();
    STTriTableHierarchique st;
    st.pclListe = this;
    if (m_pTriGarde) st = m_pTriGarde->st;
    if (st.nNbCle < 1) {
        static const int32_t s_nZero = 0, s_nUn = 1;
        st.ptabColonne = &s_nZero;
        st.ptabCroissant = &s_nUn;
        st.nNbCle = 1;
    }
    p->Copie(st);
    p->tabCol[0] = m_nColTriee;
    p->tabCroissant[0] = m_nSensTri;
    p->st.pclListe = this;
    p->st.bCompareLien = 0;
    p->st.nReserve1 = p->st.nReserve2 = 0;
    return p;
}

void CChampTable::_vRestaureTri(void* pSauve) {
    if (!pSauve) return;
    std::unique_ptr<STTriGarde> p(static_cast<STTriGarde*>(pSauve));
    p->st.pclListe = this;
    _TriToutesLignes(p->st);
    _MajRupturesApresTri();
}

void CChampTable::AnnuleTri(unsigned nFlags) {
    m_pTriGarde.reset();
    if (nFlags & 1) m_nColTriee = -1;
}

void CChampTable::Retrie(unsigned nFlags) {
    if (!m_pTriGarde) return;
    // The criteria are copied first: the sort replaces or drops the kept sort.
    const std::vector<int32_t> tabCol(m_pTriGarde->tabCol.begin(), m_pTriGarde->tabCol.begin() + m_pTriGarde->st.nNbCle);
    const std::vector<int32_t> tabCroissant(m_pTriGarde->tabCroissant.begin(),
                                            m_pTriGarde->tabCroissant.begin() + m_pTriGarde->st.nNbCle);
    vTableTri(tabCol.data(), tabCroissant.data(), static_cast<int>(tabCol.size()), nFlags, m_pTriGarde->st.nNiveau);
}
