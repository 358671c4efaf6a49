// The screen-unit converters: the interface's slot order as a caller
// compiled elsewhere reaches it, the base object's converter that converts
// nothing, and the object-bound converter through the window part at 96
// dots per inch.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "base/abi/IConvertisseurUniteEcran.h"
#include "base/abi/tests/AppelSlot.h"
#include "gui/fenetre/ConvertisseurUniteEcranFen.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/objet/ConvertisseurUniteEcran.h"
#include "host/services/HostVM.h"

namespace convertisseurunite {

using kvabitest::AppelSlot;

// Records the slot of each operation reached.
class CConvertisseurJournal final : public IConvertisseurUniteEcran {
public:
    kvabitest::CJournalSlots journal;
    int vAddRef() override { return journal.Note(0), 10; }
    int vRelease() override { return journal.Note(1), 11; }
    int vnVersion_IConversionUniteEcran() override { return journal.Note(3), 13; }
    double vdGetFacteurGrandePolice(const wchar_t* psz) override {
        journal.Note(4);
        return psz && psz[0] == L'A' ? 14.5 : -1;
    }
    int vnGetCoordonneeEditeurVersEcran(int n) override { return journal.Note(5), n + 15; }
    int vnGetCoordonneeEcranVersEditeur(int n) override { return journal.Note(6), n + 16; }
};

TEST(ConvertisseurUniteEcran, SlotOrder) {
    CConvertisseurJournal fake;
    void* pi = static_cast<IConvertisseurUniteEcran*>(&fake);
    const auto Slots = [&] {
        std::vector<int> v = fake.journal.vnSlots;
        fake.journal.vnSlots.clear();
        return v;
    };
    EXPECT_EQ(AppelSlot<int>(pi, 0), 10);
    EXPECT_EQ(Slots(), std::vector<int>{0});
    EXPECT_EQ(AppelSlot<int>(pi, 1), 11);
    EXPECT_EQ(Slots(), std::vector<int>{1});
    // The constant form forwards to the first release.
    EXPECT_EQ(AppelSlot<int>(pi, 2), 11);
    EXPECT_EQ(Slots(), std::vector<int>{1});
    EXPECT_EQ(AppelSlot<int>(pi, 3), 13);
    EXPECT_EQ(Slots(), std::vector<int>{3});
    EXPECT_EQ((AppelSlot<double, const wchar_t*>(pi, 4, L"Arial")), 14.5);
    EXPECT_EQ(Slots(), std::vector<int>{4});
    EXPECT_EQ((AppelSlot<int, int>(pi, 5, 100)), 115);
    EXPECT_EQ(Slots(), std::vector<int>{5});
    EXPECT_EQ((AppelSlot<int, int>(pi, 6, 100)), 116);
    EXPECT_EQ(Slots(), std::vector<int>{6});
}

// A base object with code (not one of the GUI module's objects).
class CObjetBase final : public CObjetAPCode {
public:
    INQContextExtended* pclGetNQContext() override { return nullptr; }
    int eGetFamille() override { return 0; }
    int nGetIDObjet() override { return 0; }
    bool vbTraitementExiste(uint32_t) override { return false; }
};

// An object of the module without a window part.
class CObjetSansFenetre final : public CObjetAPCodeOBJ {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 11; }
};

// What every converter of this module answers, called by raw slot: count
// from 1 (the caller's reference), version 0, factor 1.0 whatever the font,
// every value back unchanged at 96 dots per inch. Releases the converter.
void VerifieNeutre(IConvertisseurUniteEcran* piConv) {
    ASSERT_NE(piConv, nullptr);
    void* pi = piConv;
    EXPECT_EQ(AppelSlot<int>(pi, 3), 0);
    for (const wchar_t* psz : {static_cast<const wchar_t*>(nullptr), L"", L"Arial", L"Segoe UI"})
        EXPECT_EQ((AppelSlot<double, const wchar_t*>(pi, 4, psz)), 1.0);
    for (const int n : {0, 1, 100, -7, 96, INT_MAX, INT_MIN}) {
        EXPECT_EQ((AppelSlot<int, int>(pi, 5, n)), n) << n;
        EXPECT_EQ((AppelSlot<int, int>(pi, 6, n)), n) << n;
    }
    // Counted from 1: one more, then the constant form, then the last
    // release, which deletes it (the leak checker sees a converter that
    // outlives it).
    EXPECT_EQ(AppelSlot<int>(pi, 0), 2);
    EXPECT_EQ(AppelSlot<int>(pi, 2), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 1), 0);
}

TEST(ConvertisseurUniteEcran, BaseObjectsConverterConvertsNothing) {
    CObjetBase o;
    IConvertisseurUniteEcran* pi = o.vpiGetConvertisseurUniteEcran();
    EXPECT_NE(dynamic_cast<CConvertisseurUniteEcranNonDispo*>(pi), nullptr);
    VerifieNeutre(pi);
    // Each request gives a new converter.
    IConvertisseurUniteEcran* pi1 = o.vpiGetConvertisseurUniteEcran();
    IConvertisseurUniteEcran* pi2 = o.vpiGetConvertisseurUniteEcran();
    EXPECT_NE(pi1, pi2);
    EXPECT_EQ(pi1->vRelease(), 0);
    EXPECT_EQ(pi2->vRelease(), 0);
}

TEST(ConvertisseurUniteEcran, ObjectWithoutWindowPart) {
    CObjetSansFenetre o;
    IConvertisseurUniteEcran* pi = o.vpiGetConvertisseurUniteEcran();
    auto* pcl = dynamic_cast<CConvertisseurUniteEcranOBJ*>(pi);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->pclGetObjet(), &o);
    VerifieNeutre(pi);
}

TEST(ConvertisseurUniteEcran, WindowAt96DotsPerInch) {
    kvhost::CHostVM vm;
    int nComposante = 0;
    kvessai::CFenCommunEssai fen;
    // A window part without a machine (no module object), then with one.
    VerifieNeutre(fen.vpiGetConvertisseurUniteEcran());
    fen.piVMPropre = &vm;
    vm.SetObjetComposante(1, &nComposante);
    ASSERT_NE(fen.pclGetComposanteOBJ(), nullptr);

    IConvertisseurUniteEcran* pi = fen.vpiGetConvertisseurUniteEcran();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(dynamic_cast<CConvertisseurUniteEcranOBJ*>(pi)->pclGetObjet(), &fen);
    const int nRefs = fen.rnRefCount();
    EXPECT_EQ(pi->vnGetCoordonneeEditeurVersEcran(100), 100);
    EXPECT_EQ(pi->vnGetCoordonneeEcranVersEditeur(100), 100);
    // The reference taken on the object's interface for the lookup is
    // given back.
    EXPECT_EQ(fen.rnRefCount(), nRefs);
    VerifieNeutre(pi);
}

// The chain through stand-in hooks: each missing step (module object,
// owner) gives the value back unchanged; with an owner, its conversions
// run on the owner, the lookup handed the object's interface with a
// reference that is given back.
struct STTrace {
    bool bComposante = true;
    bool bProprietaire = true;
    CFenCommun* pclFenVu = nullptr;
    CObjetAPCodeOBJ* pclObjetVu = nullptr;
    IObjetAPCodeOBJ* piObjetVu = nullptr;
    CFenCommun* pclConvertiSur = nullptr;
};
STTrace gTrace;
int gnProprietaire = 0;

const CConvertisseurUniteEcranOBJ::STCrochets gstCrochetsTrace = {
    [](CFenCommun*) -> void* { return gTrace.bComposante ? &gnProprietaire : nullptr; },
    [](CFenCommun* pclFen, CObjetAPCodeOBJ* pclObjet, IObjetAPCodeOBJ* piObjet) -> CFenCommun* {
        gTrace.pclFenVu = pclFen;
        gTrace.pclObjetVu = pclObjet;
        gTrace.piObjetVu = piObjet;
        return gTrace.bProprietaire ? pclFen : nullptr;
    },
    [](CFenCommun* pcl, int n) { return gTrace.pclConvertiSur = pcl, n * 2; },
    [](CFenCommun* pcl, int n) { return gTrace.pclConvertiSur = pcl, n / 2; },
};

TEST(ConvertisseurUniteEcran, ChainStopsAtEachMissingStep) {
    kvessai::CFenCommunEssai fen;
    CConvertisseurUniteEcranOBJ::s_SetCrochets(&gstCrochetsTrace);
    IConvertisseurUniteEcran* pi = fen.vpiGetConvertisseurUniteEcran();
    const int nRefs = fen.rnRefCount();
    struct {
        bool bComposante, bProprietaire;
        int nVersEcran, nVersEditeur;
    } const cas[] = {{false, true, 100, 100}, {true, false, 100, 100}, {true, true, 200, 50}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.bComposante << c.bProprietaire);
        gTrace = STTrace{c.bComposante, c.bProprietaire};
        EXPECT_EQ(pi->vnGetCoordonneeEditeurVersEcran(100), c.nVersEcran);
        EXPECT_EQ(pi->vnGetCoordonneeEcranVersEditeur(100), c.nVersEditeur);
        EXPECT_EQ(gTrace.pclConvertiSur, c.bProprietaire && c.bComposante ? &fen : nullptr);
        if (c.bComposante) {
            EXPECT_EQ(gTrace.pclFenVu, &fen);
            EXPECT_EQ(gTrace.pclObjetVu, &fen);
            EXPECT_NE(gTrace.piObjetVu, nullptr);
        } else {
            EXPECT_EQ(gTrace.pclFenVu, nullptr);
        }
        EXPECT_EQ(fen.rnRefCount(), nRefs);
    }
    // Without hooks nothing converts.
    CConvertisseurUniteEcranOBJ::s_SetCrochets(nullptr);
    EXPECT_EQ(pi->vnGetCoordonneeEditeurVersEcran(100), 100);
    CConvertisseurUniteEcranOBJ::s_SetCrochets(&gstCrochetsConvertisseurUniteEcran);
    EXPECT_EQ(pi->vRelease(), 0);
}

}  // namespace convertisseurunite
