// The application object: the one object of the module that stands for the
// running application (CExe, reached through gpclExe). It lives from the
// module's first start to its last stop and keeps the list of open main
// windows and the active window, the host's virtual machine and library
// shop, the project object, the timers the virtual machine asks for, the
// busy cursor, the hand-off of work to the GUI thread, the settings of the
// next window to open and the application-wide flags that other parts of the
// module read and write directly. The virtual machine and the other modules
// reach it through its aggregate CIExe (interface IExe, whose order is the
// calling contract; other modules see it as IObjetApplicationOBJ,
// base/abi/IObjGate.h).
//
// Windows pass as opaque CFenPrincipale pointers: what the application object
// asks of a window goes through the module-wide hooks IFenetresExe, which
// the window code implements (until then: no window is alive).
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "base/objects/Objet.h"
#include "base/values/Any.h"
#include "base/strings/Tstring.h"
#include "gui/application/BitOptionFaa.h"
#include "gui/application/TimerHandlerCallBack.h"
#include "gui/composante/ChronoObj.h"
#include "gui/composante/FileFactory.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ObjetAPCode.h"

class CChamp;
class CExe;
class CFenPrincipale;
class CKLLibrary;
class CKVBuffer;
class CNomStandard;
class CObjetAPCodeOBJ;
class CProjet;
class CXError;
class IConstruitBlocTraduction;
class IDumpMemoire;
class ILibShop;
class INQContextExtended;
class IObjetAPCodeOBJ;
class IParametreFenetre;
class IParamResultatTlm;
class IPeintre;
class ITestFactory;
class IVM;
class QWidget;
// Classes of the application's members that come with the drawing, image,
// calendar, speech and automatic-feature code; null until then.
class CAppelMainThread_QT;
// The application services' (R).
class CKLMemoImage;
class IImageLoader;
class IImagePNT;
class IPersistance;
struct tagSIZE;
class IConvertisseurHtmlRtf;
class IMainOLE;
class CCacheSysImage;
class CDessinChampImage;
class CInfoDessinPourCalcTaille;
class CSysImageFactory;
class CTabLibelleFaa;
class CTableauJourFeries;
class IReconnaissanceVocale;
class IVisiteurChamp;

// The window-event callback: object name, processing identifier, the
// window's 64-bit context.
using PFN_CALLBACK_FENETRE = void (*)(const wchar_t* pszNom, eID_FEN_TRAITEMENT eTraitement, int64_t nContexte);
// The end-of-initialisation callback: (user data, 0, null) closes the splash
// screen, (user data, 1, text) shows a message on it.
using PFN_CALLBACK_FININIT = void (*)(void* pData, int nAction, const wchar_t* pszMessage);
// A control method applied to every control of every window.
using PFN_METHODE_CHAMP = void (*)(CChamp* pclChamp);

// ---- The application object's interface (aggregate CIExe) ----
// Order is the calling contract: never reorder or insert.
class IExe {
public:
    virtual void DestroyAgregat() = 0;                                       // 0
    virtual int AddRef() = 0;                                                // 1
    virtual int Release() = 0;                                               // 2
    virtual CObjet* pclGetObjet() = 0;                                       // 3
    virtual void Run() = 0;                                                  // 4
    virtual void ModeTestFen(const wchar_t* pszNom) = 0;                     // 5
    virtual void LoadVM(IVM* piVM) = 0;                                      // 6
    virtual void UseNQContext(INQContextExtended* piContexte) = 0;           // 7
    virtual IObjetAPCodeOBJ* pIGetProjectObject() = 0;                       // 8
    virtual void SetCallBack(PFN_CALLBACK_FENETRE pfn) = 0;                  // 9
    virtual void SetProjectPath(const wchar_t* pszChemin) = 0;               // 10
    virtual IObjetAPCodeOBJ* pIGetFenetreFromName(const wchar_t* pszNom) = 0;  // 11
    virtual void* hCreeTimerVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur) = 0;  // 12
    virtual void SupprimeTimerVM(void* hTimer) = 0;                          // 13
    virtual wchar_t cGetSeparateurMillier() = 0;                             // 14
    virtual wchar_t cGetSeparateurDecimal() = 0;                             // 15
    virtual void FermeTout() = 0;                                            // 16
    virtual void SetHandleParentSuivant(void* hParent) = 0;                  // 17
    virtual void* hGetHandleParentSuivant() = 0;                             // 18
    virtual void* hGetHwndFenTrace() = 0;                                    // 19
    virtual void SetParamOuvreInfoRessource(CKLLibrary* pclLibrairie, void* pInfo) = 0;  // 20
    virtual void* hCreeTimerTempReelVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur) = 0;  // 21
    virtual void ApercuInteractif() = 0;                                     // 22
    virtual bool bApercuInteractif2() = 0;                                   // 23
    virtual void onModifDeviseAffParDefaut() = 0;                            // 24
    virtual bool bChangeGabaritComposant() = 0;                              // 25
    virtual IObjetAPCodeOBJ* pIGetFenetreFromNameAndComponent(const wchar_t* pszNom, IVM* piVM) = 0;  // 26
    virtual void SetContexteNQSuivant(INQContextExtended* piContexte) = 0;   // 27
    virtual INQContextExtended* pGetContexteNQSuivant() = 0;                 // 28
    virtual void SetCallbackFinInit(PFN_CALLBACK_FININIT pfn, void* pData) = 0;  // 29
    virtual void OuvreEmulateurWindowsCE() = 0;                              // 30
    virtual void SetParamPlateformeCE_OBSOLETE(void* pParam) = 0;            // 31
    virtual void SetNomProjetEdition(const wchar_t* pszNom) = 0;             // 32
    virtual void SetIconeProjetEdition(const wchar_t* pszIcone) = 0;         // 33
    virtual void SetTypeKVFileOuvreSuivant(uint32_t dwType) = 0;             // 34
    virtual uint32_t dwGetTypeKVFileOuvreSuivant() = 0;                      // 35
    virtual void LanceActionDebuggerMT() = 0;                                // 36
    virtual void JoueAnimation() = 0;                                        // 37
    virtual void InitParamAnimProjet() = 0;                                  // 38
    virtual void LanceActionGeneriqueVMMainThread(int32_t nAction, int64_t nArgument) = 0;  // 39
    virtual bool bJoueAnimationEx() = 0;                                     // 40
    virtual void SablierVrai() = 0;                                          // 41
    virtual void SablierFaux() = 0;                                          // 42
    virtual void SetTestFactory(ITestFactory* piFactory) = 0;                // 43
    virtual bool bTraceDebut() = 0;                                          // 44
    virtual void TraceFin() = 0;                                             // 45
    virtual bool bTrace(const wchar_t* pszTexte, IVM* piVM, CXError* pclErreur) = 0;  // 46
    virtual void SetCBOnOuvreSansContexteKLE(void* pfn) = 0;                 // 47
    virtual void SetVerouAuto(bool b) = 0;                                   // 48
    virtual void SetDelaisVerouAppli(int nDelai) = 0;                        // 49
    virtual void VerouilleAppli() = 0;                                       // 50
    virtual int nGetDelaisVerouAppli() = 0;                                  // 51
    virtual bool bGetVerouAuto() = 0;                                        // 52
    virtual void SetHandleParentSuivantForceChild(void* hParent) = 0;        // 53
    virtual void* piCreeAnimChampProjetObj() = 0;                            // 54
    virtual void* pstGetParamPlateformeCE_OBSOLETE() = 0;                    // 55
    virtual bool bTimerDesactive() = 0;                                      // 56
    virtual void SetTimerDesactive(bool b) = 0;                              // 57
    virtual const wchar_t* pszGetExtVideoSupportees() = 0;                   // 58
    virtual void* piCreeFaaProjet() = 0;                                     // 59
    virtual void* piCreeTableFaaVierge() = 0;                                // 60
    virtual void* piGetPlateformCE() = 0;                                    // 61
    virtual bool bChargeKVLOBJ() = 0;                                        // 62
    virtual void SetPlateformCE(void* pi) = 0;                               // 63
    virtual void SetModeMigreVersNouveau(bool b) = 0;                        // 64
    virtual bool bEnModeMigreVersNouveau() = 0;                              // 65
    virtual bool bInOuvrePopup() = 0;                                        // 66
    virtual void SetInOuvrePopup(bool b) = 0;                                // 67
    virtual bool bOuvreFenetreExterne() = 0;                                 // 68
    virtual bool bFermeFenetreExterne() = 0;                                 // 69
    virtual int nChangeAlphabet(int nCharset, CXError* pclErreur) = 0;       // 70
    virtual void AfficheSablier() = 0;                                       // 71
    virtual IObjetAPCodeOBJ* piGetFenActive() = 0;                           // 72
    virtual void* hGetFenActive() = 0;                                       // 73
    virtual void SetCtxFenSuivant(int64_t nContexte) = 0;                    // 74
    virtual void ChangeNation(int nLangue) = 0;                              // 75
    virtual bool bCoqueEstValide() = 0;                                      // 76
    virtual void SetDansFonctionnaliteFramework(bool b) = 0;                 // 77
    virtual bool bGetDansFonctionnaliteFramework() = 0;                      // 78
    virtual void* piGetEmuleFonte() = 0;                                     // 79
    virtual void SetIReg(void* pi) = 0;                                      // 80
    virtual void SetFenSuivanteNonMobile(bool b) = 0;                        // 81
    virtual void* piCreeAnimChampProjetPlateforme() = 0;                     // 82
    virtual wchar_t cGetSeparateurDecimalObj() = 0;                          // 83
    virtual wchar_t cGetSeparateurMillierObj() = 0;                          // 84
    virtual void vResetGlobaleAvantTest() = 0;                               // 85
    virtual bool bGetParametreMasqueNumEstForce(int nParametre) = 0;         // 86
    virtual void SetIParamFenetreSuivant(IParametreFenetre* piParam) = 0;    // 87
    virtual void LanceAppliAssocieWinRT() = 0;                               // 88
    virtual void FlushTelemetrieTouteFen() = 0;                              // 89
    virtual bool bGetLibelleFaa() = 0;                                       // 90
    virtual int nGetTempsTotalInactiviteUser() = 0;                          // 91
    virtual void SetParamResultTlm(IParamResultatTlm* piParam) = 0;          // 92
    virtual void* piGetEveObjAdder_OBSOLETE() = 0;                           // 93
    virtual void GetModifE3DernierGo() = 0;                                  // 94
    virtual void GetModifE3Fichier() = 0;                                    // 95
    virtual bool bGetLibelleSousTypeEveTlm(int nGenre, CObjetAPCodeOBJ* pclObjet, CTString* psLibelle) = 0;  // 96
    virtual bool bOperationInterneEnCours() = 0;                             // 97
    virtual int eOrientationEcranSimulateur() = 0;                           // 98
    virtual bool bGetJsonQuestionEd() = 0;                                   // 99
    virtual bool ExtraitTraductionFenFromBuffer(CKVBuffer* pclBuffer, IConstruitBlocTraduction* piBloc) = 0;  // 100
    virtual void TraceSupprimeTout() = 0;                                    // 101
    virtual void vSetAutoriseDPIParEcran(bool b) = 0;                        // 102
    virtual void* piGetThreadManager() = 0;                                  // 103
    virtual void OuvreSimulateurMobile() = 0;                                // 104
    virtual CTStringAnsi vczGetLicenceGoogleMaps() = 0;                      // 105
    // 106, 107: the destructors.
    virtual ~IExe() = default;
};

// The aggregate: a back pointer, sharing the object's reference count.
class CIExe final : public IExe {
public:
    explicit CIExe(CExe* pclExe) : m_pclExe(pclExe) {}
    void DestroyAgregat() override { delete this; }
    int AddRef() override;
    int Release() override;
    CObjet* pclGetObjet() override;
    void Run() override {}
    void ModeTestFen(const wchar_t* pszNom) override;
    void LoadVM(IVM* piVM) override;
    void UseNQContext(INQContextExtended* piContexte) override;
    IObjetAPCodeOBJ* pIGetProjectObject() override;
    void SetCallBack(PFN_CALLBACK_FENETRE pfn) override;
    void SetProjectPath(const wchar_t* pszChemin) override;
    IObjetAPCodeOBJ* pIGetFenetreFromName(const wchar_t* pszNom) override;
    void* hCreeTimerVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur) override;
    void SupprimeTimerVM(void* hTimer) override;
    wchar_t cGetSeparateurMillier() override { return L' '; }
    wchar_t cGetSeparateurDecimal() override { return L','; }
    void FermeTout() override;
    void SetHandleParentSuivant(void* hParent) override;
    void* hGetHandleParentSuivant() override;
    void* hGetHwndFenTrace() override { return nullptr; }
    void SetParamOuvreInfoRessource(CKLLibrary* pclLibrairie, void* pInfo) override;
    void* hCreeTimerTempReelVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur) override;
    void ApercuInteractif() override {}
    bool bApercuInteractif2() override { return false; }
    void onModifDeviseAffParDefaut() override;
    bool bChangeGabaritComposant() override { return false; }
    IObjetAPCodeOBJ* pIGetFenetreFromNameAndComponent(const wchar_t* pszNom, IVM* piVM) override;
    void SetContexteNQSuivant(INQContextExtended* piContexte) override;
    INQContextExtended* pGetContexteNQSuivant() override;
    void SetCallbackFinInit(PFN_CALLBACK_FININIT pfn, void* pData) override;
    void OuvreEmulateurWindowsCE() override {}
    void SetParamPlateformeCE_OBSOLETE(void*) override {}
    void SetNomProjetEdition(const wchar_t* pszNom) override;
    void SetIconeProjetEdition(const wchar_t* pszIcone) override;
    void SetTypeKVFileOuvreSuivant(uint32_t dwType) override;
    uint32_t dwGetTypeKVFileOuvreSuivant() override;
    void LanceActionDebuggerMT() override {}
    void JoueAnimation() override {}
    void InitParamAnimProjet() override;
    void LanceActionGeneriqueVMMainThread(int32_t nAction, int64_t nArgument) override;
    bool bJoueAnimationEx() override { return false; }
    void SablierVrai() override;
    void SablierFaux() override;
    void SetTestFactory(ITestFactory* piFactory) override;
    bool bTraceDebut() override { return true; }
    void TraceFin() override {}
    bool bTrace(const wchar_t* pszTexte, IVM* piVM, CXError* pclErreur) override;
    void SetCBOnOuvreSansContexteKLE(void*) override {}
    void SetVerouAuto(bool) override {}
    void SetDelaisVerouAppli(int) override {}
    void VerouilleAppli() override {}
    int nGetDelaisVerouAppli() override { return 0; }
    bool bGetVerouAuto() override { return false; }
    void SetHandleParentSuivantForceChild(void* hParent) override;
    void* piCreeAnimChampProjetObj() override { return nullptr; }
    void* pstGetParamPlateformeCE_OBSOLETE() override { return nullptr; }
    bool bTimerDesactive() override;
    void SetTimerDesactive(bool b) override;
    const wchar_t* pszGetExtVideoSupportees() override { return L""; }
    void* piCreeFaaProjet() override { return nullptr; }
    void* piCreeTableFaaVierge() override { return nullptr; }
    void* piGetPlateformCE() override { return nullptr; }
    bool bChargeKVLOBJ() override;
    void SetPlateformCE(void*) override {}
    void SetModeMigreVersNouveau(bool) override {}
    bool bEnModeMigreVersNouveau() override { return false; }
    bool bInOuvrePopup() override;
    void SetInOuvrePopup(bool b) override;
    bool bOuvreFenetreExterne() override { return false; }
    bool bFermeFenetreExterne() override { return false; }
    int nChangeAlphabet(int nCharset, CXError* pclErreur) override;
    void AfficheSablier() override {}
    IObjetAPCodeOBJ* piGetFenActive() override;
    void* hGetFenActive() override { return nullptr; }
    void SetCtxFenSuivant(int64_t nContexte) override;
    void ChangeNation(int nLangue) override;
    bool bCoqueEstValide() override { return false; }
    void SetDansFonctionnaliteFramework(bool b) override;
    bool bGetDansFonctionnaliteFramework() override;
    void* piGetEmuleFonte() override { return nullptr; }
    void SetIReg(void*) override {}
    void SetFenSuivanteNonMobile(bool b) override;
    void* piCreeAnimChampProjetPlateforme() override { return nullptr; }
    wchar_t cGetSeparateurDecimalObj() override;
    wchar_t cGetSeparateurMillierObj() override;
    void vResetGlobaleAvantTest() override;
    bool bGetParametreMasqueNumEstForce(int nParametre) override;
    void SetIParamFenetreSuivant(IParametreFenetre* piParam) override;
    void LanceAppliAssocieWinRT() override {}
    void FlushTelemetrieTouteFen() override;
    bool bGetLibelleFaa() override { return false; }
    int nGetTempsTotalInactiviteUser() override;
    void SetParamResultTlm(IParamResultatTlm* piParam) override;
    void* piGetEveObjAdder_OBSOLETE() override { return nullptr; }
    void GetModifE3DernierGo() override {}
    void GetModifE3Fichier() override {}
    bool bGetLibelleSousTypeEveTlm(int nGenre, CObjetAPCodeOBJ* pclObjet, CTString* psLibelle) override;
    bool bOperationInterneEnCours() override { return false; }
    int eOrientationEcranSimulateur() override { return 0; }
    bool bGetJsonQuestionEd() override { return false; }
    bool ExtraitTraductionFenFromBuffer(CKVBuffer* pclBuffer, IConstruitBlocTraduction* piBloc) override;
    void TraceSupprimeTout() override {}
    void vSetAutoriseDPIParEcran(bool b) override;
    void* piGetThreadManager() override { return nullptr; }
    void OuvreSimulateurMobile() override {}
    CTStringAnsi vczGetLicenceGoogleMaps() override;

private:
    CExe* m_pclExe;
};

// What the application object asks of a main window. One module-wide
// instance, set by the window code (CExe::s_SetFenetres); the neutral one
// sees every window as dead, so that nothing is found, closed or visited.
class IFenetresExe {
public:
    virtual ~IFenetresExe() = default;
    // The window as an object with code (its count, names, interface).
    virtual CObjetAPCodeOBJ* pclGetObjet(CFenPrincipale*) { return nullptr; }
    virtual bool bVivant(CFenPrincipale*) { return false; }
    virtual bool bModeEdition(CFenPrincipale*) { return true; }
    virtual bool bIsAliasStandard(CFenPrincipale*, const CNomStandard&) { return false; }
    virtual bool bIsNamedStandard(CFenPrincipale*, const CNomStandard&) { return false; }
    // The window's virtual machine, or null.
    virtual IVM* piGetVM(CFenPrincipale*) { return nullptr; }
    virtual CFenPrincipale* pclGetFenParente(CFenPrincipale*) { return nullptr; }
    // The context value handed to the window at its opening (SetCtxFenSuivant).
    virtual int64_t nGetContexteFen(CFenPrincipale*) { return 0; }
    virtual bool bEstPopup(CFenPrincipale*) { return false; }
    virtual bool bEnFermeture(CFenPrincipale*) { return false; }
    virtual bool bEnCreation(CFenPrincipale*) { return false; }
    virtual void Ferme(CFenPrincipale*) {}
    // The native window and back: whether a native window still exists and
    // the window object of one (null when it has none).
    virtual void* hGetFenSysteme(CFenPrincipale*) { return nullptr; }
    virtual bool bFenSystemeVivante(void*) { return false; }
    virtual CFenPrincipale* pclGetFenDeFenSysteme(void*) { return nullptr; }
    virtual void SetLockWindowUpdateFen(CFenPrincipale*, bool /*bVerrou*/, int /*nMode*/) {}
    virtual void DoSurToutLesChamp(CFenPrincipale*, PFN_METHODE_CHAMP) {}
    // Hands the visitor each control of the window (of the type, -1: all).
    virtual void VisiteChamps(CFenPrincipale*, IVisiteurChamp*, int /*nType*/) {}
    virtual void onModifDeviseAffParDefaut(CFenPrincipale*) {}
    virtual void FlushTelemetrie(CFenPrincipale*) {}
    // The user acted in the window (kind 0: an event of a control or of
    // the window): a long inactivity measured for telemetry ends.
    virtual void onActionUtilisateur(CFenPrincipale*, int /*nAction*/) {}
    virtual void DumpMemoireFen(CFenPrincipale*, IDumpMemoire*) {}
    // The window's current language and its change while open.
    virtual int nGetLangue(CFenPrincipale*) { return 0; }
    virtual void ChangeLangueFenOuverte(CFenPrincipale*, int /*nAncienne*/, int /*nNouvelle*/) {}
    virtual bool bEstFenPatienceAvantImpression(CFenPrincipale*) { return false; }
    virtual bool bEstFenEmulateur(CFenPrincipale*) { return false; }
    virtual bool bCodeInitExecuteEntierement(CFenPrincipale*) { return false; }
    virtual bool bInitApresCreateFait(CFenPrincipale*) { return true; }
    // Whether the window lets an object's event code run now.
    virtual bool bPreExecutePcode(CFenPrincipale*, CObjetAPCodeOBJ*, int /*nEvenement*/, int /*nOption*/) {
        return true;
    }
    // The control bound to a widget or to one of its parents up to its
    // top-level widget (null when none is), and a control taking the focus
    // itself (its window records it, its widget gets the keyboard).
    virtual CObjetAPCodeOBJ* pclGetChampDeWidget(QWidget*) { return nullptr; }
    virtual void ChampPrendFocus(CObjetAPCodeOBJ*) {}
};

class CExe final : public CObjet {
public:
    CExe();
    ~CExe() override;
    CExe(const CExe&) = delete;
    CExe& operator=(const CExe&) = delete;

    // ---- Creation ----
    // Stores gpclExe in *ppObjet with one more reference: 0 (E_FAIL without one).
    static int32_t hResCreateInstance(void** ppObjet);
    // The hooks towards the windows (null puts the neutral ones back); the
    // caller keeps them alive.
    static void s_SetFenetres(IFenetresExe* pi);
    static IFenetresExe& s_Fenetres();

    // ---- CObjet, then the virtual operations added, in slot order ----
    void CreateAgregat() override;
    // The open window of that standard name, as an object with code, or null.
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags);
    virtual int nGetIDObjet() { return 0; }
    // The measuring painter (kept for the object's life), without a reference.
    virtual IPeintre* piGetPeintreCalcTailleCache();

    // ---- Windows (under the window-list lock) ----
    void AjouteFenetre(CFenPrincipale* pclFen);
    void SupprimeFenetre(CFenPrincipale* pclFen);
    bool bEstFenOuverte(CFenPrincipale* pclFen);
    void GetListeFenetreOuverte(std::vector<CFenPrincipale*>& tab, CFenPrincipale* pclSauf);
    void GetListeFenFilles(CFenPrincipale* pclParent, std::vector<CFenPrincipale*>& tab);
    void FermeToutesLesFillesDe(CFenPrincipale* pclParent);
    void FermeToutesLesFillesPopupDe(CFenPrincipale* pclParent);
    void FermeTout();
    bool bFenEnFermetureExiste();
    bool bFenEnOuvertureExiste();
    void SetLockAllWindowUpdate(bool bVerrou);
    void DoSurToutLesChamp(PFN_METHODE_CHAMP pfn);
    void VisiteToutChampTypeFenetreOuverte(IVisiteurChamp* piVisiteur, int nType);
    void onModifDeviseAffParDefaut();
    void FlushTelemetrieTouteFen();
    void DumpMemoire(IDumpMemoire* piDump);
    // Lookups by name. The pcl forms are for the GUI thread; the pI forms
    // answer the window's interface with a reference taken under the lock
    // (the caller releases it), so that they may be called from any thread.
    CFenPrincipale* pclGetFenetreFromName(const wchar_t* pszNom);
    CFenPrincipale* pclGetFenetreFromName(const CNomStandard& clNom);
    CFenPrincipale* pclGetFenetreFromNameAndComponent(const wchar_t* pszNom, IVM* piVM);
    CFenPrincipale* pclGetFenetreFromNameAndIComposant(const CNomStandard& clNom, void* piComposant);
    IObjetAPCodeOBJ* pIGetFenetreFromName(const wchar_t* pszNom);
    IObjetAPCodeOBJ* pIGetFenetreFromNameAndComponent(const wchar_t* pszNom, IVM* piVM);
    // The active window (holds one reference).
    void SetFenActive(CFenPrincipale* pclFen);
    // A window being destroyed stops being the active one, without the
    // release of the reference the application would hold on it (a window
    // destroyed outside its count, or one whose last reference went).
    void OublieFenActive(CFenPrincipale* pclFen);
    CFenPrincipale* pclGetFenActive() const { return m_pclFenActive; }
    CFenPrincipale* pclGetFenFromMainThread() const { return m_pclFenActive; }
    IObjetAPCodeOBJ* piGetFenActive();
    void* hGetFenActive() const { return nullptr; }
    void SetFenMessageLoopOwner(CFenPrincipale* pclFen) { m_pclFenMessageLoopOwner = pclFen; }
    CFenPrincipale* pclGetFenMessageLoopOwner() const { return m_pclFenMessageLoopOwner; }
    bool b1erFenetreEnCoursDOuverture();
    void On1ereFenetreOuverte(CFenPrincipale* pclFen);
    const CTString& sGetNom1ereFenetre() const { return m_sNom1ereFenetre; }
    // Whether the application has had its first window.
    bool b1ereFenetreOuverte() const { return !m_b1ereFenetrePasOuverte; }

    // ---- Virtual machine and host ----
    void LoadVM(IVM* piVM);
    IVM* piGetVM() const { return m_piVM; }
    int nGetModeVM() const { return m_nModeVM; }
    void UseNQContext(INQContextExtended* pi) { m_piContexteNQ = pi; }
    INQContextExtended* piGetNQContext() const { return m_piContexteNQ; }
    // Keeps the first library shop handed over.
    void GivLibShop(ILibShop* piLibShop);
    ILibShop* piGetLibShop() const { return m_piLibShop; }
    int nGetModeGestionErreur();
    bool bErreurKLAffichee();
    bool bDialogueDebuggerEnCours();
    int eGetLangueCourante();
    // The virtual machine's project information (kind 0), or null.
    void* piGetInfoProjet();
    void vResetGlobaleAvantTest();
    void InitParamAnimProjet();
    void SetCallBack(PFN_CALLBACK_FENETRE pfn) { m_pfnCallBack = pfn; }
    PFN_CALLBACK_FENETRE pfnGetCallBack() const { return m_pfnCallBack; }
    void SetCallbackFinInit(PFN_CALLBACK_FININIT pfn, void* pData);
    void FermeSplashScreen();
    void SetMessageSpashScreen(const wchar_t* pszTexte);
    bool bTrace(const wchar_t* pszTexte, IVM* piVM, CXError* pclErreur);
    bool bTraceDebut() { return true; }
    void TraceFin() {}
    void TraceSupprimeTout() {}
    IObjetAPCodeOBJ* pIGetProjectObject();
    CProjet* pclGetProjet() const { return m_pclProjet; }
    void ModeTestFen(const wchar_t* pszNom);
    bool bModeTestFen() const { return m_bModeTestFen; }
    const CTString& sGetNomFenTest() const { return m_sNomFenTest; }
    void SetProjectPath(const wchar_t* pszChemin);
    const CTString& sGetProjectPath() const { return m_sCheminProjet; }
    void SetNomProjetEdition(const wchar_t* psz) { m_sNomProjetEdition = psz ? psz : L""; }
    void SetIconeProjetEdition(const wchar_t* psz) { m_sIconeProjetEdition = psz ? psz : L""; }
    CFileFactory& clGetFileFactory() { return m_clFileFactory; }

    // ---- Settings and small state ----
    void SetHandleParentSuivant(void* h);
    void SetHandleParentSuivantForceChild(void* h);
    void* hGetHandleParentSuivant() const { return m_hParentSuivant; }
    bool bGetForceChildSuivant() const { return m_bForceChildSuivant; }
    void SetContexteNQSuivant(INQContextExtended* pi) { m_piContexteNQSuivant = pi; }
    INQContextExtended* pGetContexteNQSuivant() const { return m_piContexteNQSuivant; }
    void SetTypeKVFileOuvreSuivant(uint32_t dw) { m_dwTypeKVFileSuivant = dw; }
    uint32_t dwGetTypeKVFileOuvreSuivant() const { return m_dwTypeKVFileSuivant; }
    void SetCtxFenSuivant(int64_t n) { m_nCtxFenSuivant = n; }
    int64_t nGetCtxFenSuivant() const { return m_nCtxFenSuivant; }
    void SetIParamFenetreSuivant(IParametreFenetre* pi);
    IParametreFenetre* piGetIParamFenetreSuivant() const { return m_piParamFenetreSuivant; }
    void SetFenSuivanteNonMobile(bool b) { m_bFenSuivanteNonMobile = b; }
    bool bGetFenSuivanteNonMobile() const { return m_bFenSuivanteNonMobile; }
    void SetFenetrePourProchainChargement(CFenPrincipale* pcl) { m_pclFenProchainChargement = pcl; }
    CFenPrincipale* pclGetFenetrePourProchainChargement() const { return m_pclFenProchainChargement; }
    void SetLastParamRepriseSaisie(CObjetAPCodeOBJ* pclObjet, int nCommande);
    int nGetLastCmdRepriseSaisie() const { return m_pclRepriseSaisie ? m_nCmdRepriseSaisie : 0; }
    CObjetAPCodeOBJ* pclGetLastObjetRepriseSaisie() const { return m_pclRepriseSaisie; }
    void SetChampContextuelExe(const wchar_t* pszNom, CObjetAPCodeOBJ* pclObjet);
    CObjetAPCodeOBJ* pclGetChampContextuel() const { return m_pclChampContextuel; }
    const CTString& sGetNomChampContextuel() const { return m_sNomChampContextuel; }
    void SetTestFactory(ITestFactory* pi);
    ITestFactory* piGetTestFactory() const { return m_piTestFactory; }
    // The automatic features disabled for the whole application.
    void SetFlagDesactiveFAA(const CBitOptionFaa& cl) { m_clFaaDesactive = cl; }
    const CBitOptionFaa& clGetFlagDesactiveFAA() const { return m_clFaaDesactive; }
    // ---- custom captions of automatic features (F) ----
    // The application's custom captions of feature menu entries
    // (FaaApplication.cpp): null until the first one is set; the object owns
    // the table. Ajoute sets (adds or replaces), Supprime removes (false
    // when the feature had none).
    CTabLibelleFaa* pclGetTabLibelleFaa() const { return m_pclTabLibelleFaa; }
    void AjouteLibelleFaaPerso(int nIdFaa, const wchar_t* pszLibelle);
    bool SupprimeLibelleFaaPerso(int nIdFaa);
    void _LibereTabLibelleFaa();
    // ---- end (F) ----
    int nGetLienCouleur(int eType) const;
    void SetLienCouleur(int eType, int nCouleur);
    void onChangeLangue(int nLangue);
    void ChangeNation(int nLangue) { onChangeLangue(nLangue); }
    int nChangeAlphabet(int nCharset, CXError* pclErreur);
    void onDebutUserInactifLongtemps();
    void onFinUserInactifLongtemps();
    int nGetTempsTotalInactiviteUser() const;
    wchar_t cGetSeparateurMillier() const { return L' '; }
    wchar_t cGetSeparateurDecimal() const { return L','; }
    wchar_t cGetSeparateurDecimalObj();
    wchar_t cGetSeparateurMillierObj();
    bool bGetParametreMasqueNumEstForce(int nParametre);
    CDessinChampImage* pclGetDessinChampImage() const { return m_pclDessinChampImage; }
    // ---- Public holidays of the application ----
    // The application's holiday table (made by the controls' area; null in
    // programs linked without it), empty with its defined flag 0 at start.
    CTableauJourFeries* pclGetTableauJourFeries() const { return m_pclJoursFeries; }
    CSysImageFactory* pclGetCacheSysImagePNT() const { return m_pclCacheSysImagePNT; }
    IReconnaissanceVocale* piGetReconnaissanceVocale() const { return m_piReconnaissanceVocale; }
    CTStringAnsi vczGetLicenceGoogleMaps() const { return m_sLicenceGoogleMaps; }
    void SetParamOuvreInfoRessource(CKLLibrary* pclLibrairie, void* pInfo);
    bool ExtraitTraductionFenFromBuffer(CKVBuffer* pclBuffer, IConstruitBlocTraduction* piBloc);
    // The extraction of a compiled window's texts, which needs the
    // windows and controls: installed by the window functions (none: false).
    using PFNExtraitTraductionFen = bool (*)(CKVBuffer* pclBuffer, IConstruitBlocTraduction* piBloc);
    static void s_SetExtraitTraductionFen(PFNExtraitTraductionFen pfn);
    bool bGetLibelleSousTypeEveTlm(int nGenre, CObjetAPCodeOBJ* pclObjet, CTString* psLibelle);
    void SetParamResultTlm(IParamResultatTlm* pi) { m_piParamResultatTlm = pi; }
    IParamResultatTlm* piGetParamResultTlm() const { return m_piParamResultatTlm; }
    // Whether the telemetry results show over the windows as they open: the
    // machine's answer when it was given (LoadVM, IVM slot 402 asked with 1).
    bool bAfficheResultatTlmOuverture() const { return m_bAfficheResultatTlmOuverture; }
    void SetVMCodeEnCours(IVM* pi) { m_piVMCodeEnCours = pi; }
    IVM* piGetVMCodeEnCours() const { return m_piVMCodeEnCours; }
    // The object that code designated for the focus (not counted; given
    // the focus once the code has returned), null when none.
    void SetObjetFocusParCode(CObjetAPCodeOBJ* pcl) { m_pclObjetFocusParCode = pcl; }
    CObjetAPCodeOBJ* pclGetObjetFocusParCode() const { return m_pclObjetFocusParCode; }
    void SetCurseurSurvoleSaisie(const wchar_t* psz) { m_sCurseurSurvoleSaisie = psz ? psz : L""; }
    const wchar_t* pszGetCurseurSurvoleSaisie() const { return m_sCurseurSurvoleSaisie.pszGet(); }
    void vSetAutoriseDPIParEcran(bool b) { m_bAutoriseDPIParEcran = b; }
    bool bGetAutoriseDPIParEcran() const { return m_bAutoriseDPIParEcran; }

    // Flags.
    bool bTimerDesactive() const { return m_bTimerDesactive; }
    void SetTimerDesactive(bool b) { m_bTimerDesactive = b; }
    bool bInOuvrePopup() const { return m_bInOuvrePopup; }
    void SetInOuvrePopup(bool b) { m_bInOuvrePopup = b; }
    bool bGetDansFonctionnaliteFramework() const { return m_bDansFonctionnaliteFramework; }
    void SetDansFonctionnaliteFramework(bool b) { m_bDansFonctionnaliteFramework = b; }
    bool bFermeToutEnCours() const { return m_bFermeTout; }
    bool bInProcTimer() const { return m_bInProcTimer; }
    void SetOuvertureMenuContextuel(bool b) { m_bOuvertureMenuContextuel = b; }
    bool bOuvertureMenuContextuel() const { return m_bOuvertureMenuContextuel; }
    // The thread that made the object: the GUI thread.
    uint64_t nGetThreadGUI() const { return m_nThreadGUI; }

    // Constant answers of this build.
    void* piCreeFaaProjet() { return nullptr; }
    void* piCreeTableFaaVierge() { return nullptr; }
    void* piCreeAnimChampProjetObj() { return nullptr; }
    void* piCreeAnimChampProjetPlateforme() { return nullptr; }
    void* piGetThreadManager() { return nullptr; }
    void* piGetEmuleFonte() { return nullptr; }
    void* piGetEveObjAdder_OBSOLETE() { return nullptr; }
    void* pclGetImageFactory() { return nullptr; }
    void* pclGetEvenementMulti() { return nullptr; }
    void* pclGetCacheSysImage() { return nullptr; }
    void* pclGetPaletteDonneCouleurGabarit() { return nullptr; }
    void* piGetPlateformCE() { return nullptr; }
    void* pstGetParamPlateformeCE_OBSOLETE() { return nullptr; }
    void* hGetHwndFenTrace() { return nullptr; }
    bool bEnModeMigreVersNouveau() { return false; }
    bool bEmuleMobile() { return false; }
    bool bEnModeTestDeLaKvlObj() { return false; }
    bool bOperationInterneEnCours() { return false; }
    bool bGetVerouAuto() { return false; }
    bool bOuvreFenetreExterne() { return false; }
    bool bFermeFenetreExterne() { return false; }
    bool bCoqueEstValide() { return false; }
    bool bChangeGabaritComposant() { return false; }
    bool bGetJsonQuestionEd() { return false; }
    bool bGetLibelleFaa() { return false; }
    bool bApercuInteractif2() { return false; }
    bool bChargeVignetteImageMemo() { return false; }
    bool bChargeVignetteImageMemoPNT() { return false; }
    bool bJoueAnimationEx() { return false; }
    bool bFaaProjetActifFromIdpop() { return false; }
    int nGetDelaisVerouAppli() { return 0; }
    int eOrientationEcranSimulateur() { return 0; }
    const wchar_t* pszGetExtVideoSupportees() { return L""; }
    void Run() {}
    void ApercuInteractif() {}
    void OuvreEmulateurWindowsCE() {}
    void OuvreSimulateurMobile() {}
    void SetModeMigreVersNouveau(bool) {}
    void SetParamPlateformeCE_OBSOLETE(void*) {}
    void SetPlateformCE(void*) {}
    void SetFaaActifFromIdPop(int, int) {}
    void LanceActionDebuggerMT() {}
    void SetCBOnOuvreSansContexteKLE(void*) {}
    void SetVerouAuto(bool) {}
    void SetDelaisVerouAppli(int) {}
    void VerouilleAppli() {}
    void InvalidateNCAllWindows() {}
    void UpdateAllWindows() {}
    void SetIReg(void*) {}
    void LanceAppliAssocieWinRT() {}
    void InitFenTraceSiTalmek() {}
    void GetModifE3DernierGo() {}
    void GetModifE3Fichier() {}
    void ChargeImage() {}
    void ChargeImageMemo() {}
    void ChargeImageFromBuffer() {}
    void JoueAnimation() {}

    // Application-wide settings that other parts read and write directly.
    // The application's closing delay for message boxes (DelaisAvantFermeture;
    // milliseconds, 0: none), read by boxes opened on any thread.
    std::atomic<int> m_nDelaiFermetureMessageBox{0};

    // A delay given to one box (InfoAvecDelai and its kin): held for the next
    // box this thread opens, which takes it, in place of the application's.
    // A box opened meanwhile by a timer's code, inside that box, or on
    // another thread keeps its own.
    class CDelaiProchaineBoite {
    public:
        explicit CDelaiProchaineBoite(int nDelai);
        ~CDelaiProchaineBoite();
        CDelaiProchaineBoite(const CDelaiProchaineBoite&) = delete;
        CDelaiProchaineBoite& operator=(const CDelaiProchaineBoite&) = delete;

    private:
        int m_nAvant;
    };
    // The delay of a box being opened on this thread: the one its caller
    // gave, taken once, else the application's.
    static int snPrendDelaiBoite();
    // Around a box shown on this thread: its delay taken (snPrendDelaiBoite)
    // and made the box's own for its time; answers what to give back to
    // sSortBoite.
    static int snEntreBoite(int* pnDelai);
    static void sSortBoite(int nAvant);
    // The delay of the box this thread is showing (the one a question window
    // counts down), else of the next one.
    static int snGetDelaiBoiteCourante();
    CObjetAPCodeOBJ* m_pclFermetureAutoMessageBox = nullptr;
    CObjetAPCodeOBJ* m_pclSauveAutourMessageBox = nullptr;
    bool m_bMessageBoxPersoEnCours = false;
    QWidget* m_pWidgetRecoitFocus = nullptr;           // the native widget being given the focus
    uint32_t m_dwOptionFocus = 0;                      // bit 0x1: controls refuse the focus
    bool m_bSupprimeEspacesColonnes = false;
    uint32_t m_dwOptionsExportTable = 0;
    int m_nStyleMenuPopup = 0;
    int m_nOptionDessinImageGrisee = 1;
    bool m_bGrisagePlat = false;                       // disabled captions drawn in one grey, not embossed
    bool m_bImageChargeValeur = false;
    CTString m_sFenPrecedente;                         // the previously opened window

    // ---- application services (R) ----
    // Persistent user values (ExePersistance.cpp): pszNom is the persistence
    // name of the value's owner, pszCle the value's key. The host's service
    // is asked once and kept (released by the destructor); without one,
    // writes do nothing and reads find nothing. piVM is the writing
    // application's virtual machine, handed to the service.
    IPersistance* piGetPersistance(CXError* pclErreur);
    void PersistDebutOperationEnBloc();
    void PersistFinOperationEnBloc();
    void SavePersistantUserValue(IVM* piVM, const wchar_t* pszNom, const wchar_t* pszCle, const wchar_t* pszValeur);
    void SavePersistantUserValue_Int(IVM* piVM, const wchar_t* pszNom, const wchar_t* pszCle, int nValeur);
    void SavePersistantUserValueA(IVM* piVM, unsigned nCodePage, const wchar_t* pszNom, const wchar_t* pszCle,
                                  const char* pszValeur);
    // True when a value is stored; "Val" never written reads as absent.
    bool bReadPersistantUserValue(IVM* piVM, const wchar_t* pszNom, const wchar_t* pszCle, CTString& sValeur);
    int nReadPersistantUserValue_Int(IVM* piVM, const wchar_t* pszNom, const wchar_t* pszCle, int nDefaut);
    bool bReadPersistantUserValueFromA(IVM* piVM, unsigned nCodePage, const wchar_t* pszNom, const wchar_t* pszCle,
                                       CTString& sValeur);
    // The directory the save-as selection proposes its file in (empty: none).
    const CTString& sGetRepertoireDefaut() const { return m_sRepertoireDefaut; }
    void SetRepertoireDefaut(const wchar_t* pszRepertoire) { m_sRepertoireDefaut = pszRepertoire ? pszRepertoire : L""; }
    CTString m_sRepertoireDefaut;
    // The texts controls show instead of a value (eCHAINEERREUR 0 to 3:
    // "+++++", "#####", "###", ""); a kind outside 0 to 3 reads as kind 3
    // and is not written; a null text puts the default back.
    const CAny& rclGetChaineErreur(int eChaine) const;
    void SetChaineErreur(int eChaine, const wchar_t* pszTexte);
    // Images for drawing (ExeServices.cpp), made by the painter: *ppiImage
    // receives a new image with one reference, or null when nothing loads
    // (a previous image there is released first). pstTaille, when given,
    // receives the size of the image loaded.
    void ChargeImagePNT(IImageLoader* piLoader, const wchar_t* pszNom, IPeintre* piPeintre, IImagePNT** ppiImage,
                        tagSIZE* pstTaille, int nFacteurDPI, int nFlags, CXError* pclErreur);
    void ChargeImageMemoPNT(CKLMemoImage* pclMemo, const tagSIZE* pstTailleSouhaitee, IPeintre* piPeintre,
                            IImagePNT** ppiImage, tagSIZE* pstTaille, int nStyle, int* pnSortie);
    void ChargeImagePntFromRessourceOBJ(int nRessource, const wchar_t* pszNom, IPeintre* piPeintre,
                                        CXError* pclErreur, int nFlags, IImagePNT** ppiImage);
    void ChargeImagePntFromBuffer(const void* pData, int nTaille, IPeintre* piPeintre, CXError* pclErreur,
                                  int nFlags, IImagePNT** ppiImage);
    // "format<TAB>width<TAB>height<TAB>0" of the bitmap a memo holds (its
    // bytes, else its file; the painter's images give no bit depth); false,
    // with the module's message 1093 in sTexte, when it does not load.
    bool bGetInfoBitmap(CKLMemoImage* pclMemo, IVM* piVM, CTString& sTexte);

private:
    void _TermPersistance();
    // A new empty image of the painter (one reference), or null.
    IImagePNT* _piCreeImagePNT(CXError* pclErreur);
    // The display texts, given their defaults on first use: the application
    // object is made before the string allocator is there.
    void _InitChainesErreur() const;
    mutable CAny m_tabAnyChaineErreur[4];
    mutable bool m_bChainesErreurPretes = false;

public:
    // ---- end (R) ----

    // ---- timers, hand-off, busy cursor, gates ----
    // Defined with the timers, the hand-off and the gates (ExeTimers.cpp,
    // ExeGates.cpp); the constructor calls _InitAppelMainThread, the
    // destructor _TermTimers then _TermAppelMainThread.
    void* hCreeTimerVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur);
    void* hCreeTimerTempReelVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur);
    void SupprimeTimerVM(void* hTimer);
    void CheckTimerTempsReel();
    bool bTimerTempsReelExiste();
    ISystemTimer* piCreeSystemTimer();
    // The tick of a system timer (the handler's function).
    static void KVCallBackTimerProc(QWidget* pFenetre, unsigned int nMessage, ISystemTimer* piTimer, unsigned long nTemps);
    void LanceActionGeneriqueVMMainThread(int32_t nAction, int64_t nArgument);
    void ReceiveActionGeneriqueVMMainThread(int32_t nAction, int64_t nArgument);
    void SablierVrai();
    void SablierFaux();
    void SablierFauxTous();
    void SablierAnnuleTout();
    void AfficheSablier() {}
    bool bSablierAffiche() const { return m_bSablierAffiche; }
    int nGetNbSablier() const { return m_nNbSablier; }
    IMainOLE* PIGetMainOLE();
    IConvertisseurHtmlRtf* piGetConvertisseurHtmlRtf();
    void NQDisableDispatchUIMessage(bool bDesactive);
    bool bModeUtilitaire_PocketOuTalmek();
    const wchar_t* pszGetNomProjet();
    void InitGestionGabaritEnDialoquePerso();
    bool bMsgBoxPersonalisees();
    bool bMsgBoxMobilePersonalisees();
    bool bChargeKVLOBJ();

private:
    // Made by the constructor on the GUI thread, freed by the destructor.
    void _InitAppelMainThread();
    void _TermAppelMainThread();
    // Frees the timer records still held (the destructor).
    void _TermTimers();
    // Gives back the OLE gate and the converter kept (the destructor).
    void _TermPasserelles();
    void* _hCreeTimer(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur, bool bTempsReel);
    void _TicTimer(ISystemTimer* piTimer);

    // Real-time timers are made, checked and deleted on any thread: the
    // table has its own lock, never held while the virtual machine runs.
    std::mutex m_mutexTimer;
    std::vector<STTimerInfo> m_tabTimer;
    CAppelMainThread_QT* m_pclAppelMainThread = nullptr;
    bool m_bSablierAffiche = false;
    int m_nNbSablier = 0;
    std::recursive_mutex m_mutexSablier;
    std::atomic<bool> m_bInProcTimer{false};
    IMainOLE* m_piMainOLE = nullptr;
    IConvertisseurHtmlRtf* m_piConvertisseurHtmlRtf = nullptr;
    void* m_piPersistance = nullptr;
    bool m_bKVLOBJCharge = false;
    bool m_bMsgBoxPersoLu = false;
    bool m_bMsgBoxPerso = false;
    bool m_bMsgBoxMobilePerso = false;
    CTString m_sNomProjet;  // the project service's answer, kept for pszGetNomProjet
    // ---- end of timers, hand-off, busy cursor, gates ----

private:
    friend class CIExe;
    // The window-list walk from the most recently added back, under the lock.
    CFenPrincipale* _pclCherche(const CNomStandard& clNom, const CNomStandard* pclAlias, bool bReference);
    CFenPrincipale* _pclChercheDansComposant(const CNomStandard& clNom, void* piComposant, bool bReference);
    CFenPrincipale* _pclChercheNomComposant(const wchar_t* pszNom, IVM* piVM, bool bReference);
    IObjetAPCodeOBJ* _piInterfaceFen(CFenPrincipale* pclFen, bool bReferencePrise);

    CFileFactory m_clFileFactory;
    bool m_bModeTestFen = false;
    CTString m_sNomFenTest;
    // The open windows in the order they were added; no reference held.
    std::vector<CFenPrincipale*> m_tabFenetre;
    std::recursive_mutex m_mutexFenetre;
    CFenPrincipale* m_pclFenMessageLoopOwner = nullptr;
    CFenPrincipale* m_pclFenActive = nullptr;  // one reference
    IVM* m_piVM = nullptr;
    int m_nModeVM = 0;
    INQContextExtended* m_piContexteNQ = nullptr;
    ILibShop* m_piLibShop = nullptr;
    CProjet* m_pclProjet = nullptr;
    PFN_CALLBACK_FENETRE m_pfnCallBack = nullptr;
    CObjetAPCodeOBJ* m_pclRepriseSaisie = nullptr;  // not referenced
    int m_nCmdRepriseSaisie = 0;
    CTString m_sCheminProjet;
    CTString m_sNomProjetEdition;
    CTString m_sIconeProjetEdition;
    CTString m_sNomChampContextuel;
    CObjetAPCodeOBJ* m_pclChampContextuel = nullptr;  // one reference
    void* m_hParentSuivant = nullptr;
    bool m_bForceChildSuivant = false;
    bool m_bFenSuivanteNonMobile = false;
    INQContextExtended* m_piContexteNQSuivant = nullptr;
    uint32_t m_dwTypeKVFileSuivant = 0;
    int64_t m_nCtxFenSuivant = 0;
    IParametreFenetre* m_piParamFenetreSuivant = nullptr;  // one reference
    CFenPrincipale* m_pclFenProchainChargement = nullptr;
    uint64_t m_nThreadGUI = 0;
    bool m_b1ereFenetrePasOuverte = true;
    CTString m_sNom1ereFenetre;
    bool m_bFermeTout = false;
    bool m_bTimerDesactive = false;
    PFN_CALLBACK_FININIT m_pfnFinInit = nullptr;
    void* m_pDataFinInit = nullptr;
    // The disabled automatic features, all clear at start.
    CBitOptionFaa m_clFaaDesactive;
    ITestFactory* m_piTestFactory = nullptr;
    CTableauJourFeries* m_pclJoursFeries = nullptr;
    CDessinChampImage* m_pclDessinChampImage = nullptr;
    CCacheSysImage* m_pclCacheSysImageDessin = nullptr;
    CSysImageFactory* m_pclCacheSysImage = nullptr;
    CSysImageFactory* m_pclCacheSysImagePNT = nullptr;
    CInfoDessinPourCalcTaille* m_pclInfoDessinCalcTaille = nullptr;
    bool m_bInOuvrePopup = false;
    bool m_bChangeLangueEnCours = false;
    bool m_bDansFonctionnaliteFramework = false;
    IReconnaissanceVocale* m_piReconnaissanceVocale = nullptr;
    CTStringAnsi m_sLicenceGoogleMaps;
    CTabLibelleFaa* m_pclTabLibelleFaa = nullptr;
    int m_nTempsInactif = 0;  // seconds
    CChronoObj m_clChronoInactif;
    IParamResultatTlm* m_piParamResultatTlm = nullptr;
    bool m_bAfficheResultatTlmOuverture = false;
    IVM* m_piVMCodeEnCours = nullptr;
    CObjetAPCodeOBJ* m_pclObjetFocusParCode = nullptr;
    int m_tabLienCouleur[4] = {-1, -1, -1, -1};
    CTString m_sCurseurSurvoleSaisie;
    bool m_bAutoriseDPIParEcran = true;
    bool m_bOuvertureMenuContextuel = false;
    bool m_bAnimProjetInitialise = false;
};

// The objects' hooks (IEnvironnementObjet) that the application object
// answers: the active window, the widget being given the focus, the pending
// resume-input request; the main window's part goes to IFenetresExe. The
// module's start installs one; the window code derives from it.
class CEnvironnementExe : public IEnvironnementObjet {
public:
    CObjetAPCodeOBJ* pclGetObjetFenetre(CFenPrincipale* pclFen) override;
    bool bFenVivante(CFenPrincipale* pclFen) override;
    bool bFenModeEdition(CFenPrincipale* pclFen) override;
    bool bFenPreExecutePcode(CFenPrincipale* pclFen, CObjetAPCodeOBJ* pclObjet, int nEvenement, int nOption) override;
    CFenPrincipale* pclGetFenActive() override;
    bool bSetFenActive(CFenPrincipale* pclFen) override;
    QWidget* pGetWidgetRecoitFocus() override;
    void SetWidgetRecoitFocus(QWidget* p) override;
    STSauvePRS stGetRepriseSaisie() override;
    void SetRepriseSaisie(const STSauvePRS& st) override;
    // The keyboard focus as Qt holds it; the controls through IFenetresExe.
    QWidget* pGetFenetreFocus() override;
    void DonneFocus(QWidget* pWidget) override;
    CObjetAPCodeOBJ* pclGetChampDeWidget(QWidget* pWidget) override;
    void ChampPrendFocus(CObjetAPCodeOBJ* pclChamp) override;
};

// The application object, from the module's first start to its last stop.
extern CExe* gpclExe;

// The process-wide forced character set (one byte) and its code page, set
// by CExe::nChangeAlphabet.
uint8_t OBJ_byGetCharsetForce();
uint32_t OBJ_dwGetCodePageForce();

// The display text of a kind (CExe::rclGetChaineErreur) of gpclExe; the
// default texts while there is no application object.
const CAny& rclGetChaineErreur1(int eChaine);

// The module's start and stop (gui/composante/ModuleOBJ.cpp): makes the
// application object (false when it cannot) and releases it.
bool OBJ_bCreeExe();
void OBJ_LibereExe();
