/*
 * Holds one counted reference on the bound chart, moved by SetGraphe and dropped by the
 * destructor.
 */
#include "gui/controles/ControleurGraphe.h"

CControleurGraphe::CControleurGraphe(QWidget* pWidget, IGraphe* piGraphe, CChampImage* pclChamp)
    : m_pWidget(pWidget), m_piGraphe(piGraphe), m_pclChamp(pclChamp) {
    if (m_piGraphe) m_piGraphe->AddRefGrf();
}

CControleurGraphe::~CControleurGraphe() {
    IGraphe* pi = m_piGraphe;
    // Cleared first, so that code run by the release finds no chart here.
    m_piGraphe = nullptr;
    if (pi) pi->dwReleaseGrf();
}

void CControleurGraphe::SetGraphe(IGraphe* piGraphe) {
    if (piGraphe) piGraphe->AddRefGrf();
    IGraphe* piAncien = m_piGraphe;
    m_piGraphe = piGraphe;
    if (piAncien) piAncien->dwReleaseGrf();
}
