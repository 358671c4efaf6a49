// The support window of a tab pane: a plain child widget laid over the
// pane area of the tab control, in which the pane's controls are created
// as children. Showing or hiding the pane shows or hides this window, so
// that all the pane's controls appear and disappear together; the pane's
// position and size are those of this window. It has no caption, no frame
// and no events of its own: the questions its children ask about their
// parent (window, container, transparency) go to the tab control.
//
// The pane creates it in its constructor and releases it in its
// destructor; neither the tab control nor the pane is counted.
#pragma once

#include "gui/fenetre/FenCommunQT.h"

class CChamp;
class CConteneurChamp;
class CFenPrincipale;
class CInfoDessin;
class CVoletOnglet;

class CFenSupportOnglet : public CFenCommunQT {
public:
    CFenSupportOnglet(CChamp* pclOnglet, CVoletOnglet* pclVolet) : m_pclOnglet(pclOnglet), m_pclVolet(pclVolet) {}
    // The view and the controller go before the window base.
    ~CFenSupportOnglet() override;

    // ---- Overrides ----
    // A dispatcher widget on the creation parent (a pop-up when the record
    // asks for it, registered with the controller), with no system
    // background and no automatic filling: the tab control's pane frame
    // drawn underneath shows through.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    int eGetFamille() override { return 0; }
    int nGetIDObjet() override { return 0; }
    // The tab control's window and container (null without a tab control).
    CFenPrincipale* pclGetFenPrincipale() override;
    CConteneurChamp* pclGetConteneur() override;
    // False while the pane is not visible (its parent hidden or its own
    // flag off); otherwise the window base's own visibility.
    bool bIsVisible() override;
    // Whether the tab style's pane frame has a transparent part.
    bool vbClientTransparent() override;
    bool vbNCTransparent() override { return false; }
    // Leaves the background alone (the pane frame underneath stays
    // visible) and answers true.
    bool bEraseBackground(const CInfoDessin&) override { return true; }
    bool bDoubleBuffer() override { return false; }
    // The generic Qt controller and the support window's Qt view, for
    // kind 3 only.
    CControleurBase* vpclCreateControleur(int nType) override;
    CVueBase* vpclCreateVue(int nType) override;

    // ---- Operations added ----
    void Redraw(const CInfoDessin&, int, int) {}
    void AjusteStyle() {}
    const wchar_t* pszGetClassName() const { return L"STATIC"; }
    // Requests a support window leaves unanswered.
    void RedrawAnyPartAt() {}
    void RedrawAnyPartFromSideBar() {}
    int onCommand() { return 0; }
    int onContextMenu() { return 0; }
    int onCtlColorEdit() { return 0; }
    int onCtlColorStatic() { return 0; }

    CChamp* pclGetOnglet() const { return _pclOngletCourant(); }
    // The pane lets the window go: a window still held elsewhere answers
    // afterwards as one without tab control and pane.
    void DetacheDuVolet() {
        m_pclOnglet = nullptr;
        m_pclVolet = nullptr;
    }
    CVoletOnglet* pclGetVolet() const { return m_pclVolet; }

private:
    // The tab control the pane belongs to now.
    CChamp* _pclOngletCourant() const;

    // In declared order; neither is counted (the pane owns this window).
    CChamp* m_pclOnglet;
    CVoletOnglet* m_pclVolet;
};
