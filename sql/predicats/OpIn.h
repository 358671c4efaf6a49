// COpIn, the expression node of value [NOT] IN (item, ...): the tested value
// is looked up in a hash set of the items' values, built on the first
// evaluation and compared the way the tested column compares (the engine's
// key form, the Unicode collation or the value). A single list parameter is
// replaced by the values its text lists.
#pragma once
#include <cstdint>
#include <memory>

#include "base/containers/Tableau.h"
#include "sql/expressions/OpExpression.h"

class COpIn : public COpExpression {
public:
    // Bit 0 of nFlags builds NOT IN; the items are added afterwards.
    COpIn(COpExpression* pclValeur, int nFlags, ICommandeForOp* piRequete);
    ~COpIn() override;

    // Bits of flag byte B of this class.
    static constexpr uint8_t FLAGB_TRIE = 0x08;

    // Adds an item (one reference taken).
    void AjouteItem(COpExpression* pcl);
    int nGetNbItem() const { return m_tabItems.nGetNbElement(); }
    COpExpression* pclGetItem(int i) const { return m_tabItems[i]; }

    // 0: the tested value; k = 1 .. n: item k.
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    // The base check, each item's, then the enumeration, combination and
    // UUID casts of the literal items.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // Boolean "found" (inverted for NOT IN); NULL for a NULL tested value,
    // and for a value not found in a list that holds NULL.
    void Evalue(CAny* pclResultat) override;
    bool bEvalue() override;
    // A single list parameter becomes the values of its text; items without
    // value drop out; null when no item is left.
    COpExpression* pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n) override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpIn* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    // Sorts the items by value for the planner (once).
    void SortTabValeur();
    // The number of distinct values in the set (0 before the first
    // evaluation).
    int nGetNbValeurEnsemble() const;

    // The items of a list text: separated by ;, a tab or CR LF; an item
    // starting with a quote runs to its last quote (separators inside kept);
    // doubled quotes become one. Values of type 110 (wide) or 18 (8-bit).
    static void s_ExtraitListe(const wchar_t* psz, CTTableau<CAny*>& tabValeurs);
    static void s_ExtraitListe(const char* psz, CTTableau<CAny*>& tabValeurs);

    // The set's hasher and comparer (public for the set's type).
    class CCmpAny {
    public:
        CCmpAny(COpIn* pclNoeud, int bFormeCle) : m_pclNoeud(pclNoeud), m_bFormeCle(bFormeCle) {}
        size_t operator()(const CAny* pcl) const;
        bool operator()(const CAny* a, const CAny* b) const;
        int bFormeCle() const { return m_bFormeCle; }

    private:
        COpIn* m_pclNoeud;
        int32_t m_bFormeCle;
    };
    class CEnsemble;

private:
    COpIn();
    void __PreCompute();
    void __PrepareValeurAvecEspace(CAny* pclValeur);
    bool __bVerifieEnumCast(CCorrecteurSql* pclCorrecteur);
    void _RemplaceParamByListe(CParameterValueSet& clValeurs);
    // The form a value takes in the set (key form or converted value).
    void __Forme(CAny* pclSortie, const CAny& clValeur, int bFormeCle, eNQTYPES eType, uint16_t wCle);

    CTTableau<COpExpression*> m_tabItems;
    std::unique_ptr<CEnsemble> m_pclEnsemble;
};
