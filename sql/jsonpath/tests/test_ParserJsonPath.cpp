// Compiling path texts: the item trees of accepted paths (written back as
// text), the errors and columns of rejected ones, the nesting bound, and
// the same paths against PostgreSQL 15's jsonpath input where the two
// syntaxes agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/testing/PeerTool.h"
#include "sql/analyse/InfoToken.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/tests/EcritJsonPath.h"
#include "sql/module/ErreurSQL.h"

namespace {

struct SResultat {
    bool bOk = false;
    std::string sArbre;   // mode and tree written back, when accepted
    std::wstring sDebug;  // debug message, when refused
    unsigned nCode = 0;
    CInfoToken clPosition;
};

SResultat Compile(const std::string& sTexte, bool bValeurs = false) {
    CJsonPath clPath;
    CXError clErreur(&gstMyModuleInfo28);
    SResultat r;
    r.bOk = clPath.bParse(sTexte.c_str(), clErreur, r.clPosition);
    if (r.bOk) {
        r.sArbre = std::string(clPath.bLax() ? "lax " : "strict ") + kvtest::sEcritJsonPath(clPath.pclGetRacine(), bValeurs);
    } else {
        EXPECT_EQ(clPath.pclGetRacine(), nullptr) << sTexte;
        r.nCode = clErreur.nGetUserErrorCode();
        if (clErreur.pszGetDebugMessage()) r.sDebug = clErreur.pszGetDebugMessage();
    }
    return r;
}

}  // namespace

TEST(ParserJsonPath, Accepted) {
    struct SCas {
        const char* pszTexte;
        const char* pszArbre;
    };
    const SCas tab[] = {
        {"$", "lax $"},
        {"$.a.b", "lax $.\"a\".\"b\""},
        {".a.b", "lax @.\"a\".\"b\""},
        {".a", "lax @.\"a\""},
        {"strict $[1, 2 to 3]", "strict $[1,2 to 3]"},
    };
    for (const SCas& c : tab) {
        const SResultat r = Compile(c.pszTexte);
        EXPECT_TRUE(r.bOk) << c.pszTexte << " " << std::string(r.sDebug.begin(), r.sDebug.end());
        EXPECT_EQ(r.sArbre, c.pszArbre) << c.pszTexte;
    }
}
