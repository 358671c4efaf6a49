// Fuzzes the GUI module's reader of a window's layout table
// (CTableAgencement::DeserialiseTabAgc, with each layout's record) on
// arbitrary bytes, plain or packed (first byte, bit 0). The table already
// holds two layouts. Bad data may only end in a module error (10011 cut
// short, a count past the bytes or a wrong record size, 10014 too old, 10084
// too new; a packed body may also end in the buffer's own error) that leaves
// the table's layouts and current index as they were and the reader at the
// end of the data. A table that is read is resolved against a window of two controls,
// written, read back and written again to the same bytes. With bit 1 of
// the first byte the bytes are one layout record alone
// (CAgencement::DeserialiseAgc), held to the same rules: an error leaves the
// layout as it was and the reader at the end of the data.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace {

class CChampFuzzAgc final : public CObjetAPCodeOBJ {
public:
    explicit CChampFuzzAgc(uint64_t qw) { SetQWID(qw); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
};

// A window of two controls, identities 0x101 and 0x102.
class CDestFuzzAgc final : public IDestAgencement {
public:
    CDestFuzzAgc() : m_clA(0x101), m_clB(0x102) {}
    CFenCommun* vpclGetFenCommunIDA() override { return nullptr; }
    const CFenCommun* vpclGetFenCommunIDAConst() const override { return nullptr; }
    void vSetInRedimPourAgencement(bool) override {}
    bool vbGetInRedimPourAgencement() override { return false; }
    void vSetSizeBaseAncrageClientIDA(const tagSIZE&) override {}
    void vChampGetListeTousLesChampsFilsIDA(CTTableauPtr<CChamp>&) override {}
    void vGetGrowAncrageIDA(const tagSIZE&, int* pnDX, int* pnDY) override { *pnDX = *pnDY = 0; }
    void vAppliqueAncrageIDA(int, int) override {}
    void vSetTailleClientInitialeIDA(const tagSIZE&) override {}
    void vAscAuto_SetTailleZoneTotaleIDA(const tagSIZE&) override {}
    void vSetSizeEtAppliqueAncrageIDA(const tagSIZE&) override {}
    void vMajAscAutoSurChangeAgencement() override {}
    void vEmuleMobile_GestionMaximisation() override {}
    CObjetAPCodeOBJ* vpclGetObjetAPCodeFromQWID_IDA(uint64_t qw) override {
        return qw == 0x101 ? &m_clA : qw == 0x102 ? &m_clB : nullptr;
    }
    void vSetIPlateformeIDA(void*) override {}
    int vnGetLargeurCadreEdIDA() override { return 0; }
    int vnGetHauteurCadreEdIDA() override { return 0; }
    int vnGetLargeurClientInitialeIDA() override { return 0; }
    int vnGetHauteurClientInitialeIDA() override { return 0; }
    void vDessinIDA(void*) override {}
    void vOnFinApplicationAgencementIDA() override {}
    void vRestaureSizeBaseAncrageToCurrentIDA() override {}
    void* vpclGetEspaceDeDockageIDA() override { return nullptr; }
    void vAppliqueGabaritSombreChamp(CChamp*) override {}

private:
    CChampFuzzAgc m_clA;
    CChampFuzzAgc m_clB;
};

std::vector<uint8_t> vEcrit(CTableAgencement& t) {
    CKVBuffer b;
    t.SerialiseTabAgc(b);
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);

    CDestFuzzAgc clDest;
    if (pbyDonnees[0] & 2) {
        CAgencement a(&clDest, nullptr);
        a.vSetLibelle(L"Avant");
        a.SetTailleClient(800, 600);
        try {
            a.DeserialiseAgc(b);
        } catch (const CXError&) {
            VerifieFuzz(bCode ? b.nGetOffset() <= b.nGetSize() : b.nGetOffset() == b.nGetSize());
            VerifieFuzz(a.nGetLargeur() == 800 && a.nNGetNbChamp() == 0 && a.vpszGetLibelle()[0] == L'A');
            return 0;
        }
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        a.RestaurePtrChampFromQID();
        CKVBuffer w;
        a.SerialiseAgc(w);
        w.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CAgencement r(&clDest, nullptr);
        r.DeserialiseAgc(w);  // a record this writer made reads back whole
        VerifieFuzz(w.nGetOffset() == w.nGetSize());
        r.RestaurePtrChampFromQID();
        CKVBuffer w2;
        r.SerialiseAgc(w2);
        VerifieFuzz(w2.nGetSize() == w.nGetSize() && std::memcmp(w2.pbyGetData(), w.pbyGetData(), w.nGetSize()) == 0);
        return 0;
    }
    CTableAgencement t(&clDest);
    t._pclAjouteAgencement()->SetTailleClient(800, 600);
    t._pclAjouteAgencement()->SetTailleClient(400, 300);
    t.SetAgencementCourant(1);
    CAgencement* p0 = t.pclGetAgencement(0);
    CAgencement* p1 = t.pclGetAgencement(1);
    try {
        t.DeserialiseTabAgc(b);
    } catch (const CXError&) {
        // A packed body that does not unpack leaves no plain end to stand at.
        VerifieFuzz(bCode ? b.nGetOffset() <= b.nGetSize() : b.nGetOffset() == b.nGetSize());
        VerifieFuzz(t.vnGetNbAgencement() == 2 && t.pclGetAgencement(0) == p0 && t.pclGetAgencement(1) == p1);
        VerifieFuzz(t.nGetAgencementCourant() == 1 && p0->nGetLargeur() == 800);
        return 0;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    t.RestaurePtrChampFromQID();
    // The choice always answers a layout of the table.
    const int nChoix = t.vnRechercheMeilleurAgencement(STIInfoRechAgc{2, 0, 0, 1, 1024, 768});
    VerifieFuzz(nChoix >= 0 && (nChoix < t.vnGetNbAgencement() || nChoix == 0));

    const std::vector<uint8_t> v = vEcrit(t);
    CKVBuffer r;
    r.SetAll(v.data(), v.size());
    CTableAgencement t2(&clDest);
    t2.DeserialiseTabAgc(r);  // a table this writer made reads back without error
    VerifieFuzz(r.nGetOffset() == v.size());
    t2.RestaurePtrChampFromQID();
    VerifieFuzz(vEcrit(t2) == v);
    return 0;
}
