// The edit control's controller: it stands between Qt and the editor
// widget. Every key goes to the edit's input logic first (which accepts,
// changes or refuses it); in a table column the navigation keys move the
// cell edit; an edit that belongs to a combo box hands the wheel and the
// keys to the combo's controller; the entry and exit handling run as the
// focus comes and goes, and the first click after the focus arrived is
// kept from Qt so that the entry's selection survives.
#pragma once

#include "gui/champ/ControleurChamp_QT.h"

class CInfoEveClavierSaisie;
class CSaisie;
class ITableSaisie;

class CControleurChampSaisie_QT : public CControleurChamp_QT {
public:
    explicit CControleurChampSaisie_QT(CSaisie* pclSaisie);

    // A password edit shows Qt's password echo.
    void vTraiteInitialisation() override;
    int veQuandRecoitFocus(const CInfoEveFocus& clInfo) override;
    int veQuandPerdFocus(const CInfoEveFocus& clInfo) override;
    // A press or double click the editor ignored goes up to the control's
    // own widget (the editor's parent, with this controller): there it is
    // answered 1 and not handled a second time.
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) override;
    int veQuandMouvementMolette(const CInfoEveMolette& clInfo) override;
    // The control's widget resized: the control's size, then the editor
    // onto its client area. The editor's own resize is not the control's:
    // it is left to the editor.
    int veQuandRedimensionne(const CInfoEveDimension& clInfo) override;
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;

    CSaisie* pclGetSaisie() const { return m_pclSaisie; }
    bool bGardeTabulation() const;
    // Whether the first click since the focus came has been kept from Qt.
    bool bPremierClicFait() const { return m_bPremierClicFait != 0; }

protected:
    // Windows key codes.
    enum : int {
        VK_TAB = 9,
        VK_ENTREE = 13,
        VK_ECHAP = 27,
        VK_PAGE_HAUT = 33,
        VK_PAGE_BAS = 34,
        VK_FIN = 35,
        VK_DEBUT = 36,
        VK_GAUCHE = 37,
        VK_HAUT = 38,
        VK_DROITE = 39,
        VK_BAS = 40
    };

    // The navigation keys of a cell edit; true when the key was taken.
    bool __bTraiteToucheTable(ITableSaisie* piTable, const CInfoEveClavier& clInfo,
                              const CInfoEveClavierSaisie& clSaisie);
    // Whether the record's source is the editor widget of the view (false
    // without a view or an editor).
    bool _bSourceEstEditeur(const CInfoEvenement& clInfo) const;
    // The view has an editor and the record comes from another widget.
    bool _bSourceHorsEditeur(const CInfoEvenement& clInfo) const;
    // The controller of the combo box the edit belongs to, or null.
    CControleurBase_OBJ* _pclGetControleurCombo() const;

    CSaisie* const m_pclSaisie;  // not owned
    int32_t m_bPremierClicFait = 1;
};
