// The host's cryptography service "InterfaceOpenSSL" (interface 1010 of
// component 10, version 9), obtained from the library shop: a table of
// operations used by position. Slot 6 releases the interface; slots 7 to
// 359 are OpenSSL 1.1 functions (base/abi/InterfaceOpenSSLSlots.h names
// them); slots 0 to 5 are not called by the modules. The XML module's
// signatures are computed by xmlsec1 over the process's libcrypto 3, so it
// calls only the release; the connectors module seals its saved connections
// with the AES-256-GCM slots; the groupware hashes passwords with SHA-512,
// random bytes and PBKDF2-HMAC (slots 84, 104, 194). A slot gets its real prototype when a module
// first calls it.
#pragma once

// ---- The cipher slots the saved connections call ----
// OpenSSL's own opaque types (the same names as its headers, which a module
// never includes).
struct evp_cipher_st;
struct evp_cipher_ctx_st;
typedef struct evp_cipher_st EVP_CIPHER;
typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;
// The digest description of the password hashing (PBKDF2 with HMAC-SHA-512).
struct evp_md_st;
typedef struct evp_md_st EVP_MD;
// EVP_CIPHER_CTX_ctrl's GCM requests: the nonce length, the tag out of an
// encryption and the tag expected by a decryption.
constexpr int KV_EVP_CTRL_GCM_SET_IVLEN = 0x9;
constexpr int KV_EVP_CTRL_GCM_GET_TAG = 0x10;
constexpr int KV_EVP_CTRL_GCM_SET_TAG = 0x11;

class IInterfaceOpenSSL {
public:
    static constexpr int kNUMERO = 1010;
    static constexpr int kCOMPOSANTE = 10;
    static constexpr int kVERSION = 9;
    static constexpr int kSLOT_RELEASE = 6;
    static constexpr int kNB_SLOTS = 360;

    virtual void _vReserve0() = 0;
    virtual void _vReserve1() = 0;
    virtual void _vReserve2() = 0;
    virtual void _vReserve3() = 0;
    virtual void _vReserve4() = 0;
    virtual void _vReserve5() = 0;
    // Slot 6: releases the interface handed out by the shop.
    virtual void vRelease() = 0;
#define KV_SLOT_OPENSSL(n, nom) virtual void _vOpenSSL_##nom() = 0;
#define KV_SLOT_OPENSSL_RESERVE(n) virtual void _vReserve##n() = 0;
#define KV_SLOT_OPENSSL_TYPE(n, nom, R, P, A) virtual R _vOpenSSL_##nom P = 0;
#include "base/abi/InterfaceOpenSSLSlots.h"
#undef KV_SLOT_OPENSSL
#undef KV_SLOT_OPENSSL_RESERVE
#undef KV_SLOT_OPENSSL_TYPE

protected:
    ~IInterfaceOpenSSL() = default;
};
