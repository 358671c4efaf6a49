// Fuzzes the combo box's own record (versions 2 to 103, the size field, the
// nested list and edit records, the masks) and its configuration texts, on
// arbitrary bytes. First byte: bit 1 selects the texts (the rest as 16-bit
// characters: a "TailleDD" text, then history entries), else bit 0 a packed
// buffer and bit 2 mode 1 (no parts). A record may only end in a CXError
// with the reader inside the data; a record that is read writes one that
// reads back whole. A "TailleDD" text is taken only as two numbers above 0;
// a history holds each non-empty entry once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/listes/ChampCombo.h"

namespace {

CChampCombo* pclCreeComboFuzz() {
    auto* pcl = new CChampCombo();
    if (pcl->hResInit() < 0) abort();
    return pcl;
}

void Lache(CChampCombo* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

void Textes(const std::wstring& s) {
    CChampCombo* pcl = pclCreeComboFuzz();
    const bool bLu = pcl->bAppliqueTailleDD(s.c_str());
    VerifieFuzz(bLu == pcl->bTailleUserConnue());
    if (bLu) VerifieFuzz(pcl->nGetLargeurUser() > 0 && pcl->nGetHauteurUser() > 0);
    // Every line of the text inserted as an entry: each is then found once.
    std::wstring h;
    size_t nDebut = 0;
    for (;;) {
        const size_t n = s.find(L'\n', nDebut);
        const std::wstring e = s.substr(nDebut, n == std::wstring::npos ? std::wstring::npos : n - nDebut);
        CChampCombo::_InsereDansListeSaisieSuccesives(e, &h);
        VerifieFuzz(e.empty() == (CChampCombo::_nChercherStrDansListeSaisieSuccesives(e, h) < 0));
        if (n == std::wstring::npos) break;
        nDebut = n + 1;
    }
    const std::wstring hAvant = h;
    CChampCombo::_SupprimeDansListeSaisieSuccesives(&h, 0);
    VerifieFuzz(h.size() < hAvant.size() || hAvant.empty());
    Lache(pcl);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    if (pbyDonnees[0] & 2) {
        Textes(sFuzzLarge(pbyDonnees + 1, nTaille - 1));
        return 0;
    }
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    COptionsDeserializeObj clLecture;
    clLecture.nMode = (pbyDonnees[0] & 4) ? 1 : 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    CChampCombo* pcl = pclCreeComboFuzz();
    bool bLu = true;
    try {
        pcl->xDeserialiseCombo(b, clLecture);
    } catch (const CXError&) {
        bLu = false;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (bLu) {
        CKVBuffer t;
        COptionsSerializeObj clEcriture;
        clEcriture.nMode = clLecture.nMode;
        pcl->SerialiseCombo(t, clEcriture);
        const size_t nEcrit = t.nGetOffset();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CChampCombo* pclRelu = pclCreeComboFuzz();
        pclRelu->xDeserialiseCombo(t, clLecture);  // a record this writer made reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        VerifieFuzz(pclRelu->bAvecSaisie() == pcl->bAvecSaisie());
        VerifieFuzz(pclRelu->bEstcomboFormate() == pcl->bEstcomboFormate());
        Lache(pclRelu);
    }
    Lache(pcl);
    return 0;
}
