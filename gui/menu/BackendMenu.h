// The widget side of a menu: what a menu asks of the Qt objects that show
// it. A menu without back end (the default until the Qt menus are attached)
// has no widget: every call that would reach one does nothing.
#pragma once

class COptionMenu;
class QWidget;

class IBackendMenu {
public:
    // Whether the widget exists.
    virtual bool vbEstVivant() = 0;
    // Creates the widget: a menu bar when bBarre is set, else a popup menu.
    // False when it could not be created.
    virtual bool vbCree(QWidget* pParent, bool bBarre) = 0;
    // Adds the entry's Qt item at the index among visible entries.
    virtual void vAjouteOption(COptionMenu* pclOption, int nIndexVisible) = 0;
    // Removes the Qt item at the index among visible entries.
    virtual void vSupprimeOption(int nIndexVisible) = 0;
    // Destroys the widget.
    virtual void vDetruit() = 0;
    // The native handle of the widget (0 on this platform).
    virtual void* vhGetHandle() = 0;

protected:
    ~IBackendMenu() = default;
};
