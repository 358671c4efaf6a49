#include "gui/fenetre/FenQT.h"

#include <QtWidgets/QWidget>
#include <new>

#include "base/platform/WinGDI.h"

CTableOfWidgetToCFenQT* CFenQT::ms_pclTable = nullptr;

void CTableOfWidgetToCFenQT::SaveAssociation(QWidget* pWidget, CFenQT* pclFen) {
    if (!pWidget) return;
    // One entry per widget: the earlier one goes first.
    bSupprime(pWidget);
    if (pclFen) AjouteDYN(pWidget, pclFen);
}

CFenQT* CTableOfWidgetToCFenQT::pclGetFenQT(QWidget* pWidget) const {
    void* pValeur = nullptr;
    if (!bRechercheConst(pWidget, &pValeur, nullptr)) return nullptr;
    return static_cast<CFenQT*>(pValeur);
}

CFenQT::~CFenQT() {
    QWidget* p = m_pWidget;
    if (!p) return;
    SaveWindowInWidget(nullptr, p);
    // Forgotten before the delete: a widget that tells its owner of its
    // destruction finds nothing left to forget.
    m_pWidget = nullptr;
    delete p;
}

void CFenQT::vNotifieDetruit() {
    if (m_pWidget) SaveWindowInWidget(nullptr, m_pWidget);
    m_pWidget = nullptr;
}

void CFenQT::Destroy() { vNotifieDetruit(); }

// The rectangle is in the widget's coordinates; none repaints the whole
// widget.
void CFenQT::Invalidate(const tagRECT* pRect, unsigned) {
    if (!m_pWidget) return;
    if (!pRect) {
        m_pWidget->update();
        return;
    }
    if (pRect->right > pRect->left && pRect->bottom > pRect->top)
        m_pWidget->update(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top);
}

void CFenQT::SetWidget(QWidget* pWidget) {
    QWidget* pAncien = m_pWidget;
    if (pAncien) SaveWindowInWidget(nullptr, pAncien);
    m_pWidget = nullptr;
    // Forgotten before the delete, as in the destructor: the old widget
    // telling its owner of its destruction finds nothing left to forget.
    if (pAncien && pWidget && pAncien != pWidget) delete pAncien;
    m_pWidget = pWidget;
}

void CFenQT::InitializeAll(void*) {
    if (!ms_pclTable) ms_pclTable = new (std::nothrow) CTableOfWidgetToCFenQT;
}

void CFenQT::ClearAll() {
    delete ms_pclTable;
    ms_pclTable = nullptr;
}

void CFenQT::SaveWindowInWidget(CFenQT* pclFen, QWidget* pWidget) {
    if (ms_pclTable) ms_pclTable->SaveAssociation(pWidget, pclFen);
}

CFenQT* CFenQT::pclGetWindowFromWidget(QWidget* pWidget) {
    if (!pWidget || !ms_pclTable) return nullptr;
    return ms_pclTable->pclGetFenQT(pWidget);
}

// The module's first start and last stop (gui/composante/ModuleOBJ.cpp,
// which names them without including this area).
void OBJ_DemarreFenetresQT(void* hModule) { CFenQT::InitializeAll(hModule); }
void OBJ_TermineFenetresQT() { CFenQT::ClearAll(); }
