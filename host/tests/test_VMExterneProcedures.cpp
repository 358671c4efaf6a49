// Procedures by path of the stand-in's external-language entry points with
// handlers of a test's own library: the typed arguments a handler gets
// through each calling form, the library that must be open, a handler that
// throws, and the pushed values left for the journal.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/abi/KLExterne.h"
#include "host/vm/VMExterne.h"

namespace {

// Pushes values onto a context through entry points found by name, runs handlers registered by the
// fixture, then checks what the handler received, what the context's records hold and what the
// journal kept. The fixture opens the handlers' library before each test, and a call consumes the
// values pushed before it, so pushes must directly precede their call. One context serves all the
// calls of a test, so the checks on errors and results must follow the call they concern.
template <typename PFN>
PFN PointProcedure(const char* pszNom) {
    // A name that the process does not export gives null here, and the test would then crash on
    // calling it.
    return reinterpret_cast<PFN>(dlsym(RTLD_DEFAULT, pszNom));
}

// The context holds raw addresses of this object's own error record and result zone, so an
// instance must stay where it was built: a copy would still point into the original.
struct CContexteProcedures {
    STKLEContexte ctx = {};
    STKLEErreur erreur = {};
    std::array<uint8_t, 4 * 90> zone = {};
    CContexteProcedures() {
        KLEEcrit<STKLEValeurRetour*>(&ctx, KLECTX_RETOURS, reinterpret_cast<STKLEValeurRetour*>(zone.data()));
        KLEEcrit<STKLEErreur*>(&ctx, KLECTX_ERREUR, &erreur);
        // Four is the number of 90-byte records in the zone; change both together.
        KLEEcrit<uint32_t>(&ctx, KLECTX_CAPACITE, 4);
    }
    uint32_t nErreur() const { return KLELit<uint32_t>(&erreur, KLEERR_CODE); }
    std::string sErreur() const {
        const char* p = KLELit<const char*>(&erreur, KLEERR_MESSAGE_A);
        return p ? p : "";
    }
    int nEntier(uint32_t i = 0) const {
        // Record i starts at byte i * 90, so record 3 starts at 270. There is no bounds check: i
        // must stay below 4.
        return static_cast<int>(KLELit<uint32_t>(zone.data() + i * 90, KLEVAL_ENTIER));
    }
};

class VMExterneProcedures : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::VideJournalKLE();
        // Echoes its arguments: kinds and values.
        kvhost::EnregistreProcedureKLE(L"ESSAI.COL.Echo", [this](const std::vector<kvhost::CArgumentKLE>& a) {
            // The handler writes into the fixture that registered it, so it may only run while
            // that test is alive.
            recus = a;
            kvhost::CResultatKLE r;
            // Result i is the kind of argument i, which lets a test check the order of both at
            // once.
            for (const auto& x : a) r.valeurs.push_back(kvhost::CValeurKLE::Entier(x.nKind));
            return r;
        });
        kvhost::EnregistreProcedureKLE(
            L"ESSAI.COL.Lance",
            [](const std::vector<kvhost::CArgumentKLE>&) -> kvhost::CResultatKLE { throw std::runtime_error("boom"); });
        kvhost::OuvreBibliothequeKLE(L"essai");
    }
    void TearDown() override { kvhost::FermeBibliothequeKLE(L"ESSAI"); }
    std::vector<kvhost::CArgumentKLE> recus;
    CContexteProcedures c;
};

TEST_F(VMExterneProcedures, TypedArgumentsThroughEveryCallingForm) {
    auto empile = PointProcedure<PFN_nKLEEmpile>("nKLEEmpile");
    auto empileEx = PointProcedure<PFN_nKLEEmpileEx>("nKLEEmpileEx");
    int32_t n = -7;
    double d = 2.5;
    empile(&c.ctx, L"texte é", KLEARG_TEXTE_W);
    empile(&c.ctx, &n, KLEARG_ENTIER);
    empile(&c.ctx, &d, KLEARG_REEL);
    // The length is passed because the content has a zero byte in the middle, where a terminated
    // string would end.
    empileEx(&c.ctx, "\x01\x00\x02", 3, KLEARG_BUFFER);
    EXPECT_EQ(PointProcedure<PFN_nKLEExecuteProcedure>("nKLEExecuteProcedure")(&c.ctx, L"essai.col.ECHO", 4, 0), 0);
    ASSERT_EQ(recus.size(), 4u);
    EXPECT_EQ(recus[0].sTexte, L"texte é");
    EXPECT_EQ(recus[1].nEntier, -7);
    EXPECT_EQ(recus[2].dReel, 2.5);
    EXPECT_EQ(recus[3].sOctets, std::string("\x01\x00\x02", 3));
    EXPECT_EQ(c.nEntier(0), KLEARG_TEXTE_W);
    EXPECT_EQ(c.nEntier(3), KLEARG_BUFFER);
    EXPECT_EQ(KLELit<uint32_t>(&c.ctx, KLECTX_NB_RETOURS), 4u);
    EXPECT_TRUE(kvhost::EmpilesEnAttenteKLE(&c.ctx).empty());

    // The 8-bit form; nKLEAppelleEx after the path and the marker.
    empile(&c.ctx, "a", KLEARG_TEXTE_A);
    EXPECT_EQ(PointProcedure<PFN_nKLEExecuteProcedureA>("nKLEExecuteProcedureA")(&c.ctx, "ESSAI.COL.Echo", 1, 0), 0);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].sTexte, L"a");
    int32_t dix = 10;
    empile(&c.ctx, L"ESSAI.COL.Echo", KLEARG_TEXTE_W);
    empile(&c.ctx, &dix, KLEARG_ENTIER);
    empile(&c.ctx, &n, KLEARG_BOOLEEN);
    // The count of 3 includes the path and the marker, which leaves one argument for the handler.
    EXPECT_EQ(PointProcedure<PFN_nKLEAppelleEx>("nKLEAppelleEx")(&c.ctx, 0, 0, 0, 3, 0), 0);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].nKind, KLEARG_BOOLEEN);

    // The CAny form: the records' addresses, 56 bytes apart.
    uint8_t any[2 * 56] = {};
    auto executeAny = PointProcedure<PFN_nKLEExecuteProcedureAny>("nKLEExecuteProcedureAny");
    // Nothing is pushed for this form: the two arguments come from the array alone.
    EXPECT_EQ(executeAny(&c.ctx, L"ESSAI.COL.Echo", 2, any), 0);
    ASSERT_EQ(recus.size(), 2u);
    EXPECT_EQ(recus[1].pValeur, any + 56);
    // Every call is in the journal with the values it took.
    const auto journal = kvhost::JournalKLE();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().sNom, "nKLEExecuteProcedureAny");
}

TEST_F(VMExterneProcedures, ClosedLibraryAndThrowingHandler) {
    auto executeA = PointProcedure<PFN_nKLEExecuteProcedureA>("nKLEExecuteProcedureA");
    EXPECT_EQ(executeA(&c.ctx, "ESSAI.COL.Lance", 0, 0), 5);
    EXPECT_EQ(c.nErreur(), 5u);
    EXPECT_EQ(c.sErreur(), "exception: boom");
    kvhost::FermeBibliothequeKLE(L"ESSAI");
    EXPECT_EQ(executeA(&c.ctx, "ESSAI.COL.Echo", 0, 0), 3);
    EXPECT_EQ(c.sErreur(), "library not open: essai");
    // Too few values pushed: nothing runs.
    kvhost::OuvreBibliothequeKLE(L"ESSAI");
    // One placeholder element shows whether the handler ran: Echo would replace the vector, and
    // its size would no longer be 1.
    recus.assign(1, {});
    EXPECT_EQ(executeA(&c.ctx, "ESSAI.COL.Echo", 2, 0), 2);
    EXPECT_EQ(recus.size(), 1u);
}

}  // namespace
