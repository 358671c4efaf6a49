// The engine's utilities for the transactions module (proxy 79
// "NQTransactionUtils" of component 7, version 1): taken with slot 6,
// released with slot 7; slot 8 gives a data file's password. Used by
// position; the fillers keep the positions and are never called.
#pragma once
#include <cstdint>

class INQContextExtended;

// The access constant the engine expects of the transactions module when it
// asks a password (slot 8).
constexpr uint64_t NQ_ACCES_MOT_DE_PASSE_TRS = 0x5452534D44505353ull;

class INQTransactionUtils {
public:
    // 0-5
    virtual void NQTransactionUtilsReserved0() {}
    virtual void NQTransactionUtilsReserved1() {}
    virtual void NQTransactionUtilsReserved2() {}
    virtual void NQTransactionUtilsReserved3() {}
    virtual void NQTransactionUtilsReserved4() {}
    virtual void NQTransactionUtilsReserved5() {}
    // 6, 7: takes and gives back a reference.
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // 8: the password of a data file of the context (null when none), for a
    // caller that shows the engine's access constant; valid until the next
    // call.
    virtual const wchar_t* vpszGetMotDePasse(INQContextExtended* piContexte, const wchar_t* pszFichier,
                                             uint64_t nAcces) = 0;

protected:
    ~INQTransactionUtils() = default;
};
