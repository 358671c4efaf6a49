// The JSON parser: our case files (y_ parse, n_ fail, i_ documented in
// i_resultats.txt), values against python3's json module, number types,
// depth.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "base/files/XStream.h"
#include "base/strings/kldstr.h"
#include "base/values/ParseNombre.h"
#include "base/testing/PeerTool.h"
#include "xml/json/tests/JSONTestOutils.h"
#include "xml/json/tests/ParserJSONTest.h"

namespace {

const std::string kDossierCas = std::string(KV_SOURCE_DIR) + "/xml/json/tests/data";

std::string sLitFichierPJ(const std::string& sChemin) {
    std::ifstream f(sChemin, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The case files by name (without .json).
std::map<std::string, std::string> CasParNom() {
    std::map<std::string, std::string> cas;
    DIR* d = opendir(kDossierCas.c_str());
    if (!d) return cas;
    while (dirent* e = readdir(d)) {
        std::string s = e->d_name;
        if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0)
            cas[s.substr(0, s.size() - 5)] = sLitFichierPJ(kDossierCas + "/" + s);
    }
    closedir(d);
    return cas;
}

// The canonical form of a text: "FAIL" when no tree comes out.
std::string sResultatPJ(const std::string& sTexte) {
    SAnalyseJSON r;
    AnalyseJSON(sTexte, r);
    if (!r.bOk || !r.pclArbre) return "FAIL";
    return sCanonJSON(*r.pclArbre);
}

TEST_F(ParserJSON, CaseFilesParseAsPython3ReadsThemOrFailAsDocumented) {
    const auto cas = CasParNom();
    ASSERT_GT(cas.size(), 60u);

    // python3 reads every y_ file.
    std::string sProgramme = std::string(kCanonPython) + R"PY(
import os, sys
d = sys.argv[1]
for n in sorted(os.listdir(d)):
    if n.startswith('y_') and n.endswith('.json'):
        print(n[:-5] + '\t' + canon(charge(open(os.path.join(d, n), 'rb').read())))
)PY";
    std::string sSortie;
    ASSERT_TRUE(bPeerPython(sProgramme, kDossierCas, sSortie));
    std::map<std::string, std::string> python;
    std::istringstream lignes(sSortie);
    for (std::string l; std::getline(lignes, l);) {
        const size_t t = l.find('\t');
        python[l.substr(0, t)] = l.substr(t + 1);
    }

    // The outcomes we chose where JSON leaves it open, with the reason.
    std::map<std::string, std::string> documentes;
    std::istringstream i(sLitFichierPJ(kDossierCas + "/i_resultats.txt"));
    for (std::string l; std::getline(i, l);) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream champs(l);
        std::string sNom, sAttendu;
        std::getline(champs, sNom, '\t');
        std::getline(champs, sAttendu, '\t');
        documentes[sNom] = sAttendu;
    }

    int nY = 0, nN = 0, nI = 0;
    for (const auto& [sNom, sTexte] : cas) {
        const std::string sNous = sResultatPJ(sTexte);
        if (sNom.rfind("y_", 0) == 0) {
            ++nY;
            ASSERT_TRUE(python.count(sNom)) << sNom;
            EXPECT_EQ(sNous, python[sNom]) << sNom;
        } else if (sNom.rfind("n_", 0) == 0) {
            ++nN;
            EXPECT_EQ(sNous, "FAIL") << sNom;
        } else {
            ++nI;
            ASSERT_TRUE(documentes.count(sNom)) << sNom << " has no documented outcome";
            EXPECT_EQ(sNous, documentes[sNom]) << sNom;
        }
    }
    EXPECT_EQ(static_cast<size_t>(nY), python.size());
    EXPECT_EQ(static_cast<size_t>(nI), documentes.size());
}

TEST_F(ParserJSON, NumbersAndLiteralsTakeTheirLanguageTypes) {
    struct {
        const char* pszTexte;
        int nType;
    } const aCas[] = {
        {"42", ANYTYPE_KLI4},
        {"-12345678", ANYTYPE_KLI4},
        {"-123456789", ANYTYPE_KLI8},
        {"9223372036854775807", ANYTYPE_KLI8},
        {"9223372036854775808", ANYTYPE_KLDECIMAL},
        {"12345678901234567890", ANYTYPE_KLDECIMAL},
        {"3.14", ANYTYPE_KLR8},
        {"12345678.125", ANYTYPE_KLCY},
        {"1234567.1234567", ANYTYPE_KLR8},
        {"1.5e3", ANYTYPE_KLR8},
        {"1E3", ANYTYPE_KLR8},
        {"true", ANYTYPE_KLBOOL},
        {"\"\"", ANYTYPE_KLDSTRW},
    };
    for (const auto& c : aCas) {
        SAnalyseJSON r;
        AnalyseJSON(c.pszTexte, r);
        ASSERT_TRUE(r.bOk && r.pclArbre) << c.pszTexte;
        ASSERT_NE(r.pclArbre->vpclGetValeur(), nullptr) << c.pszTexte;
        EXPECT_EQ(r.pclArbre->vpclGetValeur()->wGetType(), c.nType) << c.pszTexte;
        EXPECT_FALSE(r.pclArbre->vbNull()) << c.pszTexte;
    }
    // Short reals read to the same double as the C reader, the last bit
    // included, whatever their digits and point position.
    std::mt19937 g(5);
    for (int i = 0; i < 3000; ++i) {
        const int nChiffres = 2 + static_cast<int>(g() % 7);  // 10 characters at most
        std::string sTexte = g() % 2 ? "-" : "";
        const int nPoint = 1 + static_cast<int>(g() % static_cast<unsigned>(nChiffres - 1));
        for (int k = 0; k < nChiffres; ++k) {
            if (k == nPoint) sTexte += '.';
            sTexte += static_cast<char>('0' + (k == 0 && nPoint > 1 ? 1 + g() % 9 : g() % 10));
        }
        SAnalyseJSON rReel;
        AnalyseJSON(sTexte, rReel);
        ASSERT_TRUE(rReel.bOk && rReel.pclArbre) << sTexte;
        const CAny* pclReel = rReel.pclArbre->vpclGetValeur();
        ASSERT_EQ(pclReel->nGetTypeCode(), ANYTYPE_KLR8) << sTexte;
        const double dAttendu = std::strtod(sTexte.c_str(), nullptr);
        EXPECT_EQ(std::memcmp(pclReel->pbyGetValeur(), &dAttendu, sizeof dAttendu), 0) << sTexte;
    }
    // Longer reals: the value and type the base library's number reader
    // gives (currency up to 6 decimals while it fits, else a real).
    for (int i = 0; i < 3000; ++i) {
        const int nEntiers = 1 + static_cast<int>(g() % 20);
        const int nDecimales = 1 + static_cast<int>(g() % 8);
        std::string sTexte = g() % 2 ? "-" : "";
        for (int k = 0; k < nEntiers; ++k)
            sTexte += static_cast<char>('0' + (k == 0 && nEntiers > 1 ? 1 + g() % 9 : g() % 10));
        sTexte += '.';
        for (int k = 0; k < nDecimales; ++k) sTexte += static_cast<char>('0' + g() % 10);
        if (sTexte.size() <= 10) continue;
        SAnalyseJSON rLong;
        AnalyseJSON(sTexte, rLong);
        ASSERT_TRUE(rLong.bOk && rLong.pclArbre) << sTexte;
        const CAny* pclLu = rLong.pclArbre->vpclGetValeur();
        CAny clAttendu;
        const std::wstring wTexte(sTexte.begin(), sTexte.end());
        ASSERT_EQ(pclLu->nGetTypeCode(), ParseReel(clAttendu, wTexte.c_str())) << sTexte;
        const size_t nTaille = pclLu->nGetTypeCode() == ANYTYPE_KLCY ? 10 : 8;
        EXPECT_EQ(std::memcmp(pclLu->pbyGetValeur(), clAttendu.pbyGetValeur(), nTaille), 0) << sTexte;
    }
    // null: a 4-byte integer carrying the Null flag.
    SAnalyseJSON r;
    AnalyseJSON("null", r);
    ASSERT_TRUE(r.pclArbre);
    EXPECT_EQ(r.pclArbre->vpclGetValeur()->wGetType(), ANYTYPE_KLI4 | ANY_FLAG_NULL);
    EXPECT_TRUE(r.pclArbre->vbNull());
}

// Digits are read several at a time: every length of integer, at every
// place against the text's end and followed by the bytes next to the digits
// (a bad character found where the number ends).
TEST_F(ParserJSON, IntegersOfEveryLengthEndAtTheirLastDigit) {
    std::mt19937_64 g(11);
    for (int nChiffres = 1; nChiffres <= 18; ++nChiffres) {
        for (int nApres = 0; nApres <= 9; ++nApres) {
            std::string sNombre(1, static_cast<char>('1' + g() % 9));
            for (int k = 1; k < nChiffres; ++k) sNombre += static_cast<char>('0' + g() % 10);
            if (g() % 2) sNombre.insert(0, "-");
            const std::string sTexte = sNombre + std::string(static_cast<size_t>(nApres), ' ');
            SAnalyseJSON r;
            AnalyseJSON(sTexte, r);
            ASSERT_TRUE(r.bOk && r.pclArbre) << sTexte;
            const CAny* pclLu = r.pclArbre->vpclGetValeur();
            const long long nAttendu = std::strtoll(sNombre.c_str(), nullptr, 10);
            long long nLu;
            if (nChiffres + (sNombre[0] == '-') < 10) {
                ASSERT_EQ(pclLu->nGetTypeCode(), ANYTYPE_KLI4) << sTexte;
                int32_t n32;
                std::memcpy(&n32, pclLu->pbyGetValeur(), sizeof n32);
                nLu = n32;
            } else {
                ASSERT_EQ(pclLu->nGetTypeCode(), ANYTYPE_KLI8) << sTexte;
                std::memcpy(&nLu, pclLu->pbyGetValeur(), sizeof nLu);
            }
            EXPECT_EQ(nLu, nAttendu) << sTexte;
            for (const char cSuivant : {'/', ':', '\xFA', '\xFF', 'x'}) {
                const std::string sFaux = "[" + sNombre + cSuivant + std::string(static_cast<size_t>(nApres), '1') + "]";
                std::unique_ptr<CParserJSON> pclParser(CParserJSON::s_pclCree(sFaux.c_str()));
                EXPECT_FALSE(pclParser->bParse()) << sFaux;
                EXPECT_EQ(pclParser->nGetPositionErreur(), 1 + sNombre.size()) << sFaux;
            }
        }
    }
}

TEST_F(ParserJSON, FailuresGiveTheirErrorAndPosition) {
    // A text that ends inside a string fails at the string's opening quote;
    // the other faults at the token where they are found.
    struct {
        const char* pszTexte;
        const char* pszErreur;
        size_t nPosition;
        int nLigne, nColonne;
    } const aCas[] = {
        {"\"abc", "unterminated string", 0, 1, 1},
        {"[1, \"abc", "unterminated string", 4, 1, 5},
        {"{\"a\\\"}", "unterminated string", 1, 1, 2},
        {"{\n  \"a\": 1,\n  \"b\": \"x", "unterminated string", 19, 3, 8},
        {"1 \"x", "unterminated string", 2, 1, 3},
        {"[1,\n 2,\n x]", "bad character", 9, 3, 2},
        {"[\"\\q\", \"abc", "bad escape", 1, 1, 2},
        {"1 2", "syntax error", 2, 1, 3},
        {"{\"a\" 1}", "syntax error", 5, 1, 6},
        {"[1,,2]", "syntax error", 3, 1, 4},
        {"", "syntax error", 0, 1, 1},
        {"  [1", "syntax error", 4, 1, 5},
    };
    for (const auto& c : aCas) {
        std::unique_ptr<CParserJSON> pclParser(CParserJSON::s_pclCree(c.pszTexte));
        EXPECT_FALSE(pclParser->bParse()) << c.pszTexte;
        EXPECT_EQ(pclParser->pclTakeValeur(), nullptr) << c.pszTexte;
        ASSERT_NE(pclParser->pszGetErreur(), nullptr) << c.pszTexte;
        EXPECT_STREQ(pclParser->pszGetErreur(), c.pszErreur) << c.pszTexte;
        EXPECT_EQ(pclParser->nGetPositionErreur(), c.nPosition) << c.pszTexte;
        EXPECT_EQ(pclParser->nGetLigneErreur(), c.nLigne) << c.pszTexte;
        EXPECT_EQ(pclParser->nGetColonneErreur(), c.nColonne) << c.pszTexte;
    }
    std::unique_ptr<CParserJSON> pclParser(CParserJSON::s_pclCree("[1]"));
    EXPECT_TRUE(pclParser->bParse());
    EXPECT_EQ(pclParser->pszGetErreur(), nullptr);
    JSON_LibereNoeud(pclParser->pclTakeValeur());
}

TEST_F(ParserJSON, BytesThatAreNotUTF8GiveOneReplacementEachAsPython3) {
    // Each byte string inside a JSON string, beside python3's reading of the
    // same bytes with its replacing UTF-8 decoder: a bad lead byte or a cut
    // sequence gives one U+FFFD and the character after it is kept.
    const std::vector<std::string> aHex = {
        "c341",     "e28241",       "f09f9841",   "c3",         "e282",     "f09f98",   "ff41",
        "80",       "8041",         "c0af",       "c1bf",       "e080af",   "eda080",   "edbfbf",
        "f4908080", "f8888080af",   "fe",         "c3a9c341",   "41c3c3a9", "e282ac41", "f09f9880",
        "c35c6e",   "e25c22",       "c3a9e2",     "f0e282ac",   "e2f09f9880"};
    std::string sArguments;
    for (const std::string& h : aHex) sArguments += h + " ";
    std::vector<std::string> aPython;
    ASSERT_TRUE(bPeerPythonMots("import sys, json\n"
                                "for a in sys.argv[1:]:\n"
                                "    t = json.loads('\"' + bytes.fromhex(a).decode('utf-8', 'replace') + '\"')\n"
                                "    print('s:' + '.'.join('%x' % ord(c) for c in t))\n",
                                sArguments, aPython));
    ASSERT_EQ(aPython.size(), aHex.size());
    for (size_t i = 0; i < aHex.size(); ++i) {
        const std::string sTexte = "\"" + sDepuisHex(aHex[i]) + "\"";
        // The string alone, and again behind an escaped quote (which takes
        // the other reading of the raw bytes).
        EXPECT_EQ(sResultatPJ(sTexte), aPython[i]) << aHex[i];
        const std::string sApresGuillemet = sResultatPJ("\"\\\"" + sTexte.substr(1));
        EXPECT_EQ(sApresGuillemet, "s:22" + std::string(aPython[i].size() > 2 ? "." : "") + aPython[i].substr(2))
            << aHex[i];
    }
}

// A stream over bytes that hands out at most nMorceau bytes a read and, with
// nPanne, fails once that many bytes were read.
class CFluxMorceauxPJ final : public IXStream {
public:
    CFluxMorceauxPJ(std::string s, uint32_t nMorceau, size_t nPanne = std::string::npos)
        : m_s(std::move(s)), m_nMorceau(nMorceau), m_nPanne(nPanne) {}
    void Close() override {}
    eACCESS veGetAccess() override { return eACCESS_READ; }
    bool bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) override {
        if (m_nPos >= m_nPanne) return false;
        const size_t n = std::min({static_cast<size_t>(nTaille), static_cast<size_t>(m_nMorceau), m_s.size() - m_nPos});
        std::memcpy(pCible, m_s.data() + m_nPos, n);
        m_nPos += n;
        if (pnLu) *pnLu = static_cast<uint32_t>(n);
        return true;
    }

private:
    std::string m_s;
    uint32_t m_nMorceau;
    size_t m_nPanne;
    size_t m_nPos = 0;
};

TEST_F(ParserJSON, AStreamInSmallBlocksGivesTheSameTreesAndErrors) {
    // Every case file and a few texts whose tokens straddle the blocks.
    auto cas = CasParNom();
    ASSERT_GT(cas.size(), 60u);
    cas["long"] = "{\"nom\": \"" + std::string(5000, 'x') + "\u00e9\", \"n\": [1.5e3, -12345678901, true, null]}";
    cas["erreur"] = "[1,\n 2,\n x]";
    for (const auto& [sNom, sTexte] : cas) {
        std::unique_ptr<CParserJSON> pclMemoire(new CParserJSON(sTexte.data(), sTexte.size()));
        const bool bOk = pclMemoire->bParse();
        CElementJSON* pclArbre = pclMemoire->pclTakeValeur();
        const std::string sAttendu = pclArbre ? sCanonJSON(*pclArbre) : "FAIL";
        JSON_LibereNoeud(pclArbre);
        for (uint32_t nMorceau : {1u, 3u, 7u, 4096u}) {
            CParserJSON clFlux(new CFluxMorceauxPJ(sTexte, nMorceau));
            EXPECT_EQ(clFlux.bParse(), bOk) << sNom << " / " << nMorceau;
            CElementJSON* p = clFlux.pclTakeValeur();
            EXPECT_EQ(p ? sCanonJSON(*p) : "FAIL", sAttendu) << sNom << " / " << nMorceau;
            JSON_LibereNoeud(p);
            EXPECT_EQ(clFlux.nGetPositionErreur(), pclMemoire->nGetPositionErreur()) << sNom;
            EXPECT_EQ(clFlux.nGetLigneErreur(), pclMemoire->nGetLigneErreur()) << sNom;
        }
    }
    // A read that fails part-way fails the parse, even where the part read
    // is a whole value.
    CParserJSON clPanne(new CFluxMorceauxPJ("[1, 2] ", 2, 6));
    EXPECT_FALSE(clPanne.bParse());
    EXPECT_EQ(clPanne.pclTakeValeur(), nullptr);
    EXPECT_STREQ(clPanne.pszGetErreur(), "stream read failed");
    EXPECT_EQ(clPanne.nGetPositionErreur(), 6u);
}

TEST_F(ParserJSON, TheTextIsReadUpToItsSizeOnly) {
    // Sized input: nothing past the end is read, even inside an escape.
    for (const std::string& s : {std::string("\"\\u00"), std::string("\"\\"), std::string("[1,"), std::string("tr")}) {
        std::vector<char> v(s.begin(), s.end());  // no terminator
        CParserJSON clParser(v.data(), v.size());
        clParser.bParse();
        EXPECT_EQ(clParser.pclTakeValeur(), nullptr) << s;
    }
}

// Counts the nodes it meets and enters everything.
class CCompteurPJ final : public IVisiteurJSON {
public:
    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny&) override { return ++m_nValeurs, JSONPARCOURS_SUIVANT; }
    int veVisiteObjet(IObjetJSON&) override { return ++m_nConteneurs, JSONPARCOURS_ENTRE; }
    int veVisiteMembre(const CNomStandard&, IElementJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteTableau(ITableauJSON&) override { return ++m_nConteneurs, JSONPARCOURS_ENTRE; }
    int veVisiteElement(IElementJSON&) override { return JSONPARCOURS_ENTRE; }
    int m_nValeurs = 0;
    int m_nConteneurs = 0;
};

TEST_F(ParserJSON, DeepNestingParsesWalksAndReleasesWithoutRecursion) {
    const int n = 9000;
    const std::string s = std::string(n, '[') + "1" + std::string(n, ']');
    SAnalyseJSON r;
    AnalyseJSON(s, r);
    ASSERT_TRUE(r.bOk);
    ASSERT_NE(r.pclArbre, nullptr);
    CCompteurPJ clCompteur;
    EXPECT_EQ(r.pclArbre->veParcourt(clCompteur), JSONPARCOURS_SUIVANT);
    EXPECT_EQ(clCompteur.m_nConteneurs, n);
    EXPECT_EQ(clCompteur.m_nValeurs, 1);

    // Objects take more of the parser's stack per level.
    const int m = 3000;
    std::string o;
    for (int i = 0; i < m; ++i) o += "{\"a\":";
    o += "null" + std::string(m, '}');
    SAnalyseJSON r2;
    AnalyseJSON(o, r2);
    EXPECT_TRUE(r2.bOk && r2.pclArbre);
}

TEST_F(ParserJSON, NestingBeyondTheStackLimitFails) {
    // Empty arrays: the first state, the levels and the innermost "]".
    for (int n : {9998, 10000, 50000}) {
        SAnalyseJSON r;
        AnalyseJSON(std::string(n, '[') + std::string(n, ']'), r);
        EXPECT_FALSE(r.bOk) << n;
        EXPECT_EQ(r.pclArbre, nullptr) << n;
    }
    SAnalyseJSON r0;
    AnalyseJSON(std::string(9997, '[') + std::string(9997, ']'), r0);
    EXPECT_TRUE(r0.bOk && r0.pclArbre);
    // With a value: at most the first state, the levels, the innermost list
    // and its "]".
    SAnalyseJSON r;
    AnalyseJSON(std::string(9996, '[') + "0" + std::string(9996, ']'), r);
    EXPECT_TRUE(r.bOk && r.pclArbre);
    SAnalyseJSON r2;
    AnalyseJSON(std::string(9997, '[') + "0" + std::string(9997, ']'), r2);
    EXPECT_FALSE(r2.bOk);
    // Unclosed deep input fails as well and leaks nothing.
    SAnalyseJSON r3;
    AnalyseJSON(std::string(5000, '[') + "1,{\"a\":[2,", r3);
    EXPECT_FALSE(r3.bOk);
    EXPECT_EQ(r3.pclArbre, nullptr);
}

}  // namespace


TEST_F(ParserJSON, StringsMixingEscapesAndEightBitTextReadAsTheGeneralReading) {
    // Well-formed text: the expected characters.
    const struct {
        const char* pszBrut;
        std::wstring sAttendu;
    } astBien[] = {
        {"caf\xC3\xA9 \\\"q\\\" \\u00e9\\n", L"caf\u00e9 \"q\" \u00e9\n"},
        {"\xF0\x9F\x98\x80\\u00e9\\ud83d\\ude00", L"\U0001F600\u00e9\U0001F600"},
        // The full-width escape character after 8-bit text, and as the
        // second half's escape of a pair.
        {"\xC3\xA9\xEF\xBC\xBCn\\\"", L"\u00e9\n\""},
        {"\\ud83d\xEF\xBC\xBCude00\\\"", L"\U0001F600\""},
        {"\\u0000\xC3\xA9\\\\", std::wstring(1, L'\0') + L"\u00e9\\"},
    };
    for (const auto& c : astBien) {
        EXPECT_EQ(sResultatPJ(std::string("\"") + c.pszBrut + "\""),
                  sCodePointsJSON(c.sAttendu.data(), c.sAttendu.size()))
            << c.pszBrut;
    }
    // Escapes the reading refuses, after 8-bit text.
    for (const char* pszBrut : {"\xC3\xA9\\\xC3\xA9", "\xC3\xA9\\x", "\xC3\xA9\\ud83d\\n", "\xC3\xA9\\ude00", "\xC3\xA9\\u12"}) {
        EXPECT_EQ(sResultatPJ(std::string("\"") + pszBrut + "\""), "FAIL") << pszBrut;
    }
}

TEST_F(ParserJSON, ParsedNodesOutliveTheirTreeAndKeepGrowing) {
    SAnalyseJSON r;
    AnalyseJSON("{\"liste\":[1,2,3],\"objet\":{\"nom long du membre\":\"v\"}}", r);
    ASSERT_TRUE(r.bOk && r.pclArbre);
    IObjetJSON* piRacine = r.pclArbre->vpiGetObjet();
    ASSERT_NE(piRacine, nullptr);
    IElementJSON* piListe = piRacine->vpiGetValeurMembre(0);
    IElementJSON* piObjet = piRacine->vpiGetValeurMembre(1);
    piRacine->vRelease();
    JSON_LibereNoeud(r.pclArbre);
    r.pclArbre = nullptr;

    // The tree is gone; the nodes kept are whole and take new items.
    ITableauJSON* piTableau = piListe->vpiGetTableau();
    ASSERT_NE(piTableau, nullptr);
    for (int i = 0; i < 20; ++i) piTableau->vpiAjouteElement()->vRelease();
    EXPECT_EQ(piTableau->vnGetNbElement(), 23);
    IObjetJSON* piSous = piObjet->vpiGetObjet();
    ASSERT_NE(piSous, nullptr);
    EXPECT_STREQ(piSous->vpszGetNomMembre(0), L"nom long du membre");
    piSous->vpiAjouteMembre(L"ajout")->vRelease();
    EXPECT_EQ(piSous->vnGetNbMembre(), 2);
    piObjet->vRelease();
    piSous->vRelease();
    IElementJSON* piPremier = piTableau->vpiGetValeurElement(0);
    piTableau->vRelease();
    piListe->vRelease();
    // The last node of the tree, then nothing.
    CXYString<char> s;
    ASSERT_TRUE(piPremier->vbGetJSON(s, nullptr));
    EXPECT_STREQ(s.pszGet(), "1");
    piPremier->vRelease();
}

// Short string values equal to an earlier one of the same parse share its
// buffer: each still reads its own text, outlives the others and changes
// alone.
TEST_F(ParserJSON, EqualShortStringValuesStayApart) {
    const auto sTexteDe = [](IElementJSON* pi) {
        const CAny* p = pi->vpclGetValeur();
        const wchar_t* psz = nullptr;
        TAILLEANY n = 0;
        if (!p || p->nGetPCWSTR(&psz) != 0 || !psz || p->nGetSTRLEN(&n) != 0) return std::wstring(L"?");
        return std::wstring(psz, static_cast<size_t>(n));
    };
    SAnalyseJSON r;
    // Texts of 32 characters (the longest shared) that differ only in their
    // last one, and one of 33.
    const std::string s32 = "2024-05-10T10:00:00+02:00 abcdef", s33 = s32 + "g";
    const std::string sAutre32 = s32.substr(0, 31) + "x";
    AnalyseJSON("[\"ab\",\"ab\",\"a\\u0000b\",\"a\\u0000c\",\"ab\",\"abcdefghijklmnop\",\"abcdefghijklmnop\",\"" + s32 +
                    "\",\"" + sAutre32 + "\",\"" + s32 + "\",\"" + s33 + "\",\"" + s33 + "\"]",
                r);
    ASSERT_TRUE(r.bOk && r.pclArbre);
    ITableauJSON* piTableau = r.pclArbre->vpiGetTableau();
    ASSERT_NE(piTableau, nullptr);
    std::vector<IElementJSON*> tab;
    for (int i = 0; i < piTableau->vnGetNbElement(); ++i) tab.push_back(piTableau->vpiGetValeurElement(i));
    piTableau->vRelease();
    ASSERT_EQ(tab.size(), 12u);
    const auto sLarge = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
    const std::wstring asAttendus[] = {L"ab", L"ab", std::wstring(L"a\0b", 3), std::wstring(L"a\0c", 3), L"ab",
                                       L"abcdefghijklmnop", L"abcdefghijklmnop", sLarge(s32), sLarge(sAutre32),
                                       sLarge(s32), sLarge(s33), sLarge(s33)};
    for (size_t i = 0; i < tab.size(); ++i) EXPECT_EQ(sTexteDe(tab[i]), asAttendus[i]) << i;

    // One value replaced, a copy of another changed: the rest unchanged.
    CAny clAutre;
    clAutre.__SetType(ANYTYPE_KLDSTRW);
    clAutre.SetValueFromUNICODE(L"zz");
    tab[0]->vConstruitValeur(clAutre);
    CAny clCopie(*tab[1]->vpclGetValeur());
    clCopie.SetValueFromUNICODE(L"yy");
    EXPECT_EQ(sTexteDe(tab[0]), L"zz");
    EXPECT_EQ(sTexteDe(tab[1]), L"ab");
    EXPECT_EQ(sTexteDe(tab[4]), L"ab");

    // The tree and all but one element go: the last keeps its text.
    JSON_LibereNoeud(r.pclArbre);
    r.pclArbre = nullptr;
    for (size_t i = 0; i < tab.size(); ++i)
        if (i != 4) tab[i]->vRelease();
    EXPECT_EQ(sTexteDe(tab[4]), L"ab");
    tab[4]->vRelease();
}
