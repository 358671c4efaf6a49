// The language object of one row of a table (the table's name followed by a
// row number in brackets): it holds the table and a row and answers the
// row's properties by reading and changing the table's row record, row
// style and cell styles. The looper's row (LigneZoneRepetee.h) builds on it.
//
// Row -1 is no row: setters do nothing and getters answer 0, false or an
// empty text. LIGNE_A_AJOUTER names the row still to be added: the first
// property written through it adds an empty row, which the object then
// stands for. A row the table no longer has (deleted since) answers like
// row -1. The automatic totals rows (0x7FFF0001 to 0x7FFF000A) answer only
// their label.
#pragma once
#include <cstdint>
#include <limits>

#include "gui/objet/ObjetAPCodeOBJ.h"

class CChampTable;
class CStyleCellule;

class CLigneTable : public CObjetAPCodeOBJ {
public:
    static constexpr int64_t LIGNE_A_AJOUTER = std::numeric_limits<int64_t>::max();
    static constexpr int nID_OBJET = 53;
    static constexpr int nNOM_TYPE = 743;
    // The element of a row asked outside its columns and attributes.
    static constexpr unsigned nERREUR_ELEMENT = 10038;
    // Bit 15 of the row's flags: the row was given state 1 (active).
    static constexpr uint32_t ETAT_ACTIF = 0x8000;

    // Holds one reference on the table (null: no table), so that the object
    // never reads a table that is gone.
    CLigneTable(CChampTable* pclTable, int64_t nLigne);
    ~CLigneTable() override;
    CLigneTable(const CLigneTable&) = delete;
    CLigneTable& operator=(const CLigneTable&) = delete;
    // The factory entry (type 53): an object without table on row 0; 0.
    static int32_t hResCreateInstance(void** ppObjet);

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return nID_OBJET; }
    int _nvGetNomTypeID() override { return nNOM_TYPE; }
    // The table's machine and database context (none without table).
    IVM* piGetVM() override;
    INQContextExtended* pclGetNQContext() override;

    CChampTable* pclGetTable() const { return m_pclTable; }
    int64_t nGetLigne() const { return m_nLigne; }
    // Whether the object stands for a row the table has.
    bool bLigneExiste() const;

    // ---- Elements ----
    // Element n (1 to the number of columns and attributes): a new cell
    // object on this row and column n - 1, with one reference; otherwise
    // error 10038 and null.
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override;
    // A column or attribute of that name: its cell on this row (released
    // with its first reference); otherwise the common lookup.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;

    // ---- Values ----
    // The row's value; an empty text for no row, the row still to be added
    // or a row the table does not have. In 8-bit compatible mode a wide
    // text goes 8-bit in the table's code page.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    // The value's text (cells separated by tabs) becomes the row's content.
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeurAffichee(CAny* pclResultat, const STProp* pstProp) override;
    // "TABLE[n]": the table's name and the row numbered from 1.
    void xGet_PropNom(CAny* pclResultat, const STProp* pstProp) override;
    // The label of an automatic totals row; an empty text on other rows.
    void xGet_PropLibelle(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) override;

    // ---- State, visibility, selection ----
    // 4 greyed, 5 inactive, else 1 once state 1 was written, else 0.
    // Writing clears greyed, inactive and the state-1 mark, then 4, 5 or 1
    // sets its own (bit 0x4000 of the value is ignored).
    int vnGetProp_Etat() override;
    void xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) override;
    // The row shown or hidden (the row's hidden flag; nothing when it does
    // not change, nor for a row the table does not have).
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    bool vbGetProp_Visible() override;
    void xGet_PropSelectionnee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropSelectionnee(const CAny& clValeur, const STProp* pstProp) override;
    // Collapsed by its break.
    void xGet_PropEnroule(CAny* pclResultat, const STProp* pstProp) override;

    // ---- Look (every cell style of the row) ----
    // The row's height without breaks nor the horizontal separator, in
    // language units.
    int vnGetProp_Hauteur() override;
    void xSet_PropHauteur(const CAny& clValeur, const STProp* pstProp) override;
    // Text colour: written on every cell style (-3: no colour); read from
    // the first cell's style when it has one, else the row's caption, else
    // the default drawer's.
    void xGet_PropCouleur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) override;
    // Background colour: the first cell style's, else the default drawer's
    // (the automatic colour reads as transparent); -3 writes no colour.
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    // A gradient text, else a drawing mode, on every cell style; read: the
    // first cell style's drawing mode.
    void xGet_PropStyleFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropStyleFond(const CAny& clValeur, const STProp* pstProp) override;
    // The code page of the character set on every cell style, then the
    // character set in the row's font.
    void xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp* pstProp) override;
    // The font on every cell style (the colour unless 0xFBADC0DE), then the
    // row's automatic height.
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    CPolice* vpclGetGetPolice() override;

protected:
    void SetLigne(int64_t nLigne) { m_nLigne = nLigne; }

private:
    // Before a write: false for no row; the row still to be added is added
    // (an empty row) and the object takes its number; false when the table
    // has no such row.
    bool _bPrepareEcriture();
    // The cell style of every column and attribute of the row, made when
    // absent; pfn is called on each.
    template <class F>
    void _PourChaqueStyleCellule(F&& pfn);
    // The first cell's style, null when it has none.
    CStyleCellule* _pclPremierStyleCellule() const;

    CChampTable* m_pclTable;  // one reference
    int64_t m_nLigne;
};
