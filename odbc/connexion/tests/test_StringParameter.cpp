// Connection strings: finding, taking, removing and replacing pairs (keys
// only at the start of a pair), the description read from a string, and
// the stored password's cipher (any length, a wrong key, text that is not
// Base64).
#include <gtest/gtest.h>

#include <string>

#include "odbc/connexion/ODBCConnectionInfo.h"
#include "odbc/connexion/StringParameter.h"

namespace {

struct SCas {
    const wchar_t* pszTexte;
    const wchar_t* pszNom;
    bool bTrouve;
    const wchar_t* pszValeur;
    const wchar_t* pszReste;  // the text once the pair is removed
};

TEST(StringParameter, PairsFoundTakenAndRemoved) {
    const SCas cas[] = {
        {L"dsn = Ventes ; uid=Marc", L"DSN", true, L"Ventes", L"uid=Marc"},
        {L"UID=a;XUID=b", L"UID", true, L"a", L"XUID=b"},
        // A key inside another key is not that key.
        {L"XUID=b;UID=a", L"UID", true, L"a", L"XUID=b;"},
        {L"PWDXX=abc", L"PWD", false, L"", L"PWDXX=abc"},
        // Nor is a key inside a value.
        {L"PWD=xREP=/etc;ANA=1", L"REP", false, L"", L"PWD=xREP=/etc;ANA=1"},
        {L"PWD=a=b;REP=/d", L"PWD", true, L"a=b", L"REP=/d"},
        {L"DSN=", L"DSN", true, L"", L""},
        {L"DRIVER={KV250};REP=/d", L"DRIVER", true, L"{KV250}", L"REP=/d"},
        {L"A=1;;  B = 2 ;", L"B", true, L"2", L"A=1;;"},
        {L"A=1;B=2;A=3", L"A", true, L"1", L"B=2;A=3"},
        {L"", L"A", false, L"", L""},
        {L"Server Name=srv;Server Port=4900", L"Server Port", true, L"4900", L"Server Name=srv;"},
    };
    for (const SCas& c : cas) {
        std::wstring sTexte = c.pszTexte, sValeur;
        bool bDefini = false;
        EXPECT_TRUE(CStringParameter::s_bGetParameterValue(&sValeur, &bDefini, &sTexte, c.pszNom, true));
        EXPECT_EQ(bDefini, c.bTrouve) << c.pszTexte;
        EXPECT_EQ(sValeur, c.pszValeur) << c.pszTexte;
        EXPECT_EQ(sTexte, c.pszReste) << c.pszTexte;
        EXPECT_EQ(CStringParameter::s_bParameterDefined(c.pszTexte, c.pszNom), c.bTrouve) << c.pszTexte;
    }
}

TEST(StringParameter, ValuesReplacedOrAppended) {
    std::wstring s = L"A=xyz;B=1";
    CStringParameter::s_bReplaceParameterValue(&s, L"new", L"A");
    EXPECT_EQ(s, L"A=new;B=1");
    s.clear();
    CStringParameter::s_bReplaceParameterValue(&s, L"new", L"A");
    EXPECT_EQ(s, L"A=new");
    CStringParameter::s_bReplaceParameterValue(&s, L"2", L"B");
    EXPECT_EQ(s, L"A=new;B=2");
    CStringParameter p(L"REP");
    p.SetParameterValueRep(L"/data", -1);
    EXPECT_EQ(p.sGetValeur(), L"/data\\");
    p.SetParameterValueRep(L"", -1);
    EXPECT_EQ(p.sGetValeur(), L"");
    EXPECT_TRUE(p.bDefini());
    // An explicit length shorter than the text.
    p.SetParameterValue(L" abcdef", 4, nullptr, 0);
    EXPECT_EQ(p.sGetValeur(), L"abc");
    p.SetParameterValue(nullptr, 3, nullptr, 0);
    EXPECT_FALSE(p.bDefini());
}

TEST(StringParameter, PasswordCipherAnyLengthAndWrongKeys) {
    const uint8_t* pbyCle = CODBCConnectionInfo::s_pbyCleDefaut();
    const std::wstring s60(60, L'é');
    for (const std::wstring& s : {std::wstring(L"a"), std::wstring(L"secret"), std::wstring(L"Zoé Ünïcode €"), s60,
                                  std::wstring(49, L'x'), std::wstring(50, L'y'),
                                  std::wstring(400, L'z')}) {
        const std::wstring sChiffre = CStringParameter::s_sCrypt(s, pbyCle, 16);
        // Unpadded Base64 of 4 bytes a character, on one line.
        EXPECT_EQ(sChiffre.size(), (4 * s.size() * 4 + 2) / 3);
        EXPECT_EQ(sChiffre.find_first_of(L"=\r\n"), std::wstring::npos);
        EXPECT_EQ(CStringParameter::s_sUncrypt(sChiffre, pbyCle, 16), s);
    }
    // The 60-character password's ciphered text is longer than the 264
    // characters an older buffer held.
    EXPECT_GT(CStringParameter::s_sCrypt(s60, pbyCle, 16).size(), 264u);
    uint8_t abyAutre[16] = {1, 2, 3};
    EXPECT_NE(CStringParameter::s_sUncrypt(CStringParameter::s_sCrypt(L"secret", pbyCle, 16), abyAutre, 16),
              L"secret");
    // Not Base64: some other text, and no fault.
    EXPECT_NE(CStringParameter::s_sUncrypt(L"!!!; not base64 ###", pbyCle, 16), L"secret");
    EXPECT_EQ(CStringParameter::s_sUncrypt(L"", pbyCle, 16), L"");
}

struct SCasChaine {
    const wchar_t* pszChaine;
    const wchar_t* pszComplete;
    bool bPWD;
    const wchar_t* pszPWD;
};

TEST(ODBCConnectionInfo, StringsReadAndCompleted) {
    const std::wstring sXX = L"PWDXX=" + CStringParameter::s_sCrypt(L"pw", CODBCConnectionInfo::s_pbyCleDefaut(), 16);
    const std::wstring sAvecXX = L"REP=/d;" + sXX;
    const SCasChaine cas[] = {
        {L"REP=/data", L"REP=/data", false, L""},
        {L"DRIVER=KV250;REP=/d;UID=u;PWD=pw", nullptr, true, L"pw"},
        // PWD wins over PWDXX.
        {(L"REP=/d;PWD=pw;PWDXX=zzzz"), nullptr, true, L"pw"},
        {sAvecXX.c_str(), nullptr, true, L"pw"},
        // An empty PWD without PWDXX: no password.
        {L"REP=/d;PWD=", L"REP=/d", false, L""},
        // A password holding "REP=" does not set REP.
        {L"PWD=aREP=/x;DSN=s", nullptr, true, L"aREP=/x"},
    };
    for (const SCasChaine& c : cas) {
        CODBCConnectionInfo info;
        info.InitConnexionInfo(c.pszChaine);
        EXPECT_EQ(info.m_clPWD.bDefini(), c.bPWD) << c.pszChaine;
        if (c.bPWD) EXPECT_EQ(info.m_clPWD.sGetValeur(), c.pszPWD) << c.pszChaine;
        const std::wstring s = info.sGetConnexionString();
        // The password never in clear.
        EXPECT_EQ(s.find(L"PWD="), std::wstring::npos) << c.pszChaine;
        if (c.pszComplete) EXPECT_EQ(s, c.pszComplete);
        if (c.bPWD) {
            CODBCConnectionInfo relu;
            relu.InitConnexionInfo(s);
            EXPECT_EQ(relu.m_clPWD.sGetValeur(), c.pszPWD) << s;
        }
    }
    CODBCConnectionInfo info;
    info.InitConnexionInfo(L"PWD=aREP=/x;DSN=s");
    EXPECT_FALSE(info.m_clREP.bDefini());
    EXPECT_EQ(info.m_clDSN.sGetValeur(), L"s");
}

TEST(ODBCConnectionInfo, CompletenessAndCopiedString) {
    CODBCConnectionInfo info;
    EXPECT_FALSE(info.bInfoComplete());
    info.InitConnexionInfo(L"Server Name=s;Database=b");
    EXPECT_FALSE(info.bInfoComplete());
    info.InitConnexionInfo(L"Server Name=s;Database=b;UID=u");
    EXPECT_TRUE(info.bInfoComplete());
    EXPECT_EQ(info.sGetConnexionString(), L"Server Name=s;Database=b;UID=u");
    struct {
        int64_t nTaille;
        const wchar_t* psz;
        int64_t nLongueur;
    } tailles[] = {{0, L"#", 0}, {1, L"", 0}, {4, L"Ser", 3}, {100, L"Server Name=s;Database=b;UID=u", 30}};
    for (const auto& t : tailles) {
        wchar_t sz[128];
        sz[0] = L'#';
        sz[1] = 0;
        int64_t n = -7;
        info.GetConnexionString(sz, t.nTaille, &n);
        EXPECT_STREQ(sz, t.psz);
        EXPECT_EQ(n, t.nLongueur);
    }
}

}  // namespace
