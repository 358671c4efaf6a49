// The SQL engine's JSON path compiler over arbitrary bytes: reading never
// goes past the terminating zero; a refused text leaves the path without a
// root and gives error 28000022 with a position inside the text; an accepted
// text gives a tree whose operand walk ends, and which, written back as
// text, reads back to a tree written the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "sql/analyse/InfoToken.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/tests/EcritJsonPath.h"
#include "sql/module/ErreurSQL.h"

namespace {

// Visits every operand; the grammar's nesting bound keeps this shallow.
size_t nVisite(const CJsonPathItem* pcl, int nProfondeur) {
    if (nProfondeur > 3000) std::abort();
    size_t n = 0;
    for (const CJsonPathItem* p = pcl; p; p = p->m_pclSuivant, ++n) {
        if (p->m_eType == CJsonPathItem::SUBSCRIPT) std::abort();
        int i = 0;
        while (const CJsonPathItem* pclArg = p->pclGetArg(i)) n += nVisite(pclArg, nProfondeur + 1);
    }
    return n;
}

std::string sCompile(const char* pszTexte, bool& bOk) {
    CJsonPath clPath;
    CXError clErreur(&gstMyModuleInfo28);
    CInfoToken clPosition;
    bOk = clPath.bParse(pszTexte, clErreur, clPosition);
    if (!bOk) {
        if (clPath.pclGetRacine() || clErreur.nGetUserErrorCode() != SQLERR_JSON_CHEMIN) std::abort();
        return std::string();
    }
    nVisite(clPath.pclGetRacine(), 0);
    return std::string(clPath.bLax() ? "lax " : "strict ") + kvtest::sEcritJsonPath(clPath.pclGetRacine());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 4096) return 0;
    // An exact-size copy, so that any read past the zero is caught.
    std::vector<char> tab(pby, pby + n);
    tab.push_back(0);
    {
        CJsonPath clPath;
        CXError clErreur(&gstMyModuleInfo28);
        CInfoToken clPosition;
        if (!clPath.bParse(tab.data(), clErreur, clPosition)) {
            const int nLongueur = static_cast<int>(std::string(tab.data()).size());
            if (clPosition.m_nColonneDebut < 0 || clPosition.m_nColonneDebut > clPosition.m_nColonneFin ||
                clPosition.m_nColonneFin > nLongueur)
                std::abort();
        }
    }
    bool bOk = false;
    const std::string s1 = sCompile(tab.data(), bOk);
    if (!bOk) return 0;
    bool bOk2 = false;
    const std::string s2 = sCompile(s1.c_str(), bOk2);
    if (!bOk2 || s2 != s1) std::abort();
    return 0;
}
