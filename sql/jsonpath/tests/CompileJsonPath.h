// A path text compiled as the path tests read it back: the tree written
// as text when accepted, the error's code, debug message and position when
// refused.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/errors/XError.h"
#include "sql/analyse/InfoToken.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/tests/EcritJsonPath.h"
#include "sql/module/ErreurSQL.h"

namespace kvtest {

struct SResultat {
    bool bOk = false;
    std::string sArbre;   // mode and tree written back, when accepted
    std::wstring sDebug;  // debug message, when refused
    unsigned nCode = 0;
    CInfoToken clPosition;
};

inline SResultat Compile(const std::string& sTexte, bool bValeurs = false) {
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

}  // namespace kvtest
