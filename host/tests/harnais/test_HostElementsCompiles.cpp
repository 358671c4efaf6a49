// Compiled elements written by host/fixtures/kvfixture.py from
// host/fixtures/exemple.yaml, served through slot 336 of IVM called by raw
// position, as the GUI module's window loader calls it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "base/abi/IVM.h"
#include "base/abi/IVMData.h"
#include "base/serial/KVBuffer.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostErreur.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostTexte.h"
#include "host/services/HostVM.h"

using namespace kvhost;

namespace {

template <typename R, typename... A>
R AppelSlotElement(IVM* pi, int n, A... a) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<R (*)(IVM*, A...)>(vt[n])(pi, a...);
}

std::string sFichierFixture(const char* pszNom) {
    std::ifstream f(std::string(KV_FIXTURE_ELEMENTS) + "/" + pszNom, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

template <typename T>
T LitA(const uint8_t* p, size_t n) {
    T v;
    std::memcpy(&v, p + n, sizeof v);
    return v;
}

class ElementsCompiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(bChargeElementsCompiles(KV_FIXTURE_ELEMENTS, err)) << err;
    }
    void TearDown() override { EffaceElementsCompiles(); }
};

TEST_F(ElementsCompiles, AWindowDescribedInYamlIsServedAsItsRecord) {
    CHostVM vm;
    CKVBuffer clBloc;
    wchar_t szNom[kTAILLE_NOM_PHYSIQUE_ELEMENT] = {L'x'};
    STVMDataRequeteFichier st;
    st.pszElement = L"fen_saisie";  // names compare without case
    st.nTypeElement = 2;
    st.pclSortie = &clBloc;
    st.nTailleChemin = 4;           // the request flags of an ordinary request
    st.pContexte = reinterpret_cast<void*>(0x77);
    st.pszChemin = szNom;
    const uint64_t nParent = 0x88;
    std::memcpy(reinterpret_cast<uint8_t*>(&st) + 120, &nParent, 8);
    ASSERT_EQ((AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, &st)), nullptr);

    // The block holds the record byte for byte.
    const std::string sAttendu = sFichierFixture("FEN_Saisie.kvw");
    ASSERT_FALSE(sAttendu.empty());
    ASSERT_EQ(clBloc.nGetSize(), sAttendu.size());
    EXPECT_EQ(std::memcmp(clBloc.pbyGetData(), sAttendu.data(), sAttendu.size()), 0);
    // Its fields at the record's offsets: object kind 2, format 6.7, window
    // part version 7152, not packed, common part 607, the name as a marked
    // UTF-8 string (start mark, length 13 + 10, the text, 0, end mark), then
    // the 64-bit identity of the side table.
    const uint8_t* p = clBloc.pbyGetData();
    EXPECT_EQ(LitA<int32_t>(p, 0), 2);
    EXPECT_EQ(LitA<uint32_t>(p, 4), 0x00060007u);
    EXPECT_EQ(LitA<int32_t>(p, 8), 7152);
    EXPECT_EQ(LitA<int32_t>(p, 12), 0);
    EXPECT_EQ(LitA<int32_t>(p, 16), 607);
    EXPECT_EQ(LitA<uint32_t>(p, 20), 0xF188CEFFu);
    EXPECT_EQ(LitA<uint32_t>(p, 24), 23u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p) + 28, 11), std::string("FEN_Saisie\0", 11));
    EXPECT_EQ(LitA<uint32_t>(p, 39), 0xE198EDFEu);
    uint64_t nIdentite = 0;
    ASSERT_TRUE(bIdentiteObjet(L"Fen_Saisie", nIdentite));
    EXPECT_EQ(nIdentite, 0x4B56000000000100u);
    EXPECT_EQ(LitA<uint64_t>(p, 43), nIdentite);
    // Out: the code handle (the window's identity) and the physical name.
    EXPECT_EQ(LitA<uint64_t>(reinterpret_cast<const uint8_t*>(&st), 48), nIdentite);
    EXPECT_STREQ(szNom, L"FEN_Saisie.kvw");

    const auto requetes = RequetesElementsCompiles();
    ASSERT_EQ(requetes.size(), 1u);
    EXPECT_EQ(requetes[0].sNom, L"fen_saisie");
    EXPECT_EQ(requetes[0].nDrapeaux, 4u);
    EXPECT_EQ(requetes[0].nContexte, 0x77u);
    EXPECT_EQ(requetes[0].nContexteParent, 0x88u);
    EXPECT_TRUE(requetes[0].bTrouve);
    ASSERT_EQ(vm.Journal().size(), 1u);
    EXPECT_EQ(vm.Journal()[0], "vm:336 pclChargeElement(fen_saisie, null, 2)");
}

TEST_F(ElementsCompiles, KindAndNameFieldsChooseTheElement) {
    CHostVM vm;
    struct Cas {
        const wchar_t* pszNom;
        const wchar_t* pszAlternatif;
        int nType;
        const char* pszFichier;  // null: not held
    };
    const Cas cas[] = {
        {L"FEN_Interne", nullptr, 8, "FEN_Interne.kvw"},
        {nullptr, L"FEN_INTERNE", 8, "FEN_Interne.kvw"},   // the alternative name field
        {L"FEN_Interne", nullptr, 2, nullptr},             // an internal window is no window
        {L"FEN_Saisie", nullptr, 8, nullptr},
        {L"FEN_Absente", nullptr, 2, nullptr},
        {nullptr, nullptr, 2, nullptr},
    };
    // A name held under another kind exists: user code 0; any other, 1025.
    const uint32_t codes[] = {0, 0, 0, 0, VMERR_ELEMENT_INTROUVABLE, VMERR_ELEMENT_INTROUVABLE};
    size_t i = 0;
    for (const Cas& c : cas) {
        CKVBuffer clBloc;
        STVMDataRequeteFichier st;
        st.pszElement = c.pszNom;
        st.pszFichier = c.pszAlternatif;
        st.nTypeElement = c.nType;
        st.pclSortie = &clBloc;
        CXError* e = AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, &st);
        const std::string sCas = std::to_string(c.nType) + " " + (c.pszNom ? "nom" : "alt");
        if (c.pszFichier) {
            EXPECT_EQ(e, nullptr) << sCas;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(clBloc.pbyGetData()), clBloc.nGetSize()),
                      sFichierFixture(c.pszFichier)) << sCas;
        } else {
            ASSERT_NE(e, nullptr) << sCas;
            EXPECT_EQ(nErreurU32(e, ERR_OFS_CODE), codes[i]) << sCas;
            EXPECT_EQ(nErreurU32(e, ERR_OFS_NIVEAU), static_cast<uint32_t>(ERRORLEVEL_FATALE)) << sCas;
            EXPECT_EQ(clBloc.nGetSize(), 0u) << sCas;
        }
        ++i;
    }
    // The side table's objects and declared events.
    uint64_t n = 0;
    ASSERT_TRUE(bIdentiteObjet(L"FEN_Saisie.BTN_OK", n));
    EXPECT_EQ(n, 0x4B56000000000102u);
    EXPECT_TRUE(bEvenementDeclare(n, 18));
    EXPECT_FALSE(bEvenementDeclare(n, 17));
    EXPECT_FALSE(bIdentiteObjet(L"FEN_Saisie.BTN_Absent", n));
}

// One request as the window loader fills it: the name in one field, the kind, the flags.
CXError* pclDemande(IVM* pi, const wchar_t* pszNom, const wchar_t* pszAlternatif, int nType, uint32_t nDrapeaux,
                    CKVBuffer* pclBloc = nullptr) {
    STVMDataRequeteFichier st;
    st.pszElement = pszNom;
    st.pszNomAlternatif = pszAlternatif;
    st.nTypeElement = nType;
    st.pclSortie = pclBloc;
    st.nDrapeauxRequete = static_cast<int32_t>(nDrapeaux);
    return AppelSlotElement<CXError*, STVMDataRequeteFichier*>(pi, 336, &st);
}

TEST_F(ElementsCompiles, ScriptedFailuresFailTheRequestsNamingThemThenStop) {
    CHostVM vm;
    // The side table's row: the first request naming FEN_Langue fails with
    // 1082, the next finds nothing (1025). A failure set by the test names
    // either field and counts down: a system window's retry under the
    // alternative field then succeeds.
    SetEchecElement(L"korvanmessagebox", VMERR_ELEMENT_INTROUVABLE, 1);
    SetEchecElement(L"FEN_Saisie", 1082);  // every request
    struct Cas {
        const wchar_t* pszNom;
        const wchar_t* pszAlternatif;
        uint32_t nDrapeaux;
        int nCode;  // -1 success
    };
    const Cas cas[] = {
        {L"FEN_Langue", nullptr, 4, 1082},
        {L"FEN_Langue", nullptr, 4, VMERR_ELEMENT_INTROUVABLE},
        {L"KorvanMessageBox", nullptr, 4 | 8, VMERR_ELEMENT_INTROUVABLE},
        {nullptr, L"KorvanMessageBox", 0x1001 | 8, VMERR_ELEMENT_INTROUVABLE},  // no such element here
        {nullptr, L"FEN_Saisie", 0x402, 1082},
        {L"FEN_Saisie", nullptr, 4, 1082},
    };
    for (const Cas& c : cas) {
        CXError* e = pclDemande(&vm, c.pszNom, c.pszAlternatif, 2, c.nDrapeaux);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(nErreurU32(e, ERR_OFS_CODE), static_cast<uint32_t>(c.nCode));
    }
    SetEchecElement(L"FEN_Saisie", 0, 0);  // removed
    EXPECT_EQ(pclDemande(&vm, L"FEN_Saisie", nullptr, 2, 4), nullptr);
    // The log: every request in order, its fields and its outcome.
    const auto r = RequetesElementsCompiles();
    ASSERT_EQ(r.size(), std::size(cas) + 1);
    for (size_t i = 0; i < std::size(cas); ++i) {
        EXPECT_EQ(r[i].sNom, cas[i].pszNom ? cas[i].pszNom : L"") << i;
        EXPECT_EQ(r[i].sNomAlternatif, cas[i].pszAlternatif ? cas[i].pszAlternatif : L"") << i;
        EXPECT_EQ(r[i].nType, 2) << i;
        EXPECT_EQ(r[i].nDrapeaux, cas[i].nDrapeaux) << i;
        EXPECT_EQ(r[i].nCodeErreur, static_cast<uint32_t>(cas[i].nCode)) << i;
        EXPECT_FALSE(r[i].bTrouve || r[i].bAncien) << i;
    }
    EXPECT_TRUE(r.back().bTrouve);
}

TEST_F(ElementsCompiles, OutFieldsOfASuccessAndTheOlderLoadingCall) {
    CHostVM vm;
    CHostNQContext clContexte;
    SetContexteElement(&clContexte);
    CKVBuffer clBloc;
    wchar_t szNom[kTAILLE_NOM_PHYSIQUE_ELEMENT];
    STVMDataRequeteFichier st;
    st.pszElement = L"FEN_Code";
    st.nTypeElement = 2;
    st.pclSortie = &clBloc;
    st.pszNomPhysique = szNom;
    st.nLangueDemandee = 7;
    st.piBlocTraduction = reinterpret_cast<IBlocTraduction*>(0xAB);
    ASSERT_EQ((AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, &st)), nullptr);
    EXPECT_EQ(st.nHandleElement, 0x4B56000000000300u);
    EXPECT_STREQ(szNom, L"C:\\Projets\\Essai\\FEN_Code.kvw");  // the side table's physical name
    EXPECT_EQ(st.piContexteNQ, &clContexte);
    EXPECT_EQ(st.nLangueRendue, 7);  // the language asked
    EXPECT_EQ(st.piBlocTraduction, nullptr);
    SetLangueElement(3);
    ASSERT_EQ((AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, &st)), nullptr);
    EXPECT_EQ(st.nLangueRendue, 3);
    EXPECT_EQ(RequetesElementsCompiles().back().nLangue, 7);

    // The older call: name and kind only, recorded as such.
    CKVBuffer clAncien;
    EXPECT_EQ((AppelSlotElement<CXError*, int, const wchar_t*, CKVBuffer*, int, int>(&vm, 376, 0, L"fen_interne",
                                                                                     &clAncien, 8, 0)),
              nullptr);
    EXPECT_EQ(clAncien.nGetSize(), sFichierFixture("FEN_Interne.kvw").size());
    CXError* e = AppelSlotElement<CXError*, int, const wchar_t*, CKVBuffer*, int, int>(&vm, 376, 0, L"FEN_Interne",
                                                                                       &clAncien, 2, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_CODE), 0u);
    const auto r = RequetesElementsCompiles();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r[2].bAncien && r[2].bTrouve && r[2].nType == 8);
    EXPECT_TRUE(r[3].bAncien && !r[3].bTrouve);
    EXPECT_EQ(vm.Journal().back(), "vm:376 pclChargeElementAncien(0, FEN_Interne, ptr, 2, 0)");
}

TEST(ElementsCompilesSansFixture, APhysicalNameLongerThanTheBufferIsCut) {
    const std::string sDossier = ::testing::TempDir() + "kvhost_elements_nom_long";
    std::system(("mkdir -p '" + sDossier + "'").c_str());
    const std::string sLong(300, 'n');
    std::ofstream(sDossier + "/elements.tsv") << "element\tFEN\t2\tFEN.kvw\t1\t" << sLong << "\n";
    std::ofstream(sDossier + "/FEN.kvw") << "abc";
    std::string err;
    ASSERT_TRUE(bChargeElementsCompiles(sDossier, err)) << err;
    CHostVM vm;
    // The buffer's room and a guard zone after it that must stay untouched.
    std::vector<wchar_t> tampon(kTAILLE_NOM_PHYSIQUE_ELEMENT + 8, L'#');
    CKVBuffer clBloc;
    STVMDataRequeteFichier st;
    st.pszElement = L"FEN";
    st.nTypeElement = 2;
    st.pclSortie = &clBloc;
    st.pszNomPhysique = tampon.data();
    ASSERT_EQ((AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, &st)), nullptr);
    EXPECT_EQ(std::wstring(tampon.data()), std::wstring(kTAILLE_NOM_PHYSIQUE_ELEMENT - 1, L'n'));
    for (size_t i = kTAILLE_NOM_PHYSIQUE_ELEMENT; i < tampon.size(); ++i) EXPECT_EQ(tampon[i], L'#') << i;
    EffaceElementsCompiles();
}

TEST(ElementsCompilesSansFixture, AMalformedSideTableIsRefusedAndNothingIsServed) {
    const std::string sDossier = ::testing::TempDir() + "kvhost_elements_malformes";
    std::system(("mkdir -p '" + sDossier + "'").c_str());
    std::string err;
    // A bad handle, kind, event, code line before its object, failure count.
    for (const char* pszLigne : {"element\tFEN\t2\tFEN.kvw\tzz\n", "element\tFEN\tx\tFEN.kvw\t1\n",
                                 "objet\tFEN\t1\t0,a\n", "code\tFEN\t34\tFerme()\n", "echec\tFEN\t1025\t-2\n"}) {
        std::ofstream(sDossier + "/elements.tsv") << pszLigne;
        EXPECT_FALSE(bChargeElementsCompiles(sDossier, err)) << pszLigne;
        EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    }
    EXPECT_FALSE(bChargeElementsCompiles(sDossier + "/absent", err));
    CHostVM vm;
    STVMDataRequeteFichier st;
    st.pszElement = L"FEN";
    st.nTypeElement = 2;
    EXPECT_NE((AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, &st)), nullptr);
    EXPECT_NE((AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, nullptr)), nullptr);
    EffaceElementsCompiles();
}

// ---- copies of an element in given languages ----
TEST(ElementsCompilesSansFixture, AnElementAskedInALanguageIsItsCopyInIt) {
    const std::string sDossier = ::testing::TempDir() + "kvhost_elements_langues";
    std::system(("mkdir -p '" + sDossier + "'").c_str());
    std::ofstream(sDossier + "/FEN.kvw") << "base";
    std::ofstream(sDossier + "/FEN.4.kvw") << "anglais";
    std::ofstream(sDossier + "/elements.tsv") << "element\tFEN\t2\tFEN.kvw\t10\nlangue\tFEN\t2\t4\tFEN.4.kvw\n";
    std::string err;
    ASSERT_TRUE(bChargeElementsCompiles(sDossier, err)) << err;
    CHostVM vm;
    struct Cas {
        int nLangue;
        const char* pszAttendu;  // null: no element (VMERR_ELEMENT_LANGUE)
    };
    for (const Cas& c : {Cas{0, "base"}, Cas{4, "anglais"}, Cas{8, nullptr}}) {
        CKVBuffer clBloc;
        STVMDataRequeteFichier st;
        st.pszElement = L"fen";
        st.nTypeElement = 2;
        st.pclSortie = &clBloc;
        st.nLangueDemandee = c.nLangue;
        CXError* pcl = AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, &st);
        if (!c.pszAttendu) {
            ASSERT_NE(pcl, nullptr) << c.nLangue;
            EXPECT_EQ(pcl->nGetUserErrorCode(), static_cast<unsigned>(VMERR_ELEMENT_LANGUE));
            continue;
        }
        ASSERT_EQ(pcl, nullptr) << c.nLangue;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(clBloc.pbyGetData()), clBloc.nGetSize()), c.pszAttendu);
        EXPECT_EQ(st.nHandleElement, 0x10u);
    }
    // A copy needs a language from 1 and a file.
    for (const char* pszLigne : {"langue\tFEN\t2\t0\tFEN.0.kvw\n", "langue\tFEN\t2\t4\t\n", "langue\tFEN\t2\t4\n"}) {
        std::ofstream(sDossier + "/elements.tsv") << pszLigne;
        EXPECT_FALSE(bChargeElementsCompiles(sDossier, err)) << pszLigne;
    }
    EffaceElementsCompiles();
}
// ---- end of copies in given languages ----

}  // namespace

// The element's file read whole into the caller's buffer, whatever it held
// before, position at the start: empty, larger than one read step, through
// both loading calls; a directory named as the file fails and leaves the
// buffer as it was.
TEST(ElementsCompilesSansFixture, TheFileIsReadWholeIntoTheCallersBuffer) {
    const std::string sDossier = ::testing::TempDir() + "kvhost_elements_lecture";
    std::system(("mkdir -p '" + sDossier + "/REP.kvw'").c_str());
    std::string sGrand(200000, '\0');
    for (size_t i = 0; i < sGrand.size(); ++i) sGrand[i] = static_cast<char>(i * 7 + i / 251);
    std::ofstream(sDossier + "/GRAND.kvw", std::ios::binary) << sGrand;
    std::ofstream(sDossier + "/VIDE.kvw", std::ios::binary);
    std::ofstream(sDossier + "/elements.tsv") << "element\tGRAND\t2\tGRAND.kvw\t1\n"
                                                 "element\tVIDE\t2\tVIDE.kvw\t2\n"
                                                 "element\tREP\t2\tREP.kvw\t3\n";
    std::string err;
    ASSERT_TRUE(bChargeElementsCompiles(sDossier, err)) << err;
    CHostVM vm;
    struct SCas {
        const wchar_t* pszNom;
        bool bAncien;  // the older loading call (slot 376)
        const std::string* psAttendu;  // null: the request fails
    };
    const std::string sVide;
    const SCas cas[] = {{L"GRAND", false, &sGrand}, {L"GRAND", true, &sGrand}, {L"VIDE", false, &sVide},
                        {L"VIDE", true, &sVide},    {L"REP", false, nullptr},   {L"REP", true, nullptr}};
    for (const SCas& c : cas) {
        SCOPED_TRACE(::testing::Message() << (c.bAncien ? "376 " : "336 ") << sVersUTF8(c.pszNom));
        CKVBuffer clBloc;
        const std::string sAvant(70000, 'x');
        clBloc.Set(sAvant.data(), sAvant.size());
        CXError* pclErreur = nullptr;
        if (c.bAncien) {
            pclErreur = AppelSlotElement<CXError*, int, const wchar_t*, CKVBuffer*, int, int>(&vm, 376, 0, c.pszNom,
                                                                                             &clBloc, 2, 0);
        } else {
            STVMDataRequeteFichier st;
            st.pszElement = c.pszNom;
            st.nTypeElement = 2;
            st.pclSortie = &clBloc;
            pclErreur = AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, &st);
        }
        const std::string sLu(reinterpret_cast<const char*>(clBloc.pbyGetData()), clBloc.nGetSize());
        if (!c.psAttendu) {
            ASSERT_NE(pclErreur, nullptr);
            EXPECT_EQ(pclErreur->nGetUserErrorCode(), static_cast<unsigned>(VMERR_ELEMENT_INTROUVABLE));
            EXPECT_EQ(sLu, sAvant);
            continue;
        }
        EXPECT_EQ(pclErreur, nullptr);
        EXPECT_TRUE(sLu == *c.psAttendu) << sLu.size();
        EXPECT_EQ(clBloc.nGetOffset(), 0u);
    }
    EffaceElementsCompiles();
}
