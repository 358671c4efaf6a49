// Fuzzes the readers of stored values (current and older form). The first
// byte chooses how the rest is loaded (plain, or coded with a pack method and
// a first coded byte, as a file reader does); the records are then read one
// after the other. Bad data may only end in the module error (CXError), with
// the position and the value unchanged: never an out-of-bounds access, a crash,
// a leak or a position outside the data; each successful read moves forward.
// A value read is written again and read back: writing that gives the same
// bytes (the first write already puts the value in its stored shape).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzTampon.h"
#include "base/abi/VMValueServices.h"
#include "base/component/KVExtern.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "base/values/AnySerialise.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
// The test suite's decimal factory: a lone header, free of the test framework.
#include "base/testing/TestDecimal.h"

namespace {
using B = CKVBuffer;

const bool gbFabrique = [] {
    static CTestFactory factory;
    gpiVMFactory = &factory;
    return true;
}();


std::string sEcrit(const CAny& a) {
    B b;
    a.Serialise(b);
    VerifieFuzz(b.nGetOffset() == b.nGetSize());
    return std::string(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize());
}

// The value that a failed read must leave alone.
bool bEstTemoin(const CAny& a) {
    const char* psz = nullptr;
    return a.wGetType() == ANYTYPE_KLDSTRA && a.nGetPCASTR(&psz) == 0 && std::strcmp(psz, "t") == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const uint8_t byConfig = pbyDonnees[0];
    const uint8_t* pbyCorps = pbyDonnees + 1;
    const size_t nCorps = nTaille - 1;

    const bool bCode = (byConfig & 1) != 0;
    const size_t nPremier = (byConfig >> 1) & 7;
    B b(bCode ? B::eBUFFER_PACKMETHOD_ZLW : B::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.DefineFirstCodedByte(nPremier);
    RemplitTamponFuzz(b, bCode, pbyCorps, nCorps);

    for (int i = 0; i < 64 && b.nGetRemaining() > 0; ++i) {
        CAny v;
        v.__SetType(ANYTYPE_KLDSTRA);
        v.SetValue("t", 1);
        const size_t nAvant = b.nGetOffset();
        try {
            if (byConfig & 0x10)
                LoadAnyFromBuffer(b, v);
            else
                v.Deserialise(b);
        } catch (const CXError&) {
            VerifieFuzz(b.nGetOffset() == nAvant);
            VerifieFuzz(bEstTemoin(v));
            break;
        }
        VerifieFuzz(b.nGetOffset() > nAvant && b.nGetOffset() <= b.nGetSize());

        const std::string s1 = sEcrit(v);
        B c;
        c.SetAll(s1.data(), s1.size());
        CAny v2;
        v2.Deserialise(c);
        VerifieFuzz(c.nGetRemaining() == 0);
        VerifieFuzz(v2.wGetType() == v.wGetType());
        VerifieFuzz(sEcrit(v2) == s1);
    }
    return 0;
}
