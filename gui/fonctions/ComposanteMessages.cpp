// The language's message boxes and question dialogs: Info, Avertissement,
// Erreur, OuiNon, OKAnnuler, Confirmer, their forms with a delay and their
// asynchronous forms, the closing delay, Dialogue, Saisie and Bip, over one common
// path. A box is answered by the automated-test player when one is
// installed, else shown by the project's message-box window
// "KORVANMESSAGEBOX" when the project customises its boxes, else by the
// system box; a question is shown by the question window "KORVANDIALOGBOX".
//
// Boxes are shown on the GUI thread only: a box asked from another thread
// is handed to the GUI thread and waited for (or refused with a clear error
// when the GUI thread is itself waiting for the caller).
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/IKLThreadManager.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IKLVariable.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/ITestFactory.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/abi/IVMData.h"
#include "base/callbacks/Callback.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/application/AppelMainThread_QT.h"
#include "gui/application/DescriptionQuestionExec.h"
#include "gui/application/Exe.h"
#include "gui/application/QuestionExec.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/application/ThreadPrincipalAsync.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fonctions/QuestionKorvan.h"
#include "gui/style/MosaMarqueur.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/valeurs/ValeursOBJ.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

// The module is built in one unit with the other language functions: the
// helpers of the boxes keep to a namespace of their own.
namespace kvboites {

constexpr unsigned OBJERR_PARAMETRE = 10009;             // a parameter that cannot be used (its position)
constexpr unsigned OBJERR_BOITE_ATTENTE = 10112;         // the GUI thread waits for the thread asking
constexpr unsigned OBJERR_BOITE_SANS_GUI = 10113;        // nothing runs on the GUI thread to show the box
constexpr unsigned OBJERR_QUESTION_ASYNCHRONE = 10188;   // no question window for an asynchronous question
constexpr unsigned OBJERR_SAISIE_VARIABLE = 10204;       // a variable an input question cannot edit
constexpr unsigned VMERR_ERREUR_APPEL = 1002;            // errors of the window opening copied to the module
constexpr unsigned OBJERR_FENETRE_ABSENTE = 10019;
using appel_fonction::OBJERR_FENETRE_INCONNUE;

constexpr long kTAILLE_MAX_MESSAGE = 4096;
constexpr int kPARAMETRE_MAX = 255;
constexpr int kFONCTION_VM_ERREUR = 10;       // the virtual machine's own function: the last error's text
constexpr int kFONCTION_VM_CONSTRUIT = 81;    // the virtual machine's own function: string building
constexpr int kCOMPOSANTE_VM = 8;             // the virtual machine's own functions
constexpr int kCOMPOSANTE_OBJ = 1;            // this module, for its own functions called through the machine
constexpr int kFONCTION_OUVRE = 1;            // Ouvre
constexpr const wchar_t* kFEN_MESSAGEBOX = L"KORVANMESSAGEBOX";
constexpr const wchar_t* kFEN_QUESTION = L"KORVANDIALOGBOX";
constexpr unsigned kRES_OK = 4543;
constexpr unsigned kRES_ANNULER = 4544;

// A delay given in hundredths of a second, in milliseconds (bounded to the
// 32-bit range).
int _nDelaiMs(int nCentiemes) {
    const int64_t n = static_cast<int64_t>(nCentiemes) * 10;
    return n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
}

uint64_t _nThreadCourant() { return static_cast<uint64_t>(pthread_self()); }

bool _bSurThreadGUI() { return !gpclExe || _nThreadCourant() == gpclExe->nGetThreadGUI(); }

IVM* _piVMAppel(const CComposanteOBJ& cl) {
    STKLAppel* pst = cl.pstGetAppel();
    return pst ? pst->piVM : nullptr;
}

// The window that owns the running code, or null.
CFenPrincipale* _pclFenProprietaireAppel() {
    CObjetAPCodeOBJ* pcl = OBJ_pclGetObjetCodeEnCours();
    return pcl ? pcl->_vpclGetFenPrincipale() : nullptr;
}

QWidget* _pWidgetFen(CFenPrincipale* pclFen) {
    if (!pclFen) return nullptr;
    CFenCommun* pcl = static_cast<CObjetAPCodeOBJ*>(pclFen)->pclGetFenCommunBase();
    return pcl ? pcl->pGetFenetre() : nullptr;
}

// The title of a box owned by the window: its title, or, when that holds an
// escape character (a title with graphic parts), the title without them.
void _TitreFenetre(CFenPrincipale* pclFen, CTString* psTitre) {
    const wchar_t* psz = pclFen->pszGetTitre();
    bool bEchappement = false;
    for (const wchar_t* p = psz; p && *p; ++p)
        if (*p == 27) bEchappement = true;
    if (!bEchappement) {
        psTitre->Set(psz);
        return;
    }
    CTString sSans;
    SupprimePartieGraphique(psz, &sSans, pclFen, 0);
    if (sSans.nTaille() > kTAILLE_MAX_MESSAGE) sSans.Set(sSans.pszGet(), kTAILLE_MAX_MESSAGE);
    *psTitre = sSans;
}

// Kind and default-button number handed to the project's message-box window.
void _GenreEtBouton(unsigned nType, int* pnGenre, int* pnBouton) {
    switch (nType) {
        case 0x40: *pnGenre = 0, *pnBouton = 1; return;
        case 0x10: *pnGenre = 1, *pnBouton = 1; return;
        case 0x30: *pnGenre = 4, *pnBouton = 1; return;
        case 0x34: *pnGenre = 2, *pnBouton = 1; return;
        case 0x134: *pnGenre = 2, *pnBouton = 2; return;
        case 0x31: *pnGenre = 5, *pnBouton = 1; return;
        case 0x131: *pnGenre = 5, *pnBouton = 2; return;
        case 0x33: *pnGenre = 3, *pnBouton = 1; return;
        case 0x133: *pnGenre = 3, *pnBouton = 2; return;
        case 0x233: *pnGenre = 3, *pnBouton = 3; return;
        default: break;
    }
    *pnGenre = 0;
    *pnBouton = 1;
    if (nType & 3) {
        *pnGenre = 3;
        *pnBouton = (nType & 0x200) ? 3 : (nType & 0x100) ? 2 : 1;
    }
}

// The answer of a three-button confirmation: Yes 1, No 0, anything else 2.
int _nConfirmation(int nReponse) { return nReponse == 6 ? 1 : nReponse == 7 ? 0 : 2; }

// A value as an integer: 0 when empty or not convertible.
int _nEntier(const CAny& cl) {
    if (cl.nGetTypeCode() == ANYTYPE_VIDE) return 0;
    int n = 0;
    return cl.nGetINT(&n) < 100 ? n : 0;
}

// Runs one of the module's own functions or the machine's through the
// machine with the texts as parameters; its result into *pclResultat.
bool _bAppelleVM(IVM* piVM, int nComposante, int nFonction, const std::vector<CTString>& tabArgument,
                 CAny* pclResultat, CXError* pclErreur) {
    piVM->bRecoitResultat(pclResultat);
    for (const CTString& s : tabArgument) piVM->bEmpileArgumentW(s.pszGet());
    return piVM->bAppelleFonction(nComposante, nFonction, 0, static_cast<int>(tabArgument.size()), pclErreur) != 0;
}

CTString _sEntier(int n) {
    CTString s;
    s.AddI4(n);
    return s;
}

// The project's message-box window: -1 when the project does not customise
// its boxes, without a machine, or when the window could not be run.
int _nMessageBoxPersonnalise(IVM* piVM, const wchar_t* pszTitre, const wchar_t* pszTexte, unsigned nType) {
    if (!gpclExe) return -1;
    gpclExe->InitGestionGabaritEnDialoquePerso();
    if (!gpclExe->bMsgBoxPersonalisees() || !piVM) return -1;
    int nGenre = 0, nBouton = 1;
    _GenreEtBouton(nType, &nGenre, &nBouton);
    CAny clResultat;
    CXErrorModule clErreur;
    const bool bAvant = gpclExe->m_bMessageBoxPersoEnCours;
    gpclExe->m_bMessageBoxPersoEnCours = true;
    const bool bOk = _bAppelleVM(piVM, kCOMPOSANTE_OBJ, kFONCTION_OUVRE,
                                 {CTString(kFEN_MESSAGEBOX), CTString(pszTitre), CTString(pszTexte), _sEntier(nGenre),
                                  _sEntier(nBouton)},
                                 &clResultat, &clErreur);
    gpclExe->m_bMessageBoxPersoEnCours = bAvant;
    gpclExe->SetHandleParentSuivant(nullptr);
    if (!bOk) return -1;
    return _nEntier(clResultat);
}

// Before a question window: the template handling prepared; 0 when
// nothing may be asked (execution mode 14 of the machine: a run where
// nothing is asked), 1 when the module's window library is at hand (or
// mobile emulation runs), -1 otherwise (the question still goes on: the
// project may have its own window).
int _nInitAvantQuestionPersonnalise(IVM* piVM) {
    if (gpclExe) gpclExe->InitGestionGabaritEnDialoquePerso();
    if (!piVM || !gpclExe) return -1;
    if (gpclExe->nGetModeVM() == 14) return 0;
    return gpclExe->bEmuleMobile() || gpclExe->bChargeKVLOBJ() ? 1 : -1;
}

// The question window's name ("KORVANDIALOGBOX") and the way it runs: its
// description asked of the machine (window kind 2; from the module's
// library, 4105, while the project does not customise its boxes, else 12)
// and read to tell the older way (*pbAncienne) from the newer. A window the
// machine does not give runs the newer way.
const wchar_t* _pszGetNomFenQuestion(IVM* piVM, bool* pbAncienne) {
    constexpr int kTYPE_FENETRE = 2;
    constexpr int32_t kREQ_QUESTION = 12;
    constexpr int32_t kREQ_QUESTION_BIBLIOTHEQUE = 4105;
    constexpr int kTAILLE_NOM_PHYSIQUE = 258;
    *pbAncienne = false;
    if (!piVM || (gpclExe && gpclExe->bEmuleMobile())) return kFEN_QUESTION;
    STVMDataRequeteFichier st;
    CKVBuffer clBloc;
    wchar_t szNomPhysique[kTAILLE_NOM_PHYSIQUE] = {};
    st.pszElement = kFEN_QUESTION;
    st.nTypeElement = kTYPE_FENETRE;
    st.pclSortie = &clBloc;
    st.nDrapeauxRequete = gpclExe && gpclExe->bMsgBoxPersonalisees() ? kREQ_QUESTION : kREQ_QUESTION_BIBLIOTHEQUE;
    st.pContexte = piVM;
    st.pszNomPhysique = szNomPhysique;
    if (piVM->pclChargeElement(&st) == nullptr)
        *pbAncienne = bExecCodeObjCompat23Buffer(piVM, clBloc.pbyGetData(), clBloc.nGetSize());
    return kFEN_QUESTION;
}

// The question window "KORVANDIALOGBOX". The older way: the question
// callback drives the window (its input box, buttons and answer; the value
// entered goes to the variable from the callback) and the window is opened
// with its name alone. The newer way: the window is opened with its name
// and the whole dialog packed into one value object
// (CQuestionExec::InitParamVariantDialogue); for an input question the
// window leaves the value entered in the input's "valeur" member, which goes
// to the variable once the window has closed with a value. -1 when it cannot run (with the newer
// way the opening's error 1002 or 10019 is copied into the module error).
int _nQuestionPersonnalise(CComposanteOBJ& clModule, IVM* piVM, CQuestionExec& clQuestion) {
    if (_nInitAvantQuestionPersonnalise(piVM) == 0) return -1;
    if (!piVM) return -1;
    bool bAncienne = false;
    const wchar_t* pszFenetre = _pszGetNomFenQuestion(piVM, &bAncienne);

    // The context the callback and the window see.
    STContexteKorvanQuestion stContexte;
    stContexte.pclQuestion = &clQuestion;
    stContexte.piVM = piVM;
    stContexte.dwIcone = clQuestion.dwGetType();
    stContexte.sNomFenetre.Set(pszFenetre);
    CAccesDLLModel::s_bGetSaisieLibelleOptionnel(piVM, &stContexte.sLibelleOptionnel, nullptr);
    stContexte.pclMasqueSaisie = clModule.pclGetValeurQuestion();

    // The window the loading takes (its reference handed over) with the
    // context; both are the application's only while the window runs.
    auto* pclFenetre = new CFenPrincipale();
    stContexte.pclFenetre = pclFenetre;
    CFenPrincipale* pclPrepareeAvant = gpclExe ? gpclExe->pclGetFenetrePourProchainChargement() : nullptr;
    const int64_t nContexteAvant = gpclExe ? gpclExe->nGetCtxFenSuivant() : 0;
    const bool bAvant = gpclExe ? gpclExe->m_bMessageBoxPersoEnCours : false;
    PFN_CALLBACK_FENETRE pfnAvant = gpclExe ? gpclExe->pfnGetCallBack() : nullptr;
    if (gpclExe) {
        pclFenetre->vAddRef();
        gpclExe->SetFenetrePourProchainChargement(pclFenetre);
        gpclExe->SetCtxFenSuivant(static_cast<int64_t>(reinterpret_cast<intptr_t>(&stContexte)));
        gpclExe->m_bMessageBoxPersoEnCours = true;
        if (bAncienne) gpclExe->SetCallBack(&pfCallbackKorvanQuestion);
    }

    CAny clResultat;
    CXErrorModule clErreur;
    bool bOk = false;
    // The newer way: the dialog packed into one value object, and the
    // member of the input's value that the window leaves the value in.
    CAny clParametre;
    IMembreObjetAny* piValeurSaisie = nullptr;
    if (bAncienne) {
        bOk = _bAppelleVM(piVM, kCOMPOSANTE_OBJ, kFONCTION_OUVRE, {CTString(pszFenetre)}, &clResultat, &clErreur);
    } else {
        clQuestion.InitParamVariantDialogue(piVM, &stContexte, &clParametre, &piValeurSaisie);
        piVM->bRecoitResultat(&clResultat);
        piVM->bEmpileArgumentW(pszFenetre);
        piVM->bEmpileArgumentAny(&clParametre);
        bOk = piVM->bAppelleFonction(kCOMPOSANTE_OBJ, kFONCTION_OUVRE, 0, 2, &clErreur) != 0;
    }

    if (gpclExe) {
        gpclExe->SetCallBack(pfnAvant);
        gpclExe->SetHandleParentSuivant(nullptr);
        gpclExe->m_bMessageBoxPersoEnCours = bAvant;
        // A window that did not open leaves the context and the prepared
        // window behind: neither may reach the next window.
        if (gpclExe->nGetCtxFenSuivant() == static_cast<int64_t>(reinterpret_cast<intptr_t>(&stContexte)))
            gpclExe->SetCtxFenSuivant(nContexteAvant);
        if (gpclExe->pclGetFenetrePourProchainChargement() == pclFenetre) pclFenetre->nRelease();
        gpclExe->SetFenetrePourProchainChargement(pclPrepareeAvant);
    }
    pclFenetre->nRelease();
    if (CAny* pclValeur = clModule.pclGetValeurQuestion()) pclValeur->SetNull();

    // The newer way: the value the window left in the packed object (read
    // before the object goes) goes to the input variable once the window has
    // closed with a value.
    bool bValeurLue = false;
    if (piValeurSaisie) {
        CXErrorModule clErreurLecture;
        bValeurLue = piValeurSaisie->vbGetValeur(&clQuestion.rclGetValeurSaisie(), &clErreurLecture);
        piValeurSaisie->vRelease();
    }
    clParametre = CAny();

    if (!bOk) {
        const unsigned nCode = clErreur.nGetUserErrorCode();
        if (!bAncienne && clErreur.bEstErreur() && (nCode == VMERR_ERREUR_APPEL || nCode == OBJERR_FENETRE_ABSENTE))
            clModule.RaiseErrorCopy(&clErreur);
        return -1;
    }
    if (!bAncienne && bValeurLue && clQuestion.piGetVariable() && clResultat.nGetTypeCode() != ANYTYPE_VIDE &&
        !clQuestion.piGetVariable()->bAffecteValeur(&clQuestion.rclGetValeurSaisie(), &clErreur))
        clModule.RaiseErrorCopy(&clErreur);
    return _nEntier(clResultat);
}

// The automatic closer around a box (made before, destroyed after).
class CFermetureAutourBoite {
public:
    CFermetureAutourBoite() : m_p(CComposanteOBJ::s_pDebutFermetureBoite()) {}
    ~CFermetureAutourBoite() { CComposanteOBJ::s_FinFermetureBoite(m_p); }
    CFermetureAutourBoite(const CFermetureAutourBoite&) = delete;
    CFermetureAutourBoite& operator=(const CFermetureAutourBoite&) = delete;

private:
    void* m_p;
};

// The common path on the GUI thread.
int _nBoiteGUI(CComposanteOBJ& clModule, const wchar_t* pszTexte, unsigned nType, QWidget* pParent,
               CFenPrincipale* pclProprietaire, const CDescriptionQuestionExec* pclDescription,
               IKLVariable* piVariable, const wchar_t* pszTitre, IVM* piVMAppel) {
    ITestFactory* piTest = gpclExe ? gpclExe->piGetTestFactory() : nullptr;
    // For a question: -1, or -2 with an input variable.
    const int nTypeTest = pclDescription ? (piVariable ? -2 : -1) : static_cast<int>(nType);
    // The test player answers first.
    if (piTest) {
        int nReponse = 0;
        try {
            if (piTest->bRepondMessageBox(nTypeTest, piVMAppel, pclProprietaire, &nReponse)) {
                clModule.rsGetTitreMessageBox().Set(L"");
                return nReponse;
            }
        } catch (CXError& e) {
            clModule.RaiseErrorCopy(&e);
            clModule.rsGetTitreMessageBox().Set(L"");
            return nReponse;
        }
    }
    // Owner, parent and title.
    if (!pclProprietaire) pclProprietaire = _pclFenProprietaireAppel();
    CTString sTitre;
    QWidget* pWidget = nullptr;
    if (pclProprietaire) {
        pWidget = _pWidgetFen(pclProprietaire);
        _TitreFenetre(pclProprietaire, &sTitre);
    } else if (gpclExe) {
        sTitre.Set(gpclExe->pszGetNomProjet());
    }
    if (pParent) pWidget = pParent;
    if (clModule.rsGetTitreMessageBox().nTaille() > 0) sTitre = clModule.rsGetTitreMessageBox();
    if (pszTitre) sTitre.Set(pszTitre);
    // The message is cut to 4096 characters.
    CTString sTexte(pszTexte);
    if (sTexte.nTaille() > kTAILLE_MAX_MESSAGE) sTexte.Set(pszTexte, kTAILLE_MAX_MESSAGE);

    int nReponse = -1;
    {
        // Automatic closing.
        CFermetureAutourBoite clFermeture;
        // A box asked while its owner is being opened: the owner becomes
        // the active window for the box's time.
        CFenPrincipale* pclActiveAvant = nullptr;
        bool bActiveChangee = false;
        if (pclProprietaire && gpclExe && !pclProprietaire->vbCodeInitExecuteEntierement()) {
            pclActiveAvant = gpclExe->pclGetFenActive();
            if (pclActiveAvant) pclActiveAvant->vAddRef();
            gpclExe->SetFenActive(pclProprietaire);
            bActiveChangee = true;
        }
        // The owner draws while the box is up; the control that takes the
        // focus after a box is set aside, and the active window held, for
        // the box's time.
        if (pclProprietaire) pclProprietaire->SetLockWindowUpdateFen(0, 0);
        CObjetAPCodeOBJ* pclFocusApres = nullptr;
        CFenPrincipale* pclActiveTenue = nullptr;
        if (gpclExe) {
            pclFocusApres = gpclExe->m_pclSauveAutourMessageBox;
            gpclExe->m_pclSauveAutourMessageBox = nullptr;
            pclActiveTenue = gpclExe->pclGetFenActive();
            if (pclActiveTenue) pclActiveTenue->vAddRef();
        }
        // The machine: the owner's, else the call's.
        IVM* piVM = pclProprietaire ? pclProprietaire->piGetVM() : nullptr;
        if (!piVM) piVM = piVMAppel;
        // The user's time in the box is not the measured action's; no
        // window stays locked meanwhile.
        TLMOBJ_EntreIDLE();
        if (gpclExe) gpclExe->SetLockAllWindowUpdate(false);
        // The question window, or the project's message-box window.
        if (pclDescription) {
            CQuestionExec clQuestion(*pclDescription);
            clQuestion.SetVariable(piVariable);
            CXErrorModule clErreur;
            if (piVariable) piVariable->bLitValeur(&clQuestion.rclGetValeurSaisie(), &clErreur);
            clQuestion.SetTitre(sTitre.pszGet());
            clQuestion.SetMessage(sTexte.pszGet());
            nReponse = _nQuestionPersonnalise(clModule, piVM, clQuestion);
        } else {
            nReponse = _nMessageBoxPersonnalise(piVM, sTitre.pszGet(), sTexte.pszGet(), nType);
            // Else the system box, inside the same bracket: its time is
            // the user's too.
            if (nReponse == -1)
                nReponse = clModule._nMessageBoxSysteme(sTexte.pszGet(), nType, pWidget, pclProprietaire, nullptr,
                                                        sTitre.pszGet());
        }
        TLMOBJ_SortIDLE();
        // The focus after the box and the active window given back.
        if (gpclExe) {
            gpclExe->m_pclSauveAutourMessageBox = pclFocusApres;
            if (pclActiveTenue && gpclExe->bEstFenOuverte(pclActiveTenue)) gpclExe->SetFenActive(pclActiveTenue);
        }
        if (pclActiveTenue) pclActiveTenue->nRelease();
        // The one-shot title is used; the active window given back.
        clModule.rsGetTitreMessageBox().Set(L"");
        if (bActiveChangee) {
            gpclExe->SetFenActive(pclActiveAvant);
            if (pclActiveAvant) pclActiveAvant->nRelease();
        }
    }
    // The test player is told the answer.
    if (piTest) piTest->MessageBoxAffichee(nTypeTest, nReponse);
    return nReponse;
}

// A box asked from another thread, run by the GUI thread. The caller waits
// for it; the record is counted so that a caller that gave up and the GUI
// thread may each drop it.
class CBoiteAutreThread final : public IKLThreadCallback {
public:
    CBoiteAutreThread(CComposanteOBJ& clModule, const wchar_t* pszTexte, unsigned nType, QWidget* pParent,
                      CFenPrincipale* pclProprietaire, const CDescriptionQuestionExec* pclDescription,
                      IKLVariable* piVariable, const wchar_t* pszTitre, IVM* piVM)
        : m_clModule(clModule), m_sTexte(pszTexte), m_nType(nType), m_pParent(pParent),
          m_pclProprietaire(pclProprietaire), m_pclDescription(pclDescription), m_piVariable(piVariable),
          m_bTitre(pszTitre != nullptr), m_sTitre(pszTitre), m_piVM(piVM),
          m_nDelai(CExe::snPrendDelaiBoite()) {}
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    void vExecute() override {
        {
            std::lock_guard<std::mutex> verrou(m_mutex);
            if (m_bAbandon) return;
            m_bCommence = true;
        }
        // The delay the asking thread gave (or the application's then).
        CExe::CDelaiProchaineBoite clDelai(m_nDelai);
        const int n = _nBoiteGUI(m_clModule, m_sTexte.pszGet(), m_nType, m_pParent, m_pclProprietaire,
                                 m_pclDescription, m_piVariable, m_bTitre ? m_sTitre.pszGet() : nullptr, m_piVM);
        std::lock_guard<std::mutex> verrou(m_mutex);
        m_nReponse = n;
        m_bFini = true;
        m_cv.notify_all();
    }

    // Waits for the answer; false (given up) when the GUI thread starts
    // waiting for this thread before the box is shown.
    bool bAttend(int* pnReponse) {
        const uint64_t nThreadGUI = gpclExe->nGetThreadGUI();
        const uint64_t nMoi = _nThreadCourant();
        std::unique_lock<std::mutex> verrou(m_mutex);
        while (!m_bFini) {
            m_cv.wait_for(verrou, std::chrono::milliseconds(10));
            if (m_bFini) break;
            if (!m_bCommence && CAttenteMainThread::s_bAttend(nThreadGUI, nMoi)) {
                m_bAbandon = true;
                return false;
            }
        }
        *pnReponse = m_nReponse;
        return true;
    }

private:
    ~CBoiteAutreThread() = default;
    std::atomic<int> m_nRef{1};
    CComposanteOBJ& m_clModule;
    CTString m_sTexte;
    unsigned m_nType;
    QWidget* m_pParent;
    CFenPrincipale* m_pclProprietaire;
    const CDescriptionQuestionExec* m_pclDescription;
    IKLVariable* m_piVariable;
    bool m_bTitre;
    CTString m_sTitre;
    IVM* m_piVM;
    int m_nDelai;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bCommence = false;
    bool m_bFini = false;
    bool m_bAbandon = false;
    int m_nReponse = -1;
};

// ---- the asynchronous boxes ----

// The Qt buttons of the low four bits and the Windows answers they give.
struct STBoutonQt {
    QMessageBox::StandardButton eBouton;
    int nReponse;
};

int _nBoutonsQt(unsigned nType, const STBoutonQt** ppst) {
    using B = QMessageBox;
    static const STBoutonQt aOk[] = {{B::Ok, 1}};
    static const STBoutonQt aOkAnnuler[] = {{B::Ok, 1}, {B::Cancel, 2}};
    static const STBoutonQt aOuiNonAnnuler[] = {{B::Yes, 6}, {B::No, 7}, {B::Cancel, 2}};
    static const STBoutonQt aOuiNon[] = {{B::Yes, 6}, {B::No, 7}};
    switch (nType & 0xF) {
        case 1: *ppst = aOkAnnuler; return 2;
        case 3: *ppst = aOuiNonAnnuler; return 3;
        case 4: *ppst = aOuiNon; return 2;
        default: *ppst = aOk; return 1;
    }
}

// Calls the procedure of an asynchronous box with the answer, by the button
// set of the type: three buttons an integer (Yes 1, No 0, else 2), Yes and
// No a boolean (Yes), OK and Cancel a boolean (OK), OK alone nothing; a
// question the answer itself.
void _AppelleProcedure(IAppelMethode* piProcedure, unsigned nType, bool bQuestion, int nReponse) {
    if (!piProcedure) return;
    CCallback clAppel;
    if (!clAppel.bInitFromAppelMethode(piProcedure)) return;
    CXErrorModule clErreur;
    bool bOk = true;
    auto fBooleen = [&](bool b) {
        CAny cl;
        SetCAnyBooleen(&cl, b);
        bOk = clAppel.bEmpileAny(&cl, &clErreur);
    };
    if (bQuestion) {
        bOk = clAppel.bEmpileEntier(nReponse, &clErreur);
    } else {
        switch (nType & 0xF) {
            case 3: bOk = clAppel.bEmpileEntier(_nConfirmation(nReponse), &clErreur); break;
            case 4: fBooleen(nReponse == 6); break;
            case 1: fBooleen(nReponse == 1); break;
            default: break;
        }
    }
    if (!bOk) {
        clAppel.AnnuleExecution();
        return;
    }
    clAppel.bExecute(nullptr, &clErreur);
}

// The counted procedure held by a box until it is answered.
struct STProcedureBoite {
    explicit STProcedureBoite(IAppelMethode* pi) : piProcedure(pi) {
        if (piProcedure) piProcedure->nAddRef();
    }
    ~STProcedureBoite() {
        if (piProcedure) piProcedure->nRelease();
    }
    STProcedureBoite(const STProcedureBoite&) = delete;
    STProcedureBoite& operator=(const STProcedureBoite&) = delete;
    IAppelMethode* piProcedure;
};

// The system box without waiting, on the GUI thread: the procedure is
// called once it is answered (or closed by its delay through its default
// button).
void _MessageBoxQtSansAttente(const CTString& sTexte, const CTString& sTitre, unsigned nType, int nDelai,
                              std::shared_ptr<STProcedureBoite> pstProcedure) {
    if (!CComposanteOBJ::s_pclGetApplicationQT()) return;
    QMessageBox::Icon eIcone = QMessageBox::Information;
    switch (nType & 0xF0) {
        case 0x10: eIcone = QMessageBox::Critical; break;
        case 0x30: eIcone = QMessageBox::Warning; break;
        default: break;
    }
    auto* pclBoite = new QMessageBox(eIcone, QString::fromWCharArray(sTitre.pszGet()),
                                     QString::fromWCharArray(sTexte.pszGet()), QMessageBox::NoButton, nullptr);
    pclBoite->setAttribute(Qt::WA_DeleteOnClose);
    const STBoutonQt* pstBoutons = nullptr;
    const int nBoutons = _nBoutonsQt(nType, &pstBoutons);
    for (int i = 0; i < nBoutons; ++i) pclBoite->addButton(pstBoutons[i].eBouton);
    const int nDefaut = (nType & 0x200) ? 2 : (nType & 0x100) ? 1 : 0;
    pclBoite->setDefaultButton(pstBoutons[nDefaut < nBoutons ? nDefaut : 0].eBouton);
    auto fFini = [pclBoite, pstBoutons, nBoutons, nType, pstProcedure]() {
        int nReponse = -1;
        const QMessageBox::StandardButton eChoix = pclBoite->standardButton(pclBoite->clickedButton());
        for (int i = 0; i < nBoutons; ++i)
            if (pstBoutons[i].eBouton == eChoix) nReponse = pstBoutons[i].nReponse;
        if (nReponse == -1) {
            // Closed without a button: Cancel when there is one, else the first.
            nReponse = pstBoutons[0].nReponse;
            for (int i = 0; i < nBoutons; ++i)
                if (pstBoutons[i].nReponse == 2) nReponse = 2;
        }
        _AppelleProcedure(pstProcedure->piProcedure, nType, false, nReponse);
    };
    QObject::connect(pclBoite, &QMessageBox::finished, pclBoite, fFini);
    if (nDelai > 0) {
        QPointer<QMessageBox> pBoite(pclBoite);
        QTimer::singleShot(nDelai, pclBoite, [pBoite]() {
            if (pBoite && pBoite->defaultButton()) pBoite->defaultButton()->click();
        });
    }
    pclBoite->open();
}

// The system box handed to the GUI thread from another thread.
class CBoiteSansAttente final : public IKLThreadCallback {
public:
    CBoiteSansAttente(const CTString& sTexte, const CTString& sTitre, unsigned nType, int nDelai,
                      std::shared_ptr<STProcedureBoite> pst)
        : m_sTexte(sTexte), m_sTitre(sTitre), m_nType(nType), m_nDelai(nDelai), m_pstProcedure(std::move(pst)) {}
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    void vExecute() override { _MessageBoxQtSansAttente(m_sTexte, m_sTitre, m_nType, m_nDelai, m_pstProcedure); }

private:
    ~CBoiteSansAttente() = default;
    std::atomic<int> m_nRef{1};
    CTString m_sTexte, m_sTitre;
    unsigned m_nType;
    int m_nDelai;
    std::shared_ptr<STProcedureBoite> m_pstProcedure;
};

// Argument nPosition of the running call into *pclValeur: false when the
// call has none there.
bool _bLitArgument(CComposanteOBJ& clModule, int nPosition, CAny* pclValeur) {
    STKLAppel* pst = clModule.pstGetAppel();
    if (!pst || !pst->piVM) return false;
    CXErrorModule clErreur;
    return pst->piVM->bLitArgument(nPosition, pst->nSlotResultat, pclValeur, &clErreur) != 0;
}

// An optional argument: false as well when the machine counts it as left
// out (its default applies).
bool _bArgumentDonne(CComposanteOBJ& clModule, int nPosition, CAny* pclValeur) {
    STKLAppel* pst = clModule.pstGetAppel();
    if (pst && pst->piVM && pst->piVM->bArgumentAbsent(nPosition, pst->nSlotResultat)) return false;
    return _bLitArgument(clModule, nPosition, pclValeur);
}

// A value of the running call as text: 1, or -1 when it cannot be
// converted.
int _nTexteArgument(CComposanteOBJ& clModule, const CAny& clValeur, CTString* psTexte) {
    STKLAppel* pst = clModule.pstGetAppel();
    if (clValeur.nGetTypeCode() == ANYTYPE_KLBIN && pst && pst->piVM) {
        // A binary string under the ANSI string modes: its bytes are text
        // of the current code page.
        const intptr_t nMode = pst->piVM->nGetInfo(15, 0, pst->piVM);
        if (nMode == 1 || nMode == 2) {
            CXYString<char> sOctets;
            if (clValeur.__nFillString(sOctets, nullptr) >= 100) return -1;
            psTexte->SetANSIEx(sOctets.pszGet(), -1, static_cast<unsigned>(-1));
            return 1;
        }
    }
    CXYString<wchar_t> s;
    if (clValeur.__nFillString(s, nullptr) >= 100) return -1;
    psTexte->Set(s);
    return 1;
}

// Reads parameter nPosition of the running call as text: 1 read, 0 none,
// -1 not convertible.
int _nLitParametreTexte(CComposanteOBJ& clModule, int nPosition, CTString* psTexte) {
    CAny clValeur;
    if (!_bLitArgument(clModule, nPosition, &clValeur)) return 0;
    return _nTexteArgument(clModule, clValeur, psTexte);
}

// The parameters of the call from nPremier to 255 into a list of texts;
// false, with 10009 raised for its position, when one cannot be converted.
bool _bLitParametres(CComposanteOBJ& clModule, int nPremier, std::vector<CTString>* ptab) {
    for (int i = nPremier; i <= kPARAMETRE_MAX; ++i) {
        CTString s;
        const int n = _nLitParametreTexte(clModule, i, &s);
        if (n == 0) break;
        if (n < 0) {
            clModule.RaiseError(&gstMyModuleInfo1, OBJERR_PARAMETRE, i);
            return false;
        }
        ptab->push_back(std::move(s));
    }
    return true;
}

// A text followed by the call's parameters, built by the machine's own
// string-building function; the text itself without a machine or when the
// function fails.
void _ConstruitChaine(IVM* piVM, const wchar_t* pszTexte, const std::vector<CTString>& tabParametres,
                      CTString* psSortie) {
    psSortie->Set(pszTexte);
    if (!piVM) return;
    std::vector<CTString> tab;
    tab.reserve(tabParametres.size() + 1);
    tab.emplace_back(pszTexte);
    tab.insert(tab.end(), tabParametres.begin(), tabParametres.end());
    CAny clResultat;
    CXErrorModule clErreur;
    if (!_bAppelleVM(piVM, kCOMPOSANTE_VM, kFONCTION_VM_CONSTRUIT, tab, &clResultat, &clErreur)) return;
    CXYString<wchar_t> s;
    if (clResultat.__nFillString(s, nullptr) < 100) psSortie->Set(s);
}

// The caption of a button: "\r\n" becomes one space.
void _LibelleBouton(const CTString& s, CTString* psSortie) {
    psSortie->Set(L"");
    const wchar_t* p = s.pszGet();
    while (*p) {
        if (p[0] == L'\r' && p[1] == L'\n') {
            psSortie->Add(L' ');
            p += 2;
        } else {
            psSortie->Add(*p++);
        }
    }
}

// The buttons of a message-and-captions dialog; OK and Cancel without
// caption.
void _BoutonsDialogue(CDescriptionQuestionExec& cl, const std::vector<CTString>& tabLibelle, int nDefaut,
                      int nAnnulation, const wchar_t* pszIcone) {
    const int nNb = static_cast<int>(tabLibelle.size());
    for (const CTString& s : tabLibelle) cl.AjouteBouton(s.pszGet());
    if (nNb == 0) {
        cl.AjouteBoutonFromIDRes(kRES_OK);
        cl.AjouteBoutonFromIDRes(kRES_ANNULER);
        cl.pclGetBouton(0)->m_nValeurRetour = 1;
        cl.pclGetBouton(1)->m_nValeurRetour = 0;
        cl.m_nBoutonDefaut = 0;
        cl.m_nBoutonAnnulation = 1;
    } else {
        auto fBorne = [nNb](int n) { return (n < 1 ? 1 : n > nNb ? nNb : n) - 1; };
        cl.m_nBoutonDefaut = fBorne(nDefaut);
        cl.m_nBoutonAnnulation = fBorne(nAnnulation < 0 ? nNb : nAnnulation);
    }
    const std::wstring sIcone = pszIcone ? pszIcone : L"";
    if (sIcone == L"@1" || sIcone == L"@2" || sIcone == L"@3") {
        cl.m_nType = sIcone[1] - L'0';
        cl.m_sImage.Set(L"");
    } else {
        cl.m_nType = CDescriptionQuestionExec::TYPE_AUCUN;
        cl.m_sImage.Set(sIcone.c_str());
    }
}

// The language array a value holds: the object value (108) of an array of
// the machine; null for any other value.
IKLTableau* _piTableauDeValeur(const CAny& cl) {
    if (cl.nGetTypeCode() != ANYTYPE_KLOBJET) return nullptr;
    IObjetBase* pi = nullptr;
    if (cl.nFillBuffer(&pi) >= 100 || !pi) return nullptr;
    return pi->vpiGetIKLTableau();
}

// The captions an array holds, each as text; false, with 10009 raised for
// the array's position, when one cannot be read as text. No array: none.
bool _bLibellesTableau(CComposanteOBJ& clModule, IKLTableau* piLibelles, int nPosition, std::vector<CTString>* ptab) {
    const int nNb = piLibelles ? piLibelles->nGetNbElements() : 0;
    for (int i = 0; i < nNb; ++i) {
        CAny cl;
        CXErrorModule clErreur;
        CXYString<wchar_t> s;
        if (!piLibelles->bGetElement(i, &cl, &clErreur) || cl.__nFillString(s, nullptr) >= 100) {
            clModule.RaiseError(&gstMyModuleInfo1, OBJERR_PARAMETRE, nPosition);
            return false;
        }
        ptab->emplace_back();
        ptab->back().Set(s);
    }
    return true;
}

// Integer argument nPosition of the running call into *pn, which is kept
// when the call has none there; false, with 10009 raised for the position,
// when the value is not an integer (a text is converted).
bool _bLitParametreEntier(CComposanteOBJ& clModule, int nPosition, int* pn) {
    CAny cl;
    if (!_bArgumentDonne(clModule, nPosition, &cl)) return true;
    int64_t ll = 0;
    if (cl.nGetINT_64(&ll) >= 100) {
        CAny clEntier(cl);
        if (clEntier.__nCastTo(ANYTYPE_KLI8, nullptr, 0) >= 100 || clEntier.nGetINT_64(&ll) >= 100) {
            clModule.RaiseError(&gstMyModuleInfo1, OBJERR_PARAMETRE, nPosition);
            return false;
        }
    }
    *pn = ll < INT32_MIN ? INT32_MIN : ll > INT32_MAX ? INT32_MAX : static_cast<int>(ll);
    return true;
}

}  // namespace kvboites

// ---------------------------------------------------------------------------
// The common synchronous path

namespace kvboites {

// The common path from any thread.
int _nChemin(CComposanteOBJ& clModule, const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent,
             CFenPrincipale* pclProprietaire, const CDescriptionQuestionExec* pclDescription, IKLVariable* piVariable,
             const wchar_t* pszTitre) {
    IVM* piVMAppel = _piVMAppel(clModule);
    if (_bSurThreadGUI())
        return _nBoiteGUI(clModule, pszTexte, nFlags, pParent, pclProprietaire, pclDescription, piVariable, pszTitre,
                          piVMAppel);
    // Another thread: no widget is touched here; the GUI thread shows the
    // box and this thread waits for its answer.
    const uint64_t nThreadGUI = gpclExe->nGetThreadGUI();
    if (CAttenteMainThread::s_bAttend(nThreadGUI, _nThreadCourant())) {
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_BOITE_ATTENTE);
        return -1;
    }
    auto* pclBoite = new CBoiteAutreThread(clModule, pszTexte, nFlags, pParent, pclProprietaire, pclDescription,
                                           piVariable, pszTitre, piVMAppel);
    if (!_ExecuteLambdaThreadPrincipalAsync(pclBoite)) {
        pclBoite->vRelease();
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_BOITE_SANS_GUI);
        return -1;
    }
    int nReponse = -1;
    const bool bRepondu = pclBoite->bAttend(&nReponse);
    pclBoite->vRelease();
    if (!bRepondu) {
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_BOITE_ATTENTE);
        return -1;
    }
    return nReponse;
}

int _nCommunMessageBox(CComposanteOBJ* pclModule, const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent,
                       void* pFenetre, void* pclQuestion, const wchar_t* pszTitre) {
    return _nChemin(*pclModule, pszTexte, nFlags, pParent, static_cast<CFenPrincipale*>(pFenetre),
                    static_cast<const CDescriptionQuestionExec*>(pclQuestion), nullptr, pszTitre);
}

// The path is this one wherever the language functions are linked in.
const bool gbCheminMessageBox = [] {
    CComposanteOBJ::s_SetCheminMessageBox(&_nCommunMessageBox);
    return true;
}();

}  // namespace kvboites

int CComposanteOBJ::_CommunConfirmer(const wchar_t* pszTexte, unsigned nType) {
    return kvboites::_nConfirmation(_nCommunMessageBox(pszTexte, nType, nullptr, nullptr, nullptr, nullptr));
}

bool CComposanteOBJ::_bConcatParams(CTString* psTexte, int nPremier, const wchar_t* pszSeparateur) {
    std::vector<CTString> tab;
    if (!kvboites::_bLitParametres(*this, nPremier, &tab)) return false;
    for (const CTString& s : tab) psTexte->Add(pszSeparateur, s.pszGet(), nullptr);
    return true;
}

int CComposanteOBJ::_nBoiteLangage(const wchar_t* pszMessage, unsigned nType, int nPremier) {
    CTString s(pszMessage);
    if (!_bConcatParams(&s, nPremier, L"\r\n")) return -1;
    return _nCommunMessageBox(s.pszGet(), nType, nullptr, nullptr, nullptr, nullptr);
}

int CComposanteOBJ::_nBoiteAvecDelai(int nDelai, const wchar_t* pszMessage, unsigned nType, int nPremier) {
    // The delay is this box's alone.
    CExe::CDelaiProchaineBoite clDelai(kvboites::_nDelaiMs(nDelai));
    return _nBoiteLangage(pszMessage, nType, nPremier);
}

void CComposanteOBJ::_ErreurDerniere(int nDelai, bool bDelai) {
    IVM* piVM = kvboites::_piVMAppel(*this);
    CTString sTexte;
    if (piVM) {
        CAny clResultat;
        CXErrorModule clErreur;
        if (kvboites::_bAppelleVM(piVM, kvboites::kCOMPOSANTE_VM, kvboites::kFONCTION_VM_ERREUR, {}, &clResultat,
                                  &clErreur)) {
            CXYString<wchar_t> s;
            if (clResultat.__nFillString(s, nullptr) < 100) sTexte.Set(s);
        }
    }
    std::optional<CExe::CDelaiProchaineBoite> oDelai;
    if (bDelai) oDelai.emplace(kvboites::_nDelaiMs(nDelai));
    _nCommunMessageBox(sTexte.pszGet(), 0x10, nullptr, nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Language functions

void CComposanteOBJ::Info(const wchar_t* pszMessage) { _nBoiteLangage(pszMessage, 0x40, 2); }
void CComposanteOBJ::Avertissement(const wchar_t* pszMessage) { _nBoiteLangage(pszMessage, 0x30, 2); }
void CComposanteOBJ::Erreur(const wchar_t* pszMessage) { _nBoiteLangage(pszMessage, 0x10, 2); }
void CComposanteOBJ::Erreur() { _ErreurDerniere(0, false); }
void CComposanteOBJ::InfoAvecDelai(int nDelai, const wchar_t* pszMessage) {
    _nBoiteAvecDelai(nDelai, pszMessage, 0x40, 3);
}
void CComposanteOBJ::ErreurAvecDelai(int nDelai, const wchar_t* pszMessage) {
    _nBoiteAvecDelai(nDelai, pszMessage, 0x10, 3);
}
void CComposanteOBJ::ErreurAvecDelai(int nDelai) { _ErreurDerniere(nDelai, true); }

int CComposanteOBJ::OuiNon(const wchar_t* pszMessage) { return _nBoiteLangage(pszMessage, 0x34, 2) == 6; }
int CComposanteOBJ::OuiNon(int nDefaut, const wchar_t* pszMessage) {
    return _nBoiteLangage(pszMessage, nDefaut ? 0x34 : 0x134, 3) == 6;
}
int CComposanteOBJ::OKAnnuler(const wchar_t* pszMessage) { return _nBoiteLangage(pszMessage, 0x31, 2) == 1; }
int CComposanteOBJ::OKAnnuler(int nDefaut, const wchar_t* pszMessage) {
    return _nBoiteLangage(pszMessage, nDefaut ? 0x31 : 0x131, 3) == 1;
}
int CComposanteOBJ::Confirmer(const wchar_t* pszMessage) {
    CTString s(pszMessage);
    if (!_bConcatParams(&s, 2, L"\r\n")) return 2;
    return _CommunConfirmer(s.pszGet(), 0x33);
}
int CComposanteOBJ::Confirmer(int nDefaut, const wchar_t* pszMessage) {
    CTString s(pszMessage);
    if (!_bConcatParams(&s, 3, L"\r\n")) return 2;
    return _CommunConfirmer(s.pszGet(), nDefaut == 0 ? 0x133 : nDefaut == 2 ? 0x233 : 0x33);
}

int CComposanteOBJ::DelaisAvantFermeture(int nDelai) {
    if (!gpclExe) return 0;
    return gpclExe->m_nDelaiFermetureMessageBox.exchange(kvboites::_nDelaiMs(nDelai)) / 10;
}

// DelaiAvantFermeture(window, control, delay): the open window is to close
// itself through the control (the window itself without one) once the
// delay, in hundredths of a second, has run. The countdown starts on the
// window and the window is marked as closing automatically; the previous delay
// is answered in hundredths. 10001 and 0 for a window that is not open.
int CComposanteOBJ::DelaisAvantFermeture(CXYString<wchar_t> sFenetre, CFenCommunQT* pclChamp, int nDelai) {
    CFenPrincipale* pclFen = pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
    if (!pclFen) {
        RaiseError(&gstMyModuleInfo1, kvboites::OBJERR_FENETRE_INCONNUE, sFenetre.pszGet());
        return 0;
    }
    const int nAvant = pclFen->nGetDelaisFermetureAuto() / 10;
    CObjetAPCodeOBJ* pcl = pclChamp ? dynamic_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(pclChamp)) : nullptr;
    const wchar_t* pszBouton = pcl ? pcl->pszGetName() : nullptr;
    // The countdown starts now, from the whole delay.
    pclFen->ActiveFermetureAuto(pszBouton ? pszBouton : L"", kvboites::_nDelaiMs(nDelai));
    pclFen->SetFermetureAutoArmee(true);
    return nAvant;
}

void CComposanteOBJ::Bip() {
    if (s_pclGetApplicationQT()) QApplication::beep();
}

// ---- question dialogs ----

int CComposanteOBJ::_nDialogueDescription(const CDescriptionQuestionExec& clDescription, int nPremier,
                                          IKLVariable* piVariable) {
    std::vector<CTString> tabParametres;
    if (!kvboites::_bLitParametres(*this, nPremier, &tabParametres)) return 0;
    IVM* piVM = kvboites::_piVMAppel(*this);
    CDescriptionQuestionExec clQuestion(clDescription);
    kvboites::_ConstruitChaine(piVM, clDescription.m_sMessage.pszGet(), tabParametres, &clQuestion.m_sMessage);
    for (int i = 0; i < clQuestion.nGetNbBouton(); ++i) {
        CQuestionBoutonExec* pcl = clQuestion.pclGetBouton(i);
        CTString s;
        kvboites::_ConstruitChaine(piVM, pcl->m_sLibelle.pszGet(), tabParametres, &s);
        kvboites::_LibelleBouton(s, &pcl->m_sLibelle);
    }
    return kvboites::_nChemin(*this, clQuestion.m_sMessage.pszGet(), 0, nullptr, nullptr, &clQuestion, piVariable,
                              nullptr);
}

int CComposanteOBJ::Dialogue(CDescriptionQuestionExec* pclDescription) {
    if (!pclDescription) return 0;
    return _nDialogueDescription(*pclDescription, 2, nullptr);
}

int CComposanteOBJ::Saisie(CDescriptionQuestionExec* pclDescription, IKLVariable* piVariable) {
    if (!pclDescription) return 0;
    if (!CQuestionExec::bVariableCompatibleSaisie(piVariable)) {
        RaiseError(&gstMyModuleInfo1, kvboites::OBJERR_SAISIE_VARIABLE);
        return 0;
    }
    return _nDialogueDescription(*pclDescription, 3, piVariable);
}

// Saisie(message, variable [, captions [, default [, cancel [, icon]]]]):
// with captions given as a language array in third position, the buttons
// are those captions (OK and Cancel when it is empty), the default (1 when
// absent), the cancel (-1) and the icon ("@1") come next and the message's
// parameters from position 7. Otherwise OK and Cancel, OK the default,
// Cancel the cancel button, the question icon and the parameters from
// position 3.
int CComposanteOBJ::Saisie(CXYString<wchar_t> sMessage, IKLVariable* piVariable) {
    if (!CQuestionExec::bVariableCompatibleSaisie(piVariable)) {
        RaiseError(&gstMyModuleInfo1, kvboites::OBJERR_SAISIE_VARIABLE);
        return 0;
    }
    CDescriptionQuestionExec cl;
    cl.m_sMessage.Set(sMessage.pszGet());
    CAny clTroisieme;
    IKLTableau* piLibelles =
        kvboites::_bArgumentDonne(*this, 3, &clTroisieme) ? kvboites::_piTableauDeValeur(clTroisieme) : nullptr;
    if (!piLibelles) {
        kvboites::_BoutonsDialogue(cl, {}, 1, -1, L"@1");
        return _nDialogueDescription(cl, 3, piVariable);
    }
    std::vector<CTString> tabLibelle;
    int nDefaut = 1, nAnnulation = -1;
    CTString sIcone(L"@1");
    if (!kvboites::_bLibellesTableau(*this, piLibelles, 3, &tabLibelle) ||
        !kvboites::_bLitParametreEntier(*this, 4, &nDefaut) || !kvboites::_bLitParametreEntier(*this, 5, &nAnnulation))
        return 0;
    CAny clIcone;
    if (kvboites::_bArgumentDonne(*this, 6, &clIcone) && kvboites::_nTexteArgument(*this, clIcone, &sIcone) < 0) {
        RaiseError(&gstMyModuleInfo1, kvboites::OBJERR_PARAMETRE, 6);
        return 0;
    }
    kvboites::_BoutonsDialogue(cl, tabLibelle, nDefaut, nAnnulation, sIcone.pszGet());
    return _nDialogueDescription(cl, 7, piVariable);
}

int CComposanteOBJ::Dialogue(const wchar_t* pszMessage, IKLTableau* piLibelles, int nDefaut, int nAnnulation,
                             const wchar_t* pszIcone) {
    std::vector<CTString> tabLibelle;
    if (!kvboites::_bLibellesTableau(*this, piLibelles, 2, &tabLibelle)) return 0;
    CDescriptionQuestionExec cl;
    cl.m_sMessage.Set(pszMessage);
    kvboites::_BoutonsDialogue(cl, tabLibelle, nDefaut, nAnnulation, pszIcone);
    return _nDialogueDescription(cl, 6, nullptr);
}

int CComposanteOBJ::Dialogue(const wchar_t* pszMessage, STTabAny stLibelles, int nDefaut, int nAnnulation,
                             const wchar_t* pszIcone) {
    std::vector<CTString> tabLibelle;
    for (int i = 0; i < stLibelles.nNbAny; ++i) {
        CXYString<wchar_t> s;
        if (stLibelles.pclAny[i].__nFillString(s, nullptr) >= 100) {
            RaiseError(&gstMyModuleInfo1, kvboites::OBJERR_PARAMETRE, 2);
            return 0;
        }
        tabLibelle.emplace_back();
        tabLibelle.back().Set(s);
    }
    CDescriptionQuestionExec cl;
    cl.m_sMessage.Set(pszMessage);
    kvboites::_BoutonsDialogue(cl, tabLibelle, nDefaut, nAnnulation, pszIcone);
    return _nDialogueDescription(cl, 6, nullptr);
}

// ---------------------------------------------------------------------------
// The asynchronous path

// The title of an asynchronous box: the one-shot title (then emptied), else
// the owner's, else the project name.
void CComposanteOBJ::_csGetMessageBoxAsynchroneTitre(CFenPrincipale* pclProprietaire, CTString* psTitre) {
    if (m_sTitreMessageBox.nTaille() > 0) {
        *psTitre = m_sTitreMessageBox;
        m_sTitreMessageBox.Set(L"");
    } else if (pclProprietaire) {
        kvboites::_TitreFenetre(pclProprietaire, psTitre);
    } else if (gpclExe) {
        psTitre->Set(gpclExe->pszGetNomProjet());
    }
}

void CComposanteOBJ::_CommunMessageBoxAsynchrone(const wchar_t* pszMessage, unsigned nType, bool bQuestion,
                                                 IAppelMethode* piProcedure) {
    CFenPrincipale* pclProprietaire = kvboites::_pclFenProprietaireAppel();
    // The test player, when installed, answers at once.
    ITestFactory* piTest = gpclExe ? gpclExe->piGetTestFactory() : nullptr;
    if (piTest) {
        int nReponse = 0;
        bool bRepondu = false;
        try {
            bRepondu = piTest->bRepondMessageBox(bQuestion ? -1 : static_cast<int>(nType), kvboites::_piVMAppel(*this),
                                                 pclProprietaire, &nReponse) != 0;
        } catch (CXError& e) {
            RaiseErrorCopy(&e);
            bRepondu = true;
        }
        if (bRepondu) {
            kvboites::_AppelleProcedure(piProcedure, nType, bQuestion, nReponse);
            return;
        }
    }
    // The module's window library, which holds the asynchronous box and
    // question windows, does not exist in this build: a message box is the
    // system box shown without waiting; a question cannot be asked.
    if (bQuestion) {
        RaiseError(&gstMyModuleInfo1, kvboites::OBJERR_QUESTION_ASYNCHRONE);
        return;
    }
    CTString sTitre;
    _csGetMessageBoxAsynchroneTitre(pclProprietaire, &sTitre);
    CTString sTexte(pszMessage);
    if (sTexte.nTaille() > kvboites::kTAILLE_MAX_MESSAGE) sTexte.Set(pszMessage, kvboites::kTAILLE_MAX_MESSAGE);
    const int nDelai = CExe::snPrendDelaiBoite();
    auto pstProcedure = std::make_shared<kvboites::STProcedureBoite>(piProcedure);
    if (kvboites::_bSurThreadGUI()) {
        kvboites::_MessageBoxQtSansAttente(sTexte, sTitre, nType, nDelai, pstProcedure);
        return;
    }
    auto* pcl = new kvboites::CBoiteSansAttente(sTexte, sTitre, nType, nDelai, pstProcedure);
    if (!_ExecuteLambdaThreadPrincipalAsync(pcl)) RaiseError(&gstMyModuleInfo1, kvboites::OBJERR_BOITE_SANS_GUI);
    pcl->vRelease();
}

void CComposanteOBJ::_BoiteAsynchroneAvecDelai(int nDelai, const wchar_t* pszMessage, unsigned nType,
                                               IAppelMethode* piProcedure) {
    CExe::CDelaiProchaineBoite clDelai(kvboites::_nDelaiMs(nDelai));
    _CommunMessageBoxAsynchrone(pszMessage, nType, false, piProcedure);
}

void CComposanteOBJ::InfoAsynchrone(const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _CommunMessageBoxAsynchrone(pszMessage, 0x40, false, piProcedure);
}
void CComposanteOBJ::AvertissementAsynchrone(const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _CommunMessageBoxAsynchrone(pszMessage, 0x30, false, piProcedure);
}
void CComposanteOBJ::ErreurAsynchrone(const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _CommunMessageBoxAsynchrone(pszMessage, 0x10, false, piProcedure);
}
void CComposanteOBJ::InfoAvecDelaiAsynchrone(int nDelai, const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _BoiteAsynchroneAvecDelai(nDelai, pszMessage, 0x40, piProcedure);
}
void CComposanteOBJ::ErreurAvecDelaiAsynchrone(int nDelai, const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _BoiteAsynchroneAvecDelai(nDelai, pszMessage, 0x10, piProcedure);
}
void CComposanteOBJ::OuiNonAsynchrone(const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _CommunMessageBoxAsynchrone(pszMessage, 0x34, false, piProcedure);
}
void CComposanteOBJ::OuiNonAsynchrone(int nDefaut, const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _CommunMessageBoxAsynchrone(pszMessage, nDefaut ? 0x34 : 0x134, false, piProcedure);
}
void CComposanteOBJ::OKAnnulerAsynchrone(const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _CommunMessageBoxAsynchrone(pszMessage, 0x31, false, piProcedure);
}
void CComposanteOBJ::OKAnnulerAsynchrone(int nDefaut, const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _CommunMessageBoxAsynchrone(pszMessage, nDefaut ? 0x31 : 0x131, false, piProcedure);
}
void CComposanteOBJ::ConfirmerAsynchrone(const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _CommunMessageBoxAsynchrone(pszMessage, 0x33, false, piProcedure);
}
void CComposanteOBJ::ConfirmerAsynchrone(int nDefaut, const wchar_t* pszMessage, IAppelMethode* piProcedure) {
    _CommunMessageBoxAsynchrone(pszMessage, nDefaut == 0 ? 0x133 : nDefaut == 2 ? 0x233 : 0x33, false, piProcedure);
}
// ---- The asynchronous question and the built messages ----
// The question's text and each button caption are built by the machine's
// string building over the call's parameters from the third on (every one
// of them, however many); a caption's line breaks become spaces. The
// question is then asked without waiting.
void CComposanteOBJ::DialogueAsynchrone(CDescriptionQuestionExec* pclDescription, IAppelMethode* piProcedure) {
    if (!pclDescription) return;
    std::vector<CTString> tabParametres;
    if (!kvboites::_bLitParametres(*this, 3, &tabParametres)) return;
    IVM* piVM = kvboites::_piVMAppel(*this);
    CDescriptionQuestionExec clQuestion(*pclDescription);
    kvboites::_ConstruitChaine(piVM, pclDescription->m_sMessage.pszGet(), tabParametres, &clQuestion.m_sMessage);
    for (int i = 0; i < clQuestion.nGetNbBouton(); ++i) {
        CQuestionBoutonExec* pcl = clQuestion.pclGetBouton(i);
        CTString sLibelle;
        kvboites::_ConstruitChaine(piVM, pcl->m_sLibelle.pszGet(), tabParametres, &sLibelle);
        kvboites::_LibelleBouton(sLibelle, &pcl->m_sLibelle);
    }
    _CommunMessageBoxAsynchrone(clQuestion.m_sMessage.pszGet(), 0, true, piProcedure);
}

// InfoConstruit / ErreurConstruit: the message built by the machine from the
// format and the call's parameters from the second on (an empty text when
// the machine builds none), shown with the information or error icon.
void CComposanteOBJ::_BoiteConstruite(const wchar_t* pszFormat, unsigned nType) {
    std::vector<CTString> tabParametres;
    if (!kvboites::_bLitParametres(*this, 2, &tabParametres)) return;
    CTString sTexte(L"");
    if (IVM* piVM = kvboites::_piVMAppel(*this)) {
        std::vector<CTString> tab;
        tab.reserve(tabParametres.size() + 1);
        tab.emplace_back(pszFormat ? pszFormat : L"");
        tab.insert(tab.end(), tabParametres.begin(), tabParametres.end());
        CAny clResultat;
        CXErrorModule clErreur;
        CXYString<wchar_t> s;
        if (kvboites::_bAppelleVM(piVM, kvboites::kCOMPOSANTE_VM, kvboites::kFONCTION_VM_CONSTRUIT, tab, &clResultat,
                                  &clErreur) &&
            clResultat.__nFillString(s, nullptr) < 100 && s.pszGet())
            sTexte.Set(s);
    }
    _nCommunMessageBox(sTexte.pszGet() ? sTexte.pszGet() : L"", nType, nullptr, nullptr, nullptr, nullptr);
}
void CComposanteOBJ::InfoConstruit(const wchar_t* pszFormat) { _BoiteConstruite(pszFormat, 0x40); }
void CComposanteOBJ::ErreurConstruit(const wchar_t* pszFormat) { _BoiteConstruite(pszFormat, 0x10); }
