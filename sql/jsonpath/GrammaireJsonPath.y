/* The JSON path grammar: a mode, then one expression, predicate or comma
   sequence of them, read with the tokens of ScannerJsonPath.l. A pure
   LALR(1) parser with locations (byte columns of the path text);
   jsonpathparse(CParserJsonPath*) runs it and the driver's make... builders
   make the items.

   Every value records the nesting depth of the expression it holds: the
   executor walks filters, operands and accessor steps recursively, so a path
   nested deeper than CParserJsonPath::PROFONDEUR_MAX is refused here with a
   syntax error at the place where the bound is passed. */
%require "3.8"
%define api.pure full
%define api.prefix {jsonpath}
%define api.token.prefix {TOK_}
%define api.value.type {JSONPATHSTYPE}
%define parse.error verbose
%locations
%parse-param {CParserJsonPath* pclParser}
%lex-param {CParserJsonPath* pclParser}
%expect 0

%code requires {
#include "sql/jsonpath/ParserJsonPath.h"
#define JSONPATHLTYPE_IS_DECLARED 1
#define JSONPATHLTYPE_IS_TRIVIAL 1
/* The stack grows in blocks the driver owns: an exception thrown through
   the parse (no memory) leaves nothing behind. */
#define YYMALLOC(n) pclParser->pvAlloueBison(n)
#define YYFREE(p) pclParser->LibereBison(p)
}

%code {
#include <cstring>
#include <string>

using I = CJsonPathItem;

namespace {
int nMax(int a, int b) { return a > b ? a : b; }
}

/* Token names in the syntax error texts: without their double quotes, and
   "$undefined" for a character that no token uses. */
static long nNomToken(char* pszResultat, const char* pszNom) {
    std::string s = pszNom;
    if (s == "\"invalid token\"") s = "$undefined";
    else if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    if (pszResultat) std::memcpy(pszResultat, s.c_str(), s.size() + 1);
    return static_cast<long>(s.size());
}
#define yytnamerr nNomToken

/* r gets depth d; past the bound the parse stops with a syntax error. */
#define PROF(r, d, loc) do { if (!pclParser->bProfondeur((r), (d), (loc))) YYABORT; } while (0)
}

%token YYEOF 0 "$end"
%token LEX_ERROR TO NULL TRUE FALSE IS UNKNOWN EXISTS
%token OR AND NOT LESS LESSEQUAL EQUAL NOTEQUAL GREATEREQUAL GREATER
%token STRICT LAX LAST STARTS WITH LIKE_REGEX FLAG
%token ABS SIZE TYPE FLOOR DOUBLE CEILING DATETIME KEYVALUE
%token STRING VARIABLE IDENT INT NUMERIC

%left OR
%left AND
%left '+' '-'
%left '*' '/' '%'
%precedence UNARY

%%

result:
    mode expression_or_sequence             { pclParser->SetParseResult($1.e != 0, $2.pcl); }
  | %empty                                  { }
  ;

mode:
    STRICT                                  { $$.e = 0; }
  | LAX                                     { $$.e = 1; }
  | %empty                                  { $$.e = 1; }
  ;

expression_or_sequence:
    expression_or_predicate
  | sequence_of_expression
  ;

sequence_of_expression:
    list_of_expression                      { $$.pcl = pclParser->makeSequence($1.pst); PROF($$, $1.nProfondeur + 1, @$); }
  ;

list_of_expression:
    expression_or_predicate ',' expression_or_predicate {
                                                $$.pst = pclParser->TmpListPrepend(pclParser->TmpListCreate($1.pcl), $3.pcl);
                                                $$.nProfondeur = nMax($1.nProfondeur, $3.nProfondeur);
                                            }
  | list_of_expression ',' expression_or_predicate {
                                                $$.pst = pclParser->TmpListPrepend($1.pst, $3.pcl);
                                                $$.nProfondeur = nMax($1.nProfondeur, $3.nProfondeur);
                                            }
  ;

expression_or_predicate:
    expression
  | predicate
  ;

scalar_value:
    STRING                                  { $$.pcl = pclParser->makeString($1.psz); $$.nProfondeur = 1; }
  | NULL                                    { $$.pcl = pclParser->makeNull(); $$.nProfondeur = 1; }
  | TRUE                                    { $$.pcl = pclParser->makeBool(true); $$.nProfondeur = 1; }
  | FALSE                                   { $$.pcl = pclParser->makeBool(false); $$.nProfondeur = 1; }
  | NUMERIC                                 { $$.pcl = pclParser->makeNumeric($1.d); $$.nProfondeur = 1; }
  | INT                                     { $$.pcl = pclParser->makeNumeric(static_cast<long>($1.n)); $$.nProfondeur = 1; }
  | VARIABLE                                { $$.pcl = pclParser->makeVariable($1.psz); $$.nProfondeur = 1; }
  ;

comparison_operator:
    EQUAL                                   { $$.e = I::EQUAL; }
  | NOTEQUAL                                { $$.e = I::NOTEQUAL; }
  | LESS                                    { $$.e = I::LESS; }
  | GREATER                                 { $$.e = I::GREATER; }
  | LESSEQUAL                               { $$.e = I::LESSEQUAL; }
  | GREATEREQUAL                            { $$.e = I::GREATEREQUAL; }
  ;

delimited_predicate:
    '(' predicate ')'                       { $$ = $2; }
  | EXISTS '(' expression ')'               { $$.pcl = pclParser->makeUnary(I::EXISTS, $3.pcl); PROF($$, $3.nProfondeur + 1, @$); }
  ;

predicate:
    delimited_predicate
  | expression comparison_operator expression {
                                                $$.pcl = pclParser->makeBinary(static_cast<I::ETYPE>($2.e), $1.pcl, $3.pcl);
                                                PROF($$, nMax($1.nProfondeur, $3.nProfondeur) + 1, @$);
                                            }
  | predicate AND predicate                 {
                                                $$.pcl = pclParser->makeBinary(I::AND, $1.pcl, $3.pcl);
                                                PROF($$, nMax($1.nProfondeur, $3.nProfondeur) + 1, @$);
                                            }
  | predicate OR predicate                  {
                                                $$.pcl = pclParser->makeBinary(I::OR, $1.pcl, $3.pcl);
                                                PROF($$, nMax($1.nProfondeur, $3.nProfondeur) + 1, @$);
                                            }
  | NOT delimited_predicate                 { $$.pcl = pclParser->makeUnary(I::NOT, $2.pcl); PROF($$, $2.nProfondeur + 1, @$); }
  | '(' predicate ')' IS UNKNOWN            { $$.pcl = pclParser->makeUnary(I::ISUNKNOWN, $2.pcl); PROF($$, $2.nProfondeur + 1, @$); }
  | expression STARTS WITH starts_with_value {
                                                $$.pcl = pclParser->makeBinary(I::STARTSWITH, $1.pcl, $4.pcl);
                                                PROF($$, $1.nProfondeur + 1, @$);
                                            }
  | expression LIKE_REGEX STRING            {
                                                $$.pcl = pclParser->makeLikeRegex($1.pcl, $3.psz, nullptr);
                                                PROF($$, $1.nProfondeur + 1, @$);
                                            }
  | expression LIKE_REGEX STRING FLAG STRING {
                                                $$.pcl = pclParser->makeLikeRegex($1.pcl, $3.psz, $5.psz);
                                                PROF($$, $1.nProfondeur + 1, @$);
                                            }
  ;

starts_with_value:
    STRING                                  { $$.pcl = pclParser->makeString($1.psz); }
  | VARIABLE                                { $$.pcl = pclParser->makeVariable($1.psz); }
  ;

path_primary:
    scalar_value
  | '$'                                     { $$.pcl = pclParser->makeNullary(I::ROOT); $$.nProfondeur = 1; }
  | '@'                                     { $$.pcl = pclParser->makeNullary(I::CURRENT); $$.nProfondeur = 1; }
  | LAST                                    { $$.pcl = pclParser->makeNullary(I::LAST); $$.nProfondeur = 1; }
  | '(' sequence_of_expression ')'          { $$ = $2; }
  | '[' ']'                                 { $$.pcl = pclParser->makeUnary(I::ARRAY, nullptr); $$.nProfondeur = 1; }
  | '[' expression_or_sequence ']'          { $$.pcl = pclParser->makeUnary(I::ARRAY, $2.pcl); PROF($$, $2.nProfondeur + 1, @$); }
  | '{' object_field_list '}'               { $$.pcl = pclParser->makeObject($2.pst); PROF($$, $2.nProfondeur + 1, @$); }
  ;

object_field_list:
    %empty                                  { $$.pst = nullptr; $$.nProfondeur = 0; }
  | object_field                            { $$.pst = pclParser->TmpListCreate($1.pcl); $$.nProfondeur = $1.nProfondeur; }
  | object_field_list ',' object_field      {
                                                $$.pst = pclParser->TmpListPrepend($1.pst, $3.pcl);
                                                $$.nProfondeur = nMax($1.nProfondeur, $3.nProfondeur);
                                            }
  ;

object_field:
    key_name ':' expression_or_predicate    {
                                                $$.pcl = pclParser->makeObjectField($1.psz, $3.pcl);
                                                PROF($$, $3.nProfondeur + 1, @$);
                                            }
  ;

accessor_expression:
    path_primary                            { $$.pst = pclParser->TmpListCreate($1.pcl); $$.nProfondeur = $1.nProfondeur; }
  | '.' key                                 {
                                                $$.pst = pclParser->TmpListPrepend(
                                                    pclParser->TmpListCreate(pclParser->makeNullary(I::CURRENT)), $2.pcl);
                                                $$.nProfondeur = 2;
                                            }
  | '(' expression ')' accessor             {
                                                $$.pst = pclParser->TmpListPrepend(pclParser->TmpListCreate($2.pcl), $4.pcl);
                                                PROF($$, nMax($2.nProfondeur, $4.nProfondeur) + 1, @$);
                                            }
  | '(' predicate ')' accessor              {
                                                $$.pst = pclParser->TmpListPrepend(pclParser->TmpListCreate($2.pcl), $4.pcl);
                                                PROF($$, nMax($2.nProfondeur, $4.nProfondeur) + 1, @$);
                                            }
  | accessor_expression accessor            {
                                                $$.pst = pclParser->TmpListPrepend($1.pst, $2.pcl);
                                                PROF($$, nMax($1.nProfondeur, $2.nProfondeur) + 1, @$);
                                            }
  ;

expression:
    accessor_expression                     { $$.pcl = pclParser->makeList($1.pst); $$.nProfondeur = $1.nProfondeur; }
  | '(' expression ')'                      { $$ = $2; }
  | '+' expression %prec UNARY              { $$.pcl = pclParser->makeUnary(I::PLUS, $2.pcl); PROF($$, $2.nProfondeur + 1, @$); }
  | '-' expression %prec UNARY              { $$.pcl = pclParser->makeUnary(I::MINUS, $2.pcl); PROF($$, $2.nProfondeur + 1, @$); }
  | expression '+' expression               {
                                                $$.pcl = pclParser->makeBinary(I::ADD, $1.pcl, $3.pcl);
                                                PROF($$, nMax($1.nProfondeur, $3.nProfondeur) + 1, @$);
                                            }
  | expression '-' expression               {
                                                $$.pcl = pclParser->makeBinary(I::SUB, $1.pcl, $3.pcl);
                                                PROF($$, nMax($1.nProfondeur, $3.nProfondeur) + 1, @$);
                                            }
  | expression '*' expression               {
                                                $$.pcl = pclParser->makeBinary(I::MUL, $1.pcl, $3.pcl);
                                                PROF($$, nMax($1.nProfondeur, $3.nProfondeur) + 1, @$);
                                            }
  | expression '/' expression               {
                                                $$.pcl = pclParser->makeBinary(I::DIV, $1.pcl, $3.pcl);
                                                PROF($$, nMax($1.nProfondeur, $3.nProfondeur) + 1, @$);
                                            }
  | expression '%' expression               {
                                                $$.pcl = pclParser->makeBinary(I::MOD, $1.pcl, $3.pcl);
                                                PROF($$, nMax($1.nProfondeur, $3.nProfondeur) + 1, @$);
                                            }
  ;

array_index:
    expression                              {
                                                $$.pcl = pclParser->makeTmpBinary(I::SUBSCRIPT, $1.pcl, nullptr);
                                                $$.nProfondeur = $1.nProfondeur;
                                            }
  | expression TO expression                {
                                                $$.pcl = pclParser->makeTmpBinary(I::SUBSCRIPT, $1.pcl, $3.pcl);
                                                $$.nProfondeur = nMax($1.nProfondeur, $3.nProfondeur);
                                            }
  ;

list_of_array_index:
    array_index                             { $$.pst = pclParser->TmpListCreate($1.pcl); $$.nProfondeur = $1.nProfondeur; }
  | list_of_array_index ',' array_index     {
                                                $$.pst = pclParser->TmpListPrepend($1.pst, $3.pcl);
                                                $$.nProfondeur = nMax($1.nProfondeur, $3.nProfondeur);
                                            }
  ;

array_accessor:
    '[' '*' ']'                             { $$.pcl = pclParser->makeNullary(I::ANYARRAY); $$.nProfondeur = 1; }
  | '[' list_of_array_index ']'             { $$.pcl = pclParser->makeArrayIndex($2.pst); PROF($$, $2.nProfondeur + 1, @$); }
  ;

accessor:
    '.' key                                 { $$ = $2; }
  | '.' '*'                                 { $$.pcl = pclParser->makeNullary(I::ANYKEY); $$.nProfondeur = 1; }
  | array_accessor
  | '.' method '(' ')'                      { $$.pcl = pclParser->makeNullary(static_cast<I::ETYPE>($2.e)); $$.nProfondeur = 1; }
  | '.' DATETIME '(' opt_datetime_template ')' {
                                                $$.pcl = pclParser->makeUnary(I::DATETIME, $4.pcl);
                                                $$.nProfondeur = 2;
                                            }
  | '?' '(' predicate ')'                   { $$.pcl = pclParser->makeUnary(I::FILTER, $3.pcl); PROF($$, $3.nProfondeur + 1, @$); }
  ;

datetime_template:
    STRING                                  { $$.pcl = pclParser->makeString($1.psz); }
  ;

opt_datetime_template:
    datetime_template
  | %empty                                  { $$.pcl = nullptr; }
  ;

key:
    key_name                                { $$.pcl = pclParser->makeKey($1.psz); $$.nProfondeur = 1; }
  ;

key_name:
    IDENT
  | STRING
  | TO                                      { $$.psz = pclParser->AllocString($1.psz); }
  | NULL                                    { $$.psz = pclParser->AllocString($1.psz); }
  | TRUE                                    { $$.psz = pclParser->AllocString($1.psz); }
  | FALSE                                   { $$.psz = pclParser->AllocString($1.psz); }
  | IS                                      { $$.psz = pclParser->AllocString($1.psz); }
  | UNKNOWN                                 { $$.psz = pclParser->AllocString($1.psz); }
  | EXISTS                                  { $$.psz = pclParser->AllocString($1.psz); }
  | STRICT                                  { $$.psz = pclParser->AllocString($1.psz); }
  | LAX                                     { $$.psz = pclParser->AllocString($1.psz); }
  | ABS                                     { $$.psz = pclParser->AllocString($1.psz); }
  | SIZE                                    { $$.psz = pclParser->AllocString($1.psz); }
  | TYPE                                    { $$.psz = pclParser->AllocString($1.psz); }
  | FLOOR                                   { $$.psz = pclParser->AllocString($1.psz); }
  | DOUBLE                                  { $$.psz = pclParser->AllocString($1.psz); }
  | CEILING                                 { $$.psz = pclParser->AllocString($1.psz); }
  | DATETIME                                { $$.psz = pclParser->AllocString($1.psz); }
  | KEYVALUE                                { $$.psz = pclParser->AllocString($1.psz); }
  | LAST                                    { $$.psz = pclParser->AllocString($1.psz); }
  | STARTS                                  { $$.psz = pclParser->AllocString($1.psz); }
  | WITH                                    { $$.psz = pclParser->AllocString($1.psz); }
  | LIKE_REGEX                              { $$.psz = pclParser->AllocString($1.psz); }
  | FLAG                                    { $$.psz = pclParser->AllocString($1.psz); }
  ;

method:
    ABS                                     { $$.e = I::ABS; }
  | SIZE                                    { $$.e = I::SIZE; }
  | TYPE                                    { $$.e = I::TYPE; }
  | FLOOR                                   { $$.e = I::FLOOR; }
  | DOUBLE                                  { $$.e = I::DOUBLE; }
  | CEILING                                 { $$.e = I::CEILING; }
  | KEYVALUE                                { $$.e = I::KEYVALUE; }
  ;

%%

int jsonpathlex(JSONPATHSTYPE* pValeur, JSONPATHLTYPE* pLocation, CParserJsonPath* pclParser) {
    return pclParser->nNextToken(pValeur, pLocation);
}

void jsonpatherror(JSONPATHLTYPE* pLocation, CParserJsonPath* pclParser, const char* pszMessage) {
    pclParser->SetBisonError(pszMessage, pLocation);
}
