// The table (and the looper, which is one) as the destination of a fill
// from a dynamic-object source: one value per column and attribute in
// creation order, each bound by its link (":member", or "member") to a
// member of the source's elements. Each element gives a row; the row keeps
// its element when the table writes its changes back, and a changed row is
// written into its element column by column.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/lien/LienGeneralise.h"
#include "gui/listes/ChampListeDestRemplissage.h"

class CChampTable;

// The list's destination answers for the table too (browsed names, allowed
// actions, the rows' elements); the table replaces only how a row is made
// from the values and how its columns read and write the elements.
class CDestRemplissageTable final : public CDestRemplissageListe {
public:
    explicit CDestRemplissageTable(CChampTable* pclTable);

    // A browsed file's current record read into one value per column and
    // attribute (the table's LitData).
    void vLitDataNQ(INQContextExtended* piContexte, CAny* pclValeurs, int nNbValeur, unsigned nOptions) override;
    // A row made of the values (one per column and attribute) appended in
    // bulk, keeping the position; -1 when none was added (the position
    // stays the caller's).
    int64_t vnAjouteDataFromAccesDirect(CAny* pclValeurs, int nNbValeur, int64_t hPosition, int64_t llLigne) override;
    // Rows keep their elements whenever the access is bound to a named
    // dynamic-object source; they must when the user may enter rows.
    bool vbSauveObjetMosaParLignePreferable() override;
    bool vbSauveObjetMosaParLigneImperatif() override;
    // Binds every column's member to the source (stops at the first
    // failure); the bindings go at the end of the fill.
    bool vbInitAvantRemplissageMosa(IObjetBase* piSource, CXError* pclErreur) override;
    void vTermApresRemplissageMosa() override;
    // Each column's value read from the element (stops at the first failure).
    bool vbLitDataMosa_Simple(CAny* pclValeurs, int nNbValeur, IObjetBase* piObjet, CXError* pclErreur) override;
    // Every bound column's cell of the row written into the element; a row
    // lacking a cell writes nothing; stops at the first failing member.
    bool vbEcritDataMosa(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur) override;

private:
    CChampTable* m_pclTable;
    // One link per column and attribute in creation order (null: the column
    // has no member), made for a fill or a write.
    std::vector<std::unique_ptr<CLienGeneralise>> m_tabLiens;
};
