// The control aggregate: the slot layout of both interface pointers, the
// forwarding by raw slot as a caller built elsewhere makes it, the shared
// reference count and the aggregate's end with its control.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "gui/champ/IChamp.h"
#include "gui/champ/tests/ChampEssai.h"

using kvabitest::AppelSlot;
using kvchampessai::CChampEssai;

namespace {

using kvabitest::nSlotDe;
using kvabitest::STSlot;
using kvabitest::sEcarts;
// Pairs the method's name as text with the slot it must have and the slot nSlotDe reads from the
// member pointer. The name serves only to say which entry differs. Overloading a listed method
// would make &IChamp::nom ambiguous and break the build here.
#define KV_S1(nom, n) STSlot{#nom, n, nSlotDe(&IChamp::nom)}
// The same for the second interface, whose numbering starts again at 0. Taking the member pointer
// from IObjetAPCodeOBJTable rather than from IChamp is what makes the index relative to the second
// table.
#define KV_S2(nom, n) STSlot{#nom, n, nSlotDe(&IObjetAPCodeOBJTable::nom)}

// A control with its aggregate; the test owns the control's first reference.
struct CAgregatEssai {
    // The id 12 comes back later through slot 6 of the first pointer and slot 21 of the second.
    CChampEssai* pcl = new CChampEssai(12);
    IChamp* pi = nullptr;
    void* p1 = nullptr;  // first interface pointer
    void* p2 = nullptr;  // second interface pointer
    CAgregatEssai() {
        pi = pcl->PIGetIChamp();
        // Leaves the count at 1, held by this struct. The interface pointers below own nothing and
        // stay usable only as long as the control lives.
        pcl->nRelease();  // the reference PIGetIChamp added
        p1 = pi;
        // The cast must be made while the type is still known: it moves the address to the second
        // base. Going through void* would keep the first address, and slot calls would then use
        // the wrong table.
        p2 = static_cast<IObjetAPCodeOBJTable*>(pi);
    }
    // Drops the last reference, which ends the control and its aggregate together; pi, p1 and p2
    // must not be used after this.
    ~CAgregatEssai() { pcl->nRelease(); }
};

}  // namespace

// Pins the binary order of the first table, slots 0 to 134. The reserved runs are listed by their
// two ends, 51 and 65, then 124 and 134: a slot added or removed inside a run shifts its far end
// and whatever follows. A new method therefore has to take over a reserved slot and leave the
// later numbers alone.
TEST(IChamp, SlotsDuPremierPointeur) {
    const std::vector<STSlot> tab = {
        KV_S1(DestroyAgregat, 0), KV_S1(AddRef, 1), KV_S1(Release, 2), KV_S1(pclGetObjet, 3), KV_S1(Create, 4),
        KV_S1(Destroy, 5), KV_S1(dwGetId, 6), KV_S1(hGetHwnd, 7), KV_S1(bCreeALEcran, 8), KV_S1(SetPosition, 9),
        KV_S1(SetPositionInitialeEd, 10), KV_S1(SetSize, 11), KV_S1(SetSizeInitialeEd, 12), KV_S1(nGetPosX, 13),
        KV_S1(nGetPosY, 14), KV_S1(nGetPosXInitial, 15), KV_S1(nGetPosYInitial, 16), KV_S1(nGetLargeur, 17),
        KV_S1(nGetHauteur, 18), KV_S1(nGetLargeurInitiale, 19), KV_S1(nGetHauteurInitiale, 20),
        KV_S1(nGetLargeurInt, 21), KV_S1(nGetHauteurInt, 22), KV_S1(GetOffsetZoneClient, 23), KV_S1(ShowWindow, 24),
        KV_S1(EnableWindow, 25), KV_S1(bIsWindowVisible, 26), KV_S1(bIsWindowEnabled, 27), KV_S1(SetState, 28),
        KV_S1(eGetState, 29), KV_S1(SetCursor, 30), KV_S1(GetCadreInterne, 31), KV_S1(DonneTailleCorrecte, 32),
        KV_S1(bPCodeEstUtilise, 33), KV_S1(MAJZoneNC, 34), KV_S1(ExecutePCode, 35), KV_S1(piGetVM, 36),
        KV_S1(hGetMemoryDC, 37), KV_S1(nGetNumHelp, 38), KV_S1(SetNumHelp, 39), KV_S1(pclGetTableWMCodeUtilise, 40),
        KV_S1(AddWMEvent, 41), KV_S1(bGetTailleTexte, 42), KV_S1(GetCheminCleConfiguration, 43),
        KV_S1(GetCheckSumConfiguration, 44), KV_S1(PIGetMenuFaa, 45), KV_S1(SetPositionEx, 46),
        KV_S1(piCreeTableFaa, 47), KV_S1(vbCopieHdcWin32VersChamp, 48), KV_S1(vbCodeInitExecuteEntierement, 49),
        KV_S1(vGetNomCompletPourTest, 50), KV_S1(_FC_RESERVED1, 51), KV_S1(_FC_RESERVED15, 65),
        KV_S1(pICreateAndGetStyle, 66), KV_S1(SetLibelle, 67), KV_S1(pszGetLibelle, 68), KV_S1(xToBuffer, 69),
        KV_S1(xFromBuffer, 70), KV_S1(xStyleToBuffer, 71), KV_S1(xStyleFromBuffer, 72), KV_S1(SetTabStop, 73),
        KV_S1(bGetTabStop, 74), KV_S1(SetLettreAppel, 75), KV_S1(dwGetLettreAppel, 76),
        KV_S1(GetOrigineFenetreParent, 77), KV_S1(pszGetNomGroupe, 78), KV_S1(AffecteGroupe, 79),
        KV_S1(RechargeImage, 80), KV_S1(cGetSeparateurMillier, 81), KV_S1(cGetSeparateurDecimal, 82),
        KV_S1(nGetZOrder, 83), KV_S1(SetZOrder, 84), KV_S1(SetZOrderDirect, 85), KV_S1(FichierVersChamp, 86),
        KV_S1(onModifStyle, 87), KV_S1(SetPrendFocus, 88), KV_S1(bGetPrendFocus, 89), KV_S1(SetTitreAide, 90),
        KV_S1(pszGetTitreAide, 91), KV_S1(SetTexteAide, 92), KV_S1(pszGetTexteAide, 93),
        KV_S1(SetValeurPersistante, 94), KV_S1(bGetValeurPersistantee, 95), KV_S1(SetSize_AvecAncrage, 96),
        KV_S1(_CHAMP_LIBRE01, 97), KV_S1(_CHAMP_LIBRE02, 98), KV_S1(SetChampModeleBase, 99),
        KV_S1(pszGetChampModeleBase, 100), KV_S1(InitApresCreateEnExec, 101), KV_S1(DestroyCreateEnExec, 102),
        KV_S1(ConvertPointClientParentToClientFen, 103), KV_S1(ConvertPointClientFenToClientParent, 104),
        KV_S1(piGetMiseEnFormeConditonnelle, 105), KV_S1(bGetRectAfficheImageEtoileMef, 106),
        KV_S1(OnModifEnFormeConditonnelleEd, 107), KV_S1(SetIPlateformeCE, 108), KV_S1(nGetFacteurVgaEd, 109),
        KV_S1(SetFacteurVgaEd, 110), KV_S1(vbChampNatif, 111), KV_S1(vSetChampNatif, 112),
        KV_S1(piCreeMiseEnFormeConditonnelleVide, 113), KV_S1(SetInterfMoreStyleEd, 114),
        KV_S1(vVisiteLibelleAffiche, 115), KV_S1(bResultatTlmPossibleEd, 116), KV_S1(SetColonneBaseAncrage, 117),
        KV_S1(pszGetColonneBaseAncrage, 118), KV_S1(SetForceDessinFocusEd, 119), KV_S1(piGetInfoPictoAmi, 120),
        KV_S1(bGetRectDessinPictoAmi, 121), KV_S1(bGetAccepteChangeGabaritExec, 122),
        KV_S1(SetAccepteChangeGabaritExec, 123), KV_S1(xzz_RESERVED_CHP_7, 124), KV_S1(xzz_RESERVED_CHP_17, 134),
    };
    // The differences are gathered into one text, so a failure names the entries that moved
    // instead of stopping at the first one.
    EXPECT_EQ(sEcarts(tab), "");
}

TEST(IChamp, SlotsDuSecondPointeur) {
    // Slots 0 to 3 hold the same four methods as in the first table, which lets a caller count
    // references or reach the object from either pointer. From slot 4 on the tables differ. The
    // reserved runs are again checked at their ends: 55 to 59, 60 to 69 and 96 to 101.
    const std::vector<STSlot> tab = {
        KV_S2(DestroyAgregat, 0), KV_S2(AddRef, 1), KV_S2(Release, 2), KV_S2(pclGetObjet, 3), KV_S2(pszGetName, 4),
        KV_S2(SetName, 5), KV_S2(qwGetID, 6), KV_S2(GenerateNewID, 7), KV_S2(pclGetNQContext, 8),
        KV_S2(PICreeSousObjetIndice, 9), KV_S2(piGetVM, 10), KV_S2(PIGetObjetAPCodeFromName, 11),
        KV_S2(PIGetObjetAPCodeOBJ, 12), KV_S2(vpclGetObjetAPCodeOBJFromName, 13), KV_S2(vpclGetObjetAPCodeOBJ, 14),
        KV_S2(PIGetObjetAPCodeETA, 15), KV_S2(pszGetNomSource, 16), KV_S2(PIGetObjetAPCodePage, 17),
        KV_S2(vpclGetObjetAPCodePageFromName, 18), KV_S2(vpclGetObjetAPCodePage, 19), KV_S2(eGetFamille, 20),
        KV_S2(nGetIDObjet, 21), KV_S2(PIGetParent, 22), KV_S2(PIGetObjetAPCodeGRF, 23),
        KV_S2(PIGetObjetAPCodeOBJOwner, 24), KV_S2(SetQWID, 25), KV_S2(piGetObjetBase, 26),
        KV_S2(vbSetTraitementChamp, 27), KV_S2(vpiGetTraitementChamp, 28), KV_S2(piGetObjetCourantMosa, 29),
        KV_S2(veGetOperationSousObjet, 30), KV_S2(piGetSousObjetIndice, 31), KV_S2(piGetSousObjetValeur, 32),
        KV_S2(vpclGetObjetAPCodeETA, 33), KV_S2(vbNePasGarderEnCache, 34), KV_S2(vpiGetInterfaceGenerique, 35),
        KV_S2(vpiCastToIModeleAgendaAddRef, 36), KV_S2(vbEnModeFaa, 37), KV_S2(vpiCastToIModeleTimeligneAddRef, 38),
        KV_S2(vpiGetParentGpu, 39), KV_S2(vGetNomTypeEnClair, 40), KV_S2(vpiCastToIModeleGanttAddRef, 41),
        KV_S2(vbIsValidExec, 42), KV_S2(vOnTraitementChampChange, 43), KV_S2(vwGetTypePourPropriete, 44),
        KV_S2(vbTraitementExiste, 45), KV_S2(vpiGetITestableControleur, 46), KV_S2(vpiGetConvertisseurUniteEcran, 47),
        KV_S2(vpszGetNomOrigineClone, 48), KV_S2(vGetNomPourTelemetrie, 49), KV_S2(vpiGetExportOuImpressionNoRef, 50),
        KV_S2(vpiCastToIModeleDocTexteAddRef, 51), KV_S2(GetIDSerializeTexte, 52),
        KV_S2(PIGetObjetAPCodeFromNameStandard, 53), KV_S2(vGetNomTypeEnClairPourLangue, 54),
        KV_S2(_OAP18_RESERVED5, 55), KV_S2(_OAP18_RESERVED9, 59), KV_S2(_OAP18_RESERVED11, 60),
        KV_S2(_OAP18_RESERVED20, 69), KV_S2(pclGetObjetAPCode, 70), KV_S2(pclGetObjetAPCodeFromName, 71),
        KV_S2(pclCreateIFenCommun, 72), KV_S2(PIGetFenPrincipale, 73), KV_S2(hGetFenPrincipale, 74),
        KV_S2(hGetMenuHandle, 75), KV_S2(PIGetAutomDriver, 76), KV_S2(clGetNomType, 77), KV_S2(PIGetParentKL, 78),
        KV_S2(hGetHwndChamp, 79), KV_S2(dwActionGenerique, 80), KV_S2(_OAPO_LIBRE, 81),
        KV_S2(pszNomSourceIFrame, 82), KV_S2(bGetValPropDansNiveauPile, 83), KV_S2(bPCodeInfo, 84),
        KV_S2(ForceCodePageEdionObjet, 85), KV_S2(vpiGetInterfJaugeExe, 86), KV_S2(vbDansZROUZML, 87),
        KV_S2(PICastToChampTBLR, 88), KV_S2(bSetProprieteGen, 89), KV_S2(bGetProprieteGen, 90),
        KV_S2(vpiCastToIChampEditeurImage, 91), KV_S2(vbInitOK, 92), KV_S2(PICastToMenu, 93),
        KV_S2(vbEvenementKLSurMessageWin32Existe, 94), KV_S2(vbEstChampDansRuban, 95), KV_S2(_OAPO9_RESERVED8, 96),
        KV_S2(_OAPO9_RESERVED13, 101),
    };
    EXPECT_EQ(sEcarts(tab), "");
}

// Setters and getters by raw slot on the first pointer reach the control.
TEST(IChamp, TransmisAuChampParSlot) {
    CAgregatEssai e;
    void* p = e.p1;
    // The first template argument is the return type and the rest are the parameter types. Nothing
    // checks them against the method behind the slot, so they must follow its signature exactly,
    // width included.
    EXPECT_EQ(AppelSlot<uint32_t>(p, 6), 12u);  // the most derived control's id
    // Create answers 0 and leaves the control as it was.
    e.pcl->SetName(L"AVANT");
    RECT rc{1, 2, 300, 400};
    // The extra parentheses keep the commas of the template argument list from being read as
    // separators of macro arguments. The rectangle is passed by value, as part of the raw call's
    // argument layout.
    EXPECT_EQ((AppelSlot<int, const wchar_t*, unsigned, RECT, QWidget*, void*, void*>(p, 4, L"APRES", 7u, rc, nullptr,
                                                                                      nullptr, nullptr)),
              0);
    // Name, position, size and widget are compared with their values before the call, since a
    // return of 0 alone would not show that the arguments were ignored.
    EXPECT_STREQ(e.pcl->pszGetName(), L"AVANT");
    EXPECT_EQ(e.pcl->nGetPosX(), 0);
    EXPECT_EQ(e.pcl->nGetLargeur(), 0);
    EXPECT_EQ(e.pcl->pGetFenetre(), nullptr);

    AppelSlot<void, int, int>(p, 9, 30, 40);
    EXPECT_EQ(AppelSlot<int>(p, 13), 30);
    EXPECT_EQ(AppelSlot<int>(p, 14), 40);
    // The sizes are compared with the control's own getters rather than with constants, because
    // only the position was set here.
    EXPECT_EQ(AppelSlot<int>(p, 17), e.pcl->nGetLargeur());
    EXPECT_EQ(AppelSlot<int>(p, 19), e.pcl->nGetLargeurInitiale());

    AppelSlot<void, IFenCommun::FEN_ETAT>(p, 28, IFenCommun::FEN_GRISE);
    EXPECT_EQ(AppelSlot<IFenCommun::FEN_ETAT>(p, 29), IFenCommun::FEN_GRISE);
    // Read back through the control's own enumeration as well: the interface and the class each
    // name the state, and the two values must agree.
    EXPECT_EQ(e.pcl->eGetState(), CFenCommun::FEN_GRISE);

    AppelSlot<void, const wchar_t*>(p, 67, L"Libellé");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(p, 68), L"Libellé");

    // The value needs more than 16 bits, so a slot that narrowed it to a 16-bit character would
    // give back 0x2345.
    AppelSlot<void, unsigned>(p, 75, 0x12345u);
    EXPECT_EQ(AppelSlot<uint32_t>(p, 76), 0x12345u);
    EXPECT_EQ(e.pcl->dwGetLettreAppel(), 0x12345u);

    // Texts are copied on assignment.
    struct STTexte {
        int nSet, nGet;
    };
    // Setter first, then getter. The order of the two slots is not regular: the group name is read
    // at 78 and set at 79, while the other three pairs are set at the lower number.
    for (STTexte st : {STTexte{79, 78}, STTexte{90, 91}, STTexte{92, 93}, STTexte{99, 100}}) {
        wchar_t sz[] = L"Groupe1";
        AppelSlot<void, const wchar_t*>(p, st.nSet, sz);
        // The caller's buffer now reads "Xroupe1". A control that had kept the pointer would
        // return that text instead of "Groupe1".
        sz[0] = L'X';
        EXPECT_STREQ(AppelSlot<const wchar_t*>(p, st.nGet), L"Groupe1") << st.nSet;
    }
    EXPECT_STREQ(e.pcl->pszGetNomGroupe(), L"Groupe1");
    EXPECT_STREQ(e.pcl->pszGetChampModeleBase(), L"Groupe1");

    AppelSlot<void, int>(p, 85, 9);
    EXPECT_EQ(AppelSlot<int>(p, 83), 9);

    // Stored unchanged, or as 0/1, as each setting is kept.
    AppelSlot<void, int>(p, 88, 7);
    // 7 is used rather than 1 because it tells the two ways of keeping a setting apart: here it
    // comes back as 7, while slot 95 below turns it into 1.
    EXPECT_EQ(AppelSlot<int>(p, 89), 7);
    AppelSlot<void, int>(p, 94, 7);
    EXPECT_EQ(AppelSlot<int>(p, 95), 1);
    AppelSlot<void, int>(p, 94, 0);
    EXPECT_EQ(AppelSlot<int>(p, 95), 0);
    // False is written before true so that both values are seen to pass, whatever the setting was
    // at the start.
    AppelSlot<void, bool>(p, 123, false);
    EXPECT_FALSE(AppelSlot<bool>(p, 122));
    EXPECT_FALSE(e.pcl->bGetAccepteChangeGabaritExec());
    AppelSlot<void, bool>(p, 123, true);
    EXPECT_TRUE(AppelSlot<bool>(p, 122));
    AppelSlot<void, int>(p, 73, 0);
    EXPECT_EQ(AppelSlot<int>(p, 74), 0);
}

// The second pointer: identity, the object-with-code part, _OAPO_LIBRE null.
TEST(IChamp, SecondPointeurParSlot) {
    CAgregatEssai e;
    void* p = e.p2;
    EXPECT_NE(p, e.p1);
    // Slot 5 is SetName on this pointer but Destroy on the first one, so the same number on the
    // wrong pointer calls an unrelated method.
    AppelSlot<void, const wchar_t*>(p, 5, L"BOUTON1");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(p, 4), L"BOUTON1");
    EXPECT_EQ(AppelSlot<uint64_t>(p, 6), e.pcl->qwGetID());
    // The id is wider than 32 bits: cut to 32 it would read 0x22334455, so this checks that the
    // full 64 bits cross the slot in both directions.
    AppelSlot<void, uint64_t>(p, 25, 0x1122334455ull);
    EXPECT_EQ(e.pcl->qwGetID(), 0x1122334455ull);
    EXPECT_EQ(AppelSlot<int>(p, 20), 1);
    EXPECT_EQ(AppelSlot<int>(p, 21), 12);
    // The expected side is cast to the exact base type the slot returns, since a base of the
    // control may lie at another address than the control itself.
    EXPECT_EQ(AppelSlot<CObjetAPCode*>(p, 70), static_cast<CObjetAPCode*>(e.pcl));
    EXPECT_EQ(AppelSlot<CObjetAPCodeOBJ*>(p, 14), static_cast<CObjetAPCodeOBJ*>(e.pcl));
    EXPECT_EQ(AppelSlot<const wchar_t*>(p, 81), nullptr);
    EXPECT_EQ(AppelSlot<CObjet*>(p, 3), AppelSlot<CObjet*>(e.p1, 3));
    // Going through CObjetAPCode names which path leads to the CObjet base. Both interface
    // pointers must give this one address, so that callers can compare objects by it.
    EXPECT_EQ(AppelSlot<CObjet*>(p, 3), static_cast<CObjet*>(static_cast<CObjetAPCode*>(e.pcl)));
}

// AddRef and Release through either pointer count the control.
TEST(IChamp, CompteurPartage) {
    CAgregatEssai e;
    // This is 1, the reference left by the fixture. Both passes of the loop bring the count back
    // to it, so the second pointer starts from the same state as the first.
    const int n0 = e.pcl->nGetRefFen();
    for (void* p : {e.p1, e.p2}) {
        AppelSlot<void>(p, 1);
        EXPECT_EQ(e.pcl->nGetRefFen(), n0 + 1);
        // Release returns the count that remains, here 1 after going up to 2. The AddRef before it
        // is what keeps the control alive through this call.
        EXPECT_EQ(AppelSlot<int>(p, 2), n0);
        EXPECT_EQ(e.pcl->nGetRefFen(), n0);
    }
    // The module's own face of the object is the same aggregate.
    IObjetAPCodeOBJ* piFace = e.pcl->PIGetObjetAPCodeOBJ();
    // The expected value goes down to CIChamp and up again to IObjetAPCodeOBJ so that the compiler
    // adjusts the address; the raw aggregate pointer need not be equal to that base's address.
    EXPECT_EQ(piFace, static_cast<IObjetAPCodeOBJ*>(static_cast<CIChamp*>(e.pcl->pclGetAgregatChamp())));
    // The face came with a reference of its own, given back here. The test on null is needed
    // because EXPECT_EQ lets the function go on after a failure.
    if (piFace) piFace->vRelease();
    EXPECT_EQ(e.pcl->nGetRefFen(), 1);
}

// Reserved slots of every run do nothing, on both pointers.
TEST(IChamp, SlotsReservesInertes) {
    CAgregatEssai e;
    e.pcl->SetName(L"C1");
    const int n0 = e.pcl->nGetRefFen();
    std::vector<int> v1, v2;
    for (int n = 51; n <= 65; ++n) v1.push_back(n);
    v1.push_back(97);
    v1.push_back(98);
    for (int n = 124; n <= 134; ++n) v1.push_back(n);
    for (int n = 55; n <= 69; ++n) v2.push_back(n);
    for (int n = 96; n <= 101; ++n) v2.push_back(n);
    // The calls pass no argument and expect no result, so the reserved methods must keep a plain
    // void signature. The count, name and aggregate checked below would show a slot that had
    // landed on a real method.
    for (int n : v1) AppelSlot<void>(e.p1, n);
    for (int n : v2) AppelSlot<void>(e.p2, n);
    EXPECT_EQ(e.pcl->nGetRefFen(), n0);
    EXPECT_STREQ(e.pcl->pszGetName(), L"C1");
    EXPECT_EQ(e.pcl->pclGetAgregatChamp(), e.pi);
}

// The aggregate goes with its control (the address sanitizer reports a leak
// otherwise); DestroyAgregat frees nothing of the control.
TEST(IChamp, AgregatDetruitAvecLeChamp) {
    // The counter is static and shared by the tests of the process, so only its increase since
    // this point means anything.
    const int nAvant = CChampEssai::s_nDetruits;
    auto* pcl = new CChampEssai(3);
    IChamp* pi = pcl->PIGetIChamp();
    ASSERT_NE(pi, nullptr);
    // Two references exist, one from new and one from PIGetIChamp. The first Release leaves 1; the
    // second leaves 0 and destroys the control, after which neither pcl nor pi may be touched.
    EXPECT_EQ(pi->Release(), 1);
    EXPECT_EQ(pi->Release(), 0);
    EXPECT_EQ(CChampEssai::s_nDetruits, nAvant + 1);

    // A second request gives the same aggregate.
    auto* pcl2 = new CChampEssai(3);
    IChamp* pi1 = pcl2->PIGetIChamp();
    IChamp* pi2 = pcl2->PIGetIChamp();
    EXPECT_EQ(pi1, pi2);
    // One reference from new plus one for each of the two requests: the aggregate is shared, but a
    // request still adds a reference that has to be released.
    EXPECT_EQ(pcl2->nGetRefFen(), 3);
    pi1->Release();
    pi2->Release();
    // The last reference may go through the control as well as through the interface, and the
    // control is destroyed just the same. It must come last, since pi1 and pi2 die with it.
    pcl2->nRelease();
    EXPECT_EQ(CChampEssai::s_nDetruits, nAvant + 2);
}
