/*
 * Turns a table name and condition text into a verified WHERE statement, then answers questions
 * about it and about the table manager's descriptions. xInit drives the work: it parses the text,
 * normalises the WHERE while taking the literal values out, and parses the normalised text again,
 * so the statement kept matches the condition handed out. The expression, enumeration and type
 * getters read that statement and return null or 0 while there is none. The description and
 * physical name lookups need only the table manager that xInit stores, so they too depend on that
 * call coming first.
 */
#include "sql/filter/FilterADO.h"

#include "base/abi/ICommandeSql.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/ModuleSQL.h"
#include "sql/module/SQLFilterManager.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

// Gives back the one reference held on the statement. The table manager is not released, because
// xInit takes no reference on it.
CFilterADO::~CFilterADO() {
    if (m_pclRequeteFiltre) m_pclRequeteFiltre->dwRelease();
}

// Replaces the held statement in two stages. A syntax error is thrown while the new statement is
// still local, so the previous one stays in place. Once the swap is done, any failure ends in the
// catch block, and the filter then holds no statement at all.
void CFilterADO::__xParse(const wchar_t* pszTable, const CXYString<wchar_t>& sTexte) {
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    // Evaluated at each throw, so it picks up whatever message clErreurs holds by then; a null
    // message becomes an empty string.
    const auto pszMessage = [&clErreurs] { return clErreurs.pszGetMessage() ? clErreurs.pszGetMessage() : L""; };
    CCommandeSqlWhere* pclRequete = nullptr;
    {
        CParserSql clParser(sTexte, &clErreurs, 1);
        // No conversion record of the caller's: the 16-bit compatibility; the
        // newest optimizer; not parsed to be executed here.
        clParser.SetParametresRequete(CCompatAnsiUnicode::Compat16.nGetMode(), CCompatAnsiUnicode::Compat16.nGetVersion(),
                                      eOPTIMIZER_NOUVEAU, 0, 0);
        if (!SectionCritique_bParse(&clParser)) xThrowErrorSQL(&clErreurs, 6, 1, SQLERR_FILTRE, pszMessage());
        pclRequete = clParser.pclGetRequeteFiltre();
    }
    // The old statement goes only now that the new parse has succeeded. The member takes over the
    // reference obtained from the parser, and the destructor, the next parse or the catch block
    // gives it back.
    if (m_pclRequeteFiltre) m_pclRequeteFiltre->dwRelease();
    m_pclRequeteFiltre = pclRequete;
    try {
        if (!m_pclRequeteFiltre) xThrowErrorSQL(&clErreurs, 6, 3, SQLERR_FILTRE, pszMessage());
        // The parsed text is only a condition, so the table has to be added by hand. This, the
        // pass-through flag and the table manager are all set before bVerification, which works on
        // the statement as configured here.
        m_pclRequeteFiltre->nAjouteTable(pszTable ? pszTable : L"", nullptr, nullptr, nullptr);
        // The table lives in another database reached by pass-through.
        m_pclRequeteFiltre->clGetQuiExecute().m_bPassThrough = 1;
        m_pclRequeteFiltre->vSetTableManager(m_piTableManager);
        CCorrecteurSqlNQExec clCorrecteur(&clErreurs, m_piTableManager);
        if (!m_pclRequeteFiltre->bVerification(&clCorrecteur))
            xThrowErrorSQL(&clErreurs, 6, 2, SQLERR_FILTRE, pszMessage());
        // Each column must name an item of the table.
        if (const wchar_t* pszInconnue = __pszColonneInconnue(pszTable, m_pclRequeteFiltre->pclGetWhere())) {
            // pszInconnue comes from a column of the statement still held, so the error must be
            // built here, before the catch block releases that statement. Raising it into
            // clErreurs first lets pszMessage return its text for the throw.
            clErreurs.SetInfoColonne(pszTable, pszInconnue);
            clErreurs.bLeveErreur(10, tagRECT{}, pszInconnue, pszTable ? pszTable : L"");
            xThrowErrorSQL(&clErreurs, 6, 2, SQLERR_FILTRE, pszMessage());
        }
    } catch (...) {
        // Clearing the pointer after the release keeps the destructor and the next parse from
        // releasing the same statement twice, and makes the getters answer null or 0.
        if (m_pclRequeteFiltre) m_pclRequeteFiltre->dwRelease();
        m_pclRequeteFiltre = nullptr;
        throw;
    }
}

// Walks the tree depth first and stops at the first column the table doesn't have. For a condition
// with columns A, X and Y where only A exists, the result is X and Y is never looked up. Without a
// table manager nothing can be checked, so null is returned as if every column were known.
const wchar_t* CFilterADO::__pszColonneInconnue(const wchar_t* pszTable, const COpExpression* pcl) const {
    if (!pcl || !m_piTableManager) return nullptr;
    if (const auto* pclColonne = dynamic_cast<const COpColonne*>(pcl)) {
        const wchar_t* pszNom = pclColonne->pclGetColonne()->pszGetNom();
        ITableDesc* piDesc = m_piTableManager->vpiGetDescription(pszTable, nullptr);
        // A table without a description makes its columns count as unknown. The answer is stored
        // before the description is released.
        const bool bConnue = piDesc && piDesc->piGetItem(pszNom);
        if (piDesc) piDesc->vRelease();
        return bConnue ? nullptr : pszNom;
    }
    unsigned n = 0;
    // The loop never changes n itself: it is the cursor that pclOperandeSuivant works with, and a
    // null operand ends the walk.
    while (const COpExpression* pclOperande = pcl->pclOperandeSuivant(n))
        if (const wchar_t* psz = __pszColonneInconnue(pszTable, pclOperande)) return psz;
    return nullptr;
}

// The manager is stored before parsing because __xParse needs it for verification and the column
// check. It is kept as a bare pointer and used again by later lookups, so it must stay valid for
// as long as the filter is queried.
void CFilterADO::xInit(ITableManager* piTableManager, const wchar_t* pszTable, const wchar_t* pszCondition) {
    m_piTableManager = piTableManager;
    __xParse(pszTable, CXYString<wchar_t>(pszCondition ? pszCondition : L""));
    COpExpression* pclWhere = m_pclRequeteFiltre ? m_pclRequeteFiltre->pclGetWhere() : nullptr;
    // With no WHERE there is nothing to normalise, and the statement of the first parse is the one
    // kept.
    if (!pclWhere) return;
    m_sCondition = CXYString<wchar_t>();
    pclWhere->vxNormalize(&m_sCondition, &m_clTabValParser);
    // This releases the first statement, so pclWhere must not be used after this call.
    __xParse(pszTable, m_sCondition);
}

// The enumerator is the statement itself, with no reference added: the pointer is good only until
// the next parse or the end of the filter.
IEnumInfoRubrique* CFilterADO::piGetEnumInfoRubrique() {
    return m_pclRequeteFiltre ? static_cast<IEnumInfoRubrique*>(m_pclRequeteFiltre) : nullptr;
}

CFilterADO::PFNVUE CFilterADO::ms_pfnVue = nullptr;

// The module's managers hand out pass-through filters made here.
[[maybe_unused]] static const bool s_bFabriqueInfoParser =
    (CSQLFilterManager::ms_pfnNouvelleInfoParser = [] { return static_cast<ISQLParserInformation*>(new CFilterADO); },
     true);

IExpOpExpression* CFilterADO::pclGetExpressionFiltre() {
    COpExpression* pclWhere = m_pclRequeteFiltre ? m_pclRequeteFiltre->pclGetWhere() : nullptr;
    return pclWhere && ms_pfnVue ? ms_pfnVue(pclWhere) : nullptr;
}

int CFilterADO::eGetType() { return m_pclRequeteFiltre ? m_pclRequeteFiltre->eGetType() : 0; }

int CFilterADO::bDLLCompatible(unsigned n1, unsigned n2, unsigned* pn) { return SQL_bDLLCompatible(n1, n2, pn); }

INAItemDescription* CFilterADO::xpiGetNAItemDescription(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (!m_piTableManager) return nullptr;
    ITableDesc* piDesc = m_piTableManager->vpiGetDescription(pszFichier, nullptr);
    if (!piDesc) return nullptr;
    IItem* piItem = piDesc->piGetItem(pszRubrique);
    INAItemDescription* piAnswer = piItem ? piItem->piGetDescription() : nullptr;
    piDesc->vRelease();
    return piAnswer;
}

// Looks the item up by its original names. Unlike the overload taking two names, which lets
// exceptions through, this one turns them into null.
INAItemDescription* CFilterADO::xpiGetNAItemDescription(IInfoRubrique* piRubrique) {
    if (!piRubrique) return nullptr;
    const wchar_t* pszFichier = piRubrique->pszGetNomFichierOriginal();
    const wchar_t* pszRubrique = piRubrique->pszGetNomRubriqueOriginale();
    if (!pszFichier || !pszRubrique) return nullptr;
    try {
        return xpiGetNAItemDescription(pszFichier, pszRubrique);
    } catch (...) {
        return nullptr;
    }
}

INQDataSourceDescription* CFilterADO::xpiGetNADataSourceDescription(IInfoFrom* piFrom) {
    const wchar_t* pszNom = piFrom ? piFrom->pszGetNom() : nullptr;
    return pszNom ? xpiGetNADataSourceDescription(pszNom) : nullptr;
}

INQDataSourceDescription* CFilterADO::xpiGetNADataSourceDescription(const wchar_t* pszNom) {
    if (!m_piTableManager) return nullptr;
    // Passing an error object lets the code below tell a source that is merely absent, which gives
    // null, from a lookup that failed, which throws. The other lookups here pass null instead.
    CXError clErreur(&gstMyModuleInfo28);
    ITableDesc* piDesc = m_piTableManager->vpiGetDescription(pszNom, &clErreur);
    if (piDesc) {
        // The data source description lives with the table description: the
        // caller gets a reference of its own (given back by its vRelease)
        // before the table description goes.
        INQDataSourceDescription* pi = piDesc->piGetDataSourceDescription();
        if (pi) pi->vAddRef();
        piDesc->vRelease();
        return pi;
    }
    if (clErreur.eGetErrorLevel() != ERRORLEVEL_AUCUNE) xThrowErrorSQL(&clErreur, 0);
    return nullptr;
}

const wchar_t* CFilterADO::xpszGetPhysicalName(const wchar_t* pszNom) {
    return m_piTableManager ? m_piTableManager->vpszGetPhysicalName(pszNom) : nullptr;
}

// Without a table manager pszResultat is left untouched, so the caller can't count on it having
// been written.
void CFilterADO::GetCurrentPhysicalName(const wchar_t* pszNom, wchar_t* pszResultat) {
    if (m_piTableManager) m_piTableManager->vGetCurrentPhysicalName(pszNom, pszResultat);
}
