// Fuzzes the chart control's own record (versions 1001 to 1099, the size
// from version 1003) on arbitrary bytes.
// Bad data may only end in a CXError with the reader inside the data and
// the control's settings unchanged; a record that is read writes one that
// reads back to the same settings and ends where it was written.
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/controles/ChampGraphe.h"

namespace {

class CGrapheFuzz : public CChampGraphe {
public:
    bool bVivant() override { return false; }
    using CChampGrapheBaseCommun::m_bAnimation;
    using CChampGrapheBaseCommun::m_bAvecMire;
    using CChampGrapheBaseCommun::m_bAvecMireMultiple;
    using CChampGrapheBaseCommun::m_bContenuCharge;
    using CChampGrapheBaseCommun::m_nProfondeur;
    using CChampGrapheBaseCommun::m_nTypeGraphe;
    using CChampGrapheBaseCommun::m_nValeurEnregistree;
    using CChampGrapheBaseCommun::m_st3D;
    using CChampGrapheBaseCommun::m_stAxes;
    using CChampGrapheBaseCommun::m_stDivers;
    using CChampGrapheBaseCommun::m_tabComplement;
    using CChampGrapheBaseCommun::m_tabTexte;
};

// The settings as bytes, texts included, to compare two states.
std::vector<uint8_t> tabEtat(CGrapheFuzz& c, bool bTextes = true) {
    std::vector<uint8_t> t;
    auto Ajoute = [&](const void* p, size_t n) {
        const auto* pby = static_cast<const uint8_t*>(p);
        t.insert(t.end(), pby, pby + n);
    };
    Ajoute(&c.m_stAxes, sizeof c.m_stAxes);
    Ajoute(&c.m_stDivers, sizeof c.m_stDivers);
    Ajoute(&c.m_st3D, sizeof c.m_st3D);
    const int32_t tab[] = {c.m_bContenuCharge, c.m_nTypeGraphe,     c.m_nProfondeur,          c.m_tabComplement[0],
                           c.m_tabComplement[1], c.m_tabComplement[2], c.m_tabComplement[3], c.m_nValeurEnregistree,
                           c.m_bAnimation,       c.m_bAvecMire,        c.m_bAvecMireMultiple};
    Ajoute(tab, sizeof tab);
    CSimpleBuffer* pclSeries = c.pclGetSeries();
    Ajoute(pclSeries->pGetBuffer(), pclSeries->nGetSize());
    CChampGrapheBaseCommun::LibereSeries(pclSeries);
    if (bTextes) {
        for (const CTString& s : c.m_tabTexte) {
            t.push_back(0xFE);
            const wchar_t* psz = s.pszGet();
            Ajoute(psz, std::wcslen(psz) * sizeof(wchar_t));
        }
    }
    return t;
}

CGrapheFuzz* pclNouveau() {
    auto* p = new CGrapheFuzz();
    p->hResInit();
    return p;
}

void Lache(CChampGraphe* p) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, false, pbyDonnees, nTaille);
    CGrapheFuzz* pcl = pclNouveau();
    const std::vector<uint8_t> tabAvant = tabEtat(*pcl);
    bool bLu = true;
    try {
        pcl->xDeserialiseGraphe(b);
    } catch (const CXError&) {
        bLu = false;
        VerifieFuzz(tabEtat(*pcl) == tabAvant);
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (bLu) {
        CKVBuffer t;
        pcl->SerialiseGraphe(t);
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CGrapheFuzz* pclRelu = pclNouveau();
        pclRelu->xDeserialiseGraphe(t);  // a record this writer made reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        // Without content the writer stores no settings: only a record with
        // content must read back to the same state.
        if (pcl->m_bContenuCharge) {
            // Texts that the string form cannot carry (values beyond Unicode)
            // come back replaced once; everything else comes back as read,
            // and a second round trip changes nothing.
            VerifieFuzz(tabEtat(*pclRelu, false) == tabEtat(*pcl, false));
            CKVBuffer t2;
            pclRelu->SerialiseGraphe(t2);
            t2.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            CGrapheFuzz* pclRelu2 = pclNouveau();
            pclRelu2->xDeserialiseGraphe(t2);
            VerifieFuzz(tabEtat(*pclRelu2) == tabEtat(*pclRelu));
            Lache(pclRelu2);
        }
        Lache(pclRelu);
    }
    Lache(pcl);
    return 0;
}
