// Language constants in SQL.
#include "sql/langage/ConstanteKL.h"

#include "base/abi/INQUtil.h"
#include "base/abi/IResolveurKL.h"
#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/langage/KLFunction.h"
#include "sql/module/SQLManager.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/types/GetType.h"

namespace {
// The language has no constant of that name: %1 the name.
constexpr int ERREUR_CONSTANTE_INCONNUE = 83;
}  // namespace

CConstanteKL::CConstanteKL(const wchar_t* pszNom, ICommandeForOp* piRequete)
    : COpExpression(OPCONSTANTEKL, nullptr, nullptr, piRequete) {
    if (pszNom && *pszNom) m_sNom = pszNom;
}

CConstanteKL::CConstanteKL() = default;
CConstanteKL::~CConstanteKL() = default;

bool CConstanteKL::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess*, CGetSqlFlags) {
    ps->nConcat(L" KL.");
    ps->nConcat(pszGetNom());
    return true;
}

bool CConstanteKL::operator==(const COpExpression& cl) const {
    if (cl.eGetOp() != OPCONSTANTEKL) return false;
    const auto* pcl = dynamic_cast<const CConstanteKL*>(&cl);
    return pcl && CXYString<wchar_t>::s_nCompareSouple(pszGetNom(), -1, pcl->pszGetNom(), -1,
                                                        CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0;
}

COpExpression* CConstanteKL::Duplique(int, int) const {
    auto* pcl = new CConstanteKL(m_sNom.pszGet(), pclGetRequete());
    DuplicationVers(pcl);
    pcl->m_clValeur1 = m_clValeur1;
    return pcl;
}

bool CConstanteKL::bVerifie(CCorrecteurSql* pclCorrecteur, int) {
    ICommandeForOp* piRequete = pclGetRequete();
    if (piRequete && piRequete->vbExecuteOnNexquilServer()) return true;
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    const tagRECT stPosition = clGetPosition().stGetPosition();
    _CXErrorModule28 clErreur;
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    IResolveurKL* piResolveur = piUtil ? piUtil->vpiGetResolveurKL(&clErreur) : nullptr;
    if (!piResolveur) {
        CompleteErreurMoteur(clErreur, piUtil != nullptr);
        if (pclErreurs) pclErreurs->bLeveErreur(&clErreur, stPosition);
        return false;
    }
    if (!piResolveur->vbGetConstante(pszGetNom(), &m_clValeur1)) {
        if (pclErreurs) pclErreurs->bLeveErreur(ERREUR_CONSTANTE_INCONNUE, stPosition, pszGetNom());
        return false;
    }
    m_eTypeNQ = CGetType::klGetNQTypeFromKLType(static_cast<uint16_t>(m_clValeur1.nGetTypeCode()));
    return true;
}

void CConstanteKL::Evalue(CAny* pclResultat) {
    if (pclResultat != &m_clValeur1) *pclResultat = m_clValeur1;
}

void CConstanteKL::vxCopyContext(CContext* pclContexte, CConstanteKL* pclSource, CHashTableBounce* pclTable,
                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_sNom = pclSource->m_sNom;
    m_clValeur1 = pclSource->m_clValeur1;
}

COpExpression* CConstanteKL::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                              ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CConstanteKL(), this, pclContexte, pclTable, piInfo, nOptions);
}
