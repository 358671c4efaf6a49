// The stand-in of the host's cryptography service "InterfaceOpenSSL": a new
// interface for each query of the library shop, made from the one list of
// its slots (base/abi/InterfaceOpenSSLSlots.h). Slot 6 releases the
// interface and is counted for the tests. No module calls another slot yet:
// each of them stops the process with the slot's number and name, so that
// the first caller shows up in the tests and gets its forwarder (to the
// libcrypto 3 / libssl 3 function of the same name) added here.
#pragma once

class IInterfaceOpenSSL;

namespace kvhost {

IInterfaceOpenSSL* piCreeInterfaceOpenSSL();

struct CJournalOpenSSL {
    int nCrees = 0;
    int nLiberes = 0;
};
CJournalOpenSSL JournalOpenSSL();
void EffaceJournalOpenSSL();

}  // namespace kvhost
