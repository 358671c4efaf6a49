// The grammar's data-definition actions (CREATE TABLE, ALTER TABLE and
// CREATE INDEX, DROP, DROP INDEX): the statement objects of those kinds and
// the column, type and index descriptions they take live in an area above
// the parser's, so that area installs the builder once (s_Installe). Without
// one the parse still reads the statements: their kinds get a plain
// statement that keeps its text, and the descriptions are not built.
//
// Descriptions travel through the grammar as opaque pointers (null when not
// built); each is on the parser's object list until a statement takes it.
// Every action answers false when the parse must stop.
#pragma once
#include "sql/analyse/ParserSql.h"

class CCompatAnsiUnicode;

class CActionsDefinition {
public:
    virtual ~CActionsDefinition() = default;

    // The installed builder, or one that builds nothing.
    static CActionsDefinition& s_rcl();
    static void s_Installe(CActionsDefinition* pcl);

    // The options of a column definition (bOptionColonne).
    enum eOPTION_COLONNE : int {
        eDEFAUT = 0,          // DEFAULT literal (pLitteral) or expression (pExpression)
        eDEFAUT_NULL = 1,
        eUNIQUE = 2,
        ePRIMAIRE = 3,
        eCLE = 4,
        eID_AUTO = 5,
        eLIBELLE = 6,         // COMMENT 'text'
        eCOLLATION = 7,       // COLLATE 'text'
        eNON_NULL = 8,
    };

    // A new statement of a data-definition kind (CREATE TABLE, DROP, ALTER
    // TABLE, DROP INDEX), null when the builder makes none.
    virtual CCommandeSql* pclNouvelleRequete(int /*eType*/, int /*bLitU*/, const CCompatAnsiUnicode& /*cl*/,
                                             int /*eVersion*/, int /*bNomPhysique*/) {
        return nullptr;
    }

    // Descriptions: a column of a type (item type, size, decimals); a
    // computed column "name AS expression [PERSISTED]"; the column's name
    // and its position (first to last); one option of a column.
    virtual void* pvColonne(CParserSql&, int /*nType*/, int /*nTaille*/, int /*nDecimales*/) { return nullptr; }
    virtual void* pvColonneCalculee(CParserSql&, const SQLLTYPE& /*stNom*/, const SQLLTYPE& /*stExpression*/,
                                    int /*bPersiste*/) {
        return nullptr;
    }
    virtual bool bNomColonne(CParserSql&, void* /*pColonne*/, const SQLLTYPE& /*stNom*/,
                             const SQLLTYPE& /*stDernier*/) {
        return true;
    }
    virtual bool bOptionColonne(CParserSql&, void* /*pColonne*/, int /*eOption*/, void* /*pLitteral*/,
                                const SQLLTYPE* /*pExpression*/) {
        return true;
    }
    // An index (pNom null: unnamed) of kind eKind (0 primary, 1 unique, 2
    // duplicates); a component's name (a loose text object) and its options
    // word; the component added to the index; the index kind changed.
    virtual void* pvIndex(CParserSql&, const SQLLTYPE* /*pNom*/, int /*eKind*/) { return nullptr; }
    virtual void* pvNomComposante(CParserSql&, const SQLLTYPE& /*stNom*/) { return nullptr; }
    virtual bool bAjouteComposante(CParserSql&, void* /*pIndex*/, void* /*pNom*/, int /*nOptions*/) { return true; }
    virtual bool bTypeIndex(CParserSql&, void* /*pIndex*/, int /*eKind*/) { return true; }
    // The new type of ALTER ... TYPE, then AUTO_INCREMENT or COLLATE 'text'
    // (eID_AUTO, eCOLLATION).
    virtual void* pvTypeAlter(CParserSql&, int /*nType*/, int /*nTaille*/, int /*nDecimales*/) { return nullptr; }
    virtual bool bOptionTypeAlter(CParserSql&, void* /*pType*/, int /*eOption*/, void* /*pLitteral*/) { return true; }

    // CREATE TABLE: the name; a column or an index of the definition form;
    // a column alias of the query form; the query just read (the sub-query
    // last completed) with the WITH [NO] DATA option.
    virtual bool bCreateTable(CParserSql&, const SQLLTYPE& /*stNom*/) { return true; }
    virtual bool bAjouteColonneDesc(CParserSql&, void* /*pColonne*/) { return true; }
    virtual bool bAjouteIndexDesc(CParserSql&, void* /*pIndex*/, const SQLLTYPE& /*stIndex*/) { return true; }
    virtual bool bAliasColonne(CParserSql&, const SQLLTYPE& /*stAlias*/) { return true; }
    virtual bool bSetCreateTableAsOption(CParserSql&, int /*bAvecDonnees*/) { return true; }

    // DROP TABLE / VIEW / MATERIALIZED VIEW (eType 1, 2, 3): kind and IF
    // EXISTS; each name; the closing option (0 none, 1 RESTRICT, 2 CASCADE).
    virtual bool bDrop(CParserSql&, int /*eType*/, int /*bSiExiste*/) { return true; }
    virtual bool bAjouteDrop(CParserSql&, const SQLLTYPE& /*stNom*/) { return true; }
    virtual bool bOptionDrop(CParserSql&, int /*eOption*/) { return true; }
    // DROP INDEX [IF EXISTS] index ON table, on the statement just opened.
    virtual bool bDropIndex(CParserSql&, int /*bSiExiste*/, const SQLLTYPE& /*stIndex*/, const SQLLTYPE& /*stTable*/) {
        return true;
    }

    // ALTER TABLE (and CREATE INDEX): the table; each action, with its
    // span first..last.
    virtual bool bAlterTable(CParserSql&, const SQLLTYPE& /*stNom*/) { return true; }
    virtual bool bAlterAjouteColonne(CParserSql&, void* /*pColonne*/) { return true; }
    // An index added at stIndex (its definition, where a refusal is shown).
    virtual bool bAlterAjouteIndex(CParserSql&, void* /*pIndex*/, const SQLLTYPE& /*stIndex*/) { return true; }
    virtual bool bAlterSupprimeColonne(CParserSql&, const SQLLTYPE& /*stNom*/, int /*bSiExiste*/) { return true; }
    virtual bool bAlterSupprimeIndex(CParserSql&, const SQLLTYPE& /*stNom*/, int /*bSiExiste*/,
                                     const SQLLTYPE& /*stPremier*/, const SQLLTYPE& /*stDernier*/) {
        return true;
    }
    virtual bool bAlterType(CParserSql&, const SQLLTYPE& /*stColonne*/, void* /*pType*/,
                            const SQLLTYPE& /*stPremier*/, const SQLLTYPE& /*stDernier*/) {
        return true;
    }
    // SET DEFAULT: a literal (pLitteral) or an expression's text (pExpression).
    virtual bool bAlterDefaut(CParserSql&, const SQLLTYPE& /*stColonne*/, void* /*pLitteral*/,
                              const SQLLTYPE* /*pExpression*/, const SQLLTYPE& /*stPremier*/,
                              const SQLLTYPE& /*stDernier*/) {
        return true;
    }
    virtual bool bAlterSupprimeDefaut(CParserSql&, const SQLLTYPE& /*stColonne*/, const SQLLTYPE& /*stPremier*/,
                                      const SQLLTYPE& /*stDernier*/) {
        return true;
    }
    virtual bool bAlterRenomme(CParserSql&, const SQLLTYPE& /*stAncien*/, const SQLLTYPE& /*stNouveau*/,
                               const SQLLTYPE& /*stPremier*/, const SQLLTYPE& /*stDernier*/) {
        return true;
    }
};
