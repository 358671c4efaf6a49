// The view of a list box (CChampListe): its frame, its inner frame and its
// scroll bars in the non-client pass, and its rows in the client area.
// Each row is a caption of its line style (the style's default one when
// the row has none), optionally cut into tab columns, formatted by the
// display mask of a formatted list, drawn as a graphic string when it
// carries markup, in the selection or greyed colours. The rows are placed
// by the list's layout: from the first visible line to the last one shown
// even in part, as the visible-line calculator finds them (a list without
// layout yet stacks its rows from the first visible one). The combo box view draws
// its closed value through the same row drawing, and the table and looper
// views derive from it.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "gui/champ/VueChamp_QT.h"
#include "gui/listes/IVueChampListe.h"

class CChampListe;
class CInfoDessin;
class CMasque;
class CStyleLigne;
class CTString;

// How a row is to be drawn.
struct STEtatAffichage {
    int32_t bMesureSeule = 0;  // compute whether the text fits instead of drawing
    int32_t bSelection = 0;
    int32_t bGrise = 0;
};

class CVueChampListe_Win32 : public CVueChamp_QT, public virtual IVueChampListe {
public:
    // Marks a text drawn right-aligned (the mark itself is not drawn).
    static constexpr wchar_t CAR_ALIGNE_DROITE = 4;

    // The list may be null: the view then draws nothing.
    explicit CVueChampListe_Win32(CChampListe* pclListe);
    ~CVueChampListe_Win32() override;

    IVueChamp* vpiGetVueChamp() override { return static_cast<CVueChamp_QT*>(this); }
    bool vbAffichageQT() override { return false; }
    bool vbUtilisePeintre() override { return true; }

    // ---- Display mask (owned) ----
    // The previous mask deleted, the new one kept.
    void SetMasque(CMasque* pclMasque);
    void FreeMasque();
    CMasque* pclGetMasque() const { return m_pclMasque; }

    // ---- Drawing ----
    // The outer frame (on the caption frame), the inner frame, then the
    // vertical and horizontal scroll bars.
    void vDessinNonClient(const CInfoDessin& clDessin) override;
    // The client offset; when the frame takes room, the painter clipped to
    // the client area less the scroll bars the list needs and has.
    void vPrepareInfoDessinZoneClient(CInfoDessin* pclDessin) override;
    // The rows the layout places and the context shows, clipped to the
    // client area (a background-less drop-down list filled with white).
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    // ---- Virtual operations added, in slot order ----
    // The list style's inner frame over the caption frame's inner rectangle.
    virtual void vDessinCadreInterneNC(const CInfoDessin& clDessin);
    IVueChampListe* vpiGetVueChampListe() override { return this; }
    // Nothing: the row shows at the next paint.
    void vonModifOuAjoutLigne(long, unsigned) override {}
    // The whole control, client and non-client, invalidated.
    void vOnSupprimeTout() override;
    // Invalidated from the row on; a list left with a blank area at its end
    // and not at its start scrolls back one row.
    void vOnSupprimeLigne(long nLigne) override;
    // That row invalidated.
    void vonChangeSelection(long nLigne, int) override;
    virtual int vnOnCtlColorList() { return 0; }
    // One row at (x, y): with bMesure, only the row's fit mark is set (1
    // the text fits the element width, 2 it does not); a real drawing sets
    // it to 0. Nothing for a row without a value.
    virtual void vAfficheLigne(long nLigne, CInfoDessin& clDessin, int nX, int nY, int bMesure);
    // One row in the rectangle the layout gave it.
    virtual void vAfficheLigneDansLayout(long nLigne, CInfoDessin& clDessin, const tagRECT& rcLigne, int bDerniere);

    // ---- Nothing to keep around a drawing made from outside ----
    void SauveDessinChampPourParcourtExterne() {}
    void LibereDessinChampPourParcourtExterne() {}
    void DessinAvecImagePourParcourtExterne() {}

    // ---- Row text ----
    // The row's text at (x, y) on nLargeur, cut into tab columns when the
    // list asks for it; true when there was nothing to do or the text fits.
    bool bAfficheLigneData(long nLigne, const CTString& sTexte, CInfoDessin& clDessin, int nX, int nY, int nLargeur,
                           const STEtatAffichage& stEtat, CStyleLigne* pclStyleLigne, int nHauteur);
    // The client rectangle less the scroll bars the list needs and has.
    tagRECT rcGetRectClientUtile();

protected:
    CChampListe* _pclGetListe() const;
    // One cell of a row (the whole text, or one tab column).
    bool _bAfficheLigneData(long nLigne, const wchar_t* pszTexte, CInfoDessin& clDessin, int nX, int nY, int nLargeur,
                            const STEtatAffichage& stEtat, CStyleLigne* pclStyleLigne, int nHauteur);
    // The text through the display mask (a graphic string with a link
    // value loses its graphic part first); the error text is kept as is.
    void _FormateAvecMasque(const CTString& sTexte, CTString* psSortie);
    // The lines the visible-line calculator finds, where the layout places
    // them (multi-column lists in columns), less the visible zone's position.
    void _DessineLignesVisibles(CChampListe& clListe, CInfoDessin& clDessin);

private:
    CMasque* m_pclMasque = nullptr;  // owned
};
