#include "gui/controles/ChampImage.h"

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/values/Any.h"
#include "gui/controles/ControleurChampImage_QT.h"
#include "gui/controles/ControleurGraphe.h"
#include "gui/controles/VueChampImage.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/QTDispatcher.h"

// The factory's creation function for type 8.
int32_t OBJ_hResCreateInstanceImage(void** ppObjet) { return CChampImage::hResCreateInstance(ppObjet); }

CChampImage::CChampImage() {
    // The automatic scroll bars follow the control's own flag (off).
    SetAscenceurAutoActif(false);
    // An image control takes no focus and is no tab stop.
    SetPrendFocus(false);
    SetTabStop(0);
}

CChampImage::~CChampImage() {
    // The picture's animation and the chart cache.
    _TermAnimationService();
    _ReleasePeintre(m_piPeintreCacheGraphe);
    m_clGestAnim.Term();
    _LibereImage();
    if (IPeintre* pi = m_piPeintreMemoire) {
        m_piPeintreMemoire = nullptr;
        pi->Release();
    }
    if (CControleurGraphe* pcl = m_pclControleurGraphe) {
        m_pclControleurGraphe = nullptr;
        pcl->nRelease();
    }
    if (IPeintre* pi = m_piPeintreMemoireExt) {
        m_piPeintreMemoireExt = nullptr;
        pi->Release();
    }
    delete m_pclParamAnimBouton;
    m_pclParamAnimBouton = nullptr;
}

int32_t CChampImage::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampImage>(ppObjet); }

// ---- Creation, event codes and properties ----
namespace {
// Initialisation and click.
constexpr int32_t gtabPcodeUtiliseImage[] = {14, 18, -1};
// The optional events: the two zoom events, the mouse entering and
// leaving, the double click (the chart control answers the same table) ----
constexpr int32_t gtabPcodeOptionnelImage[] = {122, 123, 152, 153, 31, -1};
constexpr int32_t kTYPE_IMAGE_CLIQUABLE = 30001;
}  // namespace

int CChampImage::hResInit() { return CChamp::hResInit() < 0 ? static_cast<int>(0x80004005u) : 0; }

const int32_t* CChampImage::pclGetTablePcodeUtilise() { return gtabPcodeUtiliseImage; }
const int32_t* CChampImage::_vpclGetTablePcodeOptionnelUtilise() { return gtabPcodeOptionnelImage; }

void CChampImage::xGet_PropType(CAny* pclResultat, const STProp*) {
    if (!pclResultat) return;
    const int32_t n = m_bGereClic ? kTYPE_IMAGE_CLIQUABLE : static_cast<int32_t>(dwGetId());
    pclResultat->__SetType(ANYTYPE_KLI4);
    pclResultat->SetValue(&n);
}

void CChampImage::xSet_PropTabOrder(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CChampImage::xGet_PropTabOrder(CAny*, const STProp*) { throw CXPropNomImplemente(); }

QWidget* CChampImage::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    p->setAttribute(Qt::WA_MouseTracking, true);
    return p;
}

CControleurBase* CChampImage::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampImage_QT(this) : nullptr;
}

// ---- The control's view ----
CVueBase* CChampImage::vpclCreateVue(int nType) { return nType == 3 ? new CVueChampImage(this) : nullptr; }

void CChampImage::_LibereImage() {
    if (IImagePNT* pi = m_piImage) {
        m_piImage = nullptr;
        pi->Release();
    }
}

void CChampImage::SetImageFromInterfacePnt(IImagePNT* piImage) {
    if (piImage) piImage->AddRef();
    // The old picture's animation stops (its repaint callback taken back)
    // before the picture goes; the new one's starts once it is in place.
    _TermAnimationService();
    _LibereImage();
    m_piImage = piImage;
    if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(piImage, pszGetNomImage());
    __MAJTailleImage();
    RestaureTailleImage();
    ClipZoneOrigine();
    _InitAnimationService(0);
}

// ---- The widget going ----
void CChampImage::vTermSurOnDestroy() {
    // The whole animation service stops, not only the state-image manager:
    // a running picture's repaint callback holds a reference on the
    // control, which would otherwise never be freed.
    _TermAnimationService();
    CChamp::vTermSurOnDestroy();
}

void CChampImage::VisiteTousLesEtat(IVisiteurVignetteAnimBtn* piVisiteur) { m_clGestAnim.VisiteTousLesEtat(piVisiteur); }

// The state images are drawn at the interior's size in pixels.
CSize2D CChampImage::vstGetTailleImageLibelleDestApi() {
    return CSize2D(nConvertAPIVersPX(nGetLargeurInt()), nConvertAPIVersPX(nGetHauteurInt()));
}

// The state-image manager releases the sheet it is given (the buttons load
// a fresh one): the control's own picture goes with one more reference.
IImagePNT* CChampImage::vpiGetOuChargeImageSource() {
    if (m_piImage) m_piImage->AddRef();
    return m_piImage;
}

void CChampImage::vIndalidePourAnim() { Invalidate(nullptr, 0x2000000); }

// ---- The memory painter (piGetPeintrePourDDebutDessin, DestroyPeintreMemoire) is in ChampImageSurface.cpp ----

void CChampImage::vSetInterfaceGraphe(IGraphe* piGraphe) {
    if (!piGraphe) {
        if (CControleurGraphe* pcl = m_pclControleurGraphe) {
            m_pclControleurGraphe = nullptr;
            pcl->nRelease();
        }
        return;
    }
    if (m_pclControleurGraphe)
        m_pclControleurGraphe->SetGraphe(piGraphe);
    else
        m_pclControleurGraphe = new CControleurGraphe(pGetFenetre(), piGraphe, this);
}

namespace {
// What the window's page keys ask of an image control (gui/champ cannot see
// the class): whether its automatic scroll bars are in effect. Installed
// where none is set, so that a test's own answers stay.
const bool gbReponsesImageInstallees = [] {
    CFenPrincipale::STReponsesChampsFocus& st = CFenPrincipale::s_ReponsesChampsFocus();
    if (!st.pfnImageAscenseurAuto)
        st.pfnImageAscenseurAuto = [](CChamp* pcl) {
            auto* pclImage = dynamic_cast<CChampImage*>(pcl);
            return pclImage && pclImage->bGestionAutomatiqueAscenseurEffectif();
        };
    return true;
}();
}  // namespace
