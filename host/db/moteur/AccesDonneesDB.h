// The engine interfaces over the stand-in's tables, as the SQL module calls
// them by slot: the table access (IDataAccess), its items (IItemData), the
// descriptions (ITableDesc with INQDatabaseDesc, IItem with
// INAItemDescription), links (ILink) and the collator of a text key
// (ILocale). Values cross as CAny: integers as 64-bit integers, reals as
// 8-byte reals, texts, decimals and fixed-digit dates and times as wide
// texts, bytes as binary values; NULL as a value with the Null and database
// NULL flags. Key forms cross as binary values.
//
// Choices where the callers leave the meaning to the engine:
//   xllHNbEnr           mode 8 the record slots, any other mode the records
//   xSearch options     bit 0 a generic search (the value a prefix)
//   bHLitxxx direction  0 first, 1 last, 2 next, 3 previous
//   key conversion      mode 1 the highest form beginning with the value,
//                       any other mode the value's own form
//   range statistics    a null bound is open; ESTATEQ 0 takes the bound in,
//                       any other value leaves it out
//   IItemData slot 3    the key type word (wTypeCleDe): 0 no key; a key has
//                       0x4000 unique or 0x2000 duplicates, 0x400
//                       descending or 0x800 ascending, its folding bits as
//                       INQUtil reads them (1 case, 2 accents, 4
//                       punctuation) and the same as flags (0x80, 0x40,
//                       0x20); a plain key compares exactly
//   IItem flags         0x1000 a key, 0x4000 unique, 0x400 descending, and
//                       the folding flags 0x80 case, 0x40 accents, 0x20
//                       punctuation
//   eGetAccessType      0 (a plain table)
//   parsing with a filter  a walk with no key (slots 38 to 41, and 60)
//                       goes through the installed record filter (slot 8,
//                       one reference held): its browse key, ranges,
//                       intervals and verdict (LectureFiltreeDB.h); a named
//                       key reads the table as it stands
//   vxResetFilter       the filter's xReset with the same argument (with 0,
//                       the own condition's filter below is reset too)
//   slots 54-56         the older optimizer's filters, each held with a
//                       reference; the own condition's (55) gives the walk
//                       its browse key and ranges when the record filter
//                       names none; the join-only one (56) is not read
//                       (the record filter's verdict holds its conditions),
//                       nor the left-join one (54: the join decides the
//                       matches of its left rows through the inner side).
//                       Slot 11 does nothing on a table (it reads no other
//                       access again)
//   pszHFiltre          a new filter from the module's filter manager,
//                       given the text (option n) and the query parse key
//                       (xInit of slot 3), installed; the answer is its
//                       browse key
//   vExplain            a "table" element (name, alias, browse key, and with
//                       a filter its ranges and intervals)
//   values taken in     an 8-bit text value is code page 1252 text (the
//                       item's page); integers, currency and decimals go to
//                       real and decimal items; a value of type 0 is NULL.
//                       An 8-bit item refuses, by name, a text with a
//                       character 1252 cannot hold; searched, such a text
//                       sorts after the item's texts and equals none
// Views, joins and unions are other accesses (AccesVueDB.h, JointureDB.h,
// UnionDB.h, VueMemoireDB.h). Statements write through the execute
// operation (EcritureRequeteDB.h) and the items' write slots; the record
// writing operations of the access itself (xHAjoute, bHModifie ...) throw a
// CXError "not available in the engine stand-in".
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "host/db/AccesTable.h"
#include "host/db/moteur/LectureFiltreeDB.h"

class CAny;
class ISQLFilterManager;
class ITableManager;

namespace kvdb {

// A value of an item type from a CAny (false when it cannot be one).
bool bValeurDepuisAny(int nType, const CAny& any, SValeur* pv);
// The CAny of a value.
void ValeurVersAny(const SValeur& v, CAny* pAny);
// The key form of searched values (bMaximale: the highest form beginning
// with them, key conversion mode 1). An 8-bit text component may be given a
// text that code page 1252 cannot hold: its form sorts that text among the
// stored ones and equals none of them.
bool bFormeCleRecherche(std::string* psForme, const std::vector<SComposanteCle>& tabComp,
                        const std::vector<SValeur>& tabVal, bool bMaximale);
// The size an item of that type has when its declaration gives none.
int nTailleDefaut(int nType);
// The key type word of a key (IItemData slot 3).
uint16_t wTypeCleDe(const SCle& cle);

class CAccesDonneesDB;
class CRechercheTexteDB;

// The description of an item, or of a key (its components are items).
class CItemDB final : public IItem, public INAItemDescription {
public:
    CItemDB(std::shared_ptr<CBase> pBase, int nTable, int nRubrique, int nCle);
    int nGetTypeRubrique() override;
    int nGetNbComposante() override;
    IItem* piGetComposante(int nIndice) override;
    const wchar_t* pszGetNom() override;
    const wchar_t* pszGetNomComposante() override;
    bool bComposee() override;
    uint32_t dwGetFlags() override;
    uint32_t dwGetFlagsComposante(int nIndice) override;
    INAItemDescription* piGetDescription() override { return this; }
    int nGetTypeKL() override;
    const wchar_t* pszGetNomCollation() override;
    uint32_t dwGetCollation() override;
    const wchar_t* pszGetNomPourComposante(IItem* piComposante) override;
    const wchar_t* pszGetNomCompare() override { return pszGetNom(); }
    bool bEstCle() override { return (dwGetFlags() & 0x1000) != 0; }
    // A key's own number; for an item, the key that is the item alone.
    int nGetNumeroCle() override;
    int nGetTaille(int nIndice) override;
    // Between keys of equal estimates a unique key is preferred.
    bool vbClePreferee() override { return (dwGetFlags() & 0x4000) != 0; }

    const STable& Table() const { return m_pBase->Schema().tabTables[m_nTable]; }
    int nCle() const { return m_nCle; }
    int nRubrique() const { return m_nRubrique; }

private:
    std::shared_ptr<CBase> m_pBase;
    int m_nTable, m_nRubrique, m_nCle;  // an item (nCle -1) or a key
    std::wstring m_sCollation;
    std::vector<std::unique_ptr<CItemDB>> m_tabComposantes;
};

// A table's description; its database description is itself. Counted: it
// starts with one reference for its creator, vRelease gives one back and
// pPrend takes one. Its items (then keys) are all made with it and never
// change, so one description may be shared (CDescriptionsDB).
class CTableDescDB final : public ITableDesc, public INQDatabaseDesc {
public:
    CTableDescDB(std::shared_ptr<CBase> pBase, int nTable);
    void vRelease() override {
        if (m_nReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    CTableDescDB* pPrend() {
        m_nReferences.fetch_add(1, std::memory_order_relaxed);
        return this;
    }
    // Item i of the table, then key i - (number of items).
    CItemDB* pItemDescription(size_t i) { return m_tabItems[i].get(); }
    IItem* piGetItem(const wchar_t* pszNom) override;
    IItem* piGetCle(int nIndice) override;
    int nGetNbCle() override;
    // The table as a data-source description (DescriptionSourceDB.h), made
    // on first request and held as long as this description; a caller that
    // keeps it takes its own reference (its slot 8).
    INQDataSourceDescription* piGetDataSourceDescription() override;
    INQDatabaseDesc* piGetDatabaseDesc() override { return this; }
    // A modifiable copy of the table's current layout (DescriptionModifiableDB.h).
    INQTableDescription* vpiCopieModifiable(int n) override;
    bool vbParcoursSequentielDistinct() override { return true; }
    bool vbTexteFixeAvecEspaces() override { return false; }

private:
    ~CTableDescDB();
    std::shared_ptr<CBase> m_pBase;
    int m_nTable;
    std::atomic<int> m_nReferences{1};
    std::vector<std::unique_ptr<CItemDB>> m_tabItems;  // items then keys
    std::atomic<INQDataSourceDescription*> m_piSource{nullptr};
};

// The descriptions of a database's tables, one for each table element, made
// when first asked for and kept: a table's element never changes (a new
// layout is a new element, DROP leaves it no longer current), so the
// description of an element stays exact however the schema changes. A
// table manager and the accesses it opens share them: a statement asks for
// its tables' descriptions many times (check, planning, filters).
class CDescriptionsDB {
public:
    explicit CDescriptionsDB(std::shared_ptr<CBase> pBase) : m_pBase(std::move(pBase)) {}
    ~CDescriptionsDB();
    CDescriptionsDB(const CDescriptionsDB&) = delete;
    CDescriptionsDB& operator=(const CDescriptionsDB&) = delete;
    // The description of table element nTable, with a reference for the caller.
    CTableDescDB* pDescription(int nTable);

private:
    std::shared_ptr<CBase> m_pBase;
    std::mutex m_mutex;
    std::vector<CTableDescDB*> m_tab;  // one reference each, null until asked for
};

class CLienDB final : public ILink {
public:
    explicit CLienDB(const SLien& l) : m_lien(l) {}
    void vRelease() override { delete this; }
    const wchar_t* pszGetTableSource() override { return m_lien.sTable1.c_str(); }
    const wchar_t* pszGetRubriqueSource() override { return m_lien.sRubrique1.c_str(); }
    const wchar_t* pszGetRubriqueLiee() override { return m_lien.sRubrique2.c_str(); }
    int nGetCardinaliteMin1() override { return m_lien.nMin1; }
    int nGetCardinaliteMax1() override { return m_lien.nMax1; }
    int nGetCardinaliteMin2() override { return m_lien.nMin2; }
    int nGetCardinaliteMax2() override { return m_lien.nMax2; }

private:
    ~CLienDB() = default;
    SLien m_lien;
};

// Compares texts as a key with that folding compares them.
class CCollateurDB final : public ILocale {
public:
    explicit CCollateurDB(uint32_t dwPliage) : m_dwPliage(dwPliage) {}
    int nCompareTexte(const wchar_t* psz1, const wchar_t* psz2) override;
    int nCompareCle(const void* pCle1, uint32_t nTaille1, const void* pCle2, uint32_t nTaille2) override;
    uint32_t dwHashCle(const void* pCle, uint32_t nTaille) override;
    uint32_t dwHashTexte(const wchar_t* psz) override;
    void vMajuscule(wchar_t* psz) override;
    void vMinuscule(wchar_t* psz) override;
    int nCompareUTF16(const uint16_t* pw1, uint32_t nLongueur1, const uint16_t* pw2, uint32_t nLongueur2) override;

private:
    std::string sForme(const std::wstring& s) const;
    uint32_t m_dwPliage;
};

// One item (or key) of a table access.
class CItemDataDB final : public IItemData {
public:
    // pItem: the item's description (the access's table description holds it).
    CItemDataDB(CAccesDonneesDB* pAcces, CItemDB* pItem, int nRubrique, int nCle);
    IItem* piGetItem() override { return m_pItem; }
    IDataAccess* piGetDataAccess() override;
    void vxConvertitCle(CAny* pclSortie, const CAny* pclValeur, unsigned nMode) override;
    int nGetTypeCle() override;
    // Slots 4 to 6 write into the access's record being written (false, or
    // a CXError, when none is open or the value does not convert); slot 6
    // with a null value gives the item its default.
    bool bSetValeur(int nIndice, const CAny* pclValeur) override;
    void vxCopieDe(IItemData* piSource) override;
    void vGetValeurDefaut(CAny* pclValeur) override;
    void* hGetCle() override;
    const wchar_t* pszGetNom() override { return m_pItem->pszGetNom(); }
    bool bGetValeur(CAny* pclValeur, int nIndice, unsigned nOption) override;
    int vnApresLecture(int nIndice) override { return 0; }
    void* hGetHandleVM() override { return nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return m_nCle >= 0; }
    ILocale* piGetCollateur() override { return &m_collateur; }
    // Slot 17: texts and numbers of the component's own kind, read in place
    // in the record (CAccesTable::bCompareFormeDans).
    bool vbCompareFormeCle(int* pnOrdre, const void* pForme, uint32_t nTaille, int nTypeRubrique,
                           uint16_t wTypeCle) override;
    // Appends the sort form of the current record's value, read as the
    // engine holds it (no CAny), when that form is the one the value read
    // by bGetValeur would give for type nType (a number or text of the
    // item's own kind, or NULL); false, nothing appended, otherwise.
    bool bAjouteFormeTriDirecte(std::string& s, int nType, uint32_t dwPliage, bool bDescendant);
    // The current record's value as the engine holds it, into *pv (its
    // buffers reused), when the item is one of type nType (false, *pv
    // untouched, otherwise, or out of the records).
    bool bValeurDeType(int nType, SValeur* pv);
    // The current record's value as the engine holds it (what bGetValeur
    // turns into a CAny), into *pv (its buffers reused); false, *pv
    // untouched, out of the records or for a key's item.
    bool bValeurCourante(SValeur* pv);

private:
    CAccesDonneesDB* m_pAcces;
    CItemDB* m_pItem;
    int m_nRubrique, m_nCle;
    // The key type word, read once (-1 until then): the key an item is
    // walked by is chosen for the item's life.
    int m_nTypeCle = -1;
    // Whether the key is this signed 64-bit item alone, read once (-1
    // until then): 0 no, 1 ascending, 2 descending.
    int m_nFormeEntiere = -1;
    CCollateurDB m_collateur;
};

// A counted table access (starts with one reference for its creator).
class CAccesDonneesDB final : public IDataAccess {
public:
    // pDescriptions: where the table's description comes from (a new one
    // for the access when null).
    static CAccesDonneesDB* pOuvre(std::shared_ptr<CBase> pBase, std::wstring_view sTable, std::string* psErreur,
                                   std::shared_ptr<CDescriptionsDB> pDescriptions = nullptr);

    CAccesTable& Acces() { return *m_pAcces; }
    std::shared_ptr<CBase> Base() const { return m_pBase; }
    int nTable() const { return m_nTable; }
    // The key of a name (an empty or null name: the parse key set by slot
    // 13, else record order); -2 when the table has no such key.
    int nCleDeNom(const wchar_t* pszCle) const;
    // The key form of key nCle for the values given (one CAny per
    // component, or one value for the whole of a simple key).
    std::string sFormeCle(int nCle, const CAny* pclValeurs, int nValeurs, unsigned nMode);

    IItemData* piGetItemData(const wchar_t* pszNom) override;
    IItemData* vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                    IDataAccessE::eITEMSEARCHLEVEL eNiveau) override;
    // A full-text search on an index of the table (bTout: every word must
    // be found); null when the table has no such index.
    IOpFullText* piGetOpFullText(const wchar_t* pszTable, const wchar_t* pszIndex, const wchar_t* pszTexte,
                                 int bTout) override;
    IDataAccessSqlOp* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) override;
    bool bGetInterfaceHashReference(IDataAccessSqlOp**, CHashTableBounce*, unsigned) override { return false; }
    void vxSetFilter(ISQLFilter* piFiltre, int, int) override;
    ITableDesc* piGetTableDesc() override;
    IItemData* piGetDefaultParsingItem() override;
    void xAddResetFilterEntry_OldQueryOptimizer(IDataAccess*, IItemData*, IDataAccess*, IItemData*, int,
                                                IDataAccess*) override;
    ILink* piGetLink(ILinkE::eSIDE* peCote, const wchar_t* pszRubrique, const wchar_t* pszFichierLie,
                     const wchar_t* pszRubriqueLiee) override;
    void xSetQueryParseKey(const wchar_t* pszCle, _eHORDER eOrdre) override;
    void xHConstruitValCle(CAny* pclValeurs, const wchar_t* pszCle, unsigned nMode, CAny** ppclCle) override;
    const wchar_t* pszGetQueryParseKey() override;
    const wchar_t* pszGetName() override { return Table().sNom.c_str(); }
    const wchar_t* pszGetAliasNameInQuery() override { return m_sAlias.empty() ? pszGetName() : m_sAlias.c_str(); }
    int64_t vxllStatNbRecordRange(const wchar_t* pszCle, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                  const CAny* pclMax, IDataAccess::ESTATEQ eMax, IDataAccess::ESTATINC eInc, int n1,
                                  int n2) override;
    int64_t xllHNbEnr(unsigned nMode, unsigned nOptions) override { return m_pAcces->nNbEnr(nMode); }
    int64_t xllStatNbRecord(const wchar_t* pszCle) override;
    int64_t xllStatNbDDuplicates(const wchar_t* pszCle) override;
    void xSetAliasNameInQuery(const wchar_t* pszAlias) override {
        m_sAlias = pszAlias ? pszAlias : L"";
        m_bAliasIdentite = false;
    }
    // The alias in the query as a record's source identity writes it (each
    // character's low seven bits), made once for each alias (a query result
    // asks for each row it keeps).
    const std::string& sAliasIdentite();
    void xHOuvre(eACCESSNQ, unsigned, const wchar_t*) override {}
    const wchar_t* pszGetALIASNAMEINQUERY() override;
    void xHModifie(long, unsigned long, CInfoPathReplication*) override;
    void xHAjoute(unsigned long, CDistinctRecordHash*, CInfoPathReplication*) override;
    void SetQueryMode() override {}
    void SetDistinctRecord(int) override {}
    void SetPartOption(eOPTIONSELECTPARTIEL) override {}
    void SetPartNumber(unsigned) override {}
    void SetPartPercent(int) override {}
    void SetHaving(IExpEvaluable*) override {}
    void SetBreakable(int) override {}
    void vxExecuteSQLCommand(const wchar_t*) override;
    int eGetAccessType() override { return 0; }
    void xHCreeVue(ITTableau<_stITEMNAMEORDERED>&, const wchar_t*, int, unsigned) override;
    void vxSetSQLCode(const CXYString<wchar_t>&) override {}
    void xParseFirst(const wchar_t* pszCle, unsigned nOptions) override;
    void xParseLast(const wchar_t* pszCle, unsigned nOptions) override;
    void xParseNext(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) override;
    void xParsePrevious(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) override;
    void xSearch(const wchar_t* pszCle, const CAny* pclValeur, unsigned nOptions) override;
    void xHAnnuleRecherche(const wchar_t*) override;
    bool bGetHEnDehors() override { return m_pAcces->bEnDehors(); }
    bool bGetHTrouve() override { return m_pAcces->bTrouve(); }
    void xHExecuteVue(const wchar_t*) override;
    ISQLFilter* piGetFilter() override { return m_piFiltre; }
    bool vbSnapShot() override { return false; }
    bool bStatAvailable(const wchar_t* pszCle) override { return nCleDeNom(pszCle) >= 0; }
    uint32_t vxdwGetCharset() override { return 0; }
    void StopFilling() override {}
    bool vbQuery() override { return false; }
    bool bFirstComponentInComposedKey(const wchar_t* pszRubrique) override;
    // The older optimizer's filters of a joined table, each kept with one
    // reference: the left-join conditions, the table's own condition alone
    // (its ranges are walked when the record filter has none, LectureFiltreeDB.h),
    // the join conditions alone.
    void xSetFilterLeft_OldQueryOptimizer(ISQLFilter* piFiltre) override { PoseFiltreAncien(2, piFiltre); }
    void xSetFilterJointureSelectionSeule_OldQueryOptimizer(ISQLFilter* piFiltre) override {
        PoseFiltreAncien(1, piFiltre);
    }
    void xSetFilterJointureUniquement_OldQueryOptimizer(ISQLFilter* piFiltre) override { PoseFiltreAncien(0, piFiltre); }
    void SetPartOffset(unsigned) override {}
    IItemData* piGetItemDataIndice(unsigned nIndice) override;
    IRecord* piGetCopyRecord(unsigned, IRecord*, CXError*) override { return nullptr; }
    bool bHLitxxx(const wchar_t* pszCle, CTableE::ePARSEDIRECTION eSens, long nEnregistrement, unsigned nOptions,
                  CXError* pclErreur) override;
    bool bHLit(long nEnregistrement, unsigned nOptions, CXError* pclErreur) override;
    IRecord* piGetCopyDefaultRecord(unsigned, CXError*) override { return nullptr; }
    bool bHAjoute(IRecord*, unsigned, CXError* pclErreur) override;
    bool bHModifie(IRecord*, IRecord*, unsigned, CXError* pclErreur) override;
    bool bHSupprime(IRecord*, unsigned, CXError* pclErreur) override;
    bool bHOuvre(eACCESSNQ, unsigned, const wchar_t*, int, CXError*) override { return true; }
    const wchar_t* pszHFiltre(const CXYString<wchar_t>& sFiltre, int n, CXError* pclErreur) override;
    void SetFiltreJoin(IExpEvaluable*) override {}
    void xAddResetFilterEntry(IItemData*, IDataAccess*) override {}
    // A "table" element: name, alias, browse key, and with a filter its
    // ranges and the intervals of its current range.
    void vExplain(INoeudXML* piNoeud) override;
    void vxHBuildKeyValueByIndice(CAny* pclValeurs, unsigned nIndice, unsigned nNbValeur, CAny** ppclCle) override;
    int64_t vxllStatNbRecordRangeByIndice(unsigned nIndice, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                          const CAny* pclMax, IDataAccess::ESTATEQ eMax, IDataAccess::ESTATINC eInc,
                                          int n1, int n2) override;
    bool bHOuvreInterne(eACCESSNQ, unsigned, const wchar_t*, int, CXError*) override { return true; }
    int viGetQueryAccess() override { return 0; }
    // Binds the columns of an outer query that the filters' conditions read
    // (also done when the table is first read).
    void vRemplitTabItemDataRestant() override;
    void vxResetFilter(int n) override;
    void vInitTelemetry() override {}
    const wchar_t* vpszGetPhysicalName() override { return pszGetName(); }
    void vCalculateKeyValue(unsigned nIndice, CAny* pclCle, const CAny* pclValeur, unsigned nMode) override;
    CDataAccess* vpclGetDataAccess() override { return nullptr; }
    IDataAccess* vpiUnproxy() override { return this; }
    bool vbIsXBase() override { return false; }
    int veHEtat(long nEnregistrement, unsigned, CXError*) override;
    void xSetQueryParseSequential() override {
        m_nCleParcours = -1;
        m_bArriere = false;
    }

    // Where application filters (pszHFiltre) come from: the SQL module's
    // filter manager (its proxy 31), asked for a new filter over this access
    // and the table manager; the filter comes without a reference.
    void SetGestionnaireFiltres(ISQLFilterManager* pi, ITableManager* piTableManager) {
        m_piGestionnaireFiltres = pi;
        m_piTableManager = piTableManager;
    }
    // Saved positions of a filtered read (the filter's range saved with it).
    SPositionFiltre SauvePosition();
    bool bRestaurePosition(const SPositionFiltre& p, bool bLibere);
    // A stable identity of the current record (its number).
    uint64_t nIdentite() const { return m_pAcces->nNumeroCourant(); }

    // The record being written by a statement (EcritureRequeteDB.h): the
    // item writes go into it while it is open; reads still see the current
    // record. tabDonnees tells which items were given a value.
    void OuvreEcriture(std::vector<SValeur> tabValeurs) {
        m_tabEcriture = std::move(tabValeurs);
        m_tabDonnees.assign(m_tabEcriture.size(), false);
        m_tabTouchees.assign(m_tabEcriture.size(), 0);
        m_bEcriture = true;
        m_sErreurEcriture.clear();
    }
    // The same from the defaults, reusing the record's storage.
    void OuvreEcritureDefaut(const std::vector<SValeur>& tabDefaut) {
        m_tabEcriture = tabDefaut;
        m_tabDonnees.assign(m_tabEcriture.size(), false);
        m_tabTouchees.assign(m_tabEcriture.size(), 0);
        m_bEcriture = true;
        m_sErreurEcriture.clear();
    }
    void FermeEcriture() { m_bEcriture = false; }
    bool bEcritureOuverte() const { return m_bEcriture; }
    std::vector<SValeur>& Ecriture() { return m_tabEcriture; }
    const std::vector<bool>& Donnees() const { return m_tabDonnees; }
    // Sets one item of the record being written; false with the reason.
    bool bEcritValeur(int nRubrique, const CAny* pclValeur);
    // An item of the record being written given its value in place (read
    // from an item of the same type: nothing to convert or check).
    void MarqueEcrite(int nRubrique) {
        m_tabDonnees[nRubrique] = true;
        m_tabTouchees[nRubrique] = 1;
    }
    // Which items of the record being written were set in any way (a value,
    // or the item's default, which tabDonnees does not count as given).
    const std::vector<char>& Touchees() const { return m_tabTouchees; }
    void MarqueTouchee(int nRubrique) { m_tabTouchees[nRubrique] = 1; }
    const std::wstring& sErreurEcriture() const { return m_sErreurEcriture; }

private:
    CAccesDonneesDB(std::shared_ptr<CBase> pBase, int nTable, std::unique_ptr<CAccesTable> pAcces,
                    std::shared_ptr<CDescriptionsDB> pDescriptions);
    ~CAccesDonneesDB() override;
    bool bLectureFiltree(const wchar_t* pszCle) const { return m_pLecture && (!pszCle || !*pszCle); }
    void PoseFiltreAncien(int n, ISQLFilter* piFiltre);
    const STable& Table() const { return m_pBase->Schema().tabTables[m_nTable]; }
    bool bNommePar(const wchar_t* pszNom) const;
    int nCleOuErreur(const wchar_t* pszCle);
    void Parcourt(const wchar_t* pszCle, bool bDernier);
    int64_t nIntervalle(int nCle, const CAny* pclMin, int eMin, const CAny* pclMax, int eMax);
    // The form of a value with an exact, non-NULL form on the integer item
    // of a simple key; false for any other value or key.
    bool bFormeEntiereExacte(int nCle, const CAny& clValeur, std::string* psForme);
    [[noreturn]] void xErreur(const std::wstring& s);
    bool bErreur(CXError* pclErreur, const std::wstring& s);

    friend class CRechercheTexteDB;
    std::shared_ptr<CBase> m_pBase;
    int m_nTable;
    std::unique_ptr<CAccesTable> m_pAcces;
    std::shared_ptr<CDescriptionsDB> m_pDescriptions;
    // The full-text searches over this access. They do not hold it: the
    // access's own filter holds the conditions that hold them. An access
    // that goes first leaves them relevance 0.
    std::vector<CRechercheTexteDB*> m_tabRecherches;
    CTableDescDB* m_pDescription;  // one reference; its items are those of m_tabItems
    // Items, then keys, in one block made with the access (never resized:
    // callers keep their addresses).
    std::vector<CItemDataDB> m_tabItems;
    int m_nCleParcours = -1;
    bool m_bArriere = false;
    std::wstring m_sAlias, m_sAliasMajuscule;
    std::string m_sAliasIdentite;
    bool m_bAliasIdentite = false;
    ISQLFilter* m_piFiltre = nullptr;  // one reference
    std::unique_ptr<CLectureFiltreeDB> m_pLecture;
    // The older optimizer's: join conditions alone, own condition alone,
    // left-join conditions (one reference each).
    ISQLFilter* m_tabFiltresAnciens[3] = {nullptr, nullptr, nullptr};
    ISQLFilterManager* m_piGestionnaireFiltres = nullptr;
    ITableManager* m_piTableManager = nullptr;
    std::wstring m_sCleFiltre;
    std::unique_ptr<CAny> m_pclCle;  // the key value xHConstruitValCle hands out
    bool m_bEcriture = false;
    std::vector<SValeur> m_tabEcriture;
    std::vector<bool> m_tabDonnees;
    std::vector<char> m_tabTouchees;
    std::wstring m_sErreurEcriture;
};

}  // namespace kvdb
