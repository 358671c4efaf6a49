// The window's automatic closing: after a delay the window closes itself,
// or presses a named button, and meanwhile that button's caption shows the
// seconds left. A change made by the user to one of the window's controls
// cancels the countdown and runs the modification codes.
//
// The countdown ticks once a second on the GUI thread (a system timer of the
// application). A tick may run code that closes the window or deletes the
// button: the tick holds the window for its whole length, and the button
// while its click code runs.
#include <QtWidgets/QWidget>

#include "base/platform/WinApi.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "gui/application/Exe.h"
#include "gui/application/FermetureAutoMsgBox.h"
#include "gui/application/SystemTimer.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletBase.h"

namespace {

constexpr uint32_t FERME_AUTO_ID_BOUTON = 4;
constexpr uint32_t FERME_AUTO_ID_SUPER_CHAMP = 40;
constexpr uint32_t FERME_AUTO_ID_MODELE_DEST = 43;
constexpr eID_FEN_TRAITEMENT FERME_AUTO_EVE_MODIFICATION = 17;
constexpr eID_FEN_TRAITEMENT FERME_AUTO_EVE_CLIC = 18;
constexpr unsigned FERME_AUTO_PERIODE_MS = 1000;
// The format of the seconds left on the button ("%d" the seconds).
constexpr unsigned FERME_AUTO_MSG_LIBELLE = 7532;
// The ellipsis mode of the button's frame while its caption does not fit.
constexpr uint32_t FERME_AUTO_ELLIPSE = 0x8000;

const CFenPrincipale::STCrochetsBoutonFermeAuto gstCrochetsBoutonNeutres{nullptr, nullptr, nullptr};
const CFenPrincipale::STCrochetsBoutonFermeAuto* gpstCrochetsBouton = &gstCrochetsBoutonNeutres;
const CFenPrincipale::STCrochetsModifChampZR gstCrochetsZRNeutres{nullptr, nullptr};
const CFenPrincipale::STCrochetsModifChampZR* gpstCrochetsZR = &gstCrochetsZRNeutres;

uint32_t _nTickSysteme() { return GetTickCount(); }
ISystemTimer* _piTimerExe() { return gpclExe ? gpclExe->piCreeSystemTimer() : new CTimerQT; }
CFenPrincipale::PFN_TICK_FERME_AUTO gpfnTick = _nTickSysteme;
CFenPrincipale::PFN_CREE_TIMER_FERME_AUTO gpfnCreeTimer = _piTimerExe;

// The tick handler: counted, points to its window; the window drops it
// from its timer before it goes.
class CTicTimerFermetureAuto final : public CImplAddRefRelease<IOnTicTimer> {
public:
    explicit CTicTimerFermetureAuto(CFenPrincipale* pclFen) : m_pclFen(pclFen) {}
    void vOnTic() override {
        CFenPrincipale* pclFen = m_pclFen;
        if (!pclFen) return;
        // The window stays whole while the tick's code runs.
        pclFen->AddRef();
        pclFen->_OnTicFermetureAuto();
        pclFen->nRelease();
    }

private:
    CFenPrincipale* m_pclFen;
};

// The control that owns a container (null for a window or a pane).
CChamp* pclProprietaireFermeAuto(CConteneurChamp* pclConteneur) {
    CFenCommun* pcl = pclConteneur ? pclConteneur->pclGetFenCommunForThis() : nullptr;
    return pcl ? pcl->vpclGetChamp() : nullptr;
}

bool bEstSuperChampFermeAuto(CChamp* pcl) {
    return pcl && (pcl->dwGetId() == FERME_AUTO_ID_SUPER_CHAMP || pcl->dwGetId() == FERME_AUTO_ID_MODELE_DEST);
}

// The super control whose inside is that container, as a control.
CChamp* pclSuperChampDuConteneur(CConteneurChamp* pclConteneur) {
    if (!pclConteneur) return nullptr;
    CChamp* pclProp = pclProprietaireFermeAuto(pclConteneur);
    if (pclConteneur->vpclCastToSuperChamp() || bEstSuperChampFermeAuto(pclProp)) return pclProp;
    return nullptr;
}

// The super control that holds the control: through its container (a tab
// pane: its tab control's container); a control container gives its own
// super control, or that of its own container.
CChamp* pclSuperChampDuChamp(CChamp* pclChamp) {
    CConteneurChamp* pclConteneur = pclChamp->pclGetConteneur();
    if (CVoletBase* pclVolet = pclConteneur ? pclConteneur->vpclGetVoletBase() : nullptr) {
        CChamp* pclOnglet = pclVolet->pclGetChampAVoletParent();
        pclConteneur = pclOnglet ? pclOnglet->pclGetConteneur() : nullptr;
    }
    if (!pclConteneur) return nullptr;
    if (CChamp* pcl = pclSuperChampDuConteneur(pclConteneur)) return pcl;
    if (pclConteneur->pclCastToChampConteneurChamp()) {
        CChamp* pclProp = pclProprietaireFermeAuto(pclConteneur);
        return pclProp ? pclSuperChampDuConteneur(pclProp->pclGetConteneur()) : nullptr;
    }
    return nullptr;
}

}  // namespace

const CFenPrincipale::STCrochetsBoutonFermeAuto* CFenPrincipale::s_SetCrochetsBoutonFermeAuto(
    const STCrochetsBoutonFermeAuto* pst) {
    const STCrochetsBoutonFermeAuto* pstAvant = gpstCrochetsBouton;
    gpstCrochetsBouton = pst ? pst : &gstCrochetsBoutonNeutres;
    return pstAvant;
}

void CFenPrincipale::s_SetCrochetsModifChampZR(const STCrochetsModifChampZR* pst) {
    gpstCrochetsZR = pst ? pst : &gstCrochetsZRNeutres;
}

CFenPrincipale::PFN_TICK_FERME_AUTO CFenPrincipale::s_SetHorlogeFermeAuto(PFN_TICK_FERME_AUTO pfn) {
    PFN_TICK_FERME_AUTO pfnAvant = gpfnTick;
    gpfnTick = pfn ? pfn : _nTickSysteme;
    return pfnAvant;
}

CFenPrincipale::PFN_CREE_TIMER_FERME_AUTO CFenPrincipale::s_SetCreeTimerFermeAuto(PFN_CREE_TIMER_FERME_AUTO pfn) {
    PFN_CREE_TIMER_FERME_AUTO pfnAvant = gpfnCreeTimer;
    gpfnCreeTimer = pfn ? pfn : _piTimerExe;
    return pfnAvant;
}

// ---------------------------------------------------------------------------
// The countdown

void CFenPrincipale::ActiveFermetureAuto(const wchar_t* pszBouton, int nDelai) {
    SetFermetureAuto(pszBouton, nDelai);
    _ActiveFermetureAuto();
}

void CFenPrincipale::_ActiveFermetureAuto() {
    DeleteTimerFermeAuto();
    if (m_nDelaisFermetureAuto == 0) return;
    _TermFermetureAutoMsgBox();
    ISystemTimer* piTimer = gpfnCreeTimer();
    if (!piTimer) return;
    m_stFermeAuto.nTickDebut = gpfnTick();
    m_stFermeAuto.piTimer = piTimer;
    auto* pclTic = new CTicTimerFermetureAuto(this);
    piTimer->vSetTickHandler(pclTic);
    pclTic->Release();
    piTimer->vLanceTimer(FERME_AUTO_PERIODE_MS);
    _AjouteLibelleBtnFermetureAuto(m_nDelaisFermetureAuto / 1000);
}

void CFenPrincipale::DeleteTimerFermeAuto() {
    ISystemTimer* piTimer = m_stFermeAuto.piTimer;
    if (!piTimer) return;
    m_stFermeAuto.piTimer = nullptr;
    piTimer->vStopTimer();
    // A tick already on its way finds no handler; the handler goes now (or
    // at the end of the tick that runs, which holds it).
    piTimer->vSetTickHandler(nullptr);
    piTimer->vRelease();
}

void CFenPrincipale::DesactiveFermetureAuto() {
    _TermFermetureAutoMsgBox();
    if (!m_stFermeAuto.piTimer) return;
    DeleteTimerFermeAuto();
    _AjouteLibelleBtnFermetureAuto(0);
}

void CFenPrincipale::_OnTicFermetureAuto() {
    if (!m_stFermeAuto.piTimer) return;
    // A window that closes or goes no longer counts down.
    if (bEnFermeture() || bDetruite() || !bVivant()) {
        DeleteTimerFermeAuto();
        return;
    }
    // Signed 32-bit arithmetic: the tick count may wrap between two ticks.
    const int32_t nEcoule = static_cast<int32_t>(gpfnTick() - m_stFermeAuto.nTickDebut);
    const int32_t nReste =
        static_cast<int32_t>(static_cast<uint32_t>(m_nDelaisFermetureAuto) - static_cast<uint32_t>(nEcoule));
    const int nSecondes = nReste / 1000;
    if (nSecondes > 0) {
        _AjouteLibelleBtnFermetureAuto(nSecondes);
        return;
    }
    DeleteTimerFermeAuto();
    if (m_sBoutonFermetureAuto.nTaille() == 0) {
        Ferme(nullptr);
        return;
    }
    CChamp* pclBouton = _pclGetBoutonFermetureAuto();
    if (!pclBouton) return;
    // The button stays whole while its click code runs.
    pclBouton->AddRef();
    if (gpstCrochetsBouton->pfnChangeLibelleActionAuto) gpstCrochetsBouton->pfnChangeLibelleActionAuto(pclBouton, L"");
    if (QWidget* pWidget = pclBouton->pGetFenetre()) pWidget->repaint();
    pclBouton->ExecutePCode(FERME_AUTO_EVE_CLIC);
    pclBouton->nRelease();
}

CChamp* CFenPrincipale::_pclGetBoutonFermetureAuto() {
    if (m_sBoutonFermetureAuto.nTaille() == 0) return nullptr;
    const wchar_t* pszNom = m_sBoutonFermetureAuto.pszGet();
    for (CChamp* pcl : m_tabDeclares)
        if (pcl && pcl->bIsNamed(pszNom) && pcl->bIsEnabled() && pcl->dwGetId() == FERME_AUTO_ID_BOUTON) return pcl;
    return nullptr;
}

void CFenPrincipale::_AjouteLibelleBtnFermetureAuto(int nSecondes) {
    if (!m_bAjouteLibFermeAuto) return;
    CChamp* pclBouton = _pclGetBoutonFermetureAuto();
    if (!pclBouton || !gpstCrochetsBouton->pfnChangeLibelleActionAuto) return;
    if (nSecondes <= 0) {
        gpstCrochetsBouton->pfnChangeLibelleActionAuto(pclBouton, L"");
        return;
    }
    CTString sFormat, sTexte;
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), FERME_AUTO_MSG_LIBELLE, &sFormat, 0) || !sFormat.pszGet())
        sFormat.Set(L" (%d)");
    sTexte.printf(sFormat.pszGet(), nSecondes);
    gpstCrochetsBouton->pfnChangeLibelleActionAuto(pclBouton, sTexte.pszGet() ? sTexte.pszGet() : L"");
    if (gpstCrochetsBouton->pfnLibelleCourantTropGrand && gpstCrochetsBouton->pfnSetEllipse &&
        gpstCrochetsBouton->pfnLibelleCourantTropGrand(pclBouton))
        gpstCrochetsBouton->pfnSetEllipse(pclBouton, FERME_AUTO_ELLIPSE);
}

// ---------------------------------------------------------------------------
// A control of the window changed

void CFenPrincipale::onModifChampFen(CChamp* pclChamp, int nOptions) {
    if (!pclChamp) return;
    CObjetAPCodeOBJ* pclHote = pclChamp->piGetZROuColConteneurParentNoRef();
    if ((nOptions & 1) == 0) {
        // A change made by the program: only the hosting looper or column hears of it.
        if (pclHote && gpstCrochetsZR->pfnModifChampZR) gpstCrochetsZR->pfnModifChampZR(pclHote, pclChamp, 1);
        return;
    }
    DesactiveFermetureAuto();
    // The window and the control stay whole while their codes run.
    AddRef();
    pclChamp->AddRef();
    CChamp* pclSuper = pclSuperChampDuChamp(pclChamp);
    bool bFenetreSeule = (nOptions & 2) != 0 || !pclHote;
    if (pclSuper && (nOptions & 2) == 0) {
        QWidget* pWidgetAvant = pGetFenetre();
        pclSuper->ExecutePCode(FERME_AUTO_EVE_MODIFICATION);
        // The super control's code may have closed the window.
        if (!bVivant() || pGetFenetre() != pWidgetAvant) {
            pclChamp->nRelease();
            nRelease();
            return;
        }
    }
    if (!bFenetreSeule && gpstCrochetsZR->pfnModifChampZRByUser)
        gpstCrochetsZR->pfnModifChampZRByUser(pclHote, pclChamp, 1);
    ExecutePCode(FERME_AUTO_EVE_MODIFICATION);
    pclChamp->nRelease();
    nRelease();
}
