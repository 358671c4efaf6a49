#include "gui/fenetre/FenCommunQT.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <new>

#include "base/abi/IPeintre.h"
#include "base/values/Any.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Libelle.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/Style.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The geometry a widget is created with. Qt computes a rectangle's far edge
// as x + w - 1 in int, and a damaged description may give any 32-bit
// position and size: each is held within what a widget takes, the size
// computed in 64 bits and never negative.
QRect rcGeometrieWidget(const tagRECT& rc) {
    constexpr int64_t kMAX = QWIDGETSIZE_MAX;
    const auto nBorne = [](int64_t n, int64_t nMin, int64_t nMax) { return static_cast<int>(std::clamp(n, nMin, nMax)); };
    return QRect(nBorne(rc.left, -kMAX, kMAX), nBorne(rc.top, -kMAX, kMAX),
                 nBorne(static_cast<int64_t>(rc.right) - rc.left, 0, kMAX),
                 nBorne(static_cast<int64_t>(rc.bottom) - rc.top, 0, kMAX));
}

}  // namespace

CFenCommunQT::~CFenCommunQT() {
    if (m_pclAgregatLangue) {
        CFenCommun::SetAgregat(nullptr);
        delete m_pclAgregatLangue;
        m_pclAgregatLangue = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Lifetime and aggregate

void CFenCommunQT::CreateAgregat() {
    if (m_pclAgregatLangue) return;
    m_pclAgregatLangue = new CIObjetAPCodeOBJ(this);
    // The portable part reads the aggregate through its own slot.
    CFenCommun::SetAgregat(m_pclAgregatLangue);
}

void* CFenCommunQT::pIQueryInterface() {
    if (!m_pclAgregatLangue) CreateAgregat();
    AddRef();
    return m_pclAgregatLangue;
}

void* CFenCommunQT::PIGetInterface() {
    if (!m_pclAgregatLangue) return pIQueryInterface();
    AddRef();
    return static_cast<IObjetAPCodeOBJ*>(m_pclAgregatLangue);
}

int CFenCommunQT::hResCreateStyle() {
    DeleteStyle();
    // A plain style without font context; the control classes build their own.
    m_pclStyle = new CStyle(nullptr);
    return 0;
}

// ---------------------------------------------------------------------------
// Creation of the widget

bool CFenCommunQT::vbCreeALEcranGenerique(const CInfoCreationFen& clInfo, int bAffiche, CTString*, tagRECT* prc) {
    vPreCreate();
    tagRECT rc{0, 0, 0, 0};
    vGetRectCreationEcran(&rc);
    if (prc) rc = *prc;
    m_nLargeurClient = nGetLargeurInitialeAPI();
    m_nHauteurClient = nGetHauteurInitialeAPI();
    _vInitStateOnCreate();

    m_bVisibleApplique = m_bVisible;
    if (m_eEtat == FEN_ETAT_2) {
        m_bVisibleApplique = 0;
        bAffiche = 0;
    } else if (!m_bVisible) {
        bAffiche = 0;
    }

    _CreeVueEtControleur();
    CControleurBase_QT* pclControleurQT = pclGetControleur_QT(m_pclControleur);
    CVueBase_QT* pclVueQT = pclGetVue_QT(m_pclVue);
    QWidget* pWidget = vpclCreeDispatcherQT(clInfo, pclControleurQT, pclVueQT);
    SetWidget(pWidget);
    if (!pWidget) return false;

    // A new widget does not fill its background; asking Qt to clear the
    // flag anyway would make its extra data for nothing.
    if (pWidget->autoFillBackground()) pWidget->setAutoFillBackground(false);
    const QRect rcWidget = rcGeometrieWidget(rc);
    pWidget->setGeometry(rcWidget);
    m_bVisibleApplique = m_bVisible;
    if (m_bVisible) {
        pWidget->setVisible(bAffiche != 0);
        if (bAffiche) pWidget->setVisible(true);
    } else {
        pWidget->setVisible(false);
    }
    if (pclControleurQT) pclControleurQT->vPreInitialisation();
    int nResultat = 0;
    InitSurOnCreate(&nResultat, 0, 0);
    if (CControleurBase_OBJ* pclOBJ = pclGetControleur_OBJ(m_pclControleur)) pclOBJ->vTraiteInitialisation();
    if (pclVueQT) pclVueQT->vbOnInitCreeModele();
    // The initialisations may run code that destroys the widget.
    if (!m_pWidget) return false;
    m_pWidget->resize(rcWidget.size());
    SaveWindowInWidget(this, m_pWidget);
    return true;
}

// ---------------------------------------------------------------------------
// Geometry

void CFenCommunQT::SetPosition(int nX, int nY) {
    m_nX = nX;
    m_nY = nY;
    if (bVivant()) m_pWidget->move(nX, nY);
}

void CFenCommunQT::SetSize(int nLargeur, int nHauteur) {
    if (nLargeur < 0) nLargeur = 0;
    if (nHauteur < 0) nHauteur = 0;
    SetDimention_NoWindowCall(nLargeur, nHauteur);
    if (!bVivant()) return;
    const int nMaxL = m_nLargeurMax == TAILLE_MAX_QT ? TAILLE_MAX_SANS_LIMITE : nGetLargeurMaxAPI();
    const int nMaxH = m_nHauteurMax == TAILLE_MAX_QT ? TAILLE_MAX_SANS_LIMITE : nGetHauteurMaxAPI();
    const int nMinL = std::min(nLargeur, nGetSafeLargeurMinAPI());
    const int nMinH = std::min(nHauteur, nGetSafeHauteurMinAPI());
    m_pWidget->setMinimumSize(nMinL, nMinH);
    m_pWidget->setMaximumSize(std::max(nMaxL, nLargeur), std::max(nMaxH, nHauteur));
    m_pWidget->resize(nLargeur, nHauteur);
    // A hidden widget gets no resize event: the client size is stored here.
    if (!m_pWidget->isVisible()) SetDimentionInt_NoWindowCall(nLargeur, nHauteur);
}

void CFenCommunQT::TraiteOnSize(int nLargeur, int nHauteur) {
    CFenCommun::TraiteOnSize(nLargeur, nHauteur);
    if (bVivant()) {
        m_nLargeurClient = m_pWidget->width();
        m_nHauteurClient = m_pWidget->height();
    } else {
        m_nLargeurClient = nLargeur;
        m_nHauteurClient = nHauteur;
    }
    if (m_pclStyle) m_pclStyle->SetRectCadre(tagRECT{0, 0, m_nLargeurClient, m_nHauteurClient});
}

void CFenCommunQT::GetCadreInterne(tagRECT* prc) {
    if (!prc) return;
    if (bVivant()) *prc = {0, 0, m_nLargeurClient, m_nHauteurClient};
    else *prc = {0, 0, nGetLargeurInitialeAPI(), nGetHauteurInitialeAPI()};
}

bool CFenCommunQT::bPtInwindow(int nX, int nY) {
    tagPOINT ptDecalage{0, 0};
    GetOffsetZoneClient(&ptDecalage);
    const int nGauche = -ptDecalage.x, nHaut = -ptDecalage.y;
    const int nDroite = m_nLargeurClient - ptDecalage.x, nBas = m_nHauteurClient - ptDecalage.y;
    return nGauche <= nX && nX < nDroite && nHaut <= nY && nY < nBas;
}

// ---------------------------------------------------------------------------
// Visibility, enabling, state, focus

void CFenCommunQT::ShowWindow(int nCommande) {
    if (!bVivant()) return;
    switch (nCommande) {
        case 0: m_pWidget->setVisible(false); break;
        case 1: m_pWidget->showNormal(); break;
        case 2:
        case 6:
        case 11: m_pWidget->showMinimized(); break;
        case 3: m_pWidget->showMaximized(); break;
        case 4:
        case 7:
        case 8: m_pWidget->setVisible(true); break;
        case 5:
        case 9:
        case 10:
            if (bIsVisible()) m_pWidget->setVisible(true);
            break;
        default: break;
    }
}

void CFenCommunQT::SetVisible(int bVisible, void**, void*) {
    // The visible flag follows too: it is what bIsVisible and the Visible
    // property answer, and what the widget is shown by below.
    m_bVisibleApplique = bVisible != 0;
    m_bVisible = bVisible != 0;
    s_EtatModifie();
    if (!bVivant()) return;
    // The container of a control is told here (previous and new applied
    // visibility) once containers exist.
    if (bInDessinZR()) return;
    m_pWidget->setVisible(bIsVisible());
}

void CFenCommunQT::EnableWindow(int bActive) {
    if (bVivant()) m_pWidget->setEnabled(bActive != 0);
}

bool CFenCommunQT::bIsWindowEnabled() { return bVivant() && m_pWidget->isEnabled(); }

void CFenCommunQT::SetState(FEN_ETAT eEtat) {
    const FEN_ETAT eAvant = m_eEtat;
    m_eEtat = eEtat;
    s_EtatModifie();
    if (!bVivant() || bInDessinZR()) return;
    // State 2 hides again a widget meant to be shown.
    if (eEtat == eAvant && !(eEtat == FEN_ETAT_2 && m_bVisibleApplique)) return;
    if (eEtat == FEN_ACTIF || eEtat == FEN_LECTURE_SEULE) m_pWidget->setEnabled(true);
    else if (eEtat == FEN_ETAT_2) m_pWidget->setVisible(false);
    m_pWidget->update();
}

bool CFenCommunQT::bIHaveFocus() {
    QWidget* pFocus = QApplication::focusWidget();
    return pFocus && pFocus == vpclGetWidgetPourTabulation();
}

// ---------------------------------------------------------------------------
// Text measuring

bool CFenCommunQT::_vbGetTailleTexte(const wchar_t* pszTexte, tagSIZE* pstTaille, int bMultiLigne) {
    IPeintre* piPeintre = CInfoDessin::s_piGetPeintreTemp();
    IPolice* piPolice = _piGetPolicePeintre();
    if (!piPolice && piPeintre) piPolice = piPeintre->piCreeIPolice();
    if (!piPolice) return false;
    CLibelle clLibelle;
    tagLOGFONTW stFont{};
    piPolice->GetLogFontIPolice(&stFont);
    clLibelle.SetPoliceLibelle(stFont);
    const bool bLignes = bMultiLigne != 0 || (pszTexte && (std::wcschr(pszTexte, L'\n') || std::wcschr(pszTexte, L'\r')));
    clLibelle.SetMultiligne(bLignes);
    CInfoDessinPourCalcTaille clInfo;
    // Several lines wrap in the object's width when it has one.
    const bool bRetour = bLignes && nGetLargeur() > 0;
    clLibelle.SetRetourALaLigne(bRetour);
    tagRECT rc{0, 0, nGetLargeur(), nGetHauteur()};
    const bool bMesure = clLibelle._GetNeededRect(clInfo, pszTexte, &rc, bRetour ? 1 : 0);
    if (bMesure && pstTaille) *pstTaille = {rc.right - rc.left, rc.bottom - rc.top};
    piPolice->Release();
    return bMesure;
}

// ---------------------------------------------------------------------------
// AffichageActif

void CFenCommunQT::xSet_PropAffichageActif(const CAny& clValeur, const STProp*) {
    SetLockWindowUpdate(!bGetBOOLFromCAny(clValeur), 0);
    Invalidate(nullptr, 0);
}

void CFenCommunQT::xGet_PropAffichageActif(CAny* pclResultat, const STProp*) {
    if (!pclResultat) return;
    SetCAnyBooleen(pclResultat, (m_byFlags & FLAG_VERROU_MAJ) == 0);
}
