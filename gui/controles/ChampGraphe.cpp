// The chart control in a window: its creation and style, the chart bound
// when the window creates the control, fonts and colours taken from the
// chart style, the crosshair and the drawing-support options. Zoom is in
// ChampGrapheZoom.cpp, the language properties and sub-objects in
// ChampGrapheProprietes.cpp, the record in ChampGrapheEnregistrement.cpp.
#include "gui/controles/ChampGraphe.h"

#include <cstring>

#include "base/abi/INQContext.h"
#include "base/abi/IPeintre.h"
#include "base/platform/WinGDI.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/ControleurChampGraphe_QT.h"
#include "gui/controles/VueChampGraphe.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/style/StyleChampGraphe.h"

namespace kvgraphefen {

// Events the control has code for: initialisation, click, and 225.
const int32_t gtabPcodeUtiliseGraphe[] = {14, 18, 225, -1};
// Optional events: the two zoom events, mouse over and out, double click.
const int32_t gtabPcodeOptionnelGraphe[] = {122, 123, 152, 153, 31, -1};

// The element colours the style's seven colours go to, in the style's order.
constexpr int gtabElementStyleGrf[CStyleChampGraphe::nNB_COULEUR] = {0, 1, 6, 7, 4, 5, 2};

constexpr uint32_t COULEUR_AUTOGrf = 0xFF000001u;

static_assert(sizeof(tagLOGFONTW) == sizeof(STGraphePoliceDesc), "a font block holds a system font description");

// The chart kinds whose picture is rebuilt once the initialisation code ran.
bool bTypeRedessineApresInitGrf(int n) { return n < 11 || (n >= 23 && n <= 33) || n == 35 || n == 36 || n == 40; }

}  // namespace kvgraphefen
using namespace kvgraphefen;

namespace kvgraphefen {
// What the chart style asks of its control: the chart kind (0 for another
// control), installed with the control's module.
int nTypeGraphePourStyleGrf(CFenCommun* pcl) {
    auto* pclGraphe = dynamic_cast<CChampGraphe*>(pcl);
    return pclGraphe ? pclGraphe->nGetTypeGrapheCourant() : 0;
}
const CStyleChampGraphe::STCrochetsGraphe gstCrochetsGrapheGrf = {nTypeGraphePourStyleGrf};
const bool gbCrochetsGrapheGrf = [] {
    CStyleChampGraphe::s_SetCrochetsGraphe(&gstCrochetsGrapheGrf);
    return true;
}();
}  // namespace kvgraphefen

// The factory's entry for type 33.
int32_t OBJ_hResCreateInstanceGraphe(void** ppObjet) { return CChampGraphe::hResCreateInstance(ppObjet); }

CChampGraphe::CChampGraphe() { SetTraiteClic(true); }

CChampGraphe::~CChampGraphe() {
    if (!m_pclGraphe) return;
    m_pclGraphe->SetListener(nullptr);
    m_pclGraphe->SetSupportDessin(nullptr);
}

int32_t CChampGraphe::hResCreateInstance(void** ppObjet) {
    const int32_t hr = hResCreeChamp<CChampGraphe>(ppObjet);
    return hr < 0 ? static_cast<int32_t>(0x80004005u) : 0;
}

CControleurBase* CChampGraphe::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampGraphe_QT(this) : nullptr;
}

// ---- The chart view and its cache ----
// The chart view on the Qt back end; none for another back end.
CVueBase* CChampGraphe::vpclCreateVue(int nType) { return nType == 3 ? new CVueChampGraphe(this) : nullptr; }

void CChampGraphe::vInvalideCacheGraphe() {
    if (auto* pclVue = dynamic_cast<CVueChampImage*>(pclGetVue())) pclVue->vInvalidateCacheGraphe();
}

IPeintre* CChampGraphe::vpiGetPeintreGraphe() {
    auto* pclVue = dynamic_cast<CVueChampImage*>(pclGetVue());
    return pclVue ? pclVue->piGetPeintreDessinGraphe() : nullptr;
}

void CChampGraphe::vLiberePeintreGraphe(IPeintre* pi) {
    if (auto* pclVue = dynamic_cast<CVueChampImage*>(pclGetVue())) pclVue->LibereDessinGraphe(pi);
    else if (pi) pi->Release();
}

int CChampGraphe::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleChampGraphe(piGetContextePolice());
    return 0;
}

CStyleChampGraphe* CChampGraphe::pclGetStyleGraphe() const { return dynamic_cast<CStyleChampGraphe*>(m_pclStyle); }

const int32_t* CChampGraphe::pclGetTablePcodeUtilise() { return gtabPcodeUtiliseGraphe; }
const int32_t* CChampGraphe::_vpclGetTablePcodeOptionnelUtilise() { return gtabPcodeOptionnelGraphe; }

void CChampGraphe::_vOnModifRangeSlider_ForceDessin() { _InvalideCacheEtChamp(); }

INQContext* CChampGraphe::_vpclGetNQContext() { return s_piContexteFenetre(this); }

INQContextExtended* CChampGraphe::s_piContexteFenetre(CChampImage* pclChamp) {
    // The control's context: its parent's, its window's at the top.
    return pclChamp ? pclChamp->pclGetNQContext() : nullptr;
}

ILibShop* CChampGraphe::_vpiGetILibShop() { return CInfoDessin::__s_piGetLibShop(); }

void CChampGraphe::_InvalideCacheEtChamp() {
    vInvalideCacheGraphe();
    Invalidate(nullptr, 0);
}

bool CChampGraphe::_bFenetreEnExecution() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    return pclFen && !bModeEdition();
}

// ---------------------------------------------------------------------------
// Window life

int CChampGraphe::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    const int n = CChampGrapheBaseCommun::InitSurOnCreate(pnResultat, dwParam, lParam);
    _DoInitGraphe();
    if (m_pclGraphe) {
        m_pclGraphe->SetListener(this);
        if (!_bFenetreEnExecution()) {
            const wchar_t* psz = m_pclGraphe->pcszGetNomKL();
            CChampGrapheBaseCommun::SetName(psz ? psz : L"");
        }
        m_pclGraphe->SetSupportDessin(this);
        if (!_bFenetreEnExecution()) vInvalideCacheGraphe();
    }
    return n;
}

void CChampGraphe::AttacheGraphe(IGraphe* piGraphe) {
    CChampImage::AttacheGraphe(piGraphe);
    // The image control's binding, not the drawing support's answer of
    // the same name (ISupportDessinGraphe, which the chart calls).
    CChampImage::vSetInterfaceGraphe(piGraphe);
    if (!piGraphe) {
        // The chart stays with whoever holds it; the control keeps the last
        // contents of the blocks it lent, and gives back the reference it
        // took on a chart attached from elsewhere.
        _RecopieBlocsPretes();
        ResetStructs();
        IGraphe* pi = m_pclGraphe;
        m_pclGraphe = nullptr;
        if (pi && m_bGrapheAttache) pi->dwReleaseGrf();
        m_bGrapheAttache = false;
        return;
    }
    if (piGraphe == m_pclGraphe) return;
    // The control's own reference on a chart made elsewhere: handing it back
    // later never frees an interface its maker still uses.
    piGraphe->AddRefGrf();
    if (m_pclGraphe) {
        m_pclGraphe->SetDestinationNULL(true);
        _Libere(false);
    }
    m_pclGraphe = piGraphe;
    m_bGrapheAttache = true;
}

void CChampGraphe::InitApresPCodeInit() {
    CChampGrapheBaseCommun::InitApresPCodeInit();
    if (!m_pclGraphe) return;
    bSynchroDivers(1, false);
    if (m_pstDivers && bTypeRedessineApresInitGrf(m_pstDivers->eTypeGraphe)) _InvalideCacheEtChamp();
}

void CChampGraphe::onModifStyle() {
    CChampGrapheBaseCommun::onModifStyle();
    if (!m_pclGraphe) return;
    for (int i = 0; i < kvgraphe::NB_POLICES; ++i) _vbSynchroPolice(i, 0, true);
    _vSynchroStyleCouleursVersGraphe();
    vInvalideCacheGraphe();
}

void CChampGraphe::xStyleFromBuffer(CSimpleBuffer* pclEntree) {
    CChampGrapheBaseCommun::xStyleFromBuffer(pclEntree);
    _vSynchroStyleCouleursVersGraphe();
}

void CChampGraphe::SetPosition(int nX, int nY) {
    CChampGrapheBaseCommun::SetPosition(nX, nY);
    vInvalideCacheGraphe();
}

void CChampGraphe::Redessine() {
    vInvalideCacheGraphe();
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampGraphe::SetForceDessin(int b) {
    if (b == 1) vInvalideCacheGraphe();
}

void CChampGraphe::vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) {
    CChampGrapheBaseCommun::vChangeLangueChamp(pclAvant, pclApres, eAvant, eApres);
    if (pclAvant && pclApres) vInvalideCacheGraphe();
}

void CChampGraphe::Invalidate(const tagRECT* pRect, unsigned nFlags) {
    if (bVivant()) CChampGrapheBaseCommun::Invalidate(pRect, nFlags);
}

void CChampGraphe::SetName(const wchar_t* psz) {
    CChampGrapheBaseCommun::SetName(psz);
    if (m_pclGraphe) m_pclGraphe->SetNomKL(psz ? psz : L"");
}

bool CChampGraphe::bDoubleBuffer() {
    if (m_bZoomHAutorise || m_bZoomVAutorise || bModeEdition()) return true;
    if (m_pclGraphe && m_pclGraphe->vbIsTracking()) return true;
    return vbClientTransparent();
}

bool CChampGraphe::bOuvertureMenuContextuel(int nX, int nY, int nCause) {
    if (CChampGrapheBaseCommun::bOuvertureMenuContextuel(nX, nY, nCause)) return true;
    return bUtiliseFenetreFAA();
}

void* CChampGraphe::vpiGetInterfaceGenerique(int n) {
    if (void* p = CChampGrapheBaseCommun::vpiGetInterfaceGenerique()) return p;
    if (n != 2 || !m_pclGraphe) return nullptr;
    m_pclGraphe->AddRefGrf();
    return m_pclGraphe;
}

// ---------------------------------------------------------------------------
// Fonts and colours from the chart style

bool CChampGraphe::_vbSynchroPolice(int i, int nSens, bool bStyle) {
    if (!m_pclGraphe || i < 0 || i >= kvgraphe::NB_POLICES) return false;
    CStyleChampGraphe* pclStyle = pclGetStyleGraphe();
    STGrapheInfoPolice& stEmbarque = m_tabPoliceEmbarquee[i];
    auto copieStyle = [&] {
        if (!pclStyle || !pclStyle->pclGetPoliceConst(i)) return;
        tagLOGFONTW st{};
        pclStyle->GetPoliceTexte(i, &st);
        std::memcpy(&stEmbarque.stPolice, &st, sizeof st);
        stEmbarque.clCouleur = pclStyle->clGetCouleurTexte(i).nGetValeur();
    };
    if (nSens == 1) {
        m_tabPolice[i] = &stEmbarque;
        copieStyle();
        void* p = m_tabPolice[i];
        const bool b = m_pclGraphe->bGetPolice(i, &p);
        if (b && p) m_tabPolice[i] = static_cast<STGrapheInfoPolice*>(p);
        // The style takes the text colour the chart uses; its font stays.
        if (pclStyle && pclStyle->pclGetPoliceConst(i)) pclStyle->SetCouleurTexte(i, CCouleur(m_tabPolice[i]->clCouleur));
        return b;
    }
    if (bStyle || m_tabPolice[i] == &stEmbarque) {
        m_tabPolice[i] = &stEmbarque;
        copieStyle();
    }
    return m_pclGraphe->bSetPolice(i, _pstReprendPolice(i));
}

void CChampGraphe::_vSynchroStyleCouleursVersGraphe() {
    CStyleChampGraphe* pclStyle = pclGetStyleGraphe();
    if (!pclStyle) return;
    if (m_pclGraphe) bSynchroDivers(1, false);
    for (int k = 0; k < CStyleChampGraphe::nNB_COULEUR; ++k)
        _SetCouleurElement(gtabElementStyleGrf[k], pclStyle->clGetCouleurElement(gtabElementStyleGrf[k]).nGetValeur(), 0);
    if (m_pclGraphe) bSynchroDivers(0, false);
    _vSynchroPaletteVersGraphe();
}

void CChampGraphe::_vRechargeStyleSynchroDivers() {
    CStyleChampGraphe* pclStyle = pclGetStyleGraphe();
    if (!pclStyle || !m_pstDivers) return;
    for (int e : gtabElementStyleGrf) pclStyle->SetCouleurElement(e, CCouleur(m_pstDivers->clGetCouleurElement(e)));
}

void CChampGraphe::_vSynchroPaletteVersGraphe() {
    if (!m_pclGraphe || m_pclGraphe->nGetVersion() <= 7) return;
    CStyleChampGraphe* pclStyle = pclGetStyleGraphe();
    const void* pPalette = nullptr;
    // The chart module reads the palette through its chart face.
    if (pclStyle && pclStyle->nGetFlagPalette() == 3)
        if (CPaletteDonneCouleur* pcl = pclStyle->pclGetPaletteNoRef()) pPalette = static_cast<IPaletteCouleurGraphe*>(pcl);
    m_pclGraphe->vSetPaletteCouleur(pPalette);
}

// ---------------------------------------------------------------------------
// Crosshair and options

uint32_t CChampGraphe::clGetCouleurMire() {
    if (m_clCouleurMire.nGetValeur() != COULEUR_AUTOGrf) return m_clCouleurMire.nGetValeur();
    CStyleChampGraphe* pclStyle = pclGetStyleGraphe();
    const CCouleur cl = pclStyle ? pclStyle->clGetCouleurElement(2) : CCouleur(clGetCouleurElement(2));
    return cl.clPlusFonce().nGetValeur();
}

bool CChampGraphe::vbOptionDispo(int nOption) { return nOption == 0 && _bGrapheAutoriseMire(); }

bool CChampGraphe::vbOptionActive(int nOption) { return nOption == 0 && bMireActive(); }

void CChampGraphe::vActiveOption(int nOption, bool b) {
    if (nOption != 0) return;
    m_bAvecMire = b ? 1 : 0;
    Invalidate(nullptr, 0);
}
