// The image control as a drawing surface: the memory painter the drawing
// functions draw on (grown with the control), the external memory painter
// outside code borrows, the chart cache a chart draws into, the images of
// the control, and the writing of its picture into a memo of a data file or
// into a binary value.
#include <algorithm>
#include <cmath>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include "base/abi/IImagePNT.h"
#include "base/abi/INQContext.h"
#include "base/abi/IPeintre.h"
#include "base/abi/IVM.h"
#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/files/DiskFile.h"
#include "base/gdi/Rectangle2D.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/values/KLMemoImage.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/DessinChampImage.h"
#include "gui/draw/InfoDessin.h"

namespace {

// Module errors of the memory painter: no interior, not made. (The old
// Windows 9x form of the second has no system to answer it here: the base
// library's Windows tests are all false on this platform.)
constexpr unsigned kERR_PEINTRE_SANS_TAILLE = 10171;
constexpr unsigned kERR_PEINTRE_NON_CREE = 10150;

// Whether the painter makes a painter of that size in pixels.
bool bTaillePeintreAcceptable(int64_t nLargeur, int64_t nHauteur) {
    return nLargeur > 0 && nHauteur > 0 && nLargeur <= CChampImage::PEINTRE_COTE_MAX &&
           nHauteur <= CChampImage::PEINTRE_COTE_MAX && nLargeur * nHauteur <= CChampImage::PEINTRE_PIXELS_MAX;
}

// A size in screen units times the scale, rounded to the nearest pixel, in
// 64 bits so that a huge control cannot wrap around.
int64_t nMultiplieEchelle(int n, double dEchelle) { return static_cast<int64_t>(n * dEchelle + 0.5); }

void SetEchelleSurface(IPeintre* piPeintre, double dEchelle) {
    if (!piPeintre) return;
    if (ISurfacePNT* pi = piPeintre->piGetSurface()) {
        pi->SetEchelleDessin(dEchelle);
        pi->Release();
    }
}

// The native device of a painter's surface (its QImage), or null.
void* pNatifPeintre(IPeintre* piPeintre) {
    if (!piPeintre) return nullptr;
    ISurfacePNT* pi = piPeintre->piGetSurface();
    if (!pi) return nullptr;
    void* p = pi->piGetNatif();
    pi->Release();
    return p;
}

// A new image of a painter's surface (one reference), or null.
IImagePNT* piImagePeintre(IPeintre* piPeintre) {
    if (!piPeintre) return nullptr;
    ISurfacePNT* pi = piPeintre->piGetSurface();
    if (!pi) return nullptr;
    IImagePNT* piImage = pi->piGetImage();
    pi->Release();
    return piImage;
}

CRectangle2D rcDe(int nLargeur, int nHauteur) { return CRectangle2D(tagRECT{0, 0, nLargeur, nHauteur}); }

}  // namespace

void CChampImage::_ReleasePeintre(IPeintre*& pi) {
    if (IPeintre* p = pi) {
        pi = nullptr;
        p->Release();
    }
}

// ---------------------------------------------------------------------------
// Memory painter

bool CChampImage::_bCreePeintreMemoire(int nLargeur, int nHauteur, int nOptions) {
    _ReleasePeintre(m_piPeintreMemoire);
    if (nLargeur < 0 || nHauteur < 0) return false;
    const double dEchelle = dGetEchelleDessinPeintre();
    int64_t nL = nLargeur, nH = nHauteur;
    if (!(nOptions & PEINTRE_SANS_ECHELLE)) nL = nMultiplieEchelle(nLargeur, dEchelle), nH = nMultiplieEchelle(nHauteur, dEchelle);
    m_nDemandeAlpha = 0;
    // Past the painter's limits nothing is asked of it: the caller reports
    // the painter as not made.
    if (!bTaillePeintreAcceptable(nL, nH)) return false;
    IPeintre* pi = CInfoDessin::piCreePeintreMemoire(CSize2D(static_cast<int>(nL), static_cast<int>(nH)), 3, 0, nullptr);
    if (!pi) return false;
    SetEchelleSurface(pi, dEchelle);
    m_piPeintreMemoire = pi;
    m_bDessinEnCours = 1;
    CInfoDessin clInfo(pi);
    clInfo.DemarreDessin();
    CFenCommun::bEraseBackground(clInfo);
    // The client area of an image control has nothing to draw beyond its
    // background until a view draws one (option PEINTRE_SANS_CLIENT skips it).
    clInfo.TermineDessin();
    m_bDessinEnCours = 0;
    return true;
}

IPeintre* CChampImage::piGetPeintreMemoire(CXError* pclErreur) {
    if (m_piPeintreMemoire) return m_piPeintreMemoire;
    const int nLargeur = nGetLargeurInt(), nHauteur = nGetHauteurInt();
    const wchar_t* pszNom = pszGetName() ? pszGetName() : L"";
    if (nLargeur < 1 || nHauteur < 1) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kERR_PEINTRE_SANS_TAILLE, pszNom, nLargeur, nHauteur);
        return nullptr;
    }
    if (!_bCreePeintreMemoire(nLargeur, nHauteur, 0)) {
        if (pclErreur)
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kERR_PEINTRE_NON_CREE, pszNom, nLargeur, nHauteur);
        return nullptr;
    }
    return m_piPeintreMemoire;
}

void* CChampImage::hGetMemoryDC() { return pNatifPeintre(piGetPeintreMemoire(nullptr)); }

IPeintre* CChampImage::piGetPeintrePourDDebutDessin(int nDestination) {
    if (nDestination == 1) {
        IPeintre* pi = piGetPeintreCacheGraphe(true);
        SetEchelleSurface(pi, dGetEchelleDessinPeintre());
        return pi;
    }
    if (!m_piPeintreMemoire) {
        const int nLargeur = nGetLargeurInt(), nHauteur = nGetHauteurInt();
        if (nLargeur < 1 || nHauteur < 1 || !_bCreePeintreMemoire(nLargeur, nHauteur, 0)) return nullptr;
    }
    return m_piPeintreMemoire;
}

IPeintre* CChampImage::vpiGetPeintre(uint32_t dwFlags, int) {
    m_nDemandeAlpha = static_cast<int32_t>(dwFlags & 6);
    const bool bCache = (dwFlags & 8) != 0 || (dwGetId() == 33 && !m_piPeintreMemoire && m_piPeintreCacheGraphe);
    IPeintre* pi = piGetPeintrePourDDebutDessin(bCache ? 1 : 0);
    if (pi) pi->AddRef();
    return pi;
}

bool CChampImage::vbCoucheAlpha() {
    if (!m_nDemandeAlpha) return false;
    if (m_piPeintreMemoire) return true;
    return m_piPeintreCacheGraphe != nullptr;
}

void CChampImage::vTermineDessin(bool bDetruit) {
    if (m_piPeintreMemoire) CInfoDessin::s_nTermineDessinEnCours(m_piPeintreMemoire);
    if (bDetruit) DestroyPeintreMemoire();
}

void CChampImage::DestroyPeintreMemoire() {
    _ReleasePeintre(m_piPeintreMemoire);
    if (pGetFenetre()) Invalidate(nullptr, 0x100000);
}

void CChampImage::vSetImage(IImagePNT* piImage) {
    if (m_piPeintreMemoire) DestroyPeintreMemoire();
    // The control's own picture is set aside while the memory painter is
    // made, so that the new painter does not show it.
    IImagePNT* piPropre = m_piImage;
    m_piImage = nullptr;
    if (IPeintre* pi = piGetPeintreMemoire(nullptr); pi && piImage) {
        pi->OuvreDessin();
        pi->DessineImage(piImage, &m_clStyleImage, rcDe(nGetLargeurInt(), nGetHauteurInt()));
        pi->FermeDessin();
    }
    m_piImage = piPropre;
    Invalidate(nullptr, 0x100000);
}

void CChampImage::_AgrandiBmpDessin(int nLargeur, int nHauteur) {
    if (nLargeur < 0 || nHauteur < 0) return;
    IPeintre* piAncien = m_piPeintreMemoire;
    m_piPeintreMemoire = nullptr;  // kept alive for the copy
    const int nL = nGetLargeurInt(), nH = nGetHauteurInt();
    if (_bCreePeintreMemoire(nL, nH, PEINTRE_SANS_CLIENT) && piAncien) {
        const CRectangle2D r = rcDe(nL, nH);
        CInfoDessin::s_ClonePeintre(m_piPeintreMemoire, piAncien, r, r);
    }
    if (piAncien) piAncien->Release();
}

void CChampImage::_AgrandiEtEtireBmpDessin(int nDx, int nDy, IImagePNT* piImage) {
    if (!m_piPeintreMemoire) return;
    IPeintre* piAncien = m_piPeintreMemoire;
    m_piPeintreMemoire = nullptr;
    IImagePNT* piSource = piImage;
    if (piSource)
        piSource->AddRef();
    else
        piSource = piImagePeintre(piAncien);
    const int nL = nGetLargeurInt(), nH = nGetHauteurInt();
    if (_bCreePeintreMemoire(nL, nH, PEINTRE_SANS_ECHELLE) && piSource) {
        CStyleImageLocal clStyle;
        clStyle.SetMode(static_cast<eIMG_MODE>(0x200003));
        m_piPeintreMemoire->OuvreDessin();
        m_piPeintreMemoire->DessineImagePartie(piSource, &clStyle, rcDe(nL - nDx, nH - nDy), rcDe(nL, nH));
        m_piPeintreMemoire->FermeDessin();
    }
    if (piSource) piSource->Release();
    piAncien->Release();
}

void CChampImage::_SuitRedimPeintreMemoire(int nDx, int nDy) {
    if (m_piPeintreMemoire && !m_bGardeTailleDessin && nDx >= 0 && nDy >= 0 && (nDx > 0 || nDy > 0))
        _AgrandiBmpDessin(nGetLargeurInt(), nGetHauteurInt());
}

// ---------------------------------------------------------------------------
// External memory painter

IPeintre* CChampImage::piGetPeintreMemoireExt() {
    if (m_piPeintreMemoireExt) return m_piPeintreMemoireExt;
    int nLargeur = nGetLargeurInt(), nHauteur = nGetHauteurInt();
    if (nLargeur <= 0 || nHauteur <= 0) nLargeur = nGetLargeurInitialeAPI(), nHauteur = nGetHauteurInitialeAPI();
    if (nLargeur < 0) nLargeur = 0;
    if (nHauteur < 0) nHauteur = 0;
    const double dEchelle = dGetEchelleDessinPeintre();
    const int64_t nL = nMultiplieEchelle(nLargeur, dEchelle), nH = nMultiplieEchelle(nHauteur, dEchelle);
    if (!bTaillePeintreAcceptable(nL, nH)) return nullptr;
    IPeintre* pi = CInfoDessin::piCreePeintreMemoire(CSize2D(static_cast<int>(nL), static_cast<int>(nH)), 0, 0, nullptr);
    if (!pi) return nullptr;
    SetEchelleSurface(pi, dEchelle);
    m_piPeintreMemoireExt = pi;
    const int32_t bAvantExt = m_bPeintureExtEnCours, bAvantFen = m_bPeintHorsEcran;
    m_bPeintureExtEnCours = 1;
    m_bPeintHorsEcran = 1;
    {
        CInfoDessin clInfo(pi);
        clInfo.DemarreDessin();
        if (!CFenCommun::bEraseBackground(clInfo)) {
            const CBrosse clBlanc{CCouleur(0xFFFFFFu)};
            pi->RemplitRectangle(&clBlanc, nullptr, rcDe(static_cast<int>(nL), static_cast<int>(nH)));
        }
        clInfo.TermineDessin();
        // What the control itself paints there (nothing for a plain image
        // control; a chart draws its chart).
        Redraw(clInfo, 1, 1);
    }
    m_bPeintureExtEnCours = bAvantExt;
    m_bPeintHorsEcran = bAvantFen;
    return m_piPeintreMemoireExt;
}

void* CChampImage::hGetDCMemoireExt() { return pNatifPeintre(piGetPeintreMemoireExt()); }

void CChampImage::DestroyPeintreMemoireExt() {
    if (CDessinChampImage* pcl = m_pclDessinEnCours; pcl && pcl->bDessinEnCours()) {
        m_pclDessinEnCours = nullptr;
        pcl->FinDessin(0);
    }
    _ReleasePeintre(m_piPeintreMemoireExt);
}

// ---------------------------------------------------------------------------
// Images of the control

IImagePNT* CChampImage::vpiGetImage(uint32_t dwFlags, int, void*) {
    if (dwFlags & 0x200) {
        IPeintre* pi = piCreePeintrePourChamp(true);
        IImagePNT* piImage = piImagePeintre(pi);
        if (pi) pi->Release();
        return piImage;
    }
    return piImagePeintre(piGetPeintreMemoire(nullptr));
}

IPeintre* CChampImage::piCreePeintrePourChamp(bool bAlpha) {
    const double dEchelle = dGetEchelleDessinPeintre();
    const int nLargeur = nGetLargeurInt(), nHauteur = nGetHauteurInt();
    const int64_t nL = nMultiplieEchelle(nLargeur, dEchelle), nH = nMultiplieEchelle(nHauteur, dEchelle);
    if (!bTaillePeintreAcceptable(nL, nH)) return nullptr;
    IPeintre* pi = CInfoDessin::piCreePeintreMemoire(CSize2D(static_cast<int>(nL), static_cast<int>(nH)), bAlpha ? 3 : 0,
                                                     bAlpha ? 2 : 0, nullptr);
    if (!pi) return nullptr;
    SetEchelleSurface(pi, dEchelle);
    QWidget* pWidget = pGetWidget();
    auto* pImage = static_cast<QImage*>(pNatifPeintre(pi));
    if (pImage && pWidget) {
        // What the widget shows, its background and children included.
        pWidget->render(pImage, QPoint(0, 0), QRegion(0, 0, nLargeur, nHauteur),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    } else {
        CInfoDessin clInfo(pi);
        CFenCommun::bEraseBackground(clInfo);
    }
    return pi;
}

void CChampImage::DrawRect(CInfoDessin& clInfo, const tagRECT& rc) {
    IPeintre* pi = clInfo.piGetPeintreNoRef(nullptr);
    if (!pi) return;
    CRectangle2D rDest(rc);
    clInfo.AppliqueOffset(&rDest);
    if (m_piImage) {
        tagRECT rcSource = m_rcPortion;
        const int nMode = static_cast<int>(eGetModeAffichage() & MODE_MASQUE_NUMERO);
        if (m_bGestionAutoAscenseur && m_dZoom > 0 && !m_bAvecDecor9Images && nMode >= 1 && nMode <= 10 &&
            nMode != 3 && nMode != 4) {
            // Zoomed and panned: the portion runs from the scroll position to
            // the picture's edge; only what the interior holds at the zoom is
            // shown, drawn at the zoom from the drawing origin (a part cut
            // by the picture's edge is not stretched over the interior).
            int x = 0, y = 0, w = 0, h = 0;
            GetPortionAfficheeXYLH(&x, &y, &w, &h);
            w = std::min<int>(w, static_cast<int>(m_rcPortion.right - m_rcPortion.left));
            h = std::min<int>(h, static_cast<int>(m_rcPortion.bottom - m_rcPortion.top));
            if (w <= 0 || h <= 0) return;
            rcSource = tagRECT{x, y, x + w, y + h};
            const tagPOINT o = _stGetPointHGDessinImage();
            const double dEchelle = m_dZoom / 100.0;
            const int64_t nL = std::min<int64_t>(std::llround(w * dEchelle), rDest.cx);
            const int64_t nH = std::min<int64_t>(std::llround(h * dEchelle), rDest.cy);
            rDest = CRectangle2D(tagPOINT{rDest.x + o.x, rDest.y + o.y}, static_cast<int32_t>(nL),
                                 static_cast<int32_t>(nH));
        }
        CFenCommun::s_ConvertTailleKVVersImage(m_piImage, &rcSource);
        pi->DessineImagePartie(m_piImage, &m_clStyleImage, CRectangle2D(rcSource), rDest);
        return;
    }
    IImagePNT* piImage = piImagePeintre(piGetPeintreMemoire(nullptr));
    if (!piImage) return;
    pi->DessineImage(piImage, &m_clStyleImage, rDest);
    piImage->Release();
}

IImage* CChampImage::piGetImageSource() {
    IImage* pi = m_piImage ? m_piImage->piGetIImage() : nullptr;
    // A native image takes no reference of its own: the caller gets a
    // counted copy, the picture keeps its image.
    return pi ? pi->piCopie() : nullptr;
}

IImage* CChampImage::piGetImageIMG() { return m_piImage ? m_piImage->piGetIImage() : nullptr; }

IImagePNT* CChampImage::vpiGetImageOrigine() {
    if (m_piImage) m_piImage->AddRef();
    return m_piImage;
}

// ---------------------------------------------------------------------------
// Drawing support of charts

IPeintre* CChampImage::piGetPeintreCacheGraphe(bool bCree) {
    if (m_piPeintreCacheGraphe || !bCree) return m_piPeintreCacheGraphe;
    const double dEchelle = dGetEchelleDessinPeintre();
    const int64_t nL = nMultiplieEchelle(nGetLargeurInt(), dEchelle), nH = nMultiplieEchelle(nGetHauteurInt(), dEchelle);
    if (!bTaillePeintreAcceptable(nL, nH)) return nullptr;
    m_piPeintreCacheGraphe =
        CInfoDessin::piCreePeintreMemoire(CSize2D(static_cast<int>(nL), static_cast<int>(nH)), 3, 0, nullptr);
    return m_piPeintreCacheGraphe;
}

IPeintre* CChampImage::vpiGetPeintreGraphe() {
    IPeintre* pi = m_piPeintreCacheGraphe;
    if (pi) pi->AddRef();
    return pi;
}

void CChampImage::vEffaceDessin() {
    // The chart draws itself again into a new cache.
    _ReleasePeintre(m_piPeintreCacheGraphe);
    Invalidate(nullptr, 1);
}

void* CChampImage::vhGetDC() { return pNatifPeintre(m_piPeintreCacheGraphe); }

void* CChampImage::vhGetDC(uint32_t dwFlags, int nGenre) {
    IPeintre* pi = vpiGetPeintre(dwFlags, nGenre);
    void* p = pNatifPeintre(pi);
    if (pi) pi->Release();
    return p;
}

bool CChampImage::vbGetTailleDessin(tagSIZE* pst) {
    if (pst) *pst = tagSIZE{nGetLargeurInt(), nGetHauteurInt()};
    return true;
}

double CChampImage::vdFacteurTaillePolice() { return nConvertKVKMVersAPI(1000) / 1000.0; }

bool CChampImage::vbGetFacteurConversion(int nContexte, double* pdX, double* pdY) {
    if (nContexte != 0) return false;
    const double d = dConvertCODEKLVersAPI(1.0, 0);
    if (pdX) *pdX = d;
    if (pdY) *pdY = d;
    return true;
}

void CChampImage::vGetNomSupport(CTString& sNom) { sNom = pszGetName() ? pszGetName() : L""; }

// ---------------------------------------------------------------------------
// Painting queries

namespace {
bool bSansCouleur(uint32_t cr) { return cr == 0xFFFFFFFFu || cr == 0xFF000000u; }
}  // namespace

bool CChampImage::bDoubleBuffer() {
    if (m_piPeintreMemoireExt) return true;
    if (m_piPeintreMemoire) return bSansCouleur(_vclGetBackGroundColor());
    if (m_piImage) {
        if (m_piImage->bAvecTransparence()) return true;
        if (m_piImage->bCouvre(nGetLargeurInt(), nGetHauteurInt())) return bSansCouleur(_vclGetBackGroundColor());
        return true;
    }
    return false;
}

bool CChampImage::_bEstImageVidePourCadre() {
    return !m_piImage && m_pclVue && bSansCouleur(_vclGetBackGroundColor()) && !m_pclControleurGraphe &&
           !m_piPeintreMemoire && !m_piPeintreMemoireExt && !m_bDessinEnCours && !m_bPeintureExtEnCours;
}

// ---------------------------------------------------------------------------
// Saving

bool CChampImage::SauveImageDansMemo(CKLMemoImage* pclMemo) {
    if (!pclMemo) return false;
    auto* piContexte = static_cast<INQContextExtended*>(pclMemo->pGetContexteNQ());
    const wchar_t* pszFichier = pclMemo->pszGetNomTable();
    const wchar_t* pszRubrique = pclMemo->pszGetNomRubrique();
    if (!piContexte || !pszFichier || !pszRubrique) return false;
    if (IPeintre* pi = m_piPeintreMemoireExt ? m_piPeintreMemoireExt : m_piPeintreMemoire) {
        IImagePNT* piImage = piImagePeintre(pi);
        if (!piImage) return false;
        const bool b = piImage->bSauveDansMemo(piContexte, pszFichier, pszRubrique);
        piImage->Release();
        return b;
    }
    if (!m_piImage) return piContexte->vbEcritMemo(pszFichier, pszRubrique, nullptr, 0);
    const wchar_t* pszNom = pszGetNomImage();
    if (CDiskFile::bExist(pszNom, nullptr) && CDiskFile::bIsAFile(pszNom, nullptr))
        return piContexte->vbEcritMemoFichier(pszFichier, pszRubrique, pszNom);
    // A picture without a name (loaded from bytes, a memo or a binary
    // value): it writes its own bytes, in its own format, rather than
    // nothing.
    if (!*pszNom) {
        if (m_piImage->piGetIImage()) return false;
        CKLBIN clOctets;
        if (!m_piImage->bSauveDansBufferFormat(&clOctets, nullptr) || clOctets.nGetSize() <= 0) return false;
        return piContexte->vbEcritMemo(pszFichier, pszRubrique, clOctets.pGetData(),
                                       static_cast<uint32_t>(clOctets.nGetSize()));
    }
    // A resource of the application, read by the virtual machine.
    IVM* piVM = piGetVM();
    IVMData* piData = piVM ? piVM->piGetVMData() : nullptr;
    if (!piData) return false;
    CKVBuffer clOctets;
    STVMDataRequeteFichier st;
    st.pszFichier = pszNom;
    st.pclSortie = &clOctets;
    if (piData->pclChargeFichier(&st) != nullptr) return false;
    if (clOctets.bEstCode() && !clOctets.__UncodeBuffer()) return false;
    if (clOctets.nGetSize() == 0 || clOctets.nGetSize() > UINT32_MAX) return false;
    return piContexte->vbEcritMemo(pszFichier, pszRubrique, clOctets.pbyGetData(),
                                   static_cast<uint32_t>(clOctets.nGetSize()));
}

void CChampImage::gSauveMemo(CKLMemoImage* pclMemo) {
    if (!pclMemo) return;
    auto* pclChamp = static_cast<CChampImage*>(pclMemo->pGetChamp());
    if (!pclChamp) return;
    pclMemo->AddRef();
    pclChamp->SauveImageDansMemo(pclMemo);
    pclMemo->dwRelease();
}

bool CChampImage::SauveImageKLBin(CKLMemoImage* pclMemo) {
    if (!pclMemo) return false;
    CKLBIN clOctets;
    bool bSauve = false;
    IPeintre* pi = m_piPeintreMemoireExt ? m_piPeintreMemoireExt : m_piPeintreMemoire;
    if (!pi) pi = m_piPeintreCacheGraphe;
    if (pi) {
        if (IImagePNT* piImage = piImagePeintre(pi)) {
            bSauve = piImage->bSauveDansBufferFormat(&clOctets, L"PNG");
            piImage->Release();
        }
    } else if (m_piImage && !m_piImage->piGetIImage()) {
        bSauve = m_piImage->bSauveDansBufferFormat(&clOctets, nullptr);
    }
    if (!bSauve) return false;
    pclMemo->SetBinData(clOctets);
    return true;
}

void CChampImage::gSauveImageKLBin(CKLMemoImage* pclMemo) {
    if (!pclMemo) return;
    auto* pclChamp = static_cast<CChampImage*>(pclMemo->pGetChamp());
    if (!pclChamp) return;
    pclMemo->AddRef();
    pclChamp->SauveImageKLBin(pclMemo);
    pclMemo->dwRelease();
}

IImage* CChampImage::gGetSourceImage(CKLMemoImage* pclMemo) {
    if (!pclMemo) return nullptr;
    auto* pclChamp = static_cast<CChampImage*>(pclMemo->pGetChamp());
    if (!pclChamp) return nullptr;
    pclMemo->AddRef();
    IImage* pi = pclChamp->piGetImageSource();
    pclMemo->dwRelease();
    return pi;
}
