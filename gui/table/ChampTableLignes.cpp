// The table's rows and cells: the cell arrays hung on the list's row
// elements (one cell per column and attribute, in creation order), the
// addressing of cells (automatic-edit row, virtual row, automatic total
// rows), the row operations (add, insert, modify, delete, swap, lines of a
// text), the text cut at tabs into one value per column, cell values and
// their notification, cell styles, merges, row colours and the visit of
// rows.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "base/objects/TableauAnyLocal.h"
#include "base/text/STOCAW.h"
#include "base/values/AnyCalc.h"
#include "gui/application/Exe.h"
#include "gui/lien/ChaineErreur.h"
#include "gui/listes/LigneListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleTable.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace table_lignes {

// What stands in front of a cell array: its count (16 bytes keep the cells
// aligned as the allocator aligns).
struct STEnteteCellules {
    int64_t nNombre;
    int64_t nReserve;
};
static_assert(sizeof(STEnteteCellules) % alignof(CChampTable::STCellData) == 0);

STEnteteCellules* pstEntete(const CChampTable::STCellData* p) {
    return reinterpret_cast<STEnteteCellules*>(
        const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(p)) - sizeof(STEnteteCellules));
}

constexpr uint32_t COULEUR_NON_DEFINIE = 0xFBADC0DE;

// The language's text for a value in error (its standard text 3).
constexpr int CHAINE_ERREUR_VALEUR = 3;

void SetChaineVide(CAny& cl) { SetCAnyTexte(&cl, L""); }

// The value as text (empty when it has none).
void TexteDe(const CAny& cl, CTString* ps) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    ps->Set(nOk && psz ? psz : L"");
}

bool bTypeNumerique(unsigned nType) { return nType >= 2 && nType <= 15; }

// The code page the column's edit control has of its own (0: none, it
// takes the module's).
uint32_t nCodePagePropre(const CColonneDeTable* pclColonne) {
    const auto* pclSaisie = pclColonne ? dynamic_cast<const CSaisie*>(pclColonne->pclGetChamp()) : nullptr;
    if (!pclSaisie || pclSaisie->dwGetCodePageStockee() == CSaisie::CODE_PAGE_MODULE) return 0;
    return pclSaisie->bUnicode() ? 65001 : pclSaisie->dwGetCodePageStockee();
}

// The value as a string of that width, converted in that code page.
void ConvertitTexte(CAny& cl, uint16_t nType, uint32_t nCodePage) {
    STOCAW stOptions;
    stOptions.nCodePage = nCodePage;
    cl.__nCastTo(nType, &stOptions, 0);
}

// A text value's characters (null for other types).
const wchar_t* pszTexteDe(const CAny& cl, CTString* psTravail) {
    const unsigned nType = cl.nGetTypeCode();
    if (nType == ANYTYPE_KLDSTRW || nType == ANYTYPE_KLPSTRW || nType == ANYTYPE_KLDSTRW_148 ||
        nType == ANYTYPE_KLDSTRW_149 || nType == ANYTYPE_KLCARW) {
        const wchar_t* psz = nullptr;
        if (cl.nGetPCWSTR(&psz) < 100 && psz) return psz;
        return L"";
    }
    if (nType == ANYTYPE_KLDSTRA || nType == ANYTYPE_KLPSTRA || nType == ANYTYPE_KLCARA) {
        TexteDe(cl, psTravail);
        return psTravail->pszGet() ? psTravail->pszGet() : L"";
    }
    return nullptr;
}

// Whether two values of the same type hold the same thing: texts by their
// characters, fixed-size values by their bytes, the rest by the language's
// equality.
bool bMemeValeur(const CAny& a, const CAny& b) {
    if (a.wGetType() != b.wGetType()) return false;
    CTString sA, sB;
    const wchar_t* pszA = table_lignes::pszTexteDe(a, &sA);
    if (pszA) {
        const wchar_t* pszB = table_lignes::pszTexteDe(b, &sB);
        return pszB && std::wcscmp(pszA, pszB) == 0;
    }
    const unsigned nType = a.nGetTypeCode();
    if (nType == ANYTYPE_VIDE) return true;
    if (nType == ANYTYPE_KLBOOL || table_lignes::bTypeNumerique(nType) || nType == ANYTYPE_KLDATETIME || nType == ANYTYPE_KLDUREE) {
        TAILLEANY nA = 0, nB = 0;
        if (a.nGetDataSize(&nA) >= 100 || b.nGetDataSize(&nB) >= 100 || nA != nB || nA <= 0) return false;
        const void* pA = nullptr;
        const void* pB = nullptr;
        if (a.nGetDataAdr(&pA) >= 100 || b.nGetDataAdr(&pB) >= 100 || !pA || !pB) return false;
        return std::memcmp(pA, pB, static_cast<size_t>(nA)) == 0;
    }
    int nEgal = 0;
    return nEgalite(a, b, &nEgal, 0) < 100 && nEgal != 0;
}

// An image value: more than four bytes starting with the PNG or the JPEG
// signature.
bool bEstImage(const CAny& cl) {
    TAILLEANY n = 0;
    const void* p = nullptr;
    if (cl.nGetDataSize(&n) >= 100 || n <= 4 || cl.nGetDataAdr(&p) >= 100 || !p) return false;
    const auto* pby = static_cast<const unsigned char*>(p);
    return (pby[0] == 0x89 && pby[1] == 0x50 && pby[2] == 0x4E && pby[3] == 0x47) ||
           (pby[0] == 0xFF && pby[1] == 0xD8 && pby[2] == 0xFF && pby[3] == 0xE0);
}

}  // namespace table_lignes

// ---------------------------------------------------------------------------
// Cell arrays

CChampTable::STCellData* CChampTable::s_pNouvellesCellules(int nNombre) {
    if (nNombre < 0) nNombre = 0;
    void* p = ::operator new(sizeof(table_lignes::STEnteteCellules) + static_cast<size_t>(nNombre) * sizeof(STCellData));
    auto* pst = static_cast<table_lignes::STEnteteCellules*>(p);
    pst->nNombre = nNombre;
    pst->nReserve = 0;
    auto* pData = reinterpret_cast<STCellData*>(pst + 1);
    for (int i = 0; i < nNombre; ++i) new (pData + i) STCellData();
    return pData;
}

int CChampTable::s_nGetNbCellules(const STCellData* pData) {
    return pData ? static_cast<int>(table_lignes::pstEntete(pData)->nNombre) : 0;
}

void CChampTable::s_LibereCellules(STCellData* pData) {
    if (!pData) return;
    table_lignes::STEnteteCellules* pst = table_lignes::pstEntete(pData);
    for (int64_t i = pst->nNombre; i-- > 0;) {
        delete pData[i].pclStyle;
        pData[i].~STCellData();
    }
    ::operator delete(pst);
}

CChampTable::CLignesHorsListe::~CLignesHorsListe() {
    s_LibereCellules(static_cast<STCellData*>(stVirtuelle.pData));
    delete stVirtuelle.pclStyleLigne;
}

namespace table_lignes {
// Frees a cell array unless it was handed over.
struct CGardeCellules {
    CChampTable::STCellData* p;
    ~CGardeCellules() { CChampTable::s_LibereCellules(p); }
    CChampTable::STCellData* pCede() {
        CChampTable::STCellData* pRes = p;
        p = nullptr;
        return pRes;
    }
};
}  // namespace table_lignes

CChampTable::STCellData* CChampTable::_vpCreateDataPourAjout() { return s_pNouvellesCellules(nGetNbColonneEtAttribut()); }

CChampTable::STCellData* CChampTable::_vpCreateDataForTableModifie(int64_t) {
    return s_pNouvellesCellules(nGetNbColonneEtAttribut());
}

CChampTable::STCellData* CChampTable::_xpstMakeData(CTableauAnyLocal& tabValeurs, int64_t nLigne) {
    table_lignes::CGardeCellules clGarde{nLigne == -1 ? _vpCreateDataPourAjout() : _vpCreateDataForTableModifie(nLigne)};
    const int n = std::min(s_nGetNbCellules(clGarde.p), tabValeurs.nGetNombre());
    for (int i = 0; i < n; ++i) {
        CColonneDeTable* pclColonne = pclGetColonneSure(i);
        if (pclColonne)
            pclColonne->AffecteValeur(&clGarde.p[i].clValeur, tabValeurs[i]);
        else
            clGarde.p[i].clValeur = tabValeurs[i];
    }
    return clGarde.pCede();
}

CChampTable::STCellData* CChampTable::pMakeData(const CAny* ptabValeurs, int nNombre) {
    table_lignes::CGardeCellules clGarde{_vpCreateDataPourAjout()};
    const int n = std::min(s_nGetNbCellules(clGarde.p), nNombre);
    for (int i = 0; i < n; ++i) clGarde.p[i].clValeur = ptabValeurs[i];
    return clGarde.pCede();
}

CChampTable::STCellData* CChampTable::vpMakeDataFrom1Cany(const CAny& clValeur) {
    table_lignes::CGardeCellules clGarde{_vpCreateDataPourAjout()};
    if (s_nGetNbCellules(clGarde.p) > 0) clGarde.p[0].clValeur = clValeur;
    return clGarde.pCede();
}

void* CChampTable::_vpMakeDataAccesDirect(const CAny* pclValeurs, int nNbValeur) {
    return pclValeurs && nNbValeur > 0 ? pMakeData(pclValeurs, nNbValeur) : _vpCreateDataPourAjout();
}

void* CChampTable::_vpCopieElementData(const void* pData) {
    if (!pData) return nullptr;
    const auto* pSource = static_cast<const STCellData*>(pData);
    const int n = s_nGetNbCellules(pSource);
    table_lignes::CGardeCellules clGarde{s_pNouvellesCellules(n)};
    // The values only: cell styles stay with their row.
    for (int i = 0; i < n; ++i) {
        clGarde.p[i].clValeur = pSource[i].clValeur;
        clGarde.p[i].nInfo1 = pSource[i].nInfo1;
        clGarde.p[i].nInfo2 = pSource[i].nInfo2;
    }
    return clGarde.pCede();
}

void CChampTable::_vLibereData(void* pData, unsigned) {
    // The saved rows of a user filter come with the filters.
    s_LibereCellules(static_cast<STCellData*>(pData));
    // A row gone (deleted, replaced or emptied) changes the totals.
    m_pclTotaux->InvalideCalcul();
}

void CChampTable::_RedimentionneTableauElement(STElemListe& stElem, int nNombre) {
    auto* pAncien = static_cast<STCellData*>(stElem.pData);
    if (!pAncien || s_nGetNbCellules(pAncien) == nNombre) return;
    STCellData* pNouveau = s_pNouvellesCellules(nNombre);
    const int n = std::min(nNombre, s_nGetNbCellules(pAncien));
    for (int i = 0; i < n; ++i) _DeplaceCellule(pNouveau[i], pAncien[i]);
    s_LibereCellules(pAncien);
    stElem.pData = pNouveau;
}

// ---------------------------------------------------------------------------
// Counting and addressing

long CChampTable::llListeOccurrence() const {
    const long n = CChampListe::llListeOccurrence();
    if (m_llLigneVirtuelle >= 0) return n + 1;
    if (const_cast<CChampTable*>(this)->_vbSaisieAuto() && m_llPosParcours < 0) return n + 1;
    return n;
}

bool CChampTable::bEstVide() const {
    const long n = llListeOccurrence();
    return n == 0 || (const_cast<CChampTable*>(this)->_vbSaisieAuto() && n < 2);
}

bool CChampTable::vbLigneSaisieAuto(long nLigne) {
    if (nLigne < 0 || m_llLigneVirtuelle >= 0 || m_llPosParcours >= 0) return false;
    if (!_vbSaisieAuto()) return false;
    return nLigne == CChampListe::llListeOccurrence();
}

const wchar_t* CChampTable::pGetLigne(long nLigne) { return pGetDataLigne(nLigne) ? L"" : nullptr; }

CChampTable::STCellData* CChampTable::pGetDataLigne(int64_t nLigne) {
    // A row of the list in memory (the automatic-edit row stands past them).
    if (nLigne >= 0 && nLigne < nGetNbElement() && nLigne != m_llLigneVirtuelle && !bAccesDirect()) {
        const STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
        return pst ? static_cast<STCellData*>(pst->pData) : nullptr;
    }
    if (bEstIndiceTotalAuto(nLigne)) return _pGetDataLigneTotal(seGetOperationTableFromNumLigne(nLigne));
    if (vbLigneSaisieAuto(nLigne)) return nullptr;
    if (vbLigneVirtuelle(nLigne)) return static_cast<STCellData*>(m_stLigneVirtuelle.pData);
    const STElemListe* pst = nLigne < 0 ? nullptr : pstGetValLigne(static_cast<long>(nLigne));
    return pst ? static_cast<STCellData*>(pst->pData) : nullptr;
}

const CAny* CChampTable::pclGetCellValueConst(int nCol, int64_t nLigne, bool bAvecRupture) {
    if (nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return nullptr;
    // The value of a break attribute seen at a row comes with the breaks.
    (void)bAvecRupture;
    STCellData* pData = pGetDataLigne(nLigne);
    // The automatic-edit row has no cells and reads as the empty value.
    if (!pData) return vbLigneSaisieAuto(static_cast<long>(nLigne)) ? &m_clValeurVide : nullptr;
    if (nCol >= s_nGetNbCellules(pData)) return nullptr;
    return &vrclGetCellValueConstFromPData(pData, nCol);
}

CAny* CChampTable::pclGetCellValueWriteOK(int nCol, int64_t nLigne) {
    if (nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return nullptr;
    // Null on the automatic-edit row, which has no cells.
    STCellData* pData = pGetDataLigne(nLigne);
    if (!pData || nCol >= s_nGetNbCellules(pData)) return nullptr;
    // A row's cell handed out for writing: the totals are computed again.
    if (!bEstIndiceTotalAuto(nLigne)) m_pclTotaux->InvalideCalcul();
    return &vrclGetCellValueFromPData(pData, nCol);
}

CChampTable::STCellData* CChampTable::_pGetDataLigneTotal(int nOperation) {
    if (nOperation < 0 || nOperation > 9 || !_bTotauxAutoActifs()) return nullptr;
    // The operation's values, computed again when the rows changed since.
    return m_pclTotaux->pGetValeursCalculees(nOperation);
}

void CChampTable::_LibereLignesTotal() {
    // The values follow the new columns on the next read.
    m_pclTotaux->InvalideCalcul();
}

// ---------------------------------------------------------------------------
// Texts cut at tabs

bool CChampTable::s_bSupprimeEspacesFin() { return gpclExe && gpclExe->m_bSupprimeEspacesColonnes; }

void CChampTable::__DecoupeChaineEnCAny(const wchar_t* pszTexte, unsigned, CTableauAnyLocal& tabValeurs) {
    const bool bSansEspaces = s_bSupprimeEspacesFin();
    const bool bAnsi = _bCompatAnsiListe();
    const wchar_t* pszReste = pszTexte;
    const int n = std::min(tabValeurs.nGetNombre(), nGetNbColonneEtAttribut());
    for (int i = 0; i < n; ++i) {
        CAny& cl = tabValeurs[i];
        if (!pszReste || !*pszReste) {
            table_lignes::SetChaineVide(cl);
            pszReste = nullptr;
            continue;
        }
        const wchar_t* pszTab = std::wcschr(pszReste, L'\t');
        size_t nLongueur = pszTab ? static_cast<size_t>(pszTab - pszReste) : std::wcslen(pszReste);
        if (bSansEspaces)
            while (nLongueur > 0 && pszReste[nLongueur - 1] == L' ') --nLongueur;
        CTString s;
        if (nLongueur > 0) s.Set(pszReste, static_cast<unsigned long>(nLongueur));
        SetCAnyTexte(&cl, s.pszGet() ? s.pszGet() : L"");
        pszReste = pszTab ? pszTab + 1 : nullptr;
        if (bAnsi) {
            // In ANSI compatibility a value cut from the text is what the control's code page
            // holds of it, read back in the column's own code page if any.
            table_lignes::ConvertitTexte(cl, ANYTYPE_KLDSTRA, dwGetCodePage());
            if (const uint32_t nPropre = table_lignes::nCodePagePropre(pclGetColonneSure(i)))
                table_lignes::ConvertitTexte(cl, ANYTYPE_KLDSTRW, nPropre);
        }
    }
}

void CChampTable::__ConcateneTableauCAny(const CAny* ptabValeurs, int nNombre, CTString* psTexte) {
    for (int i = 0; i < nNombre; ++i) {
        if (i > 0) psTexte->Add(L"\t");
        const CAny& cl = ptabValeurs[i];
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = cl.bIsNull() ? nullptr : pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
        // Null, or a value that has no text: the language's error text.
        if (cl.bIsNull() || (!nOk && cl.nGetTypeCode() != ANYTYPE_VIDE)) {
            CAny clErreur;
            int nOkErreur = 0;
            psz = pszGetCSTRFromCAnyRC(rclGetChaineErreur1(table_lignes::CHAINE_ERREUR_VALEUR), &clErreur, &nOkErreur);
            if (nOkErreur && psz) psTexte->Add(psz);
            continue;
        }
        if (nOk && psz) psTexte->Add(psz);
    }
}

int64_t CChampTable::_STR_nGetOccurrenceRC(const wchar_t* pszTexte) {
    int64_t n = 0;
    for (const wchar_t* p = pszTexte; p && *p; ++p)
        if (p[0] == L'\r' && p[1] == L'\n') ++n;
    return n;
}

// ---------------------------------------------------------------------------
// Adding, inserting, modifying

void CChampTable::__SupprimeEspacesColTexte(CTableauAnyLocal& tabValeurs) {
    const bool bAnsi = _bCompatAnsiListe();
    const int n = std::min(tabValeurs.nGetNombre(), nGetNbColonneEtAttribut());
    for (int i = 0; i < n; ++i) {
        CColonneDeTable* pclColonne = pclGetColonneSure(i);
        if (!pclColonne) continue;
        const unsigned nTypeCol = pclColonne->wGetKLType();
        if (!((nTypeCol >= 16 && nTypeCol <= 23) || nTypeCol == 81 || nTypeCol == 110 || nTypeCol == 134)) continue;
        CAny& cl = tabValeurs[i];
        if (table_lignes::bTypeNumerique(cl.nGetTypeCode()) || table_lignes::bEstImage(cl)) continue;
        CTString s;
        table_lignes::TexteDe(cl, &s);
        const wchar_t* psz = s.pszGet() ? s.pszGet() : L"";
        if (std::wcsncmp(psz, L"<?xml", 5) == 0) continue;
        s.SansEspace();
        SetCAnyTexte(&cl, s.pszGet() ? s.pszGet() : L"");
        if (bAnsi && !table_lignes::nCodePagePropre(pclColonne))
            table_lignes::ConvertitTexte(cl, ANYTYPE_KLDSTRA, dwGetCodePage());
    }
}

int64_t CChampTable::xnTableAjoute(CTableauAnyLocal& tabValeurs, unsigned nFlags) {
    if (s_bSupprimeEspacesFin()) __SupprimeEspacesColTexte(tabValeurs);
    if (_vbTableTrieeMemoire() && !bEstVide() && !(nFlags & 0x80)) {
        const int64_t nPlace = _vnTableChercheMemDichotomique(tabValeurs);
        return vxnTableInsere(tabValeurs, nPlace, nFlags);
    }
    if (bModeRecherche()) _DesactiveModeRecherche();
    m_nColonneEnSaisie = -1;
    // The automatic-edit row, when current, is selected again once it has
    // moved down.
    const long nFocus = nGetLigneFocus();
    const bool bReselection = vbLigneSaisieAuto(nFocus) && bIsSelected(nFocus);
    if (bReselection) ListeSelectMoinsNL(nFocus);
    int64_t nLigne;
    if (bAccesDirect())
        nLigne = _xnTableFichierAjoute(tabValeurs, nFlags);
    else
        nLigne = _xnTableMemoireAjoute(tabValeurs, nFlags | 0x10000);
    if (bReselection) {
        const long nAuto = static_cast<long>(llListeOccurrence()) - 1;
        ListeSelectNL(nAuto);
        SetLigneFocus(nAuto);
    }
    if (nLigne >= 0 && _vbSaisieAuto() && bVivant()) InvalidateElement(static_cast<long>(nLigne + 1), 0);
    m_pclTotaux->InvalideCalcul();
    return nLigne;
}

int64_t CChampTable::_xnTableMemoireAjoute(CTableauAnyLocal& tabValeurs, unsigned nFlags) {
    const bool bEtaitVide = CChampListe::llListeOccurrence() == 0;
    if (eActionUser() == 0) nFlags &= ~0x4u;
    table_lignes::CGardeCellules clGarde{_xpstMakeData(tabValeurs, -1)};
    // Room for the element first: once the list holds the cells nothing
    // may fail.
    _ReserveUneLigne();
    // The list takes the cells as its row's data (it frees them on failure).
    const long nLigne = _xnListeAjouteData(reinterpret_cast<wchar_t*>(clGarde.pCede()), nFlags & ~0x10000u);
    // A row added while filtered joins the saved rows.
    if (nLigne >= 0 && bTableValeurSauveRemplie()) {
        _vFiltreUser_CopieLigneAffVersSauve(nLigne);
        _SupprimeFiltreSiBesoinSurAjouteInsere(pGetDataLigne(nLigne));
    }
    m_bNouveau = 1;
    _SelectLigneApresAjout(nLigne, nFlags, bEtaitVide);
    _vMajFlagApresAjouteLigne(nLigne);
    return nLigne;
}

void CChampTable::_vMajFlagApresAjouteLigne(long nLigne) {
    if (nLigne <= 0 || !vbAvecRupture()) return;
    // The collapse marks come with the breaks.
}

int64_t CChampTable::xnTableAjoute_55(const wchar_t* pszTexte, unsigned nFlags) {
    CTableauAnyLocal tab(nGetNbColonneEtAttribut());
    __DecoupeChaineEnCAny(pszTexte, nFlags, tab);
    return xnTableAjoute(tab, nFlags);
}

long CChampTable::_vxnAjouteLigneTable(const wchar_t* pszTexte, uint32_t dwFlags) {
    return static_cast<long>(xnTableAjoute_55(pszTexte ? pszTexte : L"", dwFlags & ~0x4000u));
}

int64_t CChampTable::TableAjoute(const CAny* ptabValeurs, unsigned nFlags) {
    try {
        CTableauAnyLocal tab(nGetNbColonneEtAttribut());
        for (int i = 0; ptabValeurs && i < tab.nGetNombre(); ++i) tab[i] = ptabValeurs[i];
        return xnTableAjoute(tab, nFlags);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int64_t CChampTable::vxnTableInsere(CTableauAnyLocal& tabValeurs, int64_t nLigne, unsigned nFlags) {
    if (m_bAvecFusionY) {
        _vSupprimeLienFusionY(nLigne);
        _vSupprimeLienFusionY(nLigne + 1);
    }
    int64_t nRes;
    if (bAccesDirect())
        nRes = _xnTableFichierInsere(tabValeurs, nLigne, nFlags);
    else if (_vbTableTrieeMemoire())
        nRes = _xnTableMemoireInsere(tabValeurs, _vnTableChercheMemDichotomique(tabValeurs), nFlags);
    else
        nRes = _xnTableMemoireInsere(tabValeurs, nLigne, nFlags);
    m_pclTotaux->InvalideCalcul();
    return nRes;
}

int64_t CChampTable::_xnTableMemoireInsere(CTableauAnyLocal& tabValeurs, int64_t nLigne, unsigned nFlags) {
    if (bAccesDirect()) return -1;
    if (nLigne < 0) nLigne = 0;
    table_lignes::CGardeCellules clGarde{_xpstMakeData(tabValeurs, -1)};
    _ReserveUneLigne();
    const long nRes =
        xnListeInsereData(reinterpret_cast<wchar_t*>(clGarde.pCede()), static_cast<long>(nLigne), nFlags & 0x1);
    // A row inserted while filtered joins the saved rows.
    if (nRes >= 0 && bTableValeurSauveRemplie()) {
        _vFiltreUser_CopieLigneAffVersSauve(nRes);
        _SupprimeFiltreSiBesoinSurAjouteInsere(pGetDataLigne(nRes));
    }
    if (nRes >= 0) m_bNouveau = 1;
    return nRes;
}

int64_t CChampTable::xnTableInsere_55(const wchar_t* pszTexte, int64_t nLigne, unsigned nFlags) {
    CTableauAnyLocal tab(nGetNbColonneEtAttribut());
    __DecoupeChaineEnCAny(pszTexte, nFlags, tab);
    return vxnTableInsere(tab, nLigne < 0 ? 0 : nLigne, nFlags);
}

int64_t CChampTable::xnTableModifie(CTableauAnyLocal& tabValeurs, int64_t nLigne, unsigned nFlags) {
    if (vbLigneSaisieAuto(nLigne)) return xnTableAjoute(tabValeurs, nFlags);
    if (bAccesDirect() || nLigne < 0 || nLigne >= nGetNbElement()) return nLigne;
    table_lignes::CGardeCellules clGarde{_xpstMakeData(tabValeurs, nLigne)};
    STCellData* pAnciens = m_bOperationAuto ? m_pclTotaux->pclSauveValeurPourRecalcul(nLigne) : nullptr;
    // A row changed while filtered keeps its saved place.
    const int64_t nSauve = _nFiltreUser_OnAvantModifLigneSauve(nLigne);
    _ListeModifieData(static_cast<long>(nLigne), reinterpret_cast<wchar_t*>(clGarde.pCede()), nFlags);
    _FiltreUser_OnApresModifLigneSauve(nLigne, nSauve);
    if (pAnciens) {
        m_pclTotaux->RecalculApresOperationEtMaj(pAnciens, nLigne, -1);
        CAllOperationColonne::Free_ValeurPourRecalcul(pAnciens);
    }
    vonModifContenuLigne(nLigne, -1, 1);
    m_pclTotaux->bConsommeMiseAJour(nLigne);
    return nLigne;
}

int64_t CChampTable::xnTableModifie_55(const wchar_t* pszTexte, int64_t nLigne, unsigned nFlags) {
    CTableauAnyLocal tab(nGetNbColonneEtAttribut());
    __DecoupeChaineEnCAny(pszTexte, nFlags, tab);
    return xnTableModifie(tab, nLigne, nFlags);
}

// The list's own forms pass 1 (the display flag) as well.
long CChampTable::xListeInsere(const wchar_t* pszTexte, long nIndice) {
    return static_cast<long>(xnTableInsere_55(pszTexte ? pszTexte : L"", nIndice, 1));
}

void CChampTable::ListeModifie(long nIndice, const wchar_t* pszTexte) {
    xnTableModifie_55(pszTexte ? pszTexte : L"", nIndice, 1);
}

long CChampTable::_xvnInsereMultigneRC(const wchar_t* pszTexte, long nIndice, long* pnPremier) {
    if (pnPremier) *pnPremier = nIndice;
    if (!pszTexte || !*pszTexte) return 0;
    CTString sTexte(pszTexte);
    sTexte.Remplace(L"\r\n", L"\n");
    long nLignes = 0;
    const wchar_t* p = sTexte.pszGet();
    while (p && *p) {
        const wchar_t* pszFin = std::wcschr(p, L'\n');
        CTString sLigne;
        const size_t nLongueur = pszFin ? static_cast<size_t>(pszFin - p) : std::wcslen(p);
        if (nLongueur > 0) sLigne.Set(p, static_cast<unsigned long>(nLongueur));
        const wchar_t* psz = sLigne.pszGet() ? sLigne.pszGet() : L"";
        if (nIndice == -1)
            xnTableAjoute_55(psz, 514);
        else
            xnTableInsere_55(psz, nIndice + nLignes, 514);
        ++nLignes;
        p = pszFin ? pszFin + 1 : nullptr;
    }
    UpdateListeOccurrence(0);
    if (bVivant()) Invalidate(nullptr, 0);
    return nLignes;
}

// ---------------------------------------------------------------------------
// Deleting and swapping

bool CChampTable::vbTableSupprime(int64_t nLigne, int nOption, CXError* pclErreur) {
    if (vbLigneSaisieAuto(nLigne)) return false;
    _vSupprimeLienFusionY(nLigne);
    bool bSupprime;
    // rows of a dynamic-object source are memory rows; deleting one
    // also takes its element out of the source when deletion is allowed
    // (ListeSupprimeNL's write-back)
    // A browsed file's row goes with its record.
    // So does a row of a memory copy of the file.
    if (bAccesDirect() || (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE && !bAccesMosa()))
        bSupprime = _bTableFichierSupprimeLigne(nLigne, nOption, pclErreur);
    else
        bSupprime = _bTableMemoireSupprimeLigne(nLigne, nOption);
    return bSupprime;
}

bool CChampTable::_bTableMemoireSupprimeLigne(int64_t nLigne, int nOption) {
    if (vbLigneSaisieAuto(nLigne)) return false;
    if (nLigne < 0 || nLigne >= CChampListe::llListeOccurrence()) return false;
    if (m_nColonneEnSaisie >= 0 && nLigne == nGetLigneFocus()) m_nColonneEnSaisie = -1;
    const uint32_t dwFlagsAvant = dwGetLigneFlags(static_cast<long>(nLigne));
    // The list's save and restore of the focus and selection; a selected
    // row that did not have the focus passes both to the row that takes
    // its index (or the last row).
    STInfoSauveSelection stInfo;
    _SauveInfoSelectionAvantSuppression(static_cast<long>(nLigne), &stInfo);
    if (stInfo.bSelectionnee && !stInfo.bFocus) {
        stInfo.bFocus = 1;
        stInfo.llFocusARestaurer = nLigne;
    }
    // A row deleted while filtered leaves the saved rows.
    _FiltreUser_SupprimeLigneSauve(nLigne);
    if (!ListeSupprimeNL(static_cast<long>(nLigne), nOption == 1 ? 9 : 1)) return false;
    // The first row of a collapsed group passes the mark to the row after.
    if ((dwFlagsAvant & 0x1000) && nLigne < CChampListe::llListeOccurrence()) {
        const uint32_t dw = dwGetLigneFlags(static_cast<long>(nLigne));
        if (dw & STElemListe::REPLIEE) SetLigneFlags(static_cast<long>(nLigne), dw | 0x1000);
    }
    _RestoreInfoSelectionApresSuppression(stInfo);
    return true;
}

void CChampTable::TableSupprime(int64_t nLigne) { vbTableSupprime(nLigne, 0, nullptr); }

void CChampTable::ListeSupprimeTout() {
    // The hidden rows of a filtered table go too.
    if (!bAccesDirect()) _VideTableValeurSauveSiFiltre();
    CChampListe::ListeSupprimeTout();
    vInvalideCacheNbLigneVisibleAvantPremier();
    vSetEtatChargement(0);
    if (_vbSaisieAuto() && bVivant()) {
        const long n = static_cast<long>(llListeOccurrence()) - 1;
        ListeSelectNL(n);
        DonneFocusElement(n, 0);
    }
}

void CChampTable::_VideTable() {
    DonneFocusElement(-1, 0);
    if (bAccesDirect()) {
        _LibereToutElements(true, true);
        _ResetParamListe();
    } else {
        ListeSupprimeTout();
    }
}

void CChampTable::TableEchange(int64_t nLigne1, int64_t nLigne2, bool bGardeVisible) {
    if (nLigne1 == nLigne2) return;
    const long nA = static_cast<long>(nLigne1), nB = static_cast<long>(nLigne2);
    const long nNb = static_cast<long>(nGetNbElement());
    // What the list refuses to swap moves nothing here either.
    if (bAccesDirect() || nA < 0 || nB < 0 || nA >= nNb || nB >= nNb) return;
    ListeEchange(nA, nB, bGardeVisible);
    // The rows the table remembers follow theirs: the one the input goes to
    // while it leaves a row, the last right-clicked one, the one being
    // resized with the mouse.
    for (int64_t* pn : {&m_llLigneDestination, &m_nLigneMenuCtx, &m_nLigneRedim})
        *pn = sMAJIntApresEchange(nA, nB, static_cast<long>(*pn));
    // The edit control goes over the cell of the row it now edits.
    if (m_bEnSaisie) _vMAjColonneEnSaisieInternal(false);
}

// ---------------------------------------------------------------------------
// Virtual row

void CChampTable::_LigneVirtuelleCree(CTableauAnyLocal& tabValeurs, int64_t nLigne, int64_t, unsigned nFlags) {
    STCellData* pData = _xpstMakeData(tabValeurs, -1);
    s_LibereCellules(static_cast<STCellData*>(m_stLigneVirtuelle.pData));
    m_stLigneVirtuelle.Init();
    m_stLigneVirtuelle.pData = pData;
    m_llLigneVirtuelle = nLigne;
    m_pclTotaux->InvalideCalcul();
    UpdateListeOccurrence(0);
    _vonModifContenuLigne(static_cast<long>(nLigne), -1, 0x80u | ((nFlags & 1) ? 1u : 0u) | ((nFlags & 2) ? 0u : 4u));
}

void CChampTable::_LibereLigneVirtuelle() {
    if (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE || m_llLigneVirtuelle < 0) return;
    // The browse forgets the row too.
    rclGetAccesDirect().onDelLigneVirtuelle();
    s_LibereCellules(static_cast<STCellData*>(m_stLigneVirtuelle.pData));
    m_stLigneVirtuelle.Init();
    m_llLigneVirtuelle = -1;
    m_pclTotaux->InvalideCalcul();
}

// ---------------------------------------------------------------------------
// Cell values

void CChampTable::vonModifContenuLigne(int64_t nLigne, int nCol, unsigned nFlags) {
    if (!bEstIndiceTotalAuto(nLigne) && !m_pclTotaux->bConsommeMiseAJour(nLigne)) m_pclTotaux->InvalideCalcul();
    _vonModifContenuLigne(static_cast<long>(nLigne), nCol, nFlags);
    // A changed value may change the row's automatic height
    if (nLigne >= 0 && !bEstIndiceTotalAuto(nLigne)) _GestionHauteurLigneAuto(nLigne, 0, nCol);
}

void CChampTable::SetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) {
    // (copied before the cell is handed out for writing, which marks the
    // totals stale)
    struct STLibere {
        void operator()(STCellData* p) const { CAllOperationColonne::Free_ValeurPourRecalcul(p); }
    };
    std::unique_ptr<STCellData, STLibere> pAnciens(
        m_bOperationAuto && !bEstIndiceTotalAuto(nLigne) ? m_pclTotaux->pclSauveValeurPourRecalcul(nLigne) : nullptr);
    CAny* pclCellule = pclGetCellValueWriteOK(nCol, nLigne);
    if (!pclCellule) return;
    if (pclCellule->nGetTypeCode() != ANYTYPE_KLMEMOIMG && table_lignes::bMemeValeur(*pclCellule, clValeur)) return;
    CColonneDeTable* pclColonne = pclGetColonneByCreateOrder(nCol);
    pclColonne->AffecteValeur(pclCellule, clValeur);
    if (pAnciens) m_pclTotaux->RecalculApresOperationEtMaj(pAnciens.get(), nLigne, nCol);
    const CAttributBase* pclAttribut = pclGetAttributBase(nCol);
    vonModifContenuLigne(nLigne, nCol, pclAttribut && pclAttribut->nGetNumeroRupture() >= 0 ? 533 : 517);
    m_pclTotaux->bConsommeMiseAJour(nLigne);
}

void CChampTable::vSetPropValeurCelluleDirect(int nCol, int64_t nLigne, const CAny& clValeur) {
    if (CAny* pclCellule = pclGetCellValueWriteOK(nCol, nLigne))
        pclGetColonneByCreateOrder(nCol)->AffecteValeur(pclCellule, clValeur);
}

void CChampTable::vSetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) {
    CAny* pclCellule = pclGetCellValueWriteOK(nCol, nLigne);
    if (!pclCellule) return;
    pclGetColonneByCreateOrder(nCol)->AffecteValeur(pclCellule, clValeur);
    vonModifContenuLigne(nLigne, nCol, 5);
}

void CChampTable::GetPropValeurAfficheCellule(int64_t nLigne, int nCol, CAny* pclValeur, bool bSansGraphique) {
    CColonneDeTable* pclColonne = pclGetColonneSure(nCol);
    const CAny* pclCellule = pclGetCellValueConst(nCol, nLigne, true);
    if (!pclColonne || !pclCellule) {
        SetCAnyTexte(pclValeur, L"");
        return;
    }
    const unsigned nType = pclColonne->wGetKLType();
    if (table_lignes::bTypeNumerique(nType) &&
        (pclCellule->nGetTypeCode() == ANYTYPE_VIDE || pclCellule->bIsNull() || bCanyEstChaineVide(*pclCellule))) {
        SetCAnyTexte(pclValeur, L"");
        return;
    }
    CTString sTexte;
    pclColonne->GetValeurAffFromMem(*pclCellule, sTexte);
    if (bSansGraphique && sTexte.pszGet() && std::wcschr(sTexte.pszGet(), 27)) {
        CTString sSans;
        _SupprimeMarques(sTexte.pszGet(), &sSans, 4096);
        sTexte = sSans;
    }
    SetCAnyTexte(pclValeur, sTexte.pszGet() ? sTexte.pszGet() : L"");
    // In ANSI compatibility the text is an 8-bit string in the column's
    // code page, else the control's.
    if (_bCompatAnsiListe()) {
        const uint32_t nPropre = table_lignes::nCodePagePropre(pclColonne);
        table_lignes::ConvertitTexte(*pclValeur, ANYTYPE_KLDSTRA, nPropre ? nPropre : dwGetCodePage());
    }
}

void CChampTable::GetPropValeurLigne(long nLigne, CAny* pclValeur, bool bAffichee, unsigned) {
    if (!pGetDataLigne(nLigne)) return;
    CTString sLigne;
    const int n = nGetNbColonneEtAttribut();
    for (int i = 0; i < n; ++i) {
        CColonneDeTable* pclColonne = pclGetColonneByCreateOrder(i);
        const CAttributBase* pclAttribut = pclGetAttributBase(i);
        if (bAffichee && !pclColonne->bIsVisible() && !(pclAttribut && pclAttribut->pclGetChampAssocie())) continue;
        if (i > 0) sLigne.Add(L"\t");
        CAny clTexte;
        if (bAffichee) {
            GetPropValeurAfficheCellule(nLigne, i, &clTexte, false);
        } else if (const CAny* pcl = pclGetCellValueConst(i, nLigne, true)) {
            CTString s;
            table_lignes::TexteDe(*pcl, &s);
            SetCAnyTexte(&clTexte, s.pszGet() ? s.pszGet() : L"");
        }
        CTString s;
        table_lignes::TexteDe(clTexte, &s);
        if (s.pszGet()) sLigne.Add(s.pszGet());
    }
    SetCAnyTexte(pclValeur, sLigne.pszGet() ? sLigne.pszGet() : L"");
}

// ---------------------------------------------------------------------------
// Cell styles and merges

CStyleCellule* CChampTable::pclGetStyleCell(int64_t nLigne, int nCol, STCellData* pData) {
    if (nLigne < 0 || nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return nullptr;
    if (!pData) pData = pGetDataLigne(nLigne);
    if (!pData || nCol >= s_nGetNbCellules(pData)) return nullptr;
    return pData[nCol].pclStyle;
}

namespace table_lignes {
// The default look of a new cell style: the column's own cell look when it
// has one, else the table's caption of the row's parity, with transparent
// colours.
void AppliqueStyleDefaut(CChampTable& clTable, CStyleCellule& clStyle, int64_t nLigne) {
    // The row's caption as the cells draw it (with the alternate offset)
    if (const CLibelle* pcl = clTable.pclGetDefaultLibDrawer(nLigne)) clStyle.CopieFrom(*pcl);
    clStyle.SetCouleurFond(CCouleur::Transparent);
    clStyle.SetCouleur(CCouleur::Transparent);
}
}  // namespace table_lignes

CStyleCellule* CChampTable::pclGetOrCreateStyleCell(int64_t nLigne, int nCol) {
    if (nLigne < 0 || nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return nullptr;
    STCellData* pData = pGetDataLigne(nLigne);
    if (!pData || nCol >= s_nGetNbCellules(pData)) return nullptr;
    if (!pData[nCol].pclStyle) {
        auto* pclStyle = new CStyleCellule(piGetContextePolice());
        table_lignes::AppliqueStyleDefaut(*this, *pclStyle, nLigne);
        pData[nCol].pclStyle = pclStyle;
    }
    return pData[nCol].pclStyle;
}

void CChampTable::RAZStyleCell(int64_t nLigne, int nCol) {
    if (CStyleCellule* pcl = pclGetStyleCell(nLigne, nCol)) table_lignes::AppliqueStyleDefaut(*this, *pcl, nLigne);
}

void CChampTable::SetProprieteGeneriqueSurCellule(int nPropriete, int64_t nLigne, int nCol, const CAny& clValeur) {
    if (!pGetDataLigne(nLigne)) return;
    CStyleCellule* pclStyle = pclGetOrCreateStyleCell(nLigne, nCol);
    if (!pclStyle) return;
    m_bAvecStyleCellule = 1;
    if (nPropriete == 16 && bCanyEstChaineVide(clValeur))
        pclStyle->DelPropGenerique(nPropriete);
    else
        pclStyle->SetPropGenerique(nPropriete, clValeur);
    if (bVivant()) Invalidate(nullptr, 0);
}

bool CChampTable::bGetProprieteGeneriqueSurCellule(int nPropriete, int64_t nLigne, int nCol, CAny* pclValeur) {
    const CStyleCellule* pclStyle = pclGetStyleCell(nLigne, nCol);
    return pclStyle && pclStyle->bGetPropGenerique(nPropriete, pclValeur);
}

bool CChampTable::_bFusion(int64_t nLigne, int nCol, uint32_t dwFlag) {
    if (nLigne == -1 || nCol == -1) return false;
    const CStyleCellule* pcl = pclGetStyleCell(nLigne, nCol);
    return pcl && (pcl->dwGetFlags() & dwFlag) != 0;
}

bool CChampTable::_bCellAvecFusionHautSurLigne(int64_t nLigne) {
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (_bFusion(nLigne, i, FUSION_HAUT)) return true;
    return false;
}

bool CChampTable::_bCellAvecFusionHautOuBasSurLigne(int64_t nLigne) {
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (_bFusion(nLigne, i, FUSION_HAUT | FUSION_BAS)) return true;
    return false;
}

void CChampTable::_vSupprimeLienFusionY(long nLigne) {
    if (nLigne < 0 || !m_bAvecFusionY) return;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        CStyleCellule* pcl = pclGetStyleCell(nLigne, i);
        if (!pcl) continue;
        if (pcl->dwGetFlags() & FUSION_HAUT) {
            pcl->SetFlags(pcl->dwGetFlags() & ~FUSION_HAUT);
            if (CStyleCellule* pclHaut = pclGetStyleCell(nLigne - 1, i)) pclHaut->SetFlags(pclHaut->dwGetFlags() & ~FUSION_BAS);
        }
        if (pcl->dwGetFlags() & FUSION_BAS) {
            pcl->SetFlags(pcl->dwGetFlags() & ~FUSION_BAS);
            if (CStyleCellule* pclBas = pclGetStyleCell(nLigne + 1, i)) pclBas->SetFlags(pclBas->dwGetFlags() & ~FUSION_HAUT);
        }
    }
}

// ---------------------------------------------------------------------------
// Row colours

void CChampTable::SetPropCouleurFondLigne(int64_t nLigne, uint32_t dwCouleur) {
    if (vbLigneSaisieAuto(nLigne)) return;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (CStyleCellule* pcl = pclGetOrCreateStyleCell(nLigne, i)) pcl->SetCouleurFond(CCouleur(dwCouleur));
    m_bAvecStyleCellule = 1;
    if (nLigne >= 0 && bVivant()) InvalidateElement(static_cast<long>(nLigne), 0);
}

void CChampTable::ChangeCouleurAlternees(uint32_t dwFond1, uint32_t dwFond2, uint32_t dwTexte1, uint32_t dwTexte2) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    if (!pclStyle) return;
    if (dwFond1 != table_lignes::COULEUR_NON_DEFINIE) pclStyle->clGetLibellePair().SetCouleurFond(CCouleur(dwFond1));
    if (dwFond2 != table_lignes::COULEUR_NON_DEFINIE) pclStyle->clGetLibelleImpair().SetCouleurFond(CCouleur(dwFond2));
    if (dwTexte1 != table_lignes::COULEUR_NON_DEFINIE) pclStyle->clGetLibellePair().SetCouleur(CCouleur(dwTexte1));
    if (dwTexte2 != table_lignes::COULEUR_NON_DEFINIE) pclStyle->clGetLibelleImpair().SetCouleur(CCouleur(dwTexte2));
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::GetCouleurAlternees(uint32_t* pdwFond1, uint32_t* pdwFond2) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    if (pdwFond1) *pdwFond1 = pclStyle ? static_cast<unsigned>(pclStyle->clGetLibellePair().clGetCouleurFond()) : table_lignes::COULEUR_NON_DEFINIE;
    if (pdwFond2) *pdwFond2 = pclStyle ? static_cast<unsigned>(pclStyle->clGetLibelleImpair().clGetCouleurFond()) : table_lignes::COULEUR_NON_DEFINIE;
}

CStyleLigne* CChampTable::pclGetOrCreateStyleLigne(long nLigne) {
    STElemListe* pst = nLigne < 0 ? nullptr : pstGetValLigne(static_cast<long>(nLigne));
    if (!pst) return nullptr;
    if (!pst->pclStyleLigne) {
        auto* pcl = new CStyleLigne(piGetContextePolice());
        if (auto* pclStyleTable = dynamic_cast<CStyleTable*>(pclGetStyle()))
            pcl->clGetLibelleLigne().CopieFrom(nLigne % 2 == 0 ? pclStyleTable->clGetLibellePair()
                                                                : pclStyleTable->clGetLibelleImpair());
        // Made for a colour, a width or a collapsed break: the row keeps the
        // table's height until one is set for it.
        pcl->SetHauteurLigne(CStyleLigne::HAUTEUR_AUCUNE);
        pst->pclStyleLigne = pcl;
    }
    return pst->pclStyleLigne;
}

void CChampTable::SetLigneFlags(long nLigne, uint32_t dwFlags) {
    const uint32_t dwAvant = dwGetLigneFlags(nLigne);
    CChampListe::SetLigneFlags(nLigne, dwFlags);
    // The totals leave hidden and collapsed rows out: they count again on
    // the next read of a totals row.
    if ((dwAvant ^ dwGetLigneFlags(nLigne)) & STElemListe::MASQUE_INVISIBLE_OU_REPLIEE) _vInvalideTotaux();
}

// ---------------------------------------------------------------------------
// Visiting

void CChampTable::VisiteTouteLigneValide(PFNVisiteLigne pfn, void* pContexte, unsigned nFlags) {
    const int64_t nNb = CChampListe::llListeOccurrence();
    // A file-bound table visits its current row first when the rows in
    // memory do not hold it.
    const int64_t nCourante = nGetLigneFocus();
    const bool bCouranteAPart = bAccesDirect() && nCourante >= nNb;
    if (bCouranteAPart)
        if (STCellData* pData = pGetDataLigne(nCourante); pData && !pfn(pContexte, nCourante, pData)) return;
    // Every row of the range in order: the walk's 0x20 keeps hidden and
    // collapsed rows (a row's data is found whatever its state); a visitor
    // that must leave them out, as the totals, reads the row's flags.
    // Within the rows in memory that walk is the next row's own step
    // (_vnGetNumLigneSuivanteDirect): the table's visible-row rule with
    // 0x20 skips nothing, and a row past them ends the visit either way.
    // A row of the list in memory gives its data and its flags from one
    // entry (what pGetDataLigne and dwGetLigneFlags read).
    const bool bMemoire = !bAccesDirect();
    const bool bSansMasquees = (nFlags & 2) != 0;
    const int64_t nElements = nGetNbElement();
    for (int64_t n = _vnGetNumLigneSuivanteDirect(-1); n >= 0 && n < nNb; n = _vnGetNumLigneSuivanteDirect(n)) {
        STCellData* pData;
        if (bMemoire && n < nElements && n != m_llLigneVirtuelle) {
            // The list in memory's own entry, as pstGetValLigne reads it there.
            const STElemListe* pst = static_cast<uint64_t>(n) < m_tabElem.size() ? &m_tabElem[static_cast<size_t>(n)] : nullptr;
            if (!pst || (bSansMasquees && (pst->dwFlags & STElemListe::MASQUE_INVISIBLE_OU_REPLIEE))) continue;
            pData = static_cast<STCellData*>(pst->pData);
        } else {
            pData = pGetDataLigne(n);
            if (bSansMasquees && n >= 0 && n < nElements &&
                (dwGetLigneFlags(static_cast<long>(n)) & STElemListe::MASQUE_INVISIBLE_OU_REPLIEE))
                continue;
        }
        if (pData && !pfn(pContexte, n, pData)) return;
    }
    if (m_llLigneVirtuelle >= 0 && m_stLigneVirtuelle.pData && !(bCouranteAPart && nCourante == m_llLigneVirtuelle) &&
        !pfn(pContexte, m_llLigneVirtuelle, static_cast<STCellData*>(m_stLigneVirtuelle.pData)))
        return;
    if (nFlags & 1)
        for (int nOp = 0; nOp <= 9; ++nOp)
            if (STCellData* pData = _pGetDataLigneTotal(nOp))
                if (!pfn(pContexte, snGetNumLigneFromETypeOperation(nOp), pData)) return;
}

int64_t CChampTable::nGetNumLigneFromPData(const STCellData* pData) {
    struct STCherche {
        const STCellData* p;
        int64_t n = -1;
    } st{pData};
    VisiteTouteLigneValide(
        [](void* pc, int64_t nLigne, STCellData* p) {
            auto* pst = static_cast<STCherche*>(pc);
            if (p != pst->p) return true;
            pst->n = nLigne;
            return false;
        },
        &st, 0);
    return st.n;
}

// ---------------------------------------------------------------------------
// Row objects

CObjetAPCode* CChampTable::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    // A total row's number stands for itself only while the totals are on.
    if (bEstIndiceTotalAuto(nIndice) && _bTotauxAutoActifs()) return _vpiNewObjetIndice(nIndice);
    long nLigne = static_cast<long>(nIndice) - 1;
    if (!bIndicePermissifNormalise(&nLigne) && !vbIsValidIndice(nLigne, 0, pclErreur)) return nullptr;
    return _vpiNewObjetIndice(nLigne);
}

