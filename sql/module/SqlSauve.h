// The saved query (proxy 6). This version does not carry saved queries yet:
// the object exists with its slot order and its count, and its operations
// answer 0 or an empty text with the module's "not available" error in the
// object's own error.
#pragma once
#include "base/abi/IRequeteManager.h"
#include "sql/module/ErreurSQL.h"

class CSqlSauve final : public ISqlSauve {
public:
    CSqlSauve() = default;
    ~CSqlSauve() override = default;
    CSqlSauve(const CSqlSauve&) = delete;
    CSqlSauve& operator=(const CSqlSauve&) = delete;

    void Release() override;
    void Reset() override { m_clErreur.RAZ(); }
    CXError* pclGetXError() override { return &m_clErreur; }
    int bFillSvgBuffer(CSimpleBuffer*) override { return _nNonDisponible(); }
    int bRemplaceValParam(ITableManager*, unsigned, CAny*) override { return _nNonDisponible(); }
    int bRemplaceValParamEx(IGlobalAnalyse*, unsigned, CAny*) override { return _nNonDisponible(); }
    const wchar_t* pszGetRequeteSQL() override { return L""; }
    // Throws the "not available" error.
    void xDeserialiseBuffer(const wchar_t* pszNom, CSimpleBuffer* pclBuffer) override;
    int nGetNbParam() override { return 0; }
    int bAddSQLString(const wchar_t*) override { return _nNonDisponible(); }
    int bAddParameter(const wchar_t*, unsigned) override { return _nNonDisponible(); }
    void AddParcoursDynamique(int) override {}
    const wchar_t* pszGetParamName(long) override { return L""; }
    void AddHSansCorrectionNQ(int) override {}
    void AddUnicodeLiteral(int) override {}
    int vbIsUnicodeLiteral() override { return 0; }

private:
    int _nNonDisponible();

    uint32_t m_nRefCount = 1;
    _CXErrorModule28 m_clErreur;
};
