#include "gui/menu/MenuQT.h"

#include <QtGui/QBitmap>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QAction>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QWidget>

#include "base/abi/IImagePNT.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/menu/Menu.h"
#include "gui/menu/QTMenuActionDispatcher.h"

// ---------------------------------------------------------------------------
// What an option keeps of its Qt side

COptionMenu::STDispatcherQT::~STDispatcherQT() { delete p; }

CQTMenuActionDispatcher* COptionMenu::pclGetDispatcher() {
    if (!m_stDispatcherQT.p) m_stDispatcherQT.p = new CQTMenuActionDispatcher(this);
    return m_stDispatcherQT.p;
}

namespace {
// A label as Qt shows it, unchanged ('&' marks the mnemonic, a tab the shortcut).
QString TexteQT(const CTString& s) {
    const wchar_t* psz = s.pszGet();
    return psz ? QString::fromWCharArray(psz) : QString();
}

// The option's image as a QImage (empty without image or pixels).
QImage ImageOptionQT(COptionMenu* pclOption) {
    IImagePNT* pi = pclOption->piGetImage();
    if (!pi) return {};
    const int w = pi->nGetLargeurImage(), h = pi->nGetHauteurImage();
    if (w <= 0 || h <= 0) return {};
    ILecteurPixelsPNT* piLecteur = pi->piGetLecteurPixels(nullptr, 4);
    if (!piLecteur) return {};
    QImage img;
    if (piLecteur->bDebuteLecture()) {
        // The reader gives B, G, R, A: the byte order of ARGB32 in memory.
        img = QImage(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y) {
            uchar* pbyLigne = img.scanLine(y);
            for (int x = 0; x < w; ++x)
                if (!piLecteur->bLitPixel(x, y, pbyLigne + x * 4)) std::fill_n(pbyLigne + x * 4, 4, uchar{0});
        }
        piLecteur->TermineLecture();
    }
    piLecteur->Release();
    return img;
}

bool bActiveQT(COptionMenu* pclOption) {
    return pclOption->nGetEtat() != COptionMenu::ETAT_INACTIF && !pclOption->vbEstGrise();
}
}  // namespace

// ---------------------------------------------------------------------------
// CMenuQT

CMenuQT::~CMenuQT() { delete m_pMenu.data(); }

bool CMenuQT::vbVivant() { return m_pMenu || m_pBarre; }
QMenu* CMenuQT::pGetQMenu() const { return m_pMenu; }
QMenuBar* CMenuQT::pGetQMenuBar() const { return m_pBarre; }

QWidget* CMenuQT::_pGetWidget() const {
    if (m_pMenu) return m_pMenu;
    return m_pBarre;
}

bool CMenuQT::vbCree(QWidget* pParent, bool bBarre, bool /*bPopup*/) {
    // A widget made before the application object aborts the process: the
    // module makes its application first, and without one there is no widget.
    if (!CComposanteOBJ::s_pclGetApplicationQT()) return false;
    if (bBarre) {
        m_pBarre = new QMenuBar(pParent);
        if (pParent && pParent->layout()) pParent->layout()->setMenuBar(m_pBarre);
    } else {
        m_pMenu = new QMenu(pParent);
    }
    return true;
}

void CMenuQT::vDetruit() {
    delete m_pMenu.data();
    m_pMenu = nullptr;
    m_pBarre = nullptr;
}

QAction* CMenuQT::__pclGetActionAt(int nIndex) const {
    QWidget* p = _pGetWidget();
    if (!p) return nullptr;
    const QList<QAction*> l = p->actions();
    return nIndex >= 0 && nIndex < l.size() ? l[nIndex] : nullptr;
}

QPixmap CMenuQT::__CreateIconPixmap(const QImage& imgSource, eIMG_TRANSPARENCE eMode) {
    if (imgSource.isNull()) return {};
    if (eMode == IMG_TRANSPARENCE_ALPHA) return QPixmap::fromImage(imgSource);
    QImage img = imgSource.convertToFormat(QImage::Format_ARGB32);
    QRgb cle = qRgb(0, 0, 0);
    if (eMode == IMG_TRANSPARENCE_MAGENTA)
        cle = qRgb(255, 0, 255);
    else if (eMode == IMG_TRANSPARENCE_PIXEL_HG)
        cle = img.pixel(0, 0) | 0xFF000000u;
    // The key colour is compared opaque: the mask is built on the RGB.
    QImage imgOpaque = img.convertToFormat(QImage::Format_RGB32);
    const QImage masque = imgOpaque.createMaskFromColor(cle, Qt::MaskOutColor);
    img.setAlphaChannel(masque);
    return QPixmap::fromImage(img);
}

QAction* CMenuQT::__pclCreateQActionFromCoptionMenu(COptionMenu* pclOption, QWidget* pParent) {
    auto* pAction = new QAction(pParent);
    pAction->setText(TexteQT(pclOption->sGetLibelle()));
    pAction->setSeparator(pclOption->bEstSeparateur());
    pAction->setCheckable(pclOption->bEstCochee());
    pAction->setChecked(pclOption->bEstCochee());
    pAction->setEnabled(bActiveQT(pclOption));
    const QImage img = ImageOptionQT(pclOption);
    if (!img.isNull()) {
        pAction->setIcon(QIcon(__CreateIconPixmap(img, pclOption->eGetModeTransparenceImage())));
        pAction->setIconVisibleInMenu(true);
    }
    QObject::connect(pAction, SIGNAL(triggered()), pclOption->pclGetDispatcher(), SLOT(ExecuteAction()));
    return pAction;
}

QAction* CMenuQT::__pclCreateQMenuFromCMenu(CMenu* pclSousMenu, int nIndex) {
    auto* pclQT = dynamic_cast<CMenuQT*>(pclSousMenu->piGetBackend());
    if (!pclSousMenu->bBackendVivant()) pclSousMenu->bCreateEx(nullptr, 0);
    QMenu* pSous = pclQT ? pclQT->pGetQMenu() : nullptr;
    if (!pSous) return nullptr;
    pSous->setTitle(TexteQT(pclSousMenu->sGetLibelle()));
    pSous->setEnabled(bActiveQT(pclSousMenu));
    const QImage img = ImageOptionQT(pclSousMenu);
    if (!img.isNull()) {
        const QIcon icone(__CreateIconPixmap(img, pclSousMenu->eGetModeTransparenceImage()));
        pSous->setIcon(icone);
        pSous->menuAction()->setIcon(icone);
        pSous->menuAction()->setIconVisibleInMenu(true);
    }
    QAction* pAvant = __pclGetActionAt(nIndex);
    if (m_pMenu) return m_pMenu->insertMenu(pAvant, pSous);
    return m_pBarre->insertMenu(pAvant, pSous);
}

void CMenuQT::vAjouteOption(COptionMenu* pclOption, int nIndexVisible) {
    QWidget* pWidget = _pGetWidget();
    if (!pclOption || !pWidget || !pclOption->nGetVisible()) return;
    // Loaded once: setting the image property loads it again itself.
    if (!pclOption->piGetImage()) pclOption->ChargeImageOption();
    QAction* pAction = nullptr;
    if (CMenu* pclSous = pclOption->vpclGetMenu()) {
        pAction = __pclCreateQMenuFromCMenu(pclSous, nIndexVisible);
    } else {
        pAction = __pclCreateQActionFromCoptionMenu(pclOption, pWidget);
        pWidget->insertAction(__pclGetActionAt(nIndexVisible), pAction);
    }
    // No image shows in a menu bar.
    if (pAction && !m_pMenu) pAction->setIcon(QIcon());
}

void CMenuQT::vSupprimeOption(COptionMenu* /*pclOption*/, int nIndexVisible) {
    QWidget* pWidget = _pGetWidget();
    if (!pWidget) return;
    // An option's own action goes with its entry (the widget would keep it,
    // with its connection, until the menu goes); a submenu's action belongs
    // to its menu.
    if (QAction* pAction = __pclGetActionAt(nIndexVisible)) {
        pWidget->removeAction(pAction);
        if (!pAction->menu()) delete pAction;
    }
}

void CMenuQT::vOuvreMenuPopup(CFenCommun* pclExec, CMenu* pclMenu, const QPoint& pt) {
    if (!pclMenu) return;
    if (!m_pMenu) {
        QWidget* pParent = nullptr;
        if (pclExec) {
            CFenCommun* pclFen = CMenu::s_pclGetFenCommunDeFenetre(pclExec);
            pParent = pclFen ? pclFen->pGetFenetre() : nullptr;
        }
        // A bar made earlier is forgotten: a popup needs its QMenu.
        m_pBarre = nullptr;
        pclMenu->bCreateEx(pParent, 0);
    }
    // The menu or the window may go while the loop runs: keep a guard.
    QPointer<QMenu> pMenu = m_pMenu;
    if (pMenu) pMenu->exec(pt, nullptr);
}
