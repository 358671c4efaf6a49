// The calendar control's interface aggregate called as a caller built
// elsewhere calls it: the calendar slots at their places after IChamp's,
// each reached through its raw index and cast to its own signature; the
// options, texts and first day written and read back; the weekday letters
// taking effect only at the next language or first-day change, and only
// when they have 7 characters; the reserved and editor-only slots changing
// nothing; a holder of the interface keeping the control.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/abi/IInfoLangue.h"
#include "base/abi/tests/AppelSlot.h"
#include "gui/champ/CIChampT.h"
#include "gui/controles/CIChampCalendrier.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/tests/CalendrierEssai.h"

namespace essai_cichampcalendrier {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

#define KV_CI(nom, n) \
    STSlot { #nom, n, nSlotDe(&IChampCalendrier::nom) }

using TTableCalendrier = CIObjetAPCodeOBJTableT<IChampCalendrier, CIFenCommunT<IChampCalendrier, CChamp>>;
using TTableChamp = CIObjetAPCodeOBJTableT<IChamp, CIFenCommunT<IChamp, CChamp>>;
using essai_calendrier::CLangueEssai;

// A calendar that counts its destructions.
class CCalendrierCompte : public CChampCalendrier {
public:
    ~CCalendrierCompte() override { ++s_nDetruits; }
    static inline int s_nDetruits = 0;
};

int nRef(CChampCalendrier* p) { return p->nGetRefFen(); }
void Lache(CChampCalendrier* p) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }

std::wstring sLettres(const CChampCalendrier* p) {
    std::wstring s;
    for (int i = 0; i < 7; ++i) s += p->cGetLettreColonne(i);
    return s;
}

class CIChampCalendrierEssai : public ::testing::Test {
protected:
    void SetUp() override {
        CCalendrierCompte::s_nDetruits = 0;
        m_p = new CCalendrierCompte();
        ASSERT_GE(m_p->hResInit(), 0);
        IChamp* pic = m_p->PIGetIChamp();
        Lache(m_p);  // the reference PIGetIChamp added
        m_pi = static_cast<IChampCalendrier*>(pic);
    }
    void TearDown() override {
        m_p->SetInfoLangue_OBJ(nullptr);
        Lache(m_p);
    }
    CCalendrierCompte* m_p = nullptr;
    void* m_pi = nullptr;
};

// The calendar slots from 135 in the published order after the last IChamp
// slot; then the aggregate's destructors and its object-with-code entries,
// 14 places after those of the plain control aggregate.
TEST(IChampCalendrier, SlotsDesTables) {
    const std::vector<STSlot> tab = {
        KV_CI(DestroyAgregat, 0),
        KV_CI(AddRef, 1),
        KV_CI(Release, 2),
        KV_CI(pclGetObjet, 3),
        KV_CI(Create, 4),
        KV_CI(_FC_RESERVED1, 51),
        KV_CI(_FC_RESERVED15, 65),
        KV_CI(_CHAMP_LIBRE01, 97),
        KV_CI(SetAccepteChangeGabaritExec, 123),
        KV_CI(xzz_RESERVED_CHP_7, 124),
        KV_CI(xzz_RESERVED_CHP_17, 134),
        KV_CI(SetOptionsCalendrier, 135),
        KV_CI(bGetOptionsCalendrier, 136),
        KV_CI(pszGetFormatAffichageMois, 137),
        KV_CI(SetFormatAffichageMois, 138),
        KV_CI(pszGetLettreJoursSemaine, 139),
        KV_CI(SetLettreJoursSemaine, 140),
        KV_CI(pszGetLibelleAujourdhui, 141),
        KV_CI(SetLibelleAujourdhui, 142),
        KV_CI(SetInfoLangue_OBJ, 143),
        KV_CI(SetNum1erJourAffiche, 144),
        KV_CI(nGetNum1erJourAffiche, 145),
        KV_CI(SetJourEnCoursEdition, 146),
        KV_CI(SetMoisEnCoursEdition, 147),
        KV_CI(SetBorneMinMaxEdition, 148),
    };
    EXPECT_EQ(sEcarts(tab), "");
    const std::vector<STSlot> tabObjet = {
        {"pclGetObjetAPCode", nSlotDe(&TTableChamp::pclGetObjetAPCode) + 14,
         nSlotDe(&TTableCalendrier::pclGetObjetAPCode)},
        {"pszGetName", nSlotDe(&TTableChamp::pszGetName) + 14, nSlotDe(&TTableCalendrier::pszGetName)},
        {"_OAPO9_RESERVED13", nSlotDe(&TTableChamp::_OAPO9_RESERVED13) + 14,
         nSlotDe(&TTableCalendrier::_OAPO9_RESERVED13)},
    };
    EXPECT_EQ(sEcarts(tabObjet), "");
}

// The control makes a calendar aggregate; the lower levels answer through
// their raw slots.
TEST_F(CIChampCalendrierEssai, AgregatEtNiveauxInferieurs) {
    EXPECT_NE(dynamic_cast<CIChampCalendrier*>(m_p->pclGetAgregatChamp()), nullptr);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(m_p));
    EXPECT_EQ(AppelSlot<CObjet*>(m_pi, 3), pcl);
    EXPECT_EQ(AppelSlot<uint32_t>(m_pi, 6), 47u);
    EXPECT_EQ((AppelSlot<int, const wchar_t*, unsigned, RECT, void*, void*, void*>(m_pi, 4, L"x", 0u, RECT{}, nullptr,
                                                                                   nullptr, nullptr)),
              0);
}

// The type name through the object-with-code pointer: the calendar's
// resource name (25590) in the framework's language.
TEST_F(CIChampCalendrierEssai, NomDuTypeEnClair) {
    void* p2 = static_cast<IObjetAPCodeOBJTable*>(static_cast<IChampCalendrier*>(m_pi));
    EXPECT_EQ(AppelSlot<CObjetAPCode*>(p2, 70), static_cast<CObjetAPCode*>(m_p));
    CTString s;
    AppelSlot<void, CTString*>(p2, 40, &s);
    const std::wstring sNom = s.pszGet() ? s.pszGet() : L"";
    EXPECT_TRUE(sNom == L"Calendrier" || sNom == L"Calendar" || sNom == L"Calendario")
        << "the type name 25590: " << testing::PrintToString(sNom);
}

// Options: every given bit set or cleared; the test is true only when all
// the bits asked are set.
TEST_F(CIChampCalendrierEssai, OptionsParSlot) {
    AppelSlot<void, uint32_t, int>(m_pi, 135, 0xFFu, 0);
    EXPECT_EQ(m_p->dwGetOptionsCalendrier(), 0u);
    AppelSlot<void, uint32_t, int>(m_pi, 135, 0x41u, 1);
    EXPECT_EQ(m_p->dwGetOptionsCalendrier(), 0x41u);
    const std::vector<std::tuple<uint32_t, bool>> cas = {
        {0x1, true}, {0x40, true}, {0x41, true}, {0x43, false}, {0x2, false}, {0x0, true},
    };
    for (const auto& [dw, b] : cas) EXPECT_EQ(AppelSlot<bool>(m_pi, 136, dw), b) << dw;
    AppelSlot<void, uint32_t, int>(m_pi, 135, 0x40u, 0);
    EXPECT_EQ(m_p->dwGetOptionsCalendrier(), 0x1u);
}

// The three texts are replaced and read back as they stand; the Today
// caption slot reads what was stored (empty until set).
TEST_F(CIChampCalendrierEssai, TextesParSlot) {
    AppelSlot<void, const wchar_t*>(m_pi, 138, L"MMM AAAA");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 137), L"MMM AAAA");
    EXPECT_STREQ(m_p->pszGetFormatAffichageMois(), L"MMM AAAA");
    AppelSlot<void, const wchar_t*>(m_pi, 140, L"abc");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 139), L"abc");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 141), L"");
    AppelSlot<void, const wchar_t*>(m_pi, 142, L"Maintenant");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 141), L"Maintenant");
    EXPECT_STREQ(m_p->pszGetLibelleAujourdhui(), L"Maintenant");
    // Null texts empty the field.
    AppelSlot<void, const wchar_t*>(m_pi, 138, nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 137), L"");
}

// The first day of week goes through the control (clamped into 0..6).
TEST_F(CIChampCalendrierEssai, PremierJourParSlot) {
    EXPECT_EQ(AppelSlot<int>(m_pi, 145), 1);
    AppelSlot<void, int>(m_pi, 144, 0);
    EXPECT_EQ(AppelSlot<int>(m_pi, 145), 0);
    EXPECT_EQ(m_p->nGetNum1erJourAffiche(), 0);
    AppelSlot<void, int>(m_pi, 144, 9);
    EXPECT_EQ(AppelSlot<int>(m_pi, 145), 6);
    AppelSlot<void, int>(m_pi, 144, -3);
    EXPECT_EQ(AppelSlot<int>(m_pi, 145), 0);
}

// Weekday letters given through the aggregate change nothing at once; they
// reach the columns at the next language or first-day change, and only a
// text of exactly 7 characters does: a shorter one is kept as given but the
// language's letters are used (the columns read seven letters).
TEST_F(CIChampCalendrierEssai, LettresJoursAuProchainChangement) {
    CLangueEssai clHebreu(40);
    AppelSlot<void, IInfoLangue*>(m_pi, 143, &clHebreu);
    // Hebrew letters, Monday first (the default first day).
    EXPECT_EQ(m_p->cGetLettreColonne(0), L'\u05D1');
    EXPECT_EQ(m_p->cGetLettreColonne(6), L'\u05D0');
    const std::wstring sHebreu = sLettres(m_p);

    AppelSlot<void, const wchar_t*>(m_pi, 140, L"LMMJVSD");
    EXPECT_EQ(sLettres(m_p), sHebreu) << "not at once";
    AppelSlot<void, int>(m_pi, 144, 1);
    EXPECT_EQ(sLettres(m_p), L"LMMJVSD") << "as they stand, not rotated";

    for (const wchar_t* psz : {L"XYZ", L"ABCDEFGH", L""}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(psz)));
        AppelSlot<void, const wchar_t*>(m_pi, 140, psz);
        AppelSlot<void, IInfoLangue*>(m_pi, 143, &clHebreu);
        EXPECT_EQ(sLettres(m_p), sHebreu);
        EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 139), psz) << "the text is kept";
    }
    AppelSlot<void, IInfoLangue*>(m_pi, 143, nullptr);
    EXPECT_EQ(clHebreu.m_nRef, 1) << "the control gave its reference back";
}

// Reserved slots, the editor-only setters and the edit-time calendar slots
// can be called and change nothing.
TEST_F(CIChampCalendrierEssai, ReservesEtSettersEditionSansEffet) {
    const auto Etat = [&] {
        return std::make_tuple(m_p->dwGetOptionsCalendrier(), m_p->nGetNum1erJourAffiche(),
                               std::wstring(m_p->pszGetFormatAffichageMois()), m_p->nGetFacteurVgaEd(), nRef(m_p),
                               std::wstring(m_p->pclGetDateCourante()->pszGet()),
                               std::wstring(m_p->clGetBorneMin().pszGet()), std::wstring(m_p->clGetBorneMax().pszGet()),
                               std::wstring(m_p->vclGetMoisCourant().pszGet()));
    };
    const auto avant = Etat();
    for (int n = 51; n <= 65; ++n) AppelSlot<void>(m_pi, n);
    AppelSlot<void>(m_pi, nSlotDe(&IChampCalendrier::_CHAMP_LIBRE01));
    AppelSlot<void>(m_pi, nSlotDe(&IChampCalendrier::_CHAMP_LIBRE02));
    for (int n = 124; n <= 134; ++n) AppelSlot<void>(m_pi, n);
    AppelSlot<void, int>(m_pi, nSlotDe(&IChampCalendrier::SetFacteurVgaEd), 250);
    AppelSlot<void, int>(m_pi, nSlotDe(&IChampCalendrier::SetForceDessinFocusEd), 1);
    AppelSlot<void, void*>(m_pi, nSlotDe(&IChampCalendrier::SetInterfMoreStyleEd), nullptr);
    AppelSlot<void, void*>(m_pi, nSlotDe(&IChampCalendrier::SetIPlateformeCE), reinterpret_cast<void*>(8));
    AppelSlot<void>(m_pi, nSlotDe(&IChampCalendrier::OnModifEnFormeConditonnelleEd));
    AppelSlot<void, const wchar_t*>(m_pi, 146, L"20240105");
    AppelSlot<void, const wchar_t*>(m_pi, 147, L"20240101");
    AppelSlot<void, const wchar_t*, const wchar_t*>(m_pi, 148, L"20240101", L"20240131");
    EXPECT_EQ(Etat(), avant);
}

// A holder of the interface keeps the control: the last release through
// the interface frees it.
TEST(CIChampCalendrier, LAgregatGardeSonChamp) {
    CCalendrierCompte::s_nDetruits = 0;
    auto* p = new CCalendrierCompte();
    ASSERT_GE(p->hResInit(), 0);
    void* pi = p->PIGetIChamp();
    const int n = nRef(p);
    Lache(p);  // the creator lets go
    AppelSlot<void>(pi, 1);
    EXPECT_EQ(nRef(p), n);
    AppelSlot<int>(pi, 2);
    AppelSlot<void, uint32_t, int>(pi, 135, 0x20u, 1);
    EXPECT_TRUE(AppelSlot<bool>(pi, 136, 0x20u)) << "the control still answers";
    EXPECT_EQ(CCalendrierCompte::s_nDetruits, 0);
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CCalendrierCompte::s_nDetruits, 1);
}

}  // namespace essai_cichampcalendrier
