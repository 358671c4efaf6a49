#include "gui/fenetre/FenQT.h"

#include <QtWidgets/QWidget>
#include <new>

#include "base/platform/WinGDI.h"

CTableOfWidgetToCFenQT* CFenQT::ms_pclTable = nullptr;

size_t CTableOfWidgetToCFenQT::_nDebut(const void* pCle) const {
    // Widgets lie at least 16 bytes apart: the address's bits mixed, the
    // high ones taken.
    const uint64_t h = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pCle)) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (m_tab.size() - 1);
}

size_t CTableOfWidgetToCFenQT::_nPlace(const void* pCle) const {
    const size_t nMasque = m_tab.size() - 1;
    for (size_t i = _nDebut(pCle);; i = (i + 1) & nMasque)
        if (!m_tab[i].bOccupe || m_tab[i].pCle == pCle) return i;
}

void CTableOfWidgetToCFenQT::AjouteDYN(const void* pCle, void* pValeur) {
    if ((static_cast<size_t>(m_nNbElement) + 1) * 2 > m_tab.size()) {
        std::vector<STCase> ancien(m_tab.empty() ? 64 : m_tab.size() * 2);
        ancien.swap(m_tab);
        for (const STCase& c : ancien)
            if (c.bOccupe) m_tab[_nPlace(c.pCle)] = c;
    }
    STCase& c = m_tab[_nPlace(pCle)];
    if (!c.bOccupe) ++m_nNbElement;
    c = STCase{pCle, pValeur, true};
}

bool CTableOfWidgetToCFenQT::bSupprime(const void* pCle) {
    if (m_tab.empty()) return false;
    size_t i = _nPlace(pCle);
    if (!m_tab[i].bOccupe) return false;
    m_tab[i] = STCase{};
    --m_nNbElement;
    // The entries after it in the run move back when their own place is
    // not between the freed one and theirs.
    const size_t nMasque = m_tab.size() - 1;
    for (size_t j = (i + 1) & nMasque; m_tab[j].bOccupe; j = (j + 1) & nMasque) {
        const size_t k = _nDebut(m_tab[j].pCle);
        if ((j > i && (k <= i || k > j)) || (j < i && k <= i && k > j)) {
            m_tab[i] = m_tab[j];
            m_tab[j] = STCase{};
            i = j;
        }
    }
    return true;
}

void CTableOfWidgetToCFenQT::SupprimeTout() {
    m_tab.clear();
    m_nNbElement = 0;
}

void CTableOfWidgetToCFenQT::SaveAssociation(QWidget* pWidget, CFenQT* pclFen) {
    if (!pWidget) return;
    // One entry per widget: the earlier one goes.
    if (pclFen)
        AjouteDYN(pWidget, pclFen);
    else
        bSupprime(pWidget);
}

CFenQT* CTableOfWidgetToCFenQT::pclGetFenQT(QWidget* pWidget) const {
    if (m_tab.empty()) return nullptr;
    const STCase& c = m_tab[_nPlace(pWidget)];
    return c.bOccupe ? static_cast<CFenQT*>(c.pValeur) : nullptr;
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
