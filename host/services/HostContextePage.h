// The web-page context of the stand-in machine in the web-server runtime
// (execution product 30), as the connectors' browser step uses it: the
// redirect address of an identification, and the browser played against a
// provider on the loopback server. The browser GETs the authorisation
// address (its "[%STATE%]" replaced by a random state) through a service of
// HostHTTP, which follows no redirect; the provider answers a 302 to the
// redirect address; the browser checks the state came back and answers the
// redirect's request line as UTF-8 text.
//
// The groupware's web page mode: the page mode flag, the current page and
// its language, and the session elements. Between two simulated requests
// (FinRequete) the context keeps each declared element's bytes
// (vbGetDonnees) under its name (vGetNomCompletSansContexte) and releases
// it; an element declared later under that name gets them back
// (vbSetDonnees). The bytes stay in this process.
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/abi/IContextePage.h"

namespace kvhost {

class CHostContextePage final : public IContextePage {
public:
    // ---- The page mode ----
    int vnModePage() override;
    bool vbDeclareElement(ISessionQSxElement* piElement, CXError* pclErreur) override;
    IPageContexte* piGetPageCourante() override;
    void vSetLangue(int nLangue) override;
    bool vbRetireElement(ISessionQSxElement* piElement, CXError* pclErreur, int nReserve) override;

    // Ends the simulated request: keeps the declared elements' bytes and
    // releases them.
    void FinRequete();
    void SetModePage(int n);
    void SetPageCourante(const std::wstring& sNom);  // empty: no current page
    int nLangue() const;
    size_t nElementsDeclares() const;
    // The bytes kept for an element name; a test may put its own there.
    std::optional<std::string> DonneesGardees(const std::wstring& sNom) const;
    void SetDonneesGardees(const std::wstring& sNom, const std::string& sOctets);
    // The answer of the last restoration (vbSetDonnees) at a declaration.
    std::optional<bool> DerniereRestauration() const;
    // Elements released, kept bytes forgotten, mode and page to defaults.
    void OubliePageMode();

    bool vbGetURLRedirection(int nGenre, CXYString<char>& sAdresse) override;
    bool vbEchangeNavigateur(const CXYString<char>& sAdresse, IVM* piVM, const wchar_t* pszFonction,
                             CXYString<char>& sReponse, CXError* pclErreur) override;

    // The redirect address answered for every kind (UTF-8).
    void SetAdresseRedirection(const std::string& s);
    // Makes every exchange fail (the step then reports message 10040).
    void SetEchec(bool b);
    // The address of the last exchange as the browser was sent there.
    std::string sDerniereAdresse() const;

private:
    mutable std::mutex m_mtx;
    std::string m_sRedirection = "http://127.0.0.1/retour";
    std::string m_sDerniere;
    bool m_bEchec = false;
    // ---- The page mode ----
    class CPage final : public IPageContexte {
    public:
        const wchar_t* pszGetNom() const override { return sNom.c_str(); }
        std::wstring sNom;
    };
    int m_nModePage = 1;
    int m_nLangue = 0;
    CPage m_page;
    std::vector<ISessionQSxElement*> m_elements;
    std::map<std::wstring, std::string> m_gardees;
    std::optional<bool> m_bDerniereRestauration;
};

// The process's context, handed out by CHostVM::piGetContextePage while the
// execution product is 30.
CHostContextePage& ContextePage();

}  // namespace kvhost
