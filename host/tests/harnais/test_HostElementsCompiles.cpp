// Compiled elements written by host/fixtures/kvfixture.py from
// host/fixtures/exemple.yaml, served through slot 336 of IVM called by raw
// position, as the GUI module's window loader calls it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "base/abi/IVM.h"
#include "base/abi/IVMData.h"
#include "base/serial/KVBuffer.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostErreur.h"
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
            EXPECT_EQ(nErreurU32(e, ERR_OFS_CODE), static_cast<uint32_t>(VMERR_ELEMENT_INTROUVABLE)) << sCas;
            EXPECT_EQ(clBloc.nGetSize(), 0u) << sCas;
        }
    }
    // The side table's objects and declared events.
    uint64_t n = 0;
    ASSERT_TRUE(bIdentiteObjet(L"FEN_Saisie.BTN_OK", n));
    EXPECT_EQ(n, 0x4B56000000000102u);
    EXPECT_TRUE(bEvenementDeclare(n, 18));
    EXPECT_FALSE(bEvenementDeclare(n, 17));
    EXPECT_FALSE(bIdentiteObjet(L"FEN_Saisie.BTN_Absent", n));
}

TEST(ElementsCompilesSansFixture, AMalformedSideTableIsRefusedAndNothingIsServed) {
    const std::string sDossier = ::testing::TempDir() + "kvhost_elements_malformes";
    std::system(("mkdir -p '" + sDossier + "'").c_str());
    std::ofstream(sDossier + "/elements.tsv") << "element\tFEN\t2\tFEN.kvw\tzz\n";
    std::string err;
    EXPECT_FALSE(bChargeElementsCompiles(sDossier, err));
    EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    EXPECT_FALSE(bChargeElementsCompiles(sDossier + "/absent", err));
    CHostVM vm;
    STVMDataRequeteFichier st;
    st.pszElement = L"FEN";
    st.nTypeElement = 2;
    EXPECT_NE((AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, &st)), nullptr);
    EXPECT_NE((AppelSlotElement<CXError*, STVMDataRequeteFichier*>(&vm, 336, nullptr)), nullptr);
    EffaceElementsCompiles();
}

}  // namespace
