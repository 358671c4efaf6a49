// The grammar's function actions: every SQL function is a word of its own,
// and the call's action picks the operator kind and the node class from that
// word, checks the form's argument count and kinds, builds the node over the
// argument nodes, gives it its positions, puts it in the expression array and
// takes the arguments in. The calls of application-language code live with
// the language nodes (sql/langage).
#include <algorithm>
#include <cwchar>
#include <memory>

#include "sql/analyse/ActionsOperateurs.h"
#include "sql/analyse/ParserSql.h"
#include "sql/analyse/TokensSQL.h"
#include "sql/fonctions/ArgumentsFonction.h"
#include "sql/fonctions/FonctionAgregat.h"
#include "sql/fonctions/FonctionBit.h"
#include "sql/fonctions/FonctionCast.h"
#include "sql/expressions/SQLType.h"
#include "sql/fonctions/FonctionChaine.h"
#include "sql/fonctions/FonctionChaine2.h"
#include "sql/fonctions/FonctionChaineExtraction.h"
#include "sql/fonctions/FonctionChaineModifCaseReverse.h"
#include "sql/fonctions/FonctionChaineTaillePosition.h"
#include "sql/fonctions/FonctionDate.h"
#include "sql/fonctions/FonctionDatePart.h"
#include "sql/fonctions/FonctionHash.h"
#include "sql/fonctions/FonctionMath.h"
#include "sql/fonctions/FonctionMulti.h"
#include "sql/fonctions/FonctionPhonetique.h"
#include "sql/fonctions/FonctionToChar.h"
#include "sql/fonctions/FonctionUnHex.h"
#include "sql/fonctions/FonctionXML.h"
#include "sql/fonctions/StoredFunction.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"

namespace {

// How a function word builds its node.
enum EForme : uint8_t {
    F_MATH,          // CreeFonction: CFonctionMath
    F_DATE,          // CreeFonction: CFonctionDate
    // Kept apart from F_DATE because CreeFonction's usual overload carries three operands at most;
    // this form goes through the overload that takes an array of seven.
    F_DATE7,         // the seven operands of DATETIMEFROMPARTS
    F_UNHEX,
    F_CHAINE2,
    F_HASH,
    F_XML,
    F_TOCHAR,        // the format and options are literals or parameters
    F_SANS_OPERANDE, // the user names
    F_CHAINE,        // CreeFonctionChaine, the class by kind
    F_TRIM,          // CreeFonctionChaineTrim
    // The node's operands follow the written order, so INSTR(a, b) gives a, then b, then null for
    // the third and fourth.
    F_TAILLEPOS,     // operands in order
    F_TAILLEPOS_INV, // (a, b) written, b first in the node
    F_CONCAT,        // the first argument, then the others as a list
    F_MULTI,         // CFonctionMulti over the list (conditions allowed)
    F_PHONETIQUE,
    F_BIT,
    F_BINAIRE,       // NVL, ISNULL, IFNULL, NULLIF: a two-operand operator node
    // bAppelFonction hands this form to CActionsOperateurs instead of a Cree... builder, and a
    // failure there makes the whole call return false.
    F_AUTRE,         // built by the operator actions
};

// One row per function word. eOp is the operator kind as a number, cast to eOPEXPRESSION when the
// node is made, and several words may share it: CEIL and CEILING both give 72. nMin is tested
// before nMax, so OVERLAY's 2 and 1 let no comma form through: one argument is refused at ")", two
// or more at the first comma.
struct STFonction {
    int nToken;
    int eOp;
    EForme eForme;
    int8_t nMin;
    int8_t nMax;  // -1: no bound
};

// Every word the call rules (name ( arguments )) accept, with its kind and
// argument counts.
constexpr STFonction TabFonctions[] = {
    {MATH_ABS, 61, F_MATH, 1, 1},        {MATH_ACOS, 37, F_MATH, 1, 1},     {MATH_ASIN, 38, F_MATH, 1, 1},
    {MATH_ATAN, 39, F_MATH, 1, 1},       {MATH_ATAN2, 134, F_MATH, 2, 2},   {MATH_CBRT, 111, F_MATH, 1, 1},
    {MATH_CEIL, 72, F_MATH, 1, 1},       {MATH_CEILING, 72, F_MATH, 1, 1},  {MATH_COS, 35, F_MATH, 1, 1},
    {MATH_DEGREES, 112, F_MATH, 1, 1},   {MATH_DIV, 113, F_MATH, 2, 2},     {MATH_EXP, 62, F_MATH, 1, 1},
    {MATH_FLOOR, 63, F_MATH, 1, 2},      {MATH_LN, 64, F_MATH, 1, 1},       {MATH_LOG, 65, F_MATH, 1, 2},
    {MATH_LOG10, 71, F_MATH, 1, 1},      {MATH_MOD, 66, F_MATH, 2, 2},      {MATH_PI, 67, F_MATH, 0, 0},
    {MATH_POWER, 68, F_MATH, 2, 2},      {MATH_RADIANS, 114, F_MATH, 1, 1}, {MATH_RAND, 170, F_MATH, 0, 0},
    {MATH_RANDOM, 115, F_MATH, 0, 0},    {MATH_ROUND, 59, F_MATH, 1, 2},    {MATH_SIGN, 69, F_MATH, 1, 1},
    {MATH_SIN, 34, F_MATH, 1, 1},        {MATH_TAN, 36, F_MATH, 1, 1},      {MATH_SQRT, 60, F_MATH, 1, 1},
    {MATH_TRUNC, 70, F_MATH, 1, 2},      {MATH_UUID, 116, F_MATH, 0, 0},    {SQL_LAST_INSERT_ID, 117, F_MATH, 0, 0},
    {STRING_ASCII, 90, F_CHAINE, 1, 1},  {STRING_BIN, 91, F_CHAINE, 1, 1},  {STRING_HEX, 92, F_CHAINE, 1, 1},
    {STRING_OCT, 93, F_CHAINE, 1, 1},    {STRING_UNICODE, 108, F_CHAINE, 1, 1}, {STRING_SPACE, 121, F_CHAINE, 1, 1},
    {SQL_CHAR, 150, F_CHAINE, 1, 1},     {STRING_CHR, 151, F_CHAINE, 1, 1},
    {STRING_UPPER, 45, F_CHAINE, 1, 1},  {STRING_LOWER, 46, F_CHAINE, 1, 1}, {STRING_UCASE, 118, F_CHAINE, 1, 1},
    {STRING_LCASE, 119, F_CHAINE, 1, 1}, {STRING_REVERSE, 122, F_CHAINE, 1, 1}, {STRING_INITCAP, 145, F_CHAINE, 1, 1},
    {STRING_LEFT, 42, F_CHAINE, 2, 2},   {STRING_RIGHT, 43, F_CHAINE, 2, 2}, {STRING_MID, 44, F_CHAINE, 2, 3},
    {STRING_SUBSTR, 50, F_CHAINE, 2, 3}, {STRING_SUBSTRING, 51, F_CHAINE, 2, 3},
    {STRING_REPLACE, 84, F_CHAINE, 2, 3}, {STRING_TRANSLATE, 85, F_CHAINE, 2, 3},
    {STRING_LPAD, 86, F_CHAINE, 2, 3},   {STRING_RPAD, 87, F_CHAINE, 2, 3},
    // OVERLAY is written with PLACING and FROM only: a comma is out of place.
    {STRING_OVERLAY, 147, F_CHAINE, 2, 1},
    {STRING_LTRIM, 52, F_TRIM, 1, 2},    {STRING_RTRIM, 53, F_TRIM, 1, 2},  {STRING_TRIM, 80, F_TRIM, 1, 2},
    {STRING_BTRIM, 146, F_TRIM, 1, 2},
    {STRING_LENGTH, 54, F_TAILLEPOS, 1, 1}, {STRING_LEN, 55, F_TAILLEPOS, 1, 1},
    {STRING_CHARACTER_LENGTH, 77, F_TAILLEPOS, 1, 1}, {STRING_CHAR_LENGTH, 78, F_TAILLEPOS, 1, 1},
    {STRING_OCTET_LENGTH, 79, F_TAILLEPOS, 1, 1}, {STRING_INSTR, 56, F_TAILLEPOS, 2, 4},
    {STRING_FIND_IN_SET, 148, F_TAILLEPOS_INV, 2, 2}, {STRING_PATINDEX, 57, F_TAILLEPOS_INV, 2, 2},
    {STRING_CONCAT, 88, F_CONCAT, 2, -1},
    {SQL_COALESCE, 103, F_MULTI, 1, -1}, {STRING_DECODE, 94, F_MULTI, 1, -1}, {STRING_FIELD, 124, F_MULTI, 1, -1},
    {STRING_ELT, 125, F_MULTI, 1, -1},   {SQL_LEAST, 131, F_MULTI, 1, -1},  {SQL_GREATEST, 132, F_MULTI, 1, -1},
    {STRING_SOUNDEX, 95, F_PHONETIQUE, 1, 1}, {STRING_SOUNDEX2, 96, F_PHONETIQUE, 1, 1},
    {STRING_UNHEX, 120, F_UNHEX, 1, 1},
    {STRING_REPEAT, 123, F_CHAINE2, 2, 2}, {STRING_SPLIT_PART, 126, F_CHAINE2, 3, 3},
    {SQL_CONVERT, 158, F_CHAINE2, 3, 3},
    {STRING_MD5, 127, F_HASH, 1, 1},     {STRING_SHA, 128, F_HASH, 1, 1},   {STRING_SHA1, 129, F_HASH, 1, 1},
    {STRING_XML_EXTRACT_VALUE, 130, F_XML, 2, 2},
    {SQL_TO_CHAR, 143, F_TOCHAR, 1, 3},
    {SQL_USER_NAME, 168, F_SANS_OPERANDE, 0, 0},
    {DATE_ADDMONTH, 98, F_DATE, 2, 2},   {DATE_LASTDAY, 99, F_DATE, 1, 1},  {DATE_MONTHSBETWEEN, 100, F_DATE, 2, 2},
    {DATE_NEXTDAY, 101, F_DATE, 2, 2},   {DATE_NEWTIME, 102, F_DATE, 3, 3}, {DATE_TO_DATE, 104, F_DATE, 2, 2},
    {SQL_DAY, 159, F_DATE, 1, 1},        {SQL_DAYOFWEEK, 160, F_DATE, 1, 1}, {SQL_DAYOFMONTH, 161, F_DATE, 1, 1},
    {SQL_DAYOFYEAR, 162, F_DATE, 1, 1},  {DATE_GETDATE, 165, F_DATE, 0, 0}, {DATE_GETUTCDATE, 166, F_DATE, 0, 0},
    {DATE_ISDATE, 192, F_DATE, 1, 1},    {DATE_EOMONTH, 193, F_DATE, 1, 2}, {DATE_DATEFROMPARTS, 198, F_DATE, 3, 3},
    {SQL_MONTH, 200, F_DATE, 1, 1},      {SQL_YEAR, 201, F_DATE, 1, 1},
    {DATE_DATETIMEFROMPARTS, 197, F_DATE7, 7, 7},
    {SQL_BITAND, 172, F_BIT, 2, 2},      {SQL_BITOR, 173, F_BIT, 2, 2},     {SQL_BITXOR, 174, F_BIT, 2, 2},
    {SQL_BITNOT, 175, F_BIT, 1, 1},      {SQL_BITANDNOT, 176, F_BIT, 2, 2},
    {SQL_NVL, 6, F_BINAIRE, 2, 2},       {SQL_ISNULL, 7, F_BINAIRE, 2, 2},  {SQL_IFNULL, 8, F_BINAIRE, 2, 2},
    {SQL_NULLIF, 183, F_BINAIRE, 2, 2},
    // REGEXP_LIKE(a, b) is the regular-expression predicate.
    {SQL_REGEXPLIKE, 155, F_AUTRE, 2, 2},
};

// Scans the table and returns the first row for the word, so a second row with the same token
// would never be reached. The pointer is into the constant table: it stays valid and is not to be
// freed. A word without a row gives null, which bAppelFonction takes as nothing to build.
const STFonction* pstFonction(int nToken) {
    for (const STFonction& st : TabFonctions)
        if (st.nToken == nToken) return &st;
    return nullptr;
}

// The kinds of the conditions: comparisons, logical operators and
// predicates. Only some functions take a condition as an argument.
bool bCondition(const COpExpression* pcl) {
    // The range test rests on the numeric order of the operator kinds: a kind inserted between
    // OPEGAL and OPNOT becomes a condition without any change here. Kind 155, the one listed for
    // REGEXP_LIKE, falls in the 152 to 155 range, so such a node is refused as an argument of
    // UPPER but accepted by COALESCE. The node must not be null; callers test that first.
    const int e = pcl->eGetOp();
    return (e >= OPEGAL && e <= OPNOT) || e == OPLIKE || e == OPNULL || e == OPRECHERCHETEXTE || e == OPXOR ||
           (e >= 152 && e <= 155) || e == 188;
}

// Replaces the node's position by the location of the argument as the grammar saw it, first and
// last columns alone. A null node is ignored, so callers may pass the result of a search that
// found nothing.
void PlaceOperande(COpExpression* pcl, const SQLLTYPE& st) {
    if (pcl) pcl->SetPosition(CInfoToken(0, st.first_column, 0, st.last_column));
}

// The node builders use this to choose a class from the operator kind. A kind absent from a list
// falls through to the next test, so adding a function means adding its kind to the right list as
// well as to the table.
bool bKindIn(int e, std::initializer_list<int> l) {
    for (int x : l)
        if (x == e) return true;
    return false;
}

// Holds the argument list while the call is handled: it leaves the object
// list and is deleted with the holder (its nodes stay in the expression
// array until a node takes them in).
struct CGardeArguments {
    // Takes the list over from the parser. It must leave the parser's object list here, before the
    // destructor deletes it, or the parser would keep a pointer to a deleted object. A null
    // pointer stands for a call whose argument list was never created.
    CGardeArguments(CParserSql& clParser, void* p) : pcl(static_cast<CArgumentsFonction*>(p)) {
        if (pcl) clParser.ZObject_IN(pcl);
    }
    // Runs on each way out of a call action, errors included, so the actions need no cleanup of
    // their own. The holder must not be copied: two holders would delete the same list twice.
    ~CGardeArguments() { delete pcl; }
    int nGetNb() const { return pcl ? pcl->nGetNb() : 0; }
    // Call forms read fixed indexes whatever the count: ABS(x) reads 0, 1 and 2. The index
    // therefore often lies past the last argument, and pclGet has to accept that.
    COpExpression* operator[](int i) const { return pcl ? pcl->pclGet(i) : nullptr; }
    // A missing list counts as complete, so a call that comes without one goes on to be built
    // instead of stopping as if an operand lacked its node.
    bool bComplet() const { return !pcl || pcl->bComplet(); }
    // Before the call is built, each argument's node is placed at its
    // argument's location.
    void PlaceOperandes() const {
        // With no list the count is 0 and the loop body, which reads pcl directly, is not entered.
        for (int i = 0; i < nGetNb(); ++i) PlaceOperande(pcl->pclGet(i), pcl->clGet(i).stPosition);
    }
    CArgumentsFonction* pcl;
};


}  // namespace

// ---- Finding the nodes of arguments ----

COpExpression* pclNoeudCouvrant(const CParserSql& clParser, const SQLLTYPE& st) {
    // A node matches through either of its two locations: the full text of its expression, or its
    // position, which for an operand already placed is its argument's location. Both ends must
    // agree.
    const auto bExact = [&st](const CInfoToken& cl) {
        return cl.m_nColonneDebut == st.first_column && cl.m_nColonneFin == st.last_column;
    };
    // Nodes are made as their text ends, so the array runs in the order of
    // their ends: the search stops at the first node that ends before the
    // location starts.
    for (int i = clParser.nGetNbOpExpression() - 1; i >= 0; --i) {
        // Going from the newest node to the oldest matters when two nodes share the same extent:
        // the one built last, which encloses the other, is returned.
        COpExpression* pcl = clParser.pclGetOpExpression(i);
        if (bExact(pcl->clGetTokenExpression()) || bExact(pcl->clGetPosition())) return pcl;
        // The later of the two ends decides, as one of them may not be filled in. For a location
        // starting at column 20, a node ending at 12 stops the search, while one ending at 22 is
        // passed over. An end of 0 does not stop it, since a node without a location says nothing
        // about the order.
        const int nFin = std::max<int>(pcl->clGetTokenExpression().m_nColonneFin, pcl->clGetPosition().m_nColonneFin);
        if (nFin > 0 && nFin < st.first_column) return nullptr;
        // A column's own tokens can be shorter than the argument: an index or a marker written
        // after the name is not part of the name. The exact test then fails, and the column is
        // recognised by its start plus the characters that follow it.
        if (auto* pclOp = pcl ? pcl->vpclCommeColonne() : nullptr) {
            CInfoToken clColonne;
            pclOp->pclGetColonne()->GetTokenComplet(&clColonne);
            // The name must begin exactly where the argument begins and may not run past its end;
            // otherwise this column is only part of the argument, or outside it, and the search
            // goes on.
            if (clColonne.m_nColonneDebut != st.first_column || clColonne.m_nColonneFin > st.last_column) continue;
            // After the name only an index or the outer-join marker may follow.
            const wchar_t* pszTexte = clParser.pszGetCodeSQL();
            // Columns serve directly as indexes into the SQL text, and end columns are inclusive.
            // For T.C[2] at columns 10 to 15 the name ends at 12, so the characters at 13, 14 and
            // 15 are checked; "[", "2" and "]" are all accepted and the column is returned. One
            // other character rejects it.
            bool b = true;
            for (int j = clColonne.m_nColonneFin + 1; b && j <= st.last_column; ++j)
                b = std::wcschr(L" \t\r\n[]0123456789(+)", pszTexte[j]) != nullptr;
            if (b) return pcl;
        }
    }
    // Null means that no node covers the text. The call actions mostly answer by building nothing
    // and returning true, without raising an error.
    return nullptr;
}

// Called once per argument, with the list returned by the previous call, or null for the first
// argument. The new list is registered with the parser until a CGardeArguments or pvArguments
// takes it out. pSeparateur is the location of the comma before the argument, null when there is
// none.
void* CParserSql::pvArgument(void* pListe, const SQLLTYPE& stArgument, const SQLLTYPE* pSeparateur) {
    auto* pcl = static_cast<CArgumentsFonction*>(pListe);
    if (!pcl) {
        pcl = new CArgumentsFonction();
        ZObject_OUT(pcl);
    }
    // The node is looked up now, while the argument's nodes are the latest in the array. An
    // argument without a node is still added, so that counts and positions stay right for the
    // error checks; bComplet is what later stops the building.
    CArgumentsFonction::STArgument st{pclNoeudCouvrant(*this, stArgument), stArgument, {}, pSeparateur != nullptr};
    if (pSeparateur) st.stSeparateur = *pSeparateur;
    pcl->Ajoute(st);
    return pcl;
}

// Appends the entries of pSuite to pListe in their order, and consumes pSuite. Either may be null;
// with both null the result is an empty list, not a null pointer, so the caller can keep adding to
// it.
void* CParserSql::pvArguments(void* pListe, void* pSuite) {
    auto* pcl = static_cast<CArgumentsFonction*>(pListe);
    std::unique_ptr<CArgumentsFonction> pclSuite(static_cast<CArgumentsFonction*>(pSuite));
    if (!pcl) {
        pcl = new CArgumentsFonction();
        ZObject_OUT(pcl);
    }
    if (pclSuite) {
        // The second list has to leave the parser's object list before the unique_ptr deletes it
        // at the end of the method. The argument nodes themselves are not in question: they remain
        // in the expression array.
        ZObject_IN(pclSuite.get());
        for (int i = 0; i < pclSuite->nGetNb(); ++i) pcl->Ajoute(pclSuite->clGet(i));
    }
    return pcl;
}

// ---- Call forms ----

bool CParserSql::bAppelFonction(int nToken, const SQLLTYPE& stMot, void* pArguments, const SQLLTYPE& stFin) {
    // Takes hold of the list before the first return, so that a refused or unknown call releases
    // it too.
    CGardeArguments clArguments(*this, pArguments);
    const STFonction* pst = pstFonction(nToken);
    // True says that no error was raised, not that a node was built. A word outside the table
    // therefore passes silently here.
    if (!pst) return true;
    const int n = clArguments.nGetNb();
    // The count: a missing argument is wanted at ")", the first one in
    // excess is refused at its comma (or at itself when none is taken).
    if (n < pst->nMin) {
        ErreurSyntaxe(stFin);
        return false;
    }
    // The first argument in excess has index nMax. In ROUND(a, b, c) nMax is 2, so argument c is
    // read and the error falls on the second comma. In PI(x) nMax is 0 and x has no comma before
    // it, so the error falls on x itself. Having more than nMax arguments also guarantees that the
    // list pointer is not null.
    if (pst->nMax >= 0 && n > pst->nMax) {
        const CArgumentsFonction::STArgument& st = clArguments.pcl->clGet(pst->nMax);
        ErreurSyntaxe(st.bSeparateur ? st.stSeparateur : st.stPosition);
        return false;
    }
    // The kinds: a condition only where the form takes one (the lists of
    // COALESCE and its family, CONCAT's further arguments); TO_CHAR's format
    // and options are literals or parameters.
    for (int i = 0; i < n; ++i) {
        COpExpression* pcl = clArguments[i];
        const SQLLTYPE& stPosition = clArguments.pcl->clGet(i).stPosition;
        bool bRefus = false;
        // Here a missing node is a refusal, whereas the other forms let it pass this loop and stop
        // quietly at the bComplet test. The first argument of TO_CHAR is the value and follows the
        // common rule for conditions.
        if (pst->eForme == F_TOCHAR && i > 0) bRefus = !pcl || (pcl->eGetOp() != OPLIT && pcl->eGetOp() != OPPARAM);
        else if (pcl && bCondition(pcl)) bRefus = pst->eForme != F_MULTI && !(pst->eForme == F_CONCAT && i > 0);
        if (bRefus) {
            ErreurSyntaxe(stPosition);
            return false;
        }
    }
    // Comes after the count and kind checks, so syntax errors are reported even for a call whose
    // arguments have no nodes yet.
    if (!clArguments.bComplet()) return true;
    clArguments.PlaceOperandes();
    COpExpression* pclNoeud = nullptr;
    switch (pst->eForme) {
        case F_MATH:
        case F_DATE:
        case F_UNHEX:
        case F_CHAINE2:
        case F_HASH:
        case F_XML:
        case F_TOCHAR:
        case F_SANS_OPERANDE:
            // CreeFonction chooses the class from the kind alone, not from the form. A kind added
            // to the table under one of these forms must also be in one of its lists; otherwise it
            // returns null and the call yields true with no node.
            pclNoeud = CreeFonction(pst->eOp, stMot, clArguments[0], clArguments[1], clArguments[2]);
            break;
        case F_DATE7: {
            // The table sets both bounds to 7 for this form, so each of the seven indexes has an
            // argument.
            COpExpression* const tab[7] = {clArguments[0], clArguments[1], clArguments[2], clArguments[3],
                                           clArguments[4], clArguments[5], clArguments[6]};
            pclNoeud = CreeFonction(pst->eOp, stMot, tab);
            break;
        }
        case F_CHAINE:
            // The fourth operand is null because no comma form has more than three arguments;
            // bFonctionForme is the path that can fill it.
            pclNoeud = CreeFonctionChaine(pst->eOp, stMot, clArguments[0], clArguments[1], clArguments[2], nullptr);
            break;
        case F_TRIM:
            pclNoeud = CreeFonctionChaineTrim(pst->eOp, stMot, clArguments[0], clArguments[1]);
            break;
        case F_TAILLEPOS:
            pclNoeud = CreeFonctionChaineTaillePos(pst->eOp, stMot, clArguments[0], clArguments[1], clArguments[2],
                                                   clArguments[3]);
            break;
        case F_TAILLEPOS_INV:
            // FIND_IN_SET(a, b) becomes a node whose first operand is b and second a. The swap
            // concerns the node alone: the positions were set above from the written order.
            pclNoeud = CreeFonctionChaineTaillePos(pst->eOp, stMot, clArguments[1], clArguments[0], nullptr, nullptr);
            break;
        case F_CONCAT: {
            // CONCAT(a, b, c) gives a as the node's own operand and a list of b and c. The minimum
            // of two arguments ensures that the list exists when the node is built.
            CParameterList* pclSuite = nullptr;
            for (int i = 1; i < n; ++i)
                pclSuite = pclSuite ? AddFunctionParameter(pclSuite, clArguments[i])
                                    : CreateFunctionParameter(clArguments[i]);
            pclNoeud = CreeFonctionChaineMulti(pst->eOp, stMot, clArguments[0], pclSuite);
            break;
        }
        case F_MULTI: {
            // Unlike CONCAT, the first value goes into the list as well: COALESCE(a, b) gives a
            // list of two and no separate operand. The minimum of one argument keeps the list from
            // being null.
            CParameterList* pclListe = nullptr;
            for (int i = 0; i < n; ++i)
                pclListe = pclListe ? AddFunctionParameter(pclListe, clArguments[i])
                                    : CreateFunctionParameter(clArguments[i]);
            pclNoeud = CreeFonctionMulti(pst->eOp, stMot, pclListe);
            break;
        }
        case F_PHONETIQUE:
            pclNoeud = CreeFonctionSoundEx(pst->eOp, stMot, clArguments[0]);
            break;
        case F_BIT:
            // The word is passed both as the start of the text and as the operator, since a call
            // has no operator sign between its operands. BITNOT leaves the second operand null.
            pclNoeud = CreeFonctionBit(pst->eOp, clArguments[0], clArguments[1], stMot, stMot, stFin);
            // The bit functions are placed at their word like every call.
            if (pclNoeud) pclNoeud->SetPosition(__CreateToken(stMot));
            break;
        case F_BINAIRE: {
            // These four words have no class of their own: a plain operator node holds the two
            // operands, and the word itself serves as its operator token. The node enters the
            // expression array first, then its operands leave it, because from then on they belong
            // to the node.
            auto* pcl = new COpExpression(static_cast<eOPEXPRESSION>(pst->eOp), clArguments[0], clArguments[1],
                                          nullptr);
            OpExpression_OUT(pcl);
            pcl->SetTokenOp(__CreateToken(stMot));
            pcl->SetPosition(__CreateToken(stMot));
            OpExpression_IN(clArguments[0]);
            OpExpression_IN(clArguments[1]);
            pclNoeud = pcl;
            break;
        }
        case F_AUTRE: {
            // REGEXP_LIKE(a, b) is the regular-expression predicate, built
            // by the operator actions.
            void* pResultat = nullptr;
            // The positions of arguments 0 and 1 can be read without a test, as the table demands
            // exactly two. On failure nothing more is raised here; the false result goes straight
            // back to the caller.
            if (!CActionsOperateurs::s_rcl().bRegExp(*this, pResultat, pst->eOp, clArguments[0], clArguments[1], 0,
                                                      clArguments.pcl->clGet(0).stPosition, stMot, stMot,
                                                      clArguments.pcl->clGet(1).stPosition))
                return false;
            pclNoeud = static_cast<COpExpression*>(pResultat);
            if (pclNoeud) pclNoeud->SetPosition(__CreateToken(stMot));
            break;
        }
    }
    // The text runs from the word to the closing parenthesis, which is what lets an enclosing call
    // find this node. In ABS(ROUND(x)), with columns counted from 0, ROUND(x) covers 4 to 11;
    // ABS's argument has the same location, so pclNoeudCouvrant matches it exactly.
    if (pclNoeud) pclNoeud->SetTokenExpression(__CreateToken(stMot, stFin));
    return true;
}

// Handles words that form a whole call by themselves. The node gets no operands and its text is
// the word alone. As with bAppelFonction, an unlisted word returns true and builds nothing.
bool CParserSql::bFonctionSansParentheses(int nToken, const SQLLTYPE& stMot) {
    int eOp = -1;
    switch (nToken) {
        case DATE_SYSDATE: eOp = 97; break;
        case DATE_CURRENTDATE: eOp = 109; break;
        case DATE_CURRENT_TIMESTAMP: eOp = 163; break;
        case SQL_CURRENT_USER: eOp = OPCURRENT_USER; break;
        case SQL_SYSTEM_USER: eOp = OPSYSTEM_USER; break;
        default: return true;
    }
    if (COpExpression* pcl = CreeFonction(eOp, stMot)) pcl->SetTokenExpression(__CreateToken(stMot));
    return true;
}

// The form with parentheses has kind 164, apart from the bare word's 163. The precision, when both
// its value and its location are given, becomes a literal node and the date node's first operand;
// without it the operand stays null.
bool CParserSql::bCurrentTimestamp(const SQLLTYPE& stMot, const STParseNumber* pPrecision,
                                   const SQLLTYPE* pPrecisionPos, const SQLLTYPE& stFin) {
    COpExpression* pclPrecision = nullptr;
    if (pPrecision && pPrecisionPos) {
        pclPrecision = CreeOperandeLitteral(CreeLitteralNombre(*pPrecision, 0), *pPrecisionPos);
        // The precision was written but its literal could not be made, so the call fails instead
        // of being built as if no precision had been given.
        if (!pclPrecision) return false;
    }
    if (COpExpression* pcl = CreeFonction(164, stMot, pclPrecision)) pcl->SetTokenExpression(__CreateToken(stMot, stFin));
    return true;
}

// nOption is negative for (*), and 0 or more for the written keyword or its absence. pOption is
// the location of what was written, null when nothing was, and it is where a misplaced option is
// reported.
bool CParserSql::bAppelAgregat(int nToken, int nOption, const SQLLTYPE* pOption, void* pArguments,
                               const SQLLTYPE& stMot, const SQLLTYPE& stFin) {
    CGardeArguments clArguments(*this, pArguments);
    int eOp = -1;
    // One argument is the rule for aggregates; STRING_AGG raises the bound to 2 for its separator.
    int nMax = 1;
    switch (nToken) {
        case FUNC_AVG: eOp = 27; break;
        case FUNC_SUM: eOp = 28; break;
        case FUNC_MIN: eOp = 29; break;
        case FUNC_MAX: eOp = 30; break;
        case FUNC_COUNT: eOp = 31; break;
        case FUNC_STRING_AGG: eOp = 136; nMax = 2; break;
        case FUNC_STDDEV: eOp = 137; break;
        case FUNC_STDDEV_POP: eOp = 138; break;
        case FUNC_STDDEV_SAMP: eOp = 139; break;
        case FUNC_VARIANCE: eOp = 140; break;
        case FUNC_VAR_POP: eOp = 141; break;
        case FUNC_VAR_SAMP: eOp = 142; break;
        case FUNC_EVERY: eOp = 156; break;
        default: return true;
    }
    // (*) belongs to COUNT alone; DISTINCT and ALL to the five SQL-92
    // aggregates.
    const bool bClassique = eOp >= 27 && eOp <= 31;
    // SUM(*) is refused because its kind, 28, is not 31, while COUNT(*) passes. A keyword in
    // STDDEV is refused because 137 lies outside 27 to 31. Without a location nothing was written,
    // so no test is needed.
    if (pOption && ((nOption < 0 && eOp != 31) || (nOption >= 0 && !bClassique))) {
        ErreurSyntaxe(*pOption);
        return false;
    }
    const int n = clArguments.nGetNb();
    if (n > nMax) {
        // nMax is at least 1, so the argument in excess is never the first and its comma is the
        // natural place: in AVG(a, b) the error falls on the comma before b.
        ErreurSyntaxe(clArguments.pcl->clGet(nMax).stSeparateur);
        return false;
    }
    // Only EVERY takes a condition.
    for (int i = 0; i < n; ++i) {
        if (clArguments[i] && eOp != 156 && bCondition(clArguments[i])) {
            ErreurSyntaxe(clArguments.pcl->clGet(i).stPosition);
            return false;
        }
    }
    if (!clArguments.bComplet()) return true;
    clArguments.PlaceOperandes();
    // The separator of STRING_AGG keeps its place for the check that
    // refuses a separator that is not constant.
    if (n > 1 && clArguments[1]) {
        const CInfoToken& cl = clArguments[1]->clGetTokenExpression();
        // Both columns at 0 mean that the separator's text location was never set. One that is
        // already set is kept, because it is the node's own extent.
        if (!cl.m_nColonneDebut && !cl.m_nColonneFin)
            clArguments[1]->SetTokenExpression(__CreateToken(clArguments.pcl->clGet(1).stPosition));
    }
    // Just two values reach the node: 0 stays 0, and any other option, (*) included, becomes 1.
    const int eOptionSelect = nOption == 0 ? 0 : 1;
    COpExpression* pcl = nullptr;
    switch (eOp) {
        case 27: pcl = CreeFonctionAvg(eOptionSelect, clArguments[0]); break;
        case 28: pcl = CreeFonctionSum(eOptionSelect, clArguments[0]); break;
        case 29: pcl = CreeFonctionMin(eOptionSelect, clArguments[0]); break;
        case 30: pcl = CreeFonctionMax(eOptionSelect, clArguments[0]); break;
        // For (*) the operand is null, and that is how the node knows there is no value to test.
        // The option's sign is read again here because the line above has already folded it into
        // 1.
        case 31: pcl = CreeFonctionCount(eOptionSelect, nOption < 0 ? nullptr : clArguments[0]); break;
        // These kinds receive no option: the check above has already refused a written one.
        default: pcl = CreeFonctionAgg(eOp, clArguments[0], clArguments[1], stMot, stFin); break;
    }
    if (pcl) pcl->SetTokenExpression(__CreateToken(stMot, stFin));
    return true;
}

// The kind comes from the caller instead of being looked up from a token, and the ON NULL clause
// travels as a number until the node is built. A condition is refused at its own location, before
// the test for missing nodes.
bool CParserSql::bAppelJSONAgg(int eOp, int eOnNull, void* pArguments, const SQLLTYPE& stMot,
                               const SQLLTYPE& stFin) {
    CGardeArguments clArguments(*this, pArguments);
    // The key and the value are values.
    for (int i = 0; i < clArguments.nGetNb(); ++i) {
        if (clArguments[i] && bCondition(clArguments[i])) {
            ErreurSyntaxe(clArguments.pcl->clGet(i).stPosition);
            return false;
        }
    }
    if (!clArguments.bComplet()) return true;
    clArguments.PlaceOperandes();
    if (COpExpression* pcl = CreeFonctionJSONAgg(eOp, eOnNull, clArguments[0], clArguments[1]))
        pcl->SetTokenExpression(__CreateToken(stMot, stFin));
    return true;
}

// Serves the forms whose operands are separated by keywords, such as OVERLAY with PLACING and
// FROM. The operands arrive as locations, not as a list, and a null location means that the
// operand was not written. Its slot then stays null and the others keep their places: with pB
// absent, pC still fills the third operand.
bool CParserSql::bFonctionForme(int eOp, const SQLLTYPE& stMot, const SQLLTYPE* pA, const SQLLTYPE* pB,
                                const SQLLTYPE* pC, const SQLLTYPE* pD, const SQLLTYPE& stFin) {
    const SQLLTYPE* tabPositions[4] = {pA, pB, pC, pD};
    COpExpression* tab[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!tabPositions[i]) continue;
        tab[i] = pclNoeudCouvrant(*this, *tabPositions[i]);
        if (tab[i] && bCondition(tab[i])) {
            ErreurSyntaxe(*tabPositions[i]);
            return false;
        }
    }
    // A separate pass, so that a condition in a later operand is still reported when an earlier
    // one has no node. Only a written operand counts as missing.
    for (int i = 0; i < 4; ++i)
        if (tabPositions[i] && !tab[i]) return true;
    for (int i = 0; i < 4; ++i)
        if (tab[i]) PlaceOperande(tab[i], *tabPositions[i]);
    COpExpression* pcl = nullptr;
    // The kind decides the builder, and with it how many operands are passed on: two for kinds 81
    // to 83 and for 157, three for 89, and the four slots for anything else. An operand beyond
    // these numbers would not reach the node, so a new form needs its place in this choice.
    if (eOp >= 81 && eOp <= 83) pcl = CreeFonctionChaineTrim(eOp, stMot, tab[0], tab[1]);
    else if (eOp == 157) pcl = CreeFonction(eOp, stMot, tab[0], tab[1]);
    else if (eOp == 89) pcl = CreeFonctionChaineTaillePos(eOp, stMot, tab[0], tab[1], tab[2], nullptr);
    else pcl = CreeFonctionChaine(eOp, stMot, tab[0], tab[1], tab[2], tab[3]);
    if (pcl) pcl->SetTokenExpression(__CreateToken(stMot, stFin));
    return true;
}

// The target type arrives as three numbers, which CreeFonctionCast wraps in a CSQLType. The value
// is found by its location, and the order is the usual one: refuse a condition, stop quietly
// without a node, place the operand, build.
bool CParserSql::bFonctionCast(const SQLLTYPE& stMot, const SQLLTYPE& stValeur, int nType, int nTaille,
                               int nDecimales, const SQLLTYPE& stFin) {
    COpExpression* pclValeur = pclNoeudCouvrant(*this, stValeur);
    if (pclValeur && bCondition(pclValeur)) {
        ErreurSyntaxe(stValeur);
        return false;
    }
    if (!pclValeur) return true;
    PlaceOperande(pclValeur, stValeur);
    if (COpExpression* pcl = CreeFonctionCast(135, stMot, pclValeur, nType, nTaille, nDecimales))
        pcl->SetTokenExpression(__CreateToken(stMot, stFin));
    return true;
}

// The first word inside the parentheses, the date part, is a name and not an expression: it comes
// as a location of its own and is not counted in pArguments.
bool CParserSql::bAppelDatePart(int nToken, const SQLLTYPE& stMot, const SQLLTYPE& stPartie, void* pArguments,
                                const SQLLTYPE& stFin) {
    CGardeArguments clArguments(*this, pArguments);
    int eOp = 0;
    switch (nToken) {
        case DATE_DATEADD: eOp = 194; break;
        case DATE_DATEDIFF: eOp = 195; break;
        case DATE_DATEDIFF_BIG: eOp = 196; break;
        case DATE_DATEPART: eOp = 199; break;
        default: return true;
    }
    // Counts the operands after the part: DATEPART(part, d) has one, DATEADD(part, n, d) two. The
    // comparison is exact, with too few reported at ")" and too many at the comma before the first
    // one in excess.
    const int nAttendus = eOp == 199 ? 1 : 2;
    const int n = clArguments.nGetNb();
    if (n < nAttendus) {
        ErreurSyntaxe(stFin);
        return false;
    }
    if (n > nAttendus) {
        ErreurSyntaxe(clArguments.pcl->clGet(nAttendus).stSeparateur);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (clArguments[i] && bCondition(clArguments[i])) {
            ErreurSyntaxe(clArguments.pcl->clGet(i).stPosition);
            return false;
        }
    }
    // The part is checked even when the operands have no node yet.
    const CXYString<wchar_t> sPartie(__CreateTokenTexte(stPartie).sGetTexte());
    // The kind is passed with the text, so the answer may depend on the function as well as on the
    // word. An unknown part raises error 98 on the part itself and not on the whole call.
    if (CFonctionDatePart::s_eParseDatePart(sPartie.pszGet(), eOp) == CFonctionDatePart::DP_AUCUNE) {
        bLeveErreurTokenPos(98, __CreateToken(stPartie));
        return false;
    }
    if (!clArguments.bComplet()) return true;
    clArguments.PlaceOperandes();
    COpExpression* pcl = CreeFonctionDatePart(eOp, stMot, sPartie.pszGet(), stPartie, clArguments[0], clArguments[1]);
    // The builder has already raised its error when it returns null, so only the failure is passed
    // on.
    if (!pcl) return false;
    pcl->SetTokenExpression(__CreateToken(stMot, stFin));
    return true;
}

// pValeur is the value after CASE in the simple form and null in the searched form. Conditions are
// not refused here, since the WHEN parts of the searched form are conditions.
bool CParserSql::bAppelCase(const SQLLTYPE& stMot, const SQLLTYPE* pValeur, void* pPaires, void* pSinon,
                            const SQLLTYPE& stFin) {
    CGardeArguments clPaires(*this, pPaires);
    CGardeArguments clSinon(*this, pSinon);
    COpExpression* pclValeur = pValeur ? pclNoeudCouvrant(*this, *pValeur) : nullptr;
    // Three sources are checked before anything is placed or put in the list, so an incomplete
    // CASE leaves the nodes as they were.
    if ((pValeur && !pclValeur) || !clPaires.bComplet() || !clSinon.bComplet()) return true;
    if (pclValeur) PlaceOperande(pclValeur, *pValeur);
    clPaires.PlaceOperandes();
    clSinon.PlaceOperandes();
    // The list: the value of the simple form, the WHEN ... THEN pairs, then
    // the ELSE value.
    CParameterList* pclListe = nullptr;
    // The first value creates the list and the following ones are appended. The calls below must
    // keep their order, because the place in the list is what tells the values apart.
    const auto Ajoute = [&](COpExpression* pcl) {
        pclListe = pclListe ? AddFunctionParameter(pclListe, pcl) : CreateFunctionParameter(pcl);
    };
    if (pclValeur) Ajoute(pclValeur);
    for (int i = 0; i < clPaires.nGetNb(); ++i) Ajoute(clPaires[i]);
    // The node gets no separate sign of an ELSE; it shows as one extra value. CASE x WHEN 1 THEN 2
    // ELSE 3 END gives x, 1, 2, 3, and without the ELSE x, 1, 2. So the simple form has an odd
    // count without ELSE and an even one with it, and the searched form the reverse.
    if (clSinon.nGetNb() > 0) Ajoute(clSinon[0]);
    if (COpExpression* pcl = CreeFonctionMulti(pValeur ? 106 : 107, stMot, pclListe))
        pcl->SetTokenExpression(__CreateToken(stMot, stFin));
    return true;
}

// pBase and pTable are the qualifiers written before the name, null when absent. A call without
// arguments leaves the parameter list null, which CreateFunction accepts.
bool CParserSql::bAppelFonctionStockee(const SQLLTYPE* pBase, const SQLLTYPE* pTable, const SQLLTYPE& stNom,
                                       void* pArguments, const SQLLTYPE& stFin) {
    CGardeArguments clArguments(*this, pArguments);
    // A stored function's arguments are conditions as well as values.
    if (!clArguments.bComplet()) return true;
    clArguments.PlaceOperandes();
    CParameterList* pclListe = nullptr;
    for (int i = 0; i < clArguments.nGetNb(); ++i)
        pclListe = pclListe ? AddFunctionParameter(pclListe, clArguments[i]) : CreateFunctionParameter(clArguments[i]);
    CNomage* pclNom = CreeNomage(pBase, pTable, stNom, -1, 1);
    COpExpression* pcl = CreateFunction(pclNom, pclListe);
    // CreateFunction returns null when the name fails its check, and this is the one case where
    // the action reports failure.
    if (!pcl) return false;
    // Starts at the leftmost part written. For b.t.f(x) from column 0, the position is the
    // qualified name, 0 to 4, and the text the whole call, 0 to 7.
    const SQLLTYPE& stDebut = pBase ? *pBase : pTable ? *pTable : stNom;
    pcl->SetPosition(__CreateToken(stDebut, stNom));
    pcl->SetTokenExpression(__CreateToken(stDebut, stFin));
    return true;
}

// ---- Node builders ----

COpExpression* CParserSql::CreeFonctionCount(int eOption, COpExpression* pclOp) {
    // The operand is null for COUNT(*), hence the test before it is taken in. No position is set
    // here; bAppelAgregat adds the text location afterwards.
    auto* pcl = new CFonctionAgregat(static_cast<eOPEXPRESSION>(31), pclOp, static_cast<eOPTIONSELECT>(eOption), nullptr);
    OpExpression_OUT(pcl);
    if (pclOp) OpExpression_IN(pclOp);
    return pcl;
}

// Follows the same steps as the COUNT builder, with the kind fixed here; the three builders after
// it do likewise for 28, 29 and 30. A change to how an aggregate is registered must be made in
// each of them.
COpExpression* CParserSql::CreeFonctionAvg(int eOption, COpExpression* pclOp) {
    auto* pcl = new CFonctionAgregat(static_cast<eOPEXPRESSION>(27), pclOp, static_cast<eOPTIONSELECT>(eOption), nullptr);
    OpExpression_OUT(pcl);
    if (pclOp) OpExpression_IN(pclOp);
    return pcl;
}

COpExpression* CParserSql::CreeFonctionSum(int eOption, COpExpression* pclOp) {
    auto* pcl = new CFonctionAgregat(static_cast<eOPEXPRESSION>(28), pclOp, static_cast<eOPTIONSELECT>(eOption), nullptr);
    OpExpression_OUT(pcl);
    if (pclOp) OpExpression_IN(pclOp);
    return pcl;
}

COpExpression* CParserSql::CreeFonctionMin(int eOption, COpExpression* pclOp) {
    auto* pcl = new CFonctionAgregat(static_cast<eOPEXPRESSION>(29), pclOp, static_cast<eOPTIONSELECT>(eOption), nullptr);
    OpExpression_OUT(pcl);
    if (pclOp) OpExpression_IN(pclOp);
    return pcl;
}

COpExpression* CParserSql::CreeFonctionMax(int eOption, COpExpression* pclOp) {
    auto* pcl = new CFonctionAgregat(static_cast<eOPEXPRESSION>(30), pclOp, static_cast<eOPTIONSELECT>(eOption), nullptr);
    OpExpression_OUT(pcl);
    if (pclOp) OpExpression_IN(pclOp);
    return pcl;
}

// Passes eOPTIONSELECT_ALL because these aggregates take no written option. The second operand is
// STRING_AGG's separator and null for the rest. The text location is set here as well as in
// bAppelAgregat, so the node is complete for a direct caller too.
COpExpression* CParserSql::CreeFonctionAgg(int eOp, COpExpression* a, COpExpression* b, const SQLLTYPE& stPremier,
                                           const SQLLTYPE& stDernier) {
    auto* pcl = new CFonctionAgregat(static_cast<eOPEXPRESSION>(eOp), a, b, eOPTIONSELECT_ALL, nullptr);
    OpExpression_OUT(pcl);
    pcl->SetTokenExpression(__CreateToken(stPremier, stDernier));
    if (a) OpExpression_IN(a);
    if (b) OpExpression_IN(b);
    return pcl;
}

// Passes the ON NULL clause as its own enum type, in the place where CreeFonctionAgg passes an
// eOPTIONSELECT. The cast does not check the number, so the caller must give one of the enum's
// values.
COpExpression* CParserSql::CreeFonctionJSONAgg(int eOp, int eOnNull, COpExpression* a, COpExpression* b) {
    auto* pcl = new CFonctionAgregat(static_cast<eOPEXPRESSION>(eOp), a, b, static_cast<EJSON_OBJECT_ON_NULL>(eOnNull),
                                     nullptr);
    OpExpression_OUT(pcl);
    if (a) OpExpression_IN(a);
    if (b) OpExpression_IN(b);
    return pcl;
}

namespace {

// A new node in the expression array, placed at its function word, its
// operands taken in.
template <class T>
COpExpression* pclPlace(CParserSql& clParser, T* pcl, const SQLLTYPE& stMot,
                        std::initializer_list<COpExpression*> lOperandes) {
    clParser.OpExpression_OUT(pcl);
    pcl->SetPosition(__CreateToken(stMot));
    // The list must name exactly the operands given to the node's constructor. One left out would
    // stay in the expression array while the node also holds it. Absent operands may be listed, as
    // nulls are skipped.
    for (COpExpression* p : lOperandes)
        if (p) clParser.OpExpression_IN(p);
    return pcl;
}

}  // namespace

// Chooses among three classes by kind. The first two take one operand and ignore b, c and d, which
// matches the table's maximum of one argument for their words. The last is the fallback for other
// kinds, so this builder does not return null for an unknown kind as CreeFonction does.
COpExpression* CParserSql::CreeFonctionChaine(int eOp, const SQLLTYPE& stMot, COpExpression* a, COpExpression* b,
                                              COpExpression* c, COpExpression* d) {
    const auto e = static_cast<eOPEXPRESSION>(eOp);
    if (bKindIn(eOp, {45, 46, 118, 119, 122, 145}))
        return pclPlace(*this, new CFonctionChaineModifCaseReverse(e, a, nullptr), stMot, {a});
    if (bKindIn(eOp, {90, 91, 92, 93, 108, 121, 150, 151}))
        return pclPlace(*this, new CFonctionChaine(e, a, nullptr), stMot, {a});
    return pclPlace(*this, new CFonctionChaineExtraction(e, a, b, c, d, nullptr), stMot, {a, b, c, d});
}

// The trims share the extraction class with LEFT and SUBSTRING, with the last two operands left
// null. The characters to trim are optional, and null when not written.
COpExpression* CParserSql::CreeFonctionChaineTrim(int eOp, const SQLLTYPE& stMot, COpExpression* pclTexte,
                                                  COpExpression* pclCaracteres) {
    return pclPlace(*this,
                    new CFonctionChaineExtraction(static_cast<eOPEXPRESSION>(eOp), pclTexte, pclCaracteres, nullptr,
                                                  nullptr, nullptr),
                    stMot, {pclTexte, pclCaracteres});
}

COpExpression* CParserSql::CreeFonctionChaineTaillePos(int eOp, const SQLLTYPE& stMot, COpExpression* a,
                                                       COpExpression* b, COpExpression* c, COpExpression* d) {
    return pclPlace(*this, new CFonctionChaineTaillePosition(static_cast<eOPEXPRESSION>(eOp), a, b, c, d, nullptr),
                    stMot, {a, b, c, d});
}

COpExpression* CParserSql::CreeFonctionChaineMulti(int eOp, const SQLLTYPE& stMot, COpExpression* pclPremier,
                                                   CParameterList* pclSuite) {
    auto* pcl = new CFonctionChaineExtraction(static_cast<eOPEXPRESSION>(eOp), pclPremier, pclSuite, nullptr);
    // The list leaves the parser's object list now that the node holds it. Its values were already
    // taken in one by one by AddFunctionParameter, so only the first operand is left for pclPlace
    // to take.
    if (pclSuite) ZObject_IN(pclSuite);
    return pclPlace(*this, pcl, stMot, {pclPremier});
}

// Builds a plain one-operand node and, unlike the builders that go through pclPlace, sets no
// position; that is left to the caller.
COpExpression* CParserSql::TraiteFonction(int eOp, COpExpression* pclOp) {
    auto* pcl = new COpExpression(static_cast<eOPEXPRESSION>(eOp), pclOp, nullptr, nullptr);
    OpExpression_OUT(pcl);
    if (pclOp) OpExpression_IN(pclOp);
    return pcl;
}

COpExpression* CParserSql::CreeFonctionSoundEx(int eOp, const SQLLTYPE& stMot, COpExpression* pclOp) {
    return pclPlace(*this, new CFonctionPhonetique(static_cast<eOPEXPRESSION>(eOp), pclOp, nullptr), stMot, {pclOp});
}

// The lists of kinds do not overlap, so the order of the tests does not change the result. Each
// class is given the operands it can hold, and a surplus one is dropped without an error: the math
// class gets no c, which suits the table, where no math word takes more than two.
COpExpression* CParserSql::CreeFonction(int eOp, const SQLLTYPE& stMot, COpExpression* a, COpExpression* b,
                                        COpExpression* c) {
    const auto e = static_cast<eOPEXPRESSION>(eOp);
    if (bKindIn(eOp, {34, 35, 36, 37, 38, 39, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 111, 112, 113,
                      114, 115, 116, 117, 134, 170}))
        return pclPlace(*this, new CFonctionMath(e, a, b, nullptr), stMot, {a, b});
    if (bKindIn(eOp, {97, 98, 99, 100, 101, 102, 104, 109, 159, 160, 161, 162, 163, 164, 165, 166, 192, 193, 198,
                      200, 201}))
        return pclPlace(*this, new CFonctionDate(e, a, b, c, nullptr), stMot, {a, b, c});
    if (eOp == 120) return pclPlace(*this, new CFonctionUnHex(e, a, nullptr), stMot, {a});
    if (bKindIn(eOp, {123, 126, 157, 158})) return pclPlace(*this, new CFonctionChaine2(e, a, b, c, nullptr), stMot, {a, b, c});
    if (bKindIn(eOp, {127, 128, 129})) return pclPlace(*this, new CFonctionHash(e, a, nullptr), stMot, {a});
    if (eOp == 130) return pclPlace(*this, new CFonctionXML(e, a, b, nullptr), stMot, {a, b});
    // The constructor takes no kind, as 143 is the single one that leads to this class.
    if (eOp == 143) return pclPlace(*this, new CFonctionToChar(a, b, c, nullptr), stMot, {a, b, c});
    // The user names need no operand and no class of their own; the kind alone says which name is
    // wanted.
    if (bKindIn(eOp, {OPSYSTEM_USER, OPUSER_NAME, OPCURRENT_USER}))
        return pclPlace(*this, new COpExpression(e, nullptr, nullptr, nullptr), stMot, {});
    // The SQL/JSON constructors and queries are built by their own actions.
    return nullptr;
}

// The reference to an array of exactly seven makes the compiler reject another size, so the reads
// below cannot run past the end.
COpExpression* CParserSql::CreeFonction(int eOp, const SQLLTYPE& stMot, COpExpression* const (&tab)[7]) {
    return pclPlace(*this, new CFonctionDate7(static_cast<eOPEXPRESSION>(eOp), tab, nullptr), stMot,
                    {tab[0], tab[1], tab[2], tab[3], tab[4], tab[5], tab[6]});
}

COpExpression* CParserSql::CreeFonctionDatePart(int eOp, const SQLLTYPE& stMot, const wchar_t* pszPartie,
                                                const SQLLTYPE& stPartie, COpExpression* a, COpExpression* b) {
    // Turns the part's text into its enum value for the node. The same check is made in
    // bAppelDatePart, earlier and before the operands are known to have nodes; here it protects a
    // direct call and gives null after raising error 98.
    const CFonctionDatePart::EDatePart ePartie = CFonctionDatePart::s_eParseDatePart(pszPartie, eOp);
    if (ePartie == CFonctionDatePart::DP_AUCUNE) {
        bLeveErreurTokenPos(98, __CreateToken(stPartie));
        return nullptr;
    }
    return pclPlace(*this, new CFonctionDatePart(static_cast<eOPEXPRESSION>(eOp), ePartie, a, b, nullptr), stMot,
                    {a, b});
}

COpExpression* CParserSql::CreeFonctionMulti(int eOp, const SQLLTYPE& stMot, CParameterList* pclListe) {
    auto* pcl = new CFonctionMulti(static_cast<eOPEXPRESSION>(eOp), pclListe, nullptr);
    if (pclListe) ZObject_IN(pclListe);
    // The operand list is empty on purpose: the values left the expression array when they were
    // added to the parameter list, and must not be taken in a second time.
    return pclPlace(*this, pcl, stMot, {});
}

COpExpression* CParserSql::CreeFonctionCast(int eOp, const SQLLTYPE& stMot, COpExpression* pclOp, int nType,
                                            int nTaille, int nDecimales) {
    return pclPlace(*this,
                    new CFonctionCast(static_cast<eOPEXPRESSION>(eOp), pclOp, new CSQLType(nType, nTaille, nDecimales),
                                      nullptr),
                    stMot, {pclOp});
}

// stOperateur gives the node's position and operator token, stPremier and stDernier the extent of
// its text. Keeping them apart allows an operator that stands after the start of the text; a
// function call passes its word for both.
COpExpression* CParserSql::CreeFonctionBit(int eOp, COpExpression* a, COpExpression* b, const SQLLTYPE& stPremier,
                                           const SQLLTYPE& stOperateur, const SQLLTYPE& stDernier) {
    auto* pcl = new CFonctionBit(static_cast<eOPEXPRESSION>(eOp), a, b, nullptr);
    pclPlace(*this, pcl, stOperateur, {a, b});
    pcl->SetTokenOp(__CreateToken(stOperateur));
    pcl->SetTokenExpression(__CreateToken(stPremier, stDernier));
    return pcl;
}

COpExpression* CParserSql::CreateFunction(CNomage* pclNom, CParameterList* pclListe) {
    // The name is checked before anything is built. On failure the name and the parameter list are
    // left as they are and the caller gets null.
    if (!pclNom->bVerifieFonction(this)) return nullptr;
    auto* pcl = new CStoredFunction(pclNom->pszGetBase(), pclNom->pszGetTable(), pclNom->pszGetNom(), pclListe, nullptr);
    OpExpression_OUT(pcl);
    if (pclListe) ZObject_IN(pclListe);
    // The name was needed only for its three strings, which the constructor reads above, so it can
    // go only after the node is made. It leaves the parser's object list first, so that no pointer
    // to it remains there.
    ZObject_IN(pclNom);
    delete pclNom;
    return pcl;
}

// The new list is registered with the parser until the node that receives it takes it out with
// ZObject_IN. It is never empty on return: the first value, even a null one, is added at once.
CParameterList* CParserSql::CreateFunctionParameter(COpExpression* pcl) {
    auto* pclListe = new CParameterList();
    ZObject_OUT(pclListe);
    return AddFunctionParameter(pclListe, pcl);
}

// The value leaves the expression array as soon as the list holds it, before the function's node
// exists. The same list is returned, which lets callers write creation and appending as one
// expression.
CParameterList* CParserSql::AddFunctionParameter(CParameterList* pclListe, COpExpression* pcl) {
    pclListe->AddParameter(pcl);
    if (pcl) OpExpression_IN(pcl);
    return pclListe;
}
