// The common part of windows and controls: lifetime, aggregate, the common
// record, the virtual machine's services and the running of event code.
#include "gui/fenetre/FenCommun.h"

#include <cstring>
#include <cwchar>
#include <iterator>
#include <memory>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/animation/AnimateurObj.h"
#include "gui/application/DescriptionQuestionExec.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/fenetre/ControleurBase.h"
#include "gui/fenetre/ConvertisseurUniteEcranFen.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/VueBase.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/Libelle.h"
#include "gui/objet/ConversionMemorisee.h"
#include "gui/objet/IObjetAPCode.h"
#include "gui/style/Style.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleCalendrier.h"
#include "gui/draw/ImagePourProp.h"
#include "gui/style/StyleJauge.h"
#include "gui/valeurs/ValeursOBJ.h"

// ---------------------------------------------------------------------------
// The module-wide runner of event code

void ExecutePCode(const CExecutionPCode& clExecution, eID_FEN_TRAITEMENT eEvenement, CObjetAPCodeOBJ* pclObjet,
                  int nParametre, CXError* pclErreur, IObjetAPCode* piCible) {
    if (!pclObjet) return;
    // 1. The object's interface holds it for the run: its code may release it.
    void* piInterface = pclObjet->PIGetInterface();
    if (!piInterface) return;
    // By default the code runs for the object itself: its object-with-code
    // table, which the aggregates of windows and controls carry beside the
    // five-slot face they are stored as (none for an object without it).
    if (!piCible)
        piCible = CConversionMemorisee<IObjetAPCode, CIObjetAPCodeOBJ>::pclConvertit(
            static_cast<CIObjetAPCodeOBJ*>(piInterface));
    CExe* pclExe = gpclExe;
    // 2. The application's event callback, with the window's context value;
    // a callback that ends the window ends the event.
    if (pclExe && pclExe->pfnGetCallBack()) {
        IFenetresExe& f = CExe::s_Fenetres();
        CFenPrincipale* pclFen = pclObjet->_vpclGetFenPrincipale();
        // The window is held across the callback, which may destroy it.
        CObjetAPCodeOBJ* pclObjetFen = pclFen ? f.pclGetObjet(pclFen) : nullptr;
        if (pclObjetFen) pclObjetFen->AddRef();
        const int64_t nContexte = pclFen ? f.nGetContexteFen(pclFen) : 0;
        pclExe->pfnGetCallBack()(pclObjet->pszGetName(), eEvenement, nContexte);
        const bool bFenVivante = !pclFen || f.bVivant(pclFen);
        if (pclObjetFen) pclObjetFen->nRelease();
        if (!bFenVivante) {
            pclObjet->nRelease();
            return;
        }
    }
    // 3. No code context: nothing runs.
    IVM* piVM = clExecution.m_piVM;
    if (!piVM) {
        pclObjet->nRelease();
        return;
    }
    // 4. The state the code may change; the start of the code.
    const int nSablierAvant = pclExe ? pclExe->nGetNbSablier() : 0;
    CObjetAPCodeOBJ* pclFocusAvant = pclExe ? pclExe->pclGetObjetFocusParCode() : nullptr;
    piVM->DebutCode();
    if (pclExe) pclExe->SetVMCodeEnCours(piVM);
    piVM->SetObjetCode(piCible);
    // 5. The code; the object is the running object meanwhile.
    CObjetAPCodeOBJ* pclEnCoursAvant = OBJ_pclGetObjetCodeEnCours();
    OBJ_SetObjetCodeEnCours(pclObjet);
    piVM->bExecuteCode(pclObjet->qwGetID(), eEvenement, pclObjet->vpiGetTraitementChamp(), pclErreur, nParametre,
                       0);
    OBJ_SetObjetCodeEnCours(pclEnCoursAvant);
    // 6. The focus that the code designated.
    CObjetAPCodeOBJ* pclFocus = pclExe ? pclExe->pclGetObjetFocusParCode() : nullptr;
    if (pclFocus && (eEvenement == 0 || eEvenement == 2 || pclFocus != pclFocusAvant)) {
        if (auto* pclModule = static_cast<CComposanteOBJ*>(piVM->pGetObjetComposante(1))) {
            pclModule->_DonneFocusObjetEnProgrammation(pclFocus, nullptr, pclFocus->piGetVM());
        }
    }
    // 7. The end of the code: no running machine is left (a nested run
    // clears it too, so none is left once the outermost one returns).
    if (pclExe) pclExe->SetVMCodeEnCours(nullptr);
    piVM->FinCode();
    pclObjet->nRelease();
    // 8. A busy cursor that the code turned on and left is cancelled.
    if (pclExe && nSablierAvant == 0 && pclExe->nGetNbSablier() != 0) pclExe->SablierAnnuleTout();
}

// ---------------------------------------------------------------------------
// Lifetime and identity

namespace {
// The object model's hooks on window parts answer from the class itself.
const IEnvironnementObjet::STCrochetsFenCommun gstCrochets = {
    [](CFenCommun* pcl) { pcl->AddRef(); },
    [](CFenCommun* pcl) { pcl->nRelease(); },
    [](CFenCommun* pcl) { return pcl->bVivant(); },
    [](CFenCommun* pcl) { return static_cast<int>(pcl->eGetState()); },
};

// What a frame asks of the window or control that owns it: its font
// context, whether it lives, its images by name (nine-image decorations,
// pictograms, the splitter's handle, the table's title pictograms: loaded
// through the owner's image loader, as its own images are), and its
// warnings (scope 1).
const CCadre::STCrochetsUtilisateur gstCrochetsCadre = {
    [](CFenCommun* pcl) { return pcl->piGetContextePolice(); },
    [](CFenCommun* pcl) { return pcl->bVivant(); },
    [](CFenCommun* pcl, const wchar_t* pszNom, IImagePNT** ppiImage, const tagSIZE& stTaille, int nOption,
       int eFacteur) {
        if (!pcl || !ppiImage) return false;
        // The size asked is the frame's; the loader gives back the picture's.
        tagSIZE st = stTaille;
        pcl->ChargeImagePNT(pszNom, ppiImage, &st, nOption, eFacteur);
        return *ppiImage != nullptr;
    },
    [](CFenCommun* pcl, int nWarning, const wchar_t* pszMessage) {
        pcl->LeveWarningExecChamp(PORTEE_WARNING_FENETRE, nWarning, pszMessage);
    },
    [](CFenCommun* pcl, int nUsage) { return pcl->vnGetDeviceCapsLogPixels(nUsage); },
};

// What a style asks of the control it is bound to: its unit conversions.
const CStyle::STCrochetsChamp gstCrochetsStyle = {
    [](CFenCommun* pcl, int n) { return pcl->nConvertKVKMVersKV(n); },
    [](CFenCommun* pcl, int n) { return pcl->nConvertKVVersAPI(n); },
    [](CFenCommun* pcl, int n) { return pcl->nConvertAPIVersKV(n); },
};

// What the scroll-bar style asks of its control before cutting its 7-part
// images: whether it is a scroll bar and, from its Vertical property, its
// orientation (vertical when the control gives no answer).
const CStyleAscenseur::STCrochetsAscenseur gstCrochetsAscenseur = {
    [](CFenCommun* pcl) {
        if (!pcl->vbEstAscenceur()) return -1;
        CAny clVertical;
        try {
            pcl->xGet_PropVertical(&clVertical, nullptr);
        } catch (const CXError&) {
            return 1;
        }
        int n = 1;
        return clVertical.nGetINT(&n) != 0 || n != 0 ? 1 : 0;
    },
};

// What the progress-bar style asks of its control: whether it is a dial.
const CStyleJauge::STCrochetsJauge gstCrochetsJauge = {
    [](CFenCommun* pcl) { return pcl->vbEstJaugeCirculaire(); },
};

// The image of a style's image property, loaded through the window it is
// drawn for (one reference for the caller), or null.
IImagePNT* piChargeImagePourProp(CFenCommun* pcl, const wchar_t* pszNom, int nOption, int eFacteur) {
    IImagePNT* pi = nullptr;
    if (pcl && pszNom && *pszNom) pcl->ChargeImagePNT(pszNom, &pi, nullptr, nOption, eFacteur);
    return pi;
}
// Installed when the module loads (the hook is constant-initialised to
// null, so the order of initialisation does not matter); tests may replace
// it and put it back.
const bool gbChargeImagePourProp = (CImagePourProp::ms_pfnChargeImagePNT = &piChargeImagePourProp, true);

// Whether the application migrates its descriptions (the calendar style's
// older parts are then dropped).
bool bModeMigreVersNouveauExe() { return gpclExe && gpclExe->bEnModeMigreVersNouveau(); }

// What a caption asks of the application: the flat greying setting and the
// module's forced code page.
const CLibelle::STEnvironnementLibelle gstEnvironnementLibelle = {
    [] { return gpclExe && gpclExe->m_bGrisagePlat; },
    [] { return static_cast<uint32_t>(OBJ_dwGetCodePageForce()); },
};
}  // namespace

namespace {
// The window part's hooks, installed when the module loads, before any
// window or control exists (each target is a pointer constant-initialised
// to null, so the order of initialisation does not matter): installed on
// the first construction instead, a code path reached before it (or a test
// that put a hook back to what it found) saw none.
const bool gbCrochetsFenCommun = (IEnvironnementObjet::s_SetCrochetsFenCommun(&gstCrochets),
                                  CCadre::s_SetCrochetsUtilisateur(&gstCrochetsCadre),
                                  CStyle::s_SetCrochetsChamp(&gstCrochetsStyle),
                                  CStyleAscenseur::s_SetCrochetsAscenseur(&gstCrochetsAscenseur),
                                  CStyleJauge::s_SetCrochetsJauge(&gstCrochetsJauge),
                                  CStyleCalendrier::s_SetModeMigreVersNouveau(&bModeMigreVersNouveauExe),
                                  CLibelle::s_SetEnvironnement(&gstEnvironnementLibelle),
                                  CConvertisseurUniteEcranOBJ::s_SetCrochets(&gstCrochetsConvertisseurUniteEcran),
                                  true);
}  // namespace

CFenCommun::CFenCommun() {
    // The two low bits of the further flags start clear.
    m_byFlags2 &= static_cast<uint8_t>(~0x03u);
}

CFenCommun::~CFenCommun() {
    delete m_piSurcharge;
    m_piSurcharge = nullptr;
    if (m_pclAgregat) {
        if (pGetAgregat() == static_cast<void*>(m_pclAgregat)) SetAgregat(nullptr);
        delete m_pclAgregat;
        m_pclAgregat = nullptr;
    }
    delete m_pclAnimateur;
    m_pclAnimateur = nullptr;
    _LibereTabLibelleFaa();
    if (m_piTableWM) m_piTableWM->vRelease();
    m_piTableWM = nullptr;
    // The style belongs to the object.
    DeleteStyle();
}

void CFenCommun::AddRef() { __atomic_add_fetch(&m_nRefCount, 1, __ATOMIC_ACQ_REL); }

int CFenCommun::nRelease() {
    const int32_t n = __atomic_sub_fetch(&m_nRefCount, 1, __ATOMIC_ACQ_REL);
    if (n == 0) delete this;
    return n;
}

int CFenCommun::vAddRef() {
    return static_cast<int>(__atomic_add_fetch(&m_nRefCount, 1, __ATOMIC_ACQ_REL));
}

void CFenCommun::CreateAgregat() {
    if (pGetAgregat()) return;
    m_pclAgregat = new CIObjetAPCodeOBJ(this);
    SetAgregat(static_cast<CIObjetAPCodeOBJ*>(m_pclAgregat));
}

void* CFenCommun::pIQueryInterface() {
    if (!pGetAgregat()) CreateAgregat();
    AddRef();
    return pGetAgregat();
}

void* CFenCommun::PIGetInterface() {
    void* p = pIQueryInterface();
    if (!p) nRelease();
    return p;
}

bool CFenCommun::vbSetTraitementChamp(void* piSurcharge) {
    auto* pi = static_cast<ISurchargeTraitement*>(piSurcharge);
    if (pi == m_piSurcharge) return true;
    delete m_piSurcharge;
    m_piSurcharge = pi;
    vOnTraitementChampChange();
    return true;
}

CAnimateurObj* CFenCommun::pclGetAnimateur() {
    if (!m_pclAnimateur) m_pclAnimateur = new CAnimateurObj;
    return m_pclAnimateur;
}

void CFenCommun::SetTableEvenementWM(ITableEvenementWM* pi) {
    if (pi == m_piTableWM) return;
    if (m_piTableWM) m_piTableWM->vRelease();
    m_piTableWM = pi;
}

void CFenCommun::AddWMEvent(uint32_t nMessage, void* pHandler) {
    if (m_piTableWM) m_piTableWM->vAjouteEvenement(nMessage, pHandler);
}

CFenCommun* CFenCommun::s_pclGetFenCommunFromFenSysteme(QWidget* pWidget) {
    if (!pWidget) return nullptr;
    CFenQT* pclFen = CFenQT::pclGetWindowFromWidget(pWidget);
    return pclFen ? pclFen->vpclGetFenCommun() : nullptr;
}

CChamp* CFenCommun::s_pclGetChampFromFenSysteme(QWidget* pWidget) {
    CFenCommun* pcl = s_pclGetFenCommunFromFenSysteme(pWidget);
    return pcl ? pcl->pclCastToChamp() : nullptr;
}

int CFenCommun::hResInit() {
    // A style that cannot be made fails the object's creation.
    if (!m_pclStyle && hResCreateStyle() < 0) return static_cast<int>(0x80004005u);
    return 0;
}

void CFenCommun::DeleteStyle() {
    if (m_pclStyle) m_pclStyle->nRelease();
    m_pclStyle = nullptr;
}

// ---------------------------------------------------------------------------
// Virtual machine

CObjetAPCodeOBJ* CFenCommun::vpclGetParentKL() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    return pclFen ? s_Environnement().pclGetObjetFenetre(pclFen) : nullptr;
}

IVM* CFenCommun::piGetVM() {
    // The window's own machine; a window answers for itself (its class
    // holds the code context), so asking it through itself would loop.
    CObjetAPCodeOBJ* pclFen = vpclGetParentKL();
    if (!pclFen || pclFen == this) return nullptr;
    return pclFen->piGetVM();
}

bool CFenCommun::vbIsValidExec() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    return pclFen && s_Environnement().bFenVivante(pclFen);
}

CComposanteOBJ* CFenCommun::pclGetComposanteOBJ() {
    IVM* piVM = piGetVM();
    if (!piVM) {
        CObjetAPCodeOBJ* pclFen = vpclGetParentKL();
        if (pclFen && pclFen != this) piVM = pclFen->piGetVM();
    }
    if (!piVM) return nullptr;
    return static_cast<CComposanteOBJ*>(piVM->pGetObjetComposante(1));
}

IInfoLangue* CFenCommun::vpiGetInfoLangue() {
    IVM* piVM = piGetVM();
    return piVM ? piVM->piGetInfoLangue(0, 0) : nullptr;
}

bool CFenCommun::bCompatAnsi() {
    IVM* piVM = piGetVM();
    if (!piVM) return false;
    const intptr_t nMode = piVM->nGetInfo(15, 0, nullptr);
    return nMode == 1 || nMode == 2;
}

void CFenCommun::vShowRuntimeErrorUser(CXError* pclErreur) {
    IVM* piVM = piGetVM();
    if (!piVM || !pclErreur) return;
    // 8: a run-time error is being shown already.
    if (piVM->nGetEtat(8, 0) != 0) return;
    piVM->nAfficheErreurExecution(pclErreur, 0);
}

ITestFactory* CFenCommun::_piGetTestFactory() { return gpclExe ? gpclExe->piGetTestFactory() : nullptr; }

unsigned CFenCommun::dwGetCodePage() { return OBJ_dwGetCodePageForce(); }

unsigned CFenCommun::vdwGetCodePageDeserial() { return OBJ_dwGetCodePageForce(); }

// ---------------------------------------------------------------------------
// Event code

bool CFenCommun::ExecutePCode(const CExecutionPCode& clExecution, eID_FEN_TRAITEMENT eEvenement, int nOption) {
    IEnvironnementObjet& env = s_Environnement();
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen) return false;
    if (!env.bFenVivante(pclFen)) return false;
    if (!env.bFenPreExecutePcode(pclFen, this, eEvenement, nOption)) return false;
    ::ExecutePCode(clExecution, eEvenement, this, 0, nullptr, nullptr);
    return true;
}

bool CFenCommun::ExecutePCode(eID_FEN_TRAITEMENT eEvenement) {
    const CExecutionPCode clExecution(piGetVM());
    return ExecutePCode(clExecution, eEvenement, 0);
}

void CFenCommun::ExecutePCodeAvecParamOptionnel(eID_FEN_TRAITEMENT eEvenement, int nParametre, CXError* pclErreur) {
    IEnvironnementObjet& env = s_Environnement();
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen || !env.bFenVivante(pclFen) || !env.bFenPreExecutePcode(pclFen, this, eEvenement, 0)) return;
    IVM* piVM = piGetVM();
    if (!piVM) return;
    piVM->PrepareAppel();
    const CExecutionPCode clExecution(piVM);
    ::ExecutePCode(clExecution, eEvenement, this, nParametre, pclErreur, nullptr);
}

bool CFenCommun::bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement) {
    return CObjetAPCodeOBJ::bPCodeEstUtilise(eEvenement, 0);
}

bool CFenCommun::_bPCodeWM_XXEstUtilise(eID_FEN_TRAITEMENT eEvenement) {
    const uint32_t* p = pclGetTableWMCodeUtilise();
    if (!p) return false;
    for (; *p != 0; ++p)
        if (*p == static_cast<uint32_t>(eEvenement)) return true;
    return false;
}

bool CFenCommun::bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, int nGenre) {
    switch (nGenre) {
        case 0:
            return bPCodeEstUtilise(eEvenement);
        case 1:
            return CObjetAPCodeOBJ::bPCodeEstUtilise(eEvenement, 1);
        case 2:
            return _bPCodeWM_XXEstUtilise(eEvenement);
        default:
            return false;
    }
}

void CFenCommun::vChampExecuteModificationUtilisateur() {
    SetModifie(1);
    ExecutePCode(17);
}

void CFenCommun::_vInitStateOnCreate() {
    m_eEtat = static_cast<FEN_ETAT>(m_nEtatInitial);
    s_EtatModifie();
}

// ---------------------------------------------------------------------------
// Texts

void CFenCommun::vGetNomCompletPourTest(CTString& sNom) {
    CTString s;
    GetNomComplet(s);
    if (s.nTaille() == 0) sNom.Vide();
    else sNom.Set(s.pszGet());
}

bool CFenCommun::vbGetTailleOptimalePourTexte(const wchar_t* pszTexte, tagSIZE* pstTaille, int /*nLargeurBoite*/,
                                              int /*nHauteurBoite*/, unsigned /*nFormat*/) {
    return _vbGetTailleTexte(pszTexte, pstTaille, 1);
}

bool CFenCommun::bGetTailleTexte(const wchar_t* pszTexte, tagSIZE* pstTaille, unsigned nFlags) {
    if ((nFlags & 4) && pclCastToChamp()) {
        if (nFlags & 1) return vbGetTailleOptimalePourTexte(pszTexte, pstTaille, m_nLargeurClient, 10000, 793);
        return vbGetTailleOptimalePourTexte(pszTexte, pstTaille, 10000, 10000, 537);
    }
    return _vbGetTailleTexte(pszTexte, pstTaille, nFlags == 1);
}

// ---------------------------------------------------------------------------
// View and controller

void CFenCommun::_CreeVueEtControleur() {
    if (m_pclVue) return;
    m_pclVue = vpclCreateVue(3);
    // A class without a view would otherwise make a second controller on
    // the next call and lose the first.
    if (!m_pclControleur) m_pclControleur = vpclCreateControleur(3);
}

void CFenCommun::_LibereVueEtControleur() {
    delete m_pclVue;
    m_pclVue = nullptr;
    delete m_pclControleur;
    m_pclControleur = nullptr;
}

void CFenCommun::_LibereVue() {
    delete m_pclVue;
    m_pclVue = nullptr;
}

CVueBase* CFenCommun::_pclGetVueWin32() { return m_pclVue ? m_pclVue->vpclGetVue_Win32() : nullptr; }

void* CFenCommun::_pclGetControleurWin32() { return m_pclControleur ? m_pclControleur->vpiGetInterface() : nullptr; }

// ---------------------------------------------------------------------------
// Message boxes

namespace {
// The widget of the object's main window, or null.
QWidget* pWidgetFenetre(CFenCommun& cl) {
    CObjetAPCodeOBJ* pclFen = cl.vpclGetParentKL();
    CFenCommun* pclCommun = pclFen ? pclFen->pclGetFenCommunBase() : nullptr;
    return pclCommun ? pclCommun->pGetFenetre() : nullptr;
}
}  // namespace

int CFenCommun::__nMessageBoxEtDialogueObj(const wchar_t* pszTexte, unsigned nFlags,
                                           CDescriptionQuestionExec* pclQuestion) {
    if (!piGetVM()) return 0;
    CComposanteOBJ* pclComposante = pclGetComposanteOBJ();
    if (!pclComposante) return 0;
    QWidget* pWidget = pWidgetFenetre(*this);
    pclComposante->m_bMessageBoxObj = 1;
    const int nReponse =
        pclComposante->_nCommunMessageBox(pszTexte, nFlags, pWidget, pclGetFenPrincipale(), pclQuestion, nullptr);
    pclComposante->m_bMessageBoxObj = 1;
    return nReponse;
}

int CFenCommun::nMessageBoxObj(const wchar_t* pszTexte, unsigned nFlags) {
    return __nMessageBoxEtDialogueObj(pszTexte, nFlags, nullptr);
}

int CFenCommun::nDialogueObj(CDescriptionQuestionExec* pclQuestion) {
    return __nMessageBoxEtDialogueObj(pclQuestion ? pclQuestion->m_sMessage.pszGet() : L"", 0, pclQuestion);
}

void CFenCommun::MessageBoxCOmposanteObj(const wchar_t* pszTexte, const wchar_t* pszTitre) {
    CComposanteOBJ* pclComposante = pclGetComposanteOBJ();
    if (!pclComposante) return;
    // 64: the information icon, OK only.
    pclComposante->_nCommunMessageBox(pszTexte, 64, pWidgetFenetre(*this), pclGetFenPrincipale(), nullptr, pszTitre);
}

bool CFenCommun::bOkAnnnumlerCOmposanteObj(const wchar_t* pszTexte, const wchar_t* pszTitre) {
    CComposanteOBJ* pclComposante = pclGetComposanteOBJ();
    if (!pclComposante) return false;
    // 49: OK and Cancel with the exclamation icon; 1 is OK.
    return pclComposante->_nCommunMessageBox(pszTexte, 49, pWidgetFenetre(*this), pclGetFenPrincipale(), nullptr,
                                             pszTitre) == 1;
}

// ---------------------------------------------------------------------------
// Dump

int CFenCommun::vnGetTaillePourDump(unsigned nFlags) {
    int n = CObjetAPCodeOBJ::vnGetTaillePourDump(nFlags | 1);
    if (!(nFlags & 1)) n += static_cast<int>(sizeof(*this));
    if (!(nFlags & 2) && m_pclStyle) n += m_pclStyle->vnGetTailleStylePourDump(0);
    const CTString* apsTextes[] = {&m_sTexte1, &m_sTexte2, &m_sTexte3, &m_sMessage, &m_sNote, &m_sTitreNote,
                                   &m_sMenuContextuel};
    for (const CTString* ps : apsTextes) n += static_cast<int>(ps->nTaille());
    n += static_cast<int>(std::wcslen(m_clNomClicDroit.pszGet()));
    n += static_cast<int>(std::wcslen(m_clNomDoubleClic.pszGet()));
    // The tenth: the object's own name.
    n += static_cast<int>(std::wcslen(pszGetName()));
    return n;
}

void CFenCommun::vDumpSuppl(void* pDump) {
    if (m_pclStyle) m_pclStyle->vDumpImageStyle(static_cast<IDumpObjet*>(pDump), this);
}

// ---------------------------------------------------------------------------
// The common record

void CFenCommun::_vSerialize(CKVBuffer& clBuffer) { _vSerialize(clBuffer, COptionsSerializeObj{}); }

void CFenCommun::_vDeserialize(CKVBuffer& clBuffer) { _vDeserialize(clBuffer, COptionsDeserializeObj{}); }

namespace {

// A name read from a record, on the stack at a usual length; a name of more
// than 32768 characters is refused, as for a kept name.
class CNomLu final : public CKVBuffer::IStringFiller {
public:
    wchar_t* pszGetBuffer(int nLongueur) override {
        if (nLongueur < 0 || nLongueur > 32768) return nullptr;
        if (static_cast<size_t>(nLongueur) >= std::size(m_szCourt)) {
            m_sLong.reset(new wchar_t[static_cast<size_t>(nLongueur) + 1]);
            m_psz = m_sLong.get();
        }
        m_psz[0] = 0;
        return m_psz;
    }
    // The name, null when it is empty.
    const wchar_t* pszGetSiNonVide() const { return *m_psz ? m_psz : nullptr; }

private:
    wchar_t m_szCourt[64] = {};
    std::unique_ptr<wchar_t[]> m_sLong;
    wchar_t* m_psz = m_szCourt;
};

// Reads the common record with a check before each item, so that a record
// cut anywhere raises 10011 (bytes read so far, bytes the item needed)
// instead of the buffer's own error.
class CLecteurCommun {
public:
    CLecteurCommun(CKVBuffer& clBuffer, size_t nDebut) : m_clBuffer(clBuffer), m_nDebut(nDebut) {}

    [[noreturn]] void xCoupe(size_t nBesoin) const {
        const size_t nLu = m_clBuffer.nGetOffset() - m_nDebut;
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nLu + nBesoin));
    }
    template <typename T>
    T xLit() {
        if (m_clBuffer.nGetRemaining() < sizeof(T)) xCoupe(sizeof(T));
        T v{};
        m_clBuffer >> v;
        return v;
    }
    // A text that starts with the start mark is a marked text, whole or
    // not: cut, the buffer's automatic form would take what is left of it
    // for an 8-bit text.
    void xLitTexte(CObjetAPCodeOBJ& clObjet, CTString& s) {
        const bool bLu = bMarque() ? m_clBuffer.bReadString(s, CKVBuffer::EMTS_UTF8_MARQUE, 65001)
                                   : clObjet.bDeserialiseStrCurrentCP(m_clBuffer, s);
        if (!bLu) xCoupe(1);
    }
    void xLitNom(CSTRStandard& cl, unsigned nCodePage) {
        // An empty name, a lone zero, starts with no mark.
        if (m_clBuffer.bPasseTexteVide(m_clBuffer.eGetModeDeserialTString())) {
            cl.Set(nullptr);
            return;
        }
        if (!m_clBuffer.bReadString(cl, eModeNom(), nCodePage)) xCoupe(1);
    }
    // The object's own name as written, without its standard form: SetName
    // makes that once. The same forms and limit as xLitNom.
    void xLitNomObjet(CNomLu& clNom, unsigned nCodePage) {
        if (!m_clBuffer.bReadString(clNom, eModeNom(), nCodePage)) xCoupe(1);
    }

private:
    CKVBuffer::EModeTString eModeNom() const {
        return bMarque() ? CKVBuffer::EMTS_UTF8_MARQUE : m_clBuffer.eGetModeDeserialTString();
    }
    bool bMarque() const {
        if (m_clBuffer.nGetRemaining() < 4) return false;
        uint32_t n = 0;
        std::memcpy(&n, m_clBuffer.pbyGetPosition(), 4);
        return n == nMARK_START_TSTRINGUTF8;
    }

    CKVBuffer& m_clBuffer;
    size_t m_nDebut;
};

// Exchanges the arrays of two standard names.
void EchangeNomStandard(CSTRStandard& a, CSTRStandard& b) {
    wchar_t* pa = a.__rpszGetTableau();
    const wchar_t* na = a.bEstVide() && !pa ? nullptr : a.pszGetNom();
    wchar_t* pb = b.__rpszGetTableau();
    const wchar_t* nb = b.bEstVide() && !pb ? nullptr : b.pszGetNom();
    a.__SetPointeurs(pb, nb);
    b.__SetPointeurs(pa, na);
}

}  // namespace

void CFenCommun::s_SetNomStandard(CSTRStandard& clNom, const wchar_t* psz) {
    CObjetAPCode::s_SetNomStandard(clNom, psz && *psz ? psz : nullptr);
}

void CFenCommun::vSerialiseCurseurSurvol(CKVBuffer& clBuffer) {
    clBuffer << uint16_t{0};
    clBuffer << CTString();
}

void CFenCommun::vDeSerialiseCurseurSurvol(CKVBuffer& clBuffer, unsigned /*nVersion*/) {
    // The base form: a 16-bit value and a text, dropped.
    CLecteurCommun clLecteur(clBuffer, clBuffer.nGetOffset());
    clLecteur.xLit<uint16_t>();
    CTString s;
    clLecteur.xLitTexte(*this, s);
}

void CFenCommun::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    const bool bSansNom = clOptions.nMode == 1;
    clBuffer << uint32_t{VERSION_FLUX};
    if (!bSansNom) {
        clBuffer << clGetNomStandard();
        clBuffer << qwGetID();
    }
    // A control of a table column takes its width from the column.
    const int32_t nLargeur = bSansNom && vbEstChampColTable() ? 0 : m_nLargeurInitiale;
    clBuffer << m_nXInitial << m_nYInitial << nLargeur << m_nHauteurInitiale << m_nLargeurMin << m_nHauteurMin
             << m_nLargeurMax << m_nHauteurMax << m_bVisibleInitial;
    clBuffer << m_clNomClicDroit << m_clNomDoubleClic;
    clBuffer << m_sMenuContextuel;
    clBuffer << m_nEtatInitial;
    clBuffer << m_sTexte1 << m_sNote << m_sTitreNote;
    clBuffer << m_sTexte2 << m_sTexte3;
    clBuffer << m_nEntierCommun;
    clBuffer << m_sMessage;
    vSerialiseCurseurSurvol(clBuffer);
    // The trailing block is its own size field.
    clBuffer << uint32_t{4};
}

void CFenCommun::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    const bool bSansNom = clOptions.nMode == 1;
    CLecteurCommun clLecteur(clBuffer, clBuffer.nGetOffset());
    if (clBuffer.nGetRemaining() < 4) clLecteur.xCoupe(4);
    const unsigned nVersion = xdwGetCheckVersion(clBuffer, VERSION_FLUX_MIN, VERSION_FLUX_MAX);

    // Everything is read before anything of the object changes: a record
    // refused half-way leaves the object as it was.
    const unsigned nCodePage = vdwGetCodePageDeserial();
    CNomLu clNom;
    uint64_t qwID = 0;
    if (!bSansNom) {
        clLecteur.xLitNomObjet(clNom, nCodePage);
        qwID = clLecteur.xLit<uint64_t>();
    }
    int32_t an[9];
    for (int32_t& n : an) n = clLecteur.xLit<int32_t>();
    CSTRStandard clClicDroit, clDoubleClic;
    clLecteur.xLitNom(clClicDroit, nCodePage);
    clLecteur.xLitNom(clDoubleClic, nCodePage);
    CTString sMenuContextuel;
    clLecteur.xLitTexte(*this, sMenuContextuel);
    const int32_t nEtatInitial = clLecteur.xLit<int32_t>();
    CTString sTexte1, sNote, sTitreNote, sTexte2, sTexte3, sMessage;
    int32_t nEntier = 0;
    clLecteur.xLitTexte(*this, sTexte1);
    clLecteur.xLitTexte(*this, sNote);
    clLecteur.xLitTexte(*this, sTitreNote);
    if (nVersion >= 603) {
        clLecteur.xLitTexte(*this, sTexte2);
        clLecteur.xLitTexte(*this, sTexte3);
        nEntier = clLecteur.xLit<int32_t>();
        clLecteur.xLitTexte(*this, sMessage);
    }
    if (nVersion >= 604) vDeSerialiseCurseurSurvol(clBuffer, nVersion);
    if (nVersion >= 606) {
        const size_t nDebutBloc = clBuffer.nGetOffset();
        const uint32_t nTaille = clLecteur.xLit<uint32_t>();
        if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebutBloc), nTaille);
    }

    if (!bSansNom) {
        SetName(clNom.pszGetSiNonVide());
        SetQWID(qwID);
    }
    m_nXInitial = an[0];
    m_nYInitial = an[1];
    m_nLargeurInitiale = an[2];
    m_nHauteurInitiale = an[3];
    m_nLargeurMin = an[4];
    m_nHauteurMin = an[5];
    m_nLargeurMax = an[6];
    m_nHauteurMax = an[7];
    m_bVisibleInitial = an[8];
    // The initial position and size are the current ones and the anchoring
    // reference.
    m_nX = m_nXRefAncrage = m_nXInitial;
    m_nY = m_nYRefAncrage = m_nYInitial;
    m_nLargeur = m_nLargeurRefAncrage = m_nLargeurInitiale;
    m_nHauteur = m_nHauteurRefAncrage = m_nHauteurInitiale;
    EchangeNomStandard(m_clNomClicDroit, clClicDroit);
    EchangeNomStandard(m_clNomDoubleClic, clDoubleClic);
    m_sMenuContextuel.Transfert(sMenuContextuel);
    m_nEtatInitial = nEtatInitial;
    m_sTexte1.Transfert(sTexte1);
    m_sNote.Transfert(sNote);
    m_sTitreNote.Transfert(sTitreNote);
    m_sTexte2.Transfert(sTexte2);
    m_sTexte3.Transfert(sTexte3);
    m_nEntierCommun = nEntier;
    m_sMessage.Transfert(sMessage);
}
