// A name (table, alias, index) held in the database engine's shared string
// cache: the cache counts references, so equal names share one copy. The
// cache is the one of the engine's utility interface the module was given
// (CSQLManager::ms_piNQUtil). A null pointer is an empty name.
#pragma once

class CXCachedString {
public:
    CXCachedString() = default;
    // Shares the cached text and adds a reference.
    CXCachedString(const CXCachedString& cl);
    // Takes the pointer; the source becomes empty.
    CXCachedString(CXCachedString&& cl) noexcept : m_psz(cl.m_psz) { cl.m_psz = nullptr; }
    CXCachedString& operator=(const CXCachedString& cl);
    // Drops the reference on its own text first (nothing for itself).
    CXCachedString& operator=(CXCachedString&& cl) noexcept;
    ~CXCachedString();

    // psz is already a cached text: a reference is added to it and the
    // current one dropped (nothing when it is the current text).
    void SetCached(const wchar_t* psz);
    // Interns psz (null empties); nothing when it is the current pointer.
    void SetString(const wchar_t* psz);
    const wchar_t* pszGet() const { return m_psz; }

private:
    void _Libere() noexcept;
    const wchar_t* m_psz = nullptr;
};

#include "base/strings/kldstr.h"

// A name shared through the engine's string cache when the module has one;
// without a cache (a module not yet given its engine utility) the name is
// kept as an own copy, so that no name is lost. Never null: "" when empty.
class CXNomPartage {
public:
    void SetString(const wchar_t* psz);
    const wchar_t* pszGet() const {
        if (m_c.pszGet()) return m_c.pszGet();
        return m_s.pszGet() ? m_s.pszGet() : L"";
    }
    bool bEstVide() const { return *pszGet() == 0; }

private:
    CXCachedString m_c;
    CXYString<wchar_t> m_s;
};
