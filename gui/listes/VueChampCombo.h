// The view of a combo box (CChampCombo): its frame and drop-down button in
// the non-client pass and, for a combo without an edit part, its selected
// value in the client area, drawn by the row drawing of the combo's own
// list so that the closed combo shows its value as the open list shows the
// row. An editable combo leaves the text to its edit widget. A combo drawn
// inside a looper row, and a table column drawing its cells through its
// combo, draw a given value instead of the combo's selection.
#pragma once

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "gui/champ/VueChamp_QT.h"

class CAny;
class CChampCombo;
class CInfoDessin;
class CLibelle;
class CStyleLigne;
class CVueChampListe_Win32;
struct STElementCombo;

class CVueChampCombo : public CVueChamp_QT {
public:
    // The border left around the drop-down arrow inside its button.
    static constexpr int BORDURE_FLECHE = 4;

    // The combo may be null: the view then does nothing.
    explicit CVueChampCombo(CChampCombo* pclCombo);

    bool vbAffichageQT() override { return false; }
    // The view of the combo's list, which draws the closed value's row:
    // given here, or found on the combo's list once that has its view.
    IVueChampListe* vpiGetVueChampListe() override;
    void SetVueChampListe(IVueChampListe* pi) { m_piVueChampListe = pi; }

    // The outer frame, the combo frame (a nine-image frame showing the
    // combo's drawing state), the drop-down button.
    void vDessinNonClient(const CInfoDessin& clDessin) override;
    // The margin, then the value of a combo without edit part (or the value
    // of the looper row being drawn).
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    // ---- Virtual operations added, in slot order ----
    // One element in rc: the value background (outside the translucent-above
    // mode), then the row of the combo's selection with the element's text,
    // clipped to rc.
    virtual void _DrawValueListeRect(const CInfoDessin& clDessin, const tagRECT& rc, const STElementCombo& stElement,
                                     bool bGrise, unsigned nOptions);
    // The element of a value found in the list: its data is the display
    // text (the combo's list is a plain list box whose rows are texts).
    virtual bool _vpMakeDataPourAffVal(const CAny& clValeur, const wchar_t* pszTexte, STElementCombo* pstElement);

    // ---- Drawing parts ----
    // The drop-down button (nothing when the style hides it), embossed when
    // the combo is greyed.
    void DrawDropDownBtn(const CInfoDessin& clDessin);
    // A table cell's button and value keep the cell's look
    // bEtatDuCombo false: the button in its normal state, whatever the
    // combo's own (clicked, open, the edited row's background): a table
    // paints the button of rows other than the edited one.
    void _DrawDropDownBtnRect_Std(const CInfoDessin& clDessin, const tagRECT& rc, bool bEmbosse,
                                  bool bEtatDuCombo = true);
    // A value drawn in rc with the caption given (a looper row, a table
    // cell): the element of the row holding it, else the background outside
    // the list. nOptions goes to _DrawValueListeRect: with
    // OPTION_COULEUR_LIBELLE the text keeps the caption's colour instead of
    // the list's (a table cell's row or selection colours).
    static constexpr unsigned OPTION_COULEUR_LIBELLE = 0x10000;
    void DrawValueRect(const CInfoDessin& clDessin, const CAny& clValeur, const tagRECT& rc, const CLibelle& clLibelle,
                       bool bGrise, unsigned nOptions = 0);
    // The background of rc outside the list's rows: the element's line style
    // background, else the combo's background.
    void _DrawEnDehorsListeRect(const CInfoDessin& clDessin, const tagRECT& rc, const STElementCombo& stElement);
    // The background of the value of a combo (nothing for a nine-image combo
    // frame): the line style's, the edit background of an editable combo,
    // else the combo's background colour, the list's selection colour when
    // focused; the button face for the window background when greyed.
    void _DrawRectFondSansSaisie(const CInfoDessin& clDessin, const tagRECT& rc, const CStyleLigne* pclStyleLigne,
                                 bool bFocus, bool bGrise);

protected:
    CChampCombo* _pclGetCombo() const;

    IVueChampListe* m_piVueChampListe = nullptr;  // not owned
};
