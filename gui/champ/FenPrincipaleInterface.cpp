// The window's side of its interface aggregate (CIFenPrincipale): making
// it on first request and destroying it with the window, and the fixed
// answers and stored settings of the window that the interface reaches.
#include "gui/champ/CIFenPrincipale.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/FenCommun.h"

// ---------------------------------------------------------------------------
// The aggregate

// The aggregate is stored in the slot every user of the five-slot face reads
// (the Qt side's), and in the object's own aggregate slot.
void CFenPrincipale::CreateAgregat() {
    if (m_pclAgregatLangue) return;
    m_pclAgregatLangue = new CIFenPrincipale(this);
    CFenCommun::SetAgregat(m_pclAgregatLangue);
}

IFenPrincipale* CFenPrincipale::pclGetAgregatFen() const {
    return dynamic_cast<CIFenPrincipale*>(m_pclAgregatLangue);
}

IFenPrincipale* CFenPrincipale::PIGetIFenPrincipale() {
    if (!m_pclAgregatLangue) CreateAgregat();
    IFenPrincipale* pi = pclGetAgregatFen();
    if (!pi) return nullptr;
    AddRef();
    return pi;
}

void* CFenPrincipale::pclCreateIFenCommun() { return static_cast<IFenCommun*>(PIGetIFenPrincipale()); }

// Called first by the destructor, while the window is still whole: the
// aggregate never outlives the object it points back to.
void CFenPrincipale::_DetruitAgregatFen() {
    CIFenPrincipale* pcl = dynamic_cast<CIFenPrincipale*>(m_pclAgregatLangue);
    if (!pcl) return;
    m_pclAgregatLangue = nullptr;
    CFenCommun::SetAgregat(nullptr);
    pcl->DestroyAgregat();
}

// ---------------------------------------------------------------------------
// Fixed answers

const int32_t* CFenPrincipale::pclGetTablePcodeUtilise() {
    static const int32_t s_tab[] = {34, 0, 2, 234, 177, 230, -1};
    return s_tab;
}

const int32_t* CFenPrincipale::_vpclGetTablePcodeOptionnelUtilise() {
    static const int32_t s_tab[] = {13, 11, 12, 17, 238, 245, 246, 247, 264, 285, -1};
    return s_tab;
}

void CFenPrincipale::GetNomComplet(CTString* psNom) const {
    if (psNom) *psNom = pszGetAlias();
}

// The buttons live in a later area: they install the search over the
// window's buttons (FenPrincipale_SetCrochetImageBtnDejaCharge, declared
// with them); without it no background is shared.
namespace {
using PFN_IMAGEBTNDEJACHARGE = IImagePNT* (*)(CFenPrincipale*, const wchar_t*, int);
PFN_IMAGEBTNDEJACHARGE g_pfnImageBtnDejaCharge = nullptr;
}  // namespace

void FenPrincipale_SetCrochetImageBtnDejaCharge(PFN_IMAGEBTNDEJACHARGE pfn) { g_pfnImageBtnDejaCharge = pfn; }

IImagePNT* CFenPrincipale::pclFindImageBtnDejaCharge(const wchar_t* pszNom, int nFlag) {
    return g_pfnImageBtnDejaCharge ? g_pfnImageBtnDejaCharge(this, pszNom, nFlag) : nullptr;
}

ITestFactory* CFenPrincipale::_piGetTestFactory() {
    return m_bSansTestFactory ? nullptr : CFenCommun::_piGetTestFactory();
}

int CFenPrincipale::vnGetLargeurCadreEdIDA() {
    return nGetLargeurInitialeAPI() - nConvertKVVersAPI(m_nLargeurClientInitiale);
}

int CFenPrincipale::vnGetHauteurCadreEdIDA() {
    return nGetHauteurInitialeAPI() - nConvertKVVersAPI(m_nHauteurClientInitiale);
}

// ---------------------------------------------------------------------------
// Stored settings

void CFenPrincipale::SetSizeBaseAncrage(int nLargeur, int nHauteur) {
    vSetSizeBaseAncrageClientIDA(
        tagSIZE{nLargeur + nGetLargeurInt() - nGetLargeur(), nHauteur + nGetHauteurInt() - nGetHauteur()});
}

// SetFacteurVga: FenPrincipaleTaille.cpp.

// SetParent, pIGetChampPopUp: FenPrincipaleFilles.cpp.

// ---------------------------------------------------------------------------
// Later window services, neutral until they exist

// VisiteTout, ChangePositionChamp: FenPrincipaleChamps.cpp; pIGetMenu,
// pIGetCtxMenu, AddCtxMenu, pszGetCtxMenuName, bDeleteCtxMenu:
// FenPrincipaleMenus.cpp.
void CFenPrincipale::SetIPlateformeCE(IPlateforme*) {}
void CFenPrincipale::SetOrienationFenAndroid(int) {}
void CFenPrincipale::SetBackNeFermePasAndroid(int) {}
