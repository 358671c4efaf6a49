// Fuzzes the base library's streams over contents from outside: a memory
// stream over a lent block and the memo stream over a data-file record's
// memo item (the host's engine context stand-in hands it over). The first
// byte chooses the stream (bit 0), the line reader's flag (bit 1: only CR LF
// ends a line) and the 8-bit or wide line reader (bit 2); the second byte
// the line buffer's size (1 to 256); the third a seek and read position;
// the rest is the content. The lines read, the bytes read after a seek and
// the position always agree with the content: no line longer than the
// buffer, every byte of a line found in the content in order, a read giving
// exactly the bytes at the position, the position never past the size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "base/files/MemoryStream.h"
#include "base/files/NQMemoStream.h"
#include "fuzz/FuzzTampon.h"
#include "host/services/HostNQContext.h"

namespace {

// The lines of the stream, read to its end: each within the buffer, its
// characters the next ones of the content that are not line ends.
template <typename TCar>
void LitLignes(IXStream& cl, const std::vector<uint8_t>& contenu, uint32_t nTaille, uint32_t nFlags) {
    std::vector<TCar> tampon(nTaille + 1);
    size_t nDans = 0;  // how far in the content the lines have reached
    for (int nLignes = 0; nLignes <= static_cast<int>(contenu.size()) + 1; ++nLignes) {
        int nTronque = -1;
        if (!cl.bReadLine(tampon.data(), nTaille, &nTronque, nFlags)) return;
        VerifieFuzz(nTronque == 0 || nTronque == 1);
        size_t n = 0;
        while (n < nTaille && tampon[n] != 0) ++n;
        VerifieFuzz(n < nTaille);
        for (size_t i = 0; i < n; ++i) {
            // 8-bit characters of the content, read as they stand.
            const unsigned c = static_cast<unsigned>(static_cast<typename std::make_unsigned<TCar>::type>(tampon[i]));
            while (nDans < contenu.size() && contenu[nDans] != c) ++nDans;
            VerifieFuzz(nDans < contenu.size() || sizeof(TCar) > 1);
            if (nDans < contenu.size()) ++nDans;
        }
        VerifieFuzz(cl.oGetOffset() <= cl.oGetSize());
    }
    // More lines than the content has bytes: the reader did not move on.
    VerifieFuzz(false);
}

void Essaie(IXStream& cl, const std::vector<uint8_t>& contenu, const uint8_t* pbyChoix) {
    const uint32_t nFlags = (pbyChoix[0] & 2) ? IXStream::nREADLINE_CRLF_SEULEMENT : 0;
    const uint32_t nTaille = 1u + pbyChoix[1];
    VerifieFuzz(cl.oGetSize() == static_cast<int64_t>(contenu.size()));
    if (pbyChoix[0] & 4)
        LitLignes<wchar_t>(cl, contenu, nTaille, nFlags);
    else
        LitLignes<char>(cl, contenu, nTaille, nFlags);
    // A seek, then a read of what is left from there.
    const size_t nPos = contenu.empty() ? 0 : pbyChoix[2] % contenu.size();
    if (cl.bSeek(static_cast<int64_t>(nPos), IXStream::eSEEK_BEGIN)) {
        VerifieFuzz(cl.oGetOffset() == static_cast<int64_t>(nPos));
        std::vector<uint8_t> lu(contenu.size() + 8, 0);
        uint32_t nLu = 0;
        if (cl.bRead(lu.data(), static_cast<uint32_t>(lu.size()), &nLu)) {
            VerifieFuzz(nLu == contenu.size() - nPos);
            VerifieFuzz(nLu == 0 || std::memcmp(lu.data(), contenu.data() + nPos, nLu) == 0);
        }
    }
    VerifieFuzz(!cl.bSeek(static_cast<int64_t>(contenu.size()) + 1, IXStream::eSEEK_BEGIN) ||
                cl.oGetOffset() <= cl.oGetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 3 || nTaille > (1 << 16)) return 0;
    std::vector<uint8_t> contenu(pbyDonnees + 3, pbyDonnees + nTaille);
    int nCree = -1;
    if (pbyDonnees[0] & 1) {
        kvhost::CHostNQContext ctx;
        ctx.SetMemo(L"CLIENT", L"NOTES", contenu);
        CNQMemoStream cl(&ctx, L"CLIENT", L"NOTES");
        if (!cl.bOpen(L"memo", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                      IXStream::eFLAG_NONE, &nCree))
            return 0;
        Essaie(cl, contenu, pbyDonnees);
        cl.Close();
    } else {
        std::vector<uint8_t> bloc = contenu;
        CMemoryStream cl;
        if (!cl.bAssociate(bloc.empty() ? nullptr : bloc.data(), static_cast<uint32_t>(bloc.size()))) return 0;
        if (!cl.bOpen(L"memoire", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                      IXStream::eFLAG_NONE, &nCree))
            return 0;
        Essaie(cl, contenu, pbyDonnees);
        cl.Close();
    }
    return 0;
}
