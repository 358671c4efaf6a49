/*
 * Loads a bar's image, turns it if the bar is turned, sets the transparency and cut margins, and
 * passes the result to the nine-image drawing. The free function at the end builds one object on
 * the stack per bar, so an image lives only as long as that one drawing. The loaded image starts
 * in m_piImageSource and moves to m_piImageDessinee during the turning step, and the destructor
 * releases whichever is still held. The steps must run in the order load, turn, configure, because
 * the last one reads m_bTournee, which the turn sets.
 */
#include "charts/drawing/Barre9Image.h"

#include "base/abi/IImagePNT.h"
#include "base/abi/IImageKL.h"
#include "base/abi/IPeintre.h"
#include "base/abi/IVM.h"
#include "base/strings/KLBIN.h"
#include "base/gdi/Rectangle2D.h"
#include "charts/model/Graphe2DAvecAxe.h"

namespace {
// The fill of the corners a turn uncovers: white (its alpha is 0 where the
// painter keeps one).
constexpr uint32_t kBLANC = 0x00FFFFFFu;
// Below this colour depth the image is copied into a 32-bit one first.
constexpr int kPROFONDEUR_MIN = 24;
}  // namespace

CBarre9Image::CBarre9Image(ILibShop* piBoutique, IMainPnt* piMainPnt, const wchar_t* pszImage,
                           const STParam9Images& stParam, int nRotation)
    : m_sImage(pszImage), m_stParam(stParam), m_nRotation(nRotation), m_piBoutique(piBoutique),
      m_piMainPnt(piMainPnt) {}

CBarre9Image::~CBarre9Image() {
    if (m_piImageDessinee) m_piImageDessinee->Release();
    if (m_piImageSource) m_piImageSource->Release();
}

// Runs once after loading and again after the turn. Modes 0 and 1 give the same setting both
// times; mode 2 changes only if a turned image was really obtained, so an image left unturned
// keeps the key taken from its top-left pixel. Other values leave the style as it was.
void CBarre9Image::__AppliqueTransparence(bool bApresRotation) {
    switch (m_stParam.nDernier) {
    case 0: m_clStyle.SetModeTransparence(IMG_TRANSPARENCE_ALPHA); break;
    case 1: m_clStyle.SetModeTransparence(IMG_TRANSPARENCE_MAGENTA); break;
    case 2:
        if (bApresRotation && m_bTournee) {
            // The corners a turn uncovered are white: white is the key.
            m_clStyle.SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(4));
            m_clStyle.SetCouleurTransparence(CCouleur(kBLANC));
        } else {
            m_clStyle.SetModeTransparence(IMG_TRANSPARENCE_PIXEL_HG);
        }
        break;
    default: break;
    }
}

bool CBarre9Image::__InitImageDepart() {
    if (!m_piMainPnt || m_sImage.nTaille() == 0) return false;
    IImagePNT* pi = m_piMainPnt->piCreeImageVide();
    if (!pi) return false;
    // Through the virtual machine's image loader when the chart has one (it
    // resolves the application's image names), else the name is the file;
    // the format comes from the content either way.
    IImageLoader* piLoader = m_piVM ? m_piVM->piGetImageLoader() : nullptr;
    bool bCharge = false;
    if (piLoader) {
        CKLBIN clOctets;
        // An empty buffer counts as a failed load, and the decoder is reached only once bytes have
        // been received.
        bCharge = piLoader->bChargeFichier(m_sImage.pszGet(), &clOctets, nullptr) && clOctets.nGetSize() > 0 &&
                  pi->bChargeDepuisBuffer(clOctets.pGetData(), static_cast<int>(clOctets.nGetSize()), 2, 0);
    } else {
        bCharge = pi->bChargeFichier(m_sImage.pszGet(), 2, nullptr);
    }
    // An image without width or height is refused as well. Until it is stored below, the local
    // pointer is its only holder, hence the release here.
    if (!bCharge || pi->nGetLargeurImage() <= 0 || pi->nGetHauteurImage() <= 0) {
        pi->Release();
        return false;
    }
    m_piImageSource = pi;
    m_anRectSource[0] = 0;
    m_anRectSource[1] = 0;
    m_anRectSource[2] = pi->nGetLargeurImage();
    m_anRectSource[3] = pi->nGetHauteurImage();
    __AppliqueTransparence(false);
    return true;
}

void CBarre9Image::__RotationImageDepart() {
    // Without a turn the pointer just changes member, with no extra reference, so the other member
    // must be cleared or the destructor would release the image twice.
    if (m_nRotation == 0) {
        m_piImageDessinee = m_piImageSource;
        m_piImageSource = nullptr;
        return;
    }
    IImagePNT* piCopie = nullptr;
    if (m_piImageSource->nGetProfondeurCouleur() < kPROFONDEUR_MIN) {
        STDescriptionImagePNT st;
        st.nLargeur = m_piImageSource->nGetLargeurImage();
        st.nHauteur = m_piImageSource->nGetHauteurImage();
        piCopie = m_piImageSource->piConvertit(&st, st.nLargeur, st.nHauteur, 1);
    }
    // If the conversion gives nothing, the turn is tried on the source itself.
    IImagePNT* piBase = piCopie ? piCopie : m_piImageSource;
    IImagePNT* piTournee = nullptr;
    if (IEffetImagePNT* piEffet = piBase->piCreeEffet(nullptr, 0, nullptr)) {
        // The bar's turn is clockwise; the effect turns counter-clockwise.
        piTournee = piEffet->piRotation(-static_cast<double>(m_nRotation), kBLANC, 2);
        piEffet->Release();
    }
    if (piCopie) piCopie->Release();
    if (piTournee) {
        m_piImageDessinee = piTournee;
        m_bTournee = true;
        m_piImageSource->Release();
    } else {
        // The unturned image is drawn.
        m_piImageDessinee = m_piImageSource;
    }
    // Cleared for both outcomes: the source has been either released or handed over to
    // m_piImageDessinee.
    m_piImageSource = nullptr;
}

void CBarre9Image::__ConfigureDecor9Images() {
    __AppliqueTransparence(true);
    for (int i = 0; i < 3; ++i) m_clParam.anMode[i] = m_stParam.anAutre[i];
    const int32_t g = m_stParam.nDecoupeGauche, d = m_stParam.nDecoupeDroite, h = m_stParam.nDecoupeHaut,
                  b = m_stParam.nDecoupeBas;
    tagRECT st = {0, 0, 0, 0};  // left, top, right, bottom
    // Each margin follows its edge round. With left 1, right 2, top 3, bottom 4, a turn of 90
    // gives left 4, top 1, right 3, bottom 2, and 270 gives left 3, top 2, right 4, bottom 1.
    switch (m_nRotation) {
    case 0: st = {g, h, d, b}; break;
    case 90: st = {b, g, h, d}; break;
    case 270: st = {h, d, b, g}; break;
    default: break;
    }
    m_clParam.SetZoneDecoupage(st);
    m_clParam.SetTabbImageVisible(m_stParam.anVisible);
}

bool CBarre9Image::bDessine(IPeintre* piPeintre, const CRectangle2D& rRect, const CCouleur& clCouleur) {
    // A failed load leaves this pointer null, so only an earlier successful load blocks a second
    // call.
    if (m_piImageDessinee) return false;  // one drawing per bar
    if (!__InitImageDepart()) return false;
    __RotationImageDepart();
    __ConfigureDecor9Images();
    m_clParam.clCouleur = clCouleur;
    bDessine9Images(piPeintre, m_piImageDessinee, m_clStyle, m_clParam, rRect);
    return true;
}

bool bDessineBarre9Images(CGraphe2DAvecAxe* pclGraphe, const wchar_t* pszImage, const STParam9Images& stParam, int x,
                          int y, int cx, int cy, int nAngle, uint8_t, const CCouleur& clCouleur) {
    if (!pclGraphe || !pclGraphe->piGetPeintre()) return false;
    CBarre9Image cl(pclGraphe->piGetBoutique(), pclGraphe->piGetMainPnt(), pszImage, stParam, nAngle);
    // Must come before bDessine, whose loading step chooses between the machine's loader and a
    // plain file by this pointer.
    cl.SetVM(pclGraphe->piGetVM());
    return cl.bDessine(pclGraphe->piGetPeintre(), CRectangle2D(CPoint2D(x, y), cx, cy), clCouleur);
}
