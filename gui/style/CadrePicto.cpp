/*
 * Draws a frame and, inside it, an image picked by state, and handles the record of both. The
 * image is loaded lazily: setters and copies only clear m_bCharge, and the next
 * DessinCadreSelonEtat loads by name or, when the name is empty, by resource number. m_piImage
 * owns one reference, which _LibereImage gives up before a reload, on copying and on destruction.
 * A null image is normal and leaves the frame drawn alone.
 */
#include "gui/style/CadrePicto.h"

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Rectangle2D.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr uint32_t nVERSION_PICTO = 130;
// The image style's mode for a pictogram drawn above 96 dpi: proportional, high quality.
constexpr int32_t nMODE_IMAGE_HAUTE_RESOLUTION = 0x200006;
// The greatest number of state images a strip of squares is cut into.
constexpr int nNB_ETAT_PICTO_MAX = 5;

// Never returns. The expected size is simply given as 4 more than what was there: with 10 bytes
// from nDebut to the end, the error carries 10 and 14.
[[noreturn]] void PictoThrowCourt(CKVBuffer& clBuffer, size_t nDebut) {
    const int nLu = static_cast<int>(clBuffer.nGetSize() - nDebut);
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, nLu, nLu + 4);
}

}  // namespace

CCadrePicto::CCadrePicto() : CCadre(CADRE_AUCUN, 0) {
    SetStyle(static_cast<STYLE_CADRE>(6));
    SetCouleurFond(CCouleur::Sys3DBouton);
    // Mode 2 draws the image centred in its rectangle.
    m_clStyleImage.SetMode(static_cast<eIMG_MODE>(2));
}

CCadrePicto::CCadrePicto(const CCadrePicto& cl) : CCadre(cl) { _CopieChamps(cl); }

CCadrePicto& CCadrePicto::operator=(const CCadrePicto& cl) {
    if (this != &cl) {
        CCadre::operator=(cl);
        _CopieChamps(cl);
    }
    return *this;
}

CCadrePicto::~CCadrePicto() { _LibereImage(); }

// The image pointer is not shared: this object drops its own and clears m_bCharge, so it loads
// through its own control when next drawn. In the copy constructor m_piImage is already null from
// its initialiser, so the release does nothing.
void CCadrePicto::_CopieChamps(const CCadrePicto& cl) {
    _LibereImage();
    m_sImage = cl.m_sImage;
    m_clStyleImage = cl.m_clStyleImage;
    m_bCharge = 0;
    m_nRessource = cl.m_nRessource;
    m_bRessourceIImage = cl.m_bRessourceIImage;
    m_clEffet = cl.m_clEffet;
    m_rMarges = cl.m_rMarges;
}

void CCadrePicto::_LibereImage() {
    if (m_piImage) m_piImage->Release();
    // Nulling the pointer makes a second call harmless and prevents a double release.
    m_piImage = nullptr;
}

void CCadrePicto::SetImagePicto(const wchar_t* pszNom) {
    const wchar_t* psz = pszNom ? pszNom : L"";
    if (m_sImage.bEstEgal(psz)) return;
    m_sImage = psz;
    // The old image stays held until the next drawing, when the loader releases it.
    m_bCharge = 0;
    m_clEffet = CCouleur(COULEUR_INDEFINIE);
}

// The name is left alone and takes precedence when loading, so the resource shows only while the
// name is empty.
void CCadrePicto::SetImagePictoDansRes(int nRessource, int nType, CCouleur clEffet) {
    if (nRessource == m_nRessource && clEffet.nGetValeur() == m_clEffet.nGetValeur()) return;
    m_nRessource = nRessource;
    m_clEffet = clEffet;
    m_bCharge = 0;
    m_bRessourceIImage = nType == 1;
}

tagSIZE CCadrePicto::stGetTailleMarge() const {
    return tagSIZE{nConvertKVVersAPI(m_rMarges.left) + nConvertKVVersAPI(m_rMarges.right),
                   nConvertKVVersAPI(m_rMarges.top) + nConvertKVVersAPI(m_rMarges.bottom)};
}

// ---------------------------------------------------------------------------
// Loading

void CCadrePicto::_DecoupeEtats() {
    if (!m_piImage) return;
    const int w = m_piImage->nGetLargeurImage(), h = m_piImage->nGetHauteurImage();
    // Whole division: 64 x 16 gives 4 states, while 96 x 16 gives 6, beyond the limit, and is kept
    // as one image. A zero height also ends as one image.
    const int n = h > 0 ? w / h : 0;
    m_clStyleImage.SetNbImageEtat(n >= 1 && n <= nNB_ETAT_PICTO_MAX ? n : 1, 1);
}

bool CCadrePicto::_bChargeImagePicto() {
    // Set before anything can fail, so a failed load is not tried again on every drawing; a
    // changed name or resource, or a copy, clears it.
    m_bCharge = 1;
    _LibereImage();
    CFenCommun* pclUser = pclGetUser();
    if (!pclUser) return false;
    if (!*pszGetImagePicto()) return m_nRessource != 0 && _bChargeImagePictoDanResource();
    const STCrochetsUtilisateur* pst = s_pstGetCrochetsUtilisateur();
    if (!pst || !pst->pfnChargeImagePNT) return false;
    IImagePNT* piImage = nullptr;
    if (!pst->pfnChargeImagePNT(pclUser, pszGetImagePicto(), &piImage, tagSIZE{0, 0}, 0, -1) || !piImage) {
        // The hook may report failure and still hand over an image, which would leak if not
        // released here.
        if (piImage) piImage->Release();
        return false;
    }
    m_piImage = piImage;
    _DecoupeEtats();
    return true;
}

bool CCadrePicto::_bChargeImagePictoDanResource() {
    // The module's embedded resources; this module carries no image among
    // them, and without any there is nothing to ask the painter.
    const _stMyModuleInfo* pstInfo = KLL_pstGetMyModuleInfo();
    if (!pstInfo || !pstInfo->pstRessource || pstInfo->nNbRessource <= 0) return false;
    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (!piImage) return false;
    const wchar_t* pszType = m_bRessourceIImage ? L"RT_IIMAGE" : L"__RT_BITMAP__";
    if (!piImage->bChargeDepuisRessource(const_cast<_stMyModuleInfo*>(pstInfo), nullptr, m_nRessource, pszType,
                                         nullptr)) {
        // An empty image is no pictogram: the frame draws without one.
        piImage->Release();
        return false;
    }
    m_piImage = piImage;
    _DecoupeEtats();
    // The tint goes onto the loaded image, so it comes last. When no effect object can be made,
    // the image stays untinted and the load still succeeds.
    if (m_clEffet.nGetValeur() != COULEUR_INDEFINIE) {
        if (IEffetImagePNT* piEffet = m_piImage->piCreeEffet(nullptr, 0, nullptr)) {
            piEffet->AppliqueCouleur(m_clEffet.nGetValeur());
            piEffet->Release();
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

void CCadrePicto::DessinCadreSelonEtat(const CInfoDessin& clInfo, int nEtat) {
    if (!m_bCharge) _bChargeImagePicto();

    // The state's style is worked out in a local; m_eStyle changes only around Draw. If it were
    // left changed, a style 17 frame pressed once would stay at 21 and no longer be recognised as
    // a hover frame.
    const STYLE_CADRE eAvant = m_eStyle;
    STYLE_CADRE e = eAvant;
    if (nEtat == 1)
        e = eAvant == CADRE_SURVOL ? CADRE_SURVOL_ENFONCE : CADRE_LIGNE;
    else if (nEtat == 4 && eAvant == CADRE_SURVOL)
        e = CADRE_SURVOL_SURVOLE;
    if (e == CADRE_9IMAGES && pclGet9Images()) SetNumEtat(nEtat);

    const STCrochetsUtilisateur* pst = s_pstGetCrochetsUtilisateur();
    const int nDPI = pclGetUser() && pst && pst->pfnDeviceCapsLogPixels ? pst->pfnDeviceCapsLogPixels(pclGetUser(), 2) : 96;
    if (nDPI != 96) m_clStyleImage.SetMode(static_cast<eIMG_MODE>(nMODE_IMAGE_HAUTE_RESOLUTION));

    const int nNbEtat = m_clStyleImage.nGetNbEtatX();
    // States count from 0 and images from 1: state 2 of a five-image strip shows image 3, while
    // state 4 of a three-image strip falls back to image 1.
    if (m_piImage) m_clStyleImage.nSetCurrentImage(nEtat >= 0 && nEtat < nNbEtat ? nEtat + 1 : 1);

    m_eStyle = e;
    Draw(clInfo);
    m_eStyle = eAvant;
    if (!m_piImage) return;

    IPeintre* pi = const_cast<CInfoDessin&>(clInfo).piGetPeintreNoRef(nullptr);
    if (!pi) return;
    tagRECT r;
    // Measured after the stored style is back, so the image's place does not come from the
    // temporary style.
    GetInternalRect(&r);
    sAppliqueMargeRect(m_rMarges, vpiGetContextePolice(), &r);
    // All four sides move, so the image shifts without changing size: (4, 4, 20, 20) becomes (5,
    // 5, 21, 21).
    if (nEtat == 1) r.left += 1, r.top += 1, r.right += 1, r.bottom += 1;
    clInfo.AppliqueOffset(&r);
    if (nEtat == 2 && nNbEtat <= 1) {
        // No disabled image of its own: a greyed copy, when the painter makes one.
        if (IImagePNT* piGrise = m_piImage->piCopieGrisee()) {
            pi->DessineImage(piGrise, &m_clStyleImage, CRectangle2D(r));
            piGrise->Release();
            return;
        }
    }
    // Also reached by a disabled single image when no greyed copy was returned.
    pi->DessineImage(m_piImage, &m_clStyleImage, CRectangle2D(r));
}

// ---------------------------------------------------------------------------
// Record

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadrePicto& c) {
    clBuffer << static_cast<const CCadre&>(c) << nVERSION_PICTO;
    const size_t nTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0) << c.m_sImage;
    // Fills in the zero written above as a placeholder. The size counts its own 4 bytes: a name
    // taking 10 bytes gives 14.
    clBuffer.SetNombreElement(nTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CCadrePicto& c) {
    // The frame and the name are read aside, so that a refused record
    // leaves the pictogram as it was.
    CCadre clCadre(c);
    clBuffer >> clCadre;
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t an[2] = {0, 0};  // version (not examined), size
    if (!clBuffer.Get(an, sizeof(an))) PictoThrowCourt(clBuffer, nDebut);
    CTString sImage;
    // A failure while reading the name is turned into the same size error as a short header.
    try {
        clBuffer >> sImage;
    } catch (const CXError&) {
        PictoThrowCourt(clBuffer, nDebut);
    }
    // The size word lies 4 bytes after nDebut, behind the version. A size of 0 is accepted without
    // a check.
    if (an[1] != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebut + 4), an[1]);
    // Only the frame part is assigned, so margins, resource and image style survive. SetImagePicto
    // then keeps the loaded image if the name is the same.
    static_cast<CCadre&>(c) = clCadre;
    c.SetImagePicto(sImage.pszGet());
    return clBuffer;
}
