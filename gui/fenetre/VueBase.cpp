/*
 * Passes model changes on to the view's handlers, reads sizes, window and controller from the
 * model on demand, and sets up painting of the client area. A paint first reduces the outer
 * rectangle by the model's frame; the resulting left and top go into the drawing context as an
 * offset, and the painter is clipped to what remains. sFillColorRect applies that offset again to
 * each rectangle it fills, so its callers stay in client coordinates. A notification that arrives
 * during a suspension is not queued or replayed on resuming.
 */
#include "gui/fenetre/VueBase.h"

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/VueBase_OBJ.h"
#include "gui/fenetre/VueBase_QT.h"

// ---------------------------------------------------------------------------
// CVueBase

void CVueBase::OnModifModele(eVUEMODIF eCode, unsigned nFlags, long nData) {
    if (m_nSuspension == 0) _vOnModifModele(eCode, nFlags, nData);
}

void CVueBase::OnModifPropModele(EPropriete ePropriete, unsigned nFlags, long nData) {
    if (m_nSuspension == 0) _vOnModifPropModele(ePropriete, nFlags, nData);
}

void CVueBase::OnModifPropSousElemModele(EPropriete ePropriete, int nIndice, unsigned nFlags, long nData) {
    if (m_nSuspension == 0) _vOnModifPropSousElemModele(ePropriete, nIndice, nFlags | FLAG_SOUS_ELEMENT, nData);
}

CControleurBase* CVueBase::pclGetControleur() const {
    return m_pclModele ? m_pclModele->pclGetControleur() : nullptr;
}

void CVueBase::GetRectClient(tagRECT* prc) const {
    if (!prc) return;
    // Without a model the rectangle is still written, as an empty one, so the caller never reads
    // stale values.
    if (m_pclModele)
        m_pclModele->GetRectClient(prc);
    else
        *prc = tagRECT{0, 0, 0, 0};
}

CDimension CVueBase::clGetDimClient() const {
    CDimension cl;
    cl.cx = m_pclModele ? m_pclModele->nGetLargeurInt() : 0;
    cl.cy = m_pclModele ? m_pclModele->nGetHauteurInt() : 0;
    return cl;
}

CFenPrincipale* CVueBase::pclGetFenetre() const {
    return m_pclModele ? m_pclModele->pclGetFenPrincipale() : nullptr;
}

bool CVueBase::bModeEdition() const { return m_pclModele && m_pclModele->bModeEdition(); }

// ---------------------------------------------------------------------------
// CVueBase_OBJ

void CVueBase_OBJ::sFillColorRect(const CInfoDessin& clDessin, CCouleur clCouleur, const tagRECT& rc) {
    const unsigned nValeur = clCouleur.nGetValeur();
    // Only these two exact values are skipped; a value of 0 is painted.
    if (nValeur == 0xFFFFFFFFu || nValeur == 0xFF000000u) return;
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    // The offset is applied in place, so a copy is moved and the caller's rectangle stays in
    // client coordinates.
    tagRECT rcDecale = rc;
    clDessin.AppliqueOffset(&rcDecale);
    const CBrosse clBrosse(clCouleur);
    piPeintre->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(rcDecale));
}

// ---------------------------------------------------------------------------
// CVueBase_QT

bool CVueBase_QT::s_bCalculeOffsetZoneClient(CFenCommun* pclModele, CInfoDessin* pclDessin, tagRECT* prc) {
    if (!pclModele) return false;
    const bool bVivant = pclModele->bVivant();
    const int nLargeur = bVivant ? pclModele->nGetLargeur() : pclModele->nGetLargeurInitiale();
    const int nHauteur = bVivant ? pclModele->nGetHauteur() : pclModele->nGetHauteurInitiale();
    const tagRECT rcExterne{0, 0, nLargeur, nHauteur};
    tagRECT rcClient = rcExterne;
    // Stands in when the caller only wants the rectangle, since the frame reduction takes a
    // context by reference.
    CInfoDessin clVide;
    pclModele->vReduitDesDimentionsDuCadreEx(pclDessin ? *pclDessin : clVide, &rcClient, 0);
    // All four edges count. With an outer size of 100 x 50 and a frame of 2 on each side, the
    // client is (2, 2, 98, 48) and the context shifts by (2, 2). A frame that takes room only at
    // the right or bottom also answers true, with a shift of (0, 0).
    const bool bDecale = rcClient.left != rcExterne.left || rcClient.top != rcExterne.top ||
                         rcClient.right != rcExterne.right || rcClient.bottom != rcExterne.bottom;
    if (bDecale && pclDessin) pclDessin->AjouterOffset(rcClient.left, rcClient.top);
    if (prc) *prc = rcClient;
    return bDecale;
}

void CVueBase_QT::vPrepareInfoDessinZoneClient(CInfoDessin* pclDessin) {
    if (!m_pclModele || !pclDessin) return;
    // An edit control draws its own client area where Qt puts it.
    if (m_pclModele->nGetIDObjet() == 2) return;
    tagRECT rcClient{0, 0, 0, 0};
    // On false the client area fills the outer rectangle: no offset was added and the painter's
    // clip stays as it was.
    if (!s_bCalculeOffsetZoneClient(m_pclModele, pclDessin, &rcClient)) return;
    if (IPeintre* piPeintre = pclDessin->piGetPeintreNoRef(nullptr))
        piPeintre->ClipRectangle(CRectangle2D(rcClient), CLIP_REMPLACE);
}

void CVueBase_QT::vNotifieDestructionDispatcher(IQTDispatcher*) {
    // A model that is not a CFenQT fails the cast and is left alone.
    if (CFenQT* pclQT = m_pclModele ? dynamic_cast<CFenQT*>(m_pclModele) : nullptr) pclQT->SetWidget(nullptr);
}

void CVueBase_QT::_vInvalidateClient(tagRECT* prc, unsigned nFlags) {
    if (m_pclModele) m_pclModele->Invalidate(prc, nFlags);
}
