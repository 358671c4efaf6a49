// The SQL engine's JSON path executor over any path and document: the
// first line is the path text (compiled by the path parser), the rest the
// JSON text. Each compiled path runs with and without a result list; every
// item of the list must still be readable after the run, and a strict
// existence test must agree with the list's run.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/component/KLLComposante.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "sql/analyse/InfoToken.h"
#include "sql/fonctions/FonctionDate.h"
#include "sql/json/JsonNode.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/JsonpathExecutor.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"

namespace {

// The host's string allocator and locale service as the module's, the
// stand-in virtual machine's value routines (arithmetic, comparisons) bound
// as the module binds them, and the engine stand-in's utility (like_regex).
const bool gbServices = [] {
    static CHostInfoLocale locale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &locale;
    void* hVM = dlopen(KV_VM_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!hVM || !KLL_bInitKLConvFromVM(hVM, 2, 2) || !KLL_bInitKLCalcFromVM(hVM, 2, 2)) std::abort();
    static kvdb::CNQUtilDB util;
    CSQLManager::ms_piNQUtil = &util;
    return true;
}();

// Two variables, $x a number and $y an object; the SQL date parser.
class CQueryFuzz final : public IJsonPathQuery {
public:
    explicit CQueryFuzz(CJsonAllocateur& cl) {
        CXError clErreur(&gstMyModuleInfo28);
        m_pclX = JsonNodeParse("2", clErreur, cl);
        m_pclY = JsonNodeParse("{\"a\":[1,\"b\",null]}", clErreur, cl);
    }
    const CJsonNodeBase* pclGetParameterValue(const char* psz) override {
        return !std::strcmp(psz, "x") ? m_pclX : !std::strcmp(psz, "y") ? m_pclY : nullptr;
    }
    bool bParseDate(const wchar_t* pszFormat, const wchar_t* pszTexte, CDateTime& dt) override {
        return CFonctionDate::bParseDate(pszFormat, pszTexte, dt);
    }

private:
    const CJsonNodeBase* m_pclX;
    const CJsonNodeBase* m_pclY;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 4096) return 0;
    const uint8_t* pFin = static_cast<const uint8_t*>(std::memchr(pby, '\n', n));
    const size_t nPath = pFin ? static_cast<size_t>(pFin - pby) : n;
    // Exact-size copies, so that any read past the zero is caught.
    std::vector<char> sPath(pby, pby + nPath);
    sPath.push_back(0);
    std::vector<char> sJson(pFin ? pFin + 1 : pby + n, pby + n);
    sJson.push_back(0);
    if (std::memchr(sPath.data(), 0, nPath)) return 0;

    CJsonAllocateur clDocument;
    CXError clErreur(&gstMyModuleInfo28);
    const CJsonNodeBase* pclRacine = JsonNodeParse(sJson.data(), clErreur, clDocument);
    if (!pclRacine) return 0;
    CJsonPath* pclPath = new CJsonPath;
    pclPath->AddRef();
    CInfoToken clPosition;
    if (pclPath->bParse(sPath.data(), clErreur, clPosition)) {
        CQueryFuzz clQuery(clDocument);
        CJsonAllocateur clNoeuds;
        CJsonValueList clListe;
        const auto e = CJsonpathExecutor::eExecute(*pclPath, pclRacine, &clListe, clQuery, clNoeuds);
        for (auto it = clListe.IteratorBegin(); !it.bFin(); it.IteratorNext()) {
            CXYString<char> s;
            it.pclGet()->Dump(s);
        }
        const auto eExiste = CJsonpathExecutor::eExecute(*pclPath, pclRacine, nullptr, clQuery, clNoeuds);
        if (!pclPath->bLax()) {
            const auto eAttendu = CJsonpathExecutor::bIsError(e) ? e
                                  : clListe.nGetNombre()          ? CJsonpathExecutor::RES_TROUVE
                                                                  : CJsonpathExecutor::RES_VIDE;
            if (eExiste != eAttendu) std::abort();
        } else if (!CJsonpathExecutor::bIsError(e) && clListe.nGetNombre() && eExiste != CJsonpathExecutor::RES_TROUVE) {
            std::abort();
        }
    }
    pclPath->dwRelease();
    return 0;
}
