/*
 * Turns a JSON path text into a tree of linked items, or into an error with a position. bParse
 * runs the grammar, which pulls tokens through nNextToken and hands their values back to the make
 * builders; the root arrives through SetParseResult and is read with pclGetResultat. Items, their
 * arrays and AllocString texts go in the caller's allocator and outlive the parser, while list
 * cells, subscript pairs and AllocStringTmp texts die with it. Errors gather in m_clErreur and
 * m_clPositionErreur until bParse copies them out.
 */
#include "sql/jsonpath/ParserJsonPath.h"

#include <cstring>
#include <new>
#include <string>

#include "sql/module/ErreurSQL.h"

namespace {

// Error places of a path that does not parse.
constexpr int nPLACE_MAJEURE = 24;
constexpr int nPLACE_SCANNER = 1;
constexpr int nPLACE_SCANNER_INTERNE = 2;
constexpr int nPLACE_SYNTAXE = 3;
constexpr int nPLACE_VIDE = 4;

std::wstring sLarge(const char* psz) {
    // The parser's and scanner's texts are ASCII (token names, messages).
    std::wstring s;
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended into a negative
    // or huge wide character.
    for (const char* p = psz ? psz : ""; *p; ++p) s += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return s;
}

}  // namespace

CParserJsonPath::CParserJsonPath(CAllocateur& clAllocateurPath, const char* pszTexte)
    : m_clAllocateurPath(clAllocateurPath), m_clErreur(&gstMyModuleInfo28) {
    if (!pszTexte) pszTexte = "";
    // The scanner stops at the terminating zero.
    m_stEntree.pbyDebut = pszTexte;
    // Both bounds point into the caller's text, which is not copied here, so it must stay in place
    // until bParse has returned.
    m_stEntree.pbyFin = pszTexte + std::strlen(pszTexte);
    m_stEntree.nPosition = 0;
    // The scanner gets the addresses of this object and of m_stEntree, which is declared before it
    // and so is destroyed after it.
    m_pclLexer = std::make_unique<CJSONPathLexer>(this, &m_stEntree);
}

CParserJsonPath::~CParserJsonPath() = default;

bool CParserJsonPath::bParse(CXError& err, CInfoToken& pos) {
    int nResultat;
    try {
        nResultat = jsonpathparse(this);
    } catch (const std::bad_alloc&) {
        // A block the system refused: reported as the parser's own lack of memory.
        SetBisonError("memory exhausted", nullptr);
        // Any nonzero value takes the failure path below; 2 is also what a Bison parser returns
        // when memory runs out.
        nResultat = 2;
    }
    if (nResultat != 0) {
        err.LightCopy(&m_clErreur);
        pos.CopieSimple(m_clPositionErreur);
        return false;
    }
    // The grammar can accept a text and still leave no root item. The error then goes straight
    // into err, and pos is left as the caller gave it.
    if (!m_pclResultat) {
        err.SetUserErrorIE(nPLACE_MAJEURE, nPLACE_VIDE, &gstMyModuleInfo28, SQLERR_JSON_CHEMIN);
        return false;
    }
    return true;
}

int CParserJsonPath::nNextToken(JSONPATHSTYPE* pValeur, JSONPATHLTYPE* pLocation) {
    CJSONPathLexer& clLexer = *m_pclLexer;
    // A token starts where the previous one ended. If m_nColonne is 3 before nLex and 7 after, and
    // the scanner leaves the start alone, the location is columns 3 to 7.
    clLexer.m_nColonneDebut = clLexer.m_nColonne;
    JSONPATHSTYPE stValeur{};
    const int nToken = clLexer.nLex(&stValeur);
    // A token nests nothing, so it has depth 0; larger depths are recorded by bProfondeur.
    stValeur.nProfondeur = 0;
    if (pValeur) *pValeur = stValeur;
    if (pLocation) {
        pLocation->first_line = 0;
        pLocation->last_line = 0;
        pLocation->first_column = clLexer.m_nColonneDebut;
        pLocation->last_column = clLexer.m_nColonne;
    }
    return nToken;
}

void CParserJsonPath::SetError(int nMessage) {
    m_clErreur.SetUserErrorIE(nPLACE_MAJEURE, nPLACE_SCANNER, &gstMyModuleInfo28, SQLERR_JSON_CHEMIN);
    m_clErreur.AddUserMessage(&gstMyModuleInfo28, static_cast<unsigned>(nMessage));
}

void CParserJsonPath::SetLexerError(const char* pszTexte) {
    m_clErreur.SetUserErrorIE(nPLACE_MAJEURE, nPLACE_SCANNER_INTERNE, &gstMyModuleInfo28, SQLERR_JSON_CHEMIN);
    m_clErreur.AddDebugMessagePrintf(L"%s", sLarge(pszTexte).c_str());
}

// Without a location the stored position keeps its earlier value, as when memory runs out.
void CParserJsonPath::SetBisonError(const char* pszTexte, const JSONPATHLTYPE* pLocation) {
    m_clErreur.SetUserErrorIE(nPLACE_MAJEURE, nPLACE_SYNTAXE, &gstMyModuleInfo28, SQLERR_JSON_CHEMIN);
    m_clErreur.AddDebugMessagePrintf(L"%s", sLarge(pszTexte).c_str());
    if (pLocation)
        m_clPositionErreur.SetPosition(pLocation->first_line, pLocation->first_column, pLocation->last_line,
                                       pLocation->last_column);
}

// The depth is stored before the test, so stResultat carries it even on refusal. Depth 1000 passes
// and 1001 is refused.
bool CParserJsonPath::bProfondeur(JSONPATHSTYPE& stResultat, int nProfondeur, const JSONPATHLTYPE& stLocation) {
    stResultat.nProfondeur = nProfondeur;
    if (nProfondeur <= PROFONDEUR_MAX) return true;
    SetBisonError("syntax error, path nested too deep", &stLocation);
    return false;
}

// ---- Builders ----

CJsonPathItem* CParserJsonPath::makeBool(bool b) { return _pclItem(b); }
CJsonPathItem* CParserJsonPath::makeNumeric(double d) { return _pclItem(d); }
CJsonPathItem* CParserJsonPath::makeNumeric(long n) { return _pclItem(n); }
CJsonPathItem* CParserJsonPath::makeNull() { return _pclItem(CJsonPathItem::NULLVALUE); }
CJsonPathItem* CParserJsonPath::makeString(const char* psz) { return _pclItem(CJsonPathItem::STRING, psz); }
CJsonPathItem* CParserJsonPath::makeKey(const char* psz) { return _pclItem(CJsonPathItem::KEY, psz); }
CJsonPathItem* CParserJsonPath::makeVariable(const char* psz) { return _pclItem(CJsonPathItem::VARIABLE, psz); }
CJsonPathItem* CParserJsonPath::makeNullary(CJsonPathItem::ETYPE e) { return _pclItem(e); }

CJsonPathItem* CParserJsonPath::makeUnary(CJsonPathItem::ETYPE e, CJsonPathItem* pclOperande) {
    if (pclOperande && (e == CJsonPathItem::PLUS || e == CJsonPathItem::MINUS)) {
        // A sign over a number literal is folded into it; accessors after
        // the literal stay after it (-5.abs() is -5 then .abs()).
        if (pclOperande->m_eType == CJsonPathItem::INTEGER) {
            // Negating in unsigned arithmetic avoids signed overflow: 5 becomes -5, and the
            // smallest int64_t, which has no positive counterpart, wraps back to itself.
            if (e == CJsonPathItem::MINUS)
                pclOperande->m_arg1.nValeur =
                    static_cast<int64_t>(0 - static_cast<uint64_t>(pclOperande->m_arg1.nValeur));
            return pclOperande;
        }
        if (pclOperande->m_eType == CJsonPathItem::DECIMAL) {
            if (e == CJsonPathItem::MINUS) pclOperande->m_arg1.dValeur = -pclOperande->m_arg1.dValeur;
            return pclOperande;
        }
    }
    CJsonPathItem* pcl = _pclItem(e, pclOperande);
    return pcl;
}

CJsonPathItem* CParserJsonPath::makeBinary(CJsonPathItem::ETYPE e, CJsonPathItem* pclGauche, CJsonPathItem* pclDroite) {
    return _pclItem(e, pclGauche, pclDroite);
}

// The item keeps the pszMotif pointer itself, so that text must live as long as the path. pszFlags
// is only read here and may be scratch text. The flags "in" give FLAG_I and FLAG_N; a repeated
// letter changes nothing, and null gives no flags.
CJsonPathItem* CParserJsonPath::makeLikeRegex(CJsonPathItem* pclOperande, const char* pszMotif, const char* pszFlags) {
    CJsonPathItem* pcl = _pclItem(CJsonPathItem::LIKEREGEX, pclOperande);
    pcl->m_arg2.pszTexte = pszMotif;
    uint32_t nFlags = 0;
    for (const char* p = pszFlags ? pszFlags : ""; *p; ++p) {
        if (*p == 'i') nFlags |= CJsonPathItem::FLAG_I;
        else if (*p == 'n') nFlags |= CJsonPathItem::FLAG_N;
        else if (*p == 'm') nFlags |= CJsonPathItem::FLAG_M;
    }
    pcl->m_nFlags = nFlags;
    return pcl;
}

CJsonPathItem* CParserJsonPath::makeObjectField(const char* pszNom, CJsonPathItem* pclValeur) {
    CJsonPathItem* pcl = _pclItem(CJsonPathItem::OBJECTFIELD, pszNom);
    pcl->m_arg2.pclItem = pclValeur;
    return pcl;
}

// Cells run from last element to first, so a, b, c is collected as c, b, a and returned reversed.
// A null list gives an empty vector.
std::vector<CJsonPathItem*> CParserJsonPath::_vListe(stJsonPathListCell* pstListe) const {
    std::vector<CJsonPathItem*> v;
    for (stJsonPathListCell* p = pstListe; p; p = p->pstSuivant) v.push_back(p->pclItem);
    return {v.rbegin(), v.rend()};
}

CJsonPathItem* CParserJsonPath::makeObject(stJsonPathListCell* pstListe) {
    const std::vector<CJsonPathItem*> v = _vListe(pstListe);
    CJsonPathItem* pcl = _pclItem(CJsonPathItem::OBJECT);
    pcl->m_arg1.nValeur = 0;
    pcl->m_arg1.nNombre32 = static_cast<int32_t>(v.size());
    pcl->m_arg2.ppclTableau = nullptr;
    // An empty list keeps a count of 0 and a null array, so readers must go by the count before
    // touching the array.
    if (!v.empty()) {
        auto** pp = static_cast<CJsonPathItem**>(m_clAllocateurPath.Allocate(v.size() * sizeof(CJsonPathItem*)));
        std::memcpy(pp, v.data(), v.size() * sizeof(CJsonPathItem*));
        pcl->m_arg2.ppclTableau = pp;
    }
    return pcl;
}

CJsonPathItem* CParserJsonPath::makeSequence(stJsonPathListCell* pstListe) {
    CJsonPathItem* pcl = makeObject(pstListe);
    // Sequences share the object's layout, with the count in nNombre32 and the items in
    // ppclTableau, so only the type changes.
    pcl->m_eType = CJsonPathItem::SEQUENCE;
    return pcl;
}

// Flattens the pairs from makeTmpBinary into one array, keeping only their two operands. The count
// in nNombre is of pairs, not pointers: [1, 3 to 5] gives count 2 and the slots 1, null, 3, 5,
// null meaning no upper bound.
CJsonPathItem* CParserJsonPath::makeArrayIndex(stJsonPathListCell* pstListe) {
    const std::vector<CJsonPathItem*> v = _vListe(pstListe);
    CJsonPathItem* pcl = _pclItem(CJsonPathItem::ARRAYSUBSCRIPTS);
    pcl->m_arg1.nNombre = static_cast<int64_t>(v.size());
    auto** pp = static_cast<CJsonPathItem**>(m_clAllocateurPath.Allocate(2 * v.size() * sizeof(CJsonPathItem*)));
    for (size_t k = 0; k < v.size(); ++k) {
        pp[2 * k] = v[k]->m_arg1.pclItem;
        pp[2 * k + 1] = v[k]->m_arg2.pclItem;
    }
    pcl->m_arg2.ppclTableau = pp;
    return pcl;
}

// This item lives in scratch memory, so it must never be linked into the resulting tree;
// makeArrayIndex copies out its operands.
CJsonPathItem* CParserJsonPath::makeTmpBinary(CJsonPathItem::ETYPE e, CJsonPathItem* pclDe, CJsonPathItem* pclA) {
    return new (m_clAllocateurTmp.Allocate(sizeof(CJsonPathItem))) CJsonPathItem(e, pclDe, pclA);
}

CJsonPathItem* CParserJsonPath::makeList(stJsonPathListCell* pstListe) {
    if (!pstListe) return nullptr;
    // The head holds the last accessor: each earlier cell's chain is made to
    // end in the chain built so far.
    CJsonPathItem* pclChaine = pstListe->pclItem;
    // For $.a.b the cells hold .b, .a, $. The chain starts as .b, becomes .a.b, then $.a.b, and
    // its first item is returned. An item may already have a chain of its own, hence the walk to
    // its end. The same item must not be in two cells, or the chain would loop onto itself.
    for (stJsonPathListCell* p = pstListe->pstSuivant; p; p = p->pstSuivant) {
        CJsonPathItem* pclFin = p->pclItem;
        while (pclFin->m_pclSuivant) pclFin = pclFin->m_pclSuivant;
        pclFin->m_pclSuivant = pclChaine;
        pclChaine = p->pclItem;
    }
    return pclChaine;
}

stJsonPathListCell* CParserJsonPath::TmpListCreate(CJsonPathItem* pcl) { return TmpListPrepend(nullptr, pcl); }

stJsonPathListCell* CParserJsonPath::TmpListPrepend(stJsonPathListCell* pstListe, CJsonPathItem* pcl) {
    auto* pst = static_cast<stJsonPathListCell*>(m_clAllocateurTmp.Allocate(sizeof(stJsonPathListCell)));
    pst->pclItem = pcl;
    pst->pstSuivant = pstListe;
    return pst;
}

// A null text becomes an empty string, not a null pointer.
const char* CParserJsonPath::AllocString(const char* psz) { return AllocString(psz, psz ? std::strlen(psz) : 0); }

const char* CParserJsonPath::AllocString(const char* psz, size_t nLongueur) {
    char* p = static_cast<char*>(m_clAllocateurPath.Allocate(nLongueur + 1));
    // The test keeps memcpy from being called with a null source, which is undefined even for zero
    // bytes.
    if (nLongueur) std::memcpy(p, psz, nLongueur);
    p[nLongueur] = 0;
    return p;
}

// The copy lasts only as long as the parser, so a text that an item points to must come from
// AllocString instead.
const char* CParserJsonPath::AllocStringTmp(const char* psz, size_t nLongueur) {
    char* p = static_cast<char*>(m_clAllocateurTmp.Allocate(nLongueur + 1));
    if (nLongueur) std::memcpy(p, psz, nLongueur);
    p[nLongueur] = 0;
    return p;
}

void* CParserJsonPath::pvAlloueBison(size_t n) {
    // Room is made before the block is allocated, so emplace_back cannot throw while the new block
    // is still without an owner. A failure in either step reaches bParse as bad_alloc.
    m_vPileBison.reserve(m_vPileBison.size() + 1);
    m_vPileBison.emplace_back(new char[n]);
    return m_vPileBison.back().get();
}

void CParserJsonPath::LibereBison(void* pv) {
    // The search starts from the newest block. Erasing the entry frees its memory, and a pointer
    // that is not in the list is ignored.
    for (size_t i = m_vPileBison.size(); i-- > 0;) {
        if (m_vPileBison[i].get() == pv) {
            m_vPileBison.erase(m_vPileBison.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}
