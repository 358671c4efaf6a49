// The control's geometric services (CChamp): following its content in
// width or height, parallax scrolling, points converted between its
// container and its window, and the screen density and multiplatform units
// found by walking up to the object that knows them, with their caches.
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>

#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/champ/VoletBase.h"
#include "gui/gate/ObjGate.h"

namespace champ_geometrie {

// A walk up the containers stops after this many steps (a tree a program
// made circular cannot hang it).
constexpr int CONTENEURS_MAX = 4096;

// Sets status bit 3 0x01 for the duration of a fit, whatever leaves it.
class CGardeAdapte {
public:
    explicit CGardeAdapte(uint8_t& byStatut) : m_byStatut(byStatut) { m_byStatut |= CChamp::STATUT3_EN_ADAPTE_CONTENU; }
    ~CGardeAdapte() { m_byStatut = static_cast<uint8_t>(m_byStatut & ~CChamp::STATUT3_EN_ADAPTE_CONTENU); }
    CGardeAdapte(const CGardeAdapte&) = delete;
    CGardeAdapte& operator=(const CGardeAdapte&) = delete;

private:
    uint8_t& m_byStatut;
};

inline int nBorne32(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

}  // namespace champ_geometrie

using namespace champ_geometrie;

// ---------------------------------------------------------------------------
// Size to content

bool CChamp::bAdapteAuContenuDisponible() {
    return (CObjGate::wGetPropAvailable(static_cast<int>(dwGetId()), PROP_ANCRAGE_AU_CONTENU, 0) & 0xC) != 0;
}

bool CChamp::vbEstAdapteAuContenu(int* pnMode) {
    if (m_nAncrageAuContenu == ADAPTE_AUCUN || !bAdapteAuContenuDisponible()) return false;
    if (pnMode) *pnMode = m_nAncrageAuContenu;
    return true;
}

bool CChamp::_bAdapteAuContenuSelonCause(int nCause, const STParmChangeTaille* pstParam) {
    if (nCause == 0 || (nCause >= 4 && nCause <= 10)) return true;
    if (!pstParam) return false;
    if (m_nAncrageAuContenu == ADAPTE_HAUTEUR && pstParam->pnLargeur && *pstParam->pnLargeur != pstParam->nLargeurAvant)
        return true;
    // A static text or an edit control fitting its width does not refit
    // for a height change.
    if (m_nAncrageAuContenu == ADAPTE_LARGEUR && pstParam->pnHauteur && *pstParam->pnHauteur != pstParam->nHauteurAvant) {
        const uint32_t nId = dwGetId();
        return nId != 3 && nId != 2;
    }
    return false;
}

bool CChamp::bMAjTailleSiAdapteAuContenu(int nCause, STParmChangeTaille* pstParam) {
    int nMode = ADAPTE_AUCUN;
    if (!vbEstAdapteAuContenu(&nMode) || !m_pclConteneur || bModeEdition()) return false;
    if (!_bAdapteAuContenuSelonCause(nCause, pstParam) || (m_byStatut3 & STATUT3_EN_ADAPTE_CONTENU)) return false;
    if (m_pclConteneur->vbInMajTailleSiAdapteAuContenu()) return false;

    CGardeAdapte clGarde(m_byStatut3);
    if (m_pclConteneur->vbAdapteTailleNecesiiteAncrage(nMode)) {
        // The container fits the control through its own anchoring; the
        // width asked is the control's inner width while it works.
        const int nLargeurInt = m_nLargeurClient;
        if (nMode == ADAPTE_HAUTEUR && pstParam && pstParam->pnLargeur) m_nLargeurClient = *pstParam->pnLargeur;
        bool bOk = false;
        try {
            bOk = m_pclConteneur->vbAdapteTailleSelonContenuFils(this, nCause, pstParam);
        } catch (...) {
            m_nLargeurClient = nLargeurInt;
            throw;
        }
        m_nLargeurClient = nLargeurInt;
        if (bOk && pstParam) {
            if (pstParam->pnHauteur && pstParam->nHauteurAvant != m_nHauteur) *pstParam->pnHauteur = m_nHauteur;
            if (nMode == ADAPTE_LARGEUR && pstParam->pnLargeur && pstParam->nLargeurAvant != m_nLargeur)
                *pstParam->pnLargeur = m_nLargeur;
        }
        return true;
    }
    tagSIZE stTaille{};
    if (bGetTailleSiAdapteAuContenu(&stTaille, nCause, pstParam)) {
        if (pstParam && pstParam->pnLargeur && pstParam->pnHauteur) {
            if (nMode == ADAPTE_LARGEUR) *pstParam->pnLargeur = stTaille.cx;
            if (nMode == ADAPTE_HAUTEUR) *pstParam->pnHauteur = stTaille.cy;
        } else {
            vSetSize_AvecAncrageEx(stTaille.cx, stTaille.cy, nCause == CAUSE_7 ? 0x820u : 0x20u);
        }
    }
    return true;
}

bool CChamp::bGetTailleSiAdapteAuContenu(tagSIZE* pstTaille, int nCause, const STParmChangeTaille* pstParam) {
    if (!pstTaille) return false;
    unsigned nFlags = 2;
    if (nCause == CAUSE_SETSIZE) nFlags = 6;
    else if (nCause == CAUSE_ANCRAGE) nFlags = 130;
    else if (nCause == CAUSE_7) nFlags = 10;
    const int nMode = m_nAncrageAuContenu;
    tagSIZE stProposition{nGetLargeurMaxAPI(), nGetHauteurMaxAPI()};
    if (nMode == ADAPTE_HAUTEUR) stProposition.cx = pstParam && pstParam->pnLargeur ? *pstParam->pnLargeur : m_nLargeur;
    if (nMode == ADAPTE_LARGEUR) stProposition.cy = pstParam && pstParam->pnHauteur ? *pstParam->pnHauteur : m_nHauteur;
    tagSIZE st{m_nLargeur, m_nHauteur};
    if (!bGetTailleOptimaleNC(&st, stProposition, nFlags)) return false;
    st.cx = std::max<int>(st.cx, nGetSafeLargeurMinAPI());
    st.cy = std::max<int>(st.cy, nGetSafeHauteurMinAPI());
    if (nMode == ADAPTE_HAUTEUR) st.cx = m_nLargeur;
    if (nMode == ADAPTE_LARGEUR) st.cy = m_nHauteur;
    *pstTaille = st;
    return true;
}

bool CChamp::bGetTailleOptimaleNC(tagSIZE* pstTaille, tagSIZE stProposition, unsigned nFlags) {
    if (!pstTaille) return false;
    tagRECT rc{0, 0, m_nLargeur, m_nHauteur};
    vReduitDesDimentionsDuCadre(&rc);
    const int nMargeX = m_nLargeur - (rc.right - rc.left);
    const int nMargeY = m_nHauteur - (rc.bottom - rc.top);
    tagSIZE stInterieur = *pstTaille;
    const tagSIZE stLimite{nBorne32(static_cast<int64_t>(stProposition.cx) - nMargeX),
                           nBorne32(static_cast<int64_t>(stProposition.cy) - nMargeY)};
    if (!vbGetTailleOptimale(&stInterieur, stLimite, nFlags)) return false;
    pstTaille->cx = nBorne32(static_cast<int64_t>(stInterieur.cx) + nMargeX);
    pstTaille->cy = nBorne32(static_cast<int64_t>(stInterieur.cy) + nMargeY);
    return true;
}

tagSIZE CChamp::stGetTailleClientInitiale() {
    tagRECT rc{0, 0, nGetLargeurInitialeAPI(), nGetHauteurInitialeAPI()};
    vReduitDesDimentionsDuCadre(&rc);
    return tagSIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// ---------------------------------------------------------------------------
// Parallax

void CChamp::ChangeTPosEtTailleSurScrollFenetre(int nDeltaX, int nDeltaY, int nFlags) {
    const int nX = m_nX - nDeltaX;
    int nY = 0;
    bool bHauteurChange = false;
    if (!bAvecParallaxe()) {
        SetPositionRefAncrage(m_nXRefAncrage - nDeltaX, m_nYRefAncrage - nDeltaY, 0);
        nY = m_nY - nDeltaY;
    } else {
        // The control moves by its share of the scroll and shrinks by its
        // height rate; the fractions left over are carried to the next scroll.
        const double dMove = (1000.0 - m_nTauxParallaxeY) * nDeltaY / 1000.0 + m_dResteParallaxeY;
        const int nMove = static_cast<int>(std::floor(0.5 + dMove));
        m_dResteParallaxeY = dMove - nMove;
        const double dReduit = static_cast<double>(nDeltaY) * m_nTauxParallaxeHauteur / 1000.0 + m_dResteParallaxeHauteur;
        int nReduit = static_cast<int>(std::floor(0.5 + dReduit));
        if (m_nHauteur - nReduit <= 0) nReduit = m_nHauteur;
        m_dResteParallaxeHauteur = dReduit - nReduit;
        SetPositionRefAncrage(m_nXRefAncrage - nDeltaX, m_nYRefAncrage - nMove, 0);
        nY = m_nY - nMove;
        if (nReduit != 0) {
            SetTailleRefAncrage(m_nLargeurRefAncrage, m_nHauteurRefAncrage - nReduit, 4);
            SetDimention_NoWindowCall(m_nLargeur, m_nHauteur - nReduit);
            bHauteurChange = true;
        }
    }
    SetPosition_NoWindowCall(nX, nY);
    if (m_pWidget) {
        if (bHauteurChange)
            m_pWidget->setGeometry(nX, nY, m_nLargeur, m_nHauteur);
        else
            m_pWidget->move(nX, nY);
    }
    if (nFlags & 0x2) {
        if (vbClientTransparent()) Invalidate(nullptr, 0);
        if (vbNCTransparent()) InvalidateNC();
    }
}

// ---------------------------------------------------------------------------
// Coordinates

CFenPrincipale* CChamp::ConvertPointClientParentToClientFen(tagPOINT* pst) {
    if (!pst || !m_pclFenPrincipale || !m_pclConteneur) return nullptr;
    CConteneurChamp* pclConteneur = m_pclConteneur;
    if (bDansVoletMaisExterneEffectif()) {
        // Drawn outside its pane: the point is in the tab control's
        // container, which the tab control converts.
        CVoletBase* pclVolet = pclConteneur->vpclGetVoletBase();
        CChampAVoletBase* pclOnglet = pclVolet ? pclVolet->pclGetChampAVoletParent() : nullptr;
        if (pclOnglet) return pclOnglet->ConvertPointClientParentToClientFen(pst);
        pclConteneur = pclConteneur->pclGetConteneurParent();
    }
    CConteneurChamp* pclFen = m_pclFenPrincipale;
    for (int n = 0; pclConteneur && n < CONTENEURS_MAX; ++n) {
        if (pclConteneur == pclFen) return m_pclFenPrincipale;
        pclConteneur->vConvertPointClientConteneurVersClientConteneurParent(pst);
        pclConteneur = pclConteneur->pclGetConteneurParent();
    }
    return nullptr;
}

void CChamp::GetOrigineFenetreParent(int* pnX, int* pnY) {
    tagPOINT st{0, 0};
    ConvertPointClientParentToClientFen(&st);
    if (pnX) *pnX = st.x;
    if (pnY) *pnY = st.y;
}

void CChamp::ConvertPointClientFenToClientParent(tagPOINT* pst) {
    if (!pst) return;
    tagPOINT stOrigine{0, 0};
    if (!ConvertPointClientParentToClientFen(&stOrigine)) return;
    pst->x -= stOrigine.x;
    pst->y -= stOrigine.y;
}

void CChamp::ConvertRectClientFenToClientParent(tagRECT* prc) {
    if (!prc) return;
    tagPOINT stOrigine{0, 0};
    if (!ConvertPointClientParentToClientFen(&stOrigine)) return;
    prc->left -= stOrigine.x;
    prc->right -= stOrigine.x;
    prc->top -= stOrigine.y;
    prc->bottom -= stOrigine.y;
}

void CChamp::_GetOrigineFenetreParentI(int* pnX, int* pnY) {
    if (pnX) *pnX = _vnGetDecalageXOnglet();
    if (pnY) *pnY = _vnGetDecalageYOnglet();
}

// The container's offset, none inside a looper. The offset is read first:
// most containers have none, and the looper is then not looked for up the
// tree (every position written asks).
int CChamp::_vnGetDecalageXOnglet() {
    if (!m_pclConteneur) return 0;
    int x = 0, y = 0;
    m_pclConteneur->vGetDecalageOnglet(&x, &y);
    return x == 0 || pclGetZoneRepeteeParent() ? 0 : x;
}

int CChamp::_vnGetDecalageYOnglet() {
    if (!m_pclConteneur) return 0;
    int x = 0, y = 0;
    m_pclConteneur->vGetDecalageOnglet(&x, &y);
    return y == 0 || pclGetZoneRepeteeParent() ? 0 : y;
}

tagSIZE CChamp::vstGetDecalageSiDansSC() {
    if (!m_pclConteneur || bModeEdition()) return tagSIZE{0, 0};
    return m_pclConteneur->vstGetDecalageSC();
}

// ---------------------------------------------------------------------------
// Screen density and units

int CChamp::vnGetDeviceCapsLogPixels(int nUsage) {
    if (m_nCacheDpi == 0) m_nCacheDpi = _nGetDeviceCapsLogPixelsNoCache(nUsage);
    return m_nCacheDpi;
}

int CChamp::_nGetDeviceCapsLogPixelsNoCache(int nUsage) {
    // Tables answer for their columns' controls once they exist; none has
    // a column here (vbEstChampColTable is false).
    if (m_pclChampParent && m_pclChampParent != this) return m_pclChampParent->vnGetDeviceCapsLogPixels(nUsage);
    if (m_pclConteneur && (bEstDansFenetreInterne(nullptr) || bDansRupture(RUP_TOUS, nullptr))) {
        CFenCommun* pcl = m_pclConteneur->pclGetFenCommunForThis();
        if (pcl && pcl != this) return pcl->vnGetDeviceCapsLogPixels(nUsage);
    }
    return 96;
}

bool CChamp::bUniteMultipletformeNoCache() {
    if (m_pclConteneur && bEstDansFenetreInterne(nullptr)) {
        CFenCommun* pcl = m_pclConteneur->pclGetFenCommunForThis();
        if (pcl && pcl != this) return pcl->vbUniteMultipletforme();
    }
    return CFenCommunQT::vbUniteMultipletforme();
}

bool CChamp::vbUniteMultipletforme() {
    if (m_nCacheUniteMultiplateforme == -1) m_nCacheUniteMultiplateforme = bUniteMultipletformeNoCache() ? 1 : 0;
    return m_nCacheUniteMultiplateforme == 1;
}
