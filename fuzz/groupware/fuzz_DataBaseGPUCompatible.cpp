// Fuzzes the groupware's compatible store over what its data files hold: the
// input (UTF-8) is the records of the six files, then a login, its password
// and a window; the store made once on a folder of the engine stand-in (its
// own context from the library shop, the rights query run by the SQL module
// loaded as module 28) reads them as a session does: the login sequence
// (login, supervisor flag, password to enter or stored password, the
// connection log), the user's information and configuration, and the rights
// enumeration of the window. The records may be anything the files can hold
// (empty or duplicate logins, accents, states given as any integer, several
// configurations of one login, elements outside the window): every step may
// refuse, none may crash, leak or loop.
//
// Input: lines separated by LF. The first line is "login<TAB>password<TAB>
// window"; each other line is a record: a file digit ('0' users, '1' user
// configurations, '2' configurations, '3' configuration elements, '4'
// elements, '5' connection log) then the values of the file's items in
// order, each after a TAB (texts as they stand, booleans and integers as
// decimal numbers; the log's identifier, composite keys and a missing value
// left empty). Files are emptied before each input.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/INQValeurRubrique.h"
#include "base/values/Any.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/DataBaseGPUCompatible.h"
#include "groupware/store/FichiersGPU.h"
#include "groupware/testing/DescriptionsEssaiGPU.h"
#include "host/db/ContexteDB.h"
#include "host/driver/ModulesBoutique.h"
#include "host/kvsql/ExecuteurRequetesSQL.h"
#include "host/kvsql/SessionSQL.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/MoteurDB.h"

namespace {

struct SMagasin {
    std::string sDossier;
    std::wstring wDossier;
    std::vector<std::unique_ptr<kvdb::CContexteDB>> tabContextes;
    std::unique_ptr<kvhost::CExecuteurRequetesBases> pExecuteur;
    std::unique_ptr<CDataBaseGPUCompatible> pBase;
};

SMagasin* gpMagasin = nullptr;

void Termine() {
    if (!gpMagasin) return;
    gpMagasin->pBase.reset();
    kvdb::CContexteDB::SetExecuteurRequetesParDefaut(nullptr);
    gpMagasin->pExecuteur.reset();
    gpMagasin->tabContextes.clear();
    std::error_code ec;
    std::filesystem::remove_all(gpMagasin->sDossier, ec);
}

bool Demarre() {
    gpMagasin = new SMagasin;
    char szMemoire[] = "/dev/shm/kvfuzzgpuXXXXXX", szDisque[] = "/tmp/kvfuzzgpuXXXXXX";
    const char* psz = ::mkdtemp(szMemoire);
    if (!psz) psz = ::mkdtemp(szDisque);
    if (!psz) std::abort();
    gpMagasin->sDossier = psz;
    gpMagasin->wDossier.assign(gpMagasin->sDossier.begin(), gpMagasin->sDossier.end());
    kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurMoteur);
    AjouteDescriptionsEssaiGPU();
    // The store's own context, as the shop gives it.
    kvhost::AjouteService(kvhost::EFormeService::Proxy, 72, 7, L"NQContextExtended", 0, [] {
        gpMagasin->tabContextes.push_back(std::make_unique<kvdb::CContexteDB>(nullptr));
        return static_cast<void*>(static_cast<INQContextExtended*>(gpMagasin->tabContextes.back().get()));
    });
    std::string sErreur;
    if (!kvhost::bChargeModuleBoutique(28, KV_SQLMOD_PATH, sErreur)) std::abort();
    gpMagasin->pExecuteur = std::make_unique<kvhost::CExecuteurRequetesBases>();
    kvdb::CContexteDB::SetExecuteurRequetesParDefaut(gpMagasin->pExecuteur.get());
    CGroupware::ms_piLibShop = kvhost::Boutique();
    CGroupware::ms_bVersionUS = 0;
    ::setenv(CDataBaseGPUCompatible::pszREGLAGE_MOTPASSE_SUPERVISEUR, "Depart1", 1);
    gpMagasin->pBase = std::make_unique<CDataBaseGPUCompatible>(L"Compta");
    gpMagasin->pBase->m_bLogConnexion = 1;
    if (!gpMagasin->pBase->vbInit(nullptr, gpMagasin->wDossier.c_str(), gpMagasin->wDossier.c_str(), L""))
        std::abort();
    // Registered once the store stands: the host's statics it uses were made
    // before, so they outlive it at exit.
    std::atexit(Termine);
    return true;
}

// One record of a file from its values, in the file's item order.
void Ajoute(CDataBaseGPUCompatible& b, eFichierGPU e, const std::vector<std::wstring>& tabValeurs) {
    INQContext* pc = b.m_clContexteNQ.piGetNQContext();
    const wchar_t* pszF = CDataBaseGPUCompatible::pszFichier(e);
    if (!b.m_clContexteNQ.HRAZ(pszF, L"*")) std::abort();
    const STFichierGPU& f = GPU_stFichier(e);
    for (int i = 0; i < f.nRubriques && static_cast<size_t>(i) + 1 < tabValeurs.size(); ++i) {
        const STRubriqueGPU& r = f.pstRubriques[i];
        const std::wstring& sValeur = tabValeurs[i + 1];
        if (r.nType == GPU_TYPE_COMPOSEE || r.nType == GPU_TYPE_IDENTIFIANT || sValeur.empty()) continue;
        INQValeurRubrique* pi = pc->vpiGetValeurRubrique(pszF, r.pszNom(false));
        if (!pi) std::abort();
        if (r.nType == GPU_TYPE_BOOLEEN || r.nType == GPU_TYPE_ENTIER4) {
            const int32_t n = static_cast<int32_t>(std::wcstol(sValeur.c_str(), nullptr, 10));
            pi->vbSetBuffer(&n, 4, -1, 0);
        } else {
            CAny cl;
            cl.SetPSTRX(sValeur.c_str());
            pi->vbSetValeur(&cl);
        }
        pi->vRelease();
    }
    // Refused when a unique key already holds the value: the file keeps what it had.
    b.m_clContexteNQ.HAjoute(pszF, 128);
}

bool bVide(const CTString& s) { return !s.pszGet() || !*s.pszGet(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    static const bool s_bDemarre = Demarre();
    (void)s_bDemarre;
    if (nTaille > 4096) return 0;
    const std::wstring sTexte = kvhost::sLarge(std::string(reinterpret_cast<const char*>(pbyDonnees), nTaille)).c_str();
    std::vector<std::wstring> tabLignes = tabFuzzDecoupe(sTexte, L'\n');
    if (tabLignes.size() > 64) return 0;
    CDataBaseGPUCompatible& b = *gpMagasin->pBase;
    b.Logout();
    // The files emptied record by record: making a file again would give the
    // engine a new table for each input.
    INQContext* pc = b.m_clContexteNQ.piGetNQContext();
    for (int e = 0; e < GPU_NB_FICHIER; ++e) {
        const wchar_t* pszF = CDataBaseGPUCompatible::pszFichier(static_cast<eFichierGPU>(e));
        while (b.m_clContexteNQ.HLitPremier(pszF, nullptr, 128) && !b.m_clContexteNQ.HEnDehors(pszF))
            if (!pc->vbHSupprime(pszF, 0)) std::abort();
        if (b.m_clContexteNQ.HNbEnr(pszF, 1) != 0) std::abort();
    }
    for (size_t i = 1; i < tabLignes.size(); ++i) {
        const std::vector<std::wstring> tab = tabFuzzDecoupe(tabLignes[i], L'\t');
        if (tab[0].size() != 1 || tab[0][0] < L'0' || tab[0][0] >= L'0' + GPU_NB_FICHIER) continue;
        Ajoute(b, static_cast<eFichierGPU>(tab[0][0] - L'0'), tab);
    }
    std::vector<std::wstring> tabDemande = tabFuzzDecoupe(tabLignes[0], L'\t');
    tabDemande.resize(3);
    CXError clErreur(&gstMyModuleInfo2);
    int bDrapeau = 0;
    const int n = b.eVerifLogin(tabDemande[0].c_str(), tabDemande[1].c_str(), 0, nullptr, nullptr, &bDrapeau,
                                &clErreur, nullptr);
    if (n != GPW_LOGIN_OK) {
        // Refused: the login and password are emptied.
        if (n != 2 && n != 3 && n != GPW_LOGIN_ERREUR) std::abort();
        if (!bVide(b.m_sLogin) || !bVide(b.m_sMotPasse)) std::abort();
        return 0;
    }
    CTString s;
    int nInfo = 0;
    for (eGPW_TYPE t : {1, 2, 3}) b.vbRecupInfoUtilisateur(t, &s, &clErreur);
    b.vbRecupInfoUtilisateur(4, &nInfo, &clErreur);
    const wchar_t* pszElement = nullptr;
    eGPW_ETAT eEtat{};
    int nElements = 0;
    // The window on the first call, none on the next ones, as the
    // application's enumeration asks.
    for (const wchar_t* pszFenetre = tabDemande[2].c_str();
         b.bEnumereDroit(&pszElement, &eEtat, pszFenetre, nullptr, nullptr, 0); pszFenetre = nullptr) {
        // An enumeration ends: the query holds at most one row per record.
        if (!pszElement || ++nElements > static_cast<int>(tabLignes.size()) + 1) std::abort();
    }
    return 0;
}
