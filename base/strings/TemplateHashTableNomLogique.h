// A table from logical names to values: names are compared without regard
// to case and accents (their mapped form, upper case without accents, as
// STR_nCompareW with flags 3 compares them). Several entries may carry the
// same name; a look-up finds the one added last. Entries are kept in the
// order they were added, which is also the order of a walk.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"

template <typename TCle, typename TValeur, typename TArg>
class CTemplateHashTableNomLogique;

template <typename TValeur>
class CTemplateHashTableNomLogique<CXYString<wchar_t>, TValeur, const wchar_t*> {
public:
    // Adds the pair without looking for an entry of the same name (null
    // reads as the empty name).
    bool bAddElement(const wchar_t* pszNom, TValeur v) {
        std::wstring sCle = s_sForme(pszNom);
        m_mapIndex[sCle].push_back(m_vEntrees.size());
        m_vEntrees.push_back({CXYString<wchar_t>(pszNom ? pszNom : L""), std::move(sCle), v});
        return true;
    }
    // The newest entry of that name into *pv (pv may be null); false when none.
    bool bGetElement(const wchar_t* pszNom, TValeur* pv) const {
        auto it = m_mapIndex.find(s_sForme(pszNom));
        if (it == m_mapIndex.end() || it->second.empty()) return false;
        if (pv) *pv = m_vEntrees[it->second.back()].v;
        return true;
    }
    // Removes the newest entry of that name, its value into *pv (pv may be
    // null); false when none.
    bool bDeleteElement(const wchar_t* pszNom, TValeur* pv) {
        auto it = m_mapIndex.find(s_sForme(pszNom));
        if (it == m_mapIndex.end() || it->second.empty()) return false;
        size_t n = it->second.back();
        if (pv) *pv = m_vEntrees[n].v;
        __Retire(n);
        return true;
    }
    // A walk in the order of addition: *pnPosition 0 starts it; false at its
    // end. With bSupprime the entry handed out is removed from the table.
    bool bParseTable(uint32_t* pnPosition, bool bSupprime, TValeur* pv, CXYString<wchar_t>* psNom) {
        if (!pnPosition || *pnPosition >= m_vEntrees.size()) return false;
        size_t n = *pnPosition;
        if (pv) *pv = m_vEntrees[n].v;
        if (psNom) *psNom = m_vEntrees[n].sNom;
        if (bSupprime)
            __Retire(n);
        else
            ++*pnPosition;
        return true;
    }
    void DeleteAll() {
        m_vEntrees.clear();
        m_mapIndex.clear();
    }
    uint32_t dwGetNumElement() const { return static_cast<uint32_t>(m_vEntrees.size()); }

private:
    struct STEntree {
        CXYString<wchar_t> sNom;
        std::wstring sCle;
        TValeur v;
    };

    // The mapped form of a name, in which equal names are equal texts.
    static std::wstring s_sForme(const wchar_t* pszNom) {
        if (!pszNom || !*pszNom) return std::wstring();
        wchar_t* psz = nullptr;
        int n = STR_nCreateMapString(3, &psz, pszNom);
        if (!psz) throw std::bad_alloc();
        std::wstring s(psz, static_cast<size_t>(n > 0 ? n : 0));
        std::free(psz);
        return s;
    }

    void __Retire(size_t n) {
        m_vEntrees.erase(m_vEntrees.begin() + static_cast<std::ptrdiff_t>(n));
        // Renumber the index: the entries after n moved down by one.
        for (auto it = m_mapIndex.begin(); it != m_mapIndex.end();) {
            auto& v = it->second;
            for (size_t k = 0; k < v.size();) {
                if (v[k] == n) {
                    v.erase(v.begin() + static_cast<std::ptrdiff_t>(k));
                    continue;
                }
                if (v[k] > n) v[k]--;
                ++k;
            }
            it = v.empty() ? m_mapIndex.erase(it) : std::next(it);
        }
    }

    std::vector<STEntree> m_vEntrees;
    std::unordered_map<std::wstring, std::vector<size_t>> m_mapIndex;
};
