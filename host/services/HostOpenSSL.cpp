#include "host/services/HostOpenSSL.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "base/abi/IInterfaceOpenSSL.h"

namespace kvhost {
namespace {

std::atomic<int> gnCrees{0};
std::atomic<int> gnLiberes{0};

[[noreturn]] void SansForwarder(int nSlot, const char* pszNom) {
    std::fprintf(stderr, "InterfaceOpenSSL: slot %d (%s) called, but the stand-in has no forwarder for it yet\n",
                 nSlot, pszNom);
    std::abort();
}

class CInterfaceOpenSSL final : public IInterfaceOpenSSL {
public:
    void _vReserve0() override { SansForwarder(0, "reserved"); }
    void _vReserve1() override { SansForwarder(1, "reserved"); }
    void _vReserve2() override { SansForwarder(2, "reserved"); }
    void _vReserve3() override { SansForwarder(3, "reserved"); }
    void _vReserve4() override { SansForwarder(4, "reserved"); }
    void _vReserve5() override { SansForwarder(5, "reserved"); }
    void vRelease() override {
        ++gnLiberes;
        delete this;
    }
#define KV_SLOT_OPENSSL(n, nom) \
    void _vOpenSSL_##nom() override { SansForwarder(n, #nom); }
#define KV_SLOT_OPENSSL_RESERVE(n) \
    void _vReserve##n() override { SansForwarder(n, "reserved"); }
#include "base/abi/InterfaceOpenSSLSlots.h"
#undef KV_SLOT_OPENSSL
#undef KV_SLOT_OPENSSL_RESERVE
};

}  // namespace

IInterfaceOpenSSL* piCreeInterfaceOpenSSL() {
    ++gnCrees;
    return new CInterfaceOpenSSL();
}

CJournalOpenSSL JournalOpenSSL() { return {gnCrees.load(), gnLiberes.load()}; }

void EffaceJournalOpenSSL() {
    gnCrees = 0;
    gnLiberes = 0;
}

}  // namespace kvhost
