// Fuzzes the bar-code control's own record (versions 1 to 101, its size) on
// arbitrary bytes.
// Bad data may only end in a CXError with the reader inside the data and
// the control's values unchanged; a record that is read writes one that
// reads back to the same values and ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/ChampCodeBarre.h"

namespace {

struct STValeursCB {
    int32_t nType;
    uint32_t dwOptions;
    int32_t nLignes, nColonnes, nSousType;
    std::wstring sInitiale;
    bool operator==(const STValeursCB&) const = default;
};

STValeursCB stLit(CChampCodeBarre& c) {
    const CParamCodeBarre& p = c.clGetParam();
    return {static_cast<int32_t>(p.veGetTypeCodeBarre()), p.vdwGetOption(), p.vnGetNbRow(), p.vnGetNbCol(),
            static_cast<int32_t>(p.veGetSousTypeEncodage()), c.pszGetValeurInitialeCB()};
}

CChampCodeBarre* pclNouveau() {
    void* p = nullptr;
    if (CChampCodeBarre::hResCreateInstance(&p) != 0) abort();
    return dynamic_cast<CChampCodeBarre*>(static_cast<CObjet*>(p));
}

void Lache(CChampCodeBarre* p) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, false, pbyDonnees, nTaille);
    CChampCodeBarre* pcl = pclNouveau();
    VerifieFuzz(pcl != nullptr);
    const STValeursCB stAvant = stLit(*pcl);
    bool bLu = true;
    try {
        pcl->xDeserialiseCodeBarre(b);
    } catch (const CXError&) {
        bLu = false;
        VerifieFuzz(stLit(*pcl) == stAvant);
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (bLu) {
        CKVBuffer t;
        pcl->SerialiseCodeBarre(t);
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CChampCodeBarre* pclRelu = pclNouveau();
        pclRelu->xDeserialiseCodeBarre(t);  // a record this writer made reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        // Texts that the string form cannot carry come back replaced once;
        // everything else comes back as read, and a second round trip
        // changes nothing.
        STValeursCB stLu = stLit(*pcl), stRelu = stLit(*pclRelu);
        stLu.sInitiale.clear();
        const std::wstring sRelu = stRelu.sInitiale;
        stRelu.sInitiale.clear();
        VerifieFuzz(stRelu == stLu);
        CKVBuffer t2;
        pclRelu->SerialiseCodeBarre(t2);
        t2.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CChampCodeBarre* pclRelu2 = pclNouveau();
        pclRelu2->xDeserialiseCodeBarre(t2);
        VerifieFuzz(std::wstring(pclRelu2->pszGetValeurInitialeCB()) == sRelu);
        Lache(pclRelu2);
        Lache(pclRelu);
    }
    Lache(pcl);
    return 0;
}
