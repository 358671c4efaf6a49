// The window's side of its layouts: the target it gives for the choice,
// when the choice is made, how a chosen layout is applied to the window and
// passed on to its internal windows, and the layout-change event (264). The
// table and its layouts live in the layouts area above this one, reached
// through the operations it defines when it is linked.
#include <QtWidgets/QWidget>

#include <utility>

#include "base/objects/Tenue.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"

class CChampFenetreInterne;
class IVisitSurchargeAgencement;

// The layouts area's side of the table (gui/agencement).
__attribute__((weak)) CTableAgencement* FENP_pclCreeTableAgencement(IDestAgencement* piDest);
__attribute__((weak)) int FENP_nGetNbAgencementTable(CTableAgencement* pclTable);
__attribute__((weak)) bool FENP_bTableAgencementDesactivee(const CTableAgencement* pclTable);
__attribute__((weak)) int FENP_nGetAgencementCourantTable(const CTableAgencement* pclTable);
__attribute__((weak)) int FENP_nRechercheMeilleurAgencementTable(CTableAgencement* pclTable, int nPlateforme,
                                                                 const tagSIZE& stTaille, unsigned nOptions);
__attribute__((weak)) bool FENP_bGetTailleAgencementTable(CTableAgencement* pclTable, int i, tagSIZE* pstTaille);
__attribute__((weak)) bool FENP_bAppliqueAgencementTable(CTableAgencement* pclTable, int i);
__attribute__((weak)) void FENP_VisiteSurchargeTable(CTableAgencement* pclTable, IVisitSurchargeAgencement* piVisiteur);
// The internal-window control's own choice (defined with that control).
__attribute__((weak)) void FENP_ChoisitAgencementFenetreInterne(CChampFenetreInterne* pclChamp, int eCause);

namespace {

constexpr eID_FEN_TRAITEMENT AGC_EVE_CHANGEMENT_AGENCEMENT = static_cast<eID_FEN_TRAITEMENT>(264);
enum : int { AGC_CAUSE_OUVERTURE = 0, AGC_CAUSE_FENETRE_INTERNE = 1, AGC_CAUSE_PROGRAMME = 2 };

// Sets a flag for a scope and clears it on every way out.
class CAgcDrapeau {
public:
    explicit CAgcDrapeau(int32_t& n) : m_n(n) { m_n = 1; }
    ~CAgcDrapeau() { m_n = 0; }
    CAgcDrapeau(const CAgcDrapeau&) = delete;
    CAgcDrapeau& operator=(const CAgcDrapeau&) = delete;

private:
    int32_t& m_n;
};

int nAgcNb(CTableAgencement* pclTable) {
    return pclTable && FENP_nGetNbAgencementTable ? FENP_nGetNbAgencementTable(pclTable) : 0;
}

}  // namespace

CTableAgencement* CFenPrincipale::piGetTableAgencementFen() {
    if (!m_pclTableAgencement && FENP_pclCreeTableAgencement) m_pclTableAgencement = FENP_pclCreeTableAgencement(this);
    return m_pclTableAgencement;
}

// A table of one layout holds no alternative: it counts as empty.
bool CFenPrincipale::bPossedeAgencements() { return nAgcNb(m_pclTableAgencement) >= 2; }

bool CFenPrincipale::bAgencementValide(int nIndice) {
    if (!bPossedeAgencements()) return false;
    return nIndice < 0 || nIndice < nAgcNb(m_pclTableAgencement);
}

int CFenPrincipale::nGetAgencementCourant() {
    if (!m_pclTableAgencement || !FENP_nGetAgencementCourantTable) return -1;
    return FENP_nGetAgencementCourantTable(m_pclTableAgencement);
}

void CFenPrincipale::VisiteToutSurchargeAgencement(IVisitSurchargeAgencement* piVisiteur) {
    if (m_pclTableAgencement && piVisiteur && FENP_VisiteSurchargeTable)
        FENP_VisiteSurchargeTable(m_pclTableAgencement, piVisiteur);
}

void CFenPrincipale::_GetInfoRechAgencement(tagSIZE* pstTaille, unsigned* pnOptions, unsigned nFlags) {
    tagSIZE st{nConvertAPIVersKV(nGetLargeur()), nConvertAPIVersKV(nGetHauteur())};
    // The orientation the window is pinned to (3 landscape, 2 portrait).
    const int eOrientation = eGetOrienationFenAndroid();
    if ((eOrientation == 3 && st.cx < st.cy) || (eOrientation == 2 && st.cy < st.cx)) std::swap(st.cx, st.cy);
    unsigned nOptions = 0;
    if (nFlags & 1u) {
        // The choice made without the current size.
        nOptions = nFlags;
        st = tagSIZE{0, 0};
    }
    if (pstTaille) *pstTaille = st;
    if (pnOptions) *pnOptions = nOptions;
}

namespace {
// The best index for the search flags; -1 when the window cannot choose.
int nAgcRecherche(CFenPrincipale* pclFen, CTableAgencement* pclTable, unsigned nFlags) {
    if (nAgcNb(pclTable) < 2 || pclFen->bModeEdition() || !FENP_nRechercheMeilleurAgencementTable) return -1;
    tagSIZE st{0, 0};
    unsigned nOptions = 0;
    pclFen->_GetInfoRechAgencement(&st, &nOptions, nFlags);
    return FENP_nRechercheMeilleurAgencementTable(pclTable, pclFen->eGetPlateforme(), st, nOptions);
}
}  // namespace

int CFenPrincipale::nRechercheMeilleurAgencement(int eCause) {
    const unsigned nFlags = eCause == AGC_CAUSE_OUVERTURE && !bPlacementOuvertureFait() ? 1u : 0u;
    return nAgcRecherche(this, m_pclTableAgencement, nFlags);
}

bool CFenPrincipale::bGetTailleMeilleurAgencement(int nFlags, tagSIZE* pstTaille) {
    const int i = nAgcRecherche(this, m_pclTableAgencement, static_cast<unsigned>(nFlags));
    tagSIZE st{0, 0};
    if (i < 0 || !FENP_bGetTailleAgencementTable || !FENP_bGetTailleAgencementTable(m_pclTableAgencement, i, &st))
        return false;
    // The layout's size is in product units; the callers size the widget.
    if (pstTaille) *pstTaille = tagSIZE{nConvertKVVersAPI(st.cx), nConvertKVVersAPI(st.cy)};
    return true;
}

void CFenPrincipale::AppliqueAgencement(int nIndice, int eCause, int* pbChange) {
    if (pbChange) *pbChange = 0;
    CTableAgencement* pclTable = m_pclTableAgencement;
    const int nNb = nAgcNb(pclTable);
    if (nNb < 2 || nIndice < 0 || nIndice >= nNb || nIndice == nGetAgencementCourant()) return;
    if (!FENP_bAppliqueAgencementTable) return;
    CTenue<CFenPrincipale> clTenue(this);
    {
        CAgcDrapeau clApplication(m_stTaille.bApplicationAgencement);
        if (!FENP_bAppliqueAgencementTable(pclTable, nIndice)) return;
    }
    if (pbChange) *pbChange = 1;
    const auto PrendTaille = [&] {
        tagSIZE st{0, 0};
        if (FENP_bGetTailleAgencementTable && FENP_bGetTailleAgencementTable(pclTable, nIndice, &st))
            SetSize(nConvertKVVersAPI(st.cx), nConvertKVVersAPI(st.cy));
    };
    if (eCause == AGC_CAUSE_OUVERTURE) {
        if (!bPlacementOuvertureFait()) PrendTaille();
    } else if (eCause == AGC_CAUSE_PROGRAMME) {
        // The user sizes a resizable or maximised window: it keeps its size.
        if (!bGetRedimentionnable() && !bIsZoomed()) PrendTaille();
        ChoisiEtAppliqueMielleurAgencementFI(AGC_CAUSE_PROGRAMME);
    }
}

void CFenPrincipale::ChoisiEtAppliqueMielleurAgencement(int eCause) {
    // 1.
    if (m_stTaille.bChoixAgencement) return;
    if (eCause == AGC_CAUSE_FENETRE_INTERNE && !m_stOuverture.bPremierAffichage) return;
    CTenue<CFenPrincipale> clTenue(this);
    // 2.
    CTableAgencement* pclTable = m_pclTableAgencement;
    const bool bUtilisable = nAgcNb(pclTable) >= 2 && FENP_bTableAgencementDesactivee &&
                             !FENP_bTableAgencementDesactivee(pclTable);
    if (!bUtilisable) {
        // 3.
        if (eCause != AGC_CAUSE_FENETRE_INTERNE) ChoisiEtAppliqueMielleurAgencementFI(eCause);
        return;
    }
    const int i = nRechercheMeilleurAgencement(eCause);
    if (i < 0) return;
    int bChange = 0;
    if (eCause == AGC_CAUSE_FENETRE_INTERNE) {
        {
            CAgcDrapeau clChoix(m_stTaille.bChoixAgencement);
            AppliqueAgencement(i, eCause, &bChange);
        }
        if (bChange) ExecutePCode(AGC_EVE_CHANGEMENT_AGENCEMENT);
        return;
    }
    {
        CAgcDrapeau clChoix(m_stTaille.bChoixAgencement);
        AppliqueAgencement(i, eCause, &bChange);
        ChoisiEtAppliqueMielleurAgencementFI(eCause);
    }
    if (eCause != AGC_CAUSE_OUVERTURE) return;
    // At opening the window's permission hook may put the event off: the
    // opening runs it once the window is shown.
    if (vbPreExecutePcode(this, AGC_EVE_CHANGEMENT_AGENCEMENT, 0)) ExecutePCode(AGC_EVE_CHANGEMENT_AGENCEMENT);
    else SetChangementAgencementEnAttente(true);
}

void CFenPrincipale::RelacheChampsAgencement() {
    if (m_nTenueChamps <= 0 || --m_nTenueChamps > 0) return;
    std::vector<CChamp*> v;
    v.swap(m_vLiberationsDifferees);
    for (CChamp* pcl : v) pcl->nRelease();
}

bool CFenPrincipale::bDiffereLiberationChamp(CChamp* pclChamp) {
    if (m_nTenueChamps <= 0 || !pclChamp) return false;
    m_vLiberationsDifferees.push_back(pclChamp);
    return true;
}

const std::vector<CChamp*>* CFenPrincipale::pvPrendChampsSansFils() {
    if (m_bChampsSansFilsPretes) return nullptr;
    const uint64_t nListes = _s_nGenerationListes();
    if (m_nListesChampsSansFils != nListes) {
        m_nListesChampsSansFils = nListes;
        CTTableauPtr<CChamp> tab(1024);
        ChampGetListeTousLesChampsFils(tab);
        // Any child below a child, or a child that may come to hold some
        // without a list changing (a table's break blocks, a pane put in):
        // the layouts walk the window each time.
        m_bChampsSansFils = tab.nGetNbElement() == nGetNbChamp();
        m_vChampsSansFils.clear();
        for (int i = 0; i < tab.nGetNbElement() && m_bChampsSansFils; ++i) {
            CChamp* pcl = tab[i];
            m_bChampsSansFils = pcl && pcl->pclGetFenPrincipale() == this && !pcl->pclCastToChampConteneurChamp() &&
                                !pcl->vpclCastToTable() && !pcl->vpclCastToChampAVoletBase() &&
                                !pcl->vpclCastToChampZR() && !pcl->vpclCastToFenetreInterne();
            m_vChampsSansFils.push_back(pcl);
        }
        if (!m_bChampsSansFils) m_vChampsSansFils.clear();
    }
    if (!m_bChampsSansFils) return nullptr;
    m_bChampsSansFilsPretes = true;
    return &m_vChampsSansFils;
}

void CFenPrincipale::ChoisiEtAppliqueMielleurAgencementFI(int eCause) {
    // Internal-window controls make their own choice; until that control
    // exists nothing answers here.
    if (!FENP_ChoisitAgencementFenetreInterne) return;
    // Every change to a list of controls is counted: while the count is the
    // one of a walk that met no internal window, none has come since.
    const uint64_t nListes = _s_nGenerationListes();
    if (m_nListesSansFenetreInterne == nListes) return;
    // Grown by large steps: a window may hold thousands of controls.
    CTTableauPtr<CChamp> tab(1024);
    ChampGetListeTousLesChampsFils(tab);
    bool bAucune = true;
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChampFenetreInterne* pclFI = tab[i] ? tab[i]->vpclCastToFenetreInterne() : nullptr;
        if (!pclFI) continue;
        bAucune = false;
        FENP_ChoisitAgencementFenetreInterne(pclFI, eCause);
    }
    m_nListesSansFenetreInterne = bAucune ? nListes : 0;
}
