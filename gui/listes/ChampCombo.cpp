/*
 * Builds a combo box from a drop-down list and, on demand, an edit field, each of which points
 * back to the combo. The list is created by hResInit and held by reference; rows, counts and text
 * searches go through it, while the selected index and element are kept in the combo itself. The
 * geometry methods set aside the button's width on the right, and loading the module registers how
 * the main window asks whether a combo is open.
 */
#include "gui/listes/ChampCombo.h"

#include <algorithm>
#include <utility>

#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/habillage/Libelle.h"
#include "gui/listes/VueChampCombo.h"
#include "gui/style/StyleCombo.h"
#include "gui/valeurs/ValeursOBJ.h"

CChampCombo::CChampCombo() = default;

CChampCombo::~CChampCombo() {
    _LibereVueEtControleur();
    // Someone else may still hold a reference to a part after the combo is gone, so the back
    // pointers are cleared before the references are given up.
    if (CSaisie* pclSaisie = pclGetPartieSaisie()) {
        pclSaisie->SetComboParent(nullptr);
        pclSaisie->vSetChampParent(nullptr);
    }
    if (m_pclListe) {
        m_pclListe->SetComboParent(nullptr);
        m_pclListe->vSetChampParent(nullptr);
    }
    SetListeCombo(nullptr);
}

int32_t CChampCombo::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampCombo>(ppObjet); }

int32_t OBJ_hResCreateInstanceCombo(void** ppObjet) { return CChampCombo::hResCreateInstance(ppObjet); }

int CChampCombo::hResInit() {
    // A second call finds the list and succeeds without building another.
    if (m_pclListe) return 0;
    if (CChamp::hResInit() < 0) return static_cast<int>(0x80004005u);
    CChampListe* pcl = _vCreeListe();
    // Size and parent are set before the list's hResInit, so that its initialisation already finds
    // them.
    pcl->SetSizeInitialeEd(nGetLargeur(), 0);
    pcl->SetComboParent(this);
    if (pcl->hResInit() < 0) {
        // m_pclListe is still null here, so after a failure hResInit can be called again.
        pcl->nRelease();
        return static_cast<int>(0x80004005u);
    }
    if (CStyleCombo* pclStyle = pclGetStyleCombo()) pcl->SetStyleDeCombo(&pclStyle->clGetStyleListe());
    SetListeCombo(pcl);
    pcl->nRelease();  // the combo holds its own reference
    return 0;
}

CSaisie* CChampCombo::CreeChampDeSaisie() {
    if (CSaisie* pcl = pclGetPartieSaisie()) return pcl;
    auto* pcl = new CSaisie();
    if (pcl->hResInit() < 0) {
        pcl->nRelease();
        return nullptr;
    }
    pcl->SetComboParent(this);
    // The reference obtained at creation passes to m_stPartieSaisie, hence no release as there is
    // for the list in hResInit.
    m_stPartieSaisie.p = pcl;
    return pcl;
}

void CChampCombo::SetListeCombo(CChampListe* pclListe) {
    if (pclListe == m_pclListe) return;
    // The new list is referenced before the old one is released, in case the old one was what kept
    // it alive.
    if (pclListe) pclListe->AddRef();
    if (m_pclListe) m_pclListe->nRelease();
    m_pclListe = pclListe;
}

int CChampCombo::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleCombo(piGetContextePolice());
    return 0;
}

// Null when there is no style or one of another class; the callers here test for it.
CStyleCombo* CChampCombo::pclGetStyleCombo() const { return dynamic_cast<CStyleCombo*>(m_pclStyle); }

CVueBase* CChampCombo::vpclCreateVue(int nType) {
    if (nType != 1 && nType != 3 && nType != 5 && nType != 7) return nullptr;
    return new CVueChampCombo(this);
}

QWidget* CChampCombo::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    auto* pWidget = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    // Hover follows the pointer; the combo takes the focus from the tab key.
    pWidget->setAttribute(Qt::WA_MouseTracking);
    pWidget->setFocusPolicy(Qt::TabFocus);
    return pWidget;
}

void CChampCombo::vSetInfoSupplCreationExec(const STInfoSupplCreationExec& stInfo) {
    // -1 leaves the setting as it is; 0 is a real value and is applied.
    if (stInfo.nAvecSaisie != -1) SetAvecSaisie(stInfo.nAvecSaisie);
}

// ---------------------------------------------------------------------------
// Rows and selection

void CChampCombo::SetLignes(std::vector<std::wstring> vLignes) {
    CChampListe* pclListe = pclCreePartieListe();
    const int64_t llAvant = m_llSelection;
    pclListe->ListeSupprimeTout();
    for (const std::wstring& s : vLignes) xnComboAjoute(s.c_str(), 1);
    // Index and stored element are cleared together, so neither still describes a deleted row when
    // the selection is not restored.
    m_llSelection = -1;
    _RAZ_m_stValCombo();
    if (llAvant >= 0 && llAvant < nComboOccurrence()) ComboSelect(static_cast<long>(llAvant));
}

int CChampCombo::nComboOccurrence() const {
    if (!m_pclListe) return 0;
    // The count needs the lines: the list leaves the optimised mode first.
    m_pclListe->SortDuModeComboOptimise();
    return static_cast<int>(m_pclListe->nListeOccurrence());
}

bool CChampCombo::bGetElementCourant(STElementCombo* pstElement) const {
    // Without a selection *pstElement is left untouched. A null pointer is accepted for merely
    // asking whether there is one.
    if (m_llSelection < 0) return false;
    if (pstElement) *pstElement = m_stValCombo;
    return true;
}

// The value is turned into text and compared exactly with each line's text, so case and spaces
// count.
bool CChampCombo::bGetValAffLigneFromValeur(const CAny& clValeur, std::wstring* psTexte) const {
    if (!m_pclListe) return false;
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // The text is copied at once because it may lie in clTravail. A value that gives no text is
    // searched as an empty one.
    const std::wstring s = psz ? psz : L"";
    for (long i = 0; i < m_pclListe->nListeOccurrence(); ++i) {
        const STElemListe* pst = static_cast<const CChampListe*>(m_pclListe)->pstGetValLigne(i);
        // A line without a text pointer is skipped and so does not match an empty search text.
        if (pst && pst->pszTexte() && s == pst->pszTexte()) {
            if (psTexte) *psTexte = s;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Drawing states and geometry

void CChampCombo::GetDropDownRect(tagRECT* prc) {
    if (!prc) return;
    tagRECT rc{};
    if (CStyleCombo* pclStyle = pclGetStyleCombo())
        pclStyle->clGetCadreSaisie().GetInternalRect(&rc);
    else
        rc = tagRECT{0, 0, nGetLargeur(), nGetHauteur()};
    // The button takes its set width but never more than the frame has: 17 in a frame of 100 gives
    // 17, in a frame of 10 gives 10, and a negative width gives 0.
    const int w = std::min<int>(std::max(m_nLargeurBoutonDD, 0), std::max<int>(rc.right - rc.left, 0));
    *prc = tagRECT{rc.right - w, rc.top, rc.right, rc.bottom};
}

void CChampCombo::vReduitDesDimentionsDuCadre(tagRECT* prc) {
    if (!prc) return;
    CInfoDessinPourCalcTaille_Cache clDessin(this);
    vReduitDesDimentionsDuCadreEx(clDessin, prc, 0);
}

void CChampCombo::vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) {
    if (!prc) return;
    // The base takes its share first, and the combo's frame is then measured on what is left.
    CChamp::vReduitDesDimentionsDuCadreEx(clDessin, prc, nOptions);
    CStyleCombo* pclStyle = pclGetStyleCombo();
    if (!pclStyle) return;
    const tagRECT r = *prc;
    pclStyle->clGetCadreSaisie().GetReductionCadre(r, prc);
    // A hidden button gives its width back to the content.
    if (m_bBoutonCache) return;
    const int w = std::min<int>(std::max(m_nLargeurBoutonDD, 0), std::max<int>(prc->right - prc->left, 0));
    prc->right -= w;
}

// ---------------------------------------------------------------------------
// Drawing inside a looper row

void CChampCombo::SetInDessinZR(int bDansZR) {
    CChamp::SetInDessinZR(bDansZR);
    // The looper value is dropped on leaving the row, so it cannot show up in a later drawing
    // outside it.
    if (!bDansZR) m_clValeurZR = CAny();
    if (m_pclListe) m_pclListe->SetInDessinZR(bDansZR);
    if (CSaisie* pclSaisie = pclGetPartieSaisie()) pclSaisie->SetInDessinZR(bDansZR);
}


// ---------------------------------------------------------------------------
// Row drawing

bool CChampCombo::vbAfficheLigneListe(CInfoDessin& clDessin, int /*nIndice*/, const wchar_t* pszTexte, int x, int y,
                                      int w, int h, unsigned nEtat, CStyleLigne& clStyleLigne) {
    // Bit 1 picks the label of a selected line and bit 4 is passed to the drawing as 1, so a state
    // of 5 does both.
    CLibelle& clLibelle = (nEtat & 1) ? clStyleLigne.clGetLibelleLigneSelect() : clStyleLigne.clGetLibelleLigne();
    const tagRECT rc{x, y, x + w, y + h};
    // An empty row draws no text but is still reported as drawn.
    if (pszTexte && *pszTexte) clLibelle.DrawInternalPeintre(clDessin, pszTexte, &rc, (nEtat & 4) ? 1 : 0);
    return true;
}

namespace {
// What the window asks of a combo box (gui/champ cannot see the class):
// whether its list is open. Installed where none is set, so that a test's
// own answers stay.
const bool gbReponsesComboInstallees = [] {
    // The initialiser runs when the module is loaded; the constant exists only to make it run.
    CFenPrincipale::STReponsesChampsFocus& st = CFenPrincipale::s_ReponsesChampsFocus();
    if (!st.pfnComboOuverte)
        st.pfnComboOuverte = [](CChamp* pcl) {
            // A field that is not a combo gives null here and is answered as not open.
            auto* pclCombo = dynamic_cast<CChampCombo*>(pcl);
            return pclCombo && pclCombo->bComboOuverte();
        };
    return true;
}();
}  // namespace
