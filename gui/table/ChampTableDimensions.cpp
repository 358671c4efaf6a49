// Every size of a table: the default row height and the column margins it is
// made of, each row's height (by program, automatic from multi-line cells,
// capped), the title band's height, the column widths (user, program,
// automatic adjustment) and the anchoring of columns when the table is
// resized. Stored sizes are product units; answers are screen units.
#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {

// The list caches its default row height; the table's comes from its own
// margins and height, so the list's setter only serves to forget the cache.
void OublieHauteurDefaut(CChampListe& clListe, CStyleListe* pclStyle) {
    // The qualified call matters. The virtual setter would land in the table's own override, which
    // ends in SetHauteurLigneSansMarge and so back here, without end.
    clListe.CChampListe::vSetHauteurDefautLigne(pclStyle ? pclStyle->clGetStyleLigne().nGetHauteurLigne() : 0);
}

// Null when there is no style, and also when the style is a plain list style. Callers test the
// result before using it.
CStyleTable* pclStyleTable(CStyleListe* pcl) { return dynamic_cast<CStyleTable*>(pcl); }

// Lines of a text: line breaks + 1.
int nLignesTexte(const wchar_t* psz) {
    // Null and empty texts have 0 lines. A trailing break opens one more line, so "a\nb" and "a\n"
    // both give 2.
    if (!psz || !*psz) return 0;
    int n = 1;
    for (const wchar_t* p = psz; *p; ++p)
        if (*p == L'\n') ++n;
    return n;
}

// Null and empty texts count as a single word too, so a column without a real title is never a
// reason to enlarge the title band.
bool bUnSeulMot(const wchar_t* psz) {
    if (!psz) return true;
    return !std::wcspbrk(psz, L" \t\r\n");
}

}  // namespace

// ---------------------------------------------------------------------------
// Default row height and margins

int CChampTable::_nSeparateurLigne() const {
    // The separator adds one screen unit under a row when option 0 of the table style is set. A
    // missing style, or one that is not a table style, draws none and gives 0.
    const CStyleTable* pcl = dynamic_cast<const CStyleTable*>(m_pclStyle);
    return pcl && pcl->nGetOption(0) != 0 ? 1 : 0;
}

// Top margin, bare height and bottom margin are summed in product units and converted once.
// Converting the three parts separately could round differently.
int CChampTable::vnHauteurDefautLigneNoCache() {
    return nConvertKVVersAPI(m_anMargeColonne[1] + m_nHauteurLigneDefaut + m_anMargeColonne[3]);
}

// Option 1 adds the separator; any other value gives the bare height. Keep the two apart when
// comparing heights: the automatic sizing below works without the separator, the row layout with
// it.
int CChampTable::nHauteurDefautLigne(int nOption) {
    const int n = nHauteurDefautLigneCache();
    return nOption == 1 ? n + _nSeparateurLigne() : n;
}

// The old height has to be read before the margins change, and the cache forgotten before the new
// one is read; otherwise both readings could give the same cached number and the rows would not be
// told of the change.
void CChampTable::SetMargeColonne(const tagRECT& rc) {
    const int nAvant = nHauteurDefautLigne(0);
    SetMargeColonne(rc.left, rc.top, rc.right, rc.bottom);
    OublieHauteurDefaut(*this, pclGetStyleListe());
    const int nApres = nHauteurDefautLigne(0);
    if (nApres != nAvant) vonChangeHauteurLigneDefaut(nAvant, nApres);
}

// The margins are stored in the order left, top, right, bottom and are handed out in product
// units, without conversion.
void CChampTable::GetMargeColonne(tagRECT* prc) const {
    if (prc) *prc = tagRECT{m_anMargeColonne[0], m_anMargeColonne[1], m_anMargeColonne[2], m_anMargeColonne[3]};
}

// The height is in product units and excludes the margins. The order is the same as for the
// margins: read the old height, store, forget the cache, read the new one, then notify only on a
// real difference in screen units.
void CChampTable::SetHauteurLigneSansMarge(int nHauteur) {
    const int nAvant = nHauteurDefautLigne(0);
    m_nHauteurLigneDefaut = nHauteur;
    OublieHauteurDefaut(*this, pclGetStyleListe());
    const int nApres = nHauteurDefautLigne(0);
    if (nApres != nAvant) vonChangeHauteurLigneDefaut(nAvant, nApres);
}

// Here the height includes the margins, so they are taken off before storing and
// vnHauteurDefautLigneNoCache adds them back. The passage through screen units rounds the request
// to a height that can be displayed.
void CChampTable::vSetHauteurDefautLigne(int nHauteur) {
    const int nKV = nConvertAPIVersKV(nConvertKVKMVersAPI(nHauteur));
    SetHauteurLigneSansMarge(nKV - m_anMargeColonne[1] - m_anMargeColonne[3]);
}

// In edit mode the rows lose their own heights even when the default did not change, which is why
// the reset stands before the equality test. Both heights are in screen units.
void CChampTable::vonChangeHauteurLigneDefaut(int nAvant, int nApres) {
    if (bModeEdition()) _RAZHauteurPropreLigne();
    if (nApres == nAvant) return;
    // Rows with a style keep their own height: it moves by the same amount
    // (rows without one follow the default).
    const int nDeltaKM = nConvertAPIVersKVKM(nApres) - nConvertAPIVersKVKM(nAvant);
    // For example, when the default goes from 20 to 24 screen units, a row with its own height of
    // 50 goes to 54. The shift is computed in the unit the row style stores.
    for (STElemListe& st : m_tabElem)
        if (st.pclStyleLigne && st.pclStyleLigne->bAHauteurPropre())
            st.pclStyleLigne->SetHauteurLigne(st.pclStyleLigne->nGetHauteurLigne() + nDeltaKM);
    // The cached heights date from before the shift, so they are dropped before the layout asks
    // for the rows' new extents.
    clGetCacheHauteur().SetInvalide();
    // The layout places every row on the new heights
    _LignesReplacees(true);
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl) pcl->vonChangeHauteurLigneParDefaut();
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::ReduitDesMargeColonne(int nCol, tagRECT* prc) {
    if (CColonneDeTable* pcl = pclGetColonneSure(nCol)) pcl->ReduitDesMarge(prc);
}

void CChampTable::InverseReduitDesMargeColonne(int nCol, tagRECT* prc) {
    if (CColonneDeTable* pcl = pclGetColonneSure(nCol)) pcl->InverseReduitDesMarge(prc);
}

// ---------------------------------------------------------------------------
// Height of a row

int CChampTable::nHauteurLigneSansRupture(int64_t nLigne, unsigned nFlags) {
    // Height of the row alone, without the bands of the breaks above or below it. Automatic totals
    // and negative indexes have no stored row and take the default height. The separator is added
    // unless nFlags is exactly 1.
    int n;
    if (bEstIndiceTotalAuto(nLigne) && bGetOperationAutomatique())
        n = nHauteurDefautLigne(0);
    else if (nLigne < 0)
        n = nHauteurDefautLigne(0);
    else {
        const STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
        // This return comes before the separator is added, so such a row takes exactly 0 and not
        // one unit.
        if (pst && vbAvecRupture() && (pst->dwFlags & (0x200 | 0x400))) return 0;
        n = CChampListe::nHauteurLigne(static_cast<long>(nLigne));
    }
    if (nFlags != 1) n += _nSeparateurLigne();
    return n;
}

// The breaks are added when bits 1 and 2 are both clear. So 0 gives row, separator and breaks, 2
// gives row and separator, and 1 gives the bare row. Totals and negative indexes have no breaks to
// add.
int CChampTable::nHauteurLigne(int64_t nLigne, unsigned nFlags) {
    int n = nHauteurLigneSansRupture(nLigne, nFlags);
    if (!(nFlags & 3) && nLigne >= 0 && !bEstIndiceTotalAuto(nLigne)) n += _nHauteurRuptureSurLigne(nLigne, 3);
    return n;
}

// A row's extent for the row layout
int CChampTable::_vnGetHauteurLigneLayout(long nLigne) {
    // With direct access a row may not be loaded yet. Index -1 then stands for a default row,
    // separator included and without breaks, so the layout can place it without its data.
    if (nLigne >= 0 && bAccesDirect() && !pstGetValLigne(nLigne)) return nHauteurLigne(static_cast<int64_t>(-1), 0);
    // The walk of the layout skips these rows: they take no room.
    if (nLigne >= 0 && bLigneEstInvisibleOuEntierementRepliee(nLigne)) return 0;
    // Drawn rows that are hidden or collapsed have the height they are
    // drawn with.
    if (nLigne >= 0 && bLigneEstRepliee(nLigne)) return vnGetHauteurLigneRepliee(nLigne);
    // The order of the tests counts: rows that take no room and collapsed rows have already been
    // answered above, so only the remaining hidden rows arrive here. Without breaks they take no
    // room.
    if (nLigne >= 0 && (dwGetLigneFlags(nLigne) & STElemListe::MASQUEE))
        return vbAvecRupture() ? vnGetHauteurLigneInvisible(nLigne) : 0;
    return nHauteurLigne(static_cast<int64_t>(nLigne), 0);
}

// The parity of the index chooses the caption, 0 being even. The pointer designates a member of
// the style: it is not a reference to release, unlike the one _pclGetLibelleDrawer gives.
CLibelle* CChampTable::_pclGetLibelleLigne(int64_t nLigne) {
    CStyleTable* pcl = pclStyleTable(pclGetStyleListe());
    if (!pcl) return nullptr;
    return (nLigne & 1) ? &pcl->clGetLibelleImpair() : &pcl->clGetLibellePair();
}

// A row can be drawn with the even, odd or selected caption, possibly in different fonts. The
// tallest of the three is kept so that one line of text fits in each state.
int CChampTable::nHauteur1LigneDeTexte() {
    CStyleTable* pcl = pclStyleTable(pclGetStyleListe());
    if (!pcl) return 0;
    CInfoDessinPourCalcTaille clInfo;
    return std::max({pcl->clGetLibellePair().nGetHauteur1LigneTexte(&clInfo),
                     pcl->clGetLibelleImpair().nGetHauteur1LigneTexte(&clInfo),
                     pcl->clGetStyleLigne().clGetLibelleLigneSelect().nGetHauteur1LigneTexte(&clInfo)});
}

// The width is raised to at least 1 because a column narrower than its margins could leave zero or
// less to measure in. An empty text asks for no height.
int CChampTable::_nGetHauteurTexte(CLibelle& clLibelle, const wchar_t* pszTexte, int nLargeur) {
    if (!pszTexte || !*pszTexte) return 0;
    CInfoDessinPourCalcTaille clInfo;
    tagSIZE st{};
    clLibelle.GetNeededSizeExPeintre(clInfo, pszTexte, clLibelle.bGetRetourALaLigne() ? 1u : 0u, std::max(1, nLargeur),
                                     &st);
    return static_cast<int>(st.cy);
}

int CChampTable::_nGetHauteurDataCol(CColonneDeTable* pclCol, CLibelle& clLibelle, const CAny& clValeur, int nLargeur,
                                     int nMax) {
    // The caption measures as a multi-line one with the column's wrapping and
    // without an ellipsis (as a one-line height is measured); its own
    // settings come back afterwards (its one-line height stays cached).
    const bool bMultiligne = clLibelle.bGetMultiligne();
    const bool bRetour = clLibelle.bGetRetourALaLigne();
    const uint32_t dwEllipse = clLibelle.dwGetModeEllipse();
    clLibelle.SetMultiligne(true);
    clLibelle.SetRetourALaLigne(pclCol->bGetRetourALaLigneAuto());
    clLibelle.SetModeEllipse(0);
    const int n = pclCol->nGetHauteurData(&clLibelle, clValeur, nLargeur, 0, nMax);
    clLibelle.SetMultiligne(bMultiligne);
    clLibelle.SetRetourALaLigne(bRetour);
    clLibelle.SetModeEllipse(dwEllipse);
    return n;
}

int CChampTable::_nGetLargeurDataCol(CColonneDeTable* pclCol, CLibelle& clLibelle, const CAny& clValeur) {
    return pclCol->nGetLargeurData(&clLibelle, clValeur, 0);
}

// ---------------------------------------------------------------------------
// Heights set by program and merged cells

void CChampTable::_SetHauteurLigneTableParam(int64_t nLigne, int nHauteur, unsigned nFlags) {
    // The height goes into the row's own style, which is created on demand. Bit 2 of nFlags also
    // records it as set by program, and the automatic sizing then treats it as a floor.
    if (bEstIndiceTotalAuto(nLigne)) {
        // The totals keep their rows' heights with the totals.
        if (bVivant()) Invalidate(nullptr, 0);
        return;
    }
    CStyleLigne* pcl = pclGetOrCreateStyleLigne(static_cast<long>(nLigne));
    if (!pcl) return;
    pcl->SetHauteurLigne(nConvertAPIVersKVKM(nHauteur));
    // The table of heights is keyed by the row's style and not by its index, so the style must
    // exist before anything can be recorded for the row.
    if (nFlags & 2) m_tabHauteurLigne[pcl].nHauteurParCode = nConvertAPIVersKVKM(nHauteur);
    SetHauteurLigneDiverse(true);
    clGetCacheHauteur().SetInvalide();
    // The layout learns the height whether the table is shown or not
    _UpdateLayout(4, static_cast<long>(nLigne), 0x40000);
}

void CChampTable::_vSetHauteurLigne(int64_t nLigne, int nHauteur, unsigned nFlags) {
    // The flag is raised again below because the call returns early for automatic totals, before
    // raising it itself.
    _SetHauteurLigneTableParam(nLigne, nHauteur, nFlags);
    SetHauteurLigneDiverse(true);
}

// An entry may exist only to remember the column that fixed the height; its program height of 0
// then means none was set. On false, *pnHauteur is left untouched and the caller has to supply its
// own default.
bool CChampTable::bHauteurLigneAffecteParCode(int64_t nLigne, int* pnHauteur) {
    const STElemListe* pst = nLigne >= 0 ? pstGetValLigne(static_cast<long>(nLigne)) : nullptr;
    if (!pst || !pst->pclStyleLigne) return false;
    const auto it = m_tabHauteurLigne.find(pst->pclStyleLigne);
    if (it == m_tabHauteurLigne.end() || it->second.nHauteurParCode == 0) return false;
    if (pnHauteur) *pnHauteur = nConvertKVKMVersAPI(it->second.nHauteurParCode);
    return true;
}

// This only records the height as a floor for the automatic sizing; the height in the row's style
// does not move. A row without a style has nothing to key the record on and is ignored.
void CChampTable::SetHauteurLigneAffecteParCode(int64_t nLigne, int nHauteur) {
    const STElemListe* pst = nLigne >= 0 ? pstGetValLigne(static_cast<long>(nLigne)) : nullptr;
    if (pst && pst->pclStyleLigne) m_tabHauteurLigne[pst->pclStyleLigne].nHauteurParCode = nConvertAPIVersKVKM(nHauteur);
}

void CChampTable::_RAZHauteurPropreLigne() {
    // Only the rows' own heights go: a row style also holds the row's
    // colours, its collapsed breaks and its cell width, which stay.
    for (STElemListe& st : m_tabElem)
        if (st.pclStyleLigne) st.pclStyleLigne->SetHauteurLigne(CStyleLigne::HAUTEUR_AUCUNE);
    // The recorded heights go together with the styles' heights. If they stayed, an old program
    // height would still act as a floor the next time the row is sized automatically.
    m_tabHauteurLigne.clear();
    clGetCacheHauteur().SetInvalide();
}

// -1 means that no single column is known to have fixed the height: either nothing was recorded,
// or the last sizing measured all columns together.
int CChampTable::_nGetNumColQuiFixeHauteurMax(int64_t nLigne) {
    const STElemListe* pst = nLigne >= 0 ? pstGetValLigne(static_cast<long>(nLigne)) : nullptr;
    if (!pst || !pst->pclStyleLigne) return -1;
    const auto it = m_tabHauteurLigne.find(pst->pclStyleLigne);
    return it == m_tabHauteurLigne.end() ? -1 : it->second.nColFixeHauteur;
}

void CChampTable::_SetNumColQuiFixeHauteurMax(int64_t nLigne, int nCol) {
    const STElemListe* pst = nLigne >= 0 ? pstGetValLigne(static_cast<long>(nLigne)) : nullptr;
    if (pst && pst->pclStyleLigne) m_tabHauteurLigne[pst->pclStyleLigne].nColFixeHauteur = nCol;
}

// A vertical merge is measured on its top cell; cells covered from above give 0. With rows of 20,
// 20 and 30 merged, the first answers 70 and the other two 0. Separators are included, breaks are
// not.
int CChampTable::nGetHauteurCellule(int64_t nLigne, int nCol) {
    if (_bCelluleFusionneHaut(nLigne, nCol)) return 0;
    if (!_bCelluleFusionneBas(nLigne, nCol)) return nHauteurLigneSansRupture(nLigne, 0);
    int nSomme = nHauteurLigneSansRupture(nLigne, 0);
    const int64_t nNombre = llListeOccurrence();
    for (int64_t l = nLigne + 1; l < nNombre; ++l) {
        // A cell without a style ends the merge, even if the row above says it continues
        // downwards.
        if (!pclGetStyleCell(l, nCol)) break;
        nSomme += nHauteurLigneSansRupture(l, 0);
        if (!_bCelluleFusionneBas(l, nCol)) break;
    }
    return nSomme;
}

int CChampTable::nGetLargeurCellule(int64_t nLigne, int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol) return 0;
    // Merges follow the order of display, which the user may have changed, while nCol is a
    // creation number. The walks below therefore go by position and convert back for each column.
    const int nPos = nGetNumAffColFromNumCreation(nCol);
    const int nNbAff = static_cast<int>(m_tabOrdreAffichage.size());
    if (_bCelluleFusionneAGauche(nLigne, nCol)) {
        // Covered: drawn by the first visible column of the merge.
        for (int p = nPos - 1; p >= 0; --p) {
            const int c = nGetNumColCreationFromNumAff(p);
            CColonneDeTable* pcl = pclGetColonneSure(c);
            if (pcl && pcl->bIsVisible()) return 0;
            // The column that is not itself covered begins the merge. Going further left would
            // take in columns that do not belong to it.
            if (!_bCelluleFusionneAGauche(nLigne, c)) break;
        }
        return pclCol->nGetLargeurColAPI();
    }
    int nLargeur = pclCol->nGetLargeurColAPI();
    if (!_bCelluleFusionneADroite(nLigne, nCol)) return nLargeur;
    // Hidden columns inside the merge add no width but do not interrupt it. The walk ends at a
    // column that is not joined on its left, or after the one that does not carry the merge on to
    // the right.
    for (int p = nPos + 1; p < nNbAff; ++p) {
        const int c = nGetNumColCreationFromNumAff(p);
        if (!_bCelluleFusionneAGauche(nLigne, c)) break;
        CColonneDeTable* pcl = pclGetColonneSure(c);
        if (pcl && pcl->bIsVisible()) nLargeur += pcl->nGetLargeurColAPI();
        if (!_bCelluleFusionneADroite(nLigne, c)) break;
    }
    return nLargeur;
}

void CChampTable::onChangeHauteurLigneTable(int64_t nLigne, unsigned, int nDelta) {
    // A valid cache is shifted by the difference instead of being dropped, which spares a new
    // computation; an invalid one holds nothing to shift.
    if (clGetCacheHauteur().bEstValide()) clGetCacheHauteur().AjouteHauteur(nDelta);
    SetHauteurLigneDiverse(true);
    if (bVivant()) {
        _UpdateLayout(4, static_cast<long>(nLigne), 0x40000);
        Invalidate(nullptr, 0);
    }
}

// ---------------------------------------------------------------------------
// Automatic row height

int CChampTable::_nGetHauteurMaxLigne(int64_t nLigne) {
    // Upper limit for the automatic sizing, without separator. With a line limit it is that many
    // text lines: 5 lines of 16 give 80, but never less than the default height.
    const int nDefaut = nHauteurDefautLigne(0);
    if (m_nNbLigneMax > 0) {
        CLibelle* pcl = _pclGetLibelleLigne(nLigne);
        CInfoDessinPourCalcTaille clInfo;
        const int n1 = pcl ? pcl->nGetHauteur1LigneTexte(&clInfo) : 0;
        return std::max(nDefaut, n1 * m_nNbLigneMax);
    }
    // Without a line limit the client height bounds the row, leaving room for one default row when
    // possible. With a default of 20, a client of 300 gives 279; a client of 40 is too small for
    // that and gives 40.
    const int c = nGetHauteurZoneClient();
    return 2 * nDefaut < c ? c - nDefaut - 1 : c;
}

int CChampTable::_vnGetLargeurColPourCalcHauteurUtile(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    return pcl ? pcl->nGetLargeurColAPI() : 0;
}

// Height this cell asks of its row. 0 means that the cell has no say: hidden column, no value, or
// a single-line column unless nFlags is 1. The callers take a maximum, so such a cell does not
// count.
int CChampTable::_nGetHauteurMaxData1Cell(int64_t nLigne, int nCol, unsigned nFlags, int nMax) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || !pclCol->bIsVisible() || (!pclCol->bMultiligne() && nFlags != 1)) return 0;
    const CAny* pclValeur = pclGetCellValueConst(nCol, nLigne, false);
    if (!pclValeur) return 0;
    // The caption the cell is drawn with, unselected (a reference of ours).
    CLibelle* pclStyle = _pclGetLibelleDrawer(pGetDataLigne(nLigne), nLigne, nCol, false);
    if (!pclStyle) return 0;
    // A cell merged to the right wraps its text over the whole merged width. Using its own
    // column's width would overestimate the number of lines.
    int nLargeur = _bCelluleFusionneADroite(nLigne, nCol) ? nGetLargeurCellule(nLigne, nCol)
                                                          : _vnGetLargeurColPourCalcHauteurUtile(nCol);
    // The column takes its own margins off the width.
    int n = _nGetHauteurDataCol(pclCol, *pclStyle, *pclValeur, nLargeur, nMax);
    // The caption was obtained for this measurement and must be released on this path, after its
    // last use.
    pclStyle->nRelease();
    if (_bCelluleFusionneBas(nLigne, nCol)) {
        const int nFusion = nGetHauteurCellule(nLigne, nCol);
        // The rows below already provide part of the height, so this row is asked only for what is
        // missing. A text of 70 over two rows of 20 gives 70 + 20 - 40 = 50, and 50 + 20 makes the
        // 70. A result below the row's base height, even a negative one, disappears in the
        // caller's maximum. A cell covered from above asks for nothing.
        n = nFusion == 0 ? 0 : n + nHauteurLigneSansRupture(nLigne, 1) - nFusion;
    }
    return n;
}

int CChampTable::_nGetHauteurMaxDataLigne(int64_t nLigne, int nCol, unsigned nFlags, int nMax) {
    int nBase = 0;
    // The floor is the height set by program, or the default height when there is none. Text can
    // raise the row above it, but emptying the cells does not bring the row below it.
    if (!bHauteurLigneAffecteParCode(nLigne, &nBase)) nBase = nHauteurDefautLigne(0);
    if (nCol >= 0) {
        const int n = _nGetHauteurMaxData1Cell(nLigne, nCol, nFlags, nMax);
        // With bit 2, a single cell that has no say gives 0 instead of the floor.
        // _GestionHauteurLigneAuto takes that as a reason to leave the row as it is.
        if (n == 0 && (nFlags & 2)) return 0;
        return std::max(n, nBase);
    }
    int nMaxi = nBase;
    for (int c = 0; c < nGetNbColonneEtAttribut(); ++c)
        nMaxi = std::max(nMaxi, _nGetHauteurMaxData1Cell(nLigne, c, nFlags, nMax));
    return nMaxi;
}

void CChampTable::_GestionHauteurLigneAuto(int64_t nLigne, unsigned nFlags, int nCol) {
    // Adjusts one row to its multi-line cells. With nCol at -1 all columns are measured; with a
    // column, only that one, after a change in its cell. Direct modification of this sequence
    // needs care: each early return below leaves the row's height and its recorded column
    // untouched.
    if (!m_bHauteurLigneAuto || bModeEdition() || vbModeRotation90() || nLigne < 0) return;
    if (nCol >= 0) {
        CColonneDeTable* pcl = pclGetColonneSure(nCol);
        if (!pcl || !pcl->bMultiligne() || !pcl->bIsVisible()) return;
    }
    if (nLigne >= llListeOccurrence() || !pstGetValLigne(static_cast<long>(nLigne))) return;
    const int nSep = _nSeparateurLigne();
    int nCourante = nHauteurLigneSansRupture(nLigne, 0);
    // A row that currently takes no room stays that way, so sizing does not make it reappear,
    // unless the caller passes 0x800.
    if (nCourante == 0 && !(nFlags & 0x800)) return;
    // The minimum, the limit and the data heights are all without separator, so the current height
    // must be too. Otherwise the row would seem one unit too tall at each pass.
    nCourante -= nSep;
    const int nMinimum = nHauteurDefautLigne(0);
    const int nMax = _nGetHauteurMaxLigne(nLigne);
    const int nData = _nGetHauteurMaxDataLigne(nLigne, nCol, nCol >= 0 ? 2u : 0u, nMax);
    // The limit stops growth but does not cut a row that is already taller. With a limit of 80 and
    // data of 100, a row of 20 goes to 80 and a row of 120 goes to 100; with data of 150, the row
    // of 120 stays as it is.
    const int r = std::min(std::max(nMax, nCourante), nData);
    if (r == nCourante || r == 0 || r < nMinimum) return;
    if (nCol >= 0 && r < nCourante) {
        // Shrinking: only the column that fixed the height may, else all
        // columns are measured again.
        const int nFixe = _nGetNumColQuiFixeHauteurMax(nLigne);
        // Suppose column 2 fixed the row at 60. A shorter text in column 4 changes nothing, since
        // column 2 still needs the room. A shorter text in column 2 starts a full measurement,
        // because another column may now be the tallest.
        if (nFixe != nCol && nFixe != -1) return;
        // With -1 this branch cannot be entered again, so the recursion stops after one level.
        _GestionHauteurLigneAuto(nLigne, nFlags, -1);
        return;
    }
    // Only bit 4 is passed on, so bit 2 is always clear and an automatic height is not recorded as
    // one set by program. This call also has to come first: it creates the row style that the next
    // line needs to record the column.
    _vSetHauteurLigne(nLigne, r, nFlags & 4);
    _SetNumColQuiFixeHauteurMax(nLigne, nCol);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::_GestionHauteurAuto_TouteLigneVisible(int nMode) {
    const int64_t nNombre = llListeOccurrence();
    int64_t nDebut = 0, nFin = nNombre;
    // With direct access the rows outside the view may not be loaded, so even a full pass keeps to
    // the visible ones. One row more is taken for the one that may be partly visible at the
    // bottom.
    if (nMode == 1 || bAccesDirect()) {
        nDebut = nGetPosPremierVisible();
        nFin = std::min<int64_t>(nNombre, nDebut + nGetNbLignesVisibles() + 1);
    }
    for (int64_t l = nDebut; l < nFin; ++l) _GestionHauteurLigneAuto(l, 0, -1);
    clGetCacheHauteur().SetInvalide();
}

// ---------------------------------------------------------------------------
// Title band

int CChampTable::_nGetLargeurTitreCol(int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol) return 0;
    // Merge bits of a title: 1 with the next visible column, 2 with the
    // previous one (that one's title covers this column).
    const int32_t nFusion = pclCol->nGetFusion();
    // The covering title is measured with this column's width included, so counting it here as
    // well would be double.
    if (nFusion & 2) return 0;
    int nLargeur = pclCol->nGetLargeurColAPI();
    if (!(nFusion & 1)) return nLargeur;
    // The following columns up to and including the first that does not
    // carry the merge on; hidden ones count 0.
    const int nNb = static_cast<int>(m_tabOrdreAffichage.size());
    // Example: A of 100 with bit 1, B hidden, C of 50 with bits 1 and 2, D of 80 with bit 2. The
    // title of A gets 100 + 50 + 80 = 230. A hidden column is passed over before its merge bits
    // are looked at, so it cannot end the merge.
    for (int p = nGetNumAffColFromNumCreation(nCol) + 1; p < nNb; ++p) {
        CColonneDeTable* pcl = pclGetColonneSure(nGetNumColCreationFromNumAff(p));
        if (!pcl || !pcl->bIsVisible()) continue;
        nLargeur += pcl->nGetLargeurColAPI();
        if (!(pcl->nGetFusion() & 1)) break;
    }
    return nLargeur;
}

void CChampTable::_CalculHautEtNbLigneTitrecol(int nCol, int, const CInfoDessin& clInfo, int* pnHauteur,
                                               int* pnLignes) {
    *pnHauteur = 0, *pnLignes = 0;
    // Both results stay at 0 when the title has no reason to enlarge the band. The caller keeps
    // the largest height, so such a column simply does not count.
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    CStyleTable* pclStyle = pclStyleTable(pclGetStyleListe());
    if (!pclCol || !pclStyle || !pclCol->bIsVisible()) return;
    CadreTitreColonne& clCadre = pclStyle->clGetCadreTitreColonne();
    CLibelle& clLibelle = clCadre.clGetLibelle();
    int nLargeur = _nGetLargeurTitreCol(nCol);
    // The sort symbol and the search symbol each take 11 units from the text, as do the margins.
    // What remains is the width the title can really wrap in.
    if (pclCol->bGetEstTriable() && clCadre.bGetDessinSymboleTriable()) nLargeur -= 11;
    if (pclCol->bGetRechercheAutorisee()) nLargeur -= 11;
    tagRECT rMarge{};
    clCadre.GetMargeLibelle(&rMarge);
    if (rMarge.left > 0) nLargeur -= rMarge.left;
    if (rMarge.right > 0) nLargeur -= rMarge.right;
    const wchar_t* psz = pclCol->pszGetTitre();
    // These titles keep the one-line band: less than 30 units left for the text, no text, a text
    // containing an escape character, or a single word, which has no blank to wrap at.
    if (nLargeur < 30 || !psz || std::wcschr(psz, L'\x1b') || bUnSeulMot(psz)) return;
    int n = clLibelle.bGetRetourALaLigne() ? clLibelle.nGetNbLigneNeeded(clInfo, psz, nLargeur) : nLignesTexte(psz);
    // At most 5 lines are counted, so that a long title in a narrow column does not take over the
    // client area.
    n = std::min(n, 5);
    *pnLignes = n;
    *pnHauteur = n * clLibelle.nGetHauteur1LigneTexte(&clInfo);
}

int CChampTable::_nCalculeHauteurTitre(int nHauteur) {
    // A height set by program wins over everything, 0 included; a negative value means that none
    // was set.
    if (m_nHauteurTitreParCode >= 0) return nConvertCODEKLVersAPI(m_nHauteurTitreParCode, 0);
    CStyleTable* pclStyle = pclStyleTable(pclGetStyleListe());
    if (vbModeRotation90() || !pclStyle || !pclStyle->bGetTitreMultilignes()) return nHauteur;
    CInfoDessinPourCalcTaille clInfo;
    int nMax = 0;
    for (int c = 0; c < nGetNbColonneEtAttribut(); ++c) {
        int h = 0, n = 0;
        _CalculHautEtNbLigneTitrecol(c, nHauteur, clInfo, &h, &n);
        nMax = std::max(nMax, h);
    }
    // When the drawn band already holds the tallest title it is kept as it is, without adding any
    // space around the text.
    if (nHauteur >= nMax) return nHauteur;
    const int n1 = pclStyle->clGetCadreTitreColonne().clGetLibelle().nGetHauteur1LigneTexte(&clInfo);
    // The space the drawn band leaves around one line is kept around several. A band of 24 with
    // lines of 16 leaves 8, so three lines give 48 + 8 = 56.
    return nMax + std::max(0, nHauteur - n1);
}

void CChampTable::MAJHauteurTitre(int bRepeint) {
    CStyleTable* pclStyle = pclStyleTable(pclGetStyleListe());
    // The computation restarts from the one-line height in the style, not from the current band.
    // Starting from the current one would prevent the band from shrinking when the titles get
    // shorter.
    const int nDessin = pclStyle ? nConvertKVKMVersAPI(pclStyle->nGetHauteurTitre1Ligne()) : 0;
    const int nAvant = m_nHauteurTitre;
    m_nHauteurTitre = _nCalculeHauteurTitre(nDessin);
    // The titles' band is taken off the client area.
    if (m_nHauteurTitre != nAvant) MAJDecalageClient();
    if (bRepeint && m_nHauteurTitre != nAvant && bVivant()) {
        const int nGrowing = m_nNumColGrowing;
        // During these updates _vnNumColGrowing answers -1, so a resize they might cause does not
        // move the growing column, whose change of width could call this method again. The number
        // is put back afterwards.
        m_nNumColGrowing = -1;
        MAJZoneNC();
        UpdateGeometryAscenceurV();
        m_nNumColGrowing = nGrowing;
        Invalidate(nullptr, 0);
    }
}

// ---------------------------------------------------------------------------
// Column widths

int CChampTable::_nLargeurBoutonFleche() { return 0; }

// Sums the visible columns between two display positions, nFin excluded. Bit 2 stops at the first
// column not fixed on the left. Bit 4 takes the reference widths for the anchoring and bit 8 the
// initial ones, bit 4 having priority; otherwise the current widths count.
int CChampTable::_nGetSigmaLargeurColOpt(int nPremier, int nFin, unsigned nFlags) {
    int nSomme = vbModeRotation90() ? 0 : _nLargeurBoutonFleche();
    nFin = std::min(nFin, static_cast<int>(m_tabOrdreAffichage.size()));
    for (int p = std::max(0, nPremier); p < nFin; ++p) {
        const int nCol = nGetNumColCreationFromNumAff(p);
        CColonneDeTable* pcl = pclGetColonneSure(nCol);
        if (!pcl || !pcl->bIsVisible()) continue;
        // The same fixed test as the layout's (a derived table may fix columns).
        if ((nFlags & 2) && !vbColonneFixeeAGauche(nCol)) break;
        nSomme += (nFlags & 4)   ? pcl->nGetLargeurRefAncrage()
                  : (nFlags & 8) ? pcl->nGetLargeurInitialeColAPI()
                                 : pcl->nGetLargeurColAPI();
    }
    return nSomme;
}

// The columns are considered to fill the table within 9 units either way. In rotated mode they run
// along the height, so the client height is what they are compared with.
bool CChampTable::bTouteLaLargeurEstOccupee() {
    const int nClient = vbModeRotation90() ? nGetHauteurZoneClient() : nGetLargeurZoneClient();
    return std::abs(nGetSigmaLargeurColVisible() - nClient) <= 9;
}

// Counts 10 units per character, without measuring a font, and never more than the client width:
// 20 characters give 200.
int CChampTable::_nGetLargeurChar(int n) { return std::min(nGetLargeurZoneClient(), 10 * n); }

int CChampTable::_vnNumColGrowing(unsigned nFlags) {
    // The growing column takes up the width the others leave. It gives way to proportional
    // anchoring: one visible column with an anchoring rate is enough to answer -1. In edit mode it
    // acts only with bit 0x200, and a hidden one does not act at all.
    if (m_nNumColGrowing < 0) return -1;
    if (bModeEdition() && !((wGetFlagAutoResize() | nFlags) & 0x200)) return -1;
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->bIsVisible() && pcl->nGetTauxAncrage() != 0) return -1;
    CColonneDeTable* pcl = pclGetColonneSure(m_nNumColGrowing);
    return pcl && pcl->bIsVisible() ? m_nNumColGrowing : -1;
}

bool CChampTable::bGereAutoColResize(int nCol, int nNouvelle, int nAncienne, int nMode) {
    const int g = _vnNumColGrowing();
    CColonneDeTable* pclG = pclGetColonneSure(g);
    if (!pclG) return false;
    // The growing column absorbs the difference so that the total stays the same. When a column
    // goes from 100 to 130, a growing column of 200 goes to 170.
    const int nLargeurG = nAncienne + pclG->nGetLargeurColAPI() - nNouvelle;
    if (nMode == 0) {
        // False leaves both widths as they were, and the caller then resizes the column alone.
        // This happens when the columns already need the horizontal scroll bar, when the growing
        // column is the one being resized or is displayed before it, or when it would fall below
        // its minimum.
        if (vbAscenceurHNeeded() || nCol == g) return false;
        if (nGetNumAffColFromNumCreation(g) < nGetNumAffColFromNumCreation(nCol)) return false;
        if (nLargeurG < pclG->nGetLargeurMinEcr()) return false;
        if (CColonneDeTable* pcl = pclGetColonneSure(nCol)) pcl->SetLargeurColEcr(nNouvelle);
    }
    // In the other modes the checks above are skipped and nCol is not resized here; only the
    // growing column takes up the difference.
    pclG->SetLargeurColEcr(nLargeurG);
    if (nMode == 0 && bVivant()) Invalidate(nullptr, 0);
    return true;
}

void CChampTable::ChangeLargeurColonneDirect(int nCol, int nLargeur) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return;
    const int nAncienne = pcl->nGetLargeurColAPI();
    // When the growing column has compensated, the work is done and the anchoring references are
    // left alone.
    if (bGereAutoColResize(nCol, nLargeur, nAncienne, 0)) return;
    pcl->SetLargeurColEcr(nLargeur);
    // The reference moves by the same difference instead of taking the new width, because the
    // current width may already include a share of anchoring. With a reference of 100 and a width
    // of 120, a change to 150 gives a reference of 130, and the next resize keeps the user's 30.
    pcl->SetLargeurRefAncrage(pcl->nGetLargeurRefAncrage() + nLargeur - nAncienne);
    if (bVivant()) {
        UpdateGeometryAscenceurH();
        Invalidate(nullptr, 0);
    }
}

void CChampTable::_ChangeLargeurColonne(int nCol, int nLargeur, int bForce) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || pcl->nGetLargeurColAPI() == nLargeur) return;
    if (bForce) {
        // A forced change leaves at least 4 units, so the column stays visible. Otherwise 0 is
        // accepted, subject to the column's own minimum.
        if (nLargeur <= 3) nLargeur = 4;
    } else if (nLargeur < 0)
        nLargeur = 0;
    nLargeur = std::max(nLargeur, pcl->nGetLargeurMinEcr());
    // Tested again because the limits may have brought the request back to the current width. No
    // notification or title computation is then needed.
    if (pcl->nGetLargeurColAPI() == nLargeur) return;
    // A hidden column just keeps the width for when it is shown: no other column makes room for it
    // and nothing is notified.
    if (!pcl->bIsVisible()) {
        pcl->SetLargeurColEcr(nLargeur);
        return;
    }
    ChangeLargeurColonneDirect(nCol, nLargeur);
    pcl->vOnLargeurChanged();
    _NotifieColPositionChangedSiPasVerrou(nGetNumAffColFromNumCreation(nCol) + 1);
    // The width decides how the title wraps, so the band is computed again once the new width is
    // in place.
    if (bGetTitreMultilignes() && dwGetId() != 102) MAJHauteurTitre(1);
}

int CChampTable::_vnEvaLargeurData(int nCol, int64_t nLigne) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    const CAny* pclValeur = pclGetCellValueConst(nCol, nLigne, false);
    CLibelle* pclLib = _pclGetLibelleLigne(nLigne);
    if (!pclCol || !pclValeur || !pclLib) return 0;
    return _nGetLargeurDataCol(pclCol, *pclLib, *pclValeur);
}

// Every row of the table is measured, not just the visible ones, so the cost grows with the number
// of rows.
int CChampTable::_EvalMaxLargeurFromData(int nCol) {
    int nMax = 0;
    const int64_t nNombre = llListeOccurrence();
    for (int64_t l = 0; l < nNombre; ++l) nMax = std::max(nMax, _vnEvaLargeurData(nCol, l));
    return nMax;
}

void CChampTable::_AjusteLargeurColonnes(unsigned nFlags) {
    const int nNb = nGetNbColonneEtAttribut();
    // The widths are indexed by creation number and applied at the end, since the remaining space
    // can be shared out only once all of them are known. Bit 1 of nFlags ignores the data; bit 2
    // restricts the work to visible rows and adjustable columns.
    std::vector<int> tabLargeur(static_cast<size_t>(nNb), 0);
    CStyleTable* pclStyle = pclStyleTable(pclGetStyleListe());
    CInfoDessinPourCalcTaille clInfo;
    // Visible rows only with bit 2.
    int64_t nDebut = 0, nFin = llListeOccurrence();
    if (nFlags & 2) {
        nDebut = nGetPosPremierVisible();
        nFin = std::min<int64_t>(nFin, nDebut + nGetNbLignesVisibles() + 1);
    }
    for (int c = 0; c < nNb; ++c) {
        CColonneDeTable* pcl = pclGetColonneSure(c);
        if (!pcl) continue;
        int n = pcl->nGetLargeurMinEcr();
        if (pclStyle) {
            // The title: its text in the title frame, the frame's thickness
            // on both sides, 4 pixels, and the sort arrow.
            CadreTitreColonne& clCadre = pclStyle->clGetCadreTitreColonne();
            tagSIZE st{};
            clCadre.clGetLibelle().GetNeededSizeExPeintre(clInfo, pcl->pszGetTitre(), 2, 0, &st);
            int nTitre = static_cast<int>(st.cx) + 2 * clCadre.nEpaisseurCadreAPI() + 4;
            if (pcl->bGetEstTriable()) nTitre += 11;
            n = std::max(n, nTitre);
        }
        if (pcl->bIsVisible() && !(nFlags & 1))
            for (int64_t l = nDebut; l < nFin; ++l) n = std::max(n, _vnEvaLargeurData(c, l));
        // A column that may not be adjusted counts with its present width. The space left for the
        // others would otherwise be computed on a width it will not take.
        if ((nFlags & 2) && !pcl->bGetAjustable()) n = pcl->nGetLargeurColAPI();
        tabLargeur[static_cast<size_t>(c)] = n;
    }
    // Spread what is left of the client width over the visible columns.
    const int nClient = vbModeRotation90() ? nGetHauteurZoneClient() : nGetLargeurZoneClient();
    // A growing column already takes what is left, so there is a spread only when none is active.
    if (_vnNumColGrowing() < 0) {
        int nSomme = vbModeRotation90() ? 0 : _nLargeurBoutonFleche();
        std::vector<int> tabPartage;
        for (int p = 0; p < static_cast<int>(m_tabOrdreAffichage.size()); ++p) {
            const int c = nGetNumColCreationFromNumAff(p);
            CColonneDeTable* pcl = pclGetColonneSure(c);
            if (!pcl || !pcl->bIsVisible()) continue;
            nSomme += tabLargeur[static_cast<size_t>(c)];
            if (!(nFlags & 2) || pcl->bGetAjustable()) tabPartage.push_back(c);
        }
        const int nReste = nClient - nSomme;
        if (nReste > 0 && !tabPartage.empty()) {
            const int n = static_cast<int>(tabPartage.size());
            // The remainder of the division goes one unit at a time to the first columns
            // displayed: 10 units over 3 columns give 4, 3 and 3. When the columns exceed the
            // client width, nothing is taken off them here.
            for (int i = 0; i < n; ++i)
                tabLargeur[static_cast<size_t>(tabPartage[static_cast<size_t>(i)])] += nReste / n + (i < nReste % n ? 1 : 0);
        }
    }
    for (int c = 0; c < nNb; ++c) {
        CColonneDeTable* pcl = pclGetColonneSure(c);
        if (!pcl || ((nFlags & 2) && !pcl->bGetAjustable())) continue;
        int n = std::max(tabLargeur[static_cast<size_t>(c)], pcl->nGetLargeurMinEcr());
        // A live table bounds each column to the client width. Before that, the client has no
        // dependable size and the initial width is the bound; zero or less means no bound.
        const int nBorne = bVivant() ? nClient : pcl->nGetLargeurInitialeColAPI();
        if (nBorne > 0) n = std::min(n, nBorne);
        pcl->SetLargeurColEcr(n);
        // The reference takes the new width too, so that the next resize with anchoring starts
        // from it and does not bring back the old one.
        pcl->SetLargeurRefAncrage(n);
    }
    if (bVivant()) {
        UpdateGeometryAscenceurV();
        Invalidate(nullptr, 0);
        _NotifieColLargeurChanged(1);
    }
}

void CChampTable::vOnFenAdapteTaille(int nCause, const tagSIZE& stAvant) {
    // The columns are adjusted before the list does its part, so that the list works with the
    // final widths.
    if (nCause == 0) _AjusteLargeurColonnes(2);
    CChampListe::vOnFenAdapteTaille(nCause, stAvant);
}

// Titles are not measured here, unlike in the adjustment of the columns: each visible column
// counts for its widest value among the visible rows, or its minimum width.
int CChampTable::_nGetLargeurOptimale() {
    int nSomme = _nLargeurBoutonFleche();
    const int64_t nDebut = nGetPosPremierVisible();
    const int64_t nFin = std::min<int64_t>(llListeOccurrence(), nDebut + nGetNbLignesVisibles() + 1);
    for (int c = 0; c < nGetNbColonneEtAttribut(); ++c) {
        CColonneDeTable* pcl = pclGetColonneSure(c);
        if (!pcl || !pcl->bIsVisible()) continue;
        int n = pcl->nGetLargeurMinEcr();
        for (int64_t l = nDebut; l < nFin; ++l) n = std::max(n, _vnEvaLargeurData(c, l));
        nSomme += n;
    }
    return nSomme;
}

// An empty table gives false and leaves the size untouched. With 0x10 the caller's width is kept.
// The width comes from the visible rows, but the height adds up all of them.
bool CChampTable::vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE, unsigned nFlags) {
    if (!pstOptimale || llListeOccurrence() == 0) return false;
    if (!(nFlags & 0x10)) pstOptimale->cx = _nGetLargeurOptimale();
    // The sum is kept on 64 bits and capped at the end, since a long table could overflow an int.
    int64_t nHauteur = 0;
    for (int64_t l = 0; l < llListeOccurrence(); ++l) nHauteur += nHauteurLigne(l, 0);
    pstOptimale->cy = static_cast<int>(std::min<int64_t>(nHauteur, INT32_MAX));
    return true;
}

// ---------------------------------------------------------------------------
// Anchoring

bool CChampTable::_bColonneAncreeExiste() {
    if (_vnNumColGrowing() >= 0) return true;
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->bIsVisible() && pcl->nGetTauxAncrage() != 0) return true;
    return false;
}

bool CChampTable::_bCalculParamAncrage(int nDelta, int* pnTotalTaux, int* pnSigne, int* pnReste) {
    int nTotal = 0;
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->bIsVisible()) nTotal += pcl->nGetTauxAncrage();
    *pnTotalTaux = nTotal;
    // Without any rate there is nothing to share and the divisions below would be by zero. The
    // sign and the remainder are then not written, so the caller has to give them a value first.
    if (nTotal == 0) return false;
    // Integer division loses a little for each column, and this loss is what the remainder
    // measures. A delta of 10 over three equal rates gives 3 + 3 + 3, remainder 1, sign 1; a delta
    // of -10 gives remainder 1, sign -1.
    int nSomme = 0;
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->bIsVisible() && pcl->nGetTauxAncrage() != 0)
            nSomme += nDelta * pcl->nGetTauxAncrage() / nTotal;
    *pnSigne = nDelta < 1 ? -1 : 1;
    *pnReste = std::abs(nDelta - nSomme);
    return true;
}

void CChampTable::_SetLargeurRefAncrage1Col(int nCol, int nLargeur) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return;
    pcl->SetLargeurRefAncrage(nLargeur);
    // Outside edit mode the current width also becomes the initial one, together with the new
    // reference.
    if (bModeEdition()) return;
    pcl->SetLargeurInitialeColAPI(pcl->nGetLargeurColAPI());
}

// Shares nDelta between the visible anchored columns according to their rates. Mode 5 moves only
// the reference widths and displays nothing; the other modes change the current widths and leave
// the references in place.
void CChampTable::_AppliqueAncrageCol_Multi(int nDelta, int nMode) {
    if (!pclGetFenPrincipale()) return;
    if (bModeEdition() && !(wGetFlagAutoResize() & 0x200) && nMode != 2) return;
    if (m_bAncrageSuspendu) return;
    if (m_bMAJVisibiliteColEnCours && nMode != 3 && nMode != 4) return;
    int nTotalTaux = 0, nSigne = 1, nReste = 0;
    // 5 includes bit 4, so the reference widths are summed and not the current ones. They are
    // compared with the client width the table had at its reference size, obtained by taking off
    // the present difference between outer and client width.
    const int nTotal = _nGetSigmaLargeurColOpt(0, nGetNbColonneEtAttribut(), 5) + m_anCompensationAncrage[0];
    const int nRefClient = nGetLargeurRefAncrage() - (nGetLargeur() - nGetLargeurZoneClient());
    // The start-up spread (mode 1) is bounded by its caller to a small
    // difference and applies as it is.
    if (nTotal > nRefClient && nGetDecalageHorizontal() == 0 && nMode != 1 && nMode != 2 && nMode != 4 && nMode != 5 &&
        nConvertAPIVersKV(nTotal - nRefClient) > 3) {
        // Columns that already overflowed at the reference size absorb the enlargement first. With
        // 520 units of columns in a client of 500, a delta of 30 leaves 10 to share, while a delta
        // of 10 becomes -10 and changes nothing.
        nDelta += nRefClient - nTotal;
        if (nDelta < 0) return;
    }
    if (!_bCalculParamAncrage(nDelta, &nTotalTaux, &nSigne, &nReste)) return;
    bool bChange = false;
    for (int c = 0; c < nGetNbColonneEtAttribut(); ++c) {
        CColonneDeTable* pcl = pclGetColonneSure(c);
        if (!pcl || !pcl->bIsVisible() || pcl->nGetTauxAncrage() == 0) continue;
        // The computation starts from the reference width, not the current one, so successive
        // resizes do not accumulate rounding errors. The product is divided exactly as in
        // _bCalculParamAncrage; a different formula would no longer match its remainder.
        int n = pcl->nGetTauxAncrage() * nDelta / nTotalTaux + pcl->nGetLargeurRefAncrage();
        // The lost units are returned one per column, in creation order, in the direction of the
        // resize.
        if (nReste > 0) n += nSigne, --nReste;
        n = std::max(n, pcl->nGetLargeurMinEcr());
        if (nMode == 5) {
            _SetLargeurRefAncrage1Col(c, n);
            continue;
        }
        if (n != pcl->nGetLargeurColAPI()) {
            pcl->SetLargeurColEcr(n);
            pcl->vOnLargeurChanged();
            bChange = true;
        }
    }
    // Mode 5 always ends here, since it has changed references only.
    if (!bChange) return;
    _NotifieColPositionChangedSiPasVerrou(0);
    // New widths change the wrapping of multi-line cells, so the visible rows are sized again
    // after the columns have all been set.
    _GestionHauteurAuto_TouteLigneVisible(1);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::_AppliqueAncrageCol_Mono(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return;
    // The column takes exactly what the others leave. With a client of 500, columns totalling 450
    // and this one at 100, it goes to 150. The horizontal scroll is added because that part of the
    // columns lies outside the view.
    const int nSomme = nGetSigmaLargeurColVisible();
    const int n = vbModeRotation90() ? nGetHauteurZoneClient() + pcl->nGetLargeurColAPI() - nSomme
                                     : nGetLargeurZoneClient() + nGetDecalageHorizontal() + pcl->nGetLargeurColAPI() - nSomme;
    _ChangeLargeurColonne(nCol, std::max(pcl->nGetLargeurMinEcr(), n), 1);
}

void CChampTable::_SetLargeurRefAncrageColSurCourant(unsigned) {
    // The growing column is included although it has no rate. Other unanchored columns keep their
    // reference, as the anchoring does not use it to size them.
    const int g = _vnNumColGrowing();
    for (int c = 0; c < nGetNbColonneEtAttribut(); ++c) {
        CColonneDeTable* pcl = pclGetColonneSure(c);
        if (pcl && pcl->bIsVisible() && (pcl->nGetTauxAncrage() != 0 || c == g))
            pcl->SetLargeurRefAncrage(pcl->nGetLargeurColAPI());
    }
}

void CChampTable::SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) {
    // The widths before and after are read from the list, because it decides from the flags what
    // is really stored. If the width did not move, the columns have nothing to follow.
    const int nAvant = nGetLargeurRefAncrage();
    CChampListe::SetTailleRefAncrage(nLargeur, nHauteur, nFlags);
    const int nApres = nGetLargeurRefAncrage();
    if (nApres == nAvant) return;
    // The references normally move in proportion to the change, without touching the display. With
    // a growing column, or with one of the bits in 0x108, they take the current widths instead,
    // unless bit 4 forbids it.
    if (!(nFlags & 0x108) && _vnNumColGrowing() < 0)
        _AppliqueAncrageCol_Multi(nApres - nAvant, 5);
    else if (!(nFlags & 4))
        _SetLargeurRefAncrageColSurCourant(nFlags);
}

void CChampTable::vSetTailleEtPosResAncrageSurCourant(unsigned nFlags) {
    CChampListe::vSetTailleEtPosResAncrageSurCourant(nFlags);
    // The compensation is added to the sum of the reference widths when anchoring. As the
    // references are now set again from the current widths, an old compensation would distort that
    // sum.
    m_anCompensationAncrage[0] = m_anCompensationAncrage[1] = 0;
    _SetLargeurRefAncrageColSurCourant(nFlags);
}

void CChampTable::vGetGrowAncrageCellCourante(CChamp*, int* pnDx, int* pnDy) {
    *pnDx = nGetLargeur() - nGetLargeurRefAncrage();
    *pnDy = 0;
    if (_vbHauteurLigneDiverse()) {
        const long n = nGetLigneFocus();
        // Both heights include the separator, so it cancels out. A focused row of 50 with a
        // default of 20 gives a growth of 30.
        if (n >= 0) *pnDy = nHauteurLigneSansRupture(n, 0) - nHauteurDefautLigne(1);
    }
}

void CChampTable::CopieTailleColonneVersInitial(int nLargeurAvant) {
    // The growing column has priority: it simply takes the space left and needs no difference of
    // width, whereas proportional anchoring works from one.
    const int g = _vnNumColGrowing();
    if (g >= 0) {
        _AppliqueAncrageCol_Mono(g);
        return;
    }
    if (!_bColonneAncreeExiste()) return;
    int nDelta = nGetLargeur() - nLargeurAvant;
    if (!bModeEdition()) nDelta += nGetLargeur() - nGetLargeurZoneClient();
    // Mode 3 is one of the two that pass while a change of column visibility is in progress; other
    // modes would return without doing anything.
    _AppliqueAncrageCol_Multi(nDelta, 3);
}

void CChampTable::_AncrageInitialColonnes() {
    // The start-up spread concerns a table still at its initial width, in one precise state of the
    // two scroll bar conditions, and with at least one growing or anchored column to take the
    // difference.
    if (GetConditionCreationAscenceur(true) != 1 || GetConditionCreationAscenceur(false) != 0) return;
    if (nGetLargeur() != nGetLargeurInitiale() || !_bColonneAncreeExiste()) return;
    const int nClient = vbModeRotation90() ? nGetHauteurZoneClient() : nGetLargeurZoneClient();
    const int d = nClient - nGetSigmaLargeurColVisible();
    // A client of 483 for columns of 500 gives -17, which is shared out. A client of 460 gives
    // -40, beyond the 19 units allowed, and the widths stay as they are.
    if (d < -19 || d > 19) return;
    // The columns' anchoring references take the difference with them, so
    // that a later resize starts from the columns as they now fill the client.
    _AppliqueAncrageCol_Multi(d, 1);
    _SetLargeurRefAncrageColSurCourant(0);
}
