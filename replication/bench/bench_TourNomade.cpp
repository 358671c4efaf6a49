// One nomadic round of a universal replication with 1,000 changed records:
// the subscriber's engine asks the loopback replication server for the
// master's journal (a master's engine behind the server makes it), plays
// it, makes its own journal of the 1,000 changes and sends it, and the
// master's engine plays it. Against writing the same 1,000 changes with the
// engine stand-in alone (one modification each, as the application made
// them). The databases, the subscription and the changes are made before
// the clock starts. "ratio": the round's time over the writes' (the cost of
// carrying a change to the master, in changes written locally).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/abi/INQValeurRubrique.h"
#include "base/abi/IPasserellesExe.h"
#include "base/abi/IRplSynchro.h"
#include "base/errors/XError.h"
#include "base/platform/PolitiqueModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/bench/BaseBanc.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ExportsRPL.h"
#include "replication/entry/PolitiqueRPL.h"
#include "replication/serveur/RplSrvConnexion.h"
#include "replication/serveur/tests/ServeurRPLEssai.h"
#include "replication/universal/RplDescSynchro.h"
#include "replication/universal/RplSynchro.h"
#include "replication/universal/tests/MaitreServeurEssai.h"

namespace {

constexpr int kNB = 1000;
constexpr int kBASE = 5000;  // records of each database
using Horloge = std::chrono::steady_clock;
double gdReference = 0;

std::string sTemporaire() {
    char szModele[] = "/tmp/kvbenchnomadeXXXXXX";
    return mkdtemp(szModele);
}
const auto& W = rplessai::sLarge;

// nLignes records "client <n>".
bool bCharge(kvrplbanc::SBase& b, const std::string& sDossier, int nLignes) {
    std::string sCSV = "IDClient,Nom\n";
    for (int i = 1; i <= nLignes; ++i) sCSV += std::to_string(i) + ",client " + std::to_string(i) + "\n";
    return kvrplbanc::bCharge(b, sDossier, sCSV);
}

// Gives the first kNB records of the file a new name, one modification each.
bool bModifie(kvdb::CContexteDB& c, const char* pszPrefixe) {
    int n = 0;
    for (bool b = c.vbHLitPremier(L"CLIENT", L"IDClient", 128); b && n < kNB;
         b = c.vbHLitSuivant(L"CLIENT", L"IDClient", 128), ++n) {
        int bDehors = 1;
        c.vbHEnDehors(&bDehors, L"CLIENT");
        if (bDehors) return false;
        INQValeurRubrique* pv = c.vpiGetValeurRubriqueEnreg(L"CLIENT", L"Nom");
        CAny v;
        v.SetPSTRX(W(std::string(pszPrefixe) + std::to_string(n)).c_str());
        const bool bEcrit = pv && pv->vbSetValeur(&v) && c.vbHModifie(L"CLIENT", 0, 0);
        if (pv) pv->vRelease();
        if (!bEcrit) return false;
    }
    return n == kNB;
}

int nChanges(kvdb::CContexteDB& c, const wchar_t* pszPrefixe) {
    int n = 0;
    for (bool b = c.vbHLitPremier(L"CLIENT", L"IDClient", 128); b; b = c.vbHLitSuivant(L"CLIENT", L"IDClient", 128)) {
        int bDehors = 1;
        c.vbHEnDehors(&bDehors, L"CLIENT");
        if (bDehors) break;
        INQValeurRubrique* pv = c.vpiGetValeurRubriqueEnreg(L"CLIENT", L"Nom");
        CAny v;
        CXYString<wchar_t> s;
        if (pv && pv->vbGetValeur(&v)) v.__nFillString(s, nullptr);
        if (pv) pv->vRelease();
        if (s.pszGet() && std::wcsncmp(s.pszGet(), pszPrefixe, std::wcslen(pszPrefixe)) == 0) ++n;
    }
    return n;
}

// The services the module and the engine stand-in need, for the process.
void Installe() {
    static CHostInfoLocale clLocale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &clLocale;
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    KV_InstallePolitiqueModule(RPL_stGetPolitique());
    kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
    rplessai::OffreContextesMoteur();
    CRplSrvConnexion19::s_pfnHorloge = &rplessai::llHorlogeEssai;
    rplessai::g_llHorloge = rplessai::kMS_DEPART;
    CRplSynchro::ms_nPauseAttenteMs = 0;
}

void BM_EcritureMoteur(benchmark::State& state) {
    Installe();
    Horloge::duration dTotal{};
    for (auto _ : state) {
        state.PauseTiming();
        const std::string sDir = sTemporaire();
        kvrplbanc::SBase b;
        bool bOk = bCharge(b, sDir + "/a", kBASE);
        state.ResumeTiming();
        const auto t0 = Horloge::now();
        bOk = bOk && bModifie(*b.pc, "ecrit ");
        dTotal += Horloge::now() - t0;
        state.PauseTiming();
        bOk = bOk && nChanges(*b.pc, L"ecrit ") == kNB;
        b.pc.reset();
        b.pBase.reset();
        std::filesystem::remove_all(sDir);
        state.ResumeTiming();
        if (!bOk) {
            state.SkipWithError("writes incomplete");
            break;
        }
    }
    gdReference = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kNB);
}

void BM_TourNomade(benchmark::State& state) {
    Installe();
    Horloge::duration dTotal{};
    for (auto _ : state) {
        state.PauseTiming();
        const std::string sDir = sTemporaire();
        kvrplbanc::SBase m, s;
        bool bOk = bCharge(m, sDir + "/maitre", kBASE) && bCharge(s, sDir + "/abonne", 0);
        // The description and the master's engine behind the server.
        std::filesystem::create_directories(sDir + "/srv");
        // CLIENT at the master's folder through a database-server connection.
        rplessai::CServeurRPL srv;
        std::unique_ptr<IRplSynchro, void (*)(IRplSynchro*)> pMaitre(RPL_piCreeSynchro(),
                                                                      [](IRplSynchro* p) { p->Release(); });
        auto* pclMaitre = static_cast<CRplSynchro*>(pMaitre.get());
        pclMaitre->m_sNomLogique = L"N";
        pclMaitre->m_sRepertoire = W(sDir + "/maitre/").c_str();
        pclMaitre->m_sListeTables = L"CLIENT";
        auto pCnx = std::make_unique<CRplConnexion>();
        pCnx->m_sNom = L"Serveur";
        pCnx->m_sProvider = RPL_PROVIDER_CS;
        CRplConnexion* pclCnx = pclMaitre->m_tabConnexions.pclAjoute(std::move(pCnx));
        pclMaitre->AjouteFichier(L"CLIENT", L"");
        CRplFichier* pclFichier = pclMaitre->m_tabFichiers.pclGet(0);
        pclFichier->m_clAccesMaitre.SetNomPhysique(L"./client.fic");
        pclFichier->m_clAccesMaitre.m_pclConnexion = pclCnx;
        pclMaitre->SetRepertoireTravail(W(sDir + "/srv").c_str());
        rplessai::BrancheMaitre(srv, pMaitre.get(), sDir + "/srv", "N");
        // The subscriber, initialised from the server, then its changes.
        CComposanteRPL clComposante;
        clComposante.SetNQContext(s.pc.get());
        CRplSynchro clAbonne(&clComposante, L"N");
        clAbonne.SetRepertoireTravail(W(sDir + "/client").c_str());
        CRplDescSynchro::STInfoServeur st;
        st.sAdresse = srv.sAdresse().c_str();
        st.sUtilisateur = L"abonne";
        st.sMotDePasse = L"Secret";
        bOk = bOk && clAbonne.bOuvreNomade(st, CRplSynchro::eMODE_NOMADE_MODULE, clComposante.pclGetError()) &&
              clAbonne.bInitialise(nullptr, nullptr) && bModifie(*s.pc, "nomade ");
        state.ResumeTiming();

        const auto t0 = Horloge::now();
        bOk = bOk && clAbonne.bSynchronise(nullptr, nullptr, 1);
        dTotal += Horloge::now() - t0;

        state.PauseTiming();
        const int n = bOk ? nChanges(*m.pc, L"nomade ") : 0;
        const unsigned nErreur = clComposante.pclGetError()->nGetUserErrorCode();
        clComposante.SetNQContext(nullptr);
        pMaitre.reset();
        m.pc.reset();
        s.pc.reset();
        m.pBase.reset();
        s.pBase.reset();
        std::filesystem::remove_all(sDir);
        state.ResumeTiming();
        if (n != kNB) {
            const std::string sErreur = "round incomplete: " + std::to_string(n) + " changes, error " +
                                        std::to_string(nErreur);
            state.SkipWithError(sErreur.c_str());
            break;
        }
    }
    const double d = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    if (gdReference > 0) state.counters["ratio"] = d / gdReference;
    state.SetItemsProcessed(int64_t(state.iterations()) * kNB);
}

}  // namespace

BENCHMARK(BM_EcritureMoteur)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TourNomade)->Unit(benchmark::kMillisecond)->UseRealTime();
