// Exports of the stand-in virtual machine library, found by name by the
// modules in the handle they are given: the lifecycle channel `Execution`,
// the factory behind `pQueryProxy(102)`, and the value conversion and
// operator routines. The value routines answer "not applicable" (105) until
// the value rules are implemented.
#include <cstring>

#include "HostServices.h"
#include "VMValueServices.h"

#define KVVM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A decimal number kept in its 18-byte data form.
class CHostDecimal final : public IDecimalVM {
public:
    void Release() override { delete this; }
    void AffecteDepuis(const IDecimalVM* piAutre) override {
        if (piAutre) piAutre->EcritOctets(m_aby);
    }
    void SetOctets(const uint8_t* pby, int nTaille) override {
        std::memset(m_aby, 0, sizeof m_aby);
        if (pby && nTaille > 0) std::memcpy(m_aby, pby, nTaille < 18 ? nTaille : 18);
    }
    void EcritOctets(uint8_t* pbyOut) const override { std::memcpy(pbyOut, m_aby, sizeof m_aby); }
    int nSigne() const override {
        bool zero = true;
        for (int i = 0; i < 16; ++i) zero = zero && m_aby[i] == 0;
        if (zero) return 0;
        return (m_aby[17] & 0x80) ? -1 : 1;
    }
    const uint8_t* pbyGetDonnees(int* pnTaille) const override {
        if (pnTaille) *pnTaille = sizeof m_aby;
        return m_aby;
    }

private:
    uint8_t m_aby[18] = {};
};

class CHostVMFactory final : public IVMFactory {
public:
    IDecimalVM* piCreeDecimal(int) override { return new CHostDecimal(); }
    void LibereDecimal(IDecimalVM* piDecimal) override {
        if (piDecimal) piDecimal->Release();
    }
};

constexpr int kNonApplicable = KVSTATUS_NONAPPLICABLE;

}  // namespace

KVVM_EXPORT intptr_t Execution(int nCode, intptr_t nArg) {
    switch (nCode) {
        case VMEXEC_REQUEST: return kvhost::nRepondRequete(static_cast<int>(nArg));
        case VMEXEC_DEBUT_THREAD: kvhost::NoteDebutThread(); return 0;
        case VMEXEC_FIN_THREAD: kvhost::NoteFinThread(); return 0;
        case VMEXEC_PILE_C: return 0;  // no native stack description
        default: return 0;
    }
}

KVVM_EXPORT void* pQueryProxy(int nProxy) {
    static CHostVMFactory factory;
    return nProxy == 102 ? static_cast<IVMFactory*>(&factory) : nullptr;
}

KVVM_EXPORT int nConversionDepassementExt(const void*, uint8_t, void*, uint16_t, uint32_t, const STOCAW*) {
    return kNonApplicable;
}
KVVM_EXPORT int FinConversion(void*, int) { return 0; }

#define KVVM_PREDICAT(name)                                                                        \
    KVVM_EXPORT int name(const void*, uint16_t, const void*, uint16_t, int*, uint32_t, void*) {    \
        return kNonApplicable;                                                                     \
    }
#define KVVM_ARITH(name)                                                                                    \
    KVVM_EXPORT int name(const void*, uint8_t, const void*, uint8_t, void*, uint16_t*, uint32_t, void*) {   \
        return kNonApplicable;                                                                              \
    }

KVVM_PREDICAT(bCanCompareEx)
KVVM_ARITH(wAjouteEx)
KVVM_ARITH(wSoustraitEx)
KVVM_ARITH(wMultiplieEx)
KVVM_ARITH(wDiviseEx)
KVVM_ARITH(wModuloEx)
KVVM_PREDICAT(nComparaisonEx)
KVVM_PREDICAT(nEgaliteEx)
KVVM_PREDICAT(nSuperieurEx)
KVVM_PREDICAT(nInferieurEx)
KVVM_PREDICAT(nPresqueEgalEx)
KVVM_PREDICAT(nSoupleEgalEx)
KVVM_PREDICAT(nCommenceParEx)
KVVM_PREDICAT(nCommenceParSoupleEx)
KVVM_PREDICAT(nCommenceParTresSoupleEx)
KVVM_PREDICAT(nContientEx)
KVVM_PREDICAT(nContientSoupleEx)
KVVM_PREDICAT(nContientTresSoupleEx)
KVVM_PREDICAT(nTermineParEx)
KVVM_PREDICAT(nTermineParSoupleEx)
KVVM_PREDICAT(nTermineParTresSoupleEx)
KVVM_PREDICAT(nETLogiqueEx)
KVVM_PREDICAT(nOULogiqueEx)
KVVM_EXPORT int nNONLogiqueEx(const void*, uint16_t, int*, uint32_t, void*) { return kNonApplicable; }
KVVM_EXPORT int nNegationEx(const void*, uint8_t, void*, uint16_t*, uint32_t, void*) { return kNonApplicable; }
KVVM_ARITH(nAdditionEx)
KVVM_ARITH(nSoustractionEx)
KVVM_ARITH(nMultiplicationEx)
KVVM_ARITH(nDivisionEx)
KVVM_ARITH(nModuloEx)
