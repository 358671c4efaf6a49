// libFuzzer target of the readers of product files. The first byte chooses:
//   0: the text header of the following bytes;
//   1: the following bytes as a project element file in a memory stream,
//      opened at the version given by the second byte, then every part and
//      its language variants read, as the GUI module reads a window.
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/files/EltProjetFile.h"
#include "base/files/KVFile.h"
#include "base/files/MemoryStream.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"

namespace {

void Element(const uint8_t* p, size_t n) {
    if (n < 1) return;
    std::vector<uint8_t> tab(p + 1, p + n);
    auto* piFlux = new CMemoryStream();  // counted from 0: freed by its last release
    piFlux->AddRef();
    piFlux->bAssociate(tab.data(), uint32_t(tab.size()));
    piFlux->bOpen(nullptr, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                  IXStream::eFLAG_NONE, nullptr);
    {
        CEltProjetFile f(piFlux, 0, p[0] % 4);
        if (f.bReadHeader(0)) {
            f.nNbVersion();
            for (int i = 0; i < f.nGetNbPartie() && i < 64; ++i) {
                CSimpleBuffer sb;
                f.bGetPartie(i, &sb);
                for (int nLangue : {1, 3, -1, -3}) {
                    int nChoisie = 0;
                    f.bGetPartie(i, &sb, nLangue, &nChoisie, ELP_AUCUNE, 2);
                }
                std::vector<int> tabL;
                f.bGetLanguePartie(i, tabL);
                f.nNbLanguePartie(i);
            }
        }
    }
    piFlux->dwRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n < 1) return 0;
    if (p[0] % 2 == 0) {
        CKVFile::STInfoFichierTexte st;
        CKVFile::bGetInfoFichierKVTexte(&st, reinterpret_cast<const char*>(p + 1), n - 1);
    } else {
        Element(p + 1, n - 1);
    }
    return 0;
}
