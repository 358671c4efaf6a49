// The module object's small functions on the application as a whole and on
// one control's visibility and state: showing, hiding and greying a
// control, the busy cursor, the mouse position, letting the application
// process its events (Multitache), the waiting window, the application's
// error strings; and the internal operations other function families use
// (the control that has the focus in a window, deleting a tab pane with its
// controls at run time, ending the program).
#include <QCoreApplication>
#include <QCursor>
#include <QPoint>

#include <chrono>
#include <thread>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletBase.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_systeme {
constexpr unsigned OBJERR_PARAMETRE_INVALIDE = 10042;    // an invalid parameter value (the value)
constexpr unsigned OBJERR_MULTITACHE_POSITIF = 10643;    // Multitache with a value of 0 or more (the value)
constexpr int kPROP_ETAT = 22;                           // property Etat
constexpr int kPROP_VISIBLE = 73;                        // property Visible
constexpr int kETAT_GRISE = 4;                           // Etat: greyed
constexpr int kSABLIER_TOUS = 65535;                     // Sablier: every level off

using appel_fonction::pclObjetDeInterface;

CAny AnyEntier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

CAny AnyBooleen(bool b) {
    CAny cl;
    SetCAnyBooleen(&cl, b);
    return cl;
}

// The virtual machine of the call in progress, null outside a call.
IVM* piVMAppel(const CComposanteOBJ* pclModule) {
    STKLAppel* pst = pclModule->pstGetAppel();
    return pst ? pst->piVM : nullptr;
}
}  // namespace fonctions_systeme

namespace fsys = fonctions_systeme;

// ---------------------------------------------------------------------------
// Visibility and state of a control

// No animation is played on this platform: the property changes at once,
// whatever animation and duration are asked.
void CComposanteOBJ::_JoueAnimSurPropriete(CObjetAPCodeOBJ* pclObjet, int nPropriete, const CAny& clValeur,
                                           int /*nAnimation*/, int /*nDuree*/) {
    _CXErrorModule<1> clErreur;
    if (!pclObjet->bSetPropriete(nPropriete, clValeur, &clErreur) && clErreur.bEstErreur()) RaiseError(&clErreur);
}

void CComposanteOBJ::ChampVisible(IObjetAPCode* piObjet, int nAnimation, int nDuree) {
    CObjetAPCodeOBJ* pcl = fsys::pclObjetDeInterface(piObjet);
    if (!pcl) return;
    if (CChamp* pclChamp = pcl->pclCastToChamp(); pclChamp && pclChamp->vbGetProp_Visible()) return;
    _JoueAnimSurPropriete(pcl, fsys::kPROP_VISIBLE, fsys::AnyBooleen(true), nAnimation, nDuree);
}

void CComposanteOBJ::ChampInvisible(IObjetAPCode* piObjet, int nAnimation, int nDuree) {
    CObjetAPCodeOBJ* pcl = fsys::pclObjetDeInterface(piObjet);
    if (!pcl) return;
    if (CChamp* pclChamp = pcl->pclCastToChamp(); pclChamp && !pclChamp->vbGetProp_Visible()) return;
    _JoueAnimSurPropriete(pcl, fsys::kPROP_VISIBLE, fsys::AnyBooleen(false), nAnimation, nDuree);
}

void CComposanteOBJ::ChampGrise(IObjetAPCode* piObjet, int nAnimation, int nDuree) {
    CObjetAPCodeOBJ* pcl = fsys::pclObjetDeInterface(piObjet);
    if (!pcl) return;
    if (CChamp* pclChamp = pcl->pclCastToChamp(); pclChamp && pclChamp->bIsGrayed()) return;
    _JoueAnimSurPropriete(pcl, fsys::kPROP_ETAT, fsys::AnyEntier(fsys::kETAT_GRISE), nAnimation, nDuree);
}

// ---------------------------------------------------------------------------
// Busy cursor

void CComposanteOBJ::Sablier(int nActif) {
    if (!gpclExe) return;
    if (nActif == 0)
        gpclExe->SablierFaux();
    else if (nActif == fsys::kSABLIER_TOUS)
        gpclExe->SablierFauxTous();
    else
        gpclExe->SablierVrai();
}

void CComposanteOBJ::SablierVrai() {
    if (gpclExe) gpclExe->SablierVrai();
}

void CComposanteOBJ::SablierFaux() {
    if (gpclExe) gpclExe->SablierFaux();
}

// ---------------------------------------------------------------------------
// Mouse position (global screen coordinates; the mode has no effect)

int CComposanteOBJ::SourisPosH() { return QCursor::pos().x(); }
int CComposanteOBJ::SourisPosH(int) { return SourisPosH(); }
int CComposanteOBJ::SourisPosV() { return QCursor::pos().y(); }
int CComposanteOBJ::SourisPosV(int) { return SourisPosV(); }

// ---------------------------------------------------------------------------
// Multitasking

void CComposanteOBJ::Multitache(int n) {
    IVM* piVM = fsys::piVMAppel(this);
    if (piVM) piVM->DebutMultitache();
    _MultitacheQT(n);
    if (piVM) piVM->FinMultitache();
}

// Only negative values are served here (n hundredths of a second of event
// processing, -1 a single pass); waiting without processing events is
// refused with 10643.
void CComposanteOBJ::_MultitacheQT(int n) {
    if (n >= 0) {
        RaiseError(&gstMyModuleInfo1, fsys::OBJERR_MULTITACHE_POSITIF, n);
        return;
    }
    using Horloge = std::chrono::steady_clock;
    const Horloge::time_point tDebut = Horloge::now();
    const long long nDureeMs = -10LL * n;
    for (;;) {
        if (gpclExe) gpclExe->CheckTimerTempsReel();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (n == -1) break;
        const long long nEcoule =
            std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - tDebut).count();
        if (nEcoule > nDureeMs) break;
    }
}

// ---------------------------------------------------------------------------
// Waiting window: nothing on this platform

void CComposanteOBJ::FenAttenteDebut(const wchar_t*) {}
void CComposanteOBJ::FenAttenteFin() {}

// ---------------------------------------------------------------------------
// Error strings of the application

void CComposanteOBJ::ChampErreur(int eChaine, const wchar_t* pszTexte) {
    if (eChaine < 0 || eChaine > 3) {
        RaiseError(&gstMyModuleInfo1, fsys::OBJERR_PARAMETRE_INVALIDE, eChaine);
        return;
    }
    // A null text stores an empty string (the application object would put
    // the default text back).
    if (gpclExe) gpclExe->SetChaineErreur(eChaine, pszTexte ? pszTexte : L"");
}

// ---------------------------------------------------------------------------
// Internal operations

CObjetAPCodeOBJ* CComposanteOBJ::pclGetFocusOwnerFromFen(CFenPrincipale* pclFen) {
    if (!pclFen) return nullptr;
    // Tables (type ids 9 and 35) would answer their current column; no
    // table control exists in this module yet, so the control is the answer.
    return pclFen->pclGetChampFocus();
}

int CComposanteOBJ::_DeleteVolet(CVoletBase* pclVolet) {
    if (!pclVolet) return 0;
    CChampAVoletBase* pclParent = pclVolet->pclGetChampAVoletParent();
    if (!pclParent) return 0;
    CFenPrincipale* pclFen = pclParent->pclGetFenPrincipale();
    if (!pclFen) return 0;
    const int nIndice = pclVolet->nGetIndice();
    pclVolet->vAddRef();
    CTTableauPtr<CChamp> tabChamps;
    pclVolet->ChampGetListeChampsFilsDirect(tabChamps);
    for (int i = 0; i < tabChamps.nGetNbElement(); ++i) pclFen->DelChampExec(tabChamps[i]);
    pclParent->SupprimeVolet(nIndice);
    pclParent->Invalidate(nullptr, 1);
    pclVolet->vRelease();
    return 0;
}

void CComposanteOBJ::s_FinProgramme(const wchar_t* pszMessage, int nCode) {
    if (!gpclExe) return;
    IVM* piVM = gpclExe->piGetVM();
    if (!piVM) return;
    piVM->ArreteApplication(nCode, pszMessage ? pszMessage : L"");
    gpclExe->FermeTout();
}
