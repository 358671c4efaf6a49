// The web-page context of the stand-in machine in the web-server runtime
// (execution product 30), as the connectors' browser step uses it: the
// redirect address of an identification, and the browser played against a
// provider on the loopback server. The browser GETs the authorisation
// address (its "[%STATE%]" replaced by a random state) through a service of
// HostHTTP, which follows no redirect; the provider answers a 302 to the
// redirect address; the browser checks the state came back and answers the
// redirect's request line as UTF-8 text.
#pragma once
#include <mutex>
#include <string>

#include "base/abi/IContextePageOAuth.h"

namespace kvhost {

class CHostContextePage final : public IContextePageOAuth {
public:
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
};

// The process's context, handed out by CHostVM::piGetContextePage while the
// execution product is 30.
CHostContextePage& ContextePage();

}  // namespace kvhost
