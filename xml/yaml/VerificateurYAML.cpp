#include "xml/yaml/VerificateurYAML.h"

#include <cstring>
#include <vector>

#include "xml/yaml/ScalaireBlocYAML.h"

namespace {

inline bool bBlanc(char c) { return c == ' ' || c == '\t'; }
inline bool bFin(const char* p, size_t i, size_t n) { return i >= n || p[i] == '\n' || p[i] == '\r'; }
inline bool bBlancOuFin(const char* p, size_t i, size_t n) { return bFin(p, i, n) || bBlanc(p[i]); }
inline bool bIndicateurFlux(char c) { return c == ',' || c == '[' || c == ']' || c == '{' || c == '}'; }

class CVerificateurYAML {
public:
    CVerificateurYAML(const char* p, size_t n, SErreurYAML& clErreur) : m_p(p), m_n(n), m_clErreur(clErreur) {}

    bool bVerifie() {
        size_t i = 0;
        while (i < m_n) {
            if (!_bLigne(i)) return false;
        }
        if (m_bDirective) return _bFaute(m_n, "a directive without a document");
        return true;
    }

private:
    bool _bFaute(size_t i, const char* pszMessage) {
        m_clErreur.sMessage = pszMessage;
        YAML_PositionErreur(m_p, m_n, i, m_clErreur);
        return false;
    }

    // Does the line from i (outside flow collections) hold ": " or "?"
    // as a key's indicator before any comment?
    bool _bCle(size_t i) const {
        if (m_p[i] == '?' && bBlancOuFin(m_p, i + 1, m_n)) return true;
        int nFlux = 0;
        while (!bFin(m_p, i, m_n)) {
            const char c = m_p[i];
            // A quote opens a scalar only where a token begins ("it's" is plain).
            const bool bDebut = i == 0 || bBlanc(m_p[i - 1]) || m_p[i - 1] == '\n' || bIndicateurFlux(m_p[i - 1]) ||
                                m_p[i - 1] == ':';
            if ((c == '"' || c == '\'') && bDebut) {
                for (++i; i < m_n && m_p[i] != c; ++i) {
                    if (c == '"' && m_p[i] == '\\') ++i;
                    if (c == '\'' && m_p[i] == '\'' && i + 1 < m_n && m_p[i + 1] == '\'') ++i;
                }
                if (i < m_n) ++i;
                continue;
            }
            if (c == '[' || c == '{') ++nFlux;
            if ((c == ']' || c == '}') && nFlux > 0) --nFlux;
            if (c == '#' && i > 0 && bBlanc(m_p[i - 1])) return false;
            if (c == ':' && nFlux == 0 && bBlancOuFin(m_p, i + 1, m_n)) return true;
            ++i;
        }
        return false;
    }

    // One line of the text from i (advanced past it, or past the token
    // that runs over several lines).
    bool _bLigne(size_t& i) {
        const size_t nDebut = i;
        while (i < m_n && m_p[i] == ' ') ++i;
        const size_t nRetrait = i - nDebut;
        size_t k = i;
        while (k < m_n && bBlanc(m_p[k])) ++k;
        if (bFin(m_p, k, m_n) || m_p[k] == '#') {
            i = k;
            _SauteLigne(i);
            return true;
        }
        // A line indented deeper than the open mapping goes on with the
        // plain scalar of the line before.
        const bool bStructure = !m_tabMappings.empty() || !m_tabSequences.empty();
        size_t nStructure = m_tabMappings.empty() ? 0 : m_tabMappings.back();
        if (!m_tabSequences.empty() && m_tabSequences.back() > nStructure) nStructure = m_tabSequences.back();
        const bool bSuite = m_bSimpleOuvert && (!bStructure || nRetrait > nStructure);
        // A document marker at column 0 ends whatever is open.
        if (nRetrait == 0 && k == i && k + 3 <= m_n && bBlancOuFin(m_p, k + 3, m_n) &&
            (std::memcmp(m_p + k, "---", 3) == 0 || std::memcmp(m_p + k, "...", 3) == 0)) {
            const bool bFinDocument = m_p[k] == '.';
            if (bFinDocument && m_bDirective) return _bFaute(k, "a directive without a document");
            i = k + 3;
            m_tabMappings.clear();
            m_tabSequences.clear();
            m_bDirective = false;
            m_bSimpleOuvert = false;
            if (bFinDocument) {
                while (i < m_n && bBlanc(m_p[i])) ++i;
                if (!bFin(m_p, i, m_n) && m_p[i] != '#') return _bFaute(i, "content after a document end marker");
                _SauteLigne(i);
                m_bDansDocument = false;
                return true;
            }
            m_bDansDocument = true;
            return _bContenu(i, -1);
        }
        if (m_nFlux == 0 && !bSuite) {
            if (k != i) return _bFaute(i, "a tab used as indentation");
            if (nRetrait == 0 && m_p[k] == '%' && !m_bDansDocument) {
                m_bDirective = true;
                _SauteLigne(i);
                return true;
            }
            if (m_bDirective) return _bFaute(k, "a directive without a document");
            m_bDansDocument = true;
            // A line of a block mapping at its indentation is a key, an
            // entry of a sequence held by a key, or a fault.
            while (!m_tabMappings.empty() && m_tabMappings.back() > nRetrait) m_tabMappings.pop_back();
            while (!m_tabSequences.empty() && m_tabSequences.back() > nRetrait) m_tabSequences.pop_back();
            const bool bCle = _bCle(i);
            const bool bEntree = m_p[i] == '-' && bBlancOuFin(m_p, i + 1, m_n);
            if (!m_tabMappings.empty() && m_tabMappings.back() == nRetrait && !bCle && !bEntree &&
                !(m_p[i] == ':' && bBlancOuFin(m_p, i + 1, m_n))) {
                return _bFaute(i, "a mapping key without its colon");
            }
            // A line at the indentation of a block sequence is one of its
            // entries, unless a key at that indentation holds the sequence.
            const bool bMappingIci = !m_tabMappings.empty() && m_tabMappings.back() == nRetrait;
            if (!m_tabSequences.empty() && m_tabSequences.back() == nRetrait && !bEntree && !bMappingIci) {
                return _bFaute(i, "a node where a sequence entry is expected");
            }
            if (bEntree && (m_tabSequences.empty() || m_tabSequences.back() < nRetrait)) {
                m_tabSequences.push_back(nRetrait);
            }
            // The key stands after the line's sequence entry indicators.
            size_t nCle = i;
            while (m_p[nCle] == '-' && bBlancOuFin(m_p, nCle + 1, m_n)) {
                ++nCle;
                while (nCle < m_n && m_p[nCle] == ' ') ++nCle;
            }
            const size_t nColonne = nCle - nDebut;
            if (nCle != i && !_bCle(nCle)) {
                // an entry of a sequence: no key
            } else if (bCle && (m_tabMappings.empty() || m_tabMappings.back() < nColonne)) {
                m_tabMappings.push_back(nColonne);
            }
        }
        m_bSimpleOuvert = false;
        return _bContenu(i, static_cast<int>(nRetrait));
    }

    void _SauteLigne(size_t& i) {
        while (!bFin(m_p, i, m_n)) ++i;
        if (i < m_n && m_p[i] == '\r') ++i;
        if (i < m_n && m_p[i] == '\n') ++i;
    }

    // The tokens of a line from i, to its end.
    bool _bContenu(size_t& i, int nRetrait) {
        bool bProprietes = false;  // properties seen with no node yet
        bool bAncre = false, bTag = false;
        while (true) {
            while (i < m_n && bBlanc(m_p[i])) ++i;
            if (bFin(m_p, i, m_n)) break;
            const char c = m_p[i];
            if (c == '#') {
                if (i > 0 && !bBlanc(m_p[i - 1])) return _bFaute(i, "a comment without a blank before it");
                break;
            }
            if (c == '"' || c == '\'') {
                const size_t nOuvre = i;
                for (++i;; ++i) {
                    if (i >= m_n) return _bFaute(nOuvre, "a quoted scalar without its closing quote");
                    if (c == '"' && m_p[i] == '\\') {
                        ++i;
                    } else if (m_p[i] == c) {
                        if (c == '\'' && i + 1 < m_n && m_p[i + 1] == '\'') {
                            ++i;
                        } else {
                            break;
                        }
                    }
                }
                ++i;
                if (i < m_n && m_p[i] == '#') return _bFaute(i, "a comment without a blank before it");
                _Entree();
                bProprietes = bAncre = bTag = false;
                continue;
            }
            if (c == '&' || c == '!') {
                if ((c == '&' && bAncre) || (c == '!' && bTag)) return _bFaute(i, "a node with two anchors or two tags");
                (c == '&' ? bAncre : bTag) = true;
                bProprietes = true;
                while (!bBlancOuFin(m_p, i, m_n) && !(m_nFlux > 0 && bIndicateurFlux(m_p[i]))) ++i;
                continue;
            }
            if (c == '*') {
                while (!bBlancOuFin(m_p, i, m_n) && !(m_nFlux > 0 && bIndicateurFlux(m_p[i]))) ++i;
                _Entree();
                continue;
            }
            if (c == '[' || c == '{') {
                m_tabFlux.push_back(true);
                ++m_nFlux;
                ++i;
                bProprietes = bAncre = bTag = false;
                continue;
            }
            if (c == ']' || c == '}') {
                if (m_nFlux > 0) {
                    --m_nFlux;
                    m_tabFlux.pop_back();
                }
                ++i;
                if (i < m_n && m_p[i] == '#') return _bFaute(i, "a comment without a blank before it");
                _Entree();
                continue;
            }
            if (c == ',' && m_nFlux > 0) {
                if (m_tabFlux.back()) return _bFaute(i, "an empty entry in a flow collection");
                m_tabFlux.back() = true;
                ++i;
                continue;
            }
            if ((c == '-' || c == '?' || c == ':') && bBlancOuFin(m_p, i + 1, m_n)) {
                if (c == '-' && bProprietes && m_nFlux == 0) {
                    return _bFaute(i, "a sequence entry after a tag or an anchor");
                }
                if (c != '-' && m_nFlux > 0) _Entree();
                ++i;
                bAncre = bTag = bProprietes = false;
                continue;
            }
            if ((c == '|' || c == '>') && m_nFlux == 0) {
                // At column 0 with nothing before it on its line, the
                // scalar is a document's top.
                size_t nLigne = i;
                while (nLigne > 0 && m_p[nLigne - 1] == ' ') --nLigne;
                const int nParent = nRetrait == 0 && (nLigne == 0 || m_p[nLigne - 1] == '\n') ? -1 : nRetrait;
                std::string s;
                size_t nFin = 0;
                if (!YAML_bLitScalaireBloc(m_p, m_n, i, nParent, s, nFin)) {
                    return _bFaute(nFin, "a malformed block scalar header");
                }
                i = nFin;
                return true;
            }
            // A plain scalar, to the end of the line, " #", ": " or, in a
            // flow collection, a flow indicator.
            ++i;
            while (!bFin(m_p, i, m_n)) {
                const char d = m_p[i];
                if (bBlanc(d) && i + 1 < m_n && m_p[i + 1] == '#') break;
                if (d == ':' && (bBlancOuFin(m_p, i + 1, m_n) || (m_nFlux > 0 && bIndicateurFlux(m_p[i + 1])))) break;
                if (m_nFlux > 0 && bIndicateurFlux(d)) break;
                ++i;
            }
            _Entree();
            bProprietes = bAncre = bTag = false;
            size_t j = i;
            while (j < m_n && bBlanc(m_p[j])) ++j;
            if (m_nFlux == 0 && bFin(m_p, j, m_n)) m_bSimpleOuvert = true;
        }
        _SauteLigne(i);
        return true;
    }

    // A node inside the innermost flow collection: its entry is not empty.
    void _Entree() {
        if (m_nFlux > 0) m_tabFlux.back() = false;
    }

    const char* m_p;
    size_t m_n;
    SErreurYAML& m_clErreur;
    int m_nFlux = 0;
    std::vector<bool> m_tabFlux;          // per open flow collection: no node since its start or last comma
    std::vector<size_t> m_tabMappings;    // indentations of the open block mappings
    std::vector<size_t> m_tabSequences;   // indentations of the open block sequences
    bool m_bSimpleOuvert = false;         // a plain scalar ran to the end of the previous line
    bool m_bDirective = false;            // a directive waits for its document
    bool m_bDansDocument = false;
};

}  // namespace

bool YAML_bVerifie(const char* p, size_t n, SErreurYAML& clErreur) {
    return CVerificateurYAML(p, n, clErreur).bVerifie();
}

void YAML_PositionErreur(const char* p, size_t n, size_t i, SErreurYAML& clErreur) {
    clErreur.nLigne = 1;
    clErreur.nColonne = 1;
    for (size_t k = 0; k < i && k < n; ++k) {
        if (p[k] == '\n') {
            ++clErreur.nLigne;
            clErreur.nColonne = 1;
        } else if ((static_cast<unsigned char>(p[k]) & 0xC0) != 0x80) {
            ++clErreur.nColonne;
        }
    }
}
