// The main window's code context in the virtual machine, the data context
// it works in, the codes that run while it opens (the controls' global
// declarations, the window's declaration code, the controls' view-update
// and initialisation codes, the restoring of persistent values) and the
// window-wide operations of InitFenetre, mandatory input and the copies
// between data-file items and controls.
#include <cwchar>

#include "base/abi/INQContext.h"
#include "base/abi/ITestFactory.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"

// What the controls of later areas answer for the window, when they are
// linked in: an edit control's mandatory-input test (true when the input is
// acceptable) and whether the control's looper or table column declares an
// attribute for one of its properties (1: the value).
__attribute__((weak)) bool FENP_bTestSaisieObligatoire(CChamp* pclChamp);
__attribute__((weak)) bool FENP_bAttributExisteSurChampEtProp(CChamp* pclChamp, int nPropriete);
// The internal window control or control template that hosts a window
// being loaded as a source (null when none), and whether an internal
// window control is loading its source now.
__attribute__((weak)) CChampFenetreInterne* FENP_pclGetChampFISource(CFenPrincipale* pclFen, bool* pbSupport);
__attribute__((weak)) CChamp* FENP_pclGetChampModeleSource(CFenPrincipale* pclFen);
__attribute__((weak)) bool FENP_bChargementSourceFI(CChampFenetreInterne* pclChamp);

namespace {

// Type ids of the controls this part tells apart.
constexpr uint32_t kVM_ID_SAISIE = 2;
constexpr uint32_t kVM_ID_FENETRE_INTERNE = 32;
constexpr uint32_t kVM_ID_MODELE_DE_CHAMP = 42;

// Event codes the window runs here.
constexpr eID_FEN_TRAITEMENT kVM_EVE_DECLARATION = 0;
constexpr eID_FEN_TRAITEMENT kVM_EVE_INIT_CHAMP = 14;
constexpr eID_FEN_TRAITEMENT kVM_EVE_FIN_INIT = 34;
constexpr eID_FEN_TRAITEMENT kVM_EVE_MAJ_VUE = 234;

// The notice a code context receives when its window ends.
constexpr int kVM_NOTICE_FIN_FENETRE = 13;
// The machine gave the window no code context.
constexpr unsigned kVM_ERR_SANS_CONTEXTE = 10111;
// The value a persistence block of restoring is opened with.
constexpr uint32_t kVM_BLOC_RESTAURATION = 0x30005;

// A reference on the window for the length of a pass, taken only when the
// window is counted (a window that is not counted yet is not released by
// its code either).
class CGardeFenetreVM {
public:
    explicit CGardeFenetreVM(CFenPrincipale* pclFen) : m_pclFen(pclFen->nGetRefFen() != 0 ? pclFen : nullptr) {
        if (m_pclFen) m_pclFen->AddRef();
    }
    ~CGardeFenetreVM() {
        if (m_pclFen) m_pclFen->nRelease();
    }
    CGardeFenetreVM(const CGardeFenetreVM&) = delete;
    CGardeFenetreVM& operator=(const CGardeFenetreVM&) = delete;
    bool bCompte() const { return m_pclFen != nullptr; }

private:
    CFenPrincipale* m_pclFen;
};

[[noreturn]] void xLeveCopieVM(const CXError& clErreur) {
    _CXErrorModule<1> clCopie;
    clCopie.vCopy(&clErreur);
    throw clCopie;
}

}  // namespace

// ---------------------------------------------------------------------------
// The code context

void CFenPrincipale::InitVMOuvre(int eModeOuverture, IVM* piVMAppelant, int bSansContexte, STKLAppel* pstAppel) {
    if (bSansContexte != 0) return;
    _CXErrorModule<1> clErreur;
    if (!bReInitVMFenetre(piVMAppelant, m_bPopup ? 1 : eModeOuverture, pstAppel, &clErreur)) xLeveCopieVM(clErreur);
}

IVM* CFenPrincipale::_piGetVMParent() {
    if (bModeEdition()) return nullptr;
    if (m_pclFenParente) return m_pclFenParente->m_piVMFenetre;
    return gpclExe ? gpclExe->piGetVM() : nullptr;
}

bool CFenPrincipale::bReInitVMFenetre(IVM* piVMAppelant, int eModeOuverture, STKLAppel* pstAppel,
                                      CXError* pclErreur) {
    _TermVMFenetre();
    IVM* piParent = _piGetVMParent();
    if (!piParent) return true;
    m_piVMFenetre = piParent->piCreeContexteFenetre(piVMAppelant, eModeOuverture == 0 ? 2 : 1, m_qwHandleCode, pstAppel);
    if (!m_piVMFenetre) {
        // A machine that gives no context leaves the window without code,
        // which it cannot open with: an error of its own when it gave none.
        if (pclErreur && !pclErreur->bEstErreur()) {
            _CXErrorModule<1> clRefus(kVM_ERR_SANS_CONTEXTE);
            pclErreur->vCopy(&clRefus);
        }
        return false;
    }
    if (!m_piVMFenetre->bAttacheObjet(static_cast<CObjetAPCodeOBJ*>(this), pclErreur)) return false;
    if (gpclExe && !m_bSansTestFactory)
        if (ITestFactory* pi = gpclExe->piGetTestFactory()) pi->FenetreOuverte(this, eModeOuverture);
    return true;
}

void CFenPrincipale::_TermVMFenetre() {
    IVM* piVM = m_piVMFenetre;
    if (!piVM) return;
    piVM->NotifieFin(kVM_NOTICE_FIN_FENETRE);
    piVM->bAttacheObjet(nullptr, nullptr);
    m_piVMFenetre = nullptr;
    piVM->LibereContexte();
}

bool CFenPrincipale::bPossedeVM(IVM* piVM) {
    if (!piVM) return false;
    if (piVM == m_piVMFenetre) return true;
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i); pcl && pcl->piGetVM() == piVM) return true;
    return false;
}

void CFenPrincipale::VideChacheVM() {
    if (!m_piVMFenetre) return;
    m_piVMFenetre->VideCache();
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        IVM* piVM = pcl ? pcl->piGetVM() : nullptr;
        if (piVM && piVM != m_piVMFenetre) piVM->VideCache();
    }
}

void CFenPrincipale::_NotifieDebutBoucleModale() {
    if (m_piVMFenetre) m_piVMFenetre->DebutBoucleModale();
}

void CFenPrincipale::_NotifieFinBoucleModale() {
    if (m_piVMFenetre) m_piVMFenetre->FinBoucleModale();
}

bool CFenPrincipale::bFenDansComposant() { return m_piVMFenetre && m_piVMFenetre->piGetComposant() != nullptr; }

// ---------------------------------------------------------------------------
// The data context

void CFenPrincipale::DetermineContexteNQOuverture() {
    // A context the application set aside for the next window goes to this
    // one, and to no other.
    if (gpclExe)
        if (INQContextExtended* pi = gpclExe->pGetContexteNQSuivant()) {
            m_piContexteNQ = pi;
            gpclExe->SetContexteNQSuivant(nullptr);
            return;
        }
    INQContextExtended* piApplication = gpclExe ? gpclExe->piGetNQContext() : nullptr;
    if (m_pclFenParente && !m_piContexteNQ) {
        m_piContexteNQ = m_pclFenParente->m_piContexteNQ;
        return;
    }
    if (m_bCreateNewNQContext) {
        if (!m_piContexteNQ) m_piContexteNQ = piApplication;
        return;
    }
    if (!m_piContexteNQ) {
        m_piContexteNQ = piApplication;
        return;
    }
    // An inherited context: the window takes a share of it.
    m_piContexteNQ->vnPartage();
    m_bContexteNQPartage = 1;
}

void CFenPrincipale::SetNQContext(INQContextExtended* piContexte) {
    if (m_bContexteNQPartage && m_piContexteNQ) m_piContexteNQ->vDetache(m_piVMFenetre);
    m_piContexteNQ = piContexte;
    m_bContexteNQPartage = 0;
}

INQContextExtended* CFenPrincipale::pclGetNQCtx() {
    if (m_bChargementSpecial) return nullptr;
    if (m_piContexteNQ) return m_piContexteNQ;
    return gpclExe ? gpclExe->piGetNQContext() : nullptr;
}

// ---------------------------------------------------------------------------
// The opening codes

void CFenPrincipale::xAppelCodesOuverture(IVM* piVMAppelant, int nAppel) {
    if (!piVMAppelant) return;
    m_eLangue = piVMAppelant->nGetLangueCourante();
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        if (!pcl) continue;
        _CXErrorModule<1> clErreur;
        if (!pcl->vbExecutePCodeDeclGlobaleAvantFen(&clErreur) && clErreur.bEstErreur()) xLeveCopieVM(clErreur);
    }
    m_bCodeInitExecute = 1;
    CGardeFenetreVM clGarde(this);
    _CXErrorModule<1> clErreur;
    ::ExecutePCode(CExecutionPCode(piVMAppelant), kVM_EVE_DECLARATION, this, nAppel, &clErreur, nullptr);
    if (clErreur.bEstErreur()) xLeveCopieVM(clErreur);
    m_bCodeOuvertureFait = 1;
}

void CFenPrincipale::_AppelCodesInitChamp() {
    if (!bVivant()) return;
    CGardeFenetreVM clGarde(this);
    // The list is read again at each step: a code may change it.
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vExecCodeMajVueMVP();
        if (!bVivant()) return;
    }
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        // A super-control initialises the controls it owns.
        if (pcl && !pcl->pclGetSuperChampOwner()) pcl->vExecutePCodeInit(1);
        if (!bVivant()) return;
    }
}

void CFenPrincipale::InitApresPCodeInit() {
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->InitApresPCodeInit();
}

bool CFenPrincipale::bExecCodeMajVueMVP() {
    CGardeFenetreVM clGarde(this);
    if (!clGarde.bCompte()) return false;
    _bExecuteCodeFenetre(kVM_EVE_MAJ_VUE);
    return bVivant();
}

bool CFenPrincipale::_bExecuteCodeFenetre(eID_FEN_TRAITEMENT eEvenement) {
    if (!bVivant() || !vbPreExecutePcode(this, eEvenement, 0)) return false;
    ::ExecutePCode(CExecutionPCode(m_piVMFenetre), eEvenement, this, 0, nullptr, nullptr);
    return true;
}

bool CFenPrincipale::bExecuteCodeFinInit() {
    CGardeFenetreVM clGarde(this);
    return _bExecuteCodeFenetre(kVM_EVE_FIN_INIT);
}

void CFenPrincipale::NotifieApresInitVM() {
    if (m_piVMFenetre) m_piVMFenetre->NotifieApresInit(static_cast<CObjetAPCodeOBJ*>(this));
    for (int i = 0; i < nGetNbChampTotal() && bVivant(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vInitApresPCodeFinInitFen();
}

bool CFenPrincipale::vbPreExecutePcode(CObjetAPCodeOBJ* pclObjet, eID_FEN_TRAITEMENT eEvenement, EOptionPEP eOption) {
    if (eEvenement == kVM_EVE_DECLARATION || m_bCodeInitExecute) return true;
    // Before the declarations only the initialisation code of a control of
    // an internal window runs, during the pass of that window's loading.
    if (eEvenement != kVM_EVE_INIT_CHAMP || eOption != 1 || !pclObjet || pclObjet == this) return false;
    CChamp* pclChamp = dynamic_cast<CChamp*>(pclObjet);
    CChampFenetreInterne* pclFI = nullptr;
    if (!pclChamp || !pclChamp->bDansFenetreInterne(0, &pclFI) || !pclFI) return false;
    return !(FENP_bChargementSourceFI && FENP_bChargementSourceFI(pclFI));
}

// ---------------------------------------------------------------------------
// Persistent values and the first resize

void CFenPrincipale::_DispatchInitValeurPersistante() {
    if (gpclExe && !m_bSansTestFactory)
        if (ITestFactory* pi = gpclExe->piGetTestFactory(); pi && pi->bSansRestauration()) return;
    IStockPersistanceVM* piStock = m_piVMFenetre ? m_piVMFenetre->piGetStockPersistance() : nullptr;
    if (piStock) piStock->OuvreBloc(pszGetName() ? pszGetName() : L"", kVM_BLOC_RESTAURATION, vpszGetPathRegData());
    struct CFinBloc {
        CFenPrincipale* pclFen;
        IStockPersistanceVM* piStock;
        ~CFinBloc() {
            pclFen->m_bValeursRestaurees = 1;
            if (piStock) piStock->FermeBloc();
        }
    } clFin{this, piStock};
    RestaureValeursPersistantes();
}

void CFenPrincipale::RestaureValeursPersistantes() {
    const wchar_t* pszChemin = vpszGetPathRegData();
    if (!pszChemin || !*pszChemin) return;
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vRestaureValeurPersistante();
}

bool CFenPrincipale::_DispatchFirstResizeDone() {
    if (!m_bFirstResizePending) return false;
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) {
            pcl->vRestaureConfigurationOuverture();
            pcl->vAfterFirstResize();
        }
    m_bFirstResizePending = 0;
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vApresRestaureConfigurationOuverture();
    return true;
}

// ---------------------------------------------------------------------------
// InitFenetre, mandatory input, data-file copies

void CFenPrincipale::KLInitFenetre() {
    SetModifie(0);
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->CFenCommun::SetModifie(0);
    DonneFocusSuivant(nullptr, 1);
    _AppelCodesInitChamp();
    bExecuteCodeFinInit();
}

bool CFenPrincipale::bTesteSaisieObligatoire() {
    if (!FENP_bTestSaisieObligatoire) return true;
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        if (!pcl || pcl->dwGetId() != kVM_ID_SAISIE || FENP_bTestSaisieObligatoire(pcl)) continue;
        pcl->bSetFocusObjet(4, pcl->pGetFenetre(), nullptr, nullptr);
        return false;
    }
    return true;
}

bool CFenPrincipale::bFichierVersEcran(const wchar_t* pszFichier, CXError* pclErreur, unsigned int nOption) {
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i); pcl && !pcl->FichierVersUnChamp(pszFichier, nOption, pclErreur))
            return false;
    return true;
}

bool CFenPrincipale::bEcranVersFichier(const wchar_t* pszFichier, CXError* pclErreur) {
    const bool bFiltre = pszFichier && *pszFichier;
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pcl = pclGetChampProfondeur(i);
        if (!pcl) continue;
        if (bFiltre) {
            const wchar_t* pszLie = pcl->rclGetLienNQ().stGetPrimaire().m_sFichier.pszGet();
            if (wcscasecmp(pszFichier, pszLie ? pszLie : L"") != 0 && !pcl->bEstLieASourceMosa(pszFichier)) continue;
        }
        if (FENP_bAttributExisteSurChampEtProp && FENP_bAttributExisteSurChampEtProp(pcl, 1)) continue;
        if (!pcl->vbChampVersRubrique(0, pclErreur)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Kind of source window

bool CFenPrincipale::bEstIFrameSource() { return _pclGetChampIFrameHeberge() != nullptr; }

bool CFenPrincipale::bEstSourceModeleDeChamp() {
    return nGetNbChamp() == 1 && pclGetChamp(0) && pclGetChamp(0)->dwGetId() == kVM_ID_MODELE_DE_CHAMP;
}

CChampFenetreInterne* CFenPrincipale::_pclGetChampIFrameHeberge() {
    if (nGetNbChamp() != 1 || !pclGetChamp(0) || pclGetChamp(0)->dwGetId() != kVM_ID_FENETRE_INTERNE) return nullptr;
    return pclGetChamp(0)->vpclCastToFenetreInterne();
}

bool CFenPrincipale::bEstSupportFISource(CChampFenetreInterne** ppclChamp) {
    bool bSupport = false;
    CChampFenetreInterne* pcl = FENP_pclGetChampFISource ? FENP_pclGetChampFISource(this, &bSupport) : nullptr;
    if (!pcl || !bSupport) return false;
    if (ppclChamp) *ppclChamp = pcl;
    return true;
}

bool CFenPrincipale::bEstSupportModeleChpSource() {
    return FENP_pclGetChampModeleSource && FENP_pclGetChampModeleSource(this) != nullptr;
}
