// The database engine's data access (IDataAccess): a table, a view or a
// query result, as the SQL module and the virtual machine's engine both see
// it. The slot order below is fixed and every data access of the system
// follows it (the SQL module's proxy, the host's engine stand-in):
//   0, 1  the destructors of the counted root (CKVUnknown)
//   2     dwRelease
//   3-7   the five operations the SQL expressions need (IDataAccessSqlOp)
//   8-84  the rest (IDataAccess)
// 85 slots in all. Each operation's slot is written beside it.
//
// Return types not fixed elsewhere were chosen once here: pointers for the
// pi/psz/pcl operations, bool for the b operations, 64-bit counts for the ll
// operations, nothing for the x operations (they throw their errors).
#pragma once
#include <cstdint>

#include "base/platform/KVUnknown.h"

class CAny;
class CXError;
class CHashTableBounce;
class ICopyContextInfo;
class CDistinctRecordHash;
class CInfoPathReplication;
class CDataAccess;
class IItemData;
class ITableDesc;
class ILink;
class IRecord;
class ISQLFilter;
class IExpEvaluable;
class IOpFullText;
class INoeudXML;
class IDataAccess;
template <typename T>
class ITTableau;
template <typename T>
class CXYString;

// The way a file is opened: the values of IXStream::eACCESS (0 read, 1 write,
// 2 read and write), passed as its 32-bit value.
using eACCESSNQ = int32_t;

// Key order codes: 1010 ascending, 1011 descending (1012 is what UPDATE and
// DELETE hand to their planner).
enum _eHORDER : int32_t {};

// Kind of partial result: 0 none, 1 TOP, 2 BOTTOM, 3 LIMIT written with a
// comma (offset first), 4 LIMIT written with OFFSET.
enum eOPTIONSELECTPARTIEL : int32_t {};

// A sort item handed to the engine's views: a heap-allocated item name and
// its order (16 bytes).
struct _stITEMNAMEORDERED {
    wchar_t* pszNom;
    _eHORDER eOrdre;
};
static_assert(sizeof(_stITEMNAMEORDERED) == 16);

// The engine's table; only its read direction crosses the interface.
class CTableE {
public:
    enum ePARSEDIRECTION : int32_t {};
};

// The side of a link as piGetLink reports it.
class ILinkE {
public:
    enum eSIDE : int32_t {};
};

class IDataAccessE : public CKVUnknown {
public:
    // How far vpiQuery_GetItemData looks for an item: 0 the statement's
    // tables, 2 in query mode (the engine gives the rest its meaning).
    enum eITEMSEARCHLEVEL : int32_t {};

protected:
    IDataAccessE() = default;
    ~IDataAccessE() override = default;
};

class IDataAccessSqlOp : public IDataAccessE {
public:
    // 3: the item of that name, null when none.
    virtual IItemData* piGetItemData(const wchar_t* pszNom) = 0;
    // 4: the item of a file (or alias) and item name, searched at a level.
    virtual IItemData* vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                            IDataAccessE::eITEMSEARCHLEVEL eNiveau) = 0;
    // 5: a full-text search object (one reference for the caller).
    virtual IOpFullText* piGetOpFullText(const wchar_t* pszTable, const wchar_t* pszIndex, const wchar_t* pszTexte,
                                         int bTout) = 0;
    // 6: the copy of the access for a context copy.
    virtual IDataAccessSqlOp* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                              unsigned nOptions) = 0;
    // 7: the access registered for this one in a copy table.
    virtual bool bGetInterfaceHashReference(IDataAccessSqlOp** ppiCopie, CHashTableBounce* pclCopies,
                                            unsigned nOptions) = 0;

protected:
    ~IDataAccessSqlOp() override = default;
};

class IDataAccess : public IDataAccessSqlOp {
public:
    // Comparison and inclusion of the bounds of a statistics range.
    enum ESTATEQ : int32_t {};
    enum ESTATINC : int32_t {};

    // 8: installs a record filter (the access keeps its own reference).
    virtual void vxSetFilter(ISQLFilter* piFiltre, int n1, int n2) = 0;
    // 9
    virtual ITableDesc* piGetTableDesc() = 0;
    // 10
    virtual IItemData* piGetDefaultParsingItem() = 0;
    // 11
    virtual void xAddResetFilterEntry_OldQueryOptimizer(IDataAccess* piAccesA, IItemData* piRubA, IDataAccess* piAccesB,
                                                        IItemData* piRubB, int n, IDataAccess* piAccesC) = 0;
    // 12: the link between one of its items and another table's item.
    virtual ILink* piGetLink(ILinkE::eSIDE* peCote, const wchar_t* pszRubrique, const wchar_t* pszFichierLie,
                             const wchar_t* pszRubriqueLiee) = 0;
    // 13
    virtual void xSetQueryParseKey(const wchar_t* pszCle, _eHORDER eOrdre) = 0;
    // 14
    virtual void xHConstruitValCle(CAny* pclValeurs, const wchar_t* pszCle, unsigned nMode, CAny** ppclCle) = 0;
    // 15
    virtual const wchar_t* pszGetQueryParseKey() = 0;
    // 16
    virtual const wchar_t* pszGetName() = 0;
    // 17
    virtual const wchar_t* pszGetAliasNameInQuery() = 0;
    // 18: -1 when there are no statistics.
    virtual int64_t vxllStatNbRecordRange(const wchar_t* pszCle, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                          const CAny* pclMax, IDataAccess::ESTATEQ eMax, IDataAccess::ESTATINC eInc,
                                          int n1, int n2) = 0;
    // 19: a record count.
    virtual int64_t xllHNbEnr(unsigned nMode, unsigned nOptions) = 0;
    // 20
    virtual int64_t xllStatNbRecord(const wchar_t* pszCle) = 0;
    // 21
    virtual int64_t xllStatNbDDuplicates(const wchar_t* pszCle) = 0;
    // 22
    virtual void xSetAliasNameInQuery(const wchar_t* pszAlias) = 0;
    // 23
    virtual void xHOuvre(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom) = 0;
    // 24
    virtual const wchar_t* pszGetALIASNAMEINQUERY() = 0;
    // 25
    virtual void xHModifie(long nEnregistrement, unsigned long nOptions, CInfoPathReplication* pclReplication) = 0;
    // 26
    virtual void xHAjoute(unsigned long nOptions, CDistinctRecordHash* pclDistinct,
                          CInfoPathReplication* pclReplication) = 0;
    // 27
    virtual void SetQueryMode() = 0;
    // 28
    virtual void SetDistinctRecord(int bDistinct) = 0;
    // 29
    virtual void SetPartOption(eOPTIONSELECTPARTIEL eOption) = 0;
    // 30
    virtual void SetPartNumber(unsigned nNombre) = 0;
    // 31
    virtual void SetPartPercent(int bPourcentage) = 0;
    // 32
    virtual void SetHaving(IExpEvaluable* piHaving) = 0;
    // 33
    virtual void SetBreakable(int bInterruptible) = 0;
    // 34
    virtual void vxExecuteSQLCommand(const wchar_t* pszCommande) = 0;
    // 35: the kind of access (0 a plain table; 12 a statement still to run).
    virtual int eGetAccessType() = 0;
    // 36
    virtual void xHCreeVue(ITTableau<_stITEMNAMEORDERED>& tabTri, const wchar_t* pszNom, int nMode,
                           unsigned nOptions) = 0;
    // 37
    virtual void vxSetSQLCode(const CXYString<wchar_t>& sCode) = 0;
    // 38
    virtual void xParseFirst(const wchar_t* pszCle, unsigned nOptions) = 0;
    // 39
    virtual void xParseLast(const wchar_t* pszCle, unsigned nOptions) = 0;
    // 40
    virtual void xParseNext(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) = 0;
    // 41
    virtual void xParsePrevious(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) = 0;
    // 42
    virtual void xSearch(const wchar_t* pszCle, const CAny* pclValeur, unsigned nOptions) = 0;
    // 43
    virtual void xHAnnuleRecherche(const wchar_t* pszCle) = 0;
    // 44: true when there is no current record (past the last).
    virtual bool bGetHEnDehors() = 0;
    // 45
    virtual bool bGetHTrouve() = 0;
    // 46
    virtual void xHExecuteVue(const wchar_t* pszNom) = 0;
    // 47
    virtual ISQLFilter* piGetFilter() = 0;
    // 48
    virtual bool vbSnapShot() = 0;
    // 49
    virtual bool bStatAvailable(const wchar_t* pszCle) = 0;
    // 50
    virtual uint32_t vxdwGetCharset() = 0;
    // 51
    virtual void StopFilling() = 0;
    // 52
    virtual bool vbQuery() = 0;
    // 53
    virtual bool bFirstComponentInComposedKey(const wchar_t* pszRubrique) = 0;
    // 54
    virtual void xSetFilterLeft_OldQueryOptimizer(ISQLFilter* piFiltre) = 0;
    // 55
    virtual void xSetFilterJointureSelectionSeule_OldQueryOptimizer(ISQLFilter* piFiltre) = 0;
    // 56
    virtual void xSetFilterJointureUniquement_OldQueryOptimizer(ISQLFilter* piFiltre) = 0;
    // 57
    virtual void SetPartOffset(unsigned nDecalage) = 0;
    // 58: the item of a key index, null when none.
    virtual IItemData* piGetItemDataIndice(unsigned nIndice) = 0;
    // 59
    virtual IRecord* piGetCopyRecord(unsigned nOptions, IRecord* piEnregistrement, CXError* pclErreur) = 0;
    // 60
    virtual bool bHLitxxx(const wchar_t* pszCle, CTableE::ePARSEDIRECTION eSens, long nEnregistrement,
                          unsigned nOptions, CXError* pclErreur) = 0;
    // 61
    virtual bool bHLit(long nEnregistrement, unsigned nOptions, CXError* pclErreur) = 0;
    // 62
    virtual IRecord* piGetCopyDefaultRecord(unsigned nOptions, CXError* pclErreur) = 0;
    // 63
    virtual bool bHAjoute(IRecord* piEnregistrement, unsigned nOptions, CXError* pclErreur) = 0;
    // 64
    virtual bool bHModifie(IRecord* piAncien, IRecord* piNouveau, unsigned nOptions, CXError* pclErreur) = 0;
    // 65
    virtual bool bHSupprime(IRecord* piEnregistrement, unsigned nOptions, CXError* pclErreur) = 0;
    // 66
    virtual bool bHOuvre(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom, int n, CXError* pclErreur) = 0;
    // 67
    virtual const wchar_t* pszHFiltre(const CXYString<wchar_t>& sFiltre, int n, CXError* pclErreur) = 0;
    // 68
    virtual void SetFiltreJoin(IExpEvaluable* piFiltre) = 0;
    // 69
    virtual void xAddResetFilterEntry(IItemData* piRubrique, IDataAccess* piAcces) = 0;
    // 70
    virtual void vExplain(INoeudXML* piNoeud) = 0;
    // 71
    virtual void vxHBuildKeyValueByIndice(CAny* pclValeurs, unsigned nIndice, unsigned nMode, CAny** ppclCle) = 0;
    // 72
    virtual int64_t vxllStatNbRecordRangeByIndice(unsigned nIndice, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                                  const CAny* pclMax, IDataAccess::ESTATEQ eMax,
                                                  IDataAccess::ESTATINC eInc, int n1, int n2) = 0;
    // 73
    virtual bool bHOuvreInterne(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom, int n,
                                CXError* pclErreur) = 0;
    // 74
    virtual int viGetQueryAccess() = 0;
    // 75
    virtual void vRemplitTabItemDataRestant() = 0;
    // 76
    virtual void vxResetFilter(int n) = 0;
    // 77
    virtual void vInitTelemetry() = 0;
    // 78
    virtual const wchar_t* vpszGetPhysicalName() = 0;
    // 79
    virtual void vCalculateKeyValue(unsigned nIndice, CAny* pclCle, const CAny* pclValeur, unsigned nMode) = 0;
    // 80
    virtual CDataAccess* vpclGetDataAccess() = 0;
    // 81: the access behind a proxy; an access that is no proxy answers itself
    // or what its engine chooses.
    virtual IDataAccess* vpiUnproxy() = 0;
    // 82
    virtual bool vbIsXBase() = 0;
    // 83: 1 for a live record.
    virtual int veHEtat(long nEnregistrement, unsigned nOptions, CXError* pclErreur) = 0;
    // 84
    virtual void xSetQueryParseSequential() = 0;

protected:
    ~IDataAccess() override = default;
};
