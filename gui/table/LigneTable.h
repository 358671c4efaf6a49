// The language object of one row of a table (the table's name followed by a
// row number in brackets): it holds the table and a row and answers for
// that row. It gives the row's value and its visibility; the looper's row
// (LigneZoneRepetee.h) builds on it. Row -1 is no row; LIGNE_A_AJOUTER
// names the row still to be added.
#pragma once
#include <cstdint>
#include <limits>

#include "gui/objet/ObjetAPCodeOBJ.h"

class CChampTable;

class CLigneTable : public CObjetAPCodeOBJ {
public:
    static constexpr int64_t LIGNE_A_AJOUTER = std::numeric_limits<int64_t>::max();
    static constexpr int nID_OBJET = 53;
    static constexpr int nNOM_TYPE = 743;

    // Holds one reference on the table (null: no table), so that the object
    // never reads a table that is gone.
    CLigneTable(CChampTable* pclTable, int64_t nLigne);
    ~CLigneTable() override;
    CLigneTable(const CLigneTable&) = delete;
    CLigneTable& operator=(const CLigneTable&) = delete;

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

    // The row's value; an empty text for no row, the row still to be added
    // or a row the table does not have. In 8-bit compatible mode a wide
    // text goes 8-bit in the table's code page.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    // The row shown or hidden (the row's hidden flag; nothing when it does
    // not change, nor for a row the table does not have).
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    bool vbGetProp_Visible() override;

protected:
    void SetLigne(int64_t nLigne) { m_nLigne = nLigne; }

private:
    CChampTable* m_pclTable;  // one reference
    int64_t m_nLigne;
};
