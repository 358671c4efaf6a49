// The charts module loaded as the virtual machine loads it: its exports and
// proxies (the module object 60, the chart gate 42), the chart registry driven by name through the language
// functions' stubs, and the same functions through a chart control that
// has no chart of this module.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/abi/IKLLibrary.h"
#include "host/driver/ControleGrapheDouble.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/tests/partage/ChargeModule.h"

namespace {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;

constexpr unsigned kGRAPHE_INCONNU = 60006;

std::unique_ptr<kvhost::CModule> ChargeGRF() { return kvhosttest::ChargeModule(KV_GRFMOD_PATH); }

CArgumentPilote T(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
CArgumentPilote E(int64_t n) { return CArgumentPilote::Entier(n); }

// Calls a function; the error it raised (0: none) and its integer result.
struct SAppel {
    bool bFait;
    unsigned nErreur;
    int64_t n;
};
SAppel Appelle(CPilote& p, const char* pszFonction, const std::vector<CArgumentPilote>& args) {
    CResultatPilote res;
    std::string sErreur;
    const bool b = p.bAppelle(pszFonction, args, res, sErreur);
    return {b || res.bErreur(), res.bErreur() ? res.nErreurCode : 0u, res.nEntier};
}

TEST(ModuleGRF, ModuleObjectAndProxies) {
    auto m = ChargeGRF();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->Objet(), nullptr);
    EXPECT_EQ(m->Objet()->nGetVersion(), 8);
    EXPECT_EQ(m->Objet()->nGetCompatSince(), 2);
    EXPECT_EQ(m->Objet()->nGetDllNum_OBSOLETE(), 6);
    EXPECT_EQ(m->nInfo(1, 0), 6);
    // Each request of proxy 60 is a new module object.
    auto* a = static_cast<IKLLibrary*>(m->pQueryProxy(60));
    auto* b = static_cast<IKLLibrary*>(m->pQueryProxy(60));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    a->Release();
    b->Release();
    // Proxy 42 is a new chart gate each time, freed by its Release.
    auto* g1 = static_cast<IGrfGate*>(m->pQueryProxy(42));
    auto* g2 = static_cast<IGrfGate*>(m->pQueryProxy(42));
    ASSERT_NE(g1, nullptr);
    EXPECT_NE(g1, g2);
    EXPECT_EQ(g1->nGetVersion(), 1);
    g1->Release();
    g2->Release();
    for (int n : {0, 1, 41, 43, 61, -1}) EXPECT_EQ(m->pQueryProxy(n), nullptr) << n;
}

TEST(ModuleGRF, StartsAreCountedAndTheLastStopEndsTheModule) {
    auto m = ChargeGRF();
    ASSERT_NE(m, nullptr);
    auto pfnInit = m->Symbole<int (*)(void*)>("bExternalInitLibrary");
    auto pfnTerm = m->Symbole<void (*)()>("ExternalTermLibrary");
    ASSERT_NE(pfnInit, nullptr);
    ASSERT_NE(pfnTerm, nullptr);
    // A second start and one stop leave the module as the loader left it:
    // its functions still run.
    EXPECT_EQ(pfnInit(m->hModule()), 1);
    pfnTerm();
    CPilote p(*m);
    EXPECT_EQ(Appelle(p, "grCree", {T(L"g"), E(2)}).nErreur, 0u);
    EXPECT_EQ(Appelle(p, "grExiste", {T(L"G")}).n, 1);
}

TEST(ModuleGRF, RegistryByName) {
    auto m = ChargeGRF();
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    struct SCas {
        const char* pszFonction;
        std::vector<CArgumentPilote> args;
        unsigned nErreur;
        int64_t n;  // grExiste's answer
    };
    const std::vector<SCas> cas = {
        {"grExiste", {T(L"Ventes")}, 0, 0},
        {"grCree", {T(L"Ventes"), E(2)}, 0, 0},
        {"grExiste", {T(L"VENTES")}, 0, 1},
        {"grExiste", {T(L"ventes")}, 0, 1},
        {"grCree", {T(L"ventes"), E(1), E(0)}, 0, 0},
        {"grExiste", {T(L"Ventes")}, 0, 1},
        // A kind above the last is recorded and raised.
        {"grCree", {T(L"k"), E(41)}, 60003, 0},
        {"grExiste", {T(L"k")}, 0, 1},
        {"grSupprimeTout", {T(L"VENTES")}, 0, 0},
        {"grExiste", {T(L"Ventes")}, 0, 0},
        {"grSupprimeTout", {T(L"Ventes")}, kGRAPHE_INCONNU, 0},
        {"grExiste", {T(L"")}, 0, 0},
        {"grCreePolice", {E(1), E(-12), E(8), T(L"Arial")}, 0, 0},
        {"grCreePolice", {E(1), E(10), E(0), T(L"Arial"), E(255)}, 0, 0},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        const SAppel r = Appelle(p, cas[i].pszFonction, cas[i].args);
        EXPECT_TRUE(r.bFait) << i << " " << cas[i].pszFonction;
        EXPECT_EQ(r.nErreur, cas[i].nErreur) << i << " " << cas[i].pszFonction;
        if (std::string(cas[i].pszFonction) == "grExiste") EXPECT_EQ(r.n, cas[i].n) << i;
    }
}

TEST(ModuleGRF, ThroughAControlWithoutAChartNothingHappens) {
    auto m = ChargeGRF();
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    ASSERT_EQ(Appelle(p, "grCree", {T(L"g"), E(2)}).nErreur, 0u);
    // A control without a chart, and one whose chart interface is another
    // module's (a null argument would pick the by-name syntax).
    kvhost::CGrapheSansObjet clAutre;
    kvhost::CControleGrapheDouble clSansGraphe, clAutreModule(&clAutre);
    const int nSans = p.nGardeControle(&clSansGraphe);
    const int nAutre = p.nGardeControle(&clAutreModule);
    for (const CArgumentPilote& a : {CArgumentPilote::Objet(nSans), CArgumentPilote::Objet(nAutre)}) {
        const SAppel e = Appelle(p, "grExiste", {a});
        EXPECT_TRUE(e.bFait);
        EXPECT_EQ(e.nErreur, 0u);
        EXPECT_EQ(e.n, 0);
        const SAppel s = Appelle(p, "grSupprimeTout", {a});
        EXPECT_TRUE(s.bFait);
        EXPECT_EQ(s.nErreur, 0u);
    }
    EXPECT_EQ(clSansGraphe.nDemandes(), 2);
    EXPECT_EQ(clAutreModule.nDemandes(), 2);
    EXPECT_EQ(clAutre.nRef(), 1u);
    // The chart made by name is untouched.
    EXPECT_EQ(Appelle(p, "grExiste", {T(L"g")}).n, 1);
}

}  // namespace
