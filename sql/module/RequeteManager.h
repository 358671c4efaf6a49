// The query manager (proxy 30), through which the virtual machine runs SQL
// texts: it parses a text under the parser lock, puts the parameter values
// in, hands each statement to the dispatcher, which decides where and how it
// runs, and answers the engine's data access. Its operations are defined
// with the statement execution (sql/execution); the planner's table supplier
// with the planner.
#pragma once
#include <cstdint>

#include "base/abi/IDataAccess.h"
#include "base/abi/IRequeteManager.h"

class CCommandeSql;
class CCommandeSqlRub;
class CSqlErreur;
class CCorrecteurSqlNQExec;
class CTableauView;
class ITableManager;

// The execution option of one statement (a byte): 0x01 replace views,
// 0x02 build and fill the result view, 0x04 server execution allowed, 0x08
// the result view is not filled at once, 0x10 no server execution with a
// pass-through name, 0x20 verify the statement, 0x40 sub-query of a write.
using COptionExecution = uint8_t;

class CRequeteManager final : public IRequeteManager {
public:
    // The option of a top-level statement: 0x01, 0x02, 0x04 and 0x20.
    static constexpr COptionExecution OPTION_RACINE = 0x27;
    CRequeteManager() = default;
    ~CRequeteManager() override;
    CRequeteManager(const CRequeteManager&) = delete;
    CRequeteManager& operator=(const CRequeteManager&) = delete;

    int nGetVersion() override { return 2; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 28; }
    void Release() override { delete this; }
    int AddRef() override { return 1; }
    void* pQueryProxy(int) override { return nullptr; }
    int nVersion() override { return 1; }
    IDataAccess* piGetDataAccess(CXError* pclErreur, const wchar_t* pszNom, int nFlags,
                                 const CCompatAnsiUnicode& clCompat, ITableManager* piTableManager,
                                 CXYString<wchar_t> sTexte, INAQueryParametersValue* piParametres,
                                 const IQueryExecution* piExecution) override;
    IDataAccess* piGetDataAccess(CXError* pclErreur, const wchar_t* pszNom, int nFlags,
                                 const CCompatAnsiUnicode& clCompat, ITableManager* piTableManager,
                                 CSimpleBuffer* pclBuffer, unsigned nNbValeur, CAny* pclValeurs,
                                 const IQueryExecution* piExecution) override;
    ISQLParserInformation* piGetNewSQLParserInformation(CXError* pclErreur, const wchar_t* pszNom,
                                                        ITableManager* piTableManager, const CXYString<wchar_t>& sTexte,
                                                        int nFlags, INAQueryParametersValue* piParametres) override;
    ISQLParserInformation* piGetNewSQLParserInformationEx(CXError* pclErreur, const wchar_t* pszNom,
                                                          ITableManager* piTableManager, CSimpleBuffer* pclBuffer,
                                                          int nFlags, unsigned nNbValeur, CAny* pclValeurs) override;
    void vComptageInstance(CXYString<wchar_t>*) override {}
    ICommandeSql* piPrepare(ITableManager* piTableManager, const wchar_t* pszNom, CSimpleBuffer* pclBuffer, int nFlags,
                            CXError* pclErreur) override;
    ICommandeSql* piPrepare(ITableManager* piTableManager, const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                            int nFlags, CXError* pclErreur) override;
    // The 8-bit form of a query text (or its wide form with flags 0x40 and a
    // wide output): string literals in the current code page, or kept as
    // UTF-8 literals (utf8'...') when a wide output is given, the rest in
    // code page 1252.
    void vQueryStringConversion(const CXYString<wchar_t>& sTexte, int nFlags, CXYString<char>* psAnsi,
                                CXYString<wchar_t>* psWide, CAUStringManip* pclResultat) override;
    // Whether the saved query's version is above the first.
    int vbIsVersionKVR17(CSimpleBuffer* pclBuffer) override;
    int vbGetCodeSQLFromKVR(ITableManager* piTableManager, const wchar_t* pszNom, int* pnFlags,
                            CSimpleBuffer* pclBuffer, unsigned nNbValeur, CAny* pclValeurs,
                            CXYString<wchar_t>& sTexte, CXError& clErreur) override;
    // The way back, appended to the output: UTF-8 literals as wide literals
    // (L'...'), other literals from the current code page, the rest from
    // code page 1252.
    void vQueryStringConversionA16ToWide(const char* pszTexte, CXYString<wchar_t>& sSortie) override;
    ICommandeSql* vpiRemplaceParameters(ICommandeSql* piRequete, ITTableau<CAny&>& tabValeurs,
                                        CXError& clErreur) override;
    ITTableau<ICommandeSql*>* piStartAnalyseEdition(CXError* pclErreur, ITableManager* piTableManager,
                                                    const CXYString<wchar_t>& sTexte, int nFlags) override;
    // Appends the module's allocation report to the file (created when
    // missing): "## KV250SQL 25.0.480.1" and "## XAllocCount disabled", one a
    // line. A file that cannot be opened throws _CXErrorModule28 with the
    // path (message 28140) and the system error number.
    void vXAllocCountDump(const wchar_t* pszChemin) override;
    int vxbConvertViewCodeToServer(const wchar_t* pszVue, const CXYString<wchar_t>& sTexte,
                                   CXYString<wchar_t>& sSortie, ITableManager* piTableManager,
                                   CXError* pclErreur) override;
    IExpEvaluable* vpiGetExpression(const CXYString<wchar_t>& sTexte, INQDataSourceDescription* piSource,
                                    IDataAccessSqlOp* piAcces, INAConnectionDescription* piConnexion, int nFlags,
                                    CXError* pclErreur) override;
    // The texts of a SELECT for the query log (plain, and with its literals
    // as markers); 0, outputs untouched, for any other text, a text that
    // does not parse, or a SELECT whose only table is DUAL.
    int vxbConvertCodeForLog(const CXYString<wchar_t>& sTexte, CXYString<wchar_t>* psSortie1,
                             CXYString<wchar_t>* psSortie2, ITableManager* piTableManager) override;
    void* vpiRechercheOptimisation(ITableManager*, const CXYStringArray&, CXError*) override { return nullptr; }

    // A new data access over table pszTable for the planner: an access the
    // table manager already holds under that name, the DUAL access for
    // "###DUAL0###" or for "DUAL" (any case) when no table has that name,
    // else the table opened with its views. Null when the manager knows no
    // such table; the manager's error is thrown as the module error.
    // (Defined in the statements area, which the planner and the older
    // optimizer both use.)
    static IDataAccess* xpiGetNewDataAccess(ITableManager* piManager, const CCommandeSqlRub* pclRequete,
                                            const wchar_t* pszTable, const CTableauView* pclVues,
                                            CCorrecteurSqlNQExec* pclCorrecteur, int n1, int n2, int n3);
    // The optimizer version of a flags word: 0x80 gives 0, else 0x4000000
    // gives 1, else 2.
    static int s_nVersionOptimiseur(int nFlags);
    // The mode word of a result view from the flags word.
    static int s_xnConvertQueryModeToViewMode(int nFlags);
    // The dispatcher: the data access of one statement (the caller owns one
    // reference) or null; throws the module's errors.
    IDataAccess* xpclGetTableAccesQuery(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, int nFlags,
                                        ITableManager* piTableManager, CCommandeSql* pclRequete,
                                        COptionExecution nOption, const wchar_t* pszPassThrough,
                                        const IQueryExecution* piExecution);
    // The one-row, one-column access of the DUAL pseudo-table (item
    // "dummy", value "X"). Each engine answer is checked: a refusal throws
    // the engine's error, a missing object the module's internal error.
    static IDataAccess* __piGetDualDataAccess(ITableManager* piManager);
    // Whether a pass-through connection takes the parser information of
    // the text (the new method) rather than the statement's own
    // description: by the provider kind and version the table manager
    // reports for the connection (15 above version 2, 17 and 32 above 4,
    // 101 never, any other kind always).
    static bool __xbUtiliseNouvelleMethode(ITableManager* piTableManager, const wchar_t* pszConnexion);
    // Frees every sort item's name and empties the array.
    void __FreeTabSortItem();
    int nGetNbSortItem() const { return m_nNbTri; }

private:
    // Runs one parsed statement of a text (the statement's reference stays
    // with the caller); the statement is ended on every way out.
    IDataAccess* __piGetDataAccess(CCommandeSql* pclRequete, const wchar_t* pszNom, int nFlags,
                                   ITableManager* piTableManager, const CXYString<wchar_t>& sTexte,
                                   const IQueryExecution* piExecution);
    IDataAccess* __xpclGetTableAccesQueryFromNQServer(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                       int nFlags, ITableManager* piTableManager,
                                                       CCommandeSql* pclRequete, COptionExecution nOption,
                                                       const wchar_t* pszPassThrough);
    // The local SELECT: its result with the snapshot and the sorted view it
    // needs.
    IDataAccess* __xpclGetTableAccessQueryNQSelect(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                   int nFlags, ITableManager* piTableManager,
                                                   CCommandeSql* pclRequete, COptionExecution nOption,
                                                   const IQueryExecution* piExecution);
    // The pass-through path: the statement run on the other database of
    // its first FROM item's connection; one reference for the caller. A
    // SELECT with UNION parts is made a union of its parts' results, with
    // the view a local result would get when option 0x02 asks for it.
    IDataAccess* __xpclGetTableAccessQueryADO(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, int nFlags,
                                              ITableManager* piTableManager, CCorrecteurSqlNQExec* pclCorrecteur,
                                              CCommandeSql* pclRequete, COptionExecution nOption,
                                              const IQueryExecution* piExecution);
    // The parser information of a text (the pass-through description with
    // its parameters in place), one reference for the caller; throws.
    static ISQLParserInformation* __xpiGetNewSQLParserInformation(const wchar_t* pszNom, ITableManager* piTableManager,
                                                                  const CXYString<wchar_t>& sTexte, int nFlags,
                                                                  INAQueryParametersValue* piParametres);
    // The first statement of a text, parsed (parameters kept as literals),
    // given the table manager and checked; one reference for the caller.
    static CCommandeSql* __xpclGetCommandeSql(const wchar_t* pszNom, ITableManager* piTableManager,
                                              const CXYString<wchar_t>& sTexte, int nFlags);
    static void __WarningWriteWithoutIntegrity(int nFlags, ITableManager* piTableManager, CCommandeSql* pclRequete);
    // The UNION step: each UNION part of a SELECT run through the dispatcher
    // (names "UNION_SRC<n>_<part>"), its result kept by the part; the
    // statement's union name becomes "UNION_<statement>". 0 without parts.
    int __xbExecuteUnion(const CXYString<wchar_t>& sTexte, int nFlags, ITableManager* piTableManager,
                         CCommandeSql* pclRequete, const wchar_t* pszNom);
    // The FROM step: each FROM sub-query run through the dispatcher under
    // its alias, its result kept by the sub-query and handed to the table
    // manager (which then gives it to the planner by that name). 0 without
    // sub-queries.
    int __xbExecuteRequeteFrom(const CXYString<wchar_t>& sTexte, int nFlags, ITableManager* piTableManager,
                               CCommandeSql* pclRequete, COptionExecution nOption);
    // The data accesses of the sub-queries of the statement's expressions.
    void __xCreeDataAccessSousRequetes(CCommandeSql* pclRequete, int nFlags, ITableManager* piTableManager);

    // The sort items of the local SELECT being built (16-byte elements).
    _stITEMNAMEORDERED* m_pstTri = nullptr;
    int m_nNbTri = 0;
};
