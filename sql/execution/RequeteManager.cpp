/*
 * Turns SQL text, given directly or unpacked from a saved query, into data accesses, prepared
 * statements, pass-through descriptions, editor analyses or lone evaluable expressions. A text
 * goes through the parser, its statements are kept by a reference of their own, parameter values
 * go into their trees, and the result is checked or built into an access. A saved query is first
 * reduced to its text, and the options it carries are merged into the flags that steer the later
 * steps. The inner helpers report failure by throwing; the entry operations around them turn the
 * exception into a null or false answer and copy the error out. Objects handed back carry a
 * reference for the caller, so every step that can throw must leave that reference with a guard or
 * with a handler that drops it.
 */
#include "sql/module/RequeteManager.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/abi/ITTableau.h"
#include "base/abi/ITableManager.h"
#include "base/abi/IVM.h"
#include "base/platform/GardeReference.h"
#include "base/platform/UTF8.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "sql/analyse/ParserSql.h"
#include "sql/correcteurs/CorrecteurExpression.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/filter/RequeteADO.h"
#include "sql/evaluables/ExpEvaluableAutonome.h"
#include "sql/execution/detail/MachineAppelante.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"
#include "sql/module/SqlSauve.h"
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/RequetesEcriture.h"

using execution_detail::piGetVM;

namespace {
// The caller's parameter set as the source the value set asks by name.
class CSourceParametres final : public ISourceValeurParametre {
public:
    // The parameter set is borrowed: it is neither referenced nor released here, so it must
    // outlive this object.
    explicit CSourceParametres(INAQueryParametersValue* pi) : m_pi(pi) {}
    CAny* pclGetValeur(const wchar_t* pszNom) override { return m_pi->vpclGetValeurParametre(pszNom); }

private:
    INAQueryParametersValue* m_pi;
};

// The table manager's end of query, called on every way out of a run.
struct SFinRequete {
    // May be null, in which case the end of the run calls nothing.
    ITableManager* pi;
    ~SFinRequete() {
        if (pi) pi->vFinRequete();
    }
};

// Tells which statements are passed over when another follows them. Their rows would be dropped
// anyway, since piGetDataAccess keeps the access of the last statement. In "SELECT; UPDATE;
// SELECT" the first SELECT is skipped, the UPDATE is run and the second SELECT gives the result.
bool bSauteSiPasDerniere(int eType) {
    return eType == eREQUETE_SELECT || eType == eREQUETE_UNION || eType == eREQUETE_EXPLAIN;
}

// The statement that holds the parameters of a parsed statement: itself, or
// the statement an EXPLAIN explains; null for the others.
CCommandeSqlRub* pclRequeteParametres(CCommandeSql* pcl) {
    if (auto* pclRub = pclComme<CCommandeSqlRub>(pcl)) return pclRub;
    if (pcl && pcl->eGetType() == eREQUETE_EXPLAIN)
        return dynamic_cast<CCommandeSqlRub*>(pcl->piGetExplainSource());
    return nullptr;
}
}  // namespace

// The tests are ordered: with both 0x80 and 0x4000000 set, 0x80 wins and the answer is
// eOPTIMIZER_ANCIEN. With neither, it is eOPTIMIZER_NOUVEAU.
int CRequeteManager::s_nVersionOptimiseur(int nFlags) {
    if (nFlags & 0x80) return eOPTIMIZER_ANCIEN;
    if (nFlags & 0x4000000) return eOPTIMIZER_ANCIEN_LIEN;
    return eOPTIMIZER_NOUVEAU;
}

// Three bits have the same value in both sets and are kept as they are, two are moved, and the
// others are dropped. For example 0x2102 keeps 0x2000, turns 0x2 into 0x40 and 0x100 into
// 0x800000, which gives 0x802040.
int CRequeteManager::s_xnConvertQueryModeToViewMode(int nFlags) {
    int n = nFlags & (0x2000 | 0x80000 | 0x10000);
    if (nFlags & 0x2) n |= 0x40;
    if (nFlags & 0x100) n |= 0x800000;
    return n;
}

CRequeteManager::~CRequeteManager() { __FreeTabSortItem(); }

// Runs a text that may hold several statements and returns the access of the last one, or null
// with the error copied into pclErreur when that is given. It works in three passes: parse
// everything, put the parameter values in, then build the accesses in the order of the text. A
// statement that cannot be parsed or filled therefore stops the run before any access is built.
IDataAccess* CRequeteManager::piGetDataAccess(CXError* pclErreur, const wchar_t* pszNom, int nFlags,
                                              const CCompatAnsiUnicode& clCompat, ITableManager* piTableManager,
                                              CXYString<wchar_t> sTexte, INAQueryParametersValue* piParametres,
                                              const IQueryExecution* piExecution) {
    // The name goes into the error messages and into the statements, so a null one is replaced by
    // an empty text at the start.
    if (!pszNom) pszNom = L"";
    // Declared outside the try block so that the handlers can release an access already built for
    // an earlier statement.
    IDataAccess* piResultat = nullptr;
    try {
        // Declared first, therefore destroyed last: the table manager hears of the end of the
        // query after the references in clRequetes are dropped. When an exception leaves the
        // block, this happens before the handler copies the error.
        SFinRequete clFin{piTableManager};
        SGardeReferences<CCommandeSql> clRequetes;
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, piGetVM());
        {
            // The parser lives in a block of its own and is gone before the values are put in;
            // from there on the statements are held by clRequetes.
            CParserSql clParser(sTexte, &clErreurs, (nFlags & 0x40) ? 1 : 0);
            clParser.SetParametresRequete(clCompat.nGetMode(), clCompat.nGetVersion(), s_nVersionOptimiseur(nFlags),
                                          0, (nFlags & 0x1000) ? 1 : 0);
            // Without a source of values a parameter could not be filled later, so the parser is
            // told beforehand not to allow any.
            if (!piParametres) clParser.SetParametresAutorises(0);
            if (!SectionCritique_bParse(&clParser))
                xThrowErrorSQL(sTexte.pszGet(), (nFlags & 0x800000) ? 0 : 1, &clErreurs, 1, 7, SQLERR_REQUETE, pszNom,
                               clErreurs.pszGetMessage());
            // A text can parse without error and still hold no statement; that case has its own
            // error, 14.
            if (clParser.nGetNbRequete() == 0) xThrowErrorSQL(1, 14, SQLERR_REQUETE, pszNom, L"");
            // Reserved before the loop so that push_back does not allocate: a failure between
            // AddRef and push_back would lose the reference.
            clRequetes.v.reserve(static_cast<size_t>(clParser.nGetNbRequete()));
            for (int i = 0; i < clParser.nGetNbRequete(); ++i) {
                CCommandeSql* pcl = clParser.pclGetRequete(i);
                pcl->AddRef();
                clRequetes.v.push_back(pcl);
            }
        }
        // From the last statement to the first, so that the positions of
        // the earlier ones stay valid.
        if (piParametres) {
            // Must be declared before clValeurs, which is given its address and asks it for values
            // during the replacement.
            CSourceParametres clSource(piParametres);
            CParameterValueSet clValeurs;
            clValeurs.SetSource(&clSource);
            // The decrement is part of the test because the index is unsigned: with three
            // statements the body sees 2, 1, 0 and the loop stops without going below zero.
            for (size_t i = clRequetes.v.size(); i-- > 0;) {
                CCommandeSqlRub* pclRub = pclRequeteParametres(clRequetes.v[i]);
                // Statements without a parameter tree are passed over. A false answer means that
                // the errors are in clErreurs, and it ends the whole run with error 7.
                if (pclRub && !pclRub->bRemplaceParamArbre(clValeurs, &clErreurs))
                    xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 7, SQLERR_REQUETE, pszNom,
                                   clErreurs.pszGetMessage());
            }
        }
        const size_t nNombre = clRequetes.v.size();
        for (size_t i = 0; i < nNombre; ++i) {
            CCommandeSql* pcl = clRequetes.v[i];
            // A skipped statement never reaches __piGetDataAccess, so it is neither built nor
            // ended there; clRequetes still drops its reference.
            if (i + 1 < nNombre && bSauteSiPasDerniere(pcl->eGetType())) continue;
            CXYString<wchar_t> sPropre;
            if (nNombre > 1) {
                const CInfoToken& clPos = pcl->clGetPosition();
                // With several statements, each access gets the part of the text its statement
                // covers, cut out by the columns recorded at parsing. sTexte must stay unchanged
                // until here or those columns would no longer fit.
                sPropre = CInfoTokenTexte(sTexte.pszGet(), clPos.m_nColonneDebut, clPos.m_nColonneFin).sGetTexte();
            }
            IDataAccess* pi =
                __piGetDataAccess(pcl, pszNom, nFlags, piTableManager, nNombre > 1 ? sPropre : sTexte, piExecution);
            // The previous access is released once the next one has been built. If that build
            // throws, piResultat still holds the previous access and the handler releases it. A
            // later statement that yields null replaces the earlier result with null.
            if (piResultat) piResultat->dwRelease();
            piResultat = pi;
        }
        return piResultat;
    } catch (CXError& e) {
        if (piResultat) piResultat->dwRelease();
        if (pclErreur) pclErreur->vCopy(&e);
    } catch (const std::bad_alloc&) {
        if (piResultat) piResultat->dwRelease();
        if (pclErreur) pclErreur->SetErrorNoMemory();
    }
    return nullptr;
}

// Builds the access of one statement already parsed and filled. Errors are passed on as exceptions
// after the partial work is dropped; the caller turns them into its CXError.
IDataAccess* CRequeteManager::__piGetDataAccess(CCommandeSql* pclRequete, const wchar_t* pszNom, int nFlags,
                                                ITableManager* piTableManager, const CXYString<wchar_t>& sTexte,
                                                const IQueryExecution* piExecution) {
    // The statement is ended on every way out.
    struct STerme {
        // Declared outside the try block, so vTerm runs after the handler below has dropped the
        // accesses, and on success after the access is complete. The pointer is borrowed: the
        // caller's reference must last until then.
        CCommandeSql* pcl;
        ~STerme() { pcl->vTerm(1); }
    } clTerme{pclRequete};
    // The bit can come from the caller or from the saved query's own option, which __xclGetRequete
    // adds to the flags.
    if (nFlags & 0x10) pclRequete->SetFlag(CCommandeSql::FLAG_VERIF_NQ, false);
    auto* pclRub = pclComme<CCommandeSqlRub>(pclRequete);
    // The table manager and the name are set before the access is built, since the build works on
    // this statement.
    if (pclRub) pclRub->vSetTableManager(piTableManager);
    if (auto* pclSelect = pclComme<CRequeteSelect>(pclRequete)) pclSelect->SetNomRequete(pszNom);
    IDataAccess* pi = nullptr;
    try {
        pi = xpclGetTableAccesQuery(pszNom, sTexte, nFlags, piTableManager, pclRequete, OPTION_RACINE, nullptr,
                                    piExecution);
        // This step can fail after the access exists, which is why the handler below releases pi;
        // when the build itself threw, pi is still null.
        if (pi) pi->vxSetSQLCode(sTexte);
    } catch (...) {
        if (pi) pi->dwRelease();
        // The sub-queries' accesses built before the error go with it.
        if (pclRub) pclRub->LacheAccesSousRequetes();
        // Rethrown unchanged, so the outer handlers can still tell a CXError from a lack of
        // memory.
        throw;
    }
    return pi;
}

namespace {
// The text of a saved query: read, its parameters replaced (mode as for
// CSqlSauve::xRemplaceValParam) unless the flags carry 0x40000000, after a
// search of the text when they carry 0x4; the saved query's options go into
// the flags (0x8, 0x10, 0x40). Throws the module's errors.
CXYString<wchar_t> __xclGetRequete(const wchar_t* pszNom, ITableManager* piTableManager, CSimpleBuffer* pclBuffer,
                                   int* pnFlags, unsigned nNbValeur, CAny* pclValeurs, int nMode) {
    CSqlSauve clSauve;
    clSauve.xDeserialiseBuffer(pszNom, pclBuffer);
    // Missing flags count as 0: the parameters are then replaced with the mode given and the saved
    // query's options are not reported.
    const int nFlags = pnFlags ? *pnFlags : 0;
    if (!(nFlags & 0x40000000)) {
        if (nFlags & 0x4) {
            clSauve.xInitialiseParametresParRecherche();
            // After a search the mode is fixed at 1 and nMode is ignored.
            clSauve.xRemplaceValParam(piTableManager, nNbValeur, pclValeurs, 1);
        } else {
            clSauve.xRemplaceValParam(piTableManager, nNbValeur, pclValeurs, nMode);
        }
    }
    // The options are added after the replacement, so they do not influence the choices above.
    // Bits are set and never cleared: flags of 0x4 with a dynamic-traversal query come out as 0xC.
    if (pnFlags) {
        if (clSauve.bGetParcoursDynamique()) *pnFlags |= 0x8;
        if (clSauve.bGetSansCorrectionNQ()) *pnFlags |= 0x10;
        if (clSauve.vbIsUnicodeLiteral()) *pnFlags |= 0x40;
    }
    // Put into a string object while clSauve, which the pointer comes from, is still alive.
    return CXYString<wchar_t>(clSauve.pszGetRequeteSQL());
}

// __xclGetRequete for the entry operations that answer an error instead of
// throwing: false, the error copied into pclErreur when given, when the text
// cannot be had.
bool bGetRequete(CXError* pclErreur, CXYString<wchar_t>& sTexte, const wchar_t* pszNom, ITableManager* piTableManager,
                 CSimpleBuffer* pclBuffer, int* pnFlags, unsigned nNbValeur, CAny* pclValeurs, int nMode) {
    try {
        // The assignment takes place once the text is complete, so an error raised while it is
        // being read leaves sTexte as the caller gave it.
        sTexte = __xclGetRequete(pszNom, piTableManager, pclBuffer, pnFlags, nNbValeur, pclValeurs, nMode);
        return true;
    } catch (CXError& e) {
        if (pclErreur) pclErreur->vCopy(&e);
    } catch (const std::bad_alloc&) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
    }
    return false;
}
}  // namespace

namespace {
// Replaces the characters nDebut .. nFin (both included) of the text.
void RemplaceClause(std::wstring& s, int nDebut, int nFin, const std::wstring& sNouveau) {
    // Positions that do not describe a part of the text leave it unchanged: a negative start, an
    // end before the start, or an end beyond the last character.
    if (nDebut < 0 || nFin < nDebut || static_cast<size_t>(nFin) >= s.size()) return;
    // The end is included, hence the + 1: in "abcdef", replacing 2 to 3 by "XYZ" removes two
    // characters and gives "abXYZef".
    s.replace(static_cast<size_t>(nDebut), static_cast<size_t>(nFin - nDebut + 1), sNouveau);
}

// The clause's new text: its keyword when the recorded characters begin
// with it, then the normalised condition.
std::wstring sClause(const std::wstring& s, int nDebut, const wchar_t* pszMotCle, const CXYString<wchar_t>& sCondition) {
    const size_t n = std::wcslen(pszMotCle);
    // The length is tested before substr, which throws when its start lies beyond the text. In
    // "SELECT * FROM T WHERE A=1" a start of 16 finds the keyword and the result begins with
    // "WHERE ". A start of 22 leaves 3 characters where 5 are needed, so the condition is returned
    // without a keyword.
    const bool bMotCle = nDebut >= 0 && static_cast<size_t>(nDebut) + n <= s.size() &&
                         STR_nCompareW(s.substr(static_cast<size_t>(nDebut), n).c_str(), pszMotCle, 3) == 0;
    return (bMotCle ? std::wstring(pszMotCle) + L" " : std::wstring()) + sCondition.pszGet();
}

// The first statement of a text, parsed, given the table manager and
// checked (SQL errors 9, 17 and 13), held by clRequetes. bDescription: the
// text a pass-through description sends, parsed outside execution mode and
// checked refusing enumerations, the errors of its parse emptied first.
CCommandeSql* xpclPremiereVerifiee(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, int nFlags,
                                   bool bDescription, ITableManager* piTableManager, CSqlErreur& clErreurs,
                                   SGardeReferences<CCommandeSql>& clRequetes) {
    {
        CParserSql clParser(sTexte, &clErreurs, (nFlags & 0x40) ? 1 : 0);
        clParser.SetParametresRequete(0, 0, CRequeteManager::s_nVersionOptimiseur(nFlags), 0, bDescription ? 0 : 1);
        if (!SectionCritique_bParse(&clParser))
            xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 9, SQLERR_REQUETE, pszNom, clErreurs.pszGetMessage());
        if (clParser.nGetNbRequete() == 0) xThrowErrorSQL(1, 17, SQLERR_REQUETE, pszNom, L"");
        // Later statements of the text are parsed but neither kept nor checked.
        CCommandeSql* pcl = clParser.pclGetRequete(0);
        pcl->AddRef();
        clRequetes.v.push_back(pcl);
    }
    // The pointer returned is borrowed from clRequetes; a caller that keeps it longer than that
    // holder must add a reference.
    CCommandeSql* pcl = clRequetes.v.back();
    // Given before bVerification, which works on this same statement with the same table manager.
    if (auto* pclRub = pclComme<CCommandeSqlRub>(pcl)) pclRub->vSetTableManager(piTableManager);
    if (bDescription) clErreurs.RAZ();
    CCorrecteurSqlNQExec clCorrecteur(&clErreurs, piTableManager);
    if (bDescription) clCorrecteur.SetFlag(CCorrecteurSql::FLAG_REFUS_ENUMERATION, true);
    if (!pcl->bVerification(&clCorrecteur))
        xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 13, SQLERR_REQUETE, pszNom, clErreurs.pszGetMessage());
    return pcl;
}

// The pass-through description of a text. With a table manager the text is
// parsed, its parameters put in, its WHERE and HAVING clauses written in
// their normalised form, and the result parsed and checked again; without,
// the parameter values are only substituted into the text.
CRequeteADO* xpclGetNewSQLParserInformation(const wchar_t* pszNom, ITableManager* piTableManager,
                                            CXYString<wchar_t> sTexte, int nFlags,
                                            INAQueryParametersValue* piParametres) {
    SGardeReference<CRequeteADO> clDescription;
    // Held by the guard from its creation, so each throw below drops the description; piRend gives
    // the reference to the caller.
    clDescription.pi = new CRequeteADO();
    clDescription.pi->AddRef();
    if (!piTableManager) {
        if (piParametres) CSqlSauve::gxbRemplaceParRemplacementDirect(sTexte, piParametres);
        clDescription.pi->xInit(sTexte, nullptr, 0, nullptr);
        return clDescription.piRend();
    }
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, piGetVM());
    // A working copy: the clauses are rewritten here while sTexte stays as parsed and serves the
    // error messages.
    std::wstring s(sTexte.pszGet(), static_cast<size_t>(sTexte.nGetLength()));
    {
        SGardeReferences<CCommandeSql> clRequetes;
        CParserSql clParser(sTexte, &clErreurs, (nFlags & 0x40) ? 1 : 0);
        clParser.SetParametresRequete(0, 0, CRequeteManager::s_nVersionOptimiseur(nFlags), 0, (nFlags & 0x1000) ? 1 : 0);
        // As in piGetDataAccess, parameters are not allowed when there is nothing to fill them
        // with.
        if (!piParametres) clParser.SetParametresAutorises(0);
        if (!SectionCritique_bParse(&clParser))
            xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 8, SQLERR_REQUETE, pszNom, clErreurs.pszGetMessage());
        if (clParser.nGetNbRequete() == 0) xThrowErrorSQL(1, 16, SQLERR_REQUETE, pszNom, L"");
        for (int i = 0; i < clParser.nGetNbRequete(); ++i) {
            CCommandeSql* pcl = clParser.pclGetRequete(i);
            pcl->AddRef();
            clRequetes.v.push_back(pcl);
        }
        // Built even around a null set, but connected to clValeurs only when there is one, so the
        // null pointer is never asked for a value.
        CSourceParametres clSource(piParametres);
        CParameterValueSet clValeurs;
        if (piParametres) clValeurs.SetSource(&clSource);
        // From the last statement to the first, HAVING before WHERE, so that
        // the positions still to use stay valid.
        for (size_t i = clRequetes.v.size(); i-- > 0;) {
            CCommandeSqlRub* pclRub = pclRequeteParametres(clRequetes.v[i]);
            if (!pclRub) continue;
            // Done before the clauses are normalised, because the text written back below is
            // produced from the tree.
            if (piParametres && !pclRub->bRemplaceParamArbre(clValeurs, &clErreurs))
                xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 7, SQLERR_REQUETE, pszNom, clErreurs.pszGetMessage());
            pclRub->vSetTableManager(piTableManager);
            auto* pclSelect = pclComme<CRequeteSelect>(pclRub);
            // The type is tested as well as the class, because a UNION can also be a
            // CRequeteSelect; its clauses are left as written.
            if (pclSelect && pclSelect->eGetType() == eREQUETE_SELECT && pclSelect->pclGetHaving()) {
                CXYString<wchar_t> sCondition;
                pclSelect->pclGetHaving()->vxNormalize(&sCondition, nullptr);
                // Suppose WHERE covers 16 to 24 and HAVING starts at 40. A WHERE rewritten first
                // with 14 characters instead of 9 would move HAVING to 45 while its recorded start
                // stays 40. Rewriting HAVING first leaves 16 to 24 correct.
                RemplaceClause(s, pclSelect->nGetHavingClauseStart(), pclSelect->nGetHavingClauseStop(),
                               sClause(s, pclSelect->nGetHavingClauseStart(), L"HAVING", sCondition));
            }
            auto* pclWhere = pclComme<CCommandeSqlWhere>(pclRub);
            const int eType = pclRub->eGetType();
            // Limited to the three statement types listed; the WHERE clause of any other type
            // keeps its wording.
            if (pclWhere && pclWhere->pclGetWhere() &&
                (eType == eREQUETE_SELECT || eType == eREQUETE_UPDATE || eType == eREQUETE_DELETE)) {
                CXYString<wchar_t> sCondition;
                pclWhere->pclGetWhere()->vxNormalize(&sCondition, nullptr);
                RemplaceClause(s, pclWhere->nGetWhereClauseStart(), pclWhere->nGetWhereClauseStop(),
                               sClause(s, pclWhere->nGetWhereClauseStart(), L"WHERE", sCondition));
            }
        }
    }
    // The first parse and its statements are gone here, since their positions describe the old
    // text. The description is filled from a statement parsed from the new text, so the two agree.
    const CXYString<wchar_t> sNouveau(s.c_str());
    SGardeReferences<CCommandeSql> clNouvelle;
    CCommandeSql* pcl = xpclPremiereVerifiee(pszNom, sNouveau, nFlags, true, piTableManager, clErreurs, clNouvelle);
    clDescription.pi->xInit(sNouveau, pcl, 1, piTableManager);
    return clDescription.piRend();
}
}  // namespace

CCommandeSql* CRequeteManager::__xpclGetCommandeSql(const wchar_t* pszNom, ITableManager* piTableManager,
                                                    const CXYString<wchar_t>& sTexte, int nFlags) {
    if (!pszNom) pszNom = L"";
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, piGetVM());
    SGardeReferences<CCommandeSql> clRequete;
    CCommandeSql* pcl = xpclPremiereVerifiee(pszNom, sTexte, nFlags, false, piTableManager, clErreurs, clRequete);
    // The caller's own reference, taken before clRequete drops the one it holds at the end of the
    // function.
    pcl->AddRef();
    return pcl;
}

ISQLParserInformation* CRequeteManager::__xpiGetNewSQLParserInformation(const wchar_t* pszNom,
                                                                       ITableManager* piTableManager,
                                                                       const CXYString<wchar_t>& sTexte, int nFlags,
                                                                       INAQueryParametersValue* piParametres) {
    // The throwing form: errors reach the caller as exceptions, whereas
    // piGetNewSQLParserInformation below catches them and answers null.
    return xpclGetNewSQLParserInformation(pszNom ? pszNom : L"", piTableManager, sTexte, nFlags, piParametres);
}

ISQLParserInformation* CRequeteManager::piGetNewSQLParserInformation(CXError* pclErreur, const wchar_t* pszNom,
                                                                     ITableManager* piTableManager,
                                                                     const CXYString<wchar_t>& sTexte, int nFlags,
                                                                     INAQueryParametersValue* piParametres) {
    try {
        return xpclGetNewSQLParserInformation(pszNom ? pszNom : L"", piTableManager, sTexte, nFlags, piParametres);
    } catch (CXError& e) {
        if (pclErreur) pclErreur->vCopy(&e);
    } catch (const std::bad_alloc&) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
    }
    return nullptr;
}

ISQLParserInformation* CRequeteManager::piGetNewSQLParserInformationEx(CXError* pclErreur, const wchar_t* pszNom,
                                                                       ITableManager* piTableManager,
                                                                       CSimpleBuffer* pclBuffer, int nFlags,
                                                                       unsigned nNbValeur, CAny* pclValeurs) {
    try {
        // nFlags is this function's own copy, so the saved query's options reach the parse that
        // follows without changing the caller's flags. The values go into the text here, so no
        // parameter source is passed on.
        const CXYString<wchar_t> sTexte =
            __xclGetRequete(pszNom, piTableManager, pclBuffer, &nFlags, nNbValeur, pclValeurs, 1);
        return xpclGetNewSQLParserInformation(pszNom ? pszNom : L"", piTableManager, sTexte, nFlags, nullptr);
    } catch (CXError& e) {
        if (pclErreur) pclErreur->vCopy(&e);
    } catch (const std::bad_alloc&) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
    }
    return nullptr;
}

IDataAccess* CRequeteManager::piGetDataAccess(CXError* pclErreur, const wchar_t* pszNom, int nFlags,
                                              const CCompatAnsiUnicode& clCompat, ITableManager* piTableManager,
                                              CSimpleBuffer* pclBuffer, unsigned nNbValeur, CAny* pclValeurs,
                                              const IQueryExecution* piExecution) {
    CXYString<wchar_t> sTexte;
    // Mode 0 is used here, while the other readers of a saved query in these operations pass 1.
    // The flags completed by the call are the ones used for the run below.
    if (!bGetRequete(pclErreur, sTexte, pszNom, piTableManager, pclBuffer, &nFlags, nNbValeur, pclValeurs, 0))
        return nullptr;
    // Through the interface, as the virtual machine would call it.
    IRequeteManager* pi = this;
    return pi->piGetDataAccess(pclErreur, pszNom, nFlags, clCompat, piTableManager, sTexte, nullptr, piExecution);
}



ICommandeSql* CRequeteManager::piPrepare(ITableManager* piTableManager, const wchar_t* pszNom,
                                         CSimpleBuffer* pclBuffer, int nFlags, CXError* pclErreur) {
    CXYString<wchar_t> sTexte;
    // No values are supplied at preparation; they can be given afterwards through
    // vpiRemplaceParameters.
    if (!bGetRequete(pclErreur, sTexte, pszNom, piTableManager, pclBuffer, &nFlags, 0, nullptr, 1)) return nullptr;
    return piPrepare(piTableManager, pszNom, sTexte, nFlags, pclErreur);
}

// Prepares the first statement of the text and checks it without building an access. Errors 19, 20
// and 21 tell apart a failed parse, an empty text and a failed check.
ICommandeSql* CRequeteManager::piPrepare(ITableManager* piTableManager, const wchar_t* pszNom,
                                         const CXYString<wchar_t>& sTexte, int nFlags, CXError* pclErreur) {
    if (!pszNom) pszNom = L"";
    try {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, piGetVM());
        CParserSql clParser(sTexte, &clErreurs, (nFlags & 0x40) ? 1 : 0);
        if (!SectionCritique_bParse(&clParser))
            xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 19, SQLERR_REQUETE, pszNom, clErreurs.pszGetMessage());
        if (clParser.nGetNbRequete() == 0) xThrowErrorSQL(1, 20, SQLERR_REQUETE, pszNom, L"");
        // Still without a reference of its own: the parser stays alive through the checks, so a
        // failure here has nothing to release.
        CCommandeSql* pcl = clParser.pclGetRequete(0);
        if (auto* pclRub = pclComme<CCommandeSqlRub>(pcl)) pclRub->vSetTableManager(piTableManager);
        CCorrecteurSqlNQExec clCorrecteur(&clErreurs, piTableManager);
        clCorrecteur.SetFlag(CCorrecteurSql::FLAG_EXECUTION_CLIENT, true);
        if (!pcl->bVerification(&clCorrecteur))
            xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 21, SQLERR_REQUETE, pszNom, clErreurs.pszGetMessage());
        // Run again and again by its caller: a run's end keeps its clauses.
        pcl->SetPrepare(true);
        // Taken before the return destroys the parser, so that the statement outlives it.
        pcl->AddRef();
        return pcl;
    } catch (CXError& e) {
        if (pclErreur) pclErreur->vCopy(&e);
    } catch (const std::bad_alloc&) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
    }
    return nullptr;
}

int CRequeteManager::vbGetCodeSQLFromKVR(ITableManager* piTableManager, const wchar_t* pszNom, int* pnFlags,
                                         CSimpleBuffer* pclBuffer, unsigned nNbValeur, CAny* pclValeurs,
                                         CXYString<wchar_t>& sTexte, CXError& clErreur) {
    // The caller's flags are passed by address and receive the saved query's options; null is
    // accepted. The answer is 1 with the text in sTexte, or 0 with the error in clErreur.
    return bGetRequete(&clErreur, sTexte, pszNom, piTableManager, pclBuffer, pnFlags, nNbValeur, pclValeurs, 1) ? 1 : 0;
}

int CRequeteManager::vbIsVersionKVR17(CSimpleBuffer* pclBuffer) { return CSqlSauve::bIsVersionKVR17(pclBuffer) ? 1 : 0; }

// Answers a statement with the values put in. The result is a filled duplicate, a new EXPLAIN
// around one, or the given statement itself with a further reference when there is nothing to
// fill. Null means failure; for an object that is not a CCommandeSql, clErreur is left untouched.
ICommandeSql* CRequeteManager::vpiRemplaceParameters(ICommandeSql* piRequete, ITTableau<CAny&>& tabValeurs,
                                                    CXError& clErreur) {
    auto* pcl = dynamic_cast<CCommandeSql*>(piRequete);
    if (!pcl) return nullptr;
    try {
        if (tabValeurs.vnGetNbElement() == 0) {
            pcl->AjouteExternePrepare();
            pcl->AddRef();
            return pcl;
        }
        // An EXPLAIN: a new EXPLAIN of the explained statement with its
        // values (the statement given stays as it is).
        if (pcl->eGetType() == eREQUETE_EXPLAIN && pcl->piGetExplainSource()) {
            ICommandeSql* piSource = pcl->piGetExplainSource();
            // The recursion fills the explained statement by the same rules, so an EXPLAIN of an
            // UPDATE gets a duplicate of that UPDATE. A null answer is passed on, with whatever
            // the inner call put into clErreur.
            ICommandeSql* piAvecValeurs = vpiRemplaceParameters(piSource, tabValeurs, clErreur);
            if (!piAvecValeurs) return nullptr;
            auto* pclAvecValeurs = dynamic_cast<CCommandeSql*>(piAvecValeurs);
            // The explained statement came back as itself, so a new EXPLAIN would bring nothing.
            // What the inner call added to it is given back, and the EXPLAIN received is returned
            // as in the case without values.
            if (piAvecValeurs == piSource || !pclAvecValeurs) {
                piAvecValeurs->dwExternalRelease();
                pcl->AjouteExternePrepare();
                pcl->AddRef();
                return pcl;
            }
            auto* pclExplain = new CRequeteExplain(pcl->vbIsTousLiterauxUnicode(), pcl->clGetCompatAnsiUnicode(),
                                                   static_cast<eOptimizerVersion>((pcl->nGetFlags() >> 5) & 3),
                                                   pcl->vbUseTablePhysicalName());
            pclExplain->AddRef();
            if (pcl->pszGetCodeSQLSousRequete())
                pclExplain->SetCodeSQLSousRequete(CXYString<wchar_t>(pcl->pszGetCodeSQLSousRequete()));
            pclExplain->SetSource(pclAvecValeurs);
            return pclExplain;
        }
        // A duplicate of the statements that take values; the values go
        // into the duplicate's tree and the statement given stays as it is.
        CCommandeSqlRub* pclCopie = nullptr;
        // The type picks the duplicating method. Types not listed leave pclCopie null, as does a
        // failed cast.
        switch (pcl->eGetType()) {
            case eREQUETE_SELECT:
            case eREQUETE_UNION:
                if (auto* pclSelect = pclComme<CRequeteSelect>(pcl)) pclCopie = pclSelect->xpclDuplique();
                break;
            case eREQUETE_UPDATE:
                if (auto* pclUpdate = dynamic_cast<CRequeteUpdate*>(pcl)) pclCopie = pclUpdate->xpclGetDuplicate();
                break;
            case eREQUETE_INSERT:
                if (auto* pclInsert = dynamic_cast<CRequeteInsert*>(pcl)) pclCopie = pclInsert->xpclGetDuplicate();
                break;
            case eREQUETE_DELETE:
                if (auto* pclDelete = dynamic_cast<CRequeteDelete*>(pcl)) pclCopie = pclDelete->xpclGetDuplicate();
                break;
            default: break;
        }
        // No duplicate was made, so the values are ignored and the statement itself is returned,
        // as for an empty array.
        if (!pclCopie) {
            pcl->AjouteExternePrepare();
            pcl->AddRef();
            return pcl;
        }
        CParameterValueSet clValeurs;
        // Values are matched by position, so the order of the array counts: element 0 is added
        // first. Addresses of the caller's elements are passed, so the array must stay alive
        // during the call.
        for (int i = 0; i < tabValeurs.vnGetNbElement(); ++i) clValeurs.AjouteValeurPosition(&tabValeurs.vGetElement(i));
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, piGetVM());
        bool bRemplace = false;
        try {
            bRemplace = pclCopie->bRemplaceParamArbre(clValeurs, &clErreurs);
        } catch (...) {
            // The duplicate is held by a plain pointer, so it has to be released by hand before
            // the exception goes on to the handlers below.
            pclCopie->dwRelease();
            throw;
        }
        if (!bRemplace) {
            pclCopie->dwRelease();
            // The replacement can also refuse without recording an error; null is then returned
            // and clErreur keeps its previous content.
            if (clErreurs.bErreurEnCours() || clErreurs.nGetDerniereErreur()) {
                try {
                    // Thrown and caught on the spot: this builds the CXError with the same
                    // function as the other errors and then copies it into clErreur.
                    xThrowErrorSQL(&clErreurs, 1, 7, SQLERR_REQUETE, L"", clErreurs.pszGetMessage());
                } catch (CXError& e) {
                    clErreur.vCopy(&e);
                }
            }
            return nullptr;
        }
        // No AddRef here, unlike the other exits: the duplicate leaves with the reference that the
        // failure paths above drop with dwRelease.
        return pclCopie;
    } catch (CXError& e) {
        clErreur.vCopy(&e);
    } catch (const std::bad_alloc&) {
        clErreur.SetErrorNoMemory();
    }
    return nullptr;
}

namespace {
// The statements of an editor analysis, one reference each, dropped when
// the caller releases the array.
class CTableauRequetes final : public ITTableau<ICommandeSql*> {
public:
    int vnGetVersionITTableau() override { return 1; }
    // The object destroys itself, so it must have been created with new and must not be used after
    // this call.
    void vRelease() override { delete this; }
    int vnGetNbElement() override { return static_cast<int>(m_tab.size()); }
    // The index must lie between 0 and the count minus 1. The pointer is borrowed from the array:
    // a caller that wants it after vRelease must add its own reference.
    ICommandeSql* vGetElement(int nIndice) override { return m_tab[static_cast<size_t>(nIndice)]; }
    std::vector<CCommandeSql*> m_tab;

private:
    // Private, so that outside code cannot delete the array or place it on the stack and has to go
    // through vRelease.
    ~CTableauRequetes() {
        for (CCommandeSql* pcl : m_tab) pcl->dwRelease();
    }
};
}  // namespace

// Parses a text for an editor and returns its statements without checking them against the data,
// so a statement with correct syntax is listed even if its names are unknown.
ITTableau<ICommandeSql*>* CRequeteManager::piStartAnalyseEdition(CXError* pclErreur, ITableManager* piTableManager,
                                                                 const CXYString<wchar_t>& sTexte, int nFlags) {
    CTableauRequetes* pclTableau = nullptr;
    try {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, piGetVM());
        CParserSql clParser(sTexte, &clErreurs, (nFlags & 0x40) ? 1 : 0);
        clParser.SetParametresRequete(0, 0, s_nVersionOptimiseur(nFlags), 0, (nFlags & 0x1000) ? 1 : 0);
        if (!SectionCritique_bParse(&clParser))
            xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 10, SQLERR_REQUETE, L"", clErreurs.pszGetMessage());
        if (clParser.nGetNbRequete() == 0) xThrowErrorSQL(1, 18, SQLERR_REQUETE, L"", L"");
        pclTableau = new CTableauRequetes();
        // Reserved so that push_back cannot fail after the AddRef in the loop.
        pclTableau->m_tab.reserve(static_cast<size_t>(clParser.nGetNbRequete()));
        for (int i = 0; i < clParser.nGetNbRequete(); ++i) {
            CCommandeSql* pcl = clParser.pclGetRequete(i);
            pcl->AddRef();
            // Stored before the table manager and the name are set: if one of those steps throws,
            // releasing the array also drops this statement's reference.
            pclTableau->m_tab.push_back(pcl);
            if (auto* pclRub = pclComme<CCommandeSqlRub>(pcl)) pclRub->vSetTableManager(piTableManager);
            if (auto* pclSelect = pclComme<CRequeteSelect>(pcl)) pclSelect->SetNomRequete(L"Analyse");
        }
        return pclTableau;
    } catch (CXError& e) {
        if (pclErreur) pclErreur->vCopy(&e);
    } catch (const std::bad_alloc&) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
    }
    // Reached after a handler. The array is null if the parse failed; otherwise it is released
    // with the statements collected so far.
    if (pclTableau) pclTableau->vRelease();
    return nullptr;
}

// A lone expression over one data source: parsed through the grammar's
// expression entry, wrapped with its own expression command and checked
// against the data source's items. The connection description the host
// passes has no interface of its own here: the command keeps none.
IExpEvaluable* CRequeteManager::vpiGetExpression(const CXYString<wchar_t>& sTexte, INQDataSourceDescription* piSource,
                                                 IDataAccessSqlOp* piAcces, INAConnectionDescription*, int nFlags,
                                                 CXError* pclErreur) {
    CExpEvaluableAutonome* pclExpression = nullptr;
    try {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, piGetVM());
        // Gives an empty text instead of a null message, so the formatting never receives a null
        // pointer.
        const auto pszMessage = [&clErreurs] { return clErreurs.pszGetMessage() ? clErreurs.pszGetMessage() : L""; };
        {
            CParserSql clParser(sTexte, &clErreurs, (nFlags & 0x40) ? 1 : 0);
            // The optimizer version is fixed here; the flag bits that s_nVersionOptimiseur reads
            // have no effect on an expression.
            clParser.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 1);
            if (!SectionCritique_bParse(&clParser))
                xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 25, SQLERR_EXPRESSION, L"", pszMessage());
            // Null when the text parsed but was not a lone expression; error 26 reports it
            // separately from the syntax error 25.
            COpExpression* pclNoeud = clParser.pclGetExpressionSimple();
            if (!pclNoeud) xThrowErrorSQL(1, 26, SQLERR_EXPRESSION, L"", L"");
            pclExpression = new CExpEvaluableAutonome(piSource, nullptr, pclNoeud, (nFlags & 0x800) != 0);
            // Wrapped and referenced while the parser still exists, since the node comes from it.
            // From here on, a failure is undone by the dwRelease at the end.
            pclExpression->AddRef();
        }
        CCorrecteurExpression clCorrecteur(&clErreurs, piSource);
        if (!pclExpression->bVerifieEtInitialise(&clCorrecteur, piAcces))
            xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 27, SQLERR_EXPRESSION, L"", pszMessage());
        return pclExpression;
    } catch (CXError& e) {
        if (pclErreur) pclErreur->vCopy(&e);
    } catch (...) {
        // Anything other than a CXError is reported as a lack of memory, whatever its type, so no
        // exception leaves this operation through the block above.
        if (pclErreur) pclErreur->SetErrorNoMemory();
    }
    if (pclExpression) pclExpression->dwRelease();
    return nullptr;
}

void CRequeteManager::__FreeTabSortItem() {
    // The names are freed before the array that holds their pointers. Both must come from malloc
    // or a related function, since free releases them.
    for (int i = 0; i < m_nNbTri; ++i) std::free(m_pstTri[i].pszNom);
    std::free(m_pstTri);
    // Resetting both fields makes a second call harmless: the loop runs zero times and free
    // accepts null.
    m_pstTri = nullptr;
    m_nNbTri = 0;
}

// Appends two fixed lines to the file named by the path. It has no error parameter: a file that
// cannot be opened is reported by throwing, and a null path is treated as an empty one.
void CRequeteManager::vXAllocCountDump(const wchar_t* pszChemin) {
    if (!pszChemin) pszChemin = L"";
    const int nLongueur = static_cast<int>(std::wcslen(pszChemin));
    // fopen takes a narrow path, so the wide one is encoded as UTF-8. The string is sized first
    // because the encoder writes straight into its buffer.
    std::string sChemin(static_cast<size_t>(UTF8_nEncodedLength(pszChemin, nLongueur)), '\0');
    UTF8_nEncode(pszChemin, nLongueur, sChemin.data(), static_cast<int>(sChemin.size()));
    FILE* f = std::fopen(sChemin.c_str(), "a");
    if (!f) {
        // Saved at once, because the calls that build the error could change errno before it is
        // read.
        const int nErreur = errno;
        _CXErrorModule28 clErreur;
        clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
        clErreur.InitModInfo(&gstMyModuleInfo28, 1);
        clErreur.SetSystemErrorParam(nErreur);
        clErreur.AddUserMessageFirst(&gstMyModuleInfo28, SQLMSG_CREATION_FICHIER, pszChemin);
        throw clErreur;
    }
    // The file is open in append mode, so repeated calls add their lines after the existing
    // content.
    std::fputs("## KV250SQL 25.0.480.1\n", f);
    std::fputs("## XAllocCount disabled\n", f);
    std::fclose(f);
}
