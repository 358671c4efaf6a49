#include "xml/soap/ParametreAppelWebService.h"

#include "base/abi/IAppelProcedure.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"

CParametreAppelWebService::CParametreAppelWebService(const wchar_t* pszOperation)
    : m_sOperation(pszOperation ? pszOperation : L"") {}

CParametreAppelWebService::CParametreAppelWebService(const char* pszOperation) {
    if (!pszOperation) return;
    const CXYString<wchar_t> s = UTF8_To_CWString(pszOperation);
    if (s.pszGet()) m_sOperation = s.pszGet();
}

bool CParametreAppelWebService::bInitialise(IAppelProcedure* piAppel, CXError*) {
    m_tabParametres.clear();
    m_bParametresSimples = true;
    m_piVM = piAppel ? piAppel->piGetVM() : nullptr;
    if (!piAppel) return false;
    const int n = piAppel->nGetNbParametre();
    for (int i = 0; i < n; ++i) {
        CAny clValeur;
        if (!piAppel->bGetParametre(i, &clValeur)) return false;
        const int nType = clValeur.nGetTypeCode();
        if (nType == kTYPE_OBJET_VM || nType == kTYPE_OBJET) m_bParametresSimples = false;
        m_tabParametres.push_back(clValeur);
    }
    return true;
}
