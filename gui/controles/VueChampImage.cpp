#include "gui/controles/VueChampImage.h"

#include <cwchar>

#include "base/abi/IGraphe.h"
#include "base/abi/INQContext.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/ControleurGraphe.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/habillage/DessinInterpChaine.h"

namespace {
// The composition record of a plain copy: its size word alone.
const int32_t ganCompositionVueImage[3] = {12, 0, 0};

// Copies the surface of a painter from (0, 0, w, h) onto the rectangle;
// with bEchelle the source size is w x h times the surface's drawing scale
// rounded (an off-screen image is made at the control's size times that
// scale, rounded).
void CopieSurfaceVueImage(IPeintre* piDestination, IPeintre* piSource, int nLargeur, int nHauteur, const tagRECT& rcDest,
                  bool bEchelle = false) {
    if (!piDestination || !piSource || nLargeur <= 0 || nHauteur <= 0) return;
    ISurfacePNT* piSurface = piSource->piGetSurface();
    if (!piSurface) return;
    if (bEchelle) {
        const double dEchelle = piSurface->dGetEchelleDessin();
        if (dEchelle > 0 && dEchelle * nLargeur <= CChampImage::PEINTRE_COTE_MAX &&
            dEchelle * nHauteur <= CChampImage::PEINTRE_COTE_MAX) {
            nLargeur = static_cast<int>(nLargeur * dEchelle + 0.5);
            nHauteur = static_cast<int>(nHauteur * dEchelle + 0.5);
        }
    }
    piDestination->CopieSurface(piSurface, CRectangle2D(0, 0, nLargeur, nHauteur), CRectangle2D(rcDest),
                                ganCompositionVueImage, 0, 255);
    piSurface->Release();
}
}  // namespace

CVueChampImage::CVueChampImage(CChamp* pclChamp) : CVueChamp_QT(pclChamp) {}

CVueChampImage::~CVueChampImage() {
    if (m_piCacheGraphe) m_piCacheGraphe->Release();
}

CChampImage* CVueChampImage::_pclGetChampImage() const {
    CChamp* pcl = _pclGetChamp();
    return pcl ? pcl->vpclCastToChampImage() : nullptr;
}

IGraphe* CVueChampImage::_spiGetGraphe(CChampImage* pclChamp) {
    if (!pclChamp) return nullptr;
    if (CControleurGraphe* pclControleur = pclChamp->pclGetControleurGraphe())
        if (IGraphe* pi = pclControleur->piGetGraphe()) return pi;
    return pclChamp->_vpiGetGrapheChampGraphe();
}

IPeintre* CVueChampImage::vpiGetCacheGraphe() {
    if (m_piCacheGraphe) m_piCacheGraphe->AddRef();
    return m_piCacheGraphe;
}

void CVueChampImage::vDessinClientAt(const CInfoDessin& clDessin) {
    CChampImage* pclChamp = _pclGetChampImage();
    if (!pclChamp) return;
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    if (!_spiGetGraphe(pclChamp)) {
        _DessinChampImage(clInfo);
        clInfo.RestaureClipping(0, 1);
        return;
    }
    // The chart goes through the cache. A referenced control is held for
    // the drawing; one that is not is never drawn (its cache only rebuilt).
    CObjet* pclObjet = static_cast<CObjet*>(static_cast<CFenCommun*>(pclChamp));
    const bool bReference = pclObjet->nGetRefCount() > 0;
    if (bReference) pclObjet->AddRef();
    if (!m_bCacheValide) _ConstruitCacheGraphe();
    if (bReference && pclChamp->bVivant()) _CopieCacheGraphe(clInfo);
    if (bReference) pclObjet->nRelease();
}

void CVueChampImage::_ConstruitCacheGraphe() {
    CChampImage* pclChamp = _pclGetChampImage();
    if (!pclChamp || !_bPrepareCacheGraphe()) return;
    if (IGraphe* piGraphe = _spiGetGraphe(pclChamp)) {
        // The chart draws itself over the control's look, through the
        // control's drawing support, which hands it this cache's painter.
        m_bDessinGrapheEnCours = 1;
        piGraphe->Dessine(pclChamp->piGetVM(), CChampGraphe::s_piContexteFenetre(pclChamp));
        m_bDessinGrapheEnCours = 0;
        _vApresDessinGraphe();
        m_bCacheValide = 1;
    }
}

bool CVueChampImage::_bPrepareCacheGraphe() {
    CChampImage* pclChamp = _pclGetChampImage();
    if (!pclChamp) return false;
    int nLargeur = pclChamp->nGetLargeurInt(), nHauteur = pclChamp->nGetHauteurInt();
    if (nLargeur == 0 && nHauteur == 0) {
        nLargeur = pclChamp->nGetLargeurInitialeAPI();
        nHauteur = pclChamp->nGetHauteurInitialeAPI();
    }
    if (nLargeur < 0) nLargeur = 0;
    if (nHauteur < 0) nHauteur = 0;
    const double dEchelle = pclChamp->dGetEchelleDessinPeintre();
    const double dLargeur = nLargeur * dEchelle, dHauteur = nHauteur * dEchelle;
    // The old cache goes first: a size past what a painter can hold makes
    // no cache, and the old drawing must not show in its place.
    if (m_piCacheGraphe) m_piCacheGraphe->Release();
    m_piCacheGraphe = nullptr;
    m_stTailleCache = tagSIZE{0, 0};
    if (!(dLargeur >= 0 && dHauteur >= 0 && dLargeur <= CChampImage::PEINTRE_COTE_MAX &&
          dHauteur <= CChampImage::PEINTRE_COTE_MAX))
        return false;
    nLargeur = static_cast<int>(dLargeur);
    nHauteur = static_cast<int>(dHauteur);
    m_piCacheGraphe = CInfoDessin::piCreePeintreMemoire(CSize2D(nLargeur, nHauteur), 3, 0, nullptr);
    m_stTailleCache = m_piCacheGraphe ? tagSIZE{nLargeur, nHauteur} : tagSIZE{0, 0};
    if (!m_piCacheGraphe) return false;
    {
        CInfoDessin clFond(m_piCacheGraphe);
        pclChamp->bEraseBackground(clFond);
        const CBrosse clBlanc(CCouleur(0xFFFFFFu));
        m_piCacheGraphe->RemplitRectangle(&clBlanc, nullptr, CRectangle2D(0, 0, nLargeur, nHauteur));
    }
    {
        CInfoDessin clDessin(m_piCacheGraphe);
        _DessinChampImage(clDessin);
    }
    return true;
}

IPeintre* CVueChampImage::piGetPeintreDessinGraphe() {
    if (!m_bDessinGrapheEnCours && !m_bDessinHorsPeinture) {
        // A drawing asked outside a paint (the language drawing the chart):
        // a new cache with the control's look, which the chart draws into
        // and the next paint shows.
        if (!_bPrepareCacheGraphe()) return nullptr;
        m_bDessinHorsPeinture = 1;
    }
    if (!m_piCacheGraphe) return nullptr;
    m_piCacheGraphe->AddRef();
    return m_piCacheGraphe;
}

void CVueChampImage::LibereDessinGraphe(IPeintre* pi) {
    if (pi) pi->Release();
    if (m_bDessinHorsPeinture && pi == m_piCacheGraphe) m_bCacheValide = 1;
    m_bDessinHorsPeinture = 0;
}

void CVueChampImage::_CopieCacheGraphe(CInfoDessin& clDessin) {
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    if (!pi || !m_piCacheGraphe) return;
    tagRECT rc{0, 0, m_stTailleCache.cx, m_stTailleCache.cy};
    clDessin.AppliqueOffset(&rc);
    CopieSurfaceVueImage(pi, m_piCacheGraphe, m_stTailleCache.cx, m_stTailleCache.cy, rc);
}

void CVueChampImage::_DessinChampImage(CInfoDessin& clDessin) {
    CChampImage* pclChamp = _pclGetChampImage();
    if (!pclChamp) return;
    const int nLargeur = pclChamp->nGetLargeurInt(), nHauteur = pclChamp->nGetHauteurInt();
    const tagRECT rcClient{0, 0, nLargeur, nHauteur};

    // A picture animated by state: only the manager's current step.
    CGestAnimImageLibelleBtn* pclGestionnaire = nullptr;
    if (pclChamp->vbAvecAnimationImagePntPure(&pclGestionnaire) && pclGestionnaire) {
        pclGestionnaire->ReInitImageVignetteSiTailleChange();
        pclGestionnaire->DessinALEtapeCourante(clDessin, CRectangle2D(rcClient));
        return;
    }
    // A video shows in the control's place.
    if (pclChamp->m_nDestinationFilm) return;

    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    tagRECT rcDest = rcClient;
    clDessin.AppliqueOffset(&rcDest);
    if (pclChamp->m_piPeintreMemoireExt && !pclChamp->m_bPeintureExtEnCours) {
        CopieSurfaceVueImage(pi, pclChamp->m_piPeintreMemoireExt, nLargeur, nHauteur, rcDest, true);
        return;
    }
    if (pclChamp->m_piPeintreMemoire && !pclChamp->m_bDessinEnCours) {
        CopieSurfaceVueImage(pi, pclChamp->m_piPeintreMemoire, nLargeur, nHauteur, rcDest, true);
        return;
    }
    if (pclChamp->m_piImage) DrawImage(clDessin, 0, 0, 0, 0);

    // A text holding the escape character is a graphic string drawn over
    // the picture, kept within the client area.
    const wchar_t* pszTexte = pclChamp->pszGetLibelle();
    CLibelle* pclLibelle = pclChamp->_pclGetLibelleStyle();
    if (!pszTexte || !std::wcschr(pszTexte, CHAINEGRAPHIQUE_ESC) || !pclLibelle) return;
    if (pi) {
        pi->SauveEtat();
        pi->ClipRectangle(CRectangle2D(rcDest), CLIP_INTERSECTE);
    }
    CDessinInterpChaine clInterp(pclLibelle, pszTexte);
    clInterp.SetModeRespecteZone(true, &rcClient);
    // Clipped here to the client area: the style's caption has no zone of
    // its own to clip to.
    clInterp.DessinPeintreGLC(clDessin, pclChamp->pclGetFenPrincipale(), CDessinInterpChaine::DESSIN_ALIGNE);
    if (pi) pi->RestaureEtat();
}

void CVueChampImage::DrawImage(const CInfoDessin& clDessin, int nX, int nY, int nLargeur, int nHauteur) {
    CChampImage* pclChamp = _pclGetChampImage();
    if (!pclChamp || !pclChamp->m_piImage) return;
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    IImagePNT* piImage = pclChamp->m_piImage;
    piImage->AddRef();
    tagRECT rcSource = pclChamp->stGetRectImageSourceKV();
    CFenCommun::s_ConvertTailleKVVersImage(piImage, &rcSource);

    tagRECT rcDest{nX, nY, nX + pclChamp->nGetLargeurInt(), nY + pclChamp->nGetHauteurInt()};
    if (nLargeur > 0) rcDest.right = rcDest.left + nLargeur;
    if (nHauteur > 0) rcDest.bottom = rcDest.top + nHauteur;
    CStyleImage& clStyle = pclChamp->m_clStyleImage;

    if (pclChamp->m_bAvecDecor9Images) {
        CDecor9Images& clDecor = pclChamp->m_clDecor9Images;
        clDecor.SetModeTransparence(clStyle.eGetModeTransparence());
        clDecor.DrawAt(clInfo, tagPOINT{rcDest.left, rcDest.top}, pclChamp->nGetLargeurInt(),
                       pclChamp->nGetHauteurInt(), CCouleur(pclChamp->_vclGetBackGroundColor()));
    } else if (IPeintre* pi = clInfo.piGetPeintreNoRef(nullptr)) {
        clInfo.AppliqueOffset(&rcDest);
        if (rcSource.right <= rcSource.left || rcSource.bottom <= rcSource.top)
            pi->DessineImage(piImage, &clStyle, CRectangle2D(rcDest));
        else
            pi->DessineImagePartie(piImage, &clStyle, CRectangle2D(rcSource), CRectangle2D(rcDest));
    }
    piImage->Release();
}
