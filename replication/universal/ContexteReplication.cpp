#include "replication/universal/ContexteReplication.h"

#include "replication/entry/ComposanteRPL.h"

CContexteReplication::CContexteReplication(CComposanteRPL* pclComposante, INQContextExtended* piContexte)
    : m_pclComposante(pclComposante),
      m_piContexteAvant(pclComposante ? pclComposante->piGetNQContextExplicite() : nullptr),
      m_nModeAvant(pclComposante ? pclComposante->nGetMode() : RPL_MODE_AUCUN) {
    if (!m_pclComposante) return;
    m_pclComposante->SetNQContext(piContexte);
    m_pclComposante->hGereReplication(RPL_MODE_UNIVERSEL);
}

void CContexteReplication::Term() {
    if (!m_pclComposante) return;
    m_pclComposante->hGereReplication(RPL_MODE_0);
    // A module that never had a mode stays at 0: asking for its "none" would
    // store the universal mode, and leave it after the operation.
    if (m_nModeAvant != RPL_MODE_AUCUN) m_pclComposante->hGereReplication(m_nModeAvant);
    m_pclComposante->SetNQContext(m_piContexteAvant);
    m_pclComposante = nullptr;
}
