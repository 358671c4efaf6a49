// Fuzzes the container stream reader (CConteneurChamp::xDeserialiseConteneur)
// on arbitrary bytes, over a creation function that makes a small control
// for the type ids 2, 3, 4 and 40 (a control that holds controls, whose
// record is followed by its own container stream) and nothing for the
// others, so that the factory's checks (unsupported types, ids that are no
// control, id 50 read as 70) all run. Each input is read as a window reads
// its controls: tolerant first, then from the start without it. Bad data
// may only end in a module error (10011 cut or damaged, 10012 type, 10013)
// with the reader inside the data, every control released (the leak
// checker) and the z-orders of the controls kept 1..n. A stream that reads
// writes back (version 1701, sized records) into bytes that read again to
// controls of the same types in the same places.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"

namespace {

// A control that holds controls; its nesting is bounded so that a deep
// input cannot exhaust the stack.
class CChampConteneurFuzz final : public CChampFuzz {
public:
    class CPartie final : public CConteneurChamp {
    public:
        explicit CPartie(CChampConteneurFuzz* p) : m_p(p) {}
        bool bIsVisible() override { return true; }
        void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT*) override {}
        uint32_t vclGetcouleurTexteAuto() override { return 0; }
        CFenCommun* pclGetFenCommunForThis() override { return m_p; }
        CConteneurChamp* pclGetConteneurParent() override { return m_p->pclGetConteneur(); }

    private:
        CChampConteneurFuzz* m_p;
    };
    CChampConteneurFuzz() : CChampFuzz(40), m_clConteneur(this) {}
    ~CChampConteneurFuzz() override { m_clConteneur._VideTout(1); }
    void _vSerialize(CKVBuffer& b, const COptionsSerializeObj& o) override {
        CChampFuzz::_vSerialize(b, o);
        m_clConteneur.SerializeConteneur(b, COptionsSerializeConteneur{});
    }
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& o) override {
        CChampFuzz::_vDeserialize(b, o);
        static int s_nProfondeur = 0;
        if (s_nProfondeur >= 8) throw _CXErrorModule<1>(10011u, 0, 0u);
        ++s_nProfondeur;
        try {
            m_clConteneur.xDeserialiseConteneur(b, 0, COptionsDeserializeConteneur{});
        } catch (...) {
            --s_nProfondeur;
            throw;
        }
        --s_nProfondeur;
    }
    CConteneurChamp* vpclGetConteneurFils() override { return &m_clConteneur; }
    int nGetTotalNbSousChamp() override { return m_clConteneur.nGetNbChampTotal(); }
    CChamp* pclGetSousChamp(int i) override { return m_clConteneur.pclGetChampProfondeur(i); }
    void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& t) override { m_clConteneur.ChampGetListeTousLesChampsFils(t); }

private:
    CPartie m_clConteneur;
};

CChamp* pclCreeFuzz(int nId) { return nId == 40 ? new CChampConteneurFuzz() : pclCreeChampFuzz<4>(nId); }

bool bLit(CConteneurChamp& c, CKVBuffer& b, int bTolerant) {
    try {
        c.xDeserialiseConteneur(b, bTolerant, COptionsDeserializeConteneur{});
        return true;
    } catch (const CXError&) {
        return false;
    }
}

void VerifieOrdres(CConteneurChamp& c) {
    for (int z = 1; z <= c.nGetNbChamp(); ++z) {
        CChamp* p = c.pclGetChampFromZOrder(z);
        VerifieFuzz(p && p->nGetZOrder() == z);
    }
}

// The type ids of every control, depth first. (Names are not compared: a
// stored string that is not valid UTF-8 does not decode to a text that
// writes back to the same bytes.)
std::vector<int> Types(CConteneurChamp& c) {
    std::vector<int> v;
    for (int i = 0; i < c.nGetNbChampTotal(); ++i) v.push_back(c.pclGetChampProfondeur(i)->nGetIDObjet());
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeFuzz);
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, false, pbyDonnees, nTaille);
    {
        CFenPrincipale clFen;
        bool bLu = bLit(clFen, b, 1);
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        VerifieOrdres(clFen);
        if (!bLu) {
            b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            bLu = bLit(clFen, b, 0);
            VerifieFuzz(b.nGetOffset() <= b.nGetSize());
            VerifieOrdres(clFen);
        }
        if (bLu) {
            CKVBuffer t;
            clFen.SerializeConteneur(t, COptionsSerializeConteneur{});
            t.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            CFenPrincipale clCopie;
            VerifieFuzz(bLit(clCopie, t, 0));
            VerifieFuzz(t.nGetOffset() == t.nGetSize());
            VerifieFuzz(Types(clCopie) == Types(clFen));
        }
    }
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    return 0;
}
