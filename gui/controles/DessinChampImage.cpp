/*
 * Binds a drawing to one target, an image control or an external painter, each held by a reference
 * until FinDessin. vpiGetPeintre resolves the painter at each request, the external one first, and
 * selects the current tools on it; _vFinDeTrace then invalidates the control. DebutDessin and
 * FinDessin also keep the control's own link to its current drawing in step.
 */
#include "gui/controles/DessinChampImage.h"

#include "base/abi/IPeintre.h"
#include "gui/controles/ChampImage.h"

CDessinChampImage::~CDessinChampImage() { FinDessin(1); }

void CDessinChampImage::DebutDessin(CChampImage* pclImage, bool bCoucheAlpha) {
    if (!pclImage) return;
    // A second start without an end would keep the first control held.
    if (m_pclImage || m_piPeintreExterne) FinDessin(0);
    pclImage->AddRef();
    m_pclImage = pclImage;
    m_pclImage->SetAvecCoucheAlpha(bCoucheAlpha);
    m_pclImage->SetDessinEnCours(this);
}

void CDessinChampImage::vDebutDessinPeintreExterne(IPeintre* piPeintre) {
    if (piPeintre) piPeintre->AddRef();
    // The new painter is counted before the old one is released, so passing the same painter again
    // cannot drop its last reference.
    IPeintre* piAncien = m_piPeintreExterne;
    m_piPeintreExterne = piPeintre;
    if (piAncien) piAncien->Release();
}

void CDessinChampImage::FinDessin(int bLibereMemoire) {
    if (IPeintre* pi = m_piPeintreExterne) {
        m_piPeintreExterne = nullptr;
        pi->Release();
    }
    CChampImage* pclImage = m_pclImage;
    if (pclImage) {
        // Another surface may have registered on the control since; its registration must stay.
        if (pclImage->pclGetDessinEnCours() == this) pclImage->SetDessinEnCours(nullptr);
        if (bLibereMemoire) pclImage->DestroyPeintreMemoire();
    }
    _OublieBuffer();
    // The release comes last, since it may destroy the control used above.
    m_pclImage = nullptr;
    if (pclImage) pclImage->nRelease();
}

IPeintre* CDessinChampImage::vpiGetPeintre() {
    IPeintre* pi = m_piPeintreExterne;
    if (!pi && m_pclImage) pi = m_pclImage->piGetPeintrePourDDebutDessin(m_nDemandePeintreChamp);
    if (pi) _SelectionneCourants(pi);
    return pi;
}

bool CDessinChampImage::vbAvecCoucheAlpha() { return m_pclImage && m_pclImage->bAvecCoucheAlpha(); }

void CDessinChampImage::_vFinDeTrace() {
    if (m_pclImage) m_pclImage->Invalidate(nullptr, 1);
}

void CDessinChampImage::ChangeMode(int nMode) {
    m_bModeAlterne = (nMode & MODE_ALTERNE) ? 1 : 0;
    if (m_bModeAlterne) {
        // 0x107 gives mode 7 with alternation.
        const int nReste = nMode & ~MODE_ALTERNE;
        m_nModeDessin = nReste ? nReste : MODE_COPIE;
    } else {
        m_nModeDessin = nMode;
    }
}

void CDessinChampImage::SetBufferPixel(void* pBuffer, const STDescriptionBitmap& stBitmap) {
    m_pBufferPixel = pBuffer;
    m_stBitmap = pBuffer ? stBitmap : STDescriptionBitmap{};
}

bool CDessinChampImage::bGetBufferPixel(void** ppBuffer, STDescriptionBitmap* pstBitmap) const {
    if (!m_pBufferPixel) return false;
    if (ppBuffer) *ppBuffer = m_pBufferPixel;
    if (pstBitmap) *pstBitmap = m_stBitmap;
    return true;
}

CDessinChampImage* OBJ_pclCreeDessinChampImage() { return new CDessinChampImage(); }

void OBJ_DetruitDessinChampImage(CDessinChampImage* pcl) { delete pcl; }
