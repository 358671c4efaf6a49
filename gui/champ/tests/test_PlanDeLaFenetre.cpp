// Plane names of a window: naming planes (absent entries, renaming after a
// look-up), look-ups by standard name, the plane object and its value, and
// the record (bytes of the fixture writer's string form, damaged counts).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/PlanDeLaFenetre.h"

namespace test_plan_de_la_fenetre {

std::vector<uint8_t> vOctets(const char* pszHexa) {
    std::vector<uint8_t> v;
    for (const char* p = pszHexa; p[0] && p[1]; p += 2) v.push_back(uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
    return v;
}

// The names of planes 1 to count, "|"-separated.
std::wstring sNoms(CPlanDeLaFenetre& t) {
    std::wstring s;
    for (int i = 1; i <= t.vngetOccurrence(); ++i) s += (i > 1 ? L"|" : L"") + std::wstring(t.vpszgetNomPlan(i));
    return s;
}

unsigned nCodeErreur(CPlanDeLaFenetre& t, CKVBuffer& b) {
    try {
        t.deserialise(b);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

// A stack level that keeps what is pushed.
struct CPileEssai final : INiveauPile {
    std::vector<int> vnEntiers;
    int nAutres = 0;
    void vEmpileEntier(int n) override { vnEntiers.push_back(n); }
    void vEmpileBooleen(bool) override { ++nAutres; }
    void vEmpileAny(const CAny&) override { ++nAutres; }
};

// Three names written by the fixture writer (host/fixtures/kvfixture.py):
// "Détails", an absent entry, "Résumé".
constexpr const char* kTroisNoms =
    "03000000ffce88f11500000044c3a97461696c7300feed98e100ffce88f11500000052c3a973756dc3a900feed98e1";

TEST(PlanDeLaFenetre, NommerUnPlanCreeLesEntreesAbsentes) {
    CPlanDeLaFenetre t;
    EXPECT_EQ(t.ngetNumPlanFromName(L"Détails"), -1);  // empty table
    t.vsetNomPlan(3, L"Détails");
    EXPECT_EQ(t.vngetOccurrence(), 3);
    EXPECT_EQ(sNoms(t), L"||Détails");
    EXPECT_STREQ(t.vpszgetNomPlan(5), L"");
    EXPECT_STREQ(t.vpszgetNomPlan(0), L"");
    // Standard form: case and accents do not matter; absent and empty
    // entries are never found.
    for (const wchar_t* psz : {L"Détails", L"DETAILS", L"details"}) EXPECT_EQ(t.ngetNumPlanFromName(psz), 3) << psz;
    EXPECT_EQ(t.ngetNumPlanFromName(L""), -1);
    EXPECT_EQ(t.ngetNumPlanFromName(nullptr), -1);
    EXPECT_EQ(t.ngetNumPlanFromName(L"Détail"), -1);

    // A null name stores an empty one; plane 0 is no plane.
    t.vsetNomPlan(1, nullptr);
    t.vsetNomPlan(0, L"Zéro");
    EXPECT_EQ(sNoms(t), L"||Détails");
    t.vSupprimeTout();
    EXPECT_EQ(t.vngetOccurrence(), 0);
    EXPECT_EQ(t.ngetNumPlanFromName(L"Détails"), -1);
}

TEST(PlanDeLaFenetre, RenommerApresRechercheTrouveLeNouveauNom) {
    CPlanDeLaFenetre t;
    t.vsetNomPlan(1, L"Client");
    t.vsetNomPlan(2, L"Commandes");
    EXPECT_EQ(t.ngetNumPlanFromName(L"commandes"), 2);  // builds the cache
    t.vsetNomPlan(2, L"Factures");
    EXPECT_EQ(t.ngetNumPlanFromName(L"commandes"), -1);
    EXPECT_EQ(t.ngetNumPlanFromName(L"FACTURES"), 2);
    // Two planes of one name: the first one.
    t.vsetNomPlan(4, L"client");
    EXPECT_EQ(t.ngetNumPlanFromName(L"Client"), 1);
}

TEST(PlanDeLaFenetre, NumeroDePlanHorsLimiteRefuse) {
    // The number comes from the program: past the limit it is refused with
    // 10042 before anything grows, the names and the cache as they were.
    CPlanDeLaFenetre t;
    t.vsetNomPlan(2, L"Client");
    EXPECT_EQ(t.ngetNumPlanFromName(L"client"), 2);  // the cache is built
    for (int n : {CPlanDeLaFenetre::NUM_PLAN_MAX + 1, 0x40000000, INT32_MAX}) {
        unsigned nCode = 0;
        try {
            t.vsetNomPlan(n, L"Enorme");
        } catch (const CXError& e) {
            nCode = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nCode, 10042u) << n;
        EXPECT_EQ(t.vngetOccurrence(), 2) << n;
        EXPECT_EQ(t.ngetNumPlanFromName(L"Enorme"), -1) << n;
        EXPECT_EQ(t.ngetNumPlanFromName(L"CLIENT"), 2) << n;
    }
    // The limit itself is a plane that can be named.
    t.vsetNomPlan(CPlanDeLaFenetre::NUM_PLAN_MAX, L"Dernier");
    EXPECT_EQ(t.vngetOccurrence(), CPlanDeLaFenetre::NUM_PLAN_MAX);
    EXPECT_EQ(t.ngetNumPlanFromName(L"dernier"), CPlanDeLaFenetre::NUM_PLAN_MAX);
    EXPECT_EQ(t.ngetNumPlanFromName(L"client"), 2);
}

TEST(PlanDeLaFenetre, ObjetPlanPousseSonNumero) {
    CPlanDeLaFenetre t;
    t.vsetNomPlan(2, L"Adresse");
    EXPECT_EQ(t.pclGetObjetPlanFromName(L"Inconnu"), nullptr);
    CPlan* p = t.pclGetObjetPlanFromName(L"ADRESSE");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nGetPlan(), 2);
    EXPECT_EQ(p->nGetIDObjet(), 0);
    EXPECT_EQ(p->vpclCastToPlan(), p);
    // Valeur read straight onto the stack: the plane number as an integer.
    CPileEssai pile;
    EXPECT_TRUE(p->bGetValPropDansNiveauPile(1, &pile, nullptr));
    EXPECT_EQ(pile.vnEntiers, std::vector<int>{2});
    EXPECT_EQ(pile.nAutres, 0);
    p->vRelease();
}

TEST(PlanDeLaFenetre, EnregistrementAllerRetour) {
    // The fixture writer's bytes read, and written back identically.
    const std::vector<uint8_t> v = vOctets(kTroisNoms);
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    CPlanDeLaFenetre t;
    t.vsetNomPlan(5, L"Ancien");  // replaced by the record
    EXPECT_EQ(t.ngetNumPlanFromName(L"Ancien"), 5);
    t.deserialise(b);
    EXPECT_EQ(b.nGetOffset(), v.size());
    EXPECT_EQ(sNoms(t), L"Détails||Résumé");
    EXPECT_EQ(t.ngetNumPlanFromName(L"Ancien"), -1);
    EXPECT_EQ(t.ngetNumPlanFromName(L"resume"), 3);

    CKVBuffer e;
    t.serialise(e);
    ASSERT_EQ(e.nGetSize(), v.size());
    EXPECT_EQ(std::memcmp(e.pbyGetData(), v.data(), v.size()), 0);

    // A count of 0 (or below) leaves the table empty.
    for (int32_t n : {0, -4}) {
        CKVBuffer z;
        z.SetAll(&n, 4);
        t.deserialise(z);
        EXPECT_EQ(t.vngetOccurrence(), 0) << n;
        EXPECT_EQ(z.nGetOffset(), 4u) << n;
    }
}

TEST(PlanDeLaFenetre, EnregistrementEndommage) {
    // A count the bytes left cannot hold: 10011 before anything is sized by
    // it, the table empty and the reader at the end.
    for (int32_t n : {4, 0x40000000, 0x7FFFFFFF}) {
        std::vector<uint8_t> v = vOctets(kTroisNoms);
        std::memcpy(v.data(), &n, 4);
        v.resize(v.size() - 20);  // keeps 3 counted bytes of strings for 0x7FFFFFFF
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        CPlanDeLaFenetre t;
        t.vsetNomPlan(1, L"Ancien");
        const unsigned nCode = nCodeErreur(t, b);
        if (static_cast<size_t>(n) > v.size() - 4) {
            EXPECT_EQ(nCode, 10011u) << n;
            EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << n;
        } else {
            // Enough bytes for the count, not for the strings: the buffer's
            // own error, the names read so far kept.
            EXPECT_NE(nCode, 0u) << n;
            EXPECT_EQ(sNoms(t), L"Détails|") << n;
            continue;
        }
        EXPECT_EQ(t.vngetOccurrence(), 0) << n;
        EXPECT_EQ(t.ngetNumPlanFromName(L"Ancien"), -1) << n;
    }
}

}  // namespace test_plan_de_la_fenetre
