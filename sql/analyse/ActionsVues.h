// The grammar's actions of the view statements (CREATE, ALTER and REFRESH
// of views and materialized views) and of GRANT and REVOKE. The statement
// classes live in an area above the parser's (sql/vues), so that area
// installs the builder once (s_Installe); without one the parser opens a
// plain statement of the kind and these actions leave it as it is.
#pragma once
#include "sql/analyse/ParserSql.h"

class CCommandeSql;
class CCompatAnsiUnicode;

class CActionsVues {
public:
    virtual ~CActionsVues() = default;

    // The installed builder, or one that builds nothing.
    static CActionsVues& s_rcl();
    static void s_Installe(CActionsVues* pcl);

    // A new statement of kind 10 (GRANT) or 11 (CREATE VIEW), no reference
    // counted yet; null when no builder is installed.
    virtual CCommandeSql* pclNouvelleRequete(int /*eType*/, int /*bLitU*/, const CCompatAnsiUnicode&,
                                             int /*eVersion*/, int /*bNomPhysique*/) {
        return nullptr;
    }

    // ---- Views ----
    // CREATE [MATERIALIZED] VIEW name and ALTER [MATERIALIZED] VIEW name.
    virtual bool bCreateView(CParserSql&, int /*bMaterialisee*/, int /*bAlter*/, const SQLLTYPE& /*stNom*/) {
        return true;
    }
    // WITH UUID = 'text': the string token's location, quotes included.
    virtual bool bSetViewUUID(CParserSql&, const SQLLTYPE& /*stTexte*/) { return true; }
    // An alias of the view's column list.
    virtual bool bAddColumnAlias(CParserSql&, const SQLLTYPE& /*stAlias*/) { return true; }
    // The query just read (on top of the stack) becomes the view's query;
    // stQuery is its location, stListe the location of the column list.
    virtual bool bSetViewQueryAndOption(CParserSql&, const SQLLTYPE& /*stQuery*/, const SQLLTYPE& /*stListe*/,
                                        int /*bCheckOption*/, int /*bAvecDonnees*/) {
        return true;
    }
    // REFRESH MATERIALIZED VIEW name [WITH [NO] DATA].
    virtual bool bRefreshMaterializedView(CParserSql&, const SQLLTYPE& /*stNom*/, int /*bAvecDonnees*/) {
        return true;
    }

    // ---- GRANT and REVOKE ----
    // 0 GRANT, 1 REVOKE.
    virtual bool bGrant(CParserSql&, int /*eType*/) { return true; }
    // One right: its bit number (60 ALL, 61 ALL PRIVILEGES).
    virtual bool bGrantAjouteDroit(CParserSql&, int /*nBit*/, const SQLLTYPE&) { return true; }
    // 12 ON objects, 2 ON DB, 1 no ON clause; bTable when TABLE was written.
    virtual bool bGrantSetTypeObjet(CParserSql&, int /*eType*/, int /*bTable*/) { return true; }
    virtual bool bGrantAjouteObjet(CParserSql&, const SQLLTYPE& /*stNom*/) { return true; }
    virtual bool bGrantAjouteBeneficiaire(CParserSql&, const SQLLTYPE& /*stNom*/) { return true; }
    // WITH GRANT OPTION: the parser refuses it with SQL error 68 at the
    // location, builder or not.
    static bool s_bGrantWithGrantOption(CParserSql& clParser, const SQLLTYPE& stOption) {
        return clParser.bLeveErreurTokenPos(68, __CreateToken(stOption));
    }
};
