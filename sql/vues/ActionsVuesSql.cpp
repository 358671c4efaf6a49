// The grammar's view and GRANT actions (sql/analyse/ActionsVues.h),
// installed once when this area is linked: they make the statements of
// kinds 10 and 11 and fill the one on top of the parser's stack.
#include <cstdint>
#include <cwchar>

#include "sql/analyse/ActionsVues.h"
#include "sql/analyse/TypeRequete.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/vues/RequeteCreateView.h"
#include "sql/vues/RequeteGrant.h"

namespace {

// dynamic_cast gives null when the stack is empty or its top statement is of another kind. The
// actions below then leave the statement unfilled and still report success.
CRequeteCreateView* pclVue(const CParserSql& clParser) {
    return dynamic_cast<CRequeteCreateView*>(clParser.pclRequeteCourante());
}
CRequeteGrant* pclGrant(const CParserSql& clParser) {
    return dynamic_cast<CRequeteGrant*>(clParser.pclRequeteCourante());
}

// The class holds no data: each action finds its statement again on the parser's stack, so one
// shared instance serves for several parsers.
class CActionsVuesSql final : public CActionsVues {
public:
    CCommandeSql* pclNouvelleRequete(int eType, int bLitU, const CCompatAnsiUnicode& cl, int eVersion,
                                     int bNomPhysique) override {
        const auto eV = static_cast<eOptimizerVersion>(eVersion);
        if (eType == eREQUETE_GRANT) return new CRequeteGrant(bLitU, cl, eV, bNomPhysique);
        // A type code that is neither of these two kinds gives null, not an error.
        if (eType == eREQUETE_CREATE_VIEW) return new CRequeteCreateView(bLitU, cl, eV, bNomPhysique);
        return nullptr;
    }

    bool bCreateView(CParserSql& clParser, int bMaterialisee, int bAlter, const SQLLTYPE& stNom) override {
        // The name goes in twice: its cleaned text, and the raw token that keeps its position for
        // later errors. The cleaned string is a temporary that lives until the call ends.
        if (CRequeteCreateView* pcl = pclVue(clParser))
            pcl->CreateView(bMaterialisee, bAlter, clParser.sNomPurge(stNom).pszGet(), __CreateToken(stNom));
        return true;
    }
    bool bSetViewUUID(CParserSql& clParser, const SQLLTYPE& stTexte) override {
        if (CRequeteCreateView* pcl = pclVue(clParser))
            pcl->SetAnaGuidAndVersion(clParser.__CreateTokenTexte(stTexte).sGetTexte().pszGet());
        return true;
    }
    bool bAddColumnAlias(CParserSql& clParser, const SQLLTYPE& stAlias) override {
        if (CRequeteCreateView* pcl = pclVue(clParser)) pcl->AjouteAlias(clParser.sNomPurge(stAlias).pszGet());
        return true;
    }
    bool bSetViewQueryAndOption(CParserSql& clParser, const SQLLTYPE& stQuery, const SQLLTYPE& stListe,
                                int bCheckOption, int bAvecDonnees) override {
        // The query leaves the stack (the parser keeps it with the
        // sub-queries it read); the view below it takes a reference.
        auto* pclSelect = dynamic_cast<CRequeteSelect*>(clParser.pclRequeteCourante());
        // The select is taken before the pop, because afterwards the top of the stack is the view.
        // When the top is no select, nothing is popped.
        if (!pclSelect) return true;
        // This is the one action here that can return false: a sub-query that cannot be closed
        // leaves the view without its query.
        if (!clParser.bFinSousRequete(stQuery)) return false;
        if (CRequeteCreateView* pcl = pclVue(clParser))
            pcl->SetViewQueryAndOption(pclSelect, __CreateToken(stListe), bCheckOption, bAvecDonnees);
        return true;
    }
    bool bRefreshMaterializedView(CParserSql& clParser, const SQLLTYPE& stNom, int bAvecDonnees) override {
        if (CRequeteCreateView* pcl = pclVue(clParser))
            pcl->RefreshMaterializedView(clParser.sNomPurge(stNom).pszGet(), __CreateToken(stNom), bAvecDonnees);
        return true;
    }

    bool bGrant(CParserSql& clParser, int eType) override {
        if (CRequeteGrant* pcl = pclGrant(clParser)) pcl->Grant(eType);
        return true;
    }
    bool bGrantAjouteDroit(CParserSql& clParser, int nBit, const SQLLTYPE& st) override {
        // The one is 64 bits wide because rights go past bit 31, where shifting a plain int would
        // be undefined. Bit 6 (SELECT) gives 0x40, and nBit must stay between 0 and 63.
        if (CRequeteGrant* pcl = pclGrant(clParser)) pcl->AjouteDroit(uint64_t{1} << nBit, __CreateToken(st));
        return true;
    }
    bool bGrantSetTypeObjet(CParserSql& clParser, int eType, int bTable) override {
        if (CRequeteGrant* pcl = pclGrant(clParser)) pcl->GrantSetTypeObjet(eType, bTable);
        return true;
    }
    bool bGrantAjouteObjet(CParserSql& clParser, const SQLLTYPE& stNom) override {
        if (CRequeteGrant* pcl = pclGrant(clParser))
            pcl->xAjouteObjet(clParser.sNomPurge(stNom).pszGet(), __CreateToken(stNom));
        return true;
    }
    bool bGrantAjouteBeneficiaire(CParserSql& clParser, const SQLLTYPE& stNom) override {
        if (CRequeteGrant* pcl = pclGrant(clParser)) pcl->xAjouteBeneficiaire(clParser.sNomPurge(stNom).pszGet());
        return true;
    }
};

// The local static is built on the first call, so it exists when the initialiser below asks for
// it, and it outlives main.
CActionsVuesSql& s_rclActions() {
    static CActionsVuesSql s_cl;
    return s_cl;
}

// The comma expression turns a call without a usable result into a value, so the installation can
// run as the initialiser of a constant.
[[maybe_unused]] const bool s_bInstalle = (CActionsVues::s_Installe(&s_rclActions()), true);

}  // namespace
