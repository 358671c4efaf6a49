// The dynamic object interfaces and the module-object base: the shared slot
// orders (by member pointer and by raw calls through the tables), equality,
// native object requests, the reference count, and the companion created
// through the global factory for notifications and dumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/ILiaisonObjet.h"
#include "base/objects/ObjetComposante.h"
#include "base/objects/tests/ObjetsTestOutils.h"

using kvobjetstest::CFactoryHote;
using kvobjetstest::Hex;
using kvobjetstest::CObjetTest;
using kvobjetstest::nSlot;
using kvobjetstest::pfnSlot;

namespace {

// Expects the positions to run 0, 1, 2 ... in the listed order.
void ExpectSuite(const std::vector<size_t>& an, const char* pszInterface) {
    for (size_t i = 0; i < an.size(); ++i) EXPECT_EQ(an[i], i) << pszInterface << ": operation number " << i;
}

}  // namespace

TEST(ObjetComposanteSlots, IObjetBaseKeepsTheSharedOrder) {
    using I = IObjetBase;
    ExpectSuite({nSlot(&I::vAddRef), nSlot(&I::vRelease), nSlot(&I::vpiGetObjetBase), nSlot(&I::vbDisponible),
                 nSlot(&I::m32EmptyMethodIInterfaceObjetBase), nSlot(&I::m33EmptyMethodIInterfaceObjetBase),
                 nSlot(&I::veGetFamille), nSlot(&I::vpiGetIObjetAPCodeOBJ), nSlot(&I::vpiGetIObjetAPCodePage),
                 nSlot(&I::vpiGetIObjetAPCodeETA), nSlot(&I::vpiGetIObjetAPCodeGRF), nSlot(&I::vpiGetIObjetComposante),
                 nSlot(&I::vpiGetIObjetEnumerateurSimple), nSlot(&I::vpiGetIObjetEnumerateurDouble),
                 nSlot(&I::vpiGetIObjetEnumerateurDoubleID), nSlot(&I::vpiGetIObjetCollection),
                 nSlot(&I::vpiGetIObjetTableau), nSlot(&I::vpiGetIObjetSousElement), nSlot(&I::vpiGetIObjetExtracteur),
                 nSlot(&I::vpiGetIObjetSource), nSlot(&I::vpiGetIObjetCible), nSlot(&I::vpclGetCGeneriqueObjet),
                 nSlot(&I::vpiGetIObjetCollectionCle), nSlot(&I::vpiGetIObjetTableauCle), nSlot(&I::vpclGetCObjetClasse),
                 nSlot(&I::vnGetVersionIObjetBase), nSlot(&I::vbEgaliteObjet), nSlot(&I::vpiGetIObjetValeur),
                 nSlot(&I::vpclGetCObjetStructureDynamique), nSlot(&I::vpclGetCObjetDotNet),
                 nSlot(&I::vnGetTypeAccesseur), nSlot(&I::vpiGetIObjetAttribut), nSlot(&I::vpiGetIRendezVousMosa),
                 nSlot(&I::vpiGetIPeriodiciteMosa), nSlot(&I::vpiGetIKLCertificat), nSlot(&I::vpiGetIPlanningRessources),
                 nSlot(&I::vpiGetICDefinitionType), nSlot(&I::vpiGetICDescriptionElement), nSlot(&I::vpiGetIAutomDriver),
                 nSlot(&I::vpiGetIKLTableau), nSlot(&I::vpiGetIGeoPosition), nSlot(&I::vpiGetIImageKL),
                 nSlot(&I::vpiGetIObjetDictionnaire), nSlot(&I::vpclGetCObjetWinRT), nSlot(&I::vpiGetITcdPosition),
                 nSlot(&I::vpiGetIMosaOrgaElement), nSlot(&I::vpiGetITacheGanttMosa), nSlot(&I::vpiGetIAppelMethode),
                 nSlot(&I::vpiGetIKLRecord), nSlot(&I::vpclGetCKLCommunArray), nSlot(&I::vpclGetCObjetAny_OBSOLETE),
                 nSlot(&I::vpclGetCObjetTableau), nSlot(&I::vpiGetILienGanttMosa),
                 nSlot(&I::vpclGetMosaTabValeursCellTBLR), nSlot(&I::vpclGetCMosaValErreurTBLR),
                 nSlot(&I::vpclCastToMosaMarqueur), nSlot(&I::vpiCastToMosaAdresse), nSlot(&I::vpiCastToDocumentXLS),
                 nSlot(&I::vpiGetITabValAny), nSlot(&I::vpiCastToObjetAny), nSlot(&I::vpclGetCObjetAssociatif),
                 nSlot(&I::vpiCastToIKLRecordItem), nSlot(&I::vpiCastToMiseEnPageXLS), nSlot(&I::vpclGetCObjetAnyBase),
                 nSlot(&I::vpiGetMosaCouleur), nSlot(&I::vpiGetIObjetCollectionPourTableAvecModification),
                 nSlot(&I::vpiGetValeurEnumeration), nSlot(&I::vpiGetInterfaceObjetBase), nSlot(&I::vpiGetIToastMosa),
                 nSlot(&I::vpiAsITableauExterne)},
                "IObjetBase");
}

TEST(ObjetComposanteSlots, IObjetComposanteKeepsTheSharedOrder) {
    using I = IObjetComposante;
    ExpectSuite({nSlot(&I::vAddRef), nSlot(&I::vRelease), nSlot(&I::vpiGetObjetBase), nSlot(&I::vbDisponible),
                 nSlot(&I::m32EmptyMethodIInterfaceObjetBase), nSlot(&I::m33EmptyMethodIInterfaceObjetBase),
                 nSlot(&I::vnGetVersionIObjetComposante), nSlot(&I::vpGetObjetC), nSlot(&I::vpiGetTypeReel),
                 nSlot(&I::vpiGetKLObjetComposante), nSlot(&I::vSetKLObjetComposante),
                 nSlot(&I::vpiGetObjetSynchronisation), nSlot(&I::vNotifieLiberationExplicite), nSlot(&I::vbGetObjetC),
                 nSlot(&I::vpGetSafeObjetC), nSlot(&I::vbEgaliteObjet), nSlot(&I::veDumpMemoire), nSlot(&I::vbSerialise),
                 nSlot(&I::vbDeserialise), nSlot(&I::vpGetComparaison), nSlot(&I::veCompareGenerique),
                 nSlot(&I::vAvantAdoptionOrpheline), nSlot(&I::vbAutoriseCopieCollectionVersTableau),
                 nSlot(&I::vpGetInterfaceC), nSlot(&I::vCopie), nSlot(&I::vNotifieErreurInstance),
                 nSlot(&I::vNotifieInstanceOrpheline), nSlot(&I::vbSerialisationSpecifique),
                 nSlot(&I::vReleaseContexte), nSlot(&I::veGetOperationBlocUtiliserDans), nSlot(&I::vIsNull)},
                "IObjetComposante");
    // The two sides of a binding.
    EXPECT_EQ(nSlot(&IObjetSource::vnGetVersionIObjetSource), 6u);
    EXPECT_EQ(nSlot(&IObjetSource::vpiGetILiaisonSource), 7u);
}

// The named positions reached by raw index on a language object, through
// each of its three tables.
TEST(ObjetComposanteSlots, RawIndexesReachTheNamedOperations) {
    CFactoryHote factory(false);
    CObjetTest o;
    IObjetBase* piBase = o.pGetIObjetBase();
    IObjetComposante* piComp = o.pGetIObjetComposante();

    // IObjetBase's table.
    EXPECT_EQ(pfnSlot<int (*)(void*)>(piBase, 6)(piBase), 5);
    EXPECT_EQ(pfnSlot<IObjetComposante* (*)(void*)>(piBase, 11)(piBase), piComp);
    EXPECT_EQ(o.nGetRefCount(), 2);
    EXPECT_EQ(pfnSlot<int (*)(void*)>(piBase, 1)(piBase), 1) << "slot 1 releases";
    EXPECT_EQ(pfnSlot<int (*)(void*)>(piBase, 25)(piBase), 37);
    EXPECT_TRUE(pfnSlot<bool (*)(void*, IObjetBase*)>(piBase, 26)(piBase, piBase));
    EXPECT_EQ(pfnSlot<int (*)(void*)>(piBase, 30)(piBase), 0);
    EXPECT_EQ(pfnSlot<void* (*)(void*, IVM*, CXError*)>(piBase, 58)(piBase, nullptr, nullptr), nullptr);
    EXPECT_EQ(pfnSlot<void* (*)(void*)>(piBase, 69)(piBase), nullptr);

    // IObjetComposante's table.
    EXPECT_EQ(pfnSlot<int (*)(void*)>(piComp, 6)(piComp), 14);
    EXPECT_EQ(pfnSlot<void* (*)(void*)>(piComp, 7)(piComp), &o.m_nDonnee);
    EXPECT_EQ(pfnSlot<ITypeDescription* (*)(void*)>(piComp, 8)(piComp), CObjetTest::s_piType);
    auto* piCompagnon = reinterpret_cast<IKLObjetComposante*>(0x4400);
    pfnSlot<void (*)(void*, IKLObjetComposante*)>(piComp, 10)(piComp, piCompagnon);
    EXPECT_EQ(pfnSlot<IKLObjetComposante* (*)(void*)>(piComp, 9)(piComp), piCompagnon);
    o.vSetKLObjetComposante(nullptr);
    EXPECT_EQ(pfnSlot<IObjetComposante* (*)(void*)>(piComp, 11)(piComp), piComp);
    EXPECT_EQ(pfnSlot<void* (*)(void*, ITypeDescription*)>(piComp, 14)(piComp, CObjetTest::s_piType), &o.m_nDonnee);
    EXPECT_TRUE(pfnSlot<bool (*)(void*, IObjetComposante*)>(piComp, 15)(piComp, piComp));
    EXPECT_EQ(pfnSlot<int (*)(void*, const CAny*, int*, CXError*)>(piComp, 20)(piComp, nullptr, nullptr, nullptr),
              static_cast<int>(0x80000003u));
    pfnSlot<void (*)(void*, CCtxInfo*, CXError*, IObjetComposante*)>(piComp, 24)(piComp, nullptr, nullptr, piComp);
    EXPECT_EQ(o.m_piCopie, piComp);
    o.vAddRef();
    pfnSlot<void (*)(void*, CCtxInfo*)>(piComp, 28)(piComp, nullptr);
    EXPECT_EQ(o.nGetRefCount(), 1) << "slot 28 releases";
    EXPECT_EQ(pfnSlot<int (*)(void*)>(piComp, 30)(piComp), 2);

    // The object's own (primary) table, after the two destructors.
    void* p = &o;
    EXPECT_EQ(pfnSlot<int (*)(void*)>(p, 2)(p), 5);
    EXPECT_EQ(pfnSlot<int (*)(void*)>(p, 3)(p), 0);
    EXPECT_EQ(pfnSlot<IObjetComposante* (*)(void*)>(p, 4)(p), piComp);
    o.vRelease();
    EXPECT_TRUE(pfnSlot<bool (*)(void*, IObjetBase*)>(p, 5)(p, piBase));
    EXPECT_TRUE(pfnSlot<bool (*)(void*, IObjetComposante*)>(p, 6)(p, piComp));
    pfnSlot<void (*)(void*, IKLObjetComposante*)>(p, 8)(p, piCompagnon);
    EXPECT_EQ(pfnSlot<IKLObjetComposante* (*)(void*)>(p, 7)(p), piCompagnon);
    o.vSetKLObjetComposante(nullptr);
    EXPECT_EQ(pfnSlot<IObjetComposante* (*)(void*)>(p, 9)(p), piComp);
    void* pObjet = &o;
    EXPECT_TRUE(
        (pfnSlot<bool (*)(void*, void*&, ITypeDescription*, int, CXError*)>(p, 11)(p, pObjet, CObjetTest::s_piType, 0,
                                                                                   nullptr)));
    EXPECT_EQ(pObjet, &o.m_nDonnee);
    EXPECT_EQ(pfnSlot<void* (*)(void*, ITypeDescription*)>(p, 12)(p, nullptr), nullptr);
    EXPECT_EQ(pfnSlot<size_t (*)(void*)>(p, 13)(p), sizeof(CObjetTest));
    EXPECT_EQ(pfnSlot<size_t (*)(void*)>(p, 14)(p), sizeof(CObjetTest));
    pObjet = &o;
    EXPECT_EQ((pfnSlot<int (*)(void*, const wchar_t*, IDumpMemoire*, void*&)>(p, 15)(p, L"x", nullptr, pObjet)), 0);
    EXPECT_EQ(pObjet, nullptr);
    EXPECT_EQ(pfnSlot<int (*)(void*)>(p, 18)(p), 2);
    EXPECT_EQ(pfnSlot<int (*)(void*)>(p, 19)(p), 1);
}

TEST(ObjetComposante, EqualityComparesTheSameObjectWithoutChangingCounts) {
    CObjetTest a, b;
    EXPECT_TRUE(a.vbEgaliteObjet(a.pGetIObjetBase()));
    EXPECT_EQ(a.nGetRefCount(), 1) << "the reference taken to compare is given back";
    EXPECT_FALSE(a.vbEgaliteObjet(b.pGetIObjetBase()));
    EXPECT_EQ(b.nGetRefCount(), 1);
    EXPECT_FALSE(a.vbEgaliteObjet(static_cast<IObjetBase*>(nullptr)));
    EXPECT_TRUE(a.vbEgaliteObjet(a.pGetIObjetComposante()));
    EXPECT_FALSE(a.vbEgaliteObjet(b.pGetIObjetComposante()));
    EXPECT_FALSE(a.vbEgaliteObjet(static_cast<IObjetComposante*>(nullptr)));
}

TEST(ObjetComposante, NativeObjectOnlyForTheRealType) {
    CFactoryHote factory;
    CObjetTest o;
    auto* piAutreType = reinterpret_cast<ITypeDescription*>(0x7200);
    EXPECT_EQ(o.vpGetSafeObjetC(CObjetTest::s_piType), &o.m_nDonnee);
    EXPECT_EQ(o.vpGetSafeObjetC(piAutreType), nullptr) << "the object exists, but not of that type";

    void* p = &o;
    EXPECT_FALSE(o.vbGetObjetC(p, piAutreType, 0, nullptr));
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(o.vbGetObjetC(p, CObjetTest::s_piType, 0, nullptr));
    EXPECT_EQ(p, &o.m_nDonnee);

    // With a companion, the companion answers, even for the real type.
    o.vNotifieInstanceOrpheline();
    ASSERT_NE(o.vpiGetKLObjetComposante(), nullptr);
    int nAutre = 0;
    kvhost::Objets().pObjetCompagnon = &nAutre;
    auto* pclErreur = reinterpret_cast<CXError*>(0x30);
    EXPECT_TRUE(o.vbGetObjetC(p, piAutreType, 4, pclErreur));
    EXPECT_EQ(p, &nAutre);
    kvhost::Objets().pObjetCompagnon = nullptr;
    EXPECT_FALSE(o.vbGetObjetC(p, CObjetTest::s_piType, 4, pclErreur));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(kvhost::Objets().Journal().back(), L"compagnon.GetObjetC " + Hex(CObjetTest::s_piType) + L" 4 48");
}

TEST(ObjetComposante, ReleaseToZeroDestroysOnce) {
    int nDetruits = 0;
    auto* p = new CObjetTest(&nDetruits, 1);
    EXPECT_EQ(p->vAddRef(), 2);
    EXPECT_EQ(p->vpiGetIObjetComposante(), p->pGetIObjetComposante());
    EXPECT_EQ(p->vRelease(), 2);
    EXPECT_EQ(p->pGetIObjetBase()->vRelease(), 1);
    EXPECT_EQ(nDetruits, 0);
    EXPECT_EQ(p->pGetIObjetComposante()->vRelease(), 0);
    EXPECT_EQ(nDetruits, 1);  // ASan checks the block was freed as it was allocated
}

TEST(ObjetComposante, CompanionIsCreatedOnceForNotifications) {
    CFactoryHote factory;
    CObjetTest o;
    IObjetComposante* piComp = o.pGetIObjetComposante();
    o.vNotifieInstanceOrpheline();
    IKLObjetComposante* piCompagnon = o.vpiGetKLObjetComposante();
    ASSERT_NE(piCompagnon, nullptr);
    auto* piVM = reinterpret_cast<IVM*>(0x50);
    auto* pclErreur = reinterpret_cast<CXError*>(0x60);
    o.vNotifieErreurInstance(piVM, pclErreur, 3);
    o.vNotifieInstanceOrpheline();
    EXPECT_EQ(o.vpiGetKLObjetComposante(), piCompagnon);
    EXPECT_EQ(kvhost::Objets().nCompagnonsCrees, 1);
    EXPECT_EQ(kvhost::Objets().Journal(),
              (std::vector<std::wstring>{L"factory.compagnon " + Hex(piComp), L"compagnon.Orpheline",
                                         L"compagnon.ErreurInstance 80 3 96", L"compagnon.Orpheline"}));
}

// The companion the factory created is released with its object (and when
// another replaces it); one the virtual machine set is held without a
// reference and left alone.
TEST(ObjetComposante, CompanionIsReleasedWithItsObject) {
    CFactoryHote factory;
    {
        int nDetruits = 0;
        auto* p = new CObjetTest(&nDetruits, 1);
        p->vNotifieInstanceOrpheline();
        {
            CObjetTest clAutre;
            clAutre.vNotifieInstanceOrpheline();
            EXPECT_NE(clAutre.vpiGetKLObjetComposante(), p->vpiGetKLObjetComposante());
            EXPECT_EQ(kvhost::Objets().nCompagnonsVivants, 2);
        }
        EXPECT_EQ(kvhost::Objets().nCompagnonsVivants, 1);
        EXPECT_EQ(p->vRelease(), 0);
        EXPECT_EQ(nDetruits, 1);
        EXPECT_EQ(kvhost::Objets().nCompagnonsVivants, 0);
        EXPECT_EQ(kvhost::Objets().Journal().back(), L"compagnon.detruit");
    }
    {
        CObjetTest o;
        o.vNotifieInstanceOrpheline();
        ASSERT_EQ(kvhost::Objets().nCompagnonsVivants, 1);
        // Set again, the same companion stays; replaced, it is released.
        o.vSetKLObjetComposante(o.vpiGetKLObjetComposante());
        EXPECT_EQ(kvhost::Objets().nCompagnonsVivants, 1);
        auto* piPose = reinterpret_cast<IKLObjetComposante*>(0x4400);
        o.vSetKLObjetComposante(piPose);
        EXPECT_EQ(kvhost::Objets().nCompagnonsVivants, 0);
        EXPECT_EQ(o.vpiGetKLObjetComposante(), piPose);
        // A companion set from outside is not released (this one is no
        // object at all: a call would crash).
        o.vSetKLObjetComposante(nullptr);
    }
    EXPECT_EQ(kvhost::Objets().nCompagnonsCrees, 3);
    EXPECT_EQ(kvhost::Objets().nCompagnonsVivants, 0);
}

TEST(ObjetComposante, NoCompanionNoNotification) {
    {
        CFactoryHote factory;
        kvhost::Objets().bDonneCompagnon = false;
        CObjetTest o;
        o.vNotifieInstanceOrpheline();
        o.vNotifieErreurInstance(nullptr, nullptr, 1);
        EXPECT_EQ(o.vpiGetKLObjetComposante(), nullptr);
        EXPECT_EQ(kvhost::Objets().Journal().size(), 2u) << "the factory is asked each time, nothing is forwarded";
    }
    CFactoryHote sansFactory(false);
    CObjetTest o;
    o.vNotifieInstanceOrpheline();
    EXPECT_EQ(o.vpiGetKLObjetComposante(), nullptr);
    EXPECT_TRUE(kvhost::Objets().Journal().empty());
}

TEST(ObjetComposante, DumpGoesThroughTheCompanion) {
    CFactoryHote factory;
    CObjetTest o;
    void* pResultat = &o;
    EXPECT_EQ(o.veDumpMemoire(L"obj", nullptr, pResultat), 0);
    EXPECT_EQ(pResultat, nullptr) << "without a companion";
    EXPECT_TRUE(kvhost::Objets().Journal().empty()) << "a dump does not create the companion";

    o.vNotifieInstanceOrpheline();
    int nReponse = 0;
    kvhost::Objets().pReponseDump = &nReponse;
    auto* piDump = reinterpret_cast<IDumpMemoire*>(0x70);
    EXPECT_EQ(o.veDumpMemoire(L"obj", piDump, pResultat), 0);
    EXPECT_EQ(pResultat, &nReponse);
    EXPECT_EQ(kvhost::Objets().Journal().back(), L"compagnon.Decrit " + Hex(o.pGetIObjetComposante()) + L" " +
                                                     Hex(CObjetTest::s_piType) + L" " +
                                                     std::to_wstring(sizeof(CObjetTest)) + L" 112 obj");
}
