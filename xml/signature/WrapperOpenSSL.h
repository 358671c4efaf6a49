// The host's cryptography service "InterfaceOpenSSL" as the XML signatures
// hold it: obtained once, before the first signature, from the library shop
// (interface 1010 of component 10, version 9) and released at the module's
// end (slot 6). xmlsec1 computes the signatures with the process's libcrypto
// 3 (its OpenSSL back end is built against it, with versioned references
// that OpenSSL 1.1 forwarders in the module could never satisfy), so the
// interface is held as the platform's contract and a signature fails with
// the shop's error when the service is not there.
#pragma once
#include <mutex>

class CXError;
class IInterfaceOpenSSL;

class CWrapperOpenSSL {
public:
    // Null until obtained and after release.
    static IInterfaceOpenSSL* ms_piInterfaceOpenSSL;
    // Guards the interface pointer and the signatures' initialisation count.
    static std::mutex ms_Critical;

    // True when the interface is held (already, or obtained now); false
    // with the shop's error. Obtained under ms_Critical, so that two first
    // signatures on two threads ask the shop once.
    static bool s_bInitWrapper(CXError* pclErreur);
    // Releases the interface when held.
    static void s_TermWrapper();
};
