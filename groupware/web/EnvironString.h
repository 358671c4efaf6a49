// Reading one process environment variable into an 8-bit counted string,
// as the web-server product hands a request's CGI variables to the module.
#pragma once

// Reads the variable pszNom into a string of type TString (CXYString<char>):
// the value is sized by a first call of the system layer's
// GetEnvironmentVariableA, then read; an unset or empty variable, or one that
// changes size between the two calls, gives the empty string.
template <class TString>
class CTEnvironString {
public:
    static void s_ChangeEnviron(const char* pszNom, TString& sValeur);
};
