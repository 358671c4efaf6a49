// The parser's token values on its clean-up list: a wide text (a name, a
// string literal) or a binary string, each an intrusive list node.
#pragma once
#include "base/containers/ZList.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"

class CZString : public CZList {
public:
    explicit CZString(const CXYString<wchar_t>& s) : m_sTexte(s) {}
    const CXYString<wchar_t>& GetString() const { return m_sTexte; }

private:
    CXYString<wchar_t> m_sTexte;
};

class CZBinaryString : public CZList {
public:
    explicit CZBinaryString(const CKLBIN& s) : m_sBinaire(s) {}
    const CKLBIN& GetBinary() const { return m_sBinaire; }

private:
    CKLBIN m_sBinaire;
};
