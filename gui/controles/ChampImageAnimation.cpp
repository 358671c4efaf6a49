// The image control's multi-image pictures: the best resolution of an icon
// for the control's size, the pages of a multi-page picture, and the
// animation of an animated picture switched on and off.
#include <atomic>
#include <mutex>

#include "base/abi/IImagePNT.h"
#include "base/values/Any.h"
#include "gui/controles/ChampImage.h"
#include "gui/valeurs/ValeursOBJ.h"

CGestionnaireTimer CChampImage::ms_clGestionnaireTimer;

namespace {

// The repaint callback an animated picture calls at each new frame. It
// does not hold the control (a control released while animating would
// keep itself alive through it): the control cuts it when its animation
// ends, at the latest when it is destroyed, and a frame after that repaints
// nothing.
class CRappelAnimationChamp final : public IRappelAnimationPNT {
public:
    explicit CRappelAnimationChamp(CChampImage* pclChamp) : m_pclChamp(pclChamp) {}
    void OnNouvelleImage() override {
        std::lock_guard<std::mutex> clVerrou(m_mutex);
        if (m_pclChamp) m_pclChamp->vInvalidate(1);
    }
    uint32_t Release() override {
        const uint32_t n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    uint32_t AddRef() { return ++m_nRef; }
    void Coupe() {
        std::lock_guard<std::mutex> clVerrou(m_mutex);
        m_pclChamp = nullptr;
    }

private:
    ~CRappelAnimationChamp() = default;
    std::mutex m_mutex;
    CChampImage* m_pclChamp;  // not held; null once cut
    std::atomic<uint32_t> m_nRef{1};
};

void RenvoieBooleen(CAny* pcl, bool b) {
    if (!pcl) return;
    const int32_t n = b ? 1 : 0;
    pcl->__SetType(ANYTYPE_KLBOOL);
    pcl->SetValue(&n);
}

void RenvoieEntier(CAny* pcl, int nValeur) {
    if (!pcl) return;
    const int32_t n = nValeur;
    pcl->__SetType(ANYTYPE_KLI4);
    pcl->SetValue(&n);
}

}  // namespace

// ---------------------------------------------------------------------------
// Best frame

void CChampImage::_ChoisitMeilleurFrame() {
    if (!m_piImage) return;
    const int nL = nGetLargeur(), nH = nGetHauteur();
    if (IImage* piIMG = m_piImage->piGetIImage()) {
        // Frames selected through the native image.
        const int nNb = piIMG->nGetNbFrame();
        int w0 = 0, h0 = 0;
        piIMG->GetTaille(&w0, &h0);
        int nMeilleur = -1, nMeilleurL = 0, nMeilleurH = 0;
        if (w0 <= nL && h0 <= nH) nMeilleur = 0, nMeilleurL = w0, nMeilleurH = h0;
        int nPetit = 0, nPetitL = w0, nPetitH = h0;
        for (int i = 1; i < nNb; ++i) {
            if (!piIMG->bSelectionneFrame(i)) continue;
            int w = 0, h = 0;
            piIMG->GetTaille(&w, &h);
            if (w < nPetitL && h < nPetitH) nPetit = i, nPetitL = w, nPetitH = h;
            if (w <= nL && h <= nH && (h > nMeilleurH || w > nMeilleurL))
                nMeilleur = i, nMeilleurL = w, nMeilleurH = h;
        }
        piIMG->bSelectionneFrame(nMeilleur >= 0 ? nMeilleur : nPetit);
        int w = 0, h = 0;
        piIMG->GetTaille(&w, &h);
        SetTailleImageFromImagePNT(m_piImage, w, h);
        RestaureTailleImage();
        ClipZoneOrigine();
        return;
    }
    IListeFramesPNT* piListe = m_piImage->piGetListeFrames();
    if (!piListe) return;
    const int nNb = piListe->nGetNbFrame();
    if (nNb < 2) {
        piListe->Release();
        return;
    }
    int nMeilleur = -1, nMeilleurL = 0, nMeilleurH = 0, nMeilleurP = 0;
    {
        const int w = m_piImage->nGetLargeurImage(), h = m_piImage->nGetHauteurImage();
        if (w <= nL && h <= nH) nMeilleur = 0, nMeilleurL = w, nMeilleurH = h;
    }
    for (int i = 1; i < nNb; ++i) {
        if (!piListe->bSelectionneFrame(i)) continue;
        int w = 0, h = 0;
        piListe->GetTailleFrame(&w, &h);
        if (w > nL || h > nH) continue;
        const int p = piListe->nGetProfondeurFrame();
        if (h > nMeilleurH || w > nMeilleurL || (w == nMeilleurL && h == nMeilleurH && p >= nMeilleurP))
            nMeilleur = i, nMeilleurL = w, nMeilleurH = h, nMeilleurP = p;
    }
    m_piImage->bSelectionneFrame(nMeilleur);
    piListe->Release();
    __MAJTailleImage();
    RestaureTailleImage();
    ClipZoneOrigine();
}

// ---------------------------------------------------------------------------
// Pages

void CChampImage::xGet_PropNbPage(CAny* pclResultat, const STProp*) { RenvoieEntier(pclResultat, m_piImage ? m_piImage->nGetNbPage() : 0); }

void CChampImage::xGet_PropNumPage(CAny* pclResultat, const STProp*) {
    RenvoieEntier(pclResultat, m_piImage ? m_piImage->nGetPageCourante() + 1 : 0);
}

void CChampImage::xSet_PropNumPage(const CAny& clValeur, const STProp*) {
    if (!m_piImage) return;
    const uint8_t nType = clValeur.nGetTypeCode();
    if (nType != ANYTYPE_KLBOOL && nType != ANYTYPE_KLUI4 && nType != ANYTYPE_KLI4) return;
    const int nPage = nGetINTFromCAny(clValeur);
    if (nPage < 1 || nPage > m_piImage->nGetNbPage()) return;
    if (!m_piImage->bSelectionnePage(nPage - 1)) return;
    __MAJTailleImage();
    RestaureTailleImage();
    ClipZoneOrigine();
    _InitAscenseurSurChargementImage(true);
    Invalidate(nullptr, 1);
}

// ---------------------------------------------------------------------------
// Animation

void CChampImage::xSet_PropAnimation(const CAny& clValeur, const STProp*) { _SetAnimation(bGetBOOLFromCAny(clValeur)); }
void CChampImage::xGet_PropAnimation(CAny* pclResultat, const STProp*) { RenvoieBooleen(pclResultat, m_bAnimationActive != 0); }
void CChampImage::xSet_PropAnimationInitial(const CAny& clValeur, const STProp*) {
    m_bAnimationInitiale = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}
void CChampImage::xGet_PropAnimationInitial(CAny* pclResultat, const STProp*) {
    RenvoieBooleen(pclResultat, m_bAnimationInitiale != 0);
}

void CChampImage::_SetAnimation(bool bActive) {
    if ((m_bAnimationActive != 0) == bActive) return;
    m_bAnimationActive = bActive ? 1 : 0;
    if (!bActive) {
        _TermAnimationService();
        return;
    }
    _InitAnimationService(0);
    m_bRedemarrageAnimation = 1;
}

void CChampImage::ChangeTypeAnimation(int n) {
    if (n == -1) return;
    _TermAnimationService();
    m_nTypeAnimation = static_cast<int32_t>(static_cast<uint32_t>(n) + 1u);
    _InitAnimationService(0);
    Invalidate(nullptr, 1);
}

bool CChampImage::bGetAnimationChamp(int) { return m_bAnimationActive != 0 && !vbEstChampColTable(); }

bool CChampImage::bAnimationActive() {
    if (m_bAnimationActive) return true;
    if (!m_piImage) return false;
    IInfoAnimationPNT* pi = m_piImage->piGetInfoAnimation();
    if (!pi) return false;
    const bool b = pi->bEstAnime() != 0;
    pi->Release();
    return b;
}

bool CChampImage::vbAvecAnimationImagePntPure(CGestAnimImageLibelleBtn** ppclGestionnaire) {
    // The answer needs the animation parameters, never built here.
    if (ppclGestionnaire) *ppclGestionnaire = nullptr;
    return false;
}

void CChampImage::_InitAnimationService(int) {
    _InitAscenseurSurChargementImage(false);
    if (!bGetAnimationChamp(0) || !m_piImage) return;
    // A running animation starts again from the picture now shown.
    if (m_piAnimationImage) {
        m_piAnimationImage->Arrete();
    } else {
        m_piAnimationImage = m_piImage->piGetAnimation();
        if (!m_piAnimationImage) return;
    }
    if (!m_piRappelAnimation) {
        if (ISourceAnimationPNT* piSource = m_piImage->piGetSourceAnimation()) {
            auto* pRappel = new CRappelAnimationChamp(this);
            piSource->Verrouille();
            // The list keeps one reference, this control the other until
            // it takes the callback back.
            pRappel->AddRef();
            if (piSource->bAjouteRappel(pRappel))
                m_piRappelAnimation = pRappel;
            else
                pRappel->Release();
            piSource->Deverrouille();
        }
    }
    if (m_nTimerAnimation == 0) m_nTimerAnimation = static_cast<int32_t>(ms_clGestionnaireTimer.nGetNumeroTimerDispo());
    m_piAnimationImage->bDemarre();
}

void CChampImage::_TermAnimationService() {
    m_clGestAnim.Term();
    if (m_nTimerAnimation != 0) {
        ms_clGestionnaireTimer.LibereTimer(static_cast<unsigned>(m_nTimerAnimation));
        m_nTimerAnimation = 0;
    }
    if (IRappelAnimationPNT* pi = m_piRappelAnimation) {
        m_piRappelAnimation = nullptr;
        // Cut first: a source that outlives the control (a picture shared
        // with another one) may still hold the callback.
        static_cast<CRappelAnimationChamp*>(pi)->Coupe();
        ISourceAnimationPNT* piSource = m_piImage ? m_piImage->piGetSourceAnimation() : nullptr;
        if (piSource) {
            piSource->Verrouille();
            piSource->bRetireRappel(pi);
            piSource->Deverrouille();
        }
        // The control's reference on the callback (the last one when the
        // source is gone).
        pi->Release();
    }
    if (IAnimationPNT* pi = m_piAnimationImage) {
        m_piAnimationImage = nullptr;
        if (pi->bEnCours()) pi->Arrete();
        pi->Release();
    }
}

bool CChampImage::bAnimationImageEnCours() { return m_piAnimationImage && m_piAnimationImage->bEnCours(); }

void CChampImage::LitParametreAnimation(const wchar_t*, CAny* pclResultat) {
    if (pclResultat) pclResultat->__SetType(ANYTYPE_VIDE);
}
