// The saved connections' text at rest. It carries access tokens, so it is
// never handed to the persistence service in the clear: it is sealed with
// AES-256-GCM through the host's cryptography service "InterfaceOpenSSL"
// (the module links no crypto library), under a per-user key.
//
// - Key: 32 random bytes in the key file ($HOME/.kvggl.key, or the path in
//   KVGGL_KEYFILE), created with mode 0600 at the first save; a key file
//   that others may read (any group or other permission bit), that is not a
//   regular file, or that does not hold exactly 32 bytes is refused.
// - Protected form: "KVP1:" then the Base64 of the 12-byte nonce (random
//   for each save), the cipher text and the 16-byte tag. The text sealed is
//   the saved text in UTF-8.
// - A value without "KVP1:" is plain saved text (saves of older versions);
//   it is read as it is and is written protected at the next save.
#pragma once
#include "base/strings/Tstring.h"

class CXError;

class CProtectionConnexions {
public:
    static constexpr const wchar_t* kPREFIXE = L"KVP1:";
    static constexpr int kTAILLE_CLE = 32;
    static constexpr int kTAILLE_NONCE = 12;
    static constexpr int kTAILLE_TAG = 16;

    // Seals the text into its protected form. False, nothing in
    // sProtege, with the reason in the error (600061), when the cipher
    // service or the key cannot be had or the cipher fails.
    static bool s_bProtege(const CTString& sTexte, CTString& sProtege, CXError* pclErreur);

    enum class EOuverture {
        Clair,    // no "KVP1:": the value is the saved text as it is
        Ouverte,  // authenticated and opened
        Refusee,  // protected but not readable here: damaged, truncated, another key, no key, no service
    };
    // Turns a saved value back into the saved text. Refusee leaves sTexte
    // empty and sets no error: the caller reads no connection.
    static EOuverture s_eOuvre(const CTString& sValeur, CTString& sTexte);

    // The key file's path: KVGGL_KEYFILE, else $HOME/.kvggl.key (empty
    // without either).
    static CTString s_sCheminCle();
};
