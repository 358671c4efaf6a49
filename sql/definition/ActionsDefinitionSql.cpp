// The grammar's data-definition actions: statements of CREATE TABLE, DROP,
// ALTER TABLE and DROP INDEX, and the column, type and index descriptions
// they take over. Installed once when this area is linked.
#include <cwchar>

#include "sql/analyse/ActionsDefinition.h"
#include "sql/analyse/Litteral.h"
#include "sql/definition/ColonneDesc.h"
#include "sql/definition/RequeteAlterTable.h"
#include "sql/definition/RequeteCreateTable.h"
#include "sql/definition/RequeteDrop.h"
#include "sql/operandes/OpLitteral.h"

namespace {

// The SQL text of a location as written.
CXYString<wchar_t> sTexteDe(const CParserSql& clParser, const SQLLTYPE& st) {
    // Gives the source text unchanged, unlike sNomPurge, which the actions use for names. Computed
    // columns and default expressions are stored in this form.
    return clParser.__CreateTokenTexte(st).sGetTexte();
}

// A literal of the grammar (a parameter list is no literal).
CLitteral* pclLitteral(void* p) { return p ? dynamic_cast<CLitteral*>(static_cast<CZList*>(p)) : nullptr; }

template <typename T>
T* pclRequete(CParserSql& clParser) {
    // Null when the statement being parsed is of another kind, or when there is none. The actions
    // then do nothing and still return true, so the parse goes on.
    return dynamic_cast<T*>(clParser.pclRequeteCourante());
}

// The grammar carries descriptions between its actions as void pointers. A column, for instance,
// is made by pvColonne, named by bNomColonne, completed by bOptionColonne, and handed to the
// current request by bAjouteColonneDesc or bAlterAjouteColonne. Until then it stays on the
// parser's object list, where ZObject_OUT put it. Each cast back relies on the grammar passing the
// right kind of pointer, since a void pointer cannot be checked.
class CActionsDefinitionSql final : public CActionsDefinition {
public:
    CCommandeSql* pclNouvelleRequete(int eType, int bLitU, const CCompatAnsiUnicode& cl, int eVersion,
                                     int bNomPhysique) override {
        const auto eV = static_cast<eOptimizerVersion>(eVersion);
        switch (eType) {
            case eREQUETE_CREATE_TABLE: return new CRequeteCreateTable(bLitU, cl, eV, bNomPhysique);
            case eREQUETE_DROP: return new CRequeteDrop(bLitU, cl, eV, bNomPhysique);
            case eREQUETE_ALTER_TABLE: return new CRequeteAlterTable(bLitU, cl, eV, bNomPhysique);
            case eREQUETE_DROP_INDEX: return new CRequeteDropIndex(bLitU, cl, eV, bNomPhysique);
            // Null tells the caller that the statement type is not one of the four built here.
            default: return nullptr;
        }
    }

    // ---- Descriptions ----
    void* pvColonne(CParserSql& p, int nType, int nTaille, int nDecimales) override {
        // The type lives on the object list until the column is made of it.
        auto* pclType = new CSQLType(nType, nTaille, nDecimales);
        p.ZObject_OUT(pclType);
        // The constructor reads the type, size and decimals and keeps no pointer to pclType, so
        // the type can be deleted on the next line.
        auto* pcl = new CColonneDesc(*pclType);
        delete pclType;
        p.ZObject_OUT(pcl);
        return pcl;
    }
    void* pvColonneCalculee(CParserSql& p, const SQLLTYPE& stNom, const SQLLTYPE& stExpression,
                            int bPersiste) override {
        // The expression is kept as text together with the parser's Unicode setting, which is
        // handed on as the flags for reading that text.
        auto* pcl = new CColonneDesc(sTexteDe(p, stExpression), p.bUnicode(), bPersiste);
        p.ZObject_OUT(pcl);
        pcl->SetName(p.sNomPurge(stNom).pszGet());
        // The position runs from the name to the expression, so it covers the whole definition and
        // not the name alone.
        pcl->clGetPosition() = __CreateToken(stNom, stExpression);
        return pcl;
    }
    bool bNomColonne(CParserSql& p, void* pColonne, const SQLLTYPE& stNom, const SQLLTYPE& stDernier) override {
        auto* pcl = static_cast<CColonneDesc*>(pColonne);
        // A null column is accepted in silence: there is nothing to name, and returning true lets
        // the parse continue.
        if (!pcl) return true;
        pcl->SetName(p.sNomPurge(stNom).pszGet());
        pcl->clGetPosition() = __CreateToken(stNom, stDernier);
        return true;
    }
    bool bOptionColonne(CParserSql& p, void* pColonne, int eOption, void* pLitteral,
                        const SQLLTYPE* pExpression) override {
        auto* pcl = static_cast<CColonneDesc*>(pColonne);
        if (!pcl) return true;
        // Null when no literal was given or when the object is something else. The cases below
        // cope with that: the default falls back to the expression, and a label or collation
        // becomes the empty text.
        CLitteral* pclLit = pclLitteral(pLitteral);
        switch (eOption) {
            case eDEFAUT:
                // A literal wins over an expression and is stored as a value; an expression is
                // stored as its text. With neither, the column keeps no default.
                if (pclLit) pcl->SetDefault(pclLit);
                else if (pExpression) pcl->SetDefault(sTexteDe(p, *pExpression), p.bUnicode());
                break;
            case eDEFAUT_NULL: pcl->SetDefaultNull(); break;
            case eUNIQUE: pcl->SetUnique(); break;
            case ePRIMAIRE: pcl->SetPrimary(); break;
            case eCLE: pcl->SetKey(); break;
            case eID_AUTO: pcl->SetIdAuto(); break;
            case eLIBELLE: pcl->SetLibel(pclLit); break;
            case eCOLLATION: pcl->SetCollation(pclLit); break;
            case eNON_NULL: pcl->SetNotNull(); break;
            default: break;
        }
        return true;
    }
    void* pvIndex(CParserSql& p, const SQLLTYPE* pNom, int eKind) override {
        // An index without a name in the statement is made with a null name.
        auto* pcl = new CIndexDesc(pNom ? p.sNomPurge(*pNom).pszGet() : nullptr);
        p.ZObject_OUT(pcl);
        // The grammar's number is cast directly, so its values must stay in step with
        // CIndexDesc::eTypeIndex.
        pcl->SetType(static_cast<CIndexDesc::eTypeIndex>(eKind));
        return pcl;
    }
    void* pvNomComposante(CParserSql& p, const SQLLTYPE& stNom) override {
        // The name is wrapped in an object so that it can wait on the object list until
        // bAjouteComposante uses it.
        auto* pcl = new CZString(p.sNomPurge(stNom));
        p.ZObject_OUT(pcl);
        return pcl;
    }
    bool bAjouteComposante(CParserSql&, void* pIndex, void* pNom, int nOptions) override {
        auto* pclNom = static_cast<CZString*>(static_cast<CZList*>(pNom));
        if (pIndex && pclNom) static_cast<CIndexDesc*>(pIndex)->AddComposante(pclNom->GetString().pszGet(), nOptions);
        // Deleted even when there is no index to receive it, because this action is where the name
        // ends its life. AddComposante has already joined the text to its own string, and deleting
        // null does nothing.
        delete pclNom;
        return true;
    }
    bool bTypeIndex(CParserSql&, void* pIndex, int eKind) override {
        // Replaces the kind that pvIndex set when the index was made.
        if (pIndex) static_cast<CIndexDesc*>(pIndex)->SetType(static_cast<CIndexDesc::eTypeIndex>(eKind));
        return true;
    }
    void* pvTypeAlter(CParserSql& p, int nType, int nTaille, int nDecimales) override {
        auto* pclType = new CSQLType(nType, nTaille, nDecimales);
        p.ZObject_OUT(pclType);
        // Copies the three numbers out of the type, which is then deleted as in pvColonne. The
        // column's name is not known yet; bAlterType supplies it.
        auto* pcl = new CAlterTypeDesc(pclType);
        delete pclType;
        p.ZObject_OUT(pcl);
        return pcl;
    }
    bool bOptionTypeAlter(CParserSql&, void* pType, int eOption, void* pLitteral) override {
        auto* pcl = static_cast<CAlterTypeDesc*>(pType);
        if (!pcl) return true;
        // Only these two options concern a type change; another value is ignored without error. A
        // collation whose literal is null still counts as given, with an empty text.
        if (eOption == eID_AUTO) pcl->SetIdAuto();
        else if (eOption == eCOLLATION) pcl->SetCollation(pclLitteral(pLitteral));
        return true;
    }

    // ---- CREATE TABLE ----
    bool bCreateTable(CParserSql& p, const SQLLTYPE& stNom) override {
        if (auto* pcl = pclRequete<CRequeteCreateTable>(p)) {
            pcl->SetName(p.sNomPurge(stNom).pszGet());
            pcl->clGetPositionNom() = __CreateToken(stNom);
        }
        return true;
    }
    bool bAjouteColonneDesc(CParserSql& p, void* pColonne) override {
        auto* pclColonne = static_cast<CColonneDesc*>(pColonne);
        auto* pcl = pclRequete<CRequeteCreateTable>(p);
        // If there is no CREATE TABLE to receive it, the column is left on the object list and no
        // ownership changes.
        if (!pcl || !pclColonne) return true;
        p.ZObject_IN(pclColonne);
        pcl->AjouteColonne(pclColonne);
        return true;
    }
    bool bAjouteIndexDesc(CParserSql& p, void* pIndex, const SQLLTYPE& stIndex) override {
        auto* pclIndex = static_cast<CIndexDesc*>(pIndex);
        auto* pcl = pclRequete<CRequeteCreateTable>(p);
        if (!pcl || !pclIndex) return true;
        // The place of the whole index clause is known only now, so it is written just before the
        // index is handed over.
        pclIndex->clGetPosition() = __CreateToken(stIndex);
        p.ZObject_IN(pclIndex);
        pcl->AjouteIndex(pclIndex);
        return true;
    }
    bool bAliasColonne(CParserSql& p, const SQLLTYPE& stAlias) override {
        // The alias list after CREATE TABLE's name (the view statement keeps
        // its own).
        if (auto* pcl = pclRequete<CRequeteCreateTable>(p)) pcl->AjouteAlias(p.sNomPurge(stAlias).pszGet());
        return true;
    }
    bool bSetCreateTableAsOption(CParserSql& p, int bAvecDonnees) override {
        auto* pcl = pclRequete<CRequeteCreateTable>(p);
        const int n = p.nGetNbSousRequete();
        if (!pcl || n == 0) return true;
        // The source is the last sub-request parsed: with two of them, number 1. The cast gives
        // null if it is not of the expected class, and that null is passed on. With no sub-request
        // at all, the method has already returned and the request keeps no source.
        pcl->SetRequeteSource(dynamic_cast<CCommandeSqlRub*>(p.pclGetSousRequete(n - 1)), bAvecDonnees);
        return true;
    }

    // ---- DROP ----
    bool bDrop(CParserSql& p, int eType, int bSiExiste) override {
        if (auto* pcl = pclRequete<CRequeteDrop>(p)) pcl->SetDrop(eType, bSiExiste);
        return true;
    }
    bool bAjouteDrop(CParserSql& p, const SQLLTYPE& stNom) override {
        // Each call adds one name with its own position, so a list of tables is built up one name
        // at a time.
        if (auto* pcl = pclRequete<CRequeteDrop>(p)) pcl->AjouteTable(p.sNomPurge(stNom).pszGet(), __CreateToken(stNom));
        return true;
    }
    bool bOptionDrop(CParserSql& p, int eOption) override {
        if (auto* pcl = pclRequete<CRequeteDrop>(p)) pcl->SetDropOption(eOption);
        return true;
    }
    bool bDropIndex(CParserSql& p, int bSiExiste, const SQLLTYPE& stIndex, const SQLLTYPE& stTable) override {
        // The two names travel with separate positions, so the index and the table can each be
        // pointed at in the text.
        if (auto* pcl = pclRequete<CRequeteDropIndex>(p))
            pcl->SetParam(bSiExiste, p.sNomPurge(stIndex).pszGet(), __CreateToken(stIndex), p.sNomPurge(stTable).pszGet(),
                          __CreateToken(stTable));
        return true;
    }

    // ---- ALTER TABLE ----
    bool bAlterTable(CParserSql& p, const SQLLTYPE& stNom) override {
        if (auto* pcl = pclRequete<CRequeteAlterTable>(p)) {
            pcl->SetName(p.sNomPurge(stNom).pszGet());
            pcl->clGetPositionNom() = __CreateToken(stNom);
        }
        return true;
    }
    bool bAlterAjouteColonne(CParserSql& p, void* pColonne) override {
        auto* pclColonne = static_cast<CColonneDesc*>(pColonne);
        auto* pcl = pclRequete<CRequeteAlterTable>(p);
        if (!pcl || !pclColonne) return true;
        pcl->AddColumn(pclColonne);
        // Taken off the object list once the request has the column, so that it does not have two
        // owners. Columns that were not attached returned earlier and stay on the list.
        p.ZObject_IN(pclColonne);
        return true;
    }
    bool bAlterAjouteIndex(CParserSql& p, void* pIndex, const SQLLTYPE& stIndex) override {
        auto* pclIndex = static_cast<CIndexDesc*>(pIndex);
        auto* pcl = pclRequete<CRequeteAlterTable>(p);
        if (!pcl || !pclIndex) return true;
        // Written before AddIndex, so the request receives an index that already knows its place.
        pclIndex->clGetPosition() = __CreateToken(stIndex);
        pcl->AddIndex(pclIndex);
        p.ZObject_IN(pclIndex);
        return true;
    }
    bool bAlterSupprimeColonne(CParserSql& p, const SQLLTYPE& stNom, int bSiExiste) override {
        if (auto* pcl = pclRequete<CRequeteAlterTable>(p))
            pcl->DropColumn(p.sNomPurge(stNom).pszGet(), bSiExiste, __CreateToken(stNom));
        return true;
    }
    bool bAlterSupprimeIndex(CParserSql& p, const SQLLTYPE& stNom, int bSiExiste, const SQLLTYPE& stPremier,
                             const SQLLTYPE& stDernier) override {
        // The position covers the clause from stPremier to stDernier, whereas dropping a column
        // marks only the column's name.
        if (auto* pcl = pclRequete<CRequeteAlterTable>(p))
            pcl->DropIndex(p.sNomPurge(stNom).pszGet(), bSiExiste, __CreateToken(stPremier, stDernier));
        return true;
    }
    bool bAlterType(CParserSql& p, const SQLLTYPE& stColonne, void* pType, const SQLLTYPE& stPremier,
                    const SQLLTYPE& stDernier) override {
        auto* pclType = static_cast<CAlterTypeDesc*>(pType);
        auto* pcl = pclRequete<CRequeteAlterTable>(p);
        if (!pcl || !pclType) return true;
        // The type was built before its column was known, so the name must be set before the
        // request takes the type.
        pclType->SetNomColonne(p.sNomPurge(stColonne).pszGet());
        pcl->SetTypeColumn(pclType, __CreateToken(stPremier, stDernier));
        p.ZObject_IN(pclType);
        return true;
    }
    // Tries three forms in order: a literal object, an expression whose node is a lone literal,
    // and any other expression. The first two store a value, the last stores text, so an
    // expression 1 + 2 is kept as those characters and not as 3.
    bool bAlterDefaut(CParserSql& p, const SQLLTYPE& stColonne, void* pLitteral, const SQLLTYPE* pExpression,
                      const SQLLTYPE& stPremier, const SQLLTYPE& stDernier) override {
        auto* pcl = pclRequete<CRequeteAlterTable>(p);
        if (!pcl) return true;
        const CInfoToken clSpan = __CreateToken(stPremier, stDernier);
        const CXYString<wchar_t> sColonne = p.sNomPurge(stColonne);
        if (CLitteral* pclLit = pclLitteral(pLitteral)) {
            pcl->SetDefaultColumn(sColonne.pszGet(), pclLit->clGetValeur(), clSpan);
            return true;
        }
        // With neither a literal nor an expression, the request is left unchanged.
        if (!pExpression) return true;
        // An expression that is a lone literal gives its value.
        if (auto* pclNoeud = dynamic_cast<COpLitteral*>(p.pclNoeudDe(*pExpression))) {
            // A literal node that holds no value falls through and is stored as text, like any
            // other expression.
            if (CAny* pclValeur = pclNoeud->pclGetValeur()) {
                pcl->SetDefaultColumn(sColonne.pszGet(), *pclValeur, clSpan);
                return true;
            }
        }
        pcl->SetDefaultColumn(sColonne.pszGet(), sTexteDe(p, *pExpression), p.bUnicode(), clSpan);
        return true;
    }
    bool bAlterSupprimeDefaut(CParserSql& p, const SQLLTYPE& stColonne, const SQLLTYPE& stPremier,
                              const SQLLTYPE& stDernier) override {
        if (auto* pcl = pclRequete<CRequeteAlterTable>(p))
            pcl->DropDefaultColumn(p.sNomPurge(stColonne).pszGet(), __CreateToken(stPremier, stDernier));
        return true;
    }
    bool bAlterRenomme(CParserSql& p, const SQLLTYPE& stAncien, const SQLLTYPE& stNouveau, const SQLLTYPE& stPremier,
                       const SQLLTYPE& stDernier) override {
        if (auto* pcl = pclRequete<CRequeteAlterTable>(p))
            pcl->RenameColumn(p.sNomPurge(stAncien).pszGet(), p.sNomPurge(stNouveau).pszGet(),
                              __CreateToken(stPremier, stDernier));
        return true;
    }
};

// Built on first use, so the installation below works whatever order the program's static objects
// are initialised in. The object then lasts until the program ends, as the installed pointer
// requires.
CActionsDefinitionSql& s_rclActions() {
    static CActionsDefinitionSql s_cl;
    return s_cl;
}

// The comma expression performs the installation while static objects are initialised and yields
// true. The variable exists only to make that call happen, hence the attribute for a name nobody
// reads.
[[maybe_unused]] const bool s_bInstalle = (CActionsDefinition::s_Installe(&s_rclActions()), true);

}  // namespace
