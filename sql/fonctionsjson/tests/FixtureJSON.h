// The SQL/JSON function tests' fixture: the node fixture, a check through
// an error manager, the text of a result, and PostgreSQL 15 and python3 as
// peers (JSON texts compared as parsed values).
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"

class CFixtureJSON : public CFixtureNoeuds {
protected:
    // The error number of the node's check, 0 when it passes.
    int nVerifie(COpExpression* pcl) {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        return pcl->bVerifie(&clCorrecteur, 0) ? 0 : clErreurs.nGetDerniereErreur();
    }
    // A result's text as UTF-8 bytes (an 8-bit text as it is, a wide text
    // encoded), "NULL" for a NULL.
    static std::string sOctets(const CAny& cl) {
        if (cl.bIsNull()) return "NULL";
        const wchar_t* pszW = nullptr;
        if (cl.nGetTypeCode() == ANYTYPE_KLDSTRW && cl.nGetPCWSTR(&pszW) == 0) return sUTF8(pszW ? pszW : L"");
        CXYString<char> s;
        cl.__nFillString(s, nullptr);
        return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
    }
    // The value of the node, or "E<code>" for a thrown module error.
    std::string sEvalue(COpExpression* pcl, std::string* psMessage = nullptr) {
        try {
            CAny cl;
            pcl->Evalue(&cl);
            return sOctets(cl);
        } catch (_CXErrorModule28& e) {
            if (psMessage) *psMessage = sUTF8(e.pszGetUserMessage());
            return "E" + std::to_string(e.nGetUserErrorCode());
        }
    }
    static std::string sUTF8(const wchar_t* psz) {
        CXYString<char> u;
        if (psz) u.nAffecteToUTF8(psz, static_cast<int>(std::wcslen(psz)));
        return std::string(u.pszGet(), static_cast<size_t>(u.nGetLength()));
    }
    static std::string sUTF8(const CXYString<wchar_t>& s) { return sUTF8(s.pszGet()); }
    // An 8-bit literal holding UTF-8 text.
    COpLitteral* Texte8(const char* psz) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLDSTRA);
        cl.SetValue(psz, static_cast<TAILLEANY>(std::strlen(psz)));
        return Lit(cl);
    }

    // The port of the PostgreSQL 15 oracle, or null when none runs.
    static const char* pszPortPG() {
        const char* psz = std::getenv("KV_PG_PORT");
        return psz && *psz ? psz : nullptr;
    }
    // One psql query per line of output: the answers of SELECT a, b, ...
    // (one column per expression), each row's fields separated by tabs.
    static bool bRequetePG(const std::vector<std::string>& tabExpressions, std::vector<std::string>& tabReponses) {
        std::string sRequete = "SELECT ";
        for (size_t i = 0; i < tabExpressions.size(); ++i) sRequete += (i ? "," : "") + tabExpressions[i];
        std::string sProgramme =
            "import subprocess, sys\n"
            "q = sys.stdin.read()\n"
            "r = subprocess.run(['psql', '-h', '127.0.0.1', '-p', '" + std::string(pszPortPG()) + "', '-U', 'postgres', '-At', '-F', '\\x01',"
            " '-c', q], capture_output=True, text=True)\n"
            "sys.stdout.write(r.stdout if r.returncode == 0 else 'ERROR ' + r.stderr)\n";
        std::string sSortie;
        if (!bPeerPythonEntree(sProgramme, sRequete, sSortie)) return false;
        return bDecoupe(sSortie, tabReponses);
    }
    // Whether each pair of JSON texts denotes the same value (python3's json).
    static std::vector<bool> tabMemesJSON(const std::vector<std::pair<std::string, std::string>>& tab) {
        std::string sEntree;
        for (const auto& p : tab) sEntree += p.first + "\x01" + p.second + "\n";
        const std::string sProgramme =
            "import json, sys\n"
            "for l in sys.stdin.read().split('\\n')[:-1]:\n"
            "    a, b = l.split('\\x01')\n"
            "    try:\n"
            "        print('same' if json.loads(a) == json.loads(b) else 'diff')\n"
            "    except Exception:\n"
            "        print('diff')\n";
        std::string sSortie;
        std::vector<bool> tabReponses;
        if (!bPeerPythonEntree(sProgramme, sEntree, sSortie)) return tabReponses;
        for (size_t i = 0, j; i < sSortie.size(); i = j + 1) {
            j = sSortie.find('\n', i);
            if (j == std::string::npos) j = sSortie.size();
            if (j > i) tabReponses.push_back(sSortie.compare(i, j - i, "same") == 0);
        }
        return tabReponses;
    }

    // Our JSON results against PostgreSQL's answers to the expressions, one
    // for one, compared as parsed JSON; a row's name, when given, leads its
    // message.
    static void ComparePG(const std::vector<std::string>& tabExpressions, const std::vector<std::string>& tabNous,
                          const std::vector<std::string>& tabNoms = {}) {
        std::vector<std::string> tabPG;
        ASSERT_TRUE(bRequetePG(tabExpressions, tabPG));
        ASSERT_EQ(tabPG.size(), tabNous.size());
        std::vector<std::pair<std::string, std::string>> tabPaires;
        for (size_t i = 0; i < tabPG.size(); ++i) tabPaires.emplace_back(tabNous[i], tabPG[i]);
        const std::vector<bool> tabMemes = tabMemesJSON(tabPaires);
        ASSERT_EQ(tabMemes.size(), tabPaires.size());
        for (size_t i = 0; i < tabMemes.size(); ++i)
            EXPECT_TRUE(tabMemes[i]) << (i < tabNoms.size() ? tabNoms[i] + ": " : std::string()) << tabNous[i]
                                     << " / PG " << tabPG[i];
    }

private:
    static bool bDecoupe(const std::string& sSortie, std::vector<std::string>& tab) {
        if (sSortie.rfind("ERROR", 0) == 0) return false;
        std::string s = sSortie;
        while (!s.empty() && s.back() == '\n') s.pop_back();
        for (size_t i = 0, j;; i = j + 1) {
            j = s.find('\x01', i);
            tab.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
            if (j == std::string::npos) break;
        }
        return true;
    }
};
