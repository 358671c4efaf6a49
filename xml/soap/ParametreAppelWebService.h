// The record of one SOAP call while it is prepared, sent and answered: the
// operation's name, the parameter values, the HTTP settings and the result.
// It lives on the caller's stack for one call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/IDocumentWSDL.h"

#include "base/values/Any.h"
#include "xml/soap/InfoWS.h"

class CCheminXPathASigner;
class CEntiteXSD;
class CMTOMAnalyser;
class CReponseWS;
class CXError;
class IAppelProcedure;
class IVM;

class CParametreAppelWebService {
public:
    // Value types that hold an object: a parameter of either type makes the
    // call's parameters not simple.
    static constexpr int kTYPE_OBJET_VM = 108;
    static constexpr int kTYPE_OBJET = 111;

    explicit CParametreAppelWebService(const wchar_t* pszOperation);
    // The name in UTF-8.
    explicit CParametreAppelWebService(const char* pszOperation);
    virtual ~CParametreAppelWebService();
    CParametreAppelWebService(const CParametreAppelWebService&) = delete;
    CParametreAppelWebService& operator=(const CParametreAppelWebService&) = delete;

    // Fills from a call of an operation: its virtual machine and parameters;
    // false when a parameter cannot be read (the error is the call's).
    bool bInitialise(IAppelProcedure* piAppel, CXError* pclErreur);

    // Fills from the arguments of the language function being executed:
    // arguments nPremier + 1 ... nNbArguments (1-based) read through the
    // virtual machine (slot 211) with the call context's word; none when
    // nNbArguments - nPremier is 0 or less. False when one cannot be read.
    bool bInitialise(IVM* piVM, uint32_t nMotContexte, int nNbArguments, int nPremier, CXError* pclErreur);
    // Fills from the values that the application's procedure returns (the
    // server side's answer).
    void Initialise(const IOperationWSDL::IValeurRetourDepuisKL& clValeurs);

    // Fills for another module's call: no values (the serialisation asks
    // the caller), the caller's count, user, password and address (kept
    // only when not empty).
    void Initialise(IPortWSDL::ISoapOperationCaller* piAppelant, IVM* piVM);
    IPortWSDL::ISoapOperationCaller* piGetAppelant() const { return m_piAppelant; }

    // Drops the first value (a leading wsRequête, which is no SOAP
    // parameter); the simple flag is taken again over the others.
    void RetirePremierParametre();

    // The number of parameters: the values held, or the caller's count.
    int nGetNbParametre() const {
        return m_piAppelant ? m_nNbAppelant : static_cast<int>(m_tabParametres.size());
    }
    // The values held (none for another module's call).
    size_t nGetNbValeurs() const { return m_tabParametres.size(); }
    const CAny& clGetParametre(int i) const { return m_tabParametres[static_cast<size_t>(i)]; }
    bool bParametresSimples() const { return m_bParametresSimples; }
    IVM* piGetVM() const { return m_piVM; }
    const std::wstring& sGetOperation() const { return m_sOperation; }

    // The response object that is the call's result, with a reference for
    // the caller: null for another module's call, or when the result holds
    // another object; created (the result then holds it) when the result
    // holds no object.
    CReponseWS* pclGetOrCreateWSReponse(CXError* pclErreur);
    // The SOAP headers of this call's answer (a reference is taken).
    void AjouteEnteteReponse(CEntiteXSD* pclEntete);
    const std::vector<CEntiteXSD*>& tabEntetesReponse() const { return m_tabEntetesReponse; }

    std::wstring m_sUtilisateur;
    std::wstring m_sMotDePasse;
    // The address to call; empty: the port's location.
    std::wstring m_sAdresse;
    int m_nErreursAIgnorer = 0;
    CAny m_clResultat;
    int m_nMethodeHTTP = 2;
    int m_nAuthentification = 16;
    int m_nOptionsSortie = 0;
    int m_nTimeOut = -1;
    // The client's SOAP headers to send, each with a language reference
    // (released with the record): a copy of each one's element goes into
    // the request's header.
    std::vector<CEntiteXSD*> m_tabEntetesAEnvoyer;
    // Every SOAP header element of this call's answer that the description
    // declares, bound to the answer's element (one reference each): the
    // client keeps them as its received headers. The header parts of other
    // messages are the separate list of answer headers below.
    std::vector<CEntiteXSD*> m_tabEntetesRecues;
    // The client's WS-Security and WS-Addressing settings for this call.
    CInfoWSSecurity m_clWSSecurity;
    CInfoWSAddressing m_clWSAddressing;
    // The analyser of a multipart answer (not owned), or null: the answer's
    // values get their attachments back from it.
    CMTOMAnalyser* m_pclAnalyseurMTOM = nullptr;
    // The elements to sign in the generated message (the wsRequête's, not
    // owned), or null: each is replaced by its signature, in order, and the
    // first failure fails the request.
    const std::vector<CCheminXPathASigner>* m_ptabASigner = nullptr;

private:
    void _Vide(IVM* piVM);
    void _Ajoute(const CAny& clValeur);
    std::vector<CAny> m_tabParametres;
    IPortWSDL::ISoapOperationCaller* m_piAppelant = nullptr;
    int m_nNbAppelant = 0;
    bool m_bParametresSimples = true;
    IVM* m_piVM = nullptr;
    std::wstring m_sOperation;
    std::vector<CEntiteXSD*> m_tabEntetesReponse;
};
