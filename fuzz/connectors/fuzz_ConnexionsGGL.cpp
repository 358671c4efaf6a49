// Fuzzes the readers of the connectors module's saved connections and of
// the Facebook Graph's answers. Bits 1 and 2 of the first byte choose the
// reader; bit 0 the form of the text (sFuzzTexteSelonPremierOctet):
// - 0: a saved value as the persistence service holds it (plain text of an
//   older save, or "KVP1:" and anything) read by bLoadData; what loaded is
//   saved (protected) and read back by a new store, which must find the
//   same records;
// - 1: the text sealed as a save seals it, then read by bLoadData: the
//   same records as the plain text gives; then one character of the sealed
//   value changed (a place chosen by the text's length, outside the last
//   Base64 group): no record at all;
// - 2: a Facebook connection's vbDeserialise over the text; its saved form
//   read back by another connection gives that same form again;
// - 3: the bytes after the first parsed by the XML module's JSON reader
//   (loaded into the library shop) and walked by the Graph's token visitor
//   and its user-information visitor (wanting "email", then "name").
//
// The key file of the saves is in a folder of the process's own.
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "fuzz/FuzzTexte.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/facebook/FaceBookConnexion.h"
#include "connectors/oauth/HTTPRequete.h"
#include "connectors/oauth/PersistanceConnexion.h"
#include "connectors/oauth/ProtectionConnexions.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// The shop, the virtual machine and a key file folder, once.
kvhost::CHostVM* gpVM = nullptr;
void Prepare() {
    static const bool s_b = [] {
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        char sz[] = "/tmp/kvfuzz-ggl-XXXXXX";
        Verifie(::mkdtemp(sz) != nullptr);
        const std::string sDossier = sz;
        ::setenv("KVGGL_KEYFILE", (sDossier + "/cle").c_str(), 1);
        gpVM = new kvhost::CHostVM();
        kvhost::SetJournalPersistance(false);
        std::atexit([] {
            CPersistanceConnexion::Cleanup();
            const char* psz = std::getenv("KVGGL_KEYFILE");
            if (psz) ::unlink(psz);
            delete gpVM;
            gpVM = nullptr;
        });
        return true;
    }();
    (void)s_b;
}

void Seme(const std::wstring& s) {
    kvhost::CValeurPersistante v;
    v.sTexte = s;
    kvhost::EcritPersistance(CPersistanceConnexion::kSECTION, CPersistanceConnexion::kCLE, v);
}

std::wstring sSauve() {
    kvhost::CValeurPersistante v;
    Verifie(kvhost::bLitPersistance(CPersistanceConnexion::kSECTION, CPersistanceConnexion::kCLE, v));
    return v.sTexte;
}

// A new store reads the value: its table's text and count.
CTString sCharge(const std::wstring& sValeur, uint32_t* pnConnexions = nullptr) {
    CPersistanceConnexion::Cleanup();
    Seme(sValeur);
    CPersistanceConnexion* p = CPersistanceConnexion::s_pclGetInstance();
    CXError e(&gstMyModuleInfo60);
    Verifie(p->bLoadData(gpVM, &e));
    Verifie(p->bEstCharge());
    if (pnConnexions) *pnConnexions = p->nGetNbConnexions();
    return p->sGetTexte();
}

// The text as a save keeps it: through UTF-8 (a lone surrogate becomes
// U+FFFD).
std::wstring sCommeSauve(const std::wstring& s) {
    const std::string sUTF8 = COAuthTexte::s_sVersUTF8(s.c_str());
    return COAuthTexte::s_sDepuisUTF8(sUTF8.data(), sUTF8.size());
}

// The records a new store reads from a saved text.
CTString sLit(const std::wstring& sTexte) {
    CPersistanceConnexion::Cleanup();
    CPersistanceConnexion* p = CPersistanceConnexion::s_pclGetInstance();
    p->LitTexte(sTexte.c_str());
    return p->sGetTexte();
}

void FuzzValeur(const std::wstring& sValeur) {
    Prepare();
    const CTString sCharge1 = sCharge(sValeur);
    CXError e(&gstMyModuleInfo60);
    Verifie(CPersistanceConnexion::s_pclGetInstance()->bSaveData(gpVM, &e));
    const std::wstring sProtege = sSauve();
    Verifie(sProtege.rfind(CProtectionConnexions::kPREFIXE, 0) == 0);
    // What loaded, as the save kept it.
    const CTString sTexte = sLit(sCommeSauve(sCharge1.pszGet()));
    const CTString sRelu = sCharge(sProtege);
    Verifie(sRelu.bEstEgal(sTexte.pszGet()));
}

void FuzzScelle(const std::wstring& sTexte) {
    Prepare();
    CTString sProtege;
    CXError e(&gstMyModuleInfo60);
    Verifie(CProtectionConnexions::s_bProtege(CTString(sTexte.c_str()), sProtege, &e));
    const CTString sClair = sLit(sCommeSauve(sTexte));
    const CTString sOuvert = sCharge(sProtege.pszGet());
    Verifie(sOuvert.bEstEgal(sClair.pszGet()));
    // One character changed before the last group of four (the prefix
    // included): authentication fails.
    std::wstring sAbime = sProtege.pszGet();
    const size_t nPrefixe = std::wcslen(CProtectionConnexions::kPREFIXE);
    const size_t nPlaces = sAbime.size() - nPrefixe - 4;
    const size_t i = nPrefixe + sTexte.size() % nPlaces;
    sAbime[i] = sAbime[i] == L'A' ? L'B' : L'A';
    uint32_t n = 1;
    sCharge(sAbime, &n);
    Verifie(n == 0);
}

void FuzzEnregistrement(const std::wstring& sTexte) {
    CFaceBookConnexionGenerique a;
    if (!a.vbDeserialise(CTString(sTexte.c_str()))) return;
    CTString s1;
    a.vbSerialise(s1);
    CFaceBookConnexionGenerique b;
    if (!b.vbDeserialise(s1)) return;
    CTString s2;
    b.vbSerialise(s2);
    Verifie(s2.bEstEgal(s1.pszGet()));
    Verifie(b.vcszGetCleHash().bEstEgal(a.vcszGetCleHash().pszGet()));
}

void FuzzGraph(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::string sTexte(reinterpret_cast<const char*>(p), n);
    CXError e(&gstMyModuleInfo60);
    IElementJSON* pi = CComposanteGGL::s_piGetJSON(sTexte.c_str(), &e);
    if (!pi) return;
    CVisiteurJSONGetToken clJeton;
    pi->veParcourt(clJeton);
    for (const wchar_t* psz : {L"email", L"name"}) {
        CRecupInfoUtilisateurJSON clInfo{CXYString<wchar_t>(psz)};
        pi->veParcourt(clInfo);
    }
    pi->vRelease();
}

// The host's locale service, the virtual machine and the library shop keep
// journals of their calls (for the tests): emptied after each input.
CHostInfoLocale& LocaleFuzz() {
    static CHostInfoLocale locale;
    return locale;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    CInformationDLL::ms_piInfoLocale = &LocaleFuzz();
    struct SFinEntree {
        ~SFinEntree() {
            LocaleFuzz().EffaceJournal();
            kvhost::EffaceRequetesBoutique();
            if (gpVM) gpVM->EffaceJournal();
        }
    } clFin;
    switch ((p[0] >> 1) & 3) {
    case 0: FuzzValeur(sFuzzTexteSelonPremierOctet(p, n)); break;
    case 1: FuzzScelle(sFuzzTexteSelonPremierOctet(p, n)); break;
    case 2: FuzzEnregistrement(sFuzzTexteSelonPremierOctet(p, n)); break;
    default: FuzzGraph(p + 1, n - 1); break;
    }
    return 0;
}
