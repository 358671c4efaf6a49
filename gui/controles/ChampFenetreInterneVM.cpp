// The internal window control's event code, virtual machine and data
// context: the machine and data context the inner window's code runs in
// (the host's, or its own for an independent inner window), the codes run
// when the host window opens, when the source is replaced and when it is
// unloaded, the destination's own codes 173 and 174 (never re-entered),
// name and id lookups, the load error shown at initialisation, and the
// persisted values of the inner controls.
//
// Every code run may destroy the control or its window: each step holds a
// reference on the control, or checks that its widget is still alive,
// before touching it again.
#include <cstring>
#include <memory>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/IPasserellesExe.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/containers/HashBase.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/GroupeChamp.h"
#include "gui/champ/PlanDeLaFenetre.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/objet/EnvironnementObjet.h"

namespace {

// Errors of the internal window's codes.
constexpr unsigned kFI_ERR_CODE_REENTRANT = 10206;  // a loading or unloading code re-entered
constexpr unsigned kFI_ERR_CHARGEMENT = 10401;      // the load error as the user sees it
// Load errors that stay in the control's caption and are not shown again.
constexpr unsigned kFI_ERR_CHARGEMENT_MUET_1 = 10136;
constexpr unsigned kFI_ERR_CHARGEMENT_MUET_2 = 1025;

// Machine modes of an inner window's own machine.
constexpr int kFI_MODE_VM = 11;
constexpr int kFI_MODE_VM_SUPPORT = 16;
// The kind of data context the database manager makes for an inner window.
constexpr int kFI_GENRE_CONTEXTE = 31;
// The most arguments a call hands over.
constexpr int kFI_MAX_PARAMETRES = 256;

// The used-code tables (each ended by -1).
constexpr int32_t kTableDestination[] = {173, 174, 33, -1};
constexpr int32_t kTableDestinationOptionnel[] = {238, 245, 246, 247, -1};
constexpr int32_t kTableSource[] = {0, 14, 17, 42, 43, 2, 234, -1};
constexpr int32_t kTableSourceOptionnel[] = {15, 16, 198, 231, 232, 233, 238, 245, 246, 247, 264, 285, -1};

// One more reference on the control for the length of a step, taken only
// when the control is counted (one not counted yet is not released by its
// code either).
class CGardeFI {
public:
    explicit CGardeFI(CChampFenetreInterne* pcl) : m_pcl(pcl->nGetRefFen() != 0 ? pcl : nullptr) {
        if (m_pcl) m_pcl->AddRef();
    }
    ~CGardeFI() {
        if (m_pcl) m_pcl->nRelease();
    }
    // The control is held and its count says it lives on after the step
    // (the guard's own reference aside).
    bool bCompte() const { return m_pcl != nullptr; }
    CGardeFI(const CGardeFI&) = delete;
    CGardeFI& operator=(const CGardeFI&) = delete;

private:
    CChampFenetreInterne* m_pcl;
};

// Sets a flag for the length of a step.
class CMarqueFI {
public:
    explicit CMarqueFI(bool& b) : m_b(b) { m_b = true; }
    ~CMarqueFI() { m_b = false; }
    CMarqueFI(const CMarqueFI&) = delete;
    CMarqueFI& operator=(const CMarqueFI&) = delete;

private:
    bool& m_b;
};

bool bEstErreurMuette(unsigned nCode) {
    return nCode == kFI_ERR_CHARGEMENT_MUET_1 || nCode == kFI_ERR_CHARGEMENT_MUET_2;
}

}  // namespace

// ---------------------------------------------------------------------------
// Codes used and ids

const int32_t* CChampFenetreInterne::pclGetTablePcodeUtilise() {
    return bGetModeSource() ? kTableSource : kTableDestination;
}

const int32_t* CChampFenetreInterne::_vpclGetTablePcodeOptionnelUtilise() {
    return bGetModeSource() ? kTableSourceOptionnel : kTableDestinationOptionnel;
}

bool CChampFenetreInterne::vbTraitementExiste(uint32_t n) {
    if (CSuperChamp::vbTraitementExiste(n)) return true;
    // The source mode's optional codes exist whichever mode the control is in.
    if ((n >> 16) == 1) return false;
    return sbPCodeEstDansTable(kTableSourceOptionnel, static_cast<eID_FEN_TRAITEMENT>(n & 0xFFFF));
}

bool CChampFenetreInterne::vbMemeQWID(uint64_t qwID) {
    if (qwID == qwGetID()) return true;
    if (m_qwIDDestination != 0 && qwID == m_qwIDDestination) return true;
    return m_qwIDCode != 0 && qwID == m_qwIDCode;
}

void CChampFenetreInterne::CalculeIDCode() {
    CTString sNom;
    GetNomComplet(sNom);
    const wchar_t* psz = sNom.pszGet() ? sNom.pszGet() : L"";
    const wchar_t* pszPoint = std::wcschr(psz, L'.');
    m_qwIDCode = qwGetID() + dwHashValT(pszPoint ? pszPoint : psz);
}

void CChampFenetreInterne::MemoriseIDDestination() {
    if (m_bIDDestinationGardee) return;
    m_qwIDDestination = qwGetID();
    m_bIDDestinationGardee = true;
}

// ---------------------------------------------------------------------------
// Virtual machine and data context

IVM* CChampFenetreInterne::piGetVM() {
    if (m_piVMChargement) return m_piVMChargement;
    return CSuperChamp::piGetVM();
}

bool CChampFenetreInterne::_bVMIndependante() {
    if (m_pclComposante) return true;
    return CSuperChamp::_bVMIndependante();
}

void* CChampFenetreInterne::_vpGetContexteCreationVMIndependante(IVM*) { return m_pContexteCreation; }

INQContextExtended* CChampFenetreInterne::pclGetNQContext() {
    if (m_piContexte) return m_piContexte;
    return CSuperChamp::pclGetNQContext();
}

bool CChampFenetreInterne::bPartagecontexteNQAvecFen() {
    if (!m_piContexte || bGetContexteIndependant()) return false;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    return pclFen && pclFen->pclGetNQCtx() == m_piContexte;
}

int CChampFenetreInterne::_vnGetModeVMIndependante() {
    return bEstSupportFenetreInterne() ? kFI_MODE_VM_SUPPORT : kFI_MODE_VM;
}

void CChampFenetreInterne::_CreeVM(CFenPrincipale* pclSource) {
    CFenPrincipale* pclHote = pclGetFenPrincipale();
    if (!pclSource) {
        // Swipe: the super-control's own machine, from the host's (or the
        // container's when the control lies in one).
        if (bModeEdition()) return;
        IVM* piBase = nullptr;
        if (CConteneurChamp* pclConteneur = pclGetConteneur();
            pclConteneur && pclConteneur != static_cast<CConteneurChamp*>(pclHote))
            piBase = pclConteneur->piGetVM();
        if (!piBase && pclHote) piBase = pclHote->piGetVM();
        CreeVMIndependante(piBase);
        return;
    }
    if (piGetVMIndependante()) return;
    IVM* piBase = piGetVM();
    if (!piBase)
        if (CConteneurChamp* pclConteneur = pclGetConteneur()) piBase = pclConteneur->piGetVM();
    if (!piBase && pclHote) piBase = pclHote->piGetVM();
    if (!piBase) return;
    // A new machine (mode 16 or 11, the source's creation context), bound
    // to the control, which owns it.
    CreeVMIndependante(piBase);
    if (!piGetVMIndependante()) return;
    _CreeContexteNQ(pclSource);
}

void CChampFenetreInterne::_CreeContexteNQ(CFenPrincipale* pclSource) {
    if (!pclSource || m_piContexte) return;
    INQContextExtended* piSource = pclSource->pclGetNQCtx();
    if (!bGetContexteIndependant()) {
        INQContextExtended* piContexte = piSource;
        // Inside a super-control with a context that its machine accepts
        // to share with this control's machine: the super-control's.
        if (CSuperChamp* pclSC = pclGetSuperChampOwner(); pclSC && pclSC != this) {
            INQContextExtended* piSC = pclSC->pclGetNQContext();
            IVM* piVMSC = pclSC->piGetVM();
            if (piSC && piVMSC && piVMSC->bAccepteContexteNQPartage(piGetVMIndependante())) piContexte = piSC;
        }
        if (!piContexte) return;
        piContexte->vnPartage();
        m_piContexte = piContexte;
        m_bContexteNQPartage = true;
        return;
    }
    // Independent: a new context the database manager makes from the
    // source window's. Any failure leaves the control without one.
    if (!piSource || !gpclExe || !gpclExe->piGetLibShop()) return;
    CXErrorModule clErreur;
    auto* piManager = static_cast<INQManager*>(
        gpclExe->piGetLibShop()->pQueryProxy(NQMANAGER_PROXY, NQMANAGER_COMPOSANTE, L"NQManager", &clErreur));
    if (!piManager) return;
    INQContextExtended* piNouveau =
        piManager->piCreeContexte(piSource, kFI_GENRE_CONTEXTE, piGetVMIndependante(), 0, &clErreur);
    piManager->Release();
    if (!piNouveau) return;
    m_piContexte = piNouveau;
    m_bContexteNQPropre = true;
}

void CChampFenetreInterne::_LibereContexteNQ() {
    INQContextExtended* piContexte = m_piContexte;
    // Forgotten first: whatever runs meanwhile finds none.
    m_piContexte = nullptr;
    if (piContexte) {
        if (m_bContexteNQPartage) piContexte->vDetache(piGetVMIndependante());
        if (m_bContexteNQPropre) piContexte->vdwRelease();
    }
    m_bContexteNQPartage = m_bContexteNQPropre = false;
}

void CChampFenetreInterne::LibereVMIndependante() {
    _LibereContexteNQ();
    RAZInitialisationFI();
    CSuperChamp::LibereVMIndependante();
}

int CChampFenetreInterne::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    CalculeIDCode();
    if (m_pclFenBase) _CreeVM(m_pclFenBase);
    else if (m_bSwipe) _CreeVM(nullptr);
    // The anchoring growth offsets start again with the new widgets.
    for (int32_t& n : m_anDeltaAncrage) n = 0;
    const int n = CSuperChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (bGetModeSource()) {
        if (pclFen && pclFen->bModeEdition()) {
            rclGetPlans().SetPropPlanSimpleInt(0);
            s_EtatModifie();
        }
        return n;
    }
    _InitDestinationEnOuverture();
    // A source designed at another size than the control's stacks its
    // controls again (the source's design is in product units, the
    // control's stored size in screen units).
    if (m_pclFenBase && (nConvertKVVersAPI(m_pclFenBase->nGetLargeurClientInitiale()) != m_nLargeurInitiale ||
                         nConvertKVVersAPI(m_pclFenBase->nGetHauteurClientInitiale()) != m_nHauteurInitiale))
        ReInitListeZOrderEx(0);
    return n;
}

// ---------------------------------------------------------------------------
// Global declarations

bool CChampFenetreInterne::vbExecutePCodeDeclGlobaleAvantFen(CXError* pclErreur) {
    CGardeFI clGarde(this);
    if (m_piVMChargement) return true;
    // The controls of the control's own list first; the first failure fails.
    for (int i = 0; i < nGetNbChamp(); ++i) {
        CChamp* pcl = pclGetChamp(i);
        if (pcl && !pcl->vbExecutePCodeDeclGlobaleAvantFen(pclErreur)) return false;
        if (!bVivant()) return false;
    }
    if (!m_bFIInitialisee) {
        if (m_pclComposante) {
            if (!bExecutePCodeDeclGlobaleAvecParam(m_pclComposante, nullptr, 0, pclErreur, 2)) return false;
        } else {
            ExecutePCode(EVE_FI_DECLARATION);
        }
        m_bFIInitialisee = true;
    }
    return bVivant();
}

bool CChampFenetreInterne::bExecutePCodeDeclGlobaleAvecParam(CComposanteOBJ* pclModule, const CAny* ptabParam,
                                                             int nNbParam, CXError* pclErreur, int nPremier) {
    if (m_bFIInitialisee) return true;
    IVM* piVM = piGetVM();
    if (!piVM) return false;
    // Held across the code, which may destroy the control.
    CGardeFI clGarde(this);
    int nParametre = 0;
    // The values pushed stay alive until the code has run: the machine
    // reads a pushed value during the call only.
    std::vector<std::unique_ptr<CAny>> tabValeurs;
    if (ptabParam && nNbParam > 0) {
        // Given parameters: pushed as the call's own, none counted.
        for (int i = 0; i < nNbParam; ++i) piVM->bEmpileAny(&ptabParam[i], pclErreur);
    } else if (pclModule) {
        STKLAppel* pstAppel = pclModule->pstGetAppel();
        IVM* piVMAppel = pstAppel ? pstAppel->piVM : nullptr;
        if (piVMAppel && nPremier >= 1) {
            for (int i = nPremier; i < kFI_MAX_PARAMETRES && nParametre < kFI_MAX_PARAMETRES - nPremier; ++i) {
                auto pclValeur = std::make_unique<CAny>();
                _CXErrorModule<1> clErreurCopie;
                if (!piVMAppel->bLitArgument(i, pstAppel->nSlotResultat, pclValeur.get(), &clErreurCopie)) break;
                if (!piVM->bEmpileAny(pclValeur.get(), &clErreurCopie)) break;
                tabValeurs.push_back(std::move(pclValeur));
                ++nParametre;
            }
        }
    }
    {
        CMarqueFI clMarque(m_bDeclGlobalesEnCours);
        ::ExecutePCode(CExecutionPCode(piVM), static_cast<eID_FEN_TRAITEMENT>(EVE_FI_DECLARATION), this, nParametre,
                       pclErreur, nullptr);
        if (!bVivant()) return false;
    }
    if (pclErreur && pclErreur->bEstErreur()) return false;
    m_bFIInitialisee = true;
    return true;
}

// ---------------------------------------------------------------------------
// Initialisation

void CChampFenetreInterne::vExecutePCodeInit(unsigned nFlags) {
    if (m_bFinInitFaite || vbCodeInitExecuteEntierement()) return;
    CGardeFI clGarde(this);
    if (!m_clNomStandardFI.bEstVide() && m_pclFenBase) {
        _CXErrorModule<1> clErreur;
        if (!_bExecuteCodeChargementDest(&clErreur)) return;
    }
    // A control not counted yet runs only the loading code.
    if (!clGarde.bCompte() || !bVivant()) return;
    // The super-control's initialisation: the controls it owns, then its
    // own code 14 and the notice; the declarations ran before the host's
    // (vbExecutePCodeDeclGlobaleAvantFen) and are not run again.
    if (nFlags & 1) {
        // The list is read again at each step: a code may change it.
        for (int i = 0; i < nGetNbChampTotal(); ++i) {
            CChamp* pcl = pclGetChampProfondeur(i);
            if (pcl && pcl->pclGetSuperChampOwner() == this) pcl->vExecutePCodeInit(1);
            if (!bVivant()) return;
        }
    }
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_FI_INIT));
    if (!bVivant()) return;
    m_bFinInitFaite = true;
    if (IVM* piVM = piGetVMIndependante()) piVM->NotifieApresInit(static_cast<CObjetAPCodeOBJ*>(this));
}

bool CChampFenetreInterne::ExecutePCodeInitChargementDyn(CXError* pclErreur) {
    CGardeFI clGarde(this);
    if (!m_bFIInitialisee && !m_piVMChargement) {
        _CXErrorModule<1> clErreurLocale;
        CXError* pcl = pclErreur ? pclErreur : &clErreurLocale;
        ::ExecutePCode(CExecutionPCode(piGetVM()), static_cast<eID_FEN_TRAITEMENT>(EVE_FI_DECLARATION), this, 0, pcl,
                       nullptr);
        if (!bVivant()) return false;
        if (pcl->bEstErreur()) return false;
        m_bFIInitialisee = true;
    }
    // The inner controls this control owns, at any depth; the list is read
    // again at each step: a code may change it.
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        if (pcl && pcl->pclGetSuperChampOwner() == this) pcl->vExecutePCodeInit(EVE_FI_CAUSE_REMPLACEMENT);
        if (!bVivant()) return false;
    }
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_FI_INIT));
    if (!bVivant()) return false;
    m_bFinInitFaite = true;
    if (!m_piVMChargement)
        if (IVM* piVM = piGetVM()) piVM->NotifieApresInit(static_cast<CObjetAPCodeOBJ*>(this));
    return bVivant();
}

void CChampFenetreInterne::_InitApresPCodeInit_Exec() {
    CGardeFI clGarde(this);
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_FI_MAJ_VUE));
    if (!bVivant()) return;
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vExecCodeMajVueMVP();
        if (!bVivant()) return;
    }
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->InitApresPCodeInit();
        if (!bVivant()) return;
    }
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vInitApresPCodeFinInitFen();
        if (!bVivant()) return;
    }
}

void CChampFenetreInterne::InitApresPCodeInit() {
    CSuperChamp::InitApresPCodeInit();
    if (!m_pclErreurChargement || !m_pclErreurChargement->bEstErreur()) return;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen && pclFen->bModeEdition()) return;
    if (bEstErreurMuette(m_pclErreurChargement->nGetUserErrorCode())) return;
    vShowRuntimeErrorUser(m_pclErreurChargement);
}

void CChampFenetreInterne::vShowRuntimeErrorUser(CXError* pclErreur) {
    if (!pclErreur) return;
    IVM* piVM = piGetVM();
    if (!piVM)
        if (CFenPrincipale* pclFen = pclGetFenPrincipale()) piVM = pclFen->piGetVM();
    if (!piVM) return;
    CTString sNomComplet;
    GetNomComplet(sNomComplet);
    const wchar_t* pszMessage = pclErreur->pszGetUserMessage();
    CXErrorModule clErreur(*pclErreur);
    clErreur.ChangeUserError(KLL_pstGetMyModuleInfo(), kFI_ERR_CHARGEMENT,
                             sNomComplet.pszGet() ? sNomComplet.pszGet() : L"", pszGetNomLogiqueFenBase(),
                             pszMessage ? pszMessage : L"");
    if (!gpclExe || gpclExe->nGetModeVM() == 0) {
        // Shown outside any call, over the control's window.
        if (auto* pclModule = static_cast<CComposanteOBJ*>(piVM->pGetObjetComposante(1))) {
            const wchar_t* psz = clErreur.pszGetUserMessage();
            pclModule->_nCommunMessageBox(psz ? psz : L"", 0x10 /* MB_ICONSTOP */, pGetFenetre(),
                                          pclGetFenPrincipale(), nullptr, nullptr);
        }
        return;
    }
    // 8: an error is being handled already.
    if (piVM->nGetEtat(8, 0) != 0) return;
    piVM->nAfficheErreurExecution(&clErreur, 0);
}

// ---------------------------------------------------------------------------
// Destination codes

bool CChampFenetreInterne::_bExecutePCode_Dest(int nEvenement) {
    if (bModeEdition() || m_qwIDDestination == 0) return true;
    CGardeFI clGarde(this);
    const STSauvePRS stReprise = _stRazLastParamRepriseSaisie();
    const uint64_t qwID = qwGetID();
    SetQWID(m_qwIDDestination);
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(nEvenement));
    if (bVivant()) SetQWID(qwID);
    if (gpclExe && gpclExe->nGetLastCmdRepriseSaisie() != 0) return false;
    _RestaureLastParamRepriseSaisie(stReprise);
    return bVivant();
}

bool CChampFenetreInterne::_bExecuteCodeChargementDest(CXError* pclErreur) {
    if (m_bCodeChargementEnCours) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kFI_ERR_CODE_REENTRANT, pszGetName());
        return false;
    }
    CGardeFI clGarde(this);
    CMarqueFI clMarque(m_bCodeChargementEnCours);
    return _bExecutePCode_Dest(EVE_FI_CHARGEMENT_DEST);
}

bool CChampFenetreInterne::_bExecuteCodeDechargementDest(CXError* pclErreur) {
    if (m_bCodeChargementEnCours) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kFI_ERR_CODE_REENTRANT, pszGetName());
        return false;
    }
    if (!m_pclFenBase) return true;
    CGardeFI clGarde(this);
    CMarqueFI clMarque(m_bCodeChargementEnCours);
    return _bExecutePCode_Dest(EVE_FI_DECHARGEMENT_DEST);
}

void CChampFenetreInterne::vExecutePCodeScrlling() {
    CGardeFI clGarde(this);
    _bExecutePCode_Dest(EVE_FI_SCROLLING);
    if (bVivant()) ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_FI_SCROLLING));
}

void CChampFenetreInterne::vExecuteCodeAffectation(const CAny& clValeur) {
    CGardeFI clGarde(this);
    // Inside a looper or a column container the declarations run at the
    // first assignment.
    if (!m_bFIInitialisee && vbDansZROUZML() && piGetVMIndependante()) {
        ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_FI_DECLARATION));
        if (!bVivant()) return;
        m_bFIInitialisee = true;
    }
    CSuperChamp::vExecuteCodeAffectation(clValeur);
}

void CChampFenetreInterne::vExecCodeMajVueMVP() { ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_FI_MAJ_VUE)); }

// ---------------------------------------------------------------------------
// Closing

bool CChampFenetreInterne::_bExecuteCodeFermeture(bool bChampsDAbord) {
    if (!m_bFIInitialisee || nGetRefFen() == 0) return true;
    CGardeFI clGarde(this);
    if (!bVivant()) return false;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen || pclFen->vbRazRepriseSaisieEnFermeture()) _stRazLastParamRepriseSaisie();
    CAny clValeur;
    bool bValeur = false;
    if (IVM* piVM = piGetVM(); piVM && m_pclComposante) bValeur = piVM->bGetValeurRenvoyee(&clValeur) != 0;
    if (bChampsDAbord) {
        for (int i = 0; i < nGetNbChampTotal(); ++i) {
            CChamp* pcl = pclGetChampProfondeur(i);
            if (pcl && !pcl->vbExecuteCodeFermeture()) return false;
            if (!bVivant()) return false;
        }
    }
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_FI_FERMETURE));
    if (!bVivant()) return false;
    pclFen = pclGetFenPrincipale();
    if (bValeur && pclFen && &pclFen->clGetValeurRenvoyee() != &clValeur) pclFen->xSet_PropValeurRenvoyee(clValeur, nullptr);
    // A resume-input request made by the closing code on an object of this
    // control's window cancels the closing.
    if (gpclExe && gpclExe->nGetLastCmdRepriseSaisie() == 1) {
        CObjetAPCodeOBJ* pclObjet = gpclExe->pclGetLastObjetRepriseSaisie();
        if (pclObjet && pclObjet->_vpclGetFenPrincipale() == pclGetFenPrincipale()) return false;
    }
    m_bFIInitialisee = false;
    return true;
}

bool CChampFenetreInterne::bExecutreCodeBtnAbandon() {
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        auto* pclBouton = pcl ? static_cast<CBouton*>(pcl->vplCastToBouton()) : nullptr;
        if (pclBouton && pclBouton->eGetTypeBouton() == CBouton::TYPE_ABANDON)
            return pclBouton->bExecutePCodeAvecTest(static_cast<eID_FEN_TRAITEMENT>(EVE_FI_CLIC), 3, 0, nullptr);
    }
    return true;
}

void CChampFenetreInterne::RAZInitialisationFI() {
    m_bFIInitialisee = false;
    m_bFinInitFaite = false;
}

// ---------------------------------------------------------------------------
// Names and lookups

bool CChampFenetreInterne::vbIsNamedStandard(const CNomStandard& clNom) const {
    if (CSuperChamp::vbIsNamedStandard(clNom)) return true;
    if (bGetModeSource() || m_clNomStandardFI.bEstVide()) return false;
    const wchar_t* pszAutre = clNom.pszGetNom() ? clNom.pszGetNomStandard() : L"";
    return std::wcscmp(m_clNomStandardFI.pszGetNomStandard(), pszAutre) == 0;
}

CObjetAPCodeOBJ* CChampFenetreInterne::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    const int nBase = nGenre & 0xFF;
    // An option of a context menu this internal window brought to the host.
    auto bProprietaire = [this, &clNom](CObjetAPCodeOBJ* pclProprietaire) {
        return pclProprietaire == static_cast<CObjetAPCodeOBJ*>(this) ||
               (pclProprietaire && pclProprietaire->vbIsNamedStandard(clNom));
    };
    if (nBase == 2 && pclFen)
        if (COptionMenu* pcl = pclFen->pclFindOptionMenuCtxFromNameFI(clNom, this))
            if (bProprietaire(pcl->pclGetFenInterneSource())) return pcl;
    if (CObjetAPCodeOBJ* pcl = CSuperChamp::vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre)) return pcl;
    if (nBase == 0)
        if (CObjetAPCodeOBJ* pcl = CSuperChamp::vpclGetObjetAPCodeObjParNomStandard(clNom, (nGenre & ~0xFF) | 3))
            return pcl;
    if (pclFen && m_pclFenBase) {
        if (m_pclFenBase->pclGetGroupeFromName(clNom))
            if (CGroupeChamp* pcl = pclFen->pclGetGroupeFromName(clNom)) return pcl;
        if (nBase == 0) {
            if (CMenu* pclMenu = pclFen->pclFindCtxMenuFromName(clNom, this)) return pclMenu;
            if (COptionMenu* pcl = pclFen->pclFindOptionMenuCtxFromNameFI(clNom, this))
                if (bProprietaire(pcl->pclGetFenInterneSource())) return pcl;
        }
    }
    if (m_pclFenBase)
        if (CPlan* pcl = m_pclFenBase->pclGetPlanFromName(clNom)) return pcl;
    return nullptr;
}

void CChampFenetreInterne::vAddFilsToTableRechAnyChild(CConteneurChamp* pclConteneur) {
    if (!pclConteneur) return;
    CSuperChamp::vAddFilsToTableRechAnyChild(pclConteneur);
    if (bGetModeSource() || m_clNomStandardFI.bEstVide()) return;
    m_sNomStandardEnregistre.Set(m_clNomStandardFI.pszGetNomStandard());
    pclConteneur->AddChampToTableRech_WithName(this, m_sNomStandardEnregistre.pszGet());
}

void CChampFenetreInterne::vDelFilsToTableRechAnyChild(CConteneurChamp* pclConteneur, int nOptions) {
    if (!pclConteneur) return;
    CSuperChamp::vDelFilsToTableRechAnyChild(pclConteneur, nOptions);
    if (m_sNomStandardEnregistre.nTaille() == 0) return;
    pclConteneur->DelChampToTableRech_WithName(this, m_sNomStandardEnregistre.pszGet());
    m_sNomStandardEnregistre.Vide();
}

// ---------------------------------------------------------------------------
// Persisted values of the inner controls

void CChampFenetreInterne::SauveValeursPersistantes() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen || (pclFen->nGetOptionsPersistance() & 2)) return;
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        if (!pcl) continue;
        pcl->vSauveConfigurationEnFermeture();
        pcl->vSauveValeurPersistante();
    }
}

void CChampFenetreInterne::RestaureValeursPersistantes() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen || pclFen->bModeEdition() || (pclFen->nGetOptionsPersistance() & 2)) return;
    CGardeFI clGarde(this);
    const int nTotal = nGetNbChampTotal();
    for (int i = 0; i < nTotal; ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->SetLockWindowUpdate(1, 0);
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vInitFaaMemoriser();
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        if (!pcl) continue;
        pcl->vRestaureValeurPersistante();
        pcl->vRestaureConfigurationOuverture();
    }
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vAfterFirstResize();
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vApresRestaureConfigurationOuverture();
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->SetLockWindowUpdate(0, 0);
    if (bVivant()) InvalidateAllNCDirect();
}

// ---------------------------------------------------------------------------
// Other overrides

void CChampFenetreInterne::vGetNomPourTelemetrie(CTString& sNom) {
    sNom.Set(m_pclFenBase ? pszGetNomLogiqueFenBase() : L"");
}

bool CChampFenetreInterne::vbIgnoreSouris() {
    if (m_dwMode & MODE_UTILITAIRE_CHARGEMENT_TABLE) return true;
    return CSuperChamp::vbIgnoreSouris();
}

CObjetAPCodeOBJ* CChampFenetreInterne::piGetZROuColConteneurParentNoRef() {
    if (m_dwMode & MODE_UTILITAIRE_CHARGEMENT_TABLE) return nullptr;
    return CSuperChamp::piGetZROuColConteneurParentNoRef();
}

void CChampFenetreInterne::InvalideCacheDpi() {
    CSuperChamp::InvalideCacheDpi();
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->InvalideCacheDpi();
}
