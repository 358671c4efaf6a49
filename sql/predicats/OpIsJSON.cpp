/*
 * Evaluates IS [NOT] JSON by turning the operand's value into a yes or no, then applying the
 * negation bit once at the end. Evalue settles numbers, empty texts and some operands already
 * typed as JSON by itself, and hands the other texts to s_bTeste, which runs the reader and
 * compares the top-level kind. bVerifie records whether the operand is typed as JSON, so it has to
 * run before Evalue for the shorter paths to be taken.
 */
#include "sql/predicats/OpIsJSON.h"

#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "sql/json/JSONReader.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/expressions/CopieContexte.h"

namespace {

// Both tables are indexed by m_eType, so their order must follow eISJSON_TYPE.
const wchar_t* const tabTexteSQL[] = {L"", L"VALUE ", L"OBJECT ", L"ARRAY ", L"SCALAR "};
const wchar_t* const tabTexteNormal[] = {L"", L" VALUE", L" OBJECT", L" ARRAY", L" SCALAR"};

// The last comparison needs JSONGENRE and eISJSON_TYPE to number objects, arrays and scalars
// alike.
bool bGenreConvient(EJSONGenre eGenre, eISJSON_TYPE eType) {
    if (eGenre == JSONGENRE_AUCUN) return false;
    if (eType == ISJSON_AUCUN || eType == ISJSON_VALUE) return true;
    return static_cast<int>(eGenre) == static_cast<int>(eType);
}

// Keeps m_eType within the five-entry text tables: a kind of 7, for instance, becomes
// ISJSON_AUCUN.
eISJSON_TYPE eTypeValide(eISJSON_TYPE e) { return e >= ISJSON_AUCUN && e <= ISJSON_SCALAR ? e : ISJSON_AUCUN; }

}  // namespace

COpIsJSON::COpIsJSON(COpExpression* pclOperande, int nNegation, eISJSON_TYPE eType, ICommandeForOp* piRequete)
    : COpExpression(static_cast<eOPEXPRESSION>(OPISJSON), pclOperande, nullptr, piRequete), m_eType(eTypeValide(eType)) {
    if (nNegation & 1) m_nFlagsB |= FLAGB_NEGATION;
    m_eTypeNQ = NQTYPE_BOOLEEN;
}

COpIsJSON::COpIsJSON() : COpExpression() {}

bool COpIsJSON::s_bTeste(const char* psz, eISJSON_TYPE eType, bool bTypeJSON) {
    TypeHandler clHandler(!bTypeJSON);
    JSONReader<TypeHandler> clLecteur(clHandler, psz);
    const bool bLu = clLecteur.bLit();
    // A failed read is final only for text not known to be JSON; otherwise the kind the handler
    // noted decides.
    if (!bLu && !bTypeJSON) return false;
    return bGenreConvient(clHandler.eGetGenre(), eType);
}

void COpIsJSON::Evalue(CAny* pclResultat) {
    if (!m_pclOperande1) {
        _SetResultatBOOLNull(pclResultat);
        return;
    }
    m_pclOperande1->Evalue(pclResultat);
    // A NULL leaves before the negation, so IS NOT JSON also gives NULL.
    if (pclResultat->bIsNull()) return;
    bool bReponse;
    const uint8_t t = pclResultat->nGetTypeCode();
    if (t >= 2 && t <= 15) {
        // A number is a scalar: it is never read.
        bReponse = m_eType == ISJSON_AUCUN || m_eType == ISJSON_VALUE || m_eType == ISJSON_SCALAR;
    } else {
        STOCAW st;
        // Code page 65001 is UTF-8, the encoding s_bTeste expects.
        st.nCodePage = 65001;
        CXYString<char> s;
        pclResultat->__nFillString(s, &st);
        if (s.nGetLength() == 0) bReponse = false;
        else if (m_bOperandeJSON && (m_eType == ISJSON_AUCUN || m_eType == ISJSON_VALUE)) bReponse = true;
        else bReponse = s_bTeste(s.pszGet(), m_eType, m_bOperandeJSON != 0);
    }
    // The inequality inverts the answer when negated: an array tested with IS NOT JSON OBJECT
    // gives false != true, hence true.
    SetBooleen(pclResultat, bReponse != ((m_nFlagsB & FLAGB_NEGATION) != 0));
}

bool COpIsJSON::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (!COpExpression::bVerifie(pclCorrecteur, nMode)) return false;
    // The mark is only ever set here, never cleared; without it texts are read and must parse.
    if (m_pclOperande1 && m_pclOperande1->eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr) == 48)
        m_bOperandeJSON = 1;
    return true;
}

bool COpIsJSON::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
    ps->nConcat((m_nFlagsB & FLAGB_NEGATION) ? L"IS NOT JSON " : L"IS JSON ");
    if (*tabTexteSQL[m_eType]) ps->nConcat(tabTexteSQL[m_eType]);
    return true;
}

void COpIsJSON::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat((m_nFlagsB & FLAGB_NEGATION) ? L" IS NOT JSON" : L" IS JSON");
    if (*tabTexteNormal[m_eType]) ps->nConcat(tabTexteNormal[m_eType]);
}

bool COpIsJSON::operator==(const COpExpression& cl) const {
    if (!COpExpression::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const COpIsJSON*>(&cl);
    return pcl && pcl->m_eType == m_eType && ((pcl->m_nFlagsB ^ m_nFlagsB) & FLAGB_NEGATION) == 0;
}

COpExpression* COpIsJSON::Duplique(int a, int b) const {
    COpExpression* pclOperande = m_pclOperande1 ? m_pclOperande1->Duplique(a, b) : nullptr;
    auto* pcl = new COpIsJSON(pclOperande, (m_nFlagsB & FLAGB_NEGATION) ? 1 : 0, m_eType, pclGetRequete());
    DuplicationVers(pcl);
    // The constructor leaves this mark at 0, so it is carried over for the duplicate to evaluate
    // as its source does.
    pcl->m_bOperandeJSON = m_bOperandeJSON;
    return pcl;
}

void COpIsJSON::vxCopyContext(CContext* pclContexte, COpIsJSON* pclSource, CHashTableBounce* pclTable,
                              ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_eType = pclSource->m_eType;
    m_bOperandeJSON = pclSource->m_bOperandeJSON;
}

COpExpression* COpIsJSON::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                           unsigned nOptions) {
    return pclRemplitCopie(new COpIsJSON(), pclContexte, this, pclTable, piInfo, nOptions);
}
