// The sort list handed to the engine's views: ORDER BY's items and orders
// (names from the base allocator, freed with the list), seen by the engine
// through an ITTableau facade that does not own them.
#pragma once
#include <cstdint>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITTableau.h"
#include "sql/requetes/CommandeSql.h"

class CITTableauFacade final : public ITTableau<_stITEMNAMEORDERED> {
public:
    explicit CITTableauFacade(std::vector<_stITEMNAMEORDERED>* ptab) : m_ptab(ptab) {}
    int vnGetVersionITTableau() override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() override { return static_cast<int>(m_ptab->size()); }
    // An index beyond the list grows it with empty items.
    _stITEMNAMEORDERED vGetElement(int i) override {
        if (i < 0) return _stITEMNAMEORDERED{};
        if (static_cast<size_t>(i) >= m_ptab->size()) m_ptab->resize(static_cast<size_t>(i) + 1, _stITEMNAMEORDERED{});
        return (*m_ptab)[static_cast<size_t>(i)];
    }

private:
    std::vector<_stITEMNAMEORDERED>* m_ptab;
};

// A sort list that frees its names on every way out.
class CTableauTriVue {
public:
    CTableauTriVue() = default;
    CTableauTriVue(const CTableauTriVue&) = delete;
    CTableauTriVue& operator=(const CTableauTriVue&) = delete;
    ~CTableauTriVue() { CRequeteSelect::s_LibereTabSortItem(&m_tab); }
    std::vector<_stITEMNAMEORDERED>* ptab() { return &m_tab; }
    CITTableauFacade& clFacade() { return m_clFacade; }
    void Libere() { CRequeteSelect::s_LibereTabSortItem(&m_tab); }

private:
    std::vector<_stITEMNAMEORDERED> m_tab;
    CITTableauFacade m_clFacade{&m_tab};
};

// The mode word of a result view from the query-mode flags word: bits
// 0x2000, 0x80000 and 0x10000 are kept; flag 0x2 gives 0x40 and flag 0x100
// gives 0x800000.
inline int nModeVueDepuisFlags(uint32_t dwFlags) {
    int n = static_cast<int>(dwFlags & (0x2000u | 0x80000u | 0x10000u));
    if (dwFlags & 0x2u) n |= 0x40;
    if (dwFlags & 0x100u) n |= 0x800000;
    return n;
}
