// The XML document interface that the XML module hands to other modules and
// uses between its own parts (version 7), with its output sink. The slot
// order is the product's; never reorder it.
#pragma once
#include <cstdint>

class CXError;
class CXFile;
class IXStream;
class INoeudXML;

class IDocumentXML {
public:
    // Bits of the serialisation options.
    enum eOptionSortie : unsigned {
        eOptionSortie_Indente = 1,          // indent the output
        eOptionSortie_SansDeclaration = 2,  // no XML declaration
        eOptionSortie_SansValidation = 4,   // no validation against the attached schema first
        eOptionSortie_EchappeNamespace = 8, // namespace declaration values written escaped
    };
    // Bits of the load options.
    enum eOptionOuverture : unsigned {
        eOptionOuverture_DTD = 1,       // load and validate against the document's DTD
        eOptionOuverture_HTML = 2,      // parse as HTML
        eOptionOuverture_Entites = 4,   // substitute entities
    };

    // The sink that receives a serialised document, in one call, already encoded.
    class IContenuXMLSortie {
    public:
        virtual int dwGetVersion_IContenuXMLSortie() = 0;  // 1
        virtual bool vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError* pclErreur) = 0;

    protected:
        ~IContenuXMLSortie() = default;
    };

    // Slot 0: 7.
    virtual int dwGetVersion() = 0;
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    // Slot 3: the n-th top-level element, text or CDATA node, one reference, or null.
    virtual INoeudXML* piGetRacine(int n) = 0;
    // The declared encoding as stored (may be null), "UTF-8" without a tree.
    virtual const char* pszGetEncodage() = 0;
    virtual bool bGetContenuXML(CXFile* pclFichier, unsigned nOptions, CXError* pclErreur) = 0;
    // Slot 6: appends a new top-level element named by UTF-8 text.
    virtual bool bAjouteRacine(const char* pszNom, INoeudXML** ppiNoeud) = 0;
    virtual bool bSetEncodage(const char* pszEncodage) = 0;
    virtual bool bSetVersion(const char* pszVersion) = 0;
    // Slot 9: the common serialisation path.
    virtual bool vbGetContenuXML_ISortie(IContenuXMLSortie* piSortie, unsigned nOptions, CXError* pclErreur) = 0;
    virtual bool vbGetContenuXML_IXStream(IXStream* piFlux, unsigned nOptions, CXError* pclErreur) = 0;
    // Slot 11: a copy of the whole tree in a new document, one reference.
    virtual IDocumentXML* vpiClone(CXError* pclErreur) = 0;
    virtual bool vbAjouteRacine(INoeudXML* piNoeud, INoeudXML** ppiCopie) = 0;
    virtual void vAjouteProcessingInstruction(const wchar_t* pszCible, const wchar_t* pszContenu) = 0;
    virtual void SetStandAlone(bool bStandAlone) = 0;
    // Slot 15: like bAjouteRacine, the wide name normalised first.
    virtual bool bAjouteRacineW(const wchar_t* pszNom, INoeudXML** ppiNoeud) = 0;

protected:
    ~IDocumentXML() = default;
};
