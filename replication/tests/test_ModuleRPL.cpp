// The replication module loaded as the virtual machine loads it: its exports
// and proxies, its counted start and stop, the functions called by name
// through their stubs, the rows that are not available yet, and a
// replication error read through the database engine's error.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IKLLibrary.h"
#include "base/abi/INQReplication.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/ChargeModule.h"

namespace {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;


std::unique_ptr<kvhost::CModule> ChargeRPL() { return kvhosttest::ChargeModule(KV_RPLMOD_PATH); }

CArgumentPilote T(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
CArgumentPilote E(int64_t n) { return CArgumentPilote::Entier(n); }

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

TEST(ModuleRPL, ComponentObjectAndProxies) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->Objet(), nullptr);
    EXPECT_EQ(m->Objet()->nGetVersion(), 8);
    EXPECT_EQ(m->Objet()->nGetCompatSince(), 2);
    EXPECT_EQ(m->Objet()->nGetDllNum_OBSOLETE(), 18);
    EXPECT_EQ(m->nInfo(1, 0), 18);
    auto pfnCheck = m->Symbole<int (*)()>("CheckVersion");
    ASSERT_NE(pfnCheck, nullptr);
    EXPECT_EQ(pfnCheck(), 25);
    // No DeclareProxy export; the two initialisations of the virtual machine are there.
    EXPECT_EQ(m->Symbole<void*>("DeclareProxy"), nullptr);
    EXPECT_NE(m->Symbole<void*>("bInitKLCalcFromVM"), nullptr);
    EXPECT_NE(m->Symbole<void*>("bInitKLConvFromVM"), nullptr);
    // Each request of proxy 60 is a new component object.
    auto* a = static_cast<IKLLibrary*>(m->pQueryProxy(60));
    auto* b = static_cast<IKLLibrary*>(m->pQueryProxy(60));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->nGetDllNum_OBSOLETE(), 18);
    a->Release();
    b->Release();
    // The numbers the module does not serve answer null.
    for (int n : {180, 184, 0, 1, 61, -1}) EXPECT_EQ(m->pQueryProxy(n), nullptr) << n;
}

// Proxy 181, the engine's replication hooks, called through its raw slots
// as the engine calls them: no range of automatic identifiers (the bounds
// untouched), no synchronisation complete, a new object per request that
// its release deletes.
TEST(ModuleRPL, EngineReplicationHooksThroughRawSlots) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    void* p = m->pQueryProxy(181);
    void* q = m->pQueryProxy(181);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_NE(p, q);
    void** vt = *reinterpret_cast<void***>(p);
    using FnRelease = void (*)(void*);
    using FnPlage = bool (*)(const void*, INQContextExtended*, const wchar_t*, int64_t*, int64_t*, CXError*);
    using FnComplete = bool (*)(const void*, INQContextExtended*, const wchar_t*);
    int64_t llMin = 7, llMax = 9;
    const bool bPlage = reinterpret_cast<FnPlage>(vt[1])(p, nullptr, L"CLIENT", &llMin, &llMax, nullptr);
    EXPECT_FALSE(bPlage);
    EXPECT_EQ(llMin, 7);
    EXPECT_EQ(llMax, 9);
    const bool bComplete = reinterpret_cast<FnComplete>(vt[2])(p, nullptr, L"CLIENT");
    EXPECT_FALSE(bComplete);
    reinterpret_cast<FnRelease>(vt[0])(p);
    reinterpret_cast<FnRelease>((*reinterpret_cast<void***>(q))[0])(q);
}

// The virtual machine asks for a variable's address by the index of its
// table entry: 1 to 8, each its own; any other index, none.
TEST(ModuleRPL, VariablesByTheirIndex) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    IKLLibrary* pi = m->Objet();
    ASSERT_NE(pi, nullptr);
    std::vector<void*> vus;
    for (uint32_t i = 1; i <= 8; ++i) {
        STKLAppel appel{};
        appel.nModuleCible = 18;
        appel.nIndice = i;
        void* p = pi->pRecupereAdresseVariable(&appel);
        EXPECT_NE(p, nullptr) << i;
        for (void* v : vus) EXPECT_NE(v, p) << i;
        vus.push_back(p);
    }
    for (uint32_t i : {0u, 9u, 64u}) {
        STKLAppel appel{};
        appel.nIndice = i;
        EXPECT_EQ(pi->pRecupereAdresseVariable(&appel), nullptr) << i;
    }
    // The operation's variables start at zero.
    STKLAppel appel{};
    appel.nIndice = 3;
    EXPECT_EQ(*static_cast<int32_t*>(pi->pRecupereAdresseVariable(&appel)), 0);
}

TEST(ModuleRPL, StartsAreCountedAndTheLastStopEndsTheModule) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    auto pfnInit = m->Symbole<int (*)(void*)>("bExternalInitLibrary");
    auto pfnTerm = m->Symbole<void (*)()>("ExternalTermLibrary");
    ASSERT_NE(pfnInit, nullptr);
    ASSERT_NE(pfnTerm, nullptr);
    // A second start and one stop leave the module as the loader left it.
    EXPECT_EQ(pfnInit(m->hModule()), 1);
    pfnTerm();
    CPilote p(*m);
    EXPECT_EQ(Appelle(p, "HGereReplication", {E(2)}).n, -1);
}

TEST(ModuleRPL, HGereReplicationAnswersThePreviousModeWhenStoringTwo) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    const std::pair<int64_t, int64_t> cas[] = {{0, 0}, {1, 0}, {2, 1}, {-1, 2}, {7, 2}};
    for (auto [nDonne, nAttendu] : cas) {
        const SAppel r = Appelle(p, "HGereReplication", {E(nDonne)});
        EXPECT_TRUE(r.bFait) << nDonne;
        EXPECT_EQ(r.nErreur, 0u) << nDonne;
        EXPECT_EQ(r.n, nAttendu) << nDonne;
    }
}

TEST(ModuleRPL, PasswordFunctionTakesNoneOrOneArgument) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    EXPECT_EQ(Appelle(p, "HRplPasse", {T(L"secret")}).nErreur, 0u);
    EXPECT_EQ(Appelle(p, "HRplPasse", {}).nErreur, 0u);
}

// A replication name never opened is looked for in the machine's directory
// of universal replications (kind 6: the process's working directory for
// the host's machine); a description missing there is named in the error.
// ReplicInitialise takes its further arguments from the call.
TEST(ModuleRPL, NamesNeverOpenedAreLookedForInTheMachineDirectory) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    struct {
        const char* pszFonction;
        std::vector<CArgumentPilote> args;
    } const cas[] = {
        {"ReplicInitialise", {T(L"rplabsente"), T(L"valeur"), E(3)}},
        {"ReplicOuvre", {T(L"rplabsente")}},
        {"ReplicSupprimeAbonnement", {T(L"rplabsente")}},
        {"ReplicSynchronise", {T(L"rplabsente")}},
    };
    const std::wstring sKer = std::filesystem::current_path().wstring() + L"/rplabsente.ker";
    for (const auto& c : cas) {
        CResultatPilote res;
        std::string sErreur;
        p.bAppelle(c.pszFonction, c.args, res, sErreur);
        EXPECT_EQ(res.nErreurCode, 180323u) << c.pszFonction;
        EXPECT_NE(res.sErreurMessage.find(sKer), std::wstring::npos) << sErreur;
    }
    // The driver clears the error after each call: the next one is clean.
    EXPECT_EQ(Appelle(p, "HGereReplication", {E(2)}).nErreur, 0u);
}

// Functions 6 to 9 have no handler in any syntax.
TEST(ModuleRPL, FunctionsWithoutHandlerAreNotCalled) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    for (const char* psz : {"HChangeRepRpl", "HInfoReplica", "hCopieFicReplica"}) {
        CResultatPilote res;
        std::string sErreur;
        std::vector<CArgumentPilote> args = {T(L"a"), T(L"b")};
        if (std::string(psz) == "HChangeRepRpl") args.pop_back();
        if (std::string(psz) == "HInfoReplica") args[1] = E(1);
        EXPECT_FALSE(p.bAppelle(psz, args, res, sErreur)) << psz;
    }
}

}  // namespace

// The replica functions are reached through their rows: the master file is
// created by name, a second creation is refused.
TEST(ModuleRPL, ReplicaFunctionsAreCalledByName) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    char szModele[] = "/tmp/kvrplmodXXXXXX";
    ASSERT_NE(mkdtemp(szModele), nullptr);
    const std::string sRep = szModele;
    const std::wstring sChemin = std::wstring(sRep.begin(), sRep.end()) + L"/Base.rpm";
    const SAppel r = Appelle(p, "HCreeReplicaMaitre", {T(sChemin.c_str())});
    EXPECT_TRUE(r.bFait);
    EXPECT_EQ(r.n, 1);
    EXPECT_TRUE(std::filesystem::exists(sRep + "/Base.rpm"));
    EXPECT_EQ(Appelle(p, "HCreeReplicaMaitre", {T(sChemin.c_str())}).n, 0);
    std::filesystem::remove_all(sRep);
}

// Proxy 183, the export of the replication functions, called through its
// raw slots: each object is a component of its own (its mode apart from
// the other's and from the language's), creates replicas, keeps its error
// and its variables, and is destroyed by its release.
TEST(ModuleRPL, ExportOfTheFunctionsThroughRawSlots) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    void* a = m->pQueryProxy(183);
    void* b = m->pQueryProxy(183);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    auto vt = [](void* p) { return *reinterpret_cast<void***>(p); };
    using FnRelease = void (*)(void*);
    using FnErreur = CXError* (*)(void*);
    using FnMaitre = bool (*)(void*, const wchar_t*);
    using FnMode = int (*)(void*, int);
    using FnPasse = void (*)(void*, const wchar_t*);
    using FnTexte = const wchar_t* (*)(void*);
    using FnEntier = int (*)(void*);
    using FnSupprime = bool (*)(void*, const wchar_t*);
    // The first HGereReplication of each component answers -1.
    EXPECT_EQ(reinterpret_cast<FnMode>(vt(a)[11])(a, 2), -1);
    EXPECT_EQ(reinterpret_cast<FnMode>(vt(a)[11])(a, 2), 2);
    EXPECT_EQ(reinterpret_cast<FnMode>(vt(b)[11])(b, 5), -1) << "b has its own mode";
    CPilote p(*m);
    EXPECT_EQ(Appelle(p, "HGereReplication", {E(2)}).n, -1) << "the language's component has its own mode";
    char szModele[] = "/tmp/kvrplexpXXXXXX";
    ASSERT_NE(mkdtemp(szModele), nullptr);
    const std::string sRep = szModele;
    const std::wstring sChemin = std::wstring(sRep.begin(), sRep.end()) + L"/Export.rpm";
    const bool bCree = reinterpret_cast<FnMaitre>(vt(a)[8])(a, sChemin.c_str());
    EXPECT_TRUE(bCree);
    EXPECT_TRUE(std::filesystem::exists(sRep + "/Export.rpm"));
    const bool bDeux = reinterpret_cast<FnMaitre>(vt(a)[8])(a, sChemin.c_str());
    EXPECT_FALSE(bDeux);
    CXError* pe = reinterpret_cast<FnErreur>(vt(a)[2])(a);
    ASSERT_NE(pe, nullptr);
    EXPECT_EQ(pe->nGetUserErrorCode(), 180002u);
    reinterpret_cast<FnPasse>(vt(a)[14])(a, L"secret");
    EXPECT_EQ(reinterpret_cast<FnTexte>(vt(a)[18])(a), nullptr);
    for (int i = 19; i <= 21; ++i) EXPECT_EQ(reinterpret_cast<FnEntier>(vt(a)[i])(a), 0) << i;
    // A name never opened, outside any call: no machine gives the default
    // directory of universal replications.
    const bool bSupprime = reinterpret_cast<FnSupprime>(vt(b)[26])(b, L"r");
    EXPECT_FALSE(bSupprime);
    EXPECT_EQ(reinterpret_cast<FnErreur>(vt(b)[2])(b)->nGetUserErrorCode(), 180009u);
    reinterpret_cast<FnRelease>(vt(a)[0])(a);
    reinterpret_cast<FnRelease>(vt(b)[0])(b);
    std::filesystem::remove_all(sRep);
}

// Proxy 182, an autonomous synchronisation engine, called through its raw
// slots as the host calls them: a new engine for each request, with a
// module object of its own, its paths under the working directory itself,
// its fixed answers, and its release.
TEST(ModuleRPL, AutonomousEngineThroughRawSlots) {
    auto m = ChargeRPL();
    ASSERT_NE(m, nullptr);
    void* a = m->pQueryProxy(182);
    void* b = m->pQueryProxy(182);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    auto vt = [](void* p) { return *reinterpret_cast<void***>(p); };
    using FnEntier = int (*)(void*);
    using FnRien = void (*)(void*);
    using FnTexte = const wchar_t* (*)(void*);
    using FnRepertoire = void (*)(void*, const wchar_t*);
    using FnBooleen = bool (*)(void*);
    using FnSauve = bool (*)(void*, const wchar_t*, CXError*);
    using FnObsolete = bool (*)(void*, void*, CXError*);
    using FnLancement = int (*)(void*, void*, void*, void*, CXError*);
    using FnArret = int (*)(void*, void*, CXError*);
    using FnInitConnecte = bool (*)(void*, const wchar_t*, const wchar_t*, CXError*);
    using FnExtrait = uint32_t (*)(void*, const wchar_t*, const void*, uint32_t, void*, uint32_t);
    using FnParametre = void (*)(void*, int, const wchar_t*);
    using FnDate = int64_t (*)(void*);
    EXPECT_EQ(reinterpret_cast<FnEntier>(vt(a)[0])(a), 1);
    EXPECT_EQ(reinterpret_cast<FnEntier>(vt(a)[1])(a), 1);
    EXPECT_EQ(reinterpret_cast<FnEntier>(vt(a)[2])(a), 18);
    for (int i = 3; i <= 5; ++i) reinterpret_cast<FnRien>(vt(a)[i])(a);
    EXPECT_STREQ(reinterpret_cast<FnTexte>(vt(a)[8])(a), L"");
    EXPECT_STREQ(reinterpret_cast<FnTexte>(vt(a)[9])(a), L"");
    reinterpret_cast<FnRepertoire>(vt(a)[12])(a, L"/nulle/part");
    reinterpret_cast<FnParametre>(vt(a)[11])(a, 0, L"ignored: no parameter");
    EXPECT_EQ(reinterpret_cast<FnBooleen>(vt(a)[15])(a), false);
    EXPECT_EQ(reinterpret_cast<FnEntier>(vt(a)[16])(a), 0);
    EXPECT_TRUE(reinterpret_cast<FnSauve>(vt(a)[18])(a, L"/x", nullptr));
    EXPECT_FALSE(reinterpret_cast<FnObsolete>(vt(a)[22])(a, nullptr, nullptr));
    EXPECT_EQ(reinterpret_cast<FnLancement>(vt(a)[29])(a, nullptr, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(reinterpret_cast<FnArret>(vt(a)[30])(a, nullptr, nullptr), 1);
    EXPECT_EQ(reinterpret_cast<FnDate>(vt(a)[25])(a), 0);
    EXPECT_EQ(reinterpret_cast<FnDate>(vt(a)[26])(a), 0);
    const char abyAbime[] = "ZTA pas une description";
    EXPECT_EQ(reinterpret_cast<FnExtrait>(vt(a)[32])(a, L"R", abyAbime, sizeof(abyAbime), nullptr, 0), 0u);
    // A description file that is not there: 180323 with the path, in the
    // engine's own message.
    const bool bOuvert = reinterpret_cast<FnInitConnecte>(vt(a)[14])(a, L"/nulle/part/R.ker", L"/nulle/part", nullptr);
    EXPECT_FALSE(bOuvert);
    EXPECT_NE(std::wstring(reinterpret_cast<FnTexte>(vt(a)[13])(a)).find(L"/nulle/part/R.ker"), std::wstring::npos);
    EXPECT_STREQ(reinterpret_cast<FnTexte>(vt(a)[8])(a), L"R");
    EXPECT_STREQ(reinterpret_cast<FnTexte>(vt(b)[13])(b), L"") << "b has its own module object";
    // The other operations on a closed engine.
    using FnImage = bool (*)(void*, const wchar_t*, const void*, uint32_t);
    using FnNom = bool (*)(void*, const wchar_t*);
    using FnDesc = void* (*)(void*, CXError*);
    using FnExecution = bool (*)(void*, void*, void*, CXError*);
    using FnNomade = bool (*)(void*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                              CXError*);
    using FnRPAServeur = bool (*)(void*, const wchar_t**, const wchar_t*);
    using FnJoue = bool (*)(void*, const wchar_t*, const wchar_t*);
    using FnBaseLocale = bool (*)(void*, void*, const wchar_t*, const wchar_t*, CXError*);
    using FnOuvre = bool (*)(void*, void*, CXError*);
    using FnJamais = void (*)(void*, const wchar_t*, const wchar_t*);
    EXPECT_FALSE(reinterpret_cast<FnImage>(vt(b)[7])(b, L"S", abyAbime, sizeof(abyAbime)));
    EXPECT_STREQ(reinterpret_cast<FnTexte>(vt(b)[8])(b), L"") << "name kept";
    EXPECT_FALSE(reinterpret_cast<FnNom>(vt(b)[10])(b, L"abonne"));
    EXPECT_NE(reinterpret_cast<FnDesc>(vt(b)[17])(b, nullptr), nullptr);
    EXPECT_FALSE(reinterpret_cast<FnExecution>(vt(b)[19])(b, nullptr, nullptr, nullptr));
    EXPECT_FALSE(reinterpret_cast<FnExecution>(vt(b)[21])(b, nullptr, nullptr, nullptr));
    const wchar_t* pszJournal = L"avant";
    EXPECT_FALSE(reinterpret_cast<FnRPAServeur>(vt(b)[24])(b, &pszJournal, L"abonne"));
    EXPECT_EQ(pszJournal, nullptr);
    EXPECT_FALSE(reinterpret_cast<FnJoue>(vt(b)[27])(b, L"/x.rpa", L"abonne"));
    EXPECT_FALSE(reinterpret_cast<FnBaseLocale>(vt(b)[28])(b, nullptr, L"a", L"b", nullptr));
    EXPECT_FALSE(reinterpret_cast<FnOuvre>(vt(b)[31])(b, nullptr, nullptr));
    reinterpret_cast<FnJamais>(vt(b)[33])(b, L"/nulle/part/R_01F.rpa", L"abonne");
    // No server answers there: still closed, the name and paths set.
    EXPECT_FALSE(reinterpret_cast<FnNomade>(vt(b)[20])(b, L"N", L"http://127.0.0.1:1/", L"u", L"p", L"/nulle", nullptr));
    EXPECT_EQ(reinterpret_cast<FnEntier>(vt(b)[16])(b), 0);
    EXPECT_STREQ(reinterpret_cast<FnTexte>(vt(b)[8])(b), L"N");
    // Marked autonomous (origin 2), then released with its module object.
    reinterpret_cast<FnRien>(vt(b)[23])(b);
    reinterpret_cast<FnRien>(vt(a)[6])(a);
    reinterpret_cast<FnRien>(vt(b)[6])(b);
}
