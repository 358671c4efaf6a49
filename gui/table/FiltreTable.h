// The column filters of a table or looper: the list of filters set on its
// columns, the test of a row against them (the language's typed comparisons,
// the combo display texts, the time columns' stored format, filters over
// several columns), the per-run cache used while testing many rows, and the
// three text forms: the saved form, the description given to the language
// and the tooltip of a filtered column.
//
// This header does not need the table's class: a table can hold a
// CFiltreTable by value. Row data is passed as the table's cell array
// (CChampTable::STCellData*) seen as const void*.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/champ/PlanDeLaFenetre.h"  // CTTableauPtr_DeleteRCV

class CChampTable;
class CChampCombo;
class CColonneDeTable;

class CFiltreTable {
public:
    // The filter types. The twelve from EGAL to INF_EGAL are the valid ones;
    // ENTRE_BORNES is set only by the table's two-bounds window (its value:
    // low bound, a tab, high bound) and is never saved.
    enum : int32_t {
        FILTRE_EGAL = 31978,
        FILTRE_COMMENCE = 31979,
        FILTRE_CONTIENT = 31980,
        FILTRE_TERMINE = 31981,
        FILTRE_DIFFERENT = 31982,
        FILTRE_NE_COMMENCE_PAS = 31983,
        FILTRE_NE_CONTIENT_PAS = 31984,
        FILTRE_NE_TERMINE_PAS = 31985,
        FILTRE_SUPERIEUR = 31986,
        FILTRE_SUP_EGAL = 31987,
        FILTRE_INFERIEUR = 31988,
        FILTRE_INF_EGAL = 31989,
        FILTRE_ENTRE_BORNES = 32082,
    };
    // The picture put in front of a tooltip without the column's title.
    static constexpr int ID_PICTO_FILTRE = 6826;

    // One filter.
    struct STInfoFiltre {
        int32_t nPremiereCol = 0;  // creation-order number of the column
        int32_t nDerniereCol = 0;  // equal to nPremiereCol for one column
        int32_t nType = 0;
        CAny clValeur;
    };

    // One entry per filter of the cache.
    struct stCACHEFILTRE {
        CChampCombo* pclCombo = nullptr;   // combo shown as text, or null
        int32_t nLgFormatMemorise = 0;     // time columns: stored format length
        int32_t bSansValeur = 0;           // the filter's value is empty
    };

    // Built once before testing a run of rows; rebuild it when the filters
    // change. It does not own the filters.
    class CCacheVerificationFiltre {
    public:
        CCacheVerificationFiltre(CChampTable* pclTable, const CFiltreTable& clFiltres);
        ~CCacheVerificationFiltre();
        CCacheVerificationFiltre(const CCacheVerificationFiltre&) = delete;
        CCacheVerificationFiltre& operator=(const CCacheVerificationFiltre&) = delete;
        int nGetNbFiltre() const { return m_nNbFiltre; }
        // Entry i (0 <= i < count), null otherwise.
        const stCACHEFILTRE* pstGetEntree(int i) const;

    private:
        int m_nNbFiltre = 0;
        stCACHEFILTRE* m_pstTab = nullptr;  // owned
    };

    CFiltreTable() = default;
    CFiltreTable(const CFiltreTable&) = delete;
    CFiltreTable& operator=(const CFiltreTable&) = delete;

    // ---- The list ----
    void SetFiltreSurCol(int nCol, int nType, const CAny& clValeur) {
        SetFiltreSurMultiCol(nCol, nCol, nType, clValeur);
    }
    // Replaces the filter whose first column is nPremiere (if any) by a new
    // one at the end of the list, holding a copy of the value.
    void SetFiltreSurMultiCol(int nPremiere, int nDerniere, int nType, const CAny& clValeur);
    // True when a filter on that first column was removed.
    bool bSupprimeFiltreSurCol(int nCol);
    // Type and a copy of the value of the filter on that column; the outputs
    // are left alone when there is none (either may be null).
    void GetInfoFiltre(int nCol, int* pnType, CAny* pclValeur) const;
    int _nGetInfoPourCol(int nCol) const;
    const STInfoFiltre* _pstGetInfoPourCol(int nCol) const;
    // The filters' column numbers after column nCol was inserted (the
    // numbers from it on go up) or deleted (a filter on that column alone
    // goes, a range loses it, the numbers above come down). True when a
    // filter went.
    bool bDecaleColonnes(int nCol, bool bInsertion);
    // The filters of columns nCol1 and nCol2 exchange their columns.
    void EchangeColonnes(int nCol1, int nCol2);
    // Every filter removed.
    void SupprimeTout() { m_tabFiltres.SupprimeTout(); }
    int nGetNbFiltre() const { return m_tabFiltres.nGetNbElement(); }
    bool bEstVide() const { return nGetNbFiltre() == 0; }
    // Filter i in list order (0 <= i < count), null otherwise.
    const STInfoFiltre* pstGetFiltre(int i) const;

    // ---- Types ----
    static bool sbTypeFiltreValide(int nType) { return nType >= FILTRE_EGAL && nType <= FILTRE_INF_EGAL; }
    // The abbreviation of a valid type ("=", "[=", ...); false otherwise.
    static bool sGetAbreviationTypeFiltre(int nType, CTString* psTexte);
    // The tooltip text number of a valid type, 0 otherwise.
    static int _nGetIDBulleFromType(int nType);

    // ---- Row tests (true when every filter passes) ----
    // A row as nNb values in column creation order.
    bool bVerifieFiltre(const CAny* ptabValeurs, int nNb, CChampTable* pclTable,
                        const CCacheVerificationFiltre& clCache) const;
    // A row of the table's storage: pDonneesLigne is the row's cell array
    // (const CChampTable::STCellData*), nNb its cell count; each cell read
    // through the table's vrclGetCellValueConstFromPData.
    bool bVerifieFiltreCellData(const void* pDonneesLigne, int nNb, CChampTable* pclTable,
                                const CCacheVerificationFiltre& clCache) const;
    // One value against one filter with its cache entry.
    static bool _bValVerifieFiltre(const CAny& clValeur, const STInfoFiltre& stFiltre,
                                   const stCACHEFILTRE& stCache);
    // Fills the cache entry of a filter on column nCol of the table.
    static void sInitInfoCache(CChampTable* pclTable, int nCol, const STInfoFiltre& stFiltre,
                               stCACHEFILTRE* pstCache);

    // ---- Text forms ----
    // The saved form: one line per filter ("col\tname\ttype\tvalue\ttypecode",
    // CR LF between lines). Left out: a filter whose type is not one of the
    // twelve, whose value is empty or of a kind that is not saved, whose
    // value text holds a tab, a CR or a LF, or does not convert back to the
    // value's type.
    void SerialiseStr(CTString* psTexte, CChampTable* pclTable) const;
    // Replaces the filters by those of a saved text; false (no filter left)
    // on any bad line. An empty or null text gives true.
    bool bDeserialiseStr(const wchar_t* pszTexte, CChampTable* pclTable);
    // "name;type;value" per filter, CR LF between lines.
    void GetDescriptionPourKL(CTString* psTexte, CChampTable* pclTable) const;
    // The tooltip of a filtered column; false when it has no filter.
    bool bGetTexteBulleSurCol(int nCol, CColonneDeTable* pclColonne, bool bAvecTitre, CTString* psTexte) const;

private:
    CTTableauPtr_DeleteRCV<STInfoFiltre> m_tabFiltres;
};
