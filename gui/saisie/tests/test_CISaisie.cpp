// The edit control's interface aggregate called as a caller built elsewhere
// calls it: the edit's own slots from 135 each reached through its raw
// index and cast to its own signature, the bad values other modules may
// give, the reserved slots inert, and the count shared with the control.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/values/Any.h"
#include "gui/saisie/CISaisie.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_ci_saisie {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;
using namespace kvvaleursessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

#define KV_SA1(nom, n) \
    STSlot { #nom, n, nSlotDe(&ISaisie::nom) }
#define KV_SA2(nom, n) \
    STSlot { #nom, n, nSlotDe(&IObjetAPCodeOBJTable::nom) }

// An edit control that counts its destructions.
class CSaisieCompte : public CSaisie {
public:
    ~CSaisieCompte() override { ++s_nDetruits; }
    static inline int s_nDetruits = 0;
};

// An edit without widget and its interface's two pointers; the test holds
// the control's first reference.
class CISaisieEssai : public ::testing::Test {
protected:
    CISaisieEssai() {
        IChamp* pic = m_pcl->PIGetIChamp();
        m_pcl->nRelease();  // the reference PIGetIChamp added
        m_pi = static_cast<ISaisie*>(pic);
        m_p1 = m_pi;
        m_p2 = static_cast<IObjetAPCodeOBJTable*>(m_pi);
    }
    ~CISaisieEssai() override {
        if (m_pcl) m_pcl->nRelease();
    }

    // The settings a slot may change, to tell that a slot changed nothing.
    auto Etat() const {
        CSaisie& m = *m_pcl;
        return std::make_tuple(m.nGetRefFen(), m.eGetTypeSaisie(), m.wGetTypeKL(), m.bGetEffacementAuto(),
                               m.bGetFinSaisieAuto(), m.bGetSaisieObligatoire(), m.bGetVideSiNull(),
                               m.bGetDefilementAutoV(), m.bGetDefilementAutoH(), m.eGetCreeAscenceurV(),
                               m.eGetCreeAscenceurH(), m.bGetMotDePasse(), m.qwGetID(), m.nGetLargeur(),
                               m.nGetHauteur(), m.eGetState(), m.bGetTabStop(), std::wstring(m.pszGetName() ? m.pszGetName() : L""));
    }

    CSaisieCompte* m_pcl = new CSaisieCompte();
    ISaisie* m_pi = nullptr;
    void* m_p1 = nullptr;
    void* m_p2 = nullptr;
};

}  // namespace test_ci_saisie

using namespace test_ci_saisie;

// Every edit slot at its place after the control's 135; the object-with-code
// table at the second pointer.
TEST(ISaisie, SlotsDesTables) {
    const std::vector<STSlot> tab1 = {
        KV_SA1(DestroyAgregat, 0),
        KV_SA1(Create, 4),
        KV_SA1(_FC_RESERVED15, 65),
        KV_SA1(xzz_RESERVED_CHP_17, 134),
        KV_SA1(SetTypeSaisie, 135),
        KV_SA1(eGetTypeSaisie, 136),
        KV_SA1(SetTypeKL, 137),
        KV_SA1(klGetTypeKL, 138),
        KV_SA1(GetFlagScroll, 139),
        KV_SA1(SetFlagScroll_OBSOLETE, 140),
        KV_SA1(bGetEffacementAuto, 141),
        KV_SA1(SetEffacementAuto, 142),
        KV_SA1(bGetFinSaisieAuto, 143),
        KV_SA1(SetFinSaisieAuto, 144),
        KV_SA1(bGetSaisieObligatoire, 145),
        KV_SA1(SetSaisieObligatoire, 146),
        KV_SA1(bGetVideSiNull, 147),
        KV_SA1(SetVideSiNull, 148),
        KV_SA1(SetEuro, 149),
        KV_SA1(bGetEuro, 150),
        KV_SA1(pIGetGestionEuro, 151),
        KV_SA1(SetRechercheMulticritere, 152),
        KV_SA1(bGetRechercheMulticritere, 153),
        KV_SA1(SetChangeCouleurSiInactif, 154),
        KV_SA1(bGetChangeCouleurSiInactif, 155),
        KV_SA1(SetIDCode, 156),
        KV_SA1(ValeurKLVersChaine, 157),
        KV_SA1(SetSaisieAssistee, 158),
        KV_SA1(bGetSaisieAssistee, 159),
        KV_SA1(SetOuvreSIP_CE, 160),
        KV_SA1(bGetOuvreSIP_CE, 161),
        KV_SA1(bGetGardeToucheTab, 162),
        KV_SA1(SetGardeToucheTab, 163),
        KV_SA1(SetNomDevise, 164),
        KV_SA1(SetInfoLangue_OBJ, 165),
        KV_SA1(SetFaaMemoriseHistoriqueSaisie, 166),
        KV_SA1(bGetFaaMemoriseHistoriqueSaisie, 167),
        KV_SA1(SetModeSystemSmartphone, 168),
        KV_SA1(bGetModeSystemSmartphone, 169),
        KV_SA1(SetConditionCreationAscenceur, 170),
        KV_SA1(GetConditionCreationAscenceur, 171),
        KV_SA1(bGetAutoVScroll, 172),
        KV_SA1(bGetAutoHScroll, 173),
        KV_SA1(SetAutoVScroll, 174),
        KV_SA1(SetAutoHScroll, 175),
        KV_SA1(SetBarreOutilRTF, 176),
        KV_SA1(bGetBarreOutilRTF, 177),
        KV_SA1(SetBarreOutilRTFToujoursVisible, 178),
        KV_SA1(bGetBarreOutilRTFToujoursVisible, 179),
        KV_SA1(piGetCalendrier, 180),
        KV_SA1(nGetLargeurBoutonCalendrier, 181),
        KV_SA1(SetTexteConseilAuto, 182),
        KV_SA1(bGetTexteConseilAuto, 183),
        KV_SA1(SetBulleAideAuto, 184),
        KV_SA1(bGetBulleAideAuto, 185),
        KV_SA1(GetValeurMasqueEffectif, 186),
        KV_SA1(bEstTypeSaisieDateHeure, 187),
        KV_SA1(SetSaisieAssisteeNomDeFichier, 188),
        KV_SA1(bGeSaisieAssisteeNomDeFichier, 189),
        KV_SA1(piGetCalculAutoFormule, 190),
        KV_SA1(eGetTypeBoutonValidation, 191),
        KV_SA1(SetTypeBoutonValidation, 192),
        KV_SA1(pszGetLibBtnClavierVirtuel, 193),
        KV_SA1(SetLibBtnClavierVirtuel, 194),
        KV_SA1(JetonAjouteEd, 195),
        KV_SA1(JetonSupprimeToutEd, 196),
        KV_SA1(SetAffichageMotPasseEnClairRemanent, 197),
        KV_SA1(bGetAffichageMotPasseEnClairRemanent, 198),
    };
    EXPECT_EQ(sEcarts(tab1), "");
    const std::vector<STSlot> tab2 = {
        KV_SA2(pszGetName, 4),
        KV_SA2(qwGetID, 6),
        KV_SA2(SetQWID, 25),
        KV_SA2(pclGetObjetAPCode, 70),
        KV_SA2(clGetNomType, 77),
        KV_SA2(_OAPO_LIBRE, 81),
        KV_SA2(_OAPO9_RESERVED13, 101),
    };
    EXPECT_EQ(sEcarts(tab2), "");
}

// The control makes an edit aggregate; both pointers are one object's.
TEST_F(CISaisieEssai, AgregatDeLaSaisie) {
    EXPECT_NE(dynamic_cast<CISaisie*>(m_pcl->pclGetAgregatChamp()), nullptr);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(m_pcl));
    for (void* p : {m_p1, m_p2}) EXPECT_EQ(AppelSlot<CObjet*>(p, 3), pcl);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), 2u);
    // Create makes nothing: the window creates its controls on screen.
    EXPECT_EQ((AppelSlot<int, const wchar_t*, unsigned, RECT, HWND_CHAMP, HMENU_CHAMP, HINSTANCE_CHAMP>(
                  m_p1, 4, L"x", 0u, RECT{}, nullptr, nullptr, nullptr)),
              0);
    EXPECT_EQ(m_pcl->pGetWidget(), nullptr);
}

// The settings stored by raw slot: what the getter reads back and what the
// control then holds.
TEST_F(CISaisieEssai, ReglagesParSlot) {
    struct Cas {
        const char* psz;
        int nSet, nGet;
        int nEcrit;
        bool (*pfnChamp)(CSaisie&);
    };
    const Cas tab[] = {
        {"automatic erase", 142, 141, 1, [](CSaisie& c) { return c.bGetEffacementAuto(); }},
        {"automatic erase off", 142, 141, 0, [](CSaisie& c) { return c.bGetEffacementAuto(); }},
        {"automatic end of input", 144, 143, 1, [](CSaisie& c) { return c.bGetFinSaisieAuto(); }},
        {"mandatory input", 146, 145, 1, [](CSaisie& c) { return c.bGetSaisieObligatoire(); }},
        {"blank when null off", 148, 147, 0, [](CSaisie& c) { return c.bGetVideSiNull(); }},
        {"multi-criteria search", 152, 153, 1, [](CSaisie& c) { return c.bGetRechercheMulticritere(); }},
        {"colour change when inactive off", 154, 155, 0, [](CSaisie& c) { return c.bGetChangeCouleurInactif(); }},
        {"assisted input", 158, 159, 1, [](CSaisie& c) { return c.bGetSaisieAssisteeConfiguree(); }},
        {"soft keyboard off", 160, 161, 0, [](CSaisie& c) { return c.bGetOuvreSIP_CE(); }},
        {"keeps the Tab key", 163, 162, 1, [](CSaisie& c) { return c.bGardeToucheTab(); }},
        {"input history", 166, 167, 1, [](CSaisie& c) { return c.bGetFaaMemoriseHistoriqueSaisie(); }},
        {"automatic cue text off", 182, 183, 0, [](CSaisie& c) { return c.bGetTexteConseilAuto(); }},
        {"automatic tooltip", 184, 185, 1, [](CSaisie& c) { return c.bGetBulleAideAuto(); }},
        {"file-name assisted input", 188, 189, 1, [](CSaisie& c) { return c.bGeSaisieAssisteeNomDeFichier(); }},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz);
        AppelSlot<void, int>(m_p1, c.nSet, c.nEcrit);
        EXPECT_EQ(AppelSlot<int>(m_p1, c.nGet), c.nEcrit);
        EXPECT_EQ(c.pfnChamp(*m_pcl), c.nEcrit != 0);
    }
    // Assisted input set: configured and active together.
    EXPECT_TRUE(m_pcl->bGetSaisieAssisteeActive());
    AppelSlot<void, int>(m_p1, 192, 3);
    EXPECT_EQ(AppelSlot<int>(m_p1, 191), 3);
    AppelSlot<void, const wchar_t*>(m_p1, 194, L"Go");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 193), L"Go");
    // The identifier that the object-with-code table reads.
    AppelSlot<void, unsigned long>(m_p1, 156, 0x1234567890ul);
    EXPECT_EQ(AppelSlot<uint64_t>(m_p2, 6), 0x1234567890ull);
    // A value as the control's text.
    CAny clTexte;
    AppelSlot<void, CAny, CAny*>(m_p1, 157, Texte(L"abc"), &clTexte);
    EXPECT_EQ(sTexte(clTexte), L"abc");
}

// What other modules may give wrongly: an input type above 5 is ignored,
// the persistent-value flag keeps 0 or 1.
TEST_F(CISaisieEssai, ValeursHorsLimites) {
    AppelSlot<void, ETYPESAISIE>(m_p1, 135, static_cast<ETYPESAISIE>(6));
    EXPECT_EQ(AppelSlot<ETYPESAISIE>(m_p1, 136), TYPESAISIE_TEXTE);
    AppelSlot<void, ETYPESAISIE>(m_p1, 135, static_cast<ETYPESAISIE>(-1));
    EXPECT_EQ(AppelSlot<ETYPESAISIE>(m_p1, 136), TYPESAISIE_TEXTE);
    AppelSlot<void, ETYPESAISIE>(m_p1, 135, TYPESAISIE_DUREE);
    EXPECT_EQ(AppelSlot<ETYPESAISIE>(m_p1, 136), TYPESAISIE_DUREE);
    EXPECT_EQ(m_pcl->veGetTypeSaisie(), TYPESAISIE_DUREE);

    AppelSlot<void, int>(m_p1, 94, 7);
    EXPECT_EQ(AppelSlot<int>(m_p1, 95), 1);
    AppelSlot<void, int>(m_p1, 94, 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, 95), 0);

    // A size below 0 counts as 0.
    AppelSlot<void, int, int>(m_p1, 11, -5, -7);
    EXPECT_EQ(AppelSlot<int>(m_p1, 17), 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, 18), 0);

    // No currency manager without the currency setting.
    EXPECT_EQ(AppelSlot<void*>(m_p1, 151), nullptr);
    EXPECT_EQ(AppelSlot<int>(m_p1, 150), 0);
}

// The scroll-bar conditions read by direction; one automatic-scroll flag
// set leaves the other and both conditions.
TEST_F(CISaisieEssai, Ascenseurs) {
    AppelSlot<void, ECreeAscenceur, int>(m_p1, 170, CREEASC_TOUJOURS, 1);
    EXPECT_EQ(AppelSlot<ECreeAscenceur>(m_p1, 171, 1), CREEASC_TOUJOURS);
    EXPECT_EQ(AppelSlot<ECreeAscenceur>(m_p1, 171, 0), CREEASC_JAMAIS);
    AppelSlot<void, ECreeAscenceur, int>(m_p1, 170, CREEASC_SI_BESOIN, 0);
    EXPECT_EQ(AppelSlot<ECreeAscenceur>(m_p1, 171, 0), CREEASC_SI_BESOIN);
    EXPECT_EQ(AppelSlot<ECreeAscenceur>(m_p1, 171, 1), CREEASC_TOUJOURS);

    AppelSlot<void, int>(m_p1, 174, 1);
    EXPECT_EQ(AppelSlot<int>(m_p1, 172), 1);
    AppelSlot<void, int>(m_p1, 174, 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, 172), 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, 173), 1);
    EXPECT_EQ(m_pcl->eGetCreeAscenceurV(), CREEASC_TOUJOURS);
    EXPECT_EQ(m_pcl->eGetCreeAscenceurH(), CREEASC_SI_BESOIN);
    AppelSlot<void, int>(m_p1, 175, 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, 173), 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, 172), 0);
    int bAutoV = -1, bAutoH = -1, bV = -1, bH = -1;
    AppelSlot<void, int*, int*, int*, int*>(m_p1, 139, &bAutoV, &bAutoH, &bV, &bH);
    EXPECT_EQ(bAutoV, 0);
    EXPECT_EQ(bAutoH, 0);
}

// Every reserved slot of both tables, and the other platforms' slots, can
// be called and change nothing; the ones that answer, answer false or null.
TEST_F(CISaisieEssai, SlotsReservesInertes) {
    const auto avant = Etat();
    std::vector<int> vn1;
    for (int n = 51; n <= 65; ++n) vn1.push_back(n);
    vn1.push_back(97);
    vn1.push_back(98);
    for (int n = 124; n <= 134; ++n) vn1.push_back(n);
    for (int n : vn1) AppelSlot<void>(m_p1, n);
    AppelSlot<void, int, int, int, int>(m_p1, 140, 1, 1, 1, 1);
    for (int n : {168, 176, 178, 197}) AppelSlot<void, int>(m_p1, n, 1);
    AppelSlot<void, const wchar_t*>(m_p1, 195, L"jeton");
    AppelSlot<void>(m_p1, 196);
    for (int n : {169, 177, 179, 198}) EXPECT_EQ(AppelSlot<int>(m_p1, n), 0) << n;
    for (int n : {180, 190}) EXPECT_EQ(AppelSlot<void*>(m_p1, n), nullptr) << n;
    const std::vector<int> vn2 = {
        nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED5),  nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED6),
        nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED7),  nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED8),
        nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED9),  nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED11),
        nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED12), nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED13),
        nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED14), nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED15),
        nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED16), nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED17),
        nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED18), nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED19),
        nSlotDe(&IObjetAPCodeOBJTable::_OAP18_RESERVED20), nSlotDe(&IObjetAPCodeOBJTable::_OAPO9_RESERVED8),
        nSlotDe(&IObjetAPCodeOBJTable::_OAPO9_RESERVED9),  nSlotDe(&IObjetAPCodeOBJTable::_OAPO9_RESERVED10),
        nSlotDe(&IObjetAPCodeOBJTable::_OAPO9_RESERVED11), nSlotDe(&IObjetAPCodeOBJTable::_OAPO9_RESERVED12),
        nSlotDe(&IObjetAPCodeOBJTable::_OAPO9_RESERVED13),
    };
    for (int n : vn2) AppelSlot<void>(m_p2, n);
    // The free slot answers the clone-origin name of the object-with-code level.
    EXPECT_EQ(AppelSlot<const wchar_t*>(m_p2, 81), nullptr);
    EXPECT_EQ(Etat(), avant);
}

// A reference taken through the aggregate keeps the control alive after
// its first holder lets go; the last release frees it.
TEST_F(CISaisieEssai, AddRefGardeLeChampVivant) {
    const int nAvant = CSaisieCompte::s_nDetruits;
    AppelSlot<void>(m_p1, 1);
    m_pcl->nRelease();
    m_pcl = nullptr;
    EXPECT_EQ(CSaisieCompte::s_nDetruits, nAvant);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), 2u);
    EXPECT_EQ(AppelSlot<int>(m_p2, 2), 0);
    EXPECT_EQ(CSaisieCompte::s_nDetruits, nAvant + 1);
}
