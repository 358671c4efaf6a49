// The binary-memo form scan: the forms and kinds recognised, their places in
// the text, the name buffers, the 256 recorded forms and those counted
// beyond, and the replacement of a form in the text.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "sql/filter/KVMemoScan.h"

namespace test_kvmemoscan {

struct SMemo {
    int nType;
    std::wstring sNom;
    int nDebut;
    int nLongueur;
    bool operator==(const SMemo& o) const {
        return nType == o.nType && sNom == o.sNom && nDebut == o.nDebut && nLongueur == o.nLongueur;
    }
};

std::ostream& operator<<(std::ostream& os, const SMemo& st) {
    return os << st.nType << ":" << std::string(st.sNom.begin(), st.sNom.end()) << "@" << st.nDebut << "+"
              << st.nLongueur;
}

std::vector<SMemo> tabScan(void* pCtx, const wchar_t* psz) {
    std::vector<SMemo> tab;
    const int n = KVMS_Scan(pCtx, psz);
    for (int i = 0; i < n; ++i) {
        wchar_t sz[300];
        SMemo st{};
        EXPECT_EQ(KVMS_GetMemoInfo(pCtx, i, sz, 300, &st.nType, &st.nDebut, &st.nLongueur), 1);
        st.sNom = sz;
        tab.push_back(st);
    }
    return tab;
}

class KVMemoScan : public ::testing::Test {
protected:
    void TearDown() override { KVMS_Free(m_pCtx); }
    void* m_pCtx = KVMS_Alloc();
};

TEST_F(KVMemoScan, FormsAndKinds) {
    ASSERT_NE(m_pCtx, nullptr);
    struct SCas {
        const wchar_t* pszTexte;
        std::vector<SMemo> tabAttendu;
    } tab[] = {
        {L"INSERT INTO T VALUES ({KVMemoBinaire('/tmp/a b.jpg')})", {{KVMS_FICHIER, L"/tmp/a b.jpg", 22, 31}}},
        {L"{kvmemobinaire('PHOTO','Champ')}", {{KVMS_CHAMP, L"PHOTO", 0, 32}}},
        {L"{kvmemobinaire('PHOTO', 'TextFile')}", {{KVMS_FICHIER_TEXTE, L"PHOTO", 0, 36}}},
        {L"{KVMEMOBINAIRE(\"PHOTO\",\"champtexte\")}", {{KVMS_CHAMP_TEXTE, L"PHOTO", 0, 37}}},
        {L"{KVMemoBinaire('PHOTO','Field')}{KVMemoBinaire('N','TextField')}",
         {{KVMS_CHAMP, L"PHOTO", 0, 32}, {KVMS_CHAMP_TEXTE, L"N", 32, 32}}},
        {L"{KVMemoBinaire('PHOTO','Image')}", {{KVMS_FICHIER, L"PHOTO", 0, 32}}},
        // A doubled quote in a one-argument name stands for one quote.
        {L"{KVMemoBinaire('l''été')}", {{KVMS_FICHIER, L"l'été", 0, 25}}},
        // Spaces between the tokens.
        {L"x = { KVMemoBinaire ( 'f' ) }", {{KVMS_FICHIER, L"f", 4, 25}}},
        // A line end before the keyword joins its word: no form.
        {L"{\nKVMemoBinaire('f')}", {}},
        {L"{KVMemoBinaire(f)}", {}},
        {L"{KVMemoBinaire('f')", {}},
        {L"SELECT * FROM T WHERE N = 'KVMemoBinaire'", {}},
        // A number between the forms empties the buffers without harm.
        {L"{KVMemoBinaire('a')} 12 {KVMemoBinaire('b')}", {{KVMS_FICHIER, L"a", 0, 20}, {KVMS_FICHIER, L"b", 24, 20}}},
        // A string that never closes ends the scan.
        {L"{KVMemoBinaire('a')} 'x {KVMemoBinaire('b')}", {{KVMS_FICHIER, L"a", 0, 20}}},
        {L"", {}},
    };
    for (const SCas& c : tab) EXPECT_EQ(tabScan(m_pCtx, c.pszTexte), c.tabAttendu) << std::wstring(c.pszTexte).size();
}

TEST_F(KVMemoScan, AtMost256FormsRecordedTheRestCounted) {
    std::wstring s;
    for (int i = 0; i < 257; ++i) s += L"{KVMemoBinaire('f" + std::to_wstring(i) + L"')},";
    EXPECT_EQ(KVMS_Scan(m_pCtx, s.c_str()), KVMS_NB_MAX);
    EXPECT_EQ(KVMS_nGetNbIgnore(m_pCtx), 1);
    wchar_t sz[8];
    int nType = -1;
    EXPECT_EQ(KVMS_GetMemoInfo(m_pCtx, 255, sz, 8, &nType, nullptr, nullptr), 1);
    EXPECT_STREQ(sz, L"f255");
    EXPECT_EQ(KVMS_GetMemoInfo(m_pCtx, 256, sz, 8, &nType, nullptr, nullptr), 0);
    // A new scan starts again.
    EXPECT_EQ(KVMS_Scan(m_pCtx, L"{KVMemoBinaire('x')}"), 1);
    EXPECT_EQ(KVMS_nGetNbIgnore(m_pCtx), 0);
}

TEST_F(KVMemoScan, NullContextAndBadIndexes) {
    EXPECT_EQ(KVMS_Scan(nullptr, L"{KVMemoBinaire('f')}"), 0);
    KVMS_Free(nullptr);
    EXPECT_EQ(KVMS_GetMemoInfo(nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(KVMS_Scan(m_pCtx, L"{KVMemoBinaire('fichier')}"), 1);
    EXPECT_EQ(KVMS_GetMemoInfo(m_pCtx, -1, nullptr, 0, nullptr, nullptr, nullptr), 0);
    // The name is cut to the room given.
    wchar_t sz[4];
    EXPECT_EQ(KVMS_GetMemoInfo(m_pCtx, 0, sz, 4, nullptr, nullptr, nullptr), 1);
    EXPECT_STREQ(sz, L"fic");
}

TEST_F(KVMemoScan, ReplaceMovesTheLaterForms) {
    wchar_t sz[80];
    std::wcscpy(sz, L"A {KVMemoBinaire('a')} B {KVMemoBinaire('b')} C");
    ASSERT_EQ(KVMS_Scan(m_pCtx, sz), 2);
    // Same length: in place.
    EXPECT_EQ(KVMS_ReplaceMemo(m_pCtx, sz, 0, L"?------------------?", 80), 0 + 1);
    EXPECT_STREQ(sz, L"A ?------------------? B {KVMemoBinaire('b')} C");
    // Shorter: the second form moves back.
    EXPECT_EQ(KVMS_ReplaceMemo(m_pCtx, sz, 0, L"?", 80), 1);
    EXPECT_STREQ(sz, L"A ? B {KVMemoBinaire('b')} C");
    int nDebut = 0, nLongueur = 0;
    KVMS_GetMemoInfo(m_pCtx, 1, nullptr, 0, nullptr, &nDebut, &nLongueur);
    EXPECT_EQ(nDebut, 6);
    EXPECT_EQ(nLongueur, 20);
    EXPECT_EQ(KVMS_ReplaceMemo(m_pCtx, sz, 1, L"@p2", 80), 1);
    EXPECT_STREQ(sz, L"A ? B @p2 C");
    // A replacement that does not fit leaves the text as it was.
    EXPECT_EQ(KVMS_ReplaceMemo(m_pCtx, sz, 1, L"@parametre_trop_long", 20), 0);
    EXPECT_STREQ(sz, L"A ? B @p2 C");
    EXPECT_EQ(KVMS_ReplaceMemo(m_pCtx, sz, 2, L"x", 80), 0);
}

TEST(KVMemoScanOutils, PurgeDoubleAndTokenText) {
    wchar_t sz[16];
    PurgeDouble(sz, L"a''b'''c", 16, L'\'');
    EXPECT_STREQ(sz, L"a'b''c");
    PurgeDouble(sz, L"abcdef", 4, L'\'');
    EXPECT_STREQ(sz, L"abc");
    sz[0] = L'z';
    PurgeDouble(sz, L"abc", 1, L'\'');
    EXPECT_STREQ(sz, L"");
    sz[0] = L'z';
    PurgeDouble(sz, L"abc", 0, L'\'');
    EXPECT_EQ(sz[0], L'z');
    GetTokenText(L"0123456789", 2, 6, sz, 3);
    EXPECT_STREQ(sz, L"234");
}

}  // namespace test_kvmemoscan
