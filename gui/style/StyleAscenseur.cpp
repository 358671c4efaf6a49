// The scroll-bar style: defaults, binding, the 7-part images and the record.
#include "gui/style/StyleAscenseur.h"

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

const CStyleAscenseur::STCrochetsAscenseur* g_pstCrochetsAscenseur = nullptr;

// The 7-part cut of a W x H image: the four frames' pieces (first arrow,
// track, thumb, second arrow) and the three glyphs.
struct ST7Parties {
    tagRECT stFleche1, stFond, stPouce, stFleche2;
    tagRECT astGlyphe[3];
};

ST7Parties st7Parties(int W, int H, bool bVertical) {
    ST7Parties st{};
    if (bVertical) {
        const int w = W / 4, h = H / 8, g = 2 * w / 3;
        st.stFleche1 = {0, 0, w, h};
        st.stFond = {0, h, w, 3 * h};
        st.stPouce = {0, 3 * h, w, 5 * h};
        st.stFleche2 = {0, 5 * h, w, 6 * h};
        st.astGlyphe[0] = {0, 6 * h, g, 6 * h + 2 * h / 3};
        st.astGlyphe[1] = {0, st.astGlyphe[0].bottom, g, 6 * h + 4 * h / 3};
        st.astGlyphe[2] = {0, st.astGlyphe[1].bottom, g, 8 * h};
    } else {
        const int w = W / 24, h = H / 3, g = 2 * w / 3;
        st.stFleche1 = {0, 0, w, h};
        st.stFond = {w, 0, 3 * w, h};
        st.stPouce = {3 * w, 0, 5 * w, h};
        st.stFleche2 = {5 * w, 0, 6 * w, h};
        st.astGlyphe[0] = {0, h, g, h + 2 * h / 3};
        st.astGlyphe[1] = {0, st.astGlyphe[0].bottom, g, h + 4 * h / 3};
        st.astGlyphe[2] = {0, st.astGlyphe[1].bottom, g, 3 * h};
    }
    return st;
}

}  // namespace

void CStyleAscenseur::s_SetCrochetsAscenseur(const STCrochetsAscenseur* pst) { g_pstCrochetsAscenseur = pst; }

void _SetModeRepeteEtire(CDecor9Images* pclDecor, int /*nMode*/) {
    if (!pclDecor) return;
    pclDecor->SetLargeurRepete(false);
    pclDecor->SetHauteurRepete(false);
    pclDecor->SetCentreRepete(false);
}

// ---------------------------------------------------------------------------
// Life

CStyleAscenseur::CStyleAscenseur(IContextePolice* piContexte) : CStyle(piContexte) { InitStyleParDefaut(); }

CStyleAscenseur& CStyleAscenseur::operator=(const CStyleAscenseur& cl) {
    if (this != &cl) CopieFrom(cl);
    return *this;
}

CStyleAscenseur::~CStyleAscenseur() = default;

void CStyleAscenseur::InitStyleParDefaut() {
    m_clCadreLibelle.SetPresenceLibelle(0);
    // The track draws its background only.
    m_clCadreFond.SetStyle(CADRE_FOND);
    m_clCadreFond.SetCouleurFond(CCouleur::SysScrollBar);
    m_nMargeFondX = 0;
    m_nMargeFondY = 0;
    for (CCadre* pcl : {&m_clCadreFleche1, &m_clCadreFleche2, &m_clCadrePouce}) {
        pcl->SetStyle(static_cast<STYLE_CADRE>(14));
        pcl->SetCouleurFond(CCouleur::Sys3DBouton);
    }
    m_clCouleurFleche = CCouleur::SysTexte;
    m_sImageV = L"";
    m_sImageH = L"";
    m_bAvecBoutons = 1;
    m_bPrepare = 0;
    for (tagRECT& r : m_astGlyphe) r = tagRECT{0, 0, 0, 0};
}

// ---------------------------------------------------------------------------
// Binding and frames

void CStyleAscenseur::Init(CFenCommun* pclChamp) {
    // With a 7-part image the frames load nothing until InitMode7Parties.
    InitChampUser(pclChamp, bMode7Parties(true) || bMode7Parties(false) ? 1u : 0u);
    m_pclChamp = pclChamp;
    m_bPrepare = 0;
}

void CStyleAscenseur::vLibereChamp() {
    CStyle::vLibereChamp();
    m_pclChamp = nullptr;
}

void CStyleAscenseur::SetRectCadre(const tagRECT& r) {
    CStyle::SetRectCadre(r);
    tagRECT rInterne{};
    m_clCadreLibelle.GetInternalRect(&rInterne);
    rInterne.left += m_nMargeFondX;
    rInterne.right -= m_nMargeFondX;
    rInterne.top += m_nMargeFondY;
    rInterne.bottom -= m_nMargeFondY;
    m_clCadreFond.SetRect(rInterne);
}

void CStyleAscenseur::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreFond);
    piVisiteur->vVisiteCadre(&m_clCadreFleche1);
    piVisiteur->vVisiteCadre(&m_clCadreFleche2);
    piVisiteur->vVisiteCadre(&m_clCadrePouce);
}

void CStyleAscenseur::SetCouleur(CCouleur cl) {
    for (CCadre* pcl : {&m_clCadreFleche1, &m_clCadreFleche2, &m_clCadrePouce}) {
        pcl->SetCouleurFond(cl);
        pcl->SetCouleur(cl.clPlusClair());
    }
}

void CStyleAscenseur::CopieFrom(const CStyleAscenseur& cl) {
    if (this == &cl) return;
    m_clCadreFond.CopieFrom(&cl.m_clCadreFond);
    m_clCadreFleche1.CopieFrom(&cl.m_clCadreFleche1);
    m_clCadreFleche2.CopieFrom(&cl.m_clCadreFleche2);
    m_clCadrePouce.CopieFrom(&cl.m_clCadrePouce);
    m_nMargeFondX = cl.m_nMargeFondX;
    m_nMargeFondY = cl.m_nMargeFondY;
    m_clCouleurFleche = cl.m_clCouleurFleche;
    m_bAvecBoutons = cl.m_bAvecBoutons ? 1 : 0;
    m_sImageV = cl.pszGetNomImage7PartiesV();
    m_sImageH = cl.pszGetNomImage7PartiesH();
    m_bPrepare = 0;
}

// ---------------------------------------------------------------------------
// 7-part images

void CStyleAscenseur::SetNomImage7PartiesV(const wchar_t* pszNom) {
    m_sImageV = pszNom ? pszNom : L"";
    m_bPrepare = 0;
}

void CStyleAscenseur::SetNomImage7PartiesH(const wchar_t* pszNom) {
    m_sImageH = pszNom ? pszNom : L"";
    m_bPrepare = 0;
}

bool CStyleAscenseur::bMode7Parties(bool bVertical) const {
    return *(bVertical ? pszGetNomImage7PartiesV() : pszGetNomImage7PartiesH()) != 0;
}

void CStyleAscenseur::InitMode7Parties(CFenCommun* pclChamp) {
    if (!pclChamp || m_bPrepare) return;
    const int nOrientation = g_pstCrochetsAscenseur && g_pstCrochetsAscenseur->pfnOrientationAscenceur
                                 ? g_pstCrochetsAscenseur->pfnOrientationAscenceur(pclChamp)
                                 : -1;
    if (nOrientation < 0) return;
    const bool bVertical = nOrientation != 0;

    m_bPrepare = 1;
    CCadre* const apclCadres[4] = {&m_clCadreFleche1, &m_clCadreFond, &m_clCadrePouce, &m_clCadreFleche2};
    for (CCadre* pcl : apclCadres) pcl->SetStyle(CADRE_9IMAGES);

    // The first arrow loads the image: unbound while it is named, so that
    // binding loads it once.
    const wchar_t* pszNom = bVertical ? pszGetNomImage7PartiesV() : pszGetNomImage7PartiesH();
    m_clCadreFleche1.SetChampUserPNT(nullptr, nullptr, 2);
    m_clCadreFleche1.SetImage(pszNom);
    m_clCadreFleche1.SetChampUserPNT(pclChamp, nullptr, 0);
    CDecor9Images* pclDecor1 = m_clCadreFleche1.pclGet9Images();
    if (!pclDecor1) return;
    IImagePNT* piImage = pclDecor1->pclGetImageBasePNT();
    if (!piImage) return;
    // The other three share the loaded image.
    piImage->AddRef();
    for (CCadre* pcl : {&m_clCadreFond, &m_clCadreFleche2, &m_clCadrePouce}) {
        pcl->SetChampUserPNT(nullptr, nullptr, 2);
        pcl->SetImage(pszNom);
        pcl->SetChampUserPNT(pclChamp, piImage, 0);
    }

    const ST7Parties st = st7Parties(piImage->nGetLargeurImage(), piImage->nGetHauteurImage(), bVertical);
    const tagRECT* const apstParties[4] = {&st.stFleche1, &st.stFond, &st.stPouce, &st.stFleche2};
    for (int i = 0; i < 4; ++i) {
        CDecor9Images* pclDecor = apclCadres[i]->pclGet9Images();
        if (!pclDecor) continue;
        const tagRECT& r = *apstParties[i];
        // An image smaller than one part gives an empty piece; a decoration
        // takes an all-zero source as "the whole image", so an empty piece
        // drops the picture instead: the frame draws no image there.
        if (r.right <= r.left || r.bottom <= r.top) pclDecor->SetImageBase(nullptr, L"");
        pclDecor->SetRectSource(r);
        pclDecor->SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(2));
        _SetModeRepeteEtire(pclDecor, 0);
    }
    piImage->Release();
    m_clCadrePouce.SetCouleurFond(CCouleur::Transparent);

    const tagRECT stMarges = bVertical ? tagRECT{4, 8, 4, 8} : tagRECT{8, 4, 8, 4};
    if (CDecor9Images* pcl = m_clCadrePouce.pclGet9Images()) pcl->SetZoneDecoupage(stMarges);
    if (CDecor9Images* pcl = m_clCadreFond.pclGet9Images()) pcl->SetZoneDecoupage(stMarges);
    for (int i = 0; i < 3; ++i) m_astGlyphe[i] = st.astGlyphe[i];
}

// ---------------------------------------------------------------------------
// The record

void CStyleAscenseur::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleAscenseur::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleAscenseur& clStyle) {
    clBuffer << static_cast<const CStyle&>(clStyle);
    clBuffer << CStyleAscenseur::nVERSION;
    clBuffer << uint32_t(0);  // reserved
    clBuffer << clStyle.m_clCadreFond;
    clBuffer << clStyle.m_nMargeFondX << clStyle.m_nMargeFondY;
    clBuffer << clStyle.m_clCadreFleche1 << clStyle.m_clCadreFleche2 << clStyle.m_clCadrePouce;
    clBuffer << clStyle.m_clCouleurFleche;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << clStyle.m_sImageV << clStyle.m_sImageH;
    clBuffer << static_cast<uint32_t>(clStyle.m_bAvecBoutons);
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleAscenseur& clStyle) {
    clBuffer >> static_cast<CStyle&>(clStyle);
    const size_t nDebut = clBuffer.nGetOffset();
    const int32_t nVersion = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    if (nVersion < 0) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    if (nVersion > CStyleAscenseur::nVERSION_MAX_LU) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    if (nVersion >= 2) kvstyle::nLitMot(clBuffer, nDebut);  // reserved
    clBuffer >> clStyle.m_clCadreFond;
    clStyle.m_nMargeFondX = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    clStyle.m_nMargeFondY = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    clBuffer >> clStyle.m_clCadreFleche1;
    clBuffer >> clStyle.m_clCadreFleche2;
    clBuffer >> clStyle.m_clCadrePouce;
    clStyle.m_clCouleurFleche = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    size_t nDebutTaille = 0;
    uint32_t nTaille = 0;
    if (nVersion >= 3) {
        nDebutTaille = clBuffer.nGetOffset();
        nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    }
    if (nVersion >= 5) {
        kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_sImageV);
        kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_sImageH);
        clStyle.m_bPrepare = 0;
    }
    if (nVersion >= 6) clStyle.m_bAvecBoutons = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    if (nTaille != 0) kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    // Images come only from the 7-part images.
    for (CCadre* pcl : {&clStyle.m_clCadreFond, &clStyle.m_clCadreFleche1, &clStyle.m_clCadreFleche2,
                        &clStyle.m_clCadrePouce})
        pcl->SetImage(L"");
    return clBuffer;
}
