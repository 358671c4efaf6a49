// The push writer that the XML module's manager hands to other modules
// (version 2), the output callback its caller supplies, and the callback
// object of a SAX parse through the manager. Slot orders are the product's
// where it fixes them; the names of the callbacks' operations and their
// reserved slot 0 were chosen once. Never reorder them.
#pragma once

class CXError;

// Receives what a push writer produces.
class ICallbackSauvegardeXML {
public:
    // Slot 0: never called.
    virtual void CallbackSauvegardeReserve0() {}
    // Slot 1: takes nTaille bytes; answers how many were taken, or -1 on
    // failure (the writer's current operation then fails).
    virtual int nEcrit(const char* pData, int nTaille) = 0;

protected:
    ~ICallbackSauvegardeXML() = default;
};

// Receives what a SAX parse meets. Texts are UTF-8, zero-terminated unless
// said otherwise; prefixes and namespace URIs may be null.
class ICallbackParsingXML {
public:
    // Slot 0: never called.
    virtual void CallbackParsingReserve0() {}
    // Slot 1: element start. ppszNamespaces holds nNamespaces (prefix, URI)
    // pairs as libxml2 gives them.
    virtual void vDebutElement(const char* pszNom, const char* pszPrefixe, const char* pszURI, int nNamespaces,
                               const char** ppszNamespaces) = 0;
    // Slot 2: element end.
    virtual void vFinElement(const char* pszNom, const char* pszPrefixe, const char* pszURI) = 0;
    // Slot 3: one namespace declaration (null prefix: the default namespace).
    virtual void vNamespace(const char* pszPrefixe, const char* pszURI) = 0;
    // Slot 4: one attribute of the element just started.
    virtual void vAttribut(const char* pszNom, const char* pszPrefixe, const char* pszURI, const char* pszValeur) = 0;
    // Slot 5: character data (not zero-terminated), CDATA sections included.
    virtual void vCaracteres(const char* pData, int nTaille) = 0;
    // Slots 6 and 7: the parser's error and warning messages.
    virtual void vErreur(const wchar_t* pszMessage) = 0;
    virtual void vAvertissement(const wchar_t* pszMessage) = 0;

protected:
    ~ICallbackParsingXML() = default;
};

class IWriterPushXML {
public:
    // The standalone declaration of the document start; any other value
    // omits it.
    enum eModeStandAlone : int {
        eModeStandAlone_Oui = 1,  // standalone="yes"
        eModeStandAlone_Non = 2,  // standalone="no"
    };

    // Slot 0.
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual int dwGetVersion() = 0;  // 2
    // Slot 3. Every writing operation answers false with error 40040 in
    // pclErreur (when given) on failure; names, prefixes, URIs and 8-bit
    // values are UTF-8.
    virtual bool vbEcritDebutDocument(const char* pszEncodage, CXError* pclErreur, const char* pszVersion,
                                      int eMode) = 0;
    virtual bool vbEcritFinDocument(CXError* pclErreur) = 0;
    // Slot 5.
    virtual bool vbEcritDebutBalise(const char* pszNom, CXError* pclErreur, const char* pszPrefixe,
                                    const char* pszURI) = 0;
    virtual bool vbEcritFinBalise(const char* pszNom, CXError* pclErreur, const char* pszPrefixe,
                                  const char* pszURI) = 0;
    virtual bool vbEcritDeclarationNamespace(const char* pszPrefixe, const char* pszURI, CXError* pclErreur) = 0;
    // Slot 8.
    virtual bool vbEcritAttribut(const char* pszNom, const char* pszValeur, CXError* pclErreur,
                                 const char* pszPrefixe, const char* pszURI) = 0;
    virtual bool vbEcritValeur(const char* pszTexte, CXError* pclErreur) = 0;
    virtual bool vbEcritValeur(const wchar_t* pszTexte, CXError* pclErreur) = 0;
    // Slot 11.
    virtual bool vbEcritCommentaire(const wchar_t* pszTexte, CXError* pclErreur) = 0;
    virtual int vSetIndentation(int nIndentation) = 0;
    virtual bool vbEcritValeurSansEncodage(const wchar_t* pszTexte, CXError* pclErreur) = 0;

protected:
    ~IWriterPushXML() = default;
};
