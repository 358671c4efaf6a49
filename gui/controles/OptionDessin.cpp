// Drawing of the options of a check box or radio-button control through the
// painter: background, band and pictogram of the pictogram look, the check
// mark cut from an image strip, the captions; and the check-mark images the
// control holds (the built-in strip 6877 in the style's colours, the user
// check image).
#include <algorithm>
#include <cstdint>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/ImagesCoche.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/SystemColoredImage.h"
#include "gui/style/StyleInterrupteur.h"

namespace kvdessinoption {
namespace {

// States of the strip across: the twelve appearance codes.
constexpr int nETATS_X = 12;
// Greyed marks: checked, unchecked, undetermined.
constexpr int nGRISE_COCHE = 3, nGRISE_DECOCHE = 7, nGRISE_INDETERMINE = 11;
// Tested in two flag words: in nGrise it removes only the check mark, in nFlagsDessin the
// background and the band go as well.
constexpr uint32_t nFLAG_SANS_COCHE = 4;

// Two values count as unset, 0xFFFFFFFF and 0xFF000000. Plain black, 0, is a real colour.
bool bCouleurDefinie(CCouleur cl) { return cl.nGetValeur() != 0xFFFFFFFFu && cl.nGetValeur() != 0xFF000000u; }

// Looks for the escape character, code 27, which marks a text with embedded formatting. The text
// pointer must not be null.
bool bContientEchap(const CTString& s) {
    for (const wchar_t* p = s.pszGet(); *p; ++p)
        if (*p == 27) return true;
    return false;
}

// Draws a caption in its rectangle, the text colour swapped meanwhile when asked.
void DessineLibelle(CInfoDessin& clDessin, CLibelle& clLibelle, const CTString& s, const tagRECT& r, bool bGrise,
                    const CCouleur* pclCouleur, CFenPrincipale* pclFen) {
    if (s.nTaille() == 0) return;
    // The caption object belongs to the style, which the control's options share, so its colour is
    // saved here and put back at the end. Without that, the checked colour of one option would
    // spill onto the next.
    const CCouleur clAvant = clLibelle.clGetCouleur();
    if (pclCouleur) clLibelle.SetCouleur(*pclCouleur);
    // Formatted text needs the main window to be drawn; without one it goes through the plain
    // drawing like any other text.
    if (bContientEchap(s) && pclFen) {
        // This path works from the zone held by the caption object, so the zone is replaced for
        // the call and then restored, for the same reason as the colour.
        const tagRECT rZone = clLibelle.rGetZone();
        clLibelle.SetZone(r);
        clLibelle.DrawInternalPeintreAvecSupportChaineGraph(clDessin, s.pszGet(), pclFen, &r, bGrise);
        clLibelle.SetZone(rZone);
    } else {
        clLibelle.DrawInternalPeintre(clDessin, s.pszGet(), &r, bGrise);
    }
    if (pclCouleur) clLibelle.SetCouleur(clAvant);
}

}  // namespace
}  // namespace kvdessinoption

using namespace kvdessinoption;

// ---------------------------------------------------------------------------
// Images held by the control

CImagesCoche::~CImagesCoche() {
    // Both release methods reset their pointers. The state style is deleted only here, since it
    // does not depend on the colours or on the loaded image.
    LibereImageSysteme();
    LibereImageUtilisateur();
    delete pclStyleEtat;
}

void CImagesCoche::LibereImageSysteme() {
    if (pclSysteme) {
        // The factory is given back the image with the colours it was loaded with, rebuilt from
        // anCouleurs. That array must therefore stay unchanged while pclSysteme is set.
        CCouleur acl[nNB_COULEURS_SYSTEME];
        for (int i = 0; i < nNB_COULEURS_SYSTEME; ++i) acl[i] = CCouleur(anCouleurs[i]);
        CSysImagePNTFactory::s_clGet().LibereImage(CInterrupteur::nIMAGE_COCHE, acl, pclSysteme);
        pclSysteme = nullptr;
    }
    if (piSystemeHook) {
        piSystemeHook->Release();
        piSystemeHook = nullptr;
    }
}

void CImagesCoche::LibereImageUtilisateur() {
    if (piUtilisateur) piUtilisateur->Release();
    piUtilisateur = nullptr;
    delete pclStyleUtilisateur;
    pclStyleUtilisateur = nullptr;
    // Clearing the flag is what makes the next ChargeImageCoche(false) load the image again.
    bUtilisateurCharge = false;
}

CInterrupteur::PFN_CHARGE_IMAGE_COCHE CInterrupteur::s_pfnChargeImageCoche = nullptr;

void CInterrupteur::UpdateColor() {
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    if (!pclStyle) return;
    // This look without check marks has no use for the strip, so it is not loaded, except in edit
    // mode. Images already held are left in place.
    if (m_bLookVista && !pclStyle->bGetCocheAvecPicto()) {
        CFenPrincipale* pclFen = pclGetFenPrincipale();
        if (!pclFen || !pclFen->bModeEdition()) return;
    }
    // The check-box colours in the order of the recoloured bitmap; an unset
    // colour stays magenta (transparent).
    const CCouleur acl[nNB_COULEURS_SYSTEME] = {pclStyle->clGetCouleurClair(), pclStyle->clGetCouleurFonce(),
                                                CCouleur::Sys3DBouton,           pclStyle->clGetCouleurFondCase(),
                                                CCouleur::Sys3DTresFonce,        CCouleur::Sys3DTresClair,
                                                pclStyle->clGetCouleurCoche()};
    CCouleur aclUtilisees[nNB_COULEURS_SYSTEME];
    uint32_t anValeurs[nNB_COULEURS_SYSTEME];
    for (int i = 0; i < nNB_COULEURS_SYSTEME; ++i) {
        // The numeric values are taken after the replacement, so what is remembered for the
        // release is what was really used for the load.
        aclUtilisees[i] = bCouleurDefinie(acl[i]) ? acl[i] : CCouleur(0x00FF00FFu);
        anValeurs[i] = aclUtilisees[i].nGetValeur();
    }
    // Must come before the copy below: the release still needs the old colours to hand the old
    // image back. It also empties both sources, so only one of them is set afterwards.
    m_clImagesCoche.LibereImageSysteme();
    std::copy(anValeurs, anValeurs + nNB_COULEURS_SYSTEME, m_clImagesCoche.anCouleurs);
    if (s_pfnChargeImageCoche)
        m_clImagesCoche.piSystemeHook = s_pfnChargeImageCoche(anValeurs);
    else
        m_clImagesCoche.pclSysteme = CSysImagePNTFactory::s_clGet().pclChargeImage(nIMAGE_COCHE, aclUtilisees, nullptr);
}

IImagePNT* CInterrupteur::piGetImageCocheSysteme() const {
    // An image supplied by the hook takes precedence over the factory's. No reference is added
    // here, so the caller must not release the result.
    if (m_clImagesCoche.piSystemeHook) return m_clImagesCoche.piSystemeHook;
    return m_clImagesCoche.pclSysteme ? m_clImagesCoche.pclSysteme->piGetImage() : nullptr;
}

CStyleImage* CInterrupteur::pclGetStyleImageEtatCoche() {
    // Created on first use and kept until the images are destroyed. The caller borrows it, and
    // whoever changes its current image should restore it, as DrawCaseACocherRect does.
    if (!m_clImagesCoche.pclStyleEtat) {
        m_clImagesCoche.pclStyleEtat = new CStyleImageLocal();
        m_clImagesCoche.pclStyleEtat->SetNbImageEtat(12, nNB_LIGNES_IMAGE_COCHE);
    }
    return m_clImagesCoche.pclStyleEtat;
}

void CInterrupteur::SetImageCocheACharger() {
    // Only drops the image: the loading itself waits until pclGetUserImageCoche is next called,
    // for instance by the repaint requested here.
    m_clImagesCoche.LibereImageUtilisateur();
    Invalidate(nullptr, 0);
}

void CInterrupteur::ChargeImageCoche(bool bForce) {
    if (m_clImagesCoche.bUtilisateurCharge && !bForce) return;
    m_clImagesCoche.LibereImageUtilisateur();
    // Set before the early exits below, so that a missing name or a failed load is not tried again
    // at each repaint. Only bForce or a release starts a new attempt.
    m_clImagesCoche.bUtilisateurCharge = true;
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    if (!pclStyle || (m_bLookVista && !pclStyle->bGetCocheAvecPicto())) return;
    // The control's own image name comes before the style's.
    const wchar_t* pszNom = m_sImageCoche.nTaille() ? m_sImageCoche.pszGet() : pclStyle->pszGetNomImage();
    if (!pszNom || !*pszNom) return;
    IImagePNT* pi = nullptr;
    tagSIZE st{0, 0};
    ChargeImagePNT(pszNom, &pi, &st, 0, -1);
    if (!pi) return;
    // When the loader reports no usable size, the image's own dimensions are used.
    if (st.cx <= 0 || st.cy <= 0) {
        st.cx = pi->nGetLargeurImage();
        st.cy = pi->nGetHauteurImage();
    }
    const int nEtat = static_cast<int>(st.cx) / nETATS_X;
    // Unless the control gives at least 2 rows, states are taken as square: a 240 by 40 strip has
    // states 20 wide, hence 40 / 20 = 2 rows. A strip narrower than 12 gives a state width of 0
    // and falls back to 1 row, avoiding the division.
    int nLignes = m_nNbEtapeAnimY >= 2 ? m_nNbEtapeAnimY : (nEtat > 0 ? static_cast<int>(st.cy) / nEtat : 1);
    if (nLignes < 1) nLignes = 1;
    // The reference obtained from the load is kept here until LibereImageUtilisateur releases it.
    m_clImagesCoche.piUtilisateur = pi;
    m_clImagesCoche.nLignesUtilisateur = nLignes;
    m_clImagesCoche.nLargeurUtilisateur = static_cast<int>(st.cx);
    m_clImagesCoche.nHauteurUtilisateur = static_cast<int>(st.cy);
    m_clImagesCoche.pclStyleUtilisateur = new CStyleImageLocal();
    m_clImagesCoche.pclStyleUtilisateur->SetNbImageEtat(nETATS_X, nLignes);
    // Done last, because the check-mark size depends on the dimensions just stored.
    for (COption* p : m_tabOptions) p->RecalculeCadreBitmap();
}

IImagePNT* CInterrupteur::pclGetUserImageCoche() {
    ChargeImageCoche(false);
    return m_clImagesCoche.piUtilisateur;
}

CStyleImage* CInterrupteur::pclGetStyleImageCocheUtilisateur() { return m_clImagesCoche.pclStyleUtilisateur; }

// Size of one state: a 240 by 40 strip with 2 rows gives 20 by 20. A size out of range is not
// clamped but replaced by 13 converted units: a width of 120 / 12 = 10 is under 14, and 1200 / 12
// = 100 is over 96. Nothing is loaded here.
int CInterrupteur::nGetTailleBitmapPerso(int nAxe) {
    if (!m_clImagesCoche.piUtilisateur) return nConvertKVVersAPI(13);
    if (nAxe == 1) {
        const int w = m_clImagesCoche.nLargeurUtilisateur / nETATS_X;
        return w >= 14 && w <= 96 ? w : nConvertKVVersAPI(13);
    }
    const int h = m_clImagesCoche.nHauteurUtilisateur / std::max(1, m_clImagesCoche.nLignesUtilisateur);
    return h >= 14 && h <= 48 ? h : nConvertKVVersAPI(13);
}

// ---------------------------------------------------------------------------
// One option

bool COption::DrawCaseACocherRect(const CInfoDessin& clDessin, const tagRECT& r, IImagePNT* piImage, int nStyleCoche,
                                  bool bGrise, CStyleImage* pclStyleImage, bool bImageUtilisateur) {
    IPeintre* pi = clDessin.piGetPeintreNoRefNoCreation();
    if (!piImage || !pclStyleImage || !pi) return false;
    // Style 3 is on row 2 and style 12 on row 10. Style 0 gives -1, which the range test below
    // rejects.
    const int nLigne = bImageUtilisateur ? 0 : (nStyleCoche > 10 ? nStyleCoche - 2 : nStyleCoche - 1);
    int nEtat = m_nApparence;
    // Greying by the caller replaces the appearance code, which follows only the option's own
    // state, so an active option in a greyed control is drawn greyed too.
    if (bGrise) nEtat = m_eValeur == COCHE ? nGRISE_COCHE : m_eValeur == INDETERMINE ? nGRISE_INDETERMINE : nGRISE_DECOCHE;
    // Never a picture outside the strip the image style describes.
    if (nEtat < 1 || nEtat > nETATS_X || pclStyleImage->nGetNbEtatX() < nETATS_X || nLigne < 0 ||
        nLigne >= pclStyleImage->nGetNbEtatY())
        return false;
    // Images are numbered from 1, row after row: state 3 on row 2 is 3 + 12 * 2 = 27. This is why
    // the style must have at least 12 states across. The previous number is restored after
    // drawing, as the style image is the caller's.
    const int nAvant = pclStyleImage->nSetCurrentImage(nEtat + nETATS_X * nLigne);
    CRectangle2D rc(r.left, r.top, r.right, r.bottom);
    clDessin.AppliqueOffset(&rc);
    pi->DessineImage(piImage, pclStyleImage, rc);
    pclStyleImage->nSetCurrentImage(nAvant);
    return true;
}

// Results: 0 checked, 1 pressed, 2 greyed or undetermined, 3 checked with focus, 4 unchecked and
// hovered. The order of the tests matters: unchecked marks at rest or greyed (5, 7) leave before
// the greying test and so have no band. A checked option with focus gives 3, but 0 while hovered
// (4).
int COption::_nGetNumEtatImgBandeauPourDessin() {
    const int a = m_nApparence;
    if (a == 5 || a == 7) return -1;
    if ((m_pclControle && m_pclControle->bIsGrayed()) || m_eEtat == ETAT_GRISE) return 2;
    const bool bEnfonce = a == 6 || a == 2;
    if (m_eValeur != COCHE) {
        if (a == 8) return m_eValeur == INDETERMINE ? 2 : 4;
        if (m_eValeur == INDETERMINE) return 2;
        return bEnfonce ? 1 : -1;
    }
    if (m_bFocus && a != 4) return bEnfonce ? 1 : 3;
    return bEnfonce ? 1 : 0;
}

void COption::RedrawOption(CInfoDessin& clDessin, IImagePNT* piImage, CStyleInterrupteur& clStyle, unsigned nGrise,
                           unsigned nFlagsDessin, CStyleImage* pclStyleImage) {
    const bool bGriseTexte = (nGrise & 1) != 0 || m_eEtat == ETAT_GRISE;
    const bool bVista = m_pclControle && m_pclControle->bGetLookVista();
    // The checked colours need all three: a checked value, a defined first colour and this look.
    // Otherwise both captions keep the style's colours.
    const bool bCouleursCochees = m_eValeur == COCHE && bCouleurDefinie(clStyle.clGetCouleurCochee(0)) && bVista;
    if (!bEstVisible() || !clDessin.bRectVisible(&m_rcOption)) return;
    IPeintre* pi = clDessin.piGetPeintreNoRefNoCreation();
    CLibelle& clLibelle = clStyle.clGetLibelleOption();
    // The layers go from back to front: background, band, pictogram, check mark, captions. Moving
    // one would hide what was drawn before it.
    if (!(nFlagsDessin & nFLAG_SANS_COCHE) && bCouleurDefinie(clLibelle.clGetCouleurFond()) && pi) {
        CBrosse clBrosse(clLibelle.clGetCouleurFond());
        CRectangle2D rc(m_rcOption.left, m_rcOption.top, m_rcOption.right, m_rcOption.bottom);
        clDessin.AppliqueOffset(&rc);
        pi->RemplitRectangle(&clBrosse, nullptr, rc);
    }
    if (bVista) {
        if (!(nFlagsDessin & nFLAG_SANS_COCHE)) {
            // The band: the selection frame over the hit rectangle.
            CCadre& clBandeau = clStyle.clGetCadreSelection();
            clBandeau.SetRect(m_rcHit);
            // With a nine-image frame the picture follows the state, and -1 draws nothing. Any
            // other frame has no states, so it is drawn for a checked option only.
            if (clBandeau.eGetStyle() == CADRE_9IMAGES && clBandeau.pszGetImage() && *clBandeau.pszGetImage()) {
                const int b = _nGetNumEtatImgBandeauPourDessin();
                if (b >= 0) clBandeau.DessinCadreSelonEtat(clDessin, b);
            } else if (m_eValeur == COCHE) {
                clBandeau.Draw(clDessin);
            }
        }
        if (m_sImage.nTaille() && m_pclControle && pi) {
            IImagePNT* piPicto = nullptr;
            m_pclControle->ChargeImagePNT(m_sImage.pszGet(), &piPicto, nullptr, 0, -1);
            if (piPicto) {
                CStyleImageLocal clStylePicto;
                const int nEtats = std::max(1, m_pclControle->nGetNbEtatImage());
                clStylePicto.SetNbImageEtat(nEtats, 1);
                const int b = _nGetNumEtatImgBandeauPourDessin();
                // Band states count from 0, images from 1. With 4 states, band 3 shows image 4,
                // while band 4 or no band falls back to the first image.
                clStylePicto.nSetCurrentImage(b != -1 && b < nEtats ? b + 1 : 1);
                CRectangle2D rc(m_rcPicto.left, m_rcPicto.top, m_rcPicto.right, m_rcPicto.bottom);
                clDessin.AppliqueOffset(&rc);
                pi->DessineImage(piPicto, &clStylePicto, rc);
                // The pictogram is loaded for each drawing, so its reference is given back here.
                piPicto->Release();
            }
        }
    }
    if ((!bVista || clStyle.bGetCocheAvecPicto()) && !(nFlagsDessin & nFLAG_SANS_COCHE) && !(nGrise & nFLAG_SANS_COCHE)) {
        // The user image is recognised by its pointer, since it uses row 0 whatever the style's
        // check number. Asking for it may load it.
        const bool bUtilisateur = m_pclControle && piImage && piImage == m_pclControle->pclGetUserImageCoche();
        DrawCaseACocherRect(clDessin, m_rcCoche, piImage, clStyle.eGetStyleCoche(), (nGrise & 1) != 0, pclStyleImage,
                            bUtilisateur);
    }
    CFenPrincipale* pclFen = m_pclControle ? m_pclControle->pclGetFenPrincipale() : nullptr;
    const CCouleur clCochee1 = clStyle.clGetCouleurCochee(0);
    if (clDessin.bRectVisible(&m_rcLibelle))
        DessineLibelle(clDessin, clLibelle, m_sLibelle, m_rcLibelle, bGriseTexte,
                       bCouleursCochees ? &clCochee1 : nullptr, pclFen);
    CCouleur clCochee2 = clStyle.clGetCouleurCochee(1);
    // 0xFF000001 in the second colour means the same as the first; the secondary caption then
    // follows the main one.
    if (clCochee2.nGetValeur() == 0xFF000001u) clCochee2 = clCochee1;
    DessineLibelle(clDessin, clStyle.clGetLibelleSousOption(), m_sSousLibelle, m_rcSousLibelle, bGriseTexte,
                   bCouleursCochees ? &clCochee2 : nullptr, pclFen);
}

void COption::EffaceFocus() {
    if (m_pclControle) m_pclControle->Invalidate(&m_rcOption, 64);
}

void COption::InvalidateOption() {
    if (m_pclControle) m_pclControle->Invalidate(&m_rcOption, 1);
}

bool COption::_bDrawFocusParPointille() {
    // Without control or outside this look, the answer is yes before any style is read. Past this
    // point only a frame of nine images gives no.
    if (!m_pclControle || !m_pclControle->bGetLookVista()) return true;
    CStyleInterrupteur* pclStyle = m_pclControle->pclGetStyleInterrupteur();
    // A band of nine images changes with the focus (state 3): no dotted frame then.
    return !pclStyle || pclStyle->clGetCadreSelection().eGetStyle() != CADRE_9IMAGES;
}
