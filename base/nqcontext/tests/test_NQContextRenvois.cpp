// Each forward of the engine-context proxy reaches the engine operation of
// its name, and the results through an out value come back from it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/abi/tests/ContexteNeutre.h"
#include "base/nqcontext/NQContext.h"
#include "base/testing/TestSupport.h"

namespace {

// Every operation notes its slot; out values are written as 41 (64-bit: 42).
class CContexteRenvois final : public kvabitest::CContexteNeutre {
public:
    kvabitest::CJournalSlots& j;
    std::wstring sDernierFichier;
    explicit CContexteRenvois(kvabitest::CJournalSlots& jj) : j(jj) {}
    bool N(int n, const wchar_t* f = nullptr) {
        if (f) sDernierFichier = f;
        return j.Note(n), true;
    }
    void vLibereTexte(wchar_t*) override { j.Note(10); }
    bool vbLitMemo(const wchar_t* f, const wchar_t*, const uint8_t**, uint32_t*) override { return N(667, f); }
    bool vbEcritMemo(const wchar_t* f, const wchar_t*, const void*, uint32_t) override { return N(668, f); }
    bool vbHAjoute(const wchar_t* f, uint64_t) override { return N(16, f); }
    bool vbHOublieDescription(const wchar_t* f) override { return N(19, f); }
    bool vbHBloque(const wchar_t* f, int64_t, int) override { return N(24, f); }
    bool vbHSetRepertoire(const wchar_t* f, const wchar_t*) override { return N(27, f); }
    bool vbHCopieEnreg(const wchar_t* f, const wchar_t*, int, int, uint64_t) override { return N(30, f); }
    bool vbHCreationSiInexistant(const wchar_t* f, const wchar_t*) override { return N(32, f); }
    bool vbHDeclareFichier(const wchar_t* f, const wchar_t*, const wchar_t*) override { return N(36, f); }
    bool vbHDebloque(const wchar_t* f, int64_t) override { return N(38, f); }
    bool vbHEnDehors(int* p, const wchar_t* f) override { return *p = 41, N(45, f); }
    bool vbHErreurBlocage(int* p) override { return *p = 41, N(47); }
    bool vbHEtat(int* p, const wchar_t* f, int64_t) override { return *p = 41, N(53, f); }
    bool vbHFerme(const wchar_t* f) override { return N(57, f); }
    bool vbHLit(const wchar_t* f, int64_t, uint64_t) override { return N(89, f); }
    bool vbHLitPrecedent(const wchar_t* f, const wchar_t*, uint64_t) override { return N(91, f); }
    bool vbHLitRechercheDernier(const wchar_t* f, const wchar_t*, const void*, int, uint64_t) override {
        return N(93, f);
    }
    bool vbHLitRecherchePremier(const wchar_t* f, const wchar_t*, const void*, int, uint64_t) override {
        return N(94, f);
    }
    bool vbHLitSuivant(const wchar_t* f, const wchar_t*, uint64_t) override { return N(95, f); }
    bool vbHParametre(int* p, const wchar_t* f, int, int) override { return *p = 41, N(96, f); }
    bool vbHModifie(const wchar_t* f, int64_t, uint64_t) override { return N(97, f); }
    bool vbHNbEnr(int64_t* p, const wchar_t* f, int) override { return *p = 42, N(98, f); }
    bool vbHNumEnr(int64_t* p, const wchar_t* f) override { return *p = 42, N(99, f); }
    bool vbHOuvre(const wchar_t* f, const wchar_t*, int) override { return N(101, f); }
    bool vbHPasse(const wchar_t* f, const wchar_t*) override { return N(103, f); }
    bool vbHSupprime(const wchar_t* f, int64_t) override { return N(128, f); }
    bool vbHTrouve(int* p, const wchar_t* f) override { return *p = 41, N(130, f); }
    bool vbHLitPremier(const wchar_t* f, const wchar_t*, uint64_t) override { return N(678, f); }
    bool vbHLitDernier(const wchar_t* f, const wchar_t*, uint64_t) override { return N(679, f); }
    bool vbHRAZ(const wchar_t* f) override { return N(739, f); }
    INQDataSourceDescription* vpiHDescriptionFichierPhysique(const wchar_t* f, const wchar_t*) override {
        return N(795, f), reinterpret_cast<INQDataSourceDescription*>(0x10);
    }
    bool vbHCleAvecDoublons(int* p, INQDataSourceDescription*, const wchar_t* f) override { return *p = 41, N(796, f); }
    bool vbHCopieFichierDonnees(const wchar_t* f, const wchar_t*, const wchar_t*) override { return N(797, f); }
};

class NQContextRenvois : public CFixtureLocale {};

TEST_F(NQContextRenvois, EachForwardReachesItsOperation) {
    kvabitest::CJournalSlots j;
    CContexteRenvois c(j);
    CNQContext p;
    ASSERT_TRUE(p.bInit(&c));
    const wchar_t* F = L"CLIENT";
    int v = 0;
    struct STCas {
        int nSlot;
        std::function<int64_t()> fn;
        int64_t nAttendu;  // the proxy's result
    };
    const std::vector<STCas> tab = {
        {19, [&] { return p.HAnnuleDeclaration(F); }, 1},
        {24, [&] { return p.HBloqueNumEnr(F, 3, 16); }, 1},
        {27, [&] { return p.HChangeRep(F, L"/d"); }, 1},
        {32, [&] { return p.HCreationSiInexistant(F, L""); }, 1},
        {38, [&] { return p.HDebloqueNumEnr(F, 3); }, 1},
        {36, [&] { return p.HDeclareExterne(L"/d/a.fic", F, L""); }, 1},
        {57, [&] { return p.HFerme(F); }, 1},
        {101, [&] { return p.HOuvre(F, L"", 3); }, 1},
        {103, [&] { return p.HPasse(F, L"x"); }, 1},
        {128, [&] { return p.HSupprime(F, 3); }, 1},
        {45, [&] { return p.HEnDehors(F); }, 41},
        {47, [&] { return p.HErreurBlocage(); }, 41},
        {53, [&] { return p.HEtat(F, 3); }, 41},
        {130, [&] { return p.HTrouve(F); }, 41},
        {96, [&] { return p.HMode(F, 1031, 1020); }, 41},
        {98, [&] { return p.HNbEnr(F, 1); }, 42},
        {99, [&] { return p.HNumEnr(F); }, 42},
        {89, [&] { return p.HLit(F, 3, 0); }, 1},
        {678, [&] { return p.HLitPremier(F, L"K", 0); }, 1},
        {679, [&] { return p.HLitDernier(F, L"K", 0); }, 1},
        {95, [&] { return p.HLitSuivant(F, L"K", 0); }, 1},
        {91, [&] { return p.HLitPrecedent(F, L"K", 0); }, 1},
        {94, [&] { return p.HLitRecherchePremier(F, L"K", &v, -1, 0); }, 1},
        {93, [&] { return p.HLitRechercheDernier(F, L"K", &v, -1, 0); }, 1},
        {739, [&] { return p.HRAZ(F, L"*"); }, 1},
        {16, [&] { return p.HAjoute(F, 128); }, 1},
        {97, [&] { return p.HModifie(F, 0, 128); }, 1},
        {30, [&] { return p.HCopieEnreg(F, L"SOURCE", nullptr, nullptr, 4096); }, 1},
        {668, [&] { return p.bSetMemoData(F, L"M", &v, 4); }, 1},
        {667, [&] { return p.bGetMemoData(F, L"M", nullptr, nullptr); }, 1},
        {795, [&] { return p.HDescriptionFichierPhysique(F, L"") != nullptr; }, 1},
        {796, [&] { return p.HCleAvecDoublons(reinterpret_cast<INQDataSourceDescription*>(0x10), F, &v) ? v : -1; }, 41},
        {797, [&] { return p.HCopieFichierDonnees(F, L"/d/b.fic", L""); }, 1},
    };
    for (const STCas& cas : tab) {
        j.vnSlots.clear();
        c.sDernierFichier.clear();
        EXPECT_EQ(cas.fn(), cas.nAttendu) << cas.nSlot;
        EXPECT_EQ(j.vnSlots, std::vector<int>{cas.nSlot}) << cas.nSlot;
        EXPECT_EQ(c.sDernierFichier, cas.nSlot == 47 ? L"" : F) << cas.nSlot;
    }
    // Item lists the engine's copy cannot take are refused.
    j.vnSlots.clear();
    EXPECT_FALSE(p.HCopieEnreg(F, L"SOURCE", L"A", nullptr, 0));
    EXPECT_TRUE(j.vnSlots.empty());
    // Without a description or a path, the engine is not asked.
    EXPECT_FALSE(p.HCleAvecDoublons(nullptr, F, &v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(p.HDescriptionFichierPhysique(L"", L""), nullptr);
    EXPECT_FALSE(p.HCopieFichierDonnees(F, L"", L""));
    EXPECT_TRUE(j.vnSlots.empty());
}

}  // namespace
