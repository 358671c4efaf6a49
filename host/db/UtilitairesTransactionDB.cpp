#include "host/db/UtilitairesTransactionDB.h"

#include "host/db/ContexteDB.h"

namespace kvdb {

const wchar_t* CUtilitairesTransactionDB::vpszGetMotDePasse(INQContextExtended* piContexte, const wchar_t* pszFichier,
                                                            uint64_t nAcces) {
    if (nAcces != NQ_ACCES_MOT_DE_PASSE_TRS || !pszFichier) return nullptr;
    auto* pc = dynamic_cast<CContexteDB*>(piContexte);
    const std::wstring* ps = pc ? pc->psGetMotDePasse(pszFichier) : nullptr;
    if (!ps) return nullptr;
    m_sMotDePasse = *ps;
    return m_sMotDePasse.c_str();
}

INQTransactionUtils* pNouveauxUtilitairesTransactionDB() { return new CUtilitairesTransactionDB(); }

}  // namespace kvdb
