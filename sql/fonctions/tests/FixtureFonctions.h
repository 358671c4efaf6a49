// The string-function tests' fixture: the node fixture, SQLite's answer to
// an expression, a node checked then evaluated, and text helpers.
#pragma once
#include <string>

#include "base/strings/kldstr.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/noeuds/tests/OracleSQLite.h"
#include "sql/types/GetType.h"

class CFixtureFonctions : public CFixtureNoeuds {
protected:
    // Node equality through the base class.
    static bool bEgaux(const COpExpression* a, const COpExpression* b) { return *a == *b; }
    // Bytes in lower-case hexadecimal.
    static std::string sHexa(const std::string& s) {
        static const char* h = "0123456789abcdef";
        std::string r;
        for (unsigned char c : s) {
            r += h[c >> 4];
            r += h[c & 15];
        }
        return r;
    }
    // A wide text as UTF-8.
    static std::string sEtroit(const std::wstring& s) {
        CXYString<char> u;
        u.nAffecteToUTF8(s.c_str(), static_cast<int>(s.size()));
        return std::string(u.pszGet(), static_cast<size_t>(u.nGetLength()));
    }
    // The error number of the node's check, 0 when it passes.
    int nVerifie(COpExpression* pcl) {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        return pcl->bVerifie(&clCorrecteur, 0) ? 0 : clErreurs.nGetDerniereErreur();
    }
    // Checked, then evaluated.
    CAny R(COpExpression* pcl) {
        EXPECT_EQ(nVerifie(pcl), 0);
        CAny cl;
        pcl->Evalue(&cl);
        return cl;
    }
    static std::wstring sLargeDepuisUTF8(const std::string& s) {
        CXYString<wchar_t> w;
        w.nAffecteUTF8(s.c_str(), static_cast<int>(s.size()));
        return std::wstring(w.pszGet(), static_cast<size_t>(w.nGetLength()));
    }
};
