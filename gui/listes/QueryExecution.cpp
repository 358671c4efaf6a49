/*
 * Fills the record that its getters read back; null names become empty strings, and the
 * description pointer is never released here.
 */
#include "gui/listes/QueryExecution.h"

CQueryExecution::CQueryExecution(const wchar_t* pszTable, const wchar_t* pszParseItem, bool bReinit, uint32_t dwFlags,
                                 IDescriptionRequeteKL* piDescription)
    : m_bReinit(bReinit ? 1 : 0), m_dwFlags(dwFlags), m_piDescription(piDescription) {
    m_sTable.Set(pszTable ? pszTable : L"");
    m_sParseItem.Set(pszParseItem ? pszParseItem : L"");
}
