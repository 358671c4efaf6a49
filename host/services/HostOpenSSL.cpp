#include "host/services/HostOpenSSL.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/abi/IInterfaceOpenSSL.h"

namespace kvhost {
namespace {

std::atomic<int> gnCrees{0};
std::atomic<int> gnLiberes{0};
std::atomic<bool> gbEchecAleatoire{false};

// libcrypto 3 is opened at the first forwarded call, not linked (as the
// digests do, HostDigest.cpp); each forwarder looks its function up once.
void* pFonctionCrypto(const char* pszNom) {
    static void* const h = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
    return h ? ::dlsym(h, pszNom) : nullptr;
}
// Without libcrypto a forwarded call fails as OpenSSL reports a failure:
// null, 0, nothing.
template <class R>
R tSansCrypto() {
    if constexpr (!std::is_void_v<R>) return R{};
}

// The random draw fails, as RAND_bytes reports it (0, buffer untouched),
// while a test asks for it.
bool bEchecForce(const char* pszNom) {
    return gbEchecAleatoire.load() && std::strcmp(pszNom, "RAND_bytes") == 0;
}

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
// ---- The forwarders of the slots modules call ----
#define KV_SLOT_OPENSSL_TYPE(n, nom, R, P, A)                                                        \
    R _vOpenSSL_##nom P override {                                                                   \
        static const auto pfn = reinterpret_cast<decltype(&::nom)>(pFonctionCrypto(#nom));           \
        if (!pfn || bEchecForce(#nom)) return tSansCrypto<R>();                                       \
        return pfn A;                                                                                \
    }
#include "base/abi/InterfaceOpenSSLSlots.h"
#undef KV_SLOT_OPENSSL
#undef KV_SLOT_OPENSSL_RESERVE
#undef KV_SLOT_OPENSSL_TYPE
};

}  // namespace

IInterfaceOpenSSL* piCreeInterfaceOpenSSL() {
    ++gnCrees;
    return new CInterfaceOpenSSL();
}

CJournalOpenSSL JournalOpenSSL() { return {gnCrees.load(), gnLiberes.load()}; }

void SetEchecAleatoireOpenSSL(bool b) { gbEchecAleatoire = b; }

void EffaceJournalOpenSSL() {
    gnCrees = 0;
    gnLiberes = 0;
}

}  // namespace kvhost
