// The SQL module's query manager (IRequeteManager, proxy 30 of module 28),
// through which the virtual machine runs SQL texts and saved queries, and the
// saved-query object (ISqlSauve, proxy 6). Both slot orders are fixed; the
// slot of each operation is written beside it.
#pragma once
#include <cstdint>

#include "base/abi/VMServices.h"

class CAny;
class CXError;
class CSimpleBuffer;
class CCompatAnsiUnicode;
class CAUStringManip;
class CXYStringArray;
class IQueryExecution;
class ITableManager;
class IDataAccess;
class IDataAccessSqlOp;
class ICommandeSql;
class ISQLParserInformation;
class INAQueryParametersValue;
class INQDataSourceDescription;
class INAConnectionDescription;
class IExpEvaluable;
class IGlobalAnalyse;
template <typename T>
class CXYString;
template <typename T>
class ITTableau;

class IRequeteManager : public IStdVersion {
public:
    // 0-5: IStdVersion (version 2, compatible since 2, module 28).
    // 6: deletes the manager.
    virtual void Release() = 0;
    // 7: answers 1, counts nothing.
    virtual int AddRef() = 0;
    // 8: null.
    virtual void* pQueryProxy(int nProxy) = 0;
    // 9: 1.
    virtual int nVersion() = 0;
    // 10: runs an SQL text.
    virtual IDataAccess* piGetDataAccess(CXError* pclErreur, const wchar_t* pszNom, int nFlags,
                                         const CCompatAnsiUnicode& clCompat, ITableManager* piTableManager,
                                         CXYString<wchar_t> sTexte, INAQueryParametersValue* piParametres,
                                         const IQueryExecution* piExecution) = 0;
    // 11: runs a saved query.
    virtual IDataAccess* piGetDataAccess(CXError* pclErreur, const wchar_t* pszNom, int nFlags,
                                         const CCompatAnsiUnicode& clCompat, ITableManager* piTableManager,
                                         CSimpleBuffer* pclBuffer, unsigned nNbValeur, CAny* pclValeurs,
                                         const IQueryExecution* piExecution) = 0;
    // 12: the parser information of a text for a pass-through source.
    virtual ISQLParserInformation* piGetNewSQLParserInformation(CXError* pclErreur, const wchar_t* pszNom,
                                                                ITableManager* piTableManager,
                                                                const CXYString<wchar_t>& sTexte, int nFlags,
                                                                INAQueryParametersValue* piParametres) = 0;
    // 13: the same from a saved query.
    virtual ISQLParserInformation* piGetNewSQLParserInformationEx(CXError* pclErreur, const wchar_t* pszNom,
                                                                  ITableManager* piTableManager,
                                                                  CSimpleBuffer* pclBuffer, int nFlags,
                                                                  unsigned nNbValeur, CAny* pclValeurs) = 0;
    // 14: does nothing.
    virtual void vComptageInstance(CXYString<wchar_t>* psSortie) = 0;
    // 15: prepares a saved query.
    virtual ICommandeSql* piPrepare(ITableManager* piTableManager, const wchar_t* pszNom, CSimpleBuffer* pclBuffer,
                                    int nFlags, CXError* pclErreur) = 0;
    // 16: prepares an SQL text (the statement with one reference).
    virtual ICommandeSql* piPrepare(ITableManager* piTableManager, const wchar_t* pszNom,
                                    const CXYString<wchar_t>& sTexte, int nFlags, CXError* pclErreur) = 0;
    // 17: converts a query text to the 8-bit and wide forms.
    virtual void vQueryStringConversion(const CXYString<wchar_t>& sTexte, int nFlags, CXYString<char>* psAnsi,
                                        CXYString<wchar_t>* psWide, CAUStringManip* pclResultat) = 0;
    // 18: the saved query's format test.
    virtual int vbIsVersionKVR17(CSimpleBuffer* pclBuffer) = 0;
    // 19: the SQL text of a saved query with its parameters in place.
    virtual int vbGetCodeSQLFromKVR(ITableManager* piTableManager, const wchar_t* pszNom, int* pnFlags,
                                    CSimpleBuffer* pclBuffer, unsigned nNbValeur, CAny* pclValeurs,
                                    CXYString<wchar_t>& sTexte, CXError& clErreur) = 0;
    // 20
    virtual void vQueryStringConversionA16ToWide(const char* pszTexte, CXYString<wchar_t>& sSortie) = 0;
    // 21: parameter values into a parsed statement.
    virtual ICommandeSql* vpiRemplaceParameters(ICommandeSql* piRequete, ITTableau<CAny&>& tabValeurs,
                                                CXError& clErreur) = 0;
    // 22: parses for the editor; an array of the statements.
    virtual ITTableau<ICommandeSql*>* piStartAnalyseEdition(CXError* pclErreur, ITableManager* piTableManager,
                                                            const CXYString<wchar_t>& sTexte, int nFlags) = 0;
    // 23: writes the allocation report.
    virtual void vXAllocCountDump(const wchar_t* pszChemin) = 0;
    // 24
    virtual int vxbConvertViewCodeToServer(const wchar_t* pszVue, const CXYString<wchar_t>& sTexte,
                                           CXYString<wchar_t>& sSortie, ITableManager* piTableManager,
                                           CXError* pclErreur) = 0;
    // 25: a stand-alone expression.
    virtual IExpEvaluable* vpiGetExpression(const CXYString<wchar_t>& sTexte, INQDataSourceDescription* piSource,
                                            IDataAccessSqlOp* piAcces, INAConnectionDescription* piConnexion,
                                            int nFlags, CXError* pclErreur) = 0;
    // 26
    virtual int vxbConvertCodeForLog(const CXYString<wchar_t>& sTexte, CXYString<wchar_t>* psSortie1,
                                     CXYString<wchar_t>* psSortie2, ITableManager* piTableManager) = 0;
    // 27: null, does nothing.
    virtual void* vpiRechercheOptimisation(ITableManager* piTableManager, const CXYStringArray& tabTextes,
                                           CXError* pclErreur) = 0;
    // 28, 29
    virtual ~IRequeteManager() = default;
};

// A saved query: an SQL text with named parameters in braces, kept in a
// serialised buffer.
class ISqlSauve {
public:
    // 0: drops one reference; deletes the object at zero.
    virtual void Release() = 0;
    // 1: clears the result text, the parameters and the options.
    virtual void Reset() = 0;
    // 2
    virtual CXError* pclGetXError() = 0;
    // 3: writes the buffer.
    virtual int bFillSvgBuffer(CSimpleBuffer* pclBuffer) = 0;
    // 4: replaces the parameters through a run-time name checker.
    virtual int bRemplaceValParam(ITableManager* piTableManager, unsigned nNbValeur, CAny* pclValeurs) = 0;
    // 5: replaces them through an edit-time checker.
    virtual int bRemplaceValParamEx(IGlobalAnalyse* piAnalyse, unsigned nNbValeur, CAny* pclValeurs) = 0;
    // 6: the result text.
    virtual const wchar_t* pszGetRequeteSQL() = 0;
    // 7: reads a buffer (throws).
    virtual void xDeserialiseBuffer(const wchar_t* pszNom, CSimpleBuffer* pclBuffer) = 0;
    // 8
    virtual int nGetNbParam() = 0;
    // 9: sets the source text.
    virtual int bAddSQLString(const wchar_t* pszTexte) = 0;
    // 10: appends a parameter; false for a null or empty name.
    virtual int bAddParameter(const wchar_t* pszNom, unsigned nNumero) = 0;
    // 11
    virtual void AddParcoursDynamique(int bOption) = 0;
    // 12: the name of a parameter.
    virtual const wchar_t* pszGetParamName(long nIndice) = 0;
    // 13
    virtual void AddHSansCorrectionNQ(int bOption) = 0;
    // 14
    virtual void AddUnicodeLiteral(int bOption) = 0;
    // 15
    virtual int vbIsUnicodeLiteral() = 0;
    // 16, 17
    virtual ~ISqlSauve() = default;
};
