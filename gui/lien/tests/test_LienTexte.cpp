// Link texts, the operations that rename the file or the item, the type
// table and the link's stream (records from the fixture writer and bytes
// made here).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "gui/lien/LienNQ.h"
#include "gui/lien/tests/ChampLienEssai.h"

namespace lientexte {

struct STCasTexte {
    const wchar_t* pszTexte;
    bool bOk;
    const wchar_t *pszFichier, *pszRubrique;
    int nIndice;
    // First and second secondary links: file, key, read item, index.
    const wchar_t *pszFic1, *pszCle1, *pszRub1;
    int nIndice1;
    const wchar_t *pszFic2, *pszCle2, *pszRub2;
};

const STCasTexte gtabCas[] = {
    {L"CUSTOMER.NAME", true, L"CUSTOMER", L"NAME", -1, L"", L"", L"", -1, L"", L"", L""},
    {L"CUSTOMER.PHONE[2]", true, L"CUSTOMER", L"PHONE", 2, L"", L"", L"", -1, L"", L"", L""},
    {L"CUSTOMER.PHONE[2147483647]", true, L"CUSTOMER", L"PHONE", 2147483647, L"", L"", L"", -1, L"", L"", L""},
    {L"CUSTOMER.NAME.EXTRA", true, L"CUSTOMER", L"NAME", -1, L"", L"", L"", -1, L"", L"", L""},
    {L"", true, L"", L"", -1, L"", L"", L"", -1, L"", L"", L""},
    {L"ORDER.CUSTID\tCUSTOMER.CUSTID.NAME", true, L"ORDER", L"CUSTID", -1, L"CUSTOMER", L"CUSTID", L"NAME", -1, L"",
     L"", L""},
    {L"ORDER.CUSTID\tCUSTOMER.CUSTID:NAME", true, L"ORDER", L"CUSTID", -1, L"CUSTOMER", L"CUSTID", L"NAME", -1, L"",
     L"", L""},
    {L"ORDER.CUSTID\tCUSTOMER.CUSTID.PHONE[3]\tCITY.CITYID.LABEL", true, L"ORDER", L"CUSTID", -1, L"CUSTOMER",
     L"CUSTID", L"PHONE", 3, L"CITY", L"CITYID", L"LABEL"},
    // An empty read item is accepted; an empty first secondary link is none.
    {L"ORDER.CUSTID\tCUSTOMER.CUSTID", true, L"ORDER", L"CUSTID", -1, L"CUSTOMER", L"CUSTID", L"", -1, L"", L"", L""},
    {L"ORDER.CUSTID\t", true, L"ORDER", L"CUSTID", -1, L"", L"", L"", -1, L"", L"", L""},
    {L"CUSTOMER.PHONE[2", false},
    {L"CUSTOMER", false},
    {L".NAME", false},
    {L"CUSTOMER.", false},
    {L"CUSTOMER.[3]", false},
    // An index past 32 bits is malformed, not wrapped.
    {L"CUSTOMER.PHONE[2147483648]", false},
    {L"CUSTOMER.PHONE[99999999999999999999]", false},
    {L"ORDER.CUSTID\tCUSTOMER.CUSTID.PHONE[4294967297]", false},
    {L"ORDER.CUSTID\t.CUSTID.NAME", false},
    {L"ORDER.CUSTID\tCUSTOMER..NAME", false},
    {L"ORDER.CUSTID\tCUSTOMER.CUSTID.NAME\tCITY", false},
};

TEST(LienTexte, TableDesTextes) {
    for (const STCasTexte& c : gtabCas) {
        SCOPED_TRACE(testing::Message() << "text " << std::wstring(c.pszTexte).c_str());
        CLienNQ clLien(1);
        CXErrorModule clErreur;
        ASSERT_EQ(clLien.bSetLienAsText(c.pszTexte, nullptr, &clErreur), c.bOk);
        EXPECT_STREQ(clLien.sGetLien().pszGet(), c.pszTexte);
        if (!c.bOk) {
            EXPECT_EQ(clErreur.nGetUserErrorCode(), 10075u);
            EXPECT_NE(std::wstring(clErreur.pszGetUserMessage()).find(c.pszTexte), std::wstring::npos);
            EXPECT_STREQ(clLien.stGetPrimaire().m_sFichier.pszGet(), L"");
            EXPECT_STREQ(clLien.stGetSecondaire1().m_sFichier.pszGet(), L"");
            continue;
        }
        EXPECT_STREQ(clLien.stGetPrimaire().m_sFichier.pszGet(), c.pszFichier);
        EXPECT_STREQ(clLien.stGetPrimaire().m_sRubrique.pszGet(), c.pszRubrique);
        EXPECT_EQ(clLien.stGetPrimaire().m_nIndice, c.nIndice);
        EXPECT_STREQ(clLien.stGetSecondaire1().m_sFichier.pszGet(), c.pszFic1);
        EXPECT_STREQ(clLien.stGetSecondaire1().m_sRubriqueCle.pszGet(), c.pszCle1);
        EXPECT_STREQ(clLien.stGetSecondaire1().m_sRubrique.pszGet(), c.pszRub1);
        EXPECT_EQ(clLien.stGetSecondaire1().m_nIndice, c.nIndice1);
        EXPECT_STREQ(clLien.stGetSecondaire2().m_sFichier.pszGet(), c.pszFic2);
        EXPECT_STREQ(clLien.stGetSecondaire2().m_sRubriqueCle.pszGet(), c.pszCle2);
        EXPECT_STREQ(clLien.stGetSecondaire2().m_sRubrique.pszGet(), c.pszRub2);
    }
}

TEST(LienTexte, FichierEtRubriqueReconstruisentLeTexte) {
    CLienNQ clLien(1);
    ASSERT_TRUE(clLien.bSetLienAsText(L"ORDER.CUSTID\tCUSTOMER.CUSTID.NAME", nullptr, nullptr));
    clLien.SetFichierEtRubrique(L"A", L"B", -1);
    EXPECT_STREQ(clLien.sGetLien().pszGet(), L"A.B");
    EXPECT_STREQ(clLien.stGetSecondaire1().m_sFichier.pszGet(), L"");
    EXPECT_STREQ(clLien.stGetSecondaire1().m_sRubriqueCle.pszGet(), L"");
    clLien.SetFichierEtRubrique(L"A", L"B", 3);
    EXPECT_STREQ(clLien.sGetLien().pszGet(), L"A.B[3]");
    EXPECT_EQ(clLien.stGetPrimaire().m_nIndice, 3);

    // Renaming the primary file keeps the rest of the text and the
    // secondary files.
    ASSERT_TRUE(clLien.bSetLienAsText(L"ORDER.CUSTID\tORDER.ID.TOTAL", nullptr, nullptr));
    clLien.SetFichierBase(L"ORDER2024");
    EXPECT_STREQ(clLien.sGetLien().pszGet(), L"ORDER2024.CUSTID\tORDER.ID.TOTAL");
    EXPECT_STREQ(clLien.stGetPrimaire().m_sFichier.pszGet(), L"ORDER2024");
    EXPECT_STREQ(clLien.stGetSecondaire1().m_sFichier.pszGet(), L"ORDER");
    clLien.SetFichierBase(L"order2024");  // exact comparison: a rename
    EXPECT_STREQ(clLien.sGetLien().pszGet(), L"order2024.CUSTID\tORDER.ID.TOTAL");
    CLienNQ clVide(1);
    clVide.SetFichierBase(L"X");
    EXPECT_STREQ(clVide.sGetLien().pszGet(), L"");
    EXPECT_STREQ(clVide.stGetPrimaire().m_sFichier.pszGet(), L"");
}

TEST(LienTexte, LienSecondaireDepuisUnLien) {
    CLienNQ::STLienUnFichierNQ st;
    st.m_sFichier = L"CUSTOMER";
    st.m_sFichierEffectif = L"Q_CUSTOMER";
    st.m_sRubrique = L"CUSTID";
    st.m_nIndice = 2;
    const CLienNQ::STLienSecondaireUnFichierNQ stSec(st);
    EXPECT_STREQ(stSec.m_sRubriqueCle.pszGet(), L"CUSTID");
    EXPECT_STREQ(stSec.m_sFichier.pszGet(), L"CUSTOMER");
    EXPECT_EQ(stSec.m_nIndice, 2);
    // The effective name is resolved again by each copy.
    EXPECT_STREQ(stSec.m_sFichierEffectif.pszGet(), L"");
}

TEST(LienTexte, TableDesTypes) {
    const int tabAttendu[40] = {0,   9,   18, 7,  6,   8,   11,  12,  5,   3,   128, 129, 2,   12,
                                128, 18,  28, 10, 28,  9,   5,   18,  4,   28,  26,  27,  17,  1,
                                8,   110, 110, 13, 135, 136, 154, 154, 155, 155, 18,  0};
    for (int n = 0; n <= 39; ++n) EXPECT_EQ(CLienNQ::eGetKLTypeFromNQType(n), tabAttendu[n]) << n;
    EXPECT_EQ(CLienNQ::eGetKLTypeFromNQType(-1), 0);
    EXPECT_FALSE(CFormuleLienNQ::s_bEstFormule(L"#FORMULE#="));
}

// ---------------------------------------------------------------------------
// Stream

std::vector<uint8_t> Fixture(const char* pszNom) {
    std::ifstream f(std::string(KV_LIENS_PATH) + "/" + pszNom + ".kvl", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct STLecture {
    bool bErreur = false;
    unsigned nCode = 0;
    size_t nPosition = 0, nTaille = 0;
};

STLecture Lit(CLienNQ& clLien, const std::vector<uint8_t>& tab, lienessai::CChampLien* pclChamp = nullptr) {
    CKVBuffer clBuffer;
    clBuffer.SetAll(tab.data(), tab.size());
    STLecture st;
    st.nTaille = tab.size();
    try {
        clLien.Deserialise(clBuffer, pclChamp);
    } catch (const CXError& e) {
        st.bErreur = true;
        st.nCode = e.nGetUserErrorCode();
    }
    st.nPosition = clBuffer.nGetOffset();
    return st;
}

TEST(LienFlux, FixturesDuRedacteur) {
    struct STCas {
        const char* pszFichier;
        unsigned nErreur;  // 0: read
        const wchar_t* pszTexte;
        bool bFormule;
        int nActif;
    } const tab[] = {
        {"lien_simple", 0, L"CUSTOMER.NAME", false, 0},
        {"lien_chaine", 0, L"ORDER.CUSTID\tCUSTOMER.CUSTID.NAME", false, 0},
        {"lien_formule", 0, L"CUSTOMER.CITY", true, 1},
        {"lien_formule_inactive", 0, L"CUSTOMER.CITY", true, 0},
        // A newer writer's bytes inside the size are skipped.
        {"lien_formule_future", 0, L"ORDER.TOTAL", true, 1},
        {"lien_formule_ancienne", 10014, nullptr, false, 0},
        {"lien_formule_recente", 10084, nullptr, false, 0},
        {"lien_formule_taille", 10011, nullptr, false, 0},
    };
    for (const STCas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        const std::vector<uint8_t> tabOctets = Fixture(c.pszFichier);
        ASSERT_FALSE(tabOctets.empty());
        lienessai::CChampLien clChamp;
        CLienNQ clLien(1);
        const STLecture st = Lit(clLien, tabOctets, &clChamp);
        EXPECT_EQ(st.bErreur ? st.nCode : 0u, c.nErreur);
        if (c.nErreur) {
            EXPECT_EQ(clLien.pclGetFormule(), nullptr);
            continue;
        }
        EXPECT_EQ(st.nPosition, st.nTaille);
        EXPECT_STREQ(clLien.sGetLien().pszGet(), c.pszTexte);
        ASSERT_EQ(clLien.pclGetFormule() != nullptr, c.bFormule);
        if (!c.bFormule) continue;
        EXPECT_EQ(clLien.pclGetFormule()->m_nActif, c.nActif);
        EXPECT_EQ(clLien.pclGetFormule()->m_pclChamp, &clChamp);
        // Written back: the same bytes, without a newer writer's extra.
        CKVBuffer clSortie;
        clLien.Serialise(clSortie);
        const std::vector<uint8_t> tabRelu(clSortie.pbyGetData(), clSortie.pbyGetData() + clSortie.nGetSize());
        if (std::string(c.pszFichier) != "lien_formule_future") EXPECT_EQ(tabRelu, tabOctets);
        CLienNQ clRelu(1);
        ASSERT_FALSE(Lit(clRelu, tabRelu).bErreur);
        EXPECT_STREQ(clRelu.sGetLien().pszGet(), c.pszTexte);
        ASSERT_NE(clRelu.pclGetFormule(), nullptr);
        EXPECT_EQ(clRelu.pclGetFormule()->m_nActif, c.nActif);
    }
}

TEST(LienFlux, EnregistrementsCourts) {
    // The formula marker and text, then the formula record cut at each word.
    const std::vector<uint8_t> tabComplet = Fixture("lien_formule");
    ASSERT_GT(tabComplet.size(), 12u);
    // (A cut inside a stored string may read as an old 8-bit text: only
    // the empty stream and the cuts inside the record are short.)
    std::vector<size_t> tabCoupes = {0};
    for (size_t n = tabComplet.size() - 12; n < tabComplet.size(); ++n) tabCoupes.push_back(n);
    for (size_t nCoupe : tabCoupes) {
        SCOPED_TRACE(nCoupe);
        std::vector<uint8_t> tab(tabComplet.begin(), tabComplet.begin() + static_cast<long>(nCoupe));
        CLienNQ clLien(1);
        const STLecture st = Lit(clLien, tab);
        ASSERT_TRUE(st.bErreur);
        EXPECT_EQ(st.nCode, 10011u);
        EXPECT_EQ(st.nPosition, st.nTaille);
        EXPECT_EQ(clLien.pclGetFormule(), nullptr);
    }
    // A text that is no link is kept as the text, without parts or error.
    CKVBuffer clBuffer;
    clBuffer << CTString(L"CUSTOMER");
    CLienNQ clLien(1);
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    clLien.Deserialise(clBuffer, nullptr);
    EXPECT_STREQ(clLien.sGetLien().pszGet(), L"CUSTOMER");
    EXPECT_STREQ(clLien.stGetPrimaire().m_sFichier.pszGet(), L"");
}

}  // namespace lientexte
