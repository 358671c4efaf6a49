// Fuzzes the two readers of a chart series' outside data. The first byte
// chooses: bit 0 clear, the series record (versions 0 to 7; bit 1 asks for
// the series of category labels, bit 2 an old-form label in code page 1251
// instead of 1252) from the second byte on; bit 0 set, a text of values
// (sFuzzTexteSelonPremierOctet: bit 1 for wide characters) read by the
// series' text walker.
//
// A record either yields nothing (a cut block, a string past the end or
// without end) or a series whose own record reads back into a series that
// writes exactly the same bytes. A text of values leaves a series within the
// slot bound whose every value is finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/abi/IGraphe.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/series/CreeSerie.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieParcours.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// Reads a record; null when refused.
ISerie* piLit(const uint8_t* p, size_t n, bool bEtiquettes, unsigned nCodePage) {
    int nResultat = 0, nLecture = 0;
    ISerie* pi = CGRFInterfaceExec::s_piCreeSerie(p, static_cast<uint32_t>(n), nullptr, nullptr, bEtiquettes ? 1 : 0,
                                                  nCodePage, &nResultat, &nLecture);
    Verifie((pi == nullptr) == (nLecture != LECTURE_SERIE_OK));
    return pi;
}

void FuzzEnregistrement(const uint8_t* p, size_t n, uint8_t byOptions) {
    const bool bEtiquettes = (byOptions & 2) != 0;
    const unsigned nCodePage = (byOptions & 4) ? 1251 : 1252;
    ISerie* pi = piLit(p, n, bEtiquettes, nCodePage);
    if (!pi) return;
    uint8_t* pby1 = nullptr;
    const int32_t n1 = pi->nSerialise(&pby1);
    Verifie(n1 > 0 && pby1);
    ISerie* pi2 = piLit(pby1, static_cast<size_t>(n1), bEtiquettes, nCodePage);
    Verifie(pi2 != nullptr);
    uint8_t* pby2 = nullptr;
    const int32_t n2 = pi2->nSerialise(&pby2);
    Verifie(n2 == n1 && std::memcmp(pby1, pby2, static_cast<size_t>(n1)) == 0);
    pi2->LibereBufferSerialise(pby2);
    pi->LibereBufferSerialise(pby1);
    pi2->dwReleaseGrf();
    pi->dwReleaseGrf();
}

void FuzzTexteValeurs(const uint8_t* p, size_t n) {
    const std::wstring s = sFuzzTexteSelonPremierOctet(p, n);
    static Graphe* s_pclGraphe = Graphe::s_pclNewGraphe(2);
    auto* pcl = new CSerieValeurs(0, 1, -2, 0, -1);
    pcl->AddRefGrf();
    pcl->SetSource(s.c_str(), nullptr, nullptr);
    pcl->pclGetParcours()->_vbMAJValeurs(s_pclGraphe, 1);
    Verifie(pcl->nGetNbSlots() <= kvgrf::nBorneSlots());
    for (int c = pcl->nGetMinCategorieSerie(); c <= pcl->nGetMaxCategorieSerie() && c > 0; ++c) {
        double d = 0;
        if (pcl->bGetValeur(c, &d, nullptr)) Verifie(std::isfinite(d));
    }
    pcl->dwReleaseGrf();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1 || n > (1 << 16)) return 0;
    // Small enough that a run reaches the bound.
    kvgrf::SetBorneSlotsPourTest(1 << 12);
    if (pby[0] & 1) {
        // The text's form is bit 1 of the first byte, shifted into bit 0.
        std::string s(reinterpret_cast<const char*>(pby), n);
        s[0] = static_cast<char>((pby[0] >> 1) & 1);
        FuzzTexteValeurs(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    } else {
        FuzzEnregistrement(pby + 1, n - 1, pby[0]);
    }
    return 0;
}
