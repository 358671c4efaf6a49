// The engine-context proxy over a small recording context: the binding
// table, the record blocks that follow reads and writes, the refusals, and
// the positions of the record-block operations in the engine's table.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/abi/tests/ContexteNeutre.h"
#include "base/nqcontext/NQContext.h"
#include "base/testing/TestSupport.h"

namespace {

// Records of 8 bytes per file; reads copy a stored record into the buffer,
// writes store the buffer; a programmed error code fails the next operation.
class CContexteTest final : public INQContextExtended {
public:
    int nReferences = 1;
    int nErreur = 0;        // the code the next operation leaves (0: none)
    int nErreurCourante = 0;
    std::wstring sCourant;  // the current file
    std::map<std::wstring, std::vector<uint8_t>> mapBuffer, mapStocke;
    std::vector<std::wstring> vsAppels;
    bool bEcritMode = true;

    uint32_t vdwRelease() override { return static_cast<uint32_t>(--nReferences); }
    uint32_t vdwAddRef() override { return static_cast<uint32_t>(++nReferences); }
    void vLibereTexte(wchar_t* psz) override { vsAppels.push_back(L"libere"), delete[] psz; }
    int vnGetLastErrorCode() override { return nErreurCourante; }
    CXError* vpclGetLastError() override { return nullptr; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                          int, const wchar_t*, uint32_t, uint32_t) override {
        return false;
    }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return false; }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return false; }

    bool bOperation(const wchar_t* pszFichier, const wchar_t* pszNom) {
        vsAppels.push_back(std::wstring(pszNom) + L":" + pszFichier);
        sCourant = pszFichier;
        nErreurCourante = nErreur;
        nErreur = 0;
        return nErreurCourante == 0;
    }
    bool vbHLitPremier(const wchar_t* f, const wchar_t*, uint64_t) override {
        if (!bOperation(f, L"premier")) return false;
        mapBuffer[f] = mapStocke[f];
        return true;
    }
    bool vbHAjoute(const wchar_t* f, uint64_t) override {
        if (!bOperation(f, L"ajoute")) return false;
        mapStocke[f] = mapBuffer[f];
        return true;
    }
    bool vbHFerme(const wchar_t* f) override { return bOperation(f, L"ferme"); }
    bool vbHParametre(int* pn, const wchar_t* f, int, int) override {
        bOperation(f, L"mode");
        if (bEcritMode) *pn = 7;
        return true;
    }
    bool vbHEnregVersMemoire(const wchar_t* f, void* p, uint32_t n) override {
        auto& v = mapBuffer[f];
        if (n < v.size()) return false;
        std::memcpy(p, v.data(), v.size());
        return true;
    }
    bool vbHMemoireVersEnreg(const wchar_t* f, const void* p, uint32_t n) override {
        auto* pby = static_cast<const uint8_t*>(p);
        mapBuffer[f].assign(pby, pby + n);
        return true;
    }
    bool vbHFichierCourant(wchar_t* psz, uint32_t n) override {
        if (sCourant.empty() || sCourant.size() + 1 > n) return false;
        std::wmemcpy(psz, sCourant.c_str(), sCourant.size() + 1);
        return true;
    }
};

std::vector<uint8_t> Octets(const char* psz) { return std::vector<uint8_t>(psz, psz + 8); }

// Names compare through the locale service.
class NQTabAssociation : public CFixtureLocale {};
class NQContext : public CFixtureLocale {};

TEST_F(NQTabAssociation, BindingsGrowByTheStepAndCompareWithoutCase) {
    CNQTabAssociation t(5);
    int a[7];
    EXPECT_EQ(t.nGetCapacite(), 0u);
    const wchar_t* noms[] = {L"CLIENT", L"client2", L"Commande", L"F4", L"F5", L"F6"};
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(t.bAssociate(noms[i], &a[i], 4));
    EXPECT_EQ(t.nGetCapacite(), 5u);
    ASSERT_TRUE(t.bAssociate(noms[5], &a[5], 4));  // the sixth grows the table
    EXPECT_EQ(t.nGetCapacite(), 10u);

    // The same name in another case is refused; the first binding stays.
    EXPECT_FALSE(t.bAssociate(L"client", &a[6], 99));
    void* p = nullptr;
    unsigned n = 0;
    ASSERT_TRUE(t.bGetAssociation(L"cLiEnT", &p, &n));
    EXPECT_EQ(p, &a[0]);
    EXPECT_EQ(n, 4u);

    // Deleting the second keeps the others in order.
    ASSERT_TRUE(t.bDeleteAssociation(L"CLIENT2"));
    EXPECT_FALSE(t.bDeleteAssociation(L"CLIENT2"));
    ASSERT_EQ(t.nGetNombre(), 5u);
    EXPECT_STREQ(t.pszGetNom(0), L"CLIENT");
    EXPECT_STREQ(t.pszGetNom(1), L"Commande");
    EXPECT_STREQ(t.pszGetNom(4), L"F6");

    // Unbound: false with null and 0; null or empty names are never bound.
    p = &a[0], n = 5;
    EXPECT_FALSE(t.bGetAssociation(L"AUTRE", &p, &n));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(t.bGetAssociation(L"AUTRE", nullptr, nullptr));
    EXPECT_FALSE(t.bAssociate(L"", &a[0], 1));
    EXPECT_FALSE(t.bAssociate(nullptr, &a[0], 1));
}

// A table whose growth fails keeps its entries and its capacity.
class CTableSansMemoire : public CNQTabAssociation {
public:
    CTableSansMemoire() : CNQTabAssociation(2) {}
    bool bRefuse = false;

protected:
    bool _bGrow() override { return bRefuse ? false : CNQTabAssociation::_bGrow(); }
};

TEST_F(NQTabAssociation, FailedGrowthKeepsTheTable) {
    CTableSansMemoire t;
    int a = 0;
    ASSERT_TRUE(t.bAssociate(L"A", &a, 1));
    ASSERT_TRUE(t.bAssociate(L"B", &a, 1));
    t.bRefuse = true;
    EXPECT_FALSE(t.bAssociate(L"C", &a, 1));
    EXPECT_EQ(t.nGetNombre(), 2u);
    EXPECT_EQ(t.nGetCapacite(), 2u);
    EXPECT_TRUE(t.bGetAssociation(L"b", nullptr, nullptr));
}

TEST_F(NQContext, HoldsOneReferenceOnTheContext) {
    CContexteTest c;
    {
        CNQContext p;
        EXPECT_EQ(p.piGetNQContext(), nullptr);
        ASSERT_TRUE(p.bInit(&c));
        EXPECT_EQ(c.nReferences, 2);
        EXPECT_EQ(p.piGetNQContext(), &c);
        EXPECT_TRUE(p.bInit(&c));  // the same context again takes no second reference
        EXPECT_EQ(c.nReferences, 2);
        wchar_t* psz = new wchar_t[3]{L'a', L'b', 0};
        p.DeleteString(&psz);
        EXPECT_EQ(psz, nullptr);
    }
    EXPECT_EQ(c.nReferences, 1);
    EXPECT_EQ(c.vsAppels, std::vector<std::wstring>{L"libere"});
}

TEST_F(NQContext, BoundBlockFollowsReadsAndSuccessfulWrites) {
    CContexteTest c;
    CNQContext p;
    ASSERT_TRUE(p.bInit(&c));
    char bloc[8];
    std::memcpy(bloc, "........", 8);
    ASSERT_TRUE(p.bAssociate(L"CLIENT", bloc, 8));
    c.mapStocke[L"CLIENT"] = Octets("DUPONT01");

    // An empty name reads the engine's current file and fills its block.
    ASSERT_TRUE(p.HFerme(L"CLIENT"));
    ASSERT_TRUE(p.HLitPremier(L"", L"Nom", 0));
    EXPECT_EQ(c.vsAppels.back(), L"premier:CLIENT");
    EXPECT_EQ(std::string(bloc, 8), "DUPONT01");

    // A write sends the block as the record.
    std::memcpy(bloc, "MARTIN02", 8);
    ASSERT_TRUE(p.HAjoute(L"client", 128));
    EXPECT_EQ(c.mapStocke[L"client"], Octets("MARTIN02"));

    // A failed add leaves the block as it was before the call.
    std::memcpy(bloc, "DURAND03", 8);
    c.mapBuffer[L"CLIENT"] = Octets("AUTREXXX");
    c.nErreur = 70010;
    EXPECT_FALSE(p.HAjoute(L"CLIENT", 128));
    EXPECT_EQ(std::string(bloc, 8), "DURAND03");

    // A failed read does not touch the block either; an unbound file reads plainly.
    c.nErreur = 70019;
    EXPECT_FALSE(p.HLitPremier(L"CLIENT", L"Nom", 0));
    EXPECT_EQ(std::string(bloc, 8), "DURAND03");
    c.mapStocke[L"AUTRE"] = Octets("ZZZZZZZZ");
    EXPECT_TRUE(p.HLitPremier(L"AUTRE", L"Nom", 0));
    EXPECT_EQ(std::string(bloc, 8), "DURAND03");
}

TEST_F(NQContext, ModeStartsAt1031) {
    CContexteTest c;
    CNQContext p;
    ASSERT_TRUE(p.bInit(&c));
    EXPECT_EQ(p.HMode(L"CLIENT", 1031, 1020), 7);
    c.bEcritMode = false;
    EXPECT_EQ(p.HMode(L"CLIENT", 1031, 1020), 1031);
}

TEST_F(NQContext, RefusesLongNamesAndCallsWithoutContext) {
    CContexteTest c;
    CNQContext p;
    // No context held: every operation refuses.
    EXPECT_FALSE(p.HLitPremier(L"CLIENT", L"Nom", 0));
    EXPECT_FALSE(p.HAjoute(L"CLIENT", 0));
    EXPECT_FALSE(p.HFerme(L"CLIENT"));
    EXPECT_EQ(p.HNbEnr(L"CLIENT", 1), 0);
    EXPECT_FALSE(p.bInit(nullptr));

    ASSERT_TRUE(p.bInit(&c));
    const std::wstring s255(255, L'N'), s256(256, L'N');
    EXPECT_TRUE(p.HLitPremier(s255.c_str(), L"Nom", 0));
    EXPECT_TRUE(p.HFerme(s255.c_str()));
    size_t nAppels = c.vsAppels.size();
    EXPECT_FALSE(p.HLitPremier(s256.c_str(), L"Nom", 0));
    EXPECT_FALSE(p.HAjoute(s256.c_str(), 0));
    EXPECT_FALSE(p.HFerme(s256.c_str()));
    EXPECT_FALSE(p.HCopieEnreg(s256.c_str(), L"A", nullptr, nullptr, 0));
    EXPECT_EQ(c.vsAppels.size(), nAppels);  // the engine was never called

    // No current file: an empty name is refused.
    CContexteTest c2;
    CNQContext p2;
    ASSERT_TRUE(p2.bInit(&c2));
    EXPECT_FALSE(p2.HLitPremier(L"", L"Nom", 0));
    EXPECT_TRUE(c2.vsAppels.empty());
}

// The record-block operations at their positions, each bool read as a bool.
class CContexteSlots final : public kvabitest::CContexteNeutre {
public:
    kvabitest::CJournalSlots& j;
    explicit CContexteSlots(kvabitest::CJournalSlots& jj) : j(jj) {}
    bool vbHEnregVersMemoire(const wchar_t*, void*, uint32_t) override { return j.Note(760), true; }
    bool vbHMemoireVersEnreg(const wchar_t*, const void*, uint32_t) override { return j.Note(761), true; }
    bool vbHFichierCourant(wchar_t*, uint32_t) override { return j.Note(762), true; }
};

TEST_F(NQContext, RecordBlockOperationsAtTheirPositions) {
    kvabitest::CJournalSlots j;
    CContexteSlots c(j);
    void* pi = static_cast<INQContext*>(&c);
    wchar_t sz[4];
    EXPECT_TRUE(kvabitest::AppelSlot<bool>(pi, 760, L"F", static_cast<void*>(sz), 4u));
    EXPECT_TRUE(kvabitest::AppelSlot<bool>(pi, 761, L"F", static_cast<const void*>(sz), 4u));
    EXPECT_TRUE(kvabitest::AppelSlot<bool>(pi, 762, static_cast<wchar_t*>(sz), 4u));
    EXPECT_EQ(j.vnSlots, (std::vector<int>{760, 761, 762}));
}

}  // namespace
