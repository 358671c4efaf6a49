#include "gui/listes/ChampCombo.h"

#include <algorithm>
#include <utility>

#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/listes/ChampListe.h"
#include "gui/habillage/Libelle.h"
#include "gui/listes/VueChampCombo.h"
#include "gui/style/StyleCombo.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The system scroll-bar thickness, which the drop-down button is as wide as.
constexpr int EPAISSEUR_BOUTON_SYSTEME = 20;

}  // namespace

CChampCombo::CChampCombo() = default;

CChampCombo::~CChampCombo() {
    _LibereVueEtControleur();
    SetListeCombo(nullptr);
}

void CChampCombo::SetListeCombo(CChampListe* pclListe) {
    if (pclListe == m_pclListe) return;
    if (pclListe) pclListe->AddRef();
    if (m_pclListe) m_pclListe->nRelease();
    m_pclListe = pclListe;
}

int CChampCombo::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleCombo(piGetContextePolice());
    return 0;
}

CStyleCombo* CChampCombo::pclGetStyleCombo() const { return dynamic_cast<CStyleCombo*>(m_pclStyle); }

CVueBase* CChampCombo::vpclCreateVue(int nType) {
    if (nType != 1 && nType != 3 && nType != 5 && nType != 7) return nullptr;
    return new CVueChampCombo(this);
}

QWidget* CChampCombo::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
}

// ---------------------------------------------------------------------------
// Rows and selection

void CChampCombo::SetLignes(std::vector<std::wstring> vLignes) {
    m_vLignes = std::move(vLignes);
    if (m_nSelection >= nComboOccurrence()) m_nSelection = -1;
}

void CChampCombo::ComboSelect(int nIndice) { m_nSelection = nIndice >= 0 && nIndice < nComboOccurrence() ? nIndice : -1; }

bool CChampCombo::bGetElementCourant(STElementCombo* pstElement) const {
    if (m_nSelection < 0 || m_nSelection >= nComboOccurrence()) return false;
    if (pstElement) {
        pstElement->sTexte = m_vLignes[static_cast<size_t>(m_nSelection)];
        pstElement->pclStyleLigne = nullptr;
    }
    return true;
}

bool CChampCombo::bGetValAffLigneFromValeur(const CAny& clValeur, std::wstring* psTexte) const {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    const std::wstring s = psz ? psz : L"";
    if (std::find(m_vLignes.begin(), m_vLignes.end(), s) == m_vLignes.end()) return false;
    if (psTexte) *psTexte = s;
    return true;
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
    const int w = std::min<int>(nConvertSysMetricVersAPI(EPAISSEUR_BOUTON_SYSTEME), std::max<int>(rc.right - rc.left, 0));
    *prc = tagRECT{rc.right - w, rc.top, rc.right, rc.bottom};
}

void CChampCombo::vReduitDesDimentionsDuCadre(tagRECT* prc) {
    if (!prc) return;
    CInfoDessinPourCalcTaille_Cache clDessin(this);
    vReduitDesDimentionsDuCadreEx(clDessin, prc, 0);
}

void CChampCombo::vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) {
    if (!prc) return;
    CChamp::vReduitDesDimentionsDuCadreEx(clDessin, prc, nOptions);
    CStyleCombo* pclStyle = pclGetStyleCombo();
    if (!pclStyle) return;
    const tagRECT r = *prc;
    pclStyle->clGetCadreSaisie().GetReductionCadre(r, prc);
    if (m_bBoutonCache) return;
    const int w = std::min<int>(nConvertSysMetricVersAPI(EPAISSEUR_BOUTON_SYSTEME), std::max<int>(prc->right - prc->left, 0));
    prc->right -= w;
}

// ---------------------------------------------------------------------------
// Drawing inside a looper row

void CChampCombo::SetInDessinZR(int bDansZR) {
    CChamp::SetInDessinZR(bDansZR);
    if (!bDansZR) m_clValeurZR = CAny();
}

void CChampCombo::xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) {
    if (bInDessinZR()) {
        m_clValeurZR = clValeur;
        return;
    }
    CChamp::xSet_PropValeur(clValeur, pstProp);
}

// ---------------------------------------------------------------------------
// Row drawing

bool CChampCombo::vbAfficheLigneListe(CInfoDessin& clDessin, int /*nIndice*/, const wchar_t* pszTexte, int x, int y,
                                      int w, int h, unsigned nEtat, CStyleLigne& clStyleLigne) {
    CLibelle& clLibelle = (nEtat & 1) ? clStyleLigne.clGetLibelleLigneSelect() : clStyleLigne.clGetLibelleLigne();
    const tagRECT rc{x, y, x + w, y + h};
    if (pszTexte && *pszTexte) clLibelle.DrawInternalPeintre(clDessin, pszTexte, &rc, (nEtat & 4) ? 1 : 0);
    return true;
}
