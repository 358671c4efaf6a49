// The table's column collection: the creation-order array (a column's
// identity is its creation index: row data, totals, sorting and records use
// it) and the display order (entry i is the creation index shown at display
// position i); adding, inserting, swapping and deleting columns with the
// row data kept in step; the attributes that carry a value per row for a
// control's property ("ATT_" names) and the lookup of columns by name.
#include <algorithm>
#include <cwchar>

#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/menu/Menu.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/AttributBase.h"
// The table's attribute class
#include "gui/tablelogic/AttributTablePourRupture.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace table_colonnes {

void AddRefColonne(CColonneDeTable* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->AddRef(); }
void ReleaseColonne(CColonneDeTable* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

bool bEstAttAuto(const CColonneDeTable* pcl) {
    const CAttributBase* pclAtt = const_cast<CColonneDeTable*>(pcl)->vpclCastToAttributBase();
    return pclAtt && pclAtt->bEstAttributAuto();
}

// The editor's window (null at run time or without a window).
CFenPrincipale* pclFenEditeur(CChamp& cl) {
    CFenPrincipale* pclFen = cl.pclGetFenPrincipale();
    return pclFen && pclFen->bModeEdition() ? pclFen : nullptr;
}

}  // namespace table_colonnes

// ---------------------------------------------------------------------------
// Counting and lookup

int CChampTable::_nGetNbColonneSansAttAuto() const {
    return static_cast<int>(std::count_if(m_tabColonnes.begin(), m_tabColonnes.end(),
                                          [](const CColonneDeTable* pcl) { return !table_colonnes::bEstAttAuto(pcl); }));
}

int CChampTable::nGetNbColonneExec() {
    return table_colonnes::pclFenEditeur(*this) && dwGetId() == 9 ? nGetNbColonneEdition() : nGetNbColonneEtAttribut();
}

bool CChampTable::_bEstColonneEdition(const CColonneDeTable* pclColonne) {
    const wchar_t* psz = pclColonne ? pclColonne->pszGetName() : nullptr;
    return pclColonne && !(psz && std::wcsncmp(psz, L"_COL", 4) == 0);
}

CColonneDeTable* CChampTable::pclGetColonneSure(int i) const {
    return i >= 0 && i < nGetNbColonneEtAttribut() ? m_tabColonnes[static_cast<size_t>(i)] : nullptr;
}

int CChampTable::nGetNumColCreationFromNumAff(int nPos) const {
    return nPos >= 0 && static_cast<size_t>(nPos) < m_tabOrdreAffichage.size() ? m_tabOrdreAffichage[static_cast<size_t>(nPos)]
                                                                              : -1;
}

int CChampTable::nGetNumAffColFromNumCreation(int i) const {
    for (size_t n = 0; n < m_tabOrdreAffichage.size(); ++n)
        if (m_tabOrdreAffichage[n] == i) return static_cast<int>(n);
    return 0;
}

CColonneDeTable* CChampTable::pclGetColonneByName(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    CNomStandardPile clNom(pszNom);
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl->vbIsNamedStandard(clNom)) return pcl;
    return nullptr;
}

int CChampTable::nGetNumColFromPCColonne(const CColonneDeTable* pclColonne) const {
    for (size_t i = 0; i < m_tabColonnes.size(); ++i)
        if (m_tabColonnes[i] == pclColonne) return static_cast<int>(i);
    return -1;
}

CColonneDeTable* CChampTable::pclGetColonneEnCours() {
    return vbEnSaisie() ? pclGetColonneSure(m_nColonneEnSaisie) : nullptr;
}

CColonneDeTable* CChampTable::pclGetColonneFromIndiceSansAttAuto(int i) const {
    int n = 0;
    for (CColonneDeTable* pcl : m_tabColonnes) {
        if (table_colonnes::bEstAttAuto(pcl)) continue;
        if (n++ == i) return pcl;
    }
    return nullptr;
}

CAttributBase* CChampTable::pclGetAttributBase(int i) const {
    CColonneDeTable* pcl = pclGetColonneSure(i);
    return pcl ? pcl->vpclCastToAttributBase() : nullptr;
}

CColonneDeTable* CChampTable::pclGetColonneFromChamp(const CChamp* pclChamp) const {
    if (!pclChamp) return nullptr;
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl->pclGetChamp() == pclChamp) return pcl;
    return nullptr;
}

CColonneDeTable* CChampTable::pclGetColonneFromQWID(uint64_t qwID) const {
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl->pclGetChamp() && pcl->pclGetChamp()->qwGetID() == qwID) return pcl;
    return nullptr;
}

void* CChampTable::pICreateAndGetColonne(int i) const {
    CColonneDeTable* pcl = pclGetColonneSure(i);
    return pcl ? pcl->PIGetInterface() : nullptr;
}

int CChampTable::__nColonneDansTableau(int nValeur, const int* ptabIndices, int nNombre) {
    for (int i = 0; i < nNombre; ++i)
        if (ptabIndices[i] == nValeur) return i;
    return -1;
}

void CChampTable::__AjouteColonneDansTableau(int nIndice, int nValeur, int* ptabIndices, int* ptabValeurs, int* pnNombre) {
    if (__nColonneDansTableau(nIndice, ptabIndices, *pnNombre) >= 0) return;
    ptabIndices[*pnNombre] = nIndice;
    ptabValeurs[*pnNombre] = nValeur;
    ++*pnNombre;
}

// ---------------------------------------------------------------------------
// Adding, inserting, deleting

CColonneDeTable* CChampTable::s_pclCreeColonneDeTable(CChampTable* pclTable, const wchar_t* pszNom, int nType) {
    // A container column is made here as a static text column.
    if (nType == 40) nType = 3;
    if (!CColonneDeTable::sbTypeEstValide(nType)) return nullptr;
    return new CColonneDeTable(pclTable, pszNom, nType);
}

CColonneDeTable* CChampTable::_vpclNewColonneDeTable(const wchar_t* pszNom, int nType) {
    return s_pclCreeColonneDeTable(this, pszNom, nType);
}

void CChampTable::_AvantChangementColonnes() {
    _LibereLigneVirtuelle();
    // Every row goes, those a user filter hides included.
    if (CChampListe::llListeOccurrence() > 0 || nGetNbLigneSauve() > 0) _VideTable();
}

void CChampTable::_ApresChangementColonnes() {
    // The totals' rows follow the new number of columns.
    _LibereLignesTotal();
}

void CChampTable::_InsereColonne(CColonneDeTable* pclColonne, int nIndice) {
    table_colonnes::AddRefColonne(pclColonne);
    // In the editor a table control drops its automatic attributes first.
    if (table_colonnes::pclFenEditeur(*this) && (dwGetId() == 9 || dwGetId() == 35)) _SupprimeColAttAuto();
    _AvantChangementColonnes();
    _vCheckOptionColonne(pclColonne);
    const int nNbAvant = nGetNbColonneEtAttribut();
    // Automatic attributes stay at the end of the array: a column goes
    // before them.
    const int nMax = _nGetIndicePremierAttAuto();
    if (nIndice < 0 || nIndice > nMax) nIndice = nMax;
    m_tabColonnes.insert(m_tabColonnes.begin() + nIndice, pclColonne);
    // Creation indexes from nIndice on moved up by one; the new column is
    // shown at the display position of its index.
    for (int32_t& n : m_tabOrdreAffichage)
        if (n >= nIndice) ++n;
    const size_t nPos = std::min(static_cast<size_t>(nIndice), m_tabOrdreAffichage.size());
    m_tabOrdreAffichage.insert(m_tabOrdreAffichage.begin() + static_cast<long>(nPos), nIndice);
    // Only a column that exists moves up (a number read from elsewhere
    // that names none stays as it is, and never overflows).
    for (int32_t* pn : {&m_nNumColGrowing, &m_nColonneEnSaisie})
        if (*pn >= nIndice && *pn < nNbAvant) ++*pn;
    _MajRupturesApresChangementColonne(nIndice, true);
    _bMajFiltresApresChangementColonne(nIndice, true);
    // The rows were emptied; a virtual row kept by a table that fills
    // itself from a file (mode 2) gains the cell.
    _InsereCellule(m_stLigneVirtuelle, nIndice);
    _ApresChangementColonnes();
}

CColonneDeTable* CChampTable::ColonneAjoute(const wchar_t* pszNom, int nType) {
    CColonneDeTable* pcl = _vpclNewColonneDeTable(pszNom, nType);
    if (!pcl) return nullptr;
    pcl->SetTitre(pszNom);
    _InsereColonne(pcl, nGetNbColonneEtAttribut());
    table_colonnes::ReleaseColonne(pcl);
    return pcl;
}

void CChampTable::ColonneAjoute(CColonneDeTable* pclColonne) {
    if (!pclColonne || nGetNumColFromPCColonne(pclColonne) >= 0) return;
    pclColonne->SetTable(this);
    _InsereColonne(pclColonne, nGetNbColonneEtAttribut());
}

CColonneDeTable* CChampTable::ColonneInsere(const wchar_t* pszNom, int nType, int nIndice) {
    CColonneDeTable* pcl = _vpclNewColonneDeTable(pszNom, nType);
    if (!pcl) return nullptr;
    pcl->SetTitre(pszNom);
    _InsereColonne(pcl, std::max(nIndice, 0));
    table_colonnes::ReleaseColonne(pcl);
    return pcl;
}

void CChampTable::ColonneSupprime(int nIndice) {
    if (nIndice < 0 || nIndice >= nGetNbColonneEtAttribut()) return;
    CColonneDeTable* pcl = m_tabColonnes[static_cast<size_t>(nIndice)];
    if (CConteneurChamp* pclConteneur = pclGetConteneur()) pclConteneur->DelChampToTableRechAnyChild(pcl);
    if (CChamp* pclChamp = pcl->pclGetChamp()) {
        if (CFenPrincipale* pclFen = pclGetFenPrincipale())
            if (pclFen->pclGetChampSuivant() == pclChamp) pclFen->SetChampSuivant(nullptr);
        pclChamp->SetFenetrePrincipale(nullptr);
    }
    m_tabColonnes.erase(m_tabColonnes.begin() + nIndice);
    // The display order: the entry that showed it goes, the indexes above
    // it come down by one.
    m_tabOrdreAffichage.erase(std::remove(m_tabOrdreAffichage.begin(), m_tabOrdreAffichage.end(), nIndice),
                              m_tabOrdreAffichage.end());
    for (int32_t& n : m_tabOrdreAffichage)
        if (n > nIndice) --n;
    if (m_nNumColGrowing == nIndice)
        m_nNumColGrowing = -1;
    else if (m_nNumColGrowing > nIndice)
        --m_nNumColGrowing;
    if (m_nColonneEnSaisie == nIndice)
        m_nColonneEnSaisie = -1;
    else if (m_nColonneEnSaisie > nIndice)
        --m_nColonneEnSaisie;
    _DecaleTriSurSuppressionColonne(nIndice);
    // Each row loses that cell, so that the cells after it stay with their
    // columns; a row a user filter hides too, or it would come back shifted.
    _PourChaqueLigneEtLigneMasquee([this, nIndice](STElemListe& st) { _SupprimeCellule(st, nIndice); });
    _SupprimeCellule(m_stLigneVirtuelle, nIndice);
    _MajRupturesApresChangementColonne(nIndice, false);
    const bool bRefiltre = _bMajFiltresApresChangementColonne(nIndice, false);
    pcl->SetTable(nullptr);
    table_colonnes::ReleaseColonne(pcl);
    _ApresChangementColonnes();
    // A filter on the deleted column went: the rows it hid come back.
    if (bRefiltre && !m_bInMAJContenuSelonFiltre && !_MAJContenuSelonFiltre()) return;
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::_MajRupturesApresChangementColonne(int nIndice, bool bInsertion) {
    // Inserted: the numbers from it on go up. Deleted: a break grouped by
    // that column loses it, the numbers above come down.
    for (CBlocRuptureZR* pcl : m_tabRupture) {
        if (!pcl) continue;
        const int n = pcl->nGetNumColOuAttRuptureEffectif();
        if (n < 0 || n < nIndice) continue;
        if (bInsertion)
            pcl->SetNumColOuAttRuptureEffectif(n + 1);
        else if (n == nIndice)
            pcl->PerdNumColOuAttRupture();
        else
            pcl->SetNumColOuAttRuptureEffectif(n - 1);
    }
}

void CChampTable::_MAJApresAjoutInsertionColonneEdition(CColonneDeTable* pclColonne) {
    CFenPrincipale* pclFen = table_colonnes::pclFenEditeur(*this);
    if (!pclFen || !bVivant() || !pclColonne) return;
    // The control's window comes with the columns' edit controls.
    if (CChamp* pclChamp = pclColonne->pclGetChamp()) pclChamp->SetFenetrePrincipale(pclFen);
}

void CChampTable::_SupprimeLesColonne(bool bSeulementExec) {
    bool bSupprime = false;
    for (int i = nGetNbColonneEtAttribut(); i-- > 0;) {
        if (bSeulementExec && _bEstColonneEdition(m_tabColonnes[static_cast<size_t>(i)])) continue;
        ColonneSupprime(i);
        bSupprime = true;
    }
    // The virtual machine's cache may name the deleted columns.
    if (CFenPrincipale* pclFen = bSupprime ? pclGetFenPrincipale() : nullptr)
        if (IVM* piVM = pclFen->piGetVM()) piVM->VideCache();
}

void CChampTable::_SupprimeColAttAuto() {
    for (int i = nGetNbColonneEtAttribut(); i-- > 0;) {
        const CAttributBase* pclAtt = pclGetAttributBase(i);
        if (pclAtt && pclAtt->bEstAttributAuto()) ColonneSupprime(i);
    }
}

void CChampTable::onPostCreationColonneExec(CColonneDeTable* pclColonne) {
    if (!pclColonne || nGetNumColFromPCColonne(pclColonne) < 0) return;
    if (CConteneurChamp* pclConteneur = pclGetConteneur()) pclConteneur->AddChampToTableRechAnyChild(pclColonne);
    pclColonne->vInitSurOnCreate();
    // The code may close the window: the table is held meanwhile.
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(this))->AddRef();
    pclColonne->ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(14), 0);
    const bool bVit = bVivant() && nGetNumColFromPCColonne(pclColonne) >= 0;
    if (bVit && pclColonne->pclGetChamp()) pclColonne->pclGetChamp()->InitApresPCodeInit();
    if (bVit) {
        MAJZoneNC();
        Invalidate(nullptr, 0);
    }
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(this))->nRelease();
}

// ---------------------------------------------------------------------------
// Row data following the columns

void CChampTable::_DeplaceCellule(STCellData& clVers, STCellData& clDe) {
    clVers.clValeur.swap(clDe.clValeur);
    std::swap(clVers.pclStyle, clDe.pclStyle);
    clVers.nInfo1 = clDe.nInfo1;
    clVers.nInfo2 = clDe.nInfo2;
}

void CChampTable::_InsereCellule(STElemListe& stElem, int nIndice) {
    auto* pAncien = static_cast<STCellData*>(stElem.pData);
    if (!pAncien) return;
    const int n = s_nGetNbCellules(pAncien);
    nIndice = std::clamp(nIndice, 0, n);
    STCellData* pNouveau = s_pNouvellesCellules(n + 1);
    // Cell i of the old array goes to i, or to i + 1 from the new cell on.
    for (int i = 0; i < n; ++i) _DeplaceCellule(pNouveau[i < nIndice ? i : i + 1], pAncien[i]);
    s_LibereCellules(pAncien);
    stElem.pData = pNouveau;
}

void CChampTable::_SupprimeCellule(STElemListe& stElem, int nIndice) {
    auto* pAncien = static_cast<STCellData*>(stElem.pData);
    if (!pAncien) return;
    const int n = s_nGetNbCellules(pAncien);
    if (nIndice < 0 || nIndice >= n) return;
    STCellData* pNouveau = s_pNouvellesCellules(n - 1);
    for (int i = 0; i < n; ++i)
        if (i != nIndice) _DeplaceCellule(pNouveau[i < nIndice ? i : i - 1], pAncien[i]);
    s_LibereCellules(pAncien);
    stElem.pData = pNouveau;
}

void CChampTable::_onNbColonneChange_Avant_ContenuConserve(int nNombre) {
    _RedimentionneTableauElement(m_stLigneVirtuelle, nNombre);
    for (STElemListe& st : m_tabElem) _RedimentionneTableauElement(st, nNombre);
}

void CChampTable::TableEchangeColonne(int nCol1, int nCol2) {
    const int n = nGetNbColonneEtAttribut();
    if (nCol1 < 0 || nCol2 < 0 || nCol1 >= n || nCol2 >= n || nCol1 == nCol2) return;
    // Automatic attributes stay at the end (the description writes the
    // columns before them): a swap across that boundary is refused.
    if (table_colonnes::bEstAttAuto(m_tabColonnes[static_cast<size_t>(nCol1)]) !=
        table_colonnes::bEstAttAuto(m_tabColonnes[static_cast<size_t>(nCol2)]))
        return;
    std::swap(m_tabColonnes[static_cast<size_t>(nCol1)], m_tabColonnes[static_cast<size_t>(nCol2)]);
    if (m_nColonneEnSaisie == nCol1)
        m_nColonneEnSaisie = nCol2;
    else if (m_nColonneEnSaisie == nCol2)
        m_nColonneEnSaisie = nCol1;
    auto Echange = [nCol1, nCol2](STCellData* p) {
        const int nb = s_nGetNbCellules(p);
        if (!p || nCol1 >= nb || nCol2 >= nb) return;
        STCellData& a = p[nCol1];
        STCellData& b = p[nCol2];
        a.clValeur.swap(b.clValeur);
        std::swap(a.pclStyle, b.pclStyle);
        std::swap(a.nInfo1, b.nInfo1);
        std::swap(a.nInfo2, b.nInfo2);
    };
    _PourChaqueLigneEtLigneMasquee([&Echange](STElemListe& st) { Echange(static_cast<STCellData*>(st.pData)); });
    Echange(static_cast<STCellData*>(m_stLigneVirtuelle.pData));
    _EchangeFiltresColonnes(nCol1, nCol2);
    InvalidateTitreColonne(-1);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::_OffsetValeurTouteLigne(int nCol, int nDelta) {
    if (nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return;
    const int nDeltaKL = nConvertAPIVersKV(nDelta);
    for (STElemListe& st : m_tabElem) {
        auto* p = static_cast<STCellData*>(st.pData);
        if (!p || nCol >= s_nGetNbCellules(p)) continue;
        int64_t n = 0;
        if (p[nCol].clValeur.nGetINT_64(&n) >= 100) continue;
        CAny cl;
        const int32_t n32 = static_cast<int32_t>(n + nDeltaKL);
        cl.__SetType(ANYTYPE_KLI4);
        cl.SetValue(&n32);
        p[nCol].clValeur = cl;
    }
}

// ---------------------------------------------------------------------------
// What the column asks of its table

// A column's width goes through the table's width rules
void CChampTable::ColonneChangeLargeur(int nCol, int nLargeur) {
    if (!pclGetColonneSure(nCol)) return;
    _ChangeLargeurColonne(nCol, nLargeur, 0);
}

void CChampTable::SetColonneAlign(int i, int eAlign) { pclGetColonneByCreateOrder(i)->SetHAlign(eAlign); }

void CChampTable::vColonneDeselectionneTout() {
    for (CColonneDeTable* pcl : m_tabColonnes) pcl->SetSelectionnee(false);
    InvalidateTitreColonne(-1);
    if (bVivant()) Invalidate(nullptr, 0);
}

// The title band, moved by the client offset
void CChampTable::InvalidateTitreColonne(int) { _InvalidateBandeauTitre(); }

// ---------------------------------------------------------------------------
// Attributes

namespace table_colonnes {
CAttributBase* pclAllocAttributTable(CChampTable* pclTable, const wchar_t* pszNom) {
    // The table's attributes are those of its breaks
    return new CAttributTablePourRupture(pclTable, pszNom);
}
}  // namespace table_colonnes

CAttributBase* CChampTable::_pclCreeAttribut(const wchar_t* pszNom, PFNAllocAttribut pfnAlloc, bool bAuto, int* pnIndice) {
    if (!pfnAlloc) pfnAlloc = table_colonnes::pclAllocAttributTable;
    CAttributBase* pcl = pfnAlloc(this, pszNom);
    if (!pcl) return nullptr;
    // An automatic attribute goes at the end; another one before the
    // automatic attributes, which the description never holds.
    const int nNbAvant = nGetNbColonneEtAttribut();
    const int nIndice = bAuto ? nNbAvant : _nGetIndicePremierAttAuto();
    if (bAuto) pcl->SetAttributAuto(true);
    m_tabColonnes.insert(m_tabColonnes.begin() + nIndice, pcl);
    for (int32_t& n : m_tabOrdreAffichage)
        if (n >= nIndice) ++n;
    m_tabOrdreAffichage.push_back(nIndice);
    for (int32_t* pn : {&m_nNumColGrowing, &m_nColonneEnSaisie})
        if (*pn >= nIndice && *pn < nNbAvant) ++*pn;
    _MajRupturesApresChangementColonne(nIndice, true);
    _bMajFiltresApresChangementColonne(nIndice, true);
    // The rows keep their content: each gains an empty cell there, the rows
    // a user filter hides included.
    _InsereCellule(m_stLigneVirtuelle, nIndice);
    _PourChaqueLigneEtLigneMasquee([this, nIndice](STElemListe& st) { _InsereCellule(st, nIndice); });
    _ApresChangementColonnes();
    if (pnIndice) *pnIndice = nIndice;
    return pcl;
}

namespace table_colonnes {
// "ATT_" and the text ("[" and "]" made "_"), followed while a column of
// that name exists by a number from the column count plus two on.
void NomAttributLibre(CChampTable& clTable, const wchar_t* pszBase, CTString* psNom) {
    CTString sBase;
    sBase.Set(pszBase ? pszBase : L"");
    sBase.Remplace(L'[', L'_');
    sBase.Remplace(L']', L'_');
    psNom->Set(L"ATT_");
    psNom->Add(sBase.pszGet());
    for (int n = clTable.nGetNbColonneEtAttribut() + 2; clTable.pclGetColonneByName(psNom->pszGet()); ++n) {
        psNom->Set(L"ATT_");
        psNom->Add(sBase.pszGet());
        psNom->AddI4(n);
    }
}
}  // namespace table_colonnes

void CChampTable::GetNomNouvelAttributPourChamp(CChamp* pclChamp, int, CTString* psNom) {
    table_colonnes::NomAttributLibre(*this, pclChamp ? pclChamp->pszGetName() : nullptr, psNom);
}

CAttributBase* CChampTable::vpclAjouteAttributRuptureOuZR(const wchar_t* pszNom, int* pnIndice) {
    return _pclCreeAttribut(pszNom, table_colonnes::pclAllocAttributTable, true, pnIndice);
}

void CChampTable::_InitAttributPourChamp(CAttributBase* pclAttribut, int, CChamp* pclChamp, int nPropriete) {
    // Binding keeps the control's name with the control
    pclAttribut->SetNomChampAssocieParRef(pclChamp);
    pclAttribut->SetProprieteAssociee(nPropriete);
    if (bVivant()) pclAttribut->vInitSurOnCreate();
}

CAttributBase* CChampTable::_pclCreeAttributPourChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) {
    CTString sNom;
    GetNomNouvelAttributPourChamp(pclChamp, nPropriete, &sNom);
    int nIndice = -1;
    CAttributBase* pcl = vpclAjouteAttributRuptureOuZR(sNom.pszGet(), &nIndice);
    if (pcl) _InitAttributPourChamp(pcl, nIndice, pclChamp, nPropriete);
    if (pnIndice) *pnIndice = nIndice;
    return pcl;
}

CAttributBase* CChampTable::vpclCreeAttributPourChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) {
    int nIndice = -1;
    CAttributBase* pcl = _pclCreeAttributPourChamp(pclChamp, nPropriete, &nIndice);
    if (nIndice == 1 && bVivant()) Invalidate(nullptr, 0);
    if (pnIndice) *pnIndice = nIndice;
    return pcl;
}

int CChampTable::s_eGetProprietePrincipale(CChamp* pclChamp, int nPropriete) {
    if (!pclChamp) return nPropriete;
    const int nType = pclChamp->nGetIDObjet();
    if ((nType == 3 && nPropriete == 5) || (nType == 8 && nPropriete == 52)) return 1;
    return nPropriete;
}

CAttributBase* CChampTable::vpclGetAttributAssocieChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) {
    const int nPrincipale = s_eGetProprietePrincipale(pclChamp, nPropriete);
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        CAttributBase* pcl = pclGetAttributBase(i);
        if (pcl && pclChamp && pcl->pclGetChampAssocie() == pclChamp && pcl->nGetProprieteAssociee() == nPrincipale) {
            if (pnIndice) *pnIndice = i;
            return pcl;
        }
    }
    if (pnIndice) *pnIndice = -1;
    return nullptr;
}

CChamp* CChampTable::pclGetChampPourAttribut(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    if (CObjetAPCodeOBJ* pcl = pclGetChampFromNameDansRuptures(pszNom))
        if (auto* pclChamp = dynamic_cast<CChamp*>(pcl)) return pclChamp;
    CNomStandardPile clNom(pszNom);
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i)
        if (CChamp* pcl = tab[i]; pcl && pcl->vbIsNamedStandard(clNom)) return pcl;
    return nullptr;
}

CColonneDeTable* CChampTable::vAjouteAttributPourRubSiInexistant(const wchar_t* pszRubrique) {
    if (!pszRubrique || !*pszRubrique) return nullptr;
    // A link names the item alone or as file.item: the item is compared.
    auto pszItem = [](const wchar_t* psz) {
        const wchar_t* pszPoint = std::wcsrchr(psz, L'.');
        return pszPoint ? pszPoint + 1 : psz;
    };
    const wchar_t* pszCherche = pszItem(pszRubrique);
    for (CColonneDeTable* pcl : m_tabColonnes) {
        const wchar_t* pszLien = pcl->sGetLienNQ().pszGet();
        if (pcl->bGetLieeRubrique() && pszLien && wcscasecmp(pszItem(pszLien), pszCherche) == 0) return pcl;
    }
    CTString sNom;
    table_colonnes::NomAttributLibre(*this, pszCherche, &sNom);
    CAttributBase* pcl = vpclAjouteAttributRuptureOuZR(sNom.pszGet(), nullptr);
    if (pcl) pcl->SetRubriqueAffichage(pszRubrique);
    return pcl;
}

bool CChampTable::vbAttributExisteSurChampEtProp(CChamp* pclChamp, int nPropriete) {
    return vpclGetAttributAssocieChamp(pclChamp, nPropriete, nullptr) != nullptr;
}

CAttributBase* CChampTable::vpclGetAttibutAssocieNomChamp(const wchar_t* pszNom, int nPropriete, int* pnIndice) {
    if (pnIndice) *pnIndice = -1;
    if (!pszNom || !*pszNom) return nullptr;
    CNomStandardPile clNom(pszNom);
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        CAttributBase* pcl = pclGetAttributBase(i);
        if (!pcl || pcl->nGetProprieteAssociee() != nPropriete) continue;
        CNomStandardPile clLie(pcl->pszGetNomChampAssocie());
        if (std::wcscmp(clLie.pszGetNomStandard(), clNom.pszGetNomStandard()) == 0) {
            if (pnIndice) *pnIndice = i;
            return pcl;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Attribute values into their controls

bool CChampTable::sbSetValSiVideDansPropChamp(CChamp* pclChamp, int nPropriete, const CAny& clValeur) {
    if (!pclChamp) return false;
    const bool bSansType = clValeur.nGetTypeCode() == ANYTYPE_VIDE;
    if (!bSansType && !bCanyEstChaineVide(clValeur)) return false;
    CAny cl;
    switch (nPropriete) {
        case 8: SetCAnyEntier(&cl, pclChamp->nGetPosXInitial()); break;
        case 9: SetCAnyEntier(&cl, pclChamp->nGetPosYInitial()); break;
        case 10: SetCAnyEntier(&cl, pclChamp->nConvertAPIVersKV(pclChamp->nGetHauteurInitialeAPI())); break;
        case 11: SetCAnyEntier(&cl, pclChamp->nGetLargeurInitiale()); break;
        case 20:
        case 21: SetCAnyEntier(&cl, -3); break;
        default:
            if (nPropriete == -100 || !bSansType) return false;
            SetCAnyTexte(&cl, L"");
            break;
    }
    pclChamp->xSetPropriete(nPropriete, cl);
    return true;
}

void CChampTable::_AffectValDansPropChamp(CChamp* pclChamp, CAttributBase* pclAttribut, int nPropriete, const CAny* pclValeur) {
    if (!pclValeur || !pclChamp) return;
    struct CGarde {
        int32_t& n;
        int32_t nAvant;
        ~CGarde() { n = nAvant; }
    } clGarde{m_bInAttributVersPropChamp, m_bInAttributVersPropChamp};
    m_bInAttributVersPropChamp = 1;
    if (nPropriete != 22) {
        CFenPrincipale* pclFen = pclChamp->pclGetFenPrincipale();
        if (!pclFen || pclChamp->bModeEdition()) {
            if (nPropriete == 73) return;
            if (nPropriete == 1 && bCanyEstChaineVide(*pclValeur) &&
                !(eGetModeAccesDonnees() != TAD_MEMOIRE && pclAttribut && pclAttribut->nGetProprieteAssociee() == 1 &&
                  pclAttribut->bGetLieeRubrique()))
                return;
        }
    }
    if (sbSetValSiVideDansPropChamp(pclChamp, nPropriete, *pclValeur)) return;
    if (nPropriete == 1 && pclChamp->nGetIDObjet() == 2) {
        if (auto* pclSaisie = dynamic_cast<CSaisie*>(pclChamp)) {
            pclSaisie->SetValeur(*pclValeur);
            return;
        }
    }
    if (nPropriete != -100) pclChamp->xSetPropriete(nPropriete, *pclValeur);
}

// ---------------------------------------------------------------------------
// Column header interactions

CMenu* CChampTable::_pclGetCtxMenuColonneFromPos(int x, int y) {
    CColonneDeTable* pcl = pclGetColonneSure(nNumColFromPos(x, y));
    if (!pcl) return nullptr;
    CTString sMenuColonne;
    if (CChamp* pclChamp = pcl->pclGetChamp()) sMenuColonne = pclChamp->sGetMenuContextuel();
    const wchar_t* pszColonne = sMenuColonne.pszGet() ? sMenuColonne.pszGet() : L"";
    const CTString sMenuTable = sGetMenuContextuel();
    const wchar_t* pszTable = sMenuTable.pszGet() ? sMenuTable.pszGet() : L"";
    if (wcscasecmp(pszTable, L"<NO FAA MENU>") == 0) return nullptr;
    if (!*pszColonne || !pclGetFenPrincipale()) return nullptr;
    // The automatic options with the named menu's (merged when the name
    // starts with "+"), or the named menu itself.
    if (_bMenuCtxUserPlusAuto(pszColonne)) return pclCreeMenuContextuelFaaFusion(pszColonne);
    CMenu* pclMenu = pclGetMenuContextuelFromName(pszColonne);
    if (pclMenu) pclMenu->vAddRef();
    return pclMenu;
}

bool CChampTable::__bHandleLButtonUpColonne(int nCol, const tagPOINT& ptRelache) {
    const int nAction = m_nActionTitre;
    const int nColAction = m_nColonneActionTitre;
    switch (nAction) {
        case ACTION_TITRE_CLIC:
            _DebuteActionTitre(0, -1);
            // Still on the pressed title: a title click.
            if (nCol >= 0 && nCol == nColAction) _onClicTitreColonne(nCol, CInfoEveSouris());
            return true;
        case ACTION_TITRE_DEPLACE: {
            _DebuteActionTitre(0, -1);
            CColonneDeTable* pclDe = pclGetColonneSure(nColAction);
            CColonneDeTable* pclVers = pclGetColonneSure(nCol);
            // Released over its own title: a title click, not a move.
            if (nCol >= 0 && nCol == nColAction)
                _onClicTitreColonne(nCol, CInfoEveSouris());
            else if (pclDe && pclVers && pclDe->bGetDeplacable() && pclVers->bGetDeplacable())
                bTableDeplaceColonne(nCol, nColAction);
            return true;
        }
        case ACTION_TITRE_MENU:
            _OuvreMenuPopupKV(ptRelache.x, ptRelache.y);
            _DebuteActionTitre(0, -1);
            return true;
        default:
            return false;
    }
}

CChamp* CChampTable::s_pclGetChampDeColonne(CObjetAPCodeOBJ* pclObjet) {
    CColonneDeTable* pclColonne = pclObjet ? pclObjet->pclCastToColonneDeTable() : nullptr;
    return pclColonne ? pclColonne->pclGetChamp() : nullptr;
}
