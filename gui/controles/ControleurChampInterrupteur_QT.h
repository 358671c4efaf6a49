// The check box's controller: a press marks the option under the mouse
// (and gives the control the focus), the release on it toggles its value
// and runs the modification code; Space does the same from the keyboard,
// arrows and Tab move between the active options, and the focus follows
// the options. The radio buttons' and the table column's controllers
// derive from it.
#pragma once

#include "gui/champ/ControleurChamp_QT.h"

class CInterrupteur;

class CControleurChampInterrupteur_QT : public CControleurChamp_QT {
public:
    explicit CControleurChampInterrupteur_QT(CInterrupteur* pclInterrupteur);

    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    int veQuandSortieSouris() override;
    int veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) override;
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;
    int veQuandRelacheBoutonClavier(const CInfoEveClavier& clInfo) override;
    int veQuandRecoitFocus(const CInfoEveFocus& clInfo) override;
    int veQuandPerdFocus(const CInfoEveFocus& clInfo) override;
    // The option under the pointer (active or greyed) becomes the one the
    // "check only this one" command acts on, then the base's menu.
    int veAfficheMenuContextuel(const CInfoEveContextMenu& clInfo) override;

    CInterrupteur* pclGetInterrupteur() const { return m_pclInterrupteur; }

protected:
    // Windows key codes.
    enum : int { VK_TAB = 9, VK_ENTREE = 13, VK_ESPACE = 32, VK_GAUCHE = 37, VK_HAUT = 38, VK_DROITE = 39, VK_BAS = 40 };

    // Holds a reference on the control for the length of a handler that may
    // run code: the code may remove the control from its window.
    class CTient {
    public:
        explicit CTient(CChamp* pcl);
        ~CTient();
        CTient(const CTient&) = delete;
        CTient& operator=(const CTient&) = delete;

    private:
        CChamp* m_pcl;
    };

    // The window's key filter (false without a window).
    bool _bFiltreFenetre(int nTouche, unsigned nOptions);

    CInterrupteur* const m_pclInterrupteur;  // not owned
};
