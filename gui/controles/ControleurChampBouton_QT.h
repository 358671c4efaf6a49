// The controller of a push button (CBouton): pressing marks the button
// pressed (state 2), moving in and out of the view's current zone hovers it
// (state 1) or releases the look (state 0), and a release inside the zone
// runs the button's action (its click code); a release outside runs
// nothing. A click Qt makes itself (Enter on the default button, Escape on
// the cancel button) runs the same action, and the access letter of the
// caption runs the button's access-letter path.
// Losing the focus, like a press, stops the window's automatic closing.
#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

#include "base/gdi/Rectangle.h"
#include "gui/champ/ControleurChamp_QT.h"

class CBouton;

class CControleurChampBouton_QT : public CControleurChamp_QT {
public:
    explicit CControleurChampBouton_QT(CBouton* pclBouton);
    // Unties the widget's clicks from the button.
    ~CControleurChampBouton_QT() override;

    // Between this and the initialisation (the control's own set-up, whose
    // layout the initialisation makes again over the bound style and the
    // loaded images) the button is not laid out.
    void vPreInitialisation() override { m_bInitialisationAVenir = true; }
    // The widget's text, the images, the geometry, and the button's
    // keyboard clicks tied to its action.
    void vTraiteInitialisation() override;
    // Set from the pre-initialisation to the initialisation.
    bool bInitialisationAVenir() const { return m_bInitialisationAVenir; }
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandSortieSouris() override;
    int veQuandPerdFocus(const CInfoEveFocus& clInfo) override;
    // Enter and Escape go on to the window (its default and cancel
    // buttons); Space presses the button, which its release clicks (the
    // button's action, as a mouse click inside it); every other key keeps
    // Qt's handling.
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;
    int veQuandRelacheBoutonClavier(const CInfoEveClavier& clInfo) override;

    CBouton* pclGetBouton() const { return m_pclBouton; }
    // The access-letter filter on the widget, once its text gave it a
    // shortcut (the initialisation and each caption set on screen ask).
    void FiltreLettreAppelSiBesoin();
    // The zone in which a release clicks: the view's current zone, or the
    // button's client rectangle without a button view.
    CRectangle rcGetZoneCourante();
    // Runs the action of a click Qt made (no mouse): false when the button
    // went during its code.
    static bool sbExecuteClicQt(CBouton* pclBouton);

private:
    CBouton* const m_pclBouton;  // the model, not counted
    // The widget's click signal tied to the button's action.
    QMetaObject::Connection m_clConnexionClic;
    // The widget's filter of its access-letter shortcut (owned by the widget).
    QPointer<QObject> m_pFiltreLettreAppel;
    // Space went down on the button and has not come up yet.
    bool m_bEspaceEnfonce = false;
    bool m_bInitialisationAVenir = false;
};
