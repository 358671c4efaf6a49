// The certificate interface of the language's certificate type, reached
// through IObjetBase::vpiGetIKLCertificat (one reference for the caller).
// The XML signatures use its export: the certificate with its private key
// as PKCS#12 bytes. The slot order is this family's own, fixed here.
#pragma once
#include <cstdint>

class CKLBIN;
class CXError;

class IKLCertificat {
public:
    // 0, 1: the interface's count.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // 2: writes the certificate and its private key as PKCS#12 bytes
    // protected by the password (wide text, may be empty) into the buffer;
    // nOptions is 0. False with the certificate's own message in the error
    // object when it cannot.
    virtual bool vbExportePKCS12(CKLBIN* pclBuffer, const wchar_t* pszMotDePasse, int nOptions, CXError* pclErreur) = 0;

protected:
    ~IKLCertificat() = default;
};
