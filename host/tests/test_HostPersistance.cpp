// The persistence service's stand-in called through raw slots, as a module
// built elsewhere calls it, and reached as the GUI module reaches it: the
// virtual machine's services key (nGetInfo 8, item 2) handed to the library
// shop's keyed query (slot 7) with 1, 5, 1 and "Persistance".
#include <gtest/gtest.h>

#include <cstring>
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

}  // namespace
