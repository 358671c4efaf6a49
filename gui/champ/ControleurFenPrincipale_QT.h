// The controllers of top-level windows on Qt. CControleurFenPrincipale_QT
// finishes the window's Qt setup once its dialog exists, runs the resize
// code and the anchoring when Qt resizes the dialog, decides a close
// request through the window's closing (CFenPrincipale::onCloseFermeture),
// gives the focus back inside the window when it is activated, and moves a
// window dragged by its background. The dialog holds one reference on the
// window from its initialisation to its destruction.
// CControleurFenSupportChampZR_QT, the controller of a looper row's
// support window, keeps every default of the controller base.
#pragma once
#include <cstdint>

#include "gui/fenetre/ControleurBase_QT.h"

class CFenPrincipale;

class CControleurFenPrincipale_QT : public CControleurBase_QT {
public:
    explicit CControleurFenPrincipale_QT(CFenPrincipale* pclFen);

    // The dialog bound to the window, its title, the background image, the
    // controls' widgets ordered (stacking, then tabs); the dialog's
    // reference on the window taken.
    void vTraiteInitialisation() override;
    // The dialog goes: the window forgets it and loses the dialog's
    // reference (which may destroy the window and this controller).
    void vTraiteDestruction() override;
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandEvenementTimer(const CInfoEveTimer&) override { return 0; }
    int veQuandRedimensionne(const CInfoEveDimension& clInfo) override;
    // 1 lets the dialog close, 0 keeps it open.
    int veQuandFermeture(const CInfoEvenement& clInfo) override;
    int veQuandRecoitFocus(const CInfoEveFocus& clInfo) override;
    // Escape clicks the window's cancel button when it has one (Qt's dialog
    // would otherwise only hide itself); 1 for every other key.
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;

    // Set while the window's resize code runs.
    bool bInResize() const { return m_bInResize != 0; }
    // Set while the context help runs (never on this platform yet).
    bool bInContextHelp() const { return m_bInContextHelp != 0; }
    bool bDeplacementEnCours() const { return m_bDeplacement != 0; }

private:
    CFenPrincipale* m_pclFen;  // the model, not counted
    int32_t m_bDeplacement = 0;
    int32_t m_nXPresse = 0, m_nYPresse = 0;    // screen coordinates at the press
    int32_t m_nXDepart = 0, m_nYDepart = 0;    // the window's position at the press
    int32_t m_bInResize = 0, m_bInContextHelp = 0;
    int32_t m_bReferenceDialogue = 0;          // the dialog's reference is held
};

class CControleurFenSupportChampZR_QT : public CControleurBase_QT {
public:
    using CControleurBase_QT::CControleurBase_QT;
};
