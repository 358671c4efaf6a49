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
