// Fuzzes the GUI module's reader of the common part of windows and controls
// (CFenCommun::_vDeserialize) on arbitrary bytes. The first byte chooses the
// reader's mode (bit 0: mode 1, without name and 64-bit value) and whether
// the rest is loaded as the packed content of a file (bit 1). Bad data may
// only end in a module error (10011 cut or damaged, 10014 too old, 10084
// too new; a packed body may also end in the buffer's own error) that leaves
// the object as it was; a record that is read writes back into bytes that
// read again to the same record.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/FuzzTampon.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/FenCommun.h"

namespace {

// A common part without screen: every screen operation does nothing.
class CFenCommunFuzz final : public CFenCommun {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    int hResCreateStyle() override { return 0; }
    int InitSurOnCreate(int*, unsigned long, long) override { return 0; }
    void vTermSurOnDestroy() override {}
    void SetPosition(int, int) override {}
    void SetSize(int, int) override {}
    void ShowWindow(int) override {}
    void EnableWindow(int) override {}
    bool bIsWindowEnabled() override { return false; }
    void SetState(FEN_ETAT) override {}
    void GetCadreInterne(tagRECT*) override {}
    void DonneTailleCorrecte(tagRECT*) override {}
    void MAJZoneNC() override {}
    void* piCreeTableFaa() override { return nullptr; }
    bool bVivant() override { return false; }
    bool vbCreeALEcranGenerique(const CInfoCreationFen&, int, CTString*, tagRECT*) override { return false; }
    void Invalidate(const tagRECT*, unsigned) override {}
    bool bPtInwindow(int, int) override { return false; }
    bool bIHaveFocus() override { return false; }
    CFenPrincipale* pclGetFenPrincipale() override { return nullptr; }
    void SetVisible(int, void**, void*) override {}
    CFenCommunWin32* vpclCastToFenCommunWin32() override { return nullptr; }
};

std::vector<uint8_t> Ecrit(CFenCommun& o, int nMode) {
    CKVBuffer b;
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    o._vSerialize(b, clOptions);
    const uint8_t* p = b.pbyGetPosition() - b.nGetOffset();
    return std::vector<uint8_t>(p, p + b.nGetOffset());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const uint8_t byConfig = pbyDonnees[0];
    const uint8_t* pbyCorps = pbyDonnees + 1;
    const size_t nCorps = nTaille - 1;
    const int nMode = byConfig & 1;
    const bool bPacke = (byConfig & 2) != 0;

    CKVBuffer b(bPacke ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0,
                64);
    RemplitTamponFuzz(b, bPacke, pbyCorps, nCorps);

    CFenCommunFuzz o;
    o.SetName(L"AVANT");
    const std::vector<uint8_t> avant = Ecrit(o, 0);
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    bool bLu = true;
    try {
        o._vDeserialize(b, clOptions);
    } catch (const CXError& e) {
        bLu = false;
        const unsigned n = e.nGetUserErrorCode();
        VerifieFuzz(bPacke || n == 10011 || n == 10014 || n == 10084);
        // A refused record changes nothing of the object.
        VerifieFuzz(Ecrit(o, 0) == avant);
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (!bPacke) VerifieFuzz(b.nGetSize() == nCorps);

    if (bLu) {
        // Written again (this version, 607) and read back: the same record.
        const std::vector<uint8_t> ecrit = Ecrit(o, nMode);
        CKVBuffer b2;
        b2.SetAll(ecrit.data(), ecrit.size());
        CFenCommunFuzz o2;
        o2.SetName(L"AVANT");
        o2.SetQWID(o.qwGetID());
        try {
            o2._vDeserialize(b2, clOptions);
        } catch (const CXError&) {
            VerifieFuzz(false);
        }
        VerifieFuzz(b2.nGetRemaining() == 0);
        VerifieFuzz(Ecrit(o2, nMode) == ecrit);
    }
    return 0;
}
