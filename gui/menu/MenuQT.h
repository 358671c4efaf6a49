// The Qt side of a menu: a QMenuBar for a window's main menu, a QMenu for
// any other menu, one QAction per visible option at its index among the
// visible entries, each connected to its option's dispatcher. The menu
// model stays the authority: a changed option removes and re-creates its
// entry.
#pragma once
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include "base/gdi/StyleImage.h"
#include "gui/menu/BackendMenu.h"

class QAction;
class QMenu;
class QMenuBar;
class QPixmap;

class CMenuQT final : public IBackendMenu {
public:
    CMenuQT() = default;
    CMenuQT(const CMenuQT&) = delete;
    CMenuQT& operator=(const CMenuQT&) = delete;
    // Deletes the popup menu when it is still there (a parentless QMenu
    // would otherwise outlive its menu); the bar belongs to its window.
    ~CMenuQT() override;

    void vOuvreMenuPopup(CFenCommun* pclExec, CMenu* pclMenu, const QPoint& pt) override;
    void vAjouteOption(COptionMenu* pclOption, int nIndexVisible) override;
    void vSupprimeOption(COptionMenu* pclOption, int nIndexVisible) override;
    bool vbVivant() override;
    bool vbCree(QWidget* pParent, bool bBarre, bool bPopup) override;
    void vDetruit() override;
    void* vhGetMenuWin32() override { return nullptr; }
    void vSetMenuWin32(void*) override {}

    QMenu* pGetQMenu() const;
    QMenuBar* pGetQMenuBar() const;
    // The action at the index of the popup's list, else of the bar's; null
    // outside the list.
    QAction* __pclGetActionAt(int nIndex) const;
    // The icon of an option's image: the image's own alpha (mode 1), magenta
    // (mode 2) or the top-left pixel's colour (mode 3) made transparent,
    // opaque black for any other mode.
    static QPixmap __CreateIconPixmap(const QImage& img, eIMG_TRANSPARENCE eMode);

private:
    QWidget* _pGetWidget() const;
    QAction* __pclCreateQActionFromCoptionMenu(COptionMenu* pclOption, QWidget* pParent);
    QAction* __pclCreateQMenuFromCMenu(CMenu* pclSousMenu, int nIndex);

    // Guarded: Qt deletes a child widget with its parent window.
    QPointer<QMenu> m_pMenu;  // owned
    int32_t m_nInutilise = 0;
    QPointer<QMenuBar> m_pBarre;  // owned by the window once installed
};
