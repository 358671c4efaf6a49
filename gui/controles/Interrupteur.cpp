#include "gui/controles/Interrupteur.h"

#include <QtWidgets/QWidget>

#include "gui/controles/ControleurChampInterrupteurTable_QT.h"
#include "gui/controles/ControleurChampInterrupteur_QT.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/VueBase_QT.h"

namespace {

// The size of the client area the mouse records are given in: the control
// less its frame (and its caption), as the dispatcher measures it.
void TailleClientOptions(CChamp* pcl, int* pnLargeur, int* pnHauteur) {
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, nullptr, &rc);
    *pnLargeur = rc.right > rc.left ? rc.right - rc.left : 0;
    *pnHauteur = rc.bottom > rc.top ? rc.bottom - rc.top : 0;
}

// Keeps a control alive while its code runs and tells whether the code let
// it go (only this reference left: the release destroys it).
class CRefInterrupteur {
public:
    explicit CRefInterrupteur(CChamp* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
    ~CRefInterrupteur() { m_pcl->nRelease(); }
    bool bSeulReste() const { return m_pcl->nGetRefFen() <= 1; }
    CRefInterrupteur(const CRefInterrupteur&) = delete;
    CRefInterrupteur& operator=(const CRefInterrupteur&) = delete;

private:
    CChamp* m_pcl;
};

}  // namespace

int32_t CInterrupteur::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CInterrupteur>(ppObjet); }

QWidget* CInterrupteur::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                             CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    p->setFocusPolicy(Qt::StrongFocus);
    p->setAttribute(Qt::WA_MouseTracking, true);
    return p;
}

CControleurBase* CInterrupteur::vpclCreateControleur(int nType) {
    if (nType != 3) return nullptr;
    if (vbEstChampColTable()) return new CControleurChampInterrupteurTable_QT(this);
    return new CControleurChampInterrupteur_QT(this);
}

// ---------------------------------------------------------------------------
// Options

int CInterrupteur::AjouteOptionEtendue(const wchar_t* pszLibelle, const wchar_t* pszSousLibelle,
                                       const wchar_t* pszImage) {
    STOption st;
    st.sLibelle.Set(pszLibelle ? pszLibelle : L"");
    st.sSousLibelle.Set(pszSousLibelle ? pszSousLibelle : L"");
    st.sImage.Set(pszImage ? pszImage : L"");
    m_tabOptions.push_back(st);
    Invalidate(nullptr, 0);
    return nGetNbOption() - 1;
}

void CInterrupteur::SetValeurOption(int i, int nValeur) {
    if (!bOptionValide(i)) return;
    m_tabOptions[i].nValeur = nValeur ? 1 : 0;
    Invalidate(nullptr, 0);
}

void CInterrupteur::SetOptionActive(int i, bool bActive) {
    if (!bOptionValide(i)) return;
    m_tabOptions[i].bActive = bActive;
    Invalidate(nullptr, 0);
}

void CInterrupteur::SetOptionEnfoncee(int i, bool bEnfoncee) {
    if (bOptionValide(i)) m_tabOptions[i].bEnfoncee = bEnfoncee;
}

void CInterrupteur::SetOptionFocus(int i, bool bFocus) {
    if (bOptionValide(i)) m_tabOptions[i].bFocus = bFocus;
}

void CInterrupteur::RedessineOption(int i, EDessinOption eDessin) {
    if (!bOptionValide(i)) return;
    m_tabOptions[i].eDessin = eDessin;
    Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Layout

void CInterrupteur::GetRectOption(int i, tagRECT* prc) {
    *prc = tagRECT{0, 0, 0, 0};
    const int nLignes = nGetNbLigne();
    if (!bOptionValide(i) || nLignes == 0) return;
    int nLargeur = 0, nHauteur = 0;
    TailleClientOptions(this, &nLargeur, &nHauteur);
    const int nColonne = i / nLignes;
    const int nLigne = i % nLignes;
    // Cell edges by proportion, so that the cells tile the client area.
    prc->left = static_cast<int>(static_cast<int64_t>(nLargeur) * nColonne / m_nNbColonne);
    prc->right = static_cast<int>(static_cast<int64_t>(nLargeur) * (nColonne + 1) / m_nNbColonne);
    prc->top = static_cast<int>(static_cast<int64_t>(nHauteur) * nLigne / nLignes);
    prc->bottom = static_cast<int>(static_cast<int64_t>(nHauteur) * (nLigne + 1) / nLignes);
}

int CInterrupteur::nGetOptionFromPos(int nX, int nY) {
    for (int i = 0; i < nGetNbOption(); ++i) {
        tagRECT rc;
        GetRectOption(i, &rc);
        if (nX >= rc.left && nX < rc.right && nY >= rc.top && nY < rc.bottom) return i;
    }
    return -1;
}

int CInterrupteur::nGetOptionActiveSuivante(int i) const {
    for (int j = (i < -1 ? -1 : i) + 1; j < nGetNbOption(); ++j)
        if (m_tabOptions[j].bActive) return j;
    return -1;
}

int CInterrupteur::nGetOptionActivePrecedente(int i) const {
    for (int j = (i > nGetNbOption() ? nGetNbOption() : i) - 1; j >= 0; --j)
        if (m_tabOptions[j].bActive) return j;
    return -1;
}

int CInterrupteur::nGetOptionActiveColonnePrecedente(int i) const {
    const int nLignes = nGetNbLigne();
    if (!bOptionValide(i) || nLignes == 0) return -1;
    for (int j = i - nLignes; j >= 0; j -= nLignes)
        if (m_tabOptions[j].bActive) return j;
    return -1;
}

// ---------------------------------------------------------------------------
// What the controllers do

void CInterrupteur::CliqueSurOption(int nOption, int bEnfonce, int bImmediat) {
    if (!bOptionValide(nOption)) return;
    if (bOptionValide(m_nOptionCourante) && m_nOptionCourante != nOption) {
        SetOptionFocus(m_nOptionCourante, false);
        RedessineOption(m_nOptionCourante, OPTION_NORMALE);
    }
    m_nOptionCourante = nOption;
    SetOptionFocus(nOption, true);
    if (bEnfonce) SetOptionEnfoncee(nOption, true);
    RedessineOption(nOption, bEnfonce ? OPTION_ENFONCEE : eGetDessinOption(nOption));
    if (bImmediat) UpdateWindow();
}

void CInterrupteur::_ChangeValeurOption(int nOption) {
    if (bOptionValide(nOption)) SetValeurOption(nOption, !m_tabOptions[nOption].nValeur);
}

bool CInterrupteur::_onModifByUser() {
    CRefInterrupteur clRef(this);
    _AvantExecCodeModif();
    ExecutePCode(EVE_MODIFICATION);
    if (clRef.bSeulReste()) return false;
    return bVivant();
}

bool CInterrupteur::bDansZROuColonne() { return piGetZROuColConteneurParentNoRef() != nullptr || vbEstChampColTable(); }

void CInterrupteur::SignaleModifSaisieAuConteneur() {
    CObjetAPCodeOBJ* pcl = piGetZROuColConteneurParentNoRef();
    if (!pcl && vbEstChampColTable()) pcl = pclGetChampParent();
    if (auto* pi = dynamic_cast<IAvisModifSaisie*>(pcl)) pi->vonModifSaisieByUser(this);
}
