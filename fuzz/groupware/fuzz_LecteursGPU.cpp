// Fuzzes the groupware module's readers of records that come back from the
// virtual machine's page context. The first byte chooses (even: the web
// session record, CSessionQSxGPU::vbSetDonnees; odd: the element list,
// CInfoGPU::Deserialise), the rest is the data. A record that is refused
// leaves the session logged out; a record that is read writes itself into
// bytes that read back into a record writing exactly those bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "base/serial/KVBufferMark.h"
#include "base/serial/SimpleBuffer.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/records/InfoGPU.h"
#include "groupware/records/SessionQSxGPU.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

std::string Octets(const CSessionQSxGPU& cl) {
    CSimpleBuffer out;
    Verifie(cl.vbGetDonnees(out));
    return std::string(static_cast<const char*>(out.pGetBuffer()), out.nGetSize());
}

void FuzzSession(const uint8_t* p, size_t n) {
    CSimpleBuffer in(p, n);
    CXError e(&gstMyModuleInfo2);
    auto* pcl = new CSessionQSxGPU();
    if (!pcl->vbSetDonnees(in, e)) {
        Verifie(pcl->m_bConnecte == 0 && pcl->m_sUtilisateur.nTaille() == 0);
        pcl->vRelease();
        return;
    }
    Verifie(pcl->m_sMotPasse.nTaille() == 0);
    const std::string s1 = Octets(*pcl);
    auto* pRelu = new CSessionQSxGPU();
    CSimpleBuffer in1(s1.data(), s1.size());
    Verifie(pRelu->vbSetDonnees(in1, e));
    Verifie(Octets(*pRelu) == s1);
    pcl->vRelease();
    pRelu->vRelease();
}

std::string Octets(const CInfoGPU& cl) {
    CKVBufferMark b(0, 256);
    cl.Serialise(b);
    return std::string(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize());
}

void FuzzListe(const uint8_t* p, size_t n) {
    CKVBufferMark b(0, 256);
    b.SetAll(p, n);
    CInfoGPU cl;
    const bool bLu = cl.Deserialise(b);
    Verifie(b.nGetOffset() <= b.nGetSize());
    if (!bLu) {
        Verifie(cl.m_tabElement.GetSize() == 0);
        return;
    }
    const std::string s1 = Octets(cl);
    CKVBufferMark b1(0, 256);
    b1.SetAll(s1.data(), s1.size());
    CInfoGPU relu;
    Verifie(relu.Deserialise(b1));
    Verifie(Octets(relu) == s1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    if (p[0] % 2 == 0)
        FuzzSession(p + 1, n - 1);
    else
        FuzzListe(p + 1, n - 1);
    return 0;
}
