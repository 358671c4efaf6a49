// Fuzzes the GUI module's readers of question descriptions (a description,
// a button, a keyed list) and of the whole option set of automatic features,
// on arbitrary bytes. The first byte chooses the reader (low two bits) and
// whether the rest is loaded as the packed content of a file (bit 2). Bad
// data may only end in a refusal (false with an error, or the buffer's
// CXError for the option set): never a read past the end, a position before
// the start or past the data, nor an allocation sized by a count or size
// that the bytes do not hold (ASan reports those).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzTampon.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBufferMark.h"
#include "gui/application/BitOptionFaa.h"
#include "gui/application/DescriptionQuestionExec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const uint8_t byConfig = pbyDonnees[0];
    const uint8_t* pbyCorps = pbyDonnees + 1;
    const size_t nCorps = nTaille - 1;

    const bool bPacke = (byConfig & 4) != 0;
    CKVBufferMark b(bPacke ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE,
                    0, 64);
    RemplitTamponFuzz(b, bPacke, pbyCorps, nCorps);

    CXError clErreur(KLL_pstGetMyModuleInfo());
    bool bOk = false;
    try {
        switch (byConfig & 3) {
        case 0: {
            CDescriptionQuestionExec cl;
            bOk = cl.bDeserialize(b, &clErreur);
            if (bOk) {
                // A copy holds what was read, buttons and bytes included.
                CDescriptionQuestionExec clCopie(cl);
                VerifieFuzz(clCopie.nGetNbBouton() == cl.nGetNbBouton());
                VerifieFuzz(clCopie.m_clDescriptionChampSaisie.nGetSize() == cl.m_clDescriptionChampSaisie.nGetSize());
            }
            break;
        }
        case 1: {
            CQuestionBoutonExec cl;
            bOk = cl.bDeserialize(b, &clErreur);
            break;
        }
        case 2: {
            auto* pcl = new CListeDescriptionQuestionExec;
            pcl->AddRef();
            bOk = pcl->bDeserialize(b, &clErreur);
            pcl->pclGetQuestion(0, &clErreur);
            pcl->dwRelease();
            break;
        }
        default: {
            CBitOptionFaa cl;
            cl.DeserializeAll(b);
            VerifieFuzz(cl._nGetNbbBitA1() <= 128);
            bOk = true;
            break;
        }
        }
    } catch (const CXError&) {
        // The option set's reader throws on truncated data; the others
        // answer false and never throw.
        VerifieFuzz((byConfig & 3) == 3);
    }
    // The readers of question descriptions report every refusal.
    if (!bOk && (byConfig & 3) != 3) VerifieFuzz(clErreur.bEstErreur());
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (!bPacke) VerifieFuzz(b.nGetSize() == nCorps);
    return 0;
}
