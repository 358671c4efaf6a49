// The engine context's operations that the transactions module calls: each
// at the position the engine's table gives it.
#include <gtest/gtest.h>

#include "base/abi/INQContext.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;
using kvabitest::P;
using kvabitest::V;

namespace {

// Every operation writes the slot it is declared at.
class CFakeContexte final : public INQContextExtended {
public:
    CJournalSlots& j;
    explicit CFakeContexte(CJournalSlots& jj) : j(jj) {}

    uint32_t vdwRelease() override { return j.Note(6), 0; }
    void vLibereTexte(wchar_t*) override { j.Note(10); }
    int vnGetLastErrorCode() override { return j.Note(46), 0; }
    uint32_t vdwAddRef() override { return j.Note(151), 0; }
    CXError* vpclGetLastError() override { return j.Note(264), nullptr; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return j.Note(457), nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int, int,
                          const wchar_t*, const wchar_t*, uint32_t) override {
        return j.Note(666), false;
    }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return j.Note(667), false; }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return j.Note(668), false; }

    bool vbHAjoute(const wchar_t*, uint64_t) override { return j.Note(16), true; }
    bool vbHOublieDescription(const wchar_t*) override { return j.Note(19), true; }
    bool vbHBloque(const wchar_t*, int64_t, int) override { return j.Note(24), true; }
    bool vbHSetRepertoire(const wchar_t*, const wchar_t*) override { return j.Note(27), true; }
    bool vbHCopieEnreg(const wchar_t*, const wchar_t*, int, int, uint64_t) override { return j.Note(30), true; }
    bool vbHCreationSiInexistant(const wchar_t*, const wchar_t*) override { return j.Note(32), true; }
    bool vbHDeclareFichier(const wchar_t*, const wchar_t*, const wchar_t*) override { return j.Note(36), true; }
    bool vbHDebloque(const wchar_t*, int64_t) override { return j.Note(38), true; }
    bool vbHDesactiveFiltre(const wchar_t*, int) override { return j.Note(40), true; }
    bool vbHEnDehors(int*, const wchar_t*) override { return j.Note(45), true; }
    bool vbHErreurBlocage(int*) override { return j.Note(47), true; }
    bool vbHEtat(int*, const wchar_t*, int64_t) override { return j.Note(53), true; }
    bool vbHFerme(const wchar_t*) override { return j.Note(57), true; }
    bool vbHLit(const wchar_t*, int64_t, uint64_t) override { return j.Note(89), true; }
    bool vbHLitDernierFiltre(const wchar_t*, const wchar_t*, uint64_t) override { return j.Note(90), true; }
    bool vbHLitPrecedent(const wchar_t*, const wchar_t*, uint64_t) override { return j.Note(91), true; }
    bool vbHLitRechercheDernier(const wchar_t*, const wchar_t*, const void*, int, uint64_t) override {
        return j.Note(93), true;
    }
    bool vbHLitRecherchePremier(const wchar_t*, const wchar_t*, const void*, int, uint64_t) override {
        return j.Note(94), true;
    }
    bool vbHLitSuivant(const wchar_t*, const wchar_t*, uint64_t) override { return j.Note(95), true; }
    bool vbHModifie(const wchar_t*, int64_t, uint64_t) override { return j.Note(97), true; }
    bool vbHNbEnr(int64_t*, const wchar_t*, int) override { return j.Note(98), true; }
    bool vbHNumEnr(int64_t*, const wchar_t*) override { return j.Note(99), true; }
    bool vbHOuvre(const wchar_t*, const wchar_t*, int) override { return j.Note(101), true; }
    bool vbHPrecedent(const wchar_t*, const wchar_t*, uint64_t) override { return j.Note(107), true; }
    bool vbHRechercheDernier(const wchar_t*, const wchar_t*, const void*, int, uint64_t) override {
        return j.Note(111), true;
    }
    bool vbHReindexe(const wchar_t*, int, int, int, int) override { return j.Note(117), true; }
    bool vbHRetourPosition(const wchar_t*, int64_t, int) override { return j.Note(118), true; }
    bool vbHSauvePosition(int64_t*, const wchar_t*) override { return j.Note(119), true; }
    bool vbHSupprime(const wchar_t*, int64_t) override { return j.Note(128), true; }
    bool vbHTrouve(int*, const wchar_t*) override { return j.Note(130), true; }
    bool vbHSetProtection(const wchar_t*, const wchar_t*) override { return j.Note(215), true; }
    bool vbHSupprimeOptions(const wchar_t*, int64_t, uint64_t) override { return j.Note(224), true; }
    bool vbHSetOptionsFichier(const wchar_t*, uint64_t) override { return j.Note(235), true; }
    bool vbHFiltreRubrique(wchar_t**, const wchar_t*, const wchar_t*, const CAny*, int, int) override {
        return j.Note(247), true;
    }
    bool vbHDeclareDescriptionFichier(INQDataSourceDescription*) override { return j.Note(257), true; }
    bool vbHAjouteRubriqueDescription(INQDataSourceDescription*, INQItemDescription*) override {
        return j.Note(258), true;
    }
    INQValeurRubrique* vpiGetValeurRubrique(const wchar_t*, const wchar_t*) override { return j.Note(260), nullptr; }
    INQDataSourceDescription* vpiGetDescriptionFichier(const wchar_t*) override { return j.Note(261), nullptr; }
    bool vbHGetPropriete(CAny*, const wchar_t*, int, int) override { return j.Note(291), true; }
    bool vbHGetParametre(int64_t*, int) override { return j.Note(317), true; }
    bool vbHSetParametre(int, int64_t) override { return j.Note(318), true; }
    INQDataSourceDescription* vpiDescriptionDepuisStructure(void*) override { return j.Note(370), nullptr; }
    bool vbHSetEnregAvant(const wchar_t*, const void*, unsigned, const void*, unsigned) override {
        return j.Note(371), true;
    }
    bool vbHSetMemoAvant(const wchar_t*, int, const void*, unsigned) override { return j.Note(372), true; }
    bool vbHDebloqueTransaction(const wchar_t*, int64_t) override { return j.Note(373), true; }
    bool vbHSetInfoMemoAvant(const wchar_t*, int, const void*, unsigned) override { return j.Note(380), true; }
    INQCompatAnsiUnicode* vpiGetCompatAnsiUnicode() override { return j.Note(381), nullptr; }
    bool vbHVerifieNomFichier(const wchar_t*) override { return j.Note(576), true; }
    bool vbHCreation(const wchar_t*, const wchar_t*, unsigned) override { return j.Note(596), true; }
    void* vpGetStructureFichier(const wchar_t*) override { return j.Note(619), nullptr; }
    bool vbHModifieOptions(const wchar_t*, int64_t, uint64_t) override { return j.Note(637), true; }
};

TEST(INQContext, OperationsOfTheTransactionsAtTheirPositions) {
    CJournalSlots j;
    CFakeContexte c(j);
    static constexpr int64_t n = 1;
    static constexpr uint64_t o = 0;
    static constexpr int i = 0;
    static constexpr unsigned u = 0;
    static constexpr int* pn = nullptr;
    static constexpr int64_t* pll = nullptr;
    static constexpr wchar_t** ppsz = nullptr;
    const std::vector<kvabitest::STAppelSlot> tab = {
        KV_SLOT(6), KV_SLOT(10, static_cast<wchar_t*>(nullptr)), KV_SLOT(46), KV_SLOT(151), KV_SLOT(264),
        KV_SLOT(16, P, o), KV_SLOT(19, P), KV_SLOT(24, P, n, i), KV_SLOT(27, P, P), KV_SLOT(30, P, P, i, i, o),
        KV_SLOT(32, P, P), KV_SLOT(36, P, P, P), KV_SLOT(38, P, n), KV_SLOT(40, P, i), KV_SLOT(45, pn, P),
        KV_SLOT(47, pn), KV_SLOT(53, pn, P, n), KV_SLOT(57, P), KV_SLOT(89, P, n, o), KV_SLOT(90, P, P, o),
        KV_SLOT(91, P, P, o), KV_SLOT(93, P, P, V, i, o), KV_SLOT(94, P, P, V, i, o), KV_SLOT(95, P, P, o),
        KV_SLOT(97, P, n, o), KV_SLOT(98, pll, P, i), KV_SLOT(99, pll, P), KV_SLOT(101, P, P, i),
        KV_SLOT(107, P, P, o), KV_SLOT(111, P, P, V, i, o), KV_SLOT(117, P, i, i, i, i), KV_SLOT(118, P, n, i),
        KV_SLOT(119, pll, P), KV_SLOT(128, P, n), KV_SLOT(130, pn, P), KV_SLOT(215, P, P), KV_SLOT(224, P, n, o),
        KV_SLOT(235, P, o), KV_SLOT(247, ppsz, P, P, V, i, i), KV_SLOT(257, V), KV_SLOT(258, V, V),
        KV_SLOT(260, P, P), KV_SLOT(261, P), KV_SLOT(291, V, P, i, i), KV_SLOT(317, pll, i), KV_SLOT(318, i, n),
        KV_SLOT(370, V), KV_SLOT(371, P, V, u, V, u), KV_SLOT(372, P, i, V, u), KV_SLOT(373, P, n),
        KV_SLOT(380, P, i, V, u), KV_SLOT(381), KV_SLOT(457, P), KV_SLOT(576, P), KV_SLOT(596, P, P, u),
        KV_SLOT(619, P), KV_SLOT(637, P, n, o), KV_SLOT(666, P, P, P, P, P, i, i, P, P, u),
        KV_SLOT(667, P, P, V, V), KV_SLOT(668, P, P, V, u),
    };
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<INQContext*>(&c), j, tab), "");
}

}  // namespace
