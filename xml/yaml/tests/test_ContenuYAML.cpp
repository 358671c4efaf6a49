// The value scanner, the typing of scalars (against PyYAML where the rules
// agree), the walk of mappings, sequences and aliases, and the errors of
// the reader.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "xml/yaml/ContenuYAML.h"
#include "xml/yaml/tests/YAMLTestOutils.h"
#include "xml/yaml/yamlFlexLexer.h"

namespace {

class ContenuYAML : public YAMLTest {};

// The walk of a document as canonical text; "ERROR" when it does not parse.
std::string sParcoursYAML(const char* pszTexte, bool bTags = false) {
    IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse(pszTexte, nullptr);
    if (!pi) return "ERROR";
    CVisiteurTexteYAML v(bTags);
    EXPECT_EQ(pi->veParcourt(v), 1);
    pi->vRelease();
    return v.m_s;
}

}  // namespace

TEST(ScanneurValeurYAML, FirstTokenCodeAndText) {
    const struct {
        const char* psz;
        int nCode;
        const char* pszReconnu;
    } cas[] = {
        {"", 0, ""},
        {"null", 0, "null"}, {"Null", 0, "Null"}, {"NULL", 0, "NULL"}, {"nULL", 6, "n"},
        {"true", 1, "true"}, {"True", 1, "True"}, {"TrUe", 6, "T"}, {"FALSE", 2, "FALSE"}, {"yes", 6, "y"},
        {"0", 3, "0"}, {"-0", 3, "-0"}, {"42", 3, "42"}, {"-42", 3, "-42"}, {"+42", 6, "+"}, {"042", 3, "0"},
        {"0x1F", 3, "0"}, {"12:30", 3, "12"}, {"5.", 3, "5"}, {"-", 6, "-"}, {"~", 6, "~"},
        {"3.14", 4, "3.14"}, {"3.", 3, "3"}, {".5", 6, "."}, {"-0.25", 4, "-0.25"},
        {"6.02e23", 5, "6.02e23"}, {"1E+3", 5, "1E+3"}, {"2e-1", 5, "2e-1"}, {"1.5e-3", 5, "1.5e-3"},
        {"1e", 3, "1"}, {"1.5e+", 4, "1.5"},
        {"2024-02-29", 7, "2024-02-29"}, {"2024-2-29", 3, "2024"}, {"2024-01-31 10:00:00", 7, "2024-01-31"},
        {"23:59:59", 8, "23:59:59"}, {"23:59:59.123", 8, "23:59:59.123"}, {"23:59:59,123", 8, "23:59:59,123"},
        {"23:59:59.12", 8, "23:59:59"}, {"23:59:59\n123", 8, "23:59:59"},
        {"2024-02-29T23:59:59Z", 9, "2024-02-29T"},
        {"\nx", 6, "\n"}, {"\xc3\xa9", 6, "\xc3"},
    };
    for (const auto& c : cas) {
        const std::string s(c.psz);
        yamlFlexLexer clScanner(s.data(), s.data() + s.size());
        EXPECT_EQ(clScanner.yylex(), c.nCode) << c.psz;
        EXPECT_EQ(std::string(clScanner.YYText(), static_cast<size_t>(clScanner.YYLeng())), c.pszReconnu) << c.psz;
    }
}

// One table: the scalar, our value, and PyYAML's type for it ("" where the
// rules differ by design: see the second table).
TEST_F(ContenuYAML, ScalarValuesAgainstPyYAML) {
    const struct {
        const char* pszYAML;   // the value of member a
        const char* pszValeur; // type word : text
        const char* pszPython; // PyYAML's type name
    } cas[] = {
        {"1", "8:1", "int"},
        {"-7", "8:-7", "int"},
        {"12345678901", "9:12345678901", "int"},
        {"-2147483648", "9:-2147483648", "int"},
        {"9223372036854775807", "9:9223372036854775807", "int"},
        {"12345678901234567890", "13:12345678901234567890", "int"},
        {"1.5", "12:1.5", "float"},
        {"-2.5E-3", "12:-0.0025000000000000001", "float"},
        {"12345678.123", "10:12345678.123", "float"},
        {"true", "1:true", "bool"},
        {"False", "1:false", "bool"},
        {"NULL", "275:null", "NoneType"},
        {"~", "275:null", "NoneType"},
        {"", "275:null", "NoneType"},
        {"hello world", "16:hello world", "str"},
        {"'quoted'", "16:quoted", "str"},
        {"\"\xc3\xa9t\xc3\xa9\"", "16:\xc3\xa9t\xc3\xa9", "str"},
        {"2024-01-31", "24:20240131", "date"},
        {"!!binary aGVsbG8=", "28:68656c6c6f", "bytes"},
        {"aGVsbG8=", "16:aGVsbG8=", "str"},
        {"123abc", "16:123abc", "str"},
        {"true story", "16:true story", "str"},
        {"1.5.6", "16:1.5.6", "str"},
    };
    std::string sProgramme =
        "import sys, yaml\n"
        "for l in sys.stdin.read().split('\\x1e'):\n"
        "    print(type(yaml.safe_load('a: ' + l)['a']).__name__)\n";
    std::string sEntree;
    for (const auto& c : cas) sEntree += std::string(sEntree.empty() ? "" : "\x1e") + c.pszYAML;
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie));
    const std::vector<std::string> tabTypes = Mots(sSortie);
    ASSERT_EQ(tabTypes.size(), std::size(cas)) << sSortie;
    for (size_t i = 0; i < std::size(cas); ++i) {
        const std::string sTexte = std::string("a: ") + cas[i].pszYAML;
        EXPECT_EQ(sParcoursYAML(sTexte.c_str()), std::string("{a=") + cas[i].pszValeur + ",}") << sTexte;
        EXPECT_EQ(tabTypes[i], cas[i].pszPython) << sTexte;
    }
}

// Where our typing differs from PyYAML's (YAML 1.1) rules, by design.
TEST_F(ContenuYAML, ScalarValuesThatDifferFromPyYAML) {
    const struct {
        const char* pszYAML;
        const char* pszValeur;
    } cas[] = {
        {"yes", "16:yes"},                      // PyYAML: bool
        {"on", "16:on"},                        // PyYAML: bool
        {"0012", "16:0012"},                    // PyYAML: int 10 (octal)
        {"+42", "16:+42"},                      // PyYAML: int
        {"0x1F", "16:0x1F"},                    // PyYAML: int 31
        {"12:30", "16:12:30"},                  // PyYAML: int 750 (base 60)
        {"\"123\"", "8:123"},                   // quoting does not change the typing
        {"''", "16:"},                          // an empty quoted scalar is a string
        {"'null'", "275:null"},                 // PyYAML: 'null'
        {"9999999999999999999", "13:9999999999999999999"},  // beyond 64 bits: a decimal
        {"10:20:30", "25:102030000"},           // PyYAML: int (base 60)
        {"10:20:30.5", "25:102030500"},
        {"23:59:59,123", "25:235959123"},
        {"2024-01-31 10:00:00", "16:2024-01-31 10:00:00"},  // PyYAML: datetime
        {"0000-00-00", "24:"},
        {"!!str 123", "16:123"},                // an explicit tag decides the type
        {".5", "16:.5"},                        // PyYAML: float
        {"!!binary aGVs\xa8\xb8", "28:"},       // not Base64: no bytes (PyYAML: error)
        {"!!binary aGV*bG8=", "28:"},
        {"1e3", "12:1000"},                     // PyYAML: str (its reals need a point)
    };
    for (const auto& c : cas) {
        const std::string sTexte = std::string("a: ") + c.pszYAML;
        EXPECT_EQ(sParcoursYAML(sTexte.c_str()), std::string("{a=") + c.pszValeur + ",}") << sTexte;
    }
    // A date-time: the whole text goes to the language's conversion; a text
    // that the conversion does not read (the stand-in reads only the stored
    // digit form) stays the whole string.
    EXPECT_EQ(sParcoursYAML("a: 2024-01-31T10:20:30Z"), "{a=16:2024-01-31T10:20:30Z,}");
}

TEST_F(ContenuYAML, MappingsSequencesAndTags) {
    EXPECT_EQ(sParcoursYAML("a: 1\nb: [x, 'y', {c: d}]\n? [k]\n: v\n~: w\n"),
              "{a=8:1,b=[16:x,16:y,{c=16:d,},],=16:v,=16:w,}");
    EXPECT_EQ(sParcoursYAML("- a\n- - 1\n  - 2\n-\n"), "[16:a,[8:1,8:2,],275:null,]");
    EXPECT_EQ(sParcoursYAML("a: plain\nb: 'q'\nc: !!str x\nd: ~\ne: {}\nf: []\ng: !local v\n", true),
              "{a=#? 16:plain,b=#! 16:q,c=#tag:yaml.org,2002:str 16:x,d=# 275:null,e=#? {},f=#? [],"
              "g=#!local 16:v,}");
    // A document root that is a scalar, an empty text, only the first document.
    EXPECT_EQ(sParcoursYAML("42"), "8:42");
    EXPECT_EQ(sParcoursYAML(""), "275:null");
    EXPECT_EQ(sParcoursYAML("# only a comment\n"), "275:null");
    EXPECT_EQ(sParcoursYAML("--- 1\n--- 2\n"), "8:1");
    EXPECT_EQ(sParcoursYAML("a: one\n\n  two\n  three\n"), "{a=16:one\ntwo three,}");
}

TEST_F(ContenuYAML, SequenceCountAndElementsWithoutNames) {
    IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse("[a, b, c]", nullptr);
    ASSERT_NE(pi, nullptr);
    struct CVisiteur final : IVisiteurYAML {
        int vnGetVersionIVisiteurYAML() override { return 1; }
        int veVisiteValeur(CAny* p) override { m_s += sValeurYAML(*p) + ";"; return 1; }
        int veVisiteObjet(IObjetYAML*) override { return 1; }
        int veVisiteMembre(const CNomStandard&, IElementYAML*) override { return 1; }
        int veVisiteTableau(ITableauYAML* p) override {
            m_nNb = p->vnGetNbElement();
            return p->veParcourtElement(*this);
        }
        int veVisiteElement(IElementYAML* p) override {
            EXPECT_EQ(p->vpiGetPresentationAvant(), nullptr);
            return p->veParcourt(*this);
        }
        int m_nNb = -1;
        std::string m_s;
    } v;
    pi->veParcourt(v);
    EXPECT_EQ(v.m_nNb, 3);
    EXPECT_EQ(v.m_s, "16:a;16:b;16:c;");
    pi->vRelease();
}

// An alias reaches the very node of its anchor: the same alias name and the
// same kept pointer through both members.
TEST_F(ContenuYAML, AliasesShareTheirNode) {
    EXPECT_EQ(sParcoursYAML("x: &base {k: 1}\ny: *base\nz: &n 5\nw: *n\n"),
              "{x=&base {k=8:1,},y=&base {k=8:1,},z=8:5,w=8:5,}");
    IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse("x: &base {k: 1}\ny: *base\n", nullptr);
    ASSERT_NE(pi, nullptr);
    struct CVisiteur final : IVisiteurYAML {
        int vnGetVersionIVisiteurYAML() override { return 1; }
        int veVisiteValeur(CAny*) override { return 1; }
        int veVisiteObjet(IObjetYAML* p) override { return p->veParcourtMembre(*this); }
        int veVisiteMembre(const CNomStandard& n, IElementYAML* p) override {
            if (n.pszGetNom()[0] == L'x') {
                EXPECT_EQ(p->vpGetPointeurOpaque(), nullptr);
                p->vSetPointeurOpaque(this);
            } else {
                m_pLu = p->vpGetPointeurOpaque();
            }
            return 1;
        }
        int veVisiteTableau(ITableauYAML*) override { return 1; }
        int veVisiteElement(IElementYAML*) override { return 1; }
        void* m_pLu = nullptr;
    } v;
    pi->veParcourt(v);
    EXPECT_EQ(v.m_pLu, &v);
    // The document itself keeps no pointer, alias name or tag.
    pi->vSetPointeurOpaque(&v);
    EXPECT_EQ(pi->vpGetPointeurOpaque(), nullptr);
    EXPECT_TRUE(pi->vcszGetNomAlias().bEstVide());
    EXPECT_TRUE(pi->vcszGetTag().bEstVide());
    EXPECT_EQ(pi->vpiGetPresentationInterne(), nullptr);
    pi->vRelease();
}

TEST_F(ContenuYAML, SyntaxErrorsGiveNoDocument) {
    for (const char* psz : {"a: [1, 2", "a: *nowhere", "{a: 1", "a: 'open", "a:\n\t- b",
                            "key: value\n  bad: indent"}) {
        EXPECT_EQ(piGetFactoryYAML()->vpiAnalyse(psz, nullptr), nullptr) << psz;
    }
    // Deep nesting ends in the library's depth error.
    const std::string sProfond(100000, '[');
    EXPECT_EQ(piGetFactoryYAML()->vpiAnalyse(sProfond.c_str(), nullptr), nullptr);
    // A null text is the empty document.
    EXPECT_EQ(sParcoursYAML(nullptr), "275:null");
}
