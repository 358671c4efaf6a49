// The view of a table and of a looper. It owns no data: every size, value,
// colour and state comes from the table control and its style record, and
// every pixel goes through the drawing context to the painter. It paints
// the client area (rows, cells, grid lines, selection and hover banners,
// the break headers and footers of each row and the headers pinned at the
// top, the empty-line area below the last row and the totals shown inside
// the client area) and, in the non-client pass, the scroll-bar corners,
// the column titles and the context-menu pictogram; the looper's support
// windows ask it for the banner and the break backgrounds behind their
// row. The painting itself is in VueChampTableDessin.cpp.
#pragma once

#include <cstdint>

#include "base/gdi/Stylo.h"
#include "base/platform/WinGDI.h"
#include "gui/listes/VueChampListe_Win32.h"

class CAny;
class CCadreLibelleAvecSurcharge;
class CChampTable;
class CColonneDeTable;
class CLibelle;
class CStyleTable;
class CStyleImage;
class IImagePNT;

class CVueChampTable : public CVueChampListe_Win32 {
public:
    explicit CVueChampTable(CChampTable* pclTable);
    ~CVueChampTable() override;

    // Property 329 invalidates every column title; 145 and 146 are absorbed;
    // the others go to the list view.
    void _vOnModifPropModele(EPropriete ePropriete, unsigned nFlags, long nData) override;
    // The client paint entry: a request that arrives while a paint runs is
    // ignored.
    void vDessinClientAt(const CInfoDessin& clDessin) override;
    // One row at (x, y) from a display column (= _AfficheLigneTable).
    void vAfficheLigne(long nLigne, CInfoDessin& clDessin, int nX, int nY, int nPremiereCol) override;
    // The table view draws no hierarchy value itself.
    virtual bool vbDessinValCellHierarchique() { return false; }
    // The style's flag asking for pseudo-rows below the last row.
    virtual bool vbDessinLigneVide();
    // Pivot views answer for their first total column.
    virtual bool vbEstIndiceColonne1erTotalOlap(int) { return false; }
    virtual bool _vbDessinTraiSepVertRupture() { return true; }

    // The client pass.
    void _RedrawChampTable(CInfoDessin& clDessin);
    // One row.
    void _AfficheLigneTable(int64_t nLigne, CInfoDessin& clDessin, int nX, int nY, int nPremiereCol);
    // One cell at display position nPos; x advances by the cell's width;
    // *pbDecale tells that the row has been moved by the horizontal scroll.
    void _AfficheCellule(CInfoDessin& clDessin, int64_t nLigne, int nPos, void* pDataLigne, int* pnX, int* pnY,
                         int nHauteur, bool bSelection, bool bGrise, uint32_t dwFlagLigne, bool bSurvol,
                         bool* pbDecale);
    // A horizontal grid line from (x, y) over nLongueur: bit 0 of the flags
    // forces it, bit 1 doubles its width.
    void DessinLigneH(CInfoDessin& clDessin, int nX, int nY, int nLongueur, unsigned nFlags);
    // A totals row: the values row of the operation (null: nothing) in the
    // rectangle, one cell per visible column, each total written with its
    // column's mask (one per column and attribute in creation order; none
    // given: the totals' own masks).
    bool AfficheLigneTotaux(int nOperation, void* pValeurs, const wchar_t* const* ppszTextes, CInfoDessin& clDessin,
                            const tagRECT& rc);
    // The totals in a rectangle that meets the clip: the table's totals draw
    // themselves there under a clip to it.
    void DessinTotaux(CInfoDessin& clDessin, const tagRECT& rc);
    // One totals cell's text: the table's totals text of the value with the
    // mask for the computed kinds and any value that is not a text, the
    // text itself otherwise; inside the column's margins, centred in a
    // container column.
    void _AfficheCelluleTotaux(CInfoDessin& clDessin, int nOperation, int nCol, CLibelle* pclDrawer,
                               const CAny& clValeur, const wchar_t* pszMasque, const tagRECT& rc, bool bGrise);
    // The list's frame, then the totals when they are placed in the frame's
    // band below the client area.
    void vDessinNonClient(const CInfoDessin& clDessin) override;

    // The selection banner of a row (a nine-image selection frame only);
    // true when a banner was drawn.
    virtual bool bAfficheBandeauSelection9Images(long nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur,
                                                 int nReserve1, int nReserve2);
    // The hover banner of a row (a nine-image hover frame only).
    virtual bool _bAfficheBandeauSurvol9Images(long nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur,
                                               int nReserve);
    // The row background image framed over the row (x to the client width);
    // false when the table has none.
    bool _AfficheImageFondLigne(int64_t nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur);
    // The row's background in the rectangle, then its banner when the row
    // is selected, hovered or holds a selected cell (the banner's answer).
    bool AfficheFondLignePourGraphe(int64_t nLigne, CInfoDessin& clDessin, const tagRECT& rc);
    // A visible column of type 8 (image); one whose value in the first
    // visible row is a PDF document.
    bool _bAvecColonneImage();
    bool _bAvecColonneImagePDF();
    void needDisplay() {}
    void _DessinCadrePersoCell() {}
    const CStylo* _hGetPenSepVerticalLigne() { return nullptr; }

    // The table state word that selects clipping mode 3 instead of 0 for a
    // row's clip and its restore (0: the ordinary case).
    void SetMotEtatClip(int n) { m_nMotEtatClip = n; }
    int nGetModeClipLigne() const { return m_nMotEtatClip != 0 ? 3 : 0; }
    bool bDessinEnCours() const { return m_bDessinEnCours != 0; }
    // Breaks drawn as their background only.
    void SetFondSeulRupture(bool b) { m_bFondSeulRupture = b ? 1 : 0; }
    bool bFondSeulRupture() const { return m_bFondSeulRupture != 0; }

protected:
    CChampTable* _pclGetTable() const;
    CStyleTable* _pclGetStyleTable() const;
    // The banner of a row (selection and hover as the row's state asks).
    bool _AfficheBandeau9Images(int64_t nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur, bool bSelection,
                                bool bSurvol, int nPremiereCol);
    // The row background: its default drawer's colour, then each visible
    // cell's style background or empty cell.
    void _AfficheFondLigne(CInfoDessin& clDessin, const tagRECT& rc, int64_t nLigne, int nPremiereCol);
    // A cell style's own background (gradient, hatches, shaded colour);
    // false when the style paints none.
    bool _bAfficheFondCellNonStandard(CInfoDessin& clDessin, int64_t nLigne, int nCol, void* pDataLigne,
                                      const tagRECT& rc);
    void _AfficheCelluleNonVide(CInfoDessin& clDessin, int64_t nLigne, int nCol, void* pDataLigne, const tagRECT& rc,
                                bool bSelection, bool bGrise, bool bSurvol, bool bTransparent);
    void __DessinCelluleVide(CInfoDessin& clDessin, int64_t nLigne, int nCol, void* pDataLigne, const tagRECT& rc,
                             bool bTransparent);
    // The break parts around a row: each shown header drawn from y down (y
    // moves past it), each shown footer drawn at the bottom of what is left
    // (the height loses headers and footers). A collapsed row shows the
    // headers down to its smallest collapsed level and the footers above
    // it. Without break blocks, or when every visible row has controls of
    // its own, y and the height only move past the headers.
    virtual void _DessineLesRuptures(int64_t nLigne, CInfoDessin& clDessin, int nX, int* pnY, int* pnHauteur);
public:
    // One break part of a row at (x, y), nLargeur wide: kind bit 0 set is
    // the header, clear the footer; bit 1 set leaves out the part's
    // controls. The part is composed off screen (background, collapse
    // button, grid lines) and drawn whole; its controls follow over it.
    void _AfficheRupture(int64_t nLigne, int nRupture, unsigned nGenre, CInfoDessin& clDessin, int nX, int nY,
                         int nLargeur);
    // The collapse button of a header in the part's rectangle (automatic
    // collapse of breaks only): plus when the break is collapsed at that
    // row, minus otherwise.
    void _DessineBoutonPlusMoins(CInfoDessin& clDessin, int nRupture, bool bHaut, int64_t nLigne,
                                 const tagRECT& rcPartie);
    // The plus or minus picture in the rectangle: the style's first image
    // for a collapsed break, its second otherwise (the picture holds the
    // two side by side when the style has no grid of its own), stretched
    // as one frame of the grid at a display scale other than 100; a
    // picture one pixel taller than the rectangle is drawn one pixel
    // taller, clipped to the rectangle.
    void DessinPictoPlusMoins(CInfoDessin& clDessin, IImagePNT* piImage, const CStyleImage& clStyle,
                              const tagRECT& rc, bool bReplie);
    // The break backgrounds of a row for a drawing support of that height:
    // 1 the headers always visible at the top, 2 the other parts, 3 the
    // footers. The parts keep their places in the row: the shown headers
    // from the top down, the shown footers from the bottom up.
    void DessinFondRupturePourSupport(CInfoDessin& clDessin, int64_t nLigne, int nHauteur, int nSupport);
    // The headers pinned at the top, each drawn as its row's header in its
    // pinned rectangle; nothing when every visible row has controls of its
    // own. Answers how many were drawn; the rectangle they cover.
    int _nDessinHautRuptureToujourVisible(CInfoDessin& clDessin);
    bool bDessinHautRuptureToujourVisible(CInfoDessin& clDessin, tagRECT* prc);

    // One title to draw: the column, its creation index, its text, its
    // state, its sort position (-1 none) and its kind (2: a pivot's header).
    struct STTitreColonne {
        CColonneDeTable* pclCol = nullptr;
        int nCol = -1;
        const wchar_t* pszTitre = nullptr;
        int nEtat = 0;
        int nPosTri = -1;
        int nGenre = 0;
    };
    // The titles (nCol -1: all, else the column of that creation index)
    // when the table shows titles and the title band meets the clip.
    void DessineTitreColonneDC(CInfoDessin& clDessin, int nCol);
    // The title row from the band's left (rotated: its top): visible
    // columns with a title width, the columns that are not fixed moved by
    // the horizontal scroll under a clip to the band; then the part right
    // of the last title.
    void _DessinTitreColonneInternal(CInfoDessin& clDessin, int nCol);
    // One title in the rectangle with the title frame of the style; not
    // drawn when it lies wholly left of the band.
    void __DessineUnTitre(CInfoDessin& clDessin, const tagRECT& rc, const STTitreColonne& stTitre,
                          CCadreLibelleAvecSurcharge* pclSurcharge);
    // The band from x to its right: the frame's background colour for a
    // uniform or nine-image frame, else a frame of style 17 in it.
    void __DessinTitreEffacePartieDroite(CInfoDessin& clDessin, int nX, const tagRECT& rcTitre);
    // The context-menu pictogram in the title band, when the table shows it.
    void _DessinPictoMenuCtx(CInfoDessin& clDessin);
    // The module's picture (type "BIN") for a search state code: 31978 to
    // 31988 have their own, any other code shows 7892.
    static int s_nImageEtatRecherche(int nEtat);
    // The search zone: the state's picture at the zone's left, 44 pixels
    // wide and as high as the zone, and picture 7901 at the right edge of
    // the search edit when there is one (null: none).
    void _DessineZoneRecherche(CInfoDessin& clDessin, int nEtat, const tagRECT& rcZone, const tagRECT* prcSaisie);
    // Before the titles: the scroll-bar corners beside a horizontal bar
    // (fixed columns at the left, the marker column) and the marker button
    // left of the titles.
    void _DessineCoinsNonClient(CInfoDessin& clDessin);
protected:
    // The empty lines from y: pseudo-rows or the background colour.
    void _DrawEmptyLines(CInfoDessin& clDessin, int nY, int64_t nLignesDessinees);
    // Columns whose cell style is a column gradient (mode 301).
    void _DrawColonneDegrade(CInfoDessin& clDessin);
    // The area right of the columns, in the erase colour.
    void _EffacePartieDroiteSansColonne(CInfoDessin& clDessin, int nX, int nY, int nHauteur);
    // The vertical separator pen and the separator at x - 1.
    CStylo _GetStyloVerticalLigne();
    void _DessineSepVerticalLigne(CInfoDessin& clDessin, int nX, int nY, int nHauteur, const CStylo& clStylo);
    // The row-marker button; the black arrow of the current row.
    void Dessine1BoutonFAG(CInfoDessin& clDessin, const tagRECT& rc, bool bSelection, bool bCourante);
    void _FlecheNoire(CInfoDessin& clDessin, int nCx, int nCy);
    // The rotated client pass and its empty lines.
    void _Rot90_Redraw(CInfoDessin& clDessin);
    void __Rot90_DrawEmptyLines(CInfoDessin& clDessin, int nX);
    void __Rot90_DessinLigneV(CInfoDessin& clDessin, int nX, int nY, int nLongueur, unsigned nFlags);
    void __Rot90_DessineSepHorzLigne(CInfoDessin& clDessin, int nX, int nY, int nLargeur, const CStylo& clStylo);
    // The display scale in percent (100: none), the one the table converts
    // its sizes with.
    virtual int _vnGetEchelleAffichage();
    // Whether a row shows the header (bHaut) or the footer of break level
    // i: shown for the row, and for a collapsed row the headers of the
    // group's first row down to its smallest collapsed level, the footers
    // of its last row above that level.
    struct STRupturesMontrees {
        bool bReplie = false, bPremier = true, bDernier = true;
        int nMinReplie = -1;
    };
    STRupturesMontrees _stGetRupturesMontrees(int64_t nLigne);
    bool _bPartieRuptureMontree(int64_t nLigne, int i, bool bHaut, const STRupturesMontrees& st);
    // The table's current row (-1 none), whether it is in entry, whether a
    // cell of the row is selected.
    int64_t _nGetLigneCourante() const;
    bool _bEnSaisie() const;
    bool _bCelluleSelectionneeSurLigne(int64_t nLigne) const;
    int _nLargeurClient() const;
    int _nHauteurClient() const;

private:
    int32_t m_bDessinEnCours = 0;
    int32_t m_bFondSeulRupture = 0;
    [[maybe_unused]] int32_t m_nInutilise = -1;
    int32_t m_nMotEtatClip = 0;
};
