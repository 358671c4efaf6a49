// Fuzzes the check box's own record (versions 2 to 104, its option records
// old and new, the sized blocks) and its persistent text, on arbitrary
// bytes. First byte: bit 1 selects the persistent text (the rest as 16-bit
// characters), else bit 0 a packed buffer. A record may only end in a
// CXError with the reader inside the data; a record that is read writes one
// that reads back to the same options and ends where it was written. A
// persistent text never changes the option count.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"

namespace {

CInterrupteur* pclCreeInterrupteurFuzz() {
    void* p = nullptr;
    if (CInterrupteur::hResCreateInstance(&p) != 0) abort();
    return dynamic_cast<CInterrupteur*>(static_cast<CObjet*>(p));
}

std::vector<std::wstring> Libelles(const CInterrupteur& c) {
    std::vector<std::wstring> v;
    for (int i = 0; i < c.nGetNbOption(); ++i) v.push_back(c.pszGetLibelleOption(i));
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    CInterrupteur* pcl = pclCreeInterrupteurFuzz();
    if (pbyDonnees[0] & 2) {
        for (int i = 0; i < 5; ++i) pcl->AjouteOptionEtendue(L"o");
        pcl->SetTroisEtat(true);
        pcl->SetTextePersistant(sFuzzLarge(pbyDonnees + 1, nTaille - 1).c_str());
        VerifieFuzz(pcl->nGetNbOption() == 5);
        CTString s;
        pcl->GetTextePersistant(&s);
        VerifieFuzz(s.nTaille() == 9);
        pcl->nRelease();
        return 0;
    }
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    bool bLu = true;
    try {
        pcl->xDeserialiseInterrupteur(b);
    } catch (const CXError&) {
        bLu = false;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (bLu) {
        VerifieFuzz(pcl->nGetNbColonne() >= 1);
        CKVBuffer t;
        pcl->SerialiseInterrupteur(t, false);
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CInterrupteur* pclRelu = pclCreeInterrupteurFuzz();
        pclRelu->xDeserialiseInterrupteur(t);  // a record this writer made reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        VerifieFuzz(pclRelu->nGetNbOption() == pcl->nGetNbOption());
        // Texts whose stored bytes are not valid UTF-8 are decoded once:
        // they are compared from the second reading on.
        CKVBuffer u;
        pclRelu->SerialiseInterrupteur(u, false);
        u.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CInterrupteur* pclTroisieme = pclCreeInterrupteurFuzz();
        pclTroisieme->xDeserialiseInterrupteur(u);
        VerifieFuzz(Libelles(*pclTroisieme) == Libelles(*pclRelu));
        for (int i = 0; i < pclRelu->nGetNbOption(); ++i)
            VerifieFuzz(pclTroisieme->pclGetOption(i)->eGetEtat() == pclRelu->pclGetOption(i)->eGetEtat());
        pclTroisieme->nRelease();
        pclRelu->nRelease();
    }
    pcl->nRelease();
    return 0;
}
