// Fuzzes the reader of import descriptions (a schema or WSDL document with
// the files it imports, as the application's files store them). Bad data
// may only answer false: never an out-of-bounds access, a crash, a position
// outside the data or a loop over the same bytes. A description that reads
// is written again, and that form must read back; written once more, it
// must read back to the same files (the first writing may normalise texts
// that were not valid UTF-8 in the input).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/serial/KVBufferMark.h"
#include "xml/contenu/DescriptionImportWS.h"

namespace {

void Verifie(bool b) {
    if (!b) abort();
}

bool bMemeFichier(CFichierImport& a, CFichierImport& b) {
    return std::wcscmp(a.m_sURI.pszGet(), b.m_sURI.pszGet()) == 0 &&
           a.m_clContenu.nGetSize() == b.m_clContenu.nGetSize() &&
           (a.m_clContenu.nGetSize() == 0 ||
            std::memcmp(a.m_clContenu.pbyGetData(), b.m_clContenu.pbyGetData(), a.m_clContenu.nGetSize()) == 0) &&
           a.m_bURIOrigine == b.m_bURIOrigine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    CKVBufferMark b;
    b.Set(pData, nTaille);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CDescriptionImportSchema d;
    const bool bOk = d.bDeserialize(b);
    Verifie(b.nGetOffset() <= b.nGetSize());
    // Every record read moves forwards by at least its section header.
    Verifie(d.m_tabDependance.size() <= nTaille / 16 + 1);
    if (!d.m_tabDependance.empty()) d.pclGetDependanceParURI(d.m_tabDependance.front()->m_sURI.pszGet());
    if (!bOk) return 0;

    auto relit = [](CDescriptionImportSchema& source, CDescriptionImportSchema& cible) {
        CKVBufferMark c;
        source.Serialize(c);
        c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        Verifie(cible.bDeserialize(c));
        Verifie(c.nGetOffset() == c.nGetSize());
        Verifie(source.m_tabDependance.size() == cible.m_tabDependance.size());
    };
    CDescriptionImportSchema e, f;
    relit(d, e);
    relit(e, f);
    Verifie(bMemeFichier(e.m_clFichier, f.m_clFichier));
    for (size_t i = 0; i < e.m_tabDependance.size(); ++i)
        Verifie(bMemeFichier(*e.m_tabDependance[i], *f.m_tabDependance[i]));
    return 0;
}
