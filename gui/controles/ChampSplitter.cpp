// The splitter: managed lists, shares of the growth, limits, moves, the
// remembered position and the record.
#include "gui/controles/ChampSplitter.h"

#include <QtCore/Qt>
#include <QtGui/QCursor>
#include <typeinfo>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <new>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"
#include "base/text/CodePage.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/IndexCadresChamps.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/VueChampSplitter.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/OpGraphOnResize.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvsplitter {

// Edges that merely touch do not intersect: a rectangle ending at x = 200 does not meet one
// starting at 200. The splitter's two side areas share an edge, and a control that stops exactly
// there must count for one side alone.
bool bIntersecte(const tagRECT& a, const tagRECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A base-10 integer filling the whole text; false for an empty or partly
// numeric text or a value outside 32 bits.
bool bLitEntier(const wchar_t* psz, size_t n, int* pn) {
    // Eleven characters hold the longest 32-bit value, -2147483648. The zero-filled buffer of
    // twelve then always ends with a terminator, and eleven digits cannot overflow the 64-bit
    // parse.
    if (n == 0 || n > 11) return false;
    wchar_t sz[12] = {};
    std::wmemcpy(sz, psz, n);
    wchar_t* pFin = nullptr;
    const long long v = std::wcstoll(sz, &pFin, 10);
    // The end pointer must reach the last character: for "12a" the parse stops after two of three
    // characters and the text is refused. *pn is left untouched on failure.
    if (pFin != sz + n || v < INT32_MIN || v > INT32_MAX) return false;
    *pn = static_cast<int>(v);
    return true;
}

void Formate(CTString& s, const char* pszFormat, long long a, long long b = 0, long long c = 0) {
    char sz[64];
    // Arguments the format does not use are ignored, which lets one function serve one to three
    // numbers. Three 64-bit numbers with two commas take at most 62 characters, so they fit with
    // their terminator. The output is plain ASCII, hence the character by character widening
    // below.
    std::snprintf(sz, sizeof sz, pszFormat, a, b, c);
    wchar_t wsz[64];
    size_t i = 0;
    for (; sz[i] && i < 63; ++i) wsz[i] = static_cast<wchar_t>(sz[i]);
    wsz[i] = 0;
    s.Set(wsz);
}

}  // namespace kvsplitter

using namespace kvsplitter;

CChampSplitter::CChampSplitter() {
    SetTabStop(0);
    SetPrendFocus(false);
    m_clStyleImage.SetMode(static_cast<eIMG_MODE>(2));
}

CChampSplitter::~CChampSplitter() {
    _FreeImage();
    // The managed controls hold a pointer back to this splitter. Emptying the lists clears it in
    // those still present, which would otherwise point to a destroyed object.
    _VideListeChamp();
}

int32_t CChampSplitter::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampSplitter>(ppObjet); }

const int32_t* CChampSplitter::pclGetTablePcodeUtilise() {
    static const int32_t s_tab[] = {14, 17, -1};
    return s_tab;
}

QWidget* CChampSplitter::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                              CVueBase_QT* pclVue) {
    return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
}

CVueBase* CChampSplitter::vpclCreateVue(int nType) { return nType == 3 ? new CVueChampSplitter(this) : nullptr; }

// ---- Movement asked by the managed controls ----

bool CChampSplitter::_bBougeAvecParent() {
    // A vertical splitter moves along x and a horizontal one along y, so just one of the two
    // anchoring flags matters for each orientation.
    return (wGetFlagAutoResize() & (bEstVertical() ? ANCRAGE_X : ANCRAGE_Y)) != 0;
}

int CChampSplitter::nDeplacementSplitter() {
    // The displacement is what remains of the splitter's travel once its share of the parent's
    // growth is taken out. With ANCRAGE_SANS_DEPLACEMENT it counts as 0 for everyone who asks,
    // though the field keeps its value.
    return (wGetFlagAutoResize() & ANCRAGE_SANS_DEPLACEMENT) ? 0 : m_nDeplacement;
}

int CChampSplitter::nGetMoveApres(int nGrowth) {
    // The total move from the reference position is the displacement plus the splitter's share of
    // the growth, in thousandths. With a displacement of 20, a growth of 100 and a rate of 500,
    // the move is 20 + 50 = 70. The product is made in 64 bits so that it cannot overflow.
    int n = nDeplacementSplitter();
    if (_bBougeAvecParent())
        n += static_cast<int>(static_cast<int64_t>(nGrowth) * _nTauxDeplacement() / 1000);
    return n;
}

// ---- Active areas and lists ----

bool CChampSplitter::_bEstSplitterMemeOrientation(CChamp* pclChamp) {
    // Type 28 is the splitter's own type, and the cast below depends on this test.
    if (!pclChamp || pclChamp == this || pclChamp->dwGetId() != 28) return false;
    auto* pclAutre = static_cast<CChampSplitter*>(pclChamp);
    if (pclAutre->bEstVertical() != bEstVertical()) return false;
    // A splitter that is in no plane meets the others whatever their planes. One that is in planes
    // ignores a splitter with which it shares none, since the two are not shown together.
    return !(rclGetPlans().bDansUnPlan() && rclGetPlans().bAucunPlanEnCommun(pclChamp->rclGetPlans()));
}

void CChampSplitter::_GetRectActifRedim(tagRECT* prc, unsigned nCote, CChampSplitter** ppclBloquant) {
    // During the set up after the creation each side's area is worked out
    // once: the set up moves no splitter.
    const int nSide = (nCote & OPT_AVANT) ? 0 : 1;
    if (m_pstInit && m_pstInit->abRect[nSide]) {
        *prc = m_pstInit->arc[nSide];
        if (ppclBloquant) *ppclBloquant = m_pstInit->apclBloquant[nSide];
        return;
    }
    CConteneurChamp* pclConteneur = pclGetConteneur();
    const CIndexCadresChamps* pclIndex = pclConteneur ? pclConteneur->pclGetIndexCadres() : nullptr;
    // Used as a cache key and not as a true rectangle: the last two members hold the width and
    // height.
    const tagRECT rcSplitter{nGetPosX(), nGetPosY(), nGetLargeurInt(), nGetHauteurInt()};
    // A stored area is valid while the container's frames index, the generation of states and the
    // splitter's own position and size are all unchanged. Any code that changes what
    // _bEstSplitterMemeOrientation tests must advance the generation, as xDeserialiseSplitter does
    // through s_EtatModifie.
    const auto bMemeCle = [&] {
        const tagRECT& r = m_stAires.rcSplitter;
        return m_stAires.nSerie == pclIndex->nGetSerie() && m_stAires.nGeneration == s_nGenerationEtats &&
               r.left == rcSplitter.left && r.top == rcSplitter.top && r.right == rcSplitter.right &&
               r.bottom == rcSplitter.bottom;
    };
    CChampSplitter* pclBloquant = nullptr;
    if (pclIndex && m_stAires.abRect[nSide] && bMemeCle()) {
        *prc = m_stAires.arc[nSide];
        pclBloquant = m_stAires.apclBloquant[nSide];
    } else {
        _CalculeRectActifRedim(prc, nCote, &pclBloquant);
        if (pclIndex) {
            // A changed key discards both sides at once, so that the area of one side is not kept
            // under the key of the other. With the same key, the side already worked out stays.
            if (!bMemeCle()) m_stAires = STAiresIndex{pclIndex->nGetSerie(), s_nGenerationEtats, rcSplitter};
            m_stAires.abRect[nSide] = true;
            m_stAires.arc[nSide] = *prc;
            m_stAires.apclBloquant[nSide] = pclBloquant;
        }
    }
    if (ppclBloquant) *ppclBloquant = pclBloquant;
    // The result is also kept for the set up in progress, whether it was computed or came from the
    // index cache. Later calls of the same set up then return at the top.
    if (m_pstInit) {
        m_pstInit->abRect[nSide] = true;
        m_pstInit->arc[nSide] = *prc;
        m_pstInit->apclBloquant[nSide] = pclBloquant;
    }
}

void CChampSplitter::_CalculeRectActifRedim(tagRECT* prc, unsigned nCote, CChampSplitter** ppclBloquant) {
    const int x = nGetPosX(), y = nGetPosY(), w = nGetLargeurInt(), h = nGetHauteurInt();
    const bool bAvant = (nCote & OPT_AVANT) != 0;
    // For a vertical splitter at x = 200 both areas meet at its left edge: one ends at 200 and the
    // other starts there, covering the splitter's thickness. A horizontal one is cut at
    // mid-height: at y = 100 with a height of 6, the areas meet at 103. The values of 30000 stand
    // for an open end.
    if (bEstVertical())
        *prc = bAvant ? tagRECT{-30000, y, x, y + h} : tagRECT{x, y, 30000, y + h};
    else
        *prc = bAvant ? tagRECT{x, -30000, x + w, y + h / 2} : tagRECT{x, y + h / 2, x + w, 30000};
    if (ppclBloquant) *ppclBloquant = nullptr;
    CConteneurChamp* pclConteneur = pclGetConteneur();
    if (!pclConteneur) return;
    if (const CIndexCadresChamps* pclIndex = pclConteneur->pclGetIndexCadres()) {
        _CalculeRectActifRedimIndex(*pclIndex, prc, bAvant, ppclBloquant);
        return;
    }
    for (int i = 0; i < pclConteneur->nGetNbChamp(); ++i) {
        CChamp* pcl = pclConteneur->pclGetChamp(i);
        // The area shrinks as the walk goes on, so each test uses what the earlier splitters left.
        // Before a splitter at 300, others spanning 100 to 105 and 200 to 205 bring the left bound
        // to 105, then 205. Met in the other order, the first sets 205 and the second no longer
        // intersects.
        if (!_bEstSplitterMemeOrientation(pcl)) continue;
        const tagRECT rc{pcl->nGetPosX(), pcl->nGetPosY(), pcl->nGetPosX() + pcl->nGetLargeur(),
                         pcl->nGetPosY() + pcl->nGetHauteur()};
        if (!bIntersecte(rc, *prc)) continue;
        if (bEstVertical()) {
            if (bAvant) prc->left = rc.right; else prc->right = rc.left;
        } else {
            if (bAvant) prc->top = rc.bottom; else prc->bottom = rc.top;
        }
        if (ppclBloquant) *ppclBloquant = static_cast<CChampSplitter*>(pcl);
    }
}

void CChampSplitter::_CalculeRectActifRedimIndex(const CIndexCadresChamps& clIndex, tagRECT* prc, bool bAvant,
                                                 CChampSplitter** ppclBloquant) {
    // The walk above narrows the area by each splitter of the same
    // orientation that meets it, in creation order: the side's bound only
    // moves towards the splitter, to the edge of the one met. It ends on
    // the nearest edge among those that meet the first area (the highest
    // right or bottom edge before, the lowest left or top edge after), cut
    // by the first created of them at that edge. The frames are read in the
    // order of their position across the splitter's axis, from the splitter
    // outwards, until none farther can end nearer; the orientation and
    // planes are asked only of a splitter that would be nearer.
    const bool bV = bEstVertical();
    const bool bAxeY = !bV;
    const tagRECT rcPremier = *prc;
    // The pointer only tells whether a candidate exists; the values are in stMeilleur. The area
    // itself is not narrowed during the walk, so every frame is tested against the first area.
    const STBordSplitter* pstMeilleur = nullptr;
    STBordSplitter stMeilleur{};
    // Inlined in both walks: a call per frame read cost as much as its test.
    const auto essaie = [&](const CIndexCadresChamps::STCadre& e) __attribute__((always_inline)) {
        if (e.pcl == this) return;
        const tagRECT rc{e.x, e.y, e.x + e.nLargeur, e.y + e.nHauteur};
        if (!bIntersecte(rc, rcPremier)) return;
        const int nBord = bV ? (bAvant ? rc.right : rc.left) : (bAvant ? rc.bottom : rc.top);
        if (pstMeilleur) {
            // A frame whose edge is farther than the best is dropped here, before the costlier
            // orientation and plane test. At equal edges the lower creation order wins, which
            // gives the same blocking splitter as the plain walk.
            if (nBord == stMeilleur.nBord ? e.nOrdre > stMeilleur.nOrdre
                                          : (bAvant ? nBord < stMeilleur.nBord : nBord > stMeilleur.nBord))
                return;
        }
        if (!_bEstSplitterMemeOrientation(e.pcl)) return;
        stMeilleur = STBordSplitter{nBord, e.nOrdre, e.pcl};
        pstMeilleur = &stMeilleur;
    };
    constexpr CIndexCadresChamps::EGroupe G = CIndexCadresChamps::GROUPE_SPLITTERS;
    const size_t n = clIndex.nGetNb(G);
    if (bAvant) {
        // Those that start before the area's end, nearest start first: an
        // edge lies at most the largest extent past its start.
        const int nFinZone = bV ? rcPremier.right : rcPremier.bottom;
        const int64_t nEtendue = clIndex.nEtendueMax(G, bAxeY);
        for (size_t i = clIndex.nPremierDebutDes(G, bAxeY, nFinZone); i-- > 0;) {
            const CIndexCadresChamps::STCadre& e = clIndex.clParDebut(G, bAxeY, i);
            // The list is sorted by start, so the walk can stop early. With a largest extent of 5
            // and a best edge at 205, a frame starting at 199 ends at 204 at most and ends the
            // search. One starting at 200 may still tie at 205 and is examined.
            if (pstMeilleur && (bAxeY ? e.nDebutY : e.nDebutX) + nEtendue < stMeilleur.nBord) break;
            essaie(e);
        }
    } else {
        // Those that may end past the area's start, lowest start first: the
        // first met that meets the area is the nearest, with those of the
        // same start. A frame meets the area only when it ends past its
        // start, so one that starts the largest extent before it, or
        // earlier, never does.
        const int nDebutZone = bV ? rcPremier.left : rcPremier.top;
        // The + 1 follows from the strict intersection test. With an area starting at 300 and a
        // largest extent of 5, the walk begins at 296: a frame starting at 295 ends at 300 at most
        // and does not meet the area.
        for (size_t i = clIndex.nPremierDebutDes(G, bAxeY, int64_t{nDebutZone} - clIndex.nEtendueMax(G, bAxeY) + 1);
             i < n; ++i) {
            const CIndexCadresChamps::STCadre& e = clIndex.clParDebut(G, bAxeY, i);
            if (pstMeilleur && (bAxeY ? e.nDebutY : e.nDebutX) > stMeilleur.nBord) break;
            essaie(e);
        }
    }
    // With no candidate the area keeps its open end, and the blocking splitter stays null as the
    // caller set it.
    if (!pstMeilleur) return;
    if (bV) {
        if (bAvant) prc->left = stMeilleur.nBord; else prc->right = stMeilleur.nBord;
    } else {
        if (bAvant) prc->top = stMeilleur.nBord; else prc->bottom = stMeilleur.nBord;
    }
    if (ppclBloquant) *ppclBloquant = static_cast<CChampSplitter*>(stMeilleur.pcl);
}

CChampSplitter* CChampSplitter::_pclGetSplitterBloquant(unsigned nCote) {
    tagRECT rc;
    CChampSplitter* pcl = nullptr;
    _GetRectActifRedim(&rc, nCote, &pcl);
    return pcl;
}

bool CChampSplitter::_TestAjouteChampListe(CChamp* pclChamp, unsigned nCote, const tagRECT& rcCote,
                                           const tagRECT& rcAutre, bool bTailleInit) {
    if (!pclChamp || pclChamp == this) return false;
    // Splitters, type 28, and controls of type 22 are not managed. _tabChampsDansBande relies on
    // the same rule, so the two must agree.
    if (pclChamp->dwGetId() == 28 || pclChamp->dwGetId() == 22) return false;
    if (rclGetPlans().bDansUnPlan() && rclGetPlans().bAucunPlanEnCommun(pclChamp->rclGetPlans())) return false;
    if (pclChamp->bGetDansVoletMaisExterne()) return false;
    // While the window is being set up, the initial size decides on which side a control lies;
    // later calls use the current size. The position is the current one in both cases.
    const int w = bTailleInit ? pclChamp->nGetLargeurInitialeAPI() : pclChamp->nGetLargeur();
    const int h = bTailleInit ? pclChamp->nGetHauteurInitialeAPI() : pclChamp->nGetHauteur();
    const tagRECT rc{pclChamp->nGetPosX(), pclChamp->nGetPosY(), pclChamp->nGetPosX() + w, pclChamp->nGetPosY() + h};
    if (!bIntersecte(rc, rcCote)) return false;
    if (bIntersecte(rc, rcAutre)) {
        // Straddling the splitter by more than its thickness: in neither list.
        tagRECT rcReduit = rcAutre;
        const int e = _nEpaisseur();
        if (bEstVertical()) {
            rcReduit.left += e;
            rcReduit.right -= e;
        } else {
            rcReduit.top += e;
            rcReduit.bottom -= e;
        }
        if (bIntersecte(rc, rcReduit)) return false;
    }
    (nCote & OPT_AVANT ? m_tabAvant : m_tabApres).push_back(pclChamp);
    // The second argument picks one of two slots in the control: 1 when it lies before the
    // splitter, 0 when it lies after. A control between two splitters can thus know both, and the
    // limits use this to find the splitter on its far side.
    pclChamp->SetSplitter(bEstVertical(), (nCote & OPT_AVANT) ? 1 : 0, this);
    pclChamp->SetFlagAutoResize(pclChamp->wGetFlagAutoResize() | (bEstVertical() ? ANCRAGE_SPLITTER_GD : ANCRAGE_SPLITTER_HB));
    return true;
}

void CChampSplitter::_InitListeChamp(unsigned nOptions) {
    CConteneurChamp* pclConteneur = pclGetConteneur();
    if (!pclConteneur || !pclGetFenPrincipale()) return;
    // In edit mode the lists stay empty unless the caller passes OPT_EDITION.
    if (bModeEdition() && !(nOptions & OPT_EDITION)) return;
    const unsigned nCote = (nOptions & OPT_AVANT) ? OPT_AVANT : OPT_APRES;
    tagRECT rcCote, rcAutre;
    // Both areas are needed for either side, because a control that meets its own side must also
    // be checked against the other for straddling.
    _GetRectActifRedim(&rcCote, nCote, nullptr);
    _GetRectActifRedim(&rcAutre, nCote == OPT_AVANT ? OPT_APRES : OPT_AVANT, nullptr);
    // A control of the list meets the side's area, which lies in the band.
    const std::vector<CChamp*>& tab = _tabChampsDansBande(*pclConteneur);
    // When the container has no frames index, m_bCandidats is false, the returned table is not
    // used, and the whole container is walked instead.
    const int n = m_bCandidats ? static_cast<int>(tab.size()) : pclConteneur->nGetNbChamp();
    for (int i = 0; i < n; ++i) {
        CChamp* pcl = m_bCandidats ? tab[static_cast<size_t>(i)] : pclConteneur->pclGetChamp(i);
        // Each control once.
        if (std::find(m_tabAvant.begin(), m_tabAvant.end(), pcl) != m_tabAvant.end() ||
            std::find(m_tabApres.begin(), m_tabApres.end(), pcl) != m_tabApres.end())
            continue;
        _TestAjouteChampListe(pcl, nCote, rcCote, rcAutre, (nOptions & OPT_TAILLE_INIT) != 0);
    }
}

void CChampSplitter::_RAZFlagAncrage(CChamp* pclChamp) {
    pclChamp->SetFlagAutoResize(pclChamp->wGetFlagAutoResize() &
                                ~static_cast<unsigned>(bEstVertical() ? ANCRAGE_SPLITTER_GD : ANCRAGE_SPLITTER_HB));
}

bool CChampSplitter::_bChampToujoursLa(CChamp* pclChamp) const {
    // The lists do not hold their controls: one is touched only while the
    // splitter's container still holds it (compared by address alone).
    CConteneurChamp* pclConteneur = const_cast<CChampSplitter*>(this)->pclGetConteneur();
    // The pointer may belong to a control that is already gone, so it must not be dereferenced
    // before this answer. Without a container the answer is false, and the lists are then simply
    // dropped.
    return pclConteneur && pclConteneur->bChampDansConteneur(pclChamp);
}

void CChampSplitter::_RetireChampsPartis() {
    // Both lists are compacted in place and keep their order. This must not run while one of them
    // is being iterated, since erasing invalidates the iterators.
    for (std::vector<CChamp*>* pTab : {&m_tabAvant, &m_tabApres})
        pTab->erase(std::remove_if(pTab->begin(), pTab->end(), [this](CChamp* p) { return !_bChampToujoursLa(p); }),
                    pTab->end());
}

void CChampSplitter::_VideListeChamp() {
    for (CChamp* pcl : m_tabAvant) {
        if (!_bChampToujoursLa(pcl)) continue;
        // The slot is cleared only if it still names this splitter, as another may have taken the
        // control since. The anchoring flag that _TestAjouteChampListe added is removed in either
        // case.
        if (pcl->pclGetSplitter(bEstVertical(), 1) == this) pcl->SetSplitter(bEstVertical(), 1, nullptr);
        _RAZFlagAncrage(pcl);
    }
    for (CChamp* pcl : m_tabApres) {
        if (!_bChampToujoursLa(pcl)) continue;
        if (pcl->pclGetSplitter(bEstVertical(), 0) == this) pcl->SetSplitter(bEstVertical(), 0, nullptr);
        _RAZFlagAncrage(pcl);
    }
    m_tabAvant.clear();
    m_tabApres.clear();
}

void CChampSplitter::SetConteneur(CConteneurChamp* pclConteneur) {
    // Leaving its container, the splitter lets go of the controls it
    // managed there first (those the container still holds forget it).
    if (pclConteneur != pclGetConteneur()) _VideListeChamp();
    CChamp::SetConteneur(pclConteneur);
}

void CChampSplitter::ReInitListeChamp(unsigned nOptions) {
    // The old links go first; otherwise the duplicate test of _InitListeChamp would keep every
    // former member on its former side.
    _VideListeChamp();
    _InitListeChamp(nOptions | OPT_AVANT);
    _InitListeChamp(nOptions | OPT_APRES);
    m_nDeplacement = 0;
    // Called for their effect: each stores its result in m_nMinCourant or m_nMaxCourant. They come
    // after the lists and the zero displacement, on which they depend.
    _nGetPosMin(nOptions);
    _nGetPosMax(nOptions);
}

void CChampSplitter::sReInitChampSplitter(const std::vector<CChampSplitter*>& tabSplitters, unsigned nOptions) {
    for (CChampSplitter* pcl : tabSplitters)
        if (pcl) pcl->ReInitListeChamp(nOptions);
}

void CChampSplitter::onAjouteChampExec(CChamp* pclChamp) {
    tagRECT rcAvant, rcApres;
    _GetRectActifRedim(&rcAvant, OPT_AVANT, nullptr);
    _GetRectActifRedim(&rcApres, OPT_APRES, nullptr);
    // The side before is tried first, and the side after only if it refuses, so the control enters
    // one list at most. The initial size is used, as during the set up.
    if (!_TestAjouteChampListe(pclChamp, OPT_AVANT, rcAvant, rcApres, true))
        _TestAjouteChampListe(pclChamp, OPT_APRES, rcApres, rcAvant, true);
}

void CChampSplitter::vOnSupprimeChampExec(CChamp* pclChamp) {
    CChamp::vOnSupprimeChampExec(pclChamp);
    auto it = std::find(m_tabApres.begin(), m_tabApres.end(), pclChamp);
    if (it != m_tabApres.end()) {
        // A control is in one list at most, so finding it here ends the search. Its splitter slot
        // is not touched, since the control is on its way out.
        m_tabApres.erase(it);
        return;
    }
    it = std::find(m_tabAvant.begin(), m_tabAvant.end(), pclChamp);
    if (it != m_tabAvant.end()) m_tabAvant.erase(it);
}

// ---- Growth and limits ----

void CChampSplitter::_GetGrowParent(int* pnX, int* pnY) {
    *pnX = *pnY = 0;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen) return;
    // In a control that holds controls, that control's growth; in the
    // window, the window's (its usable client size less its reference).
    if (CConteneurChamp* pclConteneur = pclGetConteneur()) {
        const tagSIZE st = pclConteneur->vstGetGrowAncrageConteneur(pclFen);
        *pnX = st.cx;
        *pnY = st.cy;
        return;
    }
    *pnX = pclFen->nGetLargeurInt() - pclFen->nGetLargeurRefAncrage();
    *pnY = pclFen->nGetHauteurInt() - pclFen->nGetHauteurRefAncrage();
}

// This returns how far the splitter may travel from its reference position, towards this control,
// before the control stops it. _nGetPosMin subtracts the smallest such distance and _nGetPosMax
// adds it. The value -9999 means that the control sets no limit.
int CChampSplitter::_nGetMaxMovementChamp(unsigned nOptions, CChamp* pclChamp, int nGrowth, int nDisponible,
                                          const std::vector<CChamp*>& tabListe) {
    const bool bAvant = (nOptions & OPT_AVANT) != 0;
    const bool bV = bEstVertical();
    const unsigned w = pclChamp->wGetFlagAutoResize();
    if (!bAvant) {
        CChamp* pclLoin = pclChamp->pclGetSplitter(bV, 1);
        // If the control is also held by a splitter on its far side, its far edge follows that
        // splitter and not the parent. The growth is therefore replaced by that splitter's total
        // move.
        if (pclLoin && pclLoin->dwGetId() == 28) nGrowth = static_cast<CChampSplitter*>(pclLoin)->nGetMoveApres(nGrowth);
    }
    const bool bGrandit = (w & (bV ? ANCRAGE_LARGEUR : ANCRAGE_HAUTEUR)) != 0;
    const int nPosRef = bV ? pclChamp->nGetPosXRefAncrage() : pclChamp->nGetPosYRefAncrage();
    const int nTailleRef = bV ? pclChamp->nGetLargeurRefAncrage() : pclChamp->nGetHauteurRefAncrage();
    if (bGrandit) {
        const int nMin = bV ? pclChamp->nGetLargeurMin_DirectAPI() : pclChamp->nGetHauteurMin_DirectAPI();
        int nTaux = bV ? pclChamp->nGetTauxAncrageLargeur() : pclChamp->nGetTauxAncrageHauteur();
        // A zero rate would divide by zero. Along x such a control sets no limit; along y the
        // smallest rate is used, and the distance becomes so large that the cap in _nCalcMinMove
        // normally prevails.
        if (nTaux == 0) {
            if (bV) return -9999;
            nTaux = 1;
        }
        // The control can shrink from its reference size to its minimum, and the rate says what
        // share of the move it absorbs. From 300 to a minimum of 100 at a rate of 500, the
        // splitter may travel 200 * 1000 / 500 = 400. After the splitter, the parent's growth adds
        // to that room.
        return (bAvant ? 0 : nGrowth) + static_cast<int>(static_cast<int64_t>(nTailleRef - nMin) * 1000 / nTaux);
    }
    if (nOptions & OPT_EDITION) return -9999;
    const bool bBouge = (w & (bV ? ANCRAGE_X : ANCRAGE_Y)) != 0;
    if (bAvant == bBouge) {
        // A control before the splitter that moves with the parent goes as
        // far back as its own minimum position; one after it that stays
        // goes as far as the room left behind it.
        if (bAvant) return nPosRef - (bV ? pclChamp->nGetMinPosX() : pclChamp->nGetMinPosY());
        int nBord = nDisponible;
        if (!(nOptions & OPT_TAILLE_INIT)) __UpdateBordXY_ChampImmobile(pclChamp, tabListe, &nBord);
        const int n = nBord - (nPosRef + nTailleRef);
        // A control that already passes the border by more than one pixel gives no usable limit
        // and is ignored. A result of -1 is still accepted.
        return n < -1 ? -9999 : n;
    }
    const int nEpaisseur = _nEpaisseur();
    const int nRefSplitter = _nPosRef();
    // A control before the splitter that stays put stops it at its far edge: starting at 10 with a
    // size of 90, and with the splitter's reference at 200, the distance is 100 and the lowest
    // position 100.
    if (bAvant) return nRefSplitter - (nPosRef + nTailleRef);
    // A control after the splitter that moves with the parent stops it at its near edge. With a
    // reference of 300, a growth of 50, a splitter at 200 and a thickness of 5, the distance is
    // 145: the splitter goes up to 345 and ends at 350, where the control now starts.
    return nPosRef + nGrowth - nRefSplitter - nEpaisseur;
}

void CChampSplitter::__UpdateBordXY_ChampImmobile(CChamp* pclChamp, const std::vector<CChamp*>& tabListe, int* pnBord) {
    // The controls of the list that move on the axis and face this one
    // across it stop it first.
    const bool bV = bEstVertical();
    const int nDebut = bV ? pclChamp->nGetPosY() : pclChamp->nGetPosX();
    const int nFin = nDebut + (bV ? pclChamp->nGetHauteur() : pclChamp->nGetLargeur());
    for (CChamp* pcl : tabListe) {
        if (pcl == pclChamp || !(pcl->wGetFlagAutoResize() & (bV ? ANCRAGE_X : ANCRAGE_Y))) continue;
        const int d = bV ? pcl->nGetPosY() : pcl->nGetPosX();
        const int f = d + (bV ? pcl->nGetHauteur() : pcl->nGetLargeur());
        // Controls that only touch across the axis do not face each other. For a control on rows 0
        // to 50, one starting at row 50 is skipped and one on rows 40 to 80 counts.
        if (d >= nFin || nDebut >= f) continue;
        *pnBord = std::min(*pnBord, bV ? pcl->nGetPosXRefAncrage() : pcl->nGetPosYRefAncrage());
    }
}

int CChampSplitter::_nCalcMinMove(unsigned nOptions, const std::vector<CChamp*>& tab) {
    // The tables passed in by this class are its own member lists, so the purge has to finish
    // before the loop below starts on tab.
    _RetireChampsPartis();
    int gx = 0, gy = 0;
    _GetGrowParent(&gx, &gy);
    const int nGrowth = bEstVertical() ? gx : gy;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    const int nDisponible = !pclFen ? 0 : bEstVertical() ? pclFen->nGetLargeurInt() : pclFen->nGetHauteurInt();
    const int nCote = (nOptions & OPT_AVANT) ? 1 : 0;
    // The distance is capped at 4000, which is also the result when no control of the list sets a
    // limit.
    int nRes = 4000;
    for (CChamp* pcl : tab) {
        if (pcl->dwGetId() == 28 || pcl->dwGetId() == 8 || !pcl->bIsVisible_IgnoreConteneur()) continue;
        CChamp* pclSien = pcl->pclGetSplitter(bEstVertical(), nCote);
        // A control since taken over on this side by another splitter no longer limits this one.
        // An empty slot does not exclude it.
        if (pclSien && pclSien != this) continue;
        const int n = _nGetMaxMovementChamp(nOptions, pcl, nGrowth, nDisponible, tab);
        if (n != -9999) nRes = std::min(nRes, n);
    }
    return nRes;
}

int CChampSplitter::_nGetPosMin(unsigned nOptions) {
    int nMin;
    if (m_nBorneMin != BORNE_AUTO) {
        // A bound set explicitly replaces everything computed from the neighbours. It is stored in
        // the property's unit, so it is converted here and brought into the coordinates of the
        // pane that holds the splitter.
        nMin = nConvertKVVersAPI(m_nBorneMin) - (bEstVertical() ? vnGetDecalageXOnglet() : vnGetDecalageYOnglet());
    } else if (!pclGetFenPrincipale() || bModeEdition()) {
        nMin = 0;
    } else {
        tagRECT rc;
        _GetRectActifRedim(&rc, OPT_AVANT, nullptr);
        // The lowest position is the far edge of the blocking splitter, or 0 if there is none. The
        // controls may raise it but not lower it: with an edge at 50, a reference of 200 and a
        // distance of 100, the minimum is max(50, 100) = 100.
        nMin = std::max(0, static_cast<int>(bEstVertical() ? rc.left : rc.top));
        if (!m_tabAvant.empty()) nMin = std::max(nMin, _nPosRef() - _nCalcMinMove(nOptions | OPT_AVANT, m_tabAvant));
    }
    m_nMinCourant = nMin;
    return nMin;
}

int CChampSplitter::_nGetPosMax(unsigned nOptions) {
    int nMax;
    if (m_nBorneMax != BORNE_AUTO) {
        nMax = nConvertKVVersAPI(m_nBorneMax) - (bEstVertical() ? vnGetDecalageXOnglet() : vnGetDecalageYOnglet());
    } else if (!pclGetFenPrincipale() || bModeEdition()) {
        nMax = 4000;
    } else {
        tagRECT rc;
        _GetRectActifRedim(&rc, OPT_APRES, nullptr);
        CFenPrincipale* pclFen = pclGetFenPrincipale();
        const int nClient = bEstVertical() ? pclFen->nGetLargeurInt() : pclFen->nGetHauteurInt();
        const int m = std::min(static_cast<int>(bEstVertical() ? rc.right : rc.bottom), nClient);
        // The position is that of the splitter's near edge, so its thickness is taken off the
        // room. With a client width of 800, no blocking splitter and a thickness of 5, the maximum
        // is 795.
        nMax = m - _nEpaisseur();
        if (!m_tabApres.empty()) {
            nMax = std::min(nMax, _nPosRef() + _nCalcMinMove(nOptions | OPT_APRES, m_tabApres));
            if (m_nBorneMin != BORNE_AUTO) nMax = std::max(nMax, nConvertKVVersAPI(m_nBorneMin));
        }
    }
    m_nMaxCourant = nMax;
    return nMax;
}

// ---- Moving ----

void CChampSplitter::_DeplaceBase(int nX, int nY) {
    // The container's frames index no longer holds once a splitter moves.
    if (CConteneurChamp* pclConteneur = pclGetConteneur()) pclConteneur->OublieIndexCadres();
    // The stored position is the reference even before the widget exists.
    SetPosition_NoWindowCall(nX, nY);
    if (pGetWidget()) CChamp::SetPosition(nX, nY);
}

void CChampSplitter::_SetPosition(int nX, int nY, int bMiseAJour, int bForce) {
    // Without a main window, in edit mode, when hidden or during a change of layout, the splitter
    // moves alone: the managed controls are not placed again and m_nDeplacement is not recomputed.
    if (!pclGetFenPrincipale() || bModeEdition() || !bIsVisible() || (byGetStatut3() & STATUT3_EN_CHANGE_AGENCEMENT)) {
        _DeplaceBase(nX, nY);
        return;
    }
    if (!bForce && nX == nGetPosX() && nY == nGetPosY()) return;
    // Redrawing work is gathered in this batch and run once the splitter and its controls are all
    // in place.
    COpGraphOnResize clLot(pclGetFenPrincipale());
    _DeplaceBase(nX, nY);
    UpdateListesSuperposition(0);
    _MAJPostionChamps(&clLot);
    clLot.RunAllOperation();
    // A super control draws its controls itself: it repaints.
    if (CConteneurChamp* pclConteneur = pclGetConteneur())
        if (pclConteneur->vpclCastToSuperChamp())
            if (CFenCommun* pclSuper = pclConteneur->pclGetFenCommunForThis()) pclSuper->Invalidate(nullptr, 0);
    if (bMiseAJour) Invalidate(nullptr, 0);
}

void CChampSplitter::_MAJPostionChamps(COpGraphOnResize* pclLot) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    CConteneurChamp* pclConteneur = pclGetConteneur();
    if (!pclFen || !pclConteneur) return;
    _RetireChampsPartis();
    int gx = 0, gy = 0;
    _GetGrowParent(&gx, &gy);
    // The field is cleared before the computation because nGetMoveApres adds it to its result.
    // With a reference of 200, a position of 270, a growth of 100 and a rate of 500, the
    // displacement is 70 - 50 = 20.
    m_nDeplacement = 0;
    m_nDeplacement = (nGetValeur() - _nPosRef()) - nGetMoveApres(bEstVertical() ? gx : gy);
    // The managed controls place themselves again: their anchoring asks the
    // splitter's shares, which now carry the displacement.
    CPositionneurFen clPositionneur;
    QWidget* pWidget = pclFen->pGetFenetre();
    // Announces the managed controls plus one more place. The matching TerminePositionnement below
    // must come after both lists have been handled.
    clPositionneur.DemarrePositionnement(pWidget, nGetNbChampAvant() + nGetNbChampApres() + 1, 0);
    STParamAncrage stParam;
    stParam.pclPositionneur = &clPositionneur;
    stParam.pWidgetParent = pWidget;
    stParam.nDeltaLargeur = gx;
    stParam.nDeltaHauteur = gy;
    stParam.pclOpResize = pclLot;
    stParam.nMode = STParamAncrage::MODE_VERIFIE_TAILLE;
    __MAJPostionChampsListe(stParam, m_tabAvant);
    __MAJPostionChampsListe(stParam, m_tabApres);
    clPositionneur.TerminePositionnement();
    for (int i = 0; i < pclConteneur->nGetNbChamp(); ++i) {
        CChamp* pcl = pclConteneur->pclGetChamp(i);
        if (pcl != this) pcl->UpdateListesSuperposition(2);
    }
}

void CChampSplitter::__MAJPostionChampsListe(STParamAncrage& stParam, const std::vector<CChamp*>& tab) {
    // On a copy: a control's anchoring may come back to the splitter.
    const std::vector<CChamp*> tabCopie = tab;
    // The first pass places every control of the list. The second tells them of the move, so that
    // a control reacting to it finds its neighbours of the list already in place.
    for (CChamp* pcl : tabCopie) pcl->vDeferAutoRedim(stParam);
    for (CChamp* pcl : tabCopie) pcl->vOnDeplaceSplitter(this);
}

void CChampSplitter::SetValeur(int nValeur) {
    const int nMax = _nGetPosMax(0);
    const int nMin = _nGetPosMin(0);
    // The minimum is applied last and wins when the limits conflict: with a maximum of 100 and a
    // minimum of 150, a request for 120 ends at 150.
    int v = std::max(std::min(nValeur, nMax), nMin);
    if (bEstVertical())
        _SetPosition(v, nGetPosY(), 1, 1);
    else
        _SetPosition(nGetPosX(), v, 1, 1);
}

// ---- Language properties ----

void CChampSplitter::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    SetValeur(nGetINTFromCAnyValDefaut(clValeur, 0));
}

void CChampSplitter::xGet_PropValeur(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, nGetValeur()); }

void CChampSplitter::xSet_PropBorneMin(const CAny& clValeur, const STProp*) {
    m_nBorneMin = nGetXYLHPourPourPropKV(clValeur, 0);
    // A window that anchors its controls places them again for the new bound.
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen && (wGetFlagAutoResize() & 0xF) != 0) pclFen->GestionChampsAutoRedim(0);
}

void CChampSplitter::xGet_PropBorneMin(CAny* pclResultat, const STProp*) {
    // In edit mode the property gives back the stored bound. In a running window it gives the
    // effective limit, computed at this moment from the neighbours if no bound was set.
    if (bModeEdition()) return RenvoieXYLHPourPourPropKV(m_nBorneMin, pclResultat, 0);
    RenvoieXYLHPourPourPropAPI(_nGetPosMin(0), pclResultat);
}

void CChampSplitter::xSet_PropBorneMax(const CAny& clValeur, const STProp*) {
    m_nBorneMax = nGetXYLHPourPourPropKV(clValeur, 0);
}

void CChampSplitter::xGet_PropBorneMax(CAny* pclResultat, const STProp*) {
    if (bModeEdition()) return RenvoieXYLHPourPourPropKV(m_nBorneMax, pclResultat, 0);
    RenvoieXYLHPourPourPropAPI(_nGetPosMax(0), pclResultat);
}

void CChampSplitter::xSet_PropVertical(const CAny& clValeur, const STProp*) {
    SetVertical(bGetBOOLFromCAny(clValeur));
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampSplitter::xGet_PropVertical(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, bEstVertical()); }

void CChampSplitter::xSet_PropImage(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    m_sNomImage.Set(psz ? psz : L"");
    // The image of the previous name goes whether or not the new one loads.
    _FreeImage();
    if (!bVivant()) return;
    _ChargeImage();
    Invalidate(nullptr, 0);
}

void CChampSplitter::xGet_PropImage(CAny* pclResultat, const STProp*) {
    const wchar_t* psz = pszGetNomImage();
    if (!bCompatAnsi()) return SetCAnyTexte(pclResultat, psz);
    // An application in ANSI mode reads 8-bit text in code page 1252.
    const int n = WideCharToMultiByte(1252, 0, psz, -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? static_cast<size_t>(n) : 1u, '\0');
    if (n > 0) WideCharToMultiByte(1252, 0, psz, -1, s.data(), n, nullptr, nullptr);
    pclResultat->__SetType(ANYTYPE_KLDSTRA, 0);
    pclResultat->SetValueFromANSI(s.c_str());
}

void CChampSplitter::xSet_PropImageFond(const CAny& clValeur, const STProp*) {
    CStyle* pclStyle = pclGetStyle();
    // The background image exists only for a frame made of nine images; with another frame style
    // the value is ignored, and the getter answers with an empty text.
    if (!pclStyle || pclStyle->clGetCadreLibelle().eGetStyle() != CADRE_9IMAGES) return;
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // New splitters can hold one common model style, so the change goes through the modifiable
    // style and not through the pointer read above.
    pclStyle = pclGetStyleModif();
    pclStyle->clGetCadreLibelle().SetImage(psz ? psz : L"");
    InvalidateNC();
}

void CChampSplitter::xGet_PropImageFond(CAny* pclResultat, const STProp*) {
    CStyle* pclStyle = pclGetStyle();
    if (!pclStyle || pclStyle->clGetCadreLibelle().eGetStyle() != CADRE_9IMAGES) return SetCAnyTexte(pclResultat, L"");
    SetCAnyTexte(pclResultat, pclStyle->clGetCadreLibelle().pszGetImage());
}

void CChampSplitter::xSet_PropAutoExtension(const CAny& clValeur, const STProp* pstProp) {
    const unsigned nAvant = wGetFlagAutoResize();
    CChamp::xSet_PropAutoExtension(clValeur, pstProp);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if ((byGetStatut3() & STATUT3_EN_CHANGE_AGENCEMENT) || !bVivant() || bModeEdition() || !pclFen) return;
    // If the anchoring flags come out the same, the references and the displacement are kept.
    // Starting again would lose the position the user gave to the splitter.
    if (wGetFlagAutoResize() == nAvant) return;
    // Anchoring starts again from where everything stands now.
    for (int i = 0; i < pclFen->nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclFen->pclGetChampProfondeur(i);
        pcl->SetPositionRefAncrage(pcl->nGetPosX(), pcl->nGetPosY(), 0);
        pcl->SetTailleRefAncrage(pcl->nGetLargeur(), pcl->nGetHauteur(), 0);
    }
    pclFen->SetTailleRefAncrage(pclFen->nGetLargeurInt(), pclFen->nGetHauteurInt(), 0);
    // The displacement is measured from the reference position, which has just become the current
    // one, so it is zero again. The lists are then rebuilt from the current sizes.
    m_nDeplacement = 0;
    _VideListeChamp();
    _InitListeChamp(OPT_AVANT);
    _InitListeChamp(OPT_APRES);
}

// ---- Handle image and geometry ----

void CChampSplitter::_FreeImage() {
    if (m_piImage) m_piImage->Release();
    m_piImage = nullptr;
}

bool CChampSplitter::_ChargeImage() {
    _FreeImage();
    const wchar_t* psz = pszGetNomImage();
    if (!psz || !*psz) return false;
    // The window loads images by name for its objects (the window part's hook).
    const CCadre::STCrochetsUtilisateur* pst = CCadre::s_pstGetCrochetsUtilisateur();
    if (!pst || !pst->pfnChargeImagePNT) return false;
    IImagePNT* pi = nullptr;
    // The hook writes the image into pi, which stays null if nothing was loaded. The object keeps
    // that reference until _FreeImage releases it, and _FreeImage was called first so that the
    // earlier one is not lost.
    pst->pfnChargeImagePNT(this, psz, &pi, tagSIZE{0, 0}, 0, -1);
    m_piImage = pi;
    return m_piImage != nullptr;
}

void CChampSplitter::_DessinImage(CInfoDessin& clDessin, const tagRECT* prc) {
    if (!prc || !*pszGetNomImage()) return;
    // The image is loaded at the first drawing that needs it. After a failed load m_piImage is
    // still null, so the next drawing tries again.
    if (!m_piImage && !_ChargeImage()) return;
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    if (!pi) return;
    tagRECT rc = *prc;
    clDessin.AppliqueOffset(&rc);
    pi->DessineImage(m_piImage, &m_clStyleImage, CRectangle2D(rc.left, rc.top, rc.right, rc.bottom));
}

void CChampSplitter::UpdateGeometry(int, int) {
    if (CStyle* pclStyle = pclGetStyle()) {
        pclStyle->clGetCadreLibelle().SetRect(tagRECT{0, 0, nGetLargeurInt(), nGetHauteurInt()});
        _NoteRectCadreStyle();
    }
}

namespace kvsplitter {
constexpr STYLE_CADRE eCADRE_SPLITTER = static_cast<STYLE_CADRE>(6);
}  // namespace kvsplitter

int CChampSplitter::hResCreateStyle() {
    // The exact type is compared, so a derived class gets a style of its own. m_bStyleModele is
    // set only while hResInit runs the base initialisation; at other times a separate style is
    // made.
    if (m_bStyleModele && typeid(*this) == typeid(CChampSplitter)) {
        // Every new splitter's style is the same until its record is read.
        // The module's reference is given back when its statics go:
        // splitters that outlive them hold their own.
        static CStyle* const g_pclModele = [] {
            auto* pcl = new CStyle(nullptr);
            pcl->clGetCadreLibelle().SetStyle(kvsplitter::eCADRE_SPLITTER);
            pcl->MarqueModeleNeuf();
            return pcl;
        }();
        static const struct CRendModele {
            ~CRendModele() { g_pclModele->nRelease(); }
        } s_clRend;
        _PrendStyleNeuf(g_pclModele, true);
        return 0;
    }
    _PrendStyleNeuf(new CStyle(nullptr), false);
    return 0;
}

bool CChampSplitter::_vbStylePartageable() const {
    return typeid(*this) == typeid(CChampSplitter) && m_pclStyle && typeid(*m_pclStyle) == typeid(CStyle);
}

int CChampSplitter::hResInit() {
    m_bStyleModele = true;
    const int hr = CChamp::hResInit();
    // The flag is lowered before the result is tested, so a failed initialisation does not leave
    // it set.
    m_bStyleModele = false;
    if (hr < 0) return static_cast<int>(0x80004005u);
    if (CStyle* pclStyle = pclGetStyle(); pclStyle && pclStyle->clGetCadreLibelle().eGetStyle() != kvsplitter::eCADRE_SPLITTER) {
        // A style the splitter has just made stays new: its record may be shared.
        const bool bNeuf = bStyleNeuf();
        pclGetStyleModif()->clGetCadreLibelle().SetStyle(kvsplitter::eCADRE_SPLITTER);
        _SetStyleNeuf(bNeuf);
    }
    m_clStyleImage.SetMode(static_cast<eIMG_MODE>(2));
    return 0;
}

void CChampSplitter::vDeferAutoRedim(STParamAncrage& stParam) {
    const int nDecalage = nDeplacementSplitter();
    const int x = nGetPosXRefAncrage(), y = nGetPosYRefAncrage();
    // The base class places a control from its reference position. That reference is shifted by
    // the displacement for the length of the call and then put back: with a reference of 200 and a
    // displacement of 20, the base works from 220. Leaving it shifted would add the displacement
    // again at each resize.
    if (nDecalage != 0)
        SetPositionRefAncrage(bEstVertical() ? x + nDecalage : x, bEstVertical() ? y : y + nDecalage, 0);
    CChamp::vDeferAutoRedim(stParam);
    if (nDecalage != 0) SetPositionRefAncrage(x, y, 0);
}

namespace kvsplitter {
// Back within the limits after a managed control's minimum changed.
void RevientDansLimites(CChampSplitter& s) {
    if (!s.pclGetFenPrincipale() || s.bModeEdition()) return;
    const int nMax = s._nGetPosMax(0);
    const int nMin = s._nGetPosMin(0);
    const int v = s.nGetValeur();
    int n = v;
    if (v > nMax)
        n = nMax;
    else if (v < nMin)
        n = nMin;
    // A position already within the limits causes no move and no repaint.
    if (n == v) return;
    if (s.bEstVertical())
        s._SetPosition(n, s.nGetPosY(), 1, 0);
    else
        s._SetPosition(s.nGetPosX(), n, 1, 0);
}
}  // namespace kvsplitter

void CChampSplitter::onChampChangeLargeurMin(CChamp*) {
    // Only the dimension along the splitter's travel can change its limits, so a width matters to
    // a vertical splitter and a height to a horizontal one.
    if (bEstVertical()) RevientDansLimites(*this);
}

void CChampSplitter::onChampChangeHauteurMin(CChamp*) {
    if (!bEstVertical()) RevientDansLimites(*this);
}

// ---- Lifecycle ----

int CChampSplitter::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    if (QWidget* p = pGetWidget()) {
        // The two cursors are made once for every splitter (never destroyed:
        // Qt's cursor data goes with the application).
        static const QCursor* const g_pCurseurH = new QCursor(Qt::SizeHorCursor);
        static const QCursor* const g_pCurseurV = new QCursor(Qt::SizeVerCursor);
        p->setCursor(bEstVertical() ? *g_pCurseurH : *g_pCurseurV);
    }
    const int n = CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
    // Made with its window's other controls: the lists once they all exist.
    CConteneurChamp* pclConteneur = pclGetConteneur();
    // When the container defers the work, it is left to call vInitApresCreationChamps later.
    // Building the lists now would miss the controls not yet created.
    if (pclConteneur && pclConteneur->bDiffereApresCreation(this)) return n;
    vInitApresCreationChamps();
    return n;
}

const std::vector<CChamp*>& CChampSplitter::_tabChampsDansBande(CConteneurChamp& clConteneur) {
    // The band of both sides' areas: the splitter's rows for a vertical
    // one, its columns for a horizontal one; found once per set up.
    if (m_pstInit && m_pstInit->bCandidats && m_bCandidats) return m_tabCandidats;
    m_bCandidats = false;
    const CIndexCadresChamps* pclIndex = clConteneur.pclGetIndexCadres();
    if (!pclIndex) return m_tabCandidats;
    const bool bV = bEstVertical();
    const int nDebut = bV ? nGetPosY() : nGetPosX();
    const int nFin = nDebut + std::max(0, bV ? nGetHauteurInt() : nGetLargeurInt());
    // Splitters and type 22 never join a list: the index leaves them out.
    pclIndex->Candidats(bV, nDebut, nFin, m_tabCandidats);
    m_bCandidats = true;
    if (m_pstInit) m_pstInit->bCandidats = true;
    return m_tabCandidats;
}

void CChampSplitter::vInitApresCreationChamps() {
    STInitEnCours st;
    // The destructor runs on every way out, exceptions included. m_pstInit points to a local
    // variable, so it must be null again before this method ends.
    struct STFin {
        CChampSplitter& cl;
        ~STFin() {
            cl.m_pstInit = nullptr;
            cl.m_bCandidats = false;
            cl.m_tabCandidats = {};
        }
    } stFin{*this};
    m_pstInit = &st;
    _VideListeChamp();
    // The sides are filled in this order, and _InitListeChamp skips a control already listed, so
    // the side before has priority.
    _InitListeChamp(OPT_AVANT | OPT_TAILLE_INIT);
    _InitListeChamp(OPT_APRES | OPT_TAILLE_INIT);
    m_nDeplacement = 0;
    if (!bModeEdition()) {
        _nGetPosMin(0);
        _nGetPosMax(0);
    }
}

void CChampSplitter::vBeforeAutoResize(STParamAncrage& /*stParam*/) {
    if (!pclGetFenPrincipale()) return;
    const unsigned w = wGetFlagAutoResize();
    if (w & ANCRAGE_SANS_DEPLACEMENT) return;
    // The correction is meant for a splitter that follows the whole growth of its parent. One that
    // follows a share of it, with a rate other than 1000, is left to the ordinary anchoring.
    if ((w & ANCRAGE_X) && nGetTauxAncrageDroite() != 1000) return;
    if ((w & ANCRAGE_Y) && nGetTauxAncrageBas() != 1000) return;
    int gx = 0, gy = 0;
    _GetGrowParent(&gx, &gy);
    // The position the coming resize would give is computed ahead. With a reference of 200, a move
    // of 70 and a maximum of 250, the splitter would land at 270 and is placed at 250 instead.
    // _SetPosition then recomputes the displacement, which the anchoring that follows uses.
    const int f = _nPosRef() + nGetMoveApres(bEstVertical() ? gx : gy);
    const int nMin = _nGetPosMin(OPT_TAILLE_INIT);
    const int nMax = _nGetPosMax(OPT_TAILLE_INIT);
    // Conflicting limits, or a maximum below the initial position, mean that the window is too
    // small for them to be of use, and the splitter is not forced.
    if (nMin > nMax || nMax < (bEstVertical() ? nGetPosXInitial() : nGetPosYInitial())) return;
    int v;
    if (f > nMax)
        v = nMax;
    else if (f < nMin)
        v = nMin;
    else
        return;
    if (bEstVertical())
        _SetPosition(v, nGetPosY(), 0, 0);
    else
        _SetPosition(nGetPosX(), v, 0, 0);
}

void CChampSplitter::SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) {
    CChamp::SetTailleRefAncrage(nLargeur, nHauteur, nFlags);
    // A new reference passed with this flag makes the old displacement meaningless, since it was
    // measured from the former one.
    if (nFlags & 0x10) m_nDeplacement = 0;
}

void CChampSplitter::vAfterFirstResize() {
    if (!m_bRestaure) {
        if (m_bMemorisePosition) vRestaureConfigurationOuverture();
        if (!m_bRestaure) return;
    }
    // Two neighbouring splitters may each ask the other to apply its remembered position first.
    // This flag stops the recursion when the request comes back.
    if (m_bEnApplication) return;
    m_bEnApplication = 1;
    const int nXAvant = nGetPosX(), nYAvant = nGetPosY();
    const int nRestaure = bEstVertical() ? m_nXRestaure : m_nYRestaure;
    int nMin = 0, nMax = 4000;
    if (!bModeEdition()) {
        nMin = _nGetPosMin(0);
        nMax = _nGetPosMax(0);
        // The remembered place lies beyond the maximum, perhaps because the next splitter has not
        // yet gone to its own. If that one remembers its position too, it moves first and the
        // limit is read again. The other side works the same way below.
        if (nMax < nRestaure) {
            CChampSplitter* pcl = _pclGetSplitterBloquant(OPT_APRES);
            if (pcl && pcl->bGetMemorisePosition()) {
                pcl->vAfterFirstResize();
                nMax = _nGetPosMax(0);
            }
        }
        if (nMin > nRestaure) {
            CChampSplitter* pcl = _pclGetSplitterBloquant(OPT_AVANT);
            if (pcl && pcl->bGetMemorisePosition()) {
                pcl->vAfterFirstResize();
                nMin = _nGetPosMin(0);
            }
        }
    }
    const int v = std::max(std::min(nRestaure, nMax), nMin);
    if (bEstVertical())
        _SetPosition(v, nGetPosY(), 0, 0);
    else
        _SetPosition(nGetPosX(), v, 0, 0);
    // If the displacement obtained differs from the remembered one, the restored place does not
    // suit the present layout, and the splitter returns to where it stood. A remembered
    // displacement of 0 skips this check.
    if (m_nDeplacementRestaure != 0 && m_nDeplacementRestaure != m_nDeplacement) _SetPosition(nXAvant, nYAvant, 0, 0);
    m_bEnApplication = 0;
}

// ---- Remembering the position ----

void CChampSplitter::_GetCleConfiguration(CTString& sCle) {
    _GetNomCleConfiguration(sCle);
    // Without a configured key, the control's name serves as the key. Saving and restoring both
    // come through here, so they agree on it.
    if (!sCle.pszGet() || !*sCle.pszGet()) sCle.Set(pszGetName() ? pszGetName() : L"");
}

void CChampSplitter::_FormatIdentifiant(CTString& sId) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%llX", static_cast<unsigned long long>(qwGetID()));
    wchar_t wsz[32];
    size_t i = 0;
    for (; sz[i]; ++i) wsz[i] = static_cast<wchar_t>(sz[i]);
    wsz[i] = 0;
    sId.Set(wsz);
}

void CChampSplitter::_CalcCheckSumConfiguration(CTString* psCheckSum) {
    const uint64_t qw = qwGetID();
    // The sum is unsigned and wraps on overflow, so it is well defined for negative positions too.
    // A vertical splitter with identifier 0, at 200,0, sized 5 by 300, with one control on each
    // side and no anchoring flag gives 39670353. Changing a factor would make the saved positions
    // be ignored.
    uint32_t n = static_cast<uint32_t>(qw) + static_cast<uint32_t>(qw >> 32);
    n += static_cast<uint32_t>(nGetPosXInitial());
    n += static_cast<uint32_t>(nGetPosYInitial()) * 32000u;
    n += static_cast<uint32_t>(nGetLargeurInitiale()) * 700u;
    n += static_cast<uint32_t>(nGetHauteurInitiale()) * 132000u;
    n += static_cast<uint32_t>(nGetNbChampAvant()) * 200u;
    n += static_cast<uint32_t>(nGetNbChampApres()) * 20000u;
    if (bEstVertical()) n += 46453u;
    n += static_cast<uint32_t>(static_cast<uint16_t>(wGetFlagAutoResize())) * 333u;
    Formate(*psCheckSum, "%lld", static_cast<int32_t>(n));
}

void CChampSplitter::vSauveConfigurationEnFermeture() {
    if (!m_bMemorisePosition || !pclGetFenPrincipale() || !piGetVM()) return;
    CTString sCle, s;
    _GetCleConfiguration(sCle);
    _FormatIdentifiant(s);
    SavePersistantUserValue(sCle.pszGet(), L"QUID", s.pszGet());
    _CalcCheckSumConfiguration(&s);
    SavePersistantUserValue(sCle.pszGet(), L"Checksum", s.pszGet());
    SavePersistantUserValue_Int(sCle.pszGet(), L"Deplacement", static_cast<int>(m_nDeplacement));
    // The resolution is saved with the position, so that a later opening on a screen of another
    // density can scale it.
    Formate(s, "%lld,%lld,%lld", nGetPosX(), nGetPosY(), vnGetDeviceCapsLogPixels(1));
    SavePersistantUserValue(sCle.pszGet(), L"PositionOuverture", s.pszGet());
}

void CChampSplitter::vRestaureConfigurationOuverture() {
    if (!m_bMemorisePosition || !pclGetFenPrincipale() || !piGetVM() || m_bRestaure) return;
    CTString sCle, sLu, sAttendu;
    _GetCleConfiguration(sCle);
    _FormatIdentifiant(sAttendu);
    // The identifier and then the checksum must match what was saved. If the splitter or its
    // layout has changed since, the old position is ignored and nothing is modified.
    if (!bReadPersistantUserValue(sCle.pszGet(), L"QUID", &sLu) || !sLu.bEstEgal(sAttendu.pszGet())) return;
    _CalcCheckSumConfiguration(&sAttendu);
    if (!bReadPersistantUserValue(sCle.pszGet(), L"Checksum", &sLu) || !sLu.bEstEgal(sAttendu.pszGet()))
        return;
    if (!bReadPersistantUserValue(sCle.pszGet(), L"PositionOuverture", &sLu) || !sLu.pszGet() || !*sLu.pszGet()) return;
    int x = 0, y = 0;
    const int nResCourante = vnGetDeviceCapsLogPixels(1);
    int nResSauvee = nResCourante;
    if (!sbLitPositionOuverture(sLu.pszGet(), nResCourante, &x, &y, &nResSauvee)) return;
    int nDeplacement = 0;
    if (bReadPersistantUserValue(sCle.pszGet(), L"Deplacement", &sLu)) {
        const wchar_t* pszD = sLu.pszGet();
        // A missing or unreadable displacement counts as 0, and the position is restored all the
        // same.
        if (!pszD || !bLitEntier(pszD, std::wcslen(pszD), &nDeplacement)) nDeplacement = 0;
    }
    m_bRestaure = 1;
    // Positions are scaled to the current resolution: 200 saved at 96 becomes 200 * 120 / 96 = 250
    // at 120. The divisor is at least 11 when it comes from the text, and otherwise equals the
    // current resolution.
    m_nXRestaure = MulDiv(x, nResCourante, nResSauvee);
    m_nYRestaure = MulDiv(y, nResCourante, nResSauvee);
    m_nDeplacementRestaure = MulDiv(nDeplacement, nResCourante, nResSauvee);
}

bool CChampSplitter::sbLitPositionOuverture(const wchar_t* psz, int nResCourante, int* pnX, int* pnY, int* pnRes) {
    // "x,y[,resolution]": x and y must both be there and be numbers.
    if (!psz || !*psz) return false;
    const size_t nLong = std::wcslen(psz);
    const wchar_t* pVirg1 = std::wmemchr(psz, L',', nLong);
    if (!pVirg1) return false;
    const wchar_t* pDebut2 = pVirg1 + 1;
    const size_t nReste = nLong - static_cast<size_t>(pDebut2 - psz);
    const wchar_t* pVirg2 = std::wmemchr(pDebut2, L',', nReste);
    const size_t nLong2 = pVirg2 ? static_cast<size_t>(pVirg2 - pDebut2) : nReste;
    int x = 0, y = 0;
    // The outputs are written only at the end, so a refused text such as "200,abc" leaves the
    // caller's values unchanged.
    if (!bLitEntier(psz, static_cast<size_t>(pVirg1 - psz), &x) || !bLitEntier(pDebut2, nLong2, &y)) return false;
    int nRes = nResCourante;
    if (pVirg2) {
        const wchar_t* pDebut3 = pVirg2 + 1;
        const size_t nReste3 = std::wcslen(pDebut3);
        const wchar_t* pVirg3 = std::wmemchr(pDebut3, L',', nReste3);
        const size_t nLong3 = pVirg3 ? static_cast<size_t>(pVirg3 - pDebut3) : nReste3;
        int r = 0;
        // A resolution that is not a number or is below 11 is ignored, and the current one is
        // used, which means no scaling. Thus "200,0,96" gives 96, whereas "200,0" and "200,0,5"
        // give the current resolution. Anything after a third comma is not read.
        if (bLitEntier(pDebut3, nLong3, &r) && r >= 11) nRes = r;
    }
    *pnX = x;
    *pnY = y;
    *pnRes = nRes;
    return true;
}

// ---- Record ----

void CChampSplitter::SerialiseSplitter(CKVBuffer& clBuffer) {
    clBuffer << VERSION_SPLITTER << m_bVertical;
    const size_t nPosTaille = clBuffer.nGetOffset();
    // The zero holds the place of the record's length, known only once everything is written. The
    // length counts from this field, its own four bytes included, and is written over it before
    // the buffer returns to the end.
    clBuffer << static_cast<int32_t>(0) << m_nBorneMin << m_nBorneMax << m_bMemorisePosition;
    clBuffer << m_sNomImage << m_clStyleImage;
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CChampSplitter::xDeserialiseSplitter(CKVBuffer& clBuffer) {
    int32_t nPremier = 0;
    if (clBuffer.nGetRemaining() < 4) throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, 0, 4u);
    clBuffer >> nPremier;
    // The first integer is either the flag of the oldest format, 0 or 1, or a version number. In
    // the second case the reader steps back four bytes so that the version check can read it
    // itself.
    if (nPremier == 0 || nPremier == 1) {
        // The oldest format: the vertical flag alone.
        m_bVertical = nPremier;
        s_EtatModifie();
        return;
    }
    clBuffer.Seek(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
    const unsigned nVersion = xdwGetCheckVersion(clBuffer, VERSION_SPLITTER_MIN, VERSION_SPLITTER_MAX);
    int32_t bVertical = 1, nTaille = 0, nMin = BORNE_AUTO, nMax = BORNE_AUTO, bMemorise = 0;
    auto xLit = [&clBuffer](int32_t& n, size_t nLu) {
        if (clBuffer.nGetRemaining() < 4) {
            // On a cut record the reader is first moved to the end of the buffer, then the error
            // reports the bytes read and the bytes needed. The handler below may move it again.
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nLu + 4));
        }
        clBuffer >> n;
    };
    xLit(bVertical, 0);
    size_t nPosTaille = clBuffer.nGetOffset();
    // Each version adds fields at the end: the length with 801, the bounds with 802, the
    // remembered position flag with 803, the image and its style with 804. Fields absent from an
    // older record keep the defaults above.
    if (nVersion >= 801) xLit(nTaille, 0);
    CTString sImage;
    CStyleImage clStyle;
    clStyle.SetMode(static_cast<eIMG_MODE>(2));
    try {
        if (nVersion >= 802) {
            xLit(nMin, clBuffer.nGetOffset() - nPosTaille);
            xLit(nMax, clBuffer.nGetOffset() - nPosTaille);
        }
        if (nVersion >= 803) xLit(bMemorise, clBuffer.nGetOffset() - nPosTaille);
        if (nVersion >= 804) {
            if (!clBuffer.bPasseTexteVide(clBuffer.eGetModeDeserialTString()) &&
                !clBuffer.bReadString(sImage, clBuffer.eGetModeDeserialTString(), 1252)) {
                const size_t nLu = clBuffer.nGetOffset() - nPosTaille;
                clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
                throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nLu + 1));
            }
            clBuffer >> clStyle;
        }
    } catch (...) {
        // A cut record: the reader goes to the announced end when it lies in the buffer.
        if (nTaille > 0 && nPosTaille + static_cast<size_t>(nTaille) <= clBuffer.nGetSize())
            clBuffer.Seek(static_cast<long>(nPosTaille + static_cast<size_t>(nTaille)), CKVBuffer::eBUFFER_SEEK_DEBUT);
        throw;
    }
    // A record whose length disagrees is refused whole: the splitter keeps its values.
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), static_cast<unsigned>(nTaille));
    // All values were read into locals, so the members change only once the whole record has been
    // accepted.
    m_bVertical = bVertical;
    s_EtatModifie();
    m_nBorneMin = nMin;
    m_nBorneMax = nMax;
    m_bMemorisePosition = bMemorise;
    m_sNomImage.Set(sImage.pszGet());
    m_clStyleImage = clStyle;
}

void CChampSplitter::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseSplitter(clBuffer);
}

void CChampSplitter::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseSplitter(clBuffer);
    // Set again after the base record has been read, so that the splitter stays out of the tab
    // order whatever that record held.
    SetTabStop(0);
}

// The factory's creation function for type 28.
int32_t OBJ_hResCreateInstanceSplitter(void** ppObjet) { return CChampSplitter::hResCreateInstance(ppObjet); }
