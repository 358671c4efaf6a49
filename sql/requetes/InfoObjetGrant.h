// An object named in a GRANT or REVOKE statement: its name (shared between
// copies, empty when none) and its position in the text as a rectangle
// (left = start column, top = start line, right = end column, bottom = end
// line).
#pragma once
#include <memory>
#include <string>

#include "sql/analyse/InfoToken.h"

class CInfoObjetGrant {
public:
    // Copies the name (empty when null or empty) and the token's position.
    CInfoObjetGrant(const wchar_t* pszNom, const CInfoToken& clPosition);
    // Copies share the name's buffer.
    CInfoObjetGrant(const CInfoObjetGrant&) = default;
    CInfoObjetGrant& operator=(const CInfoObjetGrant&) = default;
    ~CInfoObjetGrant() = default;

    const wchar_t* pszGetNom() const { return m_pNom ? m_pNom->c_str() : L""; }
    tagRECT stGetPosition() const { return m_stPosition; }

private:
    std::shared_ptr<const std::wstring> m_pNom;
    tagRECT m_stPosition;
};
