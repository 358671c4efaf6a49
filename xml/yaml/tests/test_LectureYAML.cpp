// The reader against a data file of documents (tests/data/lecture.yamlcases):
// each valid document reads as its expected data, each broken one is
// refused at its position; where PyYAML reads the same, it is asked too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/yaml/ContenuYAML.h"
#include "xml/yaml/tests/YAMLTestOutils.h"

namespace {

class LectureYAML : public YAMLTest {};

struct SCasYAML {
    std::string sNom;
    bool bPython = false;
    std::string sDocument;
    std::string sAttendu;
};

// The search resumes after the inserted text, so a replacement that contains a is not replaced
// again. The string a must not be empty: an empty one is found at every position and the loop
// would not end.
std::string sRemplace(std::string s, const std::string& a, const std::string& b) {
    for (size_t i = s.find(a); i != std::string::npos; i = s.find(a, i + b.size())) s.replace(i, a.size(), b);
    return s;
}

// A case opens with "=== name", optionally ending in " [py]"; the lines after it form the document
// until "--> " gives the expected data. Lines between that and the next header are ignored. A
// document line cannot itself begin with either marker.
std::vector<SCasYAML> tabLitCas() {
    // The data file is looked up beside this source, through the path the compiler was given, not
    // in the working directory.
    const std::string sFichier = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) +
                                 "/data/lecture.yamlcases";
    std::ifstream f(sFichier);
    EXPECT_TRUE(f.good()) << sFichier;
    std::vector<SCasYAML> tab;
    std::string sLigne;
    bool bDocument = false;
    while (std::getline(f, sLigne)) {
        if (sLigne.rfind("=== ", 0) == 0) {
            SCasYAML c;
            c.sNom = sLigne.substr(4);
            // The suffix is 5 characters long, and requiring more than 5 leaves at least one for
            // the name: "x [py]" becomes "x".
            if (c.sNom.size() > 5 && c.sNom.compare(c.sNom.size() - 5, 5, " [py]") == 0) {
                c.bPython = true;
                c.sNom.resize(c.sNom.size() - 5);
            }
            tab.push_back(c);
            bDocument = true;
        } else if (sLigne.rfind("--> ", 0) == 0 && !tab.empty()) {
            tab.back().sAttendu = sLigne.substr(4);
            bDocument = false;
        } else if (bDocument) {
            // Two visible symbols stand for tab and space, so that such characters can be seen in
            // the data file. getline drops the line break, so it is put back; every non-empty
            // document therefore ends with one.
            tab.back().sDocument += sRemplace(sRemplace(sLigne, "\xe2\x90\x89", "\t"), "\xe2\x90\xa3", " ") + "\n";
        }
    }
    return tab;
}

// The walk through the module's factory, line breaks written "\n"; on
// refusal "ERROR <line>:<column>", the position taken from the module's
// error.
std::string sLitYAML(const std::string& sDocument) {
    CXError clErreur(KLL_pstGetMyModuleInfo());
    IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse(sDocument.c_str(), &clErreur);
    if (!pi) {
        EXPECT_TRUE(clErreur.bEstErreur());
        const wchar_t* psz = clErreur.pszGetDebugMessage();
        const std::wstring s = psz ? psz : L"";
        // The last occurrence is taken, since the message may hold the same words earlier.
        const size_t i = s.rfind(L" at line ");
        // A refusal without a position gives a text that no "line:column" expectation can equal.
        if (i == std::wstring::npos) return "ERROR ?";
        int nLigne = 0, nColonne = 0;
        std::swscanf(s.c_str() + i, L" at line %d, column %d", &nLigne, &nColonne);
        return "ERROR " + std::to_string(nLigne) + ":" + std::to_string(nColonne);
    }
    CVisiteurTexteYAML v;
    pi->veParcourt(v);
    pi->vRelease();
    // The expected data occupies a single line of the data file, so real line breaks have to be
    // escaped before comparing.
    return sRemplace(v.m_s, "\n", "\\n");
}

// PyYAML's data in the same notation (the type words of the values our
// typing gives for the same kinds), or "ERROR".
const char kProgrammePython[] = R"(
import sys, yaml, datetime
def t(v):
    if v is None: return '275:null'
    if isinstance(v, bool): return '1:' + ('true' if v else 'false')
    if isinstance(v, int):
        s = str(v); return ('8' if len(s) < 10 else '9' if len(s) < 20 else '13') + ':' + s
    if isinstance(v, float): return '12:%.17g' % v
    if isinstance(v, str): return '16:' + v.replace('\n', '\\n')
    if isinstance(v, datetime.date): return '24:' + v.strftime('%Y%m%d')
    if isinstance(v, dict):
        return '{' + ''.join((k if isinstance(k, str) else '') + '=' + t(x) + ',' for k, x in v.items()) + '}'
    if isinstance(v, list): return '[' + ''.join(t(x) + ',' for x in v) + ']'
    return '?'
for d in sys.stdin.read().split('\x1e'):
    try: print(t(yaml.safe_load(d)))
    except yaml.YAMLError: print('ERROR')
)";

}  // namespace

TEST_F(LectureYAML, DocumentsReadAsTheirDataOrRefusedWhereTheyAreBroken) {
    const std::vector<SCasYAML> tab = tabLitCas();
    ASSERT_FALSE(tab.empty());
    std::string sEntree;
    std::vector<const SCasYAML*> tabPython;
    for (const SCasYAML& c : tab) {
        EXPECT_EQ(sLitYAML(c.sDocument), c.sAttendu) << c.sNom << "\n" << c.sDocument;
        if (c.bPython) {
            // One Python run serves all marked documents: they are joined by the byte 0x1e, on
            // which the program splits, so three documents need two separators. It prints one line
            // for each, in order, which ties output lines to tabPython.
            sEntree += (tabPython.empty() ? "" : "\x1e") + c.sDocument;
            // These pointers stay valid because tab is const and does not grow.
            tabPython.push_back(&c);
        }
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(kProgrammePython, sEntree, sSortie));
    std::istringstream clLignes(sSortie);
    std::string sLigne;
    for (const SCasYAML* p : tabPython) {
        ASSERT_TRUE(std::getline(clLignes, sLigne)) << sSortie;
        // The Python program prints a bare "ERROR", so the position is dropped: "ERROR 3:5" is
        // compared as "ERROR".
        const std::string sAttendu = p->sAttendu.rfind("ERROR", 0) == 0 ? "ERROR" : p->sAttendu;
        EXPECT_EQ(sLigne, sAttendu) << "PyYAML, " << p->sNom << "\n" << p->sDocument;
    }
}
