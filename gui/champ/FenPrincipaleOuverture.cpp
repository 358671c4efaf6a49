// Opening a main window: the road from a read window to a shown one
// (xOuvre, xInitApresCreate, the first show), the opening rectangle by
// mode, the window's activation, its size limits, units and anchoring.
// The steps that belong to later services (saved placement, automatic
// size, layouts, telemetry, automatic closing, second instances) go through
// the small operations at the end of this file, which answer their neutral
// value until those services exist.
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QSizePolicy>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cwchar>

#include "base/abi/IParametreFenetre.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/habillage/Libelle.h"
#include "gui/fenetre/OpGraphOnResize.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/menu/Menu.h"
#include "gui/objet/VisiteurTraduction.h"

// The layouts service resets the coordinates of its table (defined by the
// layouts area when it is linked).
__attribute__((weak)) void FENP_InitXYTableAgencement(CTableAgencement* pclTable);

namespace {

constexpr unsigned nERR_OUVRE_CREATION_WIDGET = 10023;
constexpr unsigned nERR_OUVRE_CHAMPS = 10110;

// Event codes of the window run on this road.
constexpr eID_FEN_TRAITEMENT OUV_EVE_PRISE_FOCUS = static_cast<eID_FEN_TRAITEMENT>(11);
constexpr eID_FEN_TRAITEMENT OUV_EVE_PERTE_FOCUS = static_cast<eID_FEN_TRAITEMENT>(12);
constexpr eID_FEN_TRAITEMENT OUV_EVE_FIN_INIT = static_cast<eID_FEN_TRAITEMENT>(34);
constexpr eID_FEN_TRAITEMENT OUV_EVE_CHANGEMENT_AGENCEMENT = static_cast<eID_FEN_TRAITEMENT>(264);

// Every control of the window, at any depth.
void OuvListeChamps(CFenPrincipale* pclFen, CTTableauPtr<CChamp>& tab) { pclFen->ChampGetListeTousLesChampsFils(tab); }

// Holds one reference on the window for a scope.
class COuvTenueFen {
public:
    explicit COuvTenueFen(CFenPrincipale* pcl) : m_pcl(pcl) {
        if (m_pcl) m_pcl->AddRef();
    }
    ~COuvTenueFen() {
        if (m_pcl) m_pcl->nRelease();
    }
    COuvTenueFen(const COuvTenueFen&) = delete;
    COuvTenueFen& operator=(const COuvTenueFen&) = delete;

private:
    CFenPrincipale* m_pcl;
};

}  // namespace

CFenPrincipale::STEtatOuverture::~STEtatOuverture() {
    if (piParametre) piParametre->Release();
    if (piBlocTraduction) piBlocTraduction->Release();
}

// ---------------------------------------------------------------------------
// Opening

void CFenPrincipale::xOuvre(EModeOuvertureFenetre eMode, IVM* piVM, int nValeur, STKLAppel* pstAppel) {
    STEtatOuverture& st = m_stOuverture;
    // 1. The groupware marker of the caller.
    int nMarqueur = 0;
    if (pstAppel && _bGetMarqueurGPUAppelant(pstAppel, &nMarqueur)) st.nMarqueurGPU = nMarqueur;
    // 2. A pending translation is applied once.
    if (IBlocTraduction* piBloc = st.piBlocTraduction) {
        TraduireAvecIKVM(piBloc);
        st.piBlocTraduction = nullptr;
        piBloc->Release();
    }
    // 3.
    m_bCodeInitExecute = 0;
    st.bPremierAffichage = st.bAffichageEnCours = st.bPremiereFenetre = 0;
    st.bActivation = 0;
    // 4 and 5. View, controller and widget, as the window base creates them
    // (hidden: the first show comes after the initialisation codes).
    CInfoCreationFen clInfo(m_pclFenParente ? m_pclFenParente->pGetFenetre() : nullptr);
    if (!vbCreeALEcranGenerique(clInfo, 0, nullptr, nullptr) || !bVivant()) return;
    // 6.
    st.bEnCreation = 1;
    // Only the modal bit is taken from the mode given: the opening position
    // keeps the window's own mode (its record's, or one Ouvre's position
    // arguments gave).
    st.bModal = (static_cast<int>(eMode) & 2) ? 1 : 0;
    // 7. Data context, code context, telemetry and menu bar. A failure
    // leaves the creating flag cleared.
    try {
        DetermineContexteNQOuverture();
        InitVMOuvre(st.bModal, piVM, nValeur, pstAppel);
    } catch (...) {
        st.bEnCreation = 0;
        throw;
    }
    _InitTelemetrieFenUtilisee();
    _InitTelemetrieFenInactive();
    CreateMenuQT();
    // 8. What the application holds for the next window.
    if (gpclExe) {
        st.nContexteFenSuivant = gpclExe->nGetCtxFenSuivant();
        gpclExe->SetCtxFenSuivant(0);
        if (IParametreFenetre* piParam = gpclExe->piGetIParamFenetreSuivant()) {
            piParam->AddRef();
            if (st.piParametre) st.piParametre->Release();
            st.piParametre = piParam;
            gpclExe->SetIParamFenetreSuivant(nullptr);
        }
    }
    // 9. The opening geometry.
    tagRECT rc{0, 0, 0, 0};
    AjusteRectOuverture(nullptr, &rc);
    _AppliqueRectOuverture(rc);
    // 10.
    st.pclFermetureAutoMsgBox = gpclExe ? gpclExe->m_pclFermetureAutoMessageBox : nullptr;
    _ChangeTailleMinSelonAgencement();
    // 11. The controls' widgets in the client widget.
    QWidget* pClient = pGetClientWidget() ? pGetClientWidget() : pGetFenetre();
    try {
        CConteneurChamp::xCreateChamps(CInfoCreationFen(pClient), 1);
    } catch (const CXError& e) {
        st.bEnCreation = 0;
        if (e.dwGetSystemErrorCode() != 0) {
            const wchar_t* pszMessage = e.pszGetSystemErrorMessage();
            if (!pszMessage || !*pszMessage) pszMessage = e.pszGetUserMessage();
            throw _CXErrorModule<1>(nERR_OUVRE_CREATION_WIDGET, pszGetName() ? pszGetName() : L"",
                                    pszMessage ? pszMessage : L"");
        }
        throw _CXErrorModule<1>(nERR_OUVRE_CHAMPS, pszGetName() ? pszGetName() : L"");
    } catch (...) {
        st.bEnCreation = 0;
        throw _CXErrorModule<1>(nERR_OUVRE_CHAMPS, pszGetName() ? pszGetName() : L"");
    }
    st.bEnCreation = 0;
    // The dialog ordered its widgets when it was made, before the controls
    // had any: the keyboard order is set now that they all stand.
    UpdateQTTabOrder();
    // 12. Layouts, focus, busy cursor, the derived classes' step.
    InitXYAgencements();
    _ChoisitEtAppliqueAgencement(0);
    m_pclChampFocus = nullptr;
    if (st.bModal && gpclExe) gpclExe->SablierAnnuleTout();
    vInitFenApresCreateFenEtChamp();
}

void CFenPrincipale::_AppliqueRectOuverture(const tagRECT& rc) {
    QWidget* pWidget = pGetFenetre();
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    if (pWidget) {
        if (bGetRedimentionnable()) {
            const int nMinL = std::min(w, nGetSafeLargeurMinAPI());
            const int nMinH = std::min(h, nGetSafeHauteurMinAPI());
            const int nMaxL = std::max(w, nGetLargeurMaxAPI());
            const int nMaxH = std::max(h, nGetHauteurMaxAPI());
            pWidget->setMinimumSize(std::max(nMinL, 0), std::max(nMinH, 0));
            pWidget->setMaximumSize(std::max(nMaxL, 0), std::max(nMaxH, 0));
        } else {
            pWidget->setMinimumSize(std::max(w, 0), std::max(h, 0));
            pWidget->setMaximumSize(std::max(w, 0), std::max(h, 0));
            pWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
        pWidget->move(rc.left, rc.top);
        pWidget->resize(std::max(w, 0), std::max(h, 0));
    }
    // Where the window opens is its current position (Colonne, Ligne).
    SetPosition_NoWindowCall(rc.left, rc.top);
    SetDimention_NoWindowCall(w, h);
    m_stOuverture.rcOuverture = rc;
}

bool CFenPrincipale::bOuvre(int nFlag, IVM* piVM) {
    try {
        xOuvre(nFlag ? eOuvreModale : eOuvreDefaut, piVM, 0, nullptr);
        xInitApresCreate(nullptr);
    } catch (const CXError&) {
        return false;
    }
    return true;
}

void CFenPrincipale::xInitApresCreate(CComposanteOBJ* pclModule) {
    // 1. The window and the active window are held for the whole road.
    COuvTenueFen clTenue(this);
    CFenPrincipale* pclActive = gpclExe ? gpclExe->pclGetFenActive() : nullptr;
    COuvTenueFen clTenueActive(pclActive);
    // The calls of the module are bracketed on the application's machine.
    IVM* piVMModule = pclModule && gpclExe ? gpclExe->piGetVM() : nullptr;
    // 2, 3.
    _InitChampAncreAuContenu();
    if (piVMModule) piVMModule->DebutAppel();
    _AppelCodesInitChamp();
    if (piVMModule) piVMModule->FinAppel();
    if (!bVivant()) return;
    // 4.
    SetApresInit(true);
    InitApresPCodeInit();
    if (!bVivant()) return;
    _DispatchInitValeurPersistante();
    if (bGetAdapterTaille() && !_bTailleUtilisateurARestaurer()) AdapteTailleAuto(1, 0);
    bExecCodeMajVueMVP();
    if (!bVivant()) return;
    // 5.
    if (bIsVisible()) _FirstShowWindow(0);
    if (!bVivant()) return;
    // 6.
    if (m_stOuverture.bChangementAgencement) {
        m_stOuverture.bChangementAgencement = 0;
        ExecutePCode(OUV_EVE_CHANGEMENT_AGENCEMENT);
        if (!bVivant()) return;
    }
    // 7. The end of the initialisation, then the context's notice.
    if (piVMModule) piVMModule->DebutAppel();
    ExecutePCode(OUV_EVE_FIN_INIT);
    if (piVMModule) piVMModule->FinAppel();
    if (!bVivant()) return;
    if (IVM* piVMFen = piGetVMFenetre()) {
        if (piVMModule) piVMModule->DebutAppel();
        piVMFen->NotifieApresInit(this);
        if (piVMModule) piVMModule->FinAppel();
        if (!bVivant()) return;
    }
    // 8.
    CTTableauPtr<CChamp> tab;
    OuvListeChamps(this, tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        if (!bVivant()) return;
        if (tab[i]) tab[i]->vInitApresPCodeFinInitFen();
    }
    // 9.
    if (bVivant()) _ActiveFermetureAuto();
}

void CFenPrincipale::_FirstShowWindow(int) {
    STEtatOuverture& st = m_stOuverture;
    // 1.
    st.bPremierAffichage = 1;
    if (gpclExe && !gpclExe->b1ereFenetreOuverte() && !bEstFenMEssageBoxOuDialogueBox() &&
        !bEstUneFenetreDuGPU()) {
        st.bPremiereFenetre = 1;
        gpclExe->On1ereFenetreOuverte(this);
    }
    // 2.
    st.bAffichageEnCours = 1;
    if (QWidget* pWidget = pGetFenetre()) pWidget->setVisible(true);
    // 3.
    CTTableauPtr<CChamp> tab;
    OuvListeChamps(this, tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        if (tab[i]) tab[i]->vOnFenetreVisible();
    }
    st.bAffichageEnCours = 0;
    // 4.
    if (_bAfficheResultatTlmOuverture()) SetResultatTelemetrieVisibleVrai();
}

// ---------------------------------------------------------------------------
// The opening rectangle

int CFenPrincipale::AjusteRectOuverture(QWidget* pParent, tagRECT* prc) {
    if (!prc) return 0;
    STEtatOuverture& st = m_stOuverture;
    // 1.
    _MAJTailleTotaleInitialeFromClient();
    int m = eGetModeOuverture();
    if (!pParent && (m == eOuvreCentreParent || m == eOuvreModale)) m = eOuvreCentreEcran;
    if (m == eOuvreRelatifParent) m = m_pclFenParente ? 1 : 0;
    // 2.
    int W = nGetLargeurInitialeAPI();
    int H = nGetHauteurInitialeAPI();
    tagSIZE stAgencement{0, 0};
    if (bGetTailleMeilleurAgencement(1, &stAgencement)) {
        W = stAgencement.cx;
        H = stAgencement.cy;
    }
    // 3.
    if (bEstPopup()) {
        GetCadreExterneInitialEcr(prc);
    } else {
        switch (m) {
        case eOuvreRelatifParent: {
            tagRECT rcParent{0, 0, 0, 0};
            m_pclFenParente->GetCadreExterne(&rcParent);
            const int x = nGetPosXInitialAPI() + rcParent.left;
            const int y = nGetPosYInitialAPI() + rcParent.top;
            *prc = tagRECT{x, y, x + W, y + H};
            break;
        }
        case eOuvreCentreEcran: {
            tagRECT rcEcran = _rcGetEcran(pParent);
            const int x = rcEcran.left + ((rcEcran.right - rcEcran.left) - W) / 2;
            const int y = rcEcran.top + ((rcEcran.bottom - rcEcran.top) - H) / 2;
            *prc = tagRECT{x, y, x + W, y + H};
            SetPositionInitialeAPI(x, y, 0x20);
            break;
        }
        case eOuvreCentreParent:
        case eOuvreModale: {
            // Placed at (-W/2, -H/2) relative to nothing, such a dialog stays
            // off screen (Qt does not recentre a window that was moved):
            // it is centred on its parent widget's frame instead.
            const QRect rcParent = pParent->window()->frameGeometry();
            const int x = rcParent.x() + (rcParent.width() - W) / 2;
            const int y = rcParent.y() + (rcParent.height() - H) / 2;
            *prc = tagRECT{x, y, x + W, y + H};
            SetPositionInitialeAPI(x, y, 0x20);
            break;
        }
        case eOuvreHorsEcran:
            st.ptHorsEcran = tagPOINT{nGetPosXInitialAPI(), nGetPosYInitialAPI()};
            *prc = tagRECT{-4000, -4000, -4000 + W, -4000 + H};
            break;
        default:
            GetCadreExterneInitialEcr(prc);
            break;
        }
    }
    // 4. The saved placement.
    int bMaximise = 0;
    if (_bGetRectSauveOuverture(prc, &bMaximise, pParent, 0)) {
        st.eRestaureMaximise = bMaximise ? 1 : 2;
        if (m == eOuvreHorsEcran) {
            st.ptHorsEcran = tagPOINT{prc->left, prc->top};
            const int w = prc->right - prc->left, h = prc->bottom - prc->top;
            *prc = tagRECT{-4000, -4000, -4000 + w, -4000 + h};
        } else {
            st.bPlacementRestaure = 1;
        }
    }
    // 5.
    if (bEstPopup() && _bPopupDepuisChamp() && st.eRestaureMaximise == 1) st.eRestaureMaximise = 2;
    // 6.
    return _bDecaleRectOuverture2emeInstance(prc, m == eOuvreModale ? 2 : 1) ? 1 : 0;
}

tagRECT CFenPrincipale::_rcGetEcran(QWidget* pParent) {
    QScreen* pEcran = nullptr;
    if (pParent) pEcran = pParent->screen();
    if (!pEcran && qApp) pEcran = QGuiApplication::primaryScreen();
    if (!pEcran) return tagRECT{0, 0, 0, 0};
    const QRect rc = pEcran->availableGeometry();
    return tagRECT{rc.x(), rc.y(), rc.x() + rc.width(), rc.y() + rc.height()};
}

void CFenPrincipale::SetPlacementSauveOuverture(bool bPresent, int nX, int nY, int nLargeur, int nHauteur,
                                                int bMaximise) {
    STEtatOuverture& st = m_stOuverture;
    st.bPlacementSauve = bPresent ? 1 : 0;
    st.rcPlacementSauve = tagRECT{nX, nY, nLargeur, nHauteur};
    st.bPlacementMaximise = bMaximise;
}

// _bGetRectSauveOuverture: FenPrincipalePersistance.cpp.

// ---------------------------------------------------------------------------
// Activation

bool CFenPrincipale::bSetAsNewFenActive() {
    if (!gpclExe) return false;
    COuvTenueFen clTenue(this);
    // 1. Behind a custom message box the window only becomes active.
    if (gpclExe->m_bMessageBoxPersoEnCours) {
        gpclExe->SetFenActive(this);
        return true;
    }
    // 2.
    CFenPrincipale* pclActive = gpclExe->pclGetFenActive();
    if (pclActive == this) return true;
    // 3. The colour selector does not take the focus from its window.
    if (pclActive && !(pszGetName() && std::wcscmp(pszGetName(), L"FEN_SelecteurCouleur") == 0)) {
        COuvTenueFen clTenueActive(pclActive);
        pclActive->ExecutePcodePerteFocus();
        if (!bVivant() || gpclExe->pclGetFenActive() != pclActive) return false;
    }
    // 4.
    gpclExe->SetFenActive(this);
    ExecutePCode(OUV_EVE_PRISE_FOCUS);
    if (!bVivant() && gpclExe->pclGetFenActive() == this) gpclExe->SetFenActive(nullptr);
    return bVivant() && gpclExe->pclGetFenActive() == this;
}

void CFenPrincipale::ExecutePcodePerteFocus() {
    if (gpclExe) gpclExe->NQDisableDispatchUIMessage(true);
    ExecutePCode(OUV_EVE_PERTE_FOCUS);
    if (gpclExe) gpclExe->NQDisableDispatchUIMessage(false);
}

// ---------------------------------------------------------------------------
// Units and limits

int CFenPrincipale::nConvertUnite2D(int nValeur, EUnite2D eDe, EUnite2D eVers) {
    if (eDe == eVers) return nValeur;
    if (eDe == eUniteKV && eVers == eUniteAPI) return nConvertKVKMVersAPI(nValeur);
    if (eDe == eUniteKV && eVers == eUniteCODEKL) return nConvertAPIVersCODEKL(nConvertKVKMVersAPI(nValeur), 0);
    if (eDe == eUniteAPI && eVers == eUniteCODEKL) return nConvertAPIVersCODEKL(nValeur, 0);
    if (eDe == eUniteCODEKL && eVers == eUniteAPI) return nConvertCODEKLVersAPI(nValeur, 0);
    return nValeur;
}

void CFenPrincipale::SetUniteMultiplateforme(int bOn) {
    const int32_t bNouveau = bOn ? 1 : 0;
    if (bNouveau == m_bUniteMultiplateforme) return;
    // Whether the half-unit rule changed through the switch does not matter
    // here: the controls drop their cached unit on every change and compute
    // it again from the window's font context.
    m_bUniteMultiplateforme = bNouveau;
    CTTableauPtr<CChamp> tab;
    OuvListeChamps(this, tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        if (tab[i]) tab[i]->vOnUniteMultiplateformeChange();
    }
    if (CMenu* pclMenu = pclGetMenuPrincipal()) pclMenu->OnUniteMultiplateformeChange();
}

void CFenPrincipale::_ChangeTailleMinSelonAgencement() {
    if (bModeEdition()) return;
    tagSIZE st{0, 0};
    if (!bGetTailleMeilleurAgencement(1, &st)) return;
    if (st.cx < m_nLargeurMin) m_nLargeurMin = st.cx;
    if (st.cy < m_nHauteurMin) m_nHauteurMin = st.cy;
}

// ---------------------------------------------------------------------------
// Anchoring

void CFenPrincipale::AppliqueAncrage(const STGrowAncrageEx& stGrow, EOptionAncrage eOption) {
    STEtatOuverture& st = m_stOuverture;
    // Nothing to do when nothing grew and nothing grew the last time either:
    // a window back at its reference size after a growth must put its
    // controls back, which skipping on "nothing grew" alone would not do.
    const bool bSansCroissance = stGrow.nLargeur == 0 && stGrow.nHauteur == 0;
    if (bSansCroissance && !_bHandleBarreEtat() && st.bAncrageApplique && st.bDerniereSansCroissance) return;
    st.bAncrageApplique = 1;
    st.bDerniereSansCroissance = bSansCroissance ? 1 : 0;
    QWidget* pWidget = pGetFenetre();
    COpGraphOnResize clOperations(this);
    CPositionneurFen clPositionneur;
    clPositionneur.DemarrePositionnement(pWidget, 0, 0);
    if (!_bAncrageSuspendu() && !bModeEdition() && nGetNbChamp() != 0) {
        STParamAncrage stParam;
        stParam.pclPositionneur = &clPositionneur;
        stParam.pWidgetParent = pWidget;
        stParam.nDeltaLargeur = stGrow.nLargeur;
        stParam.nDeltaHauteur = stGrow.nHauteur;
        stParam.pclOpResize = &clOperations;
        stParam.nOptions = static_cast<unsigned>(eOption);
        DeferChampsAutoRedim(stParam);
    }
    clPositionneur.TerminePositionnement();
    clOperations.RunAllOperation();
    if (bFirstResizePending()) _DispatchFirstResizeDone();
}

void CFenPrincipale::GestionChampsAutoRedim(unsigned nOptions) {
    const tagSIZE stGrow = stGetGrowAncrageFen();
    STGrowAncrageEx st;
    st.nLargeur = stGrow.cx;
    st.nHauteur = stGrow.cy;
    AppliqueAncrage(st, static_cast<EOptionAncrage>(nOptions));
}

void CFenPrincipale::SetSize(int nLargeur, int nHauteur) {
    // A fixed-size dialog is pinned to its size: the program's resize lifts
    // the pin, the controller sets it again at the new size.
    if (bVivant() && !bGetRedimentionnable()) {
        pGetFenetre()->setMinimumSize(0, 0);
        pGetFenetre()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    CFenCommunQT::SetSize(nLargeur, nHauteur);
    if (bVivant() && !pGetFenetre()->isHidden()) GestionChampsAutoRedim(0);
}

void CFenPrincipale::vSetSizeEtAppliqueAncrageIDA(const tagSIZE& stTaille) {
    CFenCommunQT::SetSize(stTaille.cx, stTaille.cy);
    if (!_bAncrageSuspendu()) GestionChampsAutoRedim(1);
}

void CFenPrincipale::vAppliqueAncrageIDA(int, int) {
    if (!_bAncrageSuspendu()) GestionChampsAutoRedim(1);
}

void CFenPrincipale::SetBitFlagAncrageToutChamp(unsigned nBits, int bOn) {
    CTTableauPtr<CChamp> tab;
    OuvListeChamps(this, tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        if (!pcl) continue;
        const unsigned n = pcl->wGetFlagAutoResize();
        pcl->SetFlagAutoResize(bOn ? (n | nBits) : (n & ~nBits));
    }
}

void CFenPrincipale::_InitChampAncreAuContenu() {
    CTTableauPtr<CChamp> tab;
    OuvListeChamps(this, tab);
    for (int i = tab.nGetNbElement() - 1; i >= 0; --i) {
        if (tab[i]) tab[i]->bMAjTailleSiAdapteAuContenu(7, nullptr);
    }
}

// ---------------------------------------------------------------------------
// Internal-window test, translation, layouts, fonts, drawing, controls

void CFenPrincipale::MAJPourTestIFrame() {
    if (!bEstIFrameSource()) return;
    CChamp* pclHote = _pclGetChampHoteTestIFrame();
    if (!pclHote) return;
    SetTitre(pclHote->pszGetName());
    SetName(L"_SupportFenInterne_");
    const int nL = nConvertAPIVersKV(pclHote->nGetLargeurInitialeAPI());
    const int nH = nConvertAPIVersKV(pclHote->nGetHauteurInitialeAPI());
    SetTailleClientInitiale(nL, nH);
    const int nCadreL = m_nLargeurInitiale - m_nLargeurClientInitialeEcr;
    const int nCadreH = m_nHauteurInitiale - m_nHauteurClientInitialeEcr;
    SetSizeInitialeDirectKV(nL, nH);
    m_nLargeurMin = pclHote->nGetLargeurMin_DirectAPI() > 0 ? pclHote->nGetSafeLargeurMinAPI() + nCadreL
                                                            : m_nLargeurInitiale;
    m_nHauteurMin = pclHote->nGetHauteurMin_DirectAPI() > 0 ? pclHote->nGetSafeHauteurMinAPI() + nCadreH
                                                            : m_nHauteurInitiale;
    pclHote->SetFlagAutoResize(10);
    m_bBarreDeTitre = 1;
    m_eTypeCadre = 0;
}

void CFenPrincipale::SetOriginKVLZTA(int nOrigine, IBlocTraduction* piBloc) {
    STEtatOuverture& st = m_stOuverture;
    st.nOrigine = nOrigine;
    if (!piBloc) return;
    piBloc->AddRef();
    if (st.piBlocTraduction) st.piBlocTraduction->Release();
    st.piBlocTraduction = piBloc;
}

void CFenPrincipale::TraduireAvecIKVM(IBlocTraduction* piBloc) {
    if (!piBloc) return;
    _TraduitChainesFenetre(piBloc);
}

void CFenPrincipale::InitXYAgencements() {
    if (m_pclTableAgencement && FENP_InitXYTableAgencement) FENP_InitXYTableAgencement(m_pclTableAgencement);
}

void CFenPrincipale::DiscardFontCache() {
    CTTableauPtr<CChamp> tab;
    OuvListeChamps(this, tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        if (tab[i]) tab[i]->vDiscardFontCache();
    }
    if (CMenu* pclMenu = pclGetMenuPrincipal()) pclMenu->vDiscardFontCache(piGetContextePolice());
    for (int i = 0; i < nGetNbMenuContextuel(); ++i) {
        if (CMenu* pclMenu = pclGetMenuContextuel(i)) pclMenu->vDiscardFontCache(vpiGetContextePoliceMenuContextuel());
    }
    MAJZoneNC();
}

void CFenPrincipale::DessineChaineGraphique(IPeintre* piPeintre, const wchar_t* pszTexte, const tagRECT& rc,
                                            unsigned nFlags) {
    _DessineChaineGraphiqueOptions(piPeintre, pszTexte, rc, (nFlags & 1) ? 17u : 3u);
}

void CFenPrincipale::vAddChampEx(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp) return;
    pclChamp->SetFenetrePrincipale(this);
    CConteneurChamp::vAddChampEx(pclChamp, nFlags);
}

// ---------------------------------------------------------------------------
// What later window services answer until they exist: their neutral value.

bool CFenPrincipale::_bGetMarqueurGPUAppelant(STKLAppel*, int*) { return false; }
// _ActiveFermetureAuto: FenPrincipaleFermetureAuto.cpp.
// _MAJTailleTotaleInitialeFromClient, AdapteTailleAuto: FenPrincipaleTaille.cpp;
// bGetTailleMeilleurAgencement, _ChoisitEtAppliqueAgencement: FenPrincipaleAgencement.cpp.
// _bDecaleRectOuverture2emeInstance: FenPrincipaleFilles.cpp.
bool CFenPrincipale::_bPopupDepuisChamp() { return false; }
bool CFenPrincipale::_bHandleBarreEtat() { return false; }
bool CFenPrincipale::_bAncrageSuspendu() { return false; }
CChamp* CFenPrincipale::_pclGetChampHoteTestIFrame() { return nullptr; }
// ---- Translating an open window ----
// Every translatable text of the window, its controls and menus, replaced
// by the block's translation where it has one.
void CFenPrincipale::_TraduitChainesFenetre(IBlocTraduction* piBloc) {
    if (!piBloc) return;
    CVisiteurTradModifieFen clVisiteur(piBloc);
    VisiteChaineATraduireProfondeur(&clVisiteur);
}
// A graphic string drawn by the interpreter with the painter, in the
// rectangle (a default label whose zone it is), for this window's units.
void CFenPrincipale::_DessineChaineGraphiqueOptions(IPeintre* piPeintre, const wchar_t* pszTexte, const tagRECT& rc,
                                                   unsigned nOptions) {
    if (!piPeintre || !pszTexte || !*pszTexte) return;
    CLibelle clLibelle;
    clLibelle.SetZone(rc);
    CInfoDessin clInfo(piPeintre);
    CDessinInterpChaine(&clLibelle, pszTexte).DessinPeintre(clInfo, this, nOptions);
}
