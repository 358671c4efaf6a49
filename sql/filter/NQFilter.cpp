#include "sql/filter/NQFilter.h"

#include <stdexcept>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/values/Any.h"
#include "sql/filter/Condition.h"

CNQFilter::~CNQFilter() { _xReset(0); }

bool CNQFilter::bIsActif() { return m_bActif && CInterval::bIsActif(); }

void CNQFilter::_xReset(int) {
    if (CInterval::bIsActif()) {
        _Reset();
        m_bToutesValeurs = 0;
    }
    m_bActif = 0;
    m_sConditionPlus = CXYString<wchar_t>();
    if (m_pclConditionSimple) m_pclConditionSimple->dwRelease();
    m_pclConditionSimple = nullptr;
}

namespace {

bool bBinaire(const CAny* pcl, const unsigned char** pp, TAILLEANY* pn) {
    if (!pcl || pcl->nGetTypeCode() != 28) return false;
    const void* p = nullptr;
    if (pcl->nGetDataAdr(&p) != 0 || pcl->nGetDataSize(pn) != 0) return false;
    *pp = static_cast<const unsigned char*>(p);
    return true;
}

}  // namespace

bool CNQFilter::bIsMinKey(const CAny* pcl) {
    const unsigned char* p = nullptr;
    TAILLEANY n = 0;
    return bBinaire(pcl, &p, &n) && n == 0;
}

bool CNQFilter::bIsMaxKey(const CAny* pcl) {
    const unsigned char* p = nullptr;
    TAILLEANY n = 0;
    if (!bBinaire(pcl, &p, &n) || n == 0 || !p) return false;
    for (TAILLEANY i = 0; i < n; ++i)
        if (p[i] != 0xFF) return false;
    return true;
}

bool CNQFilter::bDescendantKey() const {
    if (!m_piDataAccess) return false;
    IItemData* pi = m_piDataAccess->piGetItemData(m_sNomCle.pszGet());
    IItem* piItem = pi ? pi->piGetItem() : nullptr;
    return piItem && (piItem->dwGetFlags() & 0x400) != 0;
}

// Condition texts need the statement checker of filters, which this module
// does not hold yet: a text with a table manager is refused plainly rather
// than ignored.
void CNQFilter::_xCreatePreFilter(const CXYString<wchar_t>&, int, const wchar_t*) {
    throw std::logic_error("engine filter: condition texts are not available");
}

void CNQFilter::xInit(const wchar_t* pszCle, const CAny* pclMin, int bMinIn, const CAny* pclMax, int bMaxIn,
                      const CXYString<wchar_t>& sCondition, int nOption) {
    _xReset(1);
    _Reset();
    SetValMin(pclMin, bMinIn);
    SetValMax(pclMax, bMaxIn);
    CInterval::SetActif(1);
    m_bToutesValeurs = (!pclMin || bIsMinKey(pclMin)) && (!pclMax || bIsMaxKey(pclMax));
    if (sCondition.nGetLength() > 0 && m_piTableManager) _xCreatePreFilter(sCondition, nOption, pszCle);
    m_bActif = 1;
    if (pszCle) m_sNomCle = pszCle;
}

void CNQFilter::xInit(const CXYString<wchar_t>& sCondition, int nOption, const wchar_t* pszCle) {
    _xReset(1);
    if (m_piTableManager) _xCreatePreFilter(sCondition, nOption, pszCle);
    _Reset();
    SetValMin(nullptr, 1);
    SetValMax(nullptr, 1);
    CInterval::SetActif(1);
    m_bToutesValeurs = 1;
    m_bActif = 1;
    if (pszCle) m_sNomCle = pszCle;
}
