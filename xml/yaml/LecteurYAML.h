// Reading a YAML text into a node tree of the module's own: yaml-cpp's parser
// drives a builder through its events, and one pass over the text finds the
// comments and blank lines, which the builder attaches to the nodes by their
// positions. Each node keeps, beside its content, the comments before and
// after it, the anchor name of a mapping and one pointer of the caller's. An
// alias is the very node it names (the tree may share nodes, and a
// collection may even hold itself).
#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "xml/yaml/PresentationYAML.h"

struct SNoeudYAML {
    enum : uint8_t { NOEUD_NULL = 0, NOEUD_SCALAIRE = 1, NOEUD_SEQUENCE = 2, NOEUD_MAPPING = 3 };
    enum : uint8_t { STYLE_SIMPLE = 0, STYLE_CITE = 1, STYLE_BLOC = 2 };
    uint8_t eType = NOEUD_NULL;
    uint8_t eStyle = STYLE_SIMPLE;  // how a scalar is written: plain, quoted or block
    bool bTagExplicite = false;     // the source gives the node a tag ("!" included)
    std::string sValeur;  // a scalar's UTF-8 text
    std::string sTag;     // as resolved by the library: "?", "!" or a full tag; empty for null
    std::string sAlias;   // the anchor name a mapping bore in the source
    // A sequence's elements; a mapping's keys and values, alternating.
    std::vector<SNoeudYAML*> tabEnfants;
    YAML::detail::presentation* pAvant = nullptr;
    YAML::detail::presentation* pApres = nullptr;
    void* pOpaque = nullptr;
};

// The memory of one document: every node and every list of comments.
class CDocumentYAML {
public:
    SNoeudYAML* pclGetRacine() const { return m_pRacine; }

    SNoeudYAML* pclNouveauNoeud() { return &m_tabNoeuds.emplace_back(); }
    YAML::detail::presentation* pclNouvellePresentation() { return &m_tabPresentations.emplace_back(); }
    void SetRacine(SNoeudYAML* p) { m_pRacine = p; }

private:
    std::deque<SNoeudYAML> m_tabNoeuds;
    std::deque<YAML::detail::presentation> m_tabPresentations;
    SNoeudYAML* m_pRacine = nullptr;
};

// A comment or a blank line found in the text (byte offset of its "#", or
// of the start of the blank line).
struct SJetonPresentationYAML {
    int nPos;
    bool bCommentaire;
    bool bSeulSurLigne;  // a comment with no other content before it on its line
    std::string sTexte;
};

// The comments and blank lines of the first document of the text, in order.
// Quoted and block scalars are skipped; the first line of the text and the
// line that ends a token never count as blank lines.
std::vector<SJetonPresentationYAML> YAML_ScanPresentations(const char* p, size_t n);

// Why and where a text is refused (line and column from 1).
struct SErreurYAML {
    std::string sMessage;
    int nLigne = 0;
    int nColonne = 0;
};

// The first document of the text (zero-terminated UTF-8), or null when the
// text is not well-formed YAML (pclErreur, when given, then says why and
// where). Out of memory propagates.
std::unique_ptr<CDocumentYAML> YAML_pclLitDocument(const char* pszTexte, SErreurYAML* pclErreur = nullptr);
