/* The SQL grammar: statement lists, a lone filter condition or a lone scalar
   expression, read with the scanner's tokens (numbers fixed by TokensSQL.h).
   A pure LALR(1) parser with locations; sqlparse(CParserSql*) runs it.

   The actions record the nesting depth of every expression (value n) so
   that a text deep enough to exhaust the stack of the later recursive walks
   is refused here, at the operator where the bound is passed. The actions
   that build statements open and close them on the parser's statement stack;
   the clauses, operands and operators are built by the parser's action
   methods as they come (see CParserSql). */
%require "3.8"
%define api.pure full
%define api.prefix {sql}
%define api.token.prefix {TOK_}
%define api.value.type {SQL_YYSTYPE}
%define parse.error simple
/* IELR keeps apart the states that LALR would merge: a name followed by a
   colon is a database prefix (base:owner.f(...)) everywhere except before
   a JSON member's colon, where it stays the member's key. */
%define lr.type ielr
%locations
%parse-param {CParserSql* pclParser}
%lex-param {CParserSql* pclParser}

%code requires {
#include "sql/analyse/ParserSql.h"
#include "sql/analyse/TypeRequete.h"
#include "sql/analyse/ActionsOperateurs.h"
#include "sql/analyse/ActionsJSON.h"
#include "sql/analyse/ActionsVues.h"
#include "sql/analyse/ActionsDefinition.h"
#include "sql/analyse/OptionsComposante.h"
#define SQLLTYPE_IS_DECLARED 1
#define SQLLTYPE_IS_TRIVIAL 1
/* The parser stack grows in blocks the parser owns: an exception thrown
   through the parse (a lexical error, no memory) leaves nothing behind. */
#define YYMALLOC(n) pclParser->pvAlloueBison(n)
#define YYFREE(p) pclParser->LibereBison(p)
}

%code {
static void sqlerror(SQLLTYPE* pLocation, CParserSql* pclParser, const char*) {
    pclParser->ErreurSyntaxe(*pLocation);
}

/* Depth of a node over its operands; refuses the parse past the bound. */
#define PROF1(r, a, loc) do { if (!pclParser->bProfondeur((r), (a) + 1, (loc))) YYABORT; } while (0)
#define PROF2(r, a, b, loc) PROF1(r, ((a) > (b) ? (a) : (b)), loc)
#define PROF3(r, a, b, c, loc) PROF2(r, ((a) > (b) ? (a) : (b)), c, loc)
#define ACTION(x) do { if (!(x)) YYABORT; } while (0)
/* A data type's value; an integer of the grammar. */
#define TYPE(v, t, taille, decimales) do { (v).type.nType = (t); (v).type.nTaille = (taille); (v).type.nDecimales = (decimales); } while (0)
#define ENTIER(v) CParserSql::VersEntier((v).stNombre)
/* A function called by its name (value nomage): the columns of its name's prefixes and name. */
#define NOMAGE(v, base, finbase, table, fintable, nom) do { (v).nomage.nBase = (base); (v).nomage.nFinBase = (finbase); \
    (v).nomage.nTable = (table); (v).nomage.nFinTable = (fintable); (v).nomage.nNom = (nom).first_column; \
    (v).nomage.nFinNom = (nom).last_column; } while (0)
/* Its call: the prefixes' and name's locations, null where one is not written. */
#define APPEL_PROCEDURE(v, arguments, lfin) \
    ([&] { const SQLLTYPE stBase{0, (v).nomage.nBase, 0, (v).nomage.nFinBase}; \
           const SQLLTYPE stTable{0, (v).nomage.nTable, 0, (v).nomage.nFinTable}; \
           return pclParser->bAppelFonctionStockee((v).nomage.nBase < 0 ? nullptr : &stBase, \
                                                   (v).nomage.nTable < 0 ? nullptr : &stTable, \
                                                   SQLLTYPE{0, (v).nomage.nNom, 0, (v).nomage.nFinNom}, (arguments), (lfin)); }())
/* The ON EMPTY and ON ERROR behaviours' value. */
#define COMPORTEMENT(v, vide, pvide, erreur, perreur) do { (v).comportement.nVide = (vide); (v).comportement.pVide = (pvide); \
    (v).comportement.nErreur = (erreur); (v).comportement.pErreur = (perreur); } while (0)
/* The builder of the SQL/JSON nodes. */
#define JSONS CActionsJSON::s_rcl()
/* The builder of the view and GRANT statements. */
#define VUES CActionsVues::s_rcl()
/* The builder of the data-definition statements and descriptions. */
#define DEF CActionsDefinition::s_rcl()
/* The operator kinds (eOPEXPRESSION) the rules name. */
enum : int {
    OPPLUS = 0, OPPLUSUNAIRE = 1, OPMOINS = 2, OPMOINSUNAIRE = 3, OPMULTIPLIE = 4, OPDIVISE = 5, OPEGAL = 9,
    OPDIFFERENT = 10, OPINFERIEUR = 11, OPINFERIEUREGAL = 12, OPSUPERIEUR = 13, OPSUPERIEUREGAL = 14,
    OPCOMMENCEPAR = 15, OPCONTIENT = 17, OPEGALSOUPLE = 19, OPCONTIENTSOUPLE = 20, OPEGALTRESSOUPLE = 21,
    OPAND = 24, OPOR = 25, OPNOT = 26, OPXOR = 133
};
/* The builder of operator and predicate nodes. */
#define OPS CActionsOperateurs::s_rcl()
/* x [NOT] LIKE pattern [ESCAPE 'c']: a text pattern, or a parameter or the
   NULL literal (a node). */
#define LIKE(resultat, positif, x, motif, echappement, lx, lmotif, lechappement, ltout) \
    ((motif).cote.n >= 3 \
         ? OPS.bLikeParametre(*pclParser, resultat, (x).cote.p, positif, (motif).cote.p, (echappement).psz, lx, \
                              (echappement).psz ? &(lechappement) : nullptr, ltout) \
         : OPS.bLike(*pclParser, resultat, (x).cote.p, positif, static_cast<const wchar_t*>((motif).cote.p), \
                     (motif).cote.n, (echappement).psz, lx, lmotif, (echappement).psz ? &(lechappement) : nullptr, ltout))
}

%token COMP_EGAL 258
%token COMP_DIF 259
%token COMP_INF 260
%token COMP_SUP 261
%token COMP_INFEGAL 262
%token COMP_SUPEGAL 263
%token COMP_CONTIENT 264
%token COMP_COMMENCE 265
%token COMP_ENVEGAL 266
%token SQL_REGEXP 267
%token SQL_RLIKE 268
%token SQL_REGEXP2 269
%token SQL_NOT_REGEXP2 270
%token SQL_REGEXPLIKE 271
%token FUNC_AVG 272
%token FUNC_MIN 273
%token FUNC_MAX 274
%token FUNC_SUM 275
%token FUNC_COUNT 276
%token FUNC_STRING_AGG 277
%token FUNC_STDDEV 278
%token FUNC_STDDEV_POP 279
%token FUNC_STDDEV_SAMP 280
%token FUNC_VARIANCE 281
%token FUNC_VAR_POP 282
%token FUNC_VAR_SAMP 283
%token CALC_PLUS 284
%token CALC_PLUS_UNAIRE 285
%token CALC_MOINS 286
%token CALC_MOINS_UNAIRE 287
%token CALC_MUL 288
%token CALC_DIV 289
%token MATH_SIN 290
%token MATH_COS 291
%token MATH_TAN 292
%token MATH_ACOS 293
%token MATH_ASIN 294
%token MATH_ATAN 295
%token MATH_ATAN2 296
%token MATH_ROUND 297
%token MATH_SQRT 298
%token MATH_ABS 299
%token MATH_EXP 300
%token MATH_FLOOR 301
%token MATH_LN 302
%token MATH_LOG 303
%token MATH_LOG10 304
%token MATH_MOD 305
%token MATH_PI 306
%token MATH_POWER 307
%token MATH_SIGN 308
%token MATH_TRUNC 309
%token MATH_CEILING 310
%token MATH_CEIL 311
%token MATH_CBRT 312
%token MATH_DEGREES 313
%token MATH_DIV 314
%token MATH_RADIANS 315
%token MATH_RAND 316
%token MATH_RANDOM 317
%token MATH_UUID 318
%token STRING_LEFT 319
%token STRING_RIGHT 320
%token STRING_MID 321
%token STRING_SUBSTR 322
%token STRING_SUBSTRING 323
%token STRING_UPPER 324
%token STRING_LOWER 325
%token STRING_INITCAP 326
%token STRING_LTRIM 327
%token STRING_RTRIM 328
%token STRING_LENGTH 329
%token STRING_LEN 330
%token STRING_INSTR 331
%token STRING_PATINDEX 332
%token STRING_FIND_IN_SET 333
%token STRING_CHARACTER_LENGTH 334
%token STRING_CHAR_LENGTH 335
%token STRING_OCTET_LENGTH 336
%token STRING_REPLACE 337
%token STRING_OVERLAY 338
%token STRING_TRANSLATE 339
%token STRING_LPAD 340
%token STRING_RPAD 341
%token STRING_CONCAT 342
%token STRING_POSITION 343
%token STRING_ASCII 344
%token STRING_UNICODE 345
%token STRING_BIN 346
%token STRING_HEX 347
%token STRING_OCT 348
%token STRING_TRIM 349
%token STRING_BTRIM 350
%token STRING_CHR 351
%token STRING_SOUNDEX 352
%token STRING_SOUNDEX2 353
%token STRING_DECODE 354
%token STRING_UCASE 355
%token STRING_LCASE 356
%token STRING_UNHEX 357
%token STRING_SPACE 358
%token STRING_REVERSE 359
%token STRING_REPEAT 360
%token STRING_FIELD 361
%token STRING_ELT 362
%token STRING_SPLIT_PART 363
%token STRING_MD5 364
%token STRING_SHA 365
%token STRING_SHA1 366
%token STRING_XML_EXTRACT_VALUE 367
%token SQL_SOUND 368
%token SQL_SOUND2 369
%token SQL_COALESCE 370
%token SQL_NVL 371
%token SQL_ISNULL 372
%token SQL_IFNULL 373
%token SQL_NULLIF 374
%token SQL_LEAST 375
%token SQL_GREATEST 376
%token SQL_CAST 377
%token SQL_MATCH 378
%token SQL_AGAINST 379
%token DATE_ADDMONTH 380
%token DATE_LASTDAY 381
%token DATE_MONTHSBETWEEN 382
%token DATE_NEWTIME 383
%token DATE_NEXTDAY 384
%token DATE_SYSDATE 385
%token DATE_CURRENTDATE 386
%token DATE_TO_DATE 387
%token SQL_TO_CHAR 388
%token SQL_SMALLINT 389
%token SQL_CHARACTER 390
%token SQL_CHAR 391
%token SQL_DECIMAL 392
%token SQL_DOUBLE 393
%token SQL_FLOAT 394
%token SQL_INTEGER 395
%token SQL_NUMERIC 396
%token SQL_NUMBER 397
%token SQL_REAL 398
%token SQL_NAME 399
%token SQL_STRINGW 400
%token SQL_STRINGUTF8 401
%token SQL_STRING 402
%token SQL_BINARYSTRING 403
%token SQL_PARAM 404
%token SQL_PARAM_ODBC 405
%token SQL_UUID256 406
%token SQL_AUTOGENERATE 407
%token SQL_VARCHAR 408
%token SQL_NVARCHAR 409
%token SQL_VARYING 410
%token SQL_BLOB 411
%token SQL_CLOB 412
%token SQL_TEXT 413
%token SQL_NCLOB 414
%token SQL_NTEXT 415
%token SQL_BINARY 416
%token SQL_VARBINARY 417
%token SQL_TINYINT 418
%token SQL_BIGINT 419
%token SQL_BOOLEAN 420
%token SQL_DATE 421
%token SQL_DATETIME 422
%token SQL_TIME 423
%token SQL_MONEY 424
%token SQL_AUTO_INCREMENT 425
%token SQL_COMMENT 426
%token SQL_UNSIGNED 427
%token SQL_INDEX 428
%token SQL_ADD_UNIQUE_INDEX 429
%token SQL_ADD_INDEX 430
%token SQL_DROP_INDEX 431
%token SQL_CREATE_UNIQUE_INDEX 432
%token SQL_CREATE_INDEX 433
%token SQL_FORCE_INDEX 434
%token SQL_UNIQUE_INDEX 435
%token SQL_COLLATE 436
%token SQL_CI 437
%token SQL_AI 438
%token SQL_REEL 439
%token SQL_REEL_EXP 440
%token SQL_ENTIER 441
%token SQL_ODBC_DATE 442
%token SQL_ODBC_TIME 443
%token SQL_ODBC_DATETIME 444
%token SQL_ADD 445
%token SQL_ALTER 446
%token SQL_ALTER_TABLE 447
%token SQL_ALTER_VIEW 448
%token SQL_ALTER_MATERIALIZED_VIEW 449
%token SQL_ADD_COLUMN 450
%token SQL_DROP_COLUMN 451
%token SQL_ALTER_COLUMN 452
%token SQL_RENAME_COLUMN 453
%token SQL_DATA 454
%token SQL_TYPE 455
%token SQL_RENAME 456
%token SQL_INNER_JOIN 457
%token SQL_RIGHT_JOIN 458
%token SQL_LEFT_JOIN 459
%token SQL_FULL_JOIN 460
%token SQL_CROSS_JOIN 461
%token SQL_JOIN 462
%token L_BRA 463
%token SQL_BLANK 464
%token LEX_ERREUR_1 465
%token LEX_ERREUR_2 466
%token LEX_ERREUR_3 467
%token SQL_ABSENT_ON_NULL 468
%token SQL_ACCESS 469
%token SQL_ALL 470
%token SQL_ANY 471
%token SQL_ARRAY 472
%token SQL_AS 473
%token SQL_ASC 474
%token SQL_AUTHORIZATION 475
%token SQL_BACKUP 476
%token SQL_BEGIN 477
%token SQL_BETWEEN 478
%token SQL_BITAND 479
%token SQL_BITOR 480
%token SQL_BITXOR 481
%token SQL_BITNOT 482
%token SQL_BITANDNOT 483
%token SQL_BITAND_OP 484
%token SQL_BITOR_OP 485
%token SQL_BITXOR_OP 486
%token SQL_BITSHITF_LEFT_OP 487
%token SQL_BITSHITF_RIGHT_OP 488
%token SQL_BY 489
%token SQL_BOTH 490
%token SQL_BOTTOM 491
%token SQL_CASCADE 492
%token SQL_CASE 493
%token SQL_CHAIN 494
%token SQL_CHANGE 495
%token SQL_CHECK 496
%token SQL_CLOSE 497
%token SQL_COLON 498
%token SQL_COMMIT 499
%token SQL_COMMITTED 500
%token SQL_CONNECT 501
%token SQL_CONSTRAINT 502
%token SQL_CONVERT 503
%token SQL_CREATE 504
%token SQL_CURRENT 505
%token SQL_CURRENT_USER 506
%token DATE_CURRENT_TIMESTAMP 507
%token DATE_DATEADD 508
%token DATE_DATEDIFF 509
%token DATE_DATEDIFF_BIG 510
%token DATE_DATETIMEFROMPARTS 511
%token DATE_DATEFROMPARTS 512
%token DATE_DATEPART 513
%token SQL_DAY 514
%token SQL_DAYOFMONTH 515
%token SQL_DAYOFWEEK 516
%token SQL_DAYOFYEAR 517
%token SQL_DB 518
%token SQL_DEBUG 519
%token SQL_DEFAULT 520
%token SQL_DELETE 521
%token SQL_DESC 522
%token SQL_DISCONNECT 523
%token SQL_DISTINCT 524
%token SQL_DROP 525
%token SQL_DUPLICATE 526
%token SQL_ELSE 527
%token SQL_EMPTY_ARRAY_ON_EMPTY 528
%token SQL_EMPTY_OBJECT_ON_EMPTY 529
%token SQL_EMPTY_ARRAY_ON_ERROR 530
%token SQL_EMPTY_OBJECT_ON_ERROR 531
%token SQL_ENCRYPTED 532
%token SQL_END 533
%token DATE_EOMONTH 534
%token SQL_ERROR_ON_EMPTY 535
%token SQL_ERROR_ON_ERROR 536
%token SQL_ESCAPE 537
%token FUNC_EVERY 538
%token SQL_EXISTS 539
%token SQL_EXPLAIN 540
%token SQL_FALSE_ON_ERROR 541
%token SQL_FETCH 542
%token SQL_FILE 543
%token SQL_FOR 544
%token SQL_FORBID 545
%token SQL_FORCE 546
%token SQL_FOREIGN 547
%token SQL_FROM 548
%token DATE_GETDATE 549
%token DATE_GETUTCDATE 550
%token SQL_GRANT 551
%token SQL_GROUP 552
%token SQL_HAVING 553
%token SQL_IF 554
%token SQL_IN 555
%token SQL_INNER 556
%token SQL_INSERT 557
%token SQL_INTO 558
%token SQL_IS 559
%token DATE_ISDATE 560
%token SQL_IS_JSON 561
%token SQL_IS_NOT_JSON 562
%token SQL_IS_JSON_VALUE 563
%token SQL_IS_NOT_JSON_VALUE 564
%token SQL_IS_JSON_ARRAY 565
%token SQL_IS_NOT_JSON_ARRAY 566
%token SQL_IS_JSON_OBJECT 567
%token SQL_IS_NOT_JSON_OBJECT 568
%token SQL_IS_JSON_SCALAR 569
%token SQL_IS_NOT_JSON_SCALAR 570
%token SQL_ISOLATION 571
%token SQL_JOINPLUS 572
%token SQL_JSON 573
%token SQL_JSON_ARRAY 574
%token SQL_JSON_ARRAYAGG 575
%token SQL_JSON_EXISTS 576
%token SQL_JSON_OBJECT 577
%token SQL_JSON_OBJECTAGG 578
%token SQL_JSON_QUERY 579
%token SQL_JSON_VALUE 580
%token SQL_KEY 581
%token SQL_LEADING 582
%token SQL_LEVEL 583
%token SQL_LIKE 584
%token SQL_LIMIT 585
%token SQL_LAST_INSERT_ID 586
%token SQL_LOCK 587
%token SQL_MAINTENANCE 588
%token SQL_MANAGE 589
%token SQL_MATERIALIZED 590
%token SQL_MESSAGE 591
%token SQL_MODIF 592
%token SQL_MONTH 593
%token SQL_NATURAL 594
%token SQL_NO 595
%token SQL_NULL 596
%token SQL_NULL_ON_EMPTY 597
%token SQL_NULL_ON_NULL 598
%token SQL_NULL_ON_ERROR 599
%token SQL_OBJECT 600
%token SQL_OFFSET 601
%token SQL_ON 602
%token SQL_ON_EMPTY 603
%token SQL_ON_ERROR 604
%token SQL_OPEN 605
%token SQL_OPTION 606
%token SQL_ORDER 607
%token SQL_OUTER 608
%token SQL_OWNER 609
%token SQL_PASSING 610
%token SQL_PASSWORD 611
%token SQL_PERCENT 612
%token SQL_PERSISTED 613
%token SQL_PLACING 614
%token STRING_PLUS 615
%token SQL_POURCENT 616
%token SQL_PRECISION 617
%token SQL_PRIMARY 618
%token SQL_PRIORITY 619
%token SQL_ALL_PRIVILEGES 620
%token SQL_PROCEDURE 621
%token SQL_PUBLIC 622
%token SQL_READ 623
%token SQL_REFRESH 624
%token SQL_REFERENCES 625
%token SQL_REPEATABLE 626
%token SQL_REPLICATE 627
%token SQL_RESTRICT 628
%token SQL_RETURNING 629
%token SQL_REVOKE 630
%token SQL_RIGHTS 631
%token SQL_RUN 632
%token SQL_ROLLBACK 633
%token SQL_SCALAR 634
%token SQL_SCHEMA 635
%token SQL_SEE 636
%token SQL_SEND 637
%token SQL_SELECT 638
%token SQL_SERIALIZABLE 639
%token SQL_SERVER 640
%token SQL_SET 641
%token SQL_SOME 642
%token SQL_START 643
%token SQL_STOP 644
%token SQL_SYSTEM_USER 645
%token SQL_TABLE 646
%token SQL_TASK 647
%token SQL_THEN 648
%token SQL_TO 649
%token SQL_TOP 650
%token SQL_TRAILING 651
%token SQL_TRANSACTION 652
%token SQL_TRIGGER 653
%token SQL_TRUE_ON_ERROR 654
%token SQL_UNCOMMITTED 655
%token SQL_UNION 656
%token SQL_UNIQUE 657
%token SQL_UNKNOWN_ON_ERROR 658
%token SQL_UPDATE 659
%token SQL_USER 660
%token SQL_USER_NAME 661
%token SQL_USING 662
%token SQL_VALUE 663
%token SQL_VALUES 664
%token SQL_VIEW 665
%token SQL_WHEN 666
%token SQL_WHERE 667
%token SQL_WITH 668
%token SQL_WITH_WRAPPER 669
%token SQL_WITH_CONDITIONAL_WRAPPER 670
%token SQL_WITH_UNCONDITIONAL_WRAPPER 671
%token SQL_WITH_ARRAY_WRAPPER 672
%token SQL_WITH_CONDITIONAL_ARRAY_WRAPPER 673
%token SQL_WITH_UNCONDITIONAL_ARRAY_WRAPPER 674
%token SQL_WITHOUT_WRAPPER 675
%token SQL_WITHOUT_ARRAY_WRAPPER 676
%token SQL_WORK 677
%token SQL_KL 678
%token SQL_YEAR 679
%token R_BRA 681
%token COMP_ENVCONTIENT 682
%token COMP_EGALSOUPLE 683
%token SQL_OR 684
%token SQL_XOR 685
%token SQL_AND 686
%token SQL_NOT 687
%token SQL_UMINUS 688
%token SQL_PREC_TOKEN 689

/* Precedence, loosest first; every binary operator is left-associative.
   The comparisons and other predicates join two values (v), so they do not
   chain and bind tighter than NOT. */
%precedence SQL_COLON
%left SQL_INNER_JOIN SQL_JOIN SQL_FULL_JOIN SQL_RIGHT_JOIN SQL_LEFT_JOIN SQL_CROSS_JOIN SQL_NATURAL
%left SQL_OR
%left SQL_XOR
%left SQL_AND
%precedence SQL_NOT
%left STRING_PLUS
%left '+' '-' SQL_BITAND_OP SQL_BITOR_OP SQL_BITXOR_OP SQL_BITSHITF_LEFT_OP SQL_BITSHITF_RIGHT_OP
%precedence SQL_BITNOT_PREFIXE
%left '*' '/' SQL_POURCENT
%precedence SQL_UMINUS

%expect 0

%start Point_Entree

%%

Point_Entree
    : liste_commandes
    | expression_entree
    ;

expression_entree
    : e                                          { ACTION(pclParser->bExpressionEntree($1.n, @1, static_cast<COpExpression*>($1.cote.p))); }
    ;

liste_commandes
    : une_commande_opt
    | liste_commandes ';' une_commande_opt
    ;

une_commande_opt
    : %empty
    | commande                                   { ACTION(pclParser->bRequeteComplete(@1)); }
    | commande_non_geree
    ;

commande
    : commande_select
    | commande_explain
    | commande_insert
    | commande_update
    | commande_delete
    | commande_create_table
    | commande_drop
    | commande_drop_index
    | commande_create_index
    | commande_alter_table
    | commande_create_view
    | commande_refresh_materialized_view
    | commande_attribution_droits
    | commande_begin
    | commande_commit
    | commande_rollback
    | commande_set_isolation_level
    ;

commande_non_geree
    : SQL_CREATE SQL_SCHEMA SQL_AUTHORIZATION SQL_NAME liste_elements_schema_opt { ACTION(pclParser->bNonGere(@1)); }
    | SQL_CLOSE SQL_NAME                         { ACTION(pclParser->bNonGere(@1)); }
    | SQL_OPEN SQL_NAME                          { ACTION(pclParser->bNonGere(@1)); }
    | SQL_FETCH SQL_NAME clause_into_opt         { ACTION(pclParser->bNonGere(@1)); }
    ;

/* The elements of a CREATE SCHEMA are read as statements of their own,
   never completed. */
liste_elements_schema_opt
    : %empty
    | liste_elements_schema
    ;

liste_elements_schema
    : element_schema
    | liste_elements_schema element_schema
    ;

element_schema
    : commande_create_table
    | commande_create_view
    | commande_attribution_droits
    ;

/* DELETE, INSERT, UPDATE */
commande_delete
    : SQL_DELETE { ACTION(pclParser->bNouvelleRequete(eREQUETE_DELETE, @1)); } SQL_FROM liste_references_tables clause_where_opt
    ;

/* The target is the INSERT's first FROM item (an owner prefix dropped). */
commande_insert
    : SQL_INSERT { ACTION(pclParser->bNouvelleRequete(eREQUETE_INSERT, @1)); } SQL_INTO reference_table_unique
                                                 { ACTION(pclParser->bAjouteTableFrom(@4, nullptr)); }
      insert_rest                                { ACTION(pclParser->bInsertTokenValue(@4)); }
    ;

/* The location of an owner-qualified name is the table name's own. */
reference_table_unique
    : nom_table
    | nom_proprio '.' nom_table                  { @$ = @3; }
    ;

/* A SELECT read as the source of the rows: a FROM sub-query of the INSERT. */
insert_rest
    : SQL_VALUES insert_value                    { ACTION(pclParser->bPositionValeurs(@1, @2)); }
    | commande_select                            { ACTION(pclParser->bSourceInsert(@1)); }
    | '(' liste_colonnes ')' SQL_VALUES insert_value { ACTION(pclParser->bPositionValeurs(@4, @5)); }
    | '(' liste_colonnes ')' commande_select     { ACTION(pclParser->bSourceInsert(@4)); }
    ;

liste_colonnes
    : nom_colonne                                { ACTION(pclParser->bAjouteColonne(@1)); }
    | liste_colonnes ',' nom_colonne             { ACTION(pclParser->bAjouteColonne(@3)); }
    ;

/* Each parenthesised row is closed after its last value. */
insert_value
    : '(' liste_atomes_a_inserer ')'             { ACTION(pclParser->bNouvelleListeInsertion()); }
    | insert_value ',' '(' liste_atomes_a_inserer ')' { ACTION(pclParser->bNouvelleListeInsertion()); }
    ;

liste_atomes_a_inserer
    : atome_a_inserer
    | liste_atomes_a_inserer ',' atome_a_inserer
    ;

atome_a_inserer
    : SQL_DEFAULT                                { ACTION(pclParser->bTraiteInsertion(nullptr, @1)); }
    | e                                          { ACTION(pclParser->bTraiteInsertion(&@1, @1)); }
    ;

commande_update
    : SQL_UPDATE { ACTION(pclParser->bNouvelleRequete(eREQUETE_UPDATE, @1)); } liste_references_tables SQL_SET liste_affectations clause_where_opt
    ;

liste_affectations
    : affectation
    | affectation ',' liste_affectations
    ;

affectation
    : reference_colonne COMP_EGAL e              { ACTION(pclParser->bTraiteAffectation($1.p, @1, @3)); }
    ;

/* EXPLAIN (of a SELECT or a write) and SELECT */
commande_explain
    : SQL_EXPLAIN commande_select                { ACTION(pclParser->bRequeteExplain(@1)); }
    | SQL_EXPLAIN commande_insert                { ACTION(pclParser->bRequeteExplain(@1)); }
    | SQL_EXPLAIN commande_update                { ACTION(pclParser->bRequeteExplain(@1)); }
    | SQL_EXPLAIN commande_delete                { ACTION(pclParser->bRequeteExplain(@1)); }
    ;

commande_select
    : commande_select_nolimit
    | commande_select_nolimit clause_limit
    ;

commande_select_nolimit
    : select_into_union clause_order_opt
    ;

select_into_union
    : select_into
    | select_into_union SQL_UNION select_simple  { ACTION(pclParser->bFinSousRequete(@3) && pclParser->bUnion(0)); }
    | select_into_union SQL_UNION SQL_ALL select_simple { ACTION(pclParser->bFinSousRequete(@4) && pclParser->bUnion(1)); }
    ;

select_into
    : clause_select clause_into_opt clause_from clause_where_opt clause_group_opt
    | clause_select clause_into_opt
    ;

select_simple
    : '(' sous_commande_select ')'
    | select_simple_without_subquery
    ;

select_simple_without_subquery
    : clause_select clause_from clause_where_opt clause_group_opt
    | clause_select
    ;

sous_commande_select
    : select_simple_without_subquery
    | '(' sous_commande_select ')'
    | sous_commande_select SQL_UNION select_simple { ACTION(pclParser->bFinSousRequete(@3) && pclParser->bUnion(0)); }
    | sous_commande_select SQL_UNION SQL_ALL select_simple { ACTION(pclParser->bFinSousRequete(@4) && pclParser->bUnion(1)); }
    ;

/* The sub-query of x [NOT] IN (...): one in parentheses of its own,
   x IN ((SELECT ...)), is read as the list of one value sub-query, which
   the IN action takes back as the sub-query. */
sous_commande_select_in
    : select_simple_without_subquery
    | sous_commande_select_in SQL_UNION select_simple { ACTION(pclParser->bFinSousRequete(@3) && pclParser->bUnion(0)); }
    | sous_commande_select_in SQL_UNION SQL_ALL select_simple { ACTION(pclParser->bFinSousRequete(@4) && pclParser->bUnion(1)); }
    ;

clause_select
    : SQL_SELECT { ACTION(pclParser->bNouvelleRequete(eREQUETE_SELECT, @1)); } suite_clause_select
    ;

suite_clause_select
    : all_distinct_opt selection                 { ACTION(pclParser->bSelect($1.n, 0, nullptr, 0)); }
    | all_distinct_opt top_bottom entier_ou_parametre selection { ACTION(pclParser->bSelect($1.n, $2.n, &$3.stNombre, 0)); }
    | all_distinct_opt top_bottom entier_ou_parametre SQL_PERCENT selection { ACTION(pclParser->bSelect($1.n, $2.n, &$3.stNombre, 1)); }
    ;

/* 1 for DISTINCT. */
all_distinct_opt
    : %empty                                     { $$.n = 0; }
    | SQL_ALL                                    { $$.n = 0; }
    | SQL_DISTINCT                               { $$.n = 1; }
    ;

top_bottom
    : SQL_TOP                                    { $$.n = 1; }
    | SQL_BOTTOM                                 { $$.n = 2; }
    ;

/* An integer, or a parameter held in a number of kind ePARAMETRE. */
entier_ou_parametre
    : SQL_ENTIER
    | parametre                                  { void* p = $1.p; $$.stNombre.nType = STParseNumber::ePARAMETRE; $$.stNombre.u.pParametre = p; }
    ;

clause_limit
    : SQL_LIMIT entier_ou_parametre              { ACTION(pclParser->bLimit(3, $2.stNombre, nullptr)); }
    | SQL_LIMIT entier_ou_parametre ',' entier_ou_parametre { ACTION(pclParser->bLimit(3, $4.stNombre, &$2.stNombre)); }
    | SQL_LIMIT entier_ou_parametre SQL_OFFSET entier_ou_parametre { ACTION(pclParser->bLimit(4, $2.stNombre, &$4.stNombre)); }
    ;

selection
    : reference_colonne_select
    | selection ',' reference_colonne_select
    ;

reference_colonne_select
    : e                                          { ACTION(pclParser->bColonneSelect(@1, nullptr)); }
    | e nom_alias_col                            { ACTION(pclParser->bColonneSelect(@1, &@2)); }
    | e SQL_AS nom_alias_apres_as                { ACTION(pclParser->bColonneSelect(@1, &@3)); }
    | nom_table_point '*'                        { ACTION(pclParser->bEtoileSelect(&@1, @2)); }
    | '*'                                        { ACTION(pclParser->bEtoileSelect(nullptr, @1)); }
    ;

clause_into_opt
    : %empty
    | SQL_INTO nom_table
    | SQL_INTO nom_proprio '.' nom_table
    ;

clause_where_opt
    : %empty
    | SQL_WHERE e                                { ACTION(pclParser->bWhere(@1, @2)); }
    ;

clause_from
    : SQL_FROM liste_references_tables
    ;

liste_references_tables
    : definition_table
    | liste_references_tables ',' definition_table
    ;

definition_table
    : reference_table
    | jointure
    ;

/* The kind of join (eOPTIONJOINTURE). */
option_jointure
    : SQL_INNER_JOIN                             { $$.n = 0; }
    | SQL_JOIN                                   { $$.n = 0; }
    | SQL_FULL_JOIN                              { $$.n = 1; }
    | SQL_RIGHT_JOIN                             { $$.n = 2; }
    | SQL_LEFT_JOIN                              { $$.n = 3; }
    ;

/* A side of a join (value cote). */
table_ou_jointure
    : reference_table
    | jointure
    ;

jointure
    : table_ou_jointure option_jointure table_ou_jointure SQL_ON e
                                                 { ACTION($$.cote.p = pclParser->pvJointure($1.cote.n, $1.cote.p, $3.cote.n, $3.cote.p, $2.n, 0));
                                                   $$.cote.n = -2; ACTION(pclParser->bConditionJointure($$.cote.p, @5)); }
    | table_ou_jointure option_jointure table_ou_jointure SQL_USING '(' liste_colonne_using ')'
                                                 { ACTION($$.cote.p = pclParser->pvJointure($1.cote.n, $1.cote.p, $3.cote.n, $3.cote.p, $2.n, 0));
                                                   $$.cote.n = -2; ACTION(pclParser->bUsingJointure($$.cote.p, $6.p)); }
    | table_ou_jointure SQL_NATURAL option_jointure table_ou_jointure
                                                 { ACTION($$.cote.p = pclParser->pvJointure($1.cote.n, $1.cote.p, $4.cote.n, $4.cote.p, $3.n, 1)); $$.cote.n = -2; }
    | table_ou_jointure SQL_CROSS_JOIN table_ou_jointure
                                                 { ACTION($$.cote.p = pclParser->pvJointure($1.cote.n, $1.cote.p, $3.cote.n, $3.cote.p, 4, 0)); $$.cote.n = -2; }
    | '(' jointure ')'                           { $$ = $2; }
    ;

liste_colonne_using
    : nom_colonne                                { ACTION($$.p = pclParser->pvColonneUsing(nullptr, @1)); }
    | liste_colonne_using ',' nom_colonne        { ACTION($$.p = pclParser->pvColonneUsing($1.p, @3)); }
    ;

/* A table or a FROM sub-query (value cote: its FROM number, or its
   sub-query index with the top bit set). */
reference_table
    : reference_table_simple
    | reference_table_simple SQL_FORCE_INDEX '(' liste_index_force ')'
    | reference_table_simple SQL_FORCE '(' liste_index_force ')'
    | reference_table_simple SQL_FORCE SQL_KEY '(' liste_index_force ')'
    | '(' sous_commande_select ')'               { ACTION(pclParser->bFinSousRequete(@2) && pclParser->bSousRequeteFrom(nullptr));
                                                   $$.cote.n = pclParser->nGetTableFromCourante(); $$.cote.p = nullptr; }
    | '(' sous_commande_select ')' nom_alias_table { ACTION(pclParser->bFinSousRequete(@2) && pclParser->bSousRequeteFrom(&@4));
                                                   $$.cote.n = pclParser->nGetTableFromCourante(); $$.cote.p = nullptr; }
    | '(' sous_commande_select ')' SQL_AS nom_alias_apres_as { ACTION(pclParser->bFinSousRequete(@2) && pclParser->bSousRequeteFrom(&@5));
                                                   $$.cote.n = pclParser->nGetTableFromCourante(); $$.cote.p = nullptr; }
    ;

liste_index_force
    : nom                                        { ACTION(pclParser->bForceIndexFrom(@1)); }
    | liste_index_force ',' nom                  { ACTION(pclParser->bForceIndexFrom(@3)); }
    ;

reference_table_simple
    : nom_table_qualifie                         { ACTION(pclParser->bAjouteTableFrom(@1, nullptr));
                                                   $$.cote.n = pclParser->nGetTableFromCourante(); $$.cote.p = nullptr; }
    | nom_table_qualifie nom_alias_table         { ACTION(pclParser->bAjouteTableFrom(@1, &@2));
                                                   $$.cote.n = pclParser->nGetTableFromCourante(); $$.cote.p = nullptr; }
    | nom_table_qualifie SQL_AS nom_alias_apres_as { ACTION(pclParser->bAjouteTableFrom(@1, &@3));
                                                   $$.cote.n = pclParser->nGetTableFromCourante(); $$.cote.p = nullptr; }
    ;

/* The location of a qualified table name is the table name's own. */
nom_table_qualifie
    : nom_table
    | nom_proprio '.' nom_table                  { @$ = @3; }
    | nom SQL_COLON nom_table                    { @$ = @3; }
    | nom SQL_COLON nom_proprio '.' nom_table    { @$ = @5; }
    ;

clause_group_opt
    : %empty
    | SQL_GROUP SQL_BY liste_groupes             { ACTION(pclParser->bGroup(nullptr, nullptr, &@1, &@3)); }
    | SQL_GROUP SQL_BY liste_groupes SQL_HAVING e { ACTION(pclParser->bGroup(&@4, &@5, &@1, &@3)); }
    | SQL_HAVING e                               { ACTION(pclParser->bGroup(&@1, &@2, nullptr, nullptr)); }
    ;

liste_groupes
    : e                                          { ACTION(pclParser->bGroupe(@1)); }
    | liste_groupes ',' e                        { ACTION(pclParser->bGroupe(@3)); }
    ;

clause_order_opt
    : %empty
    | SQL_ORDER SQL_BY liste_specifications_tri  { ACTION(pclParser->bOrder(@1, @3)); }
    ;

liste_specifications_tri
    : specification_tri
    | liste_specifications_tri ',' specification_tri
    ;

specification_tri
    : e sens_tri_opt                             { ACTION(pclParser->bTri(@1, $2.n)); }
    ;

/* 1 for DESC. */
sens_tri_opt
    : %empty                                     { $$.n = 0; }
    | SQL_ASC                                    { $$.n = 0; }
    | SQL_DESC                                   { $$.n = 1; }
    ;

/* Data definition */
commande_create_table
    : commande_create_table_start '(' liste_elements_table ')'
    | commande_create_table_start liste_colonnes_vue_opt SQL_AS sous_requete_create_table with_no_data
                                                 { ACTION(pclParser->bFinSousRequete(@4) && DEF.bSetCreateTableAsOption(*pclParser, $5.n)); }
    ;

commande_create_table_start
    : SQL_CREATE SQL_TABLE nom_table             { ACTION(pclParser->bNouvelleRequete(eREQUETE_CREATE_TABLE, @1) && DEF.bCreateTable(*pclParser, @3)); }
    ;

sous_requete_create_table
    : commande_select
    | '(' commande_select ')'
    ;

with_no_data
    : %empty                                     { $$.n = 1; }
    | SQL_WITH SQL_DATA                          { $$.n = 1; }
    | SQL_WITH SQL_NO SQL_DATA                   { $$.n = 0; }
    ;

liste_elements_table
    : element_table
    | liste_elements_table ',' element_table
    ;

element_table
    : definition_colonne                         { ACTION(DEF.bAjouteColonneDesc(*pclParser, $1.p)); }
    | definition_index                           { ACTION(DEF.bAjouteIndexDesc(*pclParser, $1.p, @1)); }
    ;

/* A column description (value p). */
definition_colonne
    : nom_def type_option                        { $$.p = $2.p; ACTION(DEF.bNomColonne(*pclParser, $2.p, @1, @2)); }
    | nom_def SQL_AS e                           { $$.p = DEF.pvColonneCalculee(*pclParser, @1, @3, 0); }
    | nom_def SQL_AS e SQL_PERSISTED             { $$.p = DEF.pvColonneCalculee(*pclParser, @1, @3, 1); }
    ;

/* The column of a type, then its options in any order (value p). */
type_option
    : type_donnee                                { $$.p = DEF.pvColonne(*pclParser, $1.type.nType, $1.type.nTaille, $1.type.nDecimales); }
    | type_option SQL_DEFAULT valeur_defaut      { $$.p = $1.p; ACTION(DEF.bOptionColonne(*pclParser, $1.p, $3.cote.n == 1 ? CActionsDefinition::eDEFAUT_NULL : CActionsDefinition::eDEFAUT,
                                                                                      $3.cote.p, $3.cote.n == 2 ? &@3 : nullptr)); }
    | type_option SQL_UNIQUE                     { $$.p = $1.p; ACTION(DEF.bOptionColonne(*pclParser, $1.p, CActionsDefinition::eUNIQUE, nullptr, nullptr)); }
    | type_option SQL_PRIMARY SQL_KEY            { $$.p = $1.p; ACTION(DEF.bOptionColonne(*pclParser, $1.p, CActionsDefinition::ePRIMAIRE, nullptr, nullptr)); }
    | type_option SQL_KEY                        { $$.p = $1.p; ACTION(DEF.bOptionColonne(*pclParser, $1.p, CActionsDefinition::eCLE, nullptr, nullptr)); }
    | type_option SQL_AUTO_INCREMENT             { $$.p = $1.p; ACTION(DEF.bOptionColonne(*pclParser, $1.p, CActionsDefinition::eID_AUTO, nullptr, nullptr)); }
    | type_option SQL_COMMENT chaine             { $$.p = $1.p; ACTION(DEF.bOptionColonne(*pclParser, $1.p, CActionsDefinition::eLIBELLE, $3.p, nullptr)); }
    | type_option SQL_COLLATE chaine             { $$.p = $1.p; ACTION(DEF.bOptionColonne(*pclParser, $1.p, CActionsDefinition::eCOLLATION, $3.p, nullptr)); }
    | type_option SQL_NOT SQL_NULL               { $$.p = $1.p; ACTION(DEF.bOptionColonne(*pclParser, $1.p, CActionsDefinition::eNON_NULL, nullptr, nullptr)); }
    ;

/* A default value: a literal or an expression that holds no condition,
   kept as its text (value cote: n 0 a literal in p, 1 NULL, 2 an
   expression). */
valeur_defaut
    : litteral_neg                               { $$.cote.n = 0; $$.cote.p = $1.p; }
    | SQL_NULL                                   { $$.cote.n = 1; $$.cote.p = nullptr; }
    | fonction                                   { $$.cote.n = 2; $$.cote.p = nullptr; }
    | '(' e ')'                                  { $$.cote.n = 2; $$.cote.p = nullptr; }
    | v '+' v                                    { $$.cote.n = 2; $$.cote.p = nullptr; }
    | v '-' v                                    { $$.cote.n = 2; $$.cote.p = nullptr; }
    | v '*' v                                    { $$.cote.n = 2; $$.cote.p = nullptr; }
    | v '/' v                                    { $$.cote.n = 2; $$.cote.p = nullptr; }
    | v SQL_POURCENT v                           { $$.cote.n = 2; $$.cote.p = nullptr; }
    | v STRING_PLUS v                            { $$.cote.n = 2; $$.cote.p = nullptr; }
    ;

/* Index descriptions (value p). */
definition_index_start
    : SQL_PRIMARY SQL_KEY '(' composante_index   { $$.p = DEF.pvIndex(*pclParser, nullptr, 0); ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $4.cote.p, $4.cote.n)); }
    | SQL_CONSTRAINT SQL_PRIMARY SQL_KEY '(' composante_index
                                                 { $$.p = DEF.pvIndex(*pclParser, nullptr, 0); ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $5.cote.p, $5.cote.n)); }
    | SQL_CONSTRAINT nom_def SQL_PRIMARY SQL_KEY '(' composante_index
                                                 { $$.p = DEF.pvIndex(*pclParser, &@2, 0); ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $6.cote.p, $6.cote.n)); }
    | SQL_UNIQUE nom_def '(' composante_index    { $$.p = DEF.pvIndex(*pclParser, &@2, 1); ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $4.cote.p, $4.cote.n)); }
    | SQL_UNIQUE_INDEX nom_def '(' composante_index
                                                 { $$.p = DEF.pvIndex(*pclParser, &@2, 1); ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $4.cote.p, $4.cote.n)); }
    | definition_index_start ',' composante_index { $$.p = $1.p; ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $3.cote.p, $3.cote.n)); }
    ;

definition_index_nomme
    : nom_def '(' composante_index               { $$.p = DEF.pvIndex(*pclParser, &@1, 2); ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $3.cote.p, $3.cote.n)); }
    | definition_index_nomme ',' composante_index { $$.p = $1.p; ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $3.cote.p, $3.cote.n)); }
    ;

definition_index_sans_nom
    : '(' composante_index                       { $$.p = DEF.pvIndex(*pclParser, nullptr, 2); ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $2.cote.p, $2.cote.n)); }
    | definition_index_sans_nom ',' composante_index { $$.p = $1.p; ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $3.cote.p, $3.cote.n)); }
    ;

definition_index
    : SQL_INDEX definition_index_nomme ')' SQL_UNIQUE { $$.p = $2.p; ACTION(DEF.bTypeIndex(*pclParser, $2.p, 1)); }
    | SQL_INDEX definition_index_nomme ')'       { $$.p = $2.p; }
    | definition_index_start ')'                 { $$.p = $1.p; }
    ;

/* A component: its name (a loose text object, cote.p) and options (cote.n). */
composante_index
    : nom_def option_composante_index            { $$.cote.n = $2.n; $$.cote.p = DEF.pvNomComposante(*pclParser, @1); }
    ;

/* The options word of an index component. */
option_composante_index
    : %empty                                     { $$.n = 0; }
    | option_composante_index SQL_ASC            { $$.n = $1.n | OptionsComposante::ASC; }
    | option_composante_index SQL_DESC           { $$.n = $1.n | OptionsComposante::DESC; }
    | option_composante_index SQL_CI             { $$.n = $1.n | OptionsComposante::CI; }
    | option_composante_index SQL_AI             { $$.n = $1.n | OptionsComposante::AI; }
    | option_composante_index MATH_PI            { $$.n = $1.n | OptionsComposante::PI; }
    ;

/* A data type (value type: the engine's item type, size and decimals). */
type_donnee
    : SQL_CHARACTER                              { TYPE($$, 26, 0, 0); }
    | SQL_CHAR                                   { TYPE($$, 26, 0, 0); }
    | SQL_CHARACTER '(' entier ')'               { TYPE($$, 2, ENTIER($3), 0); }
    | SQL_CHAR '(' entier ')'                    { TYPE($$, 2, ENTIER($3), 0); }
    | SQL_VARCHAR '(' entier ')'                 { TYPE($$, 2, ENTIER($3), 0); }
    | SQL_CHARACTER SQL_VARYING '(' entier ')'   { TYPE($$, 2, ENTIER($4), 0); }
    | SQL_CHAR SQL_VARYING '(' entier ')'        { TYPE($$, 2, ENTIER($4), 0); }
    | SQL_NVARCHAR '(' entier ')'                { TYPE($$, 29, ENTIER($3), 0); }
    | SQL_VARCHAR '(' entier ')' SQL_BINARY      { TYPE($$, 23, ENTIER($3), 0); }
    | SQL_BINARY '(' entier ')'                  { TYPE($$, 23, ENTIER($3), 0); }
    | SQL_VARBINARY '(' entier ')'               { TYPE($$, 23, ENTIER($3), 0); }
    | type_numerique '(' entier ')'              { TYPE($$, 31, ENTIER($3), 0); }
    | type_numerique '(' entier ',' entier ')'   { TYPE($$, 31, ENTIER($3), ENTIER($5)); }
    | type_entier                                { TYPE($$, $1.n, 0, 0); }
    | type_entier SQL_UNSIGNED                   { TYPE($$, $1.n == 4 ? 12 : $1.n == 5 ? 22 : $1.n == 3 ? 9 : 20, 0, 0); }
    | SQL_FLOAT                                  { TYPE($$, 6, 0, 0); }
    | SQL_REAL                                   { TYPE($$, 7, 0, 0); }
    | SQL_DOUBLE SQL_PRECISION                   { TYPE($$, 7, 0, 0); }
    | SQL_MONEY                                  { TYPE($$, 17, 0, 0); }
    | SQL_BLOB                                   { TYPE($$, 18, 0, 0); }
    | SQL_CLOB                                   { TYPE($$, 15, 0, 0); }
    | SQL_TEXT                                   { TYPE($$, 15, 0, 0); }
    | SQL_NCLOB                                  { TYPE($$, 30, 0, 0); }
    | SQL_NTEXT                                  { TYPE($$, 30, 0, 0); }
    | SQL_DATE                                   { TYPE($$, 14, 0, 0); }
    | SQL_DATETIME                               { TYPE($$, 24, 0, 0); }
    | SQL_TIME                                   { TYPE($$, 11, 0, 0); }
    | SQL_BOOLEAN                                { TYPE($$, 27, 0, 0); }
    | MATH_UUID                                  { TYPE($$, 34, 0, 0); }
    | SQL_UUID256                                { TYPE($$, 36, 0, 0); }
    | MATH_UUID SQL_AUTOGENERATE                 { TYPE($$, 35, 0, 0); }
    | SQL_UUID256 SQL_AUTOGENERATE               { TYPE($$, 37, 0, 0); }
    | SQL_JSON                                   { TYPE($$, 38, 0, 0); }
    ;

type_numerique
    : SQL_NUMERIC
    | SQL_NUMBER
    | SQL_DECIMAL
    ;

/* The item type of each integer type. */
type_entier
    : SQL_TINYINT                                { $$.n = 4; }
    | SQL_INTEGER                                { $$.n = 5; }
    | SQL_SMALLINT                               { $$.n = 3; }
    | SQL_BIGINT                                 { $$.n = 19; }
    ;

entier
    : SQL_ENTIER
    ;

if_exist
    : %empty                                     { $$.n = 0; }
    | SQL_IF SQL_EXISTS                          { $$.n = 1; }
    ;

commande_drop_type
    : SQL_TABLE                                  { $$.n = 1; }
    | SQL_VIEW                                   { $$.n = 2; }
    | SQL_MATERIALIZED SQL_VIEW                  { $$.n = 3; }
    ;

commande_drop_start
    : SQL_DROP commande_drop_type if_exist       { ACTION(pclParser->bNouvelleRequete(eREQUETE_DROP, @1) && DEF.bDrop(*pclParser, $2.n, $3.n)); }
    ;

commande_drop_list
    : commande_drop_start nom_table              { ACTION(DEF.bAjouteDrop(*pclParser, @2)); }
    | commande_drop_list ',' nom_table           { ACTION(DEF.bAjouteDrop(*pclParser, @3)); }
    ;

commande_drop
    : commande_drop_list                         { ACTION(DEF.bOptionDrop(*pclParser, 0)); }
    | commande_drop_list SQL_RESTRICT            { ACTION(DEF.bOptionDrop(*pclParser, 1)); }
    | commande_drop_list SQL_CASCADE             { ACTION(DEF.bOptionDrop(*pclParser, 2)); }
    ;

commande_drop_index
    : SQL_DROP_INDEX if_exist nom_def SQL_ON nom_table
                                                 { ACTION(pclParser->bNouvelleRequete(eREQUETE_DROP_INDEX, @1) && DEF.bDropIndex(*pclParser, $2.n, @3, @5)); }
    ;

/* The index kind: 2 duplicates, 1 unique. */
create_index_debut
    : SQL_CREATE_INDEX                           { $$.n = 2; }
    | SQL_CREATE_UNIQUE_INDEX                    { $$.n = 1; }
    ;

/* The index description (value p). */
commande_create_index_start
    : create_index_debut SQL_ON nom_table { ACTION(pclParser->bNouvelleRequete(eREQUETE_ALTER_TABLE, @1) && DEF.bAlterTable(*pclParser, @3)); } '(' composante_index
                                                 { $$.p = DEF.pvIndex(*pclParser, nullptr, $1.n); ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $6.cote.p, $6.cote.n)); }
    | create_index_debut nom_def SQL_ON nom_table { ACTION(pclParser->bNouvelleRequete(eREQUETE_ALTER_TABLE, @1) && DEF.bAlterTable(*pclParser, @4)); } '(' composante_index
                                                 { $$.p = DEF.pvIndex(*pclParser, &@2, $1.n); ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $7.cote.p, $7.cote.n)); }
    ;

commande_create_index_mid
    : commande_create_index_start                { $$.p = $1.p; }
    | commande_create_index_mid ',' composante_index { $$.p = $1.p; ACTION(DEF.bAjouteComposante(*pclParser, $$.p, $3.cote.p, $3.cote.n)); }
    ;

commande_create_index
    : commande_create_index_mid ')'              { ACTION(DEF.bAlterAjouteIndex(*pclParser, $1.p, @1)); }
    ;

commande_alter_table
    : SQL_ALTER_TABLE nom_table { ACTION(pclParser->bNouvelleRequete(eREQUETE_ALTER_TABLE, @1) && DEF.bAlterTable(*pclParser, @2)); } alter_table_action_list
    ;

alter_table_action_list
    : alter_table_action
    | alter_table_action_list ',' alter_table_action
    ;

ajoute_colonne
    : SQL_ADD
    | SQL_ADD_COLUMN
    ;

supprime_colonne
    : SQL_DROP
    | SQL_DROP_COLUMN
    ;

modifie_colonne
    : SQL_ALTER
    | SQL_ALTER_COLUMN
    ;

alter_table_action
    : ajoute_colonne definition_colonne          { ACTION(DEF.bAlterAjouteColonne(*pclParser, $2.p)); }
    | ajoute_colonne '(' alter_table_add_column_list ')'
    | supprime_colonne if_exist nom_def          { ACTION(DEF.bAlterSupprimeColonne(*pclParser, @3, $2.n)); }
    | supprime_colonne if_exist '(' liste_noms_colonnes_supprimees ')'
    | modifie_colonne nom_def SQL_TYPE alter_type_desc
                                                 { ACTION(DEF.bAlterType(*pclParser, @2, $4.p, @2, @4)); }
    | modifie_colonne nom_def SQL_SET SQL_DATA SQL_TYPE alter_type_desc
                                                 { ACTION(DEF.bAlterType(*pclParser, @2, $6.p, @2, @6)); }
    | modifie_colonne nom_def SQL_SET SQL_DEFAULT e
                                                 { ACTION(DEF.bAlterDefaut(*pclParser, @2, nullptr, &@5, @2, @5)); }
    | modifie_colonne nom_def SQL_DROP SQL_DEFAULT
                                                 { ACTION(DEF.bAlterSupprimeDefaut(*pclParser, @2, @2, @4)); }
    | SQL_ADD_INDEX definition_index_nomme ')'   { ACTION(DEF.bAlterAjouteIndex(*pclParser, $2.p, @2)); }
    | SQL_ADD_INDEX definition_index_sans_nom ')' { ACTION(DEF.bAlterAjouteIndex(*pclParser, $2.p, @2)); }
    | SQL_ADD_UNIQUE_INDEX definition_index_nomme ')'
                                                 { ACTION(DEF.bTypeIndex(*pclParser, $2.p, 1) && DEF.bAlterAjouteIndex(*pclParser, $2.p, @2)); }
    | SQL_ADD_UNIQUE_INDEX definition_index_sans_nom ')'
                                                 { ACTION(DEF.bTypeIndex(*pclParser, $2.p, 1) && DEF.bAlterAjouteIndex(*pclParser, $2.p, @2)); }
    | SQL_DROP_INDEX if_exist nom_def            { ACTION(DEF.bAlterSupprimeIndex(*pclParser, @3, $2.n, @1, @3)); }
    | SQL_DROP_INDEX if_exist '(' liste_noms_index_supprimes ')'
    | SQL_RENAME_COLUMN nom_def SQL_TO nom_def   { ACTION(DEF.bAlterRenomme(*pclParser, @2, @4, @1, @4)); }
    ;

alter_table_add_column_list
    : definition_colonne                         { ACTION(DEF.bAlterAjouteColonne(*pclParser, $1.p)); }
    | alter_table_add_column_list ',' definition_colonne { ACTION(DEF.bAlterAjouteColonne(*pclParser, $3.p)); }
    ;

/* DROP [IF EXISTS] (a, b): one action per name; the IF EXISTS flag is
   read from below the list (the symbol before "("). */
liste_noms_colonnes_supprimees
    : nom_def                                    { ACTION(DEF.bAlterSupprimeColonne(*pclParser, @1, $-1.n)); }
    | liste_noms_colonnes_supprimees ',' nom_def { ACTION(DEF.bAlterSupprimeColonne(*pclParser, @3, $-1.n)); }
    ;

liste_noms_index_supprimes
    : nom_def                                    { ACTION(DEF.bAlterSupprimeIndex(*pclParser, @1, $-1.n, @1, @1)); }
    | liste_noms_index_supprimes ',' nom_def     { ACTION(DEF.bAlterSupprimeIndex(*pclParser, @3, $-1.n, @3, @3)); }
    ;

/* The new type of a column (value p). */
alter_type_desc
    : type_donnee                                { $$.p = DEF.pvTypeAlter(*pclParser, $1.type.nType, $1.type.nTaille, $1.type.nDecimales); }
    | alter_type_desc SQL_AUTO_INCREMENT         { $$.p = $1.p; ACTION(DEF.bOptionTypeAlter(*pclParser, $1.p, CActionsDefinition::eID_AUTO, nullptr)); }
    | alter_type_desc SQL_COLLATE chaine         { $$.p = $1.p; ACTION(DEF.bOptionTypeAlter(*pclParser, $1.p, CActionsDefinition::eCOLLATION, $3.p)); }
    ;

commande_create_view_start
    : SQL_CREATE SQL_VIEW nom_table             { ACTION(pclParser->bNouvelleRequete(eREQUETE_CREATE_VIEW, @1));
                                                  ACTION(VUES.bCreateView(*pclParser, 0, 0, @3)); }
    | SQL_ALTER_VIEW nom_table                  { ACTION(pclParser->bNouvelleRequete(eREQUETE_CREATE_VIEW, @1));
                                                  ACTION(VUES.bCreateView(*pclParser, 0, 1, @2)); }
    ;

commande_create_view_mat_start
    : SQL_CREATE SQL_MATERIALIZED SQL_VIEW nom_table
                                                { ACTION(pclParser->bNouvelleRequete(eREQUETE_CREATE_VIEW, @1));
                                                  ACTION(VUES.bCreateView(*pclParser, 1, 0, @4)); }
    | SQL_ALTER_MATERIALIZED_VIEW nom_table     { ACTION(pclParser->bNouvelleRequete(eREQUETE_CREATE_VIEW, @1));
                                                  ACTION(VUES.bCreateView(*pclParser, 1, 1, @2)); }
    ;

commande_create_view
    : commande_create_view_start liste_colonnes_vue_opt create_view_option SQL_AS sous_commande_select with_check_option_opt
                                                { ACTION(VUES.bSetViewQueryAndOption(*pclParser, @5, @2, $6.n, 0)); }
    | commande_create_view_mat_start liste_colonnes_vue_opt create_view_option SQL_AS sous_requete_create_table with_no_data
                                                { ACTION(VUES.bSetViewQueryAndOption(*pclParser, @5, @2, 0, $6.n)); }
    ;

with_check_option_opt
    : %empty                                     { $$.n = 0; }
    | SQL_WITH SQL_CHECK SQL_OPTION              { $$.n = 1; }
    ;

create_view_option
    : %empty
    | SQL_WITH MATH_UUID COMP_EGAL chaine        { ACTION(VUES.bSetViewUUID(*pclParser, @4)); }
    ;

liste_colonnes_vue_opt
    : %empty
    | '(' liste_alias_vue ')'
    ;

liste_alias_vue
    : nom_alias_col                              { ACTION(VUES.bAddColumnAlias(*pclParser, @1) && DEF.bAliasColonne(*pclParser, @1)); }
    | liste_alias_vue ',' nom_alias_col          { ACTION(VUES.bAddColumnAlias(*pclParser, @3) && DEF.bAliasColonne(*pclParser, @3)); }
    ;

commande_refresh_materialized_view
    : SQL_REFRESH SQL_MATERIALIZED SQL_VIEW nom_table with_no_data
                                                { ACTION(pclParser->bNouvelleRequete(eREQUETE_CREATE_VIEW, @1));
                                                  ACTION(VUES.bRefreshMaterializedView(*pclParser, @4, $5.n)); }
    ;

/* GRANT and REVOKE: the object and grantee lists are right-recursive, so
   their names reach the statement from the last written to the first. */
commande_attribution_droits
    : SQL_GRANT { ACTION(pclParser->bNouvelleRequete(eREQUETE_GRANT, @1)); ACTION(VUES.bGrant(*pclParser, 0)); }
      droits_with_on SQL_TO liste_beneficiaires with_grant_option_opt
    | SQL_REVOKE { ACTION(pclParser->bNouvelleRequete(eREQUETE_GRANT, @1)); ACTION(VUES.bGrant(*pclParser, 1)); }
      droits_with_on SQL_FROM liste_beneficiaires
    ;

with_grant_option_opt
    : %empty
    | SQL_WITH SQL_GRANT SQL_OPTION              { ACTION(CActionsVues::s_bGrantWithGrantOption(*pclParser, @1)); }
    ;

droits_with_on
    : droits SQL_ON list_objet                   { ACTION(VUES.bGrantSetTypeObjet(*pclParser, 12, 0)); }
    | droits SQL_ON SQL_TABLE list_objet         { ACTION(VUES.bGrantSetTypeObjet(*pclParser, 12, 1)); }
    | droits SQL_ON SQL_DB list_objet            { ACTION(VUES.bGrantSetTypeObjet(*pclParser, 2, 0)); }
    | droits                                     { ACTION(VUES.bGrantSetTypeObjet(*pclParser, 1, 0)); }
    ;

list_objet
    : nom                                        { ACTION(VUES.bGrantAjouteObjet(*pclParser, @1)); }
    | nom ',' list_objet                         { ACTION(VUES.bGrantAjouteObjet(*pclParser, @1)); }
    ;

droits
    : SQL_ALL_PRIVILEGES                         { ACTION(VUES.bGrantAjouteDroit(*pclParser, 61, @1)); }
    | SQL_ALL                                    { ACTION(VUES.bGrantAjouteDroit(*pclParser, 60, @1)); }
    | liste_droits
    ;

liste_droits
    : droit
    | droit ',' liste_droits
    ;

droit
    : SQL_INSERT                                 { ACTION(VUES.bGrantAjouteDroit(*pclParser, 0, @$)); }
    | SQL_LOCK                                   { ACTION(VUES.bGrantAjouteDroit(*pclParser, 1, @$)); }
    | SQL_MANAGE SQL_RIGHTS                      { ACTION(VUES.bGrantAjouteDroit(*pclParser, 2, @$)); }
    | SQL_REFERENCES                             { ACTION(VUES.bGrantAjouteDroit(*pclParser, 3, @$)); }
    | SQL_OWNER                                  { ACTION(VUES.bGrantAjouteDroit(*pclParser, 4, @$)); }
    | SQL_MANAGE SQL_DUPLICATE                   { ACTION(VUES.bGrantAjouteDroit(*pclParser, 5, @$)); }
    | SQL_SELECT                                 { ACTION(VUES.bGrantAjouteDroit(*pclParser, 6, @$)); }
    | SQL_MAINTENANCE                            { ACTION(VUES.bGrantAjouteDroit(*pclParser, 7, @$)); }
    | SQL_ALTER                                  { ACTION(VUES.bGrantAjouteDroit(*pclParser, 8, @$)); }
    | SQL_UPDATE                                 { ACTION(VUES.bGrantAjouteDroit(*pclParser, 9, @$)); }
    | SQL_DELETE                                 { ACTION(VUES.bGrantAjouteDroit(*pclParser, 10, @$)); }
    | SQL_DROP SQL_TABLE                         { ACTION(VUES.bGrantAjouteDroit(*pclParser, 11, @$)); }
    | SQL_DROP SQL_VIEW                          { ACTION(VUES.bGrantAjouteDroit(*pclParser, 12, @$)); }
    | SQL_CONNECT                                { ACTION(VUES.bGrantAjouteDroit(*pclParser, 20, @$)); }
    | SQL_ENCRYPTED SQL_CONNECT                  { ACTION(VUES.bGrantAjouteDroit(*pclParser, 21, @$)); }
    | SQL_CREATE SQL_TABLE                       { ACTION(VUES.bGrantAjouteDroit(*pclParser, 22, @$)); }
    | SQL_CREATE SQL_VIEW                        { ACTION(VUES.bGrantAjouteDroit(*pclParser, 23, @$)); }
    | SQL_DEBUG                                  { ACTION(VUES.bGrantAjouteDroit(*pclParser, 24, @$)); }
    | SQL_RUN SQL_PROCEDURE                      { ACTION(VUES.bGrantAjouteDroit(*pclParser, 25, @$)); }
    | SQL_MANAGE SQL_REFERENCES                  { ACTION(VUES.bGrantAjouteDroit(*pclParser, 26, @$)); }
    | SQL_MANAGE SQL_PROCEDURE                   { ACTION(VUES.bGrantAjouteDroit(*pclParser, 27, @$)); }
    | SQL_MANAGE SQL_TRIGGER                     { ACTION(VUES.bGrantAjouteDroit(*pclParser, 28, @$)); }
    | SQL_FORBID SQL_ACCESS                      { ACTION(VUES.bGrantAjouteDroit(*pclParser, 29, @$)); }
    | SQL_BACKUP                                 { ACTION(VUES.bGrantAjouteDroit(*pclParser, 30, @$)); }
    | SQL_DELETE SQL_DB                          { ACTION(VUES.bGrantAjouteDroit(*pclParser, 31, @$)); }
    | SQL_STOP                                   { ACTION(VUES.bGrantAjouteDroit(*pclParser, 40, @$)); }
    | SQL_CHANGE SQL_PASSWORD                    { ACTION(VUES.bGrantAjouteDroit(*pclParser, 41, @$)); }
    | SQL_CREATE SQL_DB                          { ACTION(VUES.bGrantAjouteDroit(*pclParser, 42, @$)); }
    | SQL_DISCONNECT                             { ACTION(VUES.bGrantAjouteDroit(*pclParser, 43, @$)); }
    | SQL_SEND SQL_MESSAGE                       { ACTION(VUES.bGrantAjouteDroit(*pclParser, 44, @$)); }
    | SQL_MANAGE SQL_TASK                        { ACTION(VUES.bGrantAjouteDroit(*pclParser, 45, @$)); }
    | SQL_MANAGE SQL_SERVER                      { ACTION(VUES.bGrantAjouteDroit(*pclParser, 46, @$)); }
    | SQL_MANAGE SQL_USER                        { ACTION(VUES.bGrantAjouteDroit(*pclParser, 47, @$)); }
    | SQL_READ MATH_LOG                          { ACTION(VUES.bGrantAjouteDroit(*pclParser, 48, @$)); }
    | SQL_PRIORITY                               { ACTION(VUES.bGrantAjouteDroit(*pclParser, 49, @$)); }
    | SQL_REPLICATE                              { ACTION(VUES.bGrantAjouteDroit(*pclParser, 50, @$)); }
    | SQL_SEE SQL_USER                           { ACTION(VUES.bGrantAjouteDroit(*pclParser, 51, @$)); }
    ;

liste_beneficiaires
    : nom                                        { ACTION(VUES.bGrantAjouteBeneficiaire(*pclParser, @1)); }
    | nom ',' liste_beneficiaires                { ACTION(VUES.bGrantAjouteBeneficiaire(*pclParser, @1)); }
    ;

/* Transactions */
work_transaction
    : %empty
    | SQL_WORK
    | SQL_TRANSACTION
    ;

/* Value n: 1 when AND CHAIN is written. */
and_chain
    : %empty                                     { $$.n = 0; }
    | SQL_AND SQL_CHAIN                          { $$.n = 1; }
    ;

/* Value n: the isolation level (eTRS_ISOLATION). */
isolation_level
    : SQL_READ SQL_UNCOMMITTED                   { $$.n = 0; }
    | SQL_READ SQL_COMMITTED                     { $$.n = 1; }
    | SQL_REPEATABLE SQL_READ                    { $$.n = 2; }
    | SQL_SERIALIZABLE                           { $$.n = 3; }
    ;

commande_begin
    : SQL_BEGIN work_transaction                 { ACTION(pclParser->bNouvelleRequete(eREQUETE_TRANSACTION, @1) && pclParser->bBegin(4)); }
    | SQL_START SQL_TRANSACTION                  { ACTION(pclParser->bNouvelleRequete(eREQUETE_TRANSACTION, @1) && pclParser->bBegin(4)); }
    | SQL_START SQL_TRANSACTION SQL_ISOLATION SQL_LEVEL isolation_level
                                                 { ACTION(pclParser->bNouvelleRequete(eREQUETE_TRANSACTION, @1) && pclParser->bBegin($5.n)); }
    ;

commande_set_isolation_level
    : SQL_SET SQL_ISOLATION SQL_LEVEL isolation_level
                                                 { ACTION(pclParser->bNouvelleRequete(eREQUETE_TRANSACTION, @1) && pclParser->bSetIsolationLevel($4.n)); }
    ;

commande_commit
    : SQL_COMMIT work_transaction and_chain      { ACTION(pclParser->bNouvelleRequete(eREQUETE_TRANSACTION, @1) && pclParser->bCommit($3.n)); }
    ;

commande_rollback
    : SQL_ROLLBACK work_transaction and_chain    { ACTION(pclParser->bNouvelleRequete(eREQUETE_TRANSACTION, @1) && pclParser->bRollback($3.n)); }
    ;

/* Conditions (e) over value expressions (v); value n is the nesting depth
   and value cote.p the node built for the expression (null when its form
   builds none yet). A value is a condition of its own (a boolean column, a
   function). The operator and predicate nodes are built by OPS (see
   CActionsOperateurs); the nodes of the other forms are found by their
   location. */
e
    : e SQL_OR e                                 { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPOR, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | e SQL_XOR e                                { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPXOR, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | e SQL_AND e                                { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPAND, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | SQL_NOT e                                  { PROF1($$.n, $2.n, @1); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPNOT, $2.cote.p, nullptr, @1, @1, @2)); }
    | v comparateur v                            { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, $2.n, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v comparateur quantifie '(' sous_commande_select ')' { PROF1($$.n, $1.n, @2); ACTION(pclParser->bFinSousRequete(@5));
                                                   ACTION(OPS.bSousRequeteAnyAll(*pclParser, $$.cote.p, $2.n, $3.n == SQL_ALL, $1.cote.p, 0, @1, @6)); }
    | v comparateur quantifie '(' liste_litteraux ')' { PROF1($$.n, $1.n, @2);
                                                   ACTION(OPS.bListe(*pclParser, $$.cote.p, $2.n, $3.n == SQL_ALL, $1.cote.p, $5.p, 0, @1, @6)); }
    | v SQL_SOUND SQL_LIKE v                     { PROF2($$.n, $1.n, $4.n, @2); ACTION(OPS.bSoundLike(*pclParser, $$.cote.p, 95, $1.cote.p, $4.cote.p, @1, @2, @3, @4)); }
    | v SQL_SOUND2 SQL_LIKE v                    { PROF2($$.n, $1.n, $4.n, @2); ACTION(OPS.bSoundLike(*pclParser, $$.cote.p, 96, $1.cote.p, $4.cote.p, @1, @2, @3, @4)); }
    | v SQL_BETWEEN v SQL_AND v                  { PROF3($$.n, $1.n, $3.n, $5.n, @2); ACTION(OPS.bBetween(*pclParser, $$.cote.p, 0, $1.cote.p, $3.cote.p, $5.cote.p, @1, @3, @5)); }
    | v SQL_NOT SQL_BETWEEN v SQL_AND v          { PROF3($$.n, $1.n, $4.n, $6.n, @2); ACTION(OPS.bBetween(*pclParser, $$.cote.p, 1, $1.cote.p, $4.cote.p, $6.cote.p, @1, @4, @6)); }
    | v SQL_IS SQL_NULL                          { PROF1($$.n, $1.n, @2); ACTION(OPS.bNull(*pclParser, $$.cote.p, $1.cote.p, 0, @1, @3)); }
    | v SQL_IS SQL_NOT SQL_NULL                  { PROF1($$.n, $1.n, @2); ACTION(OPS.bNull(*pclParser, $$.cote.p, $1.cote.p, 1, @1, @4)); }
    | v is_json                                  { PROF1($$.n, $1.n, @2); ACTION(OPS.bIsJSON(*pclParser, $$.cote.p, $1.cote.p, $2.n < 0, $2.n < 0 ? -$2.n - 1 : $2.n, @1, @2)); }
    | v SQL_LIKE motif_like escape_opt           { PROF1($$.n, $1.n, @2); ACTION(LIKE($$.cote.p, 1, $1, $3, $4, @1, @3, @4, @$)); }
    | v SQL_NOT SQL_LIKE motif_like escape_opt   { PROF1($$.n, $1.n, @2); ACTION(LIKE($$.cote.p, 0, $1, $4, $5, @1, @4, @5, @$)); }
    | v SQL_REGEXP v                             { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bRegExp(*pclParser, $$.cote.p, 152, $1.cote.p, $3.cote.p, 0, @1, @2, @2, @3)); }
    | v SQL_RLIKE v                              { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bRegExp(*pclParser, $$.cote.p, 153, $1.cote.p, $3.cote.p, 0, @1, @2, @2, @3)); }
    | v SQL_REGEXP2 v                            { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bRegExp(*pclParser, $$.cote.p, 154, $1.cote.p, $3.cote.p, 0, @1, @2, @2, @3)); }
    | v SQL_NOT SQL_REGEXP v                     { PROF2($$.n, $1.n, $4.n, @2); ACTION(OPS.bRegExp(*pclParser, $$.cote.p, 152, $1.cote.p, $4.cote.p, 1, @1, @2, @3, @4)); }
    | v SQL_NOT SQL_RLIKE v                      { PROF2($$.n, $1.n, $4.n, @2); ACTION(OPS.bRegExp(*pclParser, $$.cote.p, 153, $1.cote.p, $4.cote.p, 1, @1, @2, @3, @4)); }
    | v SQL_NOT_REGEXP2 v                        { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bRegExp(*pclParser, $$.cote.p, 154, $1.cote.p, $3.cote.p, 1, @1, @2, @2, @3)); }
    | v SQL_IN '(' liste_valeurs_in ')'          { PROF2($$.n, $1.n, $4.n, @2); ACTION(OPS.bListeValeurs(*pclParser, $$.cote.p, 0, $1.cote.p, $4.cote.p, @1, @5)); }
    | v SQL_NOT SQL_IN '(' liste_valeurs_in ')'  { PROF2($$.n, $1.n, $5.n, @2); ACTION(OPS.bListeValeurs(*pclParser, $$.cote.p, 1, $1.cote.p, $5.cote.p, @1, @6)); }
    | v SQL_IN litteral_neg                      { PROF1($$.n, $1.n, @2); void* pListe = pclParser->CreeListeElement($3.p, @3);
                                                   ACTION(OPS.bListe(*pclParser, $$.cote.p, OPEGAL, 0, $1.cote.p, pListe, 1, @1, @3)); }
    | v SQL_NOT SQL_IN litteral_neg              { PROF1($$.n, $1.n, @2); void* pListe = pclParser->CreeListeElement($4.p, @4);
                                                   ACTION(OPS.bListe(*pclParser, $$.cote.p, OPDIFFERENT, 1, $1.cote.p, pListe, 1, @1, @4)); }
    | v SQL_IN '(' sous_commande_select_in ')'   { PROF1($$.n, $1.n, @2); ACTION(pclParser->bFinSousRequete(@4));
                                                   ACTION(OPS.bSousRequeteAnyAll(*pclParser, $$.cote.p, OPEGAL, 0, $1.cote.p, 1, @1, @5)); }
    | v SQL_NOT SQL_IN '(' sous_commande_select_in ')' { PROF1($$.n, $1.n, @2); ACTION(pclParser->bFinSousRequete(@5));
                                                   ACTION(OPS.bSousRequeteAnyAll(*pclParser, $$.cote.p, OPDIFFERENT, 1, $1.cote.p, 1, @1, @6)); }
    | SQL_EXISTS '(' sous_commande_select ')'    { $$.n = 1; ACTION(pclParser->bFinSousRequete(@3)); ACTION(OPS.bExists(*pclParser, $$.cote.p, @1, @4)); }
    | json_exists                                { $$.n = $1.n; $$.cote.p = pclParser->pclNoeudDe(@1); }
    | v %prec SQL_NOT                            { $$ = $1; }
    ;

v
    : v STRING_PLUS v                            { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateurFonction(*pclParser, $$.cote.p, 149, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v '+' v                                    { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPPLUS, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v '-' v                                    { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPMOINS, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v SQL_BITAND_OP v                          { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateurFonction(*pclParser, $$.cote.p, 177, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v SQL_BITOR_OP v                           { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateurFonction(*pclParser, $$.cote.p, 178, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v SQL_BITXOR_OP v                          { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateurFonction(*pclParser, $$.cote.p, 179, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v SQL_BITSHITF_LEFT_OP v                   { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateurFonction(*pclParser, $$.cote.p, 181, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v SQL_BITSHITF_RIGHT_OP v                  { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateurFonction(*pclParser, $$.cote.p, 182, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | SQL_REGEXP2 v %prec SQL_BITNOT_PREFIXE     { PROF1($$.n, $2.n, @1); ACTION(OPS.bOperateurFonction(*pclParser, $$.cote.p, 180, $2.cote.p, nullptr, @1, @1, @2)); }
    | v '*' v                                    { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPMULTIPLIE, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v '/' v                                    { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPDIVISE, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | v SQL_POURCENT v                           { PROF2($$.n, $1.n, $3.n, @2); ACTION(OPS.bOperateurFonction(*pclParser, $$.cote.p, 66, $1.cote.p, $3.cote.p, @1, @2, @3)); }
    | '+' v %prec SQL_UMINUS                     { PROF1($$.n, $2.n, @1); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPPLUSUNAIRE, $2.cote.p, nullptr, @1, @1, @2)); }
    | '-' v %prec SQL_UMINUS                     { PROF1($$.n, $2.n, @1); ACTION(OPS.bOperateur(*pclParser, $$.cote.p, OPMOINSUNAIRE, $2.cote.p, nullptr, @1, @1, @2)); }
    | '(' e ')'                                  { PROF1($$.n, $2.n, @1); $$.cote.p = $2.cote.p; OPS.Parentheses(*pclParser, $$.cote.p, @1, @3); }
    | '(' commande_select ')'                    { $$.n = 1; ACTION(pclParser->bFinSousRequete(@2)); ACTION(OPS.bSousRequeteValeur(*pclParser, $$.cote.p, @1, @2, @3)); }
    | reference_colonne                          { void* p = $1.p; $$.n = 1; $$.cote.p = p; }
    | litteral                                   { void* p; ACTION(p = pclParser->CreeOperandeLitteral(static_cast<CLitteral*>($1.p), @1)); $$.n = 1; $$.cote.p = p; }
    | parametre                                  { void* p = $1.p; $$.n = 1; $$.cote.p = p; }
    | SQL_NULL                                   { void* p; ACTION(p = pclParser->CreeOperandeLitteralNULL(@1)); $$.n = 1; $$.cote.p = p; }
    | fonction                                   { $$.n = $1.n; $$.cote.p = pclParser->pclNoeudDe(@1); }
    | json                                       { $$.n = $1.n; $$.cote.p = pclParser->pclNoeudDe(@1); }
    | SQL_MATCH '(' liste_colonnes_match ')' SQL_AGAINST '(' recherche_match ')'
                                                 { $$.n = 1; ACTION(OPS.bFullText(*pclParser, $$.cote.p, $3.p, $7.p, 0, @1, @8)); }
    | SQL_MATCH '(' liste_colonnes_match ')' SQL_AGAINST SQL_ALL '(' recherche_match ')'
                                                 { $$.n = 1; ACTION(OPS.bFullText(*pclParser, $$.cote.p, $3.p, $8.p, 1, @1, @9)); }
    | appel_procedure '(' ')'                    { $$.n = 1; ACTION(APPEL_PROCEDURE($1, nullptr, @3)); $$.cote.p = pclParser->pclNoeudDe(@$); }
    | appel_procedure '(' liste_arguments ')'    { PROF1($$.n, $3.n, @1); ACTION(APPEL_PROCEDURE($1, $3.cote.p, @4));
                                                   $$.cote.p = pclParser->pclNoeudDe(@$); }
    | SQL_CASE cas_liste sinon_opt SQL_END       { PROF1($$.n, $2.n, @1); ACTION(pclParser->bAppelCase(@1, nullptr, $2.cote.p, $3.cote.p, @4));
                                                   $$.cote.p = pclParser->pclNoeudDe(@$); }
    | SQL_CASE e cas_liste sinon_opt SQL_END     { PROF2($$.n, $2.n, $3.n, @1); ACTION(pclParser->bAppelCase(@1, &@2, $3.cote.p, $4.cote.p, @5));
                                                   $$.cote.p = pclParser->pclNoeudDe(@$); }
    ;

/* The WHEN ... THEN pairs (value cote.p: their argument list, in order). */
cas_liste
    : SQL_WHEN e SQL_THEN e                      { PROF2($$.n, $2.n, $4.n, @1);
                                                   ACTION($$.cote.p = pclParser->pvArgument(pclParser->pvArgument(nullptr, @2, nullptr), @4, nullptr)); }
    | cas_liste SQL_WHEN e SQL_THEN e            { PROF3($$.n, $1.n, $3.n, $5.n, @2);
                                                   ACTION($$.cote.p = pclParser->pvArgument(pclParser->pvArgument($1.cote.p, @3, nullptr), @5, nullptr)); }
    ;

sinon_opt
    : %empty                                     { $$.cote.p = nullptr; }
    | SQL_ELSE e                                 { ACTION($$.cote.p = pclParser->pvArgument(nullptr, @2, nullptr)); }
    ;

/* The operator kind of a comparator. */
comparateur
    : COMP_EGAL                                  { $$.n = OPEGAL; }
    | COMP_DIF                                   { $$.n = OPDIFFERENT; }
    | COMP_INF                                   { $$.n = OPINFERIEUR; }
    | COMP_INFEGAL                               { $$.n = OPINFERIEUREGAL; }
    | COMP_SUP                                   { $$.n = OPSUPERIEUR; }
    | COMP_SUPEGAL                               { $$.n = OPSUPERIEUREGAL; }
    | R_BRA COMP_EGAL                            { $$.n = OPCOMMENCEPAR; }
    | R_BRA                                      { $$.n = OPCONTIENT; }
    | COMP_ENVEGAL                               { $$.n = OPEGALSOUPLE; }
    | COMP_ENVCONTIENT                           { $$.n = OPCONTIENTSOUPLE; }
    | COMP_EGALSOUPLE                            { $$.n = OPEGALTRESSOUPLE; }
    ;

/* The token: SQL_ALL for ALL. */
quantifie
    : SQL_ANY                                    { $$.n = SQL_ANY; }
    | SQL_SOME                                   { $$.n = SQL_SOME; }
    | SQL_ALL                                    { $$.n = SQL_ALL; }
    ;

/* The form of IS [NOT] JSON (eISJSON_TYPE: 0 plain, 1 VALUE, 2 OBJECT,
   3 ARRAY, 4 SCALAR); a negated form is -1 - form. */
is_json
    : SQL_IS_JSON                                { $$.n = 0; }
    | SQL_IS_NOT_JSON                            { $$.n = -1; }
    | SQL_IS_JSON_VALUE                          { $$.n = 1; }
    | SQL_IS_NOT_JSON_VALUE                      { $$.n = -2; }
    | SQL_IS_JSON_ARRAY                          { $$.n = 3; }
    | SQL_IS_NOT_JSON_ARRAY                      { $$.n = -4; }
    | SQL_IS_JSON_OBJECT                         { $$.n = 2; }
    | SQL_IS_NOT_JSON_OBJECT                     { $$.n = -3; }
    | SQL_IS_JSON_SCALAR                         { $$.n = 4; }
    | SQL_IS_NOT_JSON_SCALAR                     { $$.n = -5; }
    ;

/* A LIKE pattern: the text of a string token, quotes included (cote.p),
   with cote.n 0 as written, 1 in UPPER( ), 2 in LOWER( ); or a parameter
   (cote.n 3, cote.p the node), with "%" after it, around it or before it
   (parameter kinds 1, 2, 3); or the NULL literal (cote.n 4, cote.p its
   node), an unknown pattern. */
motif_like
    : chaine_motif                               { $$ = $1; $$.cote.n = 0; }
    | STRING_UPPER '(' chaine_motif ')'          { $$ = $3; $$.cote.n = 1; }
    | STRING_LOWER '(' chaine_motif ')'          { $$ = $3; $$.cote.n = 2; }
    | parametre                                  { void* p = $1.p; $$.cote.n = 3; $$.cote.p = p; }
    | SQL_PARAM SQL_POURCENT                     { void* p; ACTION(p = pclParser->CreeParametre($1.psz, 1, @1, @2)); $$.cote.n = 3; $$.cote.p = p; }
    | SQL_POURCENT SQL_PARAM SQL_POURCENT        { void* p; ACTION(p = pclParser->CreeParametre($2.psz, 2, @1, @3)); $$.cote.n = 3; $$.cote.p = p; }
    | SQL_POURCENT SQL_PARAM                     { void* p; ACTION(p = pclParser->CreeParametre($2.psz, 3, @1, @2)); $$.cote.n = 3; $$.cote.p = p; }
    | SQL_NULL                                   { void* p; ACTION(p = pclParser->CreeOperandeLitteralNULL(@1)); $$.cote.n = 4; $$.cote.p = p; }
    ;

chaine_motif
    : SQL_STRING                                 { const void* p = $1.psz; $$.cote.p = const_cast<void*>(p); }
    | SQL_STRINGW                                { const void* p = $1.psz; $$.cote.p = const_cast<void*>(p); }
    ;

/* The text of the ESCAPE string, quotes included; null without ESCAPE;
   the builder's mark of an unknown escape for ESCAPE NULL. */
escape_opt
    : %empty                                     { $$.psz = nullptr; }
    | SQL_ESCAPE SQL_NULL                        { $$.psz = CActionsOperateurs::s_szEscapeNull; }
    | SQL_ESCAPE SQL_STRING                      { $$.psz = $2.psz; }
    | SQL_ESCAPE SQL_STRINGW                     { $$.psz = $2.psz; }
    ;

/* The columns of MATCH (a CListeOpColonne) and its search text or
   parameter (a node). */
liste_colonnes_match
    : colonne_match                              { ACTION($$.p = pclParser->CreeListeOpColonne(static_cast<CColonne*>($1.p), @1)); }
    | liste_colonnes_match ',' colonne_match     { ACTION($$.p = pclParser->AjouteListeOpColonne(static_cast<CListeOpColonne*>($1.p), static_cast<CColonne*>($3.p), @3)); }
    ;

colonne_match
    : nom_colonne                                { ACTION($$.p = pclParser->CreeColonne(pclParser->CreeNomage(nullptr, nullptr, @1, -1, 1))); }
    | nom_table_point nom_colonne                { ACTION($$.p = pclParser->CreeColonne(pclParser->CreeNomage(nullptr, &@1, @2, -1, 1))); }
    ;

recherche_match
    : chaine                                     { ACTION($$.p = pclParser->CreeOperandeLitteral(static_cast<CLitteral*>($1.p), @1)); }
    | parametre                                  { $$.p = $1.p; }
    ;

/* The values of x [NOT] IN (...): value expressions, their nodes in order
   (value cote.p: a CParameterList on the object list; value n: the
   deepest nesting among them). */
liste_valeurs_in
    : v                                          { $$.n = $1.n; ACTION($$.cote.p = pclParser->pvValeurIn(nullptr, $1.cote.p)); }
    | liste_valeurs_in ',' v                     { $$.n = $1.n > $3.n ? $1.n : $3.n; ACTION($$.cote.p = pclParser->pvValeurIn($1.cote.p, $3.cote.p)); }
    ;

/* The values of x op ANY | ALL (...): a literal list (CTableauLitteral). An
   element (litteral_neg) is a literal (CLitteral), or a list holding one
   parameter. */
liste_litteraux
    : litteral_neg                               { ACTION($$.p = pclParser->CreeListeElement($1.p, @1)); }
    | liste_litteraux ',' litteral_neg           { ACTION($$.p = pclParser->UpdateListeElement(static_cast<CTableauLitteral*>($1.p), $3.p, @3)); }
    ;

litteral_neg
    : litteral                                   { $$.p = $1.p; }
    | parametre                                  { ACTION($$.p = pclParser->CreeListe(static_cast<COpParametre*>($1.p))); }
    | '-' SQL_ENTIER                             { $$.p = pclParser->CreeLitteralNombre($2.stNombre, 1); }
    | '-' SQL_REEL                               { $$.p = pclParser->CreeLitteralNombre($2.stNombre, 1); }
    | '-' SQL_REEL_EXP                           { $$.p = pclParser->CreeLitteralNombre($2.stNombre, 1); }
    ;

/* Literal values (CLitteral on the parser's object list). */
litteral
    : chaine                                     { $$.p = $1.p; }
    | SQL_ENTIER                                 { $$.p = pclParser->CreeLitteralNombre($1.stNombre, 0); }
    | SQL_REEL                                   { $$.p = pclParser->CreeLitteralNombre($1.stNombre, 0); }
    | SQL_REEL_EXP                               { $$.p = pclParser->CreeLitteralNombre($1.stNombre, 0); }
    | SQL_BINARYSTRING                           { $$.p = pclParser->CreeLitteralBinaire($1.pby); }
    | SQL_ODBC_DATE                              { $$.p = pclParser->CreeLitteralODBCDate($1.psz); }
    | SQL_ODBC_TIME                              { $$.p = pclParser->CreeLitteralODBCTime($1.psz); }
    | SQL_ODBC_DATETIME                          { $$.p = pclParser->CreeLitteralODBCDateTime($1.psz); }
    ;

chaine
    : SQL_STRING                                 { $$.p = pclParser->CreeLitteral($1.psz, 0); }
    | SQL_STRINGW                                { $$.p = pclParser->CreeLitteral($1.psz, 1); }
    ;

/* Parameters (COpParametre), numbered in text order: {name} and "?". */
parametre
    : SQL_PARAM                                  { ACTION($$.p = pclParser->CreeParametre($1.psz, 0, @1, @1)); }
    | SQL_PARAM_ODBC                             { ACTION($$.p = pclParser->CreeParametre(nullptr, 4, @1, @1)); }
    ;

/* Function calls: every function is a keyword of its own (the keyword's
   value is its token number). Each call's action checks the form's
   arguments and builds its node. */
fonction
    : mot_fonction '(' ')'                       { $$.n = 1; ACTION(pclParser->bAppelFonction($1.n, @1, nullptr, @3)); }
    | mot_fonction '(' liste_arguments ')'       { PROF1($$.n, $3.n, @1); ACTION(pclParser->bAppelFonction($1.n, @1, $3.cote.p, @4)); }
    | mot_fonction_sans_parentheses              { $$.n = 1; ACTION(pclParser->bFonctionSansParentheses($1.n, @1)); }
    | fonction_agregat '(' '*' ')'               { $$.n = 1; ACTION(pclParser->bFonctionAgregat(@$));
                                                   ACTION(pclParser->bAppelAgregat($1.n, -1, &@3, nullptr, @1, @4)); }
    | fonction_agregat '(' liste_arguments ')'   { PROF1($$.n, $3.n, @1); ACTION(pclParser->bFonctionAgregat(@$));
                                                   ACTION(pclParser->bAppelAgregat($1.n, 1, nullptr, $3.cote.p, @1, @4)); }
    | fonction_agregat '(' SQL_DISTINCT e ')'    { PROF1($$.n, $4.n, @1); ACTION(pclParser->bFonctionAgregat(@$));
                                                   ACTION(pclParser->bAppelAgregat($1.n, 0, &@3, pclParser->pvArgument(nullptr, @4, nullptr), @1, @5)); }
    | fonction_agregat '(' SQL_ALL e ')'         { PROF1($$.n, $4.n, @1); ACTION(pclParser->bFonctionAgregat(@$));
                                                   ACTION(pclParser->bAppelAgregat($1.n, 1, &@3, pclParser->pvArgument(nullptr, @4, nullptr), @1, @5)); }
    | SQL_CAST '(' e SQL_AS type_donnee ')'      { PROF1($$.n, $3.n, @1);
                                                   ACTION(pclParser->bFonctionCast(@1, @3, $5.type.nType, $5.type.nTaille, $5.type.nDecimales, @6)); }
    | SQL_CONVERT '(' e SQL_USING e ')'          { PROF2($$.n, $3.n, $5.n, @1); ACTION(pclParser->bFonctionForme(157, @1, &@3, &@5, nullptr, nullptr, @6)); }
    | STRING_MID '(' liste_arguments ')'         { PROF1($$.n, $3.n, @1); ACTION(pclParser->bAppelFonction($1.n, @1, $3.cote.p, @4)); }
    | STRING_SUBSTRING '(' liste_arguments ')'   { PROF1($$.n, $3.n, @1); ACTION(pclParser->bAppelFonction($1.n, @1, $3.cote.p, @4)); }
    | STRING_TRIM '(' liste_arguments ')'        { PROF1($$.n, $3.n, @1); ACTION(pclParser->bAppelFonction($1.n, @1, $3.cote.p, @4)); }
    | STRING_OVERLAY '(' liste_arguments ')'     { PROF1($$.n, $3.n, @1); ACTION(pclParser->bAppelFonction($1.n, @1, $3.cote.p, @4)); }
    | SQL_CONVERT '(' liste_arguments ')'        { PROF1($$.n, $3.n, @1); ACTION(pclParser->bAppelFonction($1.n, @1, $3.cote.p, @4)); }
    | STRING_MID '(' e SQL_FROM e ')'            { PROF2($$.n, $3.n, $5.n, @1); ACTION(pclParser->bFonctionForme(75, @1, &@3, &@5, nullptr, nullptr, @6)); }
    | STRING_MID '(' e SQL_FROM e SQL_FOR e ')'  { PROF3($$.n, $3.n, $5.n, $7.n, @1); ACTION(pclParser->bFonctionForme(75, @1, &@3, &@5, &@7, nullptr, @8)); }
    | STRING_SUBSTRING '(' e SQL_FROM e ')'      { PROF2($$.n, $3.n, $5.n, @1); ACTION(pclParser->bFonctionForme(76, @1, &@3, &@5, nullptr, nullptr, @6)); }
    | STRING_SUBSTRING '(' e SQL_FROM e SQL_FOR e ')' { PROF3($$.n, $3.n, $5.n, $7.n, @1); ACTION(pclParser->bFonctionForme(76, @1, &@3, &@5, &@7, nullptr, @8)); }
    | DATE_CURRENT_TIMESTAMP '(' ')'             { $$.n = 1; ACTION(pclParser->bCurrentTimestamp(@1, nullptr, nullptr, @3)); }
    | DATE_CURRENT_TIMESTAMP '(' SQL_ENTIER ')'  { $$.n = 1; ACTION(pclParser->bCurrentTimestamp(@1, &$3.stNombre, &@3, @4)); }
    | STRING_OVERLAY '(' e SQL_PLACING e SQL_FROM e ')' { PROF3($$.n, $3.n, $5.n, $7.n, @1); ACTION(pclParser->bFonctionForme(147, @1, &@3, &@5, &@7, nullptr, @8)); }
    | STRING_OVERLAY '(' e SQL_PLACING e SQL_FROM e SQL_FOR e ')' { PROF3($$.n, $3.n, $5.n, $7.n, @1); ACTION(pclParser->bFonctionForme(147, @1, &@3, &@5, &@7, &@9, @10)); }
    | STRING_POSITION '(' v SQL_IN v ')'         { PROF2($$.n, $3.n, $5.n, @1); ACTION(pclParser->bFonctionForme(89, @1, &@5, &@3, nullptr, nullptr, @6)); }
    | STRING_POSITION '(' v SQL_IN v ',' e ')'   { PROF3($$.n, $3.n, $5.n, $7.n, @1); ACTION(pclParser->bFonctionForme(89, @1, &@5, &@3, &@7, nullptr, @8)); }
    | STRING_TRIM '(' cote_trim e SQL_FROM e ')' { PROF2($$.n, $4.n, $6.n, @1); ACTION(pclParser->bFonctionForme($3.n, @1, &@6, &@4, nullptr, nullptr, @7)); }
    | mot_date_part '(' partie_date ',' liste_arguments ')' { PROF1($$.n, $5.n, @1); ACTION(pclParser->bAppelDatePart($1.n, @1, @3, $5.cote.p, @6)); }
    | SQL_KL '.' nom_kl '(' ')'                  { $$.n = 1; ACTION(pclParser->bAppelKL(@1, @3, $3.n, 1, nullptr, @5)); }
    | SQL_KL '.' nom_kl '(' liste_arguments ')'  { PROF1($$.n, $5.n, @1); ACTION(pclParser->bAppelKL(@1, @3, $3.n, 1, $5.cote.p, @6)); }
    | SQL_KL '.' SQL_NAME                        { $$.n = 1; ACTION(pclParser->bAppelKL(@1, @3, 0, 0, nullptr, @3)); }
    ;

/* The name of a language procedure (value 1 for a word of SQL, which is
   handed over in upper case). */
nom_kl
    : SQL_NAME                                   { $$.n = 0; }
    | unreserved_keyword                         { $$.n = 1; }
    | mot_fonction_nom                           { $$.n = 1; }
    | STRING_POSITION                            { $$.n = 1; }
    | STRING_LEFT                                { $$.n = 1; }
    | STRING_RIGHT                               { $$.n = 1; }
    | SQL_REVOKE                                 { $$.n = 1; }
    ;

/* The TRIM kind of each side. */
cote_trim
    : SQL_BOTH                                   { $$.n = 81; }
    | SQL_LEADING                                { $$.n = 82; }
    | SQL_TRAILING                               { $$.n = 83; }
    ;

mot_date_part
    : DATE_DATEADD
    | DATE_DATEDIFF
    | DATE_DATEDIFF_BIG
    | DATE_DATEPART
    ;

/* A part of a date: a name (the date function words DAY, MONTH... are names). */
partie_date
    : nom
    ;

/* A procedure of the application or a function of the database, with its
   module or owner and, for a function of the database, its database (value
   nomage: the locations of the database and table parts, first column -1
   when none, and of the name). */
appel_procedure
    : SQL_NAME                                   { NOMAGE($$, -1, @1.last_column, -1, @1.last_column, @1); }
    | nom_table_point nom                        { NOMAGE($$, -1, @1.last_column, @1.first_column, @1.last_column, @2); }
    | nom SQL_COLON nom_table_point nom          { NOMAGE($$, @1.first_column, @2.last_column, @3.first_column, @3.last_column, @4); }
    | nom SQL_COLON nom                          { NOMAGE($$, @1.first_column, @2.last_column, -1, @3.last_column, @3); }
    ;

/* SQL/JSON constructors and queries. Their nodes are built by JSONS (see
   CActionsJSON) over the argument lists of the function actions; the
   aggregates are built with the other aggregates. */
json
    : SQL_JSON_OBJECT '(' json_on_null ')'       { $$.n = 1; ACTION(JSONS.bObjet(*pclParser, nullptr, $3.n, @1, @4)); }
    | json_object_start json_on_null ')'         { $$.n = $1.n; ACTION(JSONS.bObjet(*pclParser, $1.cote.p, $2.n, @1, @3)); }
    | SQL_JSON_OBJECTAGG '(' json_membre json_on_null ')' { PROF1($$.n, $3.n, @1); ACTION(pclParser->bFonctionAgregat(@$));
                                                   ACTION(pclParser->bAppelJSONAgg(185, $4.n, $3.cote.p, @1, @5)); }
    | SQL_JSON_ARRAY '(' json_on_null ')'        { $$.n = 1; ACTION(JSONS.bTableau(*pclParser, nullptr, $3.n, @1, @4)); }
    | json_array_start json_on_null ')'          { $$.n = $1.n; ACTION(JSONS.bTableau(*pclParser, $1.cote.p, $2.n, @1, @3)); }
    | SQL_JSON_ARRAY '(' commande_select json_on_null ')' { $$.n = 1; ACTION(pclParser->bFinSousRequete(@3));
                                                   ACTION(JSONS.bTableauRequete(*pclParser, $4.n, @1, @5)); }
    | SQL_JSON_ARRAYAGG '(' v json_on_null ')'   { PROF1($$.n, $3.n, @1); ACTION(pclParser->bFonctionAgregat(@$));
                                                   ACTION(pclParser->bAppelJSONAgg(187, $4.n, pclParser->pvArgument(nullptr, @3, nullptr), @1, @5)); }
    | SQL_JSON_VALUE '(' v ',' chemin_json json_passing_opt json_returning json_value_comportements ')'
                                                 { PROF1($$.n, $3.n, @1);
                                                   STClausesJSON st; st.nType = $7.type.nType; st.nTaille = $7.type.nTaille; st.nDecimales = $7.type.nDecimales;
                                                   st.nVide = $8.comportement.nVide; st.nErreur = $8.comportement.nErreur;
                                                   st.pDefautVide = $8.comportement.pVide; st.pDefautErreur = $8.comportement.pErreur;
                                                   ACTION(JSONS.bRequete(*pclParser, 190, @1, @3, @5, $6.cote.p, st, @9)); }
    | SQL_JSON_QUERY '(' v ',' chemin_json json_passing_opt json_wrapper_opt json_query_comportements ')'
                                                 { PROF1($$.n, $3.n, @1);
                                                   STClausesJSON st; st.nWrapper = $7.n; st.nVide = $8.comportement.nVide; st.nErreur = $8.comportement.nErreur;
                                                   ACTION(JSONS.bRequete(*pclParser, 191, @1, @3, @5, $6.cote.p, st, @9)); }
    ;

json_exists
    : SQL_JSON_EXISTS '(' v ',' chemin_json json_passing_opt json_exists_erreur ')'
                                                 { PROF1($$.n, $3.n, @1); STClausesJSON st; st.nErreur = $7.n;
                                                   ACTION(JSONS.bRequete(*pclParser, 189, @1, @3, @5, $6.cote.p, st, @8)); }
    ;

/* A key and its value (value cote.p: their argument list). */
json_membre
    : v SQL_COLON v                              { PROF2($$.n, $1.n, $3.n, @2);
                                                   ACTION($$.cote.p = pclParser->pvArgument(pclParser->pvArgument(nullptr, @1, nullptr), @3, nullptr)); }
    | v SQL_VALUE v                              { PROF2($$.n, $1.n, $3.n, @2);
                                                   ACTION($$.cote.p = pclParser->pvArgument(pclParser->pvArgument(nullptr, @1, nullptr), @3, nullptr)); }
    | SQL_KEY v SQL_VALUE v                      { PROF2($$.n, $2.n, $4.n, @3);
                                                   ACTION($$.cote.p = pclParser->pvArgument(pclParser->pvArgument(nullptr, @2, nullptr), @4, nullptr)); }
    ;

/* The members (value cote.p: keys and values in one argument list). */
json_object_start
    : SQL_JSON_OBJECT '(' json_membre            { PROF1($$.n, $3.n, @1); $$.cote.p = $3.cote.p; }
    | json_object_start ',' json_membre          { PROF2($$.n, $1.n, $3.n, @2); ACTION($$.cote.p = pclParser->pvArguments($1.cote.p, $3.cote.p)); }
    ;

/* The elements (value cote.p: their argument list). */
json_array_start
    : SQL_JSON_ARRAY '(' v                       { PROF1($$.n, $3.n, @1); ACTION($$.cote.p = pclParser->pvArgument(nullptr, @3, nullptr)); }
    | json_array_start ',' v                     { PROF2($$.n, $1.n, $3.n, @2); ACTION($$.cote.p = pclParser->pvArgument($1.cote.p, @3, &@2)); }
    ;

/* EJSON_OBJECT_ON_NULL: 0 nothing written, 1 ABSENT ON NULL, 2 NULL ON NULL. */
json_on_null
    : %empty                                     { $$.n = 0; }
    | SQL_NULL_ON_NULL                           { $$.n = 2; }
    | SQL_ABSENT_ON_NULL                         { $$.n = 1; }
    ;

/* The path: a literal operand or a parameter. */
chemin_json
    : chaine                                     { ACTION(pclParser->CreeOperandeLitteral(static_cast<CLitteral*>($1.p), @1)); }
    | parametre
    ;

/* PASSING (value cote.p: expression, name, expression, name ... in one
   argument list; null without PASSING). */
json_passing_opt
    : %empty                                     { $$.cote.p = nullptr; }
    | SQL_PASSING v SQL_AS SQL_NAME json_passing_suite
                                                 { void* p; ACTION(p = pclParser->pvArgument(pclParser->pvArgument(nullptr, @2, nullptr), @4, nullptr));
                                                   ACTION($$.cote.p = $5.cote.p ? pclParser->pvArguments(p, $5.cote.p) : p); }
    ;

json_passing_suite
    : %empty                                     { $$.cote.p = nullptr; }
    | json_passing_suite ',' v SQL_AS SQL_NAME   { ACTION($$.cote.p = pclParser->pvArgument(pclParser->pvArgument($1.cote.p, @3, nullptr), @5, nullptr)); }
    ;

/* The ON ERROR code of JSON_EXISTS. */
json_exists_erreur
    : %empty                                     { $$.n = 0; }
    | SQL_TRUE_ON_ERROR                          { $$.n = 1; }
    | SQL_FALSE_ON_ERROR                         { $$.n = 2; }
    | SQL_UNKNOWN_ON_ERROR                       { $$.n = 3; }
    | SQL_ERROR_ON_ERROR                         { $$.n = 4; }
    ;

/* RETURNING type (value type; item type -1 without RETURNING). */
json_returning
    : %empty                                     { TYPE($$, -1, 0, 0); }
    | SQL_RETURNING type_donnee                  { $$ = $2; }
    ;

/* A behaviour of JSON_VALUE (value cote: the code, and the literal of
   DEFAULT, code 3). */
json_value_vide
    : SQL_ERROR_ON_EMPTY                         { $$.cote.n = 1; $$.cote.p = nullptr; }
    | SQL_NULL_ON_EMPTY                          { $$.cote.n = 2; $$.cote.p = nullptr; }
    | SQL_DEFAULT litteral SQL_ON_EMPTY          { void* p = $2.p; $$.cote.n = 3; $$.cote.p = p; }
    ;

json_value_erreur
    : SQL_ERROR_ON_ERROR                         { $$.cote.n = 1; $$.cote.p = nullptr; }
    | SQL_NULL_ON_ERROR                          { $$.cote.n = 2; $$.cote.p = nullptr; }
    | SQL_DEFAULT litteral SQL_ON_ERROR          { void* p = $2.p; $$.cote.n = 3; $$.cote.p = p; }
    ;

/* ON EMPTY and ON ERROR in either order (value comportement). */
json_value_comportements
    : %empty                                     { COMPORTEMENT($$, 0, nullptr, 0, nullptr); }
    | json_value_vide                            { COMPORTEMENT($$, $1.cote.n, $1.cote.p, 0, nullptr); }
    | json_value_erreur                          { COMPORTEMENT($$, 0, nullptr, $1.cote.n, $1.cote.p); }
    | json_value_vide json_value_erreur          { COMPORTEMENT($$, $1.cote.n, $1.cote.p, $2.cote.n, $2.cote.p); }
    | json_value_erreur json_value_vide          { COMPORTEMENT($$, $2.cote.n, $2.cote.p, $1.cote.n, $1.cote.p); }
    ;

/* The wrapper of JSON_QUERY (0 none). */
json_wrapper_opt
    : %empty                                     { $$.n = 0; }
    | SQL_WITHOUT_WRAPPER                        { $$.n = 1; }
    | SQL_WITHOUT_ARRAY_WRAPPER                  { $$.n = 2; }
    | SQL_WITH_WRAPPER                           { $$.n = 3; }
    | SQL_WITH_CONDITIONAL_WRAPPER               { $$.n = 4; }
    | SQL_WITH_UNCONDITIONAL_WRAPPER             { $$.n = 5; }
    | SQL_WITH_ARRAY_WRAPPER                     { $$.n = 6; }
    | SQL_WITH_CONDITIONAL_ARRAY_WRAPPER         { $$.n = 7; }
    | SQL_WITH_UNCONDITIONAL_ARRAY_WRAPPER       { $$.n = 8; }
    ;

json_query_vide
    : SQL_ERROR_ON_EMPTY                         { $$.n = 1; }
    | SQL_NULL_ON_EMPTY                          { $$.n = 2; }
    | SQL_EMPTY_ARRAY_ON_EMPTY                   { $$.n = 3; }
    | SQL_EMPTY_OBJECT_ON_EMPTY                  { $$.n = 4; }
    ;

json_query_erreur
    : SQL_ERROR_ON_ERROR                         { $$.n = 1; }
    | SQL_NULL_ON_ERROR                          { $$.n = 2; }
    | SQL_EMPTY_ARRAY_ON_ERROR                   { $$.n = 3; }
    | SQL_EMPTY_OBJECT_ON_ERROR                  { $$.n = 4; }
    ;

json_query_comportements
    : %empty                                     { COMPORTEMENT($$, 0, nullptr, 0, nullptr); }
    | json_query_vide                            { COMPORTEMENT($$, $1.n, nullptr, 0, nullptr); }
    | json_query_erreur                          { COMPORTEMENT($$, 0, nullptr, $1.n, nullptr); }
    | json_query_vide json_query_erreur          { COMPORTEMENT($$, $1.n, nullptr, $2.n, nullptr); }
    | json_query_erreur json_query_vide          { COMPORTEMENT($$, $2.n, nullptr, $1.n, nullptr); }
    ;

/* Value n: the deepest argument; cote.p: the argument list (each
   argument's location and node). */
liste_arguments
    : e                                          { $$.n = $1.n; ACTION($$.cote.p = pclParser->pvArgument(nullptr, @1, nullptr)); }
    | liste_arguments ',' e                      { $$.n = $1.n > $3.n ? $1.n : $3.n; ACTION($$.cote.p = pclParser->pvArgument($1.cote.p, @3, &@2)); }
    ;

fonction_agregat
    : FUNC_AVG | FUNC_MIN | FUNC_MAX | FUNC_SUM | FUNC_COUNT | FUNC_STRING_AGG | FUNC_STDDEV | FUNC_STDDEV_POP
    | FUNC_STDDEV_SAMP | FUNC_VARIANCE | FUNC_VAR_POP | FUNC_VAR_SAMP | FUNC_EVERY
    ;

mot_fonction_sans_parentheses
    : DATE_SYSDATE | DATE_CURRENTDATE | DATE_CURRENT_TIMESTAMP | SQL_CURRENT_USER | SQL_SYSTEM_USER
    ;

mot_fonction
    : mot_fonction_nom
    | STRING_LEFT | STRING_RIGHT
    | mot_fonction_autre
    ;

/* Function words that also name columns, aliases and tables, though their
   calls have rules of their own. */
mot_fonction_autre
    : SQL_USER_NAME | SQL_REGEXPLIKE
    | SQL_BITAND | SQL_BITOR | SQL_BITXOR | SQL_BITNOT | SQL_BITANDNOT
    | SQL_COALESCE | SQL_NVL | SQL_ISNULL | SQL_IFNULL | SQL_NULLIF
    | DATE_DATETIMEFROMPARTS | DATE_DATEFROMPARTS | DATE_EOMONTH | DATE_GETDATE | DATE_GETUTCDATE
    | SQL_DAY | SQL_DAYOFMONTH | SQL_DAYOFWEEK | SQL_DAYOFYEAR | SQL_MONTH | SQL_YEAR | DATE_ISDATE
    | STRING_SOUNDEX | STRING_SOUNDEX2 | STRING_DECODE | STRING_UNHEX | STRING_SPLIT_PART | STRING_UNICODE
    | STRING_FIND_IN_SET | STRING_TRANSLATE | STRING_UCASE | STRING_XML_EXTRACT_VALUE
    | DATE_ADDMONTH | DATE_LASTDAY | DATE_MONTHSBETWEEN | DATE_NEWTIME | DATE_NEXTDAY | DATE_TO_DATE
    | SQL_TO_CHAR | MATH_TAN | MATH_SQRT | MATH_TRUNC | MATH_UUID | SQL_CHAR | STRING_SUBSTR
    ;

/* Names; the function and type words may name tables and columns. Right
   after a name the scanner reads "[" as the subscript bracket (col[2]); see
   CParserBison::NextToken, whose list of name tokens follows these rules. */
nom
    : SQL_NAME
    | unreserved_keyword
    | mot_fonction_nom
    | mot_fonction_autre
    | fonction_agregat
    | SQL_CAST
    | STRING_POSITION
    | mot_cle_nom
    ;

/* The other function, type and statement words that may stand for a name:
   the one token after them tells the word from the name. */
mot_cle_nom
    : STRING_MID | STRING_SUBSTRING | STRING_OVERLAY | STRING_TRIM | SQL_MATCH | SQL_CONVERT
    | SQL_ANY | SQL_EXISTS | SQL_SOME | DATE_DATEADD | DATE_DATEDIFF | DATE_DATEDIFF_BIG | DATE_DATEPART
    | SQL_JSON | SQL_JSON_ARRAY | SQL_JSON_ARRAYAGG | SQL_JSON_EXISTS | SQL_JSON_OBJECT | SQL_JSON_OBJECTAGG
    | SQL_JSON_QUERY | SQL_JSON_VALUE | SQL_NUMBER | SQL_NUMERIC | SQL_BINARY | SQL_TRIGGER | SQL_RIGHTS | SQL_ADD
    | SQL_ALTER | SQL_ASC | SQL_CONNECT | SQL_DOUBLE | SQL_EXPLAIN | SQL_FLOAT | SQL_INTEGER | SQL_LOCK
    | SQL_MANAGE | SQL_MATERIALIZED | SQL_PLACING | SQL_PRECISION | SQL_READ | SQL_REFRESH | SQL_REAL
    | SQL_RENAME | SQL_START | SQL_REPEATABLE | SQL_SERIALIZABLE | SQL_AUTHORIZATION | SQL_BOTTOM | SQL_BY
    | SQL_CASCADE | SQL_CHECK | SQL_CLOSE | SQL_CURRENT | SQL_DELETE | SQL_DESC | SQL_ELSE | SQL_END
    | SQL_FETCH | SQL_FOR | SQL_FOREIGN | SQL_INSERT | SQL_NO | SQL_OFFSET | SQL_OPEN | SQL_OPTION
    | SQL_PRIMARY | SQL_PUBLIC | SQL_RESTRICT | SQL_SCHEMA | SQL_TABLE | SQL_THEN | SQL_TOP | SQL_USER
    | SQL_VALUES | SQL_VIEW | SQL_WORK | SQL_UNSIGNED | SQL_AUTO_INCREMENT | SQL_AGAINST | SQL_RETURNING
    | SQL_REFERENCES | SQL_AUTOGENERATE | SQL_PASSING | SQL_VALUE | SQL_ARRAY | SQL_OBJECT | SQL_SCALAR
    ;

mot_fonction_nom
    : MATH_ABS | MATH_ACOS | MATH_ASIN | MATH_ATAN | MATH_ATAN2 | MATH_CBRT | MATH_CEIL | MATH_CEILING | MATH_COS
    | MATH_DEGREES | MATH_DIV | MATH_EXP | MATH_FLOOR | MATH_LN | MATH_LOG | MATH_LOG10 | MATH_MOD | MATH_PI
    | MATH_POWER | MATH_RADIANS | MATH_RAND | MATH_RANDOM | MATH_ROUND | MATH_SIGN | MATH_SIN
    | STRING_ASCII | STRING_BIN | STRING_BTRIM | STRING_CHARACTER_LENGTH | STRING_CHAR_LENGTH | STRING_CHR
    | STRING_CONCAT | STRING_ELT | STRING_FIELD | STRING_HEX | STRING_INITCAP | STRING_INSTR | STRING_LCASE
    | STRING_LEN | STRING_LENGTH | STRING_LOWER | STRING_LPAD | STRING_LTRIM | STRING_MD5 | STRING_OCT
    | STRING_OCTET_LENGTH | STRING_PATINDEX | STRING_REPEAT | STRING_REPLACE | STRING_REVERSE
    | STRING_RPAD | STRING_RTRIM | STRING_SHA | STRING_SHA1 | STRING_SPACE | STRING_UPPER
    | SQL_LEAST | SQL_GREATEST | SQL_LAST_INSERT_ID
    ;

unreserved_keyword
    : SQL_ACCESS | SQL_AI | SQL_BACKUP | SQL_CHANGE | SQL_CI | SQL_COMMENT | SQL_DATA | SQL_DB | SQL_DATE
    | SQL_DATETIME | SQL_DEBUG | SQL_DISCONNECT | SQL_DUPLICATE | SQL_ENCRYPTED | SQL_FILE | SQL_FORBID
    | SQL_MAINTENANCE | SQL_MESSAGE | SQL_MONEY | SQL_OWNER | SQL_PASSWORD | SQL_PRIORITY | SQL_PROCEDURE
    | SQL_REPLICATE | SQL_RUN | SQL_SEE | SQL_SEND | SQL_SERVER | SQL_STOP | SQL_TASK | SQL_TEXT | SQL_TIME
    | SQL_TYPE | SQL_PERSISTED | SQL_TRANSACTION | SQL_ISOLATION | SQL_LEVEL | SQL_CHAIN | SQL_COMMITTED
    | SQL_UNCOMMITTED
    ;

nom_table
    : nom
    ;

nom_proprio
    : SQL_NAME
    ;

nom_table_point
    : nom '.'
    ;

nom_def
    : nom
    ;

/* A name before a colon in a JSON member is the member's key (see SQL_COLON). */
nom_colonne
    : nom %prec SQL_OR
    ;

nom_alias_col
    : nom
    ;

nom_alias_table
    : nom
    ;

/* After AS, an alias may also be one of these reserved words. */
nom_alias_apres_as
    : nom
    | SQL_CURRENT_USER | SQL_SYSTEM_USER | DATE_CURRENT_TIMESTAMP | SQL_BEGIN | SQL_ALL | SQL_COMMIT | SQL_BOTH
    | SQL_CASE | SQL_DEFAULT | SQL_DISTINCT | SQL_DROP | SQL_LEADING | SQL_TRAILING | SQL_PERCENT | SQL_ROLLBACK
    | SQL_SELECT | SQL_TO | SQL_UNIQUE | SQL_UPDATE | SQL_WHEN | SQL_CHARACTER | SQL_VARCHAR | SQL_NVARCHAR
    | SQL_VARYING | SQL_BLOB | SQL_CLOB | SQL_NCLOB | SQL_NTEXT | SQL_VARBINARY | SQL_DECIMAL | SQL_TINYINT
    | SQL_SMALLINT | SQL_BIGINT | DATE_SYSDATE | DATE_CURRENTDATE | SQL_BOOLEAN | SQL_KEY | SQL_NULL | SQL_CONSTRAINT
    ;

/* A column operand (COpColonne) in the expression array. */
reference_colonne
    : nom_colonne indice_opt joinplus_opt        { ACTION($$.p = pclParser->CreeOperandeColonne(nullptr, @1, $2.n, $3.n)); }
    | nom_table_point nom_colonne indice_opt joinplus_opt { ACTION($$.p = pclParser->CreeOperandeColonne(&@1, @2, $3.n, $4.n)); }
    ;

/* The array index written (from 1); -1 when none. */
indice_opt
    : %empty                                     { $$.n = -1; }
    | L_BRA SQL_ENTIER R_BRA                     { $$.n = CParserSql::VersEntier($2.stNombre); }
    ;

joinplus_opt
    : %empty                                     { $$.n = 0; }
    | SQL_JOINPLUS                               { $$.n = 1; }
    ;

%%
