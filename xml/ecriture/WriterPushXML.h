// The push writer: XML text written event by event over libxml2's text
// writer, the bytes pushed to the caller's callback. Other modules get one
// from the XML manager. Also the conversion of a language value to UTF-8
// text that the DOM code uses for names, keys and values.
#pragma once
#include <libxml/xmlwriter.h>

#include "base/abi/IWriterPushXML.h"
#include "base/objects/AddRefRelease.h"

class CAny;

class CWriterPushXML final : public CImplInterfaceAddRefRelease<IWriterPushXML, CAddRefRelease> {
public:
    // One reference, the caller's. The callback is not counted: it must
    // outlive the writer.
    explicit CWriterPushXML(ICallbackSauvegardeXML& clCallback) : m_rclCallback(clCallback) {}
    ~CWriterPushXML() override;

    int dwGetVersion() override { return 2; }
    bool vbEcritDebutDocument(const char* pszEncodage, CXError* pclErreur, const char* pszVersion,
                              int eMode) override;
    bool vbEcritFinDocument(CXError* pclErreur) override;
    bool vbEcritDebutBalise(const char* pszNom, CXError* pclErreur, const char* pszPrefixe,
                            const char* pszURI) override;
    bool vbEcritFinBalise(const char* pszNom, CXError* pclErreur, const char* pszPrefixe, const char* pszURI) override;
    bool vbEcritDeclarationNamespace(const char* pszPrefixe, const char* pszURI, CXError* pclErreur) override;
    bool vbEcritAttribut(const char* pszNom, const char* pszValeur, CXError* pclErreur, const char* pszPrefixe,
                         const char* pszURI) override;
    bool vbEcritValeur(const char* pszTexte, CXError* pclErreur) override;
    bool vbEcritValeur(const wchar_t* pszTexte, CXError* pclErreur) override;
    bool vbEcritCommentaire(const wchar_t* pszTexte, CXError* pclErreur) override;
    int vSetIndentation(int nIndentation) override;
    bool vbEcritValeurSansEncodage(const wchar_t* pszTexte, CXError* pclErreur) override;

private:
    // Makes the libxml2 writer when there is none; false when it cannot.
    bool _bCreeWriter();
    void _LibereWriter();
    // Runs one libxml2 call's result through the error rule: false with
    // error 40040 when it failed or when the callback refused bytes.
    bool _bResultat(int nResultat, CXError* pclErreur);
    static int s_nEcritSortie(void* pContexte, const char* pData, int nTaille);
    static int s_nFermeSortie(void* pContexte);

    ICallbackSauvegardeXML& m_rclCallback;
    xmlTextWriterPtr m_pWriter = nullptr;
    bool m_bSortieEnErreur = false;
};

// A new UTF-8 text (freed by the caller with free) from a language value:
// 8-bit string types read in code page 1252 when bWindows1252 is set, in the
// current code page otherwise; wide string types as they are; null for
// every other type.
char* s_szConvertiCAnytoUTF8(const CAny& clValeur, bool bWindows1252);
