// The language's certificate type as the stand-in virtual machine makes it:
// an object whose certificate interface (IObjetBase::vpiGetIKLCertificat)
// exports a certificate with its private key as PKCS#12 protected by an
// empty password. The tests make those bytes with the openssl command and
// hand them to the object; an object made without bytes refuses to export.
#pragma once
#include <string>

class IObjetBase;

namespace kvhost {

enum : int {
    VMERR_CERTIFICAT_EXPORT = 1121,  // the certificate cannot be exported
};

// A new certificate object with one reference.
IObjetBase* piCreeObjetCertificat(const std::string& sPKCS12);
// Certificate objects alive, for the tests' leak checks.
int nGetNbCertificatsVivants();

}  // namespace kvhost
