#include <QtCore/QPoint>

#include "gui/menu/BackendMenu.h"
#include "gui/menu/Menu.h"

namespace {
CFenCommun* (*g_pfnFenCommunDeFenetre)(CFenPrincipale*) = nullptr;

// Holds a reference on the window while the popup is open, given back on
// every path. No reference is taken on a window whose count is 0: it is
// being built or torn down and must not be deleted by the release.
class CGardeFenetre {
public:
    explicit CGardeFenetre(CFenCommun* pclFen) : m_pclFen(pclFen->nGetRefFen() != 0 ? pclFen : nullptr) {
        if (m_pclFen) m_pclFen->AddRef();
    }
    CGardeFenetre(const CGardeFenetre&) = delete;
    CGardeFenetre& operator=(const CGardeFenetre&) = delete;
    ~CGardeFenetre() {
        if (m_pclFen) m_pclFen->nRelease();
    }

private:
    CFenCommun* m_pclFen;
};
}  // namespace

void CMenu::s_SetFenCommunDeFenetre(CFenCommun* (*pfn)(CFenPrincipale*)) { g_pfnFenCommunDeFenetre = pfn; }
CMenu::PFNFenCommunDeFenetre CMenu::s_pfnGetFenCommunDeFenetre() { return g_pfnFenCommunDeFenetre; }

CFenCommun* CMenu::s_pclGetFenCommunDeFenetre(CFenCommun* pclExec) {
    if (!pclExec) return nullptr;
    CFenPrincipale* pclFenetre = pclExec->pclGetFenPrincipale();
    if (!pclFenetre) return nullptr;
    if (g_pfnFenCommunDeFenetre) return g_pfnFenCommunDeFenetre(pclFenetre);
    return pclExec->vpclCastToFenPrincipale() == pclFenetre ? pclExec : nullptr;
}

void CMenu::TrackPopupMenuKV(CFenCommun* pclExec, int x, int y) {
    CFenCommun* pclFen = s_pclGetFenCommunDeFenetre(pclExec);
    if (!pclFen || !m_piBackend) return;
    const CGardeFenetre clGarde(pclFen);
    m_piBackend->vOuvreMenuPopup(pclExec, this, QPoint(x, y));
}
