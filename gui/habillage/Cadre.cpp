/*
 * Holds a rectangular border with its background, and draws it, measures it, copies it and reads
 * or writes it as a versioned binary record. The style number steers most of this: it decides the
 * thickness, the area left inside the border, the painting routine and the optional parts of the
 * record. Two helper objects owned by the frame are made on demand: a nine-image drawer for style
 * 24 and a gradient for the background. Loading a picture by name goes through a shared hook
 * table, so the table must be installed and an owner attached first. Reading fills a temporary
 * frame before the real one changes, or reuses the last plain record read on the same thread.
 */
#include "gui/habillage/Cadre.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr uint32_t nVERSION_CADRE = 610;
constexpr uint32_t nVERSION_CADRE_MIN = 600;
constexpr uint32_t nVERSION_CADRE_MAX = 701;
// A first word up to this is the style of a record written without a tag.
constexpr uint32_t nPREMIER_MOT_STYLE_MAX = 16;
// The warning raised when a nine-image frame would draw slowly.
constexpr int nWARNING_9IMAGES_LENT = 10809;
// The module's record errors (gui/composante/ErreursOBJ.h).
constexpr unsigned nERR_CADRE_COURT = 10011, nERR_CADRE_ANCIEN = 10014, nERR_CADRE_RECENT = 10084;

const CCadre::STCrochetsUtilisateur* g_pstCrochets = nullptr;

// Two values count as "no colour". The automatic value 0xFF000001 and COULEUR_INDEFINIE are not
// tested here, so callers that must exclude them do so themselves.
bool bCadreSansCouleur(CCouleur cl) { return cl.nGetValeur() == 0xFFFFFFFFu || cl.nGetValeur() == 0xFF000000u; }
// This set also fixes the record layout: the two corner sizes are written and read only for these
// styles, so changing it changes how stored records are parsed.
bool bCadreStyleArrondi(int e) { return e == 23 || e == 27 || e == 28 || e == 29; }

// The painter of a context: the context makes it on first request, a cache
// that does not change what the context draws on.
IPeintre* piCadrePeintre(const CInfoDessin& clInfo) { return const_cast<CInfoDessin&>(clInfo).piGetPeintreNoRef(nullptr); }
CInfoDessin& CadreContexte(const CInfoDessin& clInfo) { return const_cast<CInfoDessin&>(clInfo); }

// Record reading: a short record gives 10011 with the reader at the end.
[[noreturn]] void CadreThrowCourt(CKVBuffer& clBuffer, size_t nDebut) {
    // Counts the bytes from the start of the record to the end of the buffer. A record starting at
    // offset 100 of a 110-byte buffer gives 10, and the exception carries 10 and 14.
    const size_t nLu = clBuffer.nGetSize() - nDebut;
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(nERR_CADRE_COURT, static_cast<int>(nLu), static_cast<int>(nLu) + 4);
}

// Reads one 32-bit word. An encoded buffer, or one with fewer than 4 bytes left, goes through Get,
// whose failure becomes the short-record error counted from nDebut.
uint32_t nCadreLit(CKVBuffer& clBuffer, size_t nDebut) {
    uint32_t n = 0;
    // A plain buffer with the word in it is read in place (no call).
    if (!clBuffer.bEstCode() && clBuffer.nGetRemaining() >= 4) {
        clBuffer.xGetValeur(n);
        return n;
    }
    if (!clBuffer.Get(&n, 4)) CadreThrowCourt(clBuffer, nDebut);
    return n;
}

}  // namespace

// Only the pointer is kept, so the table must outlive its use by the frames. Null is accepted: the
// hook users test for it and then do without scaling, loading or warnings.
void CCadre::s_SetCrochetsUtilisateur(const STCrochetsUtilisateur* pst) { g_pstCrochets = pst; }
const CCadre::STCrochetsUtilisateur* CCadre::s_pstGetCrochetsUtilisateur() { return g_pstCrochets; }

CCadre::CCadre(STYLE_CADRE eStyle, int nEpaisseur) : m_eStyle(eStyle), m_nEpaisseur(nEpaisseur) {}

// The owner and the rectangle are set before CopieFrom because, for a nine-image frame, CopieFrom
// starts the image set-up, which needs an owner and passes the frame's size to the loader.
CCadre::CCadre(const CCadre& cl) : CObjet(cl), m_eStyle(cl.m_eStyle), m_nEpaisseur(cl.m_nEpaisseur) {
    m_pclUser = cl.m_pclUser;
    m_rRect = cl.m_rRect;
    m_nOpacite = cl.m_nOpacite;
    m_bArrondiAntiAlias = cl.m_bArrondiAntiAlias;
    CopieFrom(&cl);
}

// Unlike the copy constructor, assignment leaves the owner, rectangle, opacity and anti-alias flag
// of the target as they were; CopieFrom does not touch them.
CCadre& CCadre::operator=(const CCadre& cl) {
    if (this != &cl) CopieFrom(&cl);
    return *this;
}

CCadre::~CCadre() {
    // The interface object was built with a pointer to this frame, so it is dealt with before the
    // frame's own helpers are deleted.
    if (auto* pi = static_cast<ICadre*>(pGetAgregat())) pi->DestroyAgregat();
    delete m_pclDecor;
    delete m_pclDegrade;
}

int CCadre::nRelease() {
    // The owner's own reference stays: a member is destroyed with its owner.
    if (nGetRefCount() <= 1) return 0;
    return CObjet::nRelease();
}

void CCadre::CreateAgregat() {
    // A second call keeps the interface object already made.
    if (!pGetAgregat()) SetAgregat(static_cast<ICadre*>(new CICadre(this)));
}

// ---------------------------------------------------------------------------
// Style and colours

void CCadre::SetStyle(STYLE_CADRE e) {
    // Changing the style also resets the line type and, for many styles, the thickness. Style 2
    // replaces only a thickness of 0, so 3 stays 3, while style 23 turns 3 into 1. Styles such as
    // 3 and 4 keep whatever was set.
    m_eStyle = e;
    m_eTypeTrait = 1;
    switch (static_cast<int>(e)) {
    case 2:
        if (m_nEpaisseur == 0) m_nEpaisseur = 1;
        break;
    case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16:
    case 23: case 25: case 26: case 27: case 28: case 29: case 32:
        m_nEpaisseur = 1;
        break;
    case 24:
        m_nEpaisseur = 1;
        // The default transparency mode and 4-pixel margins are given only to a drawer made here.
        // A drawer that already exists, for example from a record, keeps its own settings.
        if (!m_pclDecor) {
            _CreeDecor();
            m_pclDecor->SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(2));
            const tagRECT rMarges{4, 4, 4, 4};
            m_pclDecor->SetZoneDecoupage(rMarges);
        }
        break;
    default:
        break;
    }
}

void CCadre::_CreeDecor() {
    if (!m_pclDecor) m_pclDecor = new CDecor9Images;
}

void CCadre::SetCouleur(CCouleur cl) {
    m_clClair = cl;
    // The dark shade is derived from the light one: an undefined colour stays undefined, an RGB
    // colour is darkened twice, and other kinds once. The background colour is not affected.
    if (cl.nGetValeur() == COULEUR_INDEFINIE)
        m_clFonce = cl;
    else if (cl.bEstRVB())
        m_clFonce = cl.clPlusFonce().clPlusFonce();
    else
        m_clFonce = cl.clPlusFonce();
}

void CCadre::GetCouleurs(CCouleur* pclClair, CCouleur* pclFonce, CCouleur* pclFond) const {
    if (pclClair) *pclClair = m_clClair;
    if (pclFonce) *pclFonce = m_clFonce;
    if (pclFond) *pclFond = m_clFond;
}

bool CCadre::_bQuadrichrome() const { return m_eStyle == 5 || m_eStyle == 6 || m_eStyle == 9 || m_eStyle == 10; }

// ---------------------------------------------------------------------------
// Sizes

int CCadre::nEpaisseurCadre() const {
    switch (static_cast<int>(m_eStyle)) {
    case 2: case 3: case 4: case 23: case 24: case 27: case 28: case 29:
        return m_nEpaisseur;
    case 5: case 6: case 7: case 8: case 11: case 12: case 14: case 16:
        return 2;
    case 9: case 10:
        return 4;
    case 13: case 15: case 18: case 19: case 20: case 26: case 32:
        return 1;
    default:
        return 0;
    }
}

IContextePolice* CCadre::vpiGetContextePolice() const {
    // Without an owner or a hook there is no font context, and the conversions below then leave
    // sizes unscaled.
    if (!m_pclUser || !g_pstCrochets || !g_pstCrochets->pfnContextePolice) return nullptr;
    return g_pstCrochets->pfnContextePolice(m_pclUser);
}

int CCadre::nConvertKVVersAPI(int n) const {
    IContextePolice* pi = vpiGetContextePolice();
    if (!pi) return n;
    // 96 is the resolution at which one unit is one pixel. MulDiv rounds to nearest, so at 144 a
    // size of 2 gives 3, and a size of 1 gives 1.5, rounded to 2.
    return MulDiv(n, pi->nGetResolutionContextePolice(), 96);
}

// Converts back by measuring how 1000 units scale, which keeps three decimal digits of the ratio.
// At 144 that is 1500, so 3 pixels give 3 * 1000 / 1500 = 2 units.
int CCadre::nConvertAPIVersKV(int n) const { return MulDiv(n, 1000, nConvertKVVersAPI(1000)); }

int CCadre::nEpaisseurCadreAPI() const {
    const int n = nEpaisseurCadre();
    const int nAPI = nConvertKVVersAPI(n);
    // A one-unit border stays one pixel when scaling would drop it or, at
    // 150 %, round it up to two.
    if (n == 1 && (nAPI == 0 || (nAPI == 2 && nConvertKVVersAPI(100) == 150))) return 1;
    return nAPI;
}

// Computes the area left inside the border, removing only the sides on which the style draws. With
// a scaled thickness of 1, {0,0,100,50} becomes {1,1,99,49} for style 2, {0,0,99,49} for style 13
// and {1,1,100,50} for style 32. Nothing is clamped, so a rectangle thinner than its borders comes
// out inverted.
void CCadre::GetReductionCadre(const tagRECT& r, tagRECT* pr) const {
    if (!pr) return;
    *pr = r;
    const int e = m_eStyle;
    const int n = nEpaisseurCadreAPI();
    // 32-bit arithmetic that wraps, as the rectangle's own: a thickness
    // from a record may be anything.
    using kvgeom::nAjoute, kvgeom::nRetire;
    switch (e) {
    // These styles lose only the right and bottom sides. Draw agrees for 13 and 26, where the top
    // and left half gets a transparent colour.
    case 13: case 18: case 19: case 20: case 26:
        pr->right = nRetire(pr->right, n), pr->bottom = nRetire(pr->bottom, n);
        break;
    case 15:
        pr->bottom = nRetire(pr->bottom, n);
        break;
    case 32:
        pr->left = nAjoute(pr->left, n), pr->top = nAjoute(pr->top, n);
        break;
    default:
        pr->left = nAjoute(pr->left, n), pr->top = nAjoute(pr->top, n);
        pr->right = nRetire(pr->right, n), pr->bottom = nRetire(pr->bottom, n);
        break;
    }
}

// ---------------------------------------------------------------------------
// Predicates

bool CCadre::bSembleEnfonce() const { return m_eStyle == 4 || m_eStyle == 5 || m_eStyle == 7 || m_eStyle == 11; }
bool CCadre::bArrondi() const { return bCadreStyleArrondi(m_eStyle); }
bool CCadre::bChangeAuSurvol() const { return m_eStyle == 17 || (m_eStyle == 24 && m_nNbEtat > 1); }
bool CCadre::bChangeSurFocus() const { return m_eStyle == 24 && m_nNbEtat > 4; }

// Tells whether one plain colour describes the background. A gradient, styles 17 to 22 and a
// nine-image frame do not qualify, whatever m_clFond holds.
bool CCadre::bCouleurFondUniforme() const {
    if (m_bDegrade) return false;
    return !((m_eStyle >= 17 && m_eStyle <= 22) || m_eStyle == 24);
}

bool CCadre::bCentreTransparent() const {
    if (m_bDegrade || (m_eStyle >= 17 && m_eStyle <= 22) || m_eStyle == 24) return false;
    return bCadreSansCouleur(m_clFond);
}

bool CCadre::bDessinRectInterneComplexe() const {
    if (m_bDegrade || m_eStyle == 27) return true;
    return m_eStyle == 24 && m_pclDecor && m_pclDecor->bZoneCentralAffichee(m_nEpaisseur);
}

bool CCadre::bAffichageCompletSurRect(const tagRECT& r) const {
    // Frames without a nine-image drawer answer true for any size; only the drawer can find a
    // rectangle unsuitable for its border pieces.
    if (m_eStyle != 24 || !m_pclDecor) return true;
    return m_pclDecor->bBordCompletementAffiche(r.right - r.left, r.bottom - r.top);
}

// ---------------------------------------------------------------------------
// Nine-image frame

void CCadre::SetCouleurFondCentre9Image(CCouleur cl) {
    // Ignored without a drawer. Once the flag is set, _DrawMode9Image fills only the centre
    // rectangle with this colour instead of the whole frame.
    if (!m_pclDecor) return;
    m_clFond = cl;
    m_bCouleurCentre = 1;
}

IDecor9Images* CCadre::PIGet9Images() const {
    if (!m_pclDecor) return nullptr;
    return static_cast<IDecor9Images*>(m_pclDecor->pIQueryInterface());
}

void CCadre::SetImage(const wchar_t* pszNom) {
    const wchar_t* psz = pszNom ? pszNom : L"";
    // Names are compared without regard to case, so a change of case alone neither stores the name
    // nor reloads the picture. A null name counts as an empty one.
    if (wcscasecmp(psz, pszGetImage()) == 0) return;
    m_sImage = psz;
    // The name is kept even when the owner is absent or not yet alive. Loading can then happen
    // later, when SetChampUserPNT attaches an owner.
    if (m_pclUser && g_pstCrochets && g_pstCrochets->pfnVivant && g_pstCrochets->pfnVivant(m_pclUser))
        _InitMode9ImagePNT(nullptr);
}

void CCadre::RechargeImageCadre() {
    // Goes straight to the loader, so neither the test that the owner is alive nor the
    // slow-drawing warning of _InitMode9ImagePNT applies here.
    if (m_eStyle == 24 && m_pclUser && m_pclDecor) _bChargeImage();
}

void CCadre::SetNumEtat(int n) {
    if (!m_pclDecor) return;
    // A state at or past the count falls back to column 0: with 3 states, 2 selects column 2 and 5
    // selects column 0.
    m_pclDecor->SetModeMultiEtat(m_nNbEtat, n < m_nNbEtat ? n : 0, 1, 0);
}

// Loads the picture by name through the hook and records the outcome in m_bImageEchec, which makes
// Draw show a red cross instead of the image. An empty name, a missing hook and a load that gives
// no image all count as failure.
bool CCadre::_bChargeImage() {
    if (m_eStyle != 24 || !m_pclDecor || !m_pclUser) return false;
    if (!*pszGetImage()) {
        m_pclDecor->SetImageBase(nullptr, L"");
        m_bImageEchec = 1;
        return false;
    }
    IImagePNT* piImage = nullptr;
    // The frame's current size goes to the loader, so the rectangle should be set before the image
    // is loaded.
    const tagSIZE stTaille{m_rRect.Width(), m_rRect.Height()};
    if (g_pstCrochets && g_pstCrochets->pfnChargeImagePNT)
        g_pstCrochets->pfnChargeImagePNT(m_pclUser, pszGetImage(), &piImage, stTaille, 0, -1);
    m_bImageEchec = piImage == nullptr;
    m_pclDecor->SetImageBase(piImage, pszGetImage());
    // The reference obtained from the hook is dropped once the drawer has been given the image.
    // After this, the pointer is only compared with null and must not be dereferenced.
    if (piImage) piImage->Release();
    return piImage != nullptr;
}

// Sets up the picture of a style 24 frame that has a drawer and a live owner; otherwise it does
// nothing. An image supplied by the caller is used as it is, and null means load by name.
void CCadre::_InitMode9ImagePNT(IImagePNT* piImage) {
    if (m_eStyle != 24 || !m_pclDecor || !m_pclUser) return;
    if (!g_pstCrochets || !g_pstCrochets->pfnVivant || !g_pstCrochets->pfnVivant(m_pclUser)) return;
    if (piImage) {
        m_pclDecor->SetImageBase(piImage, pszGetImage());
        m_bImageEchec = 0;
    } else {
        _bChargeImage();
    }
    CTString sMessage;
    // The drawer is asked after the image is in place, since the answer concerns the picture about
    // to be used. The message may be null, so an empty string replaces it.
    if (m_pclDecor->bTropLentADessiner(&sMessage) && g_pstCrochets->pfnLeveWarning)
        g_pstCrochets->pfnLeveWarning(m_pclUser, nWARNING_9IMAGES_LENT, sMessage.pszGet() ? sMessage.pszGet() : L"");
}

void CCadre::SetChampUserPNT(CFenCommun* pclUser, IImagePNT* piImage, unsigned nNoInit) {
    m_pclUser = pclUser;
    // Only the exact value 1 suppresses the image set-up; it is not a bit flag. A null owner just
    // detaches the frame.
    if (pclUser && nNoInit != 1) _InitMode9ImagePNT(piImage);
}

// Shrinks the rectangle to the part that need not be repainted after a resize. If the width
// repeats, all but the right margin stays: {0,0,100,40} with a margin of 4 ends at 96. Otherwise
// the width becomes 0, which means everything is repainted. The height follows the same rule, and
// other styles leave the rectangle untouched.
void CCadre::GetPartie9ImageValideOnRedim(tagRECT* pr, bool bHorizontal, bool bVertical) const {
    if (!pr || m_eStyle != 24 || !m_pclDecor) return;
    tagRECT rMarges{};
    m_pclDecor->GetZoneDecoupage(&rMarges);
    if (bHorizontal) {
        if (m_pclDecor->bGetLargeurRepete())
            pr->right -= rMarges.right;
        else
            pr->right = pr->left;
    }
    if (bVertical) {
        if (m_pclDecor->bGetHauteurRepete())
            pr->bottom -= rMarges.bottom;
        else
            pr->bottom = pr->top;
    }
}

// ---------------------------------------------------------------------------
// Gradient

void CCadre::SetFondDegrade(int b) {
    // Switching the gradient off keeps its object, so switching it on again brings back the same
    // colours.
    m_bDegrade = b;
    if (b && !m_pclDegrade) {
        m_pclDegrade = new CFondDegrade;
        // A new gradient starts and ends with the current background colour, so a plain frame
        // looks the same until one end is changed. Colourless, undefined and automatic values are
        // no real colours and leave the gradient's defaults.
        if (!bCadreSansCouleur(m_clFond) && m_clFond.nGetValeur() != COULEUR_INDEFINIE &&
            m_clFond.nGetValeur() != 0xFF000001u) {
            m_pclDegrade->SetCouleurDebut(m_clFond);
            m_pclDegrade->SetCouleurFin(m_clFond);
            m_pclDegrade->SetCouleurDebutReference(m_clFond);
            m_pclDegrade->SetCouleurFinReference(m_clFond);
        }
    }
}

IFondDegrade* CCadre::piGetFondDegrade() const {
    if (!m_pclDegrade) return nullptr;
    return static_cast<IFondDegrade*>(m_pclDegrade->pIQueryInterface());
}

// ---------------------------------------------------------------------------
// Copies

void CCadre::CopieFrom(const CCadre* pcl, int) {
    if (!pcl || pcl == this) return;
    m_eStyle = pcl->m_eStyle;
    m_nEpaisseur = pcl->m_nEpaisseur;
    m_clClair = pcl->m_clClair;
    m_clFonce = pcl->m_clFonce;
    m_eTypeTrait = pcl->m_eTypeTrait;
    m_clFond = pcl->m_clFond;
    // This tests the style just copied. For any other style the target keeps its own image name,
    // drawer and state count, which are simply not used for drawing.
    if (m_eStyle == 24) {
        m_sImage = pcl->m_sImage;
        delete m_pclDecor;
        m_pclDecor = nullptr;
        if (pcl->m_pclDecor) {
            _CreeDecor();
            m_pclDecor->CopieFrom(pcl->m_pclDecor);
        }
        m_bImageEchec = 0;
        m_nNbEtat = pcl->m_nNbEtat;
        // The source's loaded image is shared when it has one, which avoids a second load. If it
        // is null, _InitMode9ImagePNT loads the picture by the name copied above.
        if (m_pclUser && pcl->m_pclDecor) _InitMode9ImagePNT(pcl->m_pclDecor->pclGetImageBasePNT());
    }
    m_nLargeurArrondi = pcl->m_nLargeurArrondi;
    m_nHauteurArrondi = pcl->m_nHauteurArrondi;
    m_bDegrade = pcl->m_bDegrade;
    // If the source has the flag but no gradient object, the target keeps the object it has, or
    // none. DrawFond tests both flag and object, and falls back to the plain colour without the
    // object.
    if (m_bDegrade && pcl->m_pclDegrade) {
        delete m_pclDegrade;
        m_pclDegrade = new CFondDegrade(*pcl->m_pclDegrade);
    }
}

// Takes over the border only: background colour, gradient, corner sizes and nine-image data stay
// as they are in the target.
void CCadre::CopieFromSansFond(const CCadre* pcl) {
    if (!pcl || pcl == this) return;
    m_eStyle = pcl->m_eStyle;
    m_nEpaisseur = pcl->m_nEpaisseur;
    m_clClair = pcl->m_clClair;
    m_clFonce = pcl->m_clFonce;
    m_eTypeTrait = pcl->m_eTypeTrait;
}

void CCadre::CopieFromICadre(ICadre* pi) {
    if (pi) CopieFrom(pi->pclGetObjet());
}

// ---------------------------------------------------------------------------
// Drawing

void CCadre::_DrawFondRect(const CInfoDessin& clInfo, const tagRECT& r) {
    if (bCadreSansCouleur(m_clFond)) return;
    IPeintre* pi = piCadrePeintre(clInfo);
    if (!pi) return;
    // The rectangle comes in frame coordinates; the context's offset is applied to a copy so the
    // caller's rectangle can be used again.
    tagRECT rd = r;
    clInfo.AppliqueOffset(&rd);
    const CBrosse clBrosse(m_clFond, m_nOpacite);
    pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(rd));
}

void CCadre::DrawFond(const CInfoDessin& clInfo) {
    if (m_bSansFond) return;
    // The border's own reduction of the drawn rectangle: a derived frame's
    // answer counts from its outer rectangle, which this one lies inside.
    tagRECT r;
    CCadre::GetReductionCadre(m_rRect, &r);
    // A gradient takes precedence over the plain colour. It receives the rectangle without the
    // offset, together with the context, whereas _DrawFondRect adds the offset itself.
    if (m_bDegrade && m_pclDegrade) {
        m_pclDegrade->DrawRectDegrade(CadreContexte(clInfo), r);
        return;
    }
    if (m_clFond.nGetValeur() == 0xFF000001u) return;  // automatic: the owner paints it
    _DrawFondRect(clInfo, r);
}

// Draws half of a border as an L, from the bottom-left corner (x1, y1) to the top-right corner
// (x2, y2). Side 1 goes through the top-left corner and covers left and top; any other value goes
// through the bottom-right corner and covers bottom and right.
void CCadre::_DrawCoin(const CInfoDessin& clInfo, int x1, int y1, int x2, int y2, CCouleur cl, int nCote) {
    // Larger spans are not drawn at all. The subtraction is done in 64 bits so that extreme
    // coordinates cannot overflow before the comparison.
    if (std::abs(int64_t(x2) - x1) > 32000 || std::abs(int64_t(y2) - y1) > 32000) return;
    IPeintre* pi = piCadrePeintre(clInfo);
    if (!pi) return;
    const int t = nEpaisseurCadreAPI();
    CPoint2D apt[6];
    if (t == 1) {
        // A colourless side gets an empty pen, which is how styles 13, 26 and 32 draw only one
        // half of the box.
        CStylo clStylo(bCadreSansCouleur(cl) ? STYLO_AUCUN : STYLO_PLEIN, 1, cl);
        if (nCote == 1)
            apt[0] = {x1, y1}, apt[1] = {x1, y2}, apt[2] = {x2, y2};
        else
            apt[0] = {x1, y1}, apt[1] = {x2, y1}, apt[2] = {x2, y2};
        clInfo.AppliqueOffsetPolygon(apt, 3);
        pi->DessinePolyligne(&clStylo, apt, 3);
        return;
    }
    // In 64 bits, then cut to 32 as the painter takes them: a thickness
    // from a record may be anything.
    const auto p = [](int64_t x, int64_t y) {
        return CPoint2D(static_cast<int32_t>(static_cast<uint32_t>(x)), static_cast<int32_t>(static_cast<uint32_t>(y)));
    };
    const int64_t X1 = x1, Y1 = y1, X2 = x2, Y2 = y2, T = t;
    // The ends are cut at 45 degrees so the two halves meet along a diagonal. For corners (0,7)
    // and (9,0) with a thickness of 3, the points are (0,7), (3,4), (3,3), (6,3), (9,0) and (0,0).
    if (nCote == 1) {
        apt[0] = p(X1, Y1), apt[1] = p(X1 + T, Y1 - T), apt[2] = p(X1 + T, Y2 + T);
        apt[3] = p(X2 - T, Y2 + T), apt[4] = p(X2, Y2), apt[5] = p(X1, Y2);
    } else {
        // This half is pushed out by one because callers pass the last pixel, not the edge. For
        // corners (0,7) and (9,0) its outer corner is (10,8), the right and bottom edges of the
        // frame's rectangle.
        apt[0] = p(X1 - 1, Y1 + 1), apt[1] = p(X1 + T - 1, Y1 - T + 1), apt[2] = p(X2 - T + 1, Y1 - T + 1);
        apt[3] = p(X2 - T + 1, Y2 + T - 1), apt[4] = p(X2 + 1, Y2 - 1), apt[5] = p(X2 + 1, Y1 + 1);
    }
    clInfo.AppliqueOffsetPolygon(apt, 6);
    const CBrosse clBrosse(cl);
    pi->RemplitPolygone(&clBrosse, nullptr, apt, 6);
}

void CCadre::_Draw3DBox(const CInfoDessin& clInfo, CCouleur clTL, CCouleur clBR) {
    DrawFond(clInfo);
    const CRectangle& r = m_rRect;
    // The bottom and right half goes first, so the top and left colour wins at the two corners
    // where they meet.
    _DrawCoin(clInfo, r.left, r.bottom - 1, r.right - 1, r.top, clBR, 0);
    _DrawCoin(clInfo, r.left, r.bottom - 1, r.right - 1, r.top, clTL, 1);
}

// Draws two nested rings, each with its own pair of colours. The background always comes from
// m_rRect, not from r, which matters when _Draw8PartBox passes a smaller rectangle.
void CCadre::_Draw4PartBox(const CInfoDessin& clInfo, const tagRECT& r, CCouleur clTLExt, CCouleur clTLInt,
                           CCouleur clBRExt, CCouleur clBRInt) {
    DrawFond(clInfo);
    _DrawCoin(clInfo, r.left, r.bottom - 1, r.right - 1, r.top, clBRExt, 0);
    // The top and left half stops one pixel short, so the shared corners keep the bottom and right
    // colour. For {0,0,10,8} the first half uses corners (0,7) and (9,0), this one (0,6) and
    // (8,0).
    _DrawCoin(clInfo, r.left, r.bottom - 2, r.right - 2, r.top, clTLExt, 1);
    // The inner ring needs a height of at least 4; at 3, its top and bottom lines would have no
    // room and only the outer ring is drawn.
    if (r.bottom - 1 - r.top > 2) {
        _DrawCoin(clInfo, r.left + 1, r.bottom - 2, r.right - 2, r.top + 1, clBRInt, 0);
        _DrawCoin(clInfo, r.left + 1, r.bottom - 3, r.right - 3, r.top + 1, clTLInt, 1);
    }
}

void CCadre::_Draw8PartBox(const CInfoDessin& clInfo, CCouleur c1, CCouleur c2, CCouleur c3, CCouleur c4) {
    _Draw4PartBox(clInfo, m_rRect, c1, c2, c3, c4);
    CRectangle r = m_rRect;
    r.DeflateRect(2, 2);
    // The colours are passed in reverse order, so the inner box has the opposite relief to the
    // outer one. It starts 2 pixels in, just inside the first two rings.
    _Draw4PartBox(clInfo, r, c4, c3, c2, c1);
}

void CCadre::_DrawLigne(const CInfoDessin& clInfo, int x1, int y1, int x2, int y2, CCouleur cl, int nLargeur) {
    IPeintre* pi = piCadrePeintre(clInfo);
    if (!pi) return;
    CPoint2D a(x1, y1), b(x2, y2);
    clInfo.AppliqueOffsetPolygon(&a, 1);
    clInfo.AppliqueOffsetPolygon(&b, 1);
    const CStylo clStylo(STYLO_PLEIN, nLargeur, cl);
    pi->DessineLigne(&clStylo, a, b);
}

void CCadre::_DrawBoxArrondi(const CInfoDessin& clInfo, CCouleur clBord) {
    IPeintre* pi = piCadrePeintre(clInfo);
    if (!pi) return;
    tagRECT r = m_rRect;
    clInfo.AppliqueOffset(&r);
    int w = nGetLargeurDiametreArrondiAPI();
    const int h = nGetHauteurDiametreArrondiAPI();
    const int t = nEpaisseurCadreAPI();
    if (m_bArrondiAntiAlias) {
        const int nCote = std::min(r.right - r.left, r.bottom - r.top);
        // Keeps the corner diameter below the shorter side. A 100 by 20 frame with a diameter of
        // 30 uses 19; a diameter equal to the side is left alone.
        if (nCote < w) w = nCote - 1;
    }
    CStylo clStylo(STYLO_PLEIN, t, clBord);
    clStylo.nRendu = 1;
    if (m_bDegrade && m_pclDegrade) {
        if (!m_bSansFond) m_pclDegrade->DrawRoundRectDegrade(CadreContexte(clInfo), m_rRect, w, h);
    } else if (!m_bSansFond) {
        CBrosse clBrosse(m_clFond, m_nOpacite);
        // An empty brush lets the single anti-aliased call below draw the outline while leaving
        // the inside untouched.
        if (bCadreSansCouleur(m_clFond)) clBrosse.eType = CBrosse::BROSSE_AUCUNE;
        if (m_bArrondiAntiAlias) {
            // Fill and outline are made in one call here, hence the early return. The gradient and
            // no-background cases go on to the separate outline at the end.
            pi->RemplitRectangleArrondi(&clBrosse, &clStylo, clRectGDIVersGDIPlus(r), w);
            return;
        }
        if (!bCadreSansCouleur(m_clFond)) pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(r));
    }
    if (!bCadreSansCouleur(clBord)) pi->DessineContourRectangleArrondi(&clStylo, CRectangle2D(r), w);
}

void CCadre::_DrawMode9Image(const CInfoDessin& clInfo) {
    if (!m_pclDecor) return;
    // The background is laid under the image only when some part of the image lets it show
    // through, and not when DrawSansFond asked for the border alone.
    if (m_pclDecor->bPartieTransparente() && !m_bSansFond) {
        if (m_bCouleurCentre)
            _DrawFondRect(clInfo, m_pclDecor->stGetRectCentre(m_rRect));
        else
            _DrawFondRect(clInfo, m_rRect);
    }
    if (m_pclDecor->pclGetImageBasePNT()) {
        const tagPOINT pt{m_rRect.left, m_rRect.top};
        m_pclDecor->DrawAt(CadreContexte(clInfo), pt, m_rRect.Width(), m_rRect.Height(),
                           m_bSansFond ? CCouleur::Transparent : m_clFond);
        CCouleur cl;
        // The virtual hook is asked after the image is drawn, so a colour it supplies covers the
        // image. That colour also replaces m_clFond.
        if (_vbDessinFond1coulSur9mage(&cl)) {
            m_clFond = cl;
            _DrawFondRect(clInfo, m_rRect);
        }
        return;
    }
    const uint32_t v = m_clFond.nGetValeur();
    // Without a base image, a frame with a real colour adds nothing here. Only a colourless,
    // undefined or automatic background gets the button-colour fill.
    if (!bCadreSansCouleur(m_clFond) && v != COULEUR_INDEFINIE && v != 0xFF000001u) return;
    m_clFond = CCouleur::Sys3DBouton;
    _DrawFondRect(clInfo, m_rRect);
    m_clFond = CCouleur::Transparent;
}

// Chooses the painting routine by style. A record can hold any style number, so values outside 0
// to 32 are refused, and the painter is checked once for all the cases.
void CCadre::Draw(const CInfoDessin& clInfo) {
    const int e = m_eStyle;
    if (e > 32 || e < 0 || !piCadrePeintre(clInfo)) return;
    const CRectangle& r = m_rRect;
    const CCouleur clair = m_clClair, fonce = m_clFonce;
    switch (static_cast<int>(e)) {
    // These styles paint nothing, not even their background, unlike style 1, which paints only its
    // background.
    case 0: case 30: case 31:
        break;
    case 1: case 17: case 18: case 19: case 20: case 21: case 22:
        DrawFond(clInfo);
        break;
    case 2:
        // A flat frame of zero height has no outline rectangle to draw, so with a thickness of 1
        // it is drawn as two half-borders in the same colour.
        if (r.top == r.bottom && m_nEpaisseur == 1) {
            _Draw3DBox(clInfo, clair, clair);
        } else {
            DrawFond(clInfo);
            IPeintre* pi = piCadrePeintre(clInfo);
            tagRECT rd = r;
            clInfo.AppliqueOffset(&rd);
            const CStylo clStylo(STYLO_PLEIN, nEpaisseurCadreAPI(), clair);
            pi->DessineContourRectangle(&clStylo, CRectangle2D(stRectGDIVersQT(rd)));
        }
        break;
    case 3: _Draw3DBox(clInfo, clair, fonce); break;
    case 4: _Draw3DBox(clInfo, fonce, clair); break;
    case 5: _Draw4PartBox(clInfo, r, fonce, fonce.clPlusFonce(), clair.clPlusClair(), clair); break;
    case 6: _Draw4PartBox(clInfo, r, clair.clPlusClair(), clair, fonce.clPlusFonce(), fonce); break;
    case 7: _Draw4PartBox(clInfo, r, fonce, clair, clair, fonce); break;
    case 8: _Draw4PartBox(clInfo, r, clair, fonce, fonce, clair); break;
    case 9: _Draw8PartBox(clInfo, fonce, fonce.clPlusFonce(), clair.clPlusClair(), clair); break;
    case 10: _Draw8PartBox(clInfo, clair.clPlusClair(), clair, fonce.clPlusFonce(), fonce); break;
    case 11: _Draw4PartBox(clInfo, r, fonce, CCouleur::Noir, clair, CCouleur::Noir); break;
    case 12: _Draw4PartBox(clInfo, r, clair, CCouleur::Noir, fonce, CCouleur::Noir); break;
    case 13: case 26: _Draw3DBox(clInfo, CCouleur::Transparent, clair); break;
    case 14: _Draw4PartBox(clInfo, r, clair, clair.clPlusClair(), fonce.clPlusFonce(), fonce); break;
    case 15:
        DrawFond(clInfo);
        _DrawLigne(clInfo, r.left, r.bottom - 1, r.right, r.bottom - 1, clair, 1);
        break;
    // The inner top and left ring takes the background colour, so it blends in and only three
    // edges of the relief are visible.
    case 16: _Draw4PartBox(clInfo, r, clair.clPlusClair(), m_clFond, fonce.clPlusFonce(), fonce); break;
    case 23: case 27: case 28: case 29: _DrawBoxArrondi(clInfo, clair); break;
    case 24:
        if (m_bImageEchec) {
            DrawFond(clInfo);
            _DrawLigne(clInfo, r.left, r.top, r.right, r.bottom, CCouleur::Rouge, 1);
            _DrawLigne(clInfo, r.right, r.top, r.left, r.bottom, CCouleur::Rouge, 1);
        } else {
            _DrawMode9Image(clInfo);
        }
        break;
    case 25: {
        DrawFond(clInfo);
        // The line sits at half height: for top 10 and bottom 30 it is drawn at y = 20.
        const int nMilieu = (r.top + r.bottom) / 2;
        _DrawLigne(clInfo, r.left, nMilieu, r.right, nMilieu, clair, nEpaisseurCadreAPI());
        break;
    }
    case 32: _Draw3DBox(clInfo, clair, CCouleur::Transparent); break;
    default:
        break;
    }
}

void CCadre::DrawSansFond(const CInfoDessin& clInfo) {
    // The former value is put back rather than 0, so a call made while the flag is already set
    // does not clear it for the outer caller.
    const int32_t bAvant = m_bSansFond;
    m_bSansFond = 1;
    Draw(clInfo);
    m_bSansFond = bAvant;
}

// Turns a control state into a look. State 1 swaps raised styles for sunken ones (3 to the sunken
// 3D style, 6 and 14 to 5, 17 to 21), and state 4 turns 17 into 22. A nine-image frame instead
// uses the state number as its image column.
void CCadre::ModifieTypeEtNumImageSelonEtat(int nEtat) {
    const int e = m_eStyle;
    if (nEtat == 4 && e == 17) return SetStyle(static_cast<STYLE_CADRE>(22));
    if (nEtat == 1) {
        if (e == 3) return SetStyle(CADRE_3D_ENFONCE);
        if (e == 6 || e == 14) return SetStyle(static_cast<STYLE_CADRE>(5));
        if (e == 17) return SetStyle(static_cast<STYLE_CADRE>(21));
    }
    if (e == 24 && m_pclDecor) SetNumEtat(nEtat);
    // Setting the same style again is not a no-op: it resets the line type and applies the style's
    // forced thickness.
    SetStyle(m_eStyle);
}

void CCadre::DessinCadreSelonEtat(const CInfoDessin& clInfo, int nEtat) {
    const STYLE_CADRE eAvant = m_eStyle;
    ModifieTypeEtNumImageSelonEtat(nEtat);
    Draw(clInfo);
    // Only the style is restored. The nine-image drawer stays on the column chosen for this state
    // until another state is selected.
    m_eStyle = eAvant;
}

// Draws a filled triangle as a stack of parallel lines, each two pixels longer than the one
// before. Orientation 0 points up, 1 left, 2 down and 3 right; m is the margin on each side.
void CCadre::DrawArrowColor(const CInfoDessin& clInfo, EORIENTATION eOrientation, int m, CCouleur cl, bool bEnfonce) {
    IPeintre* pi = piCadrePeintre(clInfo);
    if (!pi || eOrientation < 0 || eOrientation > 3) return;
    tagRECT rd = m_rRect;
    clInfo.AppliqueOffset(&rd);
    int x = rd.left, y = rd.top, w = rd.right - rd.left, h = rd.bottom - rd.top;
    if (bEnfonce) ++x, ++y, ++w, ++h;
    const int A = h - 2 * m, B = w - 2 * m;
    // The base may use the whole side across the arrow, but no more than twice the depth, because
    // each line adds two pixels. For a 20 by 12 area pointing up with margin 2, A is 8, B is 16
    // and s is 16, which gives 8 lines.
    const int s = (eOrientation == 1 || eOrientation == 3) ? std::min(A, 2 * B) : std::min(B, 2 * A);
    // A base of 2 would give a single line, no longer an arrow, so with a margin it gets two
    // lines. If the margins leave no room, n is 0 or less and the loop draws nothing.
    const int n = (s == 2 && m > 0) ? 2 : (s + 1) / 2;
    const int x0 = x + (w - n) / 2, y0 = y + (h - n) / 2;
    const int cy = (h + 2 * y + 1) / 2, cx = (w + 2 * x + 1) / 2;
    const CStylo clStylo(STYLO_PLEIN, 1, cl);
    for (int i = 0; i < n; ++i) {
        CPoint2D a, b;
        switch (eOrientation) {
        case 0: a = {cx - 1 - i, y0 + i}, b = {cx + i, y0 + i}; break;
        case 1: a = {x0 + i, cy - 1 - i}, b = {x0 + i, cy + i}; break;
        case 2: {
            const int yl = y + (h + n) / 2 - 1 - i;
            a = {cx - 1 - i, yl}, b = {cx + i, yl};
            break;
        }
        default: {
            const int xl = x + (w + n) / 2 - 1 - i;
            a = {xl, cy - 1 - i}, b = {xl, cy + i};
            break;
        }
        }
        pi->DessineLigne(&clStylo, a, b);
    }
}

// Draws an angular arrowhead, pointing left for orientation 1 and right for any other value. Bit 1
// of the flags shifts it by one pixel, bit 2 selects the larger proportions and bit 4 adds a
// shaft.
void CCadre::DrawArrowThinColor(const CInfoDessin& clInfo, EORIENTATION eOrientation, int nMarge, CCouleur cl,
                                unsigned nFlags) {
    IPeintre* pi = piCadrePeintre(clInfo);
    if (!pi) return;
    CRectangle r = m_rRect;
    r.DeflateRect(nMarge, nMarge);
    if (nFlags & 1) r.OffsetRect(1, 1);
    if (r.IsRectEmpty() || !clInfo.bRectVisible(&r)) return;
    const bool bGrand = (nFlags & 2) != 0;
    const double dL = bGrand ? 8 : 6, dH = bGrand ? 14 : 10;
    // The shape is designed on a 6 by 10 grid, or 8 by 14, and u is the pixel size of one grid
    // cell. An area of 60 by 50 gives min(10, 5) = 5, so the arrow is 30 by 50 and centred.
    const double u = std::min(r.Width() / dL, r.Height() / dH);
    // Below this scale the small arrow would be under 2 pixels high, so nothing is drawn.
    if (u < 0.2) return;
    const int W = static_cast<int>(u * dL), H = static_cast<int>(u * dH), U = static_cast<int>(u);
    const int left = r.left + (r.Width() - W) / 2, top = r.top + (r.Height() - H) / 2;
    const int right = left + W, bottom = top + H;
    CPoint2D apt[6] = {{right, top + H / 2},         {left + U, top},    {left, top + U},
                       {right - 2 * U, top + H / 2}, {left, bottom - U}, {left + U, bottom}};
    // The shaft runs from the tip back over twice the width of the head, so half of it lies behind
    // the head.
    CPoint2D ptPointe = apt[0], ptQueue(right - 2 * W, top + H / 2);
    if (eOrientation == 1) {
        // Mirrored within the frame: x becomes right - x for a frame at
        // x = 0, and the arrow stays inside a frame placed anywhere else.
        const int nAxe = m_rRect.left + m_rRect.right;
        for (CPoint2D& p : apt) p.x = nAxe - p.x;
        ptPointe.x = nAxe - ptPointe.x;
        ptQueue.x = nAxe - ptQueue.x;
    }
    // The offset comes after the mirroring, because the mirror axis is computed in frame
    // coordinates.
    clInfo.AppliqueOffsetPolygon(apt, 6);
    const CBrosse clBrosse(cl);
    CStylo clStylo(STYLO_PLEIN, 1, cl);
    clStylo.nRendu = 1;
    pi->RemplitPolygone(&clBrosse, &clStylo, apt, 6);
    if (nFlags & 4) {
        clInfo.AppliqueOffsetPolygon(&ptPointe, 1);
        clInfo.AppliqueOffsetPolygon(&ptQueue, 1);
        const CStylo clTige(STYLO_PLEIN, 2 * U, cl);
        pi->DessineLigne(&clTige, ptPointe, ptQueue);
    }
}

// ---------------------------------------------------------------------------
// Margin rectangles

void CCadre::sSauveMarge(CKVBuffer& clBuffer, const tagRECT& r) {
    clBuffer << int32_t(r.left) << int32_t(r.top) << int32_t(r.right) << int32_t(r.bottom);
}

void CCadre::sChargeMarge(CKVBuffer& clBuffer, tagRECT& r) {
    const size_t nDebut = clBuffer.nGetOffset();
    int32_t an[4];
    // The four values go to a local array first, so a short record throws without having changed
    // the caller's rectangle.
    for (int32_t& n : an) n = static_cast<int32_t>(nCadreLit(clBuffer, nDebut));
    r = tagRECT{an[0], an[1], an[2], an[3]};
}

// Margins are stored for a resolution of 96 and scaled here: 10 becomes 15 at 144. All four sides
// move inwards, and without a context the values are used as they are.
void CCadre::sAppliqueMargeRect(const tagRECT& m, IContextePolice* piContexte, tagRECT* pr) {
    if (!pr || (m.left == 0 && m.top == 0 && m.right == 0 && m.bottom == 0)) return;
    const int nDPI = piContexte ? piContexte->nGetResolutionContextePolice() : 96;
    const auto conv = [nDPI](int n) { return MulDiv(n, nDPI, 96); };
    pr->left += conv(m.left);
    pr->top += conv(m.top);
    pr->right -= conv(m.right);
    pr->bottom -= conv(m.bottom);
}

// ---------------------------------------------------------------------------
// Record

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadre& c) {
    clBuffer << nVERSION_CADRE << int32_t(c.m_eStyle) << c.m_clFond << c.m_clClair << c.m_clFonce
             << int32_t(c.m_nEpaisseur);
    if (bCadreStyleArrondi(c.m_eStyle)) clBuffer << int32_t(c.m_nLargeurArrondi) << int32_t(c.m_nHauteurArrondi);
    // The length word is written as 0 and filled in at the end. It counts from its own position,
    // so it includes its own 4 bytes: a plain style 2 record has 24 bytes before it, then the
    // word, gradient flag and line type, giving a length of 12.
    const size_t nTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    if (c.m_eStyle == 24) {
        clBuffer << c.m_sImage;
        // A missing drawer is written as a default one, since the reader expects its block for
        // every style 24 record. The gradient below follows the same rule.
        if (c.m_pclDecor)
            clBuffer << *c.m_pclDecor;
        else
            clBuffer << CDecor9Images();
        clBuffer << int32_t(c.m_nNbEtat);
    }
    clBuffer << int32_t(c.m_bDegrade);
    if (c.m_bDegrade) {
        if (c.m_pclDegrade)
            clBuffer << *c.m_pclDegrade;
        else
            clBuffer << CFondDegrade();
    }
    // A style-30 frame carries a block of its own from version 609 on; this
    // writer has nothing in it, but its length must be there for a reader
    // to find the line type after it.
    if (c.m_eStyle == 30) clBuffer << uint32_t(0);
    clBuffer << int32_t(c.m_eTypeTrait);
    clBuffer.SetNombreElement(nTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nTaille));
    return clBuffer;
}

// Reads records of every accepted version, taking each optional part only from the version that
// introduced it. It changes its target as it goes and may throw midway, so the caller passes a
// temporary frame.
void CCadre::_LitEnregistrement(CKVBuffer& clBuffer, CCadre& c) {
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t nVersion = nCadreLit(clBuffer, nDebut);
    // The first word tells the format: 5 is the style of an untagged record, 300 is refused as too
    // old, 610 is a version and 702 is refused as too recent.
    if (nVersion <= nPREMIER_MOT_STYLE_MAX) {
        // An untagged record: the word is its style.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        nVersion = 600;
    } else if (nVersion < nVERSION_CADRE_MIN) {
        throw _CXErrorModule<1>(nERR_CADRE_ANCIEN, L"KVOBJ");
    } else if (nVersion > nVERSION_CADRE_MAX) {
        throw _CXErrorModule<1>(nERR_CADRE_RECENT, L"KVOBJ");
    }
    int32_t eStyle = static_cast<int32_t>(nCadreLit(clBuffer, nDebut));
    c.m_clFond = CCouleur(nCadreLit(clBuffer, nDebut));
    c.m_clClair = CCouleur(nCadreLit(clBuffer, nDebut));
    c.m_clFonce = CCouleur(nCadreLit(clBuffer, nDebut));
    c.m_nEpaisseur = static_cast<int32_t>(nCadreLit(clBuffer, nDebut));
    if (bCadreStyleArrondi(eStyle)) {
        c.m_nLargeurArrondi = static_cast<int32_t>(nCadreLit(clBuffer, nDebut));
        c.m_nHauteurArrondi = static_cast<int32_t>(nCadreLit(clBuffer, nDebut));
    }
    // Styles 17 to 22 are never restored from a record; they become style 2. This comes after the
    // corner sizes are read, so it does not disturb the layout.
    if (eStyle >= 17 && eStyle <= 22) eStyle = 2;
    if (nVersion < 608 && (eStyle == 23 || eStyle == 27)) c.m_nEpaisseur = 1;
    c.m_eStyle = static_cast<STYLE_CADRE>(eStyle);
    size_t nDebutTaille = 0;
    uint32_t nTaille = 0;
    if (nVersion >= 602) {
        nDebutTaille = clBuffer.nGetOffset();
        nTaille = nCadreLit(clBuffer, nDebut);
    }
    const auto verifTaille = [&] {
        // A length of 0 means there is nothing to check, as in records before version 602, which
        // have no length word.
        if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebutTaille), nTaille);
    };
    if (eStyle == 24) {
        c._CreeDecor();
        // Up to version 602 the nine-image data is not read: the frame falls back to a plain
        // background style without gradient.
        if (nVersion <= 602) {
            c.m_eStyle = CADRE_FOND;
            c.m_bDegrade = 0;
            verifTaille();
            return;
        }
        try {
            clBuffer >> c.m_sImage;
        } catch (const CXError&) {
            CadreThrowCourt(clBuffer, nDebut);
        }
        clBuffer >> *c.m_pclDecor;
        if (nVersion >= 604) c.m_nNbEtat = static_cast<int32_t>(nCadreLit(clBuffer, nDebut));
        // The drawer's own bounds make a count of 0 or less one column.
        c.m_pclDecor->SetModeMultiEtat(c.m_nNbEtat, 0, 1, 0);
    }
    // Records before version 605 cannot hold a gradient, so reading one switches it off instead of
    // keeping the earlier flag.
    c.m_bDegrade = 0;
    if (nVersion >= 605) {
        c.m_bDegrade = static_cast<int32_t>(nCadreLit(clBuffer, nDebut));
        if (c.m_bDegrade) {
            if (!c.m_pclDegrade) c.m_pclDegrade = new CFondDegrade;
            clBuffer >> *c.m_pclDegrade;
        }
    }
    if (nVersion >= 609 && eStyle == 30) {
        const uint32_t n = nCadreLit(clBuffer, nDebut);
        // The block's length is checked against what remains before skipping, so a wrong length
        // cannot move the reader past the end.
        if (n > clBuffer.nGetRemaining()) CadreThrowCourt(clBuffer, nDebut);
        clBuffer.SeekNoResize(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
    }
    if (nVersion >= 610) c.m_eTypeTrait = static_cast<eTYPETRAIT>(nCadreLit(clBuffer, nDebut));
    verifTaille();
}

namespace {
// The last frame record read on this thread, as bytes, and the fields it
// set. A button's states and a window's controls repeat their frames: a
// record equal to the last one is taken again. Only a record that sets
// every field from its own bytes is kept: tagged, from version 610, without
// nine images or gradient (the corner sizes are set only by a rounded
// style's record, as the reading sets them).
struct STCadreLu {
    // A plain version 610 record takes 36 bytes and a rounded one 44, so both fit. Longer records
    // are read normally and not kept.
    uint8_t aby[96];
    // 0 means that no record is held, so the bytes and fields must not be used.
    size_t n = 0;
    CCadre::STChampsLus st;
};
// Each thread has its own copy, so no locking is needed.
thread_local STCadreLu tgstCadreLu;
}  // namespace

CCadre::STChampsLus CCadre::_stChampsLus() const {
    return {m_eStyle, m_clFond, m_clClair, m_clFonce, m_nEpaisseur, bCadreStyleArrondi(m_eStyle),
            m_nLargeurArrondi, m_nHauteurArrondi, m_eTypeTrait};
}

// Repeats the effect of reading the kept record. The corner sizes are set only for a rounded
// style, and the gradient flag is cleared because a record with a gradient is never kept.
void CCadre::_AppliqueChampsLus(const STChampsLus& st) {
    m_eStyle = st.eStyle;
    m_nEpaisseur = st.nEpaisseur;
    m_clFond = st.clFond;
    m_clClair = st.clClair;
    m_clFonce = st.clFonce;
    if (st.bArrondi) {
        m_nLargeurArrondi = st.nLargeurArrondi;
        m_nHauteurArrondi = st.nHauteurArrondi;
    }
    m_bDegrade = 0;
    m_eTypeTrait = st.eTypeTrait;
}

// Reads a frame so that it either takes the whole record or stays as it was. An identical repeat
// of the last kept record skips the parsing; anything else is read into a temporary frame and then
// moved over.
CKVBuffer& operator>>(CKVBuffer& clBuffer, CCadre& c) {
    STCadreLu& s = tgstCadreLu;
    const bool bClair = !clBuffer.bEstCode();
    // The remaining size is tested before the comparison so that memcmp does not read past the
    // buffer. Encoded buffers are excluded because their bytes are not the plain record.
    if (bClair && s.n != 0 && clBuffer.nGetRemaining() >= s.n &&
        std::memcmp(clBuffer.pbyGetPosition(), s.aby, s.n) == 0) {
        c._AppliqueChampsLus(s.st);
        clBuffer.SeekNoResize(static_cast<long>(s.n), CKVBuffer::eBUFFER_SEEK_COURANT);
        return clBuffer;
    }
    const size_t nDebutEnreg = clBuffer.nGetOffset();
    // Read into a copy of the recorded fields, so that a refused record
    // leaves the frame as it was; the fields a record's version does not
    // carry keep their values.
    CCadre clLu(c.m_eStyle, c.m_nEpaisseur);
    clLu.m_clFond = c.m_clFond;
    clLu.m_clClair = c.m_clClair;
    clLu.m_clFonce = c.m_clFonce;
    clLu.m_nLargeurArrondi = c.m_nLargeurArrondi;
    clLu.m_nHauteurArrondi = c.m_nHauteurArrondi;
    clLu.m_sImage = c.m_sImage;
    clLu.m_nNbEtat = c.m_nNbEtat;
    clLu.m_bDegrade = c.m_bDegrade;
    clLu.m_eTypeTrait = c.m_eTypeTrait;
    CCadre::_LitEnregistrement(clBuffer, clLu);

    c.m_eStyle = clLu.m_eStyle;
    c.m_nEpaisseur = clLu.m_nEpaisseur;
    c.m_clFond = clLu.m_clFond;
    c.m_clClair = clLu.m_clClair;
    c.m_clFonce = clLu.m_clFonce;
    c.m_nLargeurArrondi = clLu.m_nLargeurArrondi;
    c.m_nHauteurArrondi = clLu.m_nHauteurArrondi;
    c.m_sImage = clLu.m_sImage;
    c.m_nNbEtat = clLu.m_nNbEtat;
    c.m_bDegrade = clLu.m_bDegrade;
    c.m_eTypeTrait = clLu.m_eTypeTrait;
    // The drawer and the gradient keep what the record does not hold (the
    // image, the style of the image) when the frame had them already.
    if (clLu.m_pclDecor) {
        if (c.m_pclDecor) {
            *c.m_pclDecor = *clLu.m_pclDecor;
        } else {
            c.m_pclDecor = clLu.m_pclDecor;
            // The drawer has changed owner; without this, the temporary frame's destructor would
            // delete it as well. The gradient is handed over in the same way.
            clLu.m_pclDecor = nullptr;
        }
    }
    if (clLu.m_bDegrade && clLu.m_pclDegrade) {
        if (c.m_pclDegrade) {
            *c.m_pclDegrade = *clLu.m_pclDegrade;
        } else {
            c.m_pclDegrade = clLu.m_pclDegrade;
            clLu.m_pclDegrade = nullptr;
        }
    }
    // The old entry is dropped first, so each early return below leaves an empty cache instead of
    // a mismatched one.
    s.n = 0;
    const size_t n = clBuffer.nGetOffset() - nDebutEnreg;
    if (!bClair || clBuffer.bEstCode() || n > sizeof s.aby || n < 4) return clBuffer;
    const uint8_t* p = clBuffer.pbyGetData() + nDebutEnreg;
    uint32_t nVersion = 0;
    // Copied bytewise because a record may start at any offset, aligned or not.
    std::memcpy(&nVersion, p, 4);
    // An untagged record is rejected by the same test, as its first word is a style of at most 16,
    // well below 610.
    if (nVersion < nVERSION_CADRE || c.m_eStyle == 24 || c.m_bDegrade != 0) return clBuffer;
    std::memcpy(s.aby, p, n);
    s.st = c._stChampsLus();
    // The size is stored last because a non-zero value is what marks the entry as usable.
    s.n = n;
    return clBuffer;
}
