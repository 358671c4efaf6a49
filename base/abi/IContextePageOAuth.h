// The web-page context of the web-server runtime as the connectors module
// uses it for the browser step of an identification (IVM slot 160 hands it
// out): the redirect address of a kind, and the exchange with the user's
// browser, which answers the request the browser came back with. The whole
// page context, with the groupware's slots, is IContextePage.h.
#pragma once

class CXError;
class IVM;
template <typename T>
class CXYString;

class IContextePageOAuth {
public:
    // The redirect address (UTF-8) the provider must send the browser back to.
    virtual bool vbGetURLRedirection(int nGenre, CXYString<char>& sAdresse) = 0;
    // Sends the browser to the address (its "[%STATE%]" replaced by a state
    // of the exchange, checked when the browser comes back) and gives back
    // the request line it came back with (UTF-8); false when the exchange
    // failed.
    virtual bool vbEchangeNavigateur(const CXYString<char>& sAdresse, IVM* piVM, const wchar_t* pszFonction,
                                     CXYString<char>& sReponse, CXError* pclErreur) = 0;

protected:
    ~IContextePageOAuth() = default;
};
