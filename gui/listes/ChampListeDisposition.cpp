// The list's layout, visible lines and line heights.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/listes/ChampListe.h"
#include "gui/habillage/Libelle.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

// ---------------------------------------------------------------------------
// The faces the layout and the calculator ask

int64_t CChampListe::CFournisseurLayout::vllGetNbLigneLayout() { return m_clListe.llListeOccurrence(); }

// The control's own answer (a table's hidden rows, its breaks)
int CChampListe::CFournisseurLayout::vnGetHauteurLigneLayout(int64_t llLigne) {
    return m_clListe._vnGetHauteurLigneLayout(static_cast<long>(llLigne));
}

// Returns true with one size written to pstTaille, or false with pstTaille untouched, in which
// case the layout has to measure row by row. Multi-column mode is tested first, so varied heights
// do not matter there. The column width is a whole division: a client width of 301 with 3 columns
// gives 100 each, and the spare pixel belongs to no column.
bool CChampListe::CFournisseurLayout::vbToutLigneMemeTailleLayout(STTailleD* pstTaille) {
    const int nLargeur = m_clListe.nGetLargeurZoneClient();
    // The rows' one size is the layout's default height (a table's with its separator)
    const int nHauteur = m_clListe._vnGetHauteurLigneLayout(-1);
    if (m_clListe.bMultiColonne()) {
        *pstTaille = {static_cast<double>(nLargeur / std::max(1, m_clListe.nGetNbColonneListe())),
                      static_cast<double>(nHauteur)};
        return true;
    }
    // One row with its own height is enough to rule out a single size.
    if (m_clListe._vbHauteurLigneDiverse()) return false;
    // Rows hidden or collapsed (a table's take no room): not all of one size
    if (m_clListe.m_bFlagsLigneActifs) return false;
    *pstTaille = {static_cast<double>(nLargeur), static_cast<double>(nHauteur)};
    return true;
}

// In one column each step along the data axis holds a single row. In multi-column mode it is the
// number of whole rows stacked in the client height, and at least 1 even when the client area is
// shorter than a row. The inner max keeps a zero row height from being a divisor.
int CChampListe::CFournisseurLayout::vnGetNbLigneFixeLayout() {
    if (!m_clListe.bMultiColonne()) return 1;
    return std::max(1, m_clListe.nGetHauteurZoneClient() / std::max(1, m_clListe.nHauteurLigne(0)));
}

int CChampListe::CFournisseurLayout::vnGetLargeurLigneLayout() { return m_clListe.nGetLargeurZoneClient(); }

// The row layouts' other questions
int64_t CChampListe::CFournisseurLayout::vnGetNumLigneVisibleSuivanteLayout(int64_t llLigne, unsigned nFlags) {
    // A list's own walk steps one row on without an end: past the last row
    // there is none.
    const long n = m_clListe._vnGetNumLigneVisibleSuivante(static_cast<long>(llLigne), nFlags);
    return n < 0 || n >= m_clListe.llListeOccurrence() ? -1 : n;
}

// Rows read from a data file come and go with the file's window of rows:
// their rectangles are not kept.
// The list answers (one rule)
bool CChampListe::CFournisseurLayout::vbCacheLayoutValide() { return m_clListe.vbCacheLayoutValide(); }

bool CChampListe::CFournisseurLayout::vbAvecBasDeRuptureLayout() { return m_clListe.vbAvecBasDeRuptureLayout(); }

// The control's own default, the height of a row before the first (a table
// adds its row separator).
int CChampListe::CFournisseurLayout::vnGetHauteurDefautLigneLayout() { return m_clListe._vnGetHauteurLigneLayout(-1); }

int CChampListe::CFournisseurLayout::vnGetMargePourCentrageAlign() { return m_clListe.vnGetMargePourCentrageAlign(); }

// Without a scroll view the visible zone is an empty rectangle at the origin.
STRectD CChampListe::CFournisseurLayout::vclGetRectZoneVisible() {
    CSCrollViewListe* pcl = m_clListe.pclGetScrollView();
    return pcl ? pcl->clGetRectZoneVisible() : STRectD{};
}

// ---------------------------------------------------------------------------
// Layout and scroll view

CLayoutManager_Base* CChampListe::_vpclCreeLayout() {
    // The layout receives the address of m_clFournisseurLayout, a member of the list, and puts its
    // questions to the list through it. The column mode is read here once: a later change of mode
    // takes effect only when _InitLayout runs again, as _UpdateLayout does for type 6.
    if (bMultiColonne()) return new CLayoutManager_MultiColHorizontal(&m_clFournisseurLayout);
    return new CLayoutManager_SimpleVertical(&m_clFournisseurLayout);
}

void CChampListe::_InitLayout() {
    m_pclLayout.Set(_vpclCreeLayout());
    // The calculator is given the new layout as soon as it is replaced, so that it does not go on
    // answering from the previous one. Any new path that changes m_pclLayout must do the same.
    m_clCalcLigneVisible.Init(m_pclLayout.p, &m_clFournisseurLayout);
}

void CChampListe::_InitScrollView() {
    m_pclScrollView.Set(new CSCrollViewListe());
    m_pclScrollView.p->vSetDelegue(&m_clFournisseurLayout);
}

// Brings the scroll view and then the visible-line calculator into step with the layout. Does
// nothing until both the view and the layout exist, so it can be called while the list is still
// being set up.
void CChampListe::_UpdateSCrollView(const STModifChamp& stModif) {
    if (!m_pclScrollView.p || !m_pclLayout.p) return;
    STTailleD stContenu = m_pclLayout.p->vclGetTailleTouteLigne(nullptr);
    // The layout's total is set aside here and the view's current content size is the base: a
    // content of 5000 with 200 more becomes 5200, whatever the layout would add up to.
    if (stModif.eType == 11) {
        // Past the estimated end: the content grows by the given size along
        // the data axis.
        stContenu = m_pclScrollView.p->stGetTailleContenu();
        (m_pclLayout.p->vbAxeDataY() ? stContenu.cy : stContenu.cx) += stModif.dTailleSupplementaire;
    }
    const STTailleD stVue{static_cast<double>(nGetLargeurZoneClient()), static_cast<double>(nGetHauteurZoneClient())};
    m_pclScrollView.p->vbSetTaille(stVue, stContenu, stModif);
    // The row count goes in before the calculator is told of the change, so that what it works out
    // next rests on the new number of rows.
    m_clCalcLigneVisible.SetListeOccurrenceDirect(llListeOccurrence());
    m_clCalcLigneVisible.onChangeDansLayout();
}

long CChampListe::nGetNbVisibleMemePartiel() {
    return bEstVide() ? 0 : m_clCalcLigneVisible.nGetNbVisiblePartiel();
}

// Option 2 asks for the last row shown whole; any other value also accepts a row cut by the edge
// of the view.
long CChampListe::nGetNumLigneDernierVisible(int nOption) {
    return static_cast<long>(nOption == 2 ? m_clCalcLigneVisible.nGetPosDernierVisibleEntierment()
                                          : m_clCalcLigneVisible.nGetPosDernierVisibleMemePartiel());
}

bool CChampListe::_bLigneVisibleEnEntier(long nLigne) {
    // Three tests in turn: the row lies between the first visible one and the end of the list, it
    // is not past the last whole one, and, if it is the first visible one, nothing of it is
    // scrolled away.
    const int64_t llPremier = m_clCalcLigneVisible.nGetPosPremierVisible();
    if (nLigne < llPremier || nLigne >= llListeOccurrence()) return false;
    if (nLigne > m_clCalcLigneVisible.nGetPosDernierVisibleEntierment()) return false;
    // The first line is whole only when the zone hides none of it.
    return nLigne != llPremier || _nGetDecalagePremierVisible() == 0;
}

// ---------------------------------------------------------------------------
// Line heights

int CChampListe::nHauteurDefautLigneCache() {
    // A negative value means not computed yet. vSetHauteurDefautLigne puts -1 back so that the
    // next call measures again.
    if (m_nHauteurDefautCache < 0) m_nHauteurDefautCache = vnHauteurDefautLigneNoCache();
    return m_nHauteurDefautCache;
}

// The style takes the height first, then both height caches are dropped, and only then are the
// rows placed again. Placing them asks for the heights, so doing it earlier would bring back the
// old ones.
void CChampListe::vSetHauteurDefautLigne(int nHauteur) {
    if (CStyleListe* pclStyle = pclGetStyleListe()) pclStyle->clGetStyleLigne().SetHauteurLigne(nHauteur);
    m_nHauteurDefautCache = -1;
    m_clCacheHauteur.SetInvalide();
    // The layout keeps the default height and rows placed on it
    if (m_pclLayout.p) _LignesReplacees(true);
}

int CChampListe::nHauteurLigne(long nLigne, unsigned) {
    // A negative row number asks for the default height. The row's element is looked up only when
    // heights vary, which keeps the common case cheap.
    if (nLigne < 0 || !_vbHauteurLigneDiverse()) return nHauteurDefautLigneCache();
    const STElemListe* pst = static_cast<const CChampListe*>(this)->pstGetValLigne(nLigne);
    // A row's own height counts only if its style really sets one; it is kept in the style's unit
    // and converted here to the API's before being compared or added to others.
    if (pst && pst->pclStyleLigne && pst->pclStyleLigne->bAHauteurPropre())
        return nConvertKVKMVersAPI(pst->pclStyleLigne->nGetHauteurLigne());
    return nHauteurDefautLigneCache();
}

// Counts the rows needed to fill nHauteur pixels from row nDebut, the last one possibly cut.
// Multi-column mode ignores both arguments and works from the client height.
long CChampListe::_vnCalculMaxAffichable(int nHauteur, long nDebut, bool* pbDernierPartiel) {
    *pbDernierPartiel = false;
    if (bMultiColonne()) {
        // A client height of 205 with rows of 20 gives 10 lines, hence 30 elements with 3 columns.
        // The partial flag stays false here, since only whole lines are counted.
        const int nLignes = std::max(1, nGetHauteurZoneClient() / std::max(1, nHauteurLigne(0)));
        return static_cast<long>(nLignes) * std::max(1, nGetNbColonneListe());
    }
    // No room gives no rows. A negative height still reports a partial row, a zero height does
    // not.
    if (nHauteur <= 0) {
        *pbDernierPartiel = nHauteur < 0;
        return 0;
    }
    // The walk stops as soon as the sum reaches nHauteur. With rows of 20, a height of 40 gives 2
    // rows and no partial one; a height of 50 needs a third row, reaches 60 and reports it as
    // partial.
    if (_vbHauteurLigneDiverse()) {
        int64_t llSomme = 0;
        long nCompte = 0;
        const long n = llListeOccurrence();
        bool bMontree = false;
        for (long l = std::max(0L, nDebut); l < n && llSomme < nHauteur;) {
            const uint32_t dw = dwGetLigneFlags(l);
            int h = nHauteurLigne(l);
            // A hidden row met on the way adds no height but is still counted in the result,
            // because the count is in row numbers and not in rows drawn.
            if (dw & STElemListe::MASQUEE) h = 0;
            bMontree = h > 0;
            llSomme += h;
            ++nCompte;
            // A negative answer moves on by one row instead of stopping, so the walk can still
            // reach the end of the list.
            const long nSuivante = _vnGetNumLigneVisibleSuivante(l, 17);
            l = nSuivante < 0 ? l + 1 : nSuivante;
        }
        *pbDernierPartiel = bMontree && llSomme != nHauteur;
        return nCompte;
    }
    const int h = nHauteurLigne(0);
    // Rows without height cannot be divided into the room: the answer is then one row per pixel.
    if (h <= 0) return nHauteur;
    // With rows of 20, a height of 100 gives 5 whole rows, 105 gives 6 with the last one partial,
    // and 119 gives 6 counted as whole since a single pixel is missing.
    const int q = nHauteur / h, r = nHauteur % h;
    if (r == 0) return q;
    // A line missing only one pixel counts as whole.
    *pbDernierPartiel = h - r != 1;
    return q + 1;
}

// Adds the heights of llNombre lines, a line being a full set of columns in multi-column mode:
// with 3 columns from row 0 it measures rows 0, 3, 6 and so on. The sum is capped, and the loop
// leaves as soon as it passes llMax.
int64_t CChampListe::nGetCumulHauteurLigne(int64_t llNombre, int64_t llDebut, int64_t llMax) {
    const int64_t c = std::max(1, bMultiColonne() ? nGetNbColonneListe() : 1);
    int64_t llSomme = 0;
    for (int64_t i = 0, l = llDebut; i < llNombre; ++i, l += c) {
        llSomme += nHauteurLigne(static_cast<long>(l));
        if (llSomme > llMax) return llMax;
    }
    return llSomme;
}

// The number of rows up to which positions are worked out row by row. With varied heights it
// shrinks as the default height grows: a default of 20 gives 13107 rows. Past it, the callers
// below use a product or an estimate.
int64_t CChampListe::_nvGetLimitMaxScrollAuPixelPrecis() {
    if (!_vbHauteurLigneDiverse()) return 1000;
    return 262140 / std::max(1, nHauteurDefautLigneCache());
}

// Height of the rows from llDe up to but not including llA, where -1 stands for the end of the
// list. Options 1 and 2 force the row-by-row sum even for uniform or very long lists.
int64_t CChampListe::_nGetSigmaHauteurLignesFromTo(int64_t llDe, int64_t llA, int nOption) {
    const int64_t n = llListeOccurrence();
    if (llA == -1) llA = n;
    if (llDe >= llA) return 0;
    if ((_vbHauteurLigneDiverse() && n < _nvGetLimitMaxScrollAuPixelPrecis()) || nOption == 1 || nOption == 2) {
        if (llDe < 0) return 0;
        int64_t llSomme = 0;
        for (int64_t l = llDe; l >= 0 && l < llA;) {
            llSomme += nHauteurLigne(static_cast<long>(l));
            const long nSuivante = _vnGetNumLigneVisibleSuivante(static_cast<long>(l), 16);
            // Unlike the walk in _vnCalculMaxAffichable, a negative answer ends this one: no
            // visible row is left to add.
            l = nSuivante < 0 ? -1 : nSuivante;
        }
        return llSomme;
    }
    // The first row's height stands for all of them: with rows of 20, rows 5 to 8 give 3 times 20,
    // so 60.
    return static_cast<int64_t>(nHauteurLigne(0)) * (llA - llDe);
}

// Only the total of the whole list, asked with -1, is cached, under key 0. A partial sum is
// computed at each call, and so is the total in direct access. Whatever changes a height or the
// number of rows must invalidate m_clCacheHauteur.
int64_t CChampListe::_nGetSigmaHauteurLignes(int64_t llJusqua) {
    if (llJusqua != -1) return _nGetSigmaHauteurLignesFromTo(0, llJusqua, 0);
    if (m_clCacheHauteur.bEstValide() && m_clCacheHauteur.nGetCle() == 0 && !bAccesDirect())
        return m_clCacheHauteur.nGetHauteur();
    const int64_t llTotal = _nGetSigmaHauteurLignesFromTo(0, -1, 0);
    // The cache holds 32 bits: a larger total is computed each time rather
    // than answered cut.
    if (llTotal <= INT32_MAX) m_clCacheHauteur.SetHauteur(static_cast<int32_t>(llTotal), 0);
    return llTotal;
}

// The total height, or llMax if that is smaller. With varied heights the loop ends once the limit
// is reached: rows of 30 against a limit of 100 stop after the fourth, at 120, and the answer is
// 100.
int64_t CChampListe::_nGetSigmaHauteurLignesAvecMax(int64_t llMax) {
    const int64_t n = llListeOccurrence();
    int64_t llSomme = 0;
    if (_vbHauteurLigneDiverse()) {
        for (int64_t l = 0; l < n && llSomme < llMax; ++l) llSomme += nHauteurLigne(static_cast<long>(l));
    } else {
        llSomme = static_cast<int64_t>(nHauteurLigne(0)) * n;
    }
    return std::min(llMax, llSomme);
}

// Turns a pixel position into a row, with the offset inside that row in pllDecalage. Below 1 the
// answer is row 0 with no offset.
int64_t CChampListe::_nGetNumLigneFromPosPixel(int64_t llPixel, int64_t* pllDecalage) {
    *pllDecalage = 0;
    if (llPixel < 1) return 0;
    const int64_t n = llListeOccurrence();
    const int64_t llLimite = _nvGetLimitMaxScrollAuPixelPrecis();
    if (_vbHauteurLigneDiverse() && n < llLimite) {
        // In multi-column mode the step is one line of columns, and the row returned is the first
        // of its line.
        const int64_t c = std::max(1, bMultiColonne() ? nGetNbColonneListe() : 1);
        int64_t llAvant = 0;
        for (int64_t l = 0; l < n; l += c) {
            const int h = nHauteurLigne(static_cast<long>(l));
            // With heights 20, 30 and 20, pixel 35 falls in row 1, which starts at 20, with an
            // offset of 15. Pixel 75 is past the end: the answer is the row count, 3, with an
            // offset of 5.
            if (llPixel < llAvant + h) {
                *pllDecalage = llPixel - llAvant;
                return l;
            }
            llAvant += h;
        }
        *pllDecalage = llPixel - llAvant;
        return n;
    }
    int64_t h = nHauteurDefautLigneCache();
    // On a long list with varied heights the row is an estimate from the mean height of the first
    // 100 rows. A mean of 24 puts pixel 1000 in row 41 with an offset of 16.
    if (_vbHauteurLigneDiverse()) h = _nGetSigmaHauteurLignesFromTo(0, std::min<int64_t>(100, n), 1) / 100;
    h = std::max<int64_t>(1, h);
    *pllDecalage = llPixel % h;
    // This branch does not limit the row to the row count, so a position past the end gives a
    // number past the last row.
    return llPixel / h;
}

// ---------------------------------------------------------------------------
// Tab stops and properties

int CChampListe::_nGetLargeurTabulation(int i) {
    // Stops are numbered 0 to 79; any other index, or an empty list, gives 0.
    if (i < 0 || i > 79 || bEstVide()) return 0;
    return m_tabTabulation[i];
}

void CChampListe::xSet_PropHauteurLigne(const CAny& clValeur, const STProp*) {
    const int nHauteur = nGetXYLHPourPourPropKVKM(clValeur, 0);
    // A height under 1 raises a warning and leaves the current height as it was.
    if (nHauteur < 1) {
        LeveWarningExecChamp(PORTEE_WARNING_FENETRE, WARNING_HAUTEUR_LIGNE, nHauteur);
        return;
    }
    vSetHauteurDefautLigne(nHauteur);
    // The lines move: the scroll view and the visible lines follow.
    _UpdateSCrollView(STModifChamp{3, -1, llListeOccurrence(), 0, 0});
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampListe::xGet_PropHauteurLigne(CAny* pclResultat, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    RenvoieXYLHPourPourPropKVKM(pclStyle ? pclStyle->clGetStyleLigne().nGetHauteurLigne() : 0, pclResultat);
}

void CChampListe::xSet_PropEllipse(const CAny& clValeur, const STProp*) {
    const uint32_t dw = static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, 0));
    // Any other mode is ignored without a warning and the current one stays.
    if (dw != 0 && dw != 0x4000 && dw != 0x8000 && dw != 0x40000) return;
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle) return;
    // The normal and the selected label take the same mode, which lets xGet_PropEllipse read the
    // normal one alone.
    pclStyle->clGetLibelleLigne().SetModeEllipse(dw);
    pclStyle->clGetLibelleLigneSelect().SetModeEllipse(dw);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampListe::xGet_PropEllipse(CAny* pclResultat, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    SetCAnyEntier(pclResultat, pclStyle ? static_cast<int32_t>(pclStyle->clGetLibelleLigne().dwGetModeEllipse()) : 0);
}

// ---------------------------------------------------------------------------
// Vertical scrolling

bool CChampListe::CFournisseurLayout::vbOnScrollChangePos_Avant(STInfoPosSCroll& stInfo, STDataPourDelegue& stData) {
    CChampListe& cl = m_clListe;
    // Pending painting is done before the move, because vOnScrollChangePos_Apres may shift the
    // pixels already on the screen.
    if (!cl.m_bEnChangeAgencement && cl._bScrollVerticalAvecApiOk()) cl.UpdateWindow();
    stData.nFlag = 0;
    stData.llPremierVisibleAvant = cl.m_clCalcLigneVisible.nGetPosPremierVisible();
    // The row after the last whole one and its position are noted while the view has not moved
    // yet; the data-file step that runs after the scroll receives them in stData.
    if (cl.bAccesDirect() && cl.m_pclLayout.p) {
        stData.llApresDernierEntier = cl.m_clCalcLigneVisible.nGetPosDernierVisibleEntierment() + 1;
        stData.dPosApresDernierEntier = cl.m_pclLayout.p->dGetPosFromNumLigne(stData.llApresDernierEntier);
    }
    stData.llDeplacement = cl._nCalculDeplacementFromScroll(stInfo);
    // A move that changes no row needs no preparation, and neither does a list that is not in
    // direct access.
    if (stData.llDeplacement == 0 || !cl.bAccesDirect()) return true;
    // Direct access: a settling move (17) is refused; other moves are
    // prepared on the data file.
    if (stInfo.nAction == 17) return false;
    // A move in direct access is prepared on the data file
    if (cl.m_pclLayout.p && cl.m_clAccesDirect.bAvecFichier()) {
        CChampListe::STActionScroll stAction;
        // The preparation can cancel the move, or impose a position that replaces the requested
        // one along the data axis; otherwise the requested position stands.
        const int e = cl._ePrepareMouvementAscenceurData(static_cast<long>(stData.llDeplacement), stInfo.nAction, &stAction);
        if (e == CChampListe::MVT_ANNULE) return false;
        if (e == CChampListe::MVT_POSITION) (cl.m_pclLayout.p->vbAxeDataY() ? stInfo.dNouveauY : stInfo.dNouveauX) = stAction.dPosition;
    }
    return true;
}

void CChampListe::CFournisseurLayout::vOnScrollChangePos_Apres(const STInfoPosSCroll& stInfo, const STDataPourDelegue& stData) {
    CChampListe& cl = m_clListe;
    // The calculator follows the scroll first: everything below reads the first visible row from
    // it.
    cl.m_clCalcLigneVisible.onScrollChangePos();
    // After a scroll in direct access the cache follows the view
    bool bCacheSuit = false;
    if (cl.bAccesDirect() && cl.m_clAccesDirect.bAvecFichier()) {
        cl._OnScrollChangeApresGrosfichier(stInfo, stData);
        // Done there when the window already starts on the first visible
        // line: the view only takes the line.
        bCacheSuit = cl.m_clAccesDirect.nGetNbCache() > 0 &&
                     cl.m_clAccesDirect.llGetPremierCache() ==
                         cl._llLigneFichierDe(cl.m_clCalcLigneVisible.nGetPosPremierVisible());
    }
    // The view draws its rows from the first visible one.
    if (bCacheSuit)
        cl._SetPosPremierVisibleSansCache(static_cast<long>(cl.m_clCalcLigneVisible.nGetPosPremierVisible()));
    else
        cl.SetPosPremierVisible(static_cast<long>(cl.m_clCalcLigneVisible.nGetPosPremierVisible()));
    cl._RepositionneAscenceurDataApresChangePos(stInfo);
    // A list that is not live has its state brought up to date but nothing to draw.
    if (!cl.bVivant()) return;
    const unsigned nFlags = (stInfo.nAction == 3 || stInfo.nAction == 6) ? 8192 : 0;
    // With a client height of 200, going from 100 to 140 shifts the pixels by 40, while going to
    // 320 is a move of 220 and repaints everything. A horizontal change or a rotated display also
    // repaints. Fractions are rounded up: 12.3 shifts by 13.
    const double dDelta = stInfo.dNouveauY - stInfo.dAncienY;
    // Less than a client height moves the window's pixels.
    if (!cl.vbModeRotation90() && std::fabs(dDelta) < cl.nGetHauteurZoneClient() && stInfo.dNouveauX == stInfo.dAncienX)
        cl.vScrollVertical(static_cast<int>(std::ceil(dDelta)), nFlags);
    else
        cl.Invalidate(nullptr, nFlags);
}

void CChampListe::CFournisseurLayout::vOnScrollChangeTailleZone(const STModifChamp& stModif) {
    if (!(stModif.dwFlags & 2)) m_clListe.m_clCalcLigneVisible.onScrollChangeTaille();
}

// The move counted in rows, positive towards the end. A temporary calculator is set at the
// requested position, so m_clCalcLigneVisible keeps the position before the scroll for the
// difference.
int64_t CChampListe::_nCalculDeplacementFromScroll(const STInfoPosSCroll& stInfo) {
    if (!m_pclScrollView.p || !m_pclLayout.p) return 0;
    CCalcLigneVisibleDansScrollView clCalc;
    clCalc.InitPourCalcAtPos(m_pclLayout.p, {stInfo.dNouveauX, stInfo.dNouveauY}, m_pclScrollView.p->stGetTailleVue(),
                             llListeOccurrence());
    const int64_t llDelta = clCalc.nGetPosPremierVisible() - m_clCalcLigneVisible.nGetPosPremierVisible();
    // Action 16 keeps only the direction: a difference of 3 rows counts as 1.
    if (stInfo.nAction == 16 && llDelta != 0) return llDelta > 0 ? 1 : -1;
    return llDelta;
}


double CChampListe::dGetPosPremierVisiblePixel() {
    if (!m_pclScrollView.p) return 0;
    const STPointD st = m_pclScrollView.p->vclGetPosZoneVisible();
    // The position is read along the data axis, vertical when there is no layout.
    return (!m_pclLayout.p || m_pclLayout.p->vbAxeDataY()) ? st.y : st.x;
}

// How many pixels of the first visible row are scrolled out of sight. With rows of 20 and the zone
// at 50, row 2 starts at 40 and the answer is 10.
int CChampListe::_nGetDecalagePremierVisible() {
    const double dZone = dGetPosPremierVisiblePixel();
    if (dZone == 0 || !m_pclLayout.p) return 0;
    return static_cast<int>(dZone - m_pclLayout.p->dGetPosFromNumLigne(m_clCalcLigneVisible.nGetPosPremierVisible()));
}

int CChampListe::_nGetNbPixelPourAscenceurVaSuivantPrecedent(int, int nCode) {
    const int d = nHauteurDefautLigneCache();
    const long nPremier = static_cast<long>(m_clCalcLigneVisible.nGetPosPremierVisible());
    int h = nHauteurLigne(nPremier);
    // A first row of no height would give a step of zero and block the scroll bar, so the height
    // of the next visible row is taken, or failing that the default.
    if (h == 0) {
        const long nSuivante = _vnGetNumLigneVisibleSuivante(nPremier, 16);
        h = nSuivante >= 0 ? nHauteurLigne(nSuivante) : 0;
        if (h == 0) h = d;
    }
    // For these codes a very tall row is crossed in several steps. With a default of 20 and a
    // client height of 200, a row of 120 moves by 20, while a row of 90 moves by its full 90.
    // Direct access uses the default height for both codes.
    if (nCode == 2 || nCode == 3) {
        if (bAccesDirect()) return d;
        if (h > 2 * d && h > nGetHauteurZoneClient() / 2) return d;
    }
    return h;
}

int CChampListe::_nGetNbPixelPourAscenceurVaPageDown() {
    const bool bY = !m_pclLayout.p || m_pclLayout.p->vbAxeDataY();
    const int nClient = bY ? nGetHauteurZoneClient() : nGetLargeurZoneClient();
    const int64_t llEntier = m_clCalcLigneVisible.nGetPosDernierVisibleEntierment();
    // If the first visible row is also the last whole one, the distance between them would be zero
    // and the view would not move: a full client size is used instead.
    if (!m_pclLayout.p || m_clCalcLigneVisible.nGetPosPremierVisible() == llEntier) return nClient;
    // From a view aligned on a row, the last whole row becomes the first. With rows of 20, a
    // client height of 100 and the zone at 40, row 6 starts at 120, so the step is 80.
    const double dHaut = m_pclLayout.p->dGetPosFromNumLigne(llEntier) - dGetPosPremierVisiblePixel();
    return static_cast<int>(dHaut) - _nGetDecalagePremierVisible();
}

// Looks for the row to put first so that the present first row becomes the last whole one. With
// rows of 20, a client height of 100 and the first row starting at 200, the target is 200 - (100 -
// 20) = 120; a row found starting there gives a step of 80.
int CChampListe::_nGetNbPixelPourAscenceurVaPageUp() {
    if (!m_pclLayout.p) return 1;
    const bool bY = m_pclLayout.p->vbAxeDataY();
    const int nClient = bY ? nGetHauteurZoneClient() : nGetLargeurZoneClient();
    const int64_t llPremier = m_clCalcLigneVisible.nGetPosPremierVisible();
    const STRectD rc = m_pclLayout.p->vclGetRectFromLigne(llPremier, 0);
    const double dDebut = bY ? rc.y : rc.x;
    STPointD pt{rc.x, rc.y};
    (bY ? pt.y : pt.x) = std::max(0.0, dDebut - (nClient - (bY ? rc.cy : rc.cx)));
    const int64_t llLigne = m_pclLayout.p->vnGetLigneFromPos(pt, 8);
    if (llLigne >= 0 && llLigne != llPremier) {
        const double dLigne = m_pclLayout.p->dGetPosFromNumLigne(llLigne);
        if (dDebut > dLigne) return static_cast<int>(dDebut - dLigne);
    }
    // No earlier row was found, for instance when the first row is taller than the view: the step
    // is one client size.
    return nClient;
}

bool CChampListe::_bAscenceurVaSuivantI(int, int nCode) {
    // Like its three sisters below, it works out an absolute pixel position from the current one
    // and leaves the move itself, and the result, to _bSetPosScrollData.
    return _bSetPosScrollData(dGetPosPremierVisiblePixel() + _nGetNbPixelPourAscenceurVaSuivantPrecedent(1, nCode),
                              nCode);
}

bool CChampListe::_bAscenceurVaPrecedentI(int nCode) {
    return _bSetPosScrollData(dGetPosPremierVisiblePixel() - _nGetNbPixelPourAscenceurVaSuivantPrecedent(0, nCode),
                              nCode);
}

bool CChampListe::_bAscenceurVaPageDownI(int nCode) {
    return _bSetPosScrollData(dGetPosPremierVisiblePixel() + _nGetNbPixelPourAscenceurVaPageDown(), nCode);
}

bool CChampListe::_bAscenceurVaPageUpI(int nCode) {
    return _bSetPosScrollData(dGetPosPremierVisiblePixel() - _nGetNbPixelPourAscenceurVaPageUp(), nCode);
}

void CChampListe::AscenceurVaposAbsolue(long nLigne) {
    if (!m_pclScrollView.p || !m_pclLayout.p || !bVivant() || bEstVide()) return;
    // Negative rows count as row 0, and the layout brings the target back to a position on its
    // data axis before any comparison with the first visible row.
    const int64_t llCible = m_pclLayout.p->vnModuloAxeData(std::max(0L, nLigne));
    const int64_t llPremier = m_clCalcLigneVisible.nGetPosPremierVisible();
    if (llCible == 0) {
        AscenceurVaPremier();
        return;
    }
    if (llCible == llPremier) return;
    // The neighbouring rows go through the single-step methods, so their move is the same as one
    // from the scroll bar.
    if (llCible == m_pclLayout.p->vnGetSuivantAxeData(llPremier)) {
        _bAscenceurVaSuivantI(0, 0);
        return;
    }
    if (llCible == m_pclLayout.p->vnGetPrecedentAxeData(llPremier)) {
        _bAscenceurVaPrecedentI(0);
        return;
    }
    const int64_t llPartiels = m_clCalcLigneVisible.nGetNbVisiblePartiel();
    // In direct access a nearby target is reached by a relative move: from row 100 with 8 rows
    // visible, row 105 is a move of 5.
    if (bAccesDirect() && std::llabs(llPremier - llCible) <= llPartiels) {
        _AscenceurDeplace(static_cast<long>(llCible - llPremier));
        return;
    }
    // One end-of-large-file test, the data scroll bar's
    if (_bPositionEstALaFinGrosFichier(static_cast<long>(llCible)))
        AscenceurVaDernier(1, true, bAccesDirect());
    else
        _SetPosScrollDataLigne(static_cast<long>(llCible), 0);
}

void CChampListe::_vGetRectScrollVertical(int nDelta, tagRECT* prcDeplace, tagRECT* prcDecouvert) {
    const int w = nGetLargeurZoneClient(), h = nGetHauteurZoneClient();
    // A positive delta moves the content up. With a height of 200 and a delta of 30, the band from
    // 30 to 200 moves and the strip from 170 to 200 is uncovered; with -30, the band from 0 to 170
    // moves and the strip from 0 to 30 is uncovered.
    if (nDelta >= 0) {
        *prcDeplace = tagRECT{0, nDelta, w, h};
        *prcDecouvert = tagRECT{0, std::max(0, h - nDelta), w, h};
    } else {
        *prcDeplace = tagRECT{0, 0, w, std::max(0, h + nDelta)};
        *prcDecouvert = tagRECT{0, 0, w, std::min(h, -nDelta)};
    }
}

bool CChampListe::_bAscenceurVNeeded(long nVisibles, bool bExact) {
    const long n = llListeOccurrence();
    // With 10 rows visible out of 10, the bar is needed only when bExact is set; with 9 out of 10
    // it is needed in both cases.
    return nVisibles < n || (nVisibles == n && bExact);
}

// ---------------------------------------------------------------------------
// Layout changes and geometry

void CChampListe::_UpdateLayout(int eType, long nLigne, unsigned nFlags) {
    // Type 2 concerns the last row of the list, whatever row the caller passed; the count must
    // therefore already include it.
    if (eType == 2) nLigne = static_cast<long>(llListeOccurrence()) - 1;
    STModifChamp stModif{eType, nLigne, llListeOccurrence(), nFlags, 0};
    // Type 6 builds a new layout object, the only way here to take a change of column mode into
    // account, before the scroll view is sized from it.
    if (eType == 6) {
        _InitLayout();
        if (bVivant()) Invalidate(nullptr, 0);
        _UpdateSCrollView(stModif);
        return;
    }
    if (!m_pclLayout.p) return;
    const int eReorg = m_pclLayout.p->veOnUpdateLayout(stModif);
    // With this flag the layout alone is told. The cached total, the scroll view and the display
    // keep their state, so the caller has to refresh them afterwards.
    if (nFlags & 0x40000) return;
    m_clCacheHauteur.SetInvalide();
    _UpdateSCrollView(stModif);
    if (!bVivant()) return;
    // The layout's answer decides how much is redrawn: 2 from the given row down, 0 nothing, any
    // other value the whole list.
    if (eReorg == 2)
        InvalidateFromElement(nLigne);
    else if (eReorg != 0)
        Invalidate(nullptr, 0);
}

// Every row placed anew
int CChampListe::_LignesReplacees(bool bAvecScrollView) {
    if (!m_pclLayout.p) return reorg_layout::RIEN;
    const STModifChamp stModif{3, -1, llListeOccurrence(), 0, 0};
    m_clCacheHauteur.SetInvalide();
    const int eReorg = m_pclLayout.p->veOnUpdateLayout(stModif);
    // A caller that passes false has to bring the scroll view up to date itself; until then the
    // visible-line calculator is not told of the change either.
    if (bAvecScrollView) _UpdateSCrollView(stModif);
    if (eReorg != reorg_layout::RIEN && bVivant()) Invalidate(nullptr, 0);
    return eReorg;
}

long CChampListe::nElemFromPosLayout(const STPointD& pt) {
    if (!m_pclLayout.p) return -1;
    // The layout is brought up to date before the lookup, so that rows just added can be found. A
    // point that falls on no existing row gives -1.
    bSynchroniseLayout(false);
    const int64_t llLigne = m_pclLayout.p->vnGetLigneFromPos(pt, 0);
    return llLigne < 0 || llLigne >= llListeOccurrence() ? -1 : static_cast<long>(llLigne);
}

void CChampListe::GetRectAffichage(long nLigne, tagRECT* prc, unsigned nFlags) {
    *prc = tagRECT{0, 0, 0, 0};
    if (!m_pclLayout.p || nLigne < 0) return;
    // Lines added since the last refresh count as visible.
    bSynchroniseLayout(false);
    const bool bVisible = nLigne >= m_clCalcLigneVisible.nGetPosPremierVisible() &&
                          nLigne <= m_clCalcLigneVisible.nGetPosDernierVisibleMemePartiel() &&
                          nLigne < llListeOccurrence();
    // A row outside the view leaves the rectangle at zero, unless flag 0x40 asks for its place
    // anyway.
    if (!bVisible && !(nFlags & 0x40)) return;
    STRectD rc = m_pclLayout.p->vclGetRectFromLigne(nLigne, 0);
    // Only a row with neither width nor height is dropped: one without height alone still gives a
    // flat rectangle at its place.
    if (rc.cx <= 0 && rc.cy <= 0) return;
    // Layout coordinates become client ones by taking off the scroll position: a row at 100 with
    // the zone at 60 is shown at 40. Flag 0x200 keeps the layout coordinates.
    if (!(nFlags & 0x200) && m_pclScrollView.p) {
        const STPointD st = m_pclScrollView.p->vclGetPosZoneVisible();
        rc.x -= st.x;
        rc.y -= st.y;
    }
    *prc = tagRECT{static_cast<int32_t>(rc.x), static_cast<int32_t>(rc.y), static_cast<int32_t>(rc.x + rc.cx),
                   static_cast<int32_t>(rc.y + rc.cy)};
}

// Whether the last scroll position may leave a gap under the last row so that a row starts exactly
// at the top. Refused for pixel scrolling, from 1000 rows up, and in direct access with varied
// heights.
bool CChampListe::_bAccepteZoneVideSousDerniereLigne() {
    if (bGetDeplacementAuPixel() || llListeOccurrence() > 999) return false;
    if (bAccesDirect() && _vbHauteurLigneDiverse()) return false;
    if (m_pclScrollView.p && m_pclLayout.p) {
        const bool bY = m_pclLayout.p->vbAxeDataY();
        const STTailleD& stC = m_pclScrollView.p->stGetTailleContenu();
        const STTailleD& stV = m_pclScrollView.p->stGetTailleVue();
        // Content exactly as large as the view has nothing to scroll, so no gap is wanted.
        if ((bY ? stC.cy : stC.cx) == (bY ? stV.cy : stV.cx)) return false;
    }
    return true;
}

double CChampListe::_dGetPosFinDansLayout() {
    if (bEstVide() || !m_pclLayout.p || !m_pclScrollView.p) return 0;
    const bool bY = m_pclLayout.p->vbAxeDataY();
    const STTailleD& stC = m_pclScrollView.p->stGetTailleContenu();
    const STTailleD& stV = m_pclScrollView.p->stGetTailleVue();
    // The plain end position, where the bottom of the content meets the bottom of the view.
    double dPos = bY ? stC.cy - stV.cy : stC.cx - stV.cx;
    if (!_bAccepteZoneVideSousDerniereLigne()) return dPos;
    dPos = std::max(0.0, dPos);
    const int64_t llLigne = m_pclLayout.p->nGetNumLigneFromPosData(dPos, 9);
    if (llLigne >= 0) {
        const double dDebut = m_pclLayout.p->dGetPosFromNumLigne(llLigne);
        // The end moves on to the next row start instead of cutting a row at the top. With a
        // content of 1000, a view of 190 and rows of 20, the plain end is 810, inside the row from
        // 800 to 820: the answer is 820, with 10 empty pixels at the bottom.
        if (dDebut < dPos) return dDebut + m_pclLayout.p->dGetTailleFromNumLigne(llLigne);
    }
    return dPos;
}

int CChampListe::_nGetNbElemParColonne() {
    // The same division as vnGetNbLigneFixeLayout in multi-column mode; the two must stay alike
    // for the list and its layout to agree on the length of a column.
    return std::max(1, nGetHauteurZoneClient() / std::max(1, nHauteurLigne(0)));
}
