// The query manager (proxy 30), through which the virtual machine runs SQL
// texts. This version carries its module-wide operations (the allocation
// report, the sort-item array); the operations that parse, prepare, convert
// and run statements answer null (or 0) with the module's "not available"
// error in the caller's error object when it gives one.
#pragma once
#include "base/abi/IDataAccess.h"
#include "base/abi/IRequeteManager.h"

class CCommandeSqlRub;
class CCorrecteurSqlNQExec;
class CTableauView;
class ITableManager;

class CRequeteManager final : public IRequeteManager {
public:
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
    // Not carried by this version: the outputs are left as they are.
    void vQueryStringConversion(const CXYString<wchar_t>& sTexte, int nFlags, CXYString<char>* psAnsi,
                                CXYString<wchar_t>* psWide, CAUStringManip* pclResultat) override {}
    int vbIsVersionKVR17(CSimpleBuffer*) override { return 0; }
    int vbGetCodeSQLFromKVR(ITableManager* piTableManager, const wchar_t* pszNom, int* pnFlags,
                            CSimpleBuffer* pclBuffer, unsigned nNbValeur, CAny* pclValeurs,
                            CXYString<wchar_t>& sTexte, CXError& clErreur) override;
    void vQueryStringConversionA16ToWide(const char*, CXYString<wchar_t>&) override {}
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
    int vxbConvertCodeForLog(const CXYString<wchar_t>&, CXYString<wchar_t>*, CXYString<wchar_t>*,
                             ITableManager*) override {
        return 0;
    }
    void* vpiRechercheOptimisation(ITableManager*, const CXYStringArray&, CXError*) override { return nullptr; }

    // A new data access over table pszTable for the planner: an access the
    // table manager already holds under that name, else the table opened
    // with its views. Null when the manager knows no such table; the
    // manager's error is thrown as the module error. (Defined with the
    // planner.)
    static IDataAccess* xpiGetNewDataAccess(ITableManager* piManager, const CCommandeSqlRub* pclRequete,
                                            const wchar_t* pszTable, const CTableauView* pclVues,
                                            CCorrecteurSqlNQExec* pclCorrecteur, int n1, int n2, int n3);
    // Frees every sort item's name and empties the array.
    void __FreeTabSortItem();
    int nGetNbSortItem() const { return m_nNbTri; }

private:
    // The sort items of the local SELECT being built (16-byte elements).
    _stITEMNAMEORDERED* m_pstTri = nullptr;
    int m_nNbTri = 0;
};
