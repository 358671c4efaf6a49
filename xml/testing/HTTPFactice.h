// A stand-in of the virtual machine's HTTP service for the XML module's
// tests: answers every request with the status and body set by the test,
// and records what it was asked.
#pragma once
#include <string>
#include <vector>

#include "base/abi/IHTTP.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"

// Answers the module's HTTP calls from plain fields, with no network behind them. A test fills
// bRepond, nStatut and sCorps, the code under test sends its request through bRequeteAdresse and
// reads the answer with bGetResultat, then the test looks at adresses, nNbRelease and nIgnore. The
// two steps are independent: bGetResultat gives the same answer whether or not a request came
// first.
class CHTTPFactice : public IHTTP {
public:
    int nGetVersion() override { return 5; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 10; }
    // Only counts, so the test keeps ownership and can still read the fields after the module has
    // released the service.
    void Release() override { ++nNbRelease; }
    CXError* pclGetDerniereErreur() override { return nullptr; }
    int bRequeteAdresse(const wchar_t* pszAdresse, const unsigned char*, unsigned, const wchar_t*, const wchar_t*, int,
                        int, const wchar_t*, const wchar_t*) override {
        // Recorded before bRepond is returned, so refused requests are listed too; a null address
        // becomes an empty string, as a wstring cannot be built from null.
        adresses.emplace_back(pszAdresse ? pszAdresse : L"");
        return bRepond;
    }
    int bGetResultat(CAny* pclResultat, int eResultat) override {
        if (eResultat == eRESULTAT_STATUT) {
            pclResultat->__SetType(8);
            pclResultat->SetValue(&nStatut);
            return 1;
        }
        if (eResultat == eRESULTAT_CORPS) {
            pclResultat->__SetType(28);
            // The length is passed along with the bytes, so a zero byte in the body does not
            // shorten it.
            pclResultat->SetValue(sCorps.data(), static_cast<TAILLEANY>(sCorps.size()));
            return 1;
        }
        // Other result kinds are refused and pclResultat is left untouched.
        return 0;
    }
    int bSoapExecute(const wchar_t*, const CAny&, const wchar_t*) override { return 0; }
    int bSoapDonneResultat(CAny&, int, int) override { return 0; }
    int bSoapErreur(int, CAny&) override { return 0; }
    int bSoapAjouteEntete(const wchar_t*, const wchar_t*, const wchar_t*, int) override { return 0; }
    void SetIgnoreErreur(int n) override { nIgnore = n; }
    void SetTimeOut(int) override {}
    int bExecuteRequete(CParametresHTTPRequete&, int, IVM*) override { return 0; }

    int nNbRelease = 0;
    // Stays at -1 until SetIgnoreErreur is called, which tells "not called" from a call with 0.
    int nIgnore = -1;
    int bRepond = 1;
    int nStatut = 200;
    std::string sCorps;
    std::vector<std::wstring> adresses;
};
