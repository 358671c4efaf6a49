#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/system/ProfileString.h"
#include "base/system/tests/SystemeTestOutils.h"

namespace {

std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// UTF-16 little endian with its mark, from a wide text of BMP characters.
std::string sUTF16(const std::wstring& s) {
    std::string r = "\xFF\xFE";
    for (wchar_t c : s) {
        r += static_cast<char>(c & 0xFF);
        r += static_cast<char>((c >> 8) & 0xFF);
    }
    return r;
}

// Every test runs with HOME in its own temporary folder.
class ProfileFixture : public ::testing::Test {
protected:
    CDossierTemporaire m_clDossier;
    CVariableGardee m_clHome{"HOME", m_clDossier.sChemin().c_str()};

    std::wstring sCheminW(const std::string& sNom) const { return sLarge(m_clDossier.sFichier(sNom)); }
    std::wstring sLit(const std::wstring& sFichier, const wchar_t* pszSection, const wchar_t* pszCle,
                      unsigned int nTaille = 256, unsigned int* pnResultat = nullptr) {
        wchar_t sz[256] = L"untouched";
        unsigned int n = GetPrivateProfileStringW(pszSection, pszCle, L"DEF", sz, nTaille, sFichier.c_str());
        if (pnResultat) *pnResultat = n;
        EXPECT_EQ(n, std::wcslen(sz));
        return sz;
    }
};

const char kFICHIER[] =
    "[Alpha]\n"
    "key1 = value1\n"
    "Key2=  spaced value  \r\n"
    ":comment = no\n"
    "keylong = x\n"
    "empty =\n"
    "  [Indented]\n"
    "\tind = 5\n"
    "[Nums]\n"
    "n1 = 42abc\n"
    "n2 = abc\n"
    "n3 =   -17\n";

}  // namespace

TEST_F(ProfileFixture, LectureDesValeurs) {
    const std::wstring sF = sCheminW("a.ini");
    EcritOctets(m_clDossier.sFichier("a.ini"), kFICHIER);
    struct {
        const wchar_t* pszSection;
        const wchar_t* pszCle;
        const wchar_t* pszAttendu;
    } const aCas[] = {
        {L"Alpha", L"key1", L"value1"},
        {L"ALPHA", L"KEY1", L"value1"},           // case ignored
        {L"Alpha", L"Key2", L"spaced value  "},   // trailing spaces kept, CR LF cut
        {L"Alpha", L"key", L"DEF"},               // "key1" and "keylong" are longer words
        {L"Alpha", L":comment", L"DEF"},          // comment
        {L"Alpha", L"empty", L""},                // exists, empty: not the default
        {L"Alpha", L"ind", L"DEF"},               // belongs to the next section
        {L"Indented", L"ind", L"5"},              // indented header and entry
        {L"Alph", L"key1", L"DEF"},               // a section name must be whole
        {L"Missing", L"key1", L"DEF"},
    };
    for (const auto& c : aCas) EXPECT_EQ(sLit(sF, c.pszSection, c.pszCle), c.pszAttendu) << c.pszSection << " " << c.pszCle;
    // Lists: the section's keys, the names of all sections.
    EXPECT_EQ(sLit(sF, L"Alpha", nullptr), L"key1\r\nKey2\r\nkeylong\r\nempty\r\n");
    EXPECT_EQ(sLit(sF, nullptr, nullptr), L"Alpha\r\nIndented\r\nNums\r\n");
    EXPECT_EQ(sLit(sF, nullptr, nullptr, 9), L"Alpha\r\nI");
    // Cut to the size.
    unsigned int n = 0;
    EXPECT_EQ(sLit(sF, L"Alpha", L"key1", 4, &n), L"val");
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(sLit(sF, L"Alpha", L"nothere", 3), L"DE");
    // Without a default: nothing, the output emptied only when the file exists.
    wchar_t sz[16] = L"untouched";
    EXPECT_EQ(GetPrivateProfileStringW(L"Alpha", L"nothere", nullptr, sz, 16, sF.c_str()), 0u);
    EXPECT_STREQ(sz, L"");
    wcscpy(sz, L"untouched");
    EXPECT_EQ(GetPrivateProfileStringW(L"Alpha", L"key1", nullptr, sz, 16, sCheminW("none.ini").c_str()), 0u);
    EXPECT_STREQ(sz, L"untouched");
    EXPECT_EQ(sLit(sCheminW("none.ini"), L"Alpha", L"key1"), L"DEF");
}

TEST_F(ProfileFixture, LectureDEntiers) {
    const std::wstring sF = sCheminW("n.ini");
    EcritOctets(m_clDossier.sFichier("n.ini"), kFICHIER);
    EXPECT_EQ(GetPrivateProfileInt(L"Nums", L"n1", 7, sF.c_str()), 42);
    EXPECT_EQ(GetPrivateProfileInt(L"Nums", L"n2", 7, sF.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileInt(L"Nums", L"n3", 7, sF.c_str()), -17);
    EXPECT_EQ(GetPrivateProfileInt(L"Nums", L"n4", -7, sF.c_str()), -7);
    EXPECT_EQ(GetPrivateProfileInt(L"Nums", L"n4", 7, sCheminW("none.ini").c_str()), 7);
    // More digits than 64 bits hold with a sign: the first 19 are read, and
    // the answer is the low 32 bits of that value (worked out with python3).
    EcritOctets(m_clDossier.sFichier("g.ini"), "[G]\r\nplus=9999999999999999999999999x\r\nmoins=-9999999999999999999999\r\n");
    EXPECT_EQ(GetPrivateProfileInt(L"G", L"plus", 7, sCheminW("g.ini").c_str()), -1981284353);
    EXPECT_EQ(GetPrivateProfileInt(L"G", L"moins", 7, sCheminW("g.ini").c_str()), 1486618625);  // a sign and 18 digits
}

TEST_F(ProfileFixture, EcritureDansUnFichier8Bits) {
    const std::string sF = m_clDossier.sFichier("w.ini");
    const std::wstring sW = sLarge(sF);
    struct {
        const char* pszAvant;
        const wchar_t* pszSection;
        const wchar_t* pszCle;
        const wchar_t* pszValeur;
        const char* pszApres;
    } const aCas[] = {
        // new file
        {nullptr, L"S", L"k", L"v", "[S]\nk = v\n"},
        {nullptr, L"S", L"k", L"", "[S]\nk = \n"},
        // replaced in place, case ignored, the rest kept
        {"[s]\nK=old\nz = 1\n", L"S", L"k", L"new", "[s]\nk = new\nz = 1\n"},
        // a longer key is another key: added before the section's empty line
        {"[S]\nkk = 1\n\n[T]\n", L"S", L"k", L"2", "[S]\nkk = 1\nk = 2\n\n[T]\n"},
        // added before the next header
        {"[S]\na = 1\n[T]\nk = 9\n", L"S", L"k", L"2", "[S]\na = 1\nk = 2\n[T]\nk = 9\n"},
        // appended at the end, after a line end the last line lacked
        {"[S]\na = 1", L"S", L"k", L"2", "[S]\na = 1\nk = 2\n"},
        {"[T]\na = 1", L"S", L"k", L"2", "[T]\na = 1\n[S]\nk = 2\n"},
        // entry removed
        {"[S]\na = 1\nk = 2\nb = 3\n", L"S", L"k", nullptr, "[S]\na = 1\nb = 3\n"},
        // section removed up to the next header
        {"[R]\nx = 0\n[S]\na = 1\n\n[T]\nb = 2\n", L"S", nullptr, nullptr, "[R]\nx = 0\n[T]\nb = 2\n"},
        // removing a key of a missing section appends its header alone
        {"[T]\n", L"S", L"k", nullptr, "[T]\n[S]\n"},
        // removing a missing section changes nothing
        {"[T]\n", L"S", nullptr, nullptr, "[T]\n"},
        // the writer does not see an indented header
        {" [S]\na = 1\n", L"S", L"a", L"2", " [S]\na = 1\n[S]\na = 2\n"},
        // bytes of the file that code page 1252 leaves undefined stay as they are
        {"[S]\nx = \x81\x8D\xE9\n", L"S", L"k", L"\u00e9\u20ac", "[S]\nx = \x81\x8D\xE9\nk = \xE9\x80\n"},
    };
    for (const auto& c : aCas) {
        std::remove(sF.c_str());
        if (c.pszAvant) EcritOctets(sF, c.pszAvant);
        EXPECT_TRUE(WritePrivateProfileStringW(c.pszSection, c.pszCle, c.pszValeur, sW.c_str()));
        EXPECT_EQ(sLitOctets(sF), c.pszApres) << (c.pszAvant ? c.pszAvant : "(none)");
    }
    // No file left beside it.
    int nFichiers = 0;
    for (auto& e : std::filesystem::directory_iterator(m_clDossier.sChemin())) nFichiers += e.is_regular_file();
    EXPECT_EQ(nFichiers, 1);
}

TEST_F(ProfileFixture, EcritureGardeLesDroitsEtSuitUnLien) {
    const std::string sF = m_clDossier.sFichier("droits.ini");
    EcritOctets(sF, "[S]\n");
    chmod(sF.c_str(), 0640);
    const std::string sLien = m_clDossier.sFichier("lien.ini");
    ASSERT_EQ(symlink(sF.c_str(), sLien.c_str()), 0);
    EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"k", L"v", sLarge(sLien).c_str()));
    struct stat st {};
    ASSERT_EQ(lstat(sLien.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(sF.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(sLitOctets(sF), "[S]\nk = v\n");
    // Nowhere to write: false.
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k", L"v", sCheminW("nofolder/x.ini").c_str()));
    // What cannot be read is never replaced by a file of the new entry alone.
    std::filesystem::create_directory(m_clDossier.sFichier("dossier.ini"));
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k", L"v", sCheminW("dossier.ini").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(m_clDossier.sFichier("dossier.ini")));
    if (geteuid() != 0) {  // root reads it all the same
        chmod(sF.c_str(), 0200);
        EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k2", L"v", sLarge(sF).c_str()));
        chmod(sF.c_str(), 0640);
        EXPECT_EQ(sLitOctets(sF), "[S]\nk = v\n");
    }
}

// A line break in a section, key or value would add lines to the file (a
// value "x\n[Autre]" would make a section): refused with EINVAL, the file
// left as it was, in every form.
TEST_F(ProfileFixture, SautDeLigneRefuse) {
    const std::string sF = m_clDossier.sFichier("n.ini");
    const std::wstring sW = sLarge(sF);
    EcritOctets(sF, "[S]\nk = v\n");
    const struct {
        const wchar_t* pszSection;
        const wchar_t* pszCle;
        const wchar_t* pszValeur;
    } aCas[] = {
        {L"S", L"k", L"x\n[Autre]"}, {L"S", L"k", L"x\ry"},  {L"S", L"a\nb", L"v"},
        {L"S", L"k\r", nullptr},     {L"S\nT", L"k", L"v"}, {L"S\n", nullptr, nullptr},
    };
    for (const auto& c : aCas) {
        errno = 0;
        EXPECT_FALSE(WritePrivateProfileStringW(c.pszSection, c.pszCle, c.pszValeur, sW.c_str()));
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(sLitOctets(sF), "[S]\nk = v\n");
    }
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "a\nb = c", sF.c_str()));
    EXPECT_FALSE(WriteProfileString(L"S", L"k", L"a\nb"));
    EXPECT_EQ(sLitOctets(sF), "[S]\nk = v\n");
    EXPECT_EQ(sLit(sW, L"S", L"k"), L"v");
}

TEST_F(ProfileFixture, FichierUTF16ResteUTF16) {
    const std::string sF = m_clDossier.sFichier("u.ini");
    const std::wstring sW = sLarge(sF);
    EcritOctets(sF, sUTF16(L"[Sec]\r\nnom = \u0141\u00f3d\u017a\r\n"));
    EXPECT_EQ(sLit(sW, L"sec", L"NOM"), L"\u0141\u00f3d\u017a");
    EXPECT_TRUE(WritePrivateProfileStringW(L"Sec", L"autre", L"\u20ac \U0001F600", sW.c_str()));
    EXPECT_EQ(sLitOctets(sF), sUTF16(L"[Sec]\r\nnom = \u0141\u00f3d\u017a\r\nautre = \u20ac \xD83D\xDE00\n"));
    EXPECT_EQ(sLit(sW, L"Sec", L"autre"), L"\u20ac \U0001F600");
    // The 8-bit forms go through wide text.
    char sz[32];
    EXPECT_EQ(GetPrivateProfileStringA("Sec", "autre", "", sz, 32, sF.c_str()), 3u);
    EXPECT_STREQ(sz, "\x80 ?");
    EXPECT_TRUE(WritePrivateProfileStringA("Sec", "a", "\xE9t\xE9", sF.c_str()));
    EXPECT_EQ(sLit(sW, L"Sec", L"a"), L"\u00e9t\u00e9");
    EXPECT_EQ(sLitOctets(sF).substr(0, 2), "\xFF\xFE");
}

TEST_F(ProfileFixture, FormesHuitBitsSurUnFichierHuitBits) {
    const std::string sF = m_clDossier.sFichier("a8.ini");
    EcritOctets(sF, "[S]\nk = \x81\xE9\n");
    char sz[32];
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "d", sz, 32, sF.c_str()), 2u);
    EXPECT_STREQ(sz, "\x81\xE9");
    EXPECT_EQ(GetPrivateProfileStringA("S", "x", "d", sz, 32, sF.c_str()), 1u);
    EXPECT_STREQ(sz, "d");
    EXPECT_TRUE(WritePrivateProfileStringA("S", "j", "\xE8", sF.c_str()));
    EXPECT_EQ(sLitOctets(sF), "[S]\nk = \x81\xE9\nj = \xE8\n");
    // A zero byte ends the text the caller gets, and its count with it.
    EcritOctets(sF, std::string("[S]\nk = ab\0cd\n", 14));
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "d", sz, 32, sF.c_str()), 2u);
    EXPECT_STREQ(sz, "ab");
}

TEST_F(ProfileFixture, FichierPersonnelEtNomsSansDossier) {
    wchar_t sz[261];
    ASSERT_TRUE(bGetZTACONFPath(sz));
    EXPECT_EQ(std::wstring(sz), sLarge(m_clDossier.sFichier(".ZTA.conf")));
    EXPECT_TRUE(WriteProfileString(L"App", L"n", L"12"));
    EXPECT_EQ(sLitOctets(m_clDossier.sFichier(".ZTA.conf")), "[App]\nn = 12\n");
    EXPECT_EQ(GetProfileInt(L"App", L"n", 0), 12);
    EXPECT_EQ(GetProfileString(L"App", L"n", L"", sz, 261), 2u);
    EXPECT_STREQ(sz, L"12");
    // A bare name is taken in the home folder; back slashes are slashes.
    EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"k", L"v", L"bare.ini"));
    EXPECT_EQ(sLitOctets(m_clDossier.sFichier("bare.ini")), "[S]\nk = v\n");
    std::filesystem::create_directory(m_clDossier.sFichier("sub"));
    const std::wstring sAntislash = sLarge(m_clDossier.sChemin()) + L"\\sub\\b.ini";
    EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"k", L"w", sAntislash.c_str()));
    EXPECT_EQ(sLitOctets(m_clDossier.sFichier("sub/b.ini")), "[S]\nk = w\n");
    // Too long a name is refused.
    const std::wstring sLong = sLarge(m_clDossier.sChemin()) + L"/" + std::wstring(300, L'x');
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k", L"v", sLong.c_str()));
    EXPECT_EQ(sLit(sLong, L"S", L"k"), L"DEF");
}

TEST(ProfileHome, SansHOMELaBaseDesUtilisateurs) {
    CVariableGardee clHome("HOME", nullptr);
    const passwd* pw = getpwuid(getuid());
    wchar_t sz[261];
    if (pw == nullptr || pw->pw_dir == nullptr) {
        EXPECT_FALSE(bGetZTACONFPath(sz));
        return;
    }
    ASSERT_TRUE(bGetZTACONFPath(sz));
    EXPECT_EQ(std::wstring(sz), sLarge(std::string(pw->pw_dir) + "/.ZTA.conf"));
}

// Files written here and read by python's configparser, and the other way
// round, on what both agree on (sections, "key = value", case of keys kept
// lower).
TEST_F(ProfileFixture, AccordAvecConfigparser) {
    const std::string sF = m_clDossier.sFichier("py.ini");
    const std::wstring sW = sLarge(sF);
    EXPECT_TRUE(WritePrivateProfileStringW(L"un", L"a", L"1", sW.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringW(L"deux", L"b", L"deux mots", sW.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringW(L"un", L"c", L"3", sW.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringW(L"un", L"a", L"4", sW.c_str()));
    const std::string sCmd = "/usr/bin/python3 -c \"import configparser,sys\n"
                             "c=configparser.ConfigParser(); c.read(sys.argv[1])\n"
                             "print(';'.join(s+':'+','.join(k+'='+v for k,v in c[s].items()) for s in c.sections()))\n"
                             "c['trois']={'x':'y z'}; c['un']['d']='5'\n"
                             "c.write(open(sys.argv[1],'w'))\" " + sF;
    FILE* p = popen(sCmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char szLigne[256] = {};
    ASSERT_NE(fgets(szLigne, sizeof szLigne, p), nullptr);
    ASSERT_EQ(pclose(p), 0);
    EXPECT_STREQ(szLigne, "un:a=4,c=3;deux:b=deux mots\n");
    EXPECT_EQ(sLit(sW, L"un", L"d"), L"5");
    EXPECT_EQ(sLit(sW, L"trois", L"x"), L"y z");
    EXPECT_EQ(sLit(sW, L"deux", L"b"), L"deux mots");
    EXPECT_EQ(sLit(sW, nullptr, nullptr), L"un\r\ndeux\r\ntrois\r\n");
}

TEST_F(ProfileFixture, LecteursDeLignesEtMarqueUTF16) {
    const std::string sF = m_clDossier.sFichier("l.txt");
    EcritOctets(sF, "ab\r\n" + std::string(100, 'x') + "\nc");
    FILE* pf = fopen(sF.c_str(), "rb");
    ASSERT_NE(pf, nullptr);
    EXPECT_FALSE(bFichierUnicode(pf));
    EXPECT_EQ(ftell(pf), 0);
    char* psz = nullptr;
    int nTaille = 0;
    EXPECT_EQ(STRG_nGetLine(pf, &psz, &nTaille), 4);
    EXPECT_STREQ(psz, "ab\r\n");
    EXPECT_EQ(nTaille, 64);
    EXPECT_EQ(STRG_nGetLine(pf, &psz, &nTaille), 101);
    EXPECT_EQ(nTaille, 128);
    EXPECT_EQ(STRG_nGetLine(pf, &psz, &nTaille), 1);
    EXPECT_STREQ(psz, "c");
    EXPECT_EQ(STRG_nGetLine(pf, &psz, &nTaille), -1);
    free(psz);
    fclose(pf);

    EcritOctets(sF, sUTF16(L"\u0141a\n\u20ac"));
    pf = fopen(sF.c_str(), "rb");
    ASSERT_NE(pf, nullptr);
    EXPECT_TRUE(bFichierUnicode(pf));
    EXPECT_EQ(ftell(pf), 2);
    wchar_t* pw = nullptr;
    EXPECT_EQ(STRG_nGetLine(pf, &pw, &nTaille, true), 6);
    EXPECT_STREQ(pw, L"\u0141a\n");
    EXPECT_TRUE(bFichierUnicode(pf));  // from elsewhere: left where it was
    EXPECT_EQ(ftell(pf), 8);
    EXPECT_EQ(STRG_nGetLine(pf, &pw, &nTaille, true), 2);
    EXPECT_STREQ(pw, L"\u20ac");
    EXPECT_EQ(STRG_nGetLine(pf, &pw, &nTaille, true), -1);
    free(pw);
    fclose(pf);
}

TEST_F(ProfileFixture, EcrivainsDeTexteEtDEntree) {
    const std::string sF = m_clDossier.sFichier("e.txt");
    FILE* pf = fopen(sF.c_str(), "wb");
    ASSERT_NE(pf, nullptr);
    EXPECT_TRUE(__bWriteKey(pf, "k", "v"));
    EXPECT_TRUE(__bWriteKey(pf, "x", nullptr));
    EXPECT_TRUE(__bWriteKey(pf, L"\u00e9", L"w"));
    fclose(pf);
    EXPECT_EQ(sLitOctets(sF), "k = v\n" + sUTF16(L"\u00e9 = w\n").substr(2));
}
