// INI documents: python3's configparser reads the same texts where its
// rules and ours coincide (sections, "=", keys ignoring case, values
// trimmed, ";" comments, LF, CR LF or CR line ends); tables for the rules
// of our own (first key wins, repeated sections, the integer reader, the
// current section).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "replication/baselib/ManipINI.h"
#include "replication/baselib/tests/DossierRPL.h"

namespace {

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string Narrow(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

// "section|key|value" for every entry, in document order, keys lowered.
std::vector<std::string> Entrees(const CManipINI& cl) {
    std::vector<std::string> v;
    for (int i = 0; i < cl.nGetNbSection(); ++i) {
        const CSectionINI* p = cl.pclGetSection(i);
        for (int k = 0; k < p->nGetNbCle(); ++k) {
            std::string sCle = Narrow(p->pstGetElem(k)->sCle.pszGet());
            for (auto& c : sCle) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            v.push_back(Narrow(p->pszGetNom()) + "|" + sCle + "|" + Narrow(p->pstGetElem(k)->sValeur.pszGet()));
        }
    }
    return v;
}

using IniTest = CDossierRPLTest;

TEST_F(IniTest, ReadsAsConfigparserDoesWhereTheRulesCoincide) {
    const std::vector<std::string> lignes = {
        "; a comment",        "[Connexion]",         "Serveur = maitre.local", "Port=4900",
        "Base  =  Ventes  ", "",                    "[RPL_1]",                "Mode=2",
        "Chaine = a=b=c",      "Vide =",              "MAJUSCULE = Valeur Mixte", "[Autre Section]",
        "cle=1",               "; fin",
    };
    const char* const fins[] = {"\n", "\r\n", "\r"};
    for (const char* fin : fins) {
        std::string sTexte;
        for (const auto& l : lignes) sTexte += l + fin;
        Ecrit("a.ini", sTexte);
        CManipINI cl(WChemin("a.ini").c_str());
        ASSERT_TRUE(cl.bCharge());
        std::string sSortie;
        ASSERT_TRUE(bPeerPython(
            "import configparser, sys\n"
            "c = configparser.ConfigParser(delimiters=('=',), comment_prefixes=(';', '//'), interpolation=None,\n"
            "                              strict=True, empty_lines_in_values=False)\n"
            "c.read(sys.argv[1], encoding='utf-8')\n"
            "for s in c.sections():\n"
            "    for k, v in c.items(s, raw=True):\n"
            "        print(s + '|' + k + '|' + v)\n",
            Chemin("a.ini"), sSortie));
        std::vector<std::string> attendu;
        size_t nDebut = 0;
        for (size_t n; (n = sSortie.find('\n', nDebut)) != std::string::npos; nDebut = n + 1)
            attendu.push_back(sSortie.substr(nDebut, n - nDebut));
        EXPECT_EQ(Entrees(cl), attendu) << "line end " << (fin[0] == '\n' ? "LF" : fin[1] ? "CR LF" : "CR");
        EXPECT_EQ(Narrow(cl.pszLitValeur(L"connexion", L"BASE", nullptr)), "Ventes");
    }
}

// Random documents within the rules both readers share: distinct section
// names, distinct keys within a section (ignoring case), values holding
// spaces and "=", comments, empty lines, and a line end drawn for each line
// among LF, CR LF and CR.
TEST_F(IniTest, RandomDocumentsReadAsConfigparserDoes) {
    uint32_t nGraine = 12345;
    auto nAlea = [&](uint32_t n) {
        nGraine = nGraine * 1103515245u + 12345u;
        return (nGraine >> 16) % n;
    };
    auto sMot = [&](size_t nMin, size_t nMax) {
        static const char kLettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.";
        std::string s;
        for (size_t i = 0, n = nMin + nAlea(uint32_t(nMax - nMin + 1)); i < n; ++i)
            s += kLettres[nAlea(sizeof(kLettres) - 1)];
        return s;
    };
    const char* const fins[] = {"\n", "\r\n", "\r"};
    for (int nDoc = 0; nDoc < 25; ++nDoc) {
        std::string sTexte;
        auto Ligne = [&](const std::string& l) { sTexte += l + fins[nAlea(3)]; };
        for (int nSec = 0, nbSec = 1 + int(nAlea(5)); nSec < nbSec; ++nSec) {
            if (nAlea(3) == 0) Ligne(nAlea(2) ? "; " + sMot(0, 8) : "// " + sMot(0, 8));
            Ligne("[S" + std::to_string(nSec) + sMot(0, 6) + "]");
            for (int nCle = 0, nbCle = int(nAlea(7)); nCle < nbCle; ++nCle) {
                std::string sCle = "k" + std::to_string(nCle) + sMot(0, 5);
                if (nAlea(4) == 0) sCle += " " + sMot(1, 3);  // a space inside the key
                std::string sValeur;
                switch (nAlea(4)) {
                case 0: break;                                               // empty
                case 1: sValeur = sMot(1, 10); break;
                case 2: sValeur = sMot(1, 4) + " = " + sMot(0, 4); break;   // holds "="
                default: sValeur = sMot(1, 4) + "  " + sMot(1, 4); break;    // inner spaces
                }
                Ligne(sCle + std::string(nAlea(3), ' ') + "=" + std::string(nAlea(3), ' ') + sValeur +
                      std::string(nAlea(2), ' '));
                if (nAlea(5) == 0) Ligne("");
            }
        }
        Ecrit("r.ini", sTexte);
        CManipINI cl(WChemin("r.ini").c_str());
        ASSERT_TRUE(cl.bCharge());
        std::string sSortie;
        ASSERT_TRUE(bPeerPython(
            "import configparser, sys\n"
            "c = configparser.ConfigParser(delimiters=('=',), comment_prefixes=(';', '//'), interpolation=None,\n"
            "                              strict=True, empty_lines_in_values=False)\n"
            "c.read(sys.argv[1], encoding='utf-8')\n"
            "for s in c.sections():\n"
            "    for k, v in c.items(s, raw=True):\n"
            "        print(s + '|' + k + '|' + v)\n",
            Chemin("r.ini"), sSortie));
        std::vector<std::string> attendu;
        size_t nDebut = 0;
        for (size_t n; (n = sSortie.find('\n', nDebut)) != std::string::npos; nDebut = n + 1)
            attendu.push_back(sSortie.substr(nDebut, n - nDebut));
        EXPECT_EQ(Entrees(cl), attendu) << sTexte;
    }
}

TEST_F(IniTest, LineRules) {
    struct Cas {
        const char* pszTexte;
        std::vector<std::string> attendu;
    } const cas[] = {
        // Everything after the first "=" is the value.
        {"[s]\r\nk==v=w\r\n", {"s|k|=v=w"}},
        // Spaces before a header: a section; a tab: neither header nor key.
        {"   [s]\nk=1\n\t[t]\nj=2\n", {"s|k|1", "s|j|2"}},
        // Keys differing in case: the first one and its value win.
        {"[s]\nCle=1\ncle=2\n", {"s|cle|1"}},
        // A key before any section is lost; lines without "=" are ignored.
        {"k=0\n[s]\nsans egal\nk=1\n", {"s|k|1"}},
        // "//" comments; a header without "]" takes the whole rest as name,
        // inner spaces kept (the line itself was trimmed).
        {"[ a b \n//k=0\nk=1\n", {" a b|k|1"}},
        // Mixed line ends in one text.
        {"[s]\rk=1\r\nj=2\nl=3", {"s|k|1", "s|j|2", "s|l|3"}},
        // A repeated header opens a second section (never merged).
        {"[s]\nk=1\n[S]\nk=2\n", {"s|k|1", "S|k|2"}},
        // Tabs inside a key line are trimmed as white space.
        {"[s]\n k\t=\tv \n", {"s|k|v"}},
    };
    for (const auto& c : cas) {
        CManipINI cl(L"");
        const std::wstring s = W(c.pszTexte);
        ASSERT_TRUE(cl.bChargeTexte(s.c_str(), static_cast<long>(s.size())));
        EXPECT_EQ(Entrees(cl), c.attendu) << c.pszTexte;
    }
}

TEST_F(IniTest, IntegerReader) {
    CManipINI cl(L"");
    const std::wstring s = W("[s]\nxx=XX\nvide=\nmixte=12ab\nneg=  -7\nlong=4294967297\nminus=xx\n");
    ASSERT_TRUE(cl.bChargeTexte(s.c_str(), static_cast<long>(s.size())));
    struct {
        const wchar_t* pszCle;
        int nAttendu;
    } const cas[] = {{L"xx", 55}, {L"vide", 0}, {L"mixte", 12}, {L"neg", -7}, {L"long", 1}, {L"absente", 55},
                     {L"minus", 0}};
    for (const auto& c : cas) {
        EXPECT_EQ(cl.nLitValeur(L"s", c.pszCle, 55), c.nAttendu) << Narrow(c.pszCle);
        EXPECT_EQ(cl.bLitValeur(L"S", c.pszCle, 55), c.nAttendu) << Narrow(c.pszCle);
    }
    EXPECT_EQ(cl.nLitValeur(L"absente", L"mixte", 9), 9);
    // An empty value is not the default.
    EXPECT_STREQ(cl.pszLitValeur(L"s", L"vide", L"def"), L"");
    EXPECT_EQ(cl.pszLitValeur(L"s", L"absente", nullptr), nullptr);
}

TEST_F(IniTest, ReadersSeeTheFirstOfTwoSectionsAndWritersTheLast) {
    CManipINI cl(L"");
    const std::wstring s = W("[s]\nk=premier\n[autre]\na=1\n[S]\nk=second\n");
    ASSERT_TRUE(cl.bChargeTexte(s.c_str(), static_cast<long>(s.size())));
    EXPECT_STREQ(cl.pszLitValeur(L"s", L"k", nullptr), L"premier");
    // The current section is the first one now: the writer uses it.
    cl.ModifieCle(L"S", L"k", L"change");
    EXPECT_STREQ(cl.pclGetSection(0)->pszLitValeur(L"k", nullptr), L"change");
    // Through another section, the writer searches from the end.
    EXPECT_TRUE(cl.bCleExiste(L"autre", L"a"));
    cl.ModifieCle(L"s", L"k", L"dernier");
    EXPECT_STREQ(cl.pclGetSection(2)->pszLitValeur(L"k", nullptr), L"dernier");
    // ... and the reader now sees the current (last) one.
    EXPECT_STREQ(cl.pszLitValeur(L"s", L"k", nullptr), L"dernier");
}

TEST_F(IniTest, AddingSectionsAndKeys) {
    CManipINI cl(L"");
    cl.AjouteSection(L"CONNECT_MASTER_RPL");
    cl.AjouteSection(L"connect_master_rpl");
    EXPECT_EQ(cl.nGetNbSection(), 1);
    cl.AjouteCle(L"Connect_Master_RPL", L"Cle", L"1");
    cl.AjouteCle(L"CONNECT_MASTER_RPL", L"CLE", L"2");
    EXPECT_STREQ(cl.pszLitValeur(L"connect_master_rpl", L"cle", nullptr), L"1");
    cl.ModifieCle(L"CONNECT_MASTER_RPL", L"CLE", L"3");
    EXPECT_STREQ(cl.pszLitValeur(L"connect_master_rpl", L"cle", nullptr), L"3");
    EXPECT_EQ(cl.pclGetSection(0)->nGetNbCle(), 1);
    cl.ModifieCle(L"CONNECT_MASTER_RPL", L"Nouvelle", L"4");
    EXPECT_EQ(cl.pclGetSection(0)->nGetNbCle(), 2);
    // A missing section: nothing added, no section created.
    cl.AjouteCle(L"absente", L"k", L"v");
    cl.ModifieCle(L"absente", L"k", L"v");
    EXPECT_EQ(cl.nGetNbSection(), 1);
    EXPECT_FALSE(cl.bCleExiste(L"absente", L"k"));
    // The section of the empty name only exists when added.
    EXPECT_EQ(cl.pszLitValeur(L"", L"k", nullptr), nullptr);
    cl.AjouteSection(L"");
    cl.AjouteCle(L"", L"k", L"racine");
    EXPECT_STREQ(cl.pszLitValeur(L"", L"k", nullptr), L"racine");
}

TEST_F(IniTest, LoadingFiles) {
    // Missing file: an empty document, loaded.
    CManipINI clAbsent(WChemin("absent.ini").c_str());
    EXPECT_TRUE(clAbsent.bCharge());
    EXPECT_EQ(clAbsent.nGetNbSection(), 0);
    // UTF-8 with its mark, and code page 1252 without one.
    Ecrit("utf8.ini", "\xEF\xBB\xBF[s]\nk=\xC3\xA9t\xC3\xA9\n");
    Ecrit("cp1252.ini", "[s]\r\nk=\xE9t\xE9\x80\r\n");
    CManipINI clUtf8(WChemin("utf8.ini").c_str()), clCp(WChemin("cp1252.ini").c_str());
    ASSERT_TRUE(clUtf8.bCharge());
    ASSERT_TRUE(clCp.bCharge());
    EXPECT_STREQ(clUtf8.pszLitValeur(L"s", L"k", nullptr), L"\u00E9t\u00E9");
    EXPECT_STREQ(clCp.pszLitValeur(L"s", L"k", nullptr), L"\u00E9t\u00E9\u20AC");
    // Loading again starts from an empty document.
    clUtf8.AjouteSection(L"ajoutee");
    ASSERT_TRUE(clUtf8.bCharge());
    EXPECT_EQ(clUtf8.nGetNbSection(), 1);
    // A directory at the path exists but cannot be read as text.
    CManipINI clDossier(W(m_sDir).c_str());
    EXPECT_FALSE(clDossier.bCharge());
    EXPECT_EQ(clDossier.nGetNbSection(), 0);
}

}  // namespace
