// The SQL parser: the values of tokens (names and strings as wide strings on
// the string list, binary strings, typed numbers), lexical errors turned into
// SQL errors, the raising of errors at token positions, the grammar run and
// the parser state: the stack of statements being built and the list of
// completed statements.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "sql/analyse/Litteral.h"
#include "sql/analyse/ParserBison.h"

// A number token typed: kind 0 32-bit, 1 64-bit, 2 double, 3 numeric (the
// 18-byte decimal form: 16-byte little-endian magnitude, scale, sign). Where
// the grammar takes an integer or a parameter (TOP, LIMIT), kind 4 holds the
// parameter node instead. Packed on 4 bytes (24 bytes, not 32), like the
// other values of the grammar's stack.
#pragma pack(push, 4)
struct STParseNumber {
    enum : uint8_t { eENTIER32 = 0, eENTIER64 = 1, eREEL = 2, eNUMERIQUE = 3, ePARAMETRE = 4 };
    union {
        int32_t n32;
        int64_t n64;
        double d;
        uint8_t abyNumerique[18];
        void* pParametre;
    } u;
    uint8_t nType;
};
#pragma pack(pop)
static_assert(sizeof(STParseNumber) == 24);

// The grammar's value of a token or a rule: 24 bytes, copied at each step of
// the parse.
union SQL_YYSTYPE {
    void* p;
    // A side of a join: a FROM number (n, with the top bit set for a FROM
    // sub-query's index) or a join built before (p).
    struct {
        int32_t n;
        void* p;
    } cote;
    const wchar_t* psz;
    const unsigned char* pby;
    int32_t n;
    STParseNumber stNombre;
    // A data type of CAST: the engine's item type (_eHITEMTYPE) with its
    // size and decimals (0 when none is written).
    struct {
        int32_t nType;
        int32_t nTaille;
        int32_t nDecimales;
    } type;
    // A function called by its name: the first and last columns of the
    // database prefix ("base:") and of the table prefix ("table."), each with
    // its first column -1 when none is written, and of the name (every
    // line is 0).
    struct {
        int32_t nBase, nFinBase, nTable, nFinTable, nNom, nFinNom;
    } nomage;
    // The ON EMPTY and ON ERROR behaviours of a JSON query: codes, and the
    // literals of DEFAULT ... (CLitteral, null otherwise).
    struct {
        int32_t nVide;
        int32_t nErreur;
        void* pVide;
        void* pErreur;
    } comportement;
};
static_assert(sizeof(SQL_YYSTYPE) == 24);

class CCommandeSql;
class CCommandeSqlWhere;
class COpExpression;
class CColonne;
class CListeColonne;
class CListeOpColonne;
class CNomage;
class COpColonne;
class CParameterList;
class COpLitteral;
class COpParametre;
class CTableauLitteral;
class CSearchOptimContext;

class CParserSql : public CParserBison<CSqlFlexLexerParser, SQL_YYSTYPE, SQLLTYPE> {
public:
    // bUnicode: 1 when the statement is processed as Unicode, 0 as ANSI.
    CParserSql(const CXYString<wchar_t>& sTexte, CGestionErreur* pclErreurs, int bUnicode)
        : CParserBison(sTexte, pclErreurs, SQL_BLANK), m_bUnicode(bUnicode) {}
    ~CParserSql() override;

    // Runs the grammar over the whole text (sqlparse); 0 on success.
    int nCallBison() override;

    // The deepest expression nesting the grammar takes: the later passes walk
    // trees recursively on the thread's stack.
    static constexpr int PROFONDEUR_MAX = 1000;
    // The diagnostic of a numeric literal beyond the range of a real.
    static constexpr int ERREUR_NOMBRE_HORS_LIMITES = 102;

    // Settings given to every statement the parse opens.
    void SetParametresRequete(int32_t nCompatMode, int32_t nCompatVersion, int nOptimizer, int bNomPhysique,
                              int bModeExecution) {
        m_nCompatMode = nCompatMode;
        m_nCompatVersion = nCompatVersion;
        m_nOptimizer = nOptimizer;
        m_bNomPhysique = bNomPhysique;
        m_bModeExecution = bModeExecution;
    }

    // Grammar actions; false stops the parse.
    // The syntax error (also the parser stack exhausted) at a location.
    void ErreurSyntaxe(const SQLLTYPE& stLocation);
    // nResultat becomes nProfondeur; past the bound, an error at the location.
    bool bProfondeur(int& nResultat, int nProfondeur, const SQLLTYPE& stLocation);
    // Opens a statement of the kind (eTYPEREQUETE) on the statement stack.
    bool bNouvelleRequete(int eType, const SQLLTYPE& stLocation);
    // A sub-query or UNION member is complete: it leaves the stack.
    bool bFinSousRequete(const SQLLTYPE& stLocation);
    // The statement opened first is complete and stored; the stack empties.
    bool bRequeteComplete(const SQLLTYPE& stLocation);
    // EXPLAIN of the SELECT being built.
    bool bRequeteExplain(const SQLLTYPE& stLocation);
    // A statement read but not handled: warning 0 with its first word.
    bool bNonGere(const SQLLTYPE& stLocation);
    // Frees the statements on the stack (never completed) and empties it.
    void LibereRequetesOuvertes();
    // A lone expression: its node (the one the grammar built for the whole
    // text; when none is given, the node of the expression array spanning
    // the text) goes to the expression entry, and to the filter entry too
    // when it is a condition.
    bool bExpressionEntree(int nProfondeur, const SQLLTYPE& stLocation, COpExpression* pclNoeud = nullptr);
    // The node of the filter entry (a condition) or of the expression entry:
    // the parser keeps one reference and takes the node off the expression
    // array.
    void FiltreComplet(COpExpression* pcl);
    void ExpressionSimple(COpExpression* pcl);
    COpExpression* pclGetFiltre() const { return m_pclFiltre; }
    COpExpression* pclGetExpressionSimple() const { return m_pclExpressionSimple; }
    // A statement with the parsed filter condition as its WHERE clause, with
    // one reference for the caller; null when no filter was parsed.
    CCommandeSqlWhere* pclGetRequeteFiltre();

    // The completed statements, in text order (the parser keeps a reference).
    int nGetNbRequete() const { return static_cast<int>(m_vRequetes.size()); }
    CCommandeSql* pclGetRequete(int i) const { return m_vRequetes[static_cast<size_t>(i)]; }
    int nGetNbRequeteOuverte() const { return static_cast<int>(m_vPile.size()); }
    int nGetNbSousRequete() const { return static_cast<int>(m_vSousRequetes.size()); }
    CCommandeSql* pclGetSousRequete(int i) const { return m_vSousRequetes[static_cast<size_t>(i)]; }
    bool bExpressionLue() const { return m_bExpressionLue != 0; }

    // The grammar's token source: the next token number with its value and
    // location.
    int nNextToken(SQL_YYSTYPE* pValeur, SQLLTYPE* pLocation);

    // Types a number from its token text.
    static void __GetNumberToken(STParseNumber& stNombre, const char* pszTexte);
    static int VersEntier(const STParseNumber& stNombre);

    // The exact source text of a location, less its last nSansFin
    // characters (a name's prefix less its separator).
    CInfoTokenTexte __CreateTokenTexte(const SQLLTYPE& a, int nSansFin = 0) const {
        return CInfoTokenTexte(pszGetCodeSQL(), nGetLongueurCodeSQL(), a.first_column, a.last_column - nSansFin);
    }
    // The text of a string token (quotes included) as its value: quotes
    // dropped, backslash escapes and doubled quotes undone.
    static CXYString<wchar_t> s_sTexteLitteral(const wchar_t* pszTexte);

    // Literal values from tokens, each a new literal on the object list:
    // numbers (negated when asked), binary strings, strings (quotes
    // included in the text; bLarge 0 for a plain quoted string, which is
    // ANSI when the statement is) and the ODBC date, time and date-time
    // escapes (braces included).
    CLitteral* CreeLitteralNombre(const STParseNumber& stNombre, int bNegatif);
    // The opposite of a number literal's value (8- and 4-byte integers
    // wrapping, reals, decimals) in place; false, nothing changed, for any
    // other value.
    static bool s_bNegationNombre(CAny& cl);
    CLitteral* CreeLitteralBinaire(const unsigned char* pbyDonnees);
    CLitteral* CreeLitteral(const wchar_t* pszTexte, int bLarge);
    CLitteral* CreeLitteralODBCDate(const wchar_t* pszTexte);
    CLitteral* CreeLitteralODBCTime(const wchar_t* pszTexte);
    CLitteral* CreeLitteralODBCDateTime(const wchar_t* pszTexte);

    // Operand actions (the operand area builds them): qualified names,
    // columns, column operands and lists, literal operands, parameters and
    // the literal lists of IN. Objects go to the object list, nodes to the
    // expression array; null when the parse must stop.
    // A name from the positions of its parts (null: absent); each part's
    // text is the source text of its position, the separators dropped: ":"
    // after the base, nSeparateurTable characters after the table (1 for
    // "table.", 0 when its position holds none).
    CNomage* CreeNomage(const SQLLTYPE* pBase, const SQLLTYPE* pTable, const SQLLTYPE& stNom, int nIndice,
                        int nSeparateurTable);
    CColonne* CreeColonne(CNomage* pclNom);
    CColonne* CreeColonne(const wchar_t* pszNom, const SQLLTYPE& stPosition);
    COpColonne* CreeOperandeColonne(CColonne* pclColonne);
    // The grammar's column operand: [table.]name[[index]][(+)].
    COpColonne* CreeOperandeColonne(const SQLLTYPE* pTable, const SQLLTYPE& stNom, int nIndice, int bJointurePlus);
    CListeOpColonne* CreeListeOpColonne(CColonne* pclColonne, const SQLLTYPE& stPosition);
    CListeOpColonne* AjouteListeOpColonne(CListeOpColonne* pclListe, CColonne* pclColonne,
                                          const SQLLTYPE& stPosition);
    CListeColonne* CreeListeColonne(CColonne* pclColonne);
    CListeColonne* AjouteListeColonne(CListeColonne* pclListe, CColonne* pclColonne);
    // Strips the delimiters of [name] and "name" (doubled quotes undone) in
    // place; any other name is left as it is.
    static wchar_t* pszPurgeCrochetQuote(wchar_t* pszNom);
    // The name a location holds, its brackets or quotes taken off.
    CXYString<wchar_t> sNomPurge(const SQLLTYPE& st) const;
    COpLitteral* CreeOperandeLitteral(CLitteral* pclLitteral, const SQLLTYPE& stPosition);
    COpLitteral* CreeOperandeLitteralNULL(const SQLLTYPE& stPosition);
    // A parameter numbered after the ones before it in the text; error 43
    // (null) while parameters are not allowed. eType is an ePARAMTYPE.
    COpParametre* CreeParametre(const wchar_t* pszNom, int eType, const SQLLTYPE& stPremier,
                                const SQLLTYPE& stDernier);
    CTableauLitteral* CreeListe(CLitteral* pclLitteral, const SQLLTYPE& stPosition);
    CTableauLitteral* CreeListe(COpParametre* pclParametre);
    CTableauLitteral* UpdateListe(CTableauLitteral* pclListe, CLitteral* pclLitteral, const SQLLTYPE& stPosition);
    CTableauLitteral* UpdateListe(CTableauLitteral* pclListe, COpParametre* pclParametre);
    // The grammar's IN lists: an element is a literal, or a list holding one
    // parameter; the first element starts the list, the next ones join it.
    // The values of x [NOT] IN (...): the node of one more value (null when
    // its form builds none) appended to the list (a CParameterList, made on
    // the object list when pListe is null).
    void* pvValeurIn(void* pListe, void* pNoeud);
    CTableauLitteral* CreeListeElement(void* pElement, const SQLLTYPE& stPosition);
    CTableauLitteral* UpdateListeElement(CTableauLitteral* pclListe, void* pElement, const SQLLTYPE& stPosition);
    // Whether a statement may hold parameters (0: the caller gives no
    // values; a parameter is error 43). Allowed by default.
    void SetParametresAutorises(int b) { m_bParametresAutorises = b; }
    unsigned nGetNbParametre() const { return m_nNbParametre; }

    // FROM and SELECT clause actions on the statement being built: a table
    // of FROM with its alias (null: none), the sub-query just completed as
    // an item of FROM under its alias, a SELECT item (a column written
    // alone becomes a column item, any other expression an expression item)
    // and a star (with its table, or alone).
    bool bAjouteTableFrom(const SQLLTYPE& stNom, const SQLLTYPE* pAlias);
    bool bSousRequeteFrom(const SQLLTYPE* pAlias);
    bool bColonneSelect(const SQLLTYPE& stExpression, const SQLLTYPE* pAlias);
    bool bEtoileSelect(const SQLLTYPE* pTable, const SQLLTYPE& stEtoile);
    // An index name of FORCE INDEX (...) after the table last added to FROM.
    bool bForceIndexFrom(const SQLLTYPE& stNom);

    // The other clauses of the SELECT being built: ALL or DISTINCT with TOP
    // or BOTTOM (eOption 1, 2; 0 none), LIMIT (eOption 3: LIMIT [offset,]
    // count; 4: LIMIT count OFFSET offset; error 41 after TOP or BOTTOM),
    // each GROUP BY item, then the GROUP BY and HAVING clause, each ORDER BY
    // key, then the ORDER BY clause; and the WHERE clause of any statement
    // that has one. A clause takes the node the grammar built for its whole
    // expression; an expression whose operators have no node yet is left out.
    bool bSelect(int bDistinct, int eOption, const STParseNumber* pNombre, int bPourcent);
    bool bLimit(int eOption, const STParseNumber& stNombre, const STParseNumber* pOffset);
    bool bWhere(const SQLLTYPE& stWhere, const SQLLTYPE& stCondition);
    bool bGroupe(const SQLLTYPE& stExpression);
    bool bGroup(const SQLLTYPE* pHaving, const SQLLTYPE* pCondition, const SQLLTYPE* pGroup, const SQLLTYPE* pDernier);
    bool bTri(const SQLLTYPE& stExpression, int bDescendant);
    // An aggregate function call was read at that location. When a clause
    // takes its expression, each aggregate read inside it that is not the
    // whole expression raises warning 23 at the aggregate (an aggregate is
    // used inside a larger expression), except in a HAVING condition.
    bool bFonctionAgregat(const SQLLTYPE& stAgregat);
    bool bOrder(const SQLLTYPE& stPremier, const SQLLTYPE& stDernier);
    // Joins of FROM: a new join over two sides (a table number or a join
    // each, see SQL_YYSTYPE::cote) registered with the statement, its ON
    // condition (the node built for the whole condition; without one the
    // statement cannot write its text), its USING list built column by
    // column, its NATURAL mark. The FROM number of the table or sub-query
    // item last read.
    void* pvJointure(int nGauche, void* pGauche, int nDroite, void* pDroite, int eOption, int bNaturel);
    bool bConditionJointure(void* pJointure, const SQLLTYPE& stCondition);
    void* pvColonneUsing(void* pListe, const SQLLTYPE& stNom);
    bool bUsingJointure(void* pJointure, void* pListe);
    int nGetTableFromCourante() const { return m_nTableFromCourante; }
    // A UNION member was read (the last sub-query ended): it becomes a part
    // of the SELECT being read; bAll: UNION ALL.
    bool bUnion(int bAll);
    // The node built for the whole expression at a location (the last node
    // of the expression array when it spans exactly that text), else null.
    COpExpression* pclNoeudDe(const SQLLTYPE& st) const;

    // INSERT, UPDATE and DELETE (sql/operandes/ParserSqlEcriture.cpp): a
    // column of the INSERT column list (added to the statement's column
    // list), a value of a VALUES row (null location: DEFAULT), the end of a
    // row, the VALUES clause's position, the SELECT just read as the
    // INSERT's source, the target's position at the end of the INSERT, and
    // one UPDATE assignment (the column operand the grammar built, the
    // value's location).
    bool bAjouteColonne(const SQLLTYPE& stNom);
    bool bTraiteInsertion(const SQLLTYPE* pValeur, const SQLLTYPE& stPosition);
    bool bNouvelleListeInsertion();
    bool bPositionValeurs(const SQLLTYPE& stValues, const SQLLTYPE& stDernier);
    bool bSourceInsert(const SQLLTYPE& stSelect);
    bool bInsertTokenValue(const SQLLTYPE& stTable);
    bool bTraiteAffectation(void* pColonne, const SQLLTYPE& stColonne, const SQLLTYPE& stValeur);
    // The transaction statement on top of the stack: BEGIN with its
    // isolation level (4: none written), SET ISOLATION LEVEL, COMMIT and
    // ROLLBACK with the chain flag.
    bool bBegin(int eIsolation);
    bool bSetIsolationLevel(int eIsolation);
    bool bCommit(int nChaine);
    bool bRollback(int nChaine);

    // Function actions (the function and language areas build them). The
    // node of a call goes to the expression array with its parse position
    // at the function word; its operands are taken in. A call whose
    // arguments have no node yet (their operators are not built) builds
    // nothing and leaves them where they are.
    //
    // The grammar's argument lists: each argument's location and node (null
    // when none spans it), with the separator before it; a list is a syntax
    // object on the object list, extended argument by argument.
    void* pvArgument(void* pListe, const SQLLTYPE& stArgument, const SQLLTYPE* pSeparateur);
    // The arguments of pSuite appended to pListe (a new list when null);
    // pSuite is deleted.
    void* pvArguments(void* pListe, void* pSuite);
    // JSON_OBJECTAGG (185: key, value) and JSON_ARRAYAGG (187: value), with
    // the ON NULL clause (EJSON_OBJECT_ON_NULL).
    bool bAppelJSONAgg(int eOp, int eOnNull, void* pArguments, const SQLLTYPE& stMot, const SQLLTYPE& stFin);
    // name ( [arguments] ) for a function word (nToken, the word's token):
    // the form's argument count and types are checked first (error 1 at the
    // first argument in excess or its separator, at the ")" when one is
    // missing, at an argument of the wrong kind).
    bool bAppelFonction(int nToken, const SQLLTYPE& stMot, void* pArguments, const SQLLTYPE& stFin);
    // SYSDATE, CURRENT_DATE, CURRENT_TIMESTAMP, CURRENT_USER, SYSTEM_USER.
    bool bFonctionSansParentheses(int nToken, const SQLLTYPE& stMot);
    // CURRENT_TIMESTAMP ( [n] ): pPrecision the integer's location.
    bool bCurrentTimestamp(const SQLLTYPE& stMot, const STParseNumber* pPrecision, const SQLLTYPE* pPrecisionPos,
                           const SQLLTYPE& stFin);
    // An aggregate: nOption 1 ALL or nothing, 0 DISTINCT, -1 for (*);
    // pOption the location of *, DISTINCT or ALL.
    bool bAppelAgregat(int nToken, int nOption, const SQLLTYPE* pOption, void* pArguments, const SQLLTYPE& stMot,
                       const SQLLTYPE& stFin);
    // The forms written with words between the operands (MID and SUBSTRING
    // with FROM and FOR, OVERLAY with PLACING, TRIM with BOTH, LEADING or
    // TRAILING, CONVERT with USING, POSITION with IN): the kind and the
    // operands' locations in the node's order (null: absent).
    bool bFonctionForme(int eOp, const SQLLTYPE& stMot, const SQLLTYPE* pA, const SQLLTYPE* pB, const SQLLTYPE* pC,
                        const SQLLTYPE* pD, const SQLLTYPE& stFin);
    bool bFonctionCast(const SQLLTYPE& stMot, const SQLLTYPE& stValeur, int nType, int nTaille, int nDecimales,
                       const SQLLTYPE& stFin);
    // DATEADD, DATEDIFF, DATEDIFF_BIG and DATEPART with the part's location.
    bool bAppelDatePart(int nToken, const SQLLTYPE& stMot, const SQLLTYPE& stPartie, void* pArguments,
                        const SQLLTYPE& stFin);
    // CASE: the value (simple form; null for the searched form), the WHEN
    // ... THEN pairs as an argument list, and the ELSE value's list (null
    // without ELSE).
    bool bAppelCase(const SQLLTYPE& stMot, const SQLLTYPE* pValeur, void* pPaires, void* pSinon,
                    const SQLLTYPE& stFin);
    // A stored function [base:][table.]name ( [arguments] ).
    bool bAppelFonctionStockee(const SQLLTYPE* pBase, const SQLLTYPE* pTable, const SQLLTYPE& stNom, void* pArguments,
                               const SQLLTYPE& stFin);
    // KL.name ( [arguments] ), or KL.name alone (bAppel 0); bMotSQL when
    // the name is a word of SQL, handed over in upper case.
    bool bAppelKL(const SQLLTYPE& stKL, const SQLLTYPE& stNom, int bMotSQL, int bAppel, void* pArguments,
                  const SQLLTYPE& stFin);

    // The node builders, as the call forms use them (each answers the node,
    // null when none was built).
    COpExpression* CreeFonctionCount(int eOption, COpExpression* pclOp);
    COpExpression* CreeFonctionAvg(int eOption, COpExpression* pclOp);
    COpExpression* CreeFonctionSum(int eOption, COpExpression* pclOp);
    COpExpression* CreeFonctionMin(int eOption, COpExpression* pclOp);
    COpExpression* CreeFonctionMax(int eOption, COpExpression* pclOp);
    COpExpression* CreeFonctionAgg(int eOp, COpExpression* a, COpExpression* b, const SQLLTYPE& stPremier,
                                   const SQLLTYPE& stDernier);
    COpExpression* CreeFonctionJSONAgg(int eOp, int eOnNull, COpExpression* a, COpExpression* b);
    COpExpression* CreeFonctionChaine(int eOp, const SQLLTYPE& stMot, COpExpression* a, COpExpression* b,
                                      COpExpression* c, COpExpression* d);
    COpExpression* CreeFonctionChaineTrim(int eOp, const SQLLTYPE& stMot, COpExpression* pclTexte,
                                          COpExpression* pclCaracteres);
    COpExpression* CreeFonctionChaineTaillePos(int eOp, const SQLLTYPE& stMot, COpExpression* a, COpExpression* b,
                                               COpExpression* c, COpExpression* d);
    COpExpression* CreeFonctionChaineMulti(int eOp, const SQLLTYPE& stMot, COpExpression* pclPremier,
                                           CParameterList* pclSuite);
    COpExpression* CreeFonctionSoundEx(int eOp, const SQLLTYPE& stMot, COpExpression* pclOp);
    COpExpression* CreeFonction(int eOp, const SQLLTYPE& stMot, COpExpression* a = nullptr,
                                COpExpression* b = nullptr, COpExpression* c = nullptr);
    // DATETIMEFROMPARTS: its seven operands.
    COpExpression* CreeFonction(int eOp, const SQLLTYPE& stMot, COpExpression* const (&tab)[7]);
    COpExpression* CreeFonctionDatePart(int eOp, const SQLLTYPE& stMot, const wchar_t* pszPartie,
                                        const SQLLTYPE& stPartie, COpExpression* a, COpExpression* b);
    COpExpression* CreeFonctionMulti(int eOp, const SQLLTYPE& stMot, CParameterList* pclListe);
    COpExpression* CreeFonctionCast(int eOp, const SQLLTYPE& stMot, COpExpression* pclOp, int nType, int nTaille,
                                    int nDecimales);
    COpExpression* CreeFonctionBit(int eOp, COpExpression* a, COpExpression* b, const SQLLTYPE& stPremier,
                                   const SQLLTYPE& stOperateur, const SQLLTYPE& stDernier);
    COpExpression* CreateFunctionKL(const wchar_t* pszNom, CParameterList* pclListe);
    COpExpression* CreateConstanteKL(const wchar_t* pszNom);
    COpExpression* CreateFunction(CNomage* pclNom, CParameterList* pclListe);
    // A one-operand node of kind eOp over pclOp (a plain COpExpression),
    // appended to the expression array; the operand is taken in.
    COpExpression* TraiteFonction(int eOp, COpExpression* pclOp);
    CParameterList* CreateFunctionParameter(COpExpression* pcl);
    CParameterList* AddFunctionParameter(CParameterList* pclListe, COpExpression* pcl);

    // Raising errors: true to go on; false (the stop flag then set) when the
    // parse must stop.
    bool bLeveErreur(int nCode);
    bool bLeveErreurTokenPos(int nCode, const CInfoToken& clPosition);
    bool bLeveErreurTokenPos(int nCode, tagRECT stPosition, ...);
    bool bLeveErreurTokenTexte(int nCode, const CInfoTokenTexte& clToken);

    int bUnicode() const { return m_bUnicode; }
    // 1 when the text is parsed to be executed: some operators are then
    // written in other forms (see CActionsOperateurs).
    int bModeExecution() const { return m_bModeExecution; }
    // The search-optimisation context (not owned, null by default): stored
    // into every statement the parse opens; with one, LIKE over a plain
    // parameter is built as a comparison (see CActionsOperateurs).
    void SetSearchOptimContext(CSearchOptimContext* pcl) { m_pclSearchOptim = pcl; }
    CSearchOptimContext* pclGetSearchOptimContext() const { return m_pclSearchOptim; }
    // The statement being built (the innermost), null when none is open.
    CCommandeSql* pclRequeteCourante() const { return m_vPile.empty() ? nullptr : m_vPile.back(); }

    // The grammar's stack blocks: held until freed or until the parser goes.
    void* pvAlloueBison(size_t n);
    void LibereBison(void* pv);

private:
    [[noreturn]] void _xLeveEtArrete(int nCode);
    // The aggregates read inside the expression leave the list; warning 23
    // for those that are only part of it, unless bHaving.
    bool _bVerifieAgregats(const SQLLTYPE& stExpression, bool bHaving);
    CLitteral* _pclAjouteLitteral(CAny& clValeur);
    // A column of a table prefix's text (null: none) and position, and of a
    // name, on the object list.
    CColonne* _pclNouvelleColonne(const wchar_t* pszTable, const CInfoToken& clPositionTable,
                                  const CInfoTokenTexte& clNom, int nIndice);
    const unsigned char* _pbyBinaire();

    int m_bUnicode;
    int32_t m_nCompatMode = 0;
    int32_t m_nCompatVersion = 0;
    int m_nOptimizer = 2;
    int m_bNomPhysique = 0;
    int m_bModeExecution = 0;
    int m_bExpressionLue = 0;
    int m_bParametresAutorises = 1;
    unsigned m_nNbParametre = 0;
    std::vector<CCommandeSql*> m_vPile;
    std::vector<SQLLTYPE> m_vAgregats;
    std::vector<CCommandeSql*> m_vRequetes;
    // Sub-queries and UNION members read, for the clauses that take them.
    std::vector<CCommandeSql*> m_vSousRequetes;
    // The number of the table last added to a FROM list (its hints follow).
    int m_nTableFromCourante = -1;
    std::vector<std::unique_ptr<char[]>> m_vPileBison;
    CSearchOptimContext* m_pclSearchOptim = nullptr;
    COpExpression* m_pclFiltre = nullptr;
    COpExpression* m_pclExpressionSimple = nullptr;
};

// The generated grammar.
int sqlparse(CParserSql* pclParser);

// The grammar's call: what the parser's nNextToken answers.
int sqllex(SQL_YYSTYPE* pValeur, SQLLTYPE* pLocation, CParserSql* pclParser);

// The parser lock around one run of the grammar: false when the run failed
// (or threw an error of the module) or a diagnostic was recorded. Other
// exceptions leave unchanged, the lock released.
bool SectionCritique_bParse(CParserSql* pclParser);
void SectionCritique_AttenteDebutUtilisationObjet();
void SectionCritique_FinUtilisationObjet();
