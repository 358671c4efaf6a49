// Fuzzes the reader of import descriptions (a schema or WSDL document with
// the files it imports, as the application's files store them). Bad data
// may only answer false: never an out-of-bounds access, a crash, a position
// outside the data or a loop over the same bytes. A description that reads
// back is written again, and that form must read back to the same files.
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

    CKVBufferMark c;
    d.Serialize(c);
    c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CDescriptionImportSchema e;
    Verifie(e.bDeserialize(c));
    Verifie(c.nGetOffset() == c.nGetSize());
    Verifie(bMemeFichier(d.m_clFichier, e.m_clFichier));
    Verifie(d.m_tabDependance.size() == e.m_tabDependance.size());
    for (size_t i = 0; i < d.m_tabDependance.size(); ++i)
        Verifie(bMemeFichier(*d.m_tabDependance[i], *e.m_tabDependance[i]));
    return 0;
}
