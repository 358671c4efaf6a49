// The JSON parser: turns an 8-bit JSON text (UTF-8) into the counted tree of
// ElementJSON.h. A scanner hands tokens to a shift-reduce parser whose
// stack is kept by hand (it starts with room for 200 entries and doubles up
// to 10000; a deeper text fails), so nesting costs no machine stack.
//
// The accepted language is JSON with three extensions: one trailing comma
// in objects and arrays, raw control characters in strings, and the
// full-width reverse solidus U+FF3C as escape character. Numbers take the
// narrowest fitting language type (base/values/ParseNombre.h); true and
// false are booleans; null is a 4-byte integer carrying the Null flag.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class CAny;
class CAddRefRelease;
class IXStream;
class CElementJSON;
class CReserveJSON;

// Tokens of the scanner.
enum EJSONToken : int {
    JSONTOK_FIN = 0,
    JSONTOK_CHAINE = 258,
    JSONTOK_ENTIER = 259,
    JSONTOK_REEL = 260,
    JSONTOK_REEL_EXPOSANT = 261,
    JSONTOK_TRUE = 262,
    JSONTOK_FALSE = 263,
    JSONTOK_NULL = 264,
    JSONTOK_ACCOLADE_OUVRANTE = 265,
    JSONTOK_ACCOLADE_FERMANTE = 266,
    JSONTOK_CROCHET_OUVRANT = 267,
    JSONTOK_CROCHET_FERMANT = 268,
    JSONTOK_VIRGULE = 269,
    JSONTOK_DEUX_POINTS = 270,
};

class CParserJSON {
public:
    // The largest parser stack, in entries.
    static constexpr int PILE_MAX = 10000;
    static constexpr int PILE_INITIALE = 200;

    // A new parser over the text up to its terminating zero (not included).
    static CParserJSON* s_pclCree(const char* pszTexte);
    // A parser over nTaille bytes; a zero byte is a byte like any other
    // outside strings (a bad character) and ends the text inside them.
    CParserJSON(const char* pTexte, size_t nTaille);
    // A parser over the bytes a stream hands out from its current position
    // to its end, read block by block when the parse starts (a read that
    // fails ends the text there and fails the parse). The parser holds a
    // reference on the stream (a new stream, with none, is then its own)
    // and releases it when destroyed.
    explicit CParserJSON(IXStream* pclFlux);
    ~CParserJSON();
    CParserJSON(const CParserJSON&) = delete;
    CParserJSON& operator=(const CParserJSON&) = delete;

    // Runs the parse once. True when the text was one JSON value (the result
    // waits in pclTakeValeur); false otherwise, with no result left and the
    // first error and its position kept. A text that ends inside a string
    // fails, its position that of the string's opening quote.
    bool bParse();
    // Hands the result (and its count) to the caller; null when the text was
    // not reduced to a value.
    CElementJSON* pclTakeValeur();
    // Flags the parse as failed. The first message is kept (a static text)
    // with the position of the token being read.
    void Erreur(const char* pszMessage);
    // The first error of the parse (null when none): its message, and its
    // position as a byte offset from the start of the text and as a line
    // and column (from 1; lines end with LF, columns count bytes).
    const char* pszGetErreur() const { return m_pszErreur; }
    size_t nGetPositionErreur() const { return m_nPositionErreur; }
    int nGetLigneErreur() const { return m_nLigneErreur; }
    int nGetColonneErreur() const { return m_nColonneErreur; }
    // Stores the result (takes the count).
    void SetJSON(CElementJSON* pclElement);

private:
    // One open object or array: its element (owned until it is closed and
    // handed to its parent), the parser-stack entries its level occupies
    // and, in an object, the pending member's name (copied into the store
    // as soon as it is read).
    struct STNiveau {
        CElementJSON* pclElement;
        bool bObjet;
        int nEntrees;
        // Where its items start in m_tabEnfants.
        size_t nDebut;
        const wchar_t* pszNom;
        int nLongueurNom;
    };

    // The room of the stacks and of the string buffer, kept on the thread
    // from one parser to the next: a parser takes it when it starts and
    // gives it back when it ends (sparing the allocator a large request per
    // parse, for which it sorts all its small free blocks first).
    struct STPiles {
        std::vector<STNiveau> tabNiveaux;
        std::vector<CAddRefRelease*> tabEnfants;
        std::wstring sChaine;
    };
    static STPiles& s_rPilesLibres();
    void _PrendPiles();
    void _RendPiles();

    // The next token; number tokens leave their element in m_pclValeurToken
    // (owned) and strings their text in m_sChaine. Throws an int when the
    // text ends inside a string.
    int _nToken();
    // The same where some tokens are expected (the scanner's answer in
    // every case; the expected ones are told apart without its dispatch).
    int _nTokenApresValeur();
    int _nTokenNom();
    int _nTokenDeuxPoints();
    void _LitChaine();
    // The name just read (m_pszNomLu, or the string in m_sChaine) becomes
    // the pending member name of the innermost level.
    void _PrendNom();
    bool _bLitChaineUnePasse();
    bool _bLitChaineDirecte(const char* p, const char* pFin);
    bool _bDecodeChaine(const char* pBrut, size_t nTailleBrut);
    bool _bLitEchappements();
    int _nLitNombre();
    // The element of a literal token (a number's is m_pclValeurToken, taken).
    CElementJSON* _pclCreeValeurLitterale(int nToken);
    // The element of the string value in m_sChaine.
    CElementJSON* _pclCreeChaine();
    // A new value element holding the bytes of v as a value of type nType,
    // one whose holder owns nothing (boolean, integers, 8-byte real,
    // currency), with the flags wFlags.
    template <unsigned char nType, typename T>
    CElementJSON* _pclNouveauScalaire(const T& v, unsigned short wFlags = 0);

    void _Analyse();
    // The element of a new object or array (takes its count).
    template <typename T>
    CElementJSON* _pclNouveauConteneur(T* pclConteneur);
    // Changes the entries of the current stack; false (error flagged) when
    // the stack would exceed its largest size.
    bool _bEntrees(int nDelta);
    // Closes the innermost level (its items go into its container) and
    // returns its element.
    CElementJSON* _pclFermeNiveau();
    void _LibereNiveaux();

    // Reads the whole stream into m_sTexteFlux (and points the text at it).
    void _LitFlux();

    const char* m_pDebut;
    const char* m_p;
    const char* m_pFin;
    // Where the token being read starts (the error position).
    const char* m_pDebutToken;
    // The stream (owned) and the text read from it.
    IXStream* m_pclFlux = nullptr;
    std::string m_sTexteFlux;
    bool m_bErreurFlux = false;
    const char* m_pszErreur = nullptr;
    size_t m_nPositionErreur = 0;
    int m_nLigneErreur = 0;
    int m_nColonneErreur = 0;
    std::vector<STNiveau> m_tabNiveaux;
    // The items (members or elements, one count each) of the open levels,
    // innermost last; handed to their container when it closes.
    std::vector<CAddRefRelease*> m_tabEnfants;
    int m_nEntrees = 0;
    CElementJSON* m_pclValeurToken = nullptr;
    std::wstring m_sChaine;
    std::string m_sBrut;
    std::wstring m_sLarge;
    CElementJSON* m_pclResultat = nullptr;
    // A name read by _nTokenNom straight into the store (null when it is in
    // m_sChaine).
    const wchar_t* m_pszNomLu = nullptr;
    int m_nNomLu = 0;
    // Short string values already made by this parse, one per slot of a
    // hash of their text (room taken from the store on first use): a value
    // equal to one of them shares its buffer, as a copy of the value would,
    // rather than taking a buffer of its own. The values are those of
    // elements that all live until the parse ends (in the tree or held by
    // the parser).
    struct STChainePartagee {
        const wchar_t* psz;  // the buffer of the string's value
        unsigned nLongueur;
        unsigned nCle;
    };
    static constexpr size_t kCHAINE_PARTAGEE_MAX = 32;
    static constexpr size_t kNB_CHAINES_PARTAGEES = 64;
    STChainePartagee* m_pstChainesPartagees = nullptr;
    int m_bErreur = 0;
    // The store of the tree's nodes (held by the parser while it lives).
    CReserveJSON* m_pclReserve;
};
