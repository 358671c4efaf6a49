// Fuzzes the stored password's cipher: the first byte chooses (bit 1) a
// text read as a PWDXX value (deciphered under the default key: any text,
// Base64 or not, gives some password and no fault) or a password ciphered
// and deciphered back (it must come back whole, at any length; the
// ciphered text is unpadded Base64 on one line). The rest is the text
// (FuzzTexte.h: bit 0 of the first byte for 16-bit units).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTexte.h"
#include "odbc/connexion/ODBCConnectionInfo.h"
#include "odbc/connexion/StringParameter.h"

namespace {
void Verifie(bool b) {
    if (!b) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille == 0) return 0;
    const std::wstring s = sFuzzTexteSelonPremierOctet(pData, nTaille);
    const uint8_t* pbyCle = CODBCConnectionInfo::s_pbyCleDefaut();
    if (pData[0] & 2) {
        const std::wstring sClair = CStringParameter::s_sUncrypt(s, pbyCle, 16);
        Verifie(sClair.find(L'\0') == std::wstring::npos);
        // Through a parameter as the description reads it.
        CStringParameter p(L"PWDXX");
        p.SetParameterValue(s.c_str(), -1, pbyCle, 16);
        return 0;
    }
    const std::wstring sChiffre = CStringParameter::s_sCrypt(s, pbyCle, 16);
    Verifie(sChiffre.size() == (16 * s.size() + 2) / 3);
    Verifie(sChiffre.find_first_of(L"=\r\n") == std::wstring::npos);
    Verifie(CStringParameter::s_sUncrypt(sChiffre, pbyCle, 16) == s);
    return 0;
}
