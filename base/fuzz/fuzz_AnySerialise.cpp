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

#include "Any.h"
#include "AnySerialise.h"
#include "DLLExecution.h"
#include "HostInfoLocale.h"
#include "HostStrMemAlloc.h"
#include "KVBuffer.h"
#include "KVExtern.h"
#include "VMValueServices.h"
#include "XError.h"

namespace {
using B = CKVBuffer;

// Decimal objects of the virtual machine: 18 bytes of data form.
class CDecimal final : public IDecimalVM {
public:
    void Release() override { delete this; }
    void AffecteDepuis(const IDecimalVM* pi) override {
        std::memcpy(m_aby, static_cast<const CDecimal*>(pi)->m_aby, sizeof m_aby);
    }
    void SetOctets(const uint8_t* pby, int n) override {
        std::memset(m_aby, 0, sizeof m_aby);
        std::memcpy(m_aby, pby, n < 18 ? static_cast<size_t>(n) : 18);
    }
    void EcritOctets(uint8_t* pbyOut) const override { std::memcpy(pbyOut, m_aby, sizeof m_aby); }
    int nSigne() const override { return (m_aby[17] & 0x80) ? -1 : 1; }
    const uint8_t* pbyGetDonnees(int* pnTaille) const override {
        *pnTaille = sizeof m_aby;
        return m_aby;
    }

private:
    ~CDecimal() = default;
    uint8_t m_aby[18] = {};
};

class CFactory final : public IVMFactory {
public:
    IDecimalVM* piCreeDecimal(int) override { return new CDecimal(); }
    void LibereDecimal(IDecimalVM* pi) override { pi->Release(); }
};

const bool gbServices = [] {
    static CHostInfoLocale locale;
    static CFactory factory;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &locale;
    gpiVMFactory = &factory;
    return true;
}();

void Verifie(bool b) {
    if (!b) abort();
}

std::string sEcrit(const CAny& a) {
    B b;
    a.Serialise(b);
    Verifie(b.nGetOffset() == b.nGetSize());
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
    if (bCode) {
        b.SetCodedSize(nCorps);
        if (nCorps) std::memcpy(b.pbyGetData(), pbyCorps, nCorps);
        b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    } else {
        b.SetAll(pbyCorps, nCorps);
    }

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
            Verifie(b.nGetOffset() == nAvant);
            Verifie(bEstTemoin(v));
            break;
        }
        Verifie(b.nGetOffset() > nAvant && b.nGetOffset() <= b.nGetSize());

        const std::string s1 = sEcrit(v);
        B c;
        c.SetAll(s1.data(), s1.size());
        CAny v2;
        v2.Deserialise(c);
        Verifie(c.nGetRemaining() == 0);
        Verifie(v2.wGetType() == v.wGetType());
        Verifie(sEcrit(v2) == s1);
    }
    return 0;
}
