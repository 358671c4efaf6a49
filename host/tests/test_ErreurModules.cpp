// Error objects across modules: one test module fills, copies, moves into
// and clears an error object that the other built, as the modules and the
// virtual machine hand them to each other. Each module counts the text
// blocks its own error code allocated and has not freed: a block must be
// freed by the code that allocated it, which is always the code of the
// object holding it. The host reads the objects through its own copy of
// their layout, and both modules describe them through their own code.
#include <gtest/gtest.h>

#include <string>

#include "host/driver/ModuleHost.h"
#include "host/services/HostErreur.h"
#include "host/tests/partage/TestErreurProxy.h"

using namespace kvhost;

namespace {

class ErreurModules : public ::testing::Test {
protected:
    void SetUp() override {
        m_nVivants = StrMemAlloc().nGetNbBufferVivant();
        m_nLangue = Settings().nLangueVM;
        std::string err;
        m_a = CModule::Charge(KV_TESTMOD_PATH, err);
        ASSERT_TRUE(m_a) << err;
        m_b = CModule::Charge(KV_TESTMOD2_PATH, err);
        ASSERT_TRUE(m_b) << err;
        A = Table(*m_a);
        B = Table(*m_b);
        ASSERT_TRUE(A && B);
        ASSERT_EQ(A->nModule, 99u);
        ASSERT_EQ(B->nModule, 98u);
        m_nTextesA = A->nNbTexteVivant();
        m_nTextesB = B->nNbTexteVivant();
    }
    void TearDown() override {
        if (A && B) {
            EXPECT_EQ(A->nNbTexteVivant(), m_nTextesA);
            EXPECT_EQ(B->nNbTexteVivant(), m_nTextesB);
        }
        m_b.reset();
        m_a.reset();
        Settings().nLangueVM = m_nLangue;
        EXPECT_EQ(StrMemAlloc().nGetNbBufferVivant(), m_nVivants);
    }
    static const STTestErreur* Table(const CModule& m) {
        auto query = m.Symbole<void* (*)(int)>("pQueryProxy");
        return query ? static_cast<const STTestErreur*>(query(KV_PROXY_TEST_ERREUR)) : nullptr;
    }
    // Text blocks held by each module's objects since the start.
    long TextesA() const { return A->nNbTexteVivant() - m_nTextesA; }
    long TextesB() const { return B->nNbTexteVivant() - m_nTextesB; }
    static std::wstring Decrit(const STTestErreur* t, const CXError* e) {
        std::wstring s(16384, L'\0');
        s.resize(static_cast<size_t>(t->nDecrit(e, s.data(), static_cast<int>(s.size()))));
        return s;
    }

    std::unique_ptr<CModule> m_a, m_b;
    const STTestErreur* A = nullptr;
    const STTestErreur* B = nullptr;
    long m_nVivants = 0, m_nTextesA = 0, m_nTextesB = 0;
    int m_nLangue = 12;
};

// What the host reads of an object filled by Remplit(nCode = 98001, name).
void VerifieRempli98(const CXError* e, const std::wstring& sNom, uint32_t nProprietaire) {
    EXPECT_EQ(nErreurU32(e, ERR_OFS_NIVEAU), 2u);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_CODE), 98001u);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_ID_DETAIL), 98001u);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_MODULE), nProprietaire) << "the builder's number";
    EXPECT_EQ(sErreurTexte(e, ERR_OFS_NOM_MODULE), L"kv250ts264.so") << "the filler's identity";
    EXPECT_EQ(sErreurTexte(e, ERR_OFS_MSG_UTILISATEUR),
              L"Le module 98 ne trouve pas « " + sNom + L" ».\r\nLe module 98 ne trouve pas « sous-" + sNom + L" ».");
    EXPECT_EQ(sErreurTexte(e, ERR_OFS_MSG_DEBUG), L"rempli par le module 98");
    EXPECT_EQ(nErreurU32(e, ERR_OFS_CODE_SYSTEME), 2u);
    EXPECT_EQ(sErreurTexte(e, ERR_OFS_FONCTION), L"fOuvre");
    EXPECT_EQ(nErreurU8(e, ERR_OFS_SYNTAXE), 1u);
    EXPECT_EQ(sErreurTexte(e, ERR_OFS_LIBELLE), L"Initialisation de FEN");
    EXPECT_EQ(sErreurTexte(e, ERR_OFS_OBJET), L"FEN.SAI");
    EXPECT_EQ(nErreurU16(e, ERR_OFS_LIGNE), 3u);
    EXPECT_EQ(ErreurIds(e), std::vector<uint32_t>{9801});
    const auto infos = ErreurInfos(e);
    ASSERT_EQ(infos.size(), 5u);
    EXPECT_EQ(infos[0], (std::pair<uint32_t, uint64_t>{41, 1}));
    EXPECT_EQ(infos[1], (std::pair<uint32_t, uint64_t>{42, 2}));
    EXPECT_EQ(infos[2].first, 45u);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(infos[2].second)), L"principal");
    EXPECT_EQ(infos[3].first, 1u);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(infos[3].second)), sNom);
    EXPECT_EQ(infos[4], (std::pair<uint32_t, uint64_t>{12, 1234567890123}));
    const auto sous = ErreurSousErreurs(e);
    ASSERT_EQ(sous.size(), 1u);
    EXPECT_EQ(nErreurU32(sous[0], ERR_OFS_CODE), 98001u);
    EXPECT_EQ(nErreurU32(sous[0], ERR_OFS_MODULE), nProprietaire) << "a sub-error takes its parent's number";
}

TEST_F(ErreurModules, ObjectBuiltByOneModuleFilledByTheOther) {
    CXError* e = A->pclCree();
    EXPECT_EQ(nErreurU32(e, ERR_OFS_NIVEAU), 1u);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_MODULE), 99u);
    B->Remplit(e, 98001, L"base.fic");
    VerifieRempli98(e, L"base.fic", 99);
    EXPECT_GT(TextesA(), 0) << "the texts were allocated by the builder's code";
    EXPECT_EQ(TextesB(), 0) << "none by the filler's, whose own sub-error object is gone";
    // Both modules read it the same way.
    const std::wstring sA = Decrit(A, e), sB = Decrit(B, e);
    EXPECT_EQ(sA, sB);
    EXPECT_NE(sA.find(L"EIT_RECNUM : <1234567890123>\n"), std::wstring::npos) << std::string(sA.begin(), sA.end());
    EXPECT_NE(sA.find(L"EIT_SRCFILE : <base.fic>\n"), std::wstring::npos);
    EXPECT_NE(sA.find(L"EIT_TYPE_KVFILE : <1>\nEIT_IDCODE : <2>\n"), std::wstring::npos) << "32-bit fields as numbers";
    // The filler clears it: the builder's code frees the blocks.
    B->RAZ(e);
    EXPECT_EQ(TextesA(), 0);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_NIVEAU), 1u);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_MODULE), 99u);
    // Filled again, then released by the host through the object's own release.
    B->Remplit(e, 98001, L"b");
    EXPECT_EQ(nReleaseErreur(e), 0u);
    EXPECT_EQ(TextesA(), 0);
    EXPECT_EQ(TextesB(), 0);
}

TEST_F(ErreurModules, MessagesInTheFillersLanguage) {
    struct {
        int nLangue;
        const wchar_t* pszAttendu;
    } const cas[] = {
        {12, L"Le module 98 ne trouve pas « x »."},
        {9, L"Module 98 cannot find \"x\"."},
        {10, L"El módulo 98 no encuentra «x»."},
    };
    CXError* e = A->pclCree();
    for (const auto& c : cas) {
        Settings().nLangueVM = c.nLangue;
        B->Remplit(e, 98001, L"x");
        const std::wstring s = sErreurTexte(e, ERR_OFS_MSG_UTILISATEUR);
        EXPECT_EQ(s.substr(0, s.find(L'\r')), c.pszAttendu) << c.nLangue;
    }
    // The module's own code with its own table: the base library's messages too.
    Settings().nLangueVM = 9;
    A->Remplit(e, 10201, L"x");
    const std::wstring s = sErreurTexte(e, ERR_OFS_MSG_UTILISATEUR);
    EXPECT_EQ(s.substr(0, s.find(L'\r')), L"The description is damaged or incomplete.");
    EXPECT_EQ(sErreurTexte(e, ERR_OFS_NOM_MODULE), L"kv250tst64.so");
    // A code of the other module's table is not defined here.
    A->Remplit(e, 98001, L"x");
    EXPECT_EQ(nErreurU32(e, ERR_OFS_NIVEAU), 3u);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_CODE), 0u);
    EXPECT_EQ(sErreurTexte(e, ERR_OFS_MSG_DEBUG),
              L"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <98001>##\r\n"
              L"rempli par le module 99");
    A->nRelease(e);
}

TEST_F(ErreurModules, CopiesAndMovesBetweenObjectsOfBothModules) {
    CXError* src = B->pclCree();
    CXError* dst = A->pclCree();
    B->Remplit(src, 98001, L"c.fic");
    const long nB = TextesB();
    EXPECT_GT(nB, 0);
    // A full copy by either module's code: the copies belong to the destination's builder.
    A->Copie(dst, src, 0);
    VerifieRempli98(dst, L"c.fic", 99);
    EXPECT_EQ(TextesB(), nB);
    const long nA = TextesA();
    EXPECT_GT(nA, 0);
    B->Copie(dst, src, 0);
    EXPECT_EQ(ErreurSousErreurs(dst).size(), 2u) << "the source's sub-errors come after the object's own";
    A->RAZ(dst);
    EXPECT_EQ(TextesA(), 0);
    // A move between objects of different modules copies through the
    // destination's code and clears the source through its own.
    B->Copie(dst, src, 1);
    VerifieRempli98(dst, L"c.fic", 99);
    EXPECT_EQ(TextesB(), 0) << "the source's blocks were freed by its builder";
    EXPECT_EQ(nErreurU32(src, ERR_OFS_NIVEAU), 1u);
    EXPECT_TRUE(ErreurSousErreurs(src).empty());
    // And back the other way.
    A->Copie(src, dst, 1);
    VerifieRempli98(src, L"c.fic", 98);
    EXPECT_EQ(TextesA(), 0);
    EXPECT_GT(TextesB(), 0);
    EXPECT_EQ(B->nRelease(src), 0u);
    EXPECT_EQ(nReleaseErreur(dst), 0u);
}

TEST_F(ErreurModules, ThrownInOneModuleHandedIntoTheOthersObject) {
    CXError* dst = B->pclCree();
    B->Remplit(dst, 98001, L"ancien");
    A->LanceEtTransmet(dst, 99001, L"lancé.txt");
    EXPECT_EQ(nErreurU32(dst, ERR_OFS_NIVEAU), 3u);
    EXPECT_EQ(nErreurU32(dst, ERR_OFS_CODE), 99001u);
    EXPECT_EQ(nErreurU32(dst, ERR_OFS_MODULE), 98u);
    EXPECT_EQ(sErreurTexte(dst, ERR_OFS_MSG_UTILISATEUR), L"Le fichier « lancé.txt » est introuvable.");
    EXPECT_EQ(sErreurTexte(dst, ERR_OFS_NOM_MODULE), L"kv250tst64.so");
    EXPECT_TRUE(ErreurSousErreurs(dst).empty()) << "the move replaced the sub-errors";
    EXPECT_EQ(TextesA(), 0) << "the thrown object's blocks went back to the thrower's code";
    EXPECT_GT(TextesB(), 0);
    EXPECT_EQ(Decrit(A, dst), Decrit(B, dst));
    B->nRelease(dst);
}

TEST_F(ErreurModules, VirtualMachineFillsThroughTheObjectsOwnOperations) {
    CXError* e = B->pclCree();
    B->Remplit(e, 98001, L"m");
    GlobalFactory()->RemplitErreur(e, 100, 0, 0);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_NIVEAU), 3u);
    EXPECT_EQ(nErreurU32(e, ERR_OFS_CODE), 100u);
    EXPECT_EQ(sErreurTexte(e, ERR_OFS_MSG_UTILISATEUR), L"Mémoire insuffisante.");
    EXPECT_EQ(TextesA(), 0);
    B->nRelease(e);
}

}  // namespace
