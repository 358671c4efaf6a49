// Question descriptions: the records of the fixture writer
// (host/fixtures/kvfixture.py, gui/application/tests/questions.yaml) read
// back, hand-made sections for the order of the cancel and default fields,
// the version branches and the bounds of counts and sizes, and the
// descriptions built in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBufferMark.h"
#include "gui/application/DescriptionQuestionExec.h"

namespace essai_question {

namespace {
using Octets = std::string;

Octets W(uint32_t n) { return Octets(reinterpret_cast<const char*>(&n), 4); }
Octets Q(uint64_t n) { return Octets(reinterpret_cast<const char*>(&n), 8); }
// A marked UTF-8 string (ASCII here), empty as one zero byte.
Octets S(const std::string& s) {
    if (s.empty()) return Octets(1, '\0');
    return W(0xF188CEFF) + W(static_cast<uint32_t>(s.size() + 13)) + s + Octets(1, '\0') + W(0xE198EDFE);
}
Octets Section(const Octets& corps) { return W(static_cast<uint32_t>(corps.size() + 4)) + corps; }
Octets Entete(uint32_t nVersion, uint32_t nLecteur) { return W(12) + W(nVersion) + W(nLecteur); }
Octets Bouton(const std::string& sLibelle, uint32_t nValeur) {
    return Section(Entete(0, 0) + S(sLibelle) + S("") + W(nValeur));
}
// The fields of a description up to its buttons, cancel then default.
Octets Debut(uint64_t nId, uint32_t nAnnulation, uint32_t nDefaut, uint32_t nBoutons) {
    return Q(nId) + S("m") + W(1) + S("") + W(nAnnulation) + W(nDefaut) + W(nBoutons);
}

void Charge(CKVBufferMark& b, const Octets& o) { b.SetAll(o.data(), o.size()); }
}  // namespace

TEST(DescriptionQuestionExec, ListFromTheFixtureWriter) {
    std::ifstream f(KV_QUESTIONS_PATH, std::ios::binary);
    ASSERT_TRUE(f) << KV_QUESTIONS_PATH;
    const Octets o((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    CKVBufferMark b;
    Charge(b, o);
    auto* pcl = new CListeDescriptionQuestionExec;
    pcl->AddRef();
    CXError e(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(pcl->bDeserialize(b, &e)) << e.nGetUserErrorCode();
    EXPECT_EQ(b.nGetOffset(), o.size());
    EXPECT_EQ(pcl->dwGetNumElement(), 3u);

    // The first of two with the same identifier stays.
    const CDescriptionQuestionExec* q = pcl->pclGetQuestion(0x4B56000000000A01u, &e);
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q->m_sMessage.pszGet(), L"Enregistrer les modifications ?");
    EXPECT_EQ(q->m_nType, 1);
    EXPECT_STREQ(q->m_sImage.pszGet(), L"question.png");
    EXPECT_EQ(q->m_nBoutonAnnulation, 2);
    EXPECT_EQ(q->m_nBoutonDefaut, 0);
    ASSERT_EQ(q->nGetNbBouton(), 3);
    const struct {
        const wchar_t* pszLibelle;
        const wchar_t* pszTexte2;
        int nValeur;
    } boutons[] = {{L"Oui", L"", 6}, {L"Non", L"second", 7}, {L"Annuler", L"", 2}};
    for (int i = 0; i < 3; ++i) {
        // The second button's section carries 4 bytes more than its fields.
        EXPECT_STREQ(q->pclGetBouton(i)->m_sLibelle.pszGet(), boutons[i].pszLibelle);
        EXPECT_STREQ(q->pclGetBouton(i)->m_sTexte2.pszGet(), boutons[i].pszTexte2);
        EXPECT_EQ(q->pclGetBouton(i)->m_nValeurRetour, boutons[i].nValeur);
    }
    EXPECT_EQ(q->m_nTypeChampSaisie, 2);
    ASSERT_EQ(q->m_clDescriptionChampSaisie.nGetSize(), 5u);
    EXPECT_EQ(std::memcmp(q->m_clDescriptionChampSaisie.pGetBuffer(), "\1\2\3\4\5", 5), 0);

    // Version 0: no input control.
    q = pcl->pclGetQuestion(0x4B56000000000A02u, &e);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_nType, 2);
    EXPECT_EQ(q->m_nBoutonAnnulation, -1);
    EXPECT_EQ(q->m_nBoutonDefaut, -1);
    EXPECT_EQ(q->nGetNbBouton(), 1);
    EXPECT_EQ(q->m_nTypeChampSaisie, 0);
    // Type 2 with size 0: an empty input control description.
    q = pcl->pclGetQuestion(0x4B56000000000A03u, &e);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_nTypeChampSaisie, 2);
    EXPECT_EQ(q->m_clDescriptionChampSaisie.nGetSize(), 0u);

    EXPECT_FALSE(e.bEstErreur());
    EXPECT_EQ(pcl->pclGetQuestion(0x99, &e), nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), 10200u);
    pcl->dwRelease();
}

TEST(DescriptionQuestionExec, CancelComesBeforeDefaultAndVersionsDecideTheTail) {
    // Version 0 stops after the buttons: the bytes behind them, shaped like
    // an input control, are skipped with the section, not read.
    const Octets v0 = Section(Entete(0, 1) + Debut(7, 5, 9, 1) + Bouton("B", 1) + W(2) + W(3) + "xyz");
    // Version 2: the input control, then the reserved word, then bytes of a
    // newer writer.
    const Octets v2 = Section(Entete(2, 1) + Debut(8, 1, 0, 0) + W(4) + W(3) + "abc" + W(0xEEEEEEEE) + "more");
    const Octets suite = W(0x12345678);
    CKVBufferMark b;
    Charge(b, v0 + v2 + suite);
    CDescriptionQuestionExec d0, d2;
    CXError e(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(d0.bDeserialize(b, &e));
    EXPECT_EQ(b.nGetOffset(), v0.size());
    EXPECT_EQ(d0.m_nIdentifiant, 7u);
    EXPECT_EQ(d0.m_nBoutonAnnulation, 5);
    EXPECT_EQ(d0.m_nBoutonDefaut, 9);
    EXPECT_EQ(d0.m_nTypeChampSaisie, 0);
    EXPECT_EQ(d0.m_clDescriptionChampSaisie.nGetSize(), 0u);
    ASSERT_TRUE(d2.bDeserialize(b, &e));
    EXPECT_EQ(b.nGetOffset(), v0.size() + v2.size());
    EXPECT_EQ(d2.m_nBoutonAnnulation, 1);
    EXPECT_EQ(d2.m_nBoutonDefaut, 0);
    EXPECT_EQ(d2.m_nTypeChampSaisie, 4);
    ASSERT_EQ(d2.m_clDescriptionChampSaisie.nGetSize(), 3u);
    EXPECT_EQ(std::memcmp(d2.m_clDescriptionChampSaisie.pGetBuffer(), "abc", 3), 0);
    EXPECT_FALSE(e.bEstErreur());
}

TEST(DescriptionQuestionExec, RefusedSectionsGiveTheirErrorAndTheReaderStaysInside) {
    const Octets boutonNeuf = Section(Entete(0, 1) + S("") + S("") + W(1));  // needs reader level 1
    struct Cas {
        const char* pszNom;
        Octets octets;
        unsigned nErreur;
        bool bFinSection;  // the reader ends at the section's end (else wherever the header stopped)
        bool bAvantBoutons = false;  // refused before any button is made or read
    } cas[] = {
        // Counts and sizes read from the record are bounded by the section.
        {"button count past the section", Section(Entete(0, 1) + Debut(1, 0, 0, 0x7FFFFFFF) + Bouton("A", 1)), 10201,
         true, true},
        {"button count of 2 with room for 1", Section(Entete(0, 1) + Debut(1, 0, 0, 2) + Bouton("A", 1)), 10201, true,
         true},
        {"input size past the section", Section(Entete(1, 1) + Debut(1, 0, 0, 0) + W(2) + W(0xFFFFFF00) + "ab"), 10201,
         true},
        {"input size one past", Section(Entete(1, 1) + Debut(1, 0, 0, 0) + W(2) + W(3) + "ab"), 10201, true},
        {"fields past the section", Section(Entete(0, 1) + Q(1)), 10201, true},
        {"button needing a newer reader", Section(Entete(0, 1) + Debut(1, 0, 0, 1) + boutonNeuf), 10202, true},
        {"description needing a newer reader", Section(Entete(0, 2) + Debut(1, 0, 0, 0)), 10202, false},
        {"header size below 12", Section(W(8) + W(0) + W(0) + Debut(1, 0, 0, 0)), 10201, false},
        {"section shorter than a header", W(8) + W(12) + W(0), 10201, false},
    };
    for (const Cas& c : cas) {
        CKVBufferMark b;
        const Octets o = c.octets + W(0xCAFE);  // what follows must stay unread
        Charge(b, o);
        CDescriptionQuestionExec d;
        CXError e(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(d.bDeserialize(b, &e)) << c.pszNom;
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur) << c.pszNom;
        if (c.bFinSection) EXPECT_EQ(b.nGetOffset(), c.octets.size()) << c.pszNom;
        if (c.bAvantBoutons) EXPECT_EQ(d.nGetNbBouton(), 0) << c.pszNom;
        EXPECT_LE(b.nGetOffset(), c.octets.size()) << c.pszNom;
    }
    // A list whose second description fails: false at the list's end.
    const Octets liste = Section(Entete(0, 0) + W(3) + Section(Entete(0, 1) + Debut(1, 0, 0, 0)) +
                                 Section(Entete(0, 1) + Debut(2, 0, 0, 9)));
    CKVBufferMark b;
    Charge(b, liste + W(1));
    auto* pcl = new CListeDescriptionQuestionExec;
    pcl->AddRef();
    CXError e(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(pcl->bDeserialize(b, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 10201u);
    EXPECT_EQ(b.nGetOffset(), liste.size());
    EXPECT_EQ(pcl->dwGetNumElement(), 1u);
    pcl->dwRelease();
}

TEST(DescriptionQuestionExec, ButtonsBuiltInMemoryAndCopies) {
    CDescriptionQuestionExec d;
    EXPECT_EQ(d.m_nType, 3);
    EXPECT_EQ(d.m_nBoutonDefaut, 0);
    EXPECT_EQ(d.m_nBoutonAnnulation, 0);
    for (const wchar_t* psz : {L"Oui", L"Non", L"Peut-être"}) d.AjouteBouton(psz);
    d.AjouteBoutonFromIDRes(10200);
    ASSERT_EQ(d.nGetNbBouton(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.pclGetBouton(i)->m_nValeurRetour, i + 1);
    EXPECT_GT(d.pclGetBouton(3)->m_sLibelle.nTaille(), 0);
    EXPECT_EQ(d.pclGetBouton(4), nullptr);
    d.m_clDescriptionChampSaisie.CopyBuffer("xy", 2);
    d.m_nIdentifiant = 12;

    CDescriptionQuestionExec c(d);
    ASSERT_EQ(c.nGetNbBouton(), 4);
    EXPECT_NE(c.pclGetBouton(0), d.pclGetBouton(0));
    EXPECT_STREQ(c.pclGetBouton(2)->m_sLibelle.pszGet(), L"Peut-être");
    EXPECT_NE(c.m_clDescriptionChampSaisie.pGetBuffer(), d.m_clDescriptionChampSaisie.pGetBuffer());
    EXPECT_EQ(c.m_clDescriptionChampSaisie.nGetSize(), 2u);
    EXPECT_EQ(c.m_nIdentifiant, 12u);
}

}  // namespace essai_question
