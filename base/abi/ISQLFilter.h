// The SQL module's record filters as the database engine drives them: the
// interval of key values (ISQLInterval), the filter (ISQLFilter), the engine
// filter (INQFilter), and the description of a query for a pass-through
// source (ISQLParserInformation). The module implements them; the engine
// calls them by slot. Every slot order here is fixed; the slot of each
// operation is written beside it.
#pragma once
#include <cstdint>

#include "base/platform/KVUnknown.h"

class CAny;
class CXError;
class CContext;
class CHashTableBounce;
class ICopyContextInfo;
class CTabValParser;
class IDataAccess;
class IItem;
class IItemData;
class ITableManager;
class IEnumInfoRubrique;
class IInfoRubrique;
class IInfoFrom;
class IExpOpExpression;
class INAItemDescription;
class INQDataSourceDescription;
class INQFilter;
template <typename T>
class CXYString;
template <typename T>
class CTTableau;

// The order a sort item is read in, as the filter reports it.
enum ECmpSortOrder : int32_t {};

// An interval of key values: no destructor slots in front.
class ISQLInterval {
public:
    // 0, 1: the lower bound and whether it is included.
    virtual CAny* pclGetValMin() = 0;
    virtual bool bIsMinIn() = 0;
    // 2, 3: the upper bound and whether it is included.
    virtual CAny* pclGetValMax() = 0;
    virtual bool bIsMaxIn() = 0;
    // 4: whether the interval is in force.
    virtual bool bIsActif() = 0;
    // 5, 6: context copy.
    virtual ISQLInterval* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                          unsigned nOptions) = 0;
    virtual bool bGetInterfaceHashReference(ISQLInterval** ppiCopie, CHashTableBounce* pclCopies,
                                            unsigned nOptions) = 0;

protected:
    ~ISQLInterval() = default;
};

// A record filter installed on a data access (0, 1: destructors; 2:
// dwRelease).
class ISQLFilter : public CKVUnknown {
public:
    // 3: sets the condition text, an option and the key.
    virtual void xInit(const CXYString<wchar_t>& sCondition, int nOption, const wchar_t* pszCle) = 0;
    // 4: sets a key interval and a condition text.
    virtual void xInit(const wchar_t* pszCle, const CAny* pclMin, int bMinInclus, const CAny* pclMax,
                       int bMaxInclus, const CXYString<wchar_t>& sCondition, int nOption) = 0;
    // 5: the browse key.
    virtual const wchar_t* pszGetParseKey() = 0;
    // 6, 7: the intervals of browse-key values and their count.
    virtual CTTableau<ISQLInterval*>* pclGetTabInterval() = 0;
    virtual int nGetNbInterval() = 0;
    // 8: the engine filter, null when none.
    virtual INQFilter* piGetNQFilter() = 0;
    // 9
    virtual int bDuplicateRecord() = 0;
    // 10-16: the ranges.
    virtual int nGetNbPlage() = 0;
    virtual int nGetPlageEnCours() = 0;
    virtual void xChangePlage(int nPlage) = 0;
    virtual void xPremierePlage() = 0;
    virtual void xDernierePlage() = 0;
    virtual bool xbPlageSuivante() = 0;
    virtual bool xbPlagePrecedente() = 0;
    // 17
    virtual void xReset(int bJointure) = 0;
    // 18: the filter selects no record at all.
    virtual bool bAucunEnreg() = 0;
    // 19
    virtual bool bConditionDansFiltre() = 0;
    // 20: whether the current record passes.
    virtual bool xbEvalue(int n) = 0;
    // 21
    virtual void SwitchFilter(const wchar_t* pszCle, int bActif) = 0;
    // 22, 23: saved positions.
    virtual int xnSauvePosition() = 0;
    virtual void xRestaurePosition(int nPosition, int bLibere) = 0;
    // 24, 25: context copy.
    virtual ISQLFilter* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                        unsigned nOptions) = 0;
    virtual bool bGetInterfaceHashReference(ISQLFilter** ppiCopie, CHashTableBounce* pclCopies,
                                            unsigned nOptions) = 0;
    // 26
    virtual bool bPlageVide() = 0;
    // 27
    virtual void xSetParseKey(const wchar_t* pszCle) = 0;
    // 28: 1.
    virtual int nGetVersionInterface() = 0;
    // 29
    virtual bool bRepositionneDansPlage(ISQLFilter* piAutre, const CAny& clValeur, int* pnInterval) = 0;
    // 30-33: references on saved positions.
    virtual void AddRefPosition(int nPosition) = 0;
    virtual void ReleasePosition(int nPosition) = 0;
    virtual void ReleasePosition(int nPosition, unsigned nOptions) = 0;
    virtual void AddRefPositionCopyOfContext(CContext* pclContexte, CHashTableBounce* pclCopies,
                                             ICopyContextInfo* piInfo, ISQLFilter* piAutre, int nPosition) = 0;
    // 34: the identifier given by the engine utility.
    virtual uint32_t dwGetIdFromObject() = 0;
    // 35: appends the conditions' SQL text.
    virtual void GetSQLCode(CXYString<wchar_t>* psSQL, IDataAccess* piDataAccess) = 0;
    // 36
    virtual int vnIgnoreCondition(IDataAccess* piDataAccess) = 0;
    // 37, 38
    virtual bool vbGlobalParseOnOrderBy(IDataAccess* piDataAccess, IItem* piTri, ECmpSortOrder* peOrdre) = 0;
    virtual bool vbPlageParseOnOrderBy(IDataAccess* piDataAccess, IItem* piTri, ECmpSortOrder* peOrdre) = 0;
    // 39
    virtual void vRemplitTabItemDataRestant() = 0;
    // 40
    virtual bool vbSequentialScan() = 0;
    // 41 (placed by this system: no slot is given for it). A join's reset
    // for a new outer row, as xReset(1), when the outer item piRubrique
    // (the item of a reset entry) has just taken the value clValeur: the
    // filter takes the value as it is handed over instead of reading the
    // item again. Answers whether it did the reset (false: the caller resets
    // with xReset(1)).
    virtual bool xbResetJointureValeur(IItemData* piRubrique, const CAny& clValeur) = 0;
    // 42 (placed by this system: no slot is given for it). The version of
    // what a walk reads of the filter: its browse key, its ranges, the
    // sequential-scan answer, whether records come back in another range,
    // its array of intervals and the interval objects in it. It changes
    // with every change of those, but not when a join's reset for a new
    // outer row only writes new values (and inclusions) over the ends of
    // the intervals it holds: an engine that finds the version it last
    // read then reads those ends again, nothing else. 0: no version kept
    // (the walk reads everything again each time).
    virtual uint32_t dwGetVersionParcours() = 0;

protected:
    ~ISQLFilter() override = default;
};

// The engine filter: a condition text on one key with its interval.
class INQFilter {
public:
    // 0: the condition text.
    virtual CXYString<wchar_t> clGetConditionPlus() = 0;
    // 1: the key name.
    virtual const wchar_t* pszGetNomCle() = 0;
    // 2: the interval part of the object.
    virtual ISQLInterval* piGetThisInterval() = 0;

protected:
    ~INQFilter() = default;
};

// The description of a query for a pass-through source (0, 1: destructors;
// 2: dwRelease).
class ISQLParserInformation : public CKVUnknown {
public:
    // 3
    virtual int nGetVersion() { return 1; }
    // 4
    virtual void xInit(ITableManager* piTableManager, const wchar_t* pszTable, const wchar_t* pszCondition) = 0;
    // 5, 6: the normalised WHERE condition and its value table.
    virtual const wchar_t* pszGetCondition() = 0;
    virtual CTabValParser* pclGetTabValParser() = 0;
    // 7: the SQL text, or the empty string.
    virtual const wchar_t* pszGetRequete() = 0;
    // 8-11
    virtual int nGetNewWhereClausePos() = 0;
    virtual int nGetCurrentWhereClauseStart() = 0;
    virtual int nGetCurrentWhereClauseStop() = 0;
    virtual int nGetOrderByStart() = 0;
    // 12: the item enumerator.
    virtual IEnumInfoRubrique* piGetEnumInfoRubrique() = 0;
    // 13-16: the HAVING clause.
    virtual int nGetCurrentHavingClauseStart() = 0;
    virtual int nGetCurrentHavingClauseStop() = 0;
    virtual CTabValParser* pclGetTabValParserHaving() = 0;
    virtual const wchar_t* pszGetConditionHaving() = 0;
    // 17
    virtual IExpOpExpression* pclGetExpressionFiltre() = 0;
    // 18, 19
    virtual CTabValParser* pclGetTabValParserTable() = 0;
    virtual CTabValParser* pclGetTabValParserParametre() = 0;
    // 20: the module's bDLLCompatible.
    virtual int bDLLCompatible(unsigned n1, unsigned n2, unsigned* pn) = 0;
    // 21-24: descriptions of items and data sources.
    virtual INAItemDescription* xpiGetNAItemDescription(IInfoRubrique* piRubrique) = 0;
    virtual INAItemDescription* xpiGetNAItemDescription(const wchar_t* pszFichier, const wchar_t* pszRubrique) = 0;
    virtual INQDataSourceDescription* xpiGetNADataSourceDescription(IInfoFrom* piFrom) = 0;
    virtual INQDataSourceDescription* xpiGetNADataSourceDescription(const wchar_t* pszNom) = 0;
    // 25: reserved, does nothing.
    virtual void m124EmptyMethodISQLParserInformation() {}
    // 26: the statement's type, 0 without statement.
    virtual int eGetType() = 0;
    // 27
    virtual IExpOpExpression* pclGetExpressionHaving() = 0;
    // 28-31
    virtual int nGetOrderByStop() = 0;
    virtual int nGetGroupByStart() = 0;
    virtual int nGetGroupByStop() = 0;
    virtual int nGetNewSelectClausePos() = 0;
    // 32, 33: physical names.
    virtual const wchar_t* xpszGetPhysicalName(const wchar_t* pszNom) = 0;
    virtual void GetCurrentPhysicalName(const wchar_t* pszNom, wchar_t* pszResultat) = 0;

protected:
    ~ISQLParserInformation() override = default;
};
