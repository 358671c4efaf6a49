// A parser whose run only scans: it reads every token the grammar would see,
// with its value and location, and keeps them for the tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sql/analyse/ParserSql.h"

struct STTokenLu {
    int nToken;
    int nDebut, nFin;
    std::wstring sTexte;   // the token's recorded text
    std::wstring sValeur;  // the wide value of names, strings, parameters, dates
    std::string sBinaire;  // the bytes of a binary string
    STParseNumber stNombre;
};

class CParserScan : public CParserSql {
public:
    CParserScan(const wchar_t* psz, CGestionErreur* pcl, int bUnicode = 1)
        : CParserSql(CXYString<wchar_t>(psz), pcl, bUnicode) {}

    int nCallBison() override {
        if (m_pfnAvant) m_pfnAvant(*this);
        for (;;) {
            SQL_YYSTYPE v;
            SQLLTYPE l{};
            const int n = sqllex(&v, &l, this);
            if (n == 0) return 0;
            STTokenLu st{n, l.first_column, l.last_column, clGetTokenCourant().pszGetTexte(), L"", "", {}};
            EXPECT_EQ(l.first_line, 0);
            EXPECT_EQ(l.last_line, 0);
            switch (n) {
                case SQL_NAME: case SQL_STRINGW: case SQL_STRING: case SQL_PARAM:
                case SQL_ODBC_DATE: case SQL_ODBC_TIME: case SQL_ODBC_DATETIME:
                    st.sValeur = v.psz;
                    m_vValeurs.push_back(v.psz);
                    break;
                case SQL_BINARYSTRING:
                    st.sBinaire = sBinaireDe(v.pby);
                    break;
                case SQL_REEL: case SQL_REEL_EXP: case SQL_ENTIER:
                    st.stNombre = v.stNombre;
                    break;
                default:
                    EXPECT_EQ(v.n, n);
            }
            // The grammar's bracket flag after a plain name, when asked.
            if (m_bCrochetApresNom) pclGetLexer()->m_bCrochet = (n == SQL_NAME) ? 1 : 0;
            m_vTokens.push_back(st);
            if (m_pfnApres) m_pfnApres(*this);
        }
    }

    // The bytes of the binary data pby (found among the binary strings).
    static std::string sBinaireDe(const unsigned char* pby);

    std::vector<STTokenLu> m_vTokens;
    std::vector<const wchar_t*> m_vValeurs;  // the values as the grammar got them
    bool m_bCrochetApresNom = false;
    std::function<void(CParserScan&)> m_pfnAvant;
    std::function<void(CParserScan&)> m_pfnApres;
};

inline std::string CParserScan::sBinaireDe(const unsigned char* pby) {
    if (!pby) return std::string();
    // A counted buffer: its length sits in the header before the data.
    const auto n = static_cast<size_t>(CBaseStrMem::s_pEntete(pby)->nLength);
    return std::string(reinterpret_cast<const char*>(pby), n);
}
