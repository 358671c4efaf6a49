// The table of named documents: names the application gives its documents,
// compared without regard to letter case. The table owns the contexts; a
// context handed out stays alive while the caller holds it, even when
// another thread removes its name meanwhile.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "xml/classique/XMLDocContexte.h"

class CTableDocumentXML {
public:
    // The module's one table.
    static CTableDocumentXML& s_Table();

    std::shared_ptr<CXMLDocContexte> pclGetDocument(const wchar_t* pszNom);
    // Creates a context with an empty document under that name (the caller
    // checked that the name is free).
    std::shared_ptr<CXMLDocContexte> pclAjouteDocument(const wchar_t* pszNom);
    bool bSupprimeDocument(const wchar_t* pszNom);
    void DeleteAllDocument();
    size_t nNbDocument();

private:
    struct CMoinsSansCasse {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    std::recursive_mutex m_verrou;
    std::map<std::wstring, std::shared_ptr<CXMLDocContexte>, CMoinsSansCasse> m_documents;
};
