// String arrays (cutting, joining, sorting, searching, ownership) and the
// walk over separated texts, as tables of cases.
#include "base/strings/TStringArray.h"
#include "base/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lets a whole array be compared in one check. std::wstring cannot be built from null, so an empty
// element must give an empty text.
std::vector<std::wstring> vContenu(const CTStringArray& t) {
    std::vector<std::wstring> v;
    for (int i = 0; i < t.nGetNbElement(); ++i) v.emplace_back(t[i]->pszGet());
    return v;
}

struct STPiece {
    long nIndice;
    std::wstring s;
    bool operator==(const STPiece& o) const { return nIndice == o.nIndice && s == o.s; }
};

// Notes each piece it is given, cut to n characters since p need not be terminated there. Its last
// answer becomes the result of the walk.
class CVisiteurNote : public ITemplateVisiteurPourTouteChaine<wchar_t> {
public:
    int nArretA = -1;  // the index at which to answer 0
    std::vector<STPiece> pieces;
    int vbVisite(long i, const wchar_t* p, int n) override {
        pieces.push_back({i, std::wstring(p, static_cast<size_t>(n))});
        // The value 7 tells the visitor's own answer from the 1 that the walk gives for a null
        // text.
        return i == nArretA ? 0 : 7;
    }
};

// Case-blind comparison goes through the locale service.
class TStringArrayF : public CFixtureLocale {
private:
    CLocaleGardee m_gardeLocale{LC_ALL, "C"};
};

}  // namespace

TEST_F(TStringArrayF, DecoupeAndFusion) {
    // A text with n separators gives n + 1 fields, so "a;b;" ends with an empty one, while an
    // empty or null text gives none. The search goes on after a match: "aaa" cut at "aa" is ""
    // then "a".
    struct {
        const wchar_t* texte;
        const wchar_t* sep;
        std::vector<std::wstring> champs;
    } cas[] = {
        {L"a;b;", L";", {L"a", L"b", L""}},
        {L"abc", L";", {L"abc"}},
        {L"", L";", {}},
        {nullptr, L";", {}},
        {L";", L";", {L"", L""}},
        {L"a<>b<><>c", L"<>", {L"a", L"b", L"", L"c"}},
        {L"aaa", L"aa", {L"", L"a"}},
        {L"a;b", L"", {}},
        {L"a;b", nullptr, {}},
    };
    for (auto& c : cas) {
        CTStringArray t;
        // This element must be gone afterwards, even in the cases where nothing is cut.
        t.xAjoute(L"old");
        t.Decoupe(c.texte, c.sep);
        EXPECT_EQ(vContenu(t), c.champs) << (c.texte ? c.texte : L"(null)");
        if (c.sep && *c.sep && c.texte && *c.texte) {
            CTString out;
            EXPECT_TRUE(t.bFusion(&out, c.sep));
            EXPECT_STREQ(out.pszGet(), c.texte);
        }
    }
}

TEST_F(TStringArrayF, FusionCases) {
    CTStringArray t;
    CTString out(L"kept");
    EXPECT_TRUE(t.bFusion(&out, L", "));
    EXPECT_STREQ(out.pszGet(), L"kept");
    t.xAjoute(L"a");
    // A null text is stored as an empty element and keeps its place, hence the two separators in a
    // row in "a, , c".
    t.xAjoute(static_cast<const wchar_t*>(nullptr));
    t.xAjoute(L"c");
    struct {
        const wchar_t* sep;
        const wchar_t* attendu;
    } cas[] = {{L", ", L"a, , c"}, {L"", L"ac"}, {nullptr, L"ac"}};
    for (auto& c : cas) {
        EXPECT_TRUE(t.bFusion(&out, c.sep));
        EXPECT_STREQ(out.pszGet(), c.attendu);
    }
}

TEST_F(TStringArrayF, SortSearchAndEdit) {
    CTString out;
    EXPECT_TRUE(CTStringArray::g_bTrieCroissantI(&out, L"b;A;c", L";"));
    EXPECT_STREQ(out.pszGet(), L"A;b;c");

    CTStringArray t;
    t.Decoupe(L"a,c,b,B", L",");
    // Capitals count here: B has a lower code than a, so it comes last going down and first going
    // up.
    t.TrieDecroisssant();
    EXPECT_EQ(vContenu(t), (std::vector<std::wstring>{L"c", L"b", L"a", L"B"}));
    t.TrieCroisssant();
    EXPECT_EQ(vContenu(t), (std::vector<std::wstring>{L"B", L"a", L"b", L"c"}));

    // The final comma makes a fifth, empty element at index 4, the one that null and "" find
    // below.
    t.Decoupe(L"x,ABC,abc,\u00c9t\u00e9,", L",");
    // nRecherche gives the first match at or after nDebut. Without bExact, "abc" stops at ABC,
    // index 1; with it, at index 2. A start at the count or beyond finds nothing.
    struct {
        const wchar_t* s;
        int bExact, nDebut, attendu;
    } cas[] = {
        {L"abc", 0, 0, 1}, {L"abc", 1, 0, 2}, {L"ABC", 1, 2, -1}, {L"abc", 0, 2, 2},
        {L"ete", 0, 0, 3}, {nullptr, 1, 0, 4}, {L"", 0, 0, 4},  {L"x", 1, 5, -1},
        {L"x", 1, 9, -1},  {L"y", 0, 0, -1},
    };
    for (auto& c : cas)
        EXPECT_EQ(t.nRecherche(c.s, c.bExact, c.nDebut), c.attendu) << (c.s ? c.s : L"(null)") << c.bExact;

    t.SetAt(L"new", 1);
    CTString s(L"ins");
    t.xInsere(&s, 0);
    t.Supprime(4);
    EXPECT_EQ(vContenu(t), (std::vector<std::wstring>{L"ins", L"x", L"new", L"abc", L""}));
    t.SupprimeDernier(2);
    EXPECT_EQ(vContenu(t), (std::vector<std::wstring>{L"ins", L"x", L"new"}));
    t.xInitialise(L"r", 2);  // appends
    t.vxAjoute(L"abcdef", 3);
    // The source is the array itself, so the count must be fixed before adding: six strings become
    // twelve, where a loop on the live count would not end.
    t.xAjoute(t);  // appends a copy of each string, once
    EXPECT_EQ(vContenu(t), (std::vector<std::wstring>{L"ins", L"x", L"new", L"r", L"r", L"abc", L"ins", L"x", L"new",
                                                       L"r", L"r", L"abc"}));
    t.SupprimeTout();
    EXPECT_EQ(t.nGetNbElement(), 0);
}

TEST_F(TStringArrayF, FormattedAdds) {
    CTStringArray t;
    EXPECT_EQ(t.xAjoutePrintf(L"%d-%s", 42, L"z"), 4);
    t.xAjoutePrintf(L"");
    EXPECT_EQ(t.xAjouteFormatMessageWin(L"%2 %1", L"a", L"b"), 3u);
    // A malformed format answers 0 yet still adds an element, the empty one before "taken".
    EXPECT_EQ(t.xAjouteFormatMessageWin(L"%", L"a"), 0u);
    CTString s(L"taken");
    t.xAjouteRecupere(&s);
    EXPECT_STREQ(s.pszGet(), L"");
    EXPECT_EQ(vContenu(t), (std::vector<std::wstring>{L"42-z", L"", L"b a", L"", L"taken"}));
}

TEST(SeparatedWalk, Cases) {
    // An empty text is visited once with an empty piece, unlike Decoupe, which gives no field for
    // it. Without a usable separator nothing is visited and the result is 0.
    struct {
        const wchar_t* texte;
        const wchar_t* sep;
        int nArret;
        std::vector<STPiece> pieces;
        int resultat;
    } cas[] = {
        {L"x|y", L"|", -1, {{0, L"x"}, {1, L"y"}}, 7},
        {L"", L"|", -1, {{0, L""}}, 7},
        {L"x|y", L"|", 0, {{0, L"x"}}, 0},
        {L"x|y", L"|", 1, {{0, L"x"}, {1, L"y"}}, 0},
        {L"a||b|", L"|", -1, {{0, L"a"}, {1, L""}, {2, L"b"}, {3, L""}}, 7},
        {L"a::b", L"::", -1, {{0, L"a"}, {1, L"b"}}, 7},
        {nullptr, L"|", -1, {}, 1},
        {L"x|y", L"", -1, {}, 0},
        {L"x|y", nullptr, -1, {}, 0},
    };
    for (auto& c : cas) {
        CVisiteurNote v;
        v.nArretA = c.nArret;
        EXPECT_EQ(__STRG_bPourTouteChaineSepareePar<wchar_t>(c.texte, c.sep, v), c.resultat);
        EXPECT_EQ(v.pieces, c.pieces) << (c.texte ? c.texte : L"(null)");
    }
}
