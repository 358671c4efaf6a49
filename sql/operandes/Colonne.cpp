#include "sql/operandes/Colonne.h"

#include <cwctype>

#include "base/abi/IDataAccess.h"
#include "base/text/STRLocale.h"

namespace {

bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b))) return false;
    }
    return *a == *b;
}

}  // namespace

CColonne::CColonne(const wchar_t* pszTable, const wchar_t* pszNom, int nIndice, const CInfoToken& clPositionTable,
                   const CInfoToken& clPositionColonne)
    : m_sTable(pszTable ? pszTable : L""), m_sNom(pszNom ? pszNom : L""), m_nIndice(nIndice),
      m_clPositionTable(clPositionTable), m_clPositionColonne(clPositionColonne) {
    if (!m_sTable.bEstVide()) m_dwFlags |= FLAG_TABLE_ECRITE;
}

CColonne::CColonne(const wchar_t* pszNom) : m_sNom(pszNom ? pszNom : L"") {}

CColonne::CColonne(const CColonne& cl) : CZList() { *this = cl; }

CColonne& CColonne::operator=(const CColonne& cl) {
    if (this == &cl) return *this;
    m_sTable = cl.m_sTable;
    m_sNom = cl.m_sNom;
    m_sAlias = cl.m_sAlias;
    m_nIndice = cl.m_nIndice;
    m_nNumColonne = cl.m_nNumColonne;
    m_clPositionTable = cl.m_clPositionTable;
    m_clPositionColonne = cl.m_clPositionColonne;
    m_dwFlags = cl.m_dwFlags;
    return *this;
}

IItemData* CColonne::piGetItemData(IDataAccess* piAcces) const {
    if (!piAcces) return nullptr;
    if (bTableEcrite()) {
        IItemData* pi = piAcces->vpiQuery_GetItemData(pszGetAlias(), pszGetNom(),
                                                      static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0));
        if (pi) return pi;
    }
    return piAcces->piGetItemData(pszGetNom());
}

bool CColonne::bMemeNomComplet(const CColonne& cl) const {
    if (m_nNumColonne >= 0 && m_nNumColonne == cl.m_nNumColonne) return true;
    if (!bEgalSansCasse(pszGetNom(), cl.pszGetNom())) return false;
    if (m_sTable.bEstVide() || cl.m_sTable.bEstVide()) return m_sTable.bEstVide() == cl.m_sTable.bEstVide();
    return bEgalSansCasse(pszGetAlias(), cl.pszGetAlias());
}

CXYString<wchar_t> CColonne::csGetNomComplet() const {
    CXYString<wchar_t> s;
    if (bTableEcrite()) {
        s.nConcat(pszGetAlias());
        s.nConcat(L".");
    }
    s.nConcat(m_sNom);
    return s;
}

void CColonne::GetNomCompletAvecCrochet(CXYString<wchar_t>* ps) const {
    if (bTableEcrite()) ps->nAddPrintf(L"[%ls].", pszGetAlias());
    ps->nAddPrintf(L"[%ls]", pszGetNom());
}

void CColonne::AvecSeparateurEspace(const wchar_t* pszNom, CXYString<wchar_t>* ps) {
    bool bSimple = *pszNom != 0 && !std::iswdigit(static_cast<wint_t>(*pszNom));
    for (const wchar_t* p = pszNom; *p && bSimple; ++p) {
        bSimple = std::iswalnum(static_cast<wint_t>(*p)) || *p == L'_' || *p == L'$' || *p > 0x7F;
    }
    if (bSimple) {
        ps->nConcat(pszNom);
        return;
    }
    ps->nConcat(L"\"");
    for (const wchar_t* p = pszNom; *p; ++p) {
        if (*p == L'"') ps->nConcat(L"\"");
        ps->nConcat(p, 1);
    }
    ps->nConcat(L"\"");
}

bool CColonne::bGetSQL(CXYString<wchar_t>* ps) const {
    ps->nConcat(L" ");
    if (bTableEcrite()) {
        AvecSeparateurEspace(pszGetAlias(), ps);
        ps->nConcat(L".");
    }
    AvecSeparateurEspace(pszGetNom(), ps);
    if (m_nIndice >= 0) ps->nAddPrintf(L"[%d]", m_nIndice);
    if (bFlag(FLAG_JOINTURE_EXTERNE)) ps->nConcat(L" (+)");
    ps->nConcat(L" ");
    return true;
}
