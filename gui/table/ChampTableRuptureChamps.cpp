// The controls of break headers and footers: the break attributes that bind
// them to row values, the single set of break controls moved over the row
// under the mouse (parked far outside the table otherwise), clicks and focus
// inside break parts, the display code of headers and footers after a row's
// display code, the shared design layout of all parts, and breaks added,
// attached, detached and removed at run time.
//
// Every run of event code holds the table and its window and checks them
// afterwards: a window closed by the code stops the run with false and
// nothing of the table is touched after that.
#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/champ/TientChamp.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StyleTable.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributBase.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// One reference on a break block for the time of its event code (the code
// may remove the break), given back even when the code throws.
class CTientBloc {
public:
    // The pointer must not be null, since both ends call through it untested. Declare the holder
    // before the event code starts; the block then outlives that code even if the code removes it
    // from the table and the list gives its own reference back.
    explicit CTientBloc(CBlocRuptureZR* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
    ~CTientBloc() { m_pcl->nRelease(); }
    CTientBloc(const CTientBloc&) = delete;
    CTientBloc& operator=(const CTientBloc&) = delete;

private:
    CBlocRuptureZR* m_pcl;
};

// Holds the table and its main window while event code runs, and tells
// whether the code took them away.
class CGardeRupture {
public:
    // Notes whether the window was alive at the start. A window that is not yet alive, or no
    // longer so, would otherwise be taken for one that the event code closed.
    explicit CGardeRupture(CChampTable* pclTable) : m_clTient(pclTable), m_pclFen(pclTable->pclGetFenPrincipale()) {
        if (m_pclFen) {
            m_pclFen->AddRef();
            m_bFenVivante = m_pclFen->bVivant();
        }
    }
    ~CGardeRupture() {
        if (m_pclFen) m_pclFen->nRelease();
    }
    CGardeRupture(const CGardeRupture&) = delete;
    CGardeRupture& operator=(const CGardeRupture&) = delete;
    // True when the table died, or when a window that was alive at construction no longer is. A
    // table without a main window is judged by the table alone. Once this is true, callers return
    // without writing to any member.
    bool bMorte() const { return m_clTient.bMort() || (m_pclFen && m_bFenVivante && !m_pclFen->bVivant()); }

private:
    CTientChamp m_clTient;
    CFenPrincipale* m_pclFen;
    bool m_bFenVivante = false;
};

// The forced current row for a scope, put back unless the table died.
class CLigneForcee {
public:
    // Keeps a reference to a member of the table, so the destructor asks the guard before writing
    // through it. The guard must be declared first: locals are destroyed in reverse order, and the
    // guard is still needed when the old row is put back.
    CLigneForcee(int64_t& ll, const CGardeRupture& clGarde) : m_ll(ll), m_llAvant(ll), m_clGarde(clGarde) {}
    ~CLigneForcee() {
        if (!m_clGarde.bMorte()) m_ll = m_llAvant;
    }
    CLigneForcee(const CLigneForcee&) = delete;
    CLigneForcee& operator=(const CLigneForcee&) = delete;

private:
    int64_t& m_ll;
    int64_t m_llAvant;
    const CGardeRupture& m_clGarde;
};

// One bit of a row's flag word. SetPCodeBasDeRuptureExecuted sets and clears it while keeping the
// other bits, and bGetPCodeBasDeRuptureExecuted reads it.
constexpr uint32_t LIGNE_BAS_RUPTURE_EXECUTE = 0x0040;
constexpr unsigned MSG_BOUTON_GAUCHE_ENFONCE = 513;
constexpr int TYPE_BOUTON = 4;

// The parts know their level: after any change of the list they are told
// their new one.
void RenumeroteRuptures(const CChampTable& clTable) {
    for (int i = 0, n = clTable.nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pcl = clTable.pclGetRupture(i);
        if (!pcl) continue;
        // Only parts whose level or table has changed are initialised again. After an insertion at
        // level 1 in a list of three, the old levels 1 and 2 become 2 and 3 and are told so, while
        // level 0 is left alone.
        if (pcl->clGetHaut().nGetIndiceRupture() != i || pcl->clGetHaut().pclGetTable() != &clTable)
            pcl->clGetHaut().Init(pcl, true, i);
        if (pcl->clGetBas().nGetIndiceRupture() != i || pcl->clGetBas().pclGetTable() != &clTable)
            pcl->clGetBas().Init(pcl, false, i);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Queries

int CChampTable::nGetNumeroRuptureChamp(CChamp* pclChamp, bool* pbHaut) {
    // The output is reset first, so a caller that gets -1 reads false and not a leftover value.
    if (pbHaut) *pbHaut = false;
    if (!pclChamp) return -1;
    // Up through the enclosing super-controls and tab panes (containers
    // that are controls themselves) to the break part.
    CConteneurChamp* pclConteneur = pclChamp->pclGetConteneur();
    // The walk up ends at the first break part, at the top of the chain, or after 64 containers,
    // which bounds it even if the chain were to loop.
    for (int nProfondeur = 0; pclConteneur && nProfondeur < 64; ++nProfondeur) {
        if (CRuptureZR* pclPartie = pclConteneur->vpclCastTSRuptureZR()) {
            // The part is looked up by address in this table's own list. A part that belongs to
            // another table, or whose block has left the list, gives -1 even though the control
            // does sit in a break part.
            for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
                CBlocRuptureZR* pclBloc = pclGetRupture(i);
                if (pclBloc && (&pclBloc->clGetHaut() == pclPartie || &pclBloc->clGetBas() == pclPartie)) {
                    if (pbHaut) *pbHaut = pclPartie->bEstHaut();
                    return i;
                }
            }
            return -1;
        }
        auto* pclChampConteneur = dynamic_cast<CChamp*>(pclConteneur);
        pclConteneur = pclChampConteneur ? pclChampConteneur->pclGetConteneur() : pclConteneur->pclGetConteneurParent();
    }
    return -1;
}

// Looks through the headers of all levels before any footer. If header 1 and footer 0 both hold a
// control of that name, the one in header 1 is returned. Within a part, its own lookup by name
// comes first and the comparison of standard names over nested controls second.
CObjetAPCodeOBJ* CChampTable::pclGetChampFromNameDansRuptures(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    for (int bHaut = 1; bHaut >= 0; --bHaut)
        for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
            CBlocRuptureZR* pclBloc = pclGetRupture(i);
            if (!pclBloc) continue;
            CRuptureZR& clPartie = bHaut ? pclBloc->clGetHaut() : pclBloc->clGetBas();
            if (CChamp* pcl = clPartie.pclGetChampFromName(pszNom)) return pcl;
            // Controls inside other controls of the part, by their standard name.
            CNomStandardPile clNom(pszNom);
            const wchar_t* pszStandard = clNom.pszGetNomStandard();
            if (!pszStandard || !*pszStandard) continue;
            CTTableauPtr<CChamp> tab;
            clPartie.ChampGetListeTousLesChampsFils(tab);
            for (int j = 0, m = tab.nGetNbElement(); j < m; ++j) {
                const wchar_t* psz = tab[j] ? tab[j]->clGetNomStandard().pszGetNomStandard() : nullptr;
                if (psz && wcscmp(psz, pszStandard) == 0) return tab[j];
            }
        }
    return nullptr;
}

CChamp* CChampTable::_pclGetChampFromName_PourRupture(const wchar_t* pszNom) {
    if (nGetNbRupture() == 0) return nullptr;
    return dynamic_cast<CChamp*>(pclGetChampFromNameDansRuptures(pszNom));
}

// Visits the controls level by level, giving the visitor the control and its level. A visitor that
// returns false ends the whole visit, not just the current level, so the deeper levels are not
// seen.
void CChampTable::VisteToutChampRupture(const std::function<bool(CChamp*, int)>& fnVisiteur) {
    if (!fnVisiteur) return;
    for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pclBloc = pclGetRupture(i);
        if (!pclBloc) continue;
        CTTableauPtr<CChamp> tab;
        pclBloc->clGetHaut().ChampGetListeTousLesChampsFils(tab);
        pclBloc->clGetBas().ChampGetListeTousLesChampsFils(tab);
        for (int j = 0, m = tab.nGetNbElement(); j < m; ++j)
            if (tab[j] && !fnVisiteur(tab[j], i)) return;
    }
}

void CChampTable::GetListeAttributPourRupture(std::vector<int>& tabIndices) {
    tabIndices.clear();
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
        if (pclGetAttributRupture(i)) tabIndices.push_back(i);
}

CAttributBase* CChampTable::pclGetAttributRupture(int nIndice) {
    if (!bIsValidNumCol(nIndice)) return nullptr;
    CAttributBase* pcl = pclGetAttributBase(nIndice);
    if (!pcl) return nullptr;
    // An attribute of a control inside a break, or the value a break
    // groups by.
    if (pcl->pclGetChampAssocie() && nGetNumeroRuptureChamp(pcl->pclGetChampAssocie(), nullptr) >= 0) return pcl;
    // Reached for an attribute without a control, or whose control lies outside the breaks. It
    // still counts as a break attribute when a break groups by it; otherwise the answer is null.
    return bEstAttributQuiProvoqueLaRupture(nIndice) ? pcl : nullptr;
}

// Compares with the effective column number given by each block, so the answer follows the current
// grouping of the breaks and is not stored anywhere here.
bool CChampTable::bEstAttributQuiProvoqueLaRupture(int nIndice) {
    if (!bIsValidNumCol(nIndice) || !pclGetAttributBase(nIndice)) return false;
    for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pclBloc = pclGetRupture(i);
        if (pclBloc && pclBloc->nGetNumColOuAttRuptureEffectif() == nIndice) return true;
    }
    return false;
}

int CChampTable::_nGetNbChampDansRupture() {
    int nNb = 0;
    for (int i = 0, n = nGetNbRupture(); i < n; ++i)
        if (CBlocRuptureZR* pclBloc = pclGetRupture(i))
            nNb += pclBloc->clGetHaut().nGetNbChamp() + pclBloc->clGetBas().nGetNbChamp();
    return nNb;
}

bool CChampTable::_bChampDansRuptureAncreEnLargeurExiste() {
    for (int i = 0, n = nGetNbRupture(); i < n; ++i)
        if (CBlocRuptureZR* pclBloc = pclGetRupture(i))
            if (pclBloc->clGetHaut().bChampAncreEnLargeurExiste() || pclBloc->clGetBas().bChampAncreEnLargeurExiste())
                return true;
    return false;
}

const CAny* CChampTable::_pclGetCellRuptureValueConst(int nCol, int64_t nLigne) {
    if (!bIsValidNumCol(nCol) || nLigne < 0 || nLigne >= nGetNbElement()) return nullptr;
    return pclGetCellValueConst(nCol, nLigne, true);
}

// Gives the same offset for any part: the part argument is not read, as header and footer controls
// share the table's client area.
void CChampTable::GetDecalageOngletRupture(CRuptureZR*, tagPOINT* ppt) {
    if (!ppt) return;
    // The table's place in its parent plus the origin of its client area.
    ppt->x = nGetPosX() + m_nDecalageClientX;
    ppt->y = nGetPosY() + m_nDecalageClientY;
}

// ---------------------------------------------------------------------------
// Which part is shown on a row, and where

bool CChampTable::_bPartieRuptureAfficheeAt(int64_t nLigne, int nNiveau, bool bHaut) {
    return _bRuptureVisible(nLigne, nNiveau, bHaut ? 1u : 0u);
}

// Computes a part's rectangle in client coordinates. It returns false and leaves the output
// untouched when the row is out of range, the part is not in this table, or the row does not show
// the part. A header therefore has a rectangle here only on a row that opens its group.
bool CChampTable::_bGetRectPartieRuptureSurLigne(int64_t nLigne, CRuptureZR* pclPartie, tagRECT* prc) {
    if (!prc || !pclPartie || nLigne < 0 || nLigne >= nGetNbElement()) return false;
    const int nNiveau = nGetIndiceRuptureFromPtr(pclPartie);
    if (nNiveau < 0) return false;
    if (!_bPartieRuptureAfficheeAt(nLigne, nNiveau, pclPartie->bEstHaut())) return false;
    const int nHautBloc = _nGetYBlocRuptureLigne(nLigne);
    // Headers of levels 0..N-1 that are shown, the row, then the footers
    // from the innermost level out.
    tagPOINT pt{0, 0};
    // The last argument is the distance from the top of the row's block to its first footer. With
    // shown headers of 30 and 20 and a row body of 18, it is 68. The position obtained is relative
    // to the block, which is why the block's top is added afterwards.
    _GetPosRuptureSelonHauteurLigne(
        nLigne, pclPartie, &pt, nGetSigmaHauteurHautDeRuptureVisibleAt(nLigne, -1, 0) + nHauteurLigneSansRupture(nLigne, 0));
    prc->left = _nGetXOrigineRupture();
    prc->right = prc->left + _vnGetLargeurRuptureZRFromLargeur(nGetLargeurZoneClient());
    prc->top = nHautBloc + pt.y;
    prc->bottom = prc->top + _nGetHauteurRupture(nNiveau, pclPartie->bEstHaut());
    return true;
}

// Gives the top of the whole block of a row: headers, cells, then footers. If the cells start at
// 100 and the shown headers take 50, the result is 50. It is negative when the block begins above
// the display, and callers rely on that sign.
int CChampTable::_nGetYBlocRuptureLigne(int64_t nLigne) {
    // The row's rectangle is its own cells; its shown headers lie above.
    tagRECT rc{};
    GetRectAffichage(static_cast<long>(nLigne), &rc, 0x40);
    int nHaut = 0, nBas = 0;
    vbGetTailleRuptureLayout(static_cast<long>(nLigne), &nHaut, &nBas);
    return rc.top - nHaut;
}

int CChampTable::_nGetXOrigineRupture() {
    // Break parts scroll with the columns, unless the columns fixed at the
    // left hold the scroll.
    return bModeFixeeAGaucheActif() ? 0 : -nGetDecalageH();
}

// Finds the break part under a client point. The row output starts as the row passed in and
// changes only when a pinned header answers, so a caller may pass the address of its own row
// variable to have it corrected. When no part is hit, the level output stays -1.
CRuptureZR* CChampTable::_pclGetPartieRuptureSousPoint(int64_t nLigne, tagPOINT pt, tagRECT* prc, int* pnNiveau,
                                                       int64_t* pnLigne) {
    if (pnNiveau) *pnNiveau = -1;
    if (pnLigne) *pnLigne = nLigne;
    // A header pinned at the top lies over the rows: it answers first, for
    // its own row.
    if (nGetNbRupture() > 0 && _bHautRupureToujoursVisibleExiste()) {
        int nNiveauTJV = -1;
        tagRECT rcTJV{};
        const int64_t nLigneTJV = _nGetNumLigneRupture_HTV_FromPos(pt, &nNiveauTJV, &rcTJV);
        CBlocRuptureZR* pclBloc = nLigneTJV >= 0 ? pclGetBlocRupture(nNiveauTJV) : nullptr;
        // A pinned header is accepted only if its row still exists; otherwise the search goes on
        // with the parts of the row passed in.
        if (pclBloc && nLigneTJV < nGetNbElement()) {
            if (prc) *prc = rcTJV;
            if (pnNiveau) *pnNiveau = nNiveauTJV;
            if (pnLigne) *pnLigne = nLigneTJV;
            return &pclBloc->clGetHaut();
        }
    }
    if (nLigne < 0 || nLigne >= nGetNbElement()) return nullptr;
    for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pclBloc = pclGetRupture(i);
        if (!pclBloc) continue;
        for (CRuptureZR* pclPartie : {&pclBloc->clGetHaut(), &pclBloc->clGetBas()}) {
            tagRECT rc{};
            if (!_bGetRectPartieRuptureSurLigne(nLigne, pclPartie, &rc)) continue;
            // The right and bottom edges are excluded, so touching parts do not share a pixel.
            // With one part from 0 to 20 and the next from 20 to 40, y = 20 belongs to the second.
            if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) {
                if (prc) *prc = rc;
                if (pnNiveau) *pnNiveau = i;
                return pclPartie;
            }
        }
    }
    return nullptr;
}

// Tells where a header is drawn when it is held at the top of the display, and returns false when
// it is in its normal place. Footers have no pinned rectangle.
bool CChampTable::_bGetRectHautEpingleSurLigne(int64_t nLigne, CRuptureZR* pclPartie, tagRECT* prc) {
    if (!pclPartie || !pclPartie->bEstHaut() || nLigne < 0 || nLigne >= nGetNbElement()) return false;
    const int nNiveau = nGetIndiceRuptureFromPtr(pclPartie);
    if (nNiveau < 0 || !_bHautDeruptureToujoursVisible(nNiveau)) return false;
    // Only while the group of break 0 has begun above the display.
    const int64_t nDebut0 = __nGetIndiceRuptureVisible(0, nLigne, true);
    if (nDebut0 < 0 || _nGetYBlocRuptureLigne(nDebut0) > 0) return false;
    // Level and row must both match: the same level can open on many rows, and only the header of
    // the row asked for may supply the rectangle.
    for (const STHautToujoursVisible& st : _tabVisiteHautRuptureToujourVisible(0))
        if (st.nRupture == nNiveau && st.nLigne == nLigne) {
            if (prc) *prc = st.rc;
            return true;
        }
    return false;
}

// Returns the offset that turns a control's design position into client coordinates on the given
// row. Drawing, hit testing and widget placement all add it to the initial position, so the three
// agree as long as they use this one result.
tagPOINT CChampTable::_ptGetOrigineChampsPartie(int64_t nLigne, CRuptureZR* pclPartie) {
    tagPOINT pt{_nGetXOrigineRupture(), 0};
    if (nLigne < 0 || nLigne >= nGetNbElement()) return pt;
    // Without a part there is no correction for hidden headers, and the origin is simply the top
    // of the row's block.
    const int nDiff = pclPartie ? _nGetDiffYEditionVersNumLigne(nLigne, pclPartie, false) : 0;
    // Design positions count from the row's headers block, less the parts
    // of the design layout the row does not show.
    pt.y = _nGetYBlocRuptureLigne(nLigne) - nDiff;
    // A pinned header: the same layout moved from its place in the row to
    // its pinned rectangle.
    tagRECT rcEpingle{}, rcLigne{};
    if (_bGetRectHautEpingleSurLigne(nLigne, pclPartie, &rcEpingle) &&
        _bGetRectPartieRuptureSurLigne(nLigne, pclPartie, &rcLigne)) {
        // Only the difference between the two rectangles is added. If the header's place in its
        // row is at -40 and its pinned place at 0, the controls move down by 40 and keep their
        // layout inside the part.
        pt.x += rcEpingle.left - rcLigne.left;
        pt.y += rcEpingle.top - rcLigne.top;
    }
    return pt;
}

// ---------------------------------------------------------------------------
// Design offsets

int CChampTable::_nGetDiffYEditionVersNumLigne(int64_t nLigne, CRuptureZR* pclPartie, bool bDepuisEdition) {
    // Returns how much higher a part lies on a row than in the design layout. Take present headers
    // of 30 and 20, a default row of 18, and a row 25 high that shows only header 1. Header 1 gets
    // 30. Footer 1 gets 30 + 18 - 25 = 23, so its design top of 68 lands at 45, right under the
    // header of 20 and the row of 25.
    if (!pclPartie) return 0;
    const int k = pclPartie->nGetIndiceRupture();
    if (k < 0 || k >= nGetNbRupture()) return 0;
    const bool bHaut = pclPartie->bEstHaut();
    const bool bEdition = bModeEdition();
    // These headers were already moved up in the design layout by _InitRuptureOnCreate. Counting
    // the hidden header above them again would shift them twice.
    if (!bDepuisEdition && !bEdition && bHaut &&
        std::find(m_tabHautRemonte.begin(), m_tabHautRemonte.end(), pclPartie) != m_tabHautRemonte.end())
        return 0;
    int nDiff = 0;
    // The design layout holds every present header above the row; the row
    // shows only some of them.
    for (int i = 0; i < k; ++i) {
        CBlocRuptureZR* pcl = pclGetRupture(i);
        // A header that is switched off contributes nothing, shown or not, because this sum deals
        // only with headers present in the layout.
        if (!pcl || !pcl->bHautVisible()) continue;
        nDiff += pcl->clGetHaut().nGetHauteurAPI();
        // Cancels the height just added when the row does show this header. In edit mode nothing
        // is cancelled, so the full height of the headers above remains in the result.
        if (!bEdition && _bPartieRuptureAfficheeAt(nLigne, i, true)) nDiff -= pcl->clGetHaut().nGetHauteurAPI();
    }
    // A header depends only on the headers above it. What follows concerns footers, which also lie
    // below their own level's header and below the row body.
    if (bEdition || bHaut) return nDiff;
    CBlocRuptureZR* pclBloc = pclGetRupture(k);
    if (pclBloc && pclBloc->bHautVisible() && !_bPartieRuptureAfficheeAt(nLigne, k, true))
        nDiff += pclBloc->clGetHaut().nGetHauteurAPI();
    nDiff += nHauteurDefautLigne();
    // Swaps the default row height used by the layout for the real one. The result can become
    // negative: a row taller than the default pushes its footers down.
    nDiff -= nHauteurLigneSansRupture(nLigne, 0);
    return nDiff;
}

// Adds the default row height and the heights of all headers, including those switched off,
// because the loop does not test whether a header is present.
int CChampTable::_nGetDiffYEditionBasRuptureDansFenSupport() {
    int n = nHauteurDefautLigne();
    for (int i = 0, nNb = nGetNbRupture(); i < nNb; ++i)
        if (CBlocRuptureZR* pcl = pclGetRupture(i)) n += pcl->clGetHaut().nGetHauteurAPI();
    return n;
}

int CChampTable::_nGetDiffYHautRuptureNonTJV() {
    int n = 0;
    // Stops at the first level that is not always visible. If levels 0, 1 and 3 are and level 2 is
    // not, only headers 0 and 1 are added.
    for (int i = 0, nNb = nGetNbRupture(); i < nNb && _bHautDeruptureToujoursVisible(i); ++i)
        n += pclGetRupture(i)->clGetHaut().nGetHauteurAPI();
    return n;
}

// ---------------------------------------------------------------------------
// Break attributes into the controls

void CChampTable::_AttributRuptureVersPropChamp(int64_t nLigne, CRuptureZR* pclPartie) {
    // An invalid row leaves the controls with the values they have. Callers count on this when
    // they pass -1 for "no row".
    if (nLigne < 0 || nLigne >= nGetNbElement()) return;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        CAttributBase* pcl = pclGetAttributBase(i);
        CChamp* pclChamp = pcl ? pcl->pclGetChampAssocie() : nullptr;
        if (!pclChamp) continue;
        bool bHaut = false;
        const int nNiveau = nGetNumeroRuptureChamp(pclChamp, &bHaut);
        if (nNiveau < 0) continue;
        // A null part means the controls of all parts. Otherwise the attribute is skipped unless
        // its control's level and side lead to exactly this part, so the other parts keep their
        // values.
        if (pclPartie) {
            CBlocRuptureZR* pclBloc = pclGetRupture(nNiveau);
            if (!pclBloc || &(bHaut ? pclBloc->clGetHaut() : pclBloc->clGetBas()) != pclPartie) continue;
        }
        _AffectValDansPropChamp(pclChamp, pcl, pcl->nGetProprieteAssociee(), pclGetCellValueConst(i, nLigne, true));
    }
}

// Fills the controls of all parts from the row's stored values, leaving out one property if asked.
// Passing -1 excludes nothing.
void CChampTable::_AttributVersPropChampRupture(int64_t nLigne, int nProprieteExclue) {
    if (nLigne < 0 || nLigne >= nGetNbElement()) return;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        CAttributBase* pcl = pclGetAttributBase(i);
        CChamp* pclChamp = pcl ? pcl->pclGetChampAssocie() : nullptr;
        if (!pclChamp || nGetNumeroRuptureChamp(pclChamp, nullptr) < 0) continue;
        if (nProprieteExclue != -1 && pcl->nGetProprieteAssociee() == nProprieteExclue) continue;
        _AffectValDansPropChamp(pclChamp, pcl, pcl->nGetProprieteAssociee(), pclGetCellValueConst(i, nLigne, true));
    }
}

// Redirects a change made on some row of a group to the row that shows the part. For a group on
// rows 5 to 9, a change at row 7 gives 5 for a header attribute and 9 for a footer attribute. The
// attribute a break groups by keeps its own row, since its value belongs to that row.
int64_t CChampTable::_nGetNumLignesSiAttRupture_onModif(int64_t nLigne, int nAttribut) {
    CAttributBase* pcl = pclGetAttributRupture(nAttribut);
    if (!pcl || bEstAttributQuiProvoqueLaRupture(nAttribut) || nLigne < 0 || nLigne >= nGetNbElement()) return nLigne;
    bool bHaut = false;
    const int nNiveau = nGetNumeroRuptureChamp(pcl->pclGetChampAssocie(), &bHaut);
    if (nNiveau < 0) return nLigne;
    // The row of the group's header (scanning up) or footer (scanning down).
    int64_t n = nLigne;
    // The scan stops at row 0 even if that row does not show the header, and the downward scan
    // stops at the last row in the same way, so a row is always returned.
    if (bHaut) {
        while (n > 0 && !_bPartieRuptureAfficheeAt(n, nNiveau, true)) --n;
    } else {
        const int64_t nDerniere = nListeOccurrence() - 1;
        while (n < nDerniere && !_bPartieRuptureAfficheeAt(n, nNiveau, false)) ++n;
    }
    if (bVivant()) Invalidate(nullptr, 0);
    return n;
}

// ---------------------------------------------------------------------------
// Display codes of break parts

bool CChampTable::_bExecutePCodePartieRupture(CRuptureZR& clPartie, int nEvenement) {
    // Returns false when the code took the table or its window away. The guard lives across the
    // call, so the test itself is made on an object that is still held.
    CGardeRupture clGarde(this);
    clPartie.ExecutePCode(nEvenement);
    return !clGarde.bMorte();
}

// Runs the footers left open by the row before, then the headers of this row. With groups on rows
// 0 to 2 and 3 to 5, displaying row 3 runs the footers of row 2 first and then the headers of row
// 3. Returning true means the display may go on, also when there was nothing to run; false means
// the table must not be touched.
bool CChampTable::__bExecudePCodeRuptureApresPCodeAffichage(int64_t nLigne, unsigned) {
    const int nNb = nGetNbRupture();
    if (nNb == 0 || vbModeRotation90() || nLigne < 0 || nLigne >= nGetNbElement()) return true;
    CGardeRupture clGarde(this);
    CLigneForcee clForcee(m_llLigneForceeAffichage, clGarde);
    // The footers that close on the row before, from the innermost level out.
    if (nLigne > 0) {
        const int64_t nPrec = nLigne - 1;
        for (int i = nNb - 1; i >= 0; --i) {
            // The number of breaks is read again on each turn because the event code just run may
            // have removed some. The count taken at the start serves only as the starting point.
            if (i >= nGetNbRupture() || !_bPartieRuptureAfficheeAt(nPrec, i, false)) continue;
            CBlocRuptureZR* pclBloc = pclGetRupture(i);
            const CTientBloc clTientBloc(pclBloc);
            // The forced row is set and the row's values are loaded before the code runs, so the
            // code works on the footer's row and not on the one being displayed.
            m_llLigneForceeAffichage = nPrec;
            _vMemoireVersChampOuColonne(nPrec, 0);
            const bool bVivante = _bExecutePCodePartieRupture(pclBloc->clGetBas(), 21);
            if (!bVivante) return false;
            // The mark makes a deferred run for that row stop early, so its footers are not run
            // again by bExecutePCodeAffichageBasRupture.
            SetPCodeBasDeRuptureExecuted(nPrec, true);
        }
    }
    // The headers that open on the row, from level 0 in.
    for (int i = 0; i < nNb; ++i) {
        if (i >= nGetNbRupture() || !_bPartieRuptureAfficheeAt(nLigne, i, true)) continue;
        CBlocRuptureZR* pclBloc = pclGetRupture(i);
        const CTientBloc clTientBloc(pclBloc);
        m_llLigneForceeAffichage = nLigne;
        // Loaded again for each header, because the code of the level before may have changed
        // values or left the controls on another row.
        _vMemoireVersChampOuColonne(nLigne, 0);
        const bool bVivante = _bExecutePCodePartieRupture(pclBloc->clGetHaut(), 21);
        if (!bVivante) return false;
    }
    // In direct access no mark is kept on rows, as SetPCodeBasDeRuptureExecuted returns at once
    // there. Footers are therefore not deferred: on the last row they run here directly, and on
    // other rows nothing more is done.
    if (bAccesDirect()) {
        // Browsing: the last row closes every group at once.
        if (!bDerniereLigne(static_cast<long>(nLigne))) return true;
        for (int i = nGetNbRupture() - 1; i >= 0; --i) {
            CBlocRuptureZR* pclBloc = pclGetRupture(i);
            if (!pclBloc || !pclBloc->bBasVisible()) continue;
            const CTientBloc clTientBloc(pclBloc);
            m_llLigneForceeAffichage = nLigne;
            const bool bVivante = _bExecutePCodePartieRupture(pclBloc->clGetBas(), 21);
            if (!bVivante) return false;
        }
        return true;
    }
    // The row's own footers run once the view has drawn (the next row's
    // display may never come).
    if (!bGetPCodeBasDeRuptureExecuted(nLigne)) SetExecutePCodeAffichageBasRuptureAt(nLigne);
    return true;
}

// Only one request is kept: a second one made before the run replaces the row of the first.
void CChampTable::SetExecutePCodeAffichageBasRuptureAt(int64_t nLigne) {
    m_bDemandeBasRupture = 1;
    m_llLigneDemandeBasRupture = nLigne;
}

// Runs the footers of the requested row. When called from inside display or footer code it returns
// before clearing the request, so the request waits for a later call. It returns false only when
// the table or its window was lost.
bool CChampTable::bExecutePCodeAffichageBasRupture() {
    if (nGetNbRupture() == 0 || bModeEdition() || !m_bDemandeBasRupture || m_bInPCodeAffichage || m_bInPCodeBasRupture)
        return true;
    const int64_t nLigne = m_llLigneDemandeBasRupture;
    // The request is taken off before the code runs. A new request made by that code is then still
    // there afterwards instead of being wiped out.
    m_bDemandeBasRupture = 0;
    m_llLigneDemandeBasRupture = -1;
    // The row may have gone, or been handled by the display of the next row, since the request was
    // made. In both cases the request is dropped without running anything.
    if (nLigne < 0 || nLigne >= nGetNbElement() || bGetPCodeBasDeRuptureExecuted(nLigne)) return true;
    CGardeRupture clGarde(this);
    CLigneForcee clForcee(m_llLigneForceeAffichage, clGarde);
    // Clears both flags on every way out, including an exception, but only while the table lives.
    // It is declared after the guard, so it is destroyed before it.
    struct CEnCode {
        int32_t& n1;
        int32_t& n2;
        const CGardeRupture& g;
        ~CEnCode() {
            if (!g.bMorte()) n1 = n2 = 0;
        }
    } clEnCode{m_bInPCodeAffichage, m_bInPCodeBasRupture, clGarde};
    m_bInPCodeAffichage = m_bInPCodeBasRupture = 1;
    m_llLigneForceeAffichage = nLigne;
    for (int i = nGetNbRupture() - 1; i >= 0; --i) {
        if (i >= nGetNbRupture() || !_bPartieRuptureAfficheeAt(nLigne, i, false)) continue;
        CBlocRuptureZR* pclBloc = pclGetRupture(i);
        const CTientBloc clTientBloc(pclBloc);
        _vMemoireVersChampOuColonne(nLigne, 0);
        const bool bVivante = _bExecutePCodePartieRupture(pclBloc->clGetBas(), 21);
        // Interrupted: the row is not marked as done.
        if (!bVivante) return false;
        // Set after each footer that completes. Clearing the bit through
        // _MAJCalculAutoRuptureToutesLignes or _MAJCalculAutoDansRuptureApresModifCol is what
        // allows another run for the row.
        SetPCodeBasDeRuptureExecuted(nLigne, true);
    }
    return true;
}

// A row that does not exist, or the automatic input row, never counts as done.
bool CChampTable::bGetPCodeBasDeRuptureExecuted(int64_t nLigne) {
    if (nLigne < 0 || nLigne >= nGetNbElement() || vbLigneSaisieAuto(static_cast<long>(nLigne))) return false;
    return (_dwGetLigneFlags(static_cast<long>(nLigne)) & LIGNE_BAS_RUPTURE_EXECUTE) != 0;
}

void CChampTable::SetPCodeBasDeRuptureExecuted(int64_t nLigne, bool bFait) {
    if (bAccesDirect() || nLigne < 0 || nLigne >= nGetNbElement() || vbLigneSaisieAuto(static_cast<long>(nLigne)))
        return;
    const uint32_t dw = _dwGetLigneFlags(static_cast<long>(nLigne));
    SetLigneFlags(static_cast<long>(nLigne), bFait ? (dw | LIGNE_BAS_RUPTURE_EXECUTE) : (dw & ~LIGNE_BAS_RUPTURE_EXECUTE));
}

// Asks for the footers of the last real row to run again. The request alone would not be enough: a
// row still marked as done is skipped, so its mark is cleared too.
void CChampTable::_MAJCalculAutoRuptureToutesLignes() {
    if (nGetNbRupture() == 0 || nGetNbElement() == 0) return;
    int64_t nDerniere = nListeOccurrence() - 1;
    // The automatic input row is not data. With ten rows of which the last is that row, index 9
    // becomes 8; if it is the only row, the index becomes -1 and nothing is requested.
    if (nDerniere >= 0 && vbLigneSaisieAuto(static_cast<long>(nDerniere))) --nDerniere;
    if (nDerniere < 0) return;
    SetExecutePCodeAffichageBasRuptureAt(nDerniere);
    SetPCodeBasDeRuptureExecuted(nDerniere, false);
    // The parts' computed controls have nothing to recompute here.
}

// Same request and cleared mark for the row that was changed. The column is not used: any change
// may alter what the footers compute.
void CChampTable::_MAJCalculAutoDansRuptureApresModifCol(int64_t nLigne, int) {
    if (nGetNbRupture() == 0 || nLigne < 0 || nLigne >= nGetNbElement()) return;
    SetExecutePCodeAffichageBasRuptureAt(nLigne);
    SetPCodeBasDeRuptureExecuted(nLigne, false);
}

// ---------------------------------------------------------------------------
// The break controls on rows

void CChampTable::_CreateChampRupture() {
    QWidget* pParent = _vhGetHwndParentChampRupture(nullptr);
    if (!pParent || nGetNbRupture() == 0) return;
    for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pclBloc = pclGetRupture(i);
        if (!pclBloc) continue;
        for (CRuptureZR* pclPartie : {&pclBloc->clGetHaut(), &pclBloc->clGetBas()})
            for (int j = 0, m = pclPartie->nGetNbChamp(); j < m; ++j) {
                CChamp* pcl = pclPartie->pclGetChamp(j);
                // Only controls that are not alive yet are created, so calling this again, for
                // example after breaks were added, adds just the missing ones.
                if (pcl && !pcl->bVivant()) pcl->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, nullptr, nullptr);
            }
    }
    // The width the anchored break controls are laid out for.
    m_nLargeurRefRupture = _vnGetLargeurRuptureZRFromLargeur(nGetLargeurZoneClient());
    // Parked until the mouse comes over a break part.
    m_llLignePlacementRupture = 0;
    m_pclPartiePlacementRupture = nullptr;
    // The stored row was set to 0 just before for this call. Had it been -1 with a null part, the
    // call would return at once as already done, and the new controls would stay at their design
    // places.
    _DeplaceChampRuptureSurElement(-1, nullptr);
}

// Brings the controls of one part, or of all when the part is null, over a row, or parks them when
// the row is negative or too large. The stored row and part record where the controls stand; other
// methods read them to restore values and positions.
void CChampTable::_DeplaceChampRuptureSurElement(int64_t nLigne, CRuptureZR* pclPartie) {
    if (nGetNbRupture() == 0) return;
    // Avoids moving widgets again on each mouse move over the same part. A caller that needs the
    // move redone must first change the stored row, as _vOnLargeurElementChanged does.
    if (nLigne == m_llLignePlacementRupture && pclPartie == m_pclPartiePlacementRupture) return;
    // Done after the comparison above, so -2 gets past it when the controls are already parked,
    // and they are parked once more.
    if (nLigne == -2) nLigne = -1;
    if (nLigne >= nGetNbElement()) nLigne = -1;
    m_llLignePlacementRupture = nLigne;
    m_pclPartiePlacementRupture = pclPartie;
    // Where the design layout's origin lies on the row, from client
    // coordinates to those of the table's widget (frame and titles).
    tagPOINT ptOrigine = _ptGetOrigineChampsPartie(nLigne, pclPartie);
    tagPOINT ptClient{0, 0};
    GetOffsetZoneClient(&ptClient);
    ptOrigine.x += ptClient.x;
    ptOrigine.y += ptClient.y;
    CTTableauPtr<CChamp> tab;
    if (pclPartie)
        pclPartie->ChampGetListeTousLesChampsFils(tab);
    else
        vGetListeTousLesChampsFils(tab);
    // Values are loaded before the controls are placed and shown, because visibility is read
    // further down and may itself come from an attribute.
    if (nLigne >= 0) _AttributRuptureVersPropChamp(nLigne, pclPartie);
    QWidget* pParent = _vhGetHwndParentChampRupture(nullptr);
    struct CPlacement {
        int32_t& n;
        ~CPlacement() { n = 0; }
    } clPlacement{m_bPlacementChampRupture};
    // While this is set, _pclGetChampRuptureFromPos answers null. A hit test triggered by moving
    // the widgets would otherwise load another row's values in the middle of the placement.
    m_bPlacementChampRupture = 1;
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i) {
        CChamp* pcl = tab[i];
        if (!pcl) continue;
        QWidget* pWidget = pcl->pGetFenetre();
        // Controls inside another control move with it.
        if (pWidget && pWidget->parentWidget() != pParent) continue;
        // A control without a widget cannot be judged by its parent widget, so its container
        // decides: if that is not a break part itself, the control is nested in another one and is
        // left out.
        if (!pWidget && nGetNumeroRuptureChamp(pcl, nullptr) >= 0 && pcl->pclGetConteneur() &&
            !pcl->pclGetConteneur()->vpclCastTSRuptureZR())
            continue;
        // On a row, the design position is added to the origin. With a design x of 10, a
        // horizontal scroll of 120 and a client offset of 2, the widget goes to 10 - 120 + 2 =
        // -108, partly or fully out of view like the column beside it.
        if (nLigne < 0)
            pcl->SetPosition(POSITION_PARKING_RUPTURE, POSITION_PARKING_RUPTURE);
        else
            pcl->SetPosition(pcl->nGetPosXInitialAPI() + ptOrigine.x, pcl->nGetPosYInitialAPI() + ptOrigine.y);
        if (pWidget) pWidget->setVisible(pcl->bIsVisible());
    }
}

// Finds the control of a break part under a client point without moving any widget: the point is
// converted to design coordinates and compared with the initial positions. The part's level is
// reported even when no control is hit there.
CChamp* CChampTable::_pclGetChampRuptureFromPos(int64_t nLigne, tagPOINT pt, int* pnNiveau, int) {
    if (pnNiveau) *pnNiveau = -1;
    if (m_bPlacementChampRupture || nGetNbRupture() == 0) return nullptr;
    tagRECT rcPartie{};
    int nNiveau = -1;
    // The row goes in by value and comes back by address: under a pinned header it becomes that
    // header's row, and all that follows uses the corrected row.
    CRuptureZR* pclPartie = _pclGetPartieRuptureSousPoint(nLigne, pt, &rcPartie, &nNiveau, &nLigne);
    if (!pclPartie) return nullptr;
    if (pnNiveau) *pnNiveau = nNiveau;
    // The part's controls as they are on that row.
    _AttributRuptureVersPropChamp(nLigne, pclPartie);
    const tagPOINT ptOrigine = _ptGetOrigineChampsPartie(nLigne, pclPartie);
    const int xDesign = pt.x - ptOrigine.x;
    const int yDesign = pt.y - ptOrigine.y;
    CChamp* pclTrouve = nullptr;
    // Goes through the part's list from the end, so where controls overlap, the later one in the
    // list is chosen.
    for (int i = pclPartie->nGetNbChamp() - 1; i >= 0 && !pclTrouve; --i) {
        CChamp* pcl = pclPartie->pclGetChamp(i);
        if (!pcl || !pcl->bIsVisible()) continue;
        const int x = pcl->nGetPosXInitialAPI(), y = pcl->nGetPosYInitialAPI();
        if (xDesign >= x && xDesign < x + pcl->nGetLargeur() && yDesign >= y && yDesign < y + pcl->nGetHauteur())
            pclTrouve = pcl;
    }
    // Back to the values of the row the controls stand on.
    const int64_t nPlace = m_llLignePlacementRupture >= 0 ? m_llLignePlacementRupture : nGetLigneFocus();
    // The test loaded another row's values into controls that are shared by all rows. Without this
    // step, the visible widgets would show the data of the tested row. If the row is the same, the
    // values are already right; if there is no row, the call does nothing.
    if (nPlace != nLigne) _AttributRuptureVersPropChamp(nPlace, nullptr);
    return pclTrouve;
}

// A point past the last row is treated like a point on no row: null, with the level set to -1.
CChamp* CChampTable::pclGetChampRuptureFromPos(tagPOINT pt, int* pnNiveau) {
    int64_t nLigne = nElemFromPos(pt.x, pt.y);
    if (nLigne >= nGetNbElement()) nLigne = -1;
    if (nLigne < 0) {
        if (pnNiveau) *pnNiveau = -1;
        return nullptr;
    }
    return _pclGetChampRuptureFromPos(nLigne, pt, pnNiveau);
}

// Moves the break controls under the mouse and passes a press on to the one that was hit. True
// means the message was taken by a control; false means the caller may go on with it, or that the
// table or window is gone.
bool CChampTable::_bGestionMsgSourisChampRupture(int64_t nLigne, unsigned nMessage, int x, int y) {
    if (nGetNbRupture() == 0 || vbModeRotation90()) return false;
    // The events sent below can bring a mouse message back here. It is reported as taken, so
    // neither the placement nor the press is repeated.
    if (m_bInMsgSourisChampRupture) return true;
    const tagPOINT pt{x, y};
    tagRECT rc{};
    int nNiveau = -1;
    // A pinned header stands for its own row.
    CRuptureZR* pclPartie = _pclGetPartieRuptureSousPoint(nLigne, pt, &rc, &nNiveau, &nLigne);
    CChamp* pclChamp = pclPartie ? _pclGetChampRuptureFromPos(nLigne, pt, &nNiveau) : nullptr;
    // Off any control, the widgets are parked again, so they do not stay over a row the mouse has
    // left.
    if (!pclChamp) {
        _DeplaceChampRuptureSurElement(-1, nullptr);
        return false;
    }
    CGardeRupture clGarde(this);
    struct CEnMessage {
        int32_t& n;
        const CGardeRupture& g;
        ~CEnMessage() {
            if (!g.bMorte()) n = 0;
        }
    } clEnMessage{m_bInMsgSourisChampRupture, clGarde};
    m_bInMsgSourisChampRupture = 1;
    {
        // The forced row is needed only while the controls are placed. The scope ends before the
        // press is sent, so event code started by the press does not run under it.
        CLigneForcee clForcee(m_llLigneForceeAffichage, clGarde);
        m_llLigneForceeAffichage = nLigne;
        _DeplaceChampRuptureSurElement(nLigne, pclPartie);
    }
    // A press goes on to the control now under it, as the press of its own
    // widget (which takes the focus as a click gives it).
    QWidget* pWidget = pclChamp->bVivant() ? pclChamp->pGetFenetre() : nullptr;
    if (nMessage == MSG_BOUTON_GAUCHE_ENFONCE && pWidget && pclChamp->bPrendFocus()) {
        CTientChamp clTient(pclChamp);
        // The innermost widget of the control under the point.
        QPoint ptLocal = QPoint(x, y) - pWidget->pos();
        // When no child lies under the point, the control's own widget receives the events. When
        // one does, the point is converted to the child's coordinates, as a mouse event carries
        // positions local to its receiver.
        if (QWidget* pEnfant = pWidget->childAt(ptLocal)) {
            ptLocal = pEnfant->mapFrom(pWidget, ptLocal);
            pWidget = pEnfant;
        }
        QMouseEvent clAppui(QEvent::MouseButtonPress, ptLocal, pWidget->mapToGlobal(ptLocal), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pWidget, &clAppui);
        // sendEvent delivers at once, so the control's code has already run here. A lost table
        // gives false and ends everything; a control that alone was destroyed gives true, as its
        // message was used.
        if (clGarde.bMorte()) return false;
        if (clTient.bMort() || !pclChamp->bVivant()) return true;
        // A press without its release would leave a button held down. The release goes to the same
        // widget and position, which completes the click.
        QMouseEvent clRelache(QEvent::MouseButtonRelease, ptLocal, pWidget->mapToGlobal(ptLocal), Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pWidget, &clRelache);
        if (clGarde.bMorte()) return false;
        if (clTient.bMort() || !pclChamp->bVivant()) return true;
        // The press gives the focus only to a widget of the active window:
        // the control's own input takes it in every case.
        QWidget* pSaisie = pclChamp->vpclGetWidgetPourTabulation();
        // Setting the focus can run focus code as well, hence one more look at the guard
        // afterwards. Nothing is done if the input already has the focus.
        if (pSaisie && QApplication::focusWidget() != pSaisie) pSaisie->setFocus(Qt::MouseFocusReason);
        if (clGarde.bMorte()) return false;
    }
    return true;
}

// Handles a click on a break part: the row is made current if the control needs it, or the group
// is folded or unfolded by the button of its header. Other clicks go on to
// _bGestionMsgSourisChampRupture as a left press.
bool CChampTable::_bGestionClicChampRupture(int64_t nLigne, int x, int y, unsigned, int) {
    if (nGetNbRupture() == 0 || vbModeRotation90()) return false;
    const tagPOINT pt{x, y};
    // A pinned header under the point stands for its own row.
    int nNiveauTJV = -1;
    tagRECT rcTJV{};
    const int64_t nLigneTJV = _nGetNumLigneRupture_HTV_FromPos(pt, &nNiveauTJV, &rcTJV);
    const bool bSurHautTJV = nLigneTJV >= 0;
    if (bSurHautTJV) nLigne = nLigneTJV;
    if (nLigne < 0 || nLigne >= nGetNbElement()) return false;
    tagRECT rcPartie{};
    int nNiveau = -1;
    // The row was already replaced by the pinned header's row, so the row output is not asked for
    // here.
    CRuptureZR* pclPartie = _pclGetPartieRuptureSousPoint(nLigne, pt, &rcPartie, &nNiveau);
    if (!pclPartie) return false;
    CChamp* pclChamp = _pclGetChampRuptureFromPos(nLigne, pt, &nNiveau);
    CGardeRupture clGarde(this);
    const bool bBouton = bFaaEnrouleAutoRuptureActif() && (dwGetId() == 9 || dwGetId() == 30);
    if (!bBouton || pclChamp) {
        // A control that takes the focus on another row: that row first.
        if (pclChamp && pclChamp->bPrendFocus() && pclChamp->nGetIDObjet() != TYPE_BOUTON && nLigne != nGetLigneFocus()) {
            // Selecting the row can run event code that deletes the control or closes the window,
            // so both are held across the call. Buttons are excluded by the test above: a click on
            // one does not change the current row.
            CTientChamp clTient(pclChamp);
            _vbUserModification(static_cast<PFNActionSelection>(&CChampTable::ListeSelectAndSetFocus_User),
                                static_cast<long>(nLigne), 2u);
            if (clGarde.bMorte()) return false;
        }
    } else if (pclPartie->bEstHaut()) {
        // The plus/minus button where the view draws it.
        tagRECT rcBouton{};
        GetRectBtnEnrouleAutoRupture(rcPartie, &rcBouton);
        if (x >= rcBouton.left && x < rcBouton.right && y >= rcBouton.top && y < rcBouton.bottom) {
            // The event code comes first and can refuse the change. The click still counts as
            // handled, so the table does not also treat it as a click on a row.
            if (!_bExecutePCodeEnrouleDerouleRupture(nLigne, nNiveau) || clGarde.bMorte()) return true;
            int nResultat = 0;
            vnToggleEnrouleDeroule(nLigne, nNiveau, 0, &nResultat);
            if (clGarde.bMorte()) return true;
            // From a pinned header the group's first row comes to the top.
            if (bSurHautTJV && nResultat == 0) _ScrollApresClicRupture(nLigne, 0);
            return true;
        }
    }
    if (clGarde.bMorte()) return false;
    // Also reached for an empty spot of a part. No control is found there, so the break controls
    // are parked and false is returned.
    return _bGestionMsgSourisChampRupture(nLigne, MSG_BOUTON_GAUCHE_ENFONCE, x, y);
}

// Lays out the width-anchored break controls again after the client width has changed. The
// difference passed in goes only to the base class; the anchoring uses the total change since the
// reference width.
void CChampTable::_vOnLargeurElementChanged(int nDifference) {
    CChampListe::_vOnLargeurElementChanged(nDifference);
    // A reference width of 0 or less means _CreateChampRupture has not recorded one, and there is
    // nothing to measure the change from.
    if (nGetNbRupture() == 0 || !bVivant() || m_nLargeurRefRupture <= 0 || !_bChampDansRuptureAncreEnLargeurExiste())
        return;
    STParamAncrage stParam;
    // Measured from a fixed reference, so successive resizes do not add up. With a reference of
    // 400, a width of 500 gives 100 and a later width of 450 gives 50, not -50.
    stParam.nDeltaLargeur = _vnGetLargeurRuptureZRFromLargeur(nGetLargeurZoneClient()) - m_nLargeurRefRupture;
    stParam.nOptions = STParamAncrage::OPT_SANS_VERTICAL;
    stParam.pWidgetParent = _vhGetHwndParentChampRupture(nullptr);
    {
        // Moves made here are not the user's.
        struct CPlacement {
            int32_t& n;
            int32_t nAvant;
            ~CPlacement() { n = nAvant; }
        } clPlacement{m_bPlacementChampRupture, m_bPlacementChampRupture};
        m_bPlacementChampRupture = 1;
        for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
            CBlocRuptureZR* pclBloc = pclGetRupture(i);
            if (!pclBloc) continue;
            for (CRuptureZR* pclPartie : {&pclBloc->clGetHaut(), &pclBloc->clGetBas()}) {
                if (!pclPartie->bChampAncreEnLargeurExiste()) continue;
                // From the reference place and size (the design layout).
                pclPartie->DeferChampsAutoRedim(stParam);
                // The anchored x becomes the design x the rows place from;
                // the reference stays.
                for (int j = 0, m = pclPartie->nGetNbChamp(); j < m; ++j) {
                    CChamp* pcl = pclPartie->pclGetChamp(j);
                    // Only x is taken over, and only for controls anchored in x; the design y
                    // stays. Drawing and hit testing use the initial position, so without this
                    // step they would still look for the control at its old x.
                    if (pcl && (pcl->wGetFlagAutoResize() & CChamp::ANCRAGE_X) && !pcl->vbIgnoreAncrage())
                        pcl->SetPositionInitialeAPI(pcl->nGetPosX(), pcl->nGetPosYInitialAPI(), 0x20);
                }
            }
        }
    }
    // The controls back where they stood (the anchoring moved them from
    // their reference place).
    const int64_t nLigne = m_llLignePlacementRupture;
    CRuptureZR* pclPartie = m_pclPartiePlacementRupture;
    // A value that cannot equal the -1 of the next call, so that call really parks the controls.
    // The old row and part were saved beforehand for the move back.
    m_llLignePlacementRupture = -3;
    _DeplaceChampRuptureSurElement(-1, nullptr);
    if (nLigne >= 0) _DeplaceChampRuptureSurElement(nLigne, pclPartie);
}

// Draws the controls of a part into the view by rendering their widgets, so rows where the real
// widgets do not stand still show them. The caller must have loaded the row's values and supplies
// the origin for that row.
void CChampTable::_vDessineLesChampsRupture(CInfoDessin& clDessin, CRuptureZR* pclPartie, tagPOINT ptOrigine) {
    if (!pclPartie || nGetIndiceRuptureFromPtr(pclPartie) < 0) return;
    QPaintDevice* pDevice = clDessin.pGetDevice();
    if (!pDevice) return;
    // A device a painter is drawing on takes the widgets through that
    // painter (a second painter on it would draw nothing).
    QPaintEngine* pMoteur = pDevice->paintingActive() ? pDevice->paintEngine() : nullptr;
    QPainter* pPainter = pMoteur ? pMoteur->painter() : nullptr;
    // The device is being painted on but its painter cannot be reached. Nothing is drawn, since
    // opening another painter on it would fail.
    if (!pPainter && pDevice->paintingActive()) return;
    // Follows the stacking order, so where controls overlap, the later ones are painted over the
    // earlier ones.
    for (int i = 0, n = pclPartie->vnGetNbChampAEnumerer(); i < n; ++i) {
        auto* pcl = dynamic_cast<CChamp*>(pclPartie->vpclEnumereChamp_ParZOrder(i));
        QWidget* pWidget = pcl ? pcl->pGetFenetre() : nullptr;
        if (!pWidget || !pcl->bIsVisible()) continue;
        tagPOINT pt{pcl->nGetPosXInitialAPI() + ptOrigine.x, pcl->nGetPosYInitialAPI() + ptOrigine.y};
        clDessin.AppliqueOffset(&pt);
        // DrawChildren is passed without DrawWindowBackground, so a widget that does not fill its
        // own background lets the background of the part show through.
        if (pPainter)
            pWidget->render(pPainter, QPoint(pt.x, pt.y), QRegion(), QWidget::DrawChildren);
        else
            pWidget->render(pDevice, QPoint(pt.x, pt.y), QRegion(), QWidget::DrawChildren);
    }
}

void CChampTable::_ScrollApresClicRupture(int64_t nLigne, int nDecalage) {
    if (!bVivant() || nLigne < 0 || nLigne >= nGetNbElement()) return;
    // The row's block (its headers first) at the top of the display, moved
    // by the offset.
    const double dPos = dGetPosPremierVisiblePixel() + _nGetYBlocRuptureLigne(nLigne) + nDecalage;
    // The block's position is relative to the display, so adding the current scroll gives an
    // absolute one. With a scroll of 500 and a block at -40, the new position is 460. The lower
    // bound keeps a negative offset from asking for a place above the first row.
    AscenceurVaposAbsoluePixel(std::max(0.0, dPos), 0);
}

// Takes a rectangle relative to a row's block and repaints it on each displayed row. An empty or
// inverted rectangle is ignored.
void CChampTable::vInvalidateRectChampTouteLigne(const tagRECT* prc, bool bEfface) {
    if (!prc || !bVivant() || prc->right <= prc->left || prc->bottom <= prc->top) return;
    // The rectangle is given in the row's own place: every displayed row
    // shows the same controls.
    const long nPremier = std::max(0L, nGetPosPremierVisible());
    // Goes two rows past the visible count but never past the last row. The loop also ends at the
    // first block that begins below the client area, so the extra rows cost little.
    const long nFin = std::min<long>(static_cast<long>(nListeOccurrence()), nPremier + nGetNbLignesVisibles() + 2);
    const int nHauteurClient = nGetHauteurZoneClient();
    for (long l = nPremier; l < nFin; ++l) {
        const int y = _nGetYBlocRuptureLigne(l);
        if (y >= nHauteurClient) break;
        tagRECT rc{prc->left, prc->top + y, prc->right, prc->bottom + y};
        Invalidate(&rc, bEfface ? 1u : 0u);
    }
}

void CChampTable::vInvalidateRectChampTouteLigne(CChamp* pclChamp) {
    if (!pclChamp || nGetNumeroRuptureChamp(pclChamp, nullptr) < 0) return;
    // The y stays in design coordinates, because the method called next adds the top of each row's
    // block; the x already includes the horizontal scroll.
    const int x = pclChamp->nGetPosXInitialAPI() + _nGetXOrigineRupture(), y = pclChamp->nGetPosYInitialAPI();
    const tagRECT rc{x, y, x + pclChamp->nGetLargeur(), y + pclChamp->nGetHauteur()};
    vInvalidateRectChampTouteLigne(&rc, true);
}

// Gives a control just added to a break the same parent widget and place as the others. A control
// nested in another one is left where it is, as it moves with its container.
void CChampTable::_vPlaceChampRuptureCreeExec(CChamp* pclChamp) {
    if (!pclChamp || nGetNbRupture() == 0) return;
    bool bHaut = false;
    const int nNiveau = nGetNumeroRuptureChamp(pclChamp, &bHaut);
    if (nNiveau < 0) return;
    // One instance of each break control, child of the table's widget like
    // the others.
    QWidget* pParent = _vhGetHwndParentChampRupture(nullptr);
    QWidget* pWidget = pclChamp->pGetFenetre();
    CConteneurChamp* pclConteneur = pclChamp->pclGetConteneur();
    const bool bDirect = pclConteneur && pclConteneur->vpclCastTSRuptureZR();
    if (pWidget && pParent && bDirect && pWidget->parentWidget() != pParent) pWidget->setParent(pParent);
    if (!pWidget || !bDirect) return;
    CBlocRuptureZR* pclBloc = pclGetRupture(nNiveau);
    CRuptureZR* pclPartie = pclBloc ? (bHaut ? &pclBloc->clGetHaut() : &pclBloc->clGetBas()) : nullptr;
    struct CPlacement {
        int32_t& n;
        int32_t nAvant;
        ~CPlacement() { n = nAvant; }
    } clPlacement{m_bPlacementChampRupture, m_bPlacementChampRupture};
    // The former value is put back at the end instead of 0, so a call made during another
    // placement does not end that placement's protection early.
    m_bPlacementChampRupture = 1;
    // On the row the controls of its part stand on, else parked.
    const int64_t nLigne = m_llLignePlacementRupture;
    // A null stored part means the controls of all parts stand on the row, so the new control
    // joins them. If the stored part is a different one, the new control is parked.
    if (nLigne >= 0 && nLigne < nGetNbElement() && pclPartie &&
        (m_pclPartiePlacementRupture == pclPartie || !m_pclPartiePlacementRupture)) {
        tagPOINT pt = _ptGetOrigineChampsPartie(nLigne, m_pclPartiePlacementRupture);
        tagPOINT ptClient{0, 0};
        GetOffsetZoneClient(&ptClient);
        pclChamp->SetPosition(pclChamp->nGetPosXInitialAPI() + pt.x + ptClient.x,
                              pclChamp->nGetPosYInitialAPI() + pt.y + ptClient.y);
    } else {
        pclChamp->SetPosition(POSITION_PARKING_RUPTURE, POSITION_PARKING_RUPTURE);
    }
    pWidget->setVisible(pclChamp->bIsVisible());
}

// Moves the focus backwards out of a break part. Before a header comes the control that precedes
// the table; before a footer come the cells of the row.
void CChampTable::vDonneFocusPrecedentRupture(CRuptureZR* pclPartie, int nCause) {
    if (!pclPartie) return;
    if (pclPartie->bEstHaut()) {
        if (CConteneurChamp* pcl = pclGetConteneur()) pcl->DonneFocusPrecedent(this);
        return;
    }
    // Back from a footer: the last column of its row.
    const int64_t nLigne = m_llLignePlacementRupture >= 0 ? m_llLignePlacementRupture : nGetLigneFocus();
    // The row is the one the break controls stand on, or the focus row when they are parked. If no
    // column of it can be entered, the method returns without moving the focus.
    const int nCol = nLigne >= 0 ? nGetLastColSaisissable(nLigne) : -1;
    if (nCol < 0) return;
    // The row is selected and given the focus before input starts, because the call that opens the
    // cell is given only a column.
    ListeSelectNL(static_cast<long>(nLigne));
    DonneFocusElement(static_cast<long>(nLigne), 0);
    bPassageEnSaisieByUserCol(nCol, nCause);
}

// The mirror of vDonneFocusPrecedentRupture: after a footer comes the control that follows the
// table, and after a header the first column that accepts input, searched from -1 so that column 0
// is included. The last argument is not used.
void CChampTable::vDonneFocusSuivantRupture(CRuptureZR* pclPartie, int nCause, bool) {
    if (!pclPartie) return;
    if (!pclPartie->bEstHaut()) {
        if (CConteneurChamp* pcl = pclGetConteneur()) pcl->DonneFocusSuivantCause(this, nCause);
        return;
    }
    // On from a header: the first column of its row.
    const int64_t nLigne = m_llLignePlacementRupture >= 0 ? m_llLignePlacementRupture : nGetLigneFocus();
    const int nCol = nLigne >= 0 ? nGetNextColSaisissable(nLigne, -1) : -1;
    if (nCol < 0) return;
    ListeSelectNL(static_cast<long>(nLigne));
    DonneFocusElement(static_cast<long>(nLigne), 0);
    bPassageEnSaisieByUserCol(nCol, nCause);
}

// ---------------------------------------------------------------------------
// The shared design layout

void CChampTable::_DecalePosInitialeChampsPartie(CRuptureZR& clPartie, int nDy) {
    if (nDy == 0) return;
    for (int i = 0, n = clPartie.nGetNbChamp(); i < n; ++i) {
        CChamp* pcl = clPartie.pclGetChamp(i);
        if (!pcl) continue;
        // The design position and the current one move by the same amount, so their difference,
        // which holds any placement on a row, is kept.
        pcl->SetPositionInitialeAPI(pcl->nGetPosXInitialAPI(), pcl->nGetPosYInitialAPI() + nDy, 0);
        pcl->SetPosition_NoWindowCall(pcl->nGetPosX(), pcl->nGetPosY() + nDy);
    }
}

// Moves the design positions of what lies below a part in the layout: headers from level 0 in, the
// row, then footers from the innermost level out. With three levels, a change of header 1 moves
// header 2 and all three footers; a change of footer 1 moves footer 0 only.
void CChampTable::_DecalePartiesSousPartie(CRuptureZR* pclPartie, int nDy) {
    if (!pclPartie || nDy == 0) return;
    const int e = pclPartie->nGetIndiceRupture();
    const int nNb = nGetNbRupture();
    if (e < 0 || e >= nNb) return;
    for (int i = 0; i < nNb; ++i) {
        CBlocRuptureZR* pcl = pclGetRupture(i);
        if (!pcl) continue;
        if (pclPartie->bEstHaut()) {
            // Below a header: the deeper headers and every footer.
            if (i > e) _DecalePosInitialeChampsPartie(pcl->clGetHaut(), nDy);
            _DecalePosInitialeChampsPartie(pcl->clGetBas(), nDy);
        } else if (i < e) {
            // Below a footer: the footers of the outer levels.
            _DecalePosInitialeChampsPartie(pcl->clGetBas(), nDy);
        }
    }
}

void CChampTable::OnChangeHauteurRupture(CRuptureZR* pclPartie, int nNouvelle, int nAncienne) {
    if (!pclPartie || !bVivant()) return;
    // The sign follows the change: from 20 to 30 the parts below move down by 10, and from 30 to
    // 20 they move up by 10.
    _DecalePartiesSousPartie(pclPartie, nNouvelle - nAncienne);
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

// Shifts the layout without updating geometry or repainting, which is left to the caller. It does
// nothing in edit mode or with fewer than two breaks. The removed block is still in the list when
// _SupprimeRupture calls this, so it counts among them.
void CChampTable::onChangeHauteurRuptureDelta(CRuptureZR* pclPartie, int nDelta) {
    if (bModeEdition() || nGetNbRupture() < 2) return;
    _DecalePartiesSousPartie(pclPartie, nDelta);
}

void CChampTable::OnChangeVisibleRupture(CRuptureZR* pclPartie, bool bVisible) {
    if (!pclPartie) return;
    // A part that appears pushes those below it down by its full height, and one that disappears
    // pulls them up by as much. This is done even before the table is alive; the redraw is not.
    _DecalePartiesSousPartie(pclPartie, bVisible ? pclPartie->nGetHauteurAPI() : -pclPartie->nGetHauteurAPI());
    if (bVivant()) {
        UpdateGeometry(0, 0);
        Invalidate(nullptr, 0);
    }
}

// Closes the gaps left in the design layout by absent headers. With an absent header 0 of 30 above
// a present header 1, header 1 and all footers move up by 30. Edit mode keeps the layout as
// designed. The shift is applied to the stored positions, so a second run would apply it again.
void CChampTable::_InitRuptureOnCreate() {
    const int nNb = nGetNbRupture();
    const bool bEdition = bModeEdition();
    int nAbsents = 0;
    for (int i = 0; i < nNb; ++i)
        if (CBlocRuptureZR* pcl = pclGetRupture(i))
            if (!pcl->bHautVisible()) nAbsents += pcl->clGetHaut().nGetHauteurAPI();
    m_tabHautRemonte.clear();
    for (int i = 0; i < nNb; ++i) {
        CBlocRuptureZR* pcl = pclGetRupture(i);
        if (!pcl) continue;
        if (nAbsents > 0 && !bEdition) _DecalePosInitialeChampsPartie(pcl->clGetBas(), -nAbsents);
        // A present header under an absent one moves up into its place.
        if (i > 0 && pcl->bHautVisible() && pclGetRupture(i - 1) && !pclGetRupture(i - 1)->bHautVisible() && !bEdition) {
            _DecalePosInitialeChampsPartie(pcl->clGetHaut(), -pclGetRupture(i - 1)->clGetHaut().nGetHauteurAPI());
            // Recorded so that _nGetDiffYEditionVersNumLigne returns 0 for this header on a row.
            // The list is cleared at the start of this method and loses its entry when the block
            // is detached or removed.
            m_tabHautRemonte.push_back(&pcl->clGetHaut());
        }
    }
}

void CChampTable::_CreeAttributPourChampsRupture() {
    if (bModeEdition() || vbModeRotation90()) return;
    // Goes from the innermost level out, so the attributes of deeper breaks are created before
    // those of level 0. A break with neither header nor footer gets none.
    for (int i = nGetNbRupture() - 1; i >= 0; --i) {
        CBlocRuptureZR* pclBloc = pclGetRupture(i);
        if (!pclBloc || (!pclBloc->bHautVisible() && !pclBloc->bBasVisible())) continue;
        CTTableauPtr<CChamp> tab;
        pclBloc->clGetHaut().ChampGetListeTousLesChampsFils(tab);
        pclBloc->clGetBas().ChampGetListeTousLesChampsFils(tab);
        for (int j = 0, n = tab.nGetNbElement(); j < n; ++j)
            if (tab[j]) CChampZoneRepeteeObj::sCreeAttributsPourUnChamp(this, tab[j]);
    }
}

void CChampTable::_SetFenetrePrincipaleChampRupture(CFenPrincipale* pclFen) {
    for (int i = nGetNbRupture() - 1; i >= 0; --i)
        if (CBlocRuptureZR* pcl = pclGetRupture(i)) pcl->SetFenetrePrincipale(pclFen);
}

// ---------------------------------------------------------------------------
// Breaks added and removed at run time

void CChampTable::_InitStyleRupture(CBlocRuptureZR* pclBloc) {
    if (!pclBloc) return;
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyleListe());
    if (!pclStyle) return;
    pclBloc->clGetHaut().SetCadrePartie(pclStyle->clGetStyleDefautRupture());
    pclBloc->clGetBas().SetCadrePartie(pclStyle->clGetStyleDefautRupture());
}

void CChampTable::_OnChangeNbRupture() {
    if (!bVivant()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

int CChampTable::nAjouteRupture() { return nInsereRupture(-1); }

// Inserts a new block and returns its level, or -1 in rotated mode. A negative level appends, and
// one that is too large is brought back to the end: with three breaks, 7 gives 3. The list keeps
// the block's first reference, which _SupprimeRupture gives back.
int CChampTable::nInsereRupture(int nNiveau) {
    if (vbModeRotation90()) return -1;
    const int nNb = static_cast<int>(m_tabRupture.size());
    const int nPos = nNiveau < 0 ? nNb : std::min(nNiveau, nNb);
    auto* pclBloc = new CBlocRuptureZR(this, nPos);
    _InitStyleRupture(pclBloc);
    m_tabRupture.insert(m_tabRupture.begin() + nPos, pclBloc);
    // The blocks after the insertion point now have a higher level. They must learn it before the
    // geometry is updated, because the layout methods read the level from the parts.
    RenumeroteRuptures(*this);
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) pclBloc->SetFenetrePrincipale(pclFen);
    _OnChangeNbRupture();
    return nPos;
}

int CChampTable::nAjouteRupture(const wchar_t* pszRubrique) {
    const int n = nAjouteRupture();
    if (n >= 0 && pszRubrique && *pszRubrique) SetNomRubriqueRupture(n, pszRubrique);
    return n;
}

int CChampTable::nInsereRupture(const wchar_t* pszRubrique, int nPosition) {
    const int n = nInsereRupture(nPosition);
    if (n >= 0 && pszRubrique && *pszRubrique) SetNomRubriqueRupture(n, pszRubrique);
    return n;
}

void CChampTable::SetHautDeRupture(int nRupture, bool bPresent) {
    if (nRupture < 0 || nRupture >= nGetNbRupture()) return;
    pclGetRupture(nRupture)->SetHautVisible(bPresent);
    _OnChangeNbRupture();
}

void CChampTable::SetBasDeRupture(int nRupture, bool bPresent) {
    if (nRupture < 0 || nRupture >= nGetNbRupture()) return;
    pclGetRupture(nRupture)->SetBasVisible(bPresent);
    _OnChangeNbRupture();
}

void CChampTable::SetNomRubriqueRupture(int nRupture, const wchar_t* pszRubrique) {
    if (nRupture < 0 || nRupture >= nGetNbRupture()) return;
    pclGetRupture(nRupture)->SetRubrique(pszRubrique);
}

void CChampTable::SetNumAttributRupture(int nRupture, int nColonne) {
    // Kept only for a level below the number of columns and attributes.
    if (nRupture < 0 || nRupture >= nGetNbRupture() || nRupture >= nGetNbColonneEtAttribut()) return;
    pclGetRupture(nRupture)->SetNumColOuAttRupture(nColonne);
}

// Takes a block out of the list without destroying it. The caller receives the list's reference
// and must release it. Out of range gives null.
void* CChampTable::piDetacheRupture(int nNiveau) {
    if (nNiveau < 0 || nNiveau >= nGetNbRupture()) return nullptr;
    CBlocRuptureZR* pclBloc = m_tabRupture[static_cast<size_t>(nNiveau)];
    // The stored placement must not keep pointing to a part that leaves the table. Resetting it
    // also tells the other methods that no row holds the break controls.
    if (m_pclPartiePlacementRupture == &pclBloc->clGetHaut() || m_pclPartiePlacementRupture == &pclBloc->clGetBas()) {
        m_pclPartiePlacementRupture = nullptr;
        m_llLignePlacementRupture = -1;
    }
    m_tabHautRemonte.erase(std::remove(m_tabHautRemonte.begin(), m_tabHautRemonte.end(), &pclBloc->clGetHaut()),
                           m_tabHautRemonte.end());
    pclBloc->SetFenetrePrincipale(nullptr);
    m_tabRupture.erase(m_tabRupture.begin() + nNiveau);
    RenumeroteRuptures(*this);
    _OnChangeNbRupture();
    // The list's reference goes to the caller.
    return pclBloc;
}

int CChampTable::nAttacheRupture(void* piBloc, int nNiveau) {
    // The pointer must be one to a CBlocRuptureZR, as returned by piDetacheRupture: a cast from
    // void* checks nothing.
    auto* pclBloc = static_cast<CBlocRuptureZR*>(piBloc);
    if (!pclBloc || vbModeRotation90()) return -1;
    // A block is held once by the list.
    if (std::find(m_tabRupture.begin(), m_tabRupture.end(), pclBloc) != m_tabRupture.end()) return -1;
    // The list takes a reference of its own. A caller that got the block from piDetacheRupture
    // still has to release the one it holds.
    pclBloc->AddRef();
    pclBloc->SetTable(this);
    pclBloc->SetFenetrePrincipale(pclGetFenPrincipale());
    const int nNb = static_cast<int>(m_tabRupture.size());
    const int nPos = nNiveau < 0 ? nNb : std::min(nNiveau, nNb);
    m_tabRupture.insert(m_tabRupture.begin() + nPos, pclBloc);
    // The block's parts take this table's font context and window part.
    pclBloc->clGetHaut().Init(pclBloc, true, nPos);
    // Called whatever level the part already has. A block that returns to its former level in the
    // same table would be passed over by RenumeroteRuptures.
    pclBloc->clGetBas().Init(pclBloc, false, nPos);
    RenumeroteRuptures(*this);
    _OnChangeNbRupture();
    return nPos;
}

// Exchanges two levels of the grouping. Equal or invalid levels change nothing and cause no
// redraw.
void CChampTable::EchangeRupture(int nA, int nB) {
    const int nNb = nGetNbRupture();
    if (nA < 0 || nB < 0 || nA >= nNb || nB >= nNb || nA == nB) return;
    std::swap(m_tabRupture[static_cast<size_t>(nA)], m_tabRupture[static_cast<size_t>(nB)]);
    RenumeroteRuptures(*this);
    _OnChangeNbRupture();
}

// Removes a block, with the option deciding how far this goes: list only, full destruction, or
// destruction that also drops the window's references to the controls. In all cases the pointers
// the table keeps to the block's parts are cleared first.
void CChampTable::_SupprimeRupture(int nNiveau, int eOption) {
    if (nNiveau < 0 || nNiveau >= nGetNbRupture()) return;
    CBlocRuptureZR* pclBloc = m_tabRupture[static_cast<size_t>(nNiveau)];
    if (m_pclPartiePlacementRupture == &pclBloc->clGetHaut() || m_pclPartiePlacementRupture == &pclBloc->clGetBas()) {
        m_pclPartiePlacementRupture = nullptr;
        m_llLignePlacementRupture = -1;
    }
    m_tabHautRemonte.erase(std::remove(m_tabHautRemonte.begin(), m_tabHautRemonte.end(), &pclBloc->clGetHaut()),
                           m_tabHautRemonte.end());
    m_tabRuptureCreeExec.erase(std::remove(m_tabRuptureCreeExec.begin(), m_tabRuptureCreeExec.end(), pclBloc),
                               m_tabRuptureCreeExec.end());
    if (eOption == eDelRuptListeSeule) {
        // Only the entry disappears: controls, declarations and the reference are untouched, and
        // no geometry update is made.
        m_tabRupture.erase(m_tabRupture.begin() + nNiveau);
        RenumeroteRuptures(*this);
        return;
    }
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (eOption == eDelRuptDetruitChampsExec && pclFen) {
        // Must come before the controls are deleted, since the window is given pointers to
        // controls that still exist.
        for (CRuptureZR* pclPartie : {&pclBloc->clGetHaut(), &pclBloc->clGetBas()})
            for (int i = 0, n = pclPartie->nGetNbChamp(); i < n; ++i)
                if (CChamp* pcl = pclPartie->pclGetChamp(i))
                    pclFen->SupprimeRefOnDelChampExec(pcl, pclFen->pclGetChampFocusDirect(), 0);
    }
    pclBloc->DeclareDansConteneur(pclGetConteneur(), false);
    pclBloc->clGetHaut().SupprimeToutLesChamps();
    pclBloc->clGetBas().SupprimeToutLesChamps();
    pclBloc->SetFenetrePrincipale(nullptr);
    pclBloc->Term();
    // The parts below close up over the space the removed parts took.
    if (pclBloc->bHautVisible()) onChangeHauteurRuptureDelta(&pclBloc->clGetHaut(), -pclBloc->clGetHaut().nGetHauteurAPI());
    // The shift needs the block still in the list and with its level, so it comes before the
    // erase. With present parts of 20 and 15, what lies below the header moves up by 20, and what
    // lies below the footer by 15 more.
    if (pclBloc->bBasVisible()) onChangeHauteurRuptureDelta(&pclBloc->clGetBas(), -pclBloc->clGetBas().nGetHauteurAPI());
    m_tabRupture.erase(m_tabRupture.begin() + nNiveau);
    RenumeroteRuptures(*this);
    pclBloc->SetTable(nullptr);
    // Gives back the list's reference, so the pointer is not used after this. When the removal
    // comes from the block's own display code, the CTientBloc of that run still holds it, and the
    // block lasts until the code has returned.
    pclBloc->nRelease();
    _OnChangeNbRupture();
}

void CChampTable::SupprimeRupture(int nNiveau) { _SupprimeRupture(nNiveau, eDelRuptDetruit); }

void CChampTable::SupprimeRuptureExec(int nNiveau) {
    if (nNiveau < 0 || nNiveau >= nGetNbRupture()) return;
    _SupprimeRupture(nNiveau, eDelRuptDetruitChampsExec);
    if (bVivant()) Invalidate(nullptr, 0);
}

// Goes from the last level down: each removal then leaves the levels still to be removed
// unchanged.
void CChampTable::SupprimeTouteRuptureExec() {
    for (int i = nGetNbRupture() - 1; i >= 0; --i) _SupprimeRupture(i, eDelRuptDetruitChampsExec);
}

void CChampTable::SetRuptureCreeExecVrai(int nNiveau) {
    if (nNiveau < 0 || nNiveau >= nGetNbRupture() || nNiveau >= nGetNbColonneEtAttribut()) return;
    CBlocRuptureZR* pclBloc = pclGetRupture(nNiveau);
    // The block's address is recorded, not its level, so the mark follows the block when
    // insertions or swaps change its level. A block is entered once, however often this is called.
    if (std::find(m_tabRuptureCreeExec.begin(), m_tabRuptureCreeExec.end(), pclBloc) == m_tabRuptureCreeExec.end())
        m_tabRuptureCreeExec.push_back(pclBloc);
}

bool CChampTable::bGetRuptureCreeExec(int nNiveau) {
    if (nNiveau < 0 || nNiveau >= nGetNbRupture() || nNiveau >= nGetNbColonneEtAttribut()) return false;
    return std::find(m_tabRuptureCreeExec.begin(), m_tabRuptureCreeExec.end(), pclGetRupture(nNiveau)) !=
           m_tabRuptureCreeExec.end();
}

// Completes a break added at run time: its controls are declared in the table's container and room
// is made in the layout. It is the counterpart of the closing up done by _SupprimeRupture, with
// the opposite sign.
void CChampTable::onAjoutRuptureExec(int nNiveau) {
    if (nNiveau < 0 || nNiveau >= nGetNbRupture()) return;
    CBlocRuptureZR* pclBloc = pclGetRupture(nNiveau);
    if (CConteneurChamp* pclConteneur = pclGetConteneur()) pclBloc->DeclareDansConteneur(pclConteneur, true);
    // The new parts push the parts below them down.
    if (pclBloc->bHautVisible()) onChangeHauteurRuptureDelta(&pclBloc->clGetHaut(), pclBloc->clGetHaut().nGetHauteurAPI());
    // With a header of 20 and a footer of 15, the deeper headers and all footers have already
    // moved down by 20; now the footers of the outer levels move by 15 more.
    if (pclBloc->bBasVisible()) onChangeHauteurRuptureDelta(&pclBloc->clGetBas(), pclBloc->clGetBas().nGetHauteurAPI());
}
