// The table column: its record read from the fixture writer's files and
// from hand-made bytes (version quirks, refusals, bounded formula counts),
// written back byte for byte, the container column skipped; construction by
// kind and the factory entry; widths, formulas, totals bits and margins.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/testing/OctetsEssai.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/InterrupteurTable.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/PourCalculPersoCol.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_colonne_de_table {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

using kvessai::COctets;

std::vector<uint8_t> Fichier(const std::string& sNom) {
    std::ifstream fd(std::string(KV_COLONNES_PATH) + "/" + sNom + ".kvcol", std::ios::binary);
    EXPECT_TRUE(fd.good()) << sNom;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(fd), {});
}

struct STLu {
    int nErreur = 0;
    size_t nFin = 0;
    size_t nTaille = 0;
};

// Reads the record into the column: the error (0 when read) and where the
// reader ended.
STLu Lit(CColonneDeTable& cl, const std::vector<uint8_t>& v, int nMode = 0) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    STLu st;
    st.nTaille = v.size();
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    try {
        cl._vDeserialize(b, clOptions);
    } catch (const CXError& e) {
        st.nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    st.nFin = b.nGetOffset();
    return st;
}

std::vector<uint8_t> Ecrit(CColonneDeTable& cl, int nMode = 0) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    cl._vSerialize(b, clOptions);
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

// A column created alone (no table) and released at the end of the scope.
struct CColonneEssai {
    explicit CColonneEssai(int nType = 2) : p(new CColonneDeTable(nullptr, nullptr, nType)) {}
    ~CColonneEssai() { p->nRelease(); }
    CColonneDeTable* operator->() { return p; }
    CColonneDeTable& operator*() { return *p; }
    CColonneDeTable* p;
};

std::wstring Nom(CColonneDeTable& cl) { return cl.pszGetName() ? cl.pszGetName() : L""; }

struct CVisiteurNoms : CColonneDeTable::IVisiteurFormule {
    std::vector<std::wstring> tab;
    void vVisite(const CTString& a, const CTString& b, const CTString& c) override {
        tab.push_back(std::wstring(a.pszGet()) + L"|" + b.pszGet() + L"|" + c.pszGet());
    }
};

std::vector<std::wstring> Formules(CColonneDeTable& cl) {
    CVisiteurNoms v;
    cl.VisiteToutFormulePerso(&v);
    return v.tab;
}

// The fields of the fully set record of the fixture (colonne618).
void VerifieComplet(CColonneDeTable& cl) {
    EXPECT_EQ(Nom(cl), L"COL_Nom");
    EXPECT_EQ(cl.qwGetID(), 0x1234u);
    EXPECT_EQ(cl.nGetLargeurInitialeColKV(), 120);
    EXPECT_EQ(cl.nGetLargeurColAPI(), 120);
    EXPECT_STREQ(cl.pszGetTitre(), L"Nom du client");
    EXPECT_EQ(cl.eGetHAlign(), HALIGN_DROITE);
    EXPECT_EQ(cl.eGetVAlign(), VALIGN_HAUT);
    EXPECT_EQ(cl.nGetLargeurMin96(), 30);
    EXPECT_FALSE(cl.bGetEstTriable());
    EXPECT_FALSE(cl.bGetDeplacable());
    EXPECT_FALSE(cl.bGetSaisissable());
    EXPECT_STREQ(cl.sGetLienNQ().pszGet(), L"CLIENT.NOM");
    EXPECT_STREQ(cl.sGetLienNQDescription().pszGet(), L"CLIENT.NOM");
    EXPECT_TRUE(cl.bGetLieeRubrique());
    EXPECT_FALSE(cl.bGetAjustable());
    EXPECT_FALSE(cl.bGetVisibleInitial());
    EXPECT_FALSE(cl.bIsVisible());
    EXPECT_EQ(cl.nGetModeBoutonCombo(), 2);
    EXPECT_TRUE(cl.bMultiligne());
    EXPECT_FALSE(cl.bGetRechercheAutorisee());
    EXPECT_EQ(cl.nGetTauxAncrage(), 40);
    EXPECT_EQ(cl.nGetEllipse(), 2);
    EXPECT_EQ(cl.dwGetOperationsAutomatiques(), 5u);
    EXPECT_TRUE(cl.bGetRetourALaLigneAuto());
    EXPECT_EQ(cl.nGetOptionTri(), 3);
    EXPECT_TRUE(cl.bGetSansBandeau());
    EXPECT_EQ(cl.nGetModeRechercheDefaut(), 2);
    EXPECT_STREQ(cl.clGetImageTitre().pszGetNomImage(), L"titre.png");
    EXPECT_EQ(cl.nGetVisibleExportImpression(), 1);
    EXPECT_EQ(Formules(cl), (std::vector<std::wstring>{L"PInit|PEtape|PFin", L"|PEtape2|"}));
    ASSERT_TRUE(cl.bStyleColonneAvecSurcharge());
    EXPECT_EQ(cl.piGetSurchargeStyleColonne()->vclGetCouleurFondPair().nGetValeur(), 0x112233u);
    EXPECT_EQ(cl.piGetSurchargeStyleColonne()->vclGetCouleurFondImpair().nGetValeur(), 0x445566u);
    EXPECT_NE(dynamic_cast<CSaisie*>(cl.pclGetChamp()), nullptr);
}

// ---------------------------------------------------------------------------
// Records of the fixture writer: the Part's versions and edge cases

struct STCas {
    const char* pszFichier;
    int nMode;
    int nErreur;
    // Where the reader ends: -1 the record's end, else that many bytes before it.
    int nAvantFin;
    std::function<void(CColonneDeTable&)> fVerifie;
};

TEST(ColonneDeTableEnregistrement, RecordsOfTheFixtureWriter) {
    const STCas tab[] = {
        {"colonne618", 0, 0, -1, VerifieComplet},
        // 700 reads as 618; a longer block is skipped up to the end marker;
        // a block size of 0 is not checked.
        {"colonne700", 0, 0, -1, VerifieComplet},
        {"colonne618_long", 0, 0, -1, VerifieComplet},
        {"colonne618_taille0", 0, 0, -1, VerifieComplet},
        {"colonne606", 0, 0, -1,
         [](CColonneDeTable& cl) {
             EXPECT_EQ(Nom(cl), L"COL_606");
             EXPECT_TRUE(cl.bMultiligne());
             EXPECT_FALSE(cl.bGetRetourALaLigneAuto());  // 606 to 608: no automatic word wrap
             EXPECT_FALSE(cl.bGetRechercheAutorisee());
             EXPECT_EQ(cl.nGetTauxAncrage(), 10);
             EXPECT_EQ(cl.nGetNbFormulePerso(), 0);
             EXPECT_FALSE(cl.bStyleColonneAvecSurcharge());
         }},
        {"colonne605", 0, 0, -1,
         [](CColonneDeTable& cl) {
             EXPECT_TRUE(cl.bGetRetourALaLigneAuto());  // 602 to 605: automatic word wrap
             EXPECT_FALSE(cl.bGetRechercheAutorisee());
             EXPECT_FALSE(cl.bGetVisibleInitial());
             EXPECT_FALSE(cl.bIsVisible());
             EXPECT_EQ(cl.nGetModeBoutonCombo(), 0);
         }},
        {"colonne602", 0, 0, -1,
         [](CColonneDeTable& cl) {
             EXPECT_STREQ(cl.pszGetTitre(), L"Deux");
             EXPECT_TRUE(cl.bGetRetourALaLigneAuto());
             EXPECT_TRUE(cl.bMultiligne());
             EXPECT_FALSE(cl.bGetAjustable());
             EXPECT_TRUE(cl.bGetVisibleInitial());  // 602 leaves the visibility alone
             EXPECT_EQ(cl.nGetModeBoutonCombo(), 1);
             EXPECT_TRUE(cl.bGetRechercheAutorisee());
         }},
        {"colonne601", 0, 0, -1,
         [](CColonneDeTable& cl) {
             EXPECT_EQ(Nom(cl), L"COL_601");
             EXPECT_EQ(cl.nGetLargeurInitialeColKV(), 80);
             EXPECT_TRUE(cl.bMultiligne());
             EXPECT_FALSE(cl.bGetRetourALaLigneAuto());
         }},
        {"colonne_cadrage5", 0, 0, -1, [](CColonneDeTable& cl) { EXPECT_EQ(cl.eGetHAlign(), HALIGN_GAUCHE); }},
        {"colonne_mode1", 1, 0, -1,
         [](CColonneDeTable& cl) {
             EXPECT_EQ(Nom(cl), L"");
             EXPECT_STREQ(cl.pszGetTitre(), L"Sans nom");
             EXPECT_EQ(cl.nGetLargeurInitialeColKV(), 50);
         }},
        {"colonne_formules5", 0, 0, -1, [](CColonneDeTable& cl) { EXPECT_EQ(cl.nGetNbFormulePerso(), 5); }},
        // Refusals.
        {"colonne600", 0, 10014, -2, nullptr},
        {"colonne706", 0, 10084, -2, nullptr},
        // Six formulas, or five announced in the bytes of one: 10011 with the
        // reader at the record's end, the column unchanged.
        {"colonne_formules6", 0, 10011, -1, [](CColonneDeTable& cl) { EXPECT_EQ(cl.nGetNbFormulePerso(), 0); }},
        {"colonne_formules_trop", 0, 10011, -1, [](CColonneDeTable& cl) { EXPECT_EQ(cl.nGetNbFormulePerso(), 0); }},
    };
    for (const STCas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        CColonneEssai cl;
        const std::vector<uint8_t> v = Fichier(c.pszFichier);
        const STLu st = Lit(*cl, v, c.nMode);
        EXPECT_EQ(st.nErreur, c.nErreur);
        if (c.nAvantFin == -1) EXPECT_EQ(st.nFin, st.nTaille);
        if (c.nAvantFin == -2) EXPECT_EQ(st.nFin, 4u);  // a refused version stops after it
        if (c.fVerifie) c.fVerifie(*cl);
    }
}

// A record cut anywhere raises 10011 (or a control's own error), never reads
// out of bounds, and leaves the column's fields as they were.
TEST(ColonneDeTableEnregistrement, CutRecordsRaiseTheBlockError) {
    const std::vector<uint8_t> v = Fichier("colonne618");
    for (size_t n = 0; n < v.size(); n += 7) {
        CColonneEssai cl;
        const STLu st = Lit(*cl, std::vector<uint8_t>(v.begin(), v.begin() + long(n)));
        EXPECT_NE(st.nErreur, 0) << n;
        EXPECT_LE(st.nFin, n);
        EXPECT_STREQ(cl->pszGetTitre(), L"") << n;
        EXPECT_EQ(cl->nGetNbFormulePerso(), 0) << n;
    }
}

// Hand-made bytes: the 601 record (multiline in the eighth slot) and an
// alignment of 5, which no writer of ours produces.
TEST(ColonneDeTableEnregistrement, Version601QuirksFromHandMadeBytes) {
    struct {
        int32_t nCadrage, nHuitieme;
        EHAlign eAttendu;
        bool bMultiligne;
    } tab[] = {{5, 1, HALIGN_GAUCHE, true}, {4, 0, static_cast<EHAlign>(4), false}, {-1, 0, HALIGN_GAUCHE, false},
               {2, 7, HALIGN_DROITE, true}};
    for (const auto& c : tab) {
        COctets o;
        o.i32(601).texte("COL_A").mots({0x10, 0}).i32(90).texte("Titre");
        o.mots({c.nCadrage, 2, 20, 0, 1, 0, 1, c.nHuitieme}).texte("FIC.RUB");
        CColonneEssai cl;
        const STLu st = Lit(*cl, o.v());
        ASSERT_EQ(st.nErreur, 0);
        EXPECT_EQ(st.nFin, o.v().size());
        EXPECT_EQ(cl->eGetHAlign(), c.eAttendu);
        EXPECT_EQ(cl->bMultiligne(), c.bMultiligne);
        EXPECT_FALSE(cl->bGetRetourALaLigneAuto());
        EXPECT_EQ(cl->nGetLargeurMin96(), 20);
        EXPECT_FALSE(cl->bGetEstTriable());
        EXPECT_STREQ(cl->sGetLienNQ().pszGet(), L"FIC.RUB");
        EXPECT_EQ(cl->qwGetID(), 0x10u);
    }
}

// ---------------------------------------------------------------------------
// Writing

TEST(ColonneDeTableEnregistrement, RoundTripAt618IsByteIdentical) {
    CColonneEssai cl1, cl2;
    ASSERT_EQ(Lit(*cl1, Fichier("colonne618")).nErreur, 0);
    const std::vector<uint8_t> v1 = Ecrit(*cl1);
    const STLu st = Lit(*cl2, v1);
    ASSERT_EQ(st.nErreur, 0);
    EXPECT_EQ(st.nFin, v1.size());
    VerifieComplet(*cl2);
    EXPECT_EQ(Ecrit(*cl2), v1);
    // The version, and the end marker last.
    uint32_t n = 0;
    std::memcpy(&n, v1.data(), 4);
    EXPECT_EQ(n, 618u);
    std::memcpy(&n, v1.data() + v1.size() - 4, 4);
    EXPECT_EQ(n, 0xABBAABBAu);
    // Mode 1 leaves out the name and the control: read back in mode 1.
    const std::vector<uint8_t> v3 = Ecrit(*cl1, 1);
    EXPECT_LT(v3.size(), v1.size());
    CColonneEssai cl3;
    EXPECT_EQ(Lit(*cl3, v3, 1).nErreur, 0);
    EXPECT_STREQ(cl3->pszGetTitre(), L"Nom du client");
    EXPECT_EQ(Ecrit(*cl3, 1), v3);
}

// Two formulas and a style override: the count 2, both formula records, the
// flag 1 and the style, read back the same; the hidden totals bit is not
// written.
TEST(ColonneDeTableEnregistrement, FormulasStyleAndTotalsWrittenAndReadBack) {
    CColonneEssai cl;
    cl->AjouteFormulePerso(L"I1", L"E1", L"F1");
    cl->AjouteFormulePerso(L"I2", L"E2", L"F2");
    cl->piGetSurchargeStyleColonne()->vSetCouleurFondImpair(CCouleur(0x0000FFu));
    cl->SetOperationAutomatiqueEx(2, true, true);
    cl->SetOperationAutomatiqueEx(0, true, false);
    EXPECT_TRUE(cl->bGetOperationAutomatique(2));
    EXPECT_FALSE(cl->bGetOperationAutomatiqueVisible(2));
    EXPECT_TRUE(cl->bGetOperationAutomatiqueVisible(0));
    const std::vector<uint8_t> v = Ecrit(*cl);
    CColonneEssai cl2;
    ASSERT_EQ(Lit(*cl2, v).nErreur, 0);
    EXPECT_EQ(Formules(*cl2), (std::vector<std::wstring>{L"I1|E1|F1", L"I2|E2|F2"}));
    ASSERT_TRUE(cl2->bStyleColonneAvecSurcharge());
    EXPECT_EQ(cl2->piGetSurchargeStyleColonne()->vclGetCouleurFondImpair().nGetValeur(), 0x0000FFu);
    EXPECT_EQ(cl2->dwGetOperationsAutomatiques(), 5u);
    EXPECT_EQ(cl2->dwGetOperationsCachees(), 0u);
    EXPECT_TRUE(cl2->bGetOperationAutomatiqueVisible(2));
    // The read restyles the edit made without a table (its construction
    // frame goes): the record is stable from the first one read back.
    const std::vector<uint8_t> v2 = Ecrit(*cl2);
    CColonneEssai cl3;
    ASSERT_EQ(Lit(*cl3, v2).nErreur, 0);
    EXPECT_EQ(Ecrit(*cl3), v2);
}

// Through a simple buffer, coded, as other modules copy a column.
TEST(ColonneDeTableEnregistrement, CopyThroughASimpleBuffer) {
    CColonneEssai cl1, cl2;
    ASSERT_EQ(Lit(*cl1, Fichier("colonne618")).nErreur, 0);
    CSimpleBuffer clCopie;
    cl1->xToBuffer(&clCopie);
    cl2->xFromBuffer(&clCopie);
    VerifieComplet(*cl2);
}

// A container column read into a table without container columns: an edit
// column with the container's name and title; the container's columns are
// skipped and the next record's word follows.
TEST(ColonneDeTableEnregistrement, ContainerColumnReadIntoAnEditColumnAndSkipped) {
    const std::vector<uint8_t> v = Fichier("colonne_conteneur");
    CColonneEssai cl;
    CChamp* pclChamp = cl->pclGetChamp();
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    cl->DeserialiseColConteneurAVide(b);
    EXPECT_EQ(cl->nGetType(), 2);
    EXPECT_EQ(cl->pclGetChamp(), pclChamp);
    EXPECT_NE(dynamic_cast<CSaisie*>(cl->pclGetChamp()), nullptr);
    EXPECT_EQ(Nom(*cl), L"COL_Conteneur");
    EXPECT_STREQ(cl->pszGetTitre(), L"Groupe");
    EXPECT_EQ(cl->nGetLargeurInitialeColKV(), 150);
    ASSERT_EQ(b.nGetOffset(), v.size() - 4);
    uint32_t n = 0;
    b >> n;
    EXPECT_EQ(n, 0x5A5A5A5Au);
    // Cut inside the container's block: 10011, the column keeps its control.
    CColonneEssai cl2;
    CKVBuffer b2(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b2.Set(v.data(), v.size() - 8);
    b2.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    int nErreur = 0;
    try {
        cl2->DeserialiseColConteneurAVide(b2);
    } catch (const CXError& e) {
        nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    EXPECT_EQ(nErreur, 10011);
    EXPECT_EQ(cl2->nGetType(), 2);
    EXPECT_NE(dynamic_cast<CSaisie*>(cl2->pclGetChamp()), nullptr);
}

// ---------------------------------------------------------------------------
// Construction

TEST(ColonneDeTable, ConstructionByKind) {
    {
        CColonneEssai cl(5);
        EXPECT_NE(dynamic_cast<CInterrupteurTable*>(cl->pclGetChamp()), nullptr);
        EXPECT_EQ(cl->nGetLargeurInitialeColKV(), 20);
        EXPECT_EQ(cl->nGetLargeurColAPI(), 20);
        EXPECT_EQ(cl->eGetHAlign(), HALIGN_CENTRE);
        EXPECT_FALSE(cl->bGetRechercheAutorisee());
    }
    {
        CColonneEssai cl(10);
        EXPECT_NE(cl->pclGetChamp(), nullptr);
        EXPECT_TRUE(cl->bGetEstTriable());
        EXPECT_FALSE(cl->bGetSaisissable());
        EXPECT_FALSE(cl->bGetRechercheAutorisee());
        EXPECT_EQ(cl->eGetHAlign(), HALIGN_CENTRE);
    }
    {
        CColonneEssai cl(2);
        EXPECT_NE(dynamic_cast<CSaisie*>(cl->pclGetChamp()), nullptr);
        EXPECT_EQ(cl->nGetLargeurInitialeColKV(), 100);
        EXPECT_EQ(cl->nGetLargeurMin96(), 14);
        EXPECT_TRUE(cl->bGetEstTriable());
        EXPECT_EQ(cl->nGetRetraitDroit(), 3);
    }
    {
        // An image column's picture takes no clicks; it is neither sorted
        // nor entered, and its pictures key out magenta.
        CColonneEssai cl(8);
        auto* pcl = dynamic_cast<CChampImage*>(cl->pclGetChamp());
        ASSERT_NE(pcl, nullptr);
        EXPECT_FALSE(pcl->bGereClic());
        EXPECT_FALSE(cl->bGetEstTriable());
        EXPECT_FALSE(cl->bGetSaisissable());
        EXPECT_EQ(pcl->clGetStyleImage().eGetModeTransparence(), IMG_TRANSPARENCE_MAGENTA);
        EXPECT_EQ(pcl->clGetStyleImage().clGetCouleurTransparence().nGetValeur(), CCouleur::Magenta.nGetValeur());
        EXPECT_EQ(pcl->eGetModeAffichage() & 0xFFFF, static_cast<uint32_t>(IMG_MODE_ANIMATION));
    }
    // Kinds without a control in this build are accepted and draw nothing.
    for (int n : {23, 85, 110}) {
        CColonneEssai cl(n);
        EXPECT_EQ(cl->pclGetChamp(), nullptr) << n;
    }
    // Any other kind is refused.
    for (int n : {0, 4, 7, 9, 41}) {
        int nErreur = 0;
        try {
            CColonneDeTable* p = new CColonneDeTable(nullptr, nullptr, n);
            p->nRelease();
        } catch (const CXError& e) {
            nErreur = static_cast<int>(e.nGetUserErrorCode());
        }
        EXPECT_EQ(nErreur, 10012) << n;
    }
}

// Every kind's column writes a record that a column of the same kind reads
// back to the same bytes (the column control's own record inside).
TEST(ColonneDeTable, EveryKindReadsBackItsOwnRecord) {
    for (int n : {2, 3, 5, 8, 10, 14, 23, 85, 110}) {
        SCOPED_TRACE(n);
        CColonneEssai cl1(n);
        cl1->SetTitre(L"Titre");
        cl1->AjouteFormulePerso(L"I", L"E", L"F");
        const std::vector<uint8_t> v1 = Ecrit(*cl1);
        CColonneEssai cl2(n);
        const STLu st = Lit(*cl2, v1);
        ASSERT_EQ(st.nErreur, 0);
        EXPECT_EQ(st.nFin, v1.size());
        // A read restyles the control from the column (an edit made without
        // a table loses its construction frame, a combo's edit part exists
        // only then): the record is stable from the first one read back.
        const std::vector<uint8_t> v2 = Ecrit(*cl2);
        CColonneEssai cl3(n);
        ASSERT_EQ(Lit(*cl3, v2).nErreur, 0);
        EXPECT_EQ(Ecrit(*cl3), v2);
        if (n != 2 && n != 14) EXPECT_EQ(v2, v1);
    }
}

TEST(ColonneDeTable, FactoryEntry56) {
    void* p = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_COLONNEDETABLE, &p), 0);
    auto* pcl = dynamic_cast<CColonneDeTable*>(static_cast<CObjet*>(p));
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->pclGetTable(), nullptr);
    EXPECT_EQ(Nom(*pcl), L"");
    EXPECT_EQ(pcl->nGetType(), 2);
    EXPECT_EQ(pcl->nGetIDObjet(), 56);
    pcl->nRelease();
}

// ---------------------------------------------------------------------------
// Widths, formulas, totals and margins in a table

struct CTableEssai {
    CTableEssai() : p(new CChampTable()) {}
    ~CTableEssai() { p->nRelease(); }
    CChampTable* p;
};

TEST(ColonneDeTable, WidthsAreBoundedAndRaisedToTheMinimum) {
    CTableEssai t;
    CColonneDeTable* pcl = t.p->ColonneAjoute(L"COL_L", 2);
    ASSERT_NE(pcl, nullptr);
    // the column skips its own minimum with flag 0x10, but the
    // table's width change raises a width to the minimum (and a negative
    // one from 0) all the same
    struct {
        int nLargeur, nFlags, nAttendu;
    } tab[] = {{100000, 0, 65535}, {5, 0, 14}, {5, 0x10, 14}, {200, 0, 200}, {-3, 0x10, 14}, {65535, 0, 65535}};
    for (const auto& c : tab) {
        pcl->SetLargeurColAPIEtMaj(c.nLargeur, c.nFlags);
        EXPECT_EQ(pcl->nGetLargeurColAPI(), c.nAttendu) << c.nLargeur;
    }
    // Without a table nothing changes.
    CColonneEssai seule;
    seule->SetLargeurColAPIEtMaj(300, 0);
    EXPECT_EQ(seule->nGetLargeurColAPI(), 100);
    // The saved configuration sees the change; the default comes back.
    EXPECT_TRUE(pcl->bConfigurationModifie());
    pcl->RestaureParametreDefautColonne();
    EXPECT_EQ(pcl->nGetLargeurColAPI(), 100);
    EXPECT_FALSE(pcl->bConfigurationModifie());
}

TEST(ColonneDeTable, AtMostFiveFormulasOnTheirTotalsRows) {
    CColonneEssai cl;
    for (int i = 0; i < 6; ++i) cl->AjouteFormulePerso(L"I", std::to_wstring(i).c_str(), L"F");
    EXPECT_EQ(cl->nGetNbFormulePerso(), 5);
    EXPECT_EQ(Formules(*cl).back(), L"I|4|F");
    EXPECT_EQ(cl->piGetFormulePerso(0x7FFF0005), nullptr);
    EXPECT_NE(cl->piGetFormulePerso(0x7FFF0006), nullptr);
    EXPECT_NE(cl->piGetFormulePerso(0x7FFF000A), nullptr);
    EXPECT_EQ(cl->piGetFormulePerso(0x7FFF000B), nullptr);
    // A slot set beyond the list grows it with empty slots.
    CColonneEssai cl2;
    auto* pclF = new CPourCalculPersoCol(cl2.p, L"A", L"B", L"C");
    cl2->SetFormulePerso(0x7FFF0008, pclF);
    pclF->Release();
    EXPECT_EQ(cl2->nGetNbFormulePerso(), 3);
    EXPECT_EQ(cl2->piGetFormulePerso(0x7FFF0006), nullptr);
    EXPECT_EQ(cl2->piGetFormulePerso(0x7FFF0008), static_cast<IPourCalculPerso*>(pclF));
    cl2->SetFormulePerso(0x7FFF0005, pclF);  // outside the five: nothing
    EXPECT_EQ(cl2->nGetNbFormulePerso(), 3);
    // Without a virtual machine a formula starts at the column's zero and
    // its steps leave it.
    CAny clAcc;
    IPourCalculPerso* pi = cl2->piGetFormulePerso(0x7FFF0008);
    pi->vInitCalCul(&clAcc);
    CAny clUn;
    clUn.__SetType(ANYTYPE_KLI4);
    pi->vItereCalcul(&clAcc, clUn);
    pi->vTermineCalCul(&clAcc);
    CTString sAcc;
    cl2->GetValeurAffFromMem(clAcc, sAcc);
    EXPECT_STREQ(sAcc.pszGet(), L"0");
    cl2->SupprimeToutFormulePerso();
    EXPECT_EQ(cl2->nGetNbFormulePerso(), 0);
}

TEST(ColonneDeTable, TotalsBits) {
    CColonneEssai cl;
    EXPECT_EQ(CColonneDeTable::_dwOpTableGetBitForEnum(9), 0x200u);
    EXPECT_EQ(CColonneDeTable::_dwOpTableGetBitForEnum(10), 0u);
    EXPECT_EQ(CColonneDeTable::_dwOpTableGetBitForEnum(-1), 0u);
    cl->SetOperationAutomatiqueEx(2, true, true);
    EXPECT_TRUE(cl->bGetOperationAutomatique(2));
    EXPECT_FALSE(cl->bGetOperationAutomatiqueVisible(2));
    EXPECT_FALSE(cl->bOperationAutomatiqueVisible());
    cl->SetOperationAutomatique(2, true);
    EXPECT_TRUE(cl->bGetOperationAutomatiqueVisible(2));
    cl->SetOperationAutomatiqueEx(2, false, true);
    EXPECT_FALSE(cl->bGetOperationAutomatique(2));
    EXPECT_EQ(cl->dwGetOperationsCachees(), 0u);
    cl->SetOperationAutomatiqueEx(12, true, false);  // not an operation
    EXPECT_EQ(cl->dwGetOperationsAutomatiques(), 0u);
}

TEST(ColonneDeTable, RightIndent3TakesTheTablesMargins) {
    CColonneEssai seule;
    EXPECT_EQ(seule->nGetMargeGauche(0), 1);
    EXPECT_EQ(seule->nGetMargeDroite(), 3);
    EXPECT_EQ(seule->nGetMargeHaut(), 0);

    CTableEssai t;
    CColonneDeTable* pcl = t.p->ColonneAjoute(L"COL_M", 2);
    ASSERT_NE(pcl, nullptr);
    // The table's defaults: left 1 (mode 1: 0), right 3.
    EXPECT_EQ(pcl->nGetMargeGauche(0), 1);
    EXPECT_EQ(pcl->nGetMargeGauche(1), 0);
    EXPECT_EQ(pcl->nGetMargeDroite(), 3);
    t.p->SetMargeColonne(5, 2, 7, 4);
    EXPECT_EQ(pcl->nGetMargeGauche(0), 5);
    EXPECT_EQ(pcl->nGetMargeGauche(1), 5);
    EXPECT_EQ(pcl->nGetMargeDroite(), 7);
    const tagRECT m = pcl->stGetMarge();
    EXPECT_EQ(m.left, 5);
    EXPECT_EQ(m.top, 2);
    EXPECT_EQ(m.right, 7);
    EXPECT_EQ(m.bottom, 4);
    tagRECT r{10, 10, 100, 50};
    pcl->ReduitDesMarge(&r);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.right, 93);
    pcl->InverseReduitDesMarge(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 50);
    // Another indent: the right margin is the indent, the left the drawer's.
    pcl->SetRetraitDroit(6);
    EXPECT_EQ(pcl->nGetMargeDroite(), 6);
    EXPECT_EQ(pcl->nGetMargeGauche(0), 0);
    // A combo cell being painted: mode 1 answers 0.
    pcl->SetRetraitDroit(3);
    pcl->SetDessinCombo(true);
    EXPECT_EQ(pcl->nGetMargeGauche(1), 0);
    EXPECT_EQ(pcl->nGetMargeGauche(0), 5);
}

TEST(ColonneDeTable, NamesInTheTable) {
    CTableEssai t;
    t.p->SetName(L"TABLE_X");
    CColonneDeTable* pcl = t.p->ColonneAjoute(L"COL_Prix[3]", 2);
    ASSERT_NE(pcl, nullptr);
    EXPECT_STREQ(pcl->pszGetNameTable(), L"TABLE_X");
    CTString s;
    pcl->GetNomComplet(s);
    EXPECT_NE(std::wstring(s.pszGet()).find(L"TABLE_X.COL_Prix[3]"), std::wstring::npos);
    EXPECT_TRUE(pcl->bEstColIndice());
    CNomStandardPile clNom(L"col_prix");
    EXPECT_TRUE(pcl->vbIsNamedStandard(clNom));
    CNomStandardPile clAutre(L"col_pri");
    EXPECT_FALSE(pcl->vbIsNamedStandard(clAutre));
    EXPECT_EQ(pcl->vpclGetObjetAPCodeObjParNomStandard(clNom, 1), pcl);
    EXPECT_EQ(pcl->vpclGetObjetAPCodeObjParNomStandard(clNom, 0), nullptr);
    EXPECT_EQ(pcl->nGetNumColDansTableParent(), 0);
    CColonneEssai seule;
    CTString s2;
    seule->GetNomComplet(s2);
    EXPECT_STREQ(s2.pszGet(), L"");
    EXPECT_STREQ(seule->_pszGetNomFen(), L"(NO FEN)");
}

// The formula's three procedures run through the column's virtual machine,
// found by name: start with no parameter, step with the accumulator and the
// row's value, end with the accumulator; each answer is the accumulator.
class CColonneAvecVM : public CColonneDeTable {
public:
    explicit CColonneAvecVM(IVM* piVM) : CColonneDeTable(nullptr, nullptr, 10), m_piVM(piVM) {}
    IVM* piGetVM() override { return m_piVM; }

private:
    IVM* m_piVM;
};

int nEntierParam(const kvhost::CHostParametre& p) {
    int n = 0;
    static_cast<const CAny*>(p.p)->nGetINT(&n);
    return n;
}

TEST(ColonneDeTable, FormulaProceduresRunInTheVirtualMachine) {
    kvhost::CHostVM vm;
    std::vector<size_t> tabNbParam;
    vm.EnregistreProcedure(L"PInit", [&](const std::vector<kvhost::CHostParametre>& t, CAny* pRes) {
        tabNbParam.push_back(t.size());
        if (pRes) SetCAnyEntier(pRes, 10);
        return 1;
    });
    vm.EnregistreProcedure(L"PEtape", [&](const std::vector<kvhost::CHostParametre>& t, CAny* pRes) {
        tabNbParam.push_back(t.size());
        if (t.size() == 2 && pRes) SetCAnyEntier(pRes, nEntierParam(t[0]) + nEntierParam(t[1]));
        return 1;
    });
    vm.EnregistreProcedure(L"PFin", [&](const std::vector<kvhost::CHostParametre>& t, CAny* pRes) {
        tabNbParam.push_back(t.size());
        if (t.size() == 1 && pRes) SetCAnyEntier(pRes, 2 * nEntierParam(t[0]));
        return 1;
    });
    auto* pcl = new CColonneAvecVM(&vm);
    pcl->AjouteFormulePerso(L"PInit", L"PEtape", L"PFin");
    pcl->AjouteFormulePerso(L"", L"PAbsente", L"");
    IPourCalculPerso* pi = pcl->piGetFormulePerso(0x7FFF0006);
    ASSERT_NE(pi, nullptr);
    CAny clAcc;
    pi->vInitCalCul(&clAcc);
    for (int n : {1, 2, 3}) {
        CAny clValeur;
        SetCAnyEntier(&clValeur, n);
        pi->vItereCalcul(&clAcc, clValeur);
    }
    pi->vTermineCalCul(&clAcc);
    int n = 0;
    EXPECT_EQ(clAcc.nGetINT(&n), 0);
    EXPECT_EQ(n, 32);
    EXPECT_EQ(tabNbParam, (std::vector<size_t>{0, 2, 2, 2, 1}));
    // A step that names no procedure of the application leaves the column's zero.
    CAny clAcc2;
    IPourCalculPerso* pi2 = pcl->piGetFormulePerso(0x7FFF0007);
    pi2->vInitCalCul(&clAcc2);
    CAny clValeur;
    SetCAnyEntier(&clValeur, 5);
    pi2->vItereCalcul(&clAcc2, clValeur);
    EXPECT_EQ(clAcc2.nGetINT(&n), 0);
    EXPECT_EQ(n, 0);
    pcl->nRelease();
}

}  // namespace test_colonne_de_table
