/*
 * Paints a gauge in layers, with vDessinClientAt setting the order: frame, background, filled bar,
 * text. The frame comes first because its inner rectangle becomes m_rClient, in which the bar and
 * the text are laid out. The text is built before the bar so that room can be kept for it, and
 * drawn after it so that it lies on top. _DessineBarre returns the rectangle it filled, which
 * _DessineTexte needs to invert the text over it. The private steps rely on vDessinClientAt having
 * checked the gauge, its style and the painter. Rectangles are in control coordinates, and those
 * handed straight to the painter are shifted by the context's offset first.
 */
#include "gui/controles/VueChampJaugeBarre_Win32.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <memory>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueNumerique.h"
#include "base/platform/WinApi.h"
#include "gui/controles/ChampJauge.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/StyleJauge.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// An overflow shows as plus signs. Other errors give an empty value, and without a gauge text the
// paint then reserves no room and draws no text.
const wchar_t* pszTexteErreurMasqueJauge(eCHAINEERREUR e) {
    return e == eCHAINEERREUR_DEPASSEMENT ? L"+++++" : L"";
}

// Inverted rectangles count as empty too, as does the {0, 0, 0, 0} that _DessineBarre returns at
// zero.
bool bVide(const tagRECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

int CVueChampJaugeBarre_Win32::s_nHauteurPolice(const CLibelle& clLibelle) {
    const CPolice& clPolice = clLibelle.clGetPolice();
    // Scales the 96 dpi size to the font's resolution: 12 at 144 dpi gives 18. The absolute value
    // keeps the height positive when the stored size is negative, so -12 gives 18 as well.
    return std::abs(MulDiv(clPolice.nGetTaille96Dpi(), clPolice.nGetResolutionPolice(), 96));
}

// r is taken by value, so the shift does not reach the caller's rectangle. Drawing objects that
// receive clInfo are given unshifted coordinates instead; shifting those here as well would count
// the offset twice.
CRectangle2D CVueChampJaugeBarre_Win32::s_rPeintre(const CInfoDessin& clInfo, tagRECT r) {
    clInfo.AppliqueOffset(&r);
    return CRectangle2D(r);
}

CVueChampJaugeBarre_Win32::CVueChampJaugeBarre_Win32(CChampJauge* pclJauge) : CVueChamp_QT(pclJauge) {}

CChampJauge* CVueChampJaugeBarre_Win32::_pclGetJauge() const {
    CChamp* pclChamp = _pclGetChamp();
    return pclChamp ? pclChamp->vpclCastToChampJauge() : nullptr;
}

bool CVueChampJaugeBarre_Win32::_vbPropVisuelle(EPropriete ePropriete) {
    // Both properties feed sTexteJauge; the others are left to the base's answer.
    if (ePropriete == 16 || ePropriete == 165) return true;
    return CVueChamp_QT::_vbPropVisuelle(ePropriete);
}

// ---------------------------------------------------------------------------
// Paint

void CVueChampJaugeBarre_Win32::vDessinClientAt(const CInfoDessin& clDessin) {
    CChampJauge* pclJauge = _pclGetJauge();
    if (!pclJauge || !pclJauge->pclGetStyleJauge()) return;
    // The caller's context: only its painter may be made here.
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    // Made once here, since the steps below fetch the painter again without testing it for null.
    if (!clInfo.piGetPeintreNoRef(nullptr)) return;
    _DessineCadre(clInfo);
    _DessineFond(clInfo);

    // Read after _DessineCadre, which has just updated m_rClient; taken earlier it would hold the
    // previous paint's rectangle.
    const tagRECT r = m_rClient;
    tagRECT rBarre = r;
    std::wstring sTexte;
    if (pclJauge->bGetAfficheTexte()) {
        int nReserve = 0;
        sTexte = sTexteJauge(clInfo, r, &nReserve);
        // Beside the bar (not over it) the text takes its room on the side
        // it is aligned to; the bar keeps at least 50 pixels.
        if (!sTexte.empty() && !pclJauge->pclGetStyleJauge()->bGetTexteSurJauge()) {
            // A centred text takes no room from the bar, so the two overlap; _DessineTexte allows
            // for that case.
            const EHAlign eAlign = pclJauge->pclGetStyleJauge()->clGetLibelleTexte().eGetHAlign();
            if (eAlign == HALIGN_DROITE) rBarre.right -= nReserve;
            else if (eAlign == HALIGN_GAUCHE) rBarre.left += nReserve;
            // A bar of 49 pixels or less is widened to 50. With a client area from 0 to 120 and
            // 100 reserved on the right, the right edge falls to 20 and is then put back to 50.
            if (rBarre.left >= rBarre.right - 49) rBarre.right = rBarre.left + 50;
        }
    }
    const tagRECT b = _DessineBarre(clInfo, rBarre);
    if (!sTexte.empty()) _DessineTexte(clInfo, r, b, sTexte);
}

void CVueChampJaugeBarre_Win32::_DessineCadre(CInfoDessin& clInfo) {
    CCadre& clCadre = _pclGetJauge()->pclGetStyleJauge()->clGetCadreJauge();
    clCadre.Draw(clInfo);
    // Besides drawing, this sets the rectangle that the bar and the text are placed in, so it must
    // run even for a frame that shows nothing.
    clCadre.GetInternalRect(&m_rClient);
}

void CVueChampJaugeBarre_Win32::_DessineFond(CInfoDessin& clInfo) {
    CChampJauge* pclJauge = _pclGetJauge();
    IImagePNT* piImage = pclJauge->piGetImageFond();
    if (!piImage) return;
    CStyleJauge& clStyle = *pclJauge->pclGetStyleJauge();
    tagRECT rZone{};
    pclJauge->GetRectClient(&rZone);
    // The nine-part decoration covers the control's whole client area, while the plain image
    // further down stays inside the frame's inner rectangle.
    if (clStyle.bGet9ImagesJaugeBarreFond()) {
        CDecor9Images& clDecor = clStyle.clGet9ImagesJaugeBarreFond();
        clDecor.SetImageBase(piImage, pclJauge->pszGetNomImageFond());
        clDecor.DrawAt(clInfo, tagPOINT{rZone.left, rZone.top}, rZone.right - rZone.left, rZone.bottom - rZone.top,
                       CCouleur::Transparent);
        // The decoration belongs to the style and the image to the control, so the link is cut
        // after the drawing and no pointer to the image outlives the paint there.
        clDecor.SetImageBase(nullptr, nullptr);
        return;
    }
    CCadre& clCadre = clStyle.clGetCadreJauge();
    clCadre.SetRect(rZone);
    tagRECT rImage{};
    clCadre.GetInternalRect(&rImage);
    clInfo.piGetPeintreNoRef(nullptr)->DessineImage(piImage, &clStyle.clGetStyleImageFond(),
                                                    s_rPeintre(clInfo, rImage));
}

// ---------------------------------------------------------------------------
// Bar

tagRECT CVueChampJaugeBarre_Win32::_DessineBarre(CInfoDessin& clInfo, const tagRECT& r) {
    // The percentage is signed for a symmetric gauge: the bar grows from the middle to one side or
    // the other according to the sign and the direction.
    CChampJauge* pclJauge = _pclGetJauge();
    const int p = pclJauge->nGetPourcentage();
    const bool bSymetrique = pclJauge->nGetSymetrique() != 0;
    if (bSymetrique) {
        // The origin line across the middle, drawn whatever the value.
        const CStylo clStylo(STYLO_PLEIN, 1, CCouleur(pclJauge->clGetCouleurOrigine()));
        tagPOINT a{}, z{};
        if (pclJauge->bGetVertical()) {
            a = tagPOINT{r.left, (r.top + r.bottom) / 2};
            z = tagPOINT{r.right, a.y};
        } else {
            a = tagPOINT{(r.left + r.right) / 2, r.top};
            z = tagPOINT{a.x, r.bottom + 1};
        }
        // The line goes straight to the painter, so its end points need the context's offset just
        // as rectangles do through s_rPeintre.
        clInfo.AppliqueOffset(&a);
        clInfo.AppliqueOffset(&z);
        clInfo.piGetPeintreNoRef(nullptr)->DessineLigne(&clStylo, CPoint2D(a.x, a.y), CPoint2D(z.x, z.y));
    }
    // At zero nothing is filled, but the origin line is already drawn. The empty rectangle tells
    // _DessineTexte that no part of the text lies over the bar.
    if (p == 0) return tagRECT{0, 0, 0, 0};
    const tagRECT b =
        CChampJauge::s_rcBarre(r, p, pclJauge->nGetSens(), pclJauge->bGetVertical(), bSymetrique, false);
    _Remplit(clInfo, r, b, bSymetrique);
    return b;
}

// Needs a bar image and a percentage other than 0, both ensured by the callers. Returning r keeps
// the picture still while the bar uncovers it; returning b or a strip ties the picture to the
// bar's edge, so it moves with the value.
tagRECT CVueChampJaugeBarre_Win32::_rZoneImage(const tagRECT& r, const tagRECT& b, bool bSymetrique) const {
    CChampJauge* pclJauge = _pclGetJauge();
    IImagePNT* piImage = pclJauge->piGetImage();
    const bool bVertical = pclJauge->bGetVertical();
    const int nSens = pclJauge->nGetSens();
    const bool bDefile = pclJauge->bGetImageDefile();
    const bool bMosaique = (pclJauge->pclGetStyleJauge()->clGetStyleImageCurseur().eGetMode() & 0xFFFF) ==
                           IMG_MODE_MOSAIQUE;
    // Whether the edge that moves with the value is the right (bottom) one.
    bool bFinDroiteOuBas = false;
    if (!bSymetrique) {
        bFinDroiteOuBas = bVertical ? nSens == 1 : nSens != 1;
    } else {
        // With direction 0 a positive value moves the right edge, or the top one when vertical;
        // direction 1 reverses this. Another direction value is handled like a positive value in
        // direction 0.
        const int p = pclJauge->nGetPourcentage();
        const bool bSensValide = nSens == 0 || nSens == 1;
        const bool bPremiereMoitie = !bSensValide || (nSens == 0 ? p >= 0 : p <= 0);
        bFinDroiteOuBas = bVertical ? !bPremiereMoitie : bPremiereMoitie;
    }
    // The strip across the bar that runs back from an edge over the image's
    // length (tiled images: as many lengths as cover r).
    const auto rBande = [&](int nBord, bool bRepete) {
        const int nEtendue = bVertical ? r.bottom - r.top : r.right - r.left;
        int nLongueur = bVertical ? piImage->nGetHauteurImage() : piImage->nGetLargeurImage();
        // The extra length makes the tiles cover r after the division rounds down: 200 pixels with
        // a 30 pixel tile give 7 tiles, 210 pixels. The test on the length avoids a division by
        // zero.
        if (bRepete && nLongueur > 0) nLongueur *= nEtendue / nLongueur + 1;
        return bVertical ? tagRECT{r.left, nBord - nLongueur, r.right, nBord}
                         : tagRECT{nBord - nLongueur, r.top, nBord, r.bottom};
    };
    // The strips are anchored here, at the right or bottom edge of the bar. With that edge at 80
    // and a length of 210, the strip runs from -130 to 80.
    const int nBordB = bVertical ? b.bottom : b.right;
    if (bFinDroiteOuBas) {
        if (bDefile) {
            if (bSymetrique) return rBande(nBordB, bMosaique);
            return bMosaique ? rBande(nBordB, true) : r;
        }
        return bVertical ? b : r;
    }
    if (bDefile) return b;
    if (bSymetrique) return rBande(nBordB, bMosaique);
    return bMosaique ? rBande(nBordB, true) : r;
}

void CVueChampJaugeBarre_Win32::_Remplit(CInfoDessin& clInfo, const tagRECT& r, const tagRECT& b, bool bSymetrique) {
    CChampJauge* pclJauge = _pclGetJauge();
    CStyleJauge& clStyle = *pclJauge->pclGetStyleJauge();
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    const int p = pclJauge->nGetPourcentage();
    // The weight of the blend, from 0 to 100. A symmetric gauge maps -100..100 onto it, so -50
    // gives 25 and 0 would give 50.
    const int f = std::clamp(bSymetrique ? (p + 100) / 2 : p, 0, 100);

    // An image takes precedence over every colour, the greyed one included: this branch always
    // returns.
    if (IImagePNT* piImage = pclJauge->piGetImage()) {
        CStyleImage& clStyleImage = clStyle.clGetStyleImageCurseur();
        if (clStyle.bGet9ImagesJaugeBarre()) {
            CDecor9Images& clDecor = clStyle.clGet9ImagesJaugeBarre();
            clDecor.SetImageBase(piImage, pclJauge->pszGetNomImage());
            clDecor.SetModeTransparence(clStyleImage.eGetModeTransparence());
            // The decoration is clipped to the bar, and the token gives the caller's clipping back
            // afterwards; the two calls must stay paired.
            const int nJeton = clInfo.nSauveClippingEtIntersectRect(b);
            clDecor.DrawAt(clInfo, tagPOINT{b.left, b.top}, b.right - b.left, b.bottom - b.top, CCouleur::Transparent);
            clInfo.RestaureClipping(nJeton);
            clDecor.SetImageBase(nullptr, nullptr);
            return;
        }
        const int nMode = clStyleImage.eGetMode() & 0xFFFF;
        if (nMode == IMG_MODE_MOSAIQUE || nMode == IMG_MODE_NORMAL || pclJauge->bGetDevoileImage()) {
            // The whole picture laid out over its area, only the bar repainted.
            const CRectangle2D rSource(0, 0, piImage->nGetLargeurImage(), piImage->nGetHauteurImage());
            piPeintre->DessineImagePartieVisible(piImage, &clStyleImage, rSource,
                                                 s_rPeintre(clInfo, _rZoneImage(r, b, bSymetrique)),
                                                 s_rPeintre(clInfo, b));
        } else {
            // In the other modes the image is laid out in the bar itself, so its layout changes
            // with the value.
            piPeintre->DessineImage(piImage, &clStyleImage, s_rPeintre(clInfo, b));
        }
        return;
    }

    if (bVide(b)) return;
    const auto Rectangle = [&](CCouleur c) {
        const CBrosse clBrosse(c);
        const CStylo clStylo(STYLO_PLEIN, 1, c);
        piPeintre->RemplitRectangle(&clBrosse, &clStylo, s_rPeintre(clInfo, b));
    };
    // The greyed colour replaces the gradient and the blend as well.
    if (pclJauge->bIsGrayed()) {
        Rectangle(CCouleur::Sys3DFonce);
        return;
    }
    const CCouleur c(p < 0 ? pclJauge->clGetCouleurJaugeNeg() : pclJauge->clGetCouleurJauge());
    // The blend of the blend colour over a colour, by the fill percentage
    // (the theme colours resolved first).
    const auto clFondu = [&](CCouleur cl) {
        return CCouleur(
            dwMelange(clStyle.clGetCouleurFondu().crRecupereCouleur(piPeintre), cl.crRecupereCouleur(piPeintre), f));
    };
    if (clStyle.bGetDegrade()) {
        CFondDegrade& clDegrade = clStyle.clGetFondDegrade();
        // The gradient belongs to the style and is altered for this drawing, so both start colours
        // are saved and must be restored before leaving; otherwise the next paint would start from
        // a blended colour.
        const CCouleur clDebut = clDegrade.clGetCouleurDebut(), clReference = clDegrade.clGetCouleurDebutReference();
        if (bSymetrique) {
            clDegrade.SetCouleurDebut(c);
            clDegrade.SetCouleurDebutReference(c);
        }
        // Comes after the symmetric case, so the blend applies to the control's positive or
        // negative colour there and to the style's own start colour otherwise.
        if (clStyle.bGetFondu()) clDegrade.SetCouleurDebut(clFondu(clDegrade.clGetCouleurDebut()));
        clDegrade.DrawRectDegrade(clInfo, b);
        clDegrade.SetCouleurDebut(clDebut);
        clDegrade.SetCouleurDebutReference(clReference);
        return;
    }
    Rectangle(clStyle.bGetFondu() ? clFondu(c) : c);
}

// ---------------------------------------------------------------------------
// Text

std::wstring CVueChampJaugeBarre_Win32::sTexteJauge(CInfoDessin& clInfo, const tagRECT& rClient, int* pnReserve) {
    CChampJauge* pclJauge = _pclGetJauge();
    if (pnReserve) *pnReserve = 0;
    if (!pclJauge || !pclJauge->pclGetStyleJauge()) return {};
    const double dEtendue = pclJauge->dGetMax() - pclJauge->dGetMin();
    // A zero range would divide by zero. NaN needs its own test because it compares unequal to 0.
    if (dEtendue == 0 || std::isnan(dEtendue)) return {};
    // The value's share of the range, the minimum not taken off.
    double x = pclJauge->dGetValeur() / dEtendue;
    const bool bMasqueZero = pclJauge->bGetMasqueTexteAZero();
    // NaN must go before the limits, since every comparison with it is false and it would pass
    // through them. It then counts as zero, which the hide-at-zero option leaves blank.
    if (std::isnan(x)) x = 0;
    if (x > 100) x = 100;
    if (pclJauge->nGetSymetrique() != 0) {
        // A symmetric gauge keeps its negative values. A plain one shows them as 0, or shows no
        // text when zero is hidden.
        if (x < -100) x = -100;
    } else if (x < 0) {
        if (bMasqueZero) return {};
        x = 0;
    }
    if (x == 0 && bMasqueZero) return {};

    wchar_t szValeur[64];
    // After the limits the longest result is "-100.000000", well within the buffer.
    std::swprintf(szValeur, 64, L"%f", x);
    const wchar_t* pszMasque = pclJauge->pszGetMasque();
    std::unique_ptr<CMasqueNumerique> pclMasque(CMasque::pclGetNewMasqueNumerique(
        pszMasque && *pszMasque ? pszMasque : MASQUE_DEFAUT, pszTexteErreurMasqueJauge));
    pclJauge->SetInfoLangueDansMasque(pclMasque.get(), 0);
    CTString sFormate;
    pclMasque->Formate(szValeur, &sFormate, pclJauge);
    std::wstring sValeur = sFormate.pszGet() ? sFormate.pszGet() : L"";

    CLibelle& clLibelle = pclJauge->pclGetStyleJauge()->clGetLibelleTexte();
    const int nPolice = s_nHauteurPolice(clLibelle);
    int nReserve = 4 * nPolice;
    const wchar_t* pszTexteJauge = pclJauge->pszGetTexteJauge();
    std::wstring sTexte = sValeur;
    if (pszTexteJauge && *pszTexteJauge) {
        tagSIZE st{0, 0};
        clLibelle.GetNeededSizeExPeintre(clInfo, pszTexteJauge, 1, rClient.right - rClient.left, &st);
        // The width is measured with "%1" still in place, and two font heights are added for the
        // value: a measure of 60 with a 12 pixel font reserves 84. A gauge text without "%1" is
        // shown alone, without the value.
        nReserve = st.cx;
        sTexte = pszTexteJauge;
        if (sTexte.find(L"%1") != std::wstring::npos) {
            // The search resumes after the inserted value, so a "%1" inside the value itself is
            // not replaced again, which could loop forever.
            for (size_t n = sTexte.find(L"%1"); n != std::wstring::npos; n = sTexte.find(L"%1", n + sValeur.size()))
                sTexte.replace(n, 2, sValeur);
            nReserve += 2 * nPolice;
        }
    }
    if (pnReserve) *pnReserve = nReserve;
    return sTexte;
}

void CVueChampJaugeBarre_Win32::_DessineTexte(CInfoDessin& clInfo, const tagRECT& r, const tagRECT& b,
                                              const std::wstring& sTexte) {
    CChampJauge* pclJauge = _pclGetJauge();
    CStyleJauge& clStyle = *pclJauge->pclGetStyleJauge();
    CLibelle& clLibelle = clStyle.clGetLibelleTexte();
    clLibelle.SetCouleurFond(CCouleur::Transparent);
    clLibelle.SetZone(r);
    // Text set beside the bar, left or right, needs no inversion. Centred text does, even when the
    // style does not place it over the bar, because no room was kept for it.
    if (!clStyle.bGetInverseTexte() || (clLibelle.eGetHAlign() != HALIGN_CENTRE && !clStyle.bGetTexteSurJauge())) {
        clLibelle.DrawPeintre(clInfo, sTexte.c_str(), 0);
        return;
    }
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    const bool bSymetrique = pclJauge->nGetSymetrique() != 0;
    // Over the filled part the inverse colour: the bar up to its right edge
    // (the bar itself for a symmetric gauge), whatever the orientation.
    const int nBord = bVide(b) ? r.left : b.right;
    const CCouleur clTexte = clLibelle.clGetCouleur();
    // The colour is resolved to plain RGB before its bits are flipped, and the mask keeps the
    // three colour bytes: white 0xFFFFFF becomes black, and 0x0000FF becomes 0xFFFF00.
    clLibelle.SetCouleur(CCouleur(~clTexte.crRecupereCouleur(piPeintre) & 0xFFFFFFu));
    piPeintre->SauveEtat();
    piPeintre->ClipRectangle(s_rPeintre(clInfo, bSymetrique ? b : tagRECT{r.left, r.top, nBord, r.bottom}),
                             CLIP_REMPLACE);
    clLibelle.DrawPeintre(clInfo, sTexte.c_str(), 0);
    piPeintre->RestaureEtat();
    // The rest in the text's colour: from the bar's right edge, or, for a
    // symmetric gauge, all of r but the bar, on both of its sides.
    clLibelle.SetCouleur(clTexte);
    // The second pass draws the same text in the same zone, so the letters cut at the bar's edge
    // join up. For r from 0 to 200 and a bar ending at 80, the passes cover 0 to 80 and 80 to 200.
    piPeintre->SauveEtat();
    if (bSymetrique) {
        piPeintre->ClipRectangle(s_rPeintre(clInfo, r), CLIP_REMPLACE);
        if (!bVide(b)) piPeintre->ClipRectangle(s_rPeintre(clInfo, b), CLIP_EXCLUT);
    } else {
        piPeintre->ClipRectangle(s_rPeintre(clInfo, tagRECT{nBord, r.top, r.right, r.bottom}), CLIP_REMPLACE);
    }
    clLibelle.DrawPeintre(clInfo, sTexte.c_str(), 0);
    piPeintre->RestaureEtat();
}
