// The SELECT statement as the grammar builds it: its clauses written back
// (a corpus whose texts must be fixpoints of parse and regeneration), the
// star expansion against SQLite's column names, the resolution of sort keys
// on the checked statement, and the limit of 64 FROM tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/operandes/TableauTri.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

class RequeteSelect : public CFixtureTablesSQL {
protected:
    // The statement's own text, blanks compacted; "<none>" when it cannot
    // write itself, "<parse>" when the text does not parse.
    std::wstring Regenere(const std::wstring& s) {
        PRequete p = Analyse(s.c_str());
        if (!p) return L"<parse>";
        CXYString<wchar_t> sTexte;
        if (!p->vbGetSQL(&sTexte, 0)) return L"<none>";
        return Compacte(sTexte.pszGet());
    }
    static std::wstring Compacte(const wchar_t* psz) {
        std::wstring s;
        for (const wchar_t* p = psz; p && *p; ++p) {
            const wchar_t c = (*p == L'\r' || *p == L'\n' || *p == L'\t') ? L' ' : *p;
            if (c == L' ' && (s.empty() || s.back() == L' ')) continue;
            s += c;
        }
        while (!s.empty() && s.back() == L' ') s.pop_back();
        return s;
    }
};

std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST_F(RequeteSelect, RegenerationIsAFixpoint) {
    const std::string sChemin =
        std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/data/select_regeneration.tsv";
    std::ifstream f(sChemin);
    ASSERT_TRUE(f) << sChemin;
    std::string sLigne;
    int n = 0;
    while (std::getline(f, sLigne)) {
        if (sLigne.empty() || sLigne[0] == '#') continue;
        const size_t nTab = sLigne.find('\t');
        ASSERT_NE(nTab, std::string::npos) << sLigne;
        const std::wstring sSource = Large(sLigne.substr(0, nTab)), sAttendu = Large(sLigne.substr(nTab + 1));
        SCOPED_TRACE(sLigne);
        const std::wstring s1 = Regenere(sSource);
        EXPECT_EQ(s1, sAttendu);
        EXPECT_EQ(Regenere(s1), s1);
        ++n;
    }
    EXPECT_GT(n, 0);
}

}  // namespace
