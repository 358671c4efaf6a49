// The widget side of a menu: what a menu asks of the Qt objects that show
// it. Every menu embeds one (CMenuQT); a menu given no back end
// (SetBackend(nullptr)) has no widget and every call that would reach one
// does nothing.
#pragma once

class CFenCommun;
class CMenu;
class COptionMenu;
class QPoint;
class QWidget;

class IBackendMenu {
public:
    virtual ~IBackendMenu() = default;
    // Opens the menu as a popup at the screen point for the executing object
    // and returns when the popup closes; the chosen entry has run by then.
    virtual void vOuvreMenuPopup(CFenCommun* pclExec, CMenu* pclMenu, const QPoint& pt) = 0;
    // Adds the option's Qt entry before the entry at the index among visible
    // entries (appended past the end); an invisible option adds nothing.
    virtual void vAjouteOption(COptionMenu* pclOption, int nIndexVisible) = 0;
    // Removes the Qt entry at the index.
    virtual void vSupprimeOption(COptionMenu* pclOption, int nIndexVisible) = 0;
    // Whether the widget exists.
    virtual bool vbVivant() = 0;
    // Creates the widget: a menu bar when bBarre is set, else a popup menu.
    // False when it could not be created.
    virtual bool vbCree(QWidget* pParent, bool bBarre, bool bPopup) = 0;
    // Destroys the widget.
    virtual void vDetruit() = 0;
    // The native handle of the widget (0 on this platform).
    virtual void* vhGetMenuWin32() = 0;
    virtual void vSetMenuWin32(void* h) = 0;
};
