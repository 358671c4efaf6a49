// The persistence service's stand-in called through raw slots, as a module
// built elsewhere calls it, and reached as the GUI module reaches it: the
// virtual machine's services key (nGetInfo 8, item 2) handed to the library
// shop's keyed query (slot 7) with 1, 5, 1 and "Persistance".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "base/abi/IPersistance.h"
#include "base/abi/VMServices.h"
#include "base/abi/tests/AppelSlot.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

using kvabitest::AppelSlot;

namespace {

class HostPersistance : public ::testing::Test {
protected:
    void SetUp() override { kvhost::EffacePersistance(); }
    void TearDown() override { kvhost::EffacePersistance(); }
};

void* pQueryParCle(intptr_t nCle, const wchar_t* pszNom) {
    return AppelSlot<void*>(kvhost::Boutique(), 7, nCle, 1, 5, 1, pszNom, static_cast<CXError*>(nullptr));
}

TEST_F(HostPersistance, ObtenueParLaCleDeLaMachine) {
    kvhost::CHostVM vm;
    const intptr_t nCle = AppelSlot<intptr_t>(static_cast<IVM*>(&vm), 13, IVM::INFO_SERVICES, 2, static_cast<IVM*>(nullptr));
    EXPECT_EQ(nCle, kvhost::CLE_SERVICES_VM);
    EXPECT_EQ(vm.nGetInfo(IVM::INFO_SERVICES, 1, nullptr), 0);

    kvhost::EffaceRequetesBoutique();
    void* p = pQueryParCle(nCle, L"Persistance");
    ASSERT_EQ(p, kvhost::piPersistanceHote());
    EXPECT_EQ(kvhost::nReferencesPersistance(), 1);
    EXPECT_EQ(AppelSlot<int>(p, 1), 1);  // nRelease: the process keeps its own
    EXPECT_EQ(kvhost::nReferencesPersistance(), 0);
    // Another key, another name, or a withdrawn service: nothing.
    EXPECT_EQ(pQueryParCle(nCle + 1, L"Persistance"), nullptr);
    EXPECT_EQ(pQueryParCle(nCle, L"Autre"), nullptr);
    kvhost::SetPersistanceDisponible(false);
    EXPECT_EQ(pQueryParCle(nCle, L"Persistance"), nullptr);
    const auto r = kvhost::RequetesBoutique();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r[0].bParCle);
    EXPECT_TRUE(r[0].bRepondue);
    EXPECT_EQ(r[0].nVersion, 5);
    EXPECT_EQ(r[0].nCompatSince, 1);
    EXPECT_FALSE(r[1].bRepondue);
}

// Slots 2 to 9: blocks, wide and 8-bit reads (the default when nothing is
// stored) and writes with their code page, each answer freed by its slot.
TEST_F(HostPersistance, Slots) {
    IPersistance* pi = kvhost::piPersistanceHote();
    AppelSlot<void>(pi, 2);
    EXPECT_EQ(kvhost::nBlocsPersistanceOuverts(), 1);
    AppelSlot<void>(pi, 6, L"F", L"K", L"été", 0, static_cast<IVM*>(nullptr));
    AppelSlot<void>(pi, 9, L"F", L"A", "\xE9t\xE9", 1252u, 0, static_cast<IVM*>(nullptr));
    AppelSlot<void>(pi, 3);
    EXPECT_EQ(kvhost::nBlocsPersistanceOuverts(), 0);

    wchar_t* psz = nullptr;
    ASSERT_EQ(AppelSlot<int>(pi, 4, L"F", L"K", L"défaut", &psz), 1);
    EXPECT_STREQ(psz, L"été");
    AppelSlot<void>(pi, 5, psz);
    ASSERT_EQ(AppelSlot<int>(pi, 4, L"F", L"Absent", L"défaut", &psz), 1);
    EXPECT_STREQ(psz, L"défaut");
    AppelSlot<void>(pi, 5, psz);
    char* pszA = nullptr;
    ASSERT_EQ(AppelSlot<int>(pi, 7, L"F", L"A", "", &pszA), 1);
    EXPECT_STREQ(pszA, "\xE9t\xE9");
    AppelSlot<void>(pi, 8, pszA);

    kvhost::CValeurPersistante v;
    ASSERT_TRUE(kvhost::bLitPersistance(L"F", L"A", v));
    EXPECT_TRUE(v.b8Bits);
    EXPECT_EQ(v.nCodePage, 1252u);
    const auto e = kvhost::EcrituresPersistance();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].sGenre, "[");
    EXPECT_EQ(e[1].sGenre, "W");
    EXPECT_EQ(e[2].sGenre, "A");
    EXPECT_EQ(e[3].sGenre, "]");

    kvhost::SetPersistanceLectureEchoue(true);
    psz = reinterpret_cast<wchar_t*>(&v);
    EXPECT_EQ(AppelSlot<int>(pi, 4, L"F", L"K", L"", &psz), 0);
    EXPECT_EQ(psz, nullptr);
}

// ---- The reporting slots, the connectors module's query, the file ----
// Slots 10 and 11 (read and write that report), and the keyed query with
// the connectors module's number.
TEST_F(HostPersistance, ReportingSlotsAndTheConnectorsQuery) {
    kvhost::CHostVM vm;
    const intptr_t nCle = vm.nGetInfo(IVM::INFO_SERVICES, 2, nullptr);
    void* p = AppelSlot<void*>(kvhost::Boutique(), 7, nCle, 60, 5, 1, L"Persistance", static_cast<CXError*>(nullptr));
    ASSERT_EQ(p, kvhost::piPersistanceHote());
    EXPECT_EQ(AppelSlot<void*>(kvhost::Boutique(), 7, nCle, 61, 5, 1, L"Persistance", static_cast<CXError*>(nullptr)),
              nullptr);
    // The charts module asks with its own number too.
    void* pGraphes = AppelSlot<void*>(kvhost::Boutique(), 7, nCle, 6, 5, 1, L"Persistance", static_cast<CXError*>(nullptr));
    EXPECT_EQ(pGraphes, kvhost::piPersistanceHote());
    if (pGraphes) AppelSlot<int>(pGraphes, 1);
    IVM* piVM = &vm;
    EXPECT_EQ(AppelSlot<int>(p, 11, L"KVGGL", L"K", L"valeur", static_cast<CXError*>(nullptr), piVM), 1);
    wchar_t* psz = nullptr;
    ASSERT_EQ(AppelSlot<int>(p, 10, L"KVGGL", L"K", &psz, L"", static_cast<CXError*>(nullptr), piVM), 1);
    EXPECT_STREQ(psz, L"valeur");
    AppelSlot<void>(p, 5, psz);
    ASSERT_EQ(AppelSlot<int>(p, 10, L"KVGGL", L"Absent", &psz, L"d", static_cast<CXError*>(nullptr), piVM), 1);
    EXPECT_STREQ(psz, L"d");
    AppelSlot<void>(p, 5, psz);
    const auto e = kvhost::EcrituresPersistance();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].sGenre, "W");
    EXPECT_EQ(e[0].piVM, piVM);

    // Failing writes store nothing; failing reads give nothing.
    kvhost::SetPersistanceEcritureEchoue(true);
    EXPECT_EQ(AppelSlot<int>(p, 11, L"KVGGL", L"K", L"autre", static_cast<CXError*>(nullptr), piVM), 0);
    AppelSlot<void>(p, 6, L"KVGGL", L"K", L"autre", 0, piVM);
    kvhost::SetPersistanceEcritureEchoue(false);
    kvhost::SetPersistanceLectureEchoue(true);
    psz = reinterpret_cast<wchar_t*>(p);
    EXPECT_EQ(AppelSlot<int>(p, 10, L"KVGGL", L"K", &psz, L"", static_cast<CXError*>(nullptr), piVM), 0);
    EXPECT_EQ(psz, nullptr);
    kvhost::SetPersistanceLectureEchoue(false);
    kvhost::CValeurPersistante v;
    ASSERT_TRUE(kvhost::bLitPersistance(L"KVGGL", L"K", v));
    EXPECT_EQ(v.sTexte, L"valeur");
    EXPECT_EQ(kvhost::EcrituresPersistance().size(), 1u);
    AppelSlot<int>(p, 1);
}

// Kept in a file: a later host (the file read again) finds every value, of
// either width, whatever characters they hold; a file that cannot be
// written makes the write fail and keeps nothing.
TEST_F(HostPersistance, KeptInAFileAcrossRuns) {
    char sz[] = "/tmp/kvhost-persist-XXXXXX";
    ASSERT_NE(::mkdtemp(sz), nullptr);
    const std::string sFichier = std::string(sz) + "/persistance.txt";
    kvhost::SetFichierPersistance(sFichier);
    EXPECT_EQ(kvhost::sFichierPersistance(), sFichier);
    IPersistance* pi = kvhost::piPersistanceHote();
    const std::wstring sDrole = L"a\tb\r\nc\\d \u00e9\u20ac\U0001F600 \\t";
    EXPECT_EQ(AppelSlot<int>(pi, 11, L"Nom\t1", L"Cl\u00e9", sDrole.c_str(), static_cast<CXError*>(nullptr),
                             static_cast<IVM*>(nullptr)), 1);
    AppelSlot<void>(pi, 9, L"F", L"A", "\xE9t\xE9\n", 1252u, 0, static_cast<IVM*>(nullptr));
    AppelSlot<void>(pi, 6, L"F", L"Vide", L"", 0, static_cast<IVM*>(nullptr));

    kvhost::EffacePersistance();  // the host stops: memory only, nothing left
    kvhost::CValeurPersistante v;
    EXPECT_FALSE(kvhost::bLitPersistance(L"F", L"A", v));
    kvhost::SetFichierPersistance(sFichier);  // the next run reads its file
    ASSERT_TRUE(kvhost::bLitPersistance(L"Nom\t1", L"Cl\u00e9", v));
    EXPECT_EQ(v.sTexte, sDrole);
    ASSERT_TRUE(kvhost::bLitPersistance(L"F", L"A", v));
    EXPECT_TRUE(v.b8Bits);
    EXPECT_EQ(v.sTexteA, "\xE9t\xE9\n");
    EXPECT_EQ(v.nCodePage, 1252u);
    ASSERT_TRUE(kvhost::bLitPersistance(L"F", L"Vide", v));
    EXPECT_EQ(v.sTexte, L"");

    // Lines that are not values (damaged by hand, cut short) are skipped.
    {
        std::ofstream f(sFichier, std::ios::app | std::ios::binary);
        f << "X\tF\tK\tv\n" << "W\tF\n" << "A\t1252\tF\n" << "\n" << "W\tF\tLong\t\xC0\xAF\xED\xA0\x80\n"
          << "W\tF\tCoupe\tfin sans saut";
    }
    kvhost::SetFichierPersistance(sFichier);
    ASSERT_TRUE(kvhost::bLitPersistance(L"F", L"Coupe", v));
    EXPECT_EQ(v.sTexte, L"fin sans saut");
    ASSERT_TRUE(kvhost::bLitPersistance(L"F", L"A", v));
    EXPECT_EQ(v.sTexteA, "\xE9t\xE9\n");
    EXPECT_FALSE(kvhost::bLitPersistance(L"F", L"K", v));
    // An overlong "/" and an encoded surrogate are no characters.
    ASSERT_TRUE(kvhost::bLitPersistance(L"F", L"Long", v));
    EXPECT_EQ(v.sTexte, std::wstring(5, L'\uFFFD'));

    // The file's directory gone: the write fails and the value is not kept.
    ASSERT_EQ(std::system(("rm -rf '" + std::string(sz) + "'").c_str()), 0);
    EXPECT_EQ(AppelSlot<int>(pi, 11, L"F", L"Vide", L"neuf", static_cast<CXError*>(nullptr),
                             static_cast<IVM*>(nullptr)), 0);
    ASSERT_TRUE(kvhost::bLitPersistance(L"F", L"Vide", v));
    EXPECT_EQ(v.sTexte, L"");
    kvhost::SetFichierPersistance("");
    EXPECT_EQ(AppelSlot<int>(pi, 11, L"F", L"Vide", L"neuf", static_cast<CXError*>(nullptr),
                             static_cast<IVM*>(nullptr)), 1);
}

}  // namespace
