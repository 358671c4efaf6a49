// Row layouts of loopers in several cells per line. A line is a run of
// consecutive rows: row r is in cell r modulo n of line r divided by n, n
// being the number of cells per line (a break header starting a line early
// makes the layout with breaks the exception).
//
// - CLayoutManager_MultiColVertical: lines go down, cells of one size.
// - CLayoutManager_MultiColHauteurVariable: lines go down, cells of various
//   heights, each line starting where the last cell of the line before ends.
// - CLayoutManager_MultiColVerticalLargeurDiverse: the same with cells of
//   various widths, side by side from the margin.
// - CLayoutManager_MultiLigneLargeurVariable: columns go right (a looper
//   scrolling horizontally), cells of various widths.
// - CLayoutManager_MultiColAvecRupture: a looper in several columns with
//   breaks; the looper's walk places elements, headers and footers and the
//   layout keeps one record per element.
//
// None of them keeps the rectangles of CLayoutManager_AvecCache.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/listes/LayoutManagerListe.h"

// Cells of one size, lines going down: x = (r mod n) * w + margin,
// y = (r div n) * h. The size, the number of columns and the margin are read
// at creation and at each change when all rows have one size; they stay 0
// otherwise (no row then has a rectangle).
class CLayoutManager_MultiColVertical : public CLayoutManager_Base {
public:
    explicit CLayoutManager_MultiColVertical(ILayoutDataProviderListe* piFournisseur);

    CRectF vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent = nullptr) override;
    int veOnUpdateLayout(const STModifChamp& stModif) override;
    void vCentrageSurAxeSecondaire(CPointF* pt) override { pt->x = m_nMarge; }
    // The grid's cell under the point, with the generic walk's answers when
    // none holds it.
    int64_t vnGetLigneFromPos(const CPointF& pt, unsigned nFlags) override;
    // Computed: the margin shifts every cell off x 0.
    int64_t vnModuloAxeData(int64_t llLigne) override;

    int nGetNbColonne() const { return m_nNbColonne; }
    int nGetMarge() const { return m_nMarge; }

private:
    ILayoutDataProviderListe* m_piFournisseurListe;  // not owned
    int32_t m_nLargeur = 0;
    int32_t m_nHauteur = 0;
    int32_t m_nNbColonne = 0;
    int32_t m_nMarge = 0;
};

// Cells of various heights, n cells per line, default height H, margin m.
// A line's top is the previous line's top plus the height of its last cell;
// rows at or after the end of range 1 follow the last row at H per line.
class CLayoutManager_MultiColHauteurVariable : public CLayoutManager_Base {
public:
    CLayoutManager_MultiColHauteurVariable(ILayoutDataProvider* piFournisseur, ILayoutDataProviderZR* piZR);

    CRectF vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent = nullptr) override;
    int veOnUpdateLayout(const STModifChamp& stModif) override;
    int64_t vnModuloAxeData(int64_t llLigne) override;
    void vCentrageSurAxeSecondaire(CPointF* pt) override { pt->x = static_cast<double>(m_stParam.llMarge); }
    // The generic walk's answer, found through an index of the lines of
    // range 0 (built at the first hit test after a change) rather than by
    // placing every row before the point.
    int64_t vnGetLigneFromPos(const CPointF& pt, unsigned nFlags) override;

    const STParamLayoutMCV& stGetParam() const { return m_stParam; }

protected:
    // Forgets the line index (at every change the control tells).
    void _OublieIndex() { m_bIndexConstruit = false; }
    int64_t _nParLigne() const { return m_stParam.llNbCellParLigne > 0 ? m_stParam.llNbCellParLigne : 0; }
    // The top of the row's line along the data axis (left of its column
    // when the data axis is x): from the previous rectangle, after range 1,
    // else summed from the range start.
    double _dDebutLigne(int64_t llLigne, const CRectF* pclPrecedent);
    // The rectangle of the row placed after the previous one (the data-axis
    // start only, from the rule above), in the layout's orientation.
    virtual CRectF _clPlaceCellule(int64_t llLigne, double dDebut, const STTailleCellLayout& st);
    // The data-axis start and end of a placed rectangle.
    double _dDebutData(const CRectF& rc) { return vbAxeDataY() ? rc.y : rc.x; }
    double _dFinData(const CRectF& rc) { return vbAxeDataY() ? rc.y + rc.cy : rc.x + rc.cx; }

    ILayoutDataProviderZR* m_piZR;  // not owned
    STParamLayoutMCV m_stParam;

private:
    // One line of range 0 as a walk over its rows places it: its first row,
    // that row's rectangle, and the furthest data-axis end of the rows up to
    // the end of this line.
    struct STLigneIndex {
        int64_t llPremier;
        CRectF rcPremier;
        double dDebut;  // data-axis start of the line
        double dFinMax;
    };
    // Builds the index; false when it cannot serve (rows skipped by the
    // visible walk, lines going backward, no memory).
    bool _bConstruitIndex(const STPlageLayout& stPlage);
    std::vector<STLigneIndex> m_tabIndex;
    STPlageLayout m_stPlageIndex;
    bool m_bIndexConstruit = false;
    bool m_bIndexUtilisable = false;
};

// Cells of various widths too: a cell after the first of its line follows
// the previous cell's right edge, at its top and height.
class CLayoutManager_MultiColVerticalLargeurDiverse : public CLayoutManager_MultiColHauteurVariable {
public:
    using CLayoutManager_MultiColHauteurVariable::CLayoutManager_MultiColHauteurVariable;

    CRectF vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent = nullptr) override;
};

// Columns going right, n cells per column, default width W, the looper's
// second margin m2 on y: the various-heights layout with the axes exchanged.
class CLayoutManager_MultiLigneLargeurVariable : public CLayoutManager_MultiColHauteurVariable {
public:
    CLayoutManager_MultiLigneLargeurVariable(ILayoutDataProviderListe* piFournisseur, ILayoutDataProviderZR* piZR);

    CSizeF vclGetTailleTouteLigne(CCacheHauteurListe* pclCache) override;
    int veOnUpdateLayout(const STModifChamp& stModif) override;
    bool vbAxeDataY() override { return false; }
    void vCentrageSurAxeSecondaire(CPointF* pt) override { pt->y = m_nMarge2; }

    int nGetMarge2() const { return m_nMarge2; }

protected:
    CRectF _clPlaceCellule(int64_t llLigne, double dDebut, const STTailleCellLayout& st) override;

private:
    ILayoutDataProviderListe* m_piFournisseurListe;  // not owned
    int32_t m_nMarge2 = 0;
};

// ---------------------------------------------------------------------------
// A looper in several columns with breaks

// A rectangle of the looper's walk: left, top, right, bottom in client pixels.
struct STRectZRRMC {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool bEstVide() const { return right <= left || bottom <= top; }
};

// The placement of one element of a looper in several columns with breaks,
// written by the looper's walk and kept by the layout.
struct STInfoElemZRRMC {
    int32_t bRuptureHautDeclenchee = 0;  // a break header starts before the element
    int32_t bRuptureBasDeclenchee = 0;   // a break footer ends after the element
    STRectZRRMC rcElement;
    STRectZRRMC rcHaut;  // the header (full client width)
    STRectZRRMC rcBas;   // the footer (full client width)
    int64_t llPremierElemMultiLigne = 0;  // the element that opened the multi-row
    int32_t bFinMultiLigne = 0;           // the element closes its multi-row
    int32_t bDernierElement = 0;          // the last element asked for
};

// Handed each element of the looper's walk with its record; false stops it.
class IVisiteurZRRuptMC {
public:
    virtual bool vbVisiteElem(int64_t llElement, const STInfoElemZRRMC& stInfo) = 0;

protected:
    ~IVisiteurZRRuptMC() = default;
};

// What the layout with breaks asks of its looper.
class ILayoutDataProviderZRRupture {
public:
    // The element count (the looper's llListeOccurrence).
    virtual int64_t vllGetNbElementLayout() = 0;
    // The looper's walk: elements from llPremier while below llFin, each
    // record handed to the visitor; pstPrecedent, when given, is the record
    // of the element before llPremier, whose multi-row it closed. False when
    // the visitor stopped it.
    virtual bool vbVisiteElementRuptureMultiCol(int64_t llPremier, const STInfoElemZRRMC* pstPrecedent,
                                                int64_t llFin, IVisiteurZRRuptMC& clVisiteur) = 0;
    // The table's column count (nGetNbColonne), the rows forgotten before a
    // change marked 0x08.
    virtual int vnGetNbColonneTableLayout() = 0;
    // The looper's width.
    virtual int vnGetLargeurZRLayout() = 0;

protected:
    ~ILayoutDataProviderZRRupture() = default;
};

class CLayoutManager_MultiColAvecRupture : public CLayoutManager_Base {
public:
    CLayoutManager_MultiColAvecRupture(ILayoutDataProvider* piFournisseur, ILayoutDataProviderZRRupture* piZR)
        : CLayoutManager_Base(piFournisseur), m_piZR(piZR) {}

    CRectF vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent = nullptr) override;
    CSizeF vclGetTailleTouteLigne(CCacheHauteurListe* pclCache) override;
    int veOnUpdateLayout(const STModifChamp& stModif) override;
    bool vbEstDernierSurAxeSecondaire(int64_t llLigne) override;
    // The element that opened the element's multi-row, from its record (the
    // walk's x starts at minus the horizontal scroll position).
    int64_t vnModuloAxeData(int64_t llLigne) override;

    // The kept record of an element, null when it is not kept.
    const STInfoElemZRRMC* pstGetInfoCache(int64_t llElement) const;
    int nGetNbInfoCache() const { return m_tabInfo.nGetNbElement(); }
    // The record of an element, the looper's walk resumed when it is not
    // kept yet; null when the walk does not reach it.
    const STInfoElemZRRMC* pstGetInfo(int64_t llElement);

private:
    void _CoupeCache(int64_t llElement);
    void _RempliJusqua(int64_t llElement);
    static CRectF _sclRect(const STRectZRRMC& rc) {
        return CRectF(rc.left, rc.top, static_cast<double>(rc.right) - rc.left,
                      static_cast<double>(rc.bottom) - rc.top);
    }

    ILayoutDataProviderZRRupture* m_piZR;  // not owned
    CTTableau<STInfoElemZRRMC> m_tabInfo{1024};
};
