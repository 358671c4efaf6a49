// The language type xmlDocument: one XML document held as a libxml2 tree,
// offered to applications and, through IDocumentXML, to the rest of the
// module and to other modules. It loads from memory (parse messages kept,
// refused loads reported with the parser's messages), serialises with the
// module's output options into one of the sinks, and manages who owns the
// tree when documents are copied, moved or cloned.
#pragma once
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>

#include "base/abi/IDocumentXML.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "xml/document/TObjetCollectionXML.h"

class CCtxInfo;
class ITypeDescription;

class IDocumentXSD;
class CReserveNoeudsXML;
class IVM;
class CXMLDocumentMosa : public CObjetComposante, public IDocumentXML {
public:
    // The flags.
    enum : uint32_t {
        eFLAG_RESULTAT_TEMPORAIRE = 1,  // returned by a language function: an assignment may take its tree
        eFLAG_ARBRE_EMPRUNTE = 2,       // the tree belongs to someone else, never freed here
    };

    static ITypeDescription* ms_piType;

    CXMLDocumentMosa();
    ~CXMLDocumentMosa() override;

    // ---- IObjetComposante ----
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    // ---- IDocumentXML ----
    int dwGetVersion() override { return 7; }
    int AddRef() override { return vAddRef(); }
    int ReleaseRef() override { return vRelease(); }
    INoeudXML* piGetRacine(int n) override;
    const char* pszGetEncodage() override;
    bool bGetContenuXML(CXFile* pclFichier, unsigned nOptions, CXError* pclErreur) override;
    bool bAjouteRacine(const char* pszNom, INoeudXML** ppiNoeud) override;
    bool bSetEncodage(const char* pszEncodage) override;
    bool bSetVersion(const char* pszVersion) override;
    bool vbGetContenuXML_ISortie(IContenuXMLSortie* piSortie, unsigned nOptions, CXError* pclErreur) override;
    bool vbGetContenuXML_IXStream(IXStream* piFlux, unsigned nOptions, CXError* pclErreur) override;
    IDocumentXML* vpiClone(CXError* pclErreur) override;
    bool vbAjouteRacine(INoeudXML* piNoeud, INoeudXML** ppiCopie) override;
    void vAjouteProcessingInstruction(const wchar_t* pszCible, const wchar_t* pszContenu) override;
    void SetStandAlone(bool bStandAlone) override;
    bool bAjouteRacineW(const wchar_t* pszNom, INoeudXML** ppiNoeud) override;

    // The language object of a libxml2 document, one more reference, or null.
    static CXMLDocumentMosa* s_piGetInterface(xmlDocPtr pDoc);
    // A document read from the machine's wide text (pData: 4-byte
    // little-endian characters) takes as its encoding the one its XML
    // declaration names when libxml2 knows it, else none (written as
    // UTF-8): the wide form is how the text was handed over, not an
    // encoding of the document.
    static void s_GardeEncodageDeclare(xmlDocPtr pDoc, const unsigned char* pData, size_t nTaille);

    // ---- Loading ----
    // Loads from memory; pszEncodage, when given, is the machine's encoding
    // of a wide text (UTF-32LE), read in place of the declaration's: the
    // document then keeps the encoding its declaration names (see
    // s_GardeEncodageDeclare). Without a tree, error 40057 with the parse
    // messages.
    bool bOuvreContenu(const unsigned char* pData, unsigned nTaille, const wchar_t* pszNom, const char* pszCheminSource,
                       CXError* pclErreur, unsigned eOptions, const char* pszEncodage);
    // Loads from a file or address (libxml2's input callbacks serve
    // addresses); mode & 3 == 3 skips the XML attempt, mode bit 2 tries HTML
    // when nothing else gave a tree. No error is reported.
    bool bOuvre_Test(const char* pszChemin, bool bDTD, bool bGardeInvalide, unsigned nMode);
    // Appends one parser message (line and column when both are above 0).
    void AjouteErreur(const char* pszTexte, int nLigne, int nColonne);

    // ---- Trees ----
    void _FixeDocument(xmlDocPtr pDoc, bool bEmprunte);
    void _AlloueNouveauDocument(const char* pszVersion, const char* pszEncodage);
    xmlDocPtr pstGetStructureXML(CXError* pclErreur);
    xmlDocPtr pstGetDoc() const { return m_pDoc; }
    xmlDocPtr pstGiveOwnerShip();
    void TakeOwnerShip(CXMLDocumentMosa* pclAutre);
    void _LibereTout(bool bAvecSchema);
    // Frees the dictionary kept from the last freed document for the next
    // parse (before libxml2's clean-up).
    static void s_LibereDicoGarde();
    // Assignment by the language: a temporary result gives its tree away,
    // anything else is copied.
    void CopieObjet(CXMLDocumentMosa* pclSource);

    // ---- Properties and methods of the language ----
    CXYString<wchar_t> _GetEncodage() const;
    CXYString<wchar_t> _GetVersion() const;
    void SetEncodage(const wchar_t* pszTexte);
    void _SetEncodage(const char* pszEncodage);
    void _SetVersion(const char* pszVersion);
    bool XMLSauve(CXError* pclErreur, const wchar_t* pszChemin, unsigned nOptionsLangage);
    CKLBIN XMLConstruitChaine(CXError* pclErreur, unsigned nOptionsLangage);
    // Language options of XMLSauve and XMLConstruitChaine to output options.
    static unsigned s_nOptionsSortie(unsigned nOptionsLangage);
    // Top-level element, text and CDATA nodes.
    int nNbRacines() const;
    // The children collection and the sub-element accessor, with a
    // reference added to the document.
    IObjetCollectionCle* GetFils();
    IObjetSousElement* GetFilsParNom();

    // The store of the document's node objects, made on first need (the
    // document holds it until its end).
    CReserveNoeudsXML* pclGetReserveNoeuds();

    const CXYString<wchar_t>& sGetMessages() const { return m_sMessages; }
    const CXYString<wchar_t>& sGetNom() const { return m_sNom; }
    int nGetDerniereErreur() const { return m_nDerniereErreur; }
    uint32_t nGetFlags() const { return m_nFlags; }
    void SetFlags(uint32_t n) { m_nFlags = n; }

    // ---- Schemas ----
    // The schema side of the module, installed by its schema part: the load
    // of a schema by name (cached, one reference) and the validation of a
    // whole document (error 40101 with the messages when invalid).
    // (bCache: the manager's cached load by name; else a load of the file.)
    using PFNChargeSchemaNom = IDocumentXSD* (*)(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur, bool bCache);
    using PFNValideDocument = bool (*)(xmlDocPtr pDoc, IDocumentXSD* piSchema, CXError* pclErreur);
    static void s_SetSchemaXSD(PFNChargeSchemaNom pfnCharge, PFNValideDocument pfnValide);
    // Attaches a schema (a reference is taken; null detaches).
    void SetSchema(IDocumentXSD* piSchema);
    IDocumentXSD* piGetSchema() const { return m_piSchema; }
    // Loads and attaches the schema a declaration names; no schema (or no
    // schema part) leaves the document without one, which is no error.
    void InitialiseSchema(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur);
    // Validates against the named schema (loaded by name), or against the
    // attached one when the name is empty: 40100 without any schema.
    bool XMLDocumentValide(CXError* pclErreur, const wchar_t* pszSchema, IVM* piVM);

private:
    xmlDocPtr m_pDoc = nullptr;
    CXYString<wchar_t> m_sMessages;
    int32_t m_nDerniereErreur = 0;
    CXYString<wchar_t> m_sNom;
    IDocumentXSD* m_piSchema = nullptr;  // the schema attached to the document (one reference), or none
    uint32_t m_nFlags = 0;
    CEnumerateurCleModifiableFilsDoc m_clFils{this};
    CEnumerateurSousElementDoc m_clFilsParNom{this};
    CReserveNoeudsXML* m_pclReserveNoeuds = nullptr;
};

// Marks, for the duration of one parse the module makes, the parser
// context of that parse on this thread: the module's external-entity loader
// refuses every address while it is set, libxml2's sub-parsers of external
// entities (contexts of their own, without the parse's options) included;
// only the document being opened itself, by its own context, may be one.
class CAnalyseSansReseau {
public:
    explicit CAnalyseSansReseau(xmlParserCtxtPtr ctxt);
    ~CAnalyseSansReseau();
    CAnalyseSansReseau(const CAnalyseSansReseau&) = delete;
    CAnalyseSansReseau& operator=(const CAnalyseSansReseau&) = delete;
    // The context of the parse in progress on this thread, or null.
    static xmlParserCtxtPtr s_pctxtCourant();

private:
    xmlParserCtxtPtr m_pctxtPrecedent;
};

// The module's node-deregistration hook: libxml2 calls it for every node it
// frees, so that the language object standing for the node learns that its
// structure is gone.
void xmlNotifySuppressionNoeud(xmlNodePtr pNoeud);
