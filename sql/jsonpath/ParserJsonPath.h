// The driver of one JSON path parse: owns the scanner over the text, a
// scratch allocator for list cells, subscript pairs and keyword texts, and
// the error of the run; builds the items of the path, in the path's own
// allocator, through its make... builders, which the grammar's actions call
// (GrammaireJsonPath.y). CJsonPath::bParse makes one on its stack, runs it
// once and destroys it; all the state of a parse lives here, so paths may be
// parsed on several threads at once.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "sql/analyse/InfoToken.h"
#include "sql/json/BlockAllocator.h"
#include "sql/jsonpath/JSONPathLexer.h"
#include "sql/jsonpath/JsonPathItem.h"

// A scratch list cell. Lists are built by prepending: the head holds the
// last element read.
struct stJsonPathListCell {
    CJsonPathItem* pclItem;
    stJsonPathListCell* pstSuivant;
};

// The value of a token or of a grammar symbol, with the nesting depth of the
// expression it holds (the grammar refuses a path nested deeper than
// CParserJsonPath::PROFONDEUR_MAX).
struct JSONPATHSTYPE {
    union {
        const char* psz;
        int64_t n;
        double d;
        CJsonPathItem* pcl;
        stJsonPathListCell* pst;
        int32_t e;
    };
    int32_t nProfondeur;
};

// The location of a token: byte offsets in the path text (lines stay 0).
struct JSONPATHLTYPE {
    int32_t first_line;
    int32_t first_column;
    int32_t last_line;
    int32_t last_column;
};

class CParserJsonPath {
public:
    using CAllocateur = CBlockAllocator<4096, 8, CMallocAllocator>;

    // The deepest nesting of expressions, filters and accessor steps that a
    // path may have: the executor walks the items recursively.
    static constexpr int PROFONDEUR_MAX = 1000;

    CParserJsonPath(CAllocateur& clAllocateurPath, const char* pszTexte);
    ~CParserJsonPath();
    CParserJsonPath(const CParserJsonPath&) = delete;
    CParserJsonPath& operator=(const CParserJsonPath&) = delete;

    // Runs the grammar once. False with err and pos set when the text does
    // not parse or holds no expression.
    bool bParse(CXError& err, CInfoToken& pos);

    bool bLax() const { return m_bLax; }
    CJsonPathItem* pclGetResultat() const { return m_pclResultat; }

    // The parser's token source: the token's value and its columns.
    int nNextToken(JSONPATHSTYPE* pValeur, JSONPATHLTYPE* pLocation);

    // Errors, all with code 28000022: place 24.1 with a user message, 24.2
    // with the scanner's text, 24.3 with the parser's text and the token's
    // columns as the error position.
    void SetError(int nMessage);
    void SetLexerError(const char* pszTexte);
    void SetBisonError(const char* pszTexte, const JSONPATHLTYPE* pLocation);
    // A depth past PROFONDEUR_MAX: a syntax error at the location. False then.
    bool bProfondeur(JSONPATHSTYPE& stResultat, int nProfondeur, const JSONPATHLTYPE& stLocation);

    void SetParseResult(bool bLax, CJsonPathItem* pclRacine) {
        m_bLax = bLax;
        m_pclResultat = pclRacine;
    }

    // Builders.
    CJsonPathItem* makeBool(bool b);
    CJsonPathItem* makeNumeric(double d);
    CJsonPathItem* makeNumeric(long n);
    CJsonPathItem* makeNull();
    CJsonPathItem* makeString(const char* psz);
    CJsonPathItem* makeKey(const char* psz);
    CJsonPathItem* makeVariable(const char* psz);
    CJsonPathItem* makeNullary(CJsonPathItem::ETYPE e);
    CJsonPathItem* makeUnary(CJsonPathItem::ETYPE e, CJsonPathItem* pclOperande);
    CJsonPathItem* makeBinary(CJsonPathItem::ETYPE e, CJsonPathItem* pclGauche, CJsonPathItem* pclDroite);
    CJsonPathItem* makeLikeRegex(CJsonPathItem* pclOperande, const char* pszMotif, const char* pszFlags);
    CJsonPathItem* makeObjectField(const char* pszNom, CJsonPathItem* pclValeur);
    CJsonPathItem* makeObject(stJsonPathListCell* pstListe);
    CJsonPathItem* makeSequence(stJsonPathListCell* pstListe);
    CJsonPathItem* makeArrayIndex(stJsonPathListCell* pstListe);
    CJsonPathItem* makeTmpBinary(CJsonPathItem::ETYPE e, CJsonPathItem* pclDe, CJsonPathItem* pclA);
    CJsonPathItem* makeList(stJsonPathListCell* pstListe);
    stJsonPathListCell* TmpListCreate(CJsonPathItem* pcl);
    stJsonPathListCell* TmpListPrepend(stJsonPathListCell* pstListe, CJsonPathItem* pcl);

    const char* AllocString(const char* psz);
    const char* AllocString(const char* psz, size_t nLongueur);
    const char* AllocStringTmp(const char* psz, size_t nLongueur);

    // The grammar's stack blocks, owned here so that an exception thrown
    // through the parse (no memory) leaves nothing behind.
    void* pvAlloueBison(size_t n);
    void LibereBison(void* pv);

private:
    template <typename... A>
    CJsonPathItem* _pclItem(A... a) {
        return new (m_clAllocateurPath.Allocate(sizeof(CJsonPathItem))) CJsonPathItem(a...);
    }
    // The items of a list in source order.
    std::vector<CJsonPathItem*> _vListe(stJsonPathListCell* pstListe) const;

    CAllocateur& m_clAllocateurPath;
    CAllocateur m_clAllocateurTmp;
    STEntreeScanner m_stEntree;
    std::unique_ptr<CJSONPathLexer> m_pclLexer;
    bool m_bLax = true;
    CJsonPathItem* m_pclResultat = nullptr;
    CXError m_clErreur;
    CInfoToken m_clPositionErreur;
    std::vector<std::unique_ptr<char[]>> m_vPileBison;
};

// The generated grammar, and the calls it makes.
int jsonpathparse(CParserJsonPath* pclParser);
int jsonpathlex(JSONPATHSTYPE* pValeur, JSONPATHLTYPE* pLocation, CParserJsonPath* pclParser);
void jsonpatherror(JSONPATHLTYPE* pLocation, CParserJsonPath* pclParser, const char* pszMessage);
