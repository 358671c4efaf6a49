#include "xml/yaml/LecteurYAML.h"

#include "xml/yaml/ScalaireBlocYAML.h"
#include "xml/yaml/VerificateurYAML.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <climits>
#include <cstring>
#include <istream>
#include <streambuf>

namespace {

inline bool bBlancYAML(char c) { return c == ' ' || c == '\t'; }
inline bool bFinLigneYAML(const char* p, size_t i, size_t n) {
    return i >= n || p[i] == '\n' || (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n');
}
inline bool bBlancOuFinYAML(const char* p, size_t i, size_t n) { return bFinLigneYAML(p, i, n) || bBlancYAML(p[i]); }
inline bool bIndicateurFluxYAML(char c) { return c == ',' || c == '[' || c == ']' || c == '{' || c == '}'; }

// The scan of the text: the positions where the library's scanner would skip
// comments and line breaks between tokens, and the extent of each token so
// that nothing inside a scalar is taken for a comment.
class CScanPresentationYAML {
public:
    CScanPresentationYAML(const char* p, size_t n) : m_p(p), m_n(n) {}

    std::vector<SJetonPresentationYAML> tabScan() {
        size_t i = 0;
        size_t nDebutLigne = 0;
        bool bLigneSautee = false;  // a line break was skipped since the last token
        bool bContenu = false;      // the document has begun (a token was seen)
        int nFlux = 0;
        // A plain scalar of block context that ran to the end of its line
        // may go on over the next lines indented deeper than the line it
        // began on; the blank lines in between are its own (folded into its
        // text). They are held back until the next line shows whether it
        // goes on.
        bool bSimpleOuvert = false;
        size_t nRetraitSimple = 0;
        std::vector<SJetonPresentationYAML> tabRetenus;
        auto Libere = [&] {
            m_tab.insert(m_tab.end(), tabRetenus.begin(), tabRetenus.end());
            tabRetenus.clear();
            bSimpleOuvert = false;
        };
        while (i < m_n) {
            while (i < m_n && bBlancYAML(m_p[i])) ++i;
            if (i >= m_n) break;
            const char c = m_p[i];
            if (c == '#' && (i == 0 || bBlancYAML(m_p[i - 1]) || m_p[i - 1] == '\n' || m_p[i - 1] == '\r')) {
                Libere();
                const size_t nDiese = i++;
                if (i < m_n && bBlancYAML(m_p[i])) ++i;
                const size_t nDebut = i;
                while (!bFinLigneYAML(m_p, i, m_n)) ++i;
                m_tab.push_back({static_cast<int>(nDiese), true, bLigneSautee, std::string(m_p + nDebut, i - nDebut)});
                bLigneSautee = false;
                continue;
            }
            if (bFinLigneYAML(m_p, i, m_n)) {
                if (bLigneSautee) {
                    (bSimpleOuvert ? tabRetenus : m_tab).push_back({static_cast<int>(nDebutLigne), false, false, std::string()});
                }
                bLigneSautee = true;
                i += m_p[i] == '\r' ? 2 : 1;
                nDebutLigne = i;
                continue;
            }
            // A token.
            bLigneSautee = false;
            if (bSimpleOuvert) {
                if (nFlux == 0 && i - nDebutLigne > nRetraitSimple) {
                    // The plain scalar goes on over this line.
                    tabRetenus.clear();
                    i = _nFinSimple(i, nFlux, bSimpleOuvert);
                    continue;
                }
                Libere();
            }
            if (i == nDebutLigne && i + 3 <= m_n && bBlancOuFinYAML(m_p, i + 3, m_n) &&
                (std::memcmp(m_p + i, "---", 3) == 0 || std::memcmp(m_p + i, "...", 3) == 0)) {
                // Only the first document is read.
                if (m_p[i] == '.' || bContenu) break;
                i += 3;
                bContenu = true;
                continue;
            }
            if (i == nDebutLigne && c == '%' && !bContenu) {
                while (!bFinLigneYAML(m_p, i, m_n)) ++i;
                continue;
            }
            bContenu = true;
            if (c == '"') {
                for (++i; i < m_n; ++i) {
                    if (m_p[i] == '\\') {
                        ++i;
                    } else if (m_p[i] == '"') {
                        ++i;
                        break;
                    }
                }
            } else if (c == '\'') {
                for (++i; i < m_n; ++i) {
                    if (m_p[i] == '\'') {
                        if (i + 1 < m_n && m_p[i + 1] == '\'') {
                            ++i;
                        } else {
                            ++i;
                            break;
                        }
                    }
                }
            } else if ((c == '|' || c == '>') && nFlux == 0) {
                i = _nFinScalaireBloc(i, nDebutLigne);
                nDebutLigne = i;
            } else if (c == '[' || c == '{') {
                ++nFlux;
                ++i;
            } else if (c == ']' || c == '}') {
                if (nFlux > 0) --nFlux;
                ++i;
            } else if (c == ',' && nFlux > 0) {
                ++i;
            } else if ((c == '-' || c == '?' || c == ':') &&
                       (bBlancOuFinYAML(m_p, i + 1, m_n) || (nFlux > 0 && bIndicateurFluxYAML(m_p[i + 1])))) {
                ++i;
            } else if (c == '&' || c == '!' || c == '*') {
                while (!bBlancOuFinYAML(m_p, i, m_n) && !(nFlux > 0 && bIndicateurFluxYAML(m_p[i]))) ++i;
            } else {
                size_t nRetrait = 0;
                while (nDebutLigne + nRetrait < m_n && m_p[nDebutLigne + nRetrait] == ' ') ++nRetrait;
                i = _nFinSimple(i, nFlux, bSimpleOuvert);
                nRetraitSimple = nRetrait;
            }
        }
        Libere();
        return std::move(m_tab);
    }

private:
    // A plain scalar from i, up to the end of its line, " #", ": " or, in a
    // flow collection, a flow indicator; bOuvert tells whether it ran to the
    // end of its line in block context.
    size_t _nFinSimple(size_t i, int nFlux, bool& bOuvert) {
        ++i;
        while (!bFinLigneYAML(m_p, i, m_n)) {
            const char d = m_p[i];
            if (bBlancYAML(d) && i + 1 < m_n && m_p[i + 1] == '#') break;
            if (d == ':' && (bBlancOuFinYAML(m_p, i + 1, m_n) || (nFlux > 0 && bIndicateurFluxYAML(m_p[i + 1])))) break;
            if (nFlux > 0 && bIndicateurFluxYAML(d)) break;
            ++i;
        }
        size_t j = i;
        while (j < m_n && bBlancYAML(m_p[j])) ++j;
        bOuvert = nFlux == 0 && bFinLigneYAML(m_p, j, m_n);
        return i;
    }

    // A block scalar from its indicator at i: its header line (a comment
    // there is the scalar's) and the lines indented at least as much as its
    // first non-blank one, which must be deeper than the indicator's line;
    // blank lines inside and after it are its own. The start of the line
    // that ends it.
    size_t _nFinScalaireBloc(size_t i, size_t nDebutLigne) {
        size_t nRetraitLigne = 0;
        while (nDebutLigne + nRetraitLigne < m_n && m_p[nDebutLigne + nRetraitLigne] == ' ') ++nRetraitLigne;
        while (!bFinLigneYAML(m_p, i, m_n)) ++i;
        size_t nRetraitContenu = 0;
        while (i < m_n) {
            size_t j = i + (m_p[i] == '\r' ? 2 : 1);  // past the line break
            if (j > m_n) j = m_n;
            size_t nRetrait = 0;
            while (j + nRetrait < m_n && m_p[j + nRetrait] == ' ') ++nRetrait;
            size_t k = j + nRetrait;
            while (k < m_n && bBlancYAML(m_p[k])) ++k;
            const bool bVide = bFinLigneYAML(m_p, k, m_n);
            if (!bVide) {
                if (nRetraitContenu == 0) {
                    if (nRetrait <= nRetraitLigne) return j;
                    nRetraitContenu = nRetrait;
                } else if (nRetrait < nRetraitContenu) {
                    return j;
                }
            }
            if (k >= m_n) return m_n;
            i = k;
            while (!bFinLigneYAML(m_p, i, m_n)) ++i;
            if (i >= m_n) return m_n;
        }
        return m_n;
    }

    const char* m_p;
    size_t m_n;
    std::vector<SJetonPresentationYAML> m_tab;
};

// An input stream over the caller's bytes, without a copy.
class CTamponLectureYAML final : public std::streambuf {
public:
    CTamponLectureYAML(const char* p, size_t n) {
        char* q = const_cast<char*>(p);
        setg(q, q, q + n);
    }
};

// Builds the tree from the parser's events and attaches the comments and
// blank lines: each one found before an event's position is handed to the
// rules before that event.
class CConstructeurYAML final : public YAML::EventHandler {
public:
    CConstructeurYAML(CDocumentYAML& clDocument, std::vector<SJetonPresentationYAML>&& tabJetons, const char* p,
                      size_t n, const std::vector<bool>& tabFlux)
        : m_clDocument(clDocument), m_tabJetons(std::move(tabJetons)), m_p(p), m_n(n), m_tabFlux(tabFlux) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {
        _Jetons(INT_MAX);
        SNoeudYAML* pRacine = m_clDocument.pclGetRacine();
        if (pRacine && m_pEnAttente) {
            if (!pRacine->pApres) {
                pRacine->pApres = m_pEnAttente;
            } else {
                pRacine->pApres->Joint(*m_pEnAttente);
                m_pEnAttente->tabBlocs.clear();
            }
            m_pEnAttente = nullptr;
        }
    }
    void OnNull(const YAML::Mark& mark, YAML::anchor_t nAncre) override {
        const int nContenu = _nDebutContenu(mark.pos);
        _Jetons(nContenu);
        SNoeudYAML* p = _pclNoeud(SNoeudYAML::NOEUD_NULL, std::string(), nAncre);
        _Proprietes(*p, mark.pos, nContenu);
        // The library reads a block scalar at column 0 of a document's top
        // as nothing.
        if (p->eStyle == SNoeudYAML::STYLE_BLOC) {
            p->eType = SNoeudYAML::NOEUD_SCALAIRE;
            p->sTag = "!";
            _LitBloc(*p, nContenu);
        }
        _Place(p);
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t nAncre) override {
        _Jetons(mark.pos);
        if (nAncre >= m_tabAncres.size() || !m_tabAncres[nAncre]) throw YAML::ParserException(mark, "unknown anchor");
        _Place(m_tabAncres[nAncre]);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& sTag, YAML::anchor_t nAncre,
                  const std::string& sValeur) override {
        const int nContenu = _nDebutContenu(mark.pos);
        _Jetons(nContenu);
        SNoeudYAML* p = _pclNoeud(SNoeudYAML::NOEUD_SCALAIRE, sTag, nAncre);
        p->sValeur = sValeur;
        _Proprietes(*p, mark.pos, nContenu);
        if (p->eStyle == SNoeudYAML::STYLE_BLOC) _LitBloc(*p, nContenu);
        if (p->eStyle == SNoeudYAML::STYLE_CITE) _LitCite(*p, nContenu);
        // A plain scalar of a flow collection that the library read from
        // the joined text: its folding and first character from the source.
        if (p->eStyle == SNoeudYAML::STYLE_SIMPLE && nContenu >= 0 && static_cast<size_t>(nContenu) < m_n &&
            m_tabFlux[static_cast<size_t>(nContenu)]) {
            p->sValeur = YAML_sLitScalaireSimpleFlux(m_p, m_n, static_cast<size_t>(nContenu));
        }
        if (m_pEnAttente) {
            p->pAvant = m_pEnAttente;
            m_pEnAttente = nullptr;
        }
        m_pDernierScalaire = p;
        _Place(p);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string& sTag, YAML::anchor_t nAncre,
                         YAML::EmitterStyle::value) override {
        _Jetons(_nDebutContenu(mark.pos));
        SNoeudYAML* p = _pclNoeud(SNoeudYAML::NOEUD_SEQUENCE, sTag, nAncre);
        _Place(p);
        m_tabPile.push_back(p);
    }
    void OnSequenceEnd() override { m_tabPile.pop_back(); }
    void OnMapStart(const YAML::Mark& mark, const std::string& sTag, YAML::anchor_t nAncre,
                    YAML::EmitterStyle::value) override {
        _Jetons(_nDebutContenu(mark.pos));
        SNoeudYAML* p = _pclNoeud(SNoeudYAML::NOEUD_MAPPING, sTag, nAncre);
        p->sAlias = std::move(m_sAncre);
        _Place(p);
        m_tabPile.push_back(p);
    }
    void OnMapEnd() override { m_tabPile.pop_back(); }
    void OnAnchor(const YAML::Mark&, const std::string& sNom) override { m_sAncre = sNom; }

private:
    // The position of a node's content: the library's position of a node
    // is that of its tag and anchor, and the comments between those and
    // the content come before the content.
    int _nDebutContenu(int nPos) const {
        size_t i = static_cast<size_t>(nPos < 0 ? 0 : nPos);
        if (i >= m_n || (m_p[i] != '&' && m_p[i] != '!')) return nPos;
        while (i < m_n) {
            const char c = m_p[i];
            if (c == '&' || c == '!') {
                while (i < m_n && !bBlancYAML(m_p[i]) && m_p[i] != '\n' && m_p[i] != '\r') ++i;
            } else if (c == '#') {
                while (i < m_n && m_p[i] != '\n') ++i;
            } else if (bBlancYAML(c) || c == '\n' || c == '\r') {
                ++i;
            } else {
                break;
            }
        }
        return static_cast<int>(i);
    }

    // The style of a scalar and whether its tag is written, from the
    // source between the node's position and its content.
    void _Proprietes(SNoeudYAML& clNoeud, int nPos, int nContenu) const {
        for (int i = nPos < 0 ? 0 : nPos; i < nContenu && static_cast<size_t>(i) < m_n; ++i) {
            if (m_p[i] == '!' && (i == nPos || bBlancYAML(m_p[i - 1]) || m_p[i - 1] == '\n')) {
                clNoeud.bTagExplicite = true;
            }
        }
        const size_t i = static_cast<size_t>(nContenu < 0 ? 0 : nContenu);
        if (i >= m_n) return;
        if (m_p[i] == '"' || m_p[i] == '\'') {
            clNoeud.eStyle = SNoeudYAML::STYLE_CITE;
        } else if ((m_p[i] == '|' || m_p[i] == '>')) {
            clNoeud.eStyle = SNoeudYAML::STYLE_BLOC;
        }
    }
    // A block scalar's text read from the source: the library drops the
    // break of a trailing line of spaces and reads nothing at column 0.
    void _LitBloc(SNoeudYAML& clNoeud, int nContenu) const {
        const size_t i = static_cast<size_t>(nContenu);
        size_t nDebutLigne = i;
        while (nDebutLigne > 0 && m_p[nDebutLigne - 1] != '\n') --nDebutLigne;
        size_t nRetrait = 0;
        while (nDebutLigne + nRetrait < i && m_p[nDebutLigne + nRetrait] == ' ') ++nRetrait;
        int nParent = static_cast<int>(nRetrait);
        if (m_tabPile.empty() || (i - nDebutLigne >= 3 && std::memcmp(m_p + nDebutLigne, "---", 3) == 0)) nParent = -1;
        std::string s;
        size_t nFin = 0;
        if (YAML_bLitScalaireBloc(m_p, m_n, i, nParent, s, nFin)) clNoeud.sValeur = std::move(s);
    }

    // A quoted scalar over several lines read from the source: the library
    // loses the line breaks that open its text.
    void _LitCite(SNoeudYAML& clNoeud, int nContenu) const {
        const size_t i = static_cast<size_t>(nContenu);
        std::string s;
        size_t nFin = 0;
        if (YAML_bLitScalaireCite(m_p, m_n, i, s, nFin) && std::memchr(m_p + i, '\n', nFin - i) != nullptr) {
            clNoeud.sValeur = std::move(s);
        }
    }

    SNoeudYAML* _pclNoeud(uint8_t eType, const std::string& sTag, YAML::anchor_t nAncre) {
        SNoeudYAML* p = m_clDocument.pclNouveauNoeud();
        p->eType = eType;
        if (eType != SNoeudYAML::NOEUD_NULL) p->sTag = sTag;
        if (nAncre) {
            if (nAncre >= m_tabAncres.size()) m_tabAncres.resize(nAncre + 1, nullptr);
            m_tabAncres[nAncre] = p;
        }
        if (eType != SNoeudYAML::NOEUD_MAPPING) m_sAncre.clear();
        return p;
    }
    void _Place(SNoeudYAML* p) {
        if (m_tabPile.empty()) {
            if (!m_clDocument.pclGetRacine()) m_clDocument.SetRacine(p);
        } else {
            m_tabPile.back()->tabEnfants.push_back(p);
        }
    }
    YAML::detail::presentation* _pclEnAttente() {
        if (!m_pEnAttente) m_pEnAttente = m_clDocument.pclNouvellePresentation();
        return m_pEnAttente;
    }
    // The comments and blank lines before the position nPos (the library's).
    void _Jetons(int nPos) {
        while (m_iJeton < m_tabJetons.size() && m_tabJetons[m_iJeton].nPos < nPos) {
            SJetonPresentationYAML& j = m_tabJetons[m_iJeton++];
            if (!j.bCommentaire) {
                _pclEnAttente()->AjouteRetour();
            } else if (j.bSeulSurLigne) {
                if (m_pEnAttente) m_pEnAttente->AjouteRetour();
                _pclEnAttente()->AjouteCommentaire(std::move(j.sTexte));
            } else if (m_pDernierScalaire) {
                YAML::detail::presentation* p = m_clDocument.pclNouvellePresentation();
                p->AjouteCommentaire(std::move(j.sTexte));
                m_pDernierScalaire->pApres = p;
                m_pDernierScalaire = nullptr;
            } else {
                _pclEnAttente()->AjouteCommentaire(std::move(j.sTexte));
            }
        }
    }

    CDocumentYAML& m_clDocument;
    std::vector<SJetonPresentationYAML> m_tabJetons;
    size_t m_iJeton = 0;
    const char* m_p;
    size_t m_n;
    const std::vector<bool>& m_tabFlux;  // per byte of the source: inside a flow collection
    std::vector<SNoeudYAML*> m_tabPile;
    std::vector<SNoeudYAML*> m_tabAncres;
    std::string m_sAncre;
    YAML::detail::presentation* m_pEnAttente = nullptr;
    SNoeudYAML* m_pDernierScalaire = nullptr;
};

}  // namespace

std::vector<SJetonPresentationYAML> YAML_ScanPresentations(const char* p, size_t n) {
    return CScanPresentationYAML(p, n).tabScan();
}

std::unique_ptr<CDocumentYAML> YAML_pclLitDocument(const char* pszTexte, SErreurYAML* pclErreur) {
    if (!pszTexte) pszTexte = "";
    size_t n = std::strlen(pszTexte);
    // A byte order mark is passed over here: the positions of the library
    // and of the scan then count from the same byte.
    if (n >= 3 && std::memcmp(pszTexte, "\xEF\xBB\xBF", 3) == 0) {
        pszTexte += 3;
        n -= 3;
    }
    SErreurYAML clErreur;
    // The library lets through forms the grammar refuses: they are found
    // first.
    if (!YAML_bVerifie(pszTexte, n, clErreur)) {
        if (pclErreur) *pclErreur = std::move(clErreur);
        return nullptr;
    }
    auto pclDocument = std::make_unique<CDocumentYAML>();
    std::vector<bool> tabFlux;
    const std::string sBibliotheque = YAML_sTexteBibliotheque(pszTexte, n, tabFlux);
    try {
        CTamponLectureYAML clTampon(sBibliotheque.data(), n);
        std::istream clEntree(&clTampon);
        YAML::Parser clParser(clEntree);
        CConstructeurYAML clConstructeur(*pclDocument, YAML_ScanPresentations(pszTexte, n), pszTexte, n, tabFlux);
        clParser.HandleNextDocument(clConstructeur);
    } catch (const YAML::Exception& e) {
        if (pclErreur) {
            // The position counted over the source: the text the library
            // reads joins the lines of flow collections.
            pclErreur->sMessage = e.msg;
            YAML_PositionErreur(pszTexte, n, e.mark.pos < 0 ? 0 : static_cast<size_t>(e.mark.pos), *pclErreur);
        }
        return nullptr;
    }
    return pclDocument;
}
