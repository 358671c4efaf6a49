// The push button: lifecycle, types and the default button, drawing
// states, the click, the call letter and the look kept in the button style.
#include "gui/controles/Bouton.h"

#include <QtWidgets/QPushButton>
#include <cwchar>
#include <typeinfo>

#include "base/gdi/StyleImage.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/ControleurChampBouton_QT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/style/StyleBouton.h"

namespace {

constexpr int32_t gtabPcodeUtiliseBouton[] = {14, 18, -1};

// Keeps the button alive while its click code runs (the code may close
// the window or destroy the button).
class CRefBouton {
public:
    explicit CRefBouton(CBouton* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
    ~CRefBouton() { m_pcl->nRelease(); }
    // Only this reference is left: the code let the button go.
    bool bSeulReste() const { return m_pcl->nGetRefFen() <= 1; }
    CRefBouton(const CRefBouton&) = delete;
    CRefBouton& operator=(const CRefBouton&) = delete;

private:
    CBouton* m_pcl;
};

// What the window's focus rules ask of a button (gui/champ cannot see the
// class): whether it is Qt's default button, and its kind (1 validation, 3
// cancel). Installed where none is set, so that a test's own answers stay.
void InstalleReponsesBouton() {
    CFenPrincipale::STReponsesChampsFocus& st = CFenPrincipale::s_ReponsesChampsFocus();
    if (!st.pfnBoutonDefaut)
        st.pfnBoutonDefaut = [](CChamp* pcl) {
            auto* pclBouton = dynamic_cast<CBouton*>(pcl);
            return pclBouton && pclBouton->bIsDefPushButton();
        };
    if (!st.pfnGenreBouton)
        st.pfnGenreBouton = [](CChamp* pcl) {
            auto* pclBouton = dynamic_cast<CBouton*>(pcl);
            return pclBouton ? static_cast<int>(pclBouton->eGetTypeBouton()) : -1;
        };
}
const bool gbReponsesBoutonInstallees = (InstalleReponsesBouton(), true);

// What a button style tells its button: a new ribbon alignment repaints it.
const CStyleBouton::STCrochetsBouton gstCrochetsStyleBouton = {
    [](CFenCommun* pcl, int) {
        if (pcl && pcl->bVivant()) pcl->Invalidate(nullptr, 0);
    },
};
// Installed when the module loads, before any style is bound (the target is
// constant-initialised to null).
const bool gbCrochetsStyleBoutonInstalles = (CStyleBouton::s_SetCrochetsBouton(&gstCrochetsStyleBouton), true);

}  // namespace

// The creation function of type 4, for the factory's table.
int32_t OBJ_hResCreateInstanceBouton(void** ppObjet) { return CBouton::hResCreateInstance(ppObjet); }

CBouton::CBouton(const wchar_t*) {
    SetTabStop(1);
    SetPrendFocus(true);
    SetLettreAppel(0xFFFF);
    // A new button's caption, whatever text it is made with.
    CChamp::SetLibelle(L"BOUTON");
}

CBouton::~CBouton() {
    if (m_piImageFond) m_piImageFond->Release();
    m_piImageFond = nullptr;
    if (m_piImage) m_piImage->Release();
    m_piImage = nullptr;
    m_clGestAnim.Term();
    DeleteStyle();
    delete m_pclParamAnim;
    m_pclParamAnim = nullptr;
}

CControleurBase* CBouton::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampBouton_QT(this) : nullptr;
}

int32_t CBouton::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CBouton>(ppObjet, L""); }

const int32_t* CBouton::pclGetTablePcodeUtilise() { return gtabPcodeUtiliseBouton; }

void CBouton::CreateAgregat() { CChamp::CreateAgregat(); }

// ---------------------------------------------------------------------------
// Creation and end

int CBouton::hResInit() {
    InstalleReponsesBouton();
    // The style made by the initialisation may be the shared model; one
    // made at any other time is the button's own.
    m_bStyleModele = true;
    const int hr = CChamp::hResInit();
    m_bStyleModele = false;
    if (hr < 0) return static_cast<int>(0x80004005u);
    CStyleBouton* pclStyle = pclGetStyleBouton();
    // The model a new button starts with was given these settings already.
    if (!pclStyle || (pclStyle->bEstModeleNeuf() && m_nNbEtatImageFond == nNB_ETAT_FOND_NEUF &&
                      m_nNbEtatImage == nNB_ETAT_IMAGE_NEUF))
        return 0;
    // A style the button has just made stays new: its record may be shared.
    const bool bNeuf = bStyleNeuf();
    pclStyle = pclGetStyleBoutonModif();
    InitStyleNeuf(*pclStyle, m_nNbEtatImageFond, m_nNbEtatImage);
    _SetStyleNeuf(bNeuf);
    return 0;
}

void CBouton::InitStyleNeuf(CStyleBouton& cl, int nNbEtatFond, int nNbEtat) {
    cl.clGetCadreLibelle().SetStyle(CADRE_FOND);
    if (CStyleImage* p = cl.pclGetStyleImageFond()) p->SetNbImageEtat(nNbEtatFond, 0);
    if (CStyleImage* p = cl.pclGetStyleImage()) p->SetNbImageEtat(nNbEtat, 0);
    cl.clGetCadreBouton().SetCouleurFond(CCouleur::Sys3DBouton);
}

int CBouton::hResCreateStyle() {
    if (m_bStyleModele && !piGetContextePolice() && typeid(*this) == typeid(CBouton)) {
        // Every new button's style is the same until its record is read:
        // it starts with the shared model.
        _PrendStyleNeuf(CStyleBouton::s_pclModeleNeuf(
                            [](CStyleBouton& cl) { InitStyleNeuf(cl, nNB_ETAT_FOND_NEUF, nNB_ETAT_IMAGE_NEUF); }),
                        true);
        return 0;
    }
    _PrendStyleNeuf(new CStyleBouton(piGetContextePolice()), false);
    return 0;
}

CStyleBouton* CBouton::pclGetStyleBoutonModif() {
    pclGetStyleModif();
    return pclGetStyleBouton();
}

bool CBouton::_vbStylePartageable() const {
    // Only the style a plain button made, as its initialisation left it.
    return typeid(*this) == typeid(CBouton) && m_pclStyle && typeid(*m_pclStyle) == typeid(CStyleBouton);
}

void CBouton::xStyleFromBuffer(CSimpleBuffer* pclEntree) {
    pclGetStyleBoutonModif();
    CChamp::xStyleFromBuffer(pclEntree);
}

CStyleBouton* CBouton::pclGetStyleBouton() const {
    // Asked many times by each layout and paint: the style the button makes
    // itself is told by its exact type, any other by the cast.
    if (m_pclStyle && typeid(*m_pclStyle) == typeid(CStyleBouton)) return static_cast<CStyleBouton*>(m_pclStyle);
    return dynamic_cast<CStyleBouton*>(m_pclStyle);
}

void CBouton::SetStyle(CStyleBouton* pclStyle) {
    m_pclStyle = pclStyle;
    Invalidate(nullptr, 0);
}

void CBouton::SetTextPosition(CStyleBouton::POSITION e) {
    if (CStyleBouton* pclStyle = pclGetStyleBoutonModif()) pclStyle->SetPositionTexte(e);
    Invalidate(nullptr, 0);
}

void CBouton::vTermSurOnDestroy() {
    m_clGestAnim.Term();
    CChamp::vTermSurOnDestroy();
}

QWidget* CBouton::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                       CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QPushButton>(clInfo, pclControleur, pclVue);
    p->setAttribute(Qt::WA_MouseTracking, true);
    return p;
}

void CBouton::UpdateGeometry(int, int) {
    // The control's set-up on creating its widget (between the controller's
    // pre-initialisation and its initialisation) is not laid out: the
    // initialisation lays the button out right after, once its style is
    // bound and its images loaded, and a layout reads nothing of the last.
    if (auto* pcl = dynamic_cast<CControleurChampBouton_QT*>(pclGetControleur()); pcl && pcl->bInitialisationAVenir())
        return;
    // The view lays the caption and the image out.
    _UpdateGeometryVue();
}

// ---------------------------------------------------------------------------
// Caption and look

void CBouton::SetLibelle(const wchar_t* pszLibelle) {
    const wchar_t* psz = pszLibelle ? pszLibelle : L"";
    if (std::wcscmp(pszGetLibelle(), psz) == 0) return;
    CChamp::SetLibelle(psz);
    if (!bVivant()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
    if (auto* p = dynamic_cast<QPushButton*>(pGetWidget())) {
        p->setText(QString::fromWCharArray(pszGetLibelle()));
        if (auto* pclControleur = dynamic_cast<CControleurChampBouton_QT*>(pclGetControleur()))
            pclControleur->FiltreLettreAppelSiBesoin();
    }
}

void CBouton::ChangeLibelleActionAuto(const wchar_t* psz) {
    m_sLibelleActionAuto.Set(psz ? psz : L"");
    Invalidate(nullptr, 0);
}

bool CBouton::bLibelleCourantTropGrand() { return false; }

void CBouton::CalculeRectangleTexte(tagRECT* prc) {
    if (prc) *prc = tagRECT{};
}

void CBouton::CalculeRectangleImage(tagRECT* prc) {
    if (prc) *prc = tagRECT{};
}

CPolice* CBouton::vpclGetGetPolice() {
    CStyleBouton* pclStyle = pclGetStyleBouton();
    if (!pclStyle) return nullptr;
    CLibelle* pclLibelle = pclStyle->clGetCadreBouton().pclGetLibelle(BOUTON_NORMAL);
    return pclLibelle ? &pclLibelle->clGetPolice() : nullptr;
}

void CBouton::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    CStyleBouton* pclStyle = pclGetStyleBoutonModif();
    if (!pclStyle) return;
    pclStyle->clGetCadreBouton().SetPoliceLibelle(stLogFont);
    if (clCouleur != COULEUR_NON_DEFINIE) pclStyle->clGetCadreBouton().SetCouleurLibelle(CCouleur(clCouleur));
    if (bVivant()) Invalidate(nullptr, 0);
}

uint32_t CBouton::vclGetPropCouleur() {
    CStyleBouton* pclStyle = pclGetStyleBouton();
    return pclStyle ? static_cast<uint32_t>(pclStyle->clGetCadreBouton().clGetCoulLibelle(BOUTON_NORMAL)) : 0;
}

void CBouton::vSetPropCouleur(uint32_t nCouleur) {
    if (CStyleBouton* pclStyle = pclGetStyleBoutonModif()) pclStyle->clGetCadreBouton().SetCouleurLibelle(CCouleur(nCouleur));
}

uint32_t CBouton::vclGetPropCouleurFond() {
    CStyleBouton* pclStyle = pclGetStyleBouton();
    return pclStyle ? static_cast<uint32_t>(pclStyle->clGetCadreBouton().clGetCadreEtat(BOUTON_NORMAL).clGetCouleurFond())
                    : 0;
}

void CBouton::vSetPropCouleurFond(uint32_t nCouleur) {
    CStyleBouton* pclStyle = pclGetStyleBoutonModif();
    if (!pclStyle) return;
    pclStyle->clGetCadreBouton().SetCouleurFond(CCouleur(nCouleur));
    pclStyle->clGetCadreBouton().SetTouteCouleurSurBaseSiDegrade(CCouleur(nCouleur));
}

void CBouton::CopieMembrePictureCountVersStyle() {
    CStyleBouton* pclStyle = pclGetStyleBoutonModif();
    if (!pclStyle) return;
    if (CStyleImage* p = pclStyle->pclGetStyleImageFond()) p->SetNbImageEtat(m_nNbEtatImageFond, p->nGetNbEtatY());
    if (CStyleImage* p = pclStyle->pclGetStyleImage()) p->SetNbImageEtat(m_nNbEtatImage, p->nGetNbEtatY());
}

// ---------------------------------------------------------------------------
// Type and default button

void CBouton::SetTypeBouton(int eType) {
    if (eType < TYPE_NORMAL || eType > TYPE_SANS_FOCUS_4) return;
    m_eTypeBouton = static_cast<BOUTON_TYPE>(eType);
    SetPrendFocus(eType == TYPE_NORMAL || eType == TYPE_VALIDATION);
}

bool CBouton::bIsDefaultButton() { return m_eTypeBouton == TYPE_VALIDATION && bIsEnabled() && bIsVisible(); }

bool CBouton::bIsDefPushButton() {
    auto* p = qobject_cast<QPushButton*>(pGetWidget());
    return p && p->isDefault();
}

void CBouton::SetDefPushButton() {
    auto* p = qobject_cast<QPushButton*>(pGetWidget());
    if (p && !p->isDefault()) p->setDefault(true);
}

bool CBouton::vbPrendFocusAuClicDansZR() {
    if (m_eTypeBouton == TYPE_SANS_FOCUS && bIsEnabled() && bIsVisible()) return true;
    return CChamp::vbPrendFocusAuClicDansZR();
}

void CBouton::SetState(FEN_ETAT eEtat) {
    const FEN_ETAT eAvant = eGetState();
    CChamp::SetState(eEtat);
    if (!bVivant() || eEtat == eAvant || eEtat != FEN_ACTIF) return;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    CChamp* pclFocus = pclFen ? pclFen->pclGetChampFocusDirect() : nullptr;
    if ((!pclFocus || pclFocus == this || pclFocus->dwGetId() != 4) && bIsDefaultButton()) SetDefPushButton();
    Invalidate(nullptr, 0);
}

void CBouton::vOnChangeVoletActif(int bAffiche) {
    CChamp::vOnChangeVoletActif(bAffiche);
    if (bAffiche && bIsDefaultButton()) SetDefPushButton();
}

// ---------------------------------------------------------------------------
// States

int CBouton::snGetBitmapIndexFromEtat(int eEtat, bool bGrise) {
    if (bGrise) return 3;
    switch (eEtat) {
        case BOUTON_NORMAL: return 1;
        case BOUTON_SURVOL: return 5;
        case BOUTON_ENFONCE: return 2;
        case BOUTON_DEFAUT: return 4;
        default: return 2;
    }
}

int CBouton::nGetBitmapIndex() { return snGetBitmapIndexFromEtat(eGetEtatBtn(0), !bIsEnabled()); }

BOUTON_ETAT CBouton::eGetEtatBtn(unsigned) {
    if (bInDessinZR()) {
        // The looper or table column holding the button does not say yet
        // which control or row it draws under the mouse: drawn at rest.
        return bEstEnfonce() ? BOUTON_ENFONCE : BOUTON_NORMAL;
    }
    if (m_eEtatEnfoncement != BOUTON_NORMAL) return m_eEtatEnfoncement;
    if (bIsDefPushButton() && !m_bSourisEnfoncee && !m_bOnOff && !vbEstBoutonEnInterruption()) return BOUTON_DEFAUT;
    return BOUTON_NORMAL;
}

void CBouton::SetEtatEnfoncement(BOUTON_ETAT eEtat, const tagPOINT*) {
    if (bEstEnfonce() || bPopupFilleOuverte()) eEtat = BOUTON_ENFONCE;
    SetEtatEnfoncementGestAnim(eEtat);
}

void CBouton::SetEtatEnfoncementGestAnim(BOUTON_ETAT eEtat) {
    const BOUTON_ETAT eAvant = m_eEtatEnfoncement;
    m_eEtatEnfoncement = eEtat;
    if (eEtat == eAvant) return;
    UpdateGeometry(0, 0);
    m_clGestAnim.OnChangeEtatn(eEtat, 0);
}

void CBouton::SetCheck(BOUTON_POSITION e) {
    m_ePositionCheck = e;
    Invalidate(nullptr, 0);
}

void CBouton::SetInDessinZR(int bDansZR) { CChamp::SetInDessinZR(bDansZR); }

void CBouton::SetPopupFilleOuverte(int bOuverte) {
    CChamp::SetPopupFilleOuverte(bOuverte);
    if (!bVivant()) return;
    if (bOuverte) {
        SetEtatEnfoncement(BOUTON_ENFONCE);
        return;
    }
    bool bDedans = false;
    if (QWidget* p = pGetWidget()) bDedans = p->rect().contains(p->mapFromGlobal(QCursor::pos()));
    SetEtatEnfoncement(bDedans ? BOUTON_SURVOL : BOUTON_NORMAL);
}

bool CBouton::vbEstBoutonOnOffDansZR() { return m_bOnOff && piGetZROuColConteneurParentNoRef() != nullptr; }

bool CBouton::vbEstBoutonRadio(int* pbEnfonce) {
    if (!m_bOnOff) return false;
    if (pbEnfonce) *pbEnfonce = m_bEnfonce ? 1 : 0;
    return true;
}

// ---------------------------------------------------------------------------
// Click and call letter

void CBouton::_ExecuteAction() {
    CRefBouton clRef(this);
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) {
        pclFen->DesactiveFermetureAuto();
        if (m_eTypeBouton == TYPE_VALIDATION && !pclFen->bTesteSaisieObligatoire()) return;
    }
    // The click is measured (kind 1, click code 18).
    CTelemetrieObj clTelemetrie;
    clTelemetrie.DebutEveEtTrt(this, 1, 0, EVE_CLIC);
    if (m_bOnOff) {
        m_bEnfonce = m_bEnfonce ? 0 : 1;
        SetEtatEnfoncement(m_bEnfonce ? BOUTON_ENFONCE : BOUTON_NORMAL);
        // Telling a looper or table column of the change comes with them.
    }
    ExecutePCode(EVE_CLIC);
    clTelemetrie.Fin();
}

void CBouton::vExecActionLettreAppel(unsigned) {
    CChamp* pclPrecedent = nullptr;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (bGetPrendFocus() && !(pclFen && pclFen->pclGetChampFocusDirect() == this)) {
        pclPrecedent = pclFen ? pclFen->pclGetChampFocusDirect() : nullptr;
        if (!bSetFocus(1, nullptr)) return;
    }
    CRefBouton clRef(this);
    _ExecuteAction();
    if (clRef.bSeulReste()) return;
    if (m_bOnOff) Invalidate(nullptr, 0);
    pclFen = pclGetFenPrincipale();
    if (pclFen && pclFen->pclGetChampFocusDirect() == this && m_eTypeBouton == TYPE_NORMAL && pclPrecedent &&
        !bGetTabStop())
        pclPrecedent->bSetFocus(2, nullptr);
}

// ---------------------------------------------------------------------------
// Animation

CAnimateurObj* CBouton::vpclGetAnimateur() { return pclGetAnimateur(); }

void CBouton::SetParamAnimBouton(CParamAnimBouton* pcl) {
    if (pcl == m_pclParamAnim) return;
    m_clGestAnim.Term();
    delete m_pclParamAnim;
    m_pclParamAnim = pcl;
}

void CBouton::ArreteAnimation() { m_clGestAnim.OnTermAnimationService(); }
