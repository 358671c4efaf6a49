/*
 * Maps document names to shared contexts in one process-wide table, each method holding the same
 * recursive mutex while it touches the map. Names are ordered by a comparator that folds letter
 * case. Removal takes contexts out of the map under the lock and lets go of them after it, so a
 * removal does not destroy a context while the table is locked.
 */
#include "xml/classique/TableDocumentXML.h"

#include <cwctype>

bool CTableDocumentXML::CMoinsSansCasse::operator()(const std::wstring& a, const std::wstring& b) const {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const wint_t x = std::towlower(static_cast<wint_t>(a[i]));
        const wint_t y = std::towlower(static_cast<wint_t>(b[i]));
        // The first differing folded character decides; with none, the shorter name sorts first,
        // so "ab" and "AB" are one key and "ab" precedes "abc".
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

CTableDocumentXML& CTableDocumentXML::s_Table() {
    static CTableDocumentXML s_table;
    return s_table;
}

std::shared_ptr<CXMLDocContexte> CTableDocumentXML::pclGetDocument(const wchar_t* pszNom) {
    std::lock_guard<std::recursive_mutex> verrou(m_verrou);
    auto it = m_documents.find(pszNom ? pszNom : L"");
    return it == m_documents.end() ? nullptr : it->second;
}

std::shared_ptr<CXMLDocContexte> CTableDocumentXML::pclAjouteDocument(const wchar_t* pszNom) {
    const std::wstring sNom = pszNom ? pszNom : L"";
    auto p = std::make_shared<CXMLDocContexte>(sNom);
    std::lock_guard<std::recursive_mutex> verrou(m_verrou);
    // An equivalent name already present keeps its key and receives the new context.
    m_documents[sNom] = p;
    return p;
}

bool CTableDocumentXML::bSupprimeDocument(const wchar_t* pszNom) {
    std::shared_ptr<CXMLDocContexte> p;
    {
        std::lock_guard<std::recursive_mutex> verrou(m_verrou);
        auto it = m_documents.find(pszNom ? pszNom : L"");
        if (it == m_documents.end()) return false;
        p = std::move(it->second);
        m_documents.erase(it);
    }
    // Destroyed once no other thread works on it.
    return true;
}

void CTableDocumentXML::DeleteAllDocument() {
    std::map<std::wstring, std::shared_ptr<CXMLDocContexte>, CMoinsSansCasse> tous;
    {
        std::lock_guard<std::recursive_mutex> verrou(m_verrou);
        tous.swap(m_documents);
    }
}

size_t CTableDocumentXML::nNbDocument() {
    std::lock_guard<std::recursive_mutex> verrou(m_verrou);
    return m_documents.size();
}
