// Kept comments and blank lines: where each lands, how reading hands it
// over, and a read, change, write-back round trip compared with
// ruamel.yaml's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/yaml/ContenuYAML.h"
#include "xml/yaml/GenerateurYAML.h"
#include "xml/yaml/PresentationYAML.h"
#include "xml/yaml/tests/YAMLTestOutils.h"

namespace {

class PresentationYAML : public YAMLTest {};

// A presentation's text with CR LF shown as "/"; "-" for none. Releases it.
std::string sPrendPresentationYAML(IPresentationYAML* pi) {
    if (!pi) return "-";
    const CXYString<wchar_t> w = pi->vcszGetPresentation();
    std::string s = sUTF8DeYAML(w);
    pi->Release();
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            r += '/';
            ++i;
        } else {
            r += s[i];
        }
    }
    return r;
}

// Every member and element: name(before|inside|after), only those with
// something kept; then the document's own before and after.
class CVisiteurPresentationsYAML final : public IVisiteurYAML {
public:
    int vnGetVersionIVisiteurYAML() override { return 1; }
    int veVisiteValeur(CAny*) override { return 1; }
    int veVisiteObjet(IObjetYAML* pi) override { return pi->veParcourtMembre(*this); }
    int veVisiteMembre(const CNomStandard& clNom, IElementYAML* pi) override {
        const wchar_t* psz = clNom.pszGetNom();
        _Element(sUTF8DeYAML(psz, static_cast<int>(std::wcslen(psz))), pi);
        return 1;
    }
    int veVisiteTableau(ITableauYAML* pi) override { return pi->veParcourtElement(*this); }
    int veVisiteElement(IElementYAML* pi) override {
        _Element("-", pi);
        return 1;
    }
    std::string m_s;

private:
    void _Element(const std::string& sNom, IElementYAML* pi) {
        const std::string a = sPrendPresentationYAML(pi->vpiGetPresentationAvant());
        const std::string i = sPrendPresentationYAML(pi->vpiGetPresentationInterne());
        const std::string p = sPrendPresentationYAML(pi->vpiGetPresentationApres());
        if (a != "-" || i != "-" || p != "-") m_s += sNom + "(" + a + "|" + i + "|" + p + ")";
        pi->veParcourt(*this);
    }
};

std::string sPresentationsYAML(const char* pszTexte) {
    IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse(pszTexte, nullptr);
    if (!pi) return "ERROR";
    CVisiteurPresentationsYAML v;
    pi->veParcourt(v);
    const std::string a = sPrendPresentationYAML(pi->vpiGetPresentationAvant());
    const std::string p = sPrendPresentationYAML(pi->vpiGetPresentationApres());
    pi->vRelease();
    return v.m_s + " doc(" + a + "|" + p + ")";
}

}  // namespace

TEST_F(PresentationYAML, WhereCommentsAndBlankLinesLand) {
    const struct {
        const char* pszYAML;
        const char* pszAttendu;
    } cas[] = {
        {"a: 1  # one\nb: 2\n", "a(-|-|one) doc(-|-)"},
        {"# head\na: 1\n", "a(head|-|-) doc(-|-)"},
        {"a: 1\n\nb: 2\n", "b(/|-|-) doc(-|-)"},
        {"a: 1\n\n# c\nb: 2\n", "b(//c|-|-) doc(-|-)"},
        {"a: 1\n# c1\n# c2\nb: 2\n", "b(c1/c2|-|-) doc(-|-)"},
        {"key:   # k\n  value\n", "key(-|k|-) doc(-|-)"},
        {"a: 1\nb: 2  # last\n", "b(-|-|last) doc(-|-)"},
        {"a: 1\nb: 2\n# end\n\n", " doc(-|end/)"},
        {"a: #x\n  1\nb: # x\n  2\nc: #  x\n  3\n", "a(-|x|-)b(-|x|-)c(-| x|-) doc(-|-)"},
        {"- [1, 2]\n# c\n- 3\n", "-(-|c|-) doc(-|-)"},
        {"- a # on a\n-  # after the dash\n  b\n", "-(-|-|on a)-(-|after the dash|-) doc(-|-)"},
        // The first line is never a blank line; a comment at the very start
        // is not on a line of its own.
        {"\n\na: 1\n", "a(/|-|-) doc(-|-)"},
        {"# one\n# two\n\nx\n", " doc(one/two/|-)"},
        {"x  # same line\n", " doc(-|same line)"},
        // Nothing inside scalars is a comment or a blank line.
        {"a: \"x # no\"\nb: 'y # no'\nc: |\n  # no\n\n  z\nd: e#no\n", " doc(-|-)"},
        {"a: >-  # header\n  folded\n\n  text\n# after\nb: 1\n", "a(-|-|after) doc(-|-)"},
        {"a: \"multi\n  line # no\n  \"  # yes\nb: 2\n", "a(-|-|yes) doc(-|-)"},
        // A blank line inside a plain scalar that goes on over several lines
        // is the scalar's own; one after it is not.
        {"a: one\n\n  two\nb: 2\n", " doc(-|-)"},
        {"- one\n  two\n\n- 3\n\n", "-(-|/|-) doc(-|/)"},
        {"a: one\n\n# c\nb: 2\n", "b(//c|-|-) doc(-|-)"},
        // A comment after a node's anchor or tag comes before its content.
        {"a: &x # c\n  5\nb: !!str # d\n  6\n", "a(-|c|-)b(-|d|-) doc(-|-)"},
        // Comments inside flow collections are accepted.
        {"a: [1, # one\n  2]\n", "-(-|-|one) doc(-|-)"},
        {"--- # start\na: 1\n...\n# later document\n", "a(start|-|-) doc(-|-)"},
        {"\xEF\xBB\xBF" "a: 1 # bom\n", "a(-|-|bom) doc(-|-)"},
        {"a: 1\r\n\r\n# crlf\r\nb: 2\r\n", "b(//crlf|-|-) doc(-|-)"},
    };
    for (const auto& c : cas) EXPECT_EQ(sPresentationsYAML(c.pszYAML), c.pszAttendu) << c.pszYAML;
}

TEST_F(PresentationYAML, ReadingHandsTheCommentsOver) {
    IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse("# c\na: &m {k: v}  # after k\n", nullptr);
    ASSERT_NE(pi, nullptr);
    struct CVisiteur final : IVisiteurYAML {
        int vnGetVersionIVisiteurYAML() override { return 1; }
        int veVisiteValeur(CAny*) override { return 1; }
        int veVisiteObjet(IObjetYAML* p) override {
            m_s += "obj(" + sPrendPresentationYAML(p->vpiGetPresentationAvant()) + "|" +
                   sPrendPresentationYAML(p->vpiGetPresentationApres()) + ")";
            return p->veParcourtMembre(*this);
        }
        int veVisiteMembre(const CNomStandard&, IElementYAML* p) override {
            m_s += sPrendPresentationYAML(p->vpiGetPresentationAvant()) + ";";
            m_s += sPrendPresentationYAML(p->vpiGetPresentationAvant()) + ";";
            m_s += sPrendPresentationYAML(p->vpiGetPresentationApres()) + ";";
            m_s += sPrendPresentationYAML(p->vpiGetPresentationApres()) + ";";
            return p->veParcourt(*this);
        }
        int veVisiteTableau(ITableauYAML*) override { return 1; }
        int veVisiteElement(IElementYAML*) override { return 1; }
        std::string m_s;
    } v;
    pi->veParcourt(v);
    EXPECT_EQ(v.m_s, "obj(-|-)c;;-;-;obj(-|-)-;-;after k;;");
    pi->vRelease();
}

// "inside": the key's "after" list taken over, then the value's "before"
// list copied after a line break (the value keeps it).
TEST_F(PresentationYAML, InsideJoinsKeyAndValue) {
    IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse("a:  # on key\n  # before value\n  v\n", nullptr);
    ASSERT_NE(pi, nullptr);
    struct CVisiteur final : IVisiteurYAML {
        int vnGetVersionIVisiteurYAML() override { return 1; }
        int veVisiteValeur(CAny*) override { return 1; }
        int veVisiteObjet(IObjetYAML* p) override { return p->veParcourtMembre(*this); }
        int veVisiteMembre(const CNomStandard&, IElementYAML* p) override {
            m_s += sPrendPresentationYAML(p->vpiGetPresentationInterne()) + ";";
            m_s += sPrendPresentationYAML(p->vpiGetPresentationInterne()) + ";";
            return 1;
        }
        int veVisiteTableau(ITableauYAML*) override { return 1; }
        int veVisiteElement(IElementYAML*) override { return 1; }
        std::string m_s;
    } v;
    pi->veParcourt(v);
    EXPECT_EQ(v.m_s, "on key/before value;before value;");
    pi->vRelease();
}

TEST_F(PresentationYAML, TextForm) {
    IPresentationYAML* pi = piGetFactoryYAML()->vpiConstruitPresentation();
    EXPECT_EQ(pi->vnGetVersionIPresentationYAML(), 1);
    EXPECT_EQ(pi->vcszGetPresentation().pGetData(), nullptr);
    pi->vSetPresentation(L"line one\nline \u00e9");
    EXPECT_EQ(static_cast<CPresentationYAML*>(pi)->tabGetBlocs().size(), 1u);
    EXPECT_EQ(sUTF8DeYAML(pi->vcszGetPresentation()), "line one\nline \xc3\xa9");
    pi->vSetPresentation(nullptr);
    ASSERT_EQ(static_cast<CPresentationYAML*>(pi)->tabGetBlocs().size(), 1u);
    EXPECT_EQ(static_cast<CPresentationYAML*>(pi)->tabGetBlocs()[0].sTexte, "");
    pi->Release();
    YAML::detail::presentation l;
    l.AjouteCommentaire("a");
    l.AjouteRetour();
    l.AjouteCommentaire("b");
    l.tabBlocs.push_back({7, "unknown kind"});
    EXPECT_EQ(sPrendPresentationYAML(new CPresentationYAML(l)), "a/b");
}

namespace {

// Writes a walked document back through the writer, with its kept comments,
// as the virtual machine does; the value of member "a" becomes 42. A list
// kept before a node that begins with a comment starts on a new line, and
// one before a member that ends with a line break ends with one more (the
// emitter writes no line break of its own before a key that follows a line
// break, but does before a sequence entry).
class CReecritureYAML final : public IVisiteurYAML {
public:
    CReecritureYAML() : m_pi(piGetFactoryYAML()->vpiConstruitGenerateur(nullptr)) {}
    ~CReecritureYAML() { m_pi->vRelease(); }
    int vnGetVersionIVisiteurYAML() override { return 1; }
    int veVisiteValeur(CAny* pclValeur) override {
        if (m_bChange) {
            CAny v;
            v.__SetType(ANYTYPE_KLI4);
            const int32_t n = 42;
            v.SetValue(&n);
            m_pi->vbGenereValeur(&v);
        } else {
            m_pi->vbGenereValeur(pclValeur);
        }
        return 1;
    }
    int veVisiteObjet(IObjetYAML* p) override {
        m_pi->vPreGenereObjet();
        p->veParcourtMembre(*this);
        m_pi->vPostGenereObjet(0);
        return 1;
    }
    int veVisiteMembre(const CNomStandard& clNom, IElementYAML* p) override {
        Commentaires(p->vpiGetPresentationAvant(), true, true);
        m_pi->vPreGenereMembre(clNom.pszGetNom());
        Commentaires(p->vpiGetPresentationInterne(), false);
        m_bChange = std::wstring(clNom.pszGetNom()) == L"a";
        p->veParcourt(*this);
        m_bChange = false;
        Commentaires(p->vpiGetPresentationApres(), false);
        m_pi->vPostGenereMembre(0);
        return 1;
    }
    int veVisiteTableau(ITableauYAML* p) override {
        m_pi->vPreGenereTableau();
        p->veParcourtElement(*this);
        m_pi->vPostGenereTableau(0);
        return 1;
    }
    int veVisiteElement(IElementYAML* p) override {
        m_pi->vPreGenereElement();
        Commentaires(p->vpiGetPresentationInterne(), true);
        p->veParcourt(*this);
        Commentaires(p->vpiGetPresentationApres(), false);
        m_pi->vPostGenereElement(0);
        return 1;
    }
    void Commentaires(IPresentationYAML* p, bool bLigneAPart, bool bAvantCle = false) {
        if (!p) return;
        const auto& tab = static_cast<CPresentationYAML*>(p)->tabGetBlocs();
        if (bLigneAPart && !tab.empty() && tab[0].nType == YAML::detail::presentation::BLOC_COMMENTAIRE &&
            !sTexte().empty()) {
            IPresentationYAML* piVide = piGetFactoryYAML()->vpiConstruitPresentation();
            m_pi->vGenereCommentaire(piVide, true);
            piVide->Release();
        }
        if (!tab.empty()) {
            m_pi->vGenereCommentaire(p, bAvantCle && tab.back().nType == YAML::detail::presentation::BLOC_RETOUR);
        }
        p->Release();
    }
    std::string sTexte() {
        const CXYString<char> s = m_pi->vcszGetYAML();
        return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
    }

private:
    IGenerateurYAML* m_pi;
    bool m_bChange = false;
};

std::string sReecritYAML(const std::string& sTexte) {
    IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse(sTexte.c_str(), nullptr);
    if (!pi) return "ERROR";
    CReecritureYAML r;
    r.Commentaires(pi->vpiGetPresentationAvant(), false);
    pi->veParcourt(r);
    r.Commentaires(pi->vpiGetPresentationApres(), true);
    pi->vRelease();
    return r.sTexte() + "\n";
}

// The shape of a text's lines: B blank, #text a comment line, C content,
// C#text content followed by a comment.
std::string sFormeLignesYAML(const std::string& s) {
    std::string r;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = s.find('\n', i);
        if (j == std::string::npos) j = s.size();
        std::string l = s.substr(i, j - i);
        i = j + 1;
        const size_t d = l.find_first_not_of(' ');
        if (d == std::string::npos) {
            r += "B;";
            continue;
        }
        if (l[d] == '#') {
            r += l.substr(d) + ";";
            continue;
        }
        const size_t c = l.find(" #");
        r += c == std::string::npos ? "C;" : "C" + l.substr(l.find_first_not_of(' ', c)) + ";";
    }
    return r;
}

}  // namespace

// Read, change a value, write back: the comments and blank lines come back
// in the same places as in ruamel.yaml's round trip of the same change.
TEST_F(PresentationYAML, RoundTripKeepsCommentsLikeRuamel) {
    const char* const textes[] = {
        "a: 1  # one\nb: 2\n",
        "# head\na: 1\n",
        "a: 1\n\nb: 2\n",
        "a: 1\n\n# c\nb: 2\n",
        "a: 1\n# c1\n# c2\nb: 2\n",
        "x: 0\na: 1\nb: 2  # last\n# end\n",
        "a: 1\nlist:\n  - x  # on x\n\n  - y\nm:\n  k: v  # on v\n  # before j\n  j: w\n",
        "a: 1\n# c\n\nb: 2\n\n\nc: 3\n",
    };
    for (const char* psz : textes) {
        std::string sRuamel;
        ASSERT_TRUE(bPeerPythonEntree("import sys, io\nfrom ruamel.yaml import YAML\n"
                                      "y = YAML()\nd = y.load(sys.stdin.read())\nd['a'] = 42\n"
                                      "o = io.StringIO()\ny.dump(d, o)\nsys.stdout.write(o.getvalue())\n",
                                      psz, sRuamel));
        const std::string sNous = sReecritYAML(psz);
        EXPECT_EQ(sFormeLignesYAML(sNous), sFormeLignesYAML(sRuamel)) << psz << "--- ours:\n" << sNous
                                                                      << "--- ruamel:\n" << sRuamel;
        // The text written reads back with a = 42.
        std::string sPython;
        ASSERT_TRUE(bPeerPythonEntree("import sys, yaml\nprint(yaml.safe_load(sys.stdin.read())['a'])\n", sNous,
                                      sPython));
        EXPECT_EQ(sPython, "42\n") << sNous;
    }
}
