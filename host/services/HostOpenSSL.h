// The stand-in of the host's cryptography service "InterfaceOpenSSL": a new
// interface for each query of the library shop, made from the one list of
// its slots (base/abi/InterfaceOpenSSLSlots.h). Slot 6 releases the
// interface and is counted for the tests. The slots with a prototype in the
// list (KV_SLOT_OPENSSL_TYPE: the AES-256-GCM calls of the saved
// connections; SHA-512, random bytes and PBKDF2-HMAC of the password
// hashing) forward to the libcrypto 3 function of the same name, opened at
// the first call. No module calls another slot yet: each of them stops
// the process with the slot's number and name, so that the first caller
// shows up in the tests and gets its forwarder added the same way.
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
// While set, the random draw (slot 104, RAND_bytes) fails: it answers 0 and
// leaves its buffer untouched.
void SetEchecAleatoireOpenSSL(bool bEchec);

}  // namespace kvhost
