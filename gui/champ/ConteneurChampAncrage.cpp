// The anchoring of a container's children: how a size change of the
// container reaches each anchored child (each computes its own rectangle
// from its rates, CChamp::vDeferAutoRedim), how the native moves are
// batched through one positioner, and how the anchoring references of every
// descendant follow when the container's own reference size changes.
//
// Event code may run while the children move (a control's resize handler)
// and close controls of this very container. Each child is held by one
// reference while it is visited, a child taken out of the container is not
// visited any more, and the walk stops once the child just visited is gone
// and the container is empty.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/containers/Tableau.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/IndexCadresChamps.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/fenetre/OpGraphOnResize.h"
#include "gui/fenetre/PositionneurFen.h"

namespace {

// Type ids the anchoring looks at: a splitter and a looper.
constexpr uint32_t nID_SPLITTER_ANCRAGE = 28;
constexpr uint32_t nID_ZR_ANCRAGE = 30;
// Bits a splitter's flags gain while the references change.
constexpr unsigned nANCRAGE_SPLITTER_CHANGEREF = 0x300;

// The direct children of a container at the start of a walk, in creation
// order, each held by one more reference for the length of the walk. A
// child whose count is already 0 is being destroyed: it is not held, and is
// only reached again while the container still lists it (a test on the
// address, without reading through the pointer).
class CEnfantsTenus {
public:
    explicit CEnfantsTenus(const CConteneurChamp& clConteneur) {
        const int n = clConteneur.nGetNbChamp();
        m_tab.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            CChamp* pcl = clConteneur.pclGetChamp(i);
            if (!pcl) continue;
            const bool bTenu = pcl->nGetRefFen() != 0;
            if (bTenu) pcl->AddRef();
            m_tab.emplace_back(pcl, bTenu);
        }
    }
    ~CEnfantsTenus() {
        for (auto& [pcl, bTenu] : m_tab)
            if (bTenu) pcl->nRelease();
    }
    CEnfantsTenus(const CEnfantsTenus&) = delete;
    CEnfantsTenus& operator=(const CEnfantsTenus&) = delete;

    size_t nGetNb() const { return m_tab.size(); }
    CChamp* pclGet(size_t i) const { return m_tab[i].first; }
    bool bTenu(size_t i) const { return m_tab[i].second; }

private:
    std::vector<std::pair<CChamp*, bool>> m_tab;
};

// Whether the i-th child of the snapshot is still a child of the container.
// A held child is readable: its container pointer says it (constant time,
// so a walk over n children stays linear). One not held may be freed: only
// its address is looked up in the container.
bool bToujoursEnfant(const CConteneurChamp& clConteneur, const CEnfantsTenus& clEnfants, size_t i) {
    CChamp* pcl = clEnfants.pclGet(i);
    if (clEnfants.bTenu(i)) return pcl->pclGetConteneur() == &clConteneur;
    return clConteneur.bChampDansConteneur(pcl);
}

// What a descendant was before a change of the references.
struct STEtatAncrage {
    CChamp* pcl;
    int nX, nY, nLargeur, nHauteur;
    int nXRef, nYRef, nLargeurRef, nHauteurRef;
    unsigned nFlags;  // the anchoring flags as stored
};

}  // namespace

// ---------------------------------------------------------------------------
// Dispatch of a size change

namespace {
constexpr uint32_t kID_SPLITTER = 28;
}  // namespace

void CConteneurChamp::_DispatchBeforeAutoResize(STParamAncrage& stParam) {
    CEnfantsTenus clEnfants(*this);
    // The splitters, the only children with a step here, ask for their
    // limits among their siblings: over the frames taken once while none of
    // them moves (a splitter that moves drops the index first).
    // The index the set up made serves again when nothing it holds has
    // changed since; either way it serves once.
    std::optional<CIndexCadresChamps> clIndex;
    struct STIndex {
        CConteneurChamp& cl;
        bool bProprietaire;
        ~STIndex() {
            if (!bProprietaire) return;
            cl.m_pclIndexCadres = nullptr;
            cl._LibereIndexGarde();
        }
    } stIndex{*this, !m_pclIndexCadres && bPossedeChampDeType(kID_SPLITTER)};
    if (stIndex.bProprietaire) {
        if (m_pclIndexGarde && m_pclIndexGarde->bToujoursValide(*this))
            m_pclIndexCadres = m_pclIndexGarde;
        else
            m_pclIndexCadres = &clIndex.emplace(*this);
    }
    for (size_t i = 0; i < clEnfants.nGetNb(); ++i)
        if (bToujoursEnfant(*this, clEnfants, i)) clEnfants.pclGet(i)->vBeforeAutoResize(stParam);
}

void CConteneurChamp::DeferChampsAutoRedim(STParamAncrage& stParam) {
    if (nGetNbChamp() == 0) return;
    _DispatchBeforeAutoResize(stParam);
    CEnfantsTenus clEnfants(*this);
    for (size_t i = 0; i < clEnfants.nGetNb(); ++i) {
        if (!bToujoursEnfant(*this, clEnfants, i)) continue;
        CChamp* pcl = clEnfants.pclGet(i);
        AppliqueAncrage1Champ(pcl, stParam, 0);
        // The step may have run event code that closed controls here. A
        // child not held is read only while it is still listed.
        const bool bVivant = (clEnfants.bTenu(i) || bToujoursEnfant(*this, clEnfants, i)) && pcl->bVivant();
        if (!bVivant && nGetNbChamp() == 0) break;
    }
}

void CConteneurChamp::AppliqueAncrage1Champ(CChamp* pclChamp, STParamAncrage& stParam, int bForce) {
    if (!pclChamp) return;
    if (pclChamp->wGetFlagAutoResize() == 0 && !bForce) return;
    if (pclChamp->bVivant()) pclChamp->vDeferAutoRedim(stParam);
}

void CConteneurChamp::_AncreSousPositionneur(CFenPrincipale* pclFen, QWidget* pWidget, int nDeltaLargeur,
                                            int nDeltaHauteur, int bDiffere, int nMode, unsigned nOptions) {
    COpGraphOnResize clOperations(pclFen);
    CPositionneurFen clPositionneur;
    clPositionneur.DemarrePositionnement(pWidget, nGetNbChamp(), bDiffere);
    STParamAncrage stParam;
    stParam.pclPositionneur = &clPositionneur;
    stParam.pWidgetParent = pWidget;
    stParam.nDeltaLargeur = nDeltaLargeur;
    stParam.nDeltaHauteur = nDeltaHauteur;
    stParam.pclOpResize = &clOperations;
    stParam.nMode = nMode;
    stParam.nOptions = nOptions;
    DeferChampsAutoRedim(stParam);
    clPositionneur.TerminePositionnement();
    // The collected drawing operations run once, after every move.
    clOperations.RunAllOperation();
}

void CConteneurChamp::MAJAncrageChamps(QWidget* pWidget, int nDeltaLargeur, int nDeltaHauteur, int bMaintenant,
                                       unsigned nOptions) {
    if (nGetNbChamp() == 0) return;
    CChamp* pclPremier = pclGetChamp(0);
    _AncreSousPositionneur(pclPremier ? pclPremier->pclGetFenPrincipale() : nullptr, pWidget, nDeltaLargeur,
                           nDeltaHauteur, bMaintenant ? 0 : 1, (nOptions & MAJANCRAGE_MODE_1) ? 1 : 0,
                           bMaintenant ? nOptions : 2u);
}

void CConteneurChamp::__AppliqueAncrageDirect(CFenPrincipale* pclFen, QWidget* pWidget, int nDeltaLargeur,
                                              int nDeltaHauteur, unsigned nFlags) {
    int nMode = STParamAncrage::MODE_VERIFIE_TAILLE;
    unsigned nOptions = (nFlags & REFANCRAGE_SANS_VERTICAL) ? 0x211u : 0x201u;
    if (nFlags & REFANCRAGE_SANS_HORIZONTAL) nOptions |= STParamAncrage::OPT_SANS_HORIZONTAL;
    if (nFlags & REFANCRAGE_MODE_1) {
        nOptions |= MAJANCRAGE_MODE_1;
        nMode = 1;
    }
    _AncreSousPositionneur(pclFen, pWidget, nDeltaLargeur, nDeltaHauteur, 0, nMode, nOptions);
}

// ---------------------------------------------------------------------------
// Change of the references

void CConteneurChamp::ChangeTailleRefAncrageFils(CFenPrincipale* pclFen, QWidget* pWidget, int nDeltaLargeur,
                                                 int nDeltaHauteur, unsigned nFlags) {
    CTTableauPtr<CChamp> tab(32);
    ChampGetListeTousLesChampsFils(tab);

    // What each descendant kept is now, each held until its reference is
    // written: the direct anchoring below may run event code.
    std::vector<STEtatAncrage> tabEtat;
    tabEtat.reserve(static_cast<size_t>(tab.nGetNbElement()));
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        if (!pcl || !pcl->bVivant()) continue;
        if (pcl->bDansRupture(CChamp::RUP_TOUS, nullptr)) continue;
        if (!(nFlags & REFANCRAGE_AVEC_ZR_COLONNE) && pcl->piGetZROuColConteneurParentNoRef()) continue;
        STEtatAncrage st;
        st.pcl = pcl;
        st.nX = pcl->nGetPosX();
        st.nY = pcl->nGetPosY();
        st.nLargeur = pcl->nGetLargeur();
        st.nHauteur = pcl->nGetHauteur();
        st.nXRef = pcl->nGetPosXRefAncrage();
        st.nYRef = pcl->nGetPosYRefAncrage();
        st.nLargeurRef = pcl->nGetLargeurRefAncrage();
        st.nHauteurRef = pcl->nGetHauteurRefAncrage();
        st.nFlags = pcl->wGetFlagAutoResizeStocke();
        pcl->AddRef();
        tabEtat.push_back(st);
        // A splitter moves without its user's displacement while the
        // references change; its own flags come back afterwards.
        if (pcl->dwGetId() == nID_SPLITTER_ANCRAGE) pcl->SetFlagAutoResize(st.nFlags | nANCRAGE_SPLITTER_CHANGEREF);
    }

    __AppliqueAncrageDirect(pclFen, pWidget, nDeltaLargeur, nDeltaHauteur, nFlags);

    for (const STEtatAncrage& st : tabEtat) {
        CChamp* pcl = st.pcl;
        int dx = 0, dy = 0, dw = 0, dh = 0;
        if (!(nFlags & REFANCRAGE_REJOUE_SEUL)) {
            dx = pcl->nGetPosX() - st.nX;
            dy = pcl->nGetPosY() - st.nY;
            dw = pcl->nGetLargeur() - st.nLargeur;
            dh = pcl->nGetHauteur() - st.nHauteur;
        }
        unsigned nOptionsRef = pcl->dwGetId() == nID_ZR_ANCRAGE ? 1u : 0u;
        if (nFlags & REFANCRAGE_SANS_HORIZONTAL) nOptionsRef |= 4u;
        if (nFlags & REFANCRAGE_SANS_VERTICAL) nOptionsRef |= 2u;
        if (nFlags & REFANCRAGE_AVEC_ZR_COLONNE) nOptionsRef |= 8u;
        if (nFlags & REFANCRAGE_SANS_REFERENCE) nOptionsRef |= 0x20u;
        // The axis left out keeps the size it had.
        if ((nFlags & REFANCRAGE_SANS_HORIZONTAL) && pcl->nGetLargeur() != st.nLargeur)
            pcl->SetSize(st.nLargeur, pcl->nGetHauteur());
        if ((nFlags & REFANCRAGE_SANS_VERTICAL) && pcl->nGetHauteur() != st.nHauteur)
            pcl->SetSize(pcl->nGetLargeur(), st.nHauteur);
        pcl->SetFlagAutoResize(st.nFlags);
        pcl->SetPositionRefAncrage(st.nXRef + dx, st.nYRef + dy, nOptionsRef);
        pcl->SetTailleRefAncrage(st.nLargeurRef + dw, st.nHauteurRef + dh, nOptionsRef);
        if (nFlags & REFANCRAGE_GARDE_RECT) {
            pcl->SetSize(st.nLargeur, st.nHauteur);
            pcl->SetPosition(st.nX, st.nY);
        }
        pcl->nRelease();
    }
}

tagSIZE CConteneurChamp::vstGetGrowAncrageConteneur(CFenPrincipale* pclFen) {
    return pclFen ? pclFen->stGetGrowAncrageFen() : tagSIZE{0, 0};
}
