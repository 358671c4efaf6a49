// The virtual machine's multipart form service "FormulaireHTTP" (proxy 1011
// of component 10), asked from the library shop by name: a form made of
// named parameters and files, sent by the HTTP service's form request
// (IHTTP slot 19). Each query hands out a form of its own; the caller gives
// it back through Release.
//
// Used by position: each operation sits at exactly its slot (counted from
// 0, the six version slots of IStdVersion first).
#pragma once
#include "base/abi/VMServices.h"

class CXError;

class IFormulaireHTTP : public IStdVersion {
public:
    static constexpr int kPROXY = 1011;
    static constexpr int kCOMPOSANTE = 10;
    static constexpr const wchar_t* kNOM = L"FormulaireHTTP";

    // 6: adds the parameter pszNom with nTaille bytes of value (sent as they
    // are). False with the error filled on a null name.
    virtual int bAjouteParametre(const wchar_t* pszNom, const void* pValeur, unsigned nTaille, CXError* pclErreur) = 0;
    // 7: adds the file at pszChemin under the field pszNom, with its content
    // type (empty: none sent). False with the error filled when the file
    // cannot be read.
    virtual int bAjouteFichier(const wchar_t* pszNom, const wchar_t* pszChemin, const wchar_t* pszTypeContenu,
                               CXError* pclErreur) = 0;
    // 8: gives the form back.
    virtual void Release() = 0;

protected:
    ~IFormulaireHTTP() = default;
};
