// The SQL scanner and the token values over arbitrary text: every token read
// lies inside the text, every lexical error ends the parse with a recorded
// diagnostic, and nothing is left behind when the parser goes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "fuzz/FuzzServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstrConversion.h"
#include "sql/analyse/ParserSql.h"

namespace {

class CParserFuzz : public CParserSql {
public:
    CParserFuzz(const CXYString<wchar_t>& s, CGestionErreur* pcl, int bUnicode) : CParserSql(s, pcl, bUnicode) {}
    int nCallBison() override {
        const int nLongueur = sGetTexte().nGetLength();
        for (;;) {
            SQL_YYSTYPE v;
            SQLLTYPE l{};
            const int n = sqllex(&v, &l, this);
            if (n == 0) return 0;
            // A token lies inside the text; its value is readable.
            if (l.first_column < 0 || l.last_column >= nLongueur || l.last_column < l.first_column - 1) std::abort();
            if (n == SQL_NAME || n == SQL_STRING || n == SQL_STRINGW) (void)std::wcslen(v.psz);
            if (n == SQL_STRING || n == SQL_STRINGW) (void)CParserSql::s_sTexteLitteral(v.psz);
            if (n == SQL_ENTIER || n == SQL_REEL || n == SQL_REEL_EXP) (void)CParserSql::VersEntier(v.stNombre);
            if (nLongueur > 0) pclGetLexer()->m_bCrochet = (n == SQL_NAME);
        }
    }
    const CXYString<wchar_t>& sGetTexte() const { return m_sTexte; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 1 << 16) return 0;
    // The first byte chooses ANSI or Unicode; the rest is the text, read as
    // UTF-8 (invalid sequences as the converter reads them).
    const int bUnicode = n > 0 ? (pby[0] & 1) : 1;
    std::string s(reinterpret_cast<const char*>(pby) + (n > 0 ? 1 : 0), n > 0 ? n - 1 : 0);
    const CXYString<wchar_t> sTexte = UTF8_To_CWString(s.c_str(), static_cast<int>(s.size()));
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    {
        CParserFuzz p(sTexte, &cl, bUnicode);
        const bool b = SectionCritique_bParse(&p);
        if (!b && !cl.bErreurEnCours()) std::abort();
    }
    return 0;
}
