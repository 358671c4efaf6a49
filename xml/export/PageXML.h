// The page export to XML behind the module's proxy 0: the report engine
// creates a page, adds its printed objects one by one and ends the page;
// CPageXML writes each page as a small XML file, a root "DOCUMENT" with one
// "TEXT" element per text object (rich text reduced to plain text by
// CProdXML) and one "IMAGE" element per image object.
#pragma once
#include "base/abi/IPageHTML.h"
#include "base/strings/Tstring.h"
#include "xml/export/ParamObjet.h"

class CXMLDocumentMosa;

// What every page exporter answers alike: the version, the operations that
// do nothing, and the parameter objects (the page's own object parameters
// handed out again while nobody else holds them).
template <typename TObjet, typename TPage>
class TPageHTMLCommun : public IPageHTML {
public:
    TPageHTMLCommun() : m_pclParamObjet(new TObjet()) {}
    ~TPageHTMLCommun() override { m_pclParamObjet->Release(); }

    int nGetVersion() override { return 11; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 4; }
    bool bSautPage() override { return true; }
    bool bMiseEnPage() override { return true; }
    bool bAnnulationPage() override { return true; }
    CXError* pclGetXError() override { return nullptr; }
    bool bGetPrinterList(void*) override { return false; }
    bool bFinPageZone(IParamObjet*) override { return false; }
    bool bAjouteChampConteneurPageInterneSpeciale(IParamObjet*) override { return false; }
    IParamPage* vpclCreeParamPage() override { return new TPage(); }
    IParamObjet* vpclCreeParamObjet() override { return vpclGetOuCreeParam(); }
    void* vpiGetGenerationExport_OBSOLETE() override { return nullptr; }
    bool bChangeParamPage(IParamPage*) override { return true; }
    const void* vpiGetGenerationExportConst() override { return nullptr; }
    void* vpiGetModifieurPage() override { return nullptr; }
    void vDebutSousEtat() override {}
    void vFinSousEtat() override {}
    // The page's own object parameters, cleared, with one more reference
    // when nobody else holds them; otherwise new ones.
    IParamObjet* vpclGetOuCreeParam() override {
        if (m_pclParamObjet->nGetRefCount() < 2) {
            m_pclParamObjet->RAZ();
            m_pclParamObjet->AddRef();
            return m_pclParamObjet;
        }
        return new TObjet();
    }

protected:
    TObjet* m_pclParamObjet;
};

class CPageXML : public TPageHTMLCommun<CParamObjet, CParamPage> {
public:
    // With an empty xmlDocument.
    CPageXML();
    ~CPageXML() override;

    // Releases the document and deletes the page object.
    void Release() override;
    // Keeps the path and starts a new document: standalone, root "DOCUMENT",
    // in ISO-8859-1 unless the engine says its pages are not in the 8-bit
    // character set (then UTF-8). True when the root was created.
    bool bCreationPage(const wchar_t* pszChemin, IParamPage* piParamPage) override;
    // Adds the object's element by its kind (texts 0 to 3, images 21, rich
    // text 30; other kinds add nothing and answer true).
    bool bAjoutObjet(IParamObjet* piParamObjet) override;
    // Writes the document to the kept path, indented with its declaration.
    bool bFinPage() override;

private:
    bool _bAjouteElement(const char* pszNom, const wchar_t* pszTexte);
    // The plain text of the object's rich text content; false when the
    // content cannot be read as RTF.
    static bool s_bTexteRTF(IParamObjet* piParamObjet, CTString& sTexte);

    CTString m_sChemin;
    CXMLDocumentMosa* m_pclDocument;
};
