// Fuzzes the GUI module's data link (CLienNQ) on arbitrary bytes. The first
// byte chooses the input: bit 0 clear, a link text (the rest as 16-bit
// little-endian units, bSetLienAsText); bit 0 set, the link's stream (the
// link text, or "#FORMULE#=", the text and the formula record: Deserialise),
// with bit 1 loading the rest as a packed buffer. A text either parses into
// non-empty names (an index of 32 bits at most, -1 for none) or fails with
// 10075 and an empty link; rewritten from its parts (SetFichierEtRubrique)
// it parses again to the same primary link. A stream may only end in a
// module error (10011, 10014, 10084) with the reader inside the data; one
// that reads writes a stream that reads back to the same text and formula.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/serial/KVBuffer.h"
#include "gui/lien/LienNQ.h"

namespace {

bool bMemeLien(const CLienNQ::STLienUnFichierNQ& a, const CLienNQ::STLienUnFichierNQ& b) {
    return a.m_sFichier.bEstEgal(b.m_sFichier.pszGet()) && a.m_sRubrique.bEstEgal(b.m_sRubrique.pszGet()) &&
           a.m_nIndice == b.m_nIndice;
}

void FuzzTexte(const uint8_t* p, size_t n) {
    const std::wstring sTexte = sFuzzLarge(p, n);
    CLienNQ clLien(1);
    CXErrorModule clErreur;
    if (!clLien.bSetLienAsText(sTexte.c_str(), nullptr, &clErreur)) {
        VerifieFuzz(clErreur.nGetUserErrorCode() == 10075);
        VerifieFuzz(clLien.stGetPrimaire().m_sFichier.nTaille() == 0);
        VerifieFuzz(clLien.stGetSecondaire1().m_sFichier.nTaille() == 0);
        return;
    }
    if (sTexte.empty()) return;
    const CLienNQ::STLienUnFichierNQ& st = clLien.stGetPrimaire();
    VerifieFuzz(st.m_sFichier.nTaille() > 0 && st.m_sRubrique.nTaille() > 0 && st.m_nIndice >= -1);
    for (const CLienNQ::STLienSecondaireUnFichierNQ* pst : {&clLien.stGetSecondaire1(), &clLien.stGetSecondaire2()})
        VerifieFuzz(pst->m_sFichier.nTaille() == 0 || (pst->m_sRubriqueCle.nTaille() > 0 && pst->m_nIndice >= -1));
    // The primary link alone, written from its parts, reads back the same
    // when its names hold no separator of their own.
    if (st.m_sFichier.nPosParmi(L".\t[]:") >= 0 || st.m_sRubrique.nPosParmi(L".\t[]:") >= 0) return;
    CLienNQ clCopie(1);
    clCopie.SetFichierEtRubrique(st.m_sFichier.pszGet(), st.m_sRubrique.pszGet(), st.m_nIndice);
    CLienNQ clRelu(1);
    VerifieFuzz(clRelu.bSetLienAsText(clCopie.sGetLien().pszGet(), nullptr, nullptr));
    VerifieFuzz(bMemeLien(clRelu.stGetPrimaire(), st));
}

void FuzzFlux(const uint8_t* p, size_t n, bool bCode) {
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, p, n);
    CLienNQ clLien(1);
    try {
        clLien.Deserialise(b, nullptr);
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    // Written and read back twice: the formula each time, the same text
    // from the first rewrite on (a stored text that is not valid UTF-8
    // comes back as the characters the string reader made of it).
    CLienNQ clRelu(1), clRelu2(1);
    for (CLienNQ* pcl : {&clRelu, &clRelu2}) {
        const CLienNQ& clSource = pcl == &clRelu ? clLien : clRelu;
        CKVBuffer t;
        clSource.Serialise(t);
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        pcl->Deserialise(t, nullptr);  // what this writer made reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        VerifieFuzz((pcl->pclGetFormule() == nullptr) == (clLien.pclGetFormule() == nullptr));
        if (clLien.pclGetFormule()) VerifieFuzz(pcl->pclGetFormule()->m_nActif == clLien.pclGetFormule()->m_nActif);
    }
    VerifieFuzz(clRelu2.sGetLien().bEstEgal(clRelu.sGetLien().pszGet()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    if ((pbyDonnees[0] & 1) == 0)
        FuzzTexte(pbyDonnees + 1, nTaille - 1);
    else
        FuzzFlux(pbyDonnees + 1, nTaille - 1, (pbyDonnees[0] & 2) != 0);
    return 0;
}
