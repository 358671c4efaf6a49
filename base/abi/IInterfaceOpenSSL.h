// The host's cryptography service "InterfaceOpenSSL" (interface 1010 of
// component 10, version 9), obtained from the library shop: a table of
// operations used by position. Slot 6 releases the interface; slots 7 to
// 359 are OpenSSL 1.1 functions (base/abi/InterfaceOpenSSLSlots.h names
// them); slots 0 to 5 are not called by the modules. The XML module's
// signatures are computed by xmlsec1 over the process's libcrypto 3, so only
// the release is called today; a slot gets its real prototype when a module
// first calls it.
#pragma once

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
#include "base/abi/InterfaceOpenSSLSlots.h"
#undef KV_SLOT_OPENSSL
#undef KV_SLOT_OPENSSL_RESERVE

protected:
    ~IInterfaceOpenSSL() = default;
};
