// The accesses of the stand-in that are not tables: joins and products,
// unions, query results, grouping, DISTINCT and sorted views, snapshots and
// memory accesses. They share this base: the 85 slots of IDataAccess over
// a row source that subclasses give (first, next, a column's value), items
// (IItemData) that read a column of the current row, the settings a caller
// hands over before reading (query mode, DISTINCT, partial selection,
// HAVING, breakable) and vExplain.
//
// Choices where the callers leave the meaning to the engine:
//   columns         found by item name and, when given, by file or alias
//                   name (case and accents ignored)
//   xllHNbEnr       the number of rows (a view fills itself first)
//   eGetAccessType  1 a join or product, 2 a union, 3 a view or snapshot,
//                   4 a memory access
//   vxpiCopyContext a new access of the same kind that reads on its own:
//                   a join or union over copies of its accesses (slot 6
//                   of each), with its columns, join filter and settings;
//                   a view whose rows are held, a memory access holding the
//                   same rows; its record filter copied as well
//   xHCreeVue       an empty sort list is accepted everywhere (rows as they
//                   come); sorts are made by the views that hold their rows
//   the table-only operations (keys, statistics, writes, links) answer
//   null, -1 or false, or throw "not available on a view" for x operations
#pragma once
#include <functional>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/SuiteDB.h"

class CAny;
class INoeudXML;

namespace kvdb {

class CAccesVueDB;
class CAccesDonneesDB;

// One column of a row set.
struct SColonneVue {
    std::wstring sFichier;  // file or alias name ("" for a computed column)
    std::wstring sNom;      // item name
    int nType = 0;          // item type (0: taken from the values)
    uint32_t dwPliage = 0;  // folding of texts in sorts and groups
    bool bInvisible = false;
    int nTaille = 0;        // the size the statement's item declares (0: none)
};

// The description of a column (IItem, with its INAItemDescription).
class CItemColonneDB final : public IItem, public INAItemDescription {
public:
    CItemColonneDB(CAccesVueDB* pVue, int nColonne) : m_pVue(pVue), m_nColonne(nColonne) {}
    int nGetTypeRubrique() override;
    int nGetNbComposante() override { return 1; }
    IItem* piGetComposante(int n) override { return n == 0 ? this : nullptr; }
    const wchar_t* pszGetNom() override;
    const wchar_t* pszGetNomComposante() override { return pszGetNom(); }
    bool bComposee() override { return false; }
    uint32_t dwGetFlags() override { return 0; }
    uint32_t dwGetFlagsComposante(int) override { return 0; }
    INAItemDescription* piGetDescription() override { return this; }
    int nGetTypeKL() override;
    const wchar_t* pszGetNomCollation() override { return L""; }
    uint32_t dwGetCollation() override;
    const wchar_t* pszGetNomPourComposante(IItem*) override { return pszGetNom(); }
    const wchar_t* pszGetNomCompare() override { return pszGetNom(); }
    // The size the statement's item declared for the column (a table's
    // text item: its declared length), 0 when it gave none.
    int nGetTaille(int) override;

private:
    CAccesVueDB* m_pVue;
    int m_nColonne;
};

// The item of a column: reads the current row's value through the view.
class CItemVueDB final : public IItemData {
public:
    CItemVueDB(CAccesVueDB* pVue, int nColonne) : m_pVue(pVue), m_nColonne(nColonne), m_item(pVue, nColonne) {}
    IItem* piGetItem() override { return &m_item; }
    IDataAccess* piGetDataAccess() override;
    void vxConvertitCle(CAny* pclSortie, const CAny* pclValeur, unsigned nMode) override;
    int nGetTypeCle() override;
    bool bSetValeur(int nIndice, const CAny* pclValeur) override;
    void vxCopieDe(IItemData* piSource) override;
    void vGetValeurDefaut(CAny* pclValeur) override;
    void* hGetCle() override { return nullptr; }
    const wchar_t* pszGetNom() override { return m_item.pszGetNom(); }
    bool bGetValeur(CAny* pclValeur, int nIndice, unsigned nOption) override;
    int vnApresLecture(int) override { return 0; }
    void* hGetHandleVM() override { return nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return false; }
    // Compares as the column's texts compare (its folding).
    ILocale* piGetCollateur() override;
    int nColonne() const { return m_nColonne; }
    CAccesVueDB* pVue() const { return m_pVue; }

private:
    // The view's piItemCleColonne for the column, asked once: a join's
    // inner filter converts each outer row's value through it.
    IItemData* piCle();
    CAccesVueDB* m_pVue;
    int m_nColonne;
    CItemColonneDB m_item;
    CCollateurDB m_collateur{0};
    IItemData* m_piCle = nullptr;
    bool m_bCleCherchee = false;
};

// The identity of the table records behind a row a query result keeps (the
// text sIdentiteSource gives). A row of a join of two tables keeps its two
// records as numbers and writes the text only when asked: most results
// are never asked.
class CIdentiteLigne {
public:
    CIdentiteLigne() = default;
    CIdentiteLigne(std::string s) : m_sTexte(std::move(s)) {}  // NOLINT: a text is an identity
    // The two records of a join's row: each side's alias as
    // s_AjouteIdentiteTable writes it (no separator in it), its table and
    // its record.
    static CIdentiteLigne Paire(const std::string& sAliasG, int nTableG, uint64_t nNumeroG, const std::string& sAliasD,
                                int nTableD, uint64_t nNumeroD);
    std::string sTexte() const;

private:
    std::string m_sTexte;  // the text, or both aliases one after the other
    uint64_t m_anNumero[2] = {0, 0};
    int m_anTable[2] = {0, 0};
    uint32_t m_nAliasG = 0;
    bool m_bPaire = false;
};

// The base of the accesses over rows (one reference for its creator).
class CAccesVueDB : public IDataAccess {
public:
    // ---- what a row source gives ----
    // First (bArriere: last) row; false when there is none.
    virtual bool bLitPremier(bool bArriere) = 0;
    // The next row in that direction; false past the end.
    virtual bool bLitSuivant(bool bArriere) = 0;
    // The current row's value of a column; false out of the rows.
    virtual bool bValeurColonne(int nColonne, CAny* pclValeur) = 0;
    // A column by file and item name (file null or empty: any); -1 when
    // none. Sources that find their columns on demand append them here.
    virtual int nChercheColonne(const wchar_t* pszFichier, const wchar_t* pszNom);
    // Every column the source can give (a view over "*" asks for them).
    virtual void ToutesColonnes() {}
    // The item that gives a column its key type word and key forms: the
    // table's item the source reads the column straight from, when that
    // item is a key's (null for every other column). The same item for
    // the source's life.
    virtual IItemData* piItemCleColonne(int /*nColonne*/) { return nullptr; }
    // The identity of the current row among the rows of its sources (a
    // union that merges alternatives drops a row already given).
    virtual std::string sIdentite() = 0;
    // The identity of the table records behind the current row, the same
    // through every copy of it (a query result, a snapshot, a join of
    // them); empty when the row stands for no one set of records (a
    // group). By default the row's own identity.
    virtual std::string sIdentiteSource() { return sIdentite(); }
    // The same, kept by a query result for its current row: written out
    // only when read.
    virtual CIdentiteLigne IdentiteSourceLigne() { return CIdentiteLigne(sIdentiteSource()); }
    // That identity for any access: a table's record, else a view's.
    static std::string s_sIdentiteSource(IDataAccess* pi);
    // A table's part of it: its record's identity appended to s (pi: the
    // table's access as the query names it, pt: the table behind it).
    static void s_AjouteIdentiteTable(std::string& s, IDataAccess* pi, CAccesDonneesDB* pt);
    // Its alias part alone.
    static void s_AjouteAliasIdentite(std::string& s, IDataAccess* pi, CAccesDonneesDB* pt);
    // Writes the access's element(s) under the node.
    virtual void Explique(INoeudXML* piNoeud) = 0;
    // A memory access's item given a value for the record being built.
    virtual bool bPoseValeur(int, const CAny*) { return false; }
    // The number of rows (-1 when the source cannot tell without reading).
    virtual int64_t nNbLignes() { return -1; }
    // The accesses the rows are read from (none for held rows), for the
    // binding of vRemplitTabItemDataRestant.
    virtual void PourSources(const std::function<void(IDataAccess*)>&) {}

    const std::vector<SColonneVue>& Colonnes() const { return m_tabColonnes; }
    // Room for n columns (a list whose length is known before it is made).
    void ReserveColonnes(size_t n) { m_tabColonnes.reserve(n); }
    bool bEnDehors() const { return m_bEnDehors; }
    IItemData* piItemColonne(int nColonne);
    const std::wstring& sNom() const { return m_sNom; }
    // Whether the view is read as one table of a query under its own name
    // (a FROM sub-query's result, a stored view).
    bool bTableDeRequete() const;

    // ---- IDataAccess ----
    IItemData* piGetItemData(const wchar_t* pszNom) override;
    IItemData* vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                    IDataAccessE::eITEMSEARCHLEVEL eNiveau) override;
    IOpFullText* piGetOpFullText(const wchar_t*, const wchar_t*, const wchar_t*, int) override { return nullptr; }
    IDataAccessSqlOp* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override;
    bool bGetInterfaceHashReference(IDataAccessSqlOp**, CHashTableBounce*, unsigned) override { return false; }
    void vxSetFilter(ISQLFilter*, int, int) override;
    ITableDesc* piGetTableDesc() override { return nullptr; }
    IItemData* piGetDefaultParsingItem() override { return nullptr; }
    void xAddResetFilterEntry_OldQueryOptimizer(IDataAccess*, IItemData*, IDataAccess*, IItemData*, int,
                                                IDataAccess*) override {}
    ILink* piGetLink(ILinkE::eSIDE*, const wchar_t*, const wchar_t*, const wchar_t*) override { return nullptr; }
    void xSetQueryParseKey(const wchar_t*, _eHORDER) override {}
    void xHConstruitValCle(CAny*, const wchar_t*, unsigned, CAny**) override;
    const wchar_t* pszGetQueryParseKey() override { return L""; }
    const wchar_t* pszGetName() override { return m_sNom.c_str(); }
    const wchar_t* pszGetAliasNameInQuery() override { return m_sAlias.empty() ? m_sNom.c_str() : m_sAlias.c_str(); }
    int64_t vxllStatNbRecordRange(const wchar_t*, const CAny*, IDataAccess::ESTATEQ, const CAny*, IDataAccess::ESTATEQ,
                                  IDataAccess::ESTATINC, int, int) override {
        return -1;
    }
    int64_t xllHNbEnr(unsigned nMode, unsigned nOptions) override;
    int64_t xllStatNbRecord(const wchar_t*) override { return -1; }
    int64_t xllStatNbDDuplicates(const wchar_t*) override { return -1; }
    void xSetAliasNameInQuery(const wchar_t* pszAlias) override { m_sAlias = pszAlias ? pszAlias : L""; }
    void xHOuvre(eACCESSNQ, unsigned, const wchar_t*) override {}
    const wchar_t* pszGetALIASNAMEINQUERY() override;
    void xHModifie(long, unsigned long, CInfoPathReplication*) override;
    void xHAjoute(unsigned long, CDistinctRecordHash*, CInfoPathReplication*) override;
    void SetQueryMode() override { m_bModeRequete = true; }
    void SetDistinctRecord(int b) override { m_bDistinct = b != 0; }
    void SetPartOption(eOPTIONSELECTPARTIEL e) override { m_nPartiel = static_cast<int>(e); }
    void SetPartNumber(unsigned n) override { m_nPartNombre = n; }
    void SetPartPercent(int b) override { m_bPourcent = b != 0; }
    void SetHaving(IExpEvaluable* pi) override;
    void SetBreakable(int b) override { m_bInterruptible = b != 0; }
    void vxExecuteSQLCommand(const wchar_t*) override;
    int eGetAccessType() override { return m_nGenre; }
    void xHCreeVue(ITTableau<_stITEMNAMEORDERED>&, const wchar_t*, int, unsigned) override;
    void vxSetSQLCode(const CXYString<wchar_t>&) override {}
    void xParseFirst(const wchar_t*, unsigned) override;
    void xParseLast(const wchar_t*, unsigned) override;
    void xParseNext(const wchar_t*, long, unsigned) override;
    void xParsePrevious(const wchar_t*, long, unsigned) override;
    void xSearch(const wchar_t*, const CAny*, unsigned) override;
    void xHAnnuleRecherche(const wchar_t*) override {}
    bool bGetHEnDehors() override { return m_bEnDehors; }
    bool bGetHTrouve() override { return !m_bEnDehors; }
    void xHExecuteVue(const wchar_t*) override {}
    ISQLFilter* piGetFilter() override { return m_piFiltre; }
    bool vbSnapShot() override { return false; }
    bool bStatAvailable(const wchar_t*) override { return false; }
    uint32_t vxdwGetCharset() override { return 0; }
    void StopFilling() override { m_bArret = true; }
    bool vbQuery() override { return m_bModeRequete; }
    bool bFirstComponentInComposedKey(const wchar_t*) override { return false; }
    void xSetFilterLeft_OldQueryOptimizer(ISQLFilter*) override {}
    void xSetFilterJointureSelectionSeule_OldQueryOptimizer(ISQLFilter*) override {}
    void xSetFilterJointureUniquement_OldQueryOptimizer(ISQLFilter*) override {}
    void SetPartOffset(unsigned n) override { m_nPartDecalage = n; }
    // The n-th visible column, null past the last.
    IItemData* piGetItemDataIndice(unsigned nIndice) override;
    IRecord* piGetCopyRecord(unsigned, IRecord*, CXError*) override { return nullptr; }
    // Directions 0 first, 1 last, 2 next, 3 previous; with the flags
    // LECTURE_POSITIONNEE, 2 moves by the count and 4 goes to a row number.
    static constexpr unsigned LECTURE_POSITIONNEE = 0x2081;
    bool bHLitxxx(const wchar_t* pszCle, CTableE::ePARSEDIRECTION eSens, long nEnregistrement, unsigned nOptions,
                  CXError* pclErreur) override;
    bool bHLit(long, unsigned, CXError* pclErreur) override;
    IRecord* piGetCopyDefaultRecord(unsigned, CXError*) override { return nullptr; }
    bool bHAjoute(IRecord*, unsigned, CXError* pclErreur) override;
    bool bHModifie(IRecord*, IRecord*, unsigned, CXError* pclErreur) override;
    bool bHSupprime(IRecord*, unsigned, CXError* pclErreur) override;
    bool bHOuvre(eACCESSNQ, unsigned, const wchar_t*, int, CXError*) override { return true; }
    const wchar_t* pszHFiltre(const CXYString<wchar_t>&, int, CXError* pclErreur) override;
    void SetFiltreJoin(IExpEvaluable*) override;
    void xAddResetFilterEntry(IItemData*, IDataAccess*) override;
    void vExplain(INoeudXML* piNoeud) override;
    void vxHBuildKeyValueByIndice(CAny*, unsigned, unsigned, CAny**) override;
    int64_t vxllStatNbRecordRangeByIndice(unsigned, const CAny*, IDataAccess::ESTATEQ, const CAny*,
                                          IDataAccess::ESTATEQ, IDataAccess::ESTATINC, int, int) override {
        return -1;
    }
    bool bHOuvreInterne(eACCESSNQ, unsigned, const wchar_t*, int, CXError*) override { return true; }
    int viGetQueryAccess() override { return 0; }
    // Binds the columns of an outer query that the filter's conditions read
    // (the outer access is handed to a correlated sub-query's accesses),
    // then those of the rows' sources: a sub-query never read (its outer
    // query had no row) lets go of its statements all the same.
    void vRemplitTabItemDataRestant() override;
    void vxResetFilter(int n) override;
    void vInitTelemetry() override {}
    const wchar_t* vpszGetPhysicalName() override { return pszGetName(); }
    void vCalculateKeyValue(unsigned, CAny*, const CAny*, unsigned) override {}
    CDataAccess* vpclGetDataAccess() override { return nullptr; }
    IDataAccess* vpiUnproxy() override { return this; }
    bool vbIsXBase() override { return false; }
    int veHEtat(long, unsigned, CXError*) override { return m_bEnDehors ? 0 : 1; }
    void xSetQueryParseSequential() override {}

protected:
    CAccesVueDB(std::wstring sNom, int nGenre);
    // The copy of the row source for a context copy (one reference for the
    // caller), the settings left to vxpiCopyContext; null: held rows.
    virtual CAccesVueDB* pCopieContexte(CHashTableBounce*, ICopyContextInfo*, unsigned) { return nullptr; }
    // An access copied through its slot 6; an error when it gives none.
    static IDataAccess* s_xpiCopieAcces(IDataAccess* pi, CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                        unsigned nOptions);
    ~CAccesVueDB() override;
    [[noreturn]] static void xErreur(const std::wstring& s);
    int nAjouteColonne(SColonneVue c);
    // The first (or last) row the filter keeps.
    void Parcourt(bool bDernier);

    std::wstring m_sNom, m_sAlias, m_sAliasMajuscule;
    int m_nGenre;
    // The record filter of a query that reads this view as one of its
    // tables (one reference): rows it refuses are skipped.
    ISQLFilter* m_piFiltre = nullptr;
    bool bRetenue();
    std::vector<SColonneVue> m_tabColonnes;
    // By column, made on demand in place (a deque never moves them).
    CSuiteDB<std::optional<CItemVueDB>> m_tabItems;
    bool m_bEnDehors = true;
    // Settings handed over before reading.
    bool m_bModeRequete = false, m_bDistinct = false, m_bPourcent = false, m_bInterruptible = false;
    bool m_bArret = false;
    int m_nPartiel = 0;
    unsigned m_nPartNombre = 0, m_nPartDecalage = 0;
    IExpEvaluable* m_piHaving = nullptr;  // one reference
};

// The access behind a proxy and, when it is one of ours, the view or table
// class (null otherwise).
CAccesVueDB* pVueDe(IDataAccess* pi);
class CAccesDonneesDB;
CAccesDonneesDB* pTableDe(IDataAccess* pi);
// Whether an evaluated condition holds: true, a non-zero number or a
// non-empty text other than "0"; NULL never holds.
bool bVrai(const CAny& v);
// Evaluates an expression; its evaluation error is thrown when it fails.
void xEvalue(IExpEvaluable* pi, CAny* pclResultat);
// Appends the key form of a value (memcmp order is the sort order): by the
// item type when it is known, else by the value's kind (numbers as reals,
// texts as wide texts); NULL sorts first. False when it has none.
bool bAjouteFormeValeur(std::string& s, const CAny& v, int nType, uint32_t dwPliage, bool bDescendant);
// Writes "<nom attr=...>" under a node; the new element (null when refused).
INoeudXML* piAjouteElement(INoeudXML* piParent, const char* pszNom,
                           const std::vector<std::pair<const char*, std::wstring>>& tabAttributs);

}  // namespace kvdb
