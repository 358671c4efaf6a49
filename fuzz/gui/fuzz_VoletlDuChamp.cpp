// Fuzzes the GUI module's readers of a control's pane and plane
// memberships (CVoletlDuChamp::Deserialise, CPlanDuChamp::Deserialise) on
// arbitrary bytes. The first byte chooses whether the rest is loaded as a
// packed content (bit 0); the next four give the main plane that the
// control base would have read; then come the pane record and the plane
// record. Bad data may only end in error 10011 (a count the bytes cannot
// hold, which leaves no list) or, past a short count word or in a packed
// body, the buffer's own error; never an allocation sized by the bytes. A
// membership that is read writes a record that reads back to the same one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/PlanDuChamp.h"
#include "gui/champ/VoletlDuChamp.h"

namespace {

// 10011 from the readers, 10201 from the buffer (a value past the end).
bool bErreurAttendue(const CXError& e, bool bPacke) {
    const unsigned n = e.nGetUserErrorCode();
    return bPacke || n == 10011 || n == KVERR_ENREGISTREMENT_ENDOMMAGE;
}

std::vector<int> vVolets(const CVoletlDuChamp& v) {
    std::vector<int> r;
    for (int i = 0; i < v.nGetNbVolet(); ++i) r.push_back(v.nGetVolet(i));
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 5 || nTaille > (1 << 16)) return 0;
    const bool bPacke = (pbyDonnees[0] & 1) != 0;
    int32_t nPlanPrincipal = 0;
    std::memcpy(&nPlanPrincipal, pbyDonnees + 1, 4);
    CKVBuffer b(bPacke ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0,
                64);
    RemplitTamponFuzz(b, bPacke, pbyDonnees + 5, nTaille - 5);

    CVoletlDuChamp v;
    v._AddVolet(3);
    try {
        v.Deserialise(b);
    } catch (const CXError& e) {
        VerifieFuzz(bErreurAttendue(e, bPacke));
        if (e.nGetUserErrorCode() == 10011) VerifieFuzz(!v.bMultiVolet());
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return 0;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    {
        CKVBuffer t;
        v.Serialise(t);
        const size_t nEcrit = t.nGetSize();
        t.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CVoletlDuChamp r;
        r.Deserialise(t);  // a record this writer made reads back without error
        VerifieFuzz(t.nGetOffset() == nEcrit);
        VerifieFuzz(vVolets(r) == vVolets(v) && r.bMultiVolet() == v.bMultiVolet());
    }

    CPlanDuChamp p;
    p.SetPropPlanMultiStr(L"4,9");
    try {
        p.Deserialise(nPlanPrincipal, b);
    } catch (const CXError& e) {
        VerifieFuzz(bErreurAttendue(e, bPacke));
        if (e.nGetUserErrorCode() == 10011) VerifieFuzz(p.nGetNbPlanSupplementaire() == 0);
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return 0;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    for (int i = 1; i < p.nGetNbPlanSupplementaire(); ++i)
        VerifieFuzz(p.nGetPlanSupplementaire(i - 1) <= p.nGetPlanSupplementaire(i));
    CKVBuffer t;
    p.SerialiseCompatIntSimple(t);
    p.Serialise(t);
    const size_t nEcrit = t.nGetSize();
    t.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    int32_t nLu = 0;
    t >> nLu;
    CPlanDuChamp r;
    r.Deserialise(nLu, t);
    VerifieFuzz(t.nGetOffset() == nEcrit);
    VerifieFuzz(r.bMemePlan(p));
    return 0;
}
